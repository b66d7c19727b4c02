#pragma once
// 2-Tone settings in the radio image: header 0x300-0x317, entry bitmap 0x380-0x383,
// entries 0xB00-0xCFF (16 bytes each, the last byte never written).
#include <cstddef>

#include "lang/codepage.h"
#include "link/radio_image.h"
#include "model/two_tone.h"

namespace pq {

inline constexpr std::size_t kTwoToneHeaderAddr = 0x300;
inline constexpr std::size_t kTwoToneBitmapAddr = 0x380;
inline constexpr std::size_t kTwoToneEntryAddr = 0xB00;
inline constexpr std::size_t kTwoToneEntrySlot = 16;

// Expects the bitmap as a freshly reset image leaves it (all entries absent): only entries
// in use clear their bit. Every number fits its bytes; the only failure, with the image
// untouched, is a name holding a two-byte character of `codePage` (the radio shows one
// byte as one character).
bool SetCommDataBy2Tone(const TwoToneSettings& s, RadioImage& image, int codePage = kCodePageWestern);

// Replaces s with a record built from zero out of the image.
void GetCommDataBy2Tone(const RadioImage& image, TwoToneSettings& s);

}  // namespace pq
