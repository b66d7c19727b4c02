#pragma once
// The communication book in the radio image: call IDs in radio_map::kCommBookCodes (5 bytes
// each), names in kCommBookNames (8 bytes each, the eighth never written).
#include "codec/encode_result.h"
#include "image/radio_image.h"
#include "lang/codepage.h"
#include "model/comm_book.h"

namespace pq {

// Fails, with the image untouched, when a name holds a two-byte character of `codePage`
// (the radio shows one byte as one character). A call ID that is no number goes as zeros.
EncodeResult SetCommDataByDTMFCommuBook(const CommBook& book, RadioImage& image, int codePage = kCodePageWestern);
// A call ID that is no number reads as none (all zeros), as a write would send it.
void GetCommDataByDTMFCommuBook(const RadioImage& image, CommBook& book);

}  // namespace pq
