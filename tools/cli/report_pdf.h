#pragma once
// The printed report of a configuration as a PDF file, drawn by the window program's report
// code on the offscreen platform.
#include <string>
#include <vector>

#include "base/app_settings.h"
#include "base/prompt.h"
#include "lang/language_text.h"
#include "storage/config.h"

namespace pq::cli {

// Writes the report of `data` to `pdfFile`: the sections numbered as the print dialog's
// check boxes (empty: all). False when the file could not be written. Needs a QApplication.
bool WriteReportPdfFile(const ConfigDocument& data, AppSettings& settings, const LanguageTexts& texts,
                        IUserPrompt& prompt, const std::vector<int>& sections, const std::string& pdfFile);

// Makes a QApplication possible without a display: the offscreen platform unless the user
// chose one.
void UseOffscreenPlatformUnlessChosen();

}  // namespace pq::cli
