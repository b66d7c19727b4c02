#pragma once
// File New, Open, Save, Save As and the initialisation command as far as files and
// questions go; the caller redraws the main window after each one that returns true.
#include <filesystem>
#include <functional>
#include <string>

#include "app/app_settings.h"
#include "app/prompt.h"
#include "storage/config.h"
#include "storage/new_config.h"

namespace pq {

struct FileMenuEnv {
    ConfigDocument& doc;
    AppSettings& settings;   // LanguageId picks the built-in texts
    IUserPrompt& prompt;
    // A language-file text by section and key (the save question is "MSG" "9001").
    std::function<std::string(const std::string& section, const std::string& key)> sectionText;
    std::filesystem::path initDir;   // factory initial files
};

// "Data File (*.dat)|*.dat" in the current language.
std::string DataFileFilter(std::int16_t languageId);

// Each returns true when the configuration or its file changed. A failed save shows
// "file error." with the file and the reason on a second line, and leaves the document as it
// was (its file name included).
bool FileSave(const FileMenuEnv& env);
bool FileSaveAs(const FileMenuEnv& env);
bool FileOpen(const FileMenuEnv& env);
bool FileNew(const FileMenuEnv& env);
bool FileInitialise(const FileMenuEnv& env);

// The save question before a command that replaces the configuration (New, the
// initialisation command, a radio read): false when the command must not go on because
// the user chose to save and the save did not happen.
bool OfferToSave(const FileMenuEnv& env);

}  // namespace pq
