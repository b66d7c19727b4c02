/*
 * Tests INI-style profile text: lookups that ignore case and surrounding spaces and take the first
 * matching section and key, updates that keep every other byte, insertion of missing keys and
 * sections, refusal of names and values that would break the line structure, and file wrappers
 * that read with a default and write whole files.
 */
#include "base/profile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_paths.h"

using namespace pq;

namespace {

// "<missing>" marks an absent file so it differs from an empty one.
std::string FileBytes(const std::filesystem::path& p) { return ReadFileBytes(p).value_or("<missing>"); }

// Two sections match "language" and a key repeats in other case, so a lookup must stop at "[
// Language ]" and its first ComPort.
const std::string kSample =
    "; settings\r\n"
    "[Other]\r\n"
    "comPort=7\r\n"
    "\r\n"
    "[ Language ]\r\n"
    "  ComPort  =   3   \r\n"
    "IsFirstRun=1\r\n"
    "comport=99\r\n"
    ";comPort=5\r\n"
    "\r\n"
    "[language]\r\n"
    "comPort=42\r\n";

}  // namespace

TEST(Profile, LookupIgnoresCaseTrimsAndTakesFirstMatch) {
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> want;
    } cases[] = {
        {"language", "comPort", "3"},    // spaces around key and value, first section and key of the name
        {"LANGUAGE", "COMPORT", "3"},
        {"Other", "comPort", "7"},
        {"language", "isfirstrun", "1"},
        {"language", "missing", std::nullopt},
        {"nosuch", "comPort", std::nullopt},
        {"language", ";comPort", std::nullopt},  // comment lines are not keys
    };
    for (const auto& c : cases) EXPECT_EQ(ProfileGet(kSample, c.section, c.key), c.want) << c.section << "/" << c.key;
}

TEST(Profile, ByteOrderMarkAndLineEndingsDoNotMatter) {
    EXPECT_EQ(ProfileGet("\xEF\xBB\xBF[OTHER]\n101=OK\n", "OTHER", "101"), "OK");
    EXPECT_EQ(ProfileGet("[OTHER]\r\n101=\tOK  \r\n", "OTHER", "101"), "OK");
    EXPECT_EQ(ProfileGet("[OTHER]\n101=", "OTHER", "101"), "");  // present but empty
    // Keys come only from the first matching section, in file order and original case; the
    // commented line and the later section are left out.
    EXPECT_EQ(ProfileKeys(kSample, "language"), (std::vector<std::string>{"ComPort", "IsFirstRun", "comport"}));
}

TEST(Profile, UpdateChangesOnlyTheValueOfThatKey) {
    auto out = ProfileSet(kSample, "LANGUAGE", "comport", "12");
    ASSERT_TRUE(out);
    // Only the value changes: indentation and the spaces around "=" stay, the old trailing spaces
    // go, and the CRLF ending is kept.
    EXPECT_EQ(*out,
              "; settings\r\n"
              "[Other]\r\n"
              "comPort=7\r\n"
              "\r\n"
              "[ Language ]\r\n"
              "  ComPort  =   12\r\n"
              "IsFirstRun=1\r\n"
              "comport=99\r\n"
              ";comPort=5\r\n"
              "\r\n"
              "[language]\r\n"
              "comPort=42\r\n");
}

TEST(Profile, MissingKeyGoesToTheEndOfItsSection) {
    auto out = ProfileSet(kSample, "other", "IsFirstRun", "0");
    ASSERT_TRUE(out);
    const std::string head = "; settings\r\n[Other]\r\ncomPort=7\r\n";
    ASSERT_EQ(kSample.substr(0, head.size()), head);
    // The new key goes after the section's last key, ahead of the blank line that follows it.
    EXPECT_EQ(*out, head + "IsFirstRun=0\r\n" + kSample.substr(head.size()));

    // A section that is the last line of a file without a final line break.
    EXPECT_EQ(ProfileSet("[a]", "a", "k", "v"), "[a]\nk=v\n");
}

TEST(Profile, MissingSectionIsAppended) {
    // The appended section uses the CRLF endings already in the text, and "x=1", which lacked a
    // line break, gets one first.
    EXPECT_EQ(ProfileSet("[a]\r\nx=1", "language", "comPort", "3"), "[a]\r\nx=1\r\n[language]\r\ncomPort=3\r\n");
    EXPECT_EQ(ProfileSet("", "language", "comPort", "3"), "[language]\ncomPort=3\n");
}

TEST(Profile, RefusesWhatCannotBeOneLine) {
    // A value with a line break, a key containing "=", an empty key and a section name containing
    // "]" each give no result.
    EXPECT_FALSE(ProfileSet(kSample, "language", "comPort", "1\r\n[x]"));
    EXPECT_FALSE(ProfileSet(kSample, "language", "a=b", "1"));
    EXPECT_FALSE(ProfileSet(kSample, "language", "", "1"));
    EXPECT_FALSE(ProfileSet(kSample, "lang]uage", "k", "1"));
}

TEST(Profile, FilesDefaultWhenMissingAreCreatedAndKeepTheirOtherBytes) {
    auto dir = test::TempDir("profile");
    auto file = dir / "mysetup.ini";
    // A missing file yields the default, trimmed.
    EXPECT_EQ(ReadProfileString(file, "language", "comPort", " 5 "), "5");
    EXPECT_EQ(ReadProfileString(dir / "none" / "x.ini", "s", "k"), "");

    ASSERT_TRUE(WriteProfileString(file, "language", "comPort", "4"));
    EXPECT_EQ(FileBytes(file), "[language]\ncomPort=4\n");

    test::WriteFile(file, kSample);
    ASSERT_TRUE(WriteProfileString(file, "language", "IsFirstRun", "0"));
    std::string want = kSample;
    // 12 is the length of "IsFirstRun=1", so only that line changes and the rest of the sample
    // stays byte for byte.
    want.replace(want.find("IsFirstRun=1"), 12, "IsFirstRun=0");
    EXPECT_EQ(FileBytes(file), want);
    EXPECT_EQ(ReadProfileString(file, "Language", "ISFIRSTRUN"), "0");

    // Writing does not create a missing folder.
    EXPECT_FALSE(WriteProfileString(dir / "no-such-dir" / "x.ini", "s", "k", "v"));
}
