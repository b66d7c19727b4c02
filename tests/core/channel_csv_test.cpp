// Channel lists as CSV files: the common column layout written so that CHIRP's reader takes
// every row, files as CHIRP writes them read row by row, this radio's own columns, and rows
// refused one by one with their reasons while the others import.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <random>
#include <set>

#include "convert/tones.h"
#include "lang/language_text.h"
#include "lang/text_keys.h"
#include "support/chirp_csv_reader.h"
#include "support/chirp_csv_sample.h"
#include "support/fake_prompt.h"
#include "support/random_config.h"
#include "ui/text/channel_csv.h"

namespace pq {

namespace {

// The shipped English texts, so that messages can be read as the user reads them.
std::string English(int key) {
    return ReadLanguageText(PQ_SOURCE_DIR "/data/language/english.ini", "OTHER", std::to_string(key), 1252);
}

struct ChannelCsvTest : ::testing::Test {
    AppSettings settings;
    FeatureFlags flags;
    test::FakePrompt prompt;
    TextLookup text = English;
    ChannelEditEnv env{settings, flags, prompt, text};

    CsvImport Read(std::string_view csv, const Configuration& into, CsvImportOptions options = {}) {
        return ReadChannelCsv(csv, into, env, options);
    }
    // The configuration with the file's channels put in; every row must be importable.
    Configuration Imported(std::string_view csv, Configuration into = {}, CsvImportOptions options = {}) {
        const CsvImport in = Read(csv, into, options);
        EXPECT_TRUE(in.problems.empty()) << CsvProblemLines(in.problems, text).front();
        ApplyChannelStores(into, in.stores);
        return into;
    }
    static const ChannelRecord& Ch(const Configuration& c, int no) {
        const int at = FindChannel(c.Channels, no);
        EXPECT_GE(at, 0) << "channel " << no;
        return c.Channels.Records[std::max(at, 0)];
    }
    // What is refused: (row, column name) of every problem.
    static std::set<std::pair<int, std::string>> Refusals(const CsvImport& in) {
        std::set<std::pair<int, std::string>> out;
        for (const CsvProblem& p : in.problems) out.insert({p.row, p.columnName});
        return out;
    }
    std::string AllLines(const CsvImport& in, CsvAudience audience = CsvAudience::Window) const {
        std::string out;
        for (const std::string& l : CsvProblemLines(in.problems, text, 100, audience)) out += l + "\n";
        for (const std::string& l : CsvNoteLines(in.notes, text, 100)) out += l + "\n";
        return out;
    }
};

ChannelRecord Channel(int no, const char* rx, const std::function<void(ChannelRecord&)>& set = {}) {
    ChannelRecord ch = BlankChannel(static_cast<std::int16_t>(no));
    ch.InUse = 1;
    ch.RxFreq.Assign(rx);
    if (set) set(ch);
    return ch;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        const auto end = text.find("\r\n", at);
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

// The first 21 cells of a written line (none of them quoted in these cases).
std::string Common(const std::string& line) {
    std::size_t at = 0;
    for (int i = 0; i < 21; ++i) at = line.find(',', at) + 1;
    return line.substr(0, at - 1);
}

// A table of 200 random channels (the VFO included) in random list order, as the editors store them.
Configuration RandomChannels(unsigned seed) {
    std::mt19937 rng(seed);
    Configuration c = test::RandomConfiguration(rng);
    c.Channels.Count = 0;
    std::vector<std::int16_t> nos(kMaxChannels);
    std::iota(nos.begin(), nos.end(), std::int16_t{1});
    std::shuffle(nos.begin(), nos.end(), rng);
    for (std::int16_t no : nos) AppendChannel(c.Channels, test::StorableChannel(test::RandomChannel(rng, no)));
    return c;
}

// The transmit and receive squelch a CHIRP memory means, as this radio's tone B and tone A:
// "" none, "T<Hz>" CTCSS, "D<code><N|R>" DCS.
std::pair<std::string, std::string> ChirpTones(const test::ChirpMemory& m) {
    auto tone = [](double hz) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "T%.1f", hz);
        return std::string(buf);
    };
    auto dcs = [](int code, char polarity) { return "D" + std::to_string(code) + polarity; };
    const char txPol = m.polarity[0], rxPol = m.polarity[1];
    if (m.tmode == "Tone") return {tone(m.rtone), ""};
    if (m.tmode == "TSQL") return {tone(m.ctone), tone(m.ctone)};
    if (m.tmode == "DTCS") return {dcs(m.dtcs, txPol), dcs(m.dtcs, rxPol)};
    if (m.tmode == "Cross") {
        const auto arrow = m.crossMode.find("->");
        const std::string tx = m.crossMode.substr(0, arrow), rx = m.crossMode.substr(arrow + 2);
        return {tx == "Tone" ? tone(m.rtone) : tx == "DTCS" ? dcs(m.dtcs, txPol) : "",
                rx == "Tone" ? tone(m.ctone) : rx == "DTCS" ? dcs(m.rxDtcs, rxPol) : ""};
    }
    return {"", ""};
}

std::string RecordTone(int type, int ctcss, int dcs, int invert) {
    if (type == 1) return "T" + CtcssText(ctcss);
    if (type == 2) return "D" + std::to_string(std::stoi(DcsText(dcs))) + (invert ? 'R' : 'N');
    return "";
}

}  // namespace

// Every field of 200 random channels, this radio's own included, survives export and
// import, into an empty table and over the same channels; exported again, the file is the same.
TEST_F(ChannelCsvTest, ExportThenImportKeepsEveryFieldOf200RandomChannels) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const Configuration original = RandomChannels(seed);
        const std::string csv = ChannelsToCsv(original.Channels, settings, {.withVfo = true});
        Configuration empty = original;
        empty.Channels = {};
        const CsvImport in = Read(csv, empty, {.withVfo = true});
        ASSERT_TRUE(in.problems.empty()) << CsvProblemLines(in.problems, text).front();
        EXPECT_TRUE(in.notes.empty()) << in.notes.front().text;
        EXPECT_EQ(in.rows, 200);
        EXPECT_EQ(in.added, 200);
        ApplyChannelStores(empty, in.stores);
        ASSERT_EQ(empty.Channels.Count, 200);
        for (int i = 0; i < kMaxChannels; ++i) {
            const ChannelRecord& want = original.Channels.Records[i];
            ASSERT_EQ(Ch(empty, want.ChannelNo), want) << "channel " << want.ChannelNo;
        }
        EXPECT_EQ(ChannelsToCsv(empty.Channels, settings, {.withVfo = true}), csv);

        const CsvImport again = Read(csv, original, {.withVfo = true});
        EXPECT_EQ(again.replaced, 200);
        Configuration over = original;
        ApplyChannelStores(over, again.stores);
        EXPECT_EQ(over.Channels.Records, original.Channels.Records) << "replaced in place";
    }
}

// The rules by which CHIRP's reader takes a row, applied to every row written here: 200
// random channels and channels at the edges of what a record holds. Every row is taken, and
// CHIRP's reading means what the channel holds.
TEST_F(ChannelCsvTest, ChirpsReaderTakesEveryExportedRowAsTheChannelIs) {
    Configuration edges;
    edges.Channels.Count = 0;
    const std::vector<ChannelRecord> odd = {
        Channel(VfoChannelNo, "014652000"),
        Channel(1, "013600000", [](ChannelRecord& ch) {
            ch.Name.Assign("a,\"b\"");  // quoted on the way out
            ch.TxPower = 7;             // shown as the first level
            ch.StepIndex = 9;           // shown as the first step
            ch.ToneBType = 1, ch.ToneBCtcss = 60;  // an index the list lacks: its first tone
            ch.ToneADcs = 700, ch.ToneBDcs = -3;
        }),
        Channel(2, "017400000", [](ChannelRecord& ch) { ch.ShiftDir = 5, ch.TxInhibit = 1; }),  // odd shift: none
        Channel(3, "014600625", [](ChannelRecord& ch) {
            ch.ToneBType = 2, ch.ToneBDcs = 511, ch.ToneBInvert = 1;
            ch.ToneAType = 1, ch.ToneACtcss = 50;
            ch.ShiftDir = 1, ch.OffsetFreq.Assign("000060000");
        }),
        Channel(4, "014652000", [](ChannelRecord& ch) { ch.ToneAType = 2, ch.ToneADcs = 19, ch.ToneAInvert = 1; }),
        Channel(5, "014652000", [](ChannelRecord& ch) { ch.ToneBType = 2, ch.ToneADcs = 1, ch.ToneAType = 2; }),
    };
    for (const ChannelRecord& ch : odd) AppendChannel(edges.Channels, ch);

    struct Case {
        const char* what;
        Configuration config;
    };
    for (const Case& k : {Case{"random 1", RandomChannels(11)}, Case{"random 2", RandomChannels(12)}, Case{"edges", edges}}) {
        SCOPED_TRACE(k.what);
        for (bool withVfo : {false, true}) {
            const std::string csv = ChannelsToCsv(k.config.Channels, settings, {.withVfo = withVfo});
            const test::ChirpRead chirp = test::ReadAsChirp(csv);
            ASSERT_TRUE(chirp.recognised);
            ASSERT_TRUE(chirp.loaded);
            EXPECT_TRUE(chirp.errors.empty()) << chirp.errors.front();
            const int channels = k.config.Channels.Count - (withVfo ? 0 : 1);
            ASSERT_EQ(static_cast<int>(chirp.memories.size()), channels);
            long last = -1;
            for (const test::ChirpMemory& m : chirp.memories) {
                EXPECT_GT(m.number, last) << "rows by Location";
                last = m.number;
                const int no = m.number == 0 ? VfoChannelNo : static_cast<int>(m.number);
                ASSERT_TRUE(no < VfoChannelNo || withVfo);
                SCOPED_TRACE(no);
                const ChannelRecord& ch = Ch(k.config, no);
                EXPECT_EQ(m.freq, std::stoll(TrimFixed(ch.RxFreq)) * 10);
                const long long offset = std::stoll(TrimFixed(ch.OffsetFreq)) * 10;
                const int shift = ch.ShiftDir == 1 || ch.ShiftDir == 2 ? ch.ShiftDir : 0;
                const long long tx = m.duplex == "+" ? m.freq + m.offset : m.duplex == "-" ? m.freq - m.offset : m.freq;
                EXPECT_EQ(tx, shift == 2 ? m.freq + offset : shift == 1 ? m.freq - offset : m.freq);
                EXPECT_EQ(m.duplex == "off", ch.TxInhibit != 0 && shift == 0);
                const auto [b, a] = ChirpTones(m);
                auto shown = [](int index, int count) { return index >= 0 && index < count ? index : 0; };
                EXPECT_EQ(b, RecordTone(ch.ToneBType, shown(ch.ToneBCtcss, kCtcssCount), shown(ch.ToneBDcs, kDcsCount),
                                        ch.ToneBInvert));
                EXPECT_EQ(a, RecordTone(ch.ToneAType, shown(ch.ToneACtcss, kCtcssCount), shown(ch.ToneADcs, kDcsCount),
                                        ch.ToneAInvert));
                EXPECT_EQ(m.mode, ch.Bandwidth == 0 ? "FM" : "NFM");
                EXPECT_EQ(m.skip, ch.ScanSkip ? "S" : "");
                ASSERT_TRUE(m.watts.has_value());
                EXPECT_EQ(*m.watts, kCsvPowerWatts[ch.TxPower >= 0 && ch.TxPower <= 2 ? ch.TxPower : 0]);
                const double steps[] = {5, 6.25, 10, 12.5, 25};
                EXPECT_EQ(m.tuningStep, steps[ch.StepIndex >= 0 && ch.StepIndex <= 4 ? ch.StepIndex : 0]);
                EXPECT_EQ(m.name, TrimFixed(ch.Name));
            }
        }
    }
}

// The restated reader has the teeth of the original: what CHIRP skips, it skips. Among them
// the Power words this program used to write, and empty cells where CHIRP wants a number.
TEST_F(ChannelCsvTest, ChirpsReaderRulesSkipWhatChirpSkips) {
    const std::string header =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,"
        "TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";
    const std::string good = "1,A,146.520000,,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,";
    ASSERT_EQ(test::ReadAsChirp(header + good + "\r\n").memories.size(), 1u);
    // Cell k of the good row replaced.
    auto with = [&](int k, const std::string& cell) {
        std::vector<std::string> cells;
        for (std::size_t at = 0;;) {
            const auto comma = good.find(',', at);
            cells.push_back(good.substr(at, comma - at));
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
        cells[k] = cell;
        std::string row;
        for (const std::string& c : cells) row += (row.empty() ? "" : ",") + c;
        return header + good + "\r\n" + row + "\r\n";
    };
    const std::vector<std::pair<int, const char*>> skipped = {
        {15, "Mid"}, {15, ""}, {15, "5.0 mW"}, {0, ""}, {0, "one"}, {2, "146.5200001"}, {2, "146.52.1"},
        {3, "x"}, {5, "TSQL-X"}, {6, ""}, {6, "300.0"}, {8, ""}, {8, "8"}, {9, "NX"}, {10, "778"},
        {11, "Tone->Foo"}, {12, "FMN"}, {13, ""}, {14, "X"},
    };
    for (const auto& [k, cell] : skipped) {
        const test::ChirpRead r = test::ReadAsChirp(with(k, cell));
        EXPECT_EQ(r.memories.size(), 1u) << k << " \"" << cell << "\"";
        EXPECT_EQ(r.errors.size(), 1u) << k << " \"" << cell << "\"";
    }
    EXPECT_EQ(test::ReadAsChirp(with(15, "50")).memories.size(), 2u) << "watts without the W";
    EXPECT_EQ(test::ReadAsChirp(with(1, "\"a,b\"")).memories.back().name, "a,b");
    EXPECT_EQ(test::ReadAsChirp(header + "1,A,146.52\r\n").errors.size(), 1u) << "a short row";
    EXPECT_FALSE(test::ReadAsChirp("\xEF\xBB\xBF" + header + good + "\r\n").recognised) << "a byte-order mark";
    EXPECT_FALSE(test::ReadAsChirp(header + "\r\n" + good + "\r\n").loaded) << "a blank line";
}

// The common columns come first, exactly as CHIRP writes them, rows by Location; the tone
// modes, the step, mode, skip and power words follow the documented mapping.
TEST_F(ChannelCsvTest, ExportWritesTheCommonLayoutFirstByLocation) {
    Configuration c;
    auto add = [&](int no, const std::function<void(ChannelRecord&)>& set) {
        AppendChannel(c.Channels, Channel(no, "014652000", set));
    };
    add(VfoChannelNo, {});
    add(4, [](ChannelRecord& ch) { ch.ToneAType = ch.ToneBType = 1, ch.ToneACtcss = ch.ToneBCtcss = 3; });
    add(1, [](ChannelRecord& ch) {
        ch.Name.Assign("Caf\xE9");
        ch.ShiftDir = 2;
        ch.OffsetFreq.Assign("000060000");
        ch.ToneBType = 1;
        ch.ToneBCtcss = 9;
        ch.TxPower = 2;
        ch.Bandwidth = 1;
        ch.StepIndex = 3;
    });
    add(2, [](ChannelRecord& ch) {
        ch.ToneAType = ch.ToneBType = 2;
        ch.ToneADcs = ch.ToneBDcs = 19;  // 023
        ch.ToneAInvert = 1;
        ch.TxInhibit = 1;
        ch.TxPower = 0;
    });
    add(3, [](ChannelRecord& ch) {
        ch.ToneBType = 2;
        ch.ToneBDcs = 19;
        ch.ToneAType = 1;
        ch.ToneACtcss = 9;
    });
    const std::string common =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,"
        "TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";
    const std::vector<std::string> rows = {
        "1,Café,146.520000,+,0.600000,Tone,88.5,62.5,000,NN,000,Tone->Tone,NFM,12.50,,1.0W,,,,,",
        "2,,146.520000,off,0.000000,DTCS,62.5,62.5,023,NR,023,Tone->Tone,FM,5.00,,5.0W,,,,,",
        "3,,146.520000,,0.000000,Cross,62.5,88.5,023,NN,000,DTCS->Tone,FM,5.00,,2.5W,,,,,",
        "4,,146.520000,,0.000000,TSQL,71.9,71.9,000,NN,000,Tone->Tone,FM,5.00,,2.5W,,,,,",
    };
    auto lines = Lines(ChannelsToCsv(c.Channels, settings));  // the VFO left out
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].substr(0, common.size() + 1), common + ",");
    EXPECT_EQ(lines[0].substr(common.size() + 1).find("InUse,TxInhibit,"), 0u);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(Common(lines[i + 1]), rows[i]);

    lines = Lines(ChannelsToCsv(c.Channels, settings, {.withVfo = true}));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(Common(lines[1]).substr(0, 2), "0,") << "the VFO first, at Location 0";
    EXPECT_EQ(Common(lines[2]), rows[0]);
}

// A file as CHIRP writes it (all its columns, "#" lines, watts, long names, every tone mode
// and duplex) is read row by row: each storable row goes to its Location with the mapped
// values and what had to change is noted; rows this radio cannot hold are refused with the
// reason, naming what the column accepts.
TEST_F(ChannelCsvTest, AFileAsChirpWritesItImportsRowByRow) {
    const std::string csv = test::kChirpWrittenCsv;
    const Configuration before;
    const CsvImport in = Read(csv, before);
    EXPECT_EQ(in.rows, 12);
    EXPECT_EQ(in.Importable(), 6);
    EXPECT_EQ(in.refused, 6);
    EXPECT_EQ(in.added, 6);
    const std::set<std::pair<int, std::string>> refused = {
        {9, "Frequency"}, {9, "Mode"}, {10, "Location"}, {12, "Frequency"}, {13, "Frequency"}, {14, "Tone"}, {15, "Mode"},
    };
    EXPECT_EQ(Refusals(in), refused);

    Configuration c = before;
    ApplyChannelStores(c, in.stores);
    struct Want {
        int no;
        const char *name, *rx;
        int shift;
        const char* offset;
        std::string encode, decode;  // tone B, tone A as RecordTone gives them
        int power, bandwidth, step, skip, inhibit;
    };
    const Want wants[] = {
        {1, "REPEATE", "014694000", 1, "000060000", "T100.0", "", 0, 0, 0, 0, 0},
        {2, "SPLITCH", "014652000", 2, "000048000", "T123.0", "T123.0", 2, 1, 3, 1, 0},
        {3, "RXONLY", "016255000", 0, "000000000", "", "", 0, 0, 1, 0, 1},
        {4, "DCS", "014550000", 2, "000060000", "D754R", "D754N", 2, 1, 3, 0, 0},
        {5, "CROSS", "014600000", 0, "000000000", "T67.0", "D411R", 1, 0, 1, 1, 0},
        {7, "ODDSTEP", "014652000", 0, "000000000", "", "", 0, 0, 3, 0, 0},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.no);
        const ChannelRecord& ch = Ch(c, w.no);
        EXPECT_EQ(TrimFixed(ch.Name), w.name);
        EXPECT_EQ(TrimFixed(ch.RxFreq), w.rx);
        EXPECT_EQ(ch.ShiftDir, w.shift);
        EXPECT_EQ(TrimFixed(ch.OffsetFreq), w.offset);
        EXPECT_EQ(RecordTone(ch.ToneBType, ch.ToneBCtcss, ch.ToneBDcs, ch.ToneBInvert), w.encode);
        EXPECT_EQ(RecordTone(ch.ToneAType, ch.ToneACtcss, ch.ToneADcs, ch.ToneAInvert), w.decode);
        EXPECT_EQ(ch.TxPower, w.power);
        EXPECT_EQ(ch.Bandwidth, w.bandwidth);
        EXPECT_EQ(ch.StepIndex, w.step);
        EXPECT_EQ(ch.ScanSkip, w.skip);
        EXPECT_EQ(ch.TxInhibit, w.inhibit);
    }
    for (int no : {6, 8, 9, 10, 11}) EXPECT_FALSE(ChannelExists(c.Channels, no)) << no;

    const std::string said = AllLines(in);
    for (const char* line : {
             "Row 9, column 3 (Frequency): \"121.500000\" is outside the radio's band (accepted: 136.00000 to 174.00000 MHz)",
             "Row 9, column 13 (Mode): \"AM\" is a mode this radio cannot use (accepted: FM, NFM)",
             "Row 10, column 1 (Location): \"250\" is not a channel of this radio (accepted: 1 to 199)",
             "Row 12, column 3 (Frequency): \"446.006250\" is outside the radio's band",
             "Row 13, column 3 (Frequency): \"52.525000\" is outside the radio's band",
             "Row 14, column 6 (Tone): \"TSQL-R\" is a tone mode this radio cannot use (accepted: \"\", Tone, TSQL, DTCS, Cross)",
             "Row 15, column 13 (Mode): \"WFM\" is a mode this radio cannot use",
             "Row 3 (channel 1): Name \"REPEATER1\" is longer than 7 characters: \"REPEATE\" is stored.",
             "Row 4 (channel 2): Name \"SPLITCHAN\" is longer than 7 characters: \"SPLITCH\" is stored.",
             "Row 11 (channel 7): TStep 15.00 kHz is not a step of this radio: 12.5 kHz is taken.",
             "Row 11 (channel 7): Frequency 146.523000 is off the radio's 5 / 6.25 kHz raster: 146.52000 MHz is stored.",
         })
        EXPECT_NE(said.find(line), std::string::npos) << line << "\nin:\n" << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 7 + 4) << said;
    EXPECT_EQ(in.adjusted, 3);
}

// Into a channel in use, a field the file has no column for keeps its stored value; into an
// empty channel it gets a new channel's. The squelch mode stays while the row's tones and
// the channel's signalling still offer it.
TEST_F(ChannelCsvTest, FieldsWithoutAColumnKeepTheirStoredValues) {
    Configuration c;
    const ChannelRecord stored = Channel(3, "014500000", [](ChannelRecord& ch) {
        ch.Name.Assign("KEEP");
        ch.ShiftDir = 2, ch.OffsetFreq.Assign("000060000");
        ch.ToneAType = ch.ToneBType = 1, ch.ToneACtcss = ch.ToneBCtcss = 12;
        ch.SignalType = 2, ch.TwoToneNo = 5, ch.SquelchMode = 3;  // signalling the feature flags hide
        ch.Scrambler = 4, ch.BusyLock = 2, ch.DtmfPttId = 1, ch.Compander = 1, ch.Reverse = 1;
        ch.PttIdCode.Assign("01234"), ch.ExtraDisplay = 6, ch.RadioByte27 = 9, ch.TxPower = 2;
        ch.StepIndex = 4, ch.Bandwidth = 1, ch.ScanSkip = 1, ch.TxInhibit = 1;
    });
    AppendChannel(c.Channels, stored);
    ASSERT_EQ(flags.TwoTone, 0);

    struct Case {
        const char* what;
        const char* csv;
        std::function<void(ChannelRecord&)> change;  // from the stored channel
    };
    const Case cases[] = {
        {"a new frequency only: the shift and offset stay", "Location,Frequency\n3,146.0\n",
         [](ChannelRecord& ch) { ch.RxFreq.Assign("014600000"); }},
        {"the common columns without tones", "Location,Name,Frequency,Duplex,Offset,Mode,TStep,Skip\n3,NEW,146.0,,,FM,5,\n",
         [](ChannelRecord& ch) {
             ch.Name.Assign("NEW"), ch.RxFreq.Assign("014600000");
             ch.ShiftDir = 0, ch.OffsetFreq.Assign("000000000"), ch.TxInhibit = 0;
             ch.Bandwidth = 0, ch.StepIndex = 0, ch.ScanSkip = 0;
         }},
        {"other tones keep the squelch mode they still offer", "Location,Frequency,Tone,rToneFreq,cToneFreq\n3,145.0,TSQL,,67.0\n",
         [](ChannelRecord& ch) { ch.ToneACtcss = ch.ToneBCtcss = 1; }},
        {"without tones the squelch mode by tone falls back to carrier", "Location,Frequency,Tone,rToneFreq\n3,145.0,,\n",
         [](ChannelRecord& ch) { ch.ToneAType = ch.ToneBType = 0, ch.SquelchMode = 0; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Configuration got = Imported(k.csv, c);
        ChannelRecord want = stored;
        k.change(want);
        EXPECT_EQ(Ch(got, 3), want);
    }

    // Into an empty channel: a new channel's values.
    const Configuration fresh = Imported("Location,Frequency\n9,146.0\n", c);
    ChannelRecord want = BlankChannel(9);
    want.InUse = 1;
    want.RxFreq.Assign("014600000");
    EXPECT_EQ(Ch(fresh, 9), want);
}

// Rows name the channels they change; the others stay. An empty frequency deletes its
// channel, and the import counts what it adds, replaces and deletes.
TEST_F(ChannelCsvTest, RowsReplaceAddAndDeleteOnlyTheirChannels) {
    Configuration c;
    for (int no : {1, 2, 3})
        AppendChannel(c.Channels, Channel(no, "014500000", [no](ChannelRecord& ch) {
                          ch.Name.Assign("OLD" + std::to_string(no));
                          ch.SignalType = 1;
                      }));
    const CsvImport in = Read("Location,Frequency,Name\n2,146.0,NEW2\n3,,\n9,147.0,NEW9\n", c);
    ASSERT_TRUE(in.problems.empty());
    EXPECT_EQ(in.replaced, 1);
    EXPECT_EQ(in.deleted, 1);
    EXPECT_EQ(in.added, 1);
    ApplyChannelStores(c, in.stores);
    EXPECT_EQ(c.Channels.Count, 3);
    EXPECT_EQ(TrimFixed(Ch(c, 1).Name), "OLD1");
    EXPECT_EQ(TrimFixed(Ch(c, 2).Name), "NEW2");
    EXPECT_EQ(Ch(c, 2).SignalType, 1) << "the file has no column for it";
    EXPECT_FALSE(ChannelExists(c.Channels, 3));
    EXPECT_EQ(TrimFixed(Ch(c, 9).RxFreq), "014700000");
}

// Each refused row is named with its column and reason; the rows around it import, and a
// row cut short (fewer cells than the header) is refused rather than taken as empty cells.
TEST_F(ChannelCsvTest, RefusedRowsAreNamedAndTheOthersImport) {
    Configuration into;
    AppendChannel(into.Channels, Channel(8, "014500000", [](ChannelRecord& ch) {
                      ch.ToneAType = ch.ToneBType = 1, ch.ShiftDir = 2, ch.OffsetFreq.Assign("000060000");
                  }));
    const std::string csv =
        "Location,Name,Frequency,Duplex,Offset,Tone,CrossMode,Mode,TStep,SquelchMode,TxInhibit\n"
        "1,Fine,145.0,,,,,FM,5,,\n"                // row 2: fine
        "250,Far,145.0,,,,,,,,\n"                  // row 3: no such location
        "1,Again,145.0,,,,,,,,\n"                  // row 4: location of row 2 again
        "3,A~B,abc,,,,,,,,\n"                      // row 5: name character, frequency not a number
        "4,\xE4\xB8\xAD,145.0,,,,,,,,\n"           // row 6: a character code page 1252 lacks
        "5,Toolong1,145.0,x,,Foo,,AM,7,,\n"        // row 7: duplex, tone, mode
        "6,,145.0,,,Cross,Up,,,999,\n"             // row 8: cross mode, squelch out of range
        "7,,145.0,off,,,,,,,0\n"                   // row 9: off but TxInhibit 0
        "0,,,,,,,,,,\n"                            // row 10: Location 0
        "8,Short,146.0\n"                          // row 11: cut short
        "9,,146.0,+,30,,,,,,\n";                   // row 12: transmits at 176 MHz
    const CsvImport in = Read(csv, into);
    const std::set<std::pair<int, std::string>> expected = {
        {3, "Location"}, {4, "Location"}, {5, "Name"},        {5, "Frequency"}, {6, "Name"},
        {7, "Duplex"},   {7, "Tone"},     {7, "Mode"},        {8, "CrossMode"}, {8, "SquelchMode"},
        {9, "Duplex"},   {10, "Location"}, {11, ""},          {12, "Offset"},
    };
    EXPECT_EQ(Refusals(in), expected);
    EXPECT_EQ(in.rows, 11);
    EXPECT_EQ(in.refused, 10);
    ASSERT_EQ(in.Importable(), 1);
    EXPECT_EQ(in.stores[0].no, 1);
    EXPECT_TRUE(in.locationZero);

    Configuration c = into;
    ApplyChannelStores(c, in.stores);
    EXPECT_EQ(c.Channels.Count, 2);  // 8 as it was, and 1
    EXPECT_EQ(Ch(c, 8), Ch(into, 8)) << "a short row changes nothing";

    const std::string said = AllLines(in);
    for (const char* line : {
             "Row 5, column 2 (Name): \"A~B\" holds a character a channel name cannot have (accepted: printable characters "
             "other than \\ and ~)",
             "Row 5, column 3 (Frequency): \"abc\" is not a frequency (accepted: MHz, such as 146.520000)",
             "Row 6, column 2 (Name): \"\xE4\xB8\xAD\" holds a character that the radio's character set (code page 1252) "
             "does not have",
             "Row 8, column 7 (CrossMode): \"Up\" is not one of: Tone->Tone, Tone->DTCS",
             "Row 8, column 10 (SquelchMode): \"999\" is not a whole number from 0 to 255",
             "Row 11: has 3 cells where the header has 11",
             "Row 12, column 5 (Offset): \"30\" gives the transmit frequency 176.000000 MHz, outside the radio's band",
         })
        EXPECT_NE(said.find(line), std::string::npos) << line << "\nin:\n" << said;
}

// Location 0: refused with the hint to renumber (or, in the window, the choices the preview
// offers); renumbered, the rows go to channels from FIRST in file order; with the VFO asked
// for, Location 0 is the VFO.
TEST_F(ChannelCsvTest, Location0IsRefusedRenumberedOrTheVfo) {
    const std::string csv = "Location,Frequency\n5,145.0\n0,145.1\n3,145.2\n";
    struct Case {
        const char* what;
        CsvImportOptions options;
        std::vector<std::pair<int, const char*>> placed;  // channel, frequency
        std::set<int> refusedRows;
    };
    const Case cases[] = {
        {"by Location", {}, {{5, "014500000"}, {3, "014520000"}}, {3}},
        {"renumbered from 1", {.renumberFrom = 1}, {{1, "014500000"}, {2, "014510000"}, {3, "014520000"}}, {}},
        {"renumbered from 198", {.renumberFrom = 198}, {{198, "014500000"}, {199, "014510000"}}, {4}},
        {"Location 0 the VFO", {.withVfo = true}, {{5, "014500000"}, {VfoChannelNo, "014510000"}, {3, "014520000"}}, {}},
        {"the VFO and renumbered", {.withVfo = true, .renumberFrom = 10},
         {{10, "014500000"}, {VfoChannelNo, "014510000"}, {11, "014520000"}}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const CsvImport in = Read(csv, Configuration{}, k.options);
        std::set<int> refused;
        for (const CsvProblem& p : in.problems) refused.insert(p.row);
        EXPECT_EQ(refused, k.refusedRows);
        Configuration c;
        ApplyChannelStores(c, in.stores);
        ASSERT_EQ(in.stores.size(), k.placed.size());
        for (const auto& [no, rx] : k.placed) EXPECT_EQ(TrimFixed(Ch(c, no).RxFreq), rx) << no;
    }

    const CsvImport zero = Read(csv, Configuration{});
    ASSERT_EQ(zero.problems.size(), 1u);
    EXPECT_NE(CsvProblemText(zero.problems[0], text, CsvAudience::Tool).find("--renumber FIRST"), std::string::npos);
    EXPECT_EQ(CsvProblemText(zero.problems[0], text, CsvAudience::Window).find("--"), std::string::npos);
    const CsvImport past = Read(csv, Configuration{}, {.renumberFrom = 198});
    EXPECT_EQ(CsvProblemLines(past.problems, text)[0],
              "Row 4, column 1 (Location): \"3\" would be channel 200; the last channel is 199");
}

// Frequencies outside the band refuse their row (never moved to the edge); a frequency off
// the radio's raster is stored where the channel dialog stores it, and noted.
TEST_F(ChannelCsvTest, FrequenciesOutsideTheBandAreRefusedOffRasterOnesNoted) {
    struct Case {
        const char* row;  // Location,Frequency,Duplex,Offset
        const char* rx;   // stored; nullptr: refused
        const char* offset;
        bool noted;
    };
    const Case cases[] = {
        {"1,446.00625,,", nullptr, nullptr, false},
        {"1,52.525,,", nullptr, nullptr, false},
        {"1,174.00001,,", nullptr, nullptr, false},
        {"1,135.99999,,", nullptr, nullptr, false},
        {"1,174.0,,", "017400000", "000000000", false},
        {"1,136.0,,", "013600000", "000000000", false},
        {"1,146.00625,,", "014600625", "000000000", false},
        {"1,146.523,,", "014652000", "000000000", true},
        {"1,136.0075,,", "013600500", "000000000", true},
        {"1,173.0,+,5", nullptr, nullptr, false},      // transmits at 178
        {"1,137.0,-,2", nullptr, nullptr, false},      // transmits at 135
        {"1,146.0,split,500", nullptr, nullptr, false},
        {"1,146.0,split,", nullptr, nullptr, false},   // transmits at 0
        {"1,146.0,+,0.6", "014600000", "000060000", false},
        {"1,146.0,+,0.6003", "014600000", "000060000", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.row);
        const CsvImport in = Read(std::string("Location,Frequency,Duplex,Offset\n") + k.row + "\n", Configuration{});
        if (!k.rx) {
            EXPECT_EQ(in.refused, 1);
            EXPECT_TRUE(in.stores.empty());
            continue;
        }
        ASSERT_TRUE(in.problems.empty()) << CsvProblemLines(in.problems, text)[0];
        EXPECT_EQ(in.notes.empty(), !k.noted);
        Configuration c;
        ApplyChannelStores(c, in.stores);
        EXPECT_EQ(TrimFixed(Ch(c, 1).RxFreq), k.rx);
        EXPECT_EQ(TrimFixed(Ch(c, 1).OffsetFreq), k.offset);
    }
    EXPECT_TRUE(prompt.asked.empty()) << "the caller's prompt is not used";
}

// Power is not kept by the radio: watts go to the nearest level, level words to theirs, and
// anything else is ignored with a note. A step the radio lacks goes to the nearest one.
TEST_F(ChannelCsvTest, PowerAndStepAreMappedToTheNearestLevelAndStep) {
    Configuration into;
    AppendChannel(into.Channels, Channel(1, "014500000", [](ChannelRecord& ch) { ch.TxPower = 2, ch.StepIndex = 2; }));
    struct Case {
        const char *power, *step;
        int level, stepIndex;
        int notes;
    };
    const Case cases[] = {
        {"5.0W", "5.00", 0, 0, 0},  {"50W", "6.25", 0, 1, 0},   {"2.5W", "10", 1, 2, 0},  {"2", "12.5", 1, 3, 0},
        {"1.0W", "25.00", 2, 4, 0}, {"0.5 W", "15.00", 2, 3, 1}, {"0", "20", 2, 4, 1},    {"High", "7.5", 0, 1, 1},
        {"mid", "2.5", 1, 0, 1},    {"QRO", "100", 2, 4, 2},    {"", "", 2, 2, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.power) + " / " + k.step);
        const CsvImport in = Read(std::string("Location,Frequency,Power,TStep\n1,145.0,") + k.power + "," + k.step + "\n", into);
        ASSERT_TRUE(in.problems.empty());
        EXPECT_EQ(static_cast<int>(in.notes.size()), k.notes);
        Configuration c = into;
        ApplyChannelStores(c, in.stores);
        EXPECT_EQ(Ch(c, 1).TxPower, k.level);
        EXPECT_EQ(Ch(c, 1).StepIndex, k.stepIndex);
    }
    const CsvImport bad = Read("Location,Frequency,TStep\n1,145.0,fast\n", into);
    ASSERT_EQ(bad.problems.size(), 1u);
    EXPECT_EQ(CsvProblemLines(bad.problems, text)[0],
              "Row 2, column 3 (TStep): \"fast\" is not one of: 5, 6.25, 10, 12.5, 25");
}

// A tone the radio lacks names every tone it has; a file with one CTCSS column uses it for
// both, as CHIRP reads it; a tone mode whose column is missing is refused.
TEST_F(ChannelCsvTest, TonesTheRadioLacksAreRefusedWithTheChoices) {
    const CsvImport in = Read(
        "Location,Frequency,Tone,rToneFreq,DtcsCode\n1,145.0,Tone,69.4,\n2,145.0,DTCS,,8\n3,145.0,TSQL,94.8,\n4,145.0,DTCS,,\n",
        Configuration{});
    EXPECT_EQ(Refusals(in), (std::set<std::pair<int, std::string>>{{2, "rToneFreq"}, {3, "DtcsCode"}, {5, "DtcsCode"}}));
    const auto lines = CsvProblemLines(in.problems, text);
    EXPECT_NE(lines[0].find("\"69.4\" is not a CTCSS tone of this radio (accepted: 62.5, 67.0, 69.3,"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find(", 254.1)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"8\" is not a DCS code"), std::string::npos) << lines[1];
    Configuration c;
    ApplyChannelStores(c, in.stores);
    EXPECT_EQ(RecordTone(Ch(c, 3).ToneAType, Ch(c, 3).ToneACtcss, 0, 0), "T94.8") << "rToneFreq for both";

    const CsvImport missing = Read("Location,Frequency,Tone\n1,145.0,DTCS\n", Configuration{});
    ASSERT_EQ(missing.problems.size(), 1u);
    EXPECT_EQ(CsvProblemLines(missing.problems, text)[0],
              "Row 2, column 3 (Tone): \"DTCS\" needs the DtcsCode column, which the file does not have");
}

TEST_F(ChannelCsvTest, AFileWithoutTheLocationOrFrequencyColumnIsRefusedWhole) {
    for (const char* csv : {"Name,Frequency\nA,145.0\n", "Location,Name\n1,A\n", "", "# only a comment\n"}) {
        const CsvImport in = Read(csv, Configuration{});
        ASSERT_FALSE(in.problems.empty()) << csv;
        EXPECT_EQ(in.problems.front().kind, CsvProblem::MissingColumn) << csv;
        EXPECT_TRUE(in.FileRefused());
        EXPECT_TRUE(in.stores.empty());
    }
    const CsvImport none = Read("Location,Frequency\r\n\r\n# nothing\r\n", Configuration{});
    ASSERT_EQ(none.problems.size(), 1u);
    EXPECT_EQ(none.problems.front().kind, CsvProblem::NoRows);
    EXPECT_TRUE(none.FileRefused());
    // Renumbered rows need no Location.
    EXPECT_EQ(Read("Frequency\n145.0\n", Configuration{}, {.renumberFrom = 4}).Importable(), 1);
}

// Names go in the record's code page: what it holds in one byte is kept, and comes back out
// as the same text; a file in that code page rather than UTF-8 reads too; a name cut to 7
// characters is cut by characters, not bytes.
TEST_F(ChannelCsvTest, NamesUseTheRecordsCodePage) {
    Configuration c = Imported("Location,Frequency,Name\n1,145.0,Caf\xC3\xA9\n2,145.0,\" lead\"\n");
    EXPECT_EQ(Ch(c, 1).Name.Raw(), "Caf\xE9   ");
    EXPECT_EQ(TrimFixed(Ch(c, 2).Name), " lead");
    EXPECT_NE(ChannelsToCsv(c.Channels, settings).find(",Caf\xC3\xA9,"), std::string::npos);
    c = Imported("Location,Frequency,Name\n1,145.0,Caf\xE9\n");
    EXPECT_EQ(Ch(c, 1).Name.Raw(), "Caf\xE9   ");
    const CsvImport in = Read("Location,Frequency,Name\n1,145.0,\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\n",
                              Configuration{});
    ASSERT_TRUE(in.problems.empty());
    ASSERT_EQ(in.notes.size(), 1u);
    ApplyChannelStores(c, in.stores);
    EXPECT_EQ(Ch(c, 1).Name.Raw(), std::string(7, '\xE9'));
}

}  // namespace pq
