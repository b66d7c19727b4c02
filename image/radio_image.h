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

// ---- Address map (inclusive ranges) ----

struct MemoryRegion {
    std::uint16_t first, last;
    bool written;          // sent to the radio by a write session
    const char* contents;
};

namespace radio_map {
inline constexpr std::uint16_t kFactoryBlock = 0x0000;          // 16 bytes, never through the image
inline constexpr std::uint16_t kIdentity = 0x0010;              // to 0x00FF, read-only
inline constexpr std::uint16_t kChannelInUseBitmap = 0x0100;
inline constexpr std::uint16_t kChannelScanBitmap = 0x0120;
inline constexpr std::uint16_t kFunctionOptions = 0x0220;
inline constexpr std::uint16_t kVfoChannel = 0x02C0;
inline constexpr std::uint16_t kDtmfSettings = 0x02E0;          // and 0x0340-0x035C
inline constexpr std::uint16_t kDtmfSettings2 = 0x0340;
inline constexpr std::uint16_t kTwoToneSettings = 0x0300;
inline constexpr std::uint16_t kFiveToneSettings = 0x0320;      // and 0x0360-0x037F
inline constexpr std::uint16_t kFiveToneSettings2 = 0x0360;
inline constexpr std::uint16_t kTwoToneBitmap = 0x0380;
inline constexpr std::uint16_t kFiveToneBitmap = 0x0390;
inline constexpr std::uint16_t kAlertSettings = 0x03A0;
inline constexpr std::uint16_t kScanSettings = 0x03B0;
inline constexpr std::uint16_t kPowerOnText = 0x03E0;
inline constexpr std::uint16_t kFmBitmap = 0x03F0;
inline constexpr std::uint16_t kDtmfMemories = 0x0400;
inline constexpr std::uint16_t kFiveToneDecodeEntries = 0x0500;
inline constexpr std::uint16_t kChannelPttIds = 0x0600;
inline constexpr std::uint16_t kTwoToneEntries = 0x0B00;
inline constexpr std::uint16_t kFiveToneEntries = 0x0D00;
inline constexpr std::uint16_t kCommBookCodes = 0x1980;
inline constexpr std::uint16_t kCommBookNames = 0x1C00;
inline constexpr std::uint16_t kChannels = 0x2000;
inline constexpr std::uint16_t kFmVfo = 0x3900;
inline constexpr std::uint16_t kFmEntries = 0x3910;
}  // namespace radio_map

// Every region that has an owner, in address order.
std::span<const MemoryRegion> AddressMap();

}  // namespace pq
