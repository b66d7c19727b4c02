#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace pq::test {

// A fresh empty folder under the build tree, removed at the next call with the same name.
std::filesystem::path TempDir(const std::string& name);
// The source tree's data folder (language and factory files).
std::filesystem::path DataDir();
// Writes the bytes as the whole file, creating its folder; returns the file.
std::filesystem::path WriteFile(const std::filesystem::path& file, const std::string& bytes);
// The whole file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);
// The OTHER texts of the language file shipped for `languageId`, by key.
std::function<std::string(int key)> ShippedText(std::int16_t languageId);

}  // namespace pq::test
