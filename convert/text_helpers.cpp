/*
 * Small text helpers: byte and hex conversions, DTMF symbol mapping, combo-list lookups with
 * fallbacks, a repeat encoding of code texts, and case and path helpers. The repeat encoders share
 * one loop that turns a character equal to the one before it into 'E'. A per-position predicate
 * exempts some positions from that rule.
 */
#include "convert/text_helpers.h"

#include <cctype>

#include <algorithm>

namespace pq {

std::uint8_t ClampToByte(std::int32_t v) {
    // Out-of-range values wrap rather than clamp: negatives give 255, and values above 255 give 0.
    if (v < 0) return 255;
    if (v > 255) return 0;
    return static_cast<std::uint8_t>(v);
}

std::string ByteToHex2(std::uint8_t b) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // High nibble first: 0x3C gives "3C".
    return {kHex[b >> 4], kHex[b & 0x0F]};
}

namespace {
std::string ReplaceChars(std::string_view text, char a, char toA, char b, char toB) {
    std::string s(text);
    for (char& c : s) {
        if (c == a) c = toA;
        else if (c == b) c = toB;
    }
    return s;
}
}  // namespace

// 'E' shows as '*' and 'F' as '#'; other characters pass through. DtmfSymbolsToHex reverses this.
std::string HexToDtmfSymbols(std::string_view text) { return ReplaceChars(text, 'E', '*', 'F', '#'); }
std::string DtmfSymbolsToHex(std::string_view text) { return ReplaceChars(text, '*', 'E', '#', 'F'); }

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // Returns -1 for any non-hex character.
    return -1;
}

std::string FileNameOfPath(std::string_view path) {
    // Either separator: paths here may be Windows or POSIX ones.
    auto p = path.find_last_of("\\/");
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

void ComboAddUnique(ComboItems& items, std::string_view text) {
    // The match is exact and case-sensitive.
    if (std::find(items.begin(), items.end(), text) == items.end()) items.emplace_back(text);
}

std::int16_t ComboIndexOf(const ComboItems& items, std::string_view text, std::int16_t defaultIndex) {
    if (items.empty() || text.empty()) return defaultIndex;
    auto it = std::find(items.begin(), items.end(), text);
    // An empty list or empty text gives defaultIndex, but a text that is not found gives 0.
    return it == items.end() ? 0 : static_cast<std::int16_t>(it - items.begin());
}

std::string ComboItemOrFirst(const ComboItems& items, std::string_view text) {
    if (items.empty()) return {};
    auto it = std::find(items.begin(), items.end(), text);
    return it == items.end() ? items.front() : *it;
}

std::string ComboItemAtOrFirst(const ComboItems& items, int index) {
    if (items.empty()) return {};
    return index >= 0 && index < static_cast<int>(items.size()) ? items[index] : items.front();
}

std::string ComboItemAtOrDefault(int index, const ComboItems& items, int defaultIndex) {
    const int n = static_cast<int>(items.size());
    if (index >= 0 && index < n) return items[index];
    // If both indexes are out of range, the result is an empty string.
    return defaultIndex >= 0 && defaultIndex < n ? items[defaultIndex] : std::string{};
}

namespace {
// copyAt(i) says whether 1-based position i is copied without the repeat rule.
template <typename CopyAt>
std::string RepeatWith(std::string_view code, CopyAt copyAt) {
    std::string out;
    for (std::size_t i = 1; i <= code.size(); ++i) {
        char c = code[i - 1];
        // The comparison is with the last output character, so after an 'E' the next repeat is
        // kept: "111" gives "1E1".
        if (i == 1 || copyAt(i)) out += c;
        else out += (c == out.back()) ? 'E' : c;
    }
    return out;
}
}  // namespace

std::string RepeatEncode(std::string_view code) {
    const bool e1 = code.substr(0, 2) == "E1";
    // Codes starting with "E1" copy positions 9 onward unchanged.
    return RepeatWith(code, [e1](std::size_t i) { return e1 && i > 8; });
}

std::string RepeatEncodeSelfId(std::string_view code) {
    // Positions 6 and 7 are always copied unchanged.
    return RepeatWith(code, [](std::size_t i) { return i == 6 || i == 7; });
}

bool IsSelfIdCode(std::string_view code, std::string_view ownId) {
    // ownId must be "SelfID" or exactly five characters; anything else is never a self-ID code.
    if (ownId != "SelfID" && ownId.size() != 5) return false;
    // A 12-character code ending in "SelfID" qualifies without looking at ownId further.
    if (code.size() == 12 && code.ends_with("SelfID")) return true;
    if (code.size() != 11) return false;
    std::string_view tail = code.substr(6);
    // For 11 characters, the last five (0-based 6..10) must equal ownId, either plain or
    // repeat-encoded.
    return tail == ownId || tail == RepeatEncode(ownId);
}

std::string RepeatEncodeCode(std::string_view code, std::string_view ownId) {
    return IsSelfIdCode(code, ownId) ? RepeatEncodeSelfId(code) : RepeatEncode(code);
}

std::string_view TrimCell(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Only ASCII letters are folded, and the lengths must match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string UpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string WithExtension(const std::string& path, std::string_view extension) {
    const std::string name = FileNameOfPath(path);
    // The extension is compared case-insensitively against the end of the file name only. "a.TXT"
    // with ".txt" stays as it is; otherwise the extension is appended.
    if (name.size() >= extension.size()) {
        bool same = true;
        for (std::size_t i = 0; i < extension.size(); ++i)
            same = same && std::tolower(static_cast<unsigned char>(name[name.size() - extension.size() + i])) ==
                               std::tolower(static_cast<unsigned char>(extension[i]));
        if (same) return path;
    }
    return path + std::string(extension);
}

}  // namespace pq
