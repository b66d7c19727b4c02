/*
 * Tests FiveToneSettings as a stored record and the rules built on it. These are Load and Store
 * through ByteReader and ByteWriter over a fixed 5607-byte layout, ResetFiveToneSettings,
 * FiveToneSettingsEqual and RepairFiveToneRef. The layout test builds its bytes by hand, so it
 * checks the offsets independently of the record's own code.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "model/five_tone.h"

namespace pq {

namespace {
// Copies raw bytes with no terminator, so strings with an embedded zero are written as they stand.
void Put(std::vector<std::uint8_t>& d, std::size_t at, std::string_view s) {
    std::memcpy(d.data() + at, s.data(), s.size());
}
}  // namespace

TEST(FiveToneSettings, DiskLayoutFixture) {
    // Offsets written by hand: 25 bytes of own-ID fields, 8 info codes of 22 bytes from 25,
    // PTT-ID begin at 201 and end at 254 (53 bytes each), 100 list codes from 307.
    std::vector<std::uint8_t> d(5607);
    // A filler that differs from byte to byte makes any misplaced field or skipped byte show up in
    // the final comparison.
    for (std::size_t i = 0; i < d.size(); ++i) d[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const std::uint8_t head[] = {9, 1, 13, 5, 10};
    std::copy(std::begin(head), std::end(head), d.begin());
    Put(d, 5, std::string("12345\0", 6));
    const std::uint8_t times[] = {250, 21, 22, 75};
    std::copy(std::begin(times), std::end(times), d.begin() + 11);
    // The 16-bit words are little-endian and signed: 0x01 0x01 gives FirstDigitDelay 257, and 0xFE
    // 0xFF gives PauseTime -2.
    const std::uint8_t words[] = {0x01, 0x01, 0xFE, 0xFF, 15, 0, 1, 0, 13, 0};
    std::copy(std::begin(words), std::end(words), d.begin() + 15);
    // Info code 8.
    d[179] = 6;
    // Info code 8 begins at 25 + 7 × 22 = 179 with its function, response and length bytes,
    // followed by 12 digit characters at 182 and a 7-character name at 194.
    d[180] = 2;
    d[181] = 12;
    Put(d, 182, "0123456789AB");
    Put(d, 194, "INFO8  ");
    // PTT-ID end.
    d[254] = 0x00;
    // Within a 53-byte code record, byte 0 is EmptyFlag and byte 2 is CodeSpare. Then come the
    // standard, length and tone length bytes, 40 digit characters and a 7-character name.
    d[255] = 0x00;
    d[256] = 0x42;
    d[257] = 11;
    d[258] = 24;
    d[259] = 3;
    // The 24 digits are padded with 16 spaces to fill the 40-character field.
    Put(d, 260, "ABCDEF012345678901234567                ");
    Put(d, 300, "PTTEND ");
    // List code 100 (shown 99).
    d[5554] = 0x01;
    // List code 99 starts at 307 + 99 × 53 = 5554, and its EmptyFlag of 1 confirms that the flag
    // is byte 0.
    d[5555] = 0x00;
    d[5556] = 0;
    d[5557] = 2;
    d[5558] = 40;
    d[5559] = 4;
    Put(d, 5560, "0123456789ABCDEF0123456789ABCDEF01234567");
    Put(d, 5600, "LAST99 ");

    FiveToneSettings s;
    ByteReader r(d);
    s.Load(r);
    // Load must consume exactly kDiskSize bytes.
    EXPECT_EQ(r.Pos(), FiveToneSettings::kDiskSize);
    EXPECT_EQ(s.Reserved0, 9);
    EXPECT_EQ(s.IdResponse, 1);
    EXPECT_EQ(s.IdStandard, 13);
    EXPECT_EQ(s.IdLength, 5);
    EXPECT_EQ(s.IdToneLength, 10);
    EXPECT_EQ(s.IdCode.Raw(), std::string("12345\0", 6));
    EXPECT_EQ(s.Time60307, 250);
    EXPECT_EQ(s.Time60081, 21);
    EXPECT_EQ(s.Time60308, 22);
    EXPECT_EQ(s.Time60309, 75);
    EXPECT_EQ(s.FirstDigitDelay, 257);
    EXPECT_EQ(s.PauseTime, -2);
    EXPECT_EQ(s.PauseDigit, 15);
    EXPECT_EQ(s.SideTone, 1);
    EXPECT_EQ(s.AniSeparator, 13);
    const auto& info = s.InfoCodes[7];
    EXPECT_EQ(info.InfoFunction, 6);
    EXPECT_EQ(info.InfoResponse, 2);
    EXPECT_EQ(info.InfoLength, 12);
    EXPECT_EQ(info.InfoDigits.Raw(), "0123456789AB");
    EXPECT_EQ(info.InfoName.Raw(), "INFO8  ");
    const auto& end = s.PttIdEnd;
    EXPECT_EQ(end.EmptyFlag, 0);
    EXPECT_EQ(end.CodeSpare, 0x42);
    EXPECT_EQ(end.CodeStandard, 11);
    EXPECT_EQ(end.CodeLength, 24);
    EXPECT_EQ(end.CodeToneLength, 3);
    EXPECT_EQ(TrimFixed(end.CodeDigits), "ABCDEF012345678901234567");
    EXPECT_EQ(end.CodeName.Raw(), "PTTEND ");
    const auto& last = s.CodeList[99];
    EXPECT_EQ(last.EmptyFlag, 1);
    EXPECT_EQ(last.CodeStandard, 2);
    EXPECT_EQ(last.CodeLength, 40);
    EXPECT_EQ(last.CodeToneLength, 4);
    EXPECT_EQ(last.CodeDigits.Raw(), "0123456789ABCDEF0123456789ABCDEF01234567");
    EXPECT_EQ(last.CodeName.Raw(), "LAST99 ");

    // Starting from zeros, the output can only equal d if Store writes all 5607 bytes, filler
    // included, back from the loaded fields.
    std::vector<std::uint8_t> out(5607, 0);
    ByteWriter w(out);
    s.Store(w);
    EXPECT_EQ(out, d);
}

TEST(FiveToneSettings, ResetKeepsPttIdCodesAndNames) {
    FiveToneSettings s;
    s.Reserved0 = 3;
    s.IdLength = 5;
    s.IdCode.Assign("12345");
    s.Time60081 = 99;
    s.AniSeparator = 2;
    s.InfoCodes[2].InfoLength = 4;
    s.InfoCodes[2].InfoDigits.Assign("1234");
    s.InfoCodes[2].InfoName.Assign("INFO");
    s.PttIdBegin.CodeLength = 3;
    s.PttIdBegin.CodeDigits.Assign("123");
    s.PttIdEnd.CodeToneLength = 4;
    s.CodeList[50].EmptyFlag = 0;
    s.CodeList[50].CodeLength = 2;
    s.CodeList[50].CodeToneLength = 9;
    s.CodeList[50].CodeName.Assign("LIST50");
    // The snapshot lets the checks below confirm what Reset leaves alone: info and list names, and
    // both PTT-ID codes in full.
    const FiveToneSettings before = s;

    ResetFiveToneSettings(s);
    EXPECT_EQ(s.Reserved0, 0);
    EXPECT_EQ(s.IdResponse, 0);
    EXPECT_EQ(s.IdStandard, 0);
    EXPECT_EQ(s.IdLength, 0);
    EXPECT_EQ(s.IdToneLength, 7);
    EXPECT_EQ(TrimFixed(s.IdCode), "");
    EXPECT_EQ(s.Time60307, 0);
    EXPECT_EQ(s.Time60081, 20);
    EXPECT_EQ(s.Time60308, 20);
    EXPECT_EQ(s.Time60309, 10);
    EXPECT_EQ(s.FirstDigitDelay, 20);
    EXPECT_EQ(s.PauseTime, 20);
    EXPECT_EQ(s.PauseDigit, 0);
    EXPECT_EQ(s.SideTone, 0);
    EXPECT_EQ(s.AniSeparator, 13);
    EXPECT_EQ(s.InfoCodes[2].InfoLength, 0);
    EXPECT_EQ(TrimFixed(s.InfoCodes[2].InfoDigits), "");
    EXPECT_EQ(s.InfoCodes[2].InfoName, before.InfoCodes[2].InfoName);
    EXPECT_EQ(s.PttIdBegin, before.PttIdBegin);
    EXPECT_EQ(s.PttIdEnd, before.PttIdEnd);
    const auto& c = s.CodeList[50];
    // A list entry goes back to empty, with length 0 and tone length 7, but keeps its name.
    EXPECT_EQ(c.EmptyFlag, 1);
    EXPECT_EQ(c.CodeLength, 0);
    EXPECT_EQ(c.CodeToneLength, 7);
    EXPECT_EQ(c.CodeName, before.CodeList[50].CodeName);
}

TEST(FiveToneSettings, ComparisonRules) {
    struct Case {
        const char* what;
        std::function<void(FiveToneSettings&)> change;
        bool equal;
    };
    // Flips one character between F and 0, so the text always changes whatever it held.
    auto digit = [](auto& text, std::size_t at) { text.b[at] = text.b[at] == 'F' ? '0' : 'F'; };
    const Case cases[] = {
        {"Reserved0", [](auto& s) { s.Reserved0 = 1; }, false},
        {"Time60309", [](auto& s) { s.Time60309 = 0; }, false},
        {"AniSeparator", [](auto& s) { s.AniSeparator = 14; }, false},
        {"IdCode inside IdLength", [&](auto& s) { digit(s.IdCode, 4); }, false},
        {"IdCode past IdLength", [&](auto& s) { digit(s.IdCode, 5); }, true},
        {"IdCode with IdLength 6", [&](auto& s) { s.IdLength = 6; }, false},
        {"PTT-ID digit inside length 22", [&](auto& s) { digit(s.PttIdBegin.CodeDigits, 21); }, false},
        {"PTT-ID digit past its length", [&](auto& s) { digit(s.PttIdBegin.CodeDigits, 22); }, true},
        {"PTT-ID length 23 not compared", [&](auto& s) { digit(s.PttIdEnd.CodeDigits, 0); }, true},
        {"PTT-ID CodeSpare", [](auto& s) { s.PttIdEnd.CodeSpare = 1; }, false},
        {"PTT-ID EmptyFlag", [](auto& s) { s.PttIdBegin.EmptyFlag = 0; }, true},
        {"info digit inside", [&](auto& s) { digit(s.InfoCodes[0].InfoDigits, 11); }, false},
        {"info digit past length", [&](auto& s) { digit(s.InfoCodes[1].InfoDigits, 3); }, true},
        {"info name trailing", [](auto& s) { s.InfoCodes[0].InfoName.Assign(std::string("AB\0XY", 5)); }, true},
        {"info name", [](auto& s) { s.InfoCodes[0].InfoName.Assign("AC"); }, false},
        {"info response", [](auto& s) { s.InfoCodes[7].InfoResponse = 2; }, false},
        {"list digit inside 40", [&](auto& s) { digit(s.CodeList[99].CodeDigits, 39); }, false},
        {"list length 41 not compared", [&](auto& s) { digit(s.CodeList[98].CodeDigits, 0); }, true},
        {"list CodeName", [](auto& s) { s.CodeList[0].CodeName.Assign("OTHER"); }, true},
        {"list EmptyFlag", [](auto& s) { s.CodeList[0].EmptyFlag = 0; }, true},
        {"list CodeToneLength", [](auto& s) { s.CodeList[0].CodeToneLength = 3; }, false},
        {"list CodeStandard", [](auto& s) { s.CodeList[0].CodeStandard = 3; }, false},
    };
    FiveToneSettings saved;
    saved.IdLength = 5;
    saved.IdCode.Assign("12345");
    saved.PttIdBegin.CodeLength = 22;
    saved.PttIdBegin.CodeDigits.Assign("0123456789012345678901234");
    saved.PttIdEnd.CodeLength = 23;
    saved.PttIdEnd.CodeDigits.Assign("0123456789012345678901234");
    saved.InfoCodes[0].InfoLength = 12;
    saved.InfoCodes[0].InfoDigits.Assign("0123456789AB");
    saved.InfoCodes[0].InfoName.Assign("AB");
    saved.InfoCodes[1].InfoLength = 3;
    saved.InfoCodes[1].InfoDigits.Assign("1234");
    saved.CodeList[99].CodeLength = 40;
    saved.CodeList[99].CodeDigits.Assign("0123456789012345678901234567890123456789");
    saved.CodeList[98].CodeLength = 41;
    saved.CodeList[98].CodeDigits.Assign("0123456789012345678901234567890123456789");
    saved.CodeList[0].CodeName.Assign("NAME");
    // A record equal to itself is the baseline that each case is measured against.
    ASSERT_TRUE(FiveToneSettingsEqual(saved, saved));
    // Digits count only within their length: the own ID within IdLength, a PTT-ID of length 22 up
    // to index 21, and a list code of length 40 up to index 39. At PTT-ID length 23 and list
    // length 41, digits are not compared at all. EmptyFlag and list names are ignored, and an info
    // name counts only up to a zero byte.
    for (const auto& c : cases) {
        FiveToneSettings working = saved;
        c.change(working);
        EXPECT_EQ(FiveToneSettingsEqual(working, saved), c.equal) << c.what;
    }
}

TEST(FiveToneSettings, RepairRefPointsAtAnEntryInUse) {
    FiveToneSettings s;
    EXPECT_EQ(RepairFiveToneRef(s, 42), 0);  // all entries empty by default
    s.CodeList[17].EmptyFlag = 0;
    s.CodeList[60].EmptyFlag = 0;
    // A ref to an entry in use is kept. Any other ref, in range or not, goes to the lowest entry
    // in use, so 42 gives 17 even though 60 is nearer.
    struct Case { int ref, expected; } cases[] = {{60, 60}, {17, 17}, {42, 17}, {0, 17}, {100, 17}, {-5, 17}};
    for (auto c : cases) EXPECT_EQ(RepairFiveToneRef(s, c.ref), c.expected) << c.ref;
}

}  // namespace pq
