#include "storage/file_menu.h"

#include "convert/text_helpers.h"
#include "lang/builtin_texts.h"
#include "lang/text_keys.h"
#include "storage/config_file.h"

namespace pq {

namespace {

std::string Text(const FileMenuEnv& env, BuiltInText id) { return std::string(BuiltIn(id, env.settings.LanguageId)); }

bool SaveOrTell(const FileMenuEnv& env, const std::string& fileName) {
    const bool saved = env.doc.UpdateFile([&](ConfigDocument& d) {
        const std::string previous = d.FileName;
        d.FileName = fileName;
        if (SaveConfig(d, env.settings)) return true;
        d.FileName = previous;
        return false;
    });
    if (!saved) env.prompt.Message(Text(env, BuiltInText::FileError));
    return saved;
}

}  // namespace

std::string DataFileFilter(std::int16_t languageId) {
    return std::string(BuiltIn(BuiltInText::DataFile, languageId)) + " (*.dat)|*.dat";
}

bool FileSaveAs(const FileMenuEnv& env) {
    auto chosen = env.prompt.SaveFileName(DataFileFilter(env.settings.LanguageId), env.doc.FileName());
    if (!chosen) return false;
    return SaveOrTell(env, *chosen);
}

bool FileSave(const FileMenuEnv& env) {
    if (env.doc.Untitled()) return FileSaveAs(env);
    const std::string question = "\"" + FileNameOfPath(env.doc.FileName()) + "\"" +
                                 Text(env, BuiltInText::FileOverwrite);
    if (env.prompt.Ask(question, {}, Buttons::OkCancel, Icon::Question) != Answer::Ok) return false;
    return SaveOrTell(env, env.doc.FileName());
}

bool FileOpen(const FileMenuEnv& env) {
    if (env.doc.IsModified()) {
        Answer a = env.prompt.Ask(Text(env, BuiltInText::FileModified), {},
                                  Buttons::YesNoCancel, Icon::Warning);
        if (a == Answer::Cancel) return false;
        // Opening over changes the user wanted saved would lose them.
        if (a == Answer::Yes && !FileSave(env)) return false;
    }
    auto chosen = env.prompt.OpenFileName(DataFileFilter(env.settings.LanguageId), env.doc.FileName());
    if (!chosen) return false;
    if (env.doc.Replace([&](ConfigDocument& d) { return OpenConfig(*chosen, d, env.settings); })) return true;
    env.prompt.Message(Text(env, BuiltInText::FileError));
    return false;
}

bool OfferToSave(const FileMenuEnv& env) {
    if (!env.doc.IsModified()) return true;
    const std::string question =
        env.sectionText ? env.sectionText(txt::msg::kSection, txt::msg::kSaveModifiedQuestion) : std::string();
    Answer a = env.prompt.Ask(question, {}, Buttons::YesNoCancel, Icon::Warning);
    return a != Answer::Yes || FileSave(env);
}

bool FileNew(const FileMenuEnv& env) {
    if (!OfferToSave(env)) return false;
    if (env.prompt.Ask(Text(env, BuiltInText::ResetAll), {}, Buttons::OkCancel,
                       Icon::Warning) != Answer::Ok)
        return false;
    return env.doc.Replace([&](ConfigDocument& d) {
        NewConfiguration(d, env.settings, env.initDir, NewConfigSource::FileNew);
        return true;
    });
}

bool FileInitialise(const FileMenuEnv& env) {
    if (!OfferToSave(env)) return false;
    return env.doc.Replace([&](ConfigDocument& d) {
        NewConfiguration(d, env.settings, env.initDir, NewConfigSource::InitMenu);
        return true;
    });
}

}  // namespace pq
