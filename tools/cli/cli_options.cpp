/*
 * Turns the tool's argument list into an Options record and at most one UsageError. The first
 * argument that is not an option names the command and later ones are files; each option is looked
 * up in kOptionDefs, stored by Store or SetFlag, and any name not found there is offered to
 * ApplyVirtualRadioOption. Because options may come before the command word, every option is
 * remembered with the bitmask of commands it suits and checked against the command only after the
 * loop. --band waits the same way, as its meaning depends on the command.
 */
#include "cli_options.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "cli_help.h"
#include "convert/number_text.h"
#include "link/virtual_radio_options.h"
#include "ui/text/channel_list_ops.h"

namespace pq::cli {

namespace {

// One bit per command, so an option's row can list the commands it suits as an OR of bits; kAny
// has every bit set, so it suits whatever command is chosen.
enum : unsigned {
    kRead = 1u << 0,
    kWrite = 1u << 1,
    kIdentify = 1u << 2,
    kShow = 1u << 3,
    kDecode = 1u << 4,
    kEncode = 1u << 5,
    kVirtualRadio = 1u << 6,
    kNew = 1u << 7,
    kDiff = 1u << 8,
    kPrint = 1u << 9,
    kExportCsv = 1u << 10,
    kImportCsv = 1u << 11,
    kChannels = 1u << 12,
    kAny = ~0u,
    kRadio = kRead | kWrite | kIdentify,
};

// None and Help fall to the default and get kAny, so every option suits them.
unsigned Bit(Command c) {
    switch (c) {
        case Command::Read: return kRead;
        case Command::Write: return kWrite;
        case Command::Identify: return kIdentify;
        case Command::Show: return kShow;
        case Command::Decode: return kDecode;
        case Command::Encode: return kEncode;
        case Command::VirtualRadio: return kVirtualRadio;
        case Command::New: return kNew;
        case Command::Diff: return kDiff;
        case Command::Print: return kPrint;
        case Command::ExportCsv: return kExportCsv;
        case Command::ImportCsv: return kImportCsv;
        case Command::Channels: return kChannels;
        default: return kAny;
    }
}


// One row per plain option: its spelling, whether it consumes a value, and the bitmask of commands
// it is allowed with.
struct OptionDef {
    std::string_view name;
    bool takesValue;
    unsigned commands;
};

// Looked up by exact name with a linear scan; short and long forms are separate rows. The --band
// row is bypassed by the parser, which gives --band a wider mask, but OptionsFor still reads it.
constexpr OptionDef kOptionDefs[] = {
    {"--help", false, kAny},   {"-h", false, kAny},          {"--lang", true, kAny},
    {"--quiet", false, kAny},  {"-q", false, kAny},          {"--port", true, kRadio},
    {"--virtual", true, kRadio}, {"--retries", true, kRead | kWrite},
    {"--factory", false, kRead | kWrite | kShow | kDecode | kEncode | kDiff},
    {"--image", true, kRead},  {"--verify", false, kRead | kWrite},  {"--backup", true, kWrite},
    {"--changes-only", false, kWrite}, {"--check-reads", false, kWrite},
    {"--json", false, kIdentify | kShow | kDiff},             {"--band", true, kDecode | kNew},
    {"--pty", false, kVirtualRadio}, {"--memory", true, kVirtualRadio}, {"--paced", false, kVirtualRadio},
    {"--link", true, kVirtualRadio}, {"--into", true, kImportCsv},
    {"--with-vfo", false, kExportCsv | kImportCsv}, {"--skip-invalid", false, kImportCsv},
    {"--renumber", true, kImportCsv},
    {"--pdf", true, kPrint},   {"--sections", true, kPrint},  {"--trace", true, kRadio},
    {"--raw", false, kShow | kDiff}, {"--version", false, kAny},
    {"--sort", true, kChannels}, {"--range", true, kChannels}, {"--descending", false, kChannels},
    {"--insert", true, kChannels}, {"--remove", true, kChannels}, {"--move", true, kChannels},
    {"--to", true, kChannels},
};

struct Named {
    std::string_view word;
    Command command;
};
// Includes "help", which CommandName deliberately never returns.
constexpr Named kCommands[] = {
    {"read", Command::Read},     {"write", Command::Write},   {"identify", Command::Identify},
    {"show", Command::Show},     {"decode", Command::Decode}, {"encode", Command::Encode},
    {"virtual-radio", Command::VirtualRadio}, {"new", Command::New}, {"diff", Command::Diff},
    {"print", Command::Print}, {"export-csv", Command::ExportCsv}, {"import-csv", Command::ImportCsv},
    {"channels", Command::Channels}, {"help", Command::Help},
};

// The report's sections by name, numbered as the print dialog's check boxes.
struct SectionName {
    std::string_view name;
    int section;
};
constexpr SectionName kSectionNames[] = {
    {"channels", 0}, {"options", 3}, {"dtmf", 4},     {"2tone", 5},
    {"5tone", 6},    {"book", 7},    {"embedded", 8}, {"alert", 9},
};

// A comma-separated list of section names ("all" for every one); false for an unknown name.
bool Sections(const std::string& v, std::vector<int>& out) {
    // The loop runs while start <= size, so a trailing or doubled comma yields an empty word,
    // which matches no name and fails. "all" matches every row; duplicates are dropped, so
    // "book,channels,book" gives {7, 0}.
    out.clear();
    std::size_t start = 0;
    while (start <= v.size()) {
        const std::size_t end = std::min(v.find(',', start), v.size());
        const std::string_view word = std::string_view(v).substr(start, end - start);
        bool known = false;
        for (const auto& n : kSectionNames)
            if (word == n.name || word == "all") {
                if (std::find(out.begin(), out.end(), n.section) == out.end()) out.push_back(n.section);
                known = true;
            }
        if (!known) return false;
        start = end + 1;
    }
    return true;
}

// A comma-separated list of sort keys; false for an unknown one.
bool SortKeyList(const std::string& v, std::vector<std::string>& out) {
    // Words are kept as typed and in order, duplicates included; SortKeyFromWord only validates
    // them.
    out.clear();
    std::size_t start = 0;
    while (start <= v.size()) {
        const std::size_t end = std::min(v.find(',', start), v.size());
        const std::string word = v.substr(start, end - start);
        if (!SortKeyFromWord(word)) return false;
        out.push_back(word);
        start = end + 1;
    }
    return true;
}

// "N" or "N-M": channel numbers 1..199, N <= M.
bool Channels(const std::string& v, std::optional<std::pair<int, int>>& out) {
    // The number checks are left entirely to ParseNumberRange; this only wraps its two numbers as
    // a pair.
    int first = 0, last = 0;
    if (!ParseNumberRange(v, first, last)) return false;
    out = std::pair{first, last};
    return true;
}
bool Channel(const std::string& v, std::optional<int>& out) {
    int first = 0, last = 0;
    // A single channel: text whose first and last numbers differ, such as "3-7", is rejected.
    if (!ParseNumberRange(v, first, last) || first != last) return false;
    out = first;
    return true;
}

// Whole numbers in a range; "." is the only decimal separator, as everywhere in the program.
std::optional<long> Integer(const std::string& text, long low, long high) {
    const auto v = ParseNumber(text);
    // ParseNumber yields a fractional value, so "12.0" passes as 12 while "12.5" fails; both
    // bounds are inclusive.
    if (!v || *v != std::floor(*v) || *v < low || *v > high) return std::nullopt;
    return static_cast<long>(*v);
}

std::optional<std::int16_t> Language(const std::string& v) {
    // 1 and 2 are the ids Text::In understands, where 2 picks Chinese.
    if (v == "en" || v == "english" || v == "1") return 1;
    if (v == "zh" || v == "chinese" || v == "cn" || v == "2") return 2;
    return std::nullopt;
}

// Stores a value option; false when the value is not acceptable.
bool Store(std::string_view name, const std::string& v, Options& o) {
    // An empty value is refused for every option, so "--port=" fails here. Names not matched below
    // fall through and return true without storing anything.
    if (v.empty()) return false;
    // A bad language leaves o.language empty as well as reporting failure.
    if (name == "--lang") return (o.language = Language(v)).has_value();
    if (name == "--port") o.port = v;
    else if (name == "--virtual") o.virtualFile = v;
    else if (name == "--image") o.imageFile = v;
    else if (name == "--backup") o.backupFile = v;
    else if (name == "--memory") o.memoryFile = v;
    else if (name == "--link") o.linkPath = v;
    else if (name == "--pdf") o.pdfFile = v;
    else if (name == "--sections") return Sections(v, o.sections);
    else if (name == "--into") o.intoFile = v;
    else if (name == "--renumber") {
        const auto n = Integer(v, 1, 199);
        if (!n) return false;
        o.renumberFrom = static_cast<int>(*n);
    }
    else if (name == "--sort") return SortKeyList(v, o.sortKeys);
    else if (name == "--range") return Channels(v, o.range);
    else if (name == "--remove") return Channels(v, o.removeRange);
    else if (name == "--move") return Channels(v, o.moveRange);
    else if (name == "--insert") return Channel(v, o.insertAt);
    else if (name == "--to") return Channel(v, o.moveTo);
    else if (name == "--trace") o.traceFile = v;
    else if (name == "--retries") {
        const auto n = Integer(v, 0, 1000);
        if (!n) return false;
        o.retries = static_cast<int>(*n);
    } else if (name == "--band") {
        // For decode and new the band is only 0 or 1; radio commands route --band elsewhere.
        const auto n = Integer(v, 0, 1);
        if (!n) return false;
        o.band = static_cast<std::int16_t>(*n);
    }
    return true;
}

// Flags are only ever set, so repeating one, as "-q -q", changes nothing.
void SetFlag(std::string_view name, Options& o) {
    if (name == "--help" || name == "-h") o.help = true;
    else if (name == "--quiet" || name == "-q") o.quiet = true;
    else if (name == "--factory") o.factory = true;
    else if (name == "--verify") o.verify = true;
    else if (name == "--changes-only") o.changesOnly = true;
    else if (name == "--check-reads") o.checkReads = true;
    else if (name == "--json") o.json = true;
    else if (name == "--pty") o.pty = true;
    else if (name == "--paced") o.paced = true;
    else if (name == "--with-vfo") o.withVfo = true;
    else if (name == "--skip-invalid") o.skipInvalid = true;
    else if (name == "--descending") o.descending = true;
    else if (name == "--raw") o.raw = true;
    else if (name == "--version") o.version = true;
}

}  // namespace

// A command counts as a radio command when its bit lies in kRadio (read, write, identify).
bool IsRadioCommand(Command c) { return (Bit(c) & kRadio) != 0; }

// The word comes from a string literal, so data() is NUL-terminated. Help and None give "".
const char* CommandName(Command c) {
    for (const auto& n : kCommands)
        if (n.command == c && c != Command::Help) return n.word.data();
    return "";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    Options& o = result.options;
    // Only the first error is kept; parsing continues so later arguments are still consumed.
    auto fail = [&](CliText text, std::string first = {}, std::string second = {}) {
        if (!result.error) result.error = UsageError{text, std::move(first), std::move(second)};
    };
    std::vector<std::pair<std::string, unsigned>> given;  // options and the commands they suit
    bool optionsEnded = false;
    std::optional<std::string> band;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" and everything after "--" count as plain words. While no command is known,
        // each plain word is tried as one, so in "foo read x" the error names foo, yet read still
        // becomes the command and x a file.
        if (optionsEnded || a.size() < 2 || a[0] != '-') {
            if (o.command != Command::None) {
                o.files.push_back(a);
                continue;
            }
            for (const auto& n : kCommands)
                if (n.word == a) o.command = n.command;
            if (o.command == Command::None) fail(CliText::UnknownCommand, a);
            o.commandWord = a;
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = a;
        std::optional<std::string> inlineValue;
        // Only long options split at "="; "-q=1" is looked up whole and ends up reported as
        // unknown.
        if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            inlineValue = a.substr(eq + 1);
        }
        std::optional<std::string> taken;
        // Takes the inline value, or else consumes the next argument even if it starts with "-"
        // (so "--port --quiet" sets port to "--quiet"); taken records it so an error can quote it.
        auto next = [&]() -> std::optional<std::string> {
            if (inlineValue) taken = std::exchange(inlineValue, std::nullopt);
            else if (i + 1 < args.size()) taken = args[++i];
            return taken;
        };

        const OptionDef* def = nullptr;
        for (const auto& s : kOptionDefs)
            if (s.name == name) def = &s;
        // --band is the band of a new or decoded file, and the virtual radio's band code for the
        // radio commands; which, the command decides once it is known.
        if (name == "--band") {
            // Recorded with every command --band can mean something for; the value is kept in band
            // until the command is known.
            given.emplace_back(name, kDecode | kNew | kRadio | kVirtualRadio);
            if (!next()) fail(CliText::MissingValue, name);
            else band = *taken;
            continue;
        }
        if (def) {
            given.emplace_back(name, def->commands);
            if (!def->takesValue) {
                // A switch given "=value" is an error, but the switch is still set.
                if (inlineValue) fail(CliText::BadValue, name, *inlineValue);
                SetFlag(name, o);
            } else if (!next()) {
                fail(CliText::MissingValue, name);
            } else if (!Store(name, *taken, o)) {
                fail(CliText::BadValue, name, *taken);
            }
            continue;
        }

        // The radio option is applied to a copy so a rejected value leaves o's identity and faults
        // untouched.
        VirtualRadio scratch;
        scratch.identity = o.radioIdentity;
        scratch.faults = o.radioFaults;
        switch (ApplyVirtualRadioOption(name, next, scratch)) {
            case RadioOptionResult::NotARadioOption: fail(CliText::UnknownOption, name); break;
            case RadioOptionResult::BadValue:
                // With a value taken, the value was wrong; without one, the option had no value.
                if (taken) fail(CliText::BadValue, name, *taken);
                else fail(CliText::MissingValue, name);
                break;
            case RadioOptionResult::Applied:
                o.radioIdentity = scratch.identity;
                o.radioFaults = scratch.faults;
                if (o.firstRadioOption.empty()) o.firstRadioOption = name;
                given.emplace_back(name, kRadio | kVirtualRadio);
                break;
        }
    }

    // "help" with a word becomes the help of that command; "help help" or an unknown word is an
    // UnknownCommand error. It returns before the option check, so any option is accepted with
    // help.
    if (o.command == Command::Help) {
        // "help read": the help of that command.
        o.help = true;
        o.command = Command::None;
        for (const auto& n : kCommands)
            if (!o.files.empty() && n.word == o.files[0] && n.command != Command::Help) o.command = n.command;
        if (!o.files.empty() && o.command == Command::None) fail(CliText::UnknownCommand, o.files[0]);
        o.files.clear();
        return result;
    }
    // For read, write, identify and virtual-radio, --band is a virtual radio option and is applied
    // only now; for any other command or none it is stored as the file's band, where a command
    // other than decode or new is then refused by the check below.
    if (band && (Bit(o.command) & (kRadio | kVirtualRadio)) && o.command != Command::None) {
        VirtualRadio scratch;
        scratch.identity = o.radioIdentity;
        scratch.faults = o.radioFaults;
        if (ApplyVirtualRadioOption("--band", [&] { return band; }, scratch) != RadioOptionResult::Applied)
            fail(CliText::BadValue, "--band", *band);
        o.radioIdentity = scratch.identity;
        if (o.firstRadioOption.empty()) o.firstRadioOption = "--band";
    } else if (band && !Store("--band", *band, o)) {
        fail(CliText::BadValue, "--band", *band);
    }
    // With no command yet, the options are not checked against one.
    if (o.command != Command::None)
        for (const auto& [name, commands] : given)
            if (!(commands & Bit(o.command))) fail(CliText::NotForCommand, name, o.commandWord);
    return result;
}

std::string HelpText(Command c, std::int16_t languageId) {
    // For a command with no name, FindCommandHelp("") finds no entry and returns nullptr, and
    // ToolHelp then shows the whole tool.
    return help::ToolHelp(help::FindCommandHelp(CommandName(c)), languageId);
}

// Lists kOptionDefs rows only, so the virtual radio options never appear here, and --band appears
// only for decode and new; Help and None get every row.
std::vector<std::string> OptionsFor(Command c) {
    std::vector<std::string> out;
    for (const auto& d : kOptionDefs)
        if (d.commands & Bit(c)) out.emplace_back(d.name);
    return out;
}

}  // namespace pq::cli
