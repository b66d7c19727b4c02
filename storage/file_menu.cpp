#include "storage/file_menu.h"

#include "convert/text_helpers.h"
#include "lang/builtin_texts.h"
#include "storage/config_file.h"

namespace pq {

namespace {

std::string Text(const FileMenuEnv& env, BuiltInText id) { return std::string(BuiltIn(id, env.settings.LanguageId)); }

// The message names the file that failed and the system's reason.
bool SaveOrTell(const FileMenuEnv& env) {
    std::string failure;
    if (SaveConfig(env.doc, env.settings, &failure)) return true;
    env.prompt.Message(Text(env, BuiltInText::FileError) + (failure.empty() ? "" : "\n" + failure));
    return false;
}

}  // namespace

std::string DataFileFilter(std::int16_t languageId) {
    return std::string(BuiltIn(BuiltInText::DataFile, languageId)) + " (*.dat)|*.dat";
}

bool FileSaveAs(const FileMenuEnv& env) {
    auto chosen = env.prompt.SaveFileName(DataFileFilter(env.settings.LanguageId), env.doc.FileName);
    if (!chosen) return false;
    const std::string previous = env.doc.FileName;
    env.doc.FileName = *chosen;
    if (SaveOrTell(env)) return true;
    env.doc.FileName = previous;
    return false;
}

bool FileSave(const FileMenuEnv& env) {
    if (env.doc.Untitled) return FileSaveAs(env);
    const std::string question = "\"" + FileNameOfPath(env.doc.FileName) + "\"" +
                                 Text(env, BuiltInText::FileOverwrite);
    if (env.prompt.Ask(question, {}, Buttons::OkCancel, Icon::Question) != Answer::Ok) return false;
    return SaveOrTell(env);
}

bool FileOpen(const FileMenuEnv& env) {
    if (IsModified(env.doc, env.settings)) {
        Answer a = env.prompt.Ask(Text(env, BuiltInText::FileModified), {},
                                  Buttons::YesNoCancel, Icon::Warning);
        if (a == Answer::Cancel) return false;
        // Opening over changes the user wanted saved would lose them.
        if (a == Answer::Yes && !FileSave(env)) return false;
    }
    auto chosen = env.prompt.OpenFileName(DataFileFilter(env.settings.LanguageId), env.doc.FileName);
    if (!chosen) return false;
    if (OpenConfig(*chosen, env.doc, env.settings)) return true;
    env.prompt.Message(Text(env, BuiltInText::FileError));
    return false;
}

bool OfferToSave(const FileMenuEnv& env) {
    if (!IsModified(env.doc, env.settings)) return true;
    Answer a = env.prompt.Ask(env.sectionText ? env.sectionText("MSG", "9001") : std::string(), {}, Buttons::YesNoCancel, Icon::Warning);
    return a != Answer::Yes || FileSave(env);
}

bool FileNew(const FileMenuEnv& env) {
    if (!OfferToSave(env)) return false;
    if (env.prompt.Ask(Text(env, BuiltInText::ResetAll), {}, Buttons::OkCancel,
                       Icon::Warning) != Answer::Ok)
        return false;
    NewConfiguration(env.doc, env.settings, env.initDir, NewConfigSource::FileNew);
    return true;
}

bool FileInitialise(const FileMenuEnv& env) {
    if (!OfferToSave(env)) return false;
    NewConfiguration(env.doc, env.settings, env.initDir, NewConfigSource::InitMenu);
    return true;
}

}  // namespace pq
