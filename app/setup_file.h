#pragma once
// "\language\mysetup.ini": serial port, first-run flag and the code-page override, in
// section "language".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/app_paths.h"
#include "base/profile.h"

namespace pq {

inline constexpr const char* kSetupFile = "\\language\\mysetup.ini";
inline constexpr const char* kSetupSection = "language";
inline constexpr const char* kKeyIsFirstRun = "IsFirstRun";
inline constexpr const char* kKeyComPort = "comPort";
// The device path of the chosen port, beside its number: the number of a device other than
// ttyS/ttyUSB/ttyACM depends on the order devices are seen in.
inline constexpr const char* kKeyComDevice = "comDevice";
inline constexpr const char* kKeyCodePage = "CodePage";

struct SetupValues {
    bool IsFirstRun = false;
    std::int16_t ComPort = 0;
    std::string ComDevice;        // empty when none is stored
    std::optional<int> CodePage;  // only when the key holds a number
};

// A missing file or key, or a value that is not a number, gives the defaults above.
SetupValues ReadSetupFile(const AppPaths& paths);
// Writes one key of section "language"; false when it could not be written.
bool WriteSetupValue(const AppPaths& paths, std::string_view key, std::string_view value);
// The port dialog's OK and the start sequence: "comPort" as decimal text.
bool WriteComPort(const AppPaths& paths, std::int16_t port);

}  // namespace pq
