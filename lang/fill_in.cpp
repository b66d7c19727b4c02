/*
 * Copies a pattern, putting argument k in place of each "%k" (k 1..9); a "%k" without an argument
 * stays as written.
 */
#include "lang/fill_in.h"

namespace pq {

std::string FillIn(std::string pattern, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t k = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (k < args.size()) {
                out += args[k];
                // Skips the digit too: "%10" with one argument gives that argument followed by
                // "0".
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace pq
