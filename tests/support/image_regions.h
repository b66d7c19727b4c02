#pragma once
// Checks that a codec keeps to its address ranges of the radio image.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <vector>

#include "image/radio_image.h"

namespace pq::test {

struct ImageRange {
    std::size_t first, end;  // [first, end)
};

inline bool InRanges(std::size_t addr, const std::vector<ImageRange>& ranges) {
    for (const auto& r : ranges)
        if (addr >= r.first && addr < r.end) return true;
    return false;
}

inline std::vector<std::uint8_t> ImageBytes(const RadioImage& img, std::size_t addr, std::size_t len) {
    auto r = img.Range(addr, len);
    return {r.begin(), r.end()};
}

inline RadioImage RandomImage(std::mt19937& rng) {
    RadioImage img;
    for (auto& b : img.bytes) b = static_cast<std::uint8_t>(rng());
    return img;
}

// A copy of img whose bytes outside ranges are drawn afresh.
inline RadioImage ScrambleOutside(const RadioImage& img, const std::vector<ImageRange>& ranges,
                                  std::mt19937& rng) {
    RadioImage out = img;
    for (std::size_t a = 0; a < RadioImage::kSize; ++a)
        if (!InRanges(a, ranges)) out.bytes[a] = static_cast<std::uint8_t>(rng());
    return out;
}

// Fails with the first address outside ranges whose byte differs.
inline void ExpectSameOutside(const RadioImage& before, const RadioImage& after,
                              const std::vector<ImageRange>& ranges) {
    for (std::size_t a = 0; a < RadioImage::kSize; ++a) {
        if (InRanges(a, ranges)) continue;
        if (before.bytes[a] != after.bytes[a]) {
            ADD_FAILURE() << "byte 0x" << std::hex << a << " changed";
            return;
        }
    }
}

}  // namespace pq::test
