#pragma once
// "\Setting.ini": despite its name, the four feature flags as 8 binary bytes.
#include <filesystem>

#include "base/app_settings.h"

namespace pq {

inline constexpr const char* kSettingFile = "\\Setting.ini";

// A missing, unreadable or short file gives all flags 0; bytes past the eighth are ignored.
FeatureFlags ReadFeatureFlags(const std::filesystem::path& file);
// Writes exactly 8 bytes; false when the file cannot be written.
bool WriteFeatureFlags(const std::filesystem::path& file, const FeatureFlags& flags);

}  // namespace pq
