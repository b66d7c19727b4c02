#pragma once
// 5-Tone settings in the radio image (regions of radio_map): own ID and timings in
// kFiveToneSettings, two 16-byte PTT-ID code slots in kFiveTonePttIdCodes, the list bitmap
// kFiveToneBitmap, info codes in kFiveToneInfoCodes (8 x 32), the code list in
// kFiveToneCodeList (100 x 32).
#include "codec/encode_result.h"
#include "image/radio_image.h"
#include "lang/codepage.h"
#include "model/five_tone.h"

namespace pq {

// Expects a freshly reset image. Fails (the image keeps what was written before) on an own ID
// that is not decimal, a word above 255 or below 0, a code character that is not a hex digit,
// or a code longer than its slot holds (24 characters for the PTT-ID codes, 40 for list
// entries, 12 for info codes), or an info or list name holding a two-byte character of
// `codePage` (the radio shows one byte as one character). A failing code slot is left untouched.
EncodeResult SetCommDataBy5Tone(const FiveToneSettings& s, RadioImage& image, int codePage = kCodePageWestern);

// Decodes into s in place. Fields the radio does not hold keep their values: CodeSpare of
// every code, EmptyFlag and CodeName of the PTT-ID codes. What the encoder could not write
// back is read as the editor shows it: a code length above its slot (24, 40, 12 digits) and an
// own ID length above 5 as 0.
void GetCommDataBy5Tone(const RadioImage& image, FiveToneSettings& s);

}  // namespace pq
