#pragma once
// The communication book in the radio image: call IDs at 0x1980 (5 bytes each), names at
// 0x1C00 (8 bytes each, the eighth never written).
#include "lang/codepage.h"
#include "link/radio_image.h"
#include "model/comm_book.h"

namespace pq {

// False, with the image untouched, when a name holds a two-byte character of `codePage`
// (the radio shows one byte as one character).
bool SetCommDataByDTMFCommuBook(const CommBook& book, RadioImage& image, int codePage = kCodePageWestern);
void GetCommDataByDTMFCommuBook(const RadioImage& image, CommBook& book);

}  // namespace pq
