#pragma once
// The save-file dialog of every command that writes a file with its own extension: the
// name the user typed gets the extension when it lacks it, and when that name is a file
// that already exists the user is asked before it is replaced. The system's dialog can only
// ask about the name as typed ("cfg"), not about the file it becomes ("cfg.dat").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/prompt.h"

namespace pq {

// The question whether to replace the file at `path`: true for OK.
bool ConfirmReplace(IUserPrompt& prompt, std::int16_t languageId, const std::string& path);

// The file to write, or nullopt when the user cancelled the dialog or declined to replace
// the file. `extension` includes its dot (".dat").
std::optional<std::string> AskSaveFileName(IUserPrompt& prompt, std::int16_t languageId, const std::string& filter,
                                           const std::string& initial, std::string_view extension);

}  // namespace pq
