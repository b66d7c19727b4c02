#pragma once
// Name fields as the radio keeps them in its image.
#include <cstddef>
#include <string>
#include <string_view>

#include "image/radio_image.h"

namespace pq {

// width bytes at addr: the text padded with spaces, or all zeros when the text is empty.
void PutPaddedName(RadioImage& image, std::size_t addr, std::string_view text, std::size_t width);

// The bytes from addr up to the first 0x00 or 0xFF, at most width of them.
std::string GetImageName(const RadioImage& image, std::size_t addr, std::size_t width);

}  // namespace pq
