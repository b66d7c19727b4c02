/*
 * Checks the small text conversions the converter shares: wrapping an int to a byte and writing it
 * as hex, swapping DTMF symbols, taking file names from paths, combo-box lookups with their
 * fallbacks, repeat-digit encoding of DTMF codes, and the CTCSS and DCS tone tables. Each test
 * compares fixed inputs with hand-worked outputs, including the empty and out-of-range cases where
 * each helper falls back.
 */
#include <gtest/gtest.h>

#include "convert/text_helpers.h"
#include "convert/tones.h"

namespace pq {

TEST(TextHelpers, ClampToByteAndHex) {
    // Out-of-range values wrap modulo 256 instead of saturating: -1 gives 255 and 256 gives 0.
    EXPECT_EQ(ClampToByte(-1), 255);
    EXPECT_EQ(ClampToByte(256), 0);
    EXPECT_EQ(ClampToByte(0), 0);
    EXPECT_EQ(ClampToByte(255), 255);
    EXPECT_EQ(ClampToByte(17), 17);
    // Hex output is two uppercase digits with a leading zero, so 0x0A gives "0A".
    EXPECT_EQ(ByteToHex2(0x0A), "0A");
    EXPECT_EQ(ByteToHex2(0xFF), "FF");
    EXPECT_EQ(ByteToHex2(0x36), "36");
    EXPECT_EQ(ByteToHex2(0), "00");
}

TEST(TextHelpers, DtmfSymbolsAndPaths) {
    // E and F become * and # and convert back again, while other hex letters such as A to D pass
    // through unchanged.
    EXPECT_EQ(HexToDtmfSymbols("12E4F0EF"), "12*4#0*#");
    EXPECT_EQ(DtmfSymbolsToHex("12*4#0*#"), "12E4F0EF");
    EXPECT_EQ(DtmfSymbolsToHex("ABCD"), "ABCD");
    // Both backslash and slash count as separators, and a path ending in a separator yields an
    // empty name.
    EXPECT_EQ(FileNameOfPath("C:\\data\\radio.dat"), "radio.dat");
    EXPECT_EQ(FileNameOfPath("radio.dat"), "radio.dat");
    EXPECT_EQ(FileNameOfPath("C:\\data\\"), "");
    EXPECT_EQ(FileNameOfPath("/home/u/radio.dat"), "radio.dat");
}

TEST(TextHelpers, ComboHelpers) {
    ComboItems items{"A", "B", "C"};
    // Adding text that is already present does nothing, so only D is appended.
    ComboAddUnique(items, "B");
    ComboAddUnique(items, "D");
    EXPECT_EQ(items, (ComboItems{"A", "B", "C", "D"}));

    EXPECT_EQ(ComboIndexOf(items, "C", 9), 2);
    // A missing non-empty text gives index 0, whereas an empty text or an empty list gives the
    // supplied fallback.
    EXPECT_EQ(ComboIndexOf(items, "X", 9), 0);
    EXPECT_EQ(ComboIndexOf(items, "", 9), 9);
    EXPECT_EQ(ComboIndexOf({}, "A", 3), 3);

    EXPECT_EQ(ComboItemOrFirst(items, "C"), "C");
    EXPECT_EQ(ComboItemOrFirst(items, "X"), "A");
    EXPECT_EQ(ComboItemOrFirst({}, "X"), "");

    EXPECT_EQ(ComboItemAtOrFirst(items, 3), "D");
    // Any index outside 0 to size-1 falls back to the first item, and an empty list gives an empty
    // string.
    EXPECT_EQ(ComboItemAtOrFirst(items, 4), "A");
    EXPECT_EQ(ComboItemAtOrFirst(items, -1), "A");
    EXPECT_EQ(ComboItemAtOrFirst({}, 0), "");

    // The first argument is the index; when it is out of range the third argument is tried as an
    // index instead, and if that is also out of range the result is empty.
    EXPECT_EQ(ComboItemAtOrDefault(1, items, 3), "B");
    EXPECT_EQ(ComboItemAtOrDefault(7, items, 3), "D");
    EXPECT_EQ(ComboItemAtOrDefault(7, items, 9), "");
}

TEST(RepeatDigits, RepeatEncode) {
    struct Case { const char* in; const char* out; } cases[] = {
        {"", ""},
        {"12234", "12E34"},
        {"11111", "1E1E1"},
        {"7", "7"},
        // Past position 8 of an "E1" code nothing changes; before it the rule applies.
        {"E1223344556677", "E12E3E4E556677"},
        {"E1", "E1"},
        {"AA", "AE"},
    };
    // A character equal to the previous output character becomes E, so in 11111 the third 1
    // follows an E and stays.
    for (auto& c : cases) EXPECT_EQ(RepeatEncode(c.in), c.out) << c.in;
}

TEST(RepeatDigits, SelfIdCodes) {
    EXPECT_EQ(RepeatEncodeSelfId("11111111"), "1E1E111E");   // positions 6 and 7 copied
    EXPECT_EQ(RepeatEncodeSelfId("E1223344"), "E12E334E");   // no "E1" exception

    struct Case { const char* code; const char* own; bool out; } cases[] = {
        {"E1234ESelfID", "12345", true},     // 12 characters ending in SelfID
        {"E1234ESelfID", "SelfID", true},
        {"E1234E12345", "1234", false},       // own ID neither "SelfID" nor 5 long
        {"E1234E12345", "12345", true},
        {"E1234E1E3E5", "11335", true},       // the repeat-encoded own ID
        {"E1234E99999", "12345", false},
        {"E1234E123456", "12345", false},     // 12 characters, no SelfID
        {"1234512345", "12345", false},       // not 11 characters
    };
    for (auto& c : cases) EXPECT_EQ(IsSelfIdCode(c.code, c.own), c.out) << c.code << " " << c.own;

    // RepeatEncodeCode uses the self-ID encoding when the code counts as a self-ID code for the
    // own ID (here 11 characters ending in 11335) and plain RepeatEncode otherwise.
    EXPECT_EQ(RepeatEncodeCode("E1224E11335", "11335"), RepeatEncodeSelfId("E1224E11335"));
    EXPECT_EQ(RepeatEncodeCode("E1224E11335", "11335"), "E12E4E1E3E5");
    EXPECT_EQ(RepeatEncodeCode("1223344", "11335"), "12E3E4E");
}

TEST(Tones, CtcssList) {
    EXPECT_EQ(CtcssTexts().size(), 51u);
    EXPECT_EQ(CtcssText(0), "62.5");
    EXPECT_EQ(CtcssText(13), "100.0");
    EXPECT_EQ(CtcssText(kDefaultCtcssIndex), "127.3");
    EXPECT_EQ(CtcssText(50), "254.1");
    // Indices outside 0 to 50 give an empty string.
    EXPECT_EQ(CtcssText(51), "");
    EXPECT_EQ(CtcssText(-1), "");
    // Ascending tones, one decimal each.
    for (int i = 1; i < kCtcssCount; ++i) {
        EXPECT_LT(std::stod(CtcssText(i - 1)), std::stod(CtcssText(i)));
        auto t = CtcssText(i);
        EXPECT_EQ(t[t.size() - 2], '.') << t;
    }
}

TEST(Tones, DcsList) {
    struct Case { int index; const char* text; } cases[] = {
        {0, "000"}, {7, "007"}, {8, "010"}, {19, "023"}, {83, "123"}, {511, "777"}, {512, ""}, {-1, ""}};
    // DcsText writes the index as three octal digits, so 8 gives 010 and 511, the largest, gives
    // 777.
    for (auto& c : cases) EXPECT_EQ(DcsText(c.index), c.text) << c.index;
    EXPECT_EQ(DcsListText(19), "023N");
    EXPECT_EQ(DcsGridText(19, 0), "D023N");
    EXPECT_EQ(DcsGridText(19, 1), "D023I");
    EXPECT_EQ(DcsGridText(19, 2), "D023I");
    EXPECT_EQ(DcsGridText(600, 0), "");
}

}  // namespace pq
