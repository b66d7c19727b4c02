/*
 * Checks conversions between UTF-8 and the code pages 936 and 1252 in both directions, with the
 * expected bytes written out. Input that cannot be converted becomes one '?' for each bad piece,
 * and the text around it is kept. This covers a character the target lacks, broken UTF-8 and a
 * code page byte with no meaning. An unsupported code page still lets ASCII through. The locale
 * default, the character-counting prefix and the UTF-8 test that decides how a file is read are
 * checked too.
 */
#include "lang/codepage.h"

#include <gtest/gtest.h>

using namespace pq;

TEST(CodePage, RoundTripsChineseAndWesternText) {
    struct Case {
        int codePage;
        std::string utf8;
        std::string ansi;
    } cases[] = {
        {936, "中文测试", "\xD6\xD0\xCE\xC4\xB2\xE2\xCA\xD4"},
        {936, "CH1 信道", "CH1 \xD0\xC5\xB5\xC0"},
        {1252, "Café Ñandú €5", "Caf\xE9 \xD1\x61nd\xFA \x80\x35"},
        {1252, "plain ASCII", "plain ASCII"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToAnsi(c.utf8, c.codePage), c.ansi) << c.utf8;
        EXPECT_EQ(AnsiToUtf8(c.ansi, c.codePage), c.utf8) << c.utf8;
    }
}

TEST(CodePage, WhatCannotBeConvertedBecomesAQuestionMark) {
    EXPECT_EQ(Utf8ToAnsi("a中b", 1252), "a?b");           // no such character in 1252
    EXPECT_EQ(Utf8ToAnsi("x😀y", 936), "x?y");
    EXPECT_EQ(Utf8ToAnsi("a\xFF" "b", 1252), "a?b");        // not UTF-8
    // The two bytes of the cut-off sequence give a single '?', and the "b" after them is not
    // swallowed.
    EXPECT_EQ(Utf8ToAnsi("a\xE4\xB8" "b", 936), "a?b");     // cut-off sequence, next character kept
    EXPECT_EQ(Utf8ToAnsi("ab\xE4\xB8", 936), "ab?");        // cut off at the end
    EXPECT_EQ(AnsiToUtf8("A\x81", 1252), "A?");             // undefined in 1252
    EXPECT_EQ(AnsiToUtf8("A\xD6", 936), "A?");              // lead byte without its second byte
    // Each 0xFF is its own '?', so two bytes give two.
    EXPECT_EQ(AnsiToUtf8("\xFF\xFF" "Z", 936), "??Z");
}

TEST(CodePage, UnsupportedCodePageKeepsAscii) {
    EXPECT_FALSE(CodePageSupported(31999));
    EXPECT_TRUE(CodePageSupported(936));
    EXPECT_TRUE(CodePageSupported(1252));
    EXPECT_EQ(AnsiToUtf8("ok\xE9", 31999), "ok?");
    EXPECT_EQ(Utf8ToAnsi("ok中", 31999), "ok?");
}

TEST(CodePage, DefaultByLocaleAndUtf8Prefix) {
    // Only 0x0804 maps to 936 here; 0x0404 gets 1252 like the others.
    EXPECT_EQ(DefaultCodePageForLcid(0x0804), 936);
    EXPECT_EQ(DefaultCodePageForLcid(0x0404), 1252);
    EXPECT_EQ(DefaultCodePageForLcid(0x0409), 1252);
    // The count is in characters, not bytes: three characters take seven bytes here. Asking for
    // more than the text holds returns it whole.
    EXPECT_EQ(Utf8Prefix("中文ab", 3), "中文a");
    EXPECT_EQ(Utf8Prefix("ab", 5), "ab");
}

// A file that is not well-formed UTF-8 is read in the code page instead.
TEST(CodePage, IsUtf8TellsUtf8FromCodePageBytes) {
    // "\xC0\x80" is rejected although its bits would fit, and GBK bytes fail the test, so such a
    // file is read in the code page.
    const std::pair<const char*, bool> cases[] = {
        {"", true},           {"Caf\xC3\xA9", true}, {"\xE4\xB8\xAD", true}, {"Caf\xE9", false},
        {"\xE4\xB8", false},  {"\xC0\x80", false},   {"\x80", false},        {"\xD6\xD0\xCE\xC4", false},
    };
    for (const auto& [bytes, utf8] : cases) EXPECT_EQ(IsUtf8(bytes), utf8) << bytes;
}
