/*
 * Writes and reads the 128 book entries in order, resets them, and compares them for modified
 * tracking.
 */
#include "model/comm_book.h"

#include "model/stored_text.h"

namespace pq {

void CommBook::Store(ByteWriter& w) const {
    for (const auto& e : Entries) e.Store(w);
}

void CommBook::Load(ByteReader& r) {
    for (auto& e : Entries) e.Load(r);
}

void ResetCommBook(CommBook& book) {
    for (int i = 0; i < CommBook::kEntryCount; ++i) {
        auto& e = book.Entries[i];
        // Number becomes the 0-based place, matching its array index.
        e.Number = static_cast<std::int16_t>(i);
        SetStoredText(e.CallId, "");
        SetStoredText(e.Name, "");
    }
}

bool CommBookEqual(const CommBook& working, const CommBook& saved) {
    for (int i = 0; i < CommBook::kEntryCount; ++i) {
        const auto& w = working.Entries[i];
        const auto& s = saved.Entries[i];
        // Number is not compared and both texts are trimmed, so "AB  " against "AB" counts as
        // unchanged.
        if (TrimFixed(w.CallId) != TrimFixed(s.CallId) || TrimFixed(w.Name) != TrimFixed(s.Name)) return false;
    }
    return true;
}

}  // namespace pq
