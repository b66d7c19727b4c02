/*
 * Trims a fixed-width text: everything from the first NUL is dropped, then trailing spaces, so "AB
 * \0x" gives "AB".
 */
#include "model/bytes.h"

namespace pq {

std::string TrimFixed(std::string_view text) {
    auto nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    auto end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

}  // namespace pq
