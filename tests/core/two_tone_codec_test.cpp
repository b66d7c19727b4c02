/*
 * Checks the 2-Tone codec that moves TwoToneSettings into and out of a RadioImage.
 * SetCommDataBy2Tone writes a 24-byte header at 0x300, an in-use bitmap at 0x380 and 32 entries of
 * 16 bytes from 0xB00, and GetCommDataBy2Tone reads them back. Fixed-byte tests pin the layout and
 * byte order. Random tests check that neither direction touches bytes outside those ranges, and
 * the round trip checks that decoding restores everything except name padding.
 */
#include <gtest/gtest.h>

#include <random>

#include "codec/two_tone_codec.h"
#include "support/image_regions.h"
#include "support/random_config.h"

namespace pq {

namespace {

using test::RandomTwoTone;

// The address ranges, end exclusive, that the codec may read or write: the header, a 32-bit
// bitmap, and 32 entries of 16 bytes.
const std::vector<test::ImageRange> kTwoToneRanges = {{0x300, 0x318}, {0x380, 0x384}, {0xB00, 0xD00}};

}  // namespace

TEST(TwoToneCodec, DefaultHeaderBytes) {
    TwoToneSettings s;
    ResetTwoToneSettings(s);
    RadioImage img;
    img.Reset();
    ASSERT_TRUE(SetCommDataBy2Tone(s, img));
    // These come from ResetTwoToneSettings: the decode dividers 72,58 and 52,20 are its defaults
    // 14920 and 5172, written low byte first.
    const std::vector<std::uint8_t> expected = {
        0x91, 0x0C, 0x41, 0x24,  // decode tones 3217, 9281, low first
        72, 58, 52, 20,          // decode dividers, low first
        0, 5, 5, 10, 0,          // Option60050, 60045, 60046, 60047, 60048
        0, 0, 0,                 // Option60307, SideTone, DecodeSequence
        0x0C, 0x91, 0x24, 0x41,  // tones A, B high first
        0x18, 0x79, 0x4F, 0xD6}; // tones C, D
    EXPECT_EQ(test::ImageBytes(img, 0x300, 24), expected);
}

TEST(TwoToneCodec, BdSequenceIntoImage) {
    TwoToneSettings s;
    ResetTwoToneSettings(s);
    // Sequence 5 places tones B and D in the decode slots, and the dividers truncate: 9600000 / (2
    // × 928.1) = 5171.8 gives 5171.
    ApplyDecodeSequence(s, 5, {321.7, 928.1, 626.5, 2043.8});
    RadioImage img;
    img.Reset();
    ASSERT_TRUE(SetCommDataBy2Tone(s, img));
    // 9281 = 0x2441, 5171 = 0x1433, 20438 = 0x4FD6, 2348 = 0x092C
    EXPECT_EQ(test::ImageBytes(img, 0x300, 8), (std::vector<std::uint8_t>{0x41, 0x24, 0xD6, 0x4F, 0x33, 0x14, 0x2C, 0x09}));
    // Header byte 15 holds the sequence number.
    EXPECT_EQ(img[0x30F], 5);
}

TEST(TwoToneCodec, EntriesBitmapAndNames) {
    TwoToneSettings s;
    for (auto& e : s.Entries) e.Empty = 1;
    s.Entries[0].Empty = 0;
    s.Entries[0].Name.Assign(std::string("ABC\0", 4));
    SetTwoToneEntryTone(s.Entries[25], false, 1000.0);
    SetTwoToneEntryTone(s.Entries[25], true, 2000.0);
    s.Entries[25].Name.Assign("   ");
    s.Entries[31].Divider1 = 0x1234;  // empty entries are written as well

    RadioImage img;
    img.Reset();
    img[0xB0F] = 0xAB;
    img[0xB00 + 16 * 25 + 15] = 0xCD;
    ASSERT_TRUE(SetCommDataBy2Tone(s, img));
    // A bit is cleared for each entry in use: entry 0 clears bit 0 of byte 0 (0xFE), and entry 25
    // clears bit 1 of byte 3 (0xFD), since 25 = 3 × 8 + 1.
    EXPECT_EQ(test::ImageBytes(img, 0x380, 4), (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFD}));
    // The name fills entry bytes 8 to 14. The NUL in the assigned name comes out as space padding,
    // and byte 15 keeps its old 0xAB.
    EXPECT_EQ(test::ImageBytes(img, 0xB08, 8), (std::vector<std::uint8_t>{'A', 'B', 'C', ' ', ' ', ' ', ' ', 0xAB}));
    const std::size_t e25 = 0xB00 + 16 * 25;
    // Dividers 600 and 300, tones 10000 and 20000, all low first; a blank name is seven zeros.
    EXPECT_EQ(test::ImageBytes(img, e25, 16), (std::vector<std::uint8_t>{0x58, 0x02, 0x2C, 0x01, 0x10, 0x27, 0x20, 0x4E,
                                                              0, 0, 0, 0, 0, 0, 0, 0xCD}));
    // Entry 31 is empty, yet its Divider1 still lands in the image.
    EXPECT_EQ(test::ImageBytes(img, 0xB00 + 16 * 31, 2), (std::vector<std::uint8_t>{0x34, 0x12}));

    std::mt19937 rng(1);
    // Decoding into random settings shows that the checked fields are overwritten rather than left
    // over.
    TwoToneSettings d = RandomTwoTone(rng);
    GetCommDataBy2Tone(img, d);
    EXPECT_EQ(d.Entries[0].Empty, 0);
    EXPECT_EQ(d.Entries[0].Name.Raw(), "ABC    ");
    EXPECT_EQ(d.Entries[1].Empty, 1);
    EXPECT_EQ(d.Entries[25].Empty, 0);
    EXPECT_EQ(d.Entries[25].Tone2, 20000);
    // An all-zero name reads back as one NUL followed by six spaces.
    EXPECT_EQ(d.Entries[25].Name.Raw(), std::string("\0      ", 7));
}

TEST(TwoToneCodec, DecoderRules) {
    RadioImage img;
    img.Reset();
    img[0x30F] = 15;  // not a sequence
    const std::uint8_t name[] = {'X', 'Y', 0xFF, 'Z'};
    std::copy(std::begin(name), std::end(name), img.Range(0xB08 + 16 * 3, 4).begin());
    const std::uint8_t full[] = {'1', '2', '3', '4', '5', '6', '7'};
    std::copy(std::begin(full), std::end(full), img.Range(0xB08 + 16 * 4, 7).begin());
    // After decoding, entry 30 shows as in use while entry 3, not marked, has its Empty of 5
    // replaced by 1.
    img.MarkPresent(0x380, 30);

    TwoToneSettings d;
    d.Entries[3].Empty = 5;
    GetCommDataBy2Tone(img, d);
    EXPECT_EQ(d.DecodeSequence, 0);
    // A 0xFF byte ends the name: XY is kept, then a NUL, then space padding.
    EXPECT_EQ(d.Entries[3].Name.Raw(), std::string("XY\0    ", 7));
    EXPECT_EQ(d.Entries[4].Name.Raw(), "1234567");
    EXPECT_EQ(d.Entries[3].Empty, 1);
    EXPECT_EQ(d.Entries[30].Empty, 0);
    // A reference to the empty entry 3 moves to the first entry in use.
    EXPECT_EQ(RepairTwoToneRef(d, 3), 30);

    img[0x30F] = 14;
    GetCommDataBy2Tone(img, d);
    // 14 is kept as a sequence, while 15 was decoded as 0.
    EXPECT_EQ(d.DecodeSequence, 14);
}

TEST(TwoToneCodec, StaysInsideItsRanges) {
    std::mt19937 rng(2024);
    for (int round = 0; round < 50; ++round) {
        // Decoding reads nothing outside the ranges: bytes there do not change the result.
        const RadioImage a = test::RandomImage(rng);
        const RadioImage b = test::ScrambleOutside(a, kTwoToneRanges, rng);
        TwoToneSettings da = RandomTwoTone(rng);
        TwoToneSettings db = RandomTwoTone(rng);
        GetCommDataBy2Tone(a, da);
        GetCommDataBy2Tone(b, db);
        EXPECT_EQ(da, db);

        // Encoding writes nothing outside them, even over a random image.
        RadioImage img = test::RandomImage(rng);
        const RadioImage before = img;
        TwoToneSettings s = RandomTwoTone(rng);
        // Gives one random entry an arbitrary Empty value, so the range check also covers such
        // values.
        s.Entries[rng() % 32].Empty = static_cast<std::int16_t>(rng());
        ASSERT_TRUE(SetCommDataBy2Tone(s, img));
        test::ExpectSameOutside(before, img, kTwoToneRanges);
        // Byte 15 of every entry lies inside the ranges, yet it is never written.
        for (std::size_t a = 0xB0F; a < 0xD00; a += 16) EXPECT_EQ(img[a], before[a]) << "never-written byte";
    }
}

TEST(TwoToneCodec, RoundTrip) {
    std::mt19937 rng(77);
    for (int round = 0; round < 50; ++round) {
        const TwoToneSettings s = RandomTwoTone(rng);
        RadioImage img;
        img.Reset();
        ASSERT_TRUE(SetCommDataBy2Tone(s, img));
        TwoToneSettings d = RandomTwoTone(rng);
        GetCommDataBy2Tone(img, d);
        TwoToneSettings want = s;
        for (int n = 0; n < TwoToneSettings::kEntryCount; ++n) {
            // Names are compared trimmed because blank names encode as zeros and decode as a NUL
            // plus spaces. The decoded names are then copied into want, so every other field must
            // match exactly.
            EXPECT_EQ(TrimFixed(d.Entries[n].Name), TrimFixed(s.Entries[n].Name));
            want.Entries[n].Name = d.Entries[n].Name;
        }
        EXPECT_EQ(d, want);
    }
}

}  // namespace pq
