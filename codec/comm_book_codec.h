#pragma once
// The communication book in the radio image: call IDs at 0x1980 (5 bytes each), names at
// 0x1C00 (8 bytes each, the eighth never written).
#include "image/radio_image.h"
#include "model/comm_book.h"

namespace pq {

// Cannot fail: every entry has a byte form.
void SetCommDataByDTMFCommuBook(const CommBook& book, RadioImage& image);
void GetCommDataByDTMFCommuBook(const RadioImage& image, CommBook& book);

}  // namespace pq
