#pragma once
// Number texts: parsing and formatting with "." as the decimal separator, whatever the
// process locale says.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pq {

// What the program accepts as a number ("is numeric"):
//   optional spaces or tabs, an optional "+" or "-", decimal digits with at most one ".",
//   at least one digit, optional spaces or tabs; nothing else.
//   Accepted: "136", " 136.5 ", "-0.6", ".5", "5.", "+7".
//   Refused:  "", " ", ".", "1e5", "1,5", "0x1F", "FFFFFFFF", "1 2", "--1".
// Values too large for a double are refused as well.
bool IsNumeric(std::string_view text);
std::optional<double> ParseNumber(std::string_view text);

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2);
// beyond +-9e18 the result is clamped.
std::int64_t RoundHalfEven(double v);

// Formats like a picture of digits: "0" is a digit always shown, "#" a digit shown only
// when significant; at most one ".". Examples: "000.00000" (136.5 -> "136.50000"),
// "0.00000", "#.00000" (0.5 -> ".50000"), "#0.0000", "000000000". Integer digits beyond
// the picture are kept. The value is first taken to 15 significant digits, then rounded
// at the last decimal of the picture with halves away from zero; a result of zero has no
// sign.
std::string FormatNumber(double value, std::string_view picture);

// Shortest text that reads back as the same value ("136", "136.5", "-0.25").
std::string PlainNumberText(double value);

// Empty or non-numeric text gives the default; otherwise the value rounded half to even.
// A value outside the int32 range also gives the default.
std::int32_t NumberOrDefault(std::string_view text, std::int32_t defaultValue);

}  // namespace pq
