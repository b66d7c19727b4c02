#pragma once
// The 14 5-Tone standards: a stored standard byte is the position in this table.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pq {

struct FiveToneStandard {
    std::string_view Name;
    std::array<std::string_view, 16> Freq;   // digits 0-9 then A-F, Hz as shown; "" when none
    std::string_view ToneLength;             // ms, also the default tone length
};

inline constexpr int kFiveToneStandardCount = 14;
extern const std::array<FiveToneStandard, kFiveToneStandardCount> kFiveToneStandards;

// Exact, case-sensitive match; -1 when the name is not in the table.
int FiveToneStandardIndex(std::string_view name);
// "" for an index outside the table.
std::string_view FiveToneStandardName(int index);
// Tone length text ("70", "100", "40") proposed when a standard is picked; none for an unknown name.
std::optional<std::string_view> DefaultToneLengthText(std::string_view name);

// The information text of a standard, every line ending in CR LF. optionText returns the
// language text of a key of section "OPTION" (txt::option::kToneTable...); it is asked afresh each call.
std::string ToneTableText(std::string_view name,
                          const std::function<std::string(std::string_view key)>& optionText);

}  // namespace pq
