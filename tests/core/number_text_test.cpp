/*
 * Tests the number text rules: which strings count as numbers, parsing, half-even rounding to
 * integers, formatting against digit pictures such as "000.00000", and conversion with a default.
 * The same rules are checked under a decimal-comma locale when one is installed, and the earlier
 * locale is restored afterwards.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "convert/number_text.h"

namespace pq {

TEST(NumberText, NumericRule) {
    // Surrounding whitespace, a sign, a leading or trailing dot and leading zeros are accepted;
    // exponents, commas, hex and inner spaces are not.
    for (const char* yes : {"136", " 136.5 ", "-0.6", ".5", "5.", "+7", "\t42\t", "013650000"})
        EXPECT_TRUE(IsNumeric(yes)) << yes;
    for (const char* no : {"", " ", ".", "-", "1e5", "1,5", "0x1F", "FFFFFFFF", "1 2", "--1", "1..2", "1.2.3", "12a"})
        EXPECT_FALSE(IsNumeric(no)) << no;
    EXPECT_DOUBLE_EQ(*ParseNumber(" -0.6 "), -0.6);
    EXPECT_DOUBLE_EQ(*ParseNumber(".5"), 0.5);
    // Four hundred nines is about 1e400, beyond the largest double, so there is no value.
    EXPECT_FALSE(ParseNumber(std::string(400, '9')).has_value());
}

TEST(NumberText, IgnoresTheProcessLocale) {
    // A locale with a decimal comma, when the system has one; the rule must not move.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // The next setlocale call may overwrite the returned string, so it is copied first.
    std::string saved = old ? old : "C";
    bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    EXPECT_DOUBLE_EQ(*ParseNumber("136.5"), 136.5);
    EXPECT_FALSE(IsNumeric("136,5"));
    EXPECT_EQ(FormatNumber(136.5, "000.00000"), "136.50000");
    std::setlocale(LC_ALL, saved.c_str());
    if (!switched) GTEST_LOG_(INFO) << "de_DE.UTF-8 not installed; checked under the C locale only";
}

TEST(NumberText, RoundHalfEven) {
    struct Case { double in; std::int64_t out; } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.4, 0},
        {13600625.0, 13600625}, {1e30, 9000000000000000000}};
    // 1e30 is far outside the int64 range and comes back as 9000000000000000000 instead of
    // overflowing.
    for (auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(NumberText, FormatPictures) {
    struct Case { double v; const char* pic; const char* out; } cases[] = {
        {136.5, "000.00000", "136.50000"},
        {5, "000.00000", "005.00000"},
        {1360.5, "000.00000", "1360.50000"},
        {0.6, "000.00000", "000.60000"},
        {145.0 - 144.4, "000.00000", "000.60000"},  // binary noise below the last decimal
        {5, "0.00000", "5.00000"},
        {0, "0.00000", "0.00000"},
        {0.5, "#.00000", ".50000"},
        {131.5, "#.00000", "131.50000"},
        {100, "#0.0000", "100.0000"},
        {0.25, "#0.0000", "0.2500"},
        {13650000.000000002, "000000000", "013650000"},
        {1001000, "00000000", "01001000"},
        {136, "0000", "0136"},
        {-1, "000.00000", "-001.00000"},
        {-0.000001, "0.00", "0.00"},
        {0.125, "0.00", "0.13"},     // halves away from zero
        {2.675, "0.00", "2.68"},     // decimal half, although binary 2.67499..
        {9.999996, "0.00000", "10.00000"},
        {1.5, "0.##", "1.5"},
        {99.5, "0", "100"},
    };
    // "0" places pad with zeros, "#" drops a leading zero (0.5 gives ".50000"), the integer part
    // grows past the picture (1360.5), rounding carries (9.999996 gives "10.00000"), and a
    // negative value rounding to zero loses its minus sign.
    for (auto& c : cases) EXPECT_EQ(FormatNumber(c.v, c.pic), c.out) << c.v << " " << c.pic;
}

TEST(NumberText, PlainAndNumberOrDefault) {
    EXPECT_EQ(PlainNumberText(136.0), "136");
    EXPECT_EQ(PlainNumberText(144.5), "144.5");
    struct Case { const char* text; std::int32_t def, out; } cases[] = {
        {"", 7, 7}, {"abc", 7, 7}, {"12", 7, 12}, {" 12.5 ", 0, 12}, {"13.5", 0, 14}, {"-3", 0, -3},
        {"99999999999", 5, 5}};
    // Fractions round half to even: 12.5 gives 12, 13.5 gives 14. 99999999999 exceeds int32, so
    // the default 5 comes back.
    for (auto& c : cases) EXPECT_EQ(NumberOrDefault(c.text, c.def), c.out) << c.text;
}

}  // namespace pq
