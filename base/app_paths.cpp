/*
 * Maps the program's relative file names to two folders: the program's own files and a writable
 * folder, which is the same folder when the program may write beside itself. ForProgramDir chooses
 * the writable folder once. ForRead then prefers a written copy, ForWrite creates the parent
 * folder, and ForUpdate first seeds a missing writable copy from the shipped file.
 */
#include "base/app_paths.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace pq {

namespace fs = std::filesystem;

AppPaths::AppPaths(fs::path programDir, fs::path writableDir)
    : program_(std::move(programDir)), writable_(std::move(writableDir)) {}

AppPaths AppPaths::ForProgramDir(const fs::path& programDir) {
    // An installed program's files belong to the package, even when root could write there.
    const bool writable = ::access(programDir.c_str(), W_OK) == 0 && !IsInstalledFilesDir(programDir);
    return AppPaths(programDir, writable ? programDir : UserConfigDir());
}

bool AppPaths::IsInstalledFilesDir(const fs::path& dir) {
    const fs::path clean = dir.lexically_normal();
    // A trailing slash leaves an empty file name, so the parent is taken: "/usr/share/pq604znd/"
    // yields "/usr/share/pq604znd".
    const fs::path last = clean.has_filename() ? clean : clean.parent_path();
    return last.filename() == "pq604znd" && last.parent_path().filename() == "share";
}

fs::path AppPaths::ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return fs::current_path(ec);
    return exe.parent_path();
}

fs::path AppPaths::ProgramFilesDir(const fs::path& executableDir) {
    std::error_code ec;
    if (fs::is_directory(executableDir / "language", ec)) return executableDir;
    const fs::path installed = executableDir.parent_path() / "share" / "pq604znd";
    if (fs::is_directory(installed / "language", ec)) return installed;
    return executableDir;
}

fs::path AppPaths::UserConfigDir() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    fs::path base;
    // Only an absolute XDG_CONFIG_HOME is used; a relative or empty one falls back to HOME, and
    // without HOME to /tmp.
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : "/tmp") / ".config";
    }
    return base / "PQ_604ZND";
}

fs::path AppPaths::Relative(std::string_view programPath) {
    std::string s(programPath);
    for (char& c : s)
        if (c == '\\') c = '/';
    // Leading slashes are dropped so that joining appends to a folder instead of replacing it:
    // "\language\mysetup.ini" becomes "language/mysetup.ini", and a string of only slashes gives
    // an empty path.
    std::size_t start = s.find_first_not_of('/');
    return start == std::string::npos ? fs::path() : fs::path(s.substr(start));
}

fs::path AppPaths::ReadOnly(std::string_view programPath) const { return program_ / Relative(programPath); }

fs::path AppPaths::ForRead(std::string_view programPath) const {
    fs::path rel = Relative(programPath);
    if (!WritesBesideProgram()) {
        std::error_code ec;
        fs::path own = writable_ / rel;
        if (fs::exists(own, ec)) return own;
    }
    return program_ / rel;
}

fs::path AppPaths::ForWrite(std::string_view programPath) const {
    fs::path p = writable_ / Relative(programPath);
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    return p;
}

fs::path AppPaths::ForUpdate(std::string_view programPath) const {
    fs::path p = ForWrite(programPath);
    if (!WritesBesideProgram()) {
        std::error_code ec;
        fs::path shipped = program_ / Relative(programPath);
        // The shipped file is copied only when no writable copy exists yet, so earlier edits are
        // kept; a failed copy leaves the path to be written fresh.
        if (!fs::exists(p, ec) && fs::exists(shipped, ec)) fs::copy_file(shipped, p, ec);
    }
    return p;
}

}  // namespace pq
