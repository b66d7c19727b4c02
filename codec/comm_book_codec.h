#pragma once
// The communication book in the radio image: call IDs in radio_map::kCommBookCodes (5 bytes
// each), names in kCommBookNames (8 bytes each, the eighth never written).
#include "image/radio_image.h"
#include "model/comm_book.h"

namespace pq {

// Cannot fail: every entry has a byte form.
void SetCommDataByDTMFCommuBook(const CommBook& book, RadioImage& image);
void GetCommDataByDTMFCommuBook(const RadioImage& image, CommBook& book);

}  // namespace pq
