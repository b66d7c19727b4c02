#include "base/atomic_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pq {
namespace fs = std::filesystem;

namespace {

#ifdef _WIN32

bool WriteTemp(const fs::path& target, std::span<const std::uint8_t> data, fs::path& tmp) {
    std::random_device rd;
    for (int attempt = 0; attempt < 16; ++attempt) {
        tmp = target;
        tmp += L".tmp" + std::to_wstring(rd());
        std::FILE* f = _wfopen(tmp.c_str(), L"wbx");
        if (!f) continue;  // most likely the name is taken
        bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size() && std::fflush(f) == 0 &&
                  _commit(_fileno(f)) == 0;
        ok = std::fclose(f) == 0 && ok;
        return ok;
    }
    tmp.clear();
    return false;
}

bool ReplaceFile(const fs::path& tmp, const fs::path& target) {
    return MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

#else

bool WriteFd(int fd, std::span<const std::uint8_t> data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

bool WriteTemp(const fs::path& target, std::span<const std::uint8_t> data, fs::path& tmp) {
    std::random_device rd;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        tmp = target.parent_path() / ("." + target.filename().string() + ".tmp" + std::to_string(rd()));
        // 0666 lets the umask decide, as for any newly created file.
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        tmp.clear();
        return false;
    }
    // A replaced file keeps its permissions.
    struct stat st;
    if (::stat(target.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    bool ok = WriteFd(fd, data);
    ok = ::close(fd) == 0 && ok;
    return ok;
}

bool ReplaceFile(const fs::path& tmp, const fs::path& target) {
    if (::rename(tmp.c_str(), target.c_str()) != 0) return false;
    // Make the rename itself durable; a failure here no longer endangers either file.
    fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

#endif

}  // namespace

bool WriteFileAtomically(const fs::path& target, std::span<const std::uint8_t> data) {
    const OutputFile one[] = {{target, Bytes(data.begin(), data.end())}};
    return WriteFilesAtomically(one);
}

bool WriteFilesAtomically(std::span<const OutputFile> files) {
    std::vector<fs::path> temps(files.size());
    auto cleanUp = [&] {
        std::error_code ec;
        for (auto& t : temps)
            if (!t.empty()) fs::remove(t, ec);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& target = files[i].target;
        if (target.empty() || !target.has_filename() || !WriteTemp(target, files[i].data, temps[i])) {
            cleanUp();
            return false;
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!ReplaceFile(temps[i], files[i].target)) {
            cleanUp();
            return false;
        }
        temps[i].clear();
    }
    return true;
}

std::optional<Bytes> ReadWholeFile(const fs::path& path, std::size_t limit) {
#ifdef _WIN32
    std::FILE* raw = _wfopen(path.c_str(), L"rb");
#else
    std::FILE* raw = std::fopen(path.c_str(), "rb");
#endif
    if (!raw) return std::nullopt;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(raw, &std::fclose);
    Bytes out;
    std::uint8_t chunk[16384];
    while (out.size() < limit) {
        std::size_t want = std::min(sizeof chunk, limit - out.size());
        std::size_t got = std::fread(chunk, 1, want, f.get());
        out.insert(out.end(), chunk, chunk + got);
        if (got < want) break;
    }
    if (std::ferror(f.get())) return std::nullopt;
    return out;
}

}  // namespace pq
