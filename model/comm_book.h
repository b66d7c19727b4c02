#pragma once
// The communication book: 128 called parties, each a call ID and a name.
#include <array>
#include <cstddef>
#include <cstdint>

#include "base/bytes.h"

namespace pq {

struct CommBookEntry {
    std::int16_t Number = 0;   // the entry's own index
    FixedText<5> CallId;
    FixedText<7> Name;

    static constexpr std::size_t kDiskSize = 14;
    void Store(ByteWriter& w) const { w.I16(Number); w.Text(CallId); w.Text(Name); }
    void Load(ByteReader& r) { Number = r.I16(); r.Text(CallId); r.Text(Name); }
    bool operator==(const CommBookEntry&) const = default;
};

struct CommBook {
    static constexpr int kEntryCount = 128;
    std::array<CommBookEntry, kEntryCount> Entries{};

    static constexpr std::size_t kDiskSize = kEntryCount * CommBookEntry::kDiskSize;
    void Store(ByteWriter& w) const;
    void Load(ByteReader& r);
    bool operator==(const CommBook&) const = default;
};
static_assert(CommBook::kDiskSize == 1792);

// Each entry gets its own place number and an empty ID and name.
void ResetCommBook(CommBook& book);

// Modified tracking: ID and name of every entry after TrimFixed; place numbers are ignored.
bool CommBookEqual(const CommBook& working, const CommBook& saved);

}  // namespace pq
