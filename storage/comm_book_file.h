#pragma once
// Communication book files (".cb").
#include <filesystem>

#include "model/comm_book.h"

namespace pq {

// Book files (".cb"): exactly the 1792-byte disk form. Loading fails on a read error or a file
// shorter than that and then leaves `book` untouched; entries take their index as number.
// Saving replaces the file atomically, so a failure keeps the previous file.
bool LoadCommBookFile(const std::filesystem::path& path, CommBook& book);
bool SaveCommBookFile(const std::filesystem::path& path, const CommBook& book);

}  // namespace pq
