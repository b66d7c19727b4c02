// Channel lists as CSV files: the common column layout written and read, this radio's own
// columns, and rows refused cell by cell before anything is resolved.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

#include "convert/tones.h"
#include "lang/text_keys.h"
#include "support/fake_prompt.h"
#include "support/random_config.h"
#include "ui/text/channel_csv.h"

namespace pq {

namespace {

struct ChannelCsvTest : ::testing::Test {
    AppSettings settings;
    FeatureFlags flags;
    test::FakePrompt prompt;
    TextLookup text = [](int key) { return "E" + std::to_string(key); };
    ChannelEditEnv env{settings, flags, prompt, text};

    CsvImport Read(std::string_view csv, const Configuration& into) { return ReadChannelCsv(csv, into, env); }
    // The configuration with the file's channels put in.
    Configuration Imported(std::string_view csv, Configuration into = {}) {
        const CsvImport in = Read(csv, into);
        EXPECT_TRUE(in.problems.empty()) << CsvProblemLines(in.problems, text).front();
        ApplyChannelStores(into, in.stores);
        return into;
    }
    static const ChannelRecord& Ch(const Configuration& c, int no) {
        const int at = FindChannel(c.Channels, no);
        EXPECT_GE(at, 0) << "channel " << no;
        return c.Channels.Records[std::max(at, 0)];
    }
};

bool SameChannels(const ChannelTable& a, const ChannelTable& b) {
    return a.Count == b.Count && std::equal(a.Records.begin(), a.Records.begin() + UsedPlaces(a), b.Records.begin());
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

}  // namespace

// Every field of 200 random channels, this radio's own included, survives export and
// import, into an empty table and over the same channels; the import is the same file again.
TEST_F(ChannelCsvTest, ExportThenImportKeepsEveryFieldOf200RandomChannels) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        Configuration original = test::RandomConfiguration(rng);
        original.Channels.Count = 0;
        std::vector<std::int16_t> nos(kMaxChannels);
        std::iota(nos.begin(), nos.end(), std::int16_t{1});
        std::shuffle(nos.begin(), nos.end(), rng);
        for (std::int16_t no : nos) AppendChannel(original.Channels, test::StorableChannel(test::RandomChannel(rng, no)));

        const std::string csv = ChannelsToCsv(original.Channels, settings);
        Configuration empty = original;
        empty.Channels = {};
        const CsvImport in = Read(csv, empty);
        ASSERT_TRUE(in.problems.empty()) << CsvProblemLines(in.problems, text).front();
        EXPECT_TRUE(in.notes.empty()) << in.notes.front().text;
        EXPECT_EQ(in.rows, 200);
        EXPECT_EQ(in.added, 200);
        ApplyChannelStores(empty, in.stores);
        for (int i = 0; i < kMaxChannels; ++i)
            ASSERT_EQ(empty.Channels.Records[i], original.Channels.Records[i]) << "channel " << original.Channels.Records[i].ChannelNo;
        EXPECT_TRUE(SameChannels(empty.Channels, original.Channels));
        EXPECT_EQ(ChannelsToCsv(empty.Channels, settings), csv);

        const CsvImport again = Read(csv, original);
        EXPECT_EQ(again.replaced, 200);
        Configuration over = original;
        ApplyChannelStores(over, again.stores);
        EXPECT_TRUE(SameChannels(over.Channels, original.Channels));
    }
}

// The common columns come first, exactly as the other tools write them; the tone modes,
// the VFO's location and the step, mode, skip and power words follow the documented mapping.
TEST_F(ChannelCsvTest, ExportWritesTheCommonLayoutFirst) {
    Configuration c;
    auto add = [&](int no, const std::function<void(ChannelRecord&)>& set) {
        ChannelRecord ch = BlankChannel(static_cast<std::int16_t>(no));
        ch.InUse = 1;
        ch.RxFreq.Assign("014652000");
        set(ch);
        AppendChannel(c.Channels, ch);
    };
    add(VfoChannelNo, [](ChannelRecord& ch) { ch.ScanSkip = 1; });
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
    });
    add(3, [](ChannelRecord& ch) {
        ch.ToneBType = 2;
        ch.ToneBDcs = 19;
        ch.ToneAType = 1;
        ch.ToneACtcss = 9;
    });
    add(4, [](ChannelRecord& ch) { ch.ToneAType = ch.ToneBType = 1, ch.ToneACtcss = ch.ToneBCtcss = 3; });
    const auto lines = Lines(ChannelsToCsv(c.Channels, settings));
    ASSERT_EQ(lines.size(), 6u);
    const std::string common =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,"
        "TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";
    EXPECT_EQ(lines[0].substr(0, common.size() + 1), common + ",");
    EXPECT_EQ(lines[0].substr(common.size() + 1).find("InUse,TxInhibit,"), 0u);
    auto first21 = [](const std::string& line) {
        std::size_t at = 0;
        for (int i = 0; i < 21; ++i) at = line.find(',', at) + 1;
        return line.substr(0, at - 1);
    };
    EXPECT_EQ(first21(lines[1]), "0,,146.520000,,0.000000,,62.5,62.5,000,NN,000,Tone->Tone,FM,5.00,S,Mid,,,,,");
    EXPECT_EQ(first21(lines[2]), "1,Café,146.520000,+,0.600000,Tone,88.5,62.5,000,NN,000,Tone->Tone,NFM,12.50,,Low,,,,,");
    EXPECT_EQ(first21(lines[3]), "2,,146.520000,off,0.000000,DTCS,62.5,62.5,023,NR,023,Tone->Tone,FM,5.00,,Mid,,,,,");
    EXPECT_EQ(first21(lines[4]), "3,,146.520000,,0.000000,Cross,62.5,88.5,023,NN,000,DTCS->Tone,FM,5.00,,Mid,,,,,");
    EXPECT_EQ(first21(lines[5]), "4,,146.520000,,0.000000,TSQL,71.9,71.9,000,NN,000,Tone->Tone,FM,5.00,,Mid,,,,,");
}

// A file as another tool or a person writes it: ";" between cells, a byte-order mark, the
// columns in another order, columns this program does not know, a quoted name holding the
// separator, leading zeros a spreadsheet dropped.
TEST_F(ChannelCsvTest, AHandWrittenFileInTheCommonLayoutImports) {
    const std::string csv =
        "\xEF\xBB\xBF"
        "Name;Location;Frequency;Tone;rToneFreq;cToneFreq;Duplex;Offset;Mode;Skip;DtcsCode;RxDtcsCode;DtcsPolarity;"
        "CrossMode;TStep;Power;Bank;URCALL\r\n"
        "Simplex;1;146.5200;;;;;;FM;S;;;;;12.5;Low;A;CQCQCQ\r\n"
        "\"Rpt;A\";2;145.2500;Tone;88.5;;-;0.6;NFM;;;;;;;High;;\r\n"
        "Up;3;145.0000;TSQL;67.0;100.0;+;5;;;;;;;;mid;;\r\n"
        "Dcs;4;146.0000;DTCS;;;;;;;23;;NR;;;;;\r\n"
        "Cross;5;147.0000;Cross;67.0;;;;;;;754;RN;Tone->DTCS;;;;\r\n"
        "Split;6;146.0000;;;;split;150.0;;;;;;;;;;\r\n"
        "RxOnly;7;146.1000;;;;off;;;;;;;;;;;\r\n"
        "\r\n"
        "Vfo;0;145.5;Cross;;71.9;;;;;;;;->Tone;;;;\r\n";
    const Configuration c = Imported(csv);
    ASSERT_EQ(c.Channels.Count, 8);

    // Tones as the grid writes them: "-" none, a CTCSS tone, "D023N" / "D023I".
    auto tone = [](int type, int ctcss, int dcs, int invert) {
        return type == 1 ? CtcssText(ctcss) : type == 2 ? DcsGridText(dcs, invert) : std::string("-");
    };
    struct Want {
        int no;
        const char *name, *rx;
        int shift;
        const char* offset;
        std::string encode, decode;  // tone B, tone A
        const char* inverted;        // B, then A: the polarity also kept under CTCSS
        int power, bandwidth, step, skip, inhibit;
    };
    const Want wants[] = {
        {1, "Simplex", "014652000", 0, "000000000", "-", "-", "NN", 2, 0, 3, 1, 0},
        {2, "Rpt;A", "014525000", 1, "000060000", "88.5", "-", "NN", 0, 1, 0, 0, 0},
        {3, "Up", "014500000", 2, "000500000", "100.0", "100.0", "NN", 1, 0, 0, 0, 0},
        {4, "Dcs", "014600000", 0, "000000000", "D023N", "D023I", "NR", 1, 0, 0, 0, 0},
        {5, "Cross", "014700000", 0, "000000000", "67.0", "D754N", "RN", 1, 0, 0, 0, 0},
        {6, "Split", "014600000", 2, "000400000", "-", "-", "NN", 1, 0, 0, 0, 0},
        {7, "RxOnly", "014610000", 0, "000000000", "-", "-", "NN", 1, 0, 0, 0, 1},
        {VfoChannelNo, "Vfo", "014550000", 0, "000000000", "-", "71.9", "NN", 1, 0, 0, 0, 0},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.no);
        const ChannelRecord& ch = Ch(c, w.no);
        EXPECT_EQ(TrimFixed(ch.Name), w.name);
        EXPECT_EQ(TrimFixed(ch.RxFreq), w.rx);
        EXPECT_EQ(ch.ShiftDir, w.shift);
        EXPECT_EQ(TrimFixed(ch.OffsetFreq), w.offset);
        EXPECT_EQ(tone(ch.ToneBType, ch.ToneBCtcss, ch.ToneBDcs, ch.ToneBInvert), w.encode);
        EXPECT_EQ(tone(ch.ToneAType, ch.ToneACtcss, ch.ToneADcs, ch.ToneAInvert), w.decode);
        EXPECT_EQ(std::string(ch.ToneBInvert ? "R" : "N") + (ch.ToneAInvert ? "R" : "N"), w.inverted);
        EXPECT_EQ(ch.TxPower, w.power);
        EXPECT_EQ(ch.Bandwidth, w.bandwidth);
        EXPECT_EQ(ch.StepIndex, w.step);
        EXPECT_EQ(ch.ScanSkip, w.skip);
        EXPECT_EQ(ch.TxInhibit, w.inhibit);
        EXPECT_EQ(ch.InUse, 1);
    }
}

// Rows name the channels they change; the others stay. An empty frequency deletes its
// channel, and the import counts what it adds, replaces and deletes.
TEST_F(ChannelCsvTest, RowsReplaceAddAndDeleteOnlyTheirChannels) {
    Configuration c;
    for (int no : {1, 2, 3}) {
        ChannelRecord ch = BlankChannel(static_cast<std::int16_t>(no));
        ch.InUse = 1;
        ch.RxFreq.Assign("014500000");
        ch.Name.Assign("OLD" + std::to_string(no));
        ch.SignalType = 1;
        AppendChannel(c.Channels, ch);
    }
    const CsvImport in = Read("Location,Frequency,Name\n2,146.0,NEW2\n3,,\n9,147.0,NEW9\n", c);
    ASSERT_TRUE(in.problems.empty());
    EXPECT_EQ(in.replaced, 1);
    EXPECT_EQ(in.deleted, 1);
    EXPECT_EQ(in.added, 1);
    ApplyChannelStores(c, in.stores);
    EXPECT_EQ(c.Channels.Count, 3);
    EXPECT_EQ(TrimFixed(Ch(c, 1).Name), "OLD1");
    EXPECT_EQ(Ch(c, 1).SignalType, 1);
    EXPECT_EQ(TrimFixed(Ch(c, 2).Name), "NEW2");
    EXPECT_EQ(Ch(c, 2).SignalType, 0) << "a row describes the whole channel";
    EXPECT_FALSE(ChannelExists(c.Channels, 3));
    EXPECT_EQ(TrimFixed(Ch(c, 9).RxFreq), "014700000");
}

// Every refused cell is named by row and column, the file's rows counted from its header;
// nothing is resolved while any is refused.
TEST_F(ChannelCsvTest, BadCellsAreReportedByRowAndColumnAndNothingIsResolved) {
    const std::string csv =
        "Location,Name,Frequency,Duplex,Offset,Tone,CrossMode,Mode,TStep,SquelchMode,TxInhibit\n"
        "1,Fine,145.0,,,,,FM,5,,\n"         // row 2: fine
        "250,Far,145.0,,,,,,,,\n"           // row 3: no such location
        "1,Again,145.0,,,,,,,,\n"           // row 4: location of row 2 again
        "3,A~B,abc,,,,,,,,\n"               // row 5: name character, frequency not a number
        "4,\xE4\xB8\xAD,145.0,,,,,,,,\n"    // row 6: a character code page 1252 lacks
        "5,Toolong1,145.0,x,,Foo,,AM,7,,\n" // row 7: name, duplex, tone, mode, step
        "6,,145.0,,,Cross,Up,,,999,\n"      // row 8: cross mode, squelch out of range
        "7,,145.0,off,,,,,,,0\n"            // row 9: off but TxInhibit 0
        "0,,,,,,,,,,\n";                    // row 10: the VFO without a frequency
    const CsvImport in = Read(csv, Configuration{});
    EXPECT_TRUE(in.stores.empty());
    std::set<std::pair<int, std::string>> got;
    for (const CsvProblem& p : in.problems) got.insert({p.row, p.columnName});
    const std::set<std::pair<int, std::string>> expected = {
        {3, "Location"}, {4, "Location"}, {5, "Name"},  {5, "Frequency"}, {6, "Name"},        {7, "Name"},
        {7, "Duplex"},   {7, "Tone"},     {7, "Mode"},  {7, "TStep"},     {8, "CrossMode"},   {8, "SquelchMode"},
        {9, "Duplex"},   {10, "Frequency"},
    };
    EXPECT_EQ(got, expected);

    const auto lines = CsvProblemLines(in.problems, text);
    ASSERT_EQ(lines.size(), in.problems.size());
    // "Row %1, column %2 (%3): %4" with the cell and the reason.
    EXPECT_EQ(lines.front(), "E9479");
    const TextLookup real = [](int key) {
        if (key == txt::kCsvCell) return std::string("Row %1, column %2 (%3): %4");
        if (key == txt::kFieldErrorNotInCodePage) return std::string("not in the code page");
        return std::string();
    };
    const auto named = CsvProblemLines(in.problems, real);
    EXPECT_NE(std::find(named.begin(), named.end(), "Row 6, column 2 (Name): \"\xE4\xB8\xAD\" not in the code page"),
              named.end());
}

TEST_F(ChannelCsvTest, AFileWithoutTheLocationOrFrequencyColumnIsRefusedWhole) {
    for (const char* csv : {"Name,Frequency\nA,145.0\n", "Location,Name\n1,A\n", ""}) {
        const CsvImport in = Read(csv, Configuration{});
        ASSERT_FALSE(in.problems.empty()) << csv;
        EXPECT_EQ(in.problems.front().kind, CsvProblem::MissingColumn) << csv;
        EXPECT_TRUE(in.stores.empty());
    }
    const CsvImport none = Read("Location,Frequency\r\n\r\n", Configuration{});
    ASSERT_EQ(none.problems.size(), 1u);
    EXPECT_EQ(none.problems.front().kind, CsvProblem::NoRows);
}

// What the channel dialog changes on OK it changes here, and says so: a frequency outside
// the band is pulled to its edge, off the raster onto it.
TEST_F(ChannelCsvTest, TheChannelRulesApplyAndTheirMessagesBecomeNotes) {
    const CsvImport in = Read("Location,Frequency,Duplex,Offset\n1,180.0,,\n2,136.0075,,\n3,173.0,+,5\n", Configuration{});
    ASSERT_TRUE(in.problems.empty());
    Configuration c;
    ApplyChannelStores(c, in.stores);
    EXPECT_EQ(TrimFixed(Ch(c, 1).RxFreq), "017400000");
    EXPECT_EQ(TrimFixed(Ch(c, 2).RxFreq), "013600500");
    EXPECT_EQ(TrimFixed(Ch(c, 3).OffsetFreq), "000100000");
    std::set<int> rows;
    for (const CsvNote& n : in.notes) rows.insert(n.row);
    EXPECT_EQ(rows, (std::set<int>{2, 4}));
    EXPECT_TRUE(prompt.asked.empty()) << "the caller's prompt is not used";
}

// Names go in the record's code page: what it holds in one byte is kept, and comes back out
// as the same text; a file in that code page rather than UTF-8 reads too.
TEST_F(ChannelCsvTest, NamesUseTheRecordsCodePage) {
    Configuration c = Imported("Location,Frequency,Name\n1,145.0,Caf\xC3\xA9\n2,145.0,\" lead\"\n");
    EXPECT_EQ(c.Channels.Records[0].Name.Raw(), "Caf\xE9   ");
    EXPECT_EQ(TrimFixed(Ch(c, 2).Name), " lead");
    EXPECT_NE(ChannelsToCsv(c.Channels, settings).find(",Caf\xC3\xA9,"), std::string::npos);
    c = Imported("Location,Frequency,Name\n1,145.0,Caf\xE9\n");
    EXPECT_EQ(c.Channels.Records[0].Name.Raw(), "Caf\xE9   ");
}

}  // namespace pq
