#pragma once
// The help of both programs, written once: the tool's --help and "help COMMAND", the window
// program's --help, the manual pages and the tool's bash completion are all made from these
// tables, so they never disagree. A new command is one entry in CommandHelps(); a new option
// one line in its command's list (and its row in the option parser, cli_options.cpp).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pq::help {

inline constexpr const char* kToolName = "pq604znd-cli";
inline constexpr const char* kWindowProgramName = "pq604znd";

// English and Chinese. Paragraphs are pre-wrapped with "\n" at about 80 columns (option texts
// at 58, as they stand beside the option's name).
struct Text {
    const char* en;
    const char* zh;
    const char* In(std::int16_t languageId) const { return languageId == 2 && zh ? zh : en; }
};

struct OptionHelp {
    const char* shortName;  // "-q", or nullptr
    const char* name;       // "--quiet"
    const char* argument;   // "FILE", "en|zh", or nullptr for a switch
    Text text;
    // What the shell completes for the argument: "file", "port", or words separated by spaces.
    const char* completion = nullptr;
};

struct CommandHelp {
    const char* word;       // "read"
    const char* arguments;  // "[options] OUT.dat"
    Text summary;           // one line in the command list
    Text description;
    std::vector<OptionHelp> options;
    bool radioOptions = false;  // takes the virtual radio's identity and fault options
    Text exitStatus;
};

// Every command of the tool, in the order the help lists them.
std::span<const CommandHelp> CommandHelps();
// The command of that word; nullptr when there is none.
const CommandHelp* FindCommandHelp(const std::string& word);
// The virtual radio's identity and fault options (with --virtual and in virtual-radio).
std::span<const OptionHelp> RadioOptionHelps();
// The window program's options.
std::span<const OptionHelp> WindowProgramOptions();

// "pq604znd-cli 1.0.0" and the like.
std::string VersionText(const char* program);

// What --help prints: the whole tool (command nullptr) or one command.
std::string ToolHelp(const CommandHelp* command, std::int16_t languageId);
std::string WindowProgramHelp(std::int16_t languageId);

// Manual pages (roff, section 1) in English or Chinese.
std::string ToolManPage(std::int16_t languageId);
std::string WindowProgramManPage(std::int16_t languageId);

// A bash completion script for the tool.
std::string ToolBashCompletion();

}  // namespace pq::help
