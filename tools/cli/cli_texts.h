#pragma once
// The tool's own messages in both languages (LanguageId 1 English, 2 Chinese). The radio
// session's messages come from the language files, as in the window program.
#include <cstdint>
#include <string>
#include <string_view>

namespace pq::cli {

enum class CliText {
    UnknownCommand,   // {1} the word
    UnknownOption,    // {1} the option
    MissingValue,     // {1} the option
    BadValue,         // {1} the option, {2} the value
    NotForCommand,    // {1} the option, {2} the command
    WrongArguments,   // {1} the command
    NoPort,
    TwoPorts,
    RadioOptionNeedsVirtual,  // {1} the option
    NotDataFile,      // {1} the file
    SeeHelp,          // {1} the command line to get help
    CannotRead,       // {1} the file
    CannotReadWhy,    // {1} the file, {2} why
    CannotWrite,      // {1} the file that failed and why
    NotImage,         // {1} the file
    NotMemoryFile,    // {1} the file
    PtyFailed,        // {1} the reason
    Retrying,         // {1} retries left after this one
    BackupSaved,      // {1} the file
    VerifyOk,         // {1} the byte count
    ChangesWritten,   // {1} blocks written of all, {2} bytes not sent
    CannotPrint,      // {1} the system's reason
    SameFile,         // {1} and {2}: two names of one file
    NeedsOption,      // {1} the command, {2} the option it cannot do without
    OneOperation,     // {1} the command, {2} the options it takes one of
    OnlyWith,         // {1} the option, {2} the option it goes with
    PairNotStream,
};

// The text with {1} and {2} replaced.
std::string Text(CliText id, std::int16_t languageId, std::string_view first = {}, std::string_view second = {});

}  // namespace pq::cli
