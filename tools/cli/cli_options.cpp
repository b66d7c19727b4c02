#include "cli_options.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "convert/number_text.h"
#include "link/virtual_radio_options.h"
#include "ui/text/channel_list_ops.h"

namespace pq::cli {

namespace {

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

struct OptionDef {
    std::string_view name;
    bool takesValue;
    unsigned commands;
};

constexpr OptionDef kOptionDefs[] = {
    {"--help", false, kAny},   {"-h", false, kAny},          {"--lang", true, kAny},
    {"--quiet", false, kAny},  {"-q", false, kAny},          {"--port", true, kRadio},
    {"--virtual", true, kRadio}, {"--retries", true, kRead | kWrite},
    {"--factory", false, kRead | kWrite | kShow | kDecode | kEncode},
    {"--image", true, kRead},  {"--verify", false, kRead | kWrite},  {"--backup", true, kWrite},
    {"--changes-only", false, kWrite}, {"--check-reads", false, kWrite},
    {"--json", false, kIdentify | kShow | kDiff},             {"--band", true, kDecode | kNew},
    {"--pty", false, kVirtualRadio}, {"--memory", true, kVirtualRadio}, {"--paced", false, kVirtualRadio},
    {"--link", true, kVirtualRadio}, {"--into", true, kImportCsv},
    {"--with-vfo", false, kExportCsv | kImportCsv}, {"--skip-invalid", false, kImportCsv},
    {"--renumber", true, kImportCsv},
    {"--pdf", true, kPrint},   {"--sections", true, kPrint},
    {"--sort", true, kChannels}, {"--range", true, kChannels}, {"--descending", false, kChannels},
    {"--insert", true, kChannels}, {"--remove", true, kChannels}, {"--move", true, kChannels},
    {"--to", true, kChannels},
};

struct Named {
    std::string_view word;
    Command command;
};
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
    int first = 0, last = 0;
    if (!ParseNumberRange(v, first, last)) return false;
    out = std::pair{first, last};
    return true;
}
bool Channel(const std::string& v, std::optional<int>& out) {
    int first = 0, last = 0;
    if (!ParseNumberRange(v, first, last) || first != last) return false;
    out = first;
    return true;
}

// Whole numbers in a range; "." is the only decimal separator, as everywhere in the program.
std::optional<long> Integer(const std::string& text, long low, long high) {
    const auto v = ParseNumber(text);
    if (!v || *v != std::floor(*v) || *v < low || *v > high) return std::nullopt;
    return static_cast<long>(*v);
}

std::optional<std::int16_t> Language(const std::string& v) {
    if (v == "en" || v == "english" || v == "1") return 1;
    if (v == "zh" || v == "chinese" || v == "cn" || v == "2") return 2;
    return std::nullopt;
}

// Stores a value option; false when the value is not acceptable.
bool Store(std::string_view name, const std::string& v, Options& o) {
    if (v.empty()) return false;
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
    else if (name == "--retries") {
        const auto n = Integer(v, 0, 1000);
        if (!n) return false;
        o.retries = static_cast<int>(*n);
    } else if (name == "--band") {
        const auto n = Integer(v, 0, 1);
        if (!n) return false;
        o.band = static_cast<std::int16_t>(*n);
    }
    return true;
}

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
}

}  // namespace

const char* CommandName(Command c) {
    for (const auto& n : kCommands)
        if (n.command == c && c != Command::Help) return n.word.data();
    return "";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    Options& o = result.options;
    auto fail = [&](CliText text, std::string first = {}, std::string second = {}) {
        if (!result.error) result.error = UsageError{text, std::move(first), std::move(second)};
    };
    std::vector<std::pair<std::string, unsigned>> given;  // options and the commands they suit
    bool optionsEnded = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
        if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            inlineValue = a.substr(eq + 1);
        }
        std::optional<std::string> taken;
        auto next = [&]() -> std::optional<std::string> {
            if (inlineValue) taken = std::exchange(inlineValue, std::nullopt);
            else if (i + 1 < args.size()) taken = args[++i];
            return taken;
        };

        const OptionDef* def = nullptr;
        for (const auto& s : kOptionDefs)
            if (s.name == name) def = &s;
        if (def) {
            given.emplace_back(name, def->commands);
            if (!def->takesValue) {
                if (inlineValue) fail(CliText::BadValue, name, *inlineValue);
                SetFlag(name, o);
            } else if (!next()) {
                fail(CliText::MissingValue, name);
            } else if (!Store(name, *taken, o)) {
                fail(CliText::BadValue, name, *taken);
            }
            continue;
        }

        VirtualRadio scratch;
        scratch.identity = o.radioIdentity;
        scratch.faults = o.radioFaults;
        switch (ApplyVirtualRadioOption(name, next, scratch)) {
            case RadioOptionResult::NotARadioOption: fail(CliText::UnknownOption, name); break;
            case RadioOptionResult::BadValue:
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
    if (o.command != Command::None)
        for (const auto& [name, commands] : given)
            if (!(commands & Bit(o.command))) fail(CliText::NotForCommand, name, o.commandWord);
    return result;
}

std::string HelpText(Command c) {
    static const std::string kRadioChoice =
        "  --port PORT        the serial port: a device path (/dev/ttyUSB0, ./ports/radio,\n"
        "                     COM3), a port's bare name (ttyUSB0) or the port number as the\n"
        "                     program lists ports (1 = the first); without --port or\n"
        "                     --virtual the program's stored port is used\n"
        "  --virtual FILE     a virtual radio in this process, its memory kept in FILE (16384\n"
        "                     bytes; a missing FILE starts a radio with a few channels)\n";
    static const std::string kRetries =
        "  --retries N        answer Retry N times when the radio stops answering (default 0:\n"
        "                     give up at once); every pass (a backup read, the write, the\n"
        "                     verify read) has N of its own. Each Retry first waits for the\n"
        "                     line to fall quiet, longer each time (0.3, 0.6, 1.2 s, ...), so\n"
        "                     a few Retries outlast a stall of seconds\n";
    static const std::string kCommon =
        "  --lang en|zh       language of the messages (default: from the locale)\n"
        "  -q, --quiet        no progress bar and no completion messages\n"
        "  -h, --help         this help\n";
    static const std::string kRadioOptions =
        "Virtual radio options (with --virtual):\n" + std::string(kVirtualRadioOptionsHelp);
    switch (c) {
        case Command::Read:
            return "usage: pq604znd-cli read [options] OUT.dat\n"
                   "Reads the radio's configuration into the data file pair OUT.dat and OUT.fre (and\n"
                   "OUT.ted with --factory). Files are written only after a successful read.\n\n" +
                   kRadioChoice + kRetries +
                   "  --image FILE       also save the 16384-byte memory image as read\n"
                   "  --verify           read everything twice and take a block only when two reads\n"
                   "                     of it agree (blocks that differ are read again); the radio's\n"
                   "                     checksum alone can miss a lost byte followed by a repeated one\n"
                   "  --factory          factory test-data mode: read the 16 tuning bytes too\n" +
                   kCommon + "\n" + kRadioOptions;
        case Command::Write:
            return "usage: pq604znd-cli write [options] IN.dat\n"
                   "Writes the data file pair IN.dat and IN.fre to the radio.\n\n" +
                   kRadioChoice + kRetries +
                   "  --verify           read back what was written and compare every byte\n"
                   "  --backup FILE      first read the radio and save its memory image to FILE\n"
                   "  --changes-only     first read the radio, then write only the blocks that differ\n"
                   "                     (the radio ends as a full write leaves it; --verify then\n"
                   "                     reads back only those blocks)\n"
                   "  --check-reads      the read before the write (--backup, --changes-only) reads\n"
                   "                     everything twice, as read --verify does\n"
                   "  --factory          factory test-data mode: write the tuning bytes of IN.ted too\n" +
                   kCommon + "\n" + kRadioOptions;
        case Command::Identify:
            return "usage: pq604znd-cli identify [options]\n"
                   "Prints the radio's model, band, version, feature bits, killed and stunned state\n"
                   "and its identity record.\n\n" +
                   kRadioChoice + "  --json             machine-readable output\n" + kCommon + "\n" + kRadioOptions;
        case Command::Show:
            return "usage: pq604znd-cli show [options] IN.dat\n"
                   "Prints the channel list as the main window's grid shows it, the FM list and every\n"
                   "settings record.\n\n"
                   "  --json             every field of the configuration, machine-readable\n"
                   "  --factory          include the tuning bytes of IN.ted\n" +
                   kCommon;
        case Command::Decode:
            return "usage: pq604znd-cli decode [options] IMAGE OUT.dat\n"
                   "Decodes a 16384-byte memory image into the data file pair, as a read does.\n\n"
                   "  --band 0|1         band of the data file (default: the image's identity record,\n"
                   "                     else 1 = 136 - 174 MHz)\n"
                   "  --factory          take the tuning bytes from the image's first 16 bytes (OUT.ted)\n" +
                   kCommon;
        case Command::Encode:
            return "usage: pq604znd-cli encode [options] IN.dat IMAGE\n"
                   "Encodes the data file pair into a 16384-byte memory image, as a write does. The\n"
                   "file's band goes into the image's identity record, where decode finds it.\n\n"
                   "  --factory          put the tuning bytes of IN.ted in the image's first 16 bytes\n" +
                   kCommon;
        case Command::VirtualRadio:
            return "usage: pq604znd-cli virtual-radio --pty [options]\n"
                   "Serves a virtual radio on a pseudo-terminal: prints the device to open, then\n"
                   "answers until interrupted (Ctrl+C).\n\n"
                   "  --memory FILE      memory image, loaded at start and saved at exit (a missing\n"
                   "                     FILE starts a radio with a few channels)\n"
                   "  --paced            take the cable's time for every byte (9600 baud)\n"
                   "  --link PATH        also make PATH a symbolic link to the device\n" +
                   kCommon + "\n" + kRadioOptions;
        case Command::Print:
            return "usage: pq604znd-cli print [options] IN.dat --pdf OUT.pdf\n"
                   "Writes the printed configuration report of the data file pair IN.dat and IN.fre\n"
                   "to a PDF file (A4), as the program's print dialog does.\n\n"
                   "  --pdf FILE         the PDF file to write\n"
                   "  --sections LIST    the sections, comma-separated: channels, options, dtmf, 2tone,\n"
                   "                     5tone, book, embedded, alert (default: all)\n" +
                   kCommon;
        case Command::New:
            return "usage: pq604znd-cli new [options] OUT.dat\n"
                   "Writes a new configuration as File > New makes it (the defaults and the factory\n"
                   "initial file's settings) to the data file pair OUT.dat and OUT.fre.\n\n"
                   "  --band 0|1         its band: 0 = 144 - 147 MHz, 1 = 136 - 174 MHz (default 1)\n" +
                   kCommon;
        case Command::Diff:
            return "usage: pq604znd-cli diff [options] A.dat B.dat\n"
                   "Lists every field that differs between two data file pairs, as\n"
                   "\"Record/Field: value in A -> value in B\"; channels are matched by their number.\n"
                   "Exit status 0 when they are equal, 1 when they differ.\n\n"
                   "  --json             the differences as a JSON list of {field, a, b}\n" +
                   kCommon;
        case Command::ExportCsv:
            return "usage: pq604znd-cli export-csv [options] IN.dat OUT.csv\n"
                   "Writes channels 1..199 of the data file pair to a CSV file that CHIRP and\n"
                   "spreadsheets read: CHIRP's columns (Location, Name, Frequency, Duplex, Offset,\n"
                   "Tone, ..., Power in watts), sorted by Location, then this radio's own fields in\n"
                   "columns of their own, so that import-csv reads the file back unchanged.\n\n"
                   "  --with-vfo         also write the VFO channel, as Location 0 (CHIRP takes it\n"
                   "                     as an ordinary memory)\n" +
                   kCommon;
        case Command::ImportCsv:
            return "usage: pq604znd-cli import-csv [options] IN.csv --into BASE.dat OUT.dat\n"
                   "Puts the channels of a CSV file (as CHIRP writes it, or as export-csv writes it)\n"
                   "into the configuration of BASE.dat and writes the result to OUT.dat: each row\n"
                   "goes to the channel of its Location (1..199), a row without a frequency deletes\n"
                   "it, other channels stay; into a channel in use, a field the file has no column\n"
                   "for keeps its value. Values changed to fit the radio (a name cut to 7\n"
                   "characters, a step or frequency off the radio's raster) are listed. A row the\n"
                   "radio cannot hold (outside the band, AM, Location 0 or above 199, ...) is\n"
                   "refused, named by row and column; then nothing is written and the exit status\n"
                   "is 1, unless --skip-invalid is given.\n\n"
                   "  --into BASE.dat    the data file pair the channels go into (required)\n"
                   "  --skip-invalid     import the rows that can be imported, list each refused row\n"
                   "                     with its reason on standard error, and exit 0\n"
                   "  --renumber FIRST   place the rows in file order from channel FIRST (1..199)\n"
                   "                     instead of by Location (for files that number from 0)\n"
                   "  --with-vfo         the row at Location 0 is the VFO channel\n" +
                   kCommon;
        case Command::Channels:
            return "usage: pq604znd-cli channels [options] IN.dat OUT.dat\n"
                   "Changes the channel list of the data file pair IN.dat and IN.fre as the program's\n"
                   "channel grid does and writes the result to OUT.dat. Every channel keeps all its\n"
                   "fields; the settings that name a channel (the alert's emergency channel, the scan's\n"
                   "priority channels, the power-on channel) follow it to its new number, and one that\n"
                   "named a deleted channel names the last channel of the list instead. Give one of:\n\n"
                   "  --sort KEY[,KEY...]  sort by these keys, the first deciding: rx, tx, name, decode,\n"
                   "                     encode, bandwidth, step, signalling, shift, offset, scan-skip,\n"
                   "                     busy-lock, tx-inhibit, reverse, talkaround, compander, squelch;\n"
                   "                     the channels take the numbers they held\n"
                   "    --range A-B      only the channels A to B (default: 1-199)\n"
                   "    --descending     largest first (channels without the value stay last)\n"
                   "  --insert N         an empty channel at N; channels N to 198 move one down\n"
                   "                     (refused while channel 199 is in use)\n"
                   "  --remove N[-M]     delete channels N to M; the channels after them move up\n"
                   "  --move A[-B] --to N  channels A to B moved to start at N; the channels\n"
                   "                     between make room\n\n"
                   "A refused change exits with 1 and writes nothing.\n\n" +
                   kCommon;
        default:
            return "usage: pq604znd-cli COMMAND [options] [files]\n\n"
                   "Commands:\n"
                   "  read OUT.dat            read the radio into a data file pair\n"
                   "  write IN.dat            write a data file pair to the radio\n"
                   "  identify                show the radio's identification and identity record\n"
                   "  show IN.dat             print a data file pair\n"
                   "  decode IMAGE OUT.dat    memory image -> data file pair\n"
                   "  encode IN.dat IMAGE     data file pair -> memory image\n"
                   "  virtual-radio --pty     serve a virtual radio on a pseudo-terminal\n"
                   "  new OUT.dat             a new configuration, as File > New makes it\n"
                   "  diff A.dat B.dat        the fields that differ between two data files\n"
                   "  print IN.dat --pdf OUT  the printed report of a data file pair as PDF\n"
                   "  export-csv IN.dat OUT.csv\n"
                   "                          the channels as a CSV file\n"
                   "  import-csv IN.csv --into BASE.dat OUT.dat\n"
                   "                          a CSV file's channels put into a data file\n"
                   "  channels IN.dat OUT.dat sort, insert, delete or move channels\n"
                   "  help COMMAND            the options of a command\n\n"
                   "Exit status: 0 success, 1 the radio or a file failed, 2 usage error.\n";
    }
}

}  // namespace pq::cli
