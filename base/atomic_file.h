#pragma once
// Whole-file reads and crash-safe whole-file replacement.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <system_error>

#include "base/bytes.h"

namespace pq {

// What a replacement asks of the file system, one call at a time, so that tests can make any
// step fail or stop there. Every call is flushed to the disk before it returns.
class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;
    // A new file (the name must be free) holding `data`, with the permissions of
    // `permissionsOf` when that file exists.
    virtual std::error_code Create(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                                   const std::filesystem::path& permissionsOf);
    // `link` becomes a second name of `existing`; a copy where the file system has no links.
    virtual std::error_code Link(const std::filesystem::path& existing, const std::filesystem::path& link);
    // `from` takes the place of `to` in one step.
    virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual std::error_code Remove(const std::filesystem::path& path);
};
FileSystemCalls& SystemFileCalls();

// Output goes to regular files only. The file a write to `path` really replaces: `path`
// itself, or the file at the end of its chain of symbolic links (which may not exist yet), so
// that the link stays and its target gets the new contents.
std::filesystem::path OutputTargetOf(const std::filesystem::path& path);
// Why `path` cannot be written, before anything is: it is (or links to) a device, FIFO, socket
// or folder, its folder is missing or not writable, or the file is write-protected (for root
// too: a file without any write permission is not replaced). Empty when it can be.
std::string OutputProblem(const std::filesystem::path& path);

// Writes `data` to a temporary file in the target's folder, flushes it to the disk and then
// renames it over `target`. On any failure the temporary file is removed, `target` is left as
// it was, `failure` says why and false is returned.
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> data,
                         std::string* failure = nullptr);

// Several files replaced as a unit (each checked with OutputProblem first, a symbolic link
// written through to its target): after a failure, a kill or a power cut either every
// target holds its new contents or every one its old (none where there was none). Each file
// is written and flushed beside its target first; the old files stay as backups, listed in a
// journal beside the first target, until every rename is done. A failure undoes the renames
// at once; a half-done replacement that a kill left behind is undone when one of its files is
// next written or opened as a data file pair (FinishInterruptedReplacement). `failure` gets
// the file that failed and the system's reason. Temporary files of our naming that an
// earlier run left beside a target are removed.
struct OutputFile {
    std::filesystem::path target;
    Bytes data;
};
bool WriteFilesAtomically(std::span<const OutputFile> files, std::string* failure = nullptr,
                          FileSystemCalls& calls = SystemFileCalls());

// Undoes a replacement of several files that was interrupted, when the journal beside
// `target` says there is one. False when one was found and could not be undone: the files
// may then be a mix of old and new, and `failure` says why.
bool FinishInterruptedReplacement(const std::filesystem::path& target, std::string* failure = nullptr,
                                  FileSystemCalls& calls = SystemFileCalls());

// A write beyond the process's file size limit kills it unless this is called first; it then
// fails like a full disk.
void IgnoreFileSizeLimitSignal();

// Every file the program reads (data, channel, test-data, image, book, settings and language
// files) is far smaller than this.
inline constexpr std::uintmax_t kLargestInputFile = 1u << 20;

// The file's bytes, at most `limit` of them from its start. Nullopt when it cannot be opened
// or read, when it is no regular file (a pipe or a device blocks or never ends) or when it is
// larger than kLargestInputFile; `problem` then says why.
std::optional<Bytes> ReadWholeFile(const std::filesystem::path& path,
                                   std::size_t limit = std::numeric_limits<std::size_t>::max(),
                                   std::string* problem = nullptr);

}  // namespace pq
