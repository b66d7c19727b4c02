/*
 * Tests saving, opening, comparing and creating radio configurations, and the File menu commands
 * built on them. A configuration on disk is a pair: a 9795-byte data file and a channel file of
 * 108-byte records, plus a 16-byte .ted file in test-data mode. The tests lay these out by hand at
 * fixed offsets and round-trip them through SaveConfig and OpenConfig. They inject failures
 * through FaultyFileCalls to show the pair is replaced as a unit. NewConfiguration seeds documents
 * from built-in defaults or factory files, IsModified compares against the last committed state,
 * and the FileMenu fixture drives the commands through a scripted prompt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>

#include "base/app_paths.h"
#include "factory/test_data_file.h"
#include "lang/language_text.h"
#include "base/atomic_file.h"
#include "storage/config.h"
#include "storage/config_file.h"
#include "storage/file_menu.h"
#include "support/fake_prompt.h"
#include "support/faulty_file_calls.h"
#include "storage/new_config.h"
#include "storage/save_dialog.h"
#include "lang/builtin_texts.h"
#include "lang/text_keys.h"
#include "support/test_paths.h"

namespace pq {
namespace {

namespace fs = std::filesystem;

// Writes raw bytes, replacing any file already there, for fixtures and damaged files.
void WriteBytes(const fs::path& p, const Bytes& b) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
// A missing or unreadable file reads as empty.
Bytes ReadBytes(const fs::path& p) { return ReadWholeFile(p).value_or(Bytes{}); }

// Stores a 16-bit value little-endian: 200 becomes C8 00, and -1 becomes FF FF through the masks.
void PutI16(Bytes& b, std::size_t at, int v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
// Copies the text without its terminator, so the bytes after it keep whatever filler the buffer
// was made with.
void PutText(Bytes& b, std::size_t at, const char* s) { std::memcpy(b.data() + at, s, std::strlen(s)); }

// The default init folder does not exist, so the document gets the built-in defaults: a single
// channel 200, named new.dat and untitled.
ConfigDocument FreshDocument(AppSettings& settings, const fs::path& initDir = "/nonexistent-init") {
    ConfigDocument doc;
    NewConfiguration(doc, settings, initDir, NewConfigSource::Startup);
    return doc;
}

// A blank record for the given number, marked in use with a receive frequency, so appending it
// adds a real channel.
ChannelRecord Channel(int no, const char* rx) {
    ChannelRecord c = BlankChannel(static_cast<std::int16_t>(no));
    c.InUse = 1;
    c.RxFreq.Assign(rx);
    return c;
}

// A data file pair laid out by hand from the documented offsets.
TEST(DataFile, HandWrittenFileOpensIntoTheExpectedFields) {
    auto dir = test::TempDir("datafile-fixture");
    // Filled with spaces so unwritten text fields read as blank padding; 9795 is the full
    // data-file size.
    Bytes dat(9795, 0x20);
    PutI16(dat, 0, 0);                        // band 144 - 147 MHz
    PutText(dat, 2, "123");                   // DTMF memory 1 code
    PutI16(dat, 2 + 24, 3);                   // and its length
    PutI16(dat, 6708, 1);                     // first function option
    PutText(dat, 6708 + 56, "HELLO  ");       // power-on text
    dat[6771] = 2;                            // scan: first byte
    dat[6785 + 7] = 9;                        // alert: emergency channel
    // The channel count 2 sits at 6797. The 100 FM entries of 12 bytes run from 6801 to 8001,
    // where the 14-byte book entries begin.
    PutI16(dat, 6797, 2);                     // channel count
    PutI16(dat, 6799, 0);
    for (int i = 0; i < 100; ++i) {
        PutI16(dat, 6801 + 12 * i, i);
        PutI16(dat, 6801 + 12 * i + 2, 0);
        PutText(dat, 6801 + 12 * i + 4, "00000000");
    }
    // The last FM entry gets number 100, in use, with frequency 01000000, and the test expects it
    // in Fm.Entries[99].
    PutI16(dat, 6801 + 12 * 99, 100);
    PutI16(dat, 6801 + 12 * 99 + 2, 1);
    PutText(dat, 6801 + 12 * 99 + 4, "01000000");
    PutI16(dat, 8001 + 14 * 5, 5);            // book entry 5
    PutText(dat, 8001 + 14 * 5 + 2, "12345");
    PutText(dat, 8001 + 14 * 5 + 7, "TAXI   ");
    PutI16(dat, 9793, 1);                     // Voice

    // Channel records are 108 bytes each. The 50 stray bytes after the two records are ignored,
    // because the count at 6797 says 2.
    Bytes fre(2 * 108 + 50, 0);               // two records and some stray bytes
    for (int i = 0; i < 2; ++i) {
        std::size_t o = 108 * i;
        // Channels 7 and 200 land in Records[0] and Records[1] in file order.
        PutI16(fre, o, i == 0 ? 7 : 200);
        PutI16(fre, o + 2, 1);
        PutText(fre, o + 6, i == 0 ? "014452500" : "014400000");
        PutText(fre, o + 15, "000000000");
        PutText(fre, o + 24, "ALPHA  ");
        PutI16(fre, o + 63, 1);                // ToneAType CTCSS
        PutI16(fre, o + 67, 12);               // ToneACtcss
        PutText(fre, o + 103, "00042");
    }
    WriteBytes(dir / "radio.dat", dat);
    WriteBytes(dir / "radio.fre", fre);

    AppSettings settings;
    ConfigDocument doc = FreshDocument(settings);
    ASSERT_TRUE(OpenConfig(dir / "radio.dat", doc, settings));
    const ConfigRecord& r = doc.Working.Record;
    EXPECT_EQ(settings.BandIndex, 0);
    EXPECT_EQ(settings.BandName, "144 - 147 MHz");
    EXPECT_EQ(settings.BandLowMHz, 144.0);
    EXPECT_EQ(settings.BandHighMHz, 147.0);
    EXPECT_EQ(TrimFixed(r.Dtmf.Memory[0].Digits), "123");
    EXPECT_EQ(r.Dtmf.Memory[0].Length, 3);
    EXPECT_EQ(r.Options.Option1702, 1);
    EXPECT_EQ(TrimFixed(r.Options.PowerOnText), "HELLO");
    EXPECT_EQ(r.Scan.ScanMode, 2);
    EXPECT_EQ(r.Alert.EmergencyChannel, 9);
    EXPECT_EQ(r.Fm.Entries[99].InUse, 1);
    EXPECT_EQ(TrimFixed(r.Fm.Entries[99].Freq), "01000000");
    EXPECT_EQ(TrimFixed(r.Book.Entries[5].CallId), "12345");
    EXPECT_EQ(TrimFixed(r.Book.Entries[5].Name), "TAXI");
    EXPECT_EQ(r.Voice, 1);
    ASSERT_EQ(doc.Working.Channels.Count, 2);
    EXPECT_EQ(doc.Working.Channels.Records[0].ChannelNo, 7);
    EXPECT_EQ(TrimFixed(doc.Working.Channels.Records[0].RxFreq), "014452500");
    EXPECT_EQ(doc.Working.Channels.Records[0].ToneACtcss, 12);
    EXPECT_EQ(TrimFixed(doc.Working.Channels.Records[0].PttIdCode), "00042");
    EXPECT_EQ(doc.Working.Channels.Records[1].ChannelNo, 200);
    EXPECT_FALSE(doc.Untitled);
    EXPECT_EQ(doc.FileName, (dir / "radio.dat").string());
    // An opened file is the committed state, so it is not modified.
    EXPECT_FALSE(IsModified(doc, settings));

    // Saving it again writes the same bytes back (the stray channel-file tail is dropped).
    ASSERT_TRUE(SaveConfig(doc, settings));
    EXPECT_EQ(ReadBytes(dir / "radio.dat"), dat);
    // 216 = 2 × 108: only the counted records are written back.
    EXPECT_EQ(ReadBytes(dir / "radio.fre"), Bytes(fre.begin(), fre.begin() + 216));
}

TEST(DataFile, SaveAndOpenRoundTripAndChannelFileSize) {
    auto dir = test::TempDir("datafile-roundtrip");
    AppSettings settings;
    ConfigDocument doc = FreshDocument(settings);
    // Together with the default channel 200 this makes three channels, hence 3 × 108 = 324 bytes
    // below.
    AppendChannel(doc.Working.Channels, Channel(1, "013650000"));
    AppendChannel(doc.Working.Channels, Channel(5, "014000000"));
    doc.Working.Record.Dtmf.Memory[3].Digits.Assign("0123456789");
    doc.Working.Record.Dtmf.Memory[3].Length = 10;
    doc.Working.Record.Book.Entries[0].Name.Assign("BOSS");
    doc.Working.Record.Scan.Priority1Channel = 5;
    doc.FileName = (dir / "radio.dat").string();
    ASSERT_TRUE(IsModified(doc, settings));

    ASSERT_TRUE(SaveConfig(doc, settings));
    EXPECT_FALSE(IsModified(doc, settings));
    EXPECT_EQ(fs::file_size(dir / "radio.dat"), 9795u);
    EXPECT_EQ(fs::file_size(dir / "radio.fre"), 324u);

    AppSettings settings2;
    ConfigDocument other = FreshDocument(settings2);
    ASSERT_TRUE(OpenConfig(dir / "radio.dat", other, settings2));
    // The reopened contents serialize to the same bytes as the saved document.
    EXPECT_EQ(StoreConfigRecord(other.Working), StoreConfigRecord(doc.Working));
    EXPECT_EQ(StoreChannelFile(other.Working.Channels), StoreChannelFile(doc.Working.Channels));

    // One channel left: the file shrinks and the reopened table holds just that one.
    DeleteChannel(doc.Working.Channels, 1);
    // Deleting channels 1 and 5 leaves only 200, so the channel file shrinks to one 108-byte
    // record.
    DeleteChannel(doc.Working.Channels, 5);
    ASSERT_TRUE(SaveConfig(doc, settings));
    EXPECT_EQ(fs::file_size(dir / "radio.fre"), 108u);
    ASSERT_TRUE(OpenConfig(dir / "radio.dat", other, settings2));
    EXPECT_EQ(other.Working.Channels.Count, 1);
    EXPECT_EQ(other.Working.Channels.Records[0].ChannelNo, 200);
}

TEST(Modified, ComparisonFollowsTheRecordRules) {
    AppSettings settings;
    ConfigDocument base = FreshDocument(settings);
    AppendChannel(base.Working.Channels, Channel(3, "014000000"));
    AppendChannel(base.Working.Channels, Channel(4, "014100000"));
    // Committing makes the current state the baseline that IsModified compares against.
    CommitConfig(base, settings);
    ASSERT_FALSE(IsModified(base, settings));

    // Records[0] is the default channel 200, so Records[1] and Records[2] are channels 3 and 4.
    // Swapping them changes only their order, which the comparison ignores. With a DTMF length of
    // 0, the digits beyond it are not compared, but a change to the length itself is.
    struct Case {
        const char* what;
        void (*edit)(ConfigDocument&);
        bool modified;
    } cases[] = {
        {"list order of channels", [](ConfigDocument& d) { std::swap(d.Working.Channels.Records[1], d.Working.Channels.Records[2]); }, false},
        {"channel PTT ID flag", [](ConfigDocument& d) { d.Working.Channels.Records[1].PttId = 1; }, false},
        {"channel name padding", [](ConfigDocument& d) { d.Working.Channels.Records[1].Name.b[0] = 0; }, false},
        {"channel frequency", [](ConfigDocument& d) { d.Working.Channels.Records[1].RxFreq.Assign("014000500"); }, true},
        {"channel number", [](ConfigDocument& d) { d.Working.Channels.Records[1].ChannelNo = 9; }, true},
        {"channel deleted", [](ConfigDocument& d) { DeleteChannel(d.Working.Channels, 4); }, true},
        {"5-Tone list code name", [](ConfigDocument& d) { d.Working.Record.FiveTone.CodeList[2].CodeName.Assign("X"); }, false},
        {"DTMF memory text of length 0", [](ConfigDocument& d) { d.Working.Record.Dtmf.Memory[0].Digits.Assign("99"); }, false},
        {"DTMF memory length", [](ConfigDocument& d) { d.Working.Record.Dtmf.Memory[0].Length = 1; }, true},
        {"book name", [](ConfigDocument& d) { d.Working.Record.Book.Entries[9].Name.Assign("A"); }, true},
        {"book place number", [](ConfigDocument& d) { d.Working.Record.Book.Entries[9].Number = 77; }, false},
        {"scan byte", [](ConfigDocument& d) { d.Working.Record.Scan.Priority2Group = 1; }, true},
        {"alert byte", [](ConfigDocument& d) { d.Working.Record.Alert.Period = 3; }, true},
        {"voice", [](ConfigDocument& d) { d.Working.Record.Voice = 0; }, true},
        {"FM entry added", [](ConfigDocument& d) { d.Working.Record.Fm.Entries[3].InUse = 1; }, true},
        {"FM VFO frequency", [](ConfigDocument& d) { d.Working.Record.Fm.Entries[99].Freq.Assign("00880000"); }, true},
        {"FM entry number only", [](ConfigDocument& d) { d.Working.Record.Fm.Entries[99].No = 7; }, false},
        {"FM text of an unused entry", [](ConfigDocument& d) { d.Working.Record.Fm.Entries[4].Freq.Assign("01010000"); }, false},
    };
    for (const auto& c : cases) {
        // Each case edits its own copy, so the baseline stays as committed.
        ConfigDocument d = base;
        c.edit(d);
        EXPECT_EQ(IsModified(d, settings), c.modified) << c.what;
    }
    AppSettings otherBand = settings;
    // The band index is part of the comparison: the same document under another band counts as
    // modified.
    otherBand.BandIndex = 0;
    EXPECT_TRUE(IsModified(base, otherBand));
}

TEST(DataFile, FailedSaveKeepsOldFileAndModifiedState) {
    auto dir = test::TempDir("datafile-failsave");
    AppSettings settings;
    ConfigDocument doc = FreshDocument(settings);
    doc.FileName = (dir / "radio.dat").string();
    ASSERT_TRUE(SaveConfig(doc, settings));
    const Bytes before = ReadBytes(dir / "radio.dat");

    // The channel file cannot be replaced (a folder stands in its place).
    fs::remove(dir / "radio.fre");
    // A folder named like the channel file makes replacing that file fail.
    fs::create_directory(dir / "radio.fre");
    AppendChannel(doc.Working.Channels, Channel(2, "013700000"));
    // After the failed save the document stays named and modified, and the data file keeps its old
    // bytes.
    EXPECT_FALSE(SaveConfig(doc, settings));
    EXPECT_TRUE(IsModified(doc, settings));
    EXPECT_FALSE(doc.Untitled);
    EXPECT_EQ(ReadBytes(dir / "radio.dat"), before);

    // A folder that does not exist: the untitled flag stays as it was.
    ConfigDocument fresh = FreshDocument(settings);
    AppendChannel(fresh.Working.Channels, Channel(2, "013700000"));
    fresh.FileName = (dir / "missing" / "x.dat").string();
    // A save into a missing folder fails; the document stays untitled and modified.
    EXPECT_FALSE(SaveConfig(fresh, settings));
    EXPECT_TRUE(fresh.Untitled);
    EXPECT_TRUE(IsModified(fresh, settings));
    // No temporary file is left behind by either failed save.
    for (auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos);
}

// Whichever step of a save fails or is the last before a kill, the data file and its channel
// file are afterwards the old pair or the new pair, never one of each.
TEST(DataFile, ThePairIsReplacedAsAUnit) {
    AppSettings settings;
    ConfigDocument older = FreshDocument(settings), newer = FreshDocument(settings);
    AppendChannel(older.Working.Channels, Channel(2, "013700000"));
    AppendChannel(older.Working.Channels, Channel(3, "013800000"));
    older.Working.Record.Options.PowerOnText.Assign("OLD");
    newer.Working.Record.Options.PowerOnText.Assign("NEW");
    struct Pair {
        Bytes dat, fre;
        bool operator==(const Pair&) const = default;
    };
    auto onDisk = [](const fs::path& dir) { return Pair{ReadBytes(dir / "radio.dat"), ReadBytes(dir / "radio.fre")}; };
    auto listing = [](const fs::path& dir) {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
        return names;
    };
    const std::set<std::string> justThePair = {"radio.dat", "radio.fre"};

    // A clean save, to count its calls.
    const fs::path clean = test::TempDir("datafile-unit-clean");
    older.FileName = newer.FileName = (clean / "radio.dat").string();
    ASSERT_TRUE(SaveConfig(older, settings));
    const Pair oldPair = onDisk(clean);
    test::FaultyFileCalls counting(0, false);
    // Counting mode (fail at 0, no kill) performs a full save through the injectable file calls
    // and records how many calls one save makes.
    ASSERT_TRUE(WriteFilesAtomically(ConfigFileContents(newer, settings), nullptr, counting));
    const Pair newPair = onDisk(clean);
    ASSERT_NE(oldPair.dat, newPair.dat);
    ASSERT_NE(oldPair.fre, newPair.fre);
    EXPECT_EQ(listing(clean), justThePair);

    for (bool kill : {false, true}) {
        // Every call position is tried, first as a reported failure and then as a kill that throws
        // Stopped out of the save.
        for (int at = 1; at <= counting.calls; ++at) {
            SCOPED_TRACE((kill ? "killed at call " : "call fails: ") + std::to_string(at));
            const fs::path dir = test::TempDir("datafile-unit");
            older.FileName = newer.FileName = (dir / "radio.dat").string();
            ASSERT_TRUE(SaveConfig(older, settings));
            test::FaultyFileCalls calls(at, kill);
            std::string failure;
            bool ok = false;
            try {
                ok = WriteFilesAtomically(ConfigFileContents(newer, settings), &failure, calls);
            } catch (const test::FaultyFileCalls::Stopped&) {
                ASSERT_TRUE(kill);
            }
            if (!kill) {
                // A failure is undone at once and says which file failed and why.
                EXPECT_EQ(onDisk(dir), ok ? newPair : oldPair);
                if (!ok) {
                    // The injected failure carries the no-space error text, which the message must
                    // include after the file's name.
                    EXPECT_NE(failure.find(": No space left on device"), std::string::npos) << failure;
                }
            }
            // The next open finds one pair or the other, and the next save leaves nothing behind.
            ConfigDocument opened = FreshDocument(settings);
            // Even after a kill, open must succeed and find a whole pair.
            ASSERT_TRUE(OpenConfig(dir / "radio.dat", opened, settings));
            const Pair found = onDisk(dir);
            EXPECT_TRUE(found == oldPair || found == newPair);
            // The power-on text tells which pair was read: OLD or NEW.
            EXPECT_EQ(opened.Working.Record.Options.PowerOnText.Raw().substr(0, 3), found == oldPair ? "OLD" : "NEW");
            ASSERT_TRUE(SaveConfig(newer, settings));
            // The next full save leaves just the pair in the folder.
            EXPECT_EQ(listing(dir), justThePair);
        }
    }

    // A rename the system refuses half-way (a folder stands where the data file goes): the
    // channel file is not replaced either.
    const fs::path dir = test::TempDir("datafile-unit-refused");
    older.FileName = newer.FileName = (dir / "radio.dat").string();
    ASSERT_TRUE(SaveConfig(older, settings));
    const Bytes oldFre = ReadBytes(dir / "radio.fre");
    fs::remove(dir / "radio.dat");
    // A non-empty folder where the data file goes makes replacing the data file fail, and the
    // message gives the path and the system's reason.
    fs::create_directories(dir / "radio.dat" / "inside");
    std::string failure;
    EXPECT_FALSE(SaveConfig(newer, settings, &failure));
    // The channel file, part of the same unit, keeps its old bytes.
    EXPECT_EQ(ReadBytes(dir / "radio.fre"), oldFre);
    EXPECT_EQ(failure, (dir / "radio.dat").string() + ": Is a directory");
}

TEST(DataFile, DamagedFilesAreRefusedAndChangeNothing) {
    auto dir = test::TempDir("datafile-damaged");
    AppSettings settings, englishSettings;
    ConfigDocument good = FreshDocument(settings);
    AppendChannel(good.Working.Channels, Channel(2, "013700000"));
    AppendChannel(good.Working.Channels, Channel(3, "013800000"));
    good.FileName = (dir / "good.dat").string();
    ASSERT_TRUE(SaveConfig(good, settings));
    const Bytes dat = ReadBytes(dir / "good.dat");
    const Bytes fre = ReadBytes(dir / "good.fre");

    // The message names the file of the pair and why, in the language's words.
    const AppPaths data(test::DataDir(), test::DataDir());
    LanguageTexts english(data, englishSettings);
    const auto text = [&english](int key) { return english.LanguageText(key); };
    const std::string badDat = (dir / "bad.dat").string(), badFre = (dir / "bad.fre").string();
    // 9794 is one byte short of 9795. The counts -1 and 201 fall outside 0 to 200. 323 bytes
    // cannot hold 3 × 108 = 324.
    struct Case { const char* what; Bytes dat, fre; std::string message; } cases[] = {
        {"short data file", Bytes(dat.begin(), dat.end() - 1), fre, badDat + ": 9794 bytes; a data file has 9795"},
        {"negative count", [&] { Bytes b = dat; PutI16(b, 6797, -1); return b; }(), fre,
         badDat + ": it says -1 channels; at most 200 can be"},
        {"count above 200", [&] { Bytes b = dat; PutI16(b, 6797, 201); return b; }(), fre,
         badDat + ": it says 201 channels; at most 200 can be"},
        {"short channel file", dat, Bytes(fre.begin(), fre.end() - 1),
         badFre + ": 323 bytes; the data file's 3 channels need 324"},
    };
    for (const auto& c : cases) {
        WriteBytes(dir / "bad.dat", c.dat);
        WriteBytes(dir / "bad.fre", c.fre);
        AppSettings s;
        // The band and channels here differ from the damaged file's, so any partial load would
        // show.
        s.BandIndex = 0;
        s.BandName = "144 - 147 MHz";
        ConfigDocument doc = FreshDocument(s);
        AppendChannel(doc.Working.Channels, Channel(9, "014500000"));
        const Bytes before = StoreConfigRecord(doc.Working);
        LoadProblem problem;
        EXPECT_FALSE(OpenConfig(dir / "bad.dat", doc, s, &problem)) << c.what;
        EXPECT_EQ(LoadProblemText(problem, text), c.message);
        // A refused open changes nothing: the record, the channel count, the name, the untitled
        // flag and the band all stay.
        EXPECT_EQ(StoreConfigRecord(doc.Working), before) << c.what;
        EXPECT_EQ(doc.Working.Channels.Count, 2) << c.what;
        EXPECT_EQ(doc.FileName, "new.dat") << c.what;
        EXPECT_TRUE(doc.Untitled) << c.what;
        EXPECT_EQ(s.BandIndex, 0) << c.what;
    }
    // A missing channel file is as damaged as a short one; bytes after the record are ignored.
    fs::remove(dir / "bad.fre");
    WriteBytes(dir / "bad.dat", dat);
    ConfigDocument doc = FreshDocument(settings);
    LoadProblem problem;
    EXPECT_FALSE(OpenConfig(dir / "bad.dat", doc, settings, &problem));
    EXPECT_EQ(LoadProblemText(problem, text), badFre + ": No such file or directory");
    Bytes longer = dat;
    // 100 extra bytes after the 9795-byte record are ignored, and the open succeeds.
    longer.resize(dat.size() + 100, 0xAB);
    WriteBytes(dir / "bad.dat", longer);
    WriteBytes(dir / "bad.fre", fre);
    EXPECT_TRUE(OpenConfig(dir / "bad.dat", doc, settings));
    EXPECT_EQ(doc.Working.Channels.Count, 3);
}

class FactoryFiles : public ::testing::Test {
protected:
    fs::path init = test::TempDir("factory-init");
    AppSettings settings;

    // A factory file: options and two channels that a new configuration may or may not keep.
    void WriteFactoryFile(const std::string& name, int band) {
        AppSettings s;
        s.BandIndex = static_cast<std::int16_t>(band);
        ConfigDocument d = FreshDocument(s);
        AppendChannel(d.Working.Channels, Channel(1, "014600000"));
        d.Working.Record.Options.PowerOnText.Assign("FACTORY");
        d.FileName = (init / name).string();
        ASSERT_TRUE(SaveConfig(d, s));
    }
};

TEST_F(FactoryFiles, NoInitFolderGivesBuiltInDefaults) {
    // With the init folder missing, the built-in defaults give one channel, 200, at 144 MHz, with
    // tones 20 and scan skip set.
    ConfigDocument doc = FreshDocument(settings, init / "absent");
    ASSERT_EQ(doc.Working.Channels.Count, 1);
    const ChannelRecord& vfo = doc.Working.Channels.Records[0];
    EXPECT_EQ(vfo.ChannelNo, 200);
    EXPECT_EQ(TrimFixed(vfo.RxFreq), "014400000");
    EXPECT_EQ(vfo.ToneACtcss, 20);
    EXPECT_EQ(vfo.ToneBCtcss, 20);
    EXPECT_EQ(vfo.ScanSkip, 1);
    EXPECT_EQ(TrimFixed(doc.Working.Record.Fm.Entries[99].Freq), "01000000");
    EXPECT_EQ(doc.FileName, "new.dat");
    EXPECT_TRUE(doc.Untitled);
    EXPECT_FALSE(IsModified(doc, settings));
}

TEST_F(FactoryFiles, BandFileChannelsKeptAtStartAndInitialisationNotOnFileNew) {
    WriteFactoryFile("WD-357_1.dat", 1);
    // Start-up and the initialise menu take both channels from the band's file, while File New
    // takes only its settings and keeps the default single channel.
    struct Case { NewConfigSource source; int channels; } cases[] = {
        {NewConfigSource::Startup, 2}, {NewConfigSource::InitMenu, 2}, {NewConfigSource::FileNew, 1}};
    for (const auto& c : cases) {
        ConfigDocument doc;
        // This leftover channel shows that NewConfiguration replaces the channels rather than
        // adding to them.
        AppendChannel(doc.Working.Channels, Channel(8, "014000000"));
        NewConfiguration(doc, settings, init, c.source);
        EXPECT_EQ(doc.Working.Channels.Count, c.channels);
        EXPECT_EQ(TrimFixed(doc.Working.Record.Options.PowerOnText), "FACTORY");
        // The loaded factory state becomes the baseline, so the document is not modified.
        EXPECT_FALSE(IsModified(doc, settings));
    }
}

TEST_F(FactoryFiles, FallbackGivesSettingsButNeverChannelsAndKeepsTheBand) {
    WriteFactoryFile("WD-357_1.dat", 1);
    // Band 0 has no file of its own, so the band-1 file is used as the fallback.
    settings.BandIndex = 0;
    settings.BandName = "144 - 147 MHz";
    settings.BandLowMHz = 144;
    settings.BandHighMHz = 147;
    ConfigDocument doc;
    NewConfiguration(doc, settings, init, NewConfigSource::Startup);
    // The fallback supplies its settings but not its channels, and the band stays 0 with edges 144
    // to 147.
    EXPECT_EQ(doc.Working.Channels.Count, 1);
    EXPECT_EQ(TrimFixed(doc.Working.Record.Options.PowerOnText), "FACTORY");
    EXPECT_EQ(settings.BandIndex, 0);
    EXPECT_EQ(settings.BandHighMHz, 147);
    EXPECT_FALSE(IsModified(doc, settings));

    // The band's own file wins over the fallback.
    WriteFactoryFile("WD-357_0.dat", 0);
    fs::remove(init / "WD-357_1.dat");
    // With WD-357_0.dat present and the fallback removed, band 0's own file brings its two
    // channels.
    NewConfiguration(doc, settings, init, NewConfigSource::Startup);
    EXPECT_EQ(doc.Working.Channels.Count, 2);
}

TEST_F(FactoryFiles, DamagedFactoryFileLeavesDefaults) {
    // 100 bytes is far short of 9795, so the file is refused and the defaults stay.
    WriteBytes(init / "WD-357_1.dat", Bytes(100, 0x55));
    ConfigDocument doc;
    NewConfiguration(doc, settings, init, NewConfigSource::Startup);
    EXPECT_EQ(doc.Working.Channels.Count, 1);
    EXPECT_EQ(TrimFixed(doc.Working.Record.Options.PowerOnText), TrimFixed(FreshDocument(settings).Working.Record.Options.PowerOnText));
    EXPECT_FALSE(IsModified(doc, settings));
}

TEST(TestData, GateNeedsTheExactMarker) {
    auto dir = test::TempDir("testdata-gate");
    // Only the exact marker, optionally followed by spaces, turns the gate on. Any other content,
    // extra characters after the marker, or a missing file leaves it off.
    struct Case { const char* what; std::string content; bool on; } cases[] = {
        {"marker", std::string(kDefaultTestDataMarker), true},
        {"marker and spaces", std::string(kDefaultTestDataMarker) + "      ", true},
        {"lower case", "wd-357_7214_service_unlockmarker", false},
        {"other text", "hello", false},
        {"marker then more", std::string(kDefaultTestDataMarker) + "X", false},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / "TestData.ini", std::ios::binary | std::ios::trunc) << c.content;
        EXPECT_EQ(TestDataGate(dir / "TestData.ini", kDefaultTestDataMarker), c.on) << c.what;
    }
    EXPECT_FALSE(TestDataGate(dir / "none.ini", kDefaultTestDataMarker));
    // The expected text is a parameter: the same file fails against another text, and a custom key
    // works when the file matches it.
    EXPECT_FALSE(TestDataGate(dir / "TestData.ini", "hello"));
    std::ofstream(dir / "TestData.ini", std::ios::binary | std::ios::trunc) << "custom-key";
    EXPECT_TRUE(TestDataGate(dir / "TestData.ini", "custom-key"));
}

TEST(TestData, TedFileTravelsWithTheDataFileInTestMode) {
    auto dir = test::TempDir("testdata-ted");
    AppSettings settings;
    settings.TestDataMode = true;
    ConfigDocument doc = FreshDocument(settings);
    // Test data is 16 bytes, and in test-data mode changing them makes the document modified.
    for (int i = 0; i < 16; ++i) doc.Working.TestData[i] = static_cast<std::uint8_t>(0x11 * i);
    EXPECT_TRUE(IsModified(doc, settings));
    doc.FileName = (dir / "radio.dat").string();
    ASSERT_TRUE(SaveConfig(doc, settings));
    // The .ted file sits beside the data file and holds exactly the 16 bytes.
    EXPECT_EQ(fs::file_size(dir / "radio.ted"), 16u);

    ConfigDocument other = FreshDocument(settings);
    ASSERT_TRUE(OpenConfig(dir / "radio.dat", other, settings));
    EXPECT_EQ(other.Working.TestData, doc.Working.TestData);

    std::array<std::uint8_t, 16> buf{};
    EXPECT_EQ(LoadTestDataFile(dir / "none.ted", buf), TestDataLoad::Missing);
    WriteBytes(dir / "short.ted", Bytes(5, 1));
    // A short file counts as Failed and leaves the buffer untouched, still all zero.
    EXPECT_EQ(LoadTestDataFile(dir / "short.ted", buf), TestDataLoad::Failed);
    EXPECT_EQ(buf, (std::array<std::uint8_t, 16>{}));
    ASSERT_TRUE(SaveTestDataFile(dir / "x.ted", doc.Working.TestData));
    EXPECT_EQ(LoadTestDataFile(dir / "x.ted", buf), TestDataLoad::Loaded);
    EXPECT_EQ(buf, doc.Working.TestData);

    // Outside test-data mode the bytes are neither compared nor written.
    AppSettings plain;
    ConfigDocument p = FreshDocument(plain);
    p.Working.TestData[0] = 9;
    EXPECT_FALSE(IsModified(p, plain));
}

}  // namespace
}  // namespace pq

namespace pq {
namespace {

// Drives File menu commands on a Document bound to the settings, with a scripted prompt supplying
// answers and file names.
class FileMenu : public ::testing::Test {
protected:
    std::filesystem::path dir = test::TempDir("file-menu");
    AppSettings settings;
    Document doc{settings};
    test::FakePrompt prompt;
    FileMenuEnv Env() {
        // Text lookup returns section:key, so messages show up as MSG:9001 or OTHER:9650. The init
        // folder does not exist, so new configurations use the built-in defaults.
        return {doc, settings, prompt, [](const std::string& s, const std::string& k) { return s + ":" + k; },
                dir / "no-init"};
    }
    void SetUp() override {
        // Each test starts from a fresh, unmodified default configuration, and looping tests call
        // SetUp again to reset.
        doc.Replace([this](ConfigDocument& d) {
            NewConfiguration(d, settings, dir / "no-init", NewConfigSource::Startup);
            return true;
        });
    }
    void Edit() {
        // One undoable edit that adds channel 4, leaving two channels and a modified document.
        doc.Edit({}, ChangeScope::Channel(4), [](Configuration& conf) {
            ChannelRecord c = BlankChannel(4);
            c.InUse = 1;
            c.RxFreq.Assign("014000000");
            AppendChannel(conf.Channels, c);
        });
    }
};

TEST_F(FileMenu, SaveOnUntitledAsksForANameAndSaveOnNamedAsksToOverwrite) {
    Edit();
    // The file dialog answers with a.dat, since saving an untitled document goes to Save As.
    prompt.files = {(dir / "a.dat").string()};
    EXPECT_TRUE(FileSave(Env()));
    EXPECT_TRUE(prompt.asked.empty());   // Save As asks no further question
    EXPECT_FALSE(doc.Untitled());
    EXPECT_FALSE(doc.IsModified());

    Edit();
    // Now that the document is named, Save asks about overwriting a.dat, and Cancel stops with the
    // changes still unsaved.
    prompt.answers = {Answer::Cancel};
    EXPECT_FALSE(FileSave(Env()));
    ASSERT_EQ(prompt.Texts(), std::vector<std::string>{"\"a.dat\"file will be Overwrite,Continue?"});
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(FileMenu, FailedSaveAsKeepsNameFlagsAndModifiedState) {
    Edit();
    // The folder does not exist, so writing fails.
    prompt.files = {(dir / "missing-folder" / "a.dat").string()};
    EXPECT_FALSE(FileSaveAs(Env()));
    // Which file failed, and the system's reason.
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"file error.\n" + (dir / "missing-folder" / "a.fre").string() +
                                                       ": No such file or directory"});
    EXPECT_EQ(doc.FileName(), "new.dat");
    EXPECT_TRUE(doc.Untitled());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(FileMenu, ReplacingCommandsStopWhenTheWantedSaveFails) {
    // The user answers Yes to saving, the save fails: New, Open and the save offer before a
    // read must not go on and throw the changes away.
    struct Case { const char* what; bool (*run)(const FileMenuEnv&); } cases[] = {
        {"new", &FileNew}, {"open", &FileOpen}, {"initialise", &FileInitialise}, {"offer", &OfferToSave}};
    for (const auto& c : cases) {
        SetUp();
        Edit();
        prompt.asked.clear();
        prompt.answers = {Answer::Yes};
        // The save takes the first name and fails; other.dat would serve a following open if the
        // command went on.
        prompt.files = {(dir / "missing-folder" / "a.dat").string(), (dir / "other.dat").string()};
        EXPECT_FALSE(c.run(Env())) << c.what;
        EXPECT_EQ(doc.Working().Channels.Count, 2) << c.what;
        EXPECT_TRUE(doc.IsModified()) << c.what;
        // The last message shown is the save error.
        EXPECT_EQ(prompt.Texts().back().rfind("file error.\n", 0), 0u) << c.what;
    }
}

TEST_F(FileMenu, SaveAsMakesTheNameADataFileName) {
    // .dat is appended unless the name already ends in .dat, in any case: cfg.txt becomes
    // cfg.txt.dat and v1.2 becomes v1.2.dat. The channel file takes the same stem with .fre.
    const struct {
        const char* typed;
        const char* data;
    } cases[] = {{"cfg", "cfg.dat"}, {"cfg.DAT", "cfg.DAT"}, {"cfg.txt", "cfg.txt.dat"}, {"v1.2", "v1.2.dat"}};
    for (const auto& c : cases) {
        const auto folder = test::TempDir(std::string("save-as-") + c.data);
        Edit();
        prompt.files = {(folder / c.typed).string()};
        ASSERT_TRUE(FileSaveAs(Env())) << c.typed;
        EXPECT_EQ(doc.FileName(), (folder / c.data).string());
        std::vector<std::string> written;
        for (const auto& e : std::filesystem::directory_iterator(folder)) written.push_back(e.path().filename().string());
        std::sort(written.begin(), written.end());
        const std::string data = c.data;
        // Exactly two files are written, the data file and its channel file, for example cfg.DAT
        // and cfg.fre.
        EXPECT_EQ(written, (std::vector<std::string>{data, data.substr(0, data.size() - 3) + "fre"})) << c.typed;
    }
}

TEST_F(FileMenu, SaveAsAsksBeforeReplacingThePairTheNameBecomes) {
    // "cfg" typed in the dialog is "cfg.dat" on disk: the dialog could not ask about it.
    WriteBytes(dir / "cfg.dat", Bytes{1, 2, 3});
    // An existing pair under the name that the typed cfg turns into.
    WriteBytes(dir / "cfg.fre", Bytes{4, 5});
    Edit();
    prompt.files = {(dir / "cfg").string()};
    // Cancel on the overwrite question leaves both files and the document as they were.
    prompt.answers = {Answer::Cancel};
    EXPECT_FALSE(FileSaveAs(Env()));
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"\"cfg.dat\"file will be Overwrite,Continue?"});
    EXPECT_EQ(ReadBytes(dir / "cfg.dat"), (Bytes{1, 2, 3}));
    EXPECT_EQ(ReadBytes(dir / "cfg.fre"), (Bytes{4, 5}));
    EXPECT_EQ(doc.FileName(), "new.dat");
    EXPECT_TRUE(doc.IsModified());

    prompt.asked.clear();
    prompt.files = {(dir / "cfg").string()};
    // Ok replaces the pair after exactly one question.
    prompt.answers = {Answer::Ok};
    EXPECT_TRUE(FileSaveAs(Env()));
    EXPECT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(doc.FileName(), (dir / "cfg.dat").string());
    EXPECT_EQ(ReadBytes(dir / "cfg.dat").size(), 9795u);
}

TEST_F(FileMenu, SaveDialogNamesAskOnlyAboutFilesTheDialogDidNotSee) {
    WriteBytes(dir / "old.cb", Bytes{7});
    WriteBytes(dir / "plain", Bytes{7});
    const struct {
        const char* typed;  // nullptr: the dialog was cancelled
        Answer answer;
        const char* result;  // nullptr: nothing is written
        bool asked;
    } cases[] = {
        {"old", Answer::Ok, "old.cb", true},
        {"old", Answer::Cancel, nullptr, true},
        {"old.cb", Answer::Cancel, "old.cb", false},  // the system's dialog asked about this name
        {"OLD.CB", Answer::Cancel, "OLD.CB", false},
        {"new", Answer::Cancel, "new.cb", false},
        {"plain", Answer::Cancel, "plain.cb", false},  // "plain" exists, "plain.cb" does not
        {nullptr, Answer::Ok, nullptr, false},
    };
    // The question comes only when the extension is added and the resulting name exists. old
    // becomes old.cb, which exists, so it asks. Names typed with .cb, in either case, were already
    // seen by the dialog. plain becomes plain.cb, which does not exist.
    for (const auto& c : cases) {
        prompt.asked.clear();
        prompt.answers = {c.answer};
        prompt.files = {c.typed ? std::optional<std::string>((dir / c.typed).string()) : std::nullopt};
        // Language 1, the dialog filter, and .cb as the extension to add.
        const auto chosen = AskSaveFileName(prompt, 1, "Book (*.cb)|*.cb", {}, ".cb");
        const std::string what = c.typed ? c.typed : "(cancelled)";
        EXPECT_EQ(chosen, c.result ? std::optional<std::string>((dir / c.result).string()) : std::nullopt) << what;
        EXPECT_EQ(prompt.asked.size(), c.asked ? 1u : 0u) << what;
    }
    // In the user's language, naming the file.
    prompt.asked.clear();
    prompt.files = {(dir / "old").string()};
    // Language 2 gives that language's built-in overwrite text after the quoted name.
    AskSaveFileName(prompt, 2, "Book (*.cb)|*.cb", {}, ".cb");
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"\"old.cb\"" + std::string(BuiltIn(BuiltInText::FileOverwrite, 2))});
}

TEST_F(FileMenu, CancelOnTheSaveQuestionStopsTheCommand) {
    struct Case { const char* what; bool (*run)(const FileMenuEnv&); } cases[] = {
        {"new", &FileNew}, {"open", &FileOpen}, {"initialise", &FileInitialise}, {"offer", &OfferToSave},
        {"exit", &OfferToSaveBeforeExit}};
    for (const auto& c : cases) {
        SetUp();
        Edit();
        prompt.asked.clear();
        prompt.answers = {Answer::Cancel};
        prompt.files = {(dir / "other.dat").string()};
        EXPECT_FALSE(c.run(Env())) << c.what;
        EXPECT_EQ(prompt.asked.size(), 1u) << c.what;
        // The save question offers Yes, No and Cancel, and Cancel stops each command with the work
        // untouched.
        EXPECT_EQ(prompt.asked[0].buttons, Buttons::YesNoCancel) << c.what;
        EXPECT_EQ(doc.Working().Channels.Count, 2) << c.what;
        EXPECT_TRUE(doc.IsModified()) << c.what;
    }
    // No goes on without saving; nothing to save asks nothing.
    prompt.asked.clear();
    prompt.answers = {Answer::No};
    // No goes on without saving.
    EXPECT_TRUE(OfferToSaveBeforeExit(Env()));
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"File has been modify,save it now?"});
    SetUp();
    prompt.asked.clear();
    // After SetUp nothing is modified, so no question is asked.
    EXPECT_TRUE(OfferToSaveBeforeExit(Env()));
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(FileMenu, NewAsksTwiceAndCancelKeepsEverything) {
    Edit();
    // No to the save question, then Cancel to the reset warning.
    prompt.answers = {Answer::No, Answer::Cancel};
    EXPECT_FALSE(FileNew(Env()));
    EXPECT_EQ(prompt.Texts(), (std::vector<std::string>{"MSG:9001", "All data will be reset."}));
    EXPECT_EQ(doc.Working().Channels.Count, 2);

    prompt.asked.clear();
    prompt.answers = {Answer::No, Answer::Ok};
    // Ok to the warning resets to the default single channel, unmodified.
    EXPECT_TRUE(FileNew(Env()));
    EXPECT_EQ(doc.Working().Channels.Count, 1);
    EXPECT_FALSE(doc.IsModified());

    // The initialisation command asks only the save question (here: nothing to save).
    prompt.asked.clear();
    EXPECT_TRUE(FileInitialise(Env()));
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(FileMenu, BandChangeAsksAsNewDoesAndIsOneUndoStep) {
    // A named file with unsaved work.
    prompt.files = {(dir / "cfg.dat").string()};
    // Names the document cfg.dat so Undo can be seen bringing the name back.
    ASSERT_TRUE(FileSaveAs(Env()));
    Edit();
    const Configuration before = doc.Working();

    // Cancel on either question keeps everything.
    for (const auto& answers : {std::deque<Answer>{Answer::Cancel}, std::deque<Answer>{Answer::No, Answer::Cancel}}) {
        prompt.asked.clear();
        prompt.answers = answers;
        EXPECT_FALSE(FileChangeBand(Env(), 0));
        EXPECT_EQ(prompt.Texts().size(), answers.size());
        EXPECT_EQ(prompt.Texts()[0], "MSG:9001");
        EXPECT_EQ(settings.BandIndex, 1);
        EXPECT_TRUE(SameConfiguration(doc.Working(), before));
        EXPECT_TRUE(doc.IsModified());
    }
    // The second question is the warning that the frequencies will be cleared, titled Warning.
    EXPECT_EQ(prompt.asked.back().text, "Frequency data will be cleared.");
    EXPECT_EQ(prompt.asked.back().title, "Warning");

    prompt.asked.clear();
    prompt.answers = {Answer::No, Answer::Ok};
    // No, then Ok: band 0 loads with its defaults as an untitled new.dat with one channel at 144
    // MHz.
    ASSERT_TRUE(FileChangeBand(Env(), 0));
    EXPECT_EQ(settings.BandIndex, 0);
    EXPECT_EQ(settings.BandName, "144 - 147 MHz");
    EXPECT_EQ(settings.BandLowMHz, 144.0);
    EXPECT_EQ(doc.Working().Channels.Count, 1);
    EXPECT_EQ(TrimFixed(doc.Working().Channels.Records[0].RxFreq), "014400000");
    EXPECT_TRUE(doc.Untitled());
    EXPECT_EQ(doc.FileName(), "new.dat");
    EXPECT_FALSE(doc.IsModified());
    // The whole change is one undo step, named with the new band.
    EXPECT_EQ(doc.UndoName(), (StepName{txt::kStepBandChange, "144 - 147 MHz"}));

    // Undo brings back the band, the unsaved work and the file it belongs to; Redo the change.
    doc.Undo();
    EXPECT_EQ(settings.BandIndex, 1);
    EXPECT_EQ(settings.BandName, "136 - 174 MHz");
    EXPECT_EQ(settings.BandLowMHz, 136.0);
    EXPECT_EQ(settings.BandHighMHz, 174.0);
    EXPECT_TRUE(SameConfiguration(doc.Working(), before));
    EXPECT_EQ(doc.FileName(), (dir / "cfg.dat").string());
    EXPECT_FALSE(doc.Untitled());
    EXPECT_TRUE(doc.IsModified());
    doc.Redo();
    EXPECT_EQ(settings.BandIndex, 0);
    EXPECT_EQ(doc.Working().Channels.Count, 1);
    EXPECT_EQ(doc.FileName(), "new.dat");
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(FileMenu, OpenOfADamagedFileKeepsTheWorkOnScreen) {
    Edit();
    // 10 bytes cannot be a data file.
    WriteBytes(dir / "bad.dat", Bytes(10, 0));
    prompt.answers = {Answer::No};
    prompt.files = {(dir / "bad.dat").string()};
    // No to saving, and then the open fails.
    EXPECT_FALSE(FileOpen(Env()));
    // The failure names the file and why (here the fixture's stand-in for the language text).
    EXPECT_EQ(prompt.Texts(), (std::vector<std::string>{"File has been modify,save it now?",
                                                        "file error.\n" + (dir / "bad.dat").string() + ": OTHER:9650"}));
    // The error shows with a critical icon, and the work on screen stays as it was.
    EXPECT_EQ(prompt.asked.back().icon, Icon::Critical);
    EXPECT_EQ(doc.Working().Channels.Count, 2);
    EXPECT_EQ(doc.FileName(), "new.dat");
}

}  // namespace
}  // namespace pq
