#pragma once
// The radio's 16 bytes of factory tuning values (radio addresses 0x0000-0x000F).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/bytes.h"

namespace pq {

struct FactoryTestRecord {
    static constexpr std::size_t kDiskSize = 16;
    std::array<std::uint8_t, kDiskSize> Bytes{};

    void Store(ByteWriter& w) const { w.Raw(Bytes); }
    void Load(ByteReader& r) { r.Raw(Bytes); }
    bool operator==(const FactoryTestRecord&) const = default;
};

// Before a factory write the radio keeps its own bytes 0, 1, 14 and 15; the rest comes from the PC.
void MergeRadioFactoryBytes(FactoryTestRecord& working, std::span<const std::uint8_t> radio);

}  // namespace pq
