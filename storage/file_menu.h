#pragma once
// File New, Open, Save, Save As and the initialisation command as far as files and
// questions go; the caller redraws the main window after each one that returns true.
#include <filesystem>
#include <functional>
#include <string>

#include "base/app_settings.h"
#include "base/prompt.h"
#include "storage/config.h"
#include "storage/document.h"
#include "storage/new_config.h"

namespace pq {

struct FileMenuEnv {
    Document& doc;
    AppSettings& settings;   // LanguageId picks the built-in texts
    IUserPrompt& prompt;
    // A language-file text by section and key (the save question is txt::msg::kSaveModifiedQuestion).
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
// Open of a file chosen elsewhere (a recent file, a dropped file): the same question first.
bool FileOpenPath(const FileMenuEnv& env, const std::string& path);
bool FileNew(const FileMenuEnv& env);
bool FileInitialise(const FileMenuEnv& env);

// The model dialog's band change: the save question, the warning that the frequency data
// will be cleared, then a new configuration of band `bandIndex` as File New makes it, as one
// undo step (Undo brings back the band, the configuration and its file). False when the
// user stopped it.
bool FileChangeBand(const FileMenuEnv& env, int bandIndex);

// The save question before a command that replaces the configuration (New, the
// initialisation command, a radio read): false when the command must not go on because
// the user cancelled, or chose to save and the save did not happen.
bool OfferToSave(const FileMenuEnv& env);
// The same before the program ends, with Open's question.
bool OfferToSaveBeforeExit(const FileMenuEnv& env);


}  // namespace pq
