#pragma once
// The tool's command line: a command, its options (before or after it, "--name value" or
// "--name=value") and its file arguments.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli_texts.h"
#include "link/virtual_radio.h"

namespace pq::cli {

enum class Command { None, Read, Write, Identify, Show, Decode, Encode, VirtualRadio, New, Diff, Print, ExportCsv, ImportCsv, Channels, Help };

struct Options {
    Command command = Command::None;
    std::string commandWord;
    std::vector<std::string> files;
    bool help = false;
    std::optional<std::int16_t> language;
    bool quiet = false;
    std::string port;          // --port: a number or a device path
    std::string virtualFile;   // --virtual
    int retries = 0;
    bool factory = false, verify = false, json = false, pty = false, paced = false;
    bool changesOnly = false, checkReads = false;
    std::string imageFile, backupFile, memoryFile, linkPath;
    std::string pdfFile;               // --pdf
    std::vector<int> sections;         // --sections: the report's section numbers; empty: all
    std::string intoFile;      // --into: the data file an import starts from
    bool withVfo = false;      // --with-vfo: the VFO channel as CSV Location 0
    bool skipInvalid = false;  // --skip-invalid: import the rows that can be, leave out the rest
    int renumberFrom = 0;      // --renumber: CSV rows in file order from this channel
    // channels: one operation on the channel list, its channel numbers checked (1..199).
    std::vector<std::string> sortKeys;            // --sort, in order
    std::optional<std::pair<int, int>> range;     // --range A-B
    bool descending = false;                      // --descending
    std::optional<int> insertAt;                  // --insert N
    std::optional<std::pair<int, int>> removeRange;  // --remove N[-M]
    std::optional<std::pair<int, int>> moveRange;    // --move A[-B]
    std::optional<int> moveTo;                    // --to N
    std::string traceFile;     // --trace: every byte on the line, written at the end
    bool raw = false;          // --raw: the records' stored values rather than readable ones
    bool version = false;      // --version
    std::optional<std::int16_t> band;
    // Identity and faults of the virtual radio, from the radio options.
    RadioIdentity radioIdentity;
    RadioFaults radioFaults;
    std::string firstRadioOption;  // empty when none was given
};

// A usage error: what to say, once the language is known.
struct UsageError {
    CliText text;
    std::string first, second;
};

struct ParsedCommandLine {
    Options options;
    std::optional<UsageError> error;
};
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// read, write and identify: the commands that talk to a radio.
bool IsRadioCommand(Command c);
// The command's name as typed ("read"); "" for None and Help.
const char* CommandName(Command c);
// The usage text of a command, or of the whole tool for None and Help, in the language.
std::string HelpText(Command c, std::int16_t languageId);
// The options of the parser's own table that the command takes (the virtual radio's options
// aside), for checking the help against.
std::vector<std::string> OptionsFor(Command c);

}  // namespace pq::cli
