#include "app/setting_file.h"

#include <array>
#include <fstream>

namespace pq {

FeatureFlags ReadFeatureFlags(const std::filesystem::path& file) {
    FeatureFlags flags;
    std::array<std::uint8_t, FeatureFlags::kDiskSize> bytes{};
    std::ifstream in(file, std::ios::binary);
    if (!in) return flags;
    in.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return flags;
    ByteReader r(bytes);
    flags.Load(r);
    return flags;
}

bool WriteFeatureFlags(const std::filesystem::path& file, const FeatureFlags& flags) {
    std::array<std::uint8_t, FeatureFlags::kDiskSize> bytes{};
    ByteWriter w(bytes);
    flags.Store(w);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace pq
