/*
 * Turns the channel table into CSV text in a common column layout plus this radio's own columns,
 * and reads such text back into checked channel edits. ChannelsToCsv writes the header from
 * kCommonColumns and CsvExtraColumns, then one CsvRow per channel ordered by number.
 * ReadChannelCsv runs a Reader: it strips a byte-order mark, converts non-UTF-8 text from the code
 * page, picks the separator and finds the header. For each data row it chooses a channel (Target)
 * and reads its cells into a Pending record (ReadRow and its helpers). Pending rows then go
 * through the channel editor's own checks and edit on a scratch copy, and KeepUntouched restores
 * what no cell set; everything lands in a CsvImport that CsvProblemLines and CsvNoteLines turn
 * into text.
 */
#include "ui/text/channel_csv.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "convert/number_text.h"
#include "convert/text_helpers.h"
#include "convert/tones.h"
#include "lang/codepage.h"
#include "lang/text_keys.h"
#include "ui/text/channel_rows.h"

namespace pq {

namespace {

using F = ChannelField;
using C = ChannelRecord;

// Export order of the shared columns; CsvRow's first 21 cells follow it one for one, the last five
// always empty.
constexpr const char* kCommonColumns[] = {
    "Location", "Name",     "Frequency", "Duplex", "Offset", "Tone",    "rToneFreq", "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode",
    "CrossMode", "Mode",    "TStep",     "Skip",   "Power",  "Comment", "URCALL",    "RPT1CALL",  "RPT2CALL", "DVCODE",
};

// This radio's fields that no common column carries, with what the record (and, for the
// fields the radio keeps, its memory) holds.
struct Extra {
    // Column name in the file, the member it fills, and the inclusive range an imported cell must
    // fall in; SHRT_MIN..SHRT_MAX accepts any 16-bit value.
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
constexpr const char* kPttIdCodeColumn = "PttIdCode";

// The steps of StepIndex 0..4: as written (two decimals, as CHIRP writes them), as named in
// messages, in kHz.
struct StepText {
    const char* written;
    const char* shown;
    double khz;
};
// Indexed by StepIndex: import picks the entry with the nearest khz, export writes its written
// text.
constexpr StepText kSteps[] = {
    {"5.00", "5", 5.0}, {"6.25", "6.25", 6.25}, {"10.00", "10", 10.0}, {"12.50", "12.5", 12.5}, {"25.00", "25", 25.0},
};
constexpr int kStepCount = static_cast<int>(std::size(kSteps));
// These choice lists are quoted in refusal messages.
constexpr const char* kStepChoices = "5, 6.25, 10, 12.5, 25";
constexpr const char* kDuplexChoices = "\"\", +, -, split, off";
constexpr const char* kToneChoices = "\"\", Tone, TSQL, DTCS, Cross";
constexpr const char* kCrossChoices = "Tone->Tone, Tone->DTCS, DTCS->Tone, DTCS->DTCS, Tone->, DTCS->, ->Tone, ->DTCS";
constexpr const char* kModeChoices = "FM, NFM";
constexpr const char* kSkipChoices = "\"\", S, P";
constexpr const char* kPolarityChoices = "NN, NR, RN, RR";
// The longest name stored: the fixed size of the record's Name field.
constexpr std::size_t kNameLength = decltype(ChannelRecord::Name)::size();

// With no lookup set, every text is empty.
std::string T(const TextLookup& text, int key) { return text ? text(key) : std::string(); }

// Signed Hz as MHz with six decimals.
std::string MHzText(long long hz) {
    const long long a = std::llabs(hz);
    char buf[40];
    // Sign and magnitude are printed apart so negatives keep six fraction digits: -1500000 gives
    // "-1.500000", 136500000 gives "136.500000".
    std::snprintf(buf, sizeof buf, "%s%lld.%06lld", hz < 0 ? "-" : "", a / 1000000, a % 1000000);
    return buf;
}

bool AllDigits(std::string_view s) {
    // Empty text is not all digits, so "" holds no stored frequency.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A stored frequency in Hz, read as the grid shows it (MHz are its first 4 digits, the rest
// the fraction): "013650000" is 136.5 MHz; nullopt when it holds no number.
std::optional<long long> StoredHz(std::string_view stored) {
    if (!AllDigits(stored)) return std::nullopt;
    // A short text uses all its digits as MHz: "14" gives 14000000 Hz; digits past the tenth are
    // ignored.
    const std::size_t whole = std::min<std::size_t>(4, stored.size());
    std::string fraction(stored.substr(whole, 6));
    fraction.resize(6, '0');
    return std::stoll(std::string(stored.substr(0, whole))) * 1000000 + std::stoll(fraction);
}

// ---- writing ----

// A stored frequency as MHz with six decimals; text that is no number as it is.
std::string MHz(std::string_view stored) {
    if (const auto hz = StoredHz(stored)) return MHzText(*hz);
    // The no-frequency marker becomes an empty cell; any other non-number passes through
    // unchanged.
    return std::string(stored == kNoChannelFreq ? "" : stored);
}

// Watts as CHIRP names a power level: "5.0W", "50W".
std::string WattsText(double watts) {
    char buf[32];
    // Below 10 W one decimal, else none: 5 gives "5.0W", 50 gives "50W".
    std::snprintf(buf, sizeof buf, watts >= 10 ? "%.0fW" : "%.1fW", watts);
    return buf;
}

// Any other type gives an empty word, as in "->Tone" for a tone on side A only.
const char* ToneWord(int type) { return type == 1 ? "Tone" : type == 2 ? "DTCS" : ""; }

// What the dialog shows for an index its list lacks: the first entry.
int Shown(int index, int count) { return index >= 0 && index < count ? index : 0; }

std::vector<std::string> CsvRow(const ChannelRecord& ch, int codePage) {
    // B is the side exported to rToneFreq, DtcsCode and the left of CrossMode, A the cToneFreq,
    // RxDtcsCode and right-hand side; ReadTones reads them back the same way.
    const int b = ch.ToneBType, a = ch.ToneAType;
    std::string tone, cross = "Tone->Tone";
    // A single mode word needs both sides to agree: B 1 and A 1 with equal CTCSS give TSQL, but
    // different CTCSS give Cross "Tone->Tone"; B 0 and A 2 give Cross "->DTCS".
    if (b == 0 && a == 0) tone = "";
    else if (b == 1 && a == 0) tone = "Tone";
    else if (b == 1 && a == 1 && ch.ToneACtcss == ch.ToneBCtcss) tone = "TSQL";
    else if (b == 2 && a == 2 && ch.ToneADcs == ch.ToneBDcs) tone = "DTCS";
    else {
        tone = "Cross";
        cross = std::string(ToneWord(b)) + "->" + ToneWord(a);
    }
    // Shift 1 is written "-", 2 "+", any other value as no shift.
    const int shift = ch.ShiftDir == 1 || ch.ShiftDir == 2 ? ch.ShiftDir : 0;
    // An inhibited channel without shift is written "off"; a shifted one keeps its sign, the
    // inhibit showing only in the TxInhibit column.
    const bool off = ch.TxInhibit != 0 && shift == 0;
    std::vector<std::string> row = {
        ch.ChannelNo == VfoChannelNo ? "0" : std::to_string(ch.ChannelNo),
        AnsiToUtf8(TrimFixed(ch.Name), codePage),
        MHz(TrimFixed(ch.RxFreq)),
        off ? "off" : shift == 1 ? "-" : shift == 2 ? "+" : "",
        MHz(TrimFixed(ch.OffsetFreq)),
        tone,
        CtcssText(Shown(ch.ToneBCtcss, kCtcssCount)),
        CtcssText(Shown(ch.ToneACtcss, kCtcssCount)),
        DcsText(Shown(ch.ToneBDcs, kDcsCount)),
        std::string(ch.ToneBInvert ? "R" : "N") + (ch.ToneAInvert ? "R" : "N"),
        DcsText(Shown(ch.ToneADcs, kDcsCount)),
        cross,
        ch.Bandwidth == 0 ? "FM" : "NFM",
        kSteps[Shown(ch.StepIndex, kStepCount)].written,
        ch.ScanSkip ? "S" : "",
        WattsText(kCsvPowerWatts[Shown(ch.TxPower, 3)]),
        "", "", "", "", "",
    };
    // Extras in table order, then the PTT ID code: the order CsvExtraColumns gives the header.
    for (const Extra& e : kExtras) row.push_back(std::to_string(ch.*e.field));
    row.push_back(TrimFixed(ch.PttIdCode));
    return row;
}

// ---- reading ----

// A comment line: its first cell starts with "#" (CHIRP skips these).
bool IsComment(std::string_view line) { return line.substr(0, 1) == "#" || line.substr(0, 2) == "\"#"; }

// The separator the header line uses more: ";" or ",".
char Separator(std::string_view text) {
    // Only the first line that is neither blank nor a comment counts, normally the header.
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (TrimCell(line).empty() || IsComment(line)) continue;
        int commas = 0, semicolons = 0;
        bool quoted = false;
        for (char c : line) {
            // Quotes toggle, so separators inside a quoted cell are not counted: "a,b";c;d counts
            // two semicolons and no comma.
            if (c == '"') quoted = !quoted;
            if (quoted) continue;
            commas += c == ',';
            semicolons += c == ';';
        }
        // A tie, as in a one-column header, gives ','.
        return semicolons > commas ? ';' : ',';
    }
    return ',';
}

bool IsBlank(const std::vector<std::string>& row) {
    return std::all_of(row.begin(), row.end(), [](const std::string& c) { return TrimCell(c).empty(); });
}
// Leading rows skipped this way come before the header; later ones are not counted as data.
bool Skipped(const std::vector<std::string>& row) {
    return IsBlank(row) || (!row.empty() && row.front().substr(0, 1) == "#");
}

std::optional<long> WholeNumber(std::string_view text, long low, long high) {
    const auto v = ParseNumber(text);
    // The value must be whole and within [low, high]: "3.0" gives 3, while "3.5" or an
    // out-of-range value gives nullopt.
    if (!v || *v != std::floor(*v) || *v < low || *v > high) return std::nullopt;
    return static_cast<long>(*v);
}

// A frequency text in whole Hz; nullopt when it is not a number.
std::optional<long long> Hz(std::string_view text) {
    // An empty cell means 0 Hz, so a blank Offset is no offset.
    if (text.empty()) return 0;
    if (!IsNumeric(text)) return std::nullopt;
    const auto v = ParseNumber(text);
    // Magnitudes above 10,000,000 are refused before scaling; "146.52" gives 146520000 Hz.
    if (!v || std::fabs(*v) > 1e7) return std::nullopt;
    return std::llround(*v * 1e6);
}

std::optional<int> CtcssIndex(std::string_view text) {
    // Built once from the table's own texts, so the accepted tones are exactly those CtcssText
    // shows.
    static const std::vector<double> tones = [] {
        std::vector<double> v;
        for (int i = 0; i < kCtcssCount; ++i) v.push_back(ParseNumber(CtcssText(i)).value_or(0));
        return v;
    }();
    const auto hz = ParseNumber(text);
    if (!hz) return std::nullopt;
    for (int i = 0; i < kCtcssCount; ++i)
        if (std::fabs(tones[i] - *hz) < 0.001) return i;
    return std::nullopt;
}

std::string CtcssChoices() {
    std::string out;
    for (std::string_view t : CtcssTexts()) out += (out.empty() ? "" : ", ") + std::string(t);
    return out;
}

// One to three octal digits (a spreadsheet drops the leading zeros of "023").
std::optional<int> DcsCode(std::string_view text) {
    // Read as octal: "23" and "023" both give 19, while "8" and "0234" are refused.
    if (text.empty() || text.size() > 3) return std::nullopt;
    int code = 0;
    for (char c : text) {
        if (c < '0' || c > '7') return std::nullopt;
        code = code * 8 + (c - '0');
    }
    return code;
}

// The power level (0 High, 1 Middle, 2 Low) a Power cell names: watts (a number with an
// optional W) go to the nearest level by ratio; the level words and the dialog's texts.
std::optional<int> PowerLevel(std::string_view cell, const TextLookup& text) {
    // Level words first, then the Power list's own texts, then a number of watts.
    const std::string word = UpperAscii(cell);
    if (word == "HIGH" || word == "H") return 0;
    if (word == "MID" || word == "MIDDLE" || word == "MEDIUM" || word == "M") return 1;
    if (word == "LOW" || word == "L") return 2;
    for (const ListEntry& e : ListOf(ChannelList::Power, {}, text))
        if (SameIgnoringCase(e.text, cell)) return e.value;
    std::string_view number = cell;
    if (!number.empty() && (number.back() == 'W' || number.back() == 'w')) number = TrimCell(number.substr(0, number.size() - 1));
    const auto watts = IsNumeric(number) ? ParseNumber(number) : std::nullopt;
    // Negative watts are refused; 0 W keeps the starting level 2, since no comparison runs for it.
    if (!watts || *watts < 0) return std::nullopt;
    int best = 2;
    for (int i = 0; i < 3; ++i)
        if (*watts > 0 && std::fabs(std::log(*watts / kCsvPowerWatts[i])) < std::fabs(std::log(*watts / kCsvPowerWatts[best])))
            best = i;
    return best;
}

// The file's cells of one row, by column name.
struct Row {
    const std::vector<std::string>* cells;
    const std::map<std::string, int>* columns;  // upper-case name -> 0-based column
    // The name is upper-cased before lookup, so column names match in any case; -1 when the header
    // lacks it.
    int Column(const char* name) const {
        const auto it = columns->find(UpperAscii(name));
        return it == columns->end() ? -1 : it->second;
    }
    bool Has(const char* name) const { return Column(name) >= 0; }
    std::string_view Cell(const char* name) const {
        const int k = Column(name);
        // A missing column or a row shorter than the header gives an empty cell; cells come
        // trimmed.
        return k >= 0 && k < static_cast<int>(cells->size()) ? TrimCell((*cells)[k]) : std::string_view();
    }
};

// A row that passed its own checks, ready for the channel rules.
struct Pending {
    // The channel number and field texts for the channel rules, with textRow and textColumns tying
    // each field back to its file cell.
    ChannelRowEdit edit;
    // The channel before the cells that go through the channel rules: the stored channel when
    // it is in use, else a new one, with the cells that go in as stored values.
    ChannelRecord described;
    std::vector<const Extra*> given;  // this radio's columns the row fills
    bool keepOffset = false;          // without a shift the offset stays as described
    bool deletes = false;             // the row empties its channel
    std::vector<std::string> notes;
    std::size_t result = 0;           // its place in CsvImport::rowResults
};

// Read fills out_ and moves it out at the end; header_ and rowOfNo_ are built during that one
// call.
class Reader {
public:
    Reader(const Configuration& into, const ChannelEditEnv& env, CsvImportOptions options)
        : into_(into), env_(env), options_(options) {}

    CsvImport Read(std::string_view file);

private:
    void Problem(int row, int column, std::string columnName, std::string text, int key, std::vector<std::string> args) {
        CsvProblem p;
        p.row = row;
        // Columns arrive 0-based and are stored 1-based, so a missing column (-1) becomes 0.
        p.column = column + 1;
        // The header's own spelling names the column when there is one; otherwise the name the
        // caller passed.
        p.columnName = column >= 0 && column < static_cast<int>(header_.size()) ? header_[column] : std::move(columnName);
        p.text = std::move(text);
        p.reasonKey = key;
        p.reasonArgs = std::move(args);
        out_.problems.push_back(std::move(p));
    }
    void Problem(int row, const Row& r, const char* column, int key, std::vector<std::string> args = {}) {
        Problem(row, r.Column(column), column, std::string(r.Cell(column)), key, std::move(args));
    }
    void Field(Pending& p, const Row& r, ChannelField field, std::string text, const char* column) {
        p.edit.fields.push_back({field, std::move(text)});
        // textColumns stays parallel to fields: 1-based, 0 for a field whose column is absent.
        p.edit.textColumns.push_back(r.Column(column) + 1);
    }
    void Note(Pending& p, int key, std::vector<std::string> args) { p.notes.push_back(FillIn(T(env_.text, key), args)); }
    bool InBand(long long hz) const {
        // Band edges are rounded to whole Hz and both are inside the band, so a frequency exactly
        // on an edge is accepted.
        return hz >= std::llround(env_.settings.BandLowMHz * 1e6) && hz <= std::llround(env_.settings.BandHighMHz * 1e6);
    }
    std::vector<std::string> Band() const {
        return {FormatNumber(env_.settings.BandLowMHz, kFreqPicture), FormatNumber(env_.settings.BandHighMHz, kFreqPicture)};
    }
    // A note when the channel rules will store the frequency elsewhere on the raster.
    void RasterNote(Pending& p, int key, const std::string& written, long long hz) {
        const double stored = SnapToBandRaster(static_cast<double>(hz) / 1e6, env_.settings);
        // A note only when snapping to the band's raster changes the value in whole Hz.
        if (std::llround(stored * 1e6) != hz) Note(p, key, {written, FormatNumber(stored, kFreqPicture)});
    }
    std::optional<int> Target(int rowNo, const Row& r);
    bool ReadRow(int rowNo, const Row& r, Pending& p);
    bool ReadFrequencies(int rowNo, const Row& r, Pending& p);
    void ReadSimpleColumns(int rowNo, const Row& r, Pending& p, bool& ok);
    bool ReadTones(int rowNo, const Row& r, Pending& p);
    void KeepUntouched(ChannelRecord& r, const Pending& p) const;

    const Configuration& into_;
    const ChannelEditEnv& env_;
    const CsvImportOptions options_;
    CsvImport out_;
    std::vector<std::string> header_;
    std::map<int, int> rowOfNo_;  // channel -> the row that names it
    int nextNo_ = 0;              // the channel of the next renumbered row
};

// The channel of a row, or nullopt (said why) when it has none.
std::optional<int> Reader::Target(int rowNo, const Row& r) {
    // -1: no location.
    const long location = r.Has("Location") ? WholeNumber(r.Cell("Location"), 0, LONG_MAX).value_or(-1) : -1;
    // Location 0 with withVfo means the VFO even when rows are renumbered.
    if (options_.withVfo && location == 0) return VfoChannelNo;
    if (options_.renumberFrom > 0) {
        // Renumbering ignores Location and counts up from renumberFrom, one per row reaching here,
        // refusing once the count reaches the VFO's number.
        const int no = nextNo_++;
        if (no < VfoChannelNo) return no;
        Problem(rowNo, r, "Location", txt::kCsvPastLastChannel, {std::to_string(no)});
        return std::nullopt;
    }
    // Without withVfo, location 0 is refused and locationZero is set in the result.
    if (location == 0) {
        out_.locationZero = true;
        Problem(rowNo, r, "Location", txt::kCsvLocationZero);
        return std::nullopt;
    }
    // A non-number or negative (read as -1), or a number from the VFO's up, is refused.
    if (location < 0 || location >= VfoChannelNo) {
        Problem(rowNo, r, "Location", txt::kCsvBadLocation);
        return std::nullopt;
    }
    return static_cast<int>(location);
}

bool Reader::ReadTones(int rowNo, const Row& r, Pending& p) {
    ChannelRecord& d = p.described;
    if (r.Has("DtcsPolarity")) {
        const std::string pol = UpperAscii(r.Cell("DtcsPolarity"));
        const bool polOk = pol.empty() || (pol.size() == 2 && (pol[0] == 'N' || pol[0] == 'R') && (pol[1] == 'N' || pol[1] == 'R'));
        if (!polOk) {
            Problem(rowNo, r, "DtcsPolarity", txt::kCsvNotOneOf, {kPolarityChoices});
            return false;
        }
        // The first letter is B's inversion, the second A's, as CsvRow writes them; an empty cell
        // clears both.
        d.ToneBInvert = pol.size() == 2 && pol[0] == 'R';
        d.ToneAInvert = pol.size() == 2 && pol[1] == 'R';
    }
    // A file with one of the two CTCSS columns uses it for both, as CHIRP reads it.
    const char* rCol = r.Has("rToneFreq") ? "rToneFreq" : r.Has("cToneFreq") ? "cToneFreq" : nullptr;
    // With only rToneFreq both sides use it; with only cToneFreq both use that.
    const char* cCol = r.Has("cToneFreq") ? "cToneFreq" : rCol;
    // The values the mode does not use are kept too.
    if (rCol)
        if (auto i = CtcssIndex(r.Cell(rCol))) d.ToneBCtcss = static_cast<std::int16_t>(*i);
    // A cell that is no known tone leaves the described value; only the columns the mode uses are
    // checked below.
    if (cCol)
        if (auto i = CtcssIndex(r.Cell(cCol))) d.ToneACtcss = static_cast<std::int16_t>(*i);
    // DtcsCode feeds B and RxDtcsCode feeds A; a missing or bad cell leaves the described value.
    if (auto c = DcsCode(r.Cell("DtcsCode"))) d.ToneBDcs = static_cast<std::int16_t>(*c);
    if (auto c = DcsCode(r.Cell("RxDtcsCode"))) d.ToneADcs = static_cast<std::int16_t>(*c);

    enum Kind { None, Ctcss, Dcs };
    struct Side {
        Kind kind;
        const char* column;
    };
    // Both sides start with no tone, tied to the Tone column for any problem.
    Side b{None, "Tone"}, a{None, "Tone"};
    const std::string mode = UpperAscii(r.Cell("Tone"));
    if (mode == "TONE") {
        b = {Ctcss, rCol};
    } else if (mode == "TSQL") {
        b = a = {Ctcss, cCol};
    } else if (mode == "DTCS") {
        // DTCS mode uses DtcsCode for both sides; RxDtcsCode is used only by Cross.
        b = a = {Dcs, "DtcsCode"};
    } else if (mode == "CROSS") {
        // "Tone->DTCS" gives B CTCSS from the CTCSS column and A DCS from RxDtcsCode; no arrow, an
        // unknown word or a bare "->" is refused.
        const std::string cross = UpperAscii(r.Cell("CrossMode"));
        const auto arrow = cross.find("->");
        const std::string tx = arrow == std::string::npos ? "?" : cross.substr(0, arrow);
        const std::string rx = arrow == std::string::npos ? "?" : cross.substr(arrow + 2);
        auto known = [](const std::string& s) { return s.empty() || s == "TONE" || s == "DTCS"; };
        if (!known(tx) || !known(rx) || (tx.empty() && rx.empty())) {
            Problem(rowNo, r, "CrossMode", txt::kCsvNotOneOf, {kCrossChoices});
            return false;
        }
        if (tx == "TONE") b = {Ctcss, rCol};
        if (tx == "DTCS") b = {Dcs, "DtcsCode"};
        if (rx == "TONE") a = {Ctcss, cCol};
        if (rx == "DTCS") a = {Dcs, "RxDtcsCode"};
    } else if (mode == "TSQL-R" || mode == "DTCS-R") {
        Problem(rowNo, r, "Tone", txt::kCsvToneModeNotSupported, {kToneChoices});
        return false;
    } else if (!mode.empty()) {
        Problem(rowNo, r, "Tone", txt::kCsvNotOneOf, {kToneChoices});
        return false;
    }

    // Each side as the grid writes a tone, so that the channel rules take it.
    bool ok = true;
    // Turns a side into the text the grid shows, so the channel rules parse it like a cell edit; a
    // needed column that is missing, or a cell that is no tone or DCS code, is reported and clears
    // ok.
    auto text = [&](const Side& s, bool inverted) -> std::string {
        if (!ok) return {};  // one reason per row is enough when both sides share a column
        if (s.kind == None) return T(env_.text, txt::kNoToneOrSignalling);
        if (!s.column || !r.Has(s.column)) {
            Problem(rowNo, r, "Tone", txt::kCsvToneNeedsColumn,
                    {s.kind == Ctcss ? "rToneFreq / cToneFreq" : s.column});
            ok = false;
            return {};
        }
        const std::string_view cell = r.Cell(s.column);
        if (s.kind == Ctcss) {
            if (const auto i = CtcssIndex(cell)) return CtcssText(*i);
            Problem(rowNo, r, s.column, txt::kCsvNotCtcss, {CtcssChoices()});
        } else {
            if (const auto code = DcsCode(cell)) return DcsGridText(*code, inverted ? 1 : 0);
            Problem(rowNo, r, s.column, txt::kCsvNotDcs);
        }
        ok = false;
        return {};
    };
    // A is formatted before B, so when both fail only A's problem is reported.
    const std::string aText = text(a, d.ToneAInvert != 0);
    const std::string bText = text(b, d.ToneBInvert != 0);
    if (!ok) return false;
    // A side without a column is tied to the Tone column.
    Field(p, r, F::ToneA, aText, a.column ? a.column : "Tone");
    Field(p, r, F::ToneB, bText, b.column ? b.column : "Tone");
    return true;
}

// Sets the receive frequency and, from Duplex and Offset or the stored shift, the transmit
// frequency as texts for the channel rules; each refusal reports one problem and returns false.
bool Reader::ReadFrequencies(int rowNo, const Row& r, Pending& p) {
    ChannelRecord& d = p.described;
    const std::string_view rxCell = r.Cell("Frequency");
    const auto rx = Hz(rxCell);
    if (!rx) {
        Problem(rowNo, r, "Frequency", txt::kCsvNotFrequency);
        return false;
    }
    // ReadRow has already handled an empty cell, so rx here comes from a written number.
    if (!InBand(*rx)) {
        Problem(rowNo, r, "Frequency", txt::kCsvOutOfBand, Band());
        return false;
    }
    Field(p, r, F::RxFreq, MHzText(*rx), "Frequency");
    RasterNote(p, txt::kCsvNoteRaster, std::string(rxCell), *rx);

    std::optional<long long> tx;
    const char* txColumn = "Offset";
    // Whether a TxInhibit column set the inhibit; ReadRow reads this radio's columns first, so
    // p.given is complete here.
    const bool inhibitGiven =
        std::any_of(p.given.begin(), p.given.end(), [](const Extra* e) { return e->field == &C::TxInhibit; });
    if (r.Has("Duplex")) {
        const std::string duplex = UpperAscii(r.Cell("Duplex"));
        const bool shifted = duplex == "+" || duplex == "-" || duplex == "SPLIT";
        if (!shifted && !duplex.empty() && duplex != "OFF") {
            Problem(rowNo, r, "Duplex", txt::kCsvNotOneOf, {kDuplexChoices});
            return false;
        }
        // Without an Offset column the stored offset stays, as for any field without a column.
        const std::optional<long long> offset =
            r.Has("Offset") ? Hz(r.Cell("Offset")) : StoredHz(TrimFixed(d.OffsetFreq)).value_or(0);
        // The offset's size must stay below 10,000,000,000 Hz.
        if (!offset || std::llabs(*offset) >= 10'000'000'000LL) {
            Problem(rowNo, r, "Offset", txt::kCsvNotFrequency);
            return false;
        }
        // Receive 146520000 with "+" and offset 600000 gives transmit 147120000; with "-" it gives
        // 145920000.
        if (duplex == "+") {
            tx = *rx + *offset;
        } else if (duplex == "-") {
            tx = *rx - *offset;
        } else if (duplex == "SPLIT") {
            // With split, the Offset cell holds the transmit frequency itself.
            tx = offset;
        } else {
            // No shift: the record keeps the offset as written.
            if (r.Has("Offset")) d.OffsetFreq.Assign(FreqStoredText(MHzText(std::llabs(*offset))));
            // KeepUntouched then restores the described offset when the result has no shift.
            p.keepOffset = true;
        }
        // "off" contradicts a TxInhibit cell of 0 in the same row.
        if (duplex == "OFF" && inhibitGiven && d.TxInhibit == 0) {
            Problem(rowNo, r, "Duplex", txt::kCsvOffButNotInhibited);
            return false;
        }
        // Without a TxInhibit column, "off" sets the inhibit and any other duplex clears it.
        if (!inhibitGiven) d.TxInhibit = duplex == "OFF" ? 1 : 0;
    } else if (d.ShiftDir == 1 || d.ShiftDir == 2) {
        // A new receive frequency keeps the stored shift and offset.
        const long long offset = StoredHz(TrimFixed(d.OffsetFreq)).value_or(0);
        // Shift 2 adds the stored offset, 1 subtracts it; problems with the result point at the
        // Frequency column.
        tx = d.ShiftDir == 2 ? *rx + offset : *rx - offset;
        txColumn = "Frequency";
    } else {
        p.keepOffset = true;
    }
    // Off, an empty duplex and no stored shift all reach here and send an empty transmit text.
    if (!tx) {
        Field(p, r, F::TxFreq, "", txColumn);
        return true;
    }
    // Arguments: the transmit frequency, then the band's low and high edges.
    if (!InBand(*tx)) {
        std::vector<std::string> args = Band();
        args.insert(args.begin(), MHzText(*tx));
        Problem(rowNo, r, txColumn, txt::kCsvTxOutOfBand, args);
        return false;
    }
    Field(p, r, F::TxFreq, MHzText(*tx), txColumn);
    RasterNote(p, txt::kCsvNoteTxRaster, MHzText(*tx), *tx);
    return true;
}

void Reader::ReadSimpleColumns(int rowNo, const Row& r, Pending& p, bool& ok) {
    if (const std::string_view step = r.Cell("TStep"); !step.empty()) {
        const auto khz = IsNumeric(step) ? ParseNumber(step) : std::nullopt;
        if (!khz || *khz <= 0) {
            Problem(rowNo, r, "TStep", txt::kCsvNotOneOf, {kStepChoices});
            ok = false;
        } else {
            // The nearest of the five steps is taken, with a note when it is more than 0.001 kHz
            // away: "7.5" becomes 6.25 (1.25 away, against 2.5 for 10).
            int at = 0;
            for (int i = 1; i < kStepCount; ++i)
                if (std::fabs(*khz - kSteps[i].khz) < std::fabs(*khz - kSteps[at].khz)) at = i;
            if (std::fabs(*khz - kSteps[at].khz) > 0.001) Note(p, txt::kCsvNoteStep, {std::string(step), kSteps[at].shown});
            // The text is the Step list's entry at the same position as the chosen kSteps entry.
            Field(p, r, F::Step, ListOf(ChannelList::Step, {}, env_.text)[at].text, "TStep");
        }
    }
    if (const std::string mode = UpperAscii(r.Cell("Mode")); !mode.empty()) {
        if (mode != "FM" && mode != "NFM") {
            Problem(rowNo, r, "Mode", txt::kCsvModeNotSupported, {kModeChoices});
            ok = false;
        } else {
            // FM goes in as the 25K bandwidth text, NFM as 12.5K.
            Field(p, r, F::Bandwidth, mode == "FM" ? "25K" : "12.5K", "Mode");
        }
    }
    // The radio does not keep a power level: a Power cell never refuses its row.
    if (const std::string_view power = r.Cell("Power"); !power.empty()) {
        // A cell that names no level gives only a note, and the row goes on.
        if (const auto level = PowerLevel(power, env_.text))
            Field(p, r, F::Power, ListOf(ChannelList::Power, {}, env_.text)[*level].text, "Power");
        else
            Note(p, txt::kCsvNotePowerIgnored, {std::string(power)});
    }
    if (r.Has("Skip")) {
        const std::string skip = UpperAscii(r.Cell("Skip"));
        // "P" is accepted, but only "S" turns skipping on; an empty cell in a present Skip column
        // turns it off.
        if (!skip.empty() && skip != "S" && skip != "P") {
            Problem(rowNo, r, "Skip", txt::kCsvNotOneOf, {kSkipChoices});
            ok = false;
        } else {
            Field(p, r, F::ScanSkip, T(env_.text, skip == "S" ? txt::kOn : txt::kOff), "Skip");
        }
    }
}

// Every group of checks runs even after a failure, so one pass reports all bad cells of the row;
// true only when none failed.
bool Reader::ReadRow(int rowNo, const Row& r, Pending& p) {
    const int no = p.edit.no;
    p.edit.textRow = rowNo;
    // An empty Frequency deletes the channel, sending only the empty RxFreq field to the rules;
    // the VFO cannot be deleted.
    if (r.Cell("Frequency").empty()) {
        if (no == VfoChannelNo) {
            Problem(rowNo, r, "Frequency", txt::kCsvVfoEmpty);
            return false;
        }
        Field(p, r, F::RxFreq, "", "Frequency");
        p.deletes = true;
        return true;
    }
    // A field without a column keeps what the channel holds; a new channel's values otherwise.
    ChannelRecord& d = p.described;
    // described starts as the stored channel when in use, else a blank one for this number marked
    // in use.
    if (ChannelInUse(into_.Channels, no)) {
        d = into_.Channels.Records[FindChannel(into_.Channels, no)];
    } else {
        d = BlankChannel(static_cast<std::int16_t>(no));
        d.InUse = 1;
    }
    bool ok = true;

    // This radio's own columns: stored values, as written.
    for (const Extra& e : kExtras) {
        const std::string_view cell = r.Cell(e.name);
        if (cell.empty()) continue;
        // A cell outside its range is reported and the loop goes on to check the rest.
        const auto v = WholeNumber(cell, e.low, e.high);
        if (!v) {
            Problem(rowNo, r, e.name, txt::kCsvNotInRange, {std::to_string(e.low), std::to_string(e.high)});
            ok = false;
            continue;
        }
        d.*e.field = static_cast<std::int16_t>(*v);
        // Recorded so ReadFrequencies and KeepUntouched know whether TxInhibit or SquelchMode came
        // from the file.
        p.given.push_back(&e);
    }
    if (const std::string_view code = r.Cell(kPttIdCodeColumn); !code.empty()) {
        // Up to five hex digits, zero-padded on the left and upper-cased: "a1" is stored as
        // "000A1".
        if (code.size() > 5 || !std::all_of(code.begin(), code.end(), [](char c) { return HexDigitValue(c) >= 0; })) {
            Problem(rowNo, r, kPttIdCodeColumn, txt::kCsvNotPttIdCode);
            ok = false;
        } else {
            d.PttIdCode.Assign(std::string(5 - code.size(), '0') + UpperAscii(code));
        }
    }

    // The name: at most its first 7 characters, in the record's code page.
    if (r.Has("Name")) {
        // The raw cell is used, since Cell would drop leading spaces.
        const std::string& cell = (*r.cells)[r.Column("Name")];
        // Leading spaces are kept; trailing ones are never stored.
        const std::string_view whole = std::string_view(cell).substr(0, cell.find_last_not_of(" \t\r") + 1);
        // A cell of spaces only becomes an empty name: find_last_not_of gives npos, and npos + 1
        // wraps to 0.
        const std::string_view name = Utf8Prefix(whole, kNameLength);
        // The channel form's own setter checks the name against the code page on a scratch form;
        // only its result is kept.
        ChannelForm scratch;
        switch (SetNameFromText(scratch, name, env_.settings.AnsiCodePage)) {
            case FieldError::None:
                d.Name.Assign(scratch.name);
                if (name.size() < whole.size()) Note(p, txt::kCsvNoteNameCut, {std::string(whole), std::string(name)});
                break;
            case FieldError::NotInCodePage:
                Problem(rowNo, r, "Name", txt::kCsvNameNotInCodePage, {std::to_string(env_.settings.AnsiCodePage)});
                ok = false;
                break;
            default:
                Problem(rowNo, r, "Name", txt::kCsvNameCharacter);
                ok = false;
                break;
        }
    }

    // The extras are read before the frequencies, which depend on p.given.
    if (!ReadFrequencies(rowNo, r, p)) ok = false;
    ReadSimpleColumns(rowNo, r, p, ok);
    // Tones are read only when a Tone column exists; otherwise both sides stay as described.
    if (r.Has("Tone") && !ReadTones(rowNo, r, p)) ok = false;
    return ok;
}

// What no cell of the row sets stays as described: the stored channel's value, a new
// channel's, or this radio's own column's. The squelch mode stays while the row's tones
// and the channel's signalling still offer it, as in the channel dialog.
void Reader::KeepUntouched(ChannelRecord& r, const Pending& p) const {
    // r is the record EditChannel built from the field texts; each value no field set is copied
    // back from described.
    const ChannelRecord& d = p.described;
    auto touched = [&](ChannelField f) {
        return std::any_of(p.edit.fields.begin(), p.edit.fields.end(), [f](const FieldText& t) { return t.field == f; });
    };
    // This radio's columns, the name and the PTT ID code never go through field texts, so they
    // always come from described.
    for (const Extra& e : kExtras) r.*e.field = d.*e.field;
    r.Name = d.Name;
    r.PttIdCode = d.PttIdCode;
    if (!touched(F::Step)) r.StepIndex = d.StepIndex;
    if (!touched(F::Bandwidth)) r.Bandwidth = d.Bandwidth;
    if (!touched(F::Power)) r.TxPower = d.TxPower;
    if (!touched(F::ScanSkip)) r.ScanSkip = d.ScanSkip;
    // A tone side that no field set keeps its type, codes and inversion together.
    if (!touched(F::ToneA)) {
        r.ToneAType = d.ToneAType, r.ToneACtcss = d.ToneACtcss, r.ToneADcs = d.ToneADcs;
        r.ToneAInvert = d.ToneAInvert;
    }
    if (!touched(F::ToneB)) {
        r.ToneBType = d.ToneBType, r.ToneBCtcss = d.ToneBCtcss, r.ToneBDcs = d.ToneBDcs;
        r.ToneBInvert = d.ToneBInvert;
    }
    // The offset written for an unshifted row is kept only when the result is still unshifted.
    if (p.keepOffset && r.ShiftDir == 0) r.OffsetFreq = d.OffsetFreq;
    const bool squelchGiven =
        std::any_of(p.given.begin(), p.given.end(), [](const Extra* e) { return e->field == &C::SquelchMode; });
    if (!squelchGiven) {
        ChannelForm f;
        f.v = r;
        // Without a SquelchMode column the mode is recomputed on a form holding the result.
        RebuildSquelch(f);
        r.SquelchMode = f.v.SquelchMode;
    }
}

CsvImport Reader::Read(std::string_view file) {
    // A UTF-8 byte-order mark is dropped; text that is not valid UTF-8 is taken as the settings'
    // code page and converted.
    if (file.substr(0, 3) == "\xEF\xBB\xBF") file.remove_prefix(3);
    std::string converted;
    if (!IsUtf8(file)) {
        converted = AnsiToUtf8(file, env_.settings.AnsiCodePage);
        file = converted;
    }
    const TextRows rows = ParseDelimitedText(file, Separator(file));
    std::size_t first = 0;
    while (first < rows.size() && Skipped(rows[first])) ++first;
    std::map<std::string, int> columns;
    if (first < rows.size()) {
        for (const std::string& name : rows[first]) header_.emplace_back(TrimCell(name));
        // A spreadsheet may end the header with empty cells its rows do not have.
        while (!header_.empty() && header_.back().empty()) header_.pop_back();
        // Filled from the last header cell to the first, so when a name repeats, its leftmost
        // column wins.
        for (int k = static_cast<int>(header_.size()) - 1; k >= 0; --k) columns[UpperAscii(header_[k])] = k;
    }
    std::vector<const char*> required = {"Frequency"};
    // Location is required unless rows are renumbered.
    if (options_.renumberFrom <= 0) required.insert(required.begin(), "Location");
    for (const char* name : required)
        if (!columns.count(UpperAscii(name))) {
            CsvProblem p;
            p.kind = CsvProblem::MissingColumn;
            p.columnName = name;
            out_.problems.push_back(p);
        }
    // Missing columns end the import with only those problems; no row is read.
    if (!out_.problems.empty()) return std::move(out_);

    nextNo_ = options_.renumberFrom;
    std::vector<Pending> pending;
    for (std::size_t i = first + 1; i < rows.size(); ++i) {
        if (Skipped(rows[i])) continue;
        ++out_.rows;
        // Row numbers are 1-based positions among the parsed rows, counting the header and skipped
        // rows.
        const int rowNo = static_cast<int>(i) + 1;
        const Row r{&rows[i], &columns};
        CsvRowResult result;
        result.row = rowNo;
        result.name = r.Cell("Name");
        result.frequency = r.Cell("Frequency");
        out_.rowResults.push_back(result);

        const std::size_t problemsBefore = out_.problems.size();
        const auto no = Target(rowNo, r);
        if (no) {
            out_.rowResults.back().no = *no;
            // A channel already named by an earlier row is refused here, naming that row; the
            // earlier row keeps the channel.
            if (const auto [it, added] = rowOfNo_.emplace(*no, rowNo); !added)
                Problem(rowNo, r, "Location", txt::kCsvRepeatedLocation, {std::to_string(it->second)});
        }
        // A row with fewer cells than header names is refused even when the missing cells would be
        // empty.
        if (rows[i].size() < header_.size()) {
            CsvProblem p;
            p.kind = CsvProblem::ShortRow;
            p.row = rowNo;
            p.reasonArgs = {std::to_string(rows[i].size()), std::to_string(header_.size())};
            out_.problems.push_back(p);
        }
        // Any problem from the steps above skips the row; Target returns nullopt only after adding
        // a problem, so *no below always holds a value.
        if (out_.problems.size() != problemsBefore) continue;
        Pending p;
        p.edit.no = *no;
        p.result = out_.rowResults.size() - 1;
        // Only rows whose own checks all passed reach the channel rules.
        if (ReadRow(rowNo, r, p)) pending.push_back(std::move(p));
    }
    // rows counts the data rows that were not skipped, refused ones included.
    if (out_.rows == 0) {
        CsvProblem p;
        p.kind = CsvProblem::NoRows;
        out_.problems.push_back(p);
    }

    // The channel rules, on a copy in which each channel is as described, so that the
    // dialog's OK keeps what no cell sets.
    Configuration scratch = into_;
    // said collects the rules' messages as notes instead of showing them; the rules get an env
    // built around it.
    CollectingPrompt said;
    const ChannelEditEnv env{env_.settings, env_.flags, said, env_.text};
    // The choice lists are made once, from the configuration as it was before the import.
    const ChannelChoices choices = MakeChannelChoices(into_, env_.flags);
    for (Pending& p : pending) {
        const int no = p.edit.no;
        // The described record goes into the scratch copy first, so the check and the edit start
        // from it; a deleting row leaves the channel as it is.
        if (!p.deletes) ReplaceOrAppendChannel(scratch.Channels, p.described);
        const ChannelEdit check = CheckChannelTexts(scratch, no, p.edit.fields, choices, env);
        // A failed check is reported at the row's first field of the kind it names, with that
        // cell's trimmed text, or the field text when its column is missing; the row is then
        // dropped.
        if (check.error != FieldError::None) {
            for (std::size_t k = 0; k < p.edit.fields.size(); ++k)
                if (p.edit.fields[k].field == check.badField) {
                    const int column = k < p.edit.textColumns.size() ? p.edit.textColumns[k] - 1 : -1;
                    const std::vector<std::string>& cells = rows[p.edit.textRow - 1];
                    Problem(p.edit.textRow, column, {},
                            column >= 0 && column < static_cast<int>(cells.size()) ? std::string(TrimCell(cells[column]))
                                                                                : p.edit.fields[k].text,
                            FieldErrorKey(check.error), {});
                    break;
                }
            continue;
        }
        // Notes are cleared for each row and tagged with its channel.
        said.no = no;
        said.notes.clear();
        ChannelStore s = EditChannel(scratch, no, p.edit.fields, choices, env).store;
        // Only a Write store gets KeepUntouched; a Delete keeps just its kind.
        if (s.kind == ChannelStore::Write) KeepUntouched(s.record, p);
        for (const CollectingPrompt::Note& n : said.notes) p.notes.push_back(n.text);
        for (const std::string& n : p.notes) out_.notes.push_back({p.edit.textRow, no, n});

        // Added or replaced is judged against the configuration as it was before the import, not
        // the scratch copy.
        const bool existed = ChannelExists(into_.Channels, no);
        if (s.kind == ChannelStore::Write) ++(existed ? out_.replaced : out_.added);
        if (s.kind == ChannelStore::Delete) ++out_.deleted;
        out_.stores.push_back(s);
        CsvRowResult& result = out_.rowResults[p.result];
        // A row with any note counts as Adjusted.
        result.outcome = p.notes.empty() ? CsvRowResult::Imported : CsvRowResult::Adjusted;
        if (!p.notes.empty()) ++out_.adjusted;
    }
    // Every row with a problem becomes Refused, whether its own checks or the channel rules found
    // it.
    for (CsvRowResult& result : out_.rowResults) {
        const bool refused = std::any_of(out_.problems.begin(), out_.problems.end(),
                                         [&](const CsvProblem& p) { return p.row == result.row; });
        if (refused) {
            result.outcome = CsvRowResult::Refused;
            ++out_.refused;
        }
    }
    // Ordered by row, then column; the sort is stable, so problems of one cell keep the order they
    // were found in.
    std::stable_sort(out_.problems.begin(), out_.problems.end(),
                     [](const CsvProblem& x, const CsvProblem& y) { return x.row != y.row ? x.row < y.row : x.column < y.column; });
    return std::move(out_);
}

template <class Item, class Line>
std::vector<std::string> Limited(const std::vector<Item>& items, const TextLookup& text, std::size_t limit, Line line) {
    std::vector<std::string> lines;
    for (const Item& i : items) {
        // Stops after limit lines and adds one line carrying the count left out: 25 items with a
        // limit of 20 give 20 lines plus one carrying 5.
        if (lines.size() == limit) {
            lines.push_back(FillIn(T(text, txt::kMoreErrors), {std::to_string(items.size() - limit)}));
            break;
        }
        lines.push_back(line(i));
    }
    return lines;
}

// The reason of a refused cell: its text, why, and what the column accepts.
std::string Why(const CsvProblem& p, const TextLookup& text, CsvAudience audience) {
    // The location-zero reason has its own text for the Tool audience; every other reason is the
    // same for both audiences.
    const int key = p.reasonKey == txt::kCsvLocationZero && audience == CsvAudience::Tool ? txt::kCsvLocationZeroTool
                                                                                          : p.reasonKey;
    // The refused cell's text comes first, in quotes, then the filled-in reason.
    return "\"" + p.text + "\" " + FillIn(T(text, key), p.reasonArgs);
}

}  // namespace

const std::vector<std::string>& CsvExtraColumns() {
    // Built on first use, in the order CsvRow writes the extra cells.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Extra& e : kExtras) v.emplace_back(e.name);
        v.emplace_back(kPttIdCodeColumn);
        return v;
    }();
    return names;
}

std::string ChannelsToCsv(const ChannelTable& table, const AppSettings& settings, CsvExportOptions options) {
    TextRows rows;
    std::vector<std::string> header(std::begin(kCommonColumns), std::end(kCommonColumns));
    header.insert(header.end(), CsvExtraColumns().begin(), CsvExtraColumns().end());
    rows.push_back(std::move(header));
    // By Location: the VFO (0) first.
    if (options.withVfo)
        if (const int at = FindChannel(table, VfoChannelNo); at >= 0) rows.push_back(CsvRow(table.Records[at], settings.AnsiCodePage));
    // Channels 1 up to the VFO's number, in that order whatever order the table keeps; numbers not
    // in the table are skipped.
    for (int no = 1; no < VfoChannelNo; ++no)
        if (const int at = FindChannel(table, no); at >= 0) rows.push_back(CsvRow(table.Records[at], settings.AnsiCodePage));
    // Always comma-separated, whatever separator a read file used.
    return DelimitedText(rows, ',');
}

CsvImport ReadChannelCsv(std::string_view file, const Configuration& into, const ChannelEditEnv& env,
                         CsvImportOptions options) {
    // The reader's lookup is wrapped by RememberingLookup; the settings, flags and prompt pass
    // through unchanged.
    const ChannelEditEnv remembering{env.settings, env.flags, env.prompt, RememberingLookup(env.text)};
    return Reader(into, remembering, options).Read(file);
}

std::string CsvProblemText(const CsvProblem& p, const TextLookup& text, CsvAudience audience) {
    switch (p.kind) {
        case CsvProblem::MissingColumn: return FillIn(T(text, txt::kCsvMissingColumn), {p.columnName});
        case CsvProblem::NoRows: return T(text, txt::kCsvNoRows);
        case CsvProblem::ShortRow: return FillIn(T(text, txt::kCsvShortRow), p.reasonArgs);
        case CsvProblem::Cell: break;
    }
    // A cell problem with no column shows its column name before the reason.
    if (p.column <= 0) return p.columnName + ": " + Why(p, text, audience);
    return FillIn(T(text, txt::kCsvCellInRow), {p.columnName, std::to_string(p.column), Why(p, text, audience)});
}

std::vector<std::string> CsvProblemLines(const std::vector<CsvProblem>& problems, const TextLookup& text,
                                         std::size_t limit, CsvAudience audience) {
    return Limited(problems, text, limit, [&](const CsvProblem& p) {
        // A cell problem with a column gives one line with the row, column number, column name and
        // reason; any other problem gets its row put in front when it has one.
        if (p.kind == CsvProblem::Cell && p.column > 0)
            return FillIn(T(text, txt::kCsvCell),
                          {std::to_string(p.row), std::to_string(p.column), p.columnName, Why(p, text, audience)});
        const std::string what = CsvProblemText(p, text, audience);
        return p.row > 0 ? FillIn(T(text, txt::kCsvRowLine), {std::to_string(p.row), what}) : what;
    });
}

std::vector<std::string> CsvNoteLines(const std::vector<CsvNote>& notes, const TextLookup& text, std::size_t limit) {
    return Limited(notes, text, limit, [&](const CsvNote& n) {
        return FillIn(T(text, txt::kCsvNote),
                      {std::to_string(n.row), ChannelNoText(n.no), n.text});
    });
}

}  // namespace pq
