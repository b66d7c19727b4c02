/*
 * Drives the start-up sequence against a temporary folder, a fake port list, a fake locale and a
 * scripted prompt, then checks what it leaves in AppSettings, FeatureFlags and the setup file.
 * Each fixture test writes language/mysetup.ini and calls Run. Run builds a StartEnvironment and
 * passes it, with the hooks, to RunStartSequence, and the test then reads back the settings and
 * the file bytes. Further tests cover the exit sequence writing Setting.ini, band-edge parsing,
 * how AppPaths chooses the program and user folders, and the profile value parsers the sequence
 * relies on.
 */
#include "app/start_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "base/profile.h"
#include "app/setting_file.h"
#include "app/setup_file.h"
#include "support/fake_prompt.h"
#include "support/test_paths.h"

using namespace pq;

namespace {

// Port list for the port check: PortExists is a linear search, and FirstPortNo gives the first
// listed port, or 0 when the list is empty.
class FakePorts : public IPortCatalog {
public:
    explicit FakePorts(std::vector<std::int16_t> ports) : ports_(std::move(ports)) {}
    bool PortExists(std::int16_t n) override { return std::find(ports_.begin(), ports_.end(), n) != ports_.end(); }
    std::int16_t FirstPortNo() override { return ports_.empty() ? 0 : ports_.front(); }

private:
    std::vector<std::int16_t> ports_;
};

// Locale whose message-locale name and decimal separator a test sets before Run; the defaults
// select English and a point.
class FakeLocale : public ILocaleSource {
public:
    std::string messages = "en_US.UTF-8";
    std::string separator = ".";
    std::string MessagesLocaleName() const override { return messages; }
    std::string DecimalSeparator() const override { return separator; }
};


class StartSequence : public ::testing::Test {
protected:
    // The same temporary folder serves as program and user folder, so the setup file is read from
    // and written back to one place.
    std::filesystem::path dir = test::TempDir("start");
    AppPaths paths{dir, dir};
    FakeLocale locale;
    test::FakePrompt prompt;
    // 3 is listed first, so a stored port that fails the check becomes 3, not the lowest number 1.
    FakePorts ports{{3, 1}};
    StartHooks hooks;
    AppSettings settings;
    FeatureFlags flags;

    std::filesystem::path Setup() const { return dir / "language" / "mysetup.ini"; }
    // The OS query can be replaced so a test decides whether the system counts as version 6; by
    // default the real query runs.
    void Run(std::function<std::optional<bool>()> os = QueryIsOsVersion6) {
        StartEnvironment env{paths, locale, prompt, &ports, std::move(os)};
        RunStartSequence(settings, flags, env, hooks);
    }
};

}  // namespace

TEST_F(StartSequence, FirstRunFlagIsReadAndResetInTheFile) {
    // CRLF line ends and the other key must survive the rewrite: only the IsFirstRun value
    // changes, from 1 to 0.
    test::WriteFile(Setup(), "[language]\r\nIsFirstRun=1\r\ncomPort=3\r\n");
    Run();
    EXPECT_TRUE(settings.IsFirstRun);
    EXPECT_EQ(ReadFileBytes(Setup()), "[language]\r\nIsFirstRun=0\r\ncomPort=3\r\n");
}

TEST_F(StartSequence, FirstRunFlagOffIsNotRewritten) {
    // "00" reads as false, and since the flag was not set the file is left byte for byte, its
    // spelling included.
    test::WriteFile(Setup(), "[language]\r\nIsFirstRun=00\r\ncomPort=1\r\n");
    Run();
    EXPECT_FALSE(settings.IsFirstRun);
    EXPECT_EQ(ReadFileBytes(Setup()), "[language]\r\nIsFirstRun=00\r\ncomPort=1\r\n");
}

TEST_F(StartSequence, StoredPortIsCheckedAgainstThePortList) {
    struct Case {
        const char* stored;
        bool os6;
        std::int16_t want;
    } cases[] = {
        {"9", false, 3},    // no COM9: the first listed port, written back
        {"1", false, 1},    // listed: kept
        {"9", true, 9},     // NT 6 systems keep the stored port unchecked
        {"abc", false, 3},  // not a number counts as 0, which is not a port
        {"2.5", false, 3},  // rounds to 2, not listed
    };
    for (const auto& c : cases) {
        test::WriteFile(Setup(), std::string("[language]\ncomPort=") + c.stored + "\n");
        // Each case runs with the OS query fixed to that case's os6 value.
        Run([&] { return std::optional<bool>(c.os6); });
        EXPECT_EQ(settings.IsOsVersion6, c.os6);
        EXPECT_EQ(settings.ComPort, c.want) << c.stored;
        // The settled port is written back as decimal text, so a stored 9 replaced by 3 reads back
        // as "3".
        EXPECT_EQ(ReadProfileString(Setup(), "language", "comPort"), std::to_string(c.want)) << c.stored;
    }
}

TEST_F(StartSequence, MissingSetupFileMeansNoPortAndIsCreated) {
    // With no setup file and an empty port list, the port fails the check and FirstPortNo's 0 is
    // used. That value goes into a newly created file with LF line ends.
    ports = FakePorts({});
    Run();
    EXPECT_FALSE(settings.IsFirstRun);
    EXPECT_EQ(settings.ComPort, 0);
    EXPECT_EQ(ReadFileBytes(Setup()), "[language]\ncomPort=0\n");
}

TEST_F(StartSequence, WithoutPortListTheStoredPortIsKept) {
    test::WriteFile(Setup(), "[language]\ncomPort=9\n");
    // A null port catalogue skips the check, so the unlisted 9 survives.
    StartEnvironment env{paths, locale, prompt, nullptr, QueryIsOsVersion6};
    RunStartSequence(settings, flags, env, hooks);
    EXPECT_EQ(settings.ComPort, 9);
}

TEST_F(StartSequence, UnknownOperatingSystemIsReportedAndCountsAsNotVersion6) {
    // An empty optional means the system could not be classed: one message is shown and the system
    // counts as not version 6.
    Run([] { return std::optional<bool>(); });
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"未知操作系统"});
    EXPECT_FALSE(settings.IsOsVersion6);
    prompt.asked.clear();
    // The real query answers on this host, so the second run shows nothing.
    Run();
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(StartSequence, ConstantsBandEdgesAndHooksInOrder) {
    // Values set beforehand are overwritten by the sequence's constants, which the assertions
    // below check.
    settings.BandName = "144 - 147 MHz";
    settings.ModelId = "XX";
    std::vector<std::string> calls;
    hooks.ClearNewConfigurationFlags = [&] { calls.push_back("clear"); };
    hooks.SetSessionConstants = [&] { calls.push_back("session"); };
    hooks.ResetGridPositions = [&] { calls.push_back("grids"); };
    hooks.NewConfiguration = [&] {
        calls.push_back("new");
        // There is no setup file here, so the stored port fails the check. 3, the first listed
        // port, is already in place when this hook runs.
        EXPECT_EQ(settings.ComPort, 3) << "the port is settled before the new configuration";
    };
    hooks.SetIdentityDefaults = [&] { calls.push_back("identity"); };
    hooks.SetPrintTexts = [&] { calls.push_back("print"); };
    // A gate that returns true switches TestDataMode on.
    hooks.TestDataGate = [&] {
        calls.push_back("gate");
        return true;
    };
    Run();
    // The hooks run in this fixed order, with the gate last.
    EXPECT_EQ(calls, (std::vector<std::string>{"clear", "session", "grids", "new", "identity", "print", "gate"}));
    EXPECT_TRUE(settings.TestDataMode);
    EXPECT_EQ(settings.ProductName, "PQ-604ZND");
    EXPECT_EQ(settings.ModelId, "WD-357");
    EXPECT_EQ(settings.BandName, "136 - 174 MHz");
    EXPECT_EQ(settings.BandIndex, 1);
    // The edges come from parsing the band name just set: "136 - 174 MHz" gives 136 and 174.
    EXPECT_EQ(settings.BandLowMHz, 136.0);
    EXPECT_EQ(settings.BandHighMHz, 174.0);
    EXPECT_EQ(settings.FmLowMHz, 88.0);
    EXPECT_EQ(settings.FmHighMHz, 108.0);
    EXPECT_EQ(settings.SoftwareVersion, "V100");
}

TEST(BandEdges, ParsedFromTheBandName) {
    struct Case {
        const char* name;
        double low, high;
    } cases[] = {
        {"136 - 174 MHz", 136, 174},
        {"144 - 147 MHz", 144, 147},
        {"144.5 - 146.25MHz", 144.5, 146.25},
        {"", 1, 2},               // nothing found: both kept
        {"150 - 160", 150, 2},    // no "MHz": the upper edge is kept
        {"x - 160 MHz", 1, 160},  // a part that is no number keeps its edge
    };
    for (const auto& c : cases) {
        AppSettings s;
        // The edges start as 1 and 2, so each case shows which edge the parser replaced and which
        // it kept.
        s.BandLowMHz = 1;
        s.BandHighMHz = 2;
        s.BandName = c.name;
        ParseBandEdges(s);
        EXPECT_EQ(s.BandLowMHz, c.low) << c.name;
        EXPECT_EQ(s.BandHighMHz, c.high) << c.name;
    }
}

TEST_F(StartSequence, FeatureFlagsAreReadAtStartAndWrittenAtExit) {
    // Four little-endian 16-bit flags: the bytes 01 00, 00 00, 01 00, 00 00 read as {1, 0, 1, 0}.
    test::WriteFile(dir / "Setting.ini", std::string("\x01\x00\x00\x00\x01\x00\x00\x00", 8));
    Run();
    EXPECT_EQ(flags, (FeatureFlags{1, 0, 1, 0}));

    flags.TwoTone = 1;
    // TwoTone is the second field, so only bytes 2 and 3 change, to 01 00.
    RunExitSequence(flags, paths);
    EXPECT_EQ(ReadFileBytes(dir / "Setting.ini"), std::string("\x01\x00\x01\x00\x01\x00\x00\x00", 8));

    // Without the file, the flags come back as a default-constructed FeatureFlags rather than the
    // values from the previous run.
    std::filesystem::remove(dir / "Setting.ini");
    Run();
    EXPECT_EQ(flags, FeatureFlags{});
}

TEST_F(StartSequence, LanguageAndCodePageFollowTheSystemLocale) {
    struct Case {
        const char* locale;
        std::int16_t id;
        const char* file;
        int codePage;
    } cases[] = {
        {"zh_CN.UTF-8", 2, "\\language\\chinese.ini", 936},
        {"zh_TW.UTF-8", 1, "\\language\\english.ini", 1252},
        {"en_US.UTF-8", 1, "\\language\\english.ini", 1252},
        {"de_DE.UTF-8", 1, "\\language\\english.ini", 1252},
        {"C", 1, "\\language\\english.ini", 1252},
    };
    // Only zh_CN selects Chinese and code page 936; zh_TW, other languages and the C locale fall
    // back to English and 1252.
    for (const auto& c : cases) {
        locale.messages = c.locale;
        Run();
        EXPECT_EQ(settings.LanguageId, c.id) << c.locale;
        EXPECT_EQ(settings.LanguageFile, c.file) << c.locale;
        EXPECT_EQ(settings.AnsiCodePage, c.codePage) << c.locale;
    }
}

TEST_F(StartSequence, CodePageSettingOverridesTheDefault) {
    locale.messages = "zh_CN.UTF-8";
    // A valid CodePage in the setup file replaces the locale's default of 936.
    test::WriteFile(Setup(), "[language]\nCodePage=1252\n");
    Run();
    EXPECT_EQ(settings.AnsiCodePage, 1252);
    test::WriteFile(Setup(), "[language]\nCodePage=31999\n");  // no such code page: default stays
    Run();
    EXPECT_EQ(settings.AnsiCodePage, 936);
}

TEST_F(StartSequence, UserDecimalSeparatorIsRememberedNotImposed) {
    locale.separator = ",";
    // The locale's separator is recorded on each run, the comma here and the point on the next
    // run, rather than fixed at the first value seen.
    Run();
    EXPECT_EQ(settings.SavedDecimalSeparator, ",");
    locale.separator = ".";
    Run();
    EXPECT_EQ(settings.SavedDecimalSeparator, ".");
}

TEST(AppPathsTest, InstalledProgramWritesToTheUserFolderAndReadsItFirst) {
    auto root = test::TempDir("paths");
    auto program = root / "program";
    auto user = root / "user";
    test::WriteFile(program / "language" / "mysetup.ini", "[language]\nIsFirstRun=1\ncomPort=5\n");
    test::WriteFile(program / "language" / "english.ini", "[OTHER]\n101=OK\n");
    // Separate program and user folders; at first only the program folder holds files.
    AppPaths paths(program, user);

    // Before any write, reads fall back to the program folder's copy.
    EXPECT_EQ(paths.ForRead("\\language\\mysetup.ini"), program / "language" / "mysetup.ini");
    FakeLocale locale;
    test::FakePrompt prompt;
    FakePorts ports({5});
    AppSettings s;
    FeatureFlags f{1, 1, 0, 0};
    StartEnvironment env{paths, locale, prompt, &ports, QueryIsOsVersion6};
    // Empty hooks: the sequence runs with no hook set.
    RunStartSequence(s, f, env, {});
    RunExitSequence(f, paths);

    EXPECT_TRUE(s.IsFirstRun);
    // The first-run reset goes to a copy in the user folder, while the program folder's file keeps
    // IsFirstRun=1.
    EXPECT_EQ(ReadFileBytes(program / "language" / "mysetup.ini"), "[language]\nIsFirstRun=1\ncomPort=5\n");
    EXPECT_EQ(ReadFileBytes(user / "language" / "mysetup.ini"), "[language]\nIsFirstRun=0\ncomPort=5\n");
    // Once the user copy exists, reads prefer it.
    EXPECT_EQ(paths.ForRead("\\language\\mysetup.ini"), user / "language" / "mysetup.ini");
    EXPECT_EQ(ReadFeatureFlags(user / "Setting.ini"), f);
    EXPECT_FALSE(std::filesystem::exists(program / "Setting.ini"));
    // ReadOnly resolves to the program folder even though a user folder is in use.
    EXPECT_EQ(paths.ReadOnly("\\language\\english.ini"), program / "language" / "english.ini");

    // The second start reads the user copy, where the flag is already 0.
    RunStartSequence(s, f, env, {});
    EXPECT_FALSE(s.IsFirstRun);
}

// Root may write anywhere; an installed program's files are still the package's. A build
// tree or an unpacked copy that can be written to keeps its files beside the program.
TEST(AppPathsTest, AnInstalledProgramNeverWritesBesideItsFilesEvenAsRoot) {
    auto root = test::TempDir("paths-installed");
    std::filesystem::create_directories(root / "usr" / "share" / "pq604znd");
    std::filesystem::create_directories(root / "build");
    // A folder under usr/share counts as installed, with or without a trailing separator, and its
    // writes go to the user config folder; a writable build folder keeps its own files.
    EXPECT_EQ(AppPaths::ForProgramDir(root / "usr" / "share" / "pq604znd").WritableDir(), AppPaths::UserConfigDir());
    EXPECT_EQ(AppPaths::ForProgramDir(root / "usr" / "share" / "pq604znd" / "").WritableDir(), AppPaths::UserConfigDir());
    EXPECT_EQ(AppPaths::ForProgramDir(root / "build").WritableDir(), root / "build");
}

TEST(AppPathsTest, UserFolderFollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    std::string saved = old ? old : "";
    // An absolute XDG_CONFIG_HOME becomes the parent of the PQ_604ZND folder.
    setenv("XDG_CONFIG_HOME", "/tmp/cfg-test", 1);
    EXPECT_EQ(AppPaths::UserConfigDir(), std::filesystem::path("/tmp/cfg-test/PQ_604ZND"));
    // A relative value is ignored: the folder name stays the same but its parent is another base.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(AppPaths::UserConfigDir().filename(), "PQ_604ZND");
    EXPECT_NE(AppPaths::UserConfigDir().parent_path(), std::filesystem::path("relative/ignored"));
    // Restore the environment so later tests see the original value.
    if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    // Relative drops the leading separator and turns backslashes into path separators.
    EXPECT_EQ(AppPaths::Relative("\\language\\mysetup.ini"), std::filesystem::path("language/mysetup.ini"));
    EXPECT_EQ(AppPaths::Relative("/Setting.ini"), std::filesystem::path("Setting.ini"));
}

TEST(SetupValues, ProfileNumbersAndFlags) {
    EXPECT_EQ(ParseProfileBool("1"), true);
    EXPECT_EQ(ParseProfileBool("0"), false);
    // A non-zero number reads as true, as do True and FALSE in any case, while other words such as
    // yes give nullopt.
    EXPECT_EQ(ParseProfileBool("-1"), true);
    EXPECT_EQ(ParseProfileBool("True"), true);
    EXPECT_EQ(ParseProfileBool("FALSE"), false);
    EXPECT_EQ(ParseProfileBool("yes"), std::nullopt);
    // Numbers are trimmed and rounded half to even, so 2.5 gives 2 and 3.5 gives 4. 40000 is
    // beyond the 16-bit range and gives nullopt, as do text and the empty string.
    EXPECT_EQ(ParseProfileInt16(" 12 "), 12);
    EXPECT_EQ(ParseProfileInt16("2.5"), 2);
    EXPECT_EQ(ParseProfileInt16("3.5"), 4);
    EXPECT_EQ(ParseProfileInt16("40000"), std::nullopt);
    EXPECT_EQ(ParseProfileInt16("COM3"), std::nullopt);
    EXPECT_EQ(ParseProfileInt16(""), std::nullopt);
}
