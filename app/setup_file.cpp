#include "app/setup_file.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "app/profile.h"

namespace pq {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

}  // namespace

std::optional<double> ParseProfileNumber(std::string_view text) {
    text = TrimProfileValue(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<bool> ParseProfileBool(std::string_view text) {
    text = TrimProfileValue(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    auto v = ParseProfileNumber(text);
    if (!v) return std::nullopt;
    return *v != 0;
}

std::optional<std::int16_t> ParseProfileInt16(std::string_view text) {
    auto v = ParseProfileNumber(text);
    if (!v) return std::nullopt;
    double r = std::nearbyint(*v);  // default rounding mode: half to even
    if (r < -32768 || r > 32767) return std::nullopt;
    return static_cast<std::int16_t>(r);
}

SetupValues ReadSetupFile(const AppPaths& paths) {
    auto file = ReadFileBytes(paths.ForRead(kSetupFile));
    SetupValues v;
    if (!file) return v;
    if (auto t = ProfileGet(*file, kSetupSection, kKeyIsFirstRun))
        v.IsFirstRun = ParseProfileBool(*t).value_or(false);
    if (auto t = ProfileGet(*file, kSetupSection, kKeyComPort))
        v.ComPort = ParseProfileInt16(*t).value_or(0);
    if (auto t = ProfileGet(*file, kSetupSection, kKeyCodePage))
        if (auto n = ParseProfileInt16(*t)) v.CodePage = *n;
    return v;
}

bool WriteSetupValue(const AppPaths& paths, std::string_view key, std::string_view value) {
    return WriteProfileString(paths.ForUpdate(kSetupFile), kSetupSection, key, value);
}

bool WriteComPort(const AppPaths& paths, std::int16_t port) {
    return WriteSetupValue(paths, kKeyComPort, std::to_string(port));
}

}  // namespace pq
