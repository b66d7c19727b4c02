#pragma once
// 2-Tone settings in the radio image: header radio_map::kTwoToneSettings, entry bitmap
// kTwoToneBitmap, entries kTwoToneEntries (16 bytes each, the last byte never written).
#include "codec/encode_result.h"
#include "image/radio_image.h"
#include "lang/codepage.h"
#include "model/two_tone.h"

namespace pq {

// Expects the bitmap as a freshly reset image leaves it (all entries absent): only entries
// in use clear their bit. Every number fits its bytes; the only failure, with the image
// untouched, is a name holding a two-byte character of `codePage` (the radio shows one
// byte as one character).
EncodeResult SetCommDataBy2Tone(const TwoToneSettings& s, RadioImage& image, int codePage = kCodePageWestern);

// Replaces s with a record built from zero out of the image.
void GetCommDataBy2Tone(const RadioImage& image, TwoToneSettings& s);

}  // namespace pq
