/*
 * Wraps the system's save dialog and the replace question. AskSaveFileName adds the extension to
 * the chosen name, and calls ConfirmReplace only when that changed the name and the result is an
 * existing file.
 */
#include "storage/save_dialog.h"

#include <filesystem>
#include <system_error>

#include "convert/text_helpers.h"
#include "lang/builtin_texts.h"

namespace pq {

bool ConfirmReplace(IUserPrompt& prompt, std::int16_t languageId, const std::string& path) {
    // Only the file name is quoted in the question, not the folder.
    const std::string question =
        "\"" + FileNameOfPath(path) + "\"" + std::string(BuiltIn(BuiltInText::FileOverwrite, languageId));
    return prompt.Ask(question, {}, Buttons::OkCancel, Icon::Question) == Answer::Ok;
}

std::optional<std::string> AskSaveFileName(IUserPrompt& prompt, std::int16_t languageId, const std::string& filter,
                                           const std::string& initial, std::string_view extension) {
    const std::optional<std::string> chosen = prompt.SaveFileName(filter, initial);
    if (!chosen) return std::nullopt;
    const std::string path = WithExtension(*chosen, extension);
    // A name the dialog saw as it is was already asked about there.
    if (path == *chosen) return path;
    std::error_code ec;
    // A failed existence check counts as no file, so the path is used without asking.
    if (!std::filesystem::exists(std::filesystem::path(path), ec)) return path;
    if (!ConfirmReplace(prompt, languageId, path)) return std::nullopt;
    return path;
}

}  // namespace pq
