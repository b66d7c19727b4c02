#pragma once
// The factory test-data mode gate and the ".ted" files of the 16 tuning bytes.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace pq {

// The unlock text the marker file must hold. It is a setting: the program's settings file
// may name another one (see kTestDataMarkerKey); this is its default.
inline constexpr std::string_view kDefaultTestDataMarker = "WD-357_7214_Service_UnlockMarker";
// Section and key of mysetup.ini that override the marker text.
inline constexpr std::string_view kTestDataMarkerSection = "factory";
inline constexpr std::string_view kTestDataMarkerKey = "UnlockMarker";

// True when the marker file exists and its first 128 characters, trimmed, equal `marker`
// exactly (case matters). Any error: false.
bool TestDataGate(const std::filesystem::path& markerFile, std::string_view marker);

enum class TestDataLoad { Loaded, Missing, Failed };
// The first 16 bytes of the file into `bytes`. A missing file leaves `bytes` alone
// (Missing); an unreadable or shorter file leaves them alone too (Failed).
TestDataLoad LoadTestDataFile(const std::filesystem::path& path, std::array<std::uint8_t, 16>& bytes);
// Replaces the file with exactly the 16 bytes; false (old file kept) on failure.
bool SaveTestDataFile(const std::filesystem::path& path, const std::array<std::uint8_t, 16>& bytes);

}  // namespace pq
