/*
 * Reads and edits INI text by splitting it into physical lines that remember their byte offsets,
 * so an edit is a splice of the original string rather than a rebuild. ProfileGet, ProfileKeys and
 * ProfileSet each split the text and locate the first section of the name between its header and
 * the next header; ProfileSet then copies the bytes before and after its change untouched. The
 * file functions wrap these with a whole-file read and an atomic replace, and the Parse functions
 * turn trimmed values into numbers and flags.
 */
#include "base/profile.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "base/atomic_file.h"

namespace pq {

namespace {

// SplitLines starts after this mark, and ProfileSet treats content that is only this mark as
// empty.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) { return TrimProfileValue(s); }

// ASCII-only folding: "Port" matches "PORT", while bytes outside A to Z compare as they are.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// One physical line: [begin, end) without its line break, next = start of the next line.
struct Line {
    std::size_t begin, end, next;
    std::string_view text;
};

// Splits on '\n' and drops one '\r' before it, so CRLF and LF files split alike; empty content
// yields no lines.
std::vector<Line> SplitLines(std::string_view content) {
    std::vector<Line> lines;
    std::size_t pos = content.substr(0, kBom.size()) == kBom ? kBom.size() : 0;
    while (pos < content.size()) {
        std::size_t nl = content.find('\n', pos);
        std::size_t end = nl == std::string_view::npos ? content.size() : nl;
        std::size_t next = nl == std::string_view::npos ? content.size() : nl + 1;
        std::size_t textEnd = (end > pos && content[end - 1] == '\r') ? end - 1 : end;
        lines.push_back({pos, textEnd, next, content.substr(pos, textEnd - pos)});
        pos = next;
    }
    return lines;
}

// The section name when the line is a section header.
std::optional<std::string_view> SectionOf(std::string_view line) {
    // A leading '[' is enough: without a ']' the rest is the name, so "[Main" names Main, and text
    // after ']' is ignored.
    std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    t.remove_prefix(1);
    std::size_t close = t.find(']');
    return Trim(close == std::string_view::npos ? t : t.substr(0, close));
}

struct KeyLine {
    std::string_view key;
    std::size_t valueOffset;  // within the line, just after '=' and the blanks that follow
};

// The key is everything before the first '=', trimmed, so "Com = 3" gives "Com"; valueOffset is
// measured in the untrimmed line so it stays an offset into the original bytes.
std::optional<KeyLine> KeyOf(std::string_view line) {
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::size_t v = eq + 1;
    while (v < line.size() && (line[v] == ' ' || line[v] == '\t')) ++v;
    return KeyLine{Trim(line.substr(0, eq)), v};
}

// Index range of the first section named `section`: header line, one past its last line.
struct SectionSpan {
    std::size_t header, end;
};

// Only the first matching header counts; its span runs to the next header of any name, so a later
// section of the same name is never seen.
std::optional<SectionSpan> FindSection(const std::vector<Line>& lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto name = SectionOf(lines[i].text);
        if (!name || !SameName(*name, section)) continue;
        std::size_t j = i + 1;
        while (j < lines.size() && !SectionOf(lines[j].text)) ++j;
        return SectionSpan{i, j};
    }
    return std::nullopt;
}

// The first line break decides the style of every line ProfileSet adds; a file without any break
// gets "\n".
std::string_view LineBreakOf(std::string_view content) {
    std::size_t nl = content.find('\n');
    if (nl != std::string_view::npos && nl > 0 && content[nl - 1] == '\r') return "\r\n";
    return "\n";
}

bool Writable(std::string_view s, std::string_view forbidden) {
    return s.find_first_of(forbidden) == std::string_view::npos;
}

}  // namespace

std::string_view TrimProfileValue(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<std::string> ProfileGet(std::string_view content, std::string_view section, std::string_view key) {
    auto lines = SplitLines(content);
    auto span = FindSection(lines, section);
    if (!span) return std::nullopt;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        auto k = KeyOf(lines[i].text);
        if (k && SameName(k->key, key)) return std::string(Trim(lines[i].text.substr(k->valueOffset)));
    }
    return std::nullopt;
}

std::vector<std::string> ProfileKeys(std::string_view content, std::string_view section) {
    std::vector<std::string> keys;
    auto lines = SplitLines(content);
    auto span = FindSection(lines, section);
    if (!span) return keys;
    for (std::size_t i = span->header + 1; i < span->end; ++i)
        if (auto k = KeyOf(lines[i].text)) keys.emplace_back(k->key);
    return keys;
}

std::optional<std::string> ProfileSet(std::string_view content, std::string_view section, std::string_view key,
                                      std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    value = Trim(value);
    // Everything is trimmed first because reading trims; a key starting with ';' or '[' is refused
    // too, since KeyOf would never see it as a key.
    if (key.empty() || key.front() == ';' || key.front() == '[' || !Writable(key, "=\r\n") ||
        !Writable(section, "]\r\n") || !Writable(value, "\r\n"))
        return std::nullopt;

    auto lines = SplitLines(content);
    std::string_view br = LineBreakOf(content);
    std::string out;
    auto span = FindSection(lines, section);
    if (!span) {
        out.assign(content);
        // A break is added only when the text does not already end in one, so the new header
        // starts its own line.
        if (!out.empty() && out.back() != '\n' && !(out == kBom)) out += br;
        out.append("[").append(section).append("]").append(br);
        out.append(key).append("=").append(value).append(br);
        return out;
    }
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        auto k = KeyOf(lines[i].text);
        if (!k || !SameName(k->key, key)) continue;
        // Keeps the key's spelling and the blanks around '=', replacing everything from the value
        // to the line end: "Port = 3\r\n" set to 5 becomes "Port = 5\r\n".
        std::size_t valueStart = lines[i].begin + k->valueOffset;
        out.assign(content.substr(0, valueStart));
        out.append(value);
        out.append(content.substr(lines[i].end));
        return out;
    }
    // New key after the last non-blank line of the section.
    std::size_t last = span->header;
    // Starting at the header puts a key for an empty section right under it; blank lines at the
    // section's end stay after the new key.
    for (std::size_t i = span->header + 1; i < span->end; ++i)
        if (!Trim(lines[i].text).empty()) last = i;
    const Line& after = lines[last];
    out.assign(content.substr(0, after.next));
    if (after.next == after.end) out += br;  // that line had no line break (end of file)
    out.append(key).append("=").append(value).append(br);
    out.append(content.substr(after.next));
    return out;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file) {
    auto data = ReadWholeFile(file);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

std::string ReadProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              std::string_view defaultValue) {
    auto content = ReadFileBytes(file);
    // The default is trimmed like a stored value, so " 5 " and a stored "5" come back alike.
    if (!content) return std::string(Trim(defaultValue));
    auto v = ProfileGet(*content, section, key);
    return v ? *v : std::string(Trim(defaultValue));
}

bool WriteProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value) {
    std::error_code ec;
    std::string content;
    // A missing file starts from empty text, so ProfileSet creates the section; an existing file
    // that cannot be read is left alone.
    if (std::filesystem::exists(file, ec)) {
        auto existing = ReadFileBytes(file);
        if (!existing) return false;
        content = std::move(*existing);
    }
    auto updated = ProfileSet(content, section, key, value);
    if (!updated) return false;
    // Nothing is written when the value is already stored, so the file is not touched.
    if (*updated == content) return true;
    return WriteFileAtomically(file, std::span(reinterpret_cast<const std::uint8_t*>(updated->data()), updated->size()));
}

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

}  // namespace

std::optional<double> ParseProfileNumber(std::string_view text) {
    text = TrimProfileValue(text);
    // std::from_chars takes no leading '+', so one is dropped here; it ignores the locale, so "."
    // is the separator.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be consumed and finite: "12abc", "inf" and "nan" give nullopt, "1e3"
    // gives 1000.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<bool> ParseProfileBool(std::string_view text) {
    text = TrimProfileValue(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    auto v = ParseProfileNumber(text);
    if (!v) return std::nullopt;
    return *v != 0;
}

std::optional<std::int16_t> ParseProfileInt16(std::string_view text) {
    auto v = ParseProfileNumber(text);
    if (!v) return std::nullopt;
    double r = std::nearbyint(*v);  // default rounding mode: half to even
    // The range is checked after rounding: "32767.4" gives 32767, "32767.5" rounds to 32768 and is
    // refused, "2.5" gives 2.
    if (r < -32768 || r > 32767) return std::nullopt;
    return static_cast<std::int16_t>(r);
}

}  // namespace pq
