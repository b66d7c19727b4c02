#pragma once
// Language texts with places for values: "%1".."%9".
#include <string>
#include <vector>

namespace pq {

// "%1".."%9" in `pattern` replaced by the arguments; a place without an argument stays.
std::string FillIn(std::string pattern, const std::vector<std::string>& args);

}  // namespace pq
