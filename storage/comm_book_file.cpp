/*
 * Reads and writes the communication book's fixed-size disk form. Loading decodes into a local
 * book and assigns it only on success, so a failed load leaves the caller's book as it was. Saving
 * encodes into a buffer of that size and hands it to the atomic writer.
 */
#include "storage/comm_book_file.h"

#include "base/atomic_file.h"

namespace pq {

bool LoadCommBookFile(const std::filesystem::path& path, CommBook& book, LoadProblem* problem) {
    std::string why;
    auto data = ReadWholeFile(path, CommBook::kDiskSize, &why);
    if (!data || data->size() < CommBook::kDiskSize) {
        if (!problem) return false;
        *problem = LoadProblem::System(path.string(), why);
        // A file that was read but came up short is reported with its size and the size needed,
        // rather than only the system's reason.
        if (data) {
            problem->why = LoadProblem::Why::ShortBookFile;
            problem->size = data->size();
            problem->needed = CommBook::kDiskSize;
        }
        return false;
    }
    CommBook loaded;
    ByteReader r(*data);
    loaded.Load(r);
    // Entry numbers come from position, whatever the file held.
    for (int i = 0; i < CommBook::kEntryCount; ++i) loaded.Entries[i].Number = static_cast<std::int16_t>(i);
    book = loaded;
    return true;
}

bool SaveCommBookFile(const std::filesystem::path& path, const CommBook& book, std::string* failure) {
    Bytes data(CommBook::kDiskSize);
    ByteWriter w(data);
    book.Store(w);
    return WriteFileAtomically(path, data, failure);
}

}  // namespace pq
