#include "base/bytes.h"

namespace pq {

// Trailing spaces go first, then the cut at the first NUL, so a space stored
// before the terminator survives ("AB \0  " gives "AB ").
std::string TrimFixed(std::string_view text) {
    auto end = text.find_last_not_of(' ');
    text = end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
    auto nul = text.find('\0');
    return std::string(nul == std::string_view::npos ? text : text.substr(0, nul));
}

}  // namespace pq
