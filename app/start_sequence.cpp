/*
 * Runs the numbered start steps in order on AppSettings and FeatureFlags. All I/O goes through
 * StartEnvironment, and all optional work through StartHooks. Settings later steps depend on, such
 * as language, code page and port, are set before the hooks that build the configuration run. The
 * feature flags are read last; RunExitSequence writes them back at exit.
 */
#include "app/start_sequence.h"

#include <string>

#include "app/setting_file.h"
#include "app/setup_file.h"
#include "lang/codepage.h"
#include "lang/language_text.h"

namespace pq {

namespace {

// A hook that is not set is skipped, so callers set only the steps they need.
void Run(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

// Always reports not version 6, so step 8's port check always runs when a port catalog is given.
std::optional<bool> QueryIsOsVersion6() { return false; }

void ChooseLanguage(AppSettings& s, const ILocaleSource& locale) {
    const std::uint16_t lcid = LocaleNameToLcid(locale.MessagesLocaleName());
    // Only the PRC identifier selects Chinese: "zh_TW.UTF-8" maps to a different identifier and
    // gets English.
    s.LanguageId = lcid == kLcidChinesePrc ? 2 : 1;
    s.LanguageFile = LanguageFileFor(s.LanguageId);
    s.AnsiCodePage = DefaultCodePageForLcid(lcid);
}

void RunStartSequence(AppSettings& s, FeatureFlags& flags, const StartEnvironment& env, const StartHooks& hooks) {
    // 1
    Run(hooks.ClearNewConfigurationFlags);

    // 2: the user's separator is only remembered; numbers in this process use ".".
    s.SavedDecimalSeparator = env.locale.DecimalSeparator();
    KeepCNumericLocale();

    // 3
    ChooseLanguage(s, env.locale);

    // 4, 5
    s.FmLowMHz = 88.0;
    s.FmHighMHz = 108.0;
    s.ProductName = "PQ-604ZND";
    s.ModelId = "WD-357";
    s.BandName = kBandNames[1];
    s.BandIndex = 1;
    s.SoftwareVersion = "V100";
    ParseBandEdges(s);
    Run(hooks.SetSessionConstants);

    // 6
    auto os6 = env.queryOsVersion6 ? env.queryOsVersion6() : QueryIsOsVersion6();
    // Only a query that gives no answer shows the message; the value then counts as false.
    if (!os6) env.prompt.Message(kUnknownOsMessage);
    s.IsOsVersion6 = os6.value_or(false);

    // 7
    SetupValues setup = ReadSetupFile(env.paths);
    s.IsFirstRun = setup.IsFirstRun;
    s.ComPort = setup.ComPort;
    // The stored code page replaces the locale's default only when it is a supported one.
    if (setup.CodePage && CodePageSupported(*setup.CodePage)) s.AnsiCodePage = *setup.CodePage;

    // 8
    if (env.ports && !s.IsOsVersion6 && !env.ports->PortExists(s.ComPort)) s.ComPort = env.ports->FirstPortNo();

    // 9: write failures are not the user's concern here; the next start tries again.
    if (s.IsFirstRun) WriteSetupValue(env.paths, kKeyIsFirstRun, "0");
    WriteComPort(env.paths, s.ComPort);

    // 10 to 12
    Run(hooks.ResetGridPositions);
    Run(hooks.NewConfiguration);
    Run(hooks.SetIdentityDefaults);
    // 13: the built-in bilingual texts are constant tables read at the moment of use.
    // 14
    Run(hooks.SetPrintTexts);
    // 15
    s.TestDataMode = hooks.TestDataGate ? hooks.TestDataGate() : false;
    // 16
    flags = ReadFeatureFlags(env.paths.ForRead(kSettingFile));
}

void RunExitSequence(const FeatureFlags& flags, const AppPaths& paths) {
    // The write result is ignored, so flags that cannot be saved are simply lost.
    WriteFeatureFlags(paths.ForWrite(kSettingFile), flags);
}

}  // namespace pq
