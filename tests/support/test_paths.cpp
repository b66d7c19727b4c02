/*
 * Helpers that place test files: a scratch folder per test name and process under the build tree,
 * the source data folder, whole-file reads and writes of raw bytes, and a lookup of one shipped
 * language file's OTHER texts by key.
 */
#include "test_paths.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "base/app_paths.h"
#include "lang/codepage.h"
#include "lang/language_text.h"
#include "lang/text_keys.h"

namespace pq::test {

std::filesystem::path TempDir(const std::string& name) {
    // The process id keeps parallel test processes that use the same name apart; remove_all first
    // empties what an earlier call left.
    auto dir = std::filesystem::path(PQ_BINARY_DIR) / "test-tmp" /
               (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::filesystem::path DataDir() { return std::filesystem::path(PQ_SOURCE_DIR) / "data"; }

std::filesystem::path WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::function<std::string(int key)> ShippedText(std::int16_t languageId) {
    const auto file = DataDir() / AppPaths::Relative(LanguageFileFor(languageId));
    // Each call of the returned lookup reads the file again.
    return [file, languageId](int key) {
        return ReadLanguageText(file, txt::kOtherSection, std::to_string(key), LanguageFileCodePage(languageId));
    };
}

}  // namespace pq::test
