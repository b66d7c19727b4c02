#pragma once
#include <filesystem>
#include <string>

namespace pq::test {

// A fresh empty folder under the build tree, removed at the next call with the same name.
std::filesystem::path TempDir(const std::string& name);
// The source tree's data folder (language and factory files).
std::filesystem::path DataDir();
// Writes the bytes as the whole file, creating its folder.
void WriteFile(const std::filesystem::path& file, const std::string& bytes);

}  // namespace pq::test
