// The encode and decode chains of a radio write and read, over whole configurations.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "codec/chains.h"
#include "lang/codepage.h"
#include "convert/number_text.h"
#include "model/stored_text.h"
#include "storage/config_file.h"
#include "storage/new_config.h"
#include "support/image_regions.h"
#include "support/link_harness.h"
#include "support/random_config.h"
#include "support/test_paths.h"

namespace pq {
namespace {

using test::ImageRange;
using test::RandomConfiguration;

constexpr std::size_t kWriteFirst = 0x0100;   // a write sends 0x0100-0x3FFF

// Everything any decoder may look at: the identity record and every region a write sends.
const std::vector<ImageRange> kDecodedRanges = {
    {0x0010, 0x0100},                                                      // identity
    {0x0100, 0x0119}, {0x0120, 0x0139}, {0x02C0, 0x02E0}, {0x03F0, 0x03FD},  // channel bitmaps, VFO, FM bitmap
    {0x0600, 0x09E3}, {0x2000, 0x38E0}, {0x3900, 0x3904}, {0x3910, 0x3A9C},  // PTT IDs, channels, FM
    {0x0220, 0x023E}, {0x03E0, 0x03E7},                                    // options, power-on text
    {0x02E0, 0x0300}, {0x0340, 0x035D}, {0x0400, 0x0500},                  // DTMF
    {0x0300, 0x0318}, {0x0380, 0x0384}, {0x0B00, 0x0D00},                  // 2-Tone
    {0x0320, 0x0334}, {0x0360, 0x0380}, {0x0390, 0x039D}, {0x0500, 0x0600}, {0x0D00, 0x1980},  // 5-Tone
    {0x1980, 0x2000},                                                      // book
    {0x03A0, 0x03AD}, {0x03B0, 0x03BE},                                    // alert, scan
};

RadioImage ResetImage() {
    RadioImage img;
    img.Reset();
    return img;
}

// What failed, for a test's message.
std::string Why(const EncodeResult& r) { return r ? std::string() : EncodeFailureText(r.Failure(), {}, kCodePageWestern); }

RadioImage Encoded(const Configuration& c) {
    RadioImage img = ResetImage();
    const EncodeResult r = EncodeAll(c, img, kCodePageWestern);
    EXPECT_TRUE(r) << Why(r);
    return img;
}

// First address from 0x0100 on where the two differ, or 0 when none does.
std::size_t FirstWrittenDifference(const RadioImage& a, const RadioImage& b) {
    for (std::size_t addr = kWriteFirst; addr < RadioImage::kSize; ++addr)
        if (a[addr] != b[addr]) return addr;
    return 0;
}

// The radio does not hold these fields: a read leaves them as the record it decodes over held them.
void CarryOverUnheld(const Configuration& from, Configuration& to) {
    to.Record.BandIndex = from.Record.BandIndex;
    to.Record.Reserved = from.Record.Reserved;
    to.TestData = from.TestData;
    to.Record.Options.Option1706 = from.Record.Options.Option1706;
    to.Record.Options.Option1708 = from.Record.Options.Option1708;
    to.Record.Options.Option1715 = from.Record.Options.Option1715;
    to.Record.Dtmf.PttIdMode = from.Record.Dtmf.PttIdMode;
    FiveToneSettings& f = to.Record.FiveTone;
    const FiveToneSettings& g = from.Record.FiveTone;
    for (auto [d, s] : {std::pair{&f.PttIdBegin, &g.PttIdBegin}, std::pair{&f.PttIdEnd, &g.PttIdEnd}}) {
        d->CodeSpare = s->CodeSpare;
        d->EmptyFlag = s->EmptyFlag;
        d->CodeName = s->CodeName;
    }
    for (int n = 0; n < FiveToneSettings::kCodeCount; ++n) f.CodeList[n].CodeSpare = g.CodeList[n].CodeSpare;
    for (int i = 0; i < to.Channels.Count; ++i) {
        ChannelRecord& c = to.Channels.Records[i];
        const int place = FindChannel(from.Channels, c.ChannelNo);
        if (place < 0) continue;
        const ChannelRecord& s = from.Channels.Records[place];
        c.SignalRelation = s.SignalRelation;
        c.PttId = s.PttId;
        c.ExtraDisplay = s.ExtraDisplay;
        c.Spare68 = s.Spare68;
        c.Spare70 = s.Spare70;
        c.Spare84 = s.Spare84;
        c.Spare100 = s.Spare100;
        if (c.ChannelNo == VfoChannelNo) c.PttIdCode = s.PttIdCode;
    }
}

// ConfigsEqual with `back` as the working copy and `want` as the saved one.
bool SameConfiguration(const Configuration& back, const Configuration& want) {
    ConfigDocument doc;
    doc.Working = back;
    doc.Saved = want;
    AppSettings settings;
    settings.BandIndex = want.Record.BandIndex;
    return ConfigsEqual(doc, settings);
}

// ---- order and names ------------------------------------------------------------------------

TEST(Chains, StepsRunInTheRadioOrder) {
    Configuration c;
    IdentityRecord id;
    struct Want {
        const char* name;
        bool always;
    };
    const std::vector<Want> encoders = {
        {"SetCommDataByScan", true},    {"SetCommDataByAlert", true},  {"SetCommDataByFrequency", true},
        {"SetCommDataByOption", false}, {"SetCommDataBy5Tone", false}, {"SetCommDataBy2Tone", false},
        {"SetCommDataByDTMF", false},   {"SetCommDataByDTMFCommuBook", false}};
    const auto steps = WriteEncoders(c, kCodePageWestern);
    ASSERT_EQ(steps.size(), encoders.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].name, encoders[i].name) << i;
        EXPECT_EQ(steps[i].runsAfterFailure, encoders[i].always) << steps[i].name;
    }

    const std::vector<std::string> decoders = {
        "GetCommDataByFrequency", "GetCommDataByScan", "GetCommDataByAlert", "GetCommDataByIdentity",
        "GetCommDataByOption",    "GetCommDataBy5Tone", "GetCommDataBy2Tone", "GetCommDataByDTMF",
        "GetCommDataByDTMFCommuBook"};
    std::vector<std::string> names;
    for (const auto& s : ReadDecoders(c, &id)) names.push_back(s.name);
    EXPECT_EQ(names, decoders);

    std::vector<std::string> withoutIdentity = decoders;
    withoutIdentity.erase(withoutIdentity.begin() + 3);
    names.clear();
    for (const auto& s : ReadDecoders(c, nullptr)) names.push_back(s.name);
    EXPECT_EQ(names, withoutIdentity);
}

// The steps read the configuration when they run, so a chain built once follows later edits.
TEST(Chains, StepsSeeTheConfigurationAsItIsWhenTheyRun) {
    Configuration c;
    const auto steps = WriteEncoders(c, kCodePageWestern);
    c.Record.Scan.ScanMode = 7;
    RadioImage img = ResetImage();
    ASSERT_TRUE(steps[0].run(img));
    EXPECT_EQ(img[0x3B0], 7);
}

// ---- round trips ----------------------------------------------------------------------------

TEST(Chains, RandomConfigurationsComeBackFromTheImage) {
    std::mt19937 rng(4401);
    for (int round = 0; round < 300; ++round) {
        const Configuration original = RandomConfiguration(rng);
        const RadioImage img = Encoded(original);

        // Decode over a different configuration, as a read does over whatever was open.
        Configuration back = RandomConfiguration(rng);
        IdentityRecord id;
        DecodeAll(img, back, &id);
        CarryOverUnheld(original, back);

        Configuration want = original;
        for (int i = 0; i < want.Channels.Count; ++i)
            want.Channels.Records[i] = test::ChannelAfterRadio(want.Channels.Records[i]);
        ASSERT_TRUE(SameConfiguration(back, want)) << "round " << round;
        // Compared whole as well, entry numbers included.
        ASSERT_EQ(back.Record.Fm, want.Record.Fm) << "round " << round;
        // Channels come back in number order, the VFO last.
        for (int i = 1; i < back.Channels.Count; ++i)
            ASSERT_LT(back.Channels.Records[i - 1].ChannelNo, back.Channels.Records[i].ChannelNo);
    }
}

TEST(Chains, AnEncodedImageReproducesItselfInEveryWrittenByte) {
    std::mt19937 rng(4402);
    for (int round = 0; round < 300; ++round) {
        const RadioImage first = Encoded(RandomConfiguration(rng));
        Configuration back = RandomConfiguration(rng);
        DecodeAll(first, back);
        const RadioImage second = Encoded(back);
        ASSERT_EQ(FirstWrittenDifference(first, second), 0u) << "round " << round;
    }
}

// ---- arbitrary images -----------------------------------------------------------------------

// Random bytes shaped like a radio's memory: decimal digits where frequencies go, so that many
// channels, the VFO and FM entries get through; 5-Tone code lengths within their slots half
// the time, so that codes are read.
RadioImage RadioLikeImage(std::mt19937& rng) {
    RadioImage img = test::RandomImage(rng);
    auto bcd = [&] { return static_cast<std::uint8_t>(rng() % 10 * 16 + rng() % 10); };
    for (std::size_t a = 0x2000; a < 0x38E0; a += 32)
        for (int k = 0; k < 8; ++k) img[a + k] = bcd();
    for (int k = 0; k < 8; ++k) img[0x02C0 + k] = bcd();
    for (std::size_t a = 0x3900; a < 0x3A9C; ++a) img[a] = bcd();
    if (rng() % 2) {
        for (std::size_t slot : {0x360, 0x370}) img[slot + 2] = static_cast<std::uint8_t>(rng() % 25);
        for (std::size_t slot = 0x500; slot < 0x600; slot += 32) img[slot + 2] = static_cast<std::uint8_t>(rng() % 13);
        for (std::size_t slot = 0xD00; slot < 0x1980; slot += 32) img[slot + 2] = static_cast<std::uint8_t>(rng() % 41);
    }
    return img;
}

TEST(Chains, DecodersTakeAnyImageAndReadOnlyTheirRegions) {
    std::mt19937 rng(4403);
    for (int round = 0; round < 200; ++round) {
        const RadioImage img = round % 2 ? RadioLikeImage(rng) : test::RandomImage(rng);
        const RadioImage asRead = img;
        Configuration c;
        IdentityRecord id;
        ASSERT_NO_THROW(DecodeAll(img, c, &id)) << round;
        ASSERT_EQ(FirstWrittenDifference(img, asRead), 0u);
        ASSERT_GE(c.Channels.Count, 0);
        ASSERT_LE(c.Channels.Count, kMaxChannels);

        // Nothing outside the decoders' regions makes a difference.
        const RadioImage other = test::ScrambleOutside(img, kDecodedRanges, rng);
        Configuration c2;
        IdentityRecord id2;
        DecodeAll(other, c2, &id2);
        ASSERT_TRUE(SameConfiguration(c2, c)) << round;
        ASSERT_EQ(c2.Record.Fm, c.Record.Fm);
        ASSERT_EQ(id2, id);
    }
}

TEST(Chains, WhatWasReadCanBeWrittenBackAndReadsTheSame) {
    std::mt19937 rng(4404);
    for (int round = 0; round < 200; ++round) {
        const RadioImage img = RadioLikeImage(rng);
        Configuration c;
        DecodeAll(img, c);

        RadioImage out = ResetImage();
        const EncodeResult r = EncodeAll(c, out, kCodePageWestern);
        ASSERT_TRUE(r) << "round " << round << ": " << Why(r);
        Configuration again = c;
        DecodeAll(out, again);

        ASSERT_TRUE(SameConfiguration(again, c)) << round;
        ASSERT_EQ(again.Record.Fm, c.Record.Fm) << round;
    }
}

// Memory as a new or reset radio may hold it. Whatever the program reads it can write back, and
// the radio then reads the same; erased 5-Tone codes (length 0xFF) read as no code.
TEST(Chains, ErasedOrZeroMemoryReadsBackTheSameAfterAWrite) {
    auto erased = [](std::vector<ImageRange> ranges) {
        RadioImage img = ResetImage();
        for (const auto& r : ranges)
            for (std::size_t a = r.first; a < r.end; ++a) img[a] = 0xFF;
        return img;
    };
    RadioImage zeros;
    zeros.bytes.fill(0);
    const std::vector<std::pair<const char*, RadioImage>> images = {
        {"erased from 0x0100", erased({{0x0100, RadioImage::kSize}})},
        {"all zero", zeros},
        {"5-Tone regions erased", erased({{0x0320, 0x0334}, {0x0360, 0x0380}, {0x0390, 0x039D}, {0x0500, 0x0600},
                                           {0x0D00, 0x1580}})},
    };
    for (const auto& [what, img] : images) {
        SCOPED_TRACE(what);
        ConfigDocument doc;
        AppSettings settings;
        NewConfiguration(doc, settings, test::DataDir() / "Init", NewConfigSource::Startup);
        Configuration read = doc.Working;
        DecodeAll(img, read);

        RadioImage out = ResetImage();
        const EncodeResult r = EncodeAll(read, out, kCodePageWestern);
        ASSERT_TRUE(r) << Why(r);
        Configuration again = read;
        DecodeAll(out, again);
        EXPECT_TRUE(SameConfiguration(again, read));
        EXPECT_EQ(again.Record.FiveTone, read.Record.FiveTone);
        EXPECT_EQ(again.Record.Book, read.Record.Book);
    }
}

TEST(Chains, AnyReadImageCanBeWrittenBack) {
    std::mt19937 rng(4409);
    for (int round = 0; round < 300; ++round) {
        const RadioImage img = test::RandomImage(rng);
        Configuration c;
        DecodeAll(img, c);
        RadioImage out = ResetImage();
        const EncodeResult r = EncodeAll(c, out, kCodePageWestern);
        ASSERT_TRUE(r) << "round " << round << ": " << Why(r);
    }
}

// ---- failures -------------------------------------------------------------------------------

struct FailureCase {
    const char* failing;
    std::function<void(Configuration&)> spoil;
};

TEST(Chains, AFailingEncoderStopsTheStepsAfterItAndIsNamed) {
    const std::vector<FailureCase> cases = {
        {"SetCommDataByFrequency", [](Configuration& c) { c.Channels.Records[0].DtmfCodeNo = 16; }},
        {"SetCommDataByOption", [](Configuration& c) { c.Record.Options.Option1702 = 256; }},
        {"SetCommDataBy5Tone", [](Configuration& c) { c.Record.FiveTone.IdCode.Assign("12A45"); }},
        {"SetCommDataByDTMF", [](Configuration& c) { c.Record.Dtmf.Memory[0] = {StoredText<24>("12G"), 3}; }},
    };
    // A region each conditional encoder always writes to something other than its reset value.
    const std::vector<std::pair<std::string, std::size_t>> marks = {
        {"SetCommDataByOption", 0x3E0},        // power-on text
        {"SetCommDataBy5Tone", 0x325},         // first digit of the own ID
        {"SetCommDataBy2Tone", 0x380},         // entry bitmap (entry 0 in use)
        {"SetCommDataByDTMF", 0x2E0},          // separator, 10..15
        {"SetCommDataByDTMFCommuBook", 0x1C00},  // first name
    };

    std::mt19937 rng(4405);
    for (const auto& fc : cases) {
        SCOPED_TRACE(fc.failing);
        Configuration c = RandomConfiguration(rng);
        c.Record.Options.PowerOnText = StoredText<7>("HELLO");
        c.Record.FiveTone.IdCode.Assign("12345");
        c.Record.TwoTone.Entries[0].Empty = 0;
        c.Record.Dtmf.OwnId = StoredText<5>("987");
        c.Record.Dtmf.IdLength = 3;
        c.Record.Book.Entries[0].Name = StoredText<7>("BOB");
        c.Record.Scan.ScanMode = 9;
        c.Record.Alert.AlarmType = 3;
        fc.spoil(c);

        RadioImage img = ResetImage();
        const EncodeResult r = EncodeAll(c, img, kCodePageWestern);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.Failure().step, fc.failing);
        // Scan and alert ran before anything could fail.
        EXPECT_EQ(img[0x3B0], 9);
        EXPECT_EQ(img[0x3A0], 3);
        // Conditional steps before the failing one ran, those after it did not (what the
        // failing one itself wrote before giving up does not matter).
        const RadioImage reset = ResetImage();
        bool afterFailure = std::string(fc.failing) == "SetCommDataByFrequency";
        for (const auto& [name, addr] : marks) {
            if (name == fc.failing) {
                afterFailure = true;
                continue;
            }
            if (afterFailure) EXPECT_EQ(img[addr], reset[addr]) << name << " ran";
            else EXPECT_NE(img[addr], reset[addr]) << name << " did not run";
        }
    }
}

// The radio shows one byte as one character: under code page 936 every text that goes to it
// byte by byte refuses a two-byte character (GBK "中" = D6 D0); under 1252 the same bytes are
// two characters and go as they are.
TEST(Chains, EveryOneBytePerCharacterTextRefusesATwoByteCharacter) {
    const std::string wide = "A\xD6\xD0";
    const std::vector<FailureCase> cases = {
        {"SetCommDataByFrequency", [&](Configuration& c) { c.Channels.Records[0].Name.Assign(wide); }},
        {"SetCommDataByOption", [&](Configuration& c) { c.Record.Options.PowerOnText.Assign(wide); }},
        {"SetCommDataBy5Tone", [&](Configuration& c) { c.Record.FiveTone.InfoCodes[7].InfoName.Assign(wide); }},
        {"SetCommDataBy5Tone", [&](Configuration& c) { c.Record.FiveTone.CodeList[99].CodeName.Assign(wide); }},
        {"SetCommDataBy2Tone", [&](Configuration& c) { c.Record.TwoTone.Entries[31].Name.Assign(wide); }},
        {"SetCommDataByDTMFCommuBook", [&](Configuration& c) { c.Record.Book.Entries[127].Name.Assign(wide); }},
    };
    std::mt19937 rng(4406);
    const Configuration plain = [&] {
        Configuration c = RandomConfiguration(rng);
        // Every text ASCII, so that only the spoiled one holds a two-byte character.
        auto ascii = [](auto& text) { for (auto& b : text.b) b &= 0x7F; };
        for (int i = 0; i < c.Channels.Count; ++i) ascii(c.Channels.Records[i].Name);
        ascii(c.Record.Options.PowerOnText);
        for (auto& e : c.Record.FiveTone.InfoCodes) ascii(e.InfoName);
        for (auto& e : c.Record.FiveTone.CodeList) ascii(e.CodeName);
        for (auto& e : c.Record.TwoTone.Entries) ascii(e.Name);
        for (auto& e : c.Record.Book.Entries) ascii(e.Name);
        return c;
    }();
    {
        RadioImage img = ResetImage();
        const EncodeResult r = EncodeAll(plain, img, kCodePageChinese);
        ASSERT_TRUE(r) << Why(r);
    }
    for (const auto& fc : cases) {
        SCOPED_TRACE(fc.failing);
        Configuration c = plain;
        ASSERT_GT(c.Channels.Count, 0);
        fc.spoil(c);
        RadioImage img = ResetImage();
        const EncodeResult chinese = EncodeAll(c, img, kCodePageChinese);
        ASSERT_FALSE(chinese);
        EXPECT_EQ(chinese.Failure().step, fc.failing);
        EXPECT_EQ(chinese.Failure().problem, EncodeProblem::TwoByteCharacter);
        EXPECT_EQ(chinese.Failure().character, "\xD6\xD0");
        img = ResetImage();
        const EncodeResult western = EncodeAll(c, img, kCodePageWestern);
        EXPECT_TRUE(western) << Why(western);
    }
}

// ---- through the session --------------------------------------------------------------------

TEST(ChainsSession, AFailingEncoderShowsItsNameAndSendsNothing) {
    test::LinkHarness h;
    std::mt19937 rng(4406);
    ConfigDocument doc;
    doc.Working = RandomConfiguration(rng);
    ASSERT_GT(doc.Working.Channels.Count, 0);
    ChannelRecord& first = doc.Working.Channels.Records[0];
    first.DtmfCodeNo = 16;
    h.session.SetChains(RadioChains(doc.Working, h.identity, kCodePageWestern));
    EXPECT_FALSE(h.session.StartWrite());
    const EncodeFailure want{"SetCommDataByFrequency", EncodeRecord::Channel, first.ChannelNo, "DtmfCodeNo",
                             EncodeProblem::OutOfRange, "16", {}, 0, 15};
    const std::string message = EncodeFailureText(want, test::TestLanguageText, kCodePageWestern);
    EXPECT_EQ(message.substr(0, message.find('\n')), "SetCommDataByFrequencyError");
    const auto asked = h.Asked();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), message);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), message), 1);
    EXPECT_TRUE(h.port.written.empty());
    EXPECT_FALSE(h.session.Busy());
}

// The program's pieces end to end: read a radio into a configuration, save it, open it afresh
// and write it to a second radio, which then holds what the first one did.
TEST(ChainsSession, ReadSaveOpenWriteCopiesOneRadioToAnother) {
    std::mt19937 rng(4407);
    const Configuration source = RandomConfiguration(rng);
    const RadioImage sourceImage = Encoded(source);

    test::LinkHarness first;
    std::copy(sourceImage.bytes.begin(), sourceImage.bytes.end(), first.radio.memory.begin());
    for (std::size_t a = 0; a < 0x10; ++a) first.radio.memory[a] = static_cast<std::uint8_t>(rng());
    const std::string serial = "SN0042";
    std::copy(serial.begin(), serial.end(), first.radio.memory.begin() + 0x20);

    ConfigDocument doc;
    AppSettings& settings = first.settings;
    NewConfiguration(doc, settings, test::DataDir() / "Init", NewConfigSource::Startup);
    first.session.SetChains(RadioChains(doc.Working, first.identity, kCodePageWestern));
    SessionHooks hooks;
    hooks.readCompleted = [&] { AfterRadioRead(doc, settings); };
    hooks.finished = [&](SessionMode, bool ok) { first.result = ok; };
    first.session.SetHooks(hooks);

    ASSERT_TRUE(first.session.StartRead());
    ASSERT_TRUE(first.Run());
    ASSERT_EQ(first.result, true);
    EXPECT_EQ(TrimFixed(first.identity.SerialNumber), serial);
    EXPECT_TRUE(doc.Untitled);
    EXPECT_EQ(doc.FileName, "new.dat");
    EXPECT_FALSE(IsModified(doc, settings));
    EXPECT_EQ(doc.Working.Channels.Count, source.Channels.Count);

    const auto dir = test::TempDir("chains-e2e");
    doc.FileName = (dir / "radio.dat").string();
    ASSERT_TRUE(SaveConfig(doc, settings));

    test::LinkHarness second;
    second.FillRadioMemory(4408);
    ConfigDocument opened;
    ASSERT_TRUE(OpenConfig(dir / "radio.dat", opened, second.settings));
    second.session.SetChains(RadioChains(opened.Working, second.identity, kCodePageWestern));
    ASSERT_TRUE(second.session.StartWrite());
    ASSERT_TRUE(second.Run());
    ASSERT_EQ(second.result, true);

    EXPECT_EQ(second.radio.stats.blockWrites, kWriteTransfer.Blocks());
    for (std::size_t a = kWriteFirst; a < RadioImage::kSize; ++a)
        ASSERT_EQ(second.radio.memory[a], first.radio.memory[a]) << "address 0x" << std::hex << a;
}

}  // namespace
}  // namespace pq
