/*
 * Carries out the file commands against a shared document. Commands that replace the configuration
 * first settle unsaved changes through SaveOrDiscard, which may itself run a save, then ask their
 * own questions, and only then change the document through its Replace, ReplaceAsStep or
 * UpdateFile callbacks. Saves go through SaveOrTell and opens through OpenOrTell; both report a
 * failure in a critical message and return false. Built-in texts follow the settings' language id,
 * while language-file texts come through the optional sectionText lookup.
 */
#include "storage/file_menu.h"

#include "convert/text_helpers.h"
#include "lang/builtin_texts.h"
#include "lang/text_keys.h"
#include "storage/config_file.h"
#include "storage/save_dialog.h"

namespace pq {

namespace {

std::string Text(const FileMenuEnv& env, BuiltInText id) { return std::string(BuiltIn(id, env.settings.LanguageId)); }

// The message names the file that failed and the system's reason.
bool SaveOrTell(const FileMenuEnv& env, const std::string& fileName) {
    std::string failure;
    // The callback's result says whether the change happened. Restoring the previous name on
    // failure keeps a failed Save As from renaming the document.
    const bool saved = env.doc.UpdateFile([&](ConfigDocument& d) {
        const std::string previous = d.FileName;
        d.FileName = fileName;
        // The new name is set before SaveConfig so that it writes under that name.
        if (SaveConfig(d, env.settings, &failure)) return true;
        d.FileName = previous;
        return false;
    });
    if (!saved)
        env.prompt.Message(Text(env, BuiltInText::FileError) + (failure.empty() ? "" : "\n" + failure), Icon::Critical);
    return saved;
}

}  // namespace

std::string DataFileFilter(std::int16_t languageId) {
    return std::string(BuiltIn(BuiltInText::DataFile, languageId)) + " (*.dat)|*.dat";
}

bool FileSaveAs(const FileMenuEnv& env) {
    // The channel file's name is made from the data file's, so it must end in ".dat".
    const auto chosen = AskSaveFileName(env.prompt, env.settings.LanguageId, DataFileFilter(env.settings.LanguageId),
                                        env.doc.FileName(), ".dat");
    // A cancelled dialog or a declined replace gives no name, so nothing is saved and false comes
    // back.
    return chosen && SaveOrTell(env, *chosen);
}

bool FileSave(const FileMenuEnv& env) {
    // An untitled document has only its placeholder name, so Save becomes Save As.
    if (env.doc.Untitled()) return FileSaveAs(env);
    // Even the document's own file is replaced only after the user agrees; declining saves
    // nothing.
    if (!ConfirmReplace(env.prompt, env.settings.LanguageId, env.doc.FileName())) return false;
    return SaveOrTell(env, env.doc.FileName());
}

namespace {

// The Yes/No/Cancel question `question` about unsaved changes: false when the command must
// not go on (Cancel, or Yes and the save did not happen).
bool SaveOrDiscard(const FileMenuEnv& env, const std::string& question) {
    if (!env.doc.IsModified()) return true;
    const Answer a = env.prompt.Ask(question, {}, Buttons::YesNoCancel, Icon::Warning);
    if (a == Answer::Cancel) return false;
    // No lets the command go on without saving. Yes goes on only when FileSave returned true, so a
    // Save As the user cancelled also stops it.
    return a != Answer::Yes || FileSave(env);
}

}  // namespace

bool OfferToSaveBeforeExit(const FileMenuEnv& env) { return SaveOrDiscard(env, Text(env, BuiltInText::FileModified)); }

namespace {

// The message names the file of the set that failed and why.
bool OpenOrTell(const FileMenuEnv& env, const std::string& path) {
    LoadProblem problem;
    if (env.doc.Replace([&](ConfigDocument& d) { return OpenConfig(path, d, env.settings, &problem); })) return true;
    const auto text = [&env](int key) {
        // Reason keys are looked up as strings in the OTHER section; without a lookup every
        // looked-up text is empty.
        return env.sectionText ? env.sectionText(txt::kOtherSection, std::to_string(key)) : std::string();
    };
    env.prompt.Message(Text(env, BuiltInText::FileError) + "\n" + LoadProblemText(problem, text), Icon::Critical);
    return false;
}

}  // namespace

bool FileOpen(const FileMenuEnv& env) {
    if (!SaveOrDiscard(env, Text(env, BuiltInText::FileModified))) return false;
    auto chosen = env.prompt.OpenFileName(DataFileFilter(env.settings.LanguageId), env.doc.FileName());
    return chosen && OpenOrTell(env, *chosen);
}

bool FileOpenPath(const FileMenuEnv& env, const std::string& path) {
    return SaveOrDiscard(env, Text(env, BuiltInText::FileModified)) && OpenOrTell(env, path);
}

bool OfferToSave(const FileMenuEnv& env) {
    return SaveOrDiscard(env, env.sectionText ? env.sectionText(txt::msg::kSection, txt::msg::kSaveModifiedQuestion)
                                              : std::string());
}

bool FileNew(const FileMenuEnv& env) {
    if (!OfferToSave(env)) return false;
    // Anything but OK stops the command, so File New can ask twice: once about saving, once about
    // resetting.
    if (env.prompt.Ask(Text(env, BuiltInText::ResetAll), {}, Buttons::OkCancel,
                       Icon::Warning) != Answer::Ok)
        return false;
    return env.doc.Replace([&](ConfigDocument& d) {
        NewConfiguration(d, env.settings, env.initDir, NewConfigSource::FileNew);
        return true;
    });
}

bool FileChangeBand(const FileMenuEnv& env, int bandIndex) {
    if (!OfferToSave(env)) return false;
    if (env.prompt.Ask(Text(env, BuiltInText::FrequencyCleared), Text(env, BuiltInText::Warning), Buttons::OkCancel,
                       Icon::Warning) != Answer::Ok)
        return false;
    // ApplyBand must run before NewConfiguration because the factory file name is built from
    // settings.BandIndex. Both run inside one step labelled with the band name.
    return env.doc.ReplaceAsStep({txt::kStepBandChange, BandNameOf(bandIndex)}, [&](ConfigDocument& d) {
        ApplyBand(env.settings, bandIndex);
        NewConfiguration(d, env.settings, env.initDir, NewConfigSource::FileNew);
        return true;
    });
}

bool FileInitialise(const FileMenuEnv& env) {
    if (!OfferToSave(env)) return false;
    return env.doc.Replace([&](ConfigDocument& d) {
        // The InitMenu source keeps the band file's channels, which File New drops.
        NewConfiguration(d, env.settings, env.initDir, NewConfigSource::InitMenu);
        return true;
    });
}

}  // namespace pq
