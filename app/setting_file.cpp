/*
 * Stores the feature flags in Setting.ini as a fixed-size binary block.
 */
#include "app/setting_file.h"

#include <array>
#include "base/atomic_file.h"

namespace pq {

FeatureFlags ReadFeatureFlags(const std::filesystem::path& file) {
    FeatureFlags flags;
    const auto bytes = ReadWholeFile(file, FeatureFlags::kDiskSize);
    // A file of any other length is ignored and the default flags, all 0, are returned.
    if (!bytes || bytes->size() != FeatureFlags::kDiskSize) return flags;
    ByteReader r(*bytes);
    flags.Load(r);
    return flags;
}

bool WriteFeatureFlags(const std::filesystem::path& file, const FeatureFlags& flags) {
    // Zero-filled first, so any bytes that Store leaves untouched are written as 0.
    std::array<std::uint8_t, FeatureFlags::kDiskSize> bytes{};
    ByteWriter w(bytes);
    flags.Store(w);
    return WriteFileAtomically(file, bytes);
}

}  // namespace pq
