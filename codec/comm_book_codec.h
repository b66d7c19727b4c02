#pragma once
// The communication book in the radio image: call IDs in radio_map::kCommBookCodes (5 bytes
// each), names in kCommBookNames (8 bytes each, the eighth never written).
#include "image/radio_image.h"
#include "lang/codepage.h"
#include "model/comm_book.h"

namespace pq {

// False, with the image untouched, when a name holds a two-byte character of `codePage`
// (the radio shows one byte as one character).
bool SetCommDataByDTMFCommuBook(const CommBook& book, RadioImage& image, int codePage = kCodePageWestern);
void GetCommDataByDTMFCommuBook(const RadioImage& image, CommBook& book);

}  // namespace pq
