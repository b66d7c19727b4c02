#pragma once
// Squelch tone lists: what the tone indexes of a channel record stand for.
#include <array>
#include <string>
#include <string_view>

namespace pq {

inline constexpr int kCtcssCount = 51;   // index 0..50
inline constexpr int kDcsCount = 512;    // index 0..511 = the code's value
inline constexpr int kDefaultCtcssIndex = 20;  // 127.3 Hz

// The CTCSS tones in Hz as shown: one decimal, no unit ("62.5" .. "254.1").
const std::array<std::string_view, kCtcssCount>& CtcssTexts();
// Text of one index; "" outside 0..50.
std::string CtcssText(int index);

// The DCS code as the channel dialog shows it: octal, 3 digits ("000" .. "777"; 19 -> "023").
// "" outside 0..511.
std::string DcsText(int index);
// As the main window's list shows it: DcsText + "N" ("023N").
std::string DcsListText(int index);
// As the channel grid shows it: "D" + DcsListText, with the final "N" replaced by "I" when
// the channel's invert flag is 1 or more ("D023N", "D023I"). "" outside 0..511.
std::string DcsGridText(int index, int invert);

}  // namespace pq
