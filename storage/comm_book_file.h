#pragma once
// Communication book files (".cb").
#include <filesystem>

#include "model/comm_book.h"
#include "storage/load_problem.h"

namespace pq {

// Book files (".cb"): exactly the 1792-byte disk form. Loading fails on a read error or a file
// shorter than that and then leaves `book` untouched (`problem` says why); entries take their
// index as number. Saving replaces the file atomically, so a failure keeps the previous file
// (`failure`: the file and the system's reason).
bool LoadCommBookFile(const std::filesystem::path& path, CommBook& book, LoadProblem* problem = nullptr);
bool SaveCommBookFile(const std::filesystem::path& path, const CommBook& book, std::string* failure = nullptr);

}  // namespace pq
