#pragma once
// Messages and captions built into the program in both languages, picked by LanguageId at
// the moment of use (so a language change applies at once). UTF-8; "\r\n" separates lines.
#include <cstdint>
#include <string_view>

namespace pq {

enum class BuiltInText {
    ReadCaption,         // progress window while reading
    WriteCaption,        // progress window while writing
    CompletionLabel,     // progress window label
    ReadQuestion,        // before a read
    WriteQuestion,       // before a write
    ModelWrong,          // radio model check
    RadioKilled,         // remote-disable check
    RadioStunned,        // remote-stun check
    VersionWrong,        // version mismatch
    BandWrong,           // band check
    ResetAll,            // File New
    FileError,           // failed file reads and writes
    FileOverwrite,       // Save, after the quoted file name
    FileModified,        // Open with unsaved changes
    DataFile,            // file dialog filter
    FrequencyCleared,    // band change in the model dialog
    Warning,             // title of that message
    Close,               // CommandClose
    Help,                // CommandHelp
};

// Chinese for LanguageId 2, English for any other value.
std::string_view BuiltIn(BuiltInText id, std::int16_t languageId);

}  // namespace pq
