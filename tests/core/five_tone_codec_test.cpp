/*
 * Exercises both directions of the five-tone codec. SetCommDataBy5Tone writes a FiveToneSettings
 * record into a RadioImage and returns false on input it cannot encode. GetCommDataBy5Tone reads
 * the image back into a record and leaves alone any field the image does not hold. Most tests
 * start from ResetImage, encode, then either compare raw bytes at fixed addresses with ImageBytes
 * or decode into a fresh record. The randomized tests use fixed seeds so that a failure repeats,
 * and they check both directions against kFiveToneRanges, the only addresses either direction may
 * touch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "codec/five_tone_codec.h"
#include "support/image_regions.h"
#include "support/random_config.h"

namespace pq {

namespace {

using test::ImageBytes;
using test::RandomFiveTone;
using V = std::vector<std::uint8_t>;

// List slots run from 0xD00 in 32-byte steps, so 100 slots end at 0xD00 + 100 × 32 = 0x1980. The
// range from 0x500 to 0x600 likewise fits eight 32-byte info blocks, with info code 1 at 0x520 and
// info code 2 at 0x540.
const std::vector<test::ImageRange> kFiveToneRanges = {
    {0x320, 0x334}, {0x360, 0x380}, {0x390, 0x39D}, {0x500, 0x600}, {0xD00, 0x1980}};

// Anything at all, valid or not.
FiveToneSettings Garbage(std::mt19937& rng) {
    FiveToneSettings s;
    std::vector<std::uint8_t> disk(FiveToneSettings::kDiskSize);
    // Three draws in four give an ASCII decimal digit and the fourth gives any byte, so text
    // fields often look like digits while other fields get arbitrary values.
    for (auto& b : disk) b = static_cast<std::uint8_t>(rng() % 4 ? '0' + rng() % 10 : rng());
    ByteReader r(disk);
    // Loading raw bytes fills the whole stored layout of kDiskSize bytes, including fields that no
    // test sets by hand.
    s.Load(r);
    return s;
}

RadioImage ResetImage() {
    RadioImage img;
    // Reset gives every test the same starting bytes, so bytes the encoder does not write have
    // known values in the expected arrays.
    img.Reset();
    return img;
}

}  // namespace

TEST(FiveToneCodec, DefaultsIntoImage) {
    FiveToneSettings s;
    ResetFiveToneSettings(s);
    // Only info code 0 gets a name. Its seven characters land at 0x510, byte 16 of the first info
    // block, padded with spaces: 65, 66, then five 32s.
    s.InfoCodes[0].InfoName.Assign("AB");
    RadioImage img = ResetImage();
    ASSERT_TRUE(SetCommDataBy5Tone(s, img));
    EXPECT_EQ(ImageBytes(img, 0x320, 20),
              (V{0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 20, 20, 10, 0, 20, 0, 13, 0, 20}));
    // The PTT-ID begin slot at 0x360 shows byte 3 as 7, the tone length that ResetFiveToneSettings
    // gives to codes.
    EXPECT_EQ(ImageBytes(img, 0x360, 4), (V{0, 0, 0, 7}));
    // No list entry is in use, so every bit of the entry bitmap is set.
    EXPECT_EQ(ImageBytes(img, 0x390, 16), V(16, 0xFF));
    EXPECT_EQ(ImageBytes(img, 0x500, 32), (V{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                             65, 66, 32, 32, 32, 32, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ImageBytes(img, 0x520 + 16, 7), V(7, 0));  // an empty info name is seven zeros
    // Slot 99 sits at 0xD00 + 32 × 99 = 0x1960. Its name in bytes 24 to 30 comes out as spaces,
    // unlike the zeros written for an empty info name.
    EXPECT_EQ(ImageBytes(img, 0xD00 + 32 * 99, 32),
              (V{0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                 ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0}));
}

TEST(FiveToneCodec, EntryBitmap) {
    FiveToneSettings s;
    // The bitmap keeps one bit per list entry, low bit first, and clears the bit when the entry is
    // in use. Entry 5 is bit 5 of byte 0, so 0xFF with 0x20 cleared gives 0xDF.
    s.CodeList[5].EmptyFlag = 0;
    RadioImage img = ResetImage();
    ASSERT_TRUE(SetCommDataBy5Tone(s, img));
    EXPECT_EQ(ImageBytes(img, 0x390, 16), (V{0xDF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                             0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));

    s.CodeList[5].EmptyFlag = 1;
    // Entry 99 is byte 99 / 8 = 12 (address 0x39C), bit 99 % 8 = 3, which gives 0xF7. Entry 8 is
    // bit 0 of 0x391, which gives 0xFE.
    s.CodeList[99].EmptyFlag = 0;
    s.CodeList[8].EmptyFlag = 0;
    // A fresh image keeps the earlier pass from leaving bits behind. Entry 5 is empty again, so
    // 0x390 reads 0xFF.
    img = ResetImage();
    ASSERT_TRUE(SetCommDataBy5Tone(s, img));
    EXPECT_EQ(img[0x390], 0xFF);
    EXPECT_EQ(img[0x391], 0xFE);
    EXPECT_EQ(img[0x39C], 0xF7);
    FiveToneSettings d;
    GetCommDataBy5Tone(img, d);
    // Decoding the bitmap restores EmptyFlag for all 100 entries, clear only where the bit was
    // clear.
    for (int n = 0; n < 100; ++n) EXPECT_EQ(d.CodeList[n].EmptyFlag, n == 8 || n == 99 ? 0 : 1) << n;
}

TEST(FiveToneCodec, CodePacking) {
    struct Case {
        const char* digits;
        std::uint8_t length, toneLength;
        V packed;
        std::string decoded;
        std::uint8_t sentTone;  // also what decoding gives
    } cases[] = {
        {"12345", 5, 7, {0x12, 0x34, 0x5E}, "12345", 7},
        {"1234", 6, 10, {0x12, 0x34, 0xEE}, "1234EE", 10},
        {"ABCDEF", 4, 0, {0xAB, 0xCD}, "ABCD", 7},
        {"0f", 2, 11, {0x0F}, "0F", 7},
        {"", 0, 3, {}, "", 3},
        {"0123456789ABCDEF01234567", 24, 5,
         {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67}, "0123456789ABCDEF01234567", 5},
    };
    // Digits pack two per byte, high nibble first, from slot byte 4, and a short code is padded
    // with E up to CodeLength: "1234" at length 6 gives 0x12, 0x34, 0xEE. Surplus digits are
    // dropped ("ABCDEF" at length 4), lowercase reads back as uppercase, and tone lengths 0 and 11
    // go out as 7 while 3 and 10 pass unchanged.
    for (const auto& c : cases) {
        FiveToneSettings s;
        // CodeStandard lands in slot byte 1, CodeLength in byte 2 and the sent tone length in byte
        // 3.
        s.PttIdEnd.CodeStandard = 9;
        s.PttIdEnd.CodeLength = c.length;
        s.PttIdEnd.CodeToneLength = c.toneLength;
        s.PttIdEnd.CodeDigits.Assign(c.digits);
        // Copying the code into list entry 42 lets one case check two slots: the PTT-ID end slot
        // at 0x370 and list slot 42 at 0xD00 + 32 × 42 = 0x1240 must hold the same first 16 bytes.
        s.CodeList[42] = s.PttIdEnd;
        RadioImage img = ResetImage();
        ASSERT_TRUE(SetCommDataBy5Tone(s, img)) << c.digits;
        // Every slot byte other than bytes 1 to 3 and the packed digits is expected to stay zero;
        // 24 digits fill bytes 4 to 15 exactly.
        V slot(16, 0);
        slot[1] = 9;
        slot[2] = c.length;
        slot[3] = c.sentTone;
        std::copy(c.packed.begin(), c.packed.end(), slot.begin() + 4);
        EXPECT_EQ(ImageBytes(img, 0x370, 16), slot) << c.digits;
        EXPECT_EQ(ImageBytes(img, 0xD00 + 32 * 42, 16), slot) << c.digits;

        FiveToneSettings d;
        GetCommDataBy5Tone(img, d);
        // Both decoded copies must match, so the PTT-ID reader and the list reader follow the same
        // unpacking and tone-length rules.
        for (const auto* code : {&d.PttIdEnd, &d.CodeList[42]}) {
            EXPECT_EQ(TrimFixed(code->CodeDigits), c.decoded);
            EXPECT_EQ(code->CodeLength, c.length);
            EXPECT_EQ(code->CodeStandard, 9);
            EXPECT_EQ(code->CodeToneLength, c.sentTone);
        }
    }
}

TEST(FiveToneCodec, OwnIdAndInfoCodes) {
    FiveToneSettings s;
    s.IdLength = 5;
    s.IdCode.Assign("12345");
    s.InfoCodes[1].InfoFunction = 3;
    s.InfoCodes[1].InfoResponse = 2;
    s.InfoCodes[1].InfoLength = 2;
    s.InfoCodes[1].InfoDigits.Assign("A1");
    s.InfoCodes[1].InfoName.Assign("AB");
    s.InfoCodes[2].InfoLength = 4;
    s.InfoCodes[2].InfoDigits.Assign("9");
    RadioImage img = ResetImage();
    ASSERT_TRUE(SetCommDataBy5Tone(s, img));
    // The own ID is stored as one digit value per byte from 0x325, and the sixth byte stays zero
    // because IdLength is 5.
    EXPECT_EQ(ImageBytes(img, 0x325, 6), (V{1, 2, 3, 4, 5, 0}));
    // Info code 1 holds its function, response and length bytes, then one digit value per byte (A
    // becomes 10), then its name from byte 16.
    EXPECT_EQ(ImageBytes(img, 0x520, 23),
              (V{3, 2, 2, 10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 65, 66, 32, 32, 32, 32, 32}));
    // Info code 2 asks for four digits but has only one, so the three missing digits are filled
    // with 14, the value of E.
    EXPECT_EQ(ImageBytes(img, 0x540, 8), (V{0, 0, 4, 9, 14, 14, 14, 0}));

    FiveToneSettings d;
    GetCommDataBy5Tone(img, d);
    // The decoded own ID keeps the zero from its sixth position.
    EXPECT_EQ(d.IdCode.Raw(), std::string("12345\0", 6));
    EXPECT_EQ(TrimFixed(d.InfoCodes[1].InfoDigits), "A1");
    EXPECT_EQ(d.InfoCodes[1].InfoName.Raw(), "AB     ");
    EXPECT_EQ(TrimFixed(d.InfoCodes[2].InfoDigits), "9EEE");
    EXPECT_EQ(d.InfoCodes[0].InfoName.Raw(), "       ");
}

TEST(FiveToneCodec, DecoderRules) {
    // The bytes below are written by hand, including values the encoder never produces, to pin
    // down how the decoder reads them.
    RadioImage img = ResetImage();
    img[0x323] = 3;  // IdLength
    img[0x325] = 12;
    img[0x326] = 200;
    img[0x327] = 7;
    img[0x32F] = 0xFF;  // FirstDigitDelay
    const V info = {0xFF, 0xFF, 3, 0x1F, 0x02, 0xAB, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 'M', 0xFF, 'Z'};
    // Info code 0 gets 0xFF for function and response, which read back as 0, and digit bytes 0x1F,
    // 0x02 and 0xAB. Joined as hex text these make 1F2AB, and cutting to length 3 gives 1F2. Its
    // name stops at the 0xFF byte, so the Z after it is lost.
    std::copy(info.begin(), info.end(), img.Range(0x500, info.size()).begin());
    img[0x540] = 0xFF;
    img[0x542] = 0xFF;  // InfoLength 0xFF reads as 0
    // In the PTT-ID end slot, length 5 over the bytes 0x0A, 0xBC, 0xDF unpacks to 0ABCDF, which is
    // cut to 0ABCD; tone length 2 reads as 7.
    img[0x372] = 5;
    img[0x373] = 2;     // tone length outside 3..10
    img[0x374] = 0x0A;
    img[0x375] = 0xBC;
    img[0x376] = 0xDF;
    const V listName = {'L', 'I', 'S', 'T', 'N', 'A', 'M'};
    // List names sit at byte 24 of each 32-byte slot. Slot 1 gets a single Q followed by a zero
    // byte.
    std::copy(listName.begin(), listName.end(), img.Range(0xD00 + 24, 7).begin());
    img[0xD20 + 24] = 'Q';

    FiveToneSettings d;
    // The image does not hold these fields, so presetting them shows that decoding leaves them as
    // they were.
    d.PttIdEnd.EmptyFlag = 0;
    d.PttIdEnd.CodeSpare = 0x55;
    d.PttIdEnd.CodeName.Assign("KEEP");
    d.CodeList[3].CodeSpare = 0x66;
    GetCommDataBy5Tone(img, d);
    EXPECT_EQ(d.IdCode.Raw(), "122007");  // decimal texts joined, cut to six
    EXPECT_EQ(d.FirstDigitDelay, 255);
    EXPECT_EQ(d.InfoCodes[0].InfoFunction, 0);
    EXPECT_EQ(d.InfoCodes[0].InfoResponse, 0);
    EXPECT_EQ(TrimFixed(d.InfoCodes[0].InfoDigits), "1F2");  // hex without leading zero, cut to 3
    EXPECT_EQ(d.InfoCodes[0].InfoName.Raw(), "NM     ");
    EXPECT_EQ(d.InfoCodes[2].InfoLength, 0);
    EXPECT_EQ(d.PttIdEnd.CodeToneLength, 7);
    EXPECT_EQ(TrimFixed(d.PttIdEnd.CodeDigits), "0ABCD");
    EXPECT_EQ(d.PttIdEnd.EmptyFlag, 0);
    EXPECT_EQ(d.PttIdEnd.CodeSpare, 0x55);
    EXPECT_EQ(TrimFixed(d.PttIdEnd.CodeName), "KEEP");
    EXPECT_EQ(d.CodeList[0].CodeName.Raw(), "LISTNAM");
    // A decoded list name keeps its first zero byte and pads the rest with spaces, while an info
    // name of zero bytes reads back as seven spaces.
    EXPECT_EQ(d.CodeList[1].CodeName.Raw(), std::string("Q\0     ", 7));
    EXPECT_EQ(d.CodeList[2].CodeName.Raw(), std::string("\0      ", 7));
    EXPECT_EQ(d.CodeList[3].CodeSpare, 0x66);
}

TEST(FiveToneCodec, EncoderFailures) {
    struct Case {
        const char* what;
        std::function<void(FiveToneSettings&)> change;
    } cases[] = {
        {"letter in own ID", [](auto& s) { s.IdLength = 5; s.IdCode.Assign("12A45"); }},
        {"space in own ID", [](auto& s) { s.IdLength = 3; s.IdCode.Assign("12"); }},
        {"word above 255", [](auto& s) { s.PauseTime = 256; }},
        {"negative word", [](auto& s) { s.AniSeparator = -1; }},
        {"PTT-ID not hex", [](auto& s) { s.PttIdBegin.CodeLength = 2; s.PttIdBegin.CodeDigits.Assign("1G"); }},
        {"list code not hex", [](auto& s) { s.CodeList[7].CodeLength = 3; s.CodeList[7].CodeDigits.Assign("1*3"); }},
        {"list code too long", [](auto& s) { s.CodeList[99].CodeLength = 41; }},
        {"info code not hex", [](auto& s) { s.InfoCodes[4].InfoLength = 1; s.InfoCodes[4].InfoDigits.Assign("#"); }},
        {"info code too long", [](auto& s) { s.InfoCodes[7].InfoLength = 13; }},
    };
    // Each case breaks one rule on a default record. Own-ID digits must be 0 to 9 across the full
    // IdLength, word fields must fit 0 to 255, code digits must be hex, list codes may hold at
    // most 40 digits and info codes at most 12.
    for (const auto& c : cases) {
        FiveToneSettings s;
        c.change(s);
        RadioImage img = ResetImage();
        EXPECT_FALSE(SetCommDataBy5Tone(s, img)) << c.what;
    }
    FiveToneSettings ok;
    ok.IdLength = 2;
    ok.IdCode.Assign("12xyz");  // characters past IdLength are not sent
    RadioImage img = ResetImage();
    EXPECT_TRUE(SetCommDataBy5Tone(ok, img));
}

// A special call can build PTT-ID codes longer than their 16-byte slot holds.
TEST(FiveToneCodec, OverlongPttIdCodeFailsWithoutOverflow) {
    // A PTT-ID slot has 12 digit bytes after its 4-byte header, room for 24 digits, so every
    // length from 25 up must fail.
    for (int which : {0, 1}) {
        for (std::uint8_t length : {25, 26, 40, 255}) {
            FiveToneSettings s;
            FiveToneCode& code = which == 0 ? s.PttIdBegin : s.PttIdEnd;
            code.CodeLength = length;
            code.CodeDigits.Assign("1234567890123456789012345678901234567890");
            RadioImage img = ResetImage();
            const RadioImage before = img;
            EXPECT_FALSE(SetCommDataBy5Tone(s, img)) << which << " " << int(length);
            // Only what comes before the failing code has been written.
            std::vector<test::ImageRange> written = {{0x320, 0x334}};
            // The header block is written before either PTT-ID code and the begin slot before the
            // end slot, so a failing end code leaves the begin slot already changed.
            if (which == 1) written.push_back({0x360, 0x370});
            test::ExpectSameOutside(before, img, written);
        }
    }
    FiveToneSettings s;
    s.PttIdEnd.CodeLength = 24;
    s.PttIdEnd.CodeDigits.Assign("123456789012345678901234");
    RadioImage img = ResetImage();
    const RadioImage before = img;
    ASSERT_TRUE(SetCommDataBy5Tone(s, img));
    // At length 24 the last eight digits, 78901234, pack into 0x37C to 0x37F, the final bytes of
    // the slot, and everything from 0x380 on stays as it was.
    EXPECT_EQ(ImageBytes(img, 0x37C, 4), (V{0x78, 0x90, 0x12, 0x34}));
    EXPECT_EQ(ImageBytes(img, 0x380, 0x10), ImageBytes(before, 0x380, 0x10));
}

TEST(FiveToneCodec, StaysInsideItsRanges) {
    // With a fixed seed, the 30 rounds see the same data on every run.
    std::mt19937 rng(5);
    for (int round = 0; round < 30; ++round) {
        const RadioImage a = test::RandomImage(rng);
        // Image b differs from a only outside kFiveToneRanges, so equal decodes show that the
        // decoder reads nothing there.
        const RadioImage b = test::ScrambleOutside(a, kFiveToneRanges, rng);
        const FiveToneSettings start = Garbage(rng);
        // Both decodes start from one record because the decoder keeps fields the image lacks, and
        // different starting values would make the records differ.
        FiveToneSettings da = start;
        FiveToneSettings db = start;
        GetCommDataBy5Tone(a, da);
        GetCommDataBy5Tone(b, db);
        EXPECT_EQ(da, db);

        for (const FiveToneSettings& s : {RandomFiveTone(rng), Garbage(rng)}) {
            RadioImage img = test::RandomImage(rng);
            const RadioImage before = img;
            (void)SetCommDataBy5Tone(s, img);  // garbage may fail; either way it stays inside
            test::ExpectSameOutside(before, img, kFiveToneRanges);
            // Address 0x32A lies inside the header range yet must keep its value, and so must
            // bytes 0 and 31 of every list slot.
            EXPECT_EQ(img[0x32A], before[0x32A]);
            for (std::size_t slot = 0xD00; slot < 0x1980; slot += 32) {
                EXPECT_EQ(img[slot], before[slot]);
                EXPECT_EQ(img[slot + 31], before[slot + 31]);
            }
        }
    }
}

TEST(FiveToneCodec, RoundTrip) {
    std::mt19937 rng(99);
    for (int round = 0; round < 30; ++round) {
        const FiveToneSettings s = RandomFiveTone(rng);
        RadioImage img = ResetImage();
        ASSERT_TRUE(SetCommDataBy5Tone(s, img));
        // Decode into a record that agrees with s only on what the radio does not hold.
        FiveToneSettings d;
        // Fields the image does not hold are copied from s, since the decoder leaves them as it
        // found them.
        d.PttIdBegin.EmptyFlag = s.PttIdBegin.EmptyFlag;
        d.PttIdBegin.CodeSpare = s.PttIdBegin.CodeSpare;
        d.PttIdEnd.EmptyFlag = s.PttIdEnd.EmptyFlag;
        d.PttIdEnd.CodeSpare = s.PttIdEnd.CodeSpare;
        for (int n = 0; n < FiveToneSettings::kCodeCount; ++n) d.CodeList[n].CodeSpare = s.CodeList[n].CodeSpare;
        GetCommDataBy5Tone(img, d);
        // FiveToneSettingsEqual skips list EmptyFlag and CodeName, so the loop below checks those,
        // and the full trimmed digits, on their own.
        EXPECT_TRUE(FiveToneSettingsEqual(d, s));
        for (int n = 0; n < FiveToneSettings::kCodeCount; ++n) {
            EXPECT_EQ(d.CodeList[n].EmptyFlag, s.CodeList[n].EmptyFlag) << n;
            EXPECT_EQ(d.CodeList[n].CodeName, s.CodeList[n].CodeName) << n;
            EXPECT_EQ(TrimFixed(d.CodeList[n].CodeDigits), TrimFixed(s.CodeList[n].CodeDigits)) << n;
        }
        // Besides the part inside CodeLength that FiveToneSettingsEqual compares, the whole
        // trimmed text of the begin code must also come back.
        EXPECT_EQ(TrimFixed(d.PttIdBegin.CodeDigits), TrimFixed(s.PttIdBegin.CodeDigits));
    }
}

}  // namespace pq
