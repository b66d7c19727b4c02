/*
 * Decides whether a file looks like a channel CSV and parses it by the rules of the Python loader
 * it follows. ReadAsChirp checks the name and first bytes, PyCsv splits the text into records, the
 * first non-comment record becomes the header, and ParseRow turns each later row into a
 * ChirpMemory. Value parsing copies Python's int(), float() and csv module behaviour. Each bad
 * value throws Rejected, and ReadAsChirp records the message with its line number and then goes on
 * with the rows that follow.
 */
#include "support/chirp_csv_reader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>
#include <stdexcept>

#include "lang/codepage.h"

namespace pq::test {

namespace {

// The value lists of chirp_common.
const std::vector<std::string> kToneModes = {"", "Tone", "TSQL", "DTCS", "DTCS-R", "TSQL-R", "Cross"};
const std::vector<std::string> kCrossModes = {"Tone->Tone", "DTCS->",     "->DTCS",     "Tone->DTCS",
                                              "DTCS->Tone", "->Tone",     "DTCS->DTCS", "Tone->"};
const std::vector<std::string> kModes = {"WFM", "FM",  "NFM",  "AM",   "NAM", "DV",   "USB",   "LSB",
                                         "CW",  "RTTY", "DIG", "PKT",  "NCW", "NCWR", "CWR",   "P25",
                                         "Auto", "RTTYR", "FSK", "FSKR", "DMR", "DN"};
// The empty string is itself a valid value in the duplex, skip and tone-mode lists.
const std::vector<std::string> kDuplexes = {"", "+", "-", "split", "off"};
const std::vector<std::string> kSkips = {"", "S", "P"};
const std::vector<std::string> kPolarities = {"NN", "NR", "RN", "RR"};

// ParseRow catches std::exception, so failures from std::stoll or std::stod such as out_of_range
// also end up as row errors carrying a column prefix.
struct Rejected : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool In(const std::vector<std::string>& list, const std::string& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

std::string Strip(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return {};
    // For example, "  12 \n" becomes "12", and text made only of white space becomes empty.
    return s.substr(first, s.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

// Python's int() of a text: surrounding white space, a sign, decimal digits.
long long PyInt(const std::string& text) {
    // Underscores are allowed only between digit groups, as in Python: "1_000" gives 1000, while
    // "_1" and "1__0" are rejected.
    static const std::regex form(R"([+-]?[0-9]+(_[0-9]+)*)");
    std::string s = Strip(text);
    if (!std::regex_match(s, form)) throw Rejected("invalid literal for int(): '" + text + "'");
    s.erase(std::remove(s.begin(), s.end(), '_'), s.end());
    return std::stoll(s);
}

// Python's float() of a text.
double PyFloat(const std::string& text) {
    // Accepts forms such as "1.5", ".5", "5." and "1e3", with the same underscore rule as PyInt.
    static const std::regex form(R"([+-]?(([0-9]+(_[0-9]+)*)?\.?[0-9]+(_[0-9]+)*|[0-9]+\.)([eE][+-]?[0-9]+)?)");
    static const std::regex special(R"([+-]?(inf|infinity|nan))", std::regex::icase);
    std::string s = Strip(text);
    // Infinity and NaN in any case go straight to std::stod, which accepts those spellings.
    if (std::regex_match(s, special)) return std::stod(s);
    if (!std::regex_match(s, form)) throw Rejected("could not convert string to float: '" + text + "'");
    s.erase(std::remove(s.begin(), s.end(), '_'), s.end());
    return std::stod(s);
}

// chirp_common.parse_freq: integral Hz.
long long ParseFreq(const std::string& text) {
    const std::string s = Strip(text);
    // An empty field means 0 Hz.
    if (s.empty()) return 0;
    auto endsWith = [&](const char* tail) {
        const std::string t(tail);
        return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
    };
    // The number before the first space is parsed again without its unit, so "146.52 MHz" gives
    // 146520000.
    if (endsWith(" MHz")) return ParseFreq(s.substr(0, s.find(' ')));
    // kHz values must be integers: "500 kHz" gives 500000, while "12.5 kHz" is rejected.
    if (endsWith(" kHz")) return PyInt(s.substr(0, s.find(' '))) * 1000;
    const auto dot = s.find('.');
    // Without a dot the value is whole MHz, so "146" gives 146000000.
    if (dot == std::string::npos) return PyInt(s) * 1000000;
    if (s.find('.', dot + 1) != std::string::npos) throw Rejected("too many values to unpack");
    std::string mhz = s.substr(0, dot), khz = s.substr(dot + 1);
    // ".5" is read as 0 MHz plus 500000 Hz.
    if (mhz.empty()) mhz = "0";
    // The fraction is padded to six digits of Hz, so "146.52" becomes 146 MHz and "520000" Hz; a
    // seventh fractional digit is rejected.
    if (khz.size() < 6) khz.append(6 - khz.size(), '0');
    if (khz.size() > 6) throw Rejected("Invalid kHz value: " + khz);
    return PyInt(mhz) * 1000000 + PyInt(khz);
}

// chirp_common.parse_power, and the level it makes: its watts.
double ParsePower(const std::string& text) {
    // Pure digits are taken as an integer directly; everything else must match a number with an
    // optional W suffix.
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return static_cast<double>(std::stoll(text));
    static const std::regex form(R"(^\s*([0-9.]+)\s*([Ww]?)\s*$)");
    std::smatch m;
    if (!std::regex_match(text, m, form)) throw Rejected("Invalid power: '" + text + "'");
    // The pattern lets through text such as "1.2.3", which PyFloat then rejects.
    return PyFloat(m[1].str());
}

// ALL_DTCS_CODES: the numbers whose three decimal digits are octal digits.
void CheckDtcs(long long v) {
    // For example, 23 has digits 0, 2 and 3 and passes; 78 ends in 8 and fails; 800 is above 777
    // and fails.
    if (v < 0 || v > 777 || v % 10 > 7 || v / 10 % 10 > 7) throw Rejected("`" + std::to_string(v) + "' is not in valid list");
}

void CheckIn(const std::vector<std::string>& list, const std::string& v) {
    if (!In(list, v)) throw Rejected("`" + v + "' is not in valid list");
}

// Python's csv.reader, excel dialect: "," and '"', doubled quotes, line breaks inside quotes.
std::vector<std::vector<std::string>> PyCsv(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    // quoted means the scan is inside quotes; inField means the current field has begun;
    // afterQuote means its closing quote has been seen, and any later characters are added
    // unquoted.
    bool quoted = false, inField = false, afterQuote = false;
    auto endField = [&] {
        record.push_back(field);
        field.clear();
        inField = afterQuote = false;
    };
    auto endRecord = [&] {
        // A blank line yields an empty record, while "a,\n" yields ["a", ""] because the comma
        // leaves a pending empty field.
        if (inField || !record.empty() || afterQuote) endField();
        records.push_back(record);
        record.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Inside quotes a doubled quote stands for one literal quote; line breaks stay in
                // the field.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == ',') {
            endField();
        } else if (c == '\r' || c == '\n') {
            // CR LF counts as one line break.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRecord();
        } else if (c == '"' && !inField && !afterQuote) {
            quoted = true;
            inField = true;
        } else {
            field += c;
            inField = true;
        }
    }
    // Ends a last record that has no line break after it; empty text gives no records.
    if (inField || !record.empty() || afterQuote) endRecord();
    return records;
}

// CSVRadio._parse_csv_data_line for one row (the header known to be no longer than it).
ChirpMemory ParseRow(const std::vector<std::string>& header, const std::vector<std::string>& line) {
    ChirpMemory m;
    bool numbered = false;
    for (const std::string& h : header) {
        // at is the first column with this name, so a repeated header name reads that first
        // column's value every time.
        const auto at = std::find(header.begin(), header.end(), h) - header.begin();
        const std::string& val = line[at];
        try {
            if (h == "Location") {
                // An empty Location leaves the row unnumbered, and the row is rejected after all
                // its columns are read.
                numbered = !val.empty();
                if (numbered) m.number = static_cast<long>(PyInt(val));
            } else if (h == "Name") {
                m.name = val;
            } else if (h == "Frequency") {
                m.freq = ParseFreq(val);
            } else if (h == "Duplex") {
                CheckIn(kDuplexes, val);
                m.duplex = val;
            } else if (h == "Offset") {
                m.offset = ParseFreq(val);
            } else if (h == "Tone") {
                CheckIn(kToneModes, val);
                m.tmode = val;
            } else if (h == "rToneFreq" || h == "cToneFreq") {
                const double v = PyFloat(val);
                // Both bounds are excluded, so 50 and 300 fail, and NaN fails too because every
                // comparison with it is false.
                if (!(v > 50 && v < 300)) throw Rejected("`" + val + "' is not a valid value");
                (h == "rToneFreq" ? m.rtone : m.ctone) = v;
            } else if (h == "DtcsCode" || h == "RxDtcsCode") {
                if (val.empty()) throw Rejected("`None' is not in valid list");
                const long long v = PyInt(val);
                CheckDtcs(v);
                (h == "DtcsCode" ? m.dtcs : m.rxDtcs) = static_cast<int>(v);
            } else if (h == "DtcsPolarity") {
                CheckIn(kPolarities, val);
                m.polarity = val;
            } else if (h == "CrossMode") {
                if (!In(kCrossModes, val)) throw Rejected("Invalid cross mode '" + val + "'");
                m.crossMode = val;
            } else if (h == "Mode") {
                CheckIn(kModes, val);
                m.mode = val;
            } else if (h == "TStep") {
                m.tuningStep = PyFloat(val);
            } else if (h == "Skip") {
                CheckIn(kSkips, val);
                m.skip = val;
            } else if (h == "Power") {
                const double w = ParsePower(val);
                if (w != 0) m.watts = w;  // a level of 0 dBm counts as none: the default
            } else if (h == "Comment") {
                m.comment = val;
            }
        } catch (const std::exception& e) {
            // Prefixes the column name, as in "[Duplex] `x' is not in valid list".
            throw Rejected("[" + h + "] " + e.what());
        }
    }
    if (!numbered) throw Rejected("Invalid Location field");
    return m;
}

}  // namespace

ChirpRead ReadAsChirp(const std::string& bytes, const std::string& fileName) {
    ChirpRead out;
    std::string lower = fileName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The file is recognised only if it is valid UTF-8, its name ends in ".csv" in any case, and
    // the bytes start with "Location," or are empty.
    out.recognised = IsUtf8(bytes) && lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".csv") == 0 &&
                     (bytes.rfind("Location,", 0) == 0 || bytes.empty());
    if (!out.recognised) return out;

    const std::string text = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
    std::vector<std::string> header;
    int lineno = 0;
    for (const auto& line : PyCsv(text)) {
        // A blank line stops reading at once; memories gathered so far are kept, but loaded is not
        // set here.
        if (line.empty()) return out;  // line[0] of a blank line: the load stops with an exception
        // Comment rows are skipped and not counted, so the first counted row is the header and
        // data rows are numbered from 2.
        if (line[0].rfind('#', 0) == 0) continue;
        if (++lineno == 1) {
            header = line;
            continue;
        }
        // Rows shorter than the header are reported and skipped; longer rows are parsed with their
        // extra fields ignored.
        if (header.size() > line.size()) {
            out.errors.push_back("Column number mismatch on line " + std::to_string(lineno));
            continue;
        }
        try {
            out.memories.push_back(ParseRow(header, line));
        } catch (const std::exception& e) {
            out.errors.push_back("Line " + std::to_string(lineno) + ": " + e.what());
        }
    }
    // "No channels found" when nothing was good.
    out.loaded = !out.memories.empty();
    return out;
}

}  // namespace pq::test
