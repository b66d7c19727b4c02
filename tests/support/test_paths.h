#pragma once
#include <filesystem>
#include <string>

namespace pq::test {

// A fresh empty folder under the build tree, removed at the next call with the same name.
std::filesystem::path TempDir(const std::string& name);
// The source tree's data folder (language and factory files).
std::filesystem::path DataDir();

}  // namespace pq::test
