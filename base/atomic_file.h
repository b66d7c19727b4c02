#pragma once
// Whole-file reads and crash-safe whole-file replacement.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>

#include "base/bytes.h"

namespace pq {

// Writes `data` to a temporary file in the target's folder, flushes it to the disk and then
// renames it over `target`. On any failure the temporary file is removed, `target` is left as
// it was and false is returned.
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> data);

// Several files replaced together: every file is written and flushed beside its target
// first, and only when all of them are whole are they renamed over their targets, so a
// failure while writing leaves every target as it was.
struct OutputFile {
    std::filesystem::path target;
    Bytes data;
};
bool WriteFilesAtomically(std::span<const OutputFile> files);

// The file's bytes, at most `limit` of them from its start; nullopt when it cannot be opened
// or read.
std::optional<Bytes> ReadWholeFile(const std::filesystem::path& path,
                                   std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace pq
