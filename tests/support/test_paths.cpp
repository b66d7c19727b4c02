#include "test_paths.h"

#include <unistd.h>

#include <fstream>

namespace pq::test {

std::filesystem::path TempDir(const std::string& name) {
    auto dir = std::filesystem::path(PQ_BINARY_DIR) / "test-tmp" /
               (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::filesystem::path DataDir() { return std::filesystem::path(PQ_SOURCE_DIR) / "data"; }

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace pq::test
