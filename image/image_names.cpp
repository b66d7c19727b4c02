/*
 * Writes and reads fixed-width text fields in the radio image.
 */
#include "image/image_names.h"

namespace pq {

void PutPaddedName(RadioImage& image, std::size_t addr, std::string_view text, std::size_t width) {
    for (std::size_t k = 0; k < width; ++k) {
        std::uint8_t b = 0;
        // Text "AB" in width 4 gives 'A', 'B', ' ', ' '. Text longer than width is cut at width.
        if (!text.empty()) b = k < text.size() ? static_cast<std::uint8_t>(text[k]) : ' ';
        image[addr + k] = b;
    }
}

std::string GetImageName(const RadioImage& image, std::size_t addr, std::size_t width) {
    std::string name;
    for (std::size_t k = 0; k < width; ++k) {
        const std::uint8_t b = image[addr + k];
        if (b == 0x00 || b == 0xFF) break;
        name.push_back(static_cast<char>(b));
    }
    return name;
}

}  // namespace pq
