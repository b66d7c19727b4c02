/*
 * Resets the image to its session defaults and lists the address map.
 */
#include "image/radio_image.h"

#include <algorithm>

namespace pq {

void RadioImage::Reset() {
    struct Fill { std::size_t first, last; std::uint8_t value; };
    // These ranges are contiguous from 0x0010 to 0x3FFF. The 0xFF ranges cover the entry bitmaps,
    // where a set bit means absent, so every entry starts out missing.
    static constexpr Fill kFills[] = {
        {0x0010, 0x00FF, 0x00}, {0x0100, 0x01FF, 0xFF}, {0x0200, 0x037F, 0x00}, {0x0380, 0x039F, 0xFF},
        {0x03A0, 0x03EF, 0x00}, {0x03F0, 0x03FF, 0xFF}, {0x0400, 0x3FFF, 0x00},
    };
    for (const auto& f : kFills)
        std::fill(bytes.begin() + f.first, bytes.begin() + f.last + 1, f.value);
}

std::span<const MemoryRegion> AddressMap() {
    using namespace radio_map;
    static constexpr MemoryRegion kMap[] = {
        kFactoryBlock, kIdentity, kChannelInUseBitmap, kChannelScanBitmap, kFunctionOptions, kVfoChannel,
        kDtmfSettings, kTwoToneSettings, kFiveToneSettings, kDtmfPttIdCodes, kFiveTonePttIdCodes, kTwoToneBitmap,
        kFiveToneBitmap, kAlertSettings, kScanSettings, kPowerOnText, kFmBitmap, kDtmfMemories, kFiveToneInfoCodes,
        kChannelPttIds, kTwoToneEntries, kFiveToneCodeList, kCommBookCodes, kCommBookNames, kChannels, kFmVfo,
        kFmEntries,
    };
    // The span views a static array, so it stays valid after the call.
    return kMap;
}

}  // namespace pq
