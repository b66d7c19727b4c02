/*
 * Replaces whole files so that a crash leaves either the old or the new contents, and reads whole
 * files up to a size cap. Each new content is first created under a unique hidden name beside its
 * target and flushed. A single file is then renamed into place. Several files first get link
 * backups of the old files and a journal that lists each target, temporary file and backup, and
 * only then are renamed one by one. Removing the journal is the point at which the new set stands;
 * until then, a failure, or a later FinishInterruptedReplacement, uses the journal to put the
 * backups back.
 */
#include "base/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pq {
namespace fs = std::filesystem;

namespace {

// Must be called right after the failing call, before anything else can overwrite errno or the
// Windows error value.
std::error_code LastError() {
#ifdef _WIN32
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
#else
    return std::error_code(errno, std::system_category());
#endif
}

// Our own files beside a target NAME: ".NAME.tmp<digits>" new contents, ".NAME.bak<digits>" the
// old file kept while several files are replaced, ".NAME.replacing" the journal of that.
fs::path Beside(const fs::path& target, const std::string& suffix) {
    // For "dir/data.dat" with ".tmp123" this gives "dir/.data.dat.tmp123": hidden on Unix and in
    // the target's own folder, where a rename can move it onto the target.
    fs::path name(".");
    name += target.filename();
    name += suffix;
    return target.parent_path() / name;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    // symlink_status makes a dangling symbolic link count as existing; an error counts as absent.
    return fs::exists(fs::symlink_status(p, ec));
}

#ifndef _WIN32

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Makes a change of the folder's entries durable; a failure here endangers no file.
void SyncFolder(const fs::path& file) {
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    Fd d{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (d.fd >= 0) ::fsync(d.fd);
}

bool WriteAll(int fd, std::span<const std::uint8_t> data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        // A write interrupted by a signal is retried. A zero-byte write is reported as a full
        // disk, so the loop cannot spin forever.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

#endif

// A free name beside `target` with that kind of suffix, made by `make`.
template <typename Make>
std::error_code MakeUnique(const fs::path& target, const char* kind, fs::path& made, Make make) {
    std::random_device rd;
    std::error_code ec;
    // Up to 16 random names are tried, and only a name clash leads to another try. On failure
    // `made` is cleared so that cleanup skips it.
    for (int attempt = 0; attempt < 16; ++attempt) {
        made = Beside(target, kind + std::to_string(rd()));
        ec = make(made);
        if (ec != std::errc::file_exists) break;
    }
    if (ec) made.clear();
    return ec;
}

// Temporary files and backups of ours that a killed run left beside the target. Backups stay
// while any journal in the folder may still need them.
void RemoveStaleFiles(const fs::path& target) {
    std::vector<fs::path> temps, backups;
    bool journal = false;
    std::error_code ec;
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // A name counts only when the head is followed by one or more digits and nothing else, so
    // ".data.dat.tmp" alone or ".data.dat.tmpx" is kept.
    const auto tmpHead = Beside(target, ".tmp").filename().native();
    const auto bakHead = Beside(target, ".bak").filename().native();
    const auto journalTail = fs::path(".replacing").native();
    auto numbered = [](const auto& name, const auto& head) {
        return name.size() > head.size() && name.compare(0, head.size(), head) == 0 &&
               std::all_of(name.begin() + static_cast<std::ptrdiff_t>(head.size()), name.end(),
                           [](auto c) { return c >= '0' && c <= '9'; });
    };
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const auto name = it->path().filename().native();
        if (numbered(name, tmpHead)) temps.push_back(it->path());
        if (numbered(name, bakHead)) backups.push_back(it->path());
        // Any journal in the folder counts, because a journal sits beside only the first target of
        // its set and a backup here may belong to it.
        if (name.size() > journalTail.size() && name.compare(name.size() - journalTail.size(), journalTail.size(), journalTail) == 0)
            journal = true;
    }
    // With no journal, backups are stale too and are removed along with the temporary files;
    // removal errors are ignored.
    if (!journal) temps.insert(temps.end(), backups.begin(), backups.end());
    for (const auto& p : temps) fs::remove(p, ec);
}

// ---- the journal of a replacement of several files ----

struct Entry {
    fs::path target, temp;
    fs::path backup;  // empty: there was no file before
};

constexpr char kJournalHead[] = "pq-replace-1";
constexpr char kJournalEnd[] = "end";

std::string PathText(const fs::path& p) {
    const auto u = p.u8string();
    return std::string(u.begin(), u.end());
}

fs::path TextPath(const std::string& s) { return fs::path(std::u8string(s.begin(), s.end())); }

// NUL-separated: the head, then target, temporary file and backup of every file, then the end
// mark, which tells a journal a kill cut short. Files in the journal's folder go by name.
Bytes JournalBytes(const fs::path& journal, const std::vector<Entry>& entries) {
    std::string text = std::string(kJournalHead) + '\0';
    auto add = [&](const fs::path& p) {
        // An absent backup still writes an empty field, which keeps three fields per entry. Paths
        // outside the journal's folder are made absolute because the reader joins relative names
        // to that folder.
        if (!p.empty()) text += PathText(p.parent_path() == journal.parent_path() ? p.filename() : fs::absolute(p));
        text += '\0';
    };
    for (const auto& e : entries) {
        add(e.target);
        add(e.temp);
        add(e.backup);
    }
    text += std::string(kJournalEnd) + '\0';
    return Bytes(text.begin(), text.end());
}

std::optional<std::vector<Entry>> ParseJournal(const fs::path& journal, const Bytes& bytes) {
    std::vector<std::string> fields;
    std::string field;
    for (std::uint8_t b : bytes) {
        if (b != 0) {
            field.push_back(static_cast<char>(b));
            continue;
        }
        fields.push_back(field);
        field.clear();
    }
    // A trailing partial field, a missing head or end mark, or a field count other than 2 + 3·n
    // marks a journal cut short. For example, two entries give 1 + 6 + 1 = 8 fields, and (8 − 2) %
    // 3 == 0.
    if (!field.empty() || fields.size() < 2 || fields.front() != kJournalHead || fields.back() != kJournalEnd ||
        (fields.size() - 2) % 3 != 0)
        return std::nullopt;
    auto path = [&journal](const std::string& text) {
        if (text.empty()) return fs::path();
        const fs::path p = TextPath(text);
        return p.is_absolute() ? p : journal.parent_path() / p;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 1; i + 1 < fields.size(); i += 3) {
        // The backup field may be empty, but the target and the temporary file may not.
        if (fields[i].empty() || fields[i + 1].empty()) return std::nullopt;
        entries.push_back({path(fields[i]), path(fields[i + 1]), path(fields[i + 2])});
    }
    return entries;
}

// Messages carry paths as UTF-8, like every text shown.
std::string Describe(const fs::path& file, const std::string& why) { return PathText(file) + ": " + why; }
std::string Describe(const fs::path& file, const std::error_code& ec) { return Describe(file, ec.message()); }

// Puts every target back as the journal found it, then removes the journal. Each step may be
// done again, so an undo that stops half-way is finished by the next one.
bool Undo(const fs::path& journal, const std::vector<Entry>& entries, FileSystemCalls& calls, std::string* failure) {
    for (const auto& e : entries) {
        std::error_code ec;
        // Each branch checks that its file exists first, so repeating the step after a partial
        // undo finds nothing left to do.
        if (!e.backup.empty()) {
            if (Exists(e.backup)) {
                std::error_code same;
                // A backup that is still a second name of the target (not yet replaced) just goes.
                ec = fs::equivalent(e.backup, e.target, same) ? calls.Remove(e.backup) : calls.Rename(e.backup, e.target);
            }
        } else if (Exists(e.target)) {
            // No file was there before: the new one goes.
            ec = calls.Remove(e.target);
        }
        // A failed restore stops with the journal kept, so a later call can resume from it.
        if (ec) {
            if (failure) *failure = Describe(e.target, ec);
            return false;
        }
        if (Exists(e.temp)) calls.Remove(e.temp);
    }
    // The journal goes last: while it exists, every restore above can still be repeated.
    if (auto ec = calls.Remove(journal)) {
        if (failure) *failure = Describe(journal, ec);
        return false;
    }
    return true;
}

}  // namespace

// ---- file system calls ----

#ifdef _WIN32

std::error_code FileSystemCalls::Create(const fs::path& path, std::span<const std::uint8_t> data, const fs::path&) {
    // The "x" mode fails on a taken name, as O_EXCL does below, which MakeUnique relies on to try
    // another name.
    std::FILE* f = _wfopen(path.c_str(), L"wbx");
    if (!f) return std::error_code(errno, std::generic_category());
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size() && std::fflush(f) == 0 &&
              _commit(_fileno(f)) == 0;
    // errno is captured before fclose can change it; a failure with errno 0 becomes io_error.
    const std::error_code ec(errno, std::generic_category());
    ok = std::fclose(f) == 0 && ok;
    if (ok) return {};
    DeleteFileW(path.c_str());
    return ec ? ec : std::make_error_code(std::errc::io_error);
}

std::error_code FileSystemCalls::Link(const fs::path& existing, const fs::path& link) {
    if (CreateHardLinkW(link.c_str(), existing.c_str(), nullptr) || CopyFileW(existing.c_str(), link.c_str(), TRUE))
        return {};
    return LastError();
}

std::error_code FileSystemCalls::Rename(const fs::path& from, const fs::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
    return LastError();
}

std::error_code FileSystemCalls::Remove(const fs::path& path) {
    if (DeleteFileW(path.c_str())) return {};
    return LastError();
}

#else

std::error_code FileSystemCalls::Create(const fs::path& path, std::span<const std::uint8_t> data,
                                        const fs::path& permissionsOf) {
    // O_EXCL gives EEXIST on a taken name, and O_CLOEXEC keeps the descriptor out of child
    // processes.
    Fd f{::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)};  // the umask decides
    if (f.fd < 0) return LastError();
    struct stat st;
    // The new file takes the mode of the file it replaces; if stat fails, the umask's choice
    // stays.
    if (!permissionsOf.empty() && ::stat(permissionsOf.c_str(), &st) == 0) ::fchmod(f.fd, st.st_mode & 07777);
    // fsync puts the contents on the disk before any rename makes a name point at them.
    bool ok = WriteAll(f.fd, data) && ::fsync(f.fd) == 0;
    std::error_code ec = ok ? std::error_code() : LastError();
    const int fd = std::exchange(f.fd, -1);
    // A failing close after a good write still fails the call, since close can report write errors
    // that were put off.
    if (::close(fd) != 0 && ok) {
        ok = false;
        ec = LastError();
    }
    // The partial file is removed, so no half-written temporary file stays behind.
    if (!ok) {
        ::unlink(path.c_str());
        return ec;
    }
    SyncFolder(path);
    return {};
}

std::error_code FileSystemCalls::Link(const fs::path& existing, const fs::path& link) {
    if (::link(existing.c_str(), link.c_str()) == 0) {
        SyncFolder(link);
        return {};
    }
    const int e = errno;
    // Only errors meaning that links are unsupported or exhausted fall back to a copy; others,
    // such as a missing file, return at once.
    if (e != EPERM && e != EXDEV && e != EOPNOTSUPP && e != ENOTSUP && e != EMLINK && e != ENOSYS)
        return std::error_code(e, std::system_category());
    // A file system without links keeps a copy.
    const auto bytes = ReadWholeFile(existing);
    if (!bytes) return std::error_code(e, std::system_category());
    return Create(link, *bytes, existing);
}

std::error_code FileSystemCalls::Rename(const fs::path& from, const fs::path& to) {
    // rename() replaces `to` in one step, so readers see either the old file or the new one.
    if (::rename(from.c_str(), to.c_str()) != 0) return LastError();
    SyncFolder(to);
    return {};
}

std::error_code FileSystemCalls::Remove(const fs::path& path) {
    if (::unlink(path.c_str()) != 0) return LastError();
    SyncFolder(path);
    return {};
}

#endif

FileSystemCalls& SystemFileCalls() {
    static FileSystemCalls calls;
    return calls;
}

// ---- where output may go ----

#ifdef _WIN32

fs::path OutputTargetOf(const fs::path& path) { return path; }

std::string OutputProblem(const fs::path& path) {
    std::error_code ec;
    const auto st = fs::status(path, ec);
    // A missing path is accepted; only an existing file that is not regular is refused.
    if (fs::exists(st) && !fs::is_regular_file(st))
        return fs::is_directory(st) ? std::make_error_code(std::errc::is_a_directory).message() : "not a regular file";
    return {};
}

#else

fs::path OutputTargetOf(const fs::path& path) {
    fs::path p = path;
    // As many links as the system itself follows; a longer chain is left for open() to refuse.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        // Stops at the first name that is not a link, including one that does not exist yet; a
        // relative link target is resolved from the link's own folder.
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        std::error_code ec;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) break;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return p;
}

std::string OutputProblem(const fs::path& path) {
    // A path ending in a slash has no file name to replace.
    if (path.empty() || !path.has_filename()) return "not a file name";
    const fs::path target = OutputTargetOf(path);
    struct stat st;
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
        if (S_ISFIFO(st.st_mode)) return "is a FIFO (named pipe); output goes to regular files only";
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is a device; output goes to regular files only";
        if (S_ISSOCK(st.st_mode)) return "is a socket; output goes to regular files only";
        if (!S_ISREG(st.st_mode)) return "not a regular file";
        // access() lets root pass whatever the mode bits say, hence the separate mode check below.
        if (::access(target.c_str(), W_OK) != 0) return std::strerror(errno);
        // Root may write anything; a file nobody may write is still meant to stay.
        if ((st.st_mode & 0222) == 0) return std::strerror(EACCES);
    } else if (errno != ENOENT) {
        // A stat failure other than a missing file, such as a denied search of a folder, is
        // reported; a missing file is allowed.
        return std::strerror(errno);
    }
    // The new file is made beside the target and renamed into place: its folder must take both.
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    if (::stat(dir.c_str(), &st) != 0) return std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return std::strerror(ENOTDIR);
    // Creating and renaming entries needs both write and search rights on the folder.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return {};
}

#endif

// ---- replacing ----

bool WriteFileAtomically(const fs::path& target, std::span<const std::uint8_t> data, std::string* failure) {
    const OutputFile one[] = {{target, Bytes(data.begin(), data.end())}};
    return WriteFilesAtomically(one, failure);
}

bool WriteFilesAtomically(std::span<const OutputFile> given, std::string* failure, FileSystemCalls& calls) {
    auto fail = [failure](const std::string& why) {
        if (failure) *failure = why;
        return false;
    };
    // Messages name the files as given; the work is done on the files they lead to.
    std::vector<OutputFile> files;
    for (std::size_t i = 0; i < given.size(); ++i) {
        const fs::path& named = given[i].target;
        // Every name is checked and resolved before anything is written, so an unusable name fails
        // without touching the disk.
        if (const std::string why = OutputProblem(named); !why.empty()) return fail(Describe(named, why));
        files.push_back({OutputTargetOf(named), given[i].data});
        // Duplicates are compared after links are resolved, so "a" and a link to "a" count as the
        // same target.
        for (std::size_t j = 0; j < i; ++j)
            if (files[j].target == files[i].target) return fail(Describe(named, "named twice"));
    }
    for (const auto& f : files) {
        // An interrupted replacement beside each target is undone first; if that fails, nothing is
        // written.
        if (!FinishInterruptedReplacement(f.target, failure, calls)) return false;
        RemoveStaleFiles(f.target);
    }

    std::vector<Entry> entries;
    // Removes only files this call made; a backup is a second name or a copy, so removing it
    // leaves the target intact.
    auto cleanUp = [&] {
        for (const auto& e : entries) {
            if (!e.temp.empty()) calls.Remove(e.temp);
            if (!e.backup.empty()) calls.Remove(e.backup);
        }
    };
    // The new contents, whole on the disk beside each target.
    for (const auto& f : files) {
        Entry e{f.target, {}, {}};
        const auto ec = MakeUnique(f.target, ".tmp", e.temp,
                                   [&](const fs::path& p) { return calls.Create(p, f.data, f.target); });
        if (ec) {
            cleanUp();
            return fail(Describe(f.target, ec));
        }
        entries.push_back(e);
    }
    if (entries.size() == 1) {
        // One rename replaces one file in one step.
        if (auto ec = calls.Rename(entries[0].temp, entries[0].target)) {
            cleanUp();
            return fail(Describe(entries[0].target, ec));
        }
        return true;
    }

    // The old files stay as backups, and the journal lists everything, before any rename.
    for (auto& e : entries) {
        // A target that does not exist yet gets no backup, which the journal records as an empty
        // field and Undo reads as "remove the new file".
        if (!Exists(e.target)) continue;
        const auto ec = MakeUnique(e.target, ".bak", e.backup, [&](const fs::path& p) { return calls.Link(e.target, p); });
        if (ec) {
            cleanUp();
            return fail(Describe(e.target, ec));
        }
    }
    // Only the first target's next write or open finds this journal, which is why the failure
    // message names that file.
    const fs::path journal = Beside(entries.front().target, ".replacing");
    // The journal is written whole and flushed before the first rename, so a kill before this
    // point leaves every target untouched.
    if (auto ec = calls.Create(journal, JournalBytes(journal, entries), {})) {
        cleanUp();
        return fail(Describe(journal, ec));
    }
    auto undoAfter = [&](const std::string& why) {
        std::string undoFailure;
        // If the undo also fails, the journal stays for the next use of the first target to
        // finish.
        if (Undo(journal, entries, calls, &undoFailure)) return fail(why);
        return fail(why + "; then " + undoFailure + " while putting the old files back; they are put back when " +
                    PathText(entries.front().target) + " is next opened or written");
    };
    for (const auto& e : entries)
        if (auto ec = calls.Rename(e.temp, e.target)) return undoAfter(Describe(e.target, ec));
    // Without the journal the new files stand.
    if (auto ec = calls.Remove(journal)) return undoAfter(Describe(journal, ec));
    // Backups are removed best effort once the journal is gone; RemoveStaleFiles deletes any that
    // stay when no journal is present.
    for (const auto& e : entries)
        if (!e.backup.empty()) calls.Remove(e.backup);
    return true;
}

bool FinishInterruptedReplacement(const fs::path& named, std::string* failure, FileSystemCalls& calls) {
    // The journal is looked for beside the resolved target, where a replacement through a link
    // placed it.
    const fs::path journal = Beside(OutputTargetOf(named), ".replacing");
    if (!Exists(journal)) return true;
    std::string problem;
    // An unreadable journal stops here, and the targets are left as they are.
    const auto bytes = ReadWholeFile(journal, kLargestInputFile, &problem);
    if (!bytes) {
        if (failure) *failure = Describe(journal, problem);
        return false;
    }
    if (const auto entries = ParseJournal(journal, *bytes)) return Undo(journal, *entries, calls, failure);
    // Cut short while being written: no file had been replaced yet.
    if (auto ec = calls.Remove(journal)) {
        if (failure) *failure = Describe(journal, ec);
        return false;
    }
    return true;
}

void IgnoreFileSizeLimitSignal() {
#ifdef SIGXFSZ
    // With SIGXFSZ ignored, an oversized write returns an error that WriteAll reports like any
    // other failure.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

// ---- reading ----

std::optional<Bytes> ReadWholeFile(const fs::path& path, std::size_t limit, std::string* problem) {
    auto fail = [problem](std::string why) -> std::optional<Bytes> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    const std::string tooLarge = "larger than " + std::to_string(kLargestInputFile / 1024) + " KiB";
#ifdef _WIN32
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec) return fail(ec.message());
    if (!fs::is_regular_file(status)) return fail("not a regular file");
    if (fs::file_size(path, ec) > kLargestInputFile) return fail(tooLarge);
    std::FILE* raw = _wfopen(path.c_str(), L"rb");
    if (!raw) return fail(std::strerror(errno));
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(raw, &std::fclose);
    Bytes out;
    std::uint8_t chunk[16384];
    // Reads 16 KiB chunks until `limit` bytes are read or a read comes up short; ferror then tells
    // an error apart from the end of the file.
    while (out.size() < limit) {
        const std::size_t want = std::min(sizeof chunk, limit - out.size());
        const std::size_t got = std::fread(chunk, 1, want, f.get());
        out.insert(out.end(), chunk, chunk + got);
        if (got < want) break;
    }
    if (std::ferror(f.get())) return fail(std::strerror(errno));
    return out;
#else
    // Without O_NONBLOCK, opening a pipe waits for a writer.
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (f.fd < 0) return fail(std::strerror(errno));
    struct stat st;
    // The type and size come from the opened descriptor, so they describe the file actually read.
    if (::fstat(f.fd, &st) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail("not a regular file");
    if (static_cast<std::uintmax_t>(st.st_size) > kLargestInputFile) return fail(tooLarge);
    // The buffer takes the smaller of `limit` and the size: a 3000-byte file with limit 100 reads
    // 100 bytes. Growth after fstat is not read.
    Bytes out(std::min(limit, static_cast<std::size_t>(st.st_size)));
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(f.fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::strerror(errno));
        if (n == 0) break;  // the file got shorter meanwhile
        done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    return out;
#endif
}

}  // namespace pq
