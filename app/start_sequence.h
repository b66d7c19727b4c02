#pragma once
// The start routine (everything before the main window appears) and the exit steps.
// Steps owned by other areas are hooks: an empty hook is skipped.
#include <functional>
#include <optional>

#include "base/app_paths.h"
#include "base/app_settings.h"
#include "app/locale_env.h"
#include "base/port_catalog.h"
#include "base/prompt.h"

namespace pq {

// Shown when the operating system's version cannot be had; Chinese in every language.
inline constexpr const char* kUnknownOsMessage = "未知操作系统";

struct StartHooks {
    std::function<void()> ClearNewConfigurationFlags;  // step 1: the two "building a new configuration" flags
    std::function<void()> SetSessionConstants;         // step 4: current channel 0, block lengths 16, receive position 0
    std::function<void()> ResetGridPositions;          // step 10: remembered editing positions of the grids
    std::function<void()> NewConfiguration;            // step 11: defaults, "new.dat", factory initial file
    std::function<void()> SetIdentityDefaults;         // step 12: radio identity record
    std::function<void()> SetPrintTexts;               // step 14: report texts
    std::function<bool()> TestDataGate;                // step 15: returns TestDataMode
};

struct StartEnvironment {
    const AppPaths& paths;
    const ILocaleSource& locale;
    IUserPrompt& prompt;
    // Null while no port list exists: the stored port is then kept unchecked.
    IPortCatalog* ports = nullptr;
    // NT family with major version 6; nullopt when the system cannot say.
    std::function<std::optional<bool>()> queryOsVersion6;
};

// Step 3: language, its file and the ANSI code page from the system locale.
void ChooseLanguage(AppSettings& settings, const ILocaleSource& locale);

// Steps 1 to 16; the caller then loads and shows the main window (step 17).
void RunStartSequence(AppSettings& settings, FeatureFlags& flags, const StartEnvironment& env,
                      const StartHooks& hooks);

// After the other windows are closed and the placement is stored: writes Setting.ini
// (errors ignored). The decimal separator needs no restoring: it was never changed
// outside this process.
void RunExitSequence(const FeatureFlags& flags, const AppPaths& paths);

// This platform has no NT version 6: always false.
std::optional<bool> QueryIsOsVersion6();

}  // namespace pq
