/*
 * Checks TwoToneSettings on its own: its 568-byte data-file form through Load and Store, the
 * header defaults from ResetTwoToneSettings, which fields TwoToneSettingsEqual compares, how a
 * 2-Tone reference is repaired, and the tone-to-divider arithmetic used when a decode sequence or
 * an entry tone is set. The fixture is built byte by byte, so Load and Store are checked against
 * the same buffer in both directions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/two_tone.h"

namespace pq {

TEST(TwoToneSettings, DiskLayoutFixture) {
    // Written by hand from the data-file layout: 24-byte header, then 32 entries of 17 bytes.
    std::vector<std::uint8_t> disk(568, 0);
    const std::uint8_t header[24] = {
        0x12, 0x34,  // DecodeTone1, high first
        0x56, 0x78,  // DecodeTone2, high first
        5,           // DecodeSequence
        0x14, 0x33,  // DecodeDivider1 5171, high first
        0x09, 0x2C,  // DecodeDivider2 2348, high first
        250,         // Option60307
        2,           // Option60050
        1,           // SideTone
        0x91, 0x0C,  // ToneA 3217, low first
        0x41, 0x24,  // ToneB 9281
        0x79, 0x18,  // ToneC 6265
        0xD6, 0x4F,  // ToneD 20438
        6, 7, 10, 20};
    // In the file the decode tones are high byte first and tones A to D are low byte first, the
    // reverse of their order in the radio image.
    std::copy(std::begin(header), std::end(header), disk.begin());
    const std::uint8_t last[17] = {
        0x01, 0x00,  // Empty (int16, little-endian)
        0x02, 0x58,  // Divider1 600, high first
        0x01, 0x2C,  // Divider2 300
        0x27, 0x10,  // Tone1 10000
        0x4E, 0x20,  // Tone2 20000
        'A', 'B', 'C', ' ', ' ', ' ', ' '};
    // The last entry starts at 24 + 31 × 17 = 551.
    std::copy(std::begin(last), std::end(last), disk.begin() + 24 + 31 * 17);
    // Entry 0 starts at byte 24; read as a little-endian int16, 0xFF 0xFF is -1, which checks that
    // Empty is read signed.
    disk[24] = 0xFF;  // entry 0: Empty = -1
    disk[25] = 0xFF;

    TwoToneSettings s;
    ByteReader r(disk);
    s.Load(r);
    // Load consumes exactly the header and all 32 entries.
    EXPECT_EQ(r.Pos(), TwoToneSettings::kDiskSize);
    EXPECT_EQ(s.DecodeTone1, 0x1234);
    EXPECT_EQ(s.DecodeTone2, 0x5678);
    EXPECT_EQ(s.DecodeSequence, 5);
    EXPECT_EQ(s.DecodeDivider1, 5171);
    EXPECT_EQ(s.DecodeDivider2, 2348);
    EXPECT_EQ(s.Option60307, 250);
    EXPECT_EQ(s.Option60050, 2);
    EXPECT_EQ(s.SideTone, 1);
    EXPECT_EQ(s.ToneA, 3217);
    EXPECT_EQ(s.ToneB, 9281);
    EXPECT_EQ(s.ToneC, 6265);
    EXPECT_EQ(s.ToneD, 20438);
    EXPECT_EQ(s.Option60045, 6);
    EXPECT_EQ(s.Option60046, 7);
    EXPECT_EQ(s.Option60047, 10);
    EXPECT_EQ(s.Option60048, 20);
    EXPECT_EQ(s.Entries[0].Empty, -1);
    const auto& e = s.Entries[31];
    EXPECT_EQ(e.Empty, 1);
    EXPECT_EQ(e.Divider1, 600);
    EXPECT_EQ(e.Divider2, 300);
    EXPECT_EQ(e.Tone1, 10000);
    EXPECT_EQ(e.Tone2, 20000);
    EXPECT_EQ(e.Name.Raw(), "ABC    ");

    // Because the buffer is prefilled with 0xEE, equality shows that Store writes every one of the
    // 568 bytes.
    std::vector<std::uint8_t> out(568, 0xEE);
    ByteWriter w(out);
    s.Store(w);
    EXPECT_EQ(w.Pos(), TwoToneSettings::kDiskSize);
    EXPECT_EQ(out, disk);
}

TEST(TwoToneSettings, ResetSetsHeaderAndKeepsEntries) {
    TwoToneSettings s;
    s.Entries[3].Tone1 = 777;
    s.Entries[3].Name.Assign("KEEP");
    s.SideTone = 1;
    s.DecodeSequence = 9;
    // Reset rewrites only header fields, so entry 3 keeps its tone and name.
    ResetTwoToneSettings(s);
    EXPECT_EQ(s.DecodeTone1, 3217);
    EXPECT_EQ(s.DecodeTone2, 9281);
    EXPECT_EQ(s.DecodeSequence, 0);
    // The defaults are written as high × 256 + low to match the bytes 72,58 and 52,20 in the image
    // header.
    EXPECT_EQ(s.DecodeDivider1, 58 * 256 + 72);
    EXPECT_EQ(s.DecodeDivider2, 20 * 256 + 52);
    EXPECT_EQ(s.Option60307, 0);
    EXPECT_EQ(s.Option60050, 0);
    EXPECT_EQ(s.SideTone, 0);
    EXPECT_EQ(s.ToneA, 3217);
    EXPECT_EQ(s.ToneB, 9281);
    EXPECT_EQ(s.ToneC, 6265);
    EXPECT_EQ(s.ToneD, 20438);
    EXPECT_EQ(s.Option60045, 5);
    EXPECT_EQ(s.Option60046, 5);
    EXPECT_EQ(s.Option60047, 10);
    EXPECT_EQ(s.Option60048, 0);
    EXPECT_EQ(s.Entries[3].Tone1, 777);
    EXPECT_EQ(TrimFixed(s.Entries[3].Name), "KEEP");
}

TEST(TwoToneSettings, ComparisonCoversOnlyItsBytes) {
    struct Case {
        const char* what;
        std::function<void(TwoToneSettings&)> change;
        bool equal;
    };
    // Cases marked true change fields that TwoToneSettingsEqual does not compare, so the settings
    // stay equal. Among entry fields, only Empty and Divider1 count.
    const Case cases[] = {
        {"DecodeTone1 (bytes 0-1)", [](auto& s) { s.DecodeTone1 += 1; }, true},
        {"DecodeTone2", [](auto& s) { s.DecodeTone2 += 1; }, false},
        {"DecodeSequence", [](auto& s) { s.DecodeSequence = 3; }, false},
        {"DecodeDivider1", [](auto& s) { s.DecodeDivider1 += 1; }, false},
        {"DecodeDivider2", [](auto& s) { s.DecodeDivider2 += 1; }, false},
        {"Option60307 (byte 9)", [](auto& s) { s.Option60307 = 1; }, false},
        {"Option60050 (byte 10)", [](auto& s) { s.Option60050 = 1; }, true},
        {"SideTone", [](auto& s) { s.SideTone = 1; }, true},
        {"ToneA", [](auto& s) { s.ToneA += 1; }, true},
        {"ToneC (bytes 16-17)", [](auto& s) { s.ToneC += 1; }, true},
        {"ToneD (bytes 18-19)", [](auto& s) { s.ToneD += 1; }, false},
        {"Option60045", [](auto& s) { s.Option60045 = 9; }, false},
        {"Option60046 (byte 21)", [](auto& s) { s.Option60046 = 9; }, false},
        {"Option60047 (byte 22)", [](auto& s) { s.Option60047 = 9; }, true},
        {"Option60048", [](auto& s) { s.Option60048 = 9; }, true},
        {"entry Empty", [](auto& s) { s.Entries[31].Empty = 1; }, false},
        {"entry Divider1", [](auto& s) { s.Entries[0].Divider1 = 1; }, false},
        {"entry Divider2", [](auto& s) { s.Entries[0].Divider2 = 1; }, true},
        {"entry Tone1", [](auto& s) { s.Entries[5].Tone1 = 1; }, true},
        {"entry Tone2", [](auto& s) { s.Entries[5].Tone2 = 1; }, true},
        {"entry Name", [](auto& s) { s.Entries[5].Name.Assign("X"); }, true},
    };
    TwoToneSettings saved;
    ResetTwoToneSettings(saved);
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so one change cannot mask another.
        TwoToneSettings working = saved;
        c.change(working);
        EXPECT_EQ(TwoToneSettingsEqual(working, saved), c.equal) << c.what;
    }
}

TEST(TwoToneSettings, RepairRefPointsAtAnEntryInUse) {
    TwoToneSettings s;
    for (auto& e : s.Entries) e.Empty = 1;
    // With no entry in use, the result is 0.
    EXPECT_EQ(RepairTwoToneRef(s, 7), 0);  // none in use
    s.Entries[4].Empty = 0;
    s.Entries[9].Empty = 0;
    // A reference to an entry in use is kept. Anything else, including the out-of-range -1 and 32,
    // goes to the first entry in use, here 4.
    struct Case { int ref, expected; } cases[] = {{9, 9}, {4, 4}, {7, 4}, {0, 4}, {-1, 4}, {32, 4}};
    for (auto c : cases) EXPECT_EQ(RepairTwoToneRef(s, c.ref), c.expected) << c.ref;
}

TEST(TwoToneSettings, DecodeSequenceDividers) {
    TwoToneSettings s;
    // Tones are passed in hertz for A to D and stored in tenths, so 928.1 becomes 9281. The decode
    // dividers are 9600000 / (2 × tone) truncated, so 2043.8 gives 2348.
    ApplyDecodeSequence(s, 5, {321.7, 928.1, 626.5, 2043.8});  // "B-D"
    EXPECT_EQ(kTwoToneSequenceNames[5], "B-D");
    EXPECT_EQ(s.DecodeSequence, 5);
    EXPECT_EQ(s.DecodeTone1, 9281);
    EXPECT_EQ(s.DecodeDivider1, 5171);
    EXPECT_EQ(s.DecodeTone2, 20438);
    EXPECT_EQ(s.DecodeDivider2, 2348);
    EXPECT_EQ(s.ToneA, 3217);
    EXPECT_EQ(s.ToneC, 6265);

    // The single-tone sequence 14 uses only tone C and zeroes the second decode tone and divider.
    ApplyDecodeSequence(s, 14, {321.7, 928.1, 626.5, 2043.8});  // "Long C"
    EXPECT_EQ(s.DecodeTone1, 6265);
    EXPECT_EQ(s.DecodeDivider1, 7661);  // 9600000 / 1253 = 7661.6
    EXPECT_EQ(s.DecodeTone2, 0);
    EXPECT_EQ(s.DecodeDivider2, 0);
    // The pair holds indexes into tones A to D, with -1 for no second tone.
    EXPECT_EQ(TwoToneSequenceTones(14), std::make_pair(2, -1));
    EXPECT_EQ(TwoToneSequenceTones(11), std::make_pair(3, 2));  // "D-C"
}

TEST(TwoToneSettings, EntryToneEdits) {
    TwoToneEntry e;
    e.Empty = 1;
    // Setting a tone marks the entry in use and stores the tone in tenths. Entry dividers are
    // 9600000 / (16 × tone), so 1000 Hz gives 600.
    SetTwoToneEntryTone(e, false, 1000.0);
    EXPECT_EQ(e.Empty, 0);
    EXPECT_EQ(e.Tone1, 10000);
    EXPECT_EQ(e.Divider1, 600);
    SetTwoToneEntryTone(e, true, 288.0);
    EXPECT_EQ(e.Tone2, 2880);
    EXPECT_EQ(e.Divider2, 2083);  // 9600000 / 4608 = 2083.3
    ClearTwoToneEntryTone2(e);
    EXPECT_EQ(e.Tone2, 0);
    EXPECT_EQ(e.Divider2, 0);
    e.Name.Assign("NAME");
    // Emptying sets Empty and also clears the tones, dividers and name.
    EmptyTwoToneEntry(e);
    EXPECT_EQ(e.Empty, 1);
    EXPECT_EQ(e.Tone1 | e.Divider1 | e.Tone2 | e.Divider2, 0);
    EXPECT_EQ(TrimFixed(e.Name), "");
    // A zero tone gives divider 0 instead of dividing by zero.
    EXPECT_EQ(TwoToneDivider(0.0, 2), 0);
}

}  // namespace pq
