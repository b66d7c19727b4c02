#pragma once
// The printed report of a configuration as a PDF file, drawn by the window program's report
// code on the offscreen platform.
#include <optional>
#include <string>
#include <vector>

#include "base/app_settings.h"
#include "base/prompt.h"
#include "lang/language_text.h"
#include "storage/config.h"
#include "storage/document.h"
#include "ui/kit/dialog_kit.h"

namespace pq::cli {

// The window program's dialogs over a configuration, built hidden as the printed report
// builds them: what the report prints and what `show` reads. Needs a QApplication.
class OfflineDialogs {
public:
    OfflineDialogs(const ConfigDocument& data, AppSettings& settings, const LanguageTexts& texts, IUserPrompt& prompt);
    const DialogEnv& Env() const { return env_; }

private:
    Document doc_;
    FeatureFlags flags_;
    DialogEnv env_;
};

// The report of `data` as the bytes of a PDF file: the sections numbered as the print
// dialog's check boxes (empty: all). Nullopt when it could not be drawn. Needs a QApplication.
std::optional<Bytes> ReportPdf(const ConfigDocument& data, AppSettings& settings, const LanguageTexts& texts,
                               IUserPrompt& prompt, const std::vector<int>& sections);

// Makes a QApplication possible without a display: the offscreen platform unless the user
// chose one.
void UseOffscreenPlatformUnlessChosen();

}  // namespace pq::cli
