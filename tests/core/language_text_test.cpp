/*
 * Tests LanguageTexts, which reads texts from the current language's INI file in the language
 * folder. Plain lookups use the OTHER section, and SectionText matches section names without
 * regard to case. Values are trimmed and cut to a limit for each section, and anything missing
 * gives an empty string. The fixture writes an English and a Chinese file before each test.
 * Switching language or rewriting a file is seen by the next lookup without a reload call. The
 * built-in texts are picked by language id.
 */
#include "lang/language_text.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_paths.h"

using namespace pq;

namespace {


class LanguageTextTest : public ::testing::Test {
protected:
    std::filesystem::path dir = test::TempDir("lang");
    AppPaths paths{dir, dir};
    AppSettings settings;
    LanguageTexts texts{paths, settings};

    // "Caf\xE9" is read as "Café", showing the English file is decoded from code page 1252.
    void SetUp() override {
        // English in code page 1252 without byte-order mark, Chinese as UTF-8 with one.
        test::WriteFile(dir / "language" / "english.ini",
                  "[OTHER]\r\n101=  OK  \r\n102=Caf\xE9\r\n300=" + std::string(300, 'x') +
                      "\r\n[MSG]\r\n9001=" + std::string(600, 'm') + "\r\n9002=" + std::string(511, 'n') +
                      "\r\n[OPTION]\r\n60024=" + std::string(254, 'o') + "\r\n60025=" + std::string(255, 'p') +
                      "\r\n");
        test::WriteFile(dir / "language" / "chinese.ini",
                  "\xEF\xBB\xBF[OTHER]\n101=确定\n300=" + Repeat("中", 300) + "\n");
    }
    static std::string Repeat(const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    }
    // Both the id and the file name must change. The file setting picks the INI, and the id picks
    // the built-in texts.
    void UseChinese() {
        settings.LanguageId = 2;
        settings.LanguageFile = LanguageFileFor(2);
    }
};

}  // namespace

TEST_F(LanguageTextTest, LookupTrimsCutsAndGivesEmptyForAnythingMissing) {
    EXPECT_EQ(texts.LanguageText(101), "OK");
    EXPECT_EQ(texts.LanguageText(102), "Café");
    // Lengths are cut by section: OTHER and OPTION to 254, MSG to 511. So 255 'p' becomes 254,
    // while 511 'n' stays whole.
    EXPECT_EQ(texts.LanguageText(300), std::string(254, 'x'));
    EXPECT_EQ(texts.LanguageText(999), "");
    EXPECT_EQ(texts.SectionText("MSG", "9001"), std::string(511, 'm'));
    EXPECT_EQ(texts.SectionText("msg", "9002"), std::string(511, 'n'));
    EXPECT_EQ(texts.SectionText("OPTION", "60024"), std::string(254, 'o'));
    EXPECT_EQ(texts.SectionText("OPTION", "60025"), std::string(254, 'p'));
    EXPECT_EQ(texts.SectionText("NOSECTION", "101"), "");
    // A missing file gives empty texts, not an error.
    settings.LanguageFile = "\\language\\missing.ini";
    EXPECT_EQ(texts.LanguageText(101), "");
}

TEST_F(LanguageTextTest, LanguageChangeAndFileChangeShowAtOnce) {
    UseChinese();
    EXPECT_EQ(texts.LanguageText(101), "确定");
    // Chinese is cut to 254 characters, not bytes.
    EXPECT_EQ(texts.LanguageText(300), Repeat("中", 254)) << "cut on characters, not bytes";
    EXPECT_EQ(texts.BuiltIn(BuiltInText::Warning), "警告");
    test::WriteFile(dir / "language" / "chinese.ini", "\xEF\xBB\xBF[OTHER]\n101=好\n");
    EXPECT_EQ(texts.LanguageText(101), "好");
}

// The file is read once, not once for every text: a change that keeps its time and size is
// not seen by a lookup of another key.
TEST_F(LanguageTextTest, TheFileIsReadOnceNotOncePerText) {
    const auto file = dir / "language" / "english.ini";
    test::WriteFile(file, "[OTHER]\n1=aaa\n2=bbb\n");
    EXPECT_EQ(texts.LanguageText(1), "aaa");
    const auto time = std::filesystem::last_write_time(file);
    test::WriteFile(file, "[OTHER]\n1=xxx\n2=yyy\n");
    // The rewrite keeps the same size, and restoring the time hides it, so key 2 still reads "bbb"
    // from the first read.
    std::filesystem::last_write_time(file, time);
    EXPECT_EQ(texts.LanguageText(2), "bbb");
    // A file that is no regular file gives no texts (and does not block).
    std::filesystem::remove(file);
    // A symlink to /dev/zero is not a regular file, so lookups give "" instead of reading forever.
    std::filesystem::create_symlink("/dev/zero", file);
    EXPECT_EQ(texts.LanguageText(1), "");
}

TEST_F(LanguageTextTest, ChineseFileInItsAnsiCodePage) {
    UseChinese();
    // Without a byte-order mark, the Chinese file is decoded from that language's ANSI code page
    // rather than UTF-8.
    test::WriteFile(dir / "language" / "chinese.ini", "[OTHER]\r\n101=\xC8\xB7\xB6\xA8\r\n");
    EXPECT_EQ(texts.LanguageText(101), "确定");
}

TEST(BuiltInTexts, PickedByLanguage) {
    EXPECT_EQ(BuiltIn(BuiltInText::ReadQuestion, 1), "Read data from radio.\r\nDo you wish continue?");
    EXPECT_EQ(BuiltIn(BuiltInText::ReadQuestion, 2), "从对讲机读取数据。\r\n是否继续？");
    EXPECT_EQ(BuiltIn(BuiltInText::RadioStunned, 1), "Radio is fainted,can't be written!");
    EXPECT_EQ(BuiltIn(BuiltInText::ModelWrong, 2), "机型类型错误。");
    EXPECT_EQ(BuiltIn(BuiltInText::Close, 2), "关闭(&C)");
    EXPECT_EQ(BuiltIn(BuiltInText::Help, 1), "&Help");
    // Language ids without their own texts fall back to English.
    EXPECT_EQ(BuiltIn(BuiltInText::FileError, 3), "file error.") << "unknown languages read English";
}
