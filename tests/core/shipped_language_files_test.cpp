// The language files shipped with the program hold a text for every key it uses.
#include <gtest/gtest.h>

#include <set>

#include "base/profile.h"
#include "lang/language_text.h"
#include "lang/text_keys.h"
#include "support/test_paths.h"

using namespace pq;

namespace {

// Parameterized by the language id passed to LanguageFileFor and LanguageFileCodePage.
class ShippedLanguageFile : public ::testing::TestWithParam<std::int16_t> {};

}  // namespace

TEST_P(ShippedLanguageFile, HasATextForEveryKeyAndNoUnknownKeys) {
    std::int16_t id = GetParam();
    auto file = test::DataDir() / AppPaths::Relative(LanguageFileFor(id));
    auto content = ReadFileBytes(file);
    ASSERT_TRUE(content) << file;
    // The file must begin with the UTF-8 byte-order mark EF BB BF.
    EXPECT_EQ(content->substr(0, 3), "\xEF\xBB\xBF") << "shipped as UTF-8 with byte-order mark";

    std::set<std::pair<std::string, std::string>> known;
    for (const auto& k : AllTextKeys()) {
        std::string section(SectionName(k.section));
        known.emplace(section, k.key);
        // An empty result counts as a missing text; each key checked is also recorded in known for
        // the reverse check below.
        EXPECT_NE(ReadLanguageText(file, section, k.key, LanguageFileCodePage(id)), "")
            << file.filename() << " [" << section << "] " << k.key << " (k" << k.name << ", " << k.use << ")";
    }
    // Reverse check over the three sections: any key present in the file but absent from
    // AllTextKeys fails.
    for (const char* section : {txt::kOtherSection, txt::msg::kSection, txt::option::kSection})
        for (const auto& key : ProfileKeys(*content, section))
            EXPECT_TRUE(known.count({section, key})) << file.filename() << " [" << section << "] " << key
                                                     << " is not in the key list";

    std::string size = ReadLanguageText(file, txt::kOtherSection, std::to_string(txt::kFontSize),
                                        LanguageFileCodePage(id));
    EXPECT_GT(std::atoi(size.c_str()), 0) << "font size";
    // Round-tripping through atoi rejects anything other than plain decimal, for example "12pt"
    // parses to 12 and "12" != "12pt".
    EXPECT_EQ(std::to_string(std::atoi(size.c_str())), size);
}

// Id 2 is named Chinese and every other id English in the test names.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedLanguageFile, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 2 ? "Chinese" : "English"; });

TEST(TextKeys, ListIsUniqueAndCoversTheFixedKeys) {
    std::set<std::pair<TextSection, std::string_view>> seen;
    // emplace returns false in .second for a repeated (section, key) pair, flagging duplicates.
    for (const auto& k : AllTextKeys()) EXPECT_TRUE(seen.emplace(k.section, k.key).second) << k.key;
    for (const char* key : {"20", "21", "101", "102", "2001", "2012", "8001"})
        EXPECT_TRUE(seen.count({TextSection::Other, key})) << key;
    EXPECT_TRUE(seen.count({TextSection::Msg, "9001"}));
    EXPECT_TRUE(seen.count({TextSection::Msg, "900C"}));
    EXPECT_TRUE(seen.count({TextSection::Option, "60302"}));
}

// The code looks "OTHER" keys up by number (LanguageText writes it in decimal), so a key
// written any other way ("0101", "+5") would name one text in the files and another in code.
TEST(TextKeys, KeysAreWrittenAsTheirSectionSpellsThem) {
    auto digits = [](std::string_view s, std::string_view allowed) {
        return !s.empty() && s.find_first_not_of(allowed) == std::string_view::npos;
    };
    for (const auto& k : AllTextKeys()) {
        switch (k.section) {
            case TextSection::Other: {
                // Checked with ASSERT before stoi so that non-digit keys cannot make it throw, and
                // at most 5 digits stays inside int.
                ASSERT_TRUE(digits(k.key, "0123456789") && k.key.size() <= 5) << k.key;
                const int n = std::stoi(std::string(k.key));
                // Round-tripping rejects leading zeros: "0101" becomes 101, which prints as "101".
                EXPECT_EQ(std::to_string(n), k.key) << "k" << k.name;
                EXPECT_LE(n, 32767) << "k" << k.name << ": keys are 16-bit";
                break;
            }
            case TextSection::Msg:
                // Msg keys are exactly four uppercase hex digits, such as "900C".
                EXPECT_TRUE(digits(k.key, "0123456789ABCDEF") && k.key.size() == 4) << "k" << k.name << " " << k.key;
                break;
            case TextSection::Option:
                // Option keys are exactly five decimal digits, such as "60302".
                EXPECT_TRUE(digits(k.key, "0123456789") && k.key.size() == 5) << "k" << k.name << " " << k.key;
                break;
        }
    }
}
