#include "image/radio_image.h"

#include <algorithm>

namespace pq {

void RadioImage::Reset() {
    struct Fill { std::size_t first, last; std::uint8_t value; };
    static constexpr Fill kFills[] = {
        {0x0010, 0x00FF, 0x00}, {0x0100, 0x01FF, 0xFF}, {0x0200, 0x037F, 0x00}, {0x0380, 0x039F, 0xFF},
        {0x03A0, 0x03EF, 0x00}, {0x03F0, 0x03FF, 0xFF}, {0x0400, 0x3FFF, 0x00},
    };
    for (const auto& f : kFills)
        std::fill(bytes.begin() + f.first, bytes.begin() + f.last + 1, f.value);
}

std::span<const MemoryRegion> AddressMap() {
    static constexpr MemoryRegion kMap[] = {
        {0x0000, 0x000F, false, "factory test block"},
        {0x0010, 0x00FF, false, "radio identity record"},
        {0x0100, 0x0118, true, "channel in-use bitmap"},
        {0x0120, 0x0138, true, "channel scan bitmap"},
        {0x0220, 0x023D, true, "function options"},
        {0x02C0, 0x02DF, true, "VFO channel"},
        {0x02E0, 0x02FF, true, "DTMF settings"},
        {0x0300, 0x0317, true, "2-Tone settings"},
        {0x0320, 0x0333, true, "5-Tone settings"},
        {0x0340, 0x035C, true, "DTMF settings"},
        {0x0360, 0x037F, true, "5-Tone settings"},
        {0x0380, 0x0383, true, "2-Tone entry bitmap"},
        {0x0390, 0x039C, true, "5-Tone entry bitmap"},
        {0x03A0, 0x03AC, true, "alert settings"},
        {0x03B0, 0x03BD, true, "scan settings"},
        {0x03E0, 0x03E6, true, "power-on text"},
        {0x03F0, 0x03FC, true, "FM broadcast entry bitmap"},
        {0x0400, 0x04FF, true, "DTMF memories"},
        {0x0500, 0x05FF, true, "5-Tone decode entries"},
        {0x0600, 0x09E2, true, "channel PTT ID codes"},
        {0x0B00, 0x0CFF, true, "2-Tone entries"},
        {0x0D00, 0x197F, true, "5-Tone entries"},  // 100 entries of 32 bytes
        {0x1980, 0x1BFF, true, "communication book codes"},
        {0x1C00, 0x1FFF, true, "communication book names"},
        {0x2000, 0x38DF, true, "channels 1 to 199"},
        {0x3900, 0x3903, true, "FM broadcast VFO"},
        {0x3910, 0x3A9B, true, "FM broadcast entries"},
    };
    return kMap;
}

}  // namespace pq
