#pragma once
// The PC's mirror of the radio's 16 KiB memory and its address map.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/bytes.h"

namespace pq {

using ByteSpan = std::span<const std::uint8_t>;

struct RadioImage {
    static constexpr std::size_t kSize = 0x4000;
    std::array<std::uint8_t, kSize> bytes{};

    // Contents before every session; the factory block (0x0000-0x000F) is left alone.
    void Reset();

    std::uint8_t& operator[](std::size_t addr) { return bytes.at(addr); }
    std::uint8_t operator[](std::size_t addr) const { return bytes.at(addr); }
    std::span<std::uint8_t> Range(std::size_t addr, std::size_t len) {
        return std::span<std::uint8_t>(bytes).subspan(addr, len);
    }
    std::span<const std::uint8_t> Range(std::size_t addr, std::size_t len) const {
        return std::span<const std::uint8_t>(bytes).subspan(addr, len);
    }

    // Entry bitmaps: entry n (from 0) is bit n%8 of byte base+n/8; a 0 bit means present.
    bool EntryPresent(std::size_t base, int n) const { return ((*this)[base + n / 8] >> (n % 8) & 1) == 0; }
    void MarkPresent(std::size_t base, int n) { (*this)[base + n / 8] &= static_cast<std::uint8_t>(~(1u << (n % 8))); }
};

// ---- Address map ----

// An inclusive address range and what it holds.
struct MemoryRegion {
    std::uint16_t first, last;
    bool written;          // sent to the radio by a write session
    const char* contents;

    constexpr std::size_t size() const { return std::size_t{last} - first + 1; }
};

// Every region's place, stated once; the codecs take their addresses from here.
namespace radio_map {
inline constexpr MemoryRegion kFactoryBlock{0x0000, 0x000F, false, "factory test block"};  // never through the image
inline constexpr MemoryRegion kIdentity{0x0010, 0x00FF, false, "radio identity record"};
inline constexpr MemoryRegion kChannelInUseBitmap{0x0100, 0x0118, true, "channel in-use bitmap"};
inline constexpr MemoryRegion kChannelScanBitmap{0x0120, 0x0138, true, "channel scan bitmap"};
inline constexpr MemoryRegion kFunctionOptions{0x0220, 0x023D, true, "function options"};
inline constexpr MemoryRegion kVfoChannel{0x02C0, 0x02DF, true, "VFO channel"};
inline constexpr MemoryRegion kDtmfSettings{0x02E0, 0x02FF, true, "DTMF settings"};
inline constexpr MemoryRegion kTwoToneSettings{0x0300, 0x0317, true, "2-Tone settings"};
inline constexpr MemoryRegion kFiveToneSettings{0x0320, 0x0333, true, "5-Tone settings"};
inline constexpr MemoryRegion kDtmfPttIdCodes{0x0340, 0x035C, true, "DTMF PTT-ID codes"};
inline constexpr MemoryRegion kFiveTonePttIdCodes{0x0360, 0x037F, true, "5-Tone PTT-ID codes"};
inline constexpr MemoryRegion kTwoToneBitmap{0x0380, 0x0383, true, "2-Tone entry bitmap"};
inline constexpr MemoryRegion kFiveToneBitmap{0x0390, 0x039C, true, "5-Tone entry bitmap"};
inline constexpr MemoryRegion kAlertSettings{0x03A0, 0x03AC, true, "alert settings"};
inline constexpr MemoryRegion kScanSettings{0x03B0, 0x03BD, true, "scan settings"};
inline constexpr MemoryRegion kPowerOnText{0x03E0, 0x03E6, true, "power-on text"};
inline constexpr MemoryRegion kFmBitmap{0x03F0, 0x03FC, true, "FM broadcast entry bitmap"};
inline constexpr MemoryRegion kDtmfMemories{0x0400, 0x04FF, true, "DTMF memories"};
inline constexpr MemoryRegion kFiveToneInfoCodes{0x0500, 0x05FF, true, "5-Tone decode codes"};
inline constexpr MemoryRegion kChannelPttIds{0x0600, 0x09E2, true, "channel PTT ID codes"};
inline constexpr MemoryRegion kTwoToneEntries{0x0B00, 0x0CFF, true, "2-Tone entries"};
inline constexpr MemoryRegion kFiveToneCodeList{0x0D00, 0x197F, true, "5-Tone code list"};
inline constexpr MemoryRegion kCommBookCodes{0x1980, 0x1BFF, true, "communication book codes"};
inline constexpr MemoryRegion kCommBookNames{0x1C00, 0x1FFF, true, "communication book names"};
inline constexpr MemoryRegion kChannels{0x2000, 0x38DF, true, "channels 1 to 199"};
inline constexpr MemoryRegion kFmVfo{0x3900, 0x3903, true, "FM broadcast VFO"};
inline constexpr MemoryRegion kFmEntries{0x3910, 0x3A9B, true, "FM broadcast entries"};
}  // namespace radio_map

// Every region that has an owner, in address order.
std::span<const MemoryRegion> AddressMap();

}  // namespace pq
