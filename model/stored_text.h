#pragma once
// The stored form of a fixed-length text: the text, then (when shorter) one NUL, then spaces.
#include <string_view>

#include "base/bytes.h"

namespace pq {

template <std::size_t N>
void SetStoredText(FixedText<N>& field, std::string_view text) {
    field.b.fill(' ');
    const std::size_t n = text.size() < N ? text.size() : N;
    std::memcpy(field.b.data(), text.data(), n);
    if (n < N) field.b[n] = 0;
}

template <std::size_t N>
FixedText<N> StoredText(std::string_view text) {
    FixedText<N> t;
    SetStoredText(t, text);
    return t;
}

}  // namespace pq
