#pragma once
// Collects an encoder's bytes and writes them only when every one of them fits, so a failed
// encoder leaves the image as it found it.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "image/radio_image.h"

namespace pq {

class ImagePatch {
public:
    // A value outside 0..255 (or an address outside the image) fails the whole patch; the
    // first such value is kept with the name of its field, for the failure report.
    void Put(std::size_t addr, int value, const char* field = "") {
        if (value < 0 || value > 0xFF || addr >= RadioImage::kSize) {
            if (ok_) refused_ = {field, value};
            ok_ = false;
        } else {
            writes_.emplace_back(addr, static_cast<std::uint8_t>(value));
        }
    }
    bool Ok() const { return ok_; }
    // The field and value of the first refused Put.
    const std::pair<const char*, int>& Refused() const { return refused_; }

    // Writes everything when the patch is sound; returns whether it was.
    bool ApplyTo(RadioImage& image) const {
        if (!ok_) return false;
        for (auto [addr, value] : writes_) image[addr] = value;
        return true;
    }

private:
    std::vector<std::pair<std::size_t, std::uint8_t>> writes_;
    std::pair<const char*, int> refused_{"", 0};
    bool ok_ = true;
};

}  // namespace pq
