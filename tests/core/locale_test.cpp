/*
 * Tests how the program reads locale settings from the environment: mapping POSIX locale names to
 * Windows identifiers, choosing the messages locale, and keeping the user's decimal separator
 * while numbers in this process stay on ".". EnvScope must outlive a test's last check, and any
 * test that switches the C library's global locale puts it back to "C" before it ends.
 */
#include "app/locale_env.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <map>

#include "app/start_sequence.h"
#include "support/fake_prompt.h"
#include "support/test_paths.h"

using namespace pq;

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvScope {
public:
    void Set(const char* name, const char* value) {
        // Only the first Set of a name records the old value, so setting one variable twice still
        // restores what it held before the test.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        // A null value removes the variable, and the destructor removes it again if it was absent
        // at first.
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvScope() {
        for (auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// A German locale (decimal comma): the installed one, or one built for the test.
std::optional<std::string> CommaLocale(EnvScope& env) {
    // Probing with setlocale changes the process's numeric locale, so every successful probe
    // switches back to "C".
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        std::setlocale(LC_NUMERIC, "C");
        return "de_DE.UTF-8";
    }
    auto dir = test::TempDir("locales");
    std::string cmd = "localedef -i de_DE -f UTF-8 " + (dir / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return std::nullopt;
    // LOCPATH goes through the EnvScope, so the built locale is visible only while the test runs.
    env.Set("LOCPATH", dir.c_str());
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) return std::nullopt;
    std::setlocale(LC_NUMERIC, "C");
    return "de_DE.UTF-8";
}

}  // namespace

TEST(Locale, PosixNamesMapToWindowsIdentifiers) {
    struct Case {
        const char* name;
        std::uint16_t lcid;
    } cases[] = {
        {"zh_CN.UTF-8", 0x0804}, {"zh_CN.GB2312", 0x0804}, {"zh-CN", 0x0804}, {"ZH_cn", 0x0804},
        {"zh_TW.UTF-8", 0x0404}, {"zh_HK.UTF-8", 0x0C04},  {"en_US.UTF-8", 0x0409}, {"en_GB", 0x0809},
        {"de_DE@euro", 0x0407},  {"C", 0x0409},            {"POSIX", 0x0409},       {"", 0x0409},
        {"xx_YY.UTF-8", 0x0409},
    };
    // Case, a hyphen for the underscore, a codeset or an @ modifier do not change the result;
    // empty, C, POSIX and unknown names all give 0x0409, the same as en_US.
    for (const auto& c : cases) EXPECT_EQ(LocaleNameToLcid(c.name), c.lcid) << c.name;
}

TEST(Locale, MessagesLocaleComesFromLcAllThenLcMessagesThenLang) {
    EnvScope env;
    EnvironmentLocaleSource source;
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", nullptr);
    // With all three unset the name is "C"; each later Set adds a variable of higher priority, so
    // the expected name changes at every step.
    EXPECT_EQ(source.MessagesLocaleName(), "C");
    env.Set("LANG", "en_US.UTF-8");
    EXPECT_EQ(source.MessagesLocaleName(), "en_US.UTF-8");
    env.Set("LC_MESSAGES", "zh_CN.UTF-8");
    EXPECT_EQ(source.MessagesLocaleName(), "zh_CN.UTF-8");
    env.Set("LC_ALL", "zh_TW.UTF-8");
    EXPECT_EQ(source.MessagesLocaleName(), "zh_TW.UTF-8");
}

// A user whose separator is ",": the program remembers it and keeps numbers on "." in
// this process, even after a toolkit switched the C library to the user's locale.
TEST(Locale, CommaSeparatorUserGetsDotNumbers) {
    EnvScope env;
    auto comma = CommaLocale(env);
    if (!comma) GTEST_SKIP() << "no German locale is installed and localedef could not build one";
    env.Set("LC_ALL", comma->c_str());

    EnvironmentLocaleSource source;
    // The separator is read before the process locale is switched, so it comes from the
    // environment.
    EXPECT_EQ(source.DecimalSeparator(), ",");
    ASSERT_TRUE(std::setlocale(LC_ALL, ""));  // what the toolkit does at start
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    ASSERT_STREQ(buf, "1,5") << "the test locale must really use a comma";

    auto dir = test::TempDir("comma-start");
    AppPaths paths(dir, dir);
    test::FakePrompt prompt;
    AppSettings s;
    FeatureFlags f;
    RunStartSequence(s, f, StartEnvironment{paths, source, prompt, nullptr, QueryIsOsVersion6}, {});

    // The user's "," is kept in the settings, while printf and strtod here use "." again.
    EXPECT_EQ(s.SavedDecimalSeparator, ",");
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    EXPECT_STREQ(buf, "1.5");
    EXPECT_EQ(std::strtod("2.25", nullptr), 2.25);
    EXPECT_EQ(source.DecimalSeparator(), ",") << "the user's own setting is untouched";
    std::setlocale(LC_ALL, "C");
}

TEST(Locale, DotSeparatorWhenTheLocaleIsUnavailable) {
    EnvScope env;
    env.Set("LC_ALL", "no_SUCH.UTF-8");
    EXPECT_EQ(EnvironmentLocaleSource().DecimalSeparator(), ".");
    env.Set("LC_ALL", "C");
    EXPECT_EQ(EnvironmentLocaleSource().DecimalSeparator(), ".");
}
