// Whole-file byte fixtures of a new configuration, byte preservation through Open and Save,
// and the wiring of every record comparison into the modified test.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "base/atomic_file.h"
#include "storage/config.h"
#include "storage/config_file.h"
#include "storage/new_config.h"
#include "support/test_paths.h"

namespace pq {
namespace {

namespace fs = std::filesystem;

// A byte image built field by field at absolute offsets.
struct Fixture {
    Bytes b;
    explicit Fixture(std::size_t n) : b(n, 0xAA) {}
    void I16(std::size_t at, int v) {
        b[at] = static_cast<std::uint8_t>(v & 0xFF);
        b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    }
    void U8(std::size_t at, int v) { b[at] = static_cast<std::uint8_t>(v); }
    void Raw(std::size_t at, std::initializer_list<int> v) {
        for (int x : v) b[at++] = static_cast<std::uint8_t>(x);
    }
    // The exact n bytes of a text field.
    void Text(std::size_t at, std::size_t n, std::string_view s) {
        ASSERT_EQ(s.size(), n);
        std::memcpy(b.data() + at, s.data(), n);
    }
    // An empty text in the stored form: one NUL, then spaces.
    void NulText(std::size_t at, std::size_t n) {
        b[at] = 0;
        std::memset(b.data() + at + 1, ' ', n - 1);
    }
    void Spaces(std::size_t at, std::size_t n) { std::memset(b.data() + at, ' ', n); }
    // A region the documentation leaves open: copied from what the program wrote.
    void Open(std::size_t at, std::size_t n, const Bytes& actual) {
        std::memcpy(b.data() + at, actual.data() + at, n);
    }
};

void WriteBytes(const fs::path& p, const Bytes& b) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The data file of a new configuration without factory files, every offset and value taken
// from the record tables by hand.
TEST(LayoutAudit, NewConfigurationDataFileBytes) {
    AppSettings settings;
    ConfigDocument doc;
    NewConfiguration(doc, settings, "/nonexistent-init", NewConfigSource::Startup);
    const Bytes dat = StoreConfigRecord(doc.Saved);
    ASSERT_EQ(dat.size(), 9795u);

    Fixture f(9795);
    f.I16(0, 1);  // band 136 - 174 MHz

    // DTMF settings at 2: memories, PTT-ID begin/end (24 + 2), kill and stun (14 + 2).
    std::size_t d = 2;
    for (int m = 0; m < 18; ++m, d += 26) {
        f.NulText(d, 24);
        f.I16(d + 24, 0);
    }
    for (int k = 0; k < 2; ++k, d += 16) {
        f.NulText(d, 14);
        f.I16(d + 14, 0);
    }
    ASSERT_EQ(d, 2u + 500);
    f.I16(502, 0);   // Ani
    f.I16(504, 1);   // SendTime
    f.I16(506, 3);   // PttIdMode
    f.I16(508, 3);   // IdLength
    f.Text(510, 5, std::string("000\0 ", 5));
    const int tail[] = {14, 10, 0, 20, 20, 0, 20, 10, 0};  // Separator .. SideTone
    for (int i = 0; i < 9; ++i) f.I16(515 + 2 * i, tail[i]);

    // 2-Tone header at 533: decode fields high byte first, tones A..D low byte first.
    f.Raw(533, {0x0C, 0x91, 0x24, 0x41, 0, 58, 72, 20, 52, 0, 0, 0,
                0x91, 0x0C, 0x41, 0x24, 0x79, 0x18, 0xD6, 0x4F, 5, 5, 10, 0});
    f.Open(557, 32 * 17, dat);  // the entries have no defaults

    // 5-Tone settings at 1101.
    f.Raw(1101, {0, 0, 0, 0, 7});
    f.Spaces(1106, 6);                              // IdCode
    f.Raw(1112, {0, 20, 20, 10, 20, 0, 20, 0, 0, 0, 0, 0, 13, 0});
    for (int i = 0; i < 8; ++i) {                   // info codes, 22 bytes from 1126
        const std::size_t at = 1126 + 22 * i;
        f.Raw(at, {0, 0, 0});
        f.Spaces(at + 3, 12);
        f.Open(at + 15, 7, dat);                    // InfoName survives a reset
    }
    f.Open(1302, 2 * 53, dat);                      // PTT-ID codes survive a reset
    for (int n = 0; n < 100; ++n) {                 // list codes, 53 bytes from 1408
        const std::size_t at = 1408 + 53 * n;
        f.Raw(at, {1, 0, 0, 0, 0, 7});
        f.Spaces(at + 6, 40);
        f.Open(at + 46, 7, dat);                    // CodeName survives a reset
    }

    // Function options at 6708: 28 zero integers and the power-on text.
    for (int i = 0; i < 28; ++i) f.I16(6708 + 2 * i, 0);
    f.Text(6764, 7, "Welcome");
    f.Raw(6771, {0, 0, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0});     // scan
    f.Raw(6785, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5});           // alert
    f.I16(6797, 1);                                              // channel count
    f.I16(6799, 0);
    for (int i = 0; i < 100; ++i) {                              // FM list
        const std::size_t at = 6801 + 12 * i;
        f.I16(at, i == 99 ? 100 : i);
        f.I16(at + 2, i == 99 ? 1 : 0);
        f.Text(at + 4, 8, i == 99 ? "01000000" : "00000000");
    }
    for (int k = 0; k < 128; ++k) {                              // communication book
        const std::size_t at = 8001 + 14 * k;
        f.I16(at, k);
        f.NulText(at + 2, 5);
        f.NulText(at + 7, 7);
    }
    f.I16(9793, 2);                                              // Voice

    for (std::size_t i = 0; i < dat.size(); ++i)
        ASSERT_EQ(dat[i], f.b[i]) << "data file offset " << i;

    // The channel file: the VFO channel alone.
    const Bytes fre = StoreChannelFile(doc.Saved.Channels);
    Fixture c(108);
    for (std::size_t at = 0; at < 108; at += 2) c.I16(at, 0);
    c.I16(0, 200);
    c.I16(2, 1);
    c.I16(4, 1);
    c.Text(6, 9, "014400000");
    c.Text(15, 9, "000000000");
    c.NulText(24, 7);
    c.I16(31, 0);
    c.I16(49, 0);    // TxPower
    c.I16(65, 20);   // ToneBCtcss
    c.I16(67, 20);   // ToneACtcss
    c.I16(101, 0);
    c.Text(103, 5, "00000");
    EXPECT_EQ(fre, c.b);
}

// A file from elsewhere keeps every byte of its record through Open and Save, whatever the
// fields hold, so exchanged files are not rewritten behind the user's back.
TEST(LayoutAudit, OpenThenSaveKeepsEveryByte) {
    const fs::path dir = test::TempDir("layout-audit-bytes");
    std::mt19937 rng(357);
    for (int round = 0; round < 4; ++round) {
        Bytes dat(9795), fre(3 * 108);
        for (auto& x : dat) x = static_cast<std::uint8_t>(rng());
        for (auto& x : fre) x = static_cast<std::uint8_t>(rng());
        dat[0] = static_cast<std::uint8_t>(round & 1);  // a known band
        dat[1] = 0;
        dat[6797] = 3;                                  // channel count
        dat[6798] = 0;
        WriteBytes(dir / "x.dat", dat);
        WriteBytes(dir / "x.fre", fre);

        AppSettings settings;
        ConfigDocument doc;
        NewConfiguration(doc, settings, dir / "no-init", NewConfigSource::Startup);
        ASSERT_TRUE(OpenConfig(dir / "x.dat", doc, settings));
        EXPECT_FALSE(IsModified(doc, settings));
        ASSERT_TRUE(SaveConfig(doc, settings));
        EXPECT_EQ(ReadWholeFile(dir / "x.dat").value_or(Bytes{}), dat) << round;
        EXPECT_EQ(ReadWholeFile(dir / "x.fre").value_or(Bytes{}), fre) << round;
    }
}

// Each step of the comparison reaches the modified test of the whole configuration, and the
// documented exceptions of each step stay silent there too.
TEST(LayoutAudit, EveryComparisonStepReachesIsModified) {
    AppSettings settings;
    settings.TestDataMode = true;
    ConfigDocument base;
    NewConfiguration(base, settings, "/nonexistent-init", NewConfigSource::Startup);
    ASSERT_FALSE(IsModified(base, settings));

    using Edit = std::function<void(ConfigRecord&, ConfigDocument&)>;
    struct Case {
        const char* what;
        Edit edit;
        bool modified;
    } cases[] = {
        {"channel Spare64, Spare80, RadioByte27",
         [](ConfigRecord&, ConfigDocument& d) {
             auto& c = d.Working.Channels.Records[0];
             c.Spare64 = 1;
             c.Spare80 = 1;
             c.RadioByte27 = 0x5A;
         }, false},
        {"channel TxPower", [](ConfigRecord&, ConfigDocument& d) { d.Working.Channels.Records[0].TxPower = 2; }, true},
        {"channel count", [](ConfigRecord&, ConfigDocument& d) { d.Working.Channels.Count = 0; }, true},
        {"DTMF decode response", [](ConfigRecord& r, ConfigDocument&) { r.Dtmf.DecodeResponse = 2; }, false},
        {"DTMF send time", [](ConfigRecord& r, ConfigDocument&) { r.Dtmf.SendTime = 4; }, true},
        {"DTMF kill code", [](ConfigRecord& r, ConfigDocument&) { r.Dtmf.KillCode.Length = 2; }, true},
        {"2-Tone tone A (header bytes 12-13)", [](ConfigRecord& r, ConfigDocument&) { r.TwoTone.ToneA = 3000; }, false},
        {"2-Tone decode sequence", [](ConfigRecord& r, ConfigDocument&) { r.TwoTone.DecodeSequence = 4; }, true},
        {"2-Tone entry divider 1", [](ConfigRecord& r, ConfigDocument&) { r.TwoTone.Entries[31].Divider1 = 600; }, true},
        {"2-Tone entry name", [](ConfigRecord& r, ConfigDocument&) { r.TwoTone.Entries[31].Name.Assign("X"); }, false},
        {"5-Tone own ID standard", [](ConfigRecord& r, ConfigDocument&) { r.FiveTone.IdStandard = 3; }, true},
        {"5-Tone list empty flag", [](ConfigRecord& r, ConfigDocument&) { r.FiveTone.CodeList[7].EmptyFlag = 0; }, false},
        {"5-Tone info name", [](ConfigRecord& r, ConfigDocument&) { r.FiveTone.InfoCodes[7].InfoName.Assign("N"); }, true},
        {"option field", [](ConfigRecord& r, ConfigDocument&) { r.Options.Option1708 = 1; }, true},
        {"5-Tone own ID while IdLength is 0", [](ConfigRecord& r, ConfigDocument&) { r.FiveTone.IdCode.Assign("12345"); }, false},
        {"power-on text", [](ConfigRecord& r, ConfigDocument&) { r.Options.PowerOnText.Assign("Hello"); }, true},
        {"book ID", [](ConfigRecord& r, ConfigDocument&) { r.Book.Entries[0].CallId.Assign("1"); }, true},
        {"book name padding", [](ConfigRecord& r, ConfigDocument&) { r.Book.Entries[0].Name.Assign(""); }, false},
        {"scan wait time", [](ConfigRecord& r, ConfigDocument&) { r.Scan.WaitTime = 2; }, true},
        {"alert lone-worker time", [](ConfigRecord& r, ConfigDocument&) { r.Alert.LoneWorkerTime = 6; }, true},
        {"reserved word", [](ConfigRecord& r, ConfigDocument&) { r.Reserved = 1; }, false},
        {"test data byte", [](ConfigRecord&, ConfigDocument& d) { d.Working.TestData[15] = 1; }, true},
    };
    for (const auto& c : cases) {
        ConfigDocument d = base;
        c.edit(d.Working.Record, d);
        EXPECT_EQ(IsModified(d, settings), c.modified) << c.what;
    }
}

// A new configuration keeps the whole band state, edges included, even when the factory file
// it reads belongs to another band: a radio of an unknown band code leaves the edges it found.
TEST(LayoutAudit, NewConfigurationKeepsTheBandEdges) {
    const fs::path init = test::TempDir("layout-audit-init");
    {
        AppSettings s;  // a fallback file of band 1 (136 - 174 MHz)
        ConfigDocument d;
        NewConfiguration(d, s, init / "none", NewConfigSource::Startup);
        d.Working.Record.Options.PowerOnText.Assign("FACTORY");
        d.FileName = (init / kFactoryFallbackFile).string();
        ASSERT_TRUE(SaveConfig(d, s));
    }
    AppSettings settings;
    settings.BandIndex = 7;
    settings.BandName.clear();
    settings.BandLowMHz = 144;
    settings.BandHighMHz = 147;
    ConfigDocument doc;
    NewConfiguration(doc, settings, init, NewConfigSource::FileNew);
    EXPECT_EQ(TrimFixed(doc.Working.Record.Options.PowerOnText), "FACTORY");
    EXPECT_EQ(settings.BandIndex, 7);
    EXPECT_EQ(settings.BandName, "");
    EXPECT_EQ(settings.BandLowMHz, 144);
    EXPECT_EQ(settings.BandHighMHz, 147);
    // The VFO channel sits in the middle of that band: int(144 + 147) / 2 = 145.5 MHz.
    EXPECT_EQ(doc.Working.Channels.Records[0].RxFreq.Raw(), "014550000");
    EXPECT_FALSE(IsModified(doc, settings));
}

}  // namespace
}  // namespace pq
