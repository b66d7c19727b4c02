/*
 * Holds the table of the 14 5-Tone standards and looks entries up by name or by position. The name
 * lookup is an exact linear search. The tone-length lookup and the table text both go through that
 * name lookup. ToneTableText lists one standard's 16 digit frequencies and its tone length as CR
 * LF lines, with labels supplied by the caller's text function.
 */
#include "model/five_tone_standards.h"

#include "lang/text_keys.h"

namespace pq {

// A standard's position here is the value stored in the CodeStandard and IdStandard bytes, so
// inserting or reordering entries changes what existing files mean. Each Freq row runs digits
// 0..9, then A..F, and an empty string marks a digit the standard lacks.
const std::array<FiveToneStandard, kFiveToneStandardCount> kFiveToneStandards = {{
    {"ZVEI1", {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200",
               "2800", "810", "970", "885", "2600", "680"}, "70"},
    {"ZVEI2", {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200",
               "885", "810", "740", "680", "970", "2600"}, "70"},
    {"ZVEI3", {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000",
               "885", "", "", "", "2400", ""}, "70"},
    {"PZVEI", {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200",
               "970", "810", "2800", "885", "2600", "680"}, "70"},
    {"DZVEI", {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000",
               "825/885", "740", "2600", "885", "2400", "680"}, "70"},
    {"PDZVEI", {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000",
                "825", "886", "2600", "856", "2400", ""}, "70"},
    {"CCIR1", {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860",
               "2400", "930", "2247", "991", "2110", "1055"}, "100"},
    {"CCIR2", {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860",
               "2400", "930", "2247", "991", "2110", "1055"}, "70"},
    {"PCCIR", {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860",
               "1050", "930", "2400", "991", "2110", ""}, "100"},
    {"EEA", {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860",
             "1055", "930", "2400", "991", "2110", "2247"}, "40"},
    {"EURO SIGNAL", {"979.8", "903.1", "832.5", "767.4", "707.4", "652.0", "601.0", "554.0", "510.7",
                     "470.8", "", "", "", "", "1062.9", ""}, "100"},
    {"NATEL", {"1633", "631", "697", "770", "852", "941", "1040", "1209", "1336", "1477",
               "1995", "571", "2205", "2437", "1805", "2694"}, "70"},
    {"MODAT", {"637.5", "787.5", "937.5", "1087.5", "1237.5", "1387.5", "1537.5", "1687.5", "1837.5",
               "1987.5", "", "", "", "", "487.5", ""}, "40"},
    {"CCITT", {"400.0", "697.0", "770.0", "852.0", "941.0", "1209.0", "1335.0", "1477.0", "1663.0",
               "1800.0", "1900.0", "2000.0", "2100.0", "2200.0", "2300.0", "0.0"}, "70"},
}};

// Returns the first match among the 14 entries. An empty or differently cased name finds nothing
// and gives -1.
int FiveToneStandardIndex(std::string_view name) {
    for (int i = 0; i < kFiveToneStandardCount; ++i)
        if (kFiveToneStandards[i].Name == name) return i;
    return -1;
}

std::string_view FiveToneStandardName(int index) {
    if (index < 0 || index >= kFiveToneStandardCount) return {};
    return kFiveToneStandards[index].Name;
}

// Example: "CCIR1" gives "100", while "ccir1" gives no value because the match is case-sensitive.
std::optional<std::string_view> DefaultToneLengthText(std::string_view name) {
    int i = FiveToneStandardIndex(name);
    if (i < 0) return std::nullopt;
    return kFiveToneStandards[i].ToneLength;
}

// For an unknown name the result holds only the name line and the frequency heading line. A known
// name adds 16 digit lines, the tone length line and the group and repeat digit lines.
std::string ToneTableText(std::string_view name,
                          const std::function<std::string(std::string_view key)>& optionText) {
    // Holds 16 symbols plus the terminating NUL; only positions 0..15 are used.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::string eol = "\r\n";
    std::string text = std::string(name) + eol + optionText(txt::option::kToneTableFrequency) + "(Hz)" + eol;
    int i = FiveToneStandardIndex(name);
    if (i < 0) return text;
    const auto& st = kFiveToneStandards[i];
    // The parentheses build a std::string before the char is added; without them, char plus a
    // string literal would be pointer arithmetic. A digit with no frequency gives a line such as
    // "B " with a trailing space.
    for (int d = 0; d < 16; ++d) text += kDigits[d] + (" " + std::string(st.Freq[d])) + eol;
    text += optionText(txt::option::kToneTableToneLength) + "(ms) " + std::string(st.ToneLength) + eol;
    text += optionText(txt::option::kToneTableGroupDigit) + " A" + eol;
    text += optionText(txt::option::kToneTableRepeatDigit) + " E" + eol;
    return text;
}

}  // namespace pq
