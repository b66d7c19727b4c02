/*
 * Parses and formats decimal number text without locale-dependent routines, so "." is always the
 * separator. ParseNumber checks the characters itself and leaves only the conversion to
 * std::from_chars. FormatNumber takes the digits of a 15-significant-digit scientific rendering,
 * then places, rounds and pads them as text to match a picture.
 */
#include "convert/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace pq {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view StripBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
    std::string_view s = StripBlanks(text);
    bool negative = false;
    // The sign is removed here and applied after conversion, because from_chars does not accept a
    // leading "+".
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int digits = 0, points = 0;
    for (char c : s) {
        if (c >= '0' && c <= '9') ++digits;
        else if (c == '.') ++points;
        else return std::nullopt;
    }
    // Rejects a lone "." and texts with two points before from_chars sees them.
    if (digits == 0 || points > 1) return std::nullopt;

    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    // A value too large for a double comes back as an error or as infinity and is refused.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return negative ? -v : v;
}

bool IsNumeric(std::string_view text) { return ParseNumber(text).has_value(); }

std::int64_t RoundHalfEven(double v) {
    // Not std::nearbyint: that follows whatever rounding mode the thread has set.
    double f = std::floor(v), diff = v - f, r;
    // For 2.5: f = 2, diff = 0.5, fmod(2, 2) = 0, giving 2. For -2.5: f = -3 and fmod(-3, 2) = -1,
    // giving -2.
    if (diff > 0.5) r = f + 1;
    else if (diff < 0.5) r = f;
    else r = std::fmod(f, 2.0) == 0 ? f : f + 1;
    // The clamp keeps the cast to int64 defined for huge values.
    return static_cast<std::int64_t>(std::clamp(r, -9.0e18, 9.0e18));
}

std::string FormatNumber(double value, std::string_view picture) {
    if (!std::isfinite(value)) return {};
    auto dot = picture.find('.');
    std::string_view intPic = picture.substr(0, dot);
    std::string_view fracPic = dot == std::string_view::npos ? std::string_view{} : picture.substr(dot + 1);
    int minInt = 0;
    for (char c : intPic) minInt += c == '0';
    int minFrac = 0;
    for (char c : fracPic) minFrac += c == '0';
    const int frac = static_cast<int>(fracPic.size());

    // 15 significant digits: value = 0.d1d2...d15 * 10^point.
    char buf[64];
    // Precision 14 after the point gives 15 significant digits: 136.5 becomes
    // "1.36500000000000e+02".
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    std::string_view sci(buf, res.ptr - buf);
    auto e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e)) if (c != '.') digits += c;
    int exp = 0;
    // from_chars for int does not accept "+", so it is skipped in the exponent.
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exp);
    // point is the count of digits before the decimal point: e+02 gives 3.
    const int point = exp + 1;
    const int len = static_cast<int>(digits.size());
    auto digitAt = [&](int i) { return i >= 0 && i < len ? digits[i] : '0'; };

    // Integer digits followed by the kept decimals, then the rounding digit decides.
    std::string kept;
    for (int i = 0; i < point; ++i) kept += digitAt(i);
    if (kept.empty()) kept.push_back('0');
    const int intLen = static_cast<int>(kept.size());
    for (int i = 0; i < frac; ++i) kept += digitAt(point + i);
    // Rounding works on the magnitude, so halves go away from zero. A carry runs through nines:
    // 99.999996 with "0.00000" becomes "10000000", which is "100.00000".
    if (digitAt(point + frac) >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i >= 0) ++kept[i];
        else kept.insert(kept.begin(), '1');
    }
    // A carry past the first digit adds one integer digit.
    const int newIntLen = intLen + (static_cast<int>(kept.size()) - intLen - frac);
    std::string intPart = kept.substr(0, newIntLen);
    std::string fracPart = kept.substr(newIntLen);

    while (static_cast<int>(intPart.size()) > minInt && intPart.front() == '0') intPart.erase(0, 1);
    while (static_cast<int>(intPart.size()) < minInt) intPart.insert(intPart.begin(), '0');
    while (static_cast<int>(fracPart.size()) > minFrac && fracPart.back() == '0') fracPart.pop_back();

    // A value that rounds to all zeros gets no "-".
    bool zero = kept.find_first_not_of('0') == std::string::npos;
    std::string out = (value < 0 && !zero) ? "-" : "";
    out += intPart;
    // Any picture with "." prints the point, even if no decimals remain.
    if (dot != std::string_view::npos) out += '.' + fracPart;
    return out;
}

std::string PlainNumberText(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::int32_t NumberOrDefault(std::string_view text, std::int32_t defaultValue) {
    auto v = ParseNumber(text);
    if (!v) return defaultValue;
    double r = static_cast<double>(RoundHalfEven(*v));
    // The range is checked on the double before the narrowing cast.
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        return defaultValue;
    return static_cast<std::int32_t>(r);
}

}  // namespace pq
