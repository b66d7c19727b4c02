/*
 * Checks the test-data gate file and reads and writes the 16-byte ".ted" files.
 */
#include "factory/test_data_file.h"

#include <algorithm>
#include <system_error>

#include "base/bytes.h"
#include "base/atomic_file.h"

namespace pq {

bool TestDataGate(const std::filesystem::path& markerFile, std::string_view marker) {
    auto text = ReadWholeFile(markerFile, 128);
    if (!text) return false;
    // Read as a fixed text of 128 characters: a shorter file is space padded.
    std::string fixed(text->begin(), text->end());
    // Padding and then trimming makes a file holding the marker followed by spaces compare equal
    // to the marker.
    fixed.resize(128, ' ');
    return TrimFixed(fixed) == marker;
}

TestDataLoad LoadTestDataFile(const std::filesystem::path& path, std::array<std::uint8_t, 16>& bytes) {
    std::error_code ec;
    // exists reports errors through ec instead of throwing: an error gives Failed, and a plain
    // absence gives Missing.
    if (!std::filesystem::exists(path, ec)) return ec ? TestDataLoad::Failed : TestDataLoad::Missing;
    auto data = ReadWholeFile(path, bytes.size());
    // A short file is refused before anything is copied into bytes.
    if (!data || data->size() < bytes.size()) return TestDataLoad::Failed;
    std::copy(data->begin(), data->end(), bytes.begin());
    return TestDataLoad::Loaded;
}

bool SaveTestDataFile(const std::filesystem::path& path, const std::array<std::uint8_t, 16>& bytes) {
    return WriteFileAtomically(path, bytes);
}

}  // namespace pq
