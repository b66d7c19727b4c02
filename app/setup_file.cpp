/*
 * Reads the keys of the "language" section of mysetup.ini and writes single keys back. The file is
 * read once and each key is parsed on its own. A failed parse falls back to that field's default.
 */
#include "app/setup_file.h"

#include <string>

#include "base/profile.h"

namespace pq {

SetupValues ReadSetupFile(const AppPaths& paths) {
    auto file = ReadFileBytes(paths.ForRead(kSetupFile));
    SetupValues v;
    if (!file) return v;
    if (auto t = ProfileGet(*file, kSetupSection, kKeyIsFirstRun))
        v.IsFirstRun = ParseProfileBool(*t).value_or(false);
    if (auto t = ProfileGet(*file, kSetupSection, kKeyComPort))
        v.ComPort = ParseProfileInt16(*t).value_or(0);
    if (auto t = ProfileGet(*file, kSetupSection, kKeyComDevice)) v.ComDevice = *t;
    if (auto t = ProfileGet(*file, kSetupSection, kKeyCodePage))
        if (auto n = ParseProfileInt16(*t)) v.CodePage = *n;
    return v;
}

bool WriteSetupValue(const AppPaths& paths, std::string_view key, std::string_view value) {
    return WriteProfileString(paths.ForUpdate(kSetupFile), kSetupSection, key, value);
}

// Written as decimal text: port 3 becomes "3".
bool WriteComPort(const AppPaths& paths, std::int16_t port) {
    return WriteSetupValue(paths, kKeyComPort, std::to_string(port));
}

}  // namespace pq
