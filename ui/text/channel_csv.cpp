#include "ui/text/channel_csv.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "convert/number_text.h"
#include "convert/text_helpers.h"
#include "convert/tones.h"
#include "lang/codepage.h"
#include "lang/text_keys.h"

namespace pq {

namespace {

using F = ChannelField;
using C = ChannelRecord;

constexpr const char* kCommonColumns[] = {
    "Location", "Name",     "Frequency", "Duplex", "Offset", "Tone",    "rToneFreq", "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode",
    "CrossMode", "Mode",    "TStep",     "Skip",   "Power",  "Comment", "URCALL",    "RPT1CALL",  "RPT2CALL", "DVCODE",
};

// This radio's fields that no common column carries, with what the record (and, for the
// fields the radio keeps, its memory) holds.
struct Extra {
    const char* name;
    std::int16_t C::*field;
    int low, high;
};
// clang-format off
constexpr Extra kExtras[] = {
    {"InUse", &C::InUse, SHRT_MIN, SHRT_MAX},           {"TxInhibit", &C::TxInhibit, 0, 1},
    {"SignalRelation", &C::SignalRelation, SHRT_MIN, SHRT_MAX},
    {"SignalType", &C::SignalType, 0, 255},             {"DtmfCodeNo", &C::DtmfCodeNo, 0, 15},
    {"TwoToneNo", &C::TwoToneNo, 0, 255},               {"FiveToneNo", &C::FiveToneNo, 0, 255},
    {"SquelchMode", &C::SquelchMode, 0, 255},           {"Reverse", &C::Reverse, 0, 1},
    {"Talkaround", &C::Talkaround, 0, 1},               {"Compander", &C::Compander, 0, 1},
    {"BusyLock", &C::BusyLock, 0, 255},                 {"Scrambler", &C::Scrambler, 0, 255},
    {"ExtraDisplay", &C::ExtraDisplay, SHRT_MIN, SHRT_MAX},
    {"DtmfPttId", &C::DtmfPttId, 0, 15},                {"FiveTonePttId", &C::FiveTonePttId, 0, 15},
    {"PttId", &C::PttId, SHRT_MIN, SHRT_MAX},           {"PttIdDecode", &C::PttIdDecode, 0, 1},
    {"RadioByte27", &C::RadioByte27, 0, 255},
    {"Spare64", &C::Spare64, SHRT_MIN, SHRT_MAX},       {"Spare68", &C::Spare68, SHRT_MIN, SHRT_MAX},
    {"Spare70", &C::Spare70, SHRT_MIN, SHRT_MAX},       {"Spare80", &C::Spare80, SHRT_MIN, SHRT_MAX},
    {"Spare84", &C::Spare84, SHRT_MIN, SHRT_MAX},       {"Spare100", &C::Spare100, SHRT_MIN, SHRT_MAX},
};
// clang-format on
constexpr int kExtraCount = static_cast<int>(std::size(kExtras));
constexpr const char* kPttIdCodeColumn = "PttIdCode";

constexpr const char* kSteps[] = {"5.00", "6.25", "10.00", "12.50", "25.00"};
constexpr const char* kPowers[] = {"High", "Mid", "Low"};
constexpr const char* kDuplexChoices = "\"\", +, -, split, off";
constexpr const char* kToneChoices = "\"\", Tone, TSQL, DTCS, Cross";
constexpr const char* kCrossChoices = "Tone->Tone, Tone->DTCS, DTCS->Tone, DTCS->DTCS, Tone->, DTCS->, ->Tone, ->DTCS";

std::string T(const TextLookup& text, int key) { return text ? text(key) : std::string(); }

// ---- writing ----

// Stored 10 Hz digits as MHz with six decimals; text that is no number as it is.
std::string MHz(std::string_view stored) {
    if (stored.empty() || !std::all_of(stored.begin(), stored.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::string(stored == "FFFFFFFFF" ? "" : stored);
    const long long v = std::stoll(std::string(stored));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld.%06lld", v / 100000, (v % 100000) * 10);
    return buf;
}

const char* ToneWord(int type) { return type == 1 ? "Tone" : type == 2 ? "DTCS" : ""; }

std::vector<std::string> CsvRow(const ChannelRecord& ch, int codePage) {
    const int b = ch.ToneBType, a = ch.ToneAType;
    std::string tone, cross = "Tone->Tone";
    if (b == 0 && a == 0) tone = "";
    else if (b == 1 && a == 0) tone = "Tone";
    else if (b == 1 && a == 1 && ch.ToneACtcss == ch.ToneBCtcss) tone = "TSQL";
    else if (b == 2 && a == 2 && ch.ToneADcs == ch.ToneBDcs) tone = "DTCS";
    else {
        tone = "Cross";
        cross = std::string(ToneWord(b)) + "->" + ToneWord(a);
    }
    const bool off = ch.TxInhibit != 0 && ch.ShiftDir == 0;
    std::vector<std::string> row = {
        ch.ChannelNo == VfoChannelNo ? "0" : std::to_string(ch.ChannelNo),
        AnsiToUtf8(TrimFixed(ch.Name), codePage),
        MHz(TrimFixed(ch.RxFreq)),
        off ? "off" : ch.ShiftDir == 1 ? "-" : ch.ShiftDir == 2 ? "+" : "",
        MHz(TrimFixed(ch.OffsetFreq)),
        tone,
        CtcssText(ch.ToneBCtcss),
        CtcssText(ch.ToneACtcss),
        DcsText(ch.ToneBDcs),
        std::string(ch.ToneBInvert ? "R" : "N") + (ch.ToneAInvert ? "R" : "N"),
        DcsText(ch.ToneADcs),
        cross,
        ch.Bandwidth == 0 ? "FM" : "NFM",
        kSteps[ch.StepIndex >= 0 && ch.StepIndex < 5 ? ch.StepIndex : 0],
        ch.ScanSkip ? "S" : "",
        kPowers[ch.TxPower >= 0 && ch.TxPower < 3 ? ch.TxPower : 0],
        "", "", "", "", "",
    };
    for (const Extra& e : kExtras) row.push_back(std::to_string(ch.*e.field));
    row.push_back(TrimFixed(ch.PttIdCode));
    return row;
}

// ---- reading ----

bool IsUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// The separator the header line uses more: ";" or ",".
char Separator(std::string_view text) {
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n') break;
        commas += c == ',';
        semicolons += c == ';';
    }
    return semicolons > commas ? ';' : ',';
}

std::optional<long> WholeNumber(std::string_view text, long low, long high) {
    const auto v = ParseNumber(text);
    if (!v || *v != std::floor(*v) || *v < low || *v > high) return std::nullopt;
    return static_cast<long>(*v);
}

// A frequency text in whole Hz; nullopt when it is not a number.
std::optional<long long> Hz(std::string_view text) {
    if (text.empty()) return 0;
    if (!IsNumeric(text)) return std::nullopt;
    const auto v = ParseNumber(text);
    if (!v) return std::nullopt;
    return std::llround(*v * 1e6);
}

std::string HzText(long long hz) {
    if (hz < 0) return "-";  // no frequency; the setter refuses it
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld.%06lld", hz / 1000000, hz % 1000000);
    return buf;
}

std::optional<int> CtcssIndex(std::string_view text) {
    const auto hz = ParseNumber(text);
    if (!hz) return std::nullopt;
    for (int i = 0; i < kCtcssCount; ++i)
        if (std::fabs(ParseNumber(CtcssText(i)).value_or(0) - *hz) < 0.001) return i;
    return std::nullopt;
}

// One to three octal digits (a spreadsheet drops the leading zeros of "023").
std::optional<int> DcsCode(std::string_view text) {
    if (text.empty() || text.size() > 3) return std::nullopt;
    int code = 0;
    for (char c : text) {
        if (c < '0' || c > '7') return std::nullopt;
        code = code * 8 + (c - '0');
    }
    return code;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The file's cells of one row, by column name.
struct Row {
    const std::vector<std::string>* cells;
    const std::map<std::string, int>* columns;  // upper-case name -> 0-based column
    int Column(const char* name) const {
        const auto it = columns->find(Upper(name));
        return it == columns->end() ? -1 : it->second;
    }
    std::string_view Cell(const char* name) const {
        const int k = Column(name);
        return k >= 0 && k < static_cast<int>(cells->size()) ? TrimCell((*cells)[k]) : std::string_view();
    }
};

// A row that passed its own checks, ready for the channel rules.
struct Pending {
    ChannelRowEdit edit;
    ChannelRecord described;  // the channel as the file describes it, before the rules
    std::vector<const Extra*> given;  // this radio's columns the row fills
    bool pttIdCodeGiven = false;
    std::optional<std::string> keptOffset;  // stored offset of a channel without shift
    bool deletes = false;                   // the row empties its channel
};

class Reader {
public:
    Reader(const Configuration& into, const ChannelEditEnv& env) : into_(into), env_(env) {}

    CsvImport Read(std::string_view file);

private:
    void Problem(int row, int column, std::string text, int key, std::vector<std::string> args = {}) {
        CsvProblem p;
        p.row = row;
        p.column = column + 1;
        p.columnName = column >= 0 && column < static_cast<int>(header_.size()) ? header_[column] : std::string();
        p.text = std::move(text);
        p.reasonKey = key;
        p.reasonArgs = std::move(args);
        out_.problems.push_back(std::move(p));
    }
    void Problem(int row, const Row& r, const char* column, int key, std::vector<std::string> args = {}) {
        Problem(row, r.Column(column), std::string(r.Cell(column)), key, std::move(args));
    }
    void Field(Pending& p, const Row& r, ChannelField field, std::string text, const char* column) {
        p.edit.fields.push_back({field, std::move(text)});
        p.edit.textColumns.push_back(r.Column(column) + 1);
    }
    bool ReadRow(int rowNo, const Row& r, Pending& p);
    bool ReadTones(int rowNo, const Row& r, Pending& p);

    const Configuration& into_;
    const ChannelEditEnv& env_;
    CsvImport out_;
    std::vector<std::string> header_;
};

bool Reader::ReadTones(int rowNo, const Row& r, Pending& p) {
    ChannelRecord& d = p.described;
    const std::string pol = Upper(r.Cell("DtcsPolarity"));
    const bool polOk = pol.empty() || (pol.size() == 2 && (pol[0] == 'N' || pol[0] == 'R') && (pol[1] == 'N' || pol[1] == 'R'));
    if (!polOk) {
        Problem(rowNo, r, "DtcsPolarity", txt::kCsvNotOneOf, {"NN, NR, RN, RR"});
        return false;
    }
    // The values no mode uses are kept as stored values; the modes set theirs as typed.
    if (auto i = CtcssIndex(r.Cell("rToneFreq"))) d.ToneBCtcss = static_cast<std::int16_t>(*i);
    if (auto i = CtcssIndex(r.Cell("cToneFreq"))) d.ToneACtcss = static_cast<std::int16_t>(*i);
    if (auto c = DcsCode(r.Cell("DtcsCode"))) d.ToneBDcs = static_cast<std::int16_t>(*c);
    if (auto c = DcsCode(r.Cell("RxDtcsCode"))) d.ToneADcs = static_cast<std::int16_t>(*c);
    d.ToneBInvert = pol.size() == 2 && pol[0] == 'R';
    d.ToneAInvert = pol.size() == 2 && pol[1] == 'R';

    const std::string none = T(env_.text, txt::kNoToneOrSignalling);
    auto dcs = [&](const char* column, bool inverted) {
        const std::string_view cell = r.Cell(column);
        const auto code = DcsCode(cell);
        return code ? "D" + DcsText(*code) + (inverted ? "I" : "N") : std::string(cell);
    };
    struct Side {
        std::string text;
        const char* column;
    };
    auto ctcssSide = [&](const char* column) { return Side{std::string(r.Cell(column)), column}; };
    Side b{none, "Tone"}, a{none, "Tone"};
    const std::string mode = Upper(r.Cell("Tone"));
    if (mode == "TONE") {
        b = ctcssSide("rToneFreq");
    } else if (mode == "TSQL") {
        b = a = ctcssSide("cToneFreq");
    } else if (mode == "DTCS") {
        b = {dcs("DtcsCode", d.ToneBInvert), "DtcsCode"};
        a = {dcs("DtcsCode", d.ToneAInvert), "DtcsCode"};
    } else if (mode == "CROSS") {
        const std::string cross = Upper(r.Cell("CrossMode"));
        const auto arrow = cross.find("->");
        const std::string tx = arrow == std::string::npos ? "?" : cross.substr(0, arrow);
        const std::string rx = arrow == std::string::npos ? "?" : cross.substr(arrow + 2);
        auto known = [](const std::string& s) { return s.empty() || s == "TONE" || s == "DTCS"; };
        if (!known(tx) || !known(rx) || (tx.empty() && rx.empty())) {
            Problem(rowNo, r, "CrossMode", txt::kCsvNotOneOf, {kCrossChoices});
            return false;
        }
        if (tx == "TONE") b = ctcssSide("rToneFreq");
        if (tx == "DTCS") b = {dcs("DtcsCode", d.ToneBInvert), "DtcsCode"};
        if (rx == "TONE") a = ctcssSide("cToneFreq");
        if (rx == "DTCS") a = {dcs("RxDtcsCode", d.ToneAInvert), "RxDtcsCode"};
    } else if (!mode.empty()) {
        Problem(rowNo, r, "Tone", txt::kCsvNotOneOf, {kToneChoices});
        return false;
    }
    // A column the mode needs but the file lacks: the Tone cell is what is wrong.
    if (r.Column(b.column) < 0) b.column = "Tone";
    if (r.Column(a.column) < 0) a.column = "Tone";
    Field(p, r, F::ToneA, a.text, a.column);
    Field(p, r, F::ToneB, b.text, b.column);
    return true;
}

bool Reader::ReadRow(int rowNo, const Row& r, Pending& p) {
    ChannelRecord& d = p.described;
    p.edit.textRow = rowNo;
    const std::string_view rx = r.Cell("Frequency");
    if (rx.empty()) {
        if (p.edit.no == VfoChannelNo) {
            Problem(rowNo, r, "Frequency", txt::kCsvVfoEmpty);
            return false;
        }
        Field(p, r, F::RxFreq, "", "Frequency");
        p.deletes = true;
        return true;
    }
    bool ok = true;
    d = BlankChannel(p.edit.no);
    d.InUse = 1;

    // This radio's own columns: stored values, as written.
    for (const Extra& e : kExtras) {
        const std::string_view cell = r.Cell(e.name);
        if (cell.empty()) continue;
        const auto v = WholeNumber(cell, e.low, e.high);
        if (!v) {
            Problem(rowNo, r, e.name, txt::kCsvNotInRange, {std::to_string(e.low), std::to_string(e.high)});
            ok = false;
            continue;
        }
        d.*e.field = static_cast<std::int16_t>(*v);
        p.given.push_back(&e);
    }
    if (const std::string_view code = r.Cell(kPttIdCodeColumn); !code.empty()) {
        if (code.size() > 5) {
            Problem(rowNo, r, kPttIdCodeColumn, txt::kFieldErrorTooLong);
            ok = false;
        } else if (!std::all_of(code.begin(), code.end(), [](char c) { return HexDigitValue(c) >= 0; })) {
            Problem(rowNo, r, kPttIdCodeColumn, txt::kFieldErrorCharacter);
            ok = false;
        } else {
            d.PttIdCode.Assign(std::string(5 - code.size(), '0') + Upper(code));
            p.pttIdCodeGiven = true;
        }
    }

    // The name: its characters in the record's code page, or a problem.
    {
        ChannelForm scratch;
        // Untrimmed: the name keeps its leading spaces.
        const std::string_view name = r.Cell("Name").empty() ? "" : std::string_view((*r.cells)[r.Column("Name")]);
        const FieldError e = SetNameFromText(scratch, name, env_.settings.AnsiCodePage);
        if (e != FieldError::None) {
            Problem(rowNo, r, "Name", FieldErrorKey(e));
            ok = false;
        } else {
            d.Name.Assign(scratch.name);
        }
    }

    Field(p, r, F::RxFreq, std::string(rx), "Frequency");
    const std::string duplex = Upper(r.Cell("Duplex"));
    const std::string_view offset = r.Cell("Offset");
    if (duplex == "+" || duplex == "-") {
        const auto rxHz = Hz(rx), offHz = Hz(offset);
        if (rxHz && !offHz) {
            Problem(rowNo, r, "Offset", txt::kFieldErrorNotNumber);
            ok = false;
        } else if (rxHz) {
            Field(p, r, F::TxFreq, HzText(duplex == "+" ? *rxHz + *offHz : *rxHz - *offHz), "Offset");
        }
    } else if (duplex == "SPLIT") {
        Field(p, r, F::TxFreq, std::string(offset), "Offset");
    } else if (duplex.empty() || duplex == "OFF") {
        Field(p, r, F::TxFreq, "", "Duplex");
        if (!offset.empty()) {
            const auto hz = Hz(offset);
            if (!hz || *hz >= 10'000'000'000LL) {
                Problem(rowNo, r, "Offset", txt::kFieldErrorNotNumber);
                ok = false;
            } else {
                p.keptOffset = FreqStoredText(HzText(*hz));
            }
        }
        if (duplex == "OFF") {
            const bool given = std::any_of(p.given.begin(), p.given.end(), [](const Extra* e) { return e->field == &C::TxInhibit; });
            if (given && d.TxInhibit == 0) {
                Problem(rowNo, r, "Duplex", txt::kCsvOffButNotInhibited);
                ok = false;
            }
            d.TxInhibit = 1;
        }
    } else {
        Problem(rowNo, r, "Duplex", txt::kCsvNotOneOf, {kDuplexChoices});
        ok = false;
    }

    if (const std::string_view step = r.Cell("TStep"); !step.empty()) {
        const auto khz = ParseNumber(step);
        int at = -1;
        for (int i = 0; i < 5 && khz; ++i)
            if (std::fabs(*khz - *ParseNumber(kSteps[i])) < 0.001) at = i;
        if (at < 0) {
            Problem(rowNo, r, "TStep", txt::kCsvNotOneOf, {"5, 6.25, 10, 12.5, 25"});
            ok = false;
        } else {
            Field(p, r, F::Step, ListOf(ChannelList::Step, {}, env_.text)[at].text, "TStep");
        }
    }
    if (const std::string mode = Upper(r.Cell("Mode")); !mode.empty()) {
        if (mode != "FM" && mode != "NFM") {
            Problem(rowNo, r, "Mode", txt::kCsvNotOneOf, {"FM, NFM"});
            ok = false;
        } else {
            Field(p, r, F::Bandwidth, mode == "FM" ? "25K" : "12.5K", "Mode");
        }
    }
    if (const std::string_view power = r.Cell("Power"); !power.empty()) {
        const std::string word = Upper(power);
        int level = -1;
        if (word == "HIGH" || word == "H") level = 0;
        if (word == "MID" || word == "MIDDLE" || word == "MEDIUM" || word == "M") level = 1;
        if (word == "LOW" || word == "L") level = 2;
        // Otherwise the texts the dialog's list shows, which the setter knows.
        Field(p, r, F::Power, level < 0 ? std::string(power) : ListOf(ChannelList::Power, {}, env_.text)[level].text, "Power");
    }
    {
        const std::string skip = Upper(r.Cell("Skip"));
        if (!skip.empty() && skip != "S" && skip != "P") {
            Problem(rowNo, r, "Skip", txt::kCsvNotOneOf, {"\"\", S, P"});
            ok = false;
        } else {
            Field(p, r, F::ScanSkip, T(env_.text, skip == "S" ? txt::kOn : txt::kOff), "Skip");
        }
    }
    return ReadTones(rowNo, r, p) && ok;
}

CsvImport Reader::Read(std::string_view file) {
    if (file.substr(0, 3) == "\xEF\xBB\xBF") file.remove_prefix(3);
    std::string converted;
    if (!IsUtf8(file)) {
        converted = AnsiToUtf8(file, env_.settings.AnsiCodePage);
        file = converted;
    }
    const TextRows rows = ParseDelimitedText(file, Separator(file));
    auto blank = [](const std::vector<std::string>& row) {
        return std::all_of(row.begin(), row.end(), [](const std::string& c) { return TrimCell(c).empty(); });
    };
    std::size_t first = 0;
    while (first < rows.size() && blank(rows[first])) ++first;
    std::map<std::string, int> columns;
    if (first < rows.size()) {
        for (const std::string& name : rows[first]) header_.emplace_back(TrimCell(name));
        for (int k = static_cast<int>(header_.size()) - 1; k >= 0; --k) columns[Upper(header_[k])] = k;
    }
    for (const char* required : {"Location", "Frequency"})
        if (!columns.count(Upper(required))) {
            CsvProblem p;
            p.kind = CsvProblem::MissingColumn;
            p.columnName = required;
            out_.problems.push_back(p);
        }
    if (!out_.problems.empty()) return std::move(out_);

    std::vector<Pending> pending;
    std::map<int, int> rowOfNo;
    bool refused = false;
    for (std::size_t i = first + 1; i < rows.size(); ++i) {
        if (blank(rows[i])) continue;
        ++out_.rows;
        const int rowNo = static_cast<int>(i) + 1;
        const Row r{&rows[i], &columns};
        const auto location = WholeNumber(r.Cell("Location"), 0, VfoChannelNo - 1);
        if (!location) {
            Problem(rowNo, r, "Location", txt::kCsvBadLocation);
            refused = true;
            continue;
        }
        Pending p;
        p.edit.no = *location == 0 ? VfoChannelNo : static_cast<int>(*location);
        if (const auto [it, added] = rowOfNo.emplace(p.edit.no, rowNo); !added) {
            Problem(rowNo, r, "Location", txt::kCsvRepeatedLocation, {std::to_string(it->second)});
            refused = true;
            continue;
        }
        if (!ReadRow(rowNo, r, p)) refused = true;
        const bool existed = ChannelExists(into_.Channels, p.edit.no);
        if (!p.deletes) ++(existed ? out_.replaced : out_.added);
        else if (existed) ++out_.deleted;
        pending.push_back(std::move(p));
    }
    if (out_.rows == 0) {
        CsvProblem p;
        p.kind = CsvProblem::NoRows;
        out_.problems.push_back(p);
    }

    // The channel rules, on a copy in which each channel is as the file describes it, so
    // that the dialog's OK keeps what no cell sets.
    Configuration scratch = into_;
    std::vector<ChannelRowEdit> edits;
    for (const Pending& p : pending) {
        if (!p.deletes) ReplaceOrAppendChannel(scratch.Channels, p.described);
        edits.push_back(p.edit);
    }
    CollectingPrompt notes;
    const ChannelEditEnv env{env_.settings, env_.flags, notes, env_.text};
    std::vector<RowsProblem> cells;
    const ChannelChoices choices = MakeChannelChoices(into_, env_.flags);
    std::vector<ChannelStore> stores = ResolveRowEdits(scratch, edits, choices, env, cells);
    for (const RowsProblem& c : cells) {
        const std::vector<std::string>& row = rows[c.textRow - 1];
        const int k = c.textColumn - 1;
        Problem(c.textRow, k, k >= 0 && k < static_cast<int>(row.size()) ? std::string(TrimCell(row[k])) : c.text,
                FieldErrorKey(c.error));
    }
    std::stable_sort(out_.problems.begin(), out_.problems.end(),
                     [](const CsvProblem& x, const CsvProblem& y) { return x.row != y.row ? x.row < y.row : x.column < y.column; });
    if (refused || !out_.problems.empty()) return std::move(out_);

    for (std::size_t i = 0; i < stores.size(); ++i) {
        ChannelStore& s = stores[i];
        const Pending& p = pending[i];
        if (s.kind != ChannelStore::Write) continue;
        for (const Extra* e : p.given) s.record.*e->field = p.described.*e->field;
        if (p.pttIdCodeGiven) s.record.PttIdCode = p.described.PttIdCode;
        s.record.TxInhibit = p.described.TxInhibit;
        if (p.keptOffset && s.record.ShiftDir == 0) s.record.OffsetFreq.Assign(*p.keptOffset);
    }
    out_.stores = std::move(stores);
    for (const CollectingPrompt::Note& n : notes.notes) out_.notes.push_back({rowOfNo[n.no], n.no, n.text});
    return std::move(out_);
}

template <class Item, class Line>
std::vector<std::string> Limited(const std::vector<Item>& items, const TextLookup& text, std::size_t limit, Line line) {
    std::vector<std::string> lines;
    for (const Item& i : items) {
        if (lines.size() == limit) {
            lines.push_back(FillIn(T(text, txt::kMoreErrors), {std::to_string(items.size() - limit)}));
            break;
        }
        lines.push_back(line(i));
    }
    return lines;
}

}  // namespace

const std::vector<std::string>& CsvExtraColumns() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Extra& e : kExtras) v.emplace_back(e.name);
        v.emplace_back(kPttIdCodeColumn);
        return v;
    }();
    return names;
}

std::string ChannelsToCsv(const ChannelTable& table, const AppSettings& settings) {
    TextRows rows;
    std::vector<std::string> header(std::begin(kCommonColumns), std::end(kCommonColumns));
    header.insert(header.end(), CsvExtraColumns().begin(), CsvExtraColumns().end());
    rows.push_back(std::move(header));
    for (int i = 0; i < UsedPlaces(table); ++i) {
        const ChannelRecord& ch = table.Records[i];
        if (ch.ChannelNo >= 1 && ch.ChannelNo <= VfoChannelNo) rows.push_back(CsvRow(ch, settings.AnsiCodePage));
    }
    return DelimitedText(rows, ',');
}

CsvImport ReadChannelCsv(std::string_view file, const Configuration& into, const ChannelEditEnv& env) {
    const ChannelEditEnv remembering{env.settings, env.flags, env.prompt, RememberingLookup(env.text)};
    return Reader(into, remembering).Read(file);
}

std::vector<std::string> CsvProblemLines(const std::vector<CsvProblem>& problems, const TextLookup& text,
                                         std::size_t limit) {
    return Limited(problems, text, limit, [&](const CsvProblem& p) {
        switch (p.kind) {
            case CsvProblem::MissingColumn: return FillIn(T(text, txt::kCsvMissingColumn), {p.columnName});
            case CsvProblem::NoRows: return T(text, txt::kCsvNoRows);
            case CsvProblem::Cell: break;
        }
        const std::string why = "\"" + p.text + "\" " + FillIn(T(text, p.reasonKey), p.reasonArgs);
        return FillIn(T(text, txt::kCsvCell), {std::to_string(p.row), std::to_string(p.column), p.columnName, why});
    });
}

std::vector<std::string> CsvNoteLines(const std::vector<CsvNote>& notes, const TextLookup& text, std::size_t limit) {
    return Limited(notes, text, limit, [&](const CsvNote& n) {
        return FillIn(T(text, txt::kCsvNote),
                      {std::to_string(n.row), n.no == VfoChannelNo ? std::string("VFO") : std::to_string(n.no), n.text});
    });
}

}  // namespace pq
