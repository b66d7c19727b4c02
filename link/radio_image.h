#pragma once
// The PC's mirror of the radio's 16 KiB memory.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace pq {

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

}  // namespace pq
