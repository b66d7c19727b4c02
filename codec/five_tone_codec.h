#pragma once
// 5-Tone settings in the radio image: 0x320-0x333 (own ID and timings), PTT-ID code slots
// 0x360 and 0x370 (16 bytes), list bitmap 0x390-0x39C, info codes 0x500-0x5FF (8 x 32),
// code list 0xD00-0x197F (100 x 32, ending where the communication book begins).
#include <cstddef>

#include "lang/codepage.h"
#include "link/radio_image.h"
#include "model/five_tone.h"

namespace pq {

inline constexpr std::size_t kFiveToneIdAddr = 0x320;
inline constexpr std::size_t kFiveTonePttIdBeginAddr = 0x360;
inline constexpr std::size_t kFiveTonePttIdEndAddr = 0x370;
inline constexpr std::size_t kFiveToneBitmapAddr = 0x390;
inline constexpr std::size_t kFiveToneInfoAddr = 0x500;
inline constexpr std::size_t kFiveToneListAddr = 0xD00;
inline constexpr std::size_t kFiveToneSlot = 32;

// Expects a freshly reset image. Fails (returns false, the image keeps what was written
// before) on an own ID that is not decimal, a word above 255 or below 0, a code character
// that is not a hex digit, or a code longer than its slot holds (24 characters for the
// PTT-ID codes, 40 for list entries, 12 for info codes), or an info or list name holding a
// two-byte character of `codePage` (the radio shows one byte as one character). A failing
// code slot is left untouched.
bool SetCommDataBy5Tone(const FiveToneSettings& s, RadioImage& image, int codePage = kCodePageWestern);

// Decodes into s in place. Fields the radio does not hold keep their values: CodeSpare of
// every code, EmptyFlag and CodeName of the PTT-ID codes.
void GetCommDataBy5Tone(const RadioImage& image, FiveToneSettings& s);

}  // namespace pq
