/*
 * Runs the command-line tool. Run parses the arguments, sets the settings as the window program's
 * start does, and checks the command line, the files it names and the outputs; only then does it
 * build a Context and dispatch to one command function. Each command works through that Context:
 * the options, paths, settings, language texts, a terminal on standard error and the prompt. File
 * commands open a data file pair, convert or change it, and save all their outputs together
 * through SaveAll. Radio commands go through a RadioLink that Connect points at a virtual radio or
 * a serial port. Diff uses 1 for files that differ and 2 for failures.
 */
#include "cli.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <map>

#include "base/app_paths.h"
#include "app/locale_env.h"
#include "app/setup_file.h"
#include "app/start_sequence.h"
#include "cli_options.h"
#include "cli_output.h"
#include "codec/chains.h"
#include "codec/identity_codec.h"
#include "ui/text/channel_grid_text.h"
#include "fields.h"
#include "lang/codepage.h"
#include "lang/language_text.h"
#include "lang/text_keys.h"
#include "link/pty_radio_server.h"
#include "radio_link.h"
#include "report_pdf.h"
#include "cli_help.h"
#include "print/report_texts.h"
#include "readable.h"
#include "link/serial_trace.h"
#include "base/atomic_file.h"
#include "storage/config_file.h"
#include "storage/new_config.h"
#include "ui/text/channel_csv.h"
#include "ui/text/channel_list_ops.h"
#include "ui/text/channel_rows.h"

namespace pq::cli {

namespace {

// The tool's name begins each message on standard error and the help hint.
constexpr const char* kProgram = help::kToolName;
// diff: the files differ (1) is not a failure; a failure there is 2.
constexpr int kExitDiffError = 2;
// Standard input or output where a command takes one file.
constexpr const char* kStream = "-";

// Everything a command works with.
struct Context {
    // Members are built in declaration order, so texts sees paths and settings and prompt sees
    // terminal. The terminal's second argument is true only when --quiet is off and standard error
    // is a terminal.
    Context(Options& options, const AppPaths& p, AppSettings& s)
        : o(options), paths(p), settings(s), texts(paths, settings),
          terminal(stderr, !options.quiet && ::isatty(::fileno(stderr)), kProgram),
          prompt(terminal, settings.LanguageId, options.retries) {}

    // Tool texts in the user's language, with up to two values filled in.
    std::string T(CliText id, std::string_view a = {}, std::string_view b = {}) const {
        return Text(id, settings.LanguageId, a, b);
    }
    // A missing text shows as its key in brackets, e.g. key 57 gives "[57]", so a gap in a
    // language file stays visible instead of printing nothing.
    std::string Lang(int key) const {
        std::string t = texts.LanguageText(key);
        return t.empty() ? "[" + std::to_string(key) + "]" : t;
    }
    // Progress notes are silenced by --quiet; messages from Fail are not.
    void Note(const std::string& text) {
        if (!o.quiet) terminal.Message(text);
    }
    // Returns kExitFailed so that a command can return the call directly.
    int Fail(const std::string& text) {
        terminal.Message(text);
        return kExitFailed;
    }

    Options& o;
    const AppPaths& paths;
    AppSettings& settings;
    std::string comDevice;   // the port's stored device path, used before its number
    LanguageTexts texts;
    Terminal terminal;
    CliPrompt prompt;
};

// Settings as the program's start routine sets them, without writing any file; returns the
// port's stored device path (empty when none is stored).
std::string StartSettings(AppSettings& s, const AppPaths& paths, const std::optional<std::int16_t>& language) {
    EnvironmentLocaleSource locale;
    KeepCNumericLocale();
    ChooseLanguage(s, locale);
    // --language overrides the chosen language, and the language file follows the id so that the
    // two agree.
    if (language) {
        s.LanguageId = *language;
        s.LanguageFile = LanguageFileFor(s.LanguageId);
    }
    const SetupValues setup = ReadSetupFile(paths);
    // The setup file's code page is taken only when supported; otherwise the one ChooseLanguage
    // set stays.
    if (setup.CodePage && CodePageSupported(*setup.CodePage)) s.AnsiCodePage = *setup.CodePage;
    s.ComPort = setup.ComPort;
    ParseBandEdges(s);
    return setup.ComDevice;
}

// Standard output may be a full disk or a closed pipe; the reason when not all went out.
std::optional<std::string> PrintBytes(const void* data, std::size_t size) {
    // errno is cleared first so that a value left by earlier calls is not reported; when the
    // failure set none, the text for EIO is given.
    errno = 0;
    // The byte count, the flush and the stream's error flag are all checked, because a closed pipe
    // or a full disk can show up only at the flush.
    const bool ok = std::fwrite(data, 1, size, stdout) == size && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (ok) return std::nullopt;
    return std::string(std::strerror(errno != 0 ? errno : EIO));
}
std::optional<std::string> Print(const std::string& text) { return PrintBytes(text.data(), text.size()); }

bool IsDataFileName(const std::string& f) {
    // At least one character must come before ".dat", so ".dat" alone is refused; the case of the
    // extension is ignored, so "A.DAT" passes.
    if (f.size() <= 4) return false;
    std::string tail = f.substr(f.size() - 4);
    for (char& ch : tail) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return tail == ".dat";
}

// The image as a file: the factory block is the tuning bytes when they are known, else zeros.
Bytes ImageFileBytes(const RadioImage& image, const TestDataBlock* factory) {
    // The whole image is copied, then its first kTestDataSize bytes, the factory block, are
    // overwritten, so an image saved without the tuning bytes holds zeros there.
    Bytes out(image.bytes.begin(), image.bytes.end());
    for (std::size_t i = 0; i < kTestDataSize; ++i) out[i] = factory ? (*factory)[i] : 0;
    return out;
}

// All the files or none; one of them may be "-", standard output, which goes last.
bool SaveAll(Context& c, const std::vector<OutputFile>& outputs) {
    // Regular files are written first, atomically as one group; standard output follows only when
    // they succeed, because printed bytes cannot be taken back. When several targets are "-", only
    // the last is printed.
    std::vector<OutputFile> files;
    const OutputFile* toStdout = nullptr;
    for (const OutputFile& f : outputs) {
        if (f.target == kStream) toStdout = &f;
        else files.push_back(f);
    }
    std::string failure;
    if (!files.empty() && !WriteFilesAtomically(files, &failure)) {
        c.terminal.Message(c.T(CliText::CannotWrite, failure));
        return false;
    }
    if (!toStdout) return true;
    if (const auto why = PrintBytes(toStdout->data.data(), toStdout->data.size())) {
        c.terminal.Message(c.T(CliText::CannotPrint, *why));
        return false;
    }
    return true;
}

// The configuration as the data file pair `file`.
int SavePair(Context& c, ConfigDocument& doc, const std::string& file) {
    // FileName is set first because ConfigFileContents names the outputs from it.
    doc.FileName = file;
    return SaveAll(c, ConfigFileContents(doc, c.settings)) ? kExitOk : kExitFailed;
}

// A single input file, or standard input for "-"; at most `limit` bytes of it.
std::optional<Bytes> ReadInput(const std::string& file, std::size_t limit, std::string* why) {
    // Named files go through ReadWholeFile with the caller's limit; standard input is read here in
    // chunks of 16 KiB.
    if (file != kStream) return ReadWholeFile(file, limit, why);
    Bytes out;
    std::uint8_t chunk[16384];
    // The loop stops at most one chunk beyond kLargestInputFile, so an endless stream cannot grow
    // memory without bound; a short chunk means end of input or an error.
    while (out.size() <= kLargestInputFile) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, stdin);
        out.insert(out.end(), chunk, chunk + got);
        if (got < sizeof chunk) break;
    }
    if (std::ferror(stdin)) {
        *why = std::strerror(errno != 0 ? errno : EIO);
        return std::nullopt;
    }
    // Going over the global cap is a failure, while going over the caller's limit only cuts the
    // bytes. Callers therefore pass a limit one byte over what they accept and compare sizes, as
    // DecodeCommand does with kSize + 1.
    if (out.size() > kLargestInputFile) {
        *why = "larger than " + std::to_string(kLargestInputFile / 1024) + " KiB";
        return std::nullopt;
    }
    if (out.size() > limit) out.resize(limit);
    return out;
}

// Opens the data file pair named on the command line. In factory mode the test-data file must
// be there too: tuning bytes made up of zeros must never reach a radio. Each file must be a
// regular file of a sensible size; the message says which is not and why.
bool OpenInput(Context& c, ConfigDocument& doc, const std::string& in) {
    // Every needed file is read once before OpenConfig runs, so that the message names the very
    // file that fails and why; OpenConfig's problem text then covers the content.
    std::vector<std::string> needed = {in, ChannelFileNameOf(in)};
    if (c.o.factory) needed.push_back(TestDataFileNameOf(in));
    for (const auto& file : needed) {
        std::string why;
        if (!ReadWholeFile(file, 0, &why)) {
            c.terminal.Message(c.T(CliText::CannotReadWhy, file, why));
            return false;
        }
    }
    LoadProblem problem;
    if (OpenConfig(in, doc, c.settings, &problem)) return true;
    // The problem's text comes from the language file through Lang, so missing keys show
    // bracketed.
    c.terminal.Message(c.T(CliText::CannotRead, LoadProblemText(problem, [&c](int key) { return c.Lang(key); })));
    return false;
}
// Commands with one input pair take it from the first file argument.
bool OpenInput(Context& c, ConfigDocument& doc) { return OpenInput(c, doc, c.o.files[0]); }

// ---- radio commands ----

// Points the link at the radio the options name; an exit status when that fails.
std::optional<int> Connect(Context& c, RadioLink& link) {
    // The order of choice is a --virtual memory file, then --port, then the stored device path,
    // then the stored port number as text. CheckArguments refuses --port together with --virtual.
    if (!c.o.virtualFile.empty()) {
        if (!link.UseVirtualRadio(c.o.virtualFile, c.o.radioIdentity, c.o.radioFaults))
            return c.Fail(c.T(CliText::NotMemoryFile, c.o.virtualFile));
        // A failure the virtual radio reports right after it is set up is shown as a write
        // failure.
        if (const std::string why = link.VirtualRadioFailure(); !why.empty())
            return c.Fail(c.T(CliText::CannotWrite, why));
        return std::nullopt;
    }
    // Else the program's port: by its path where one is stored, as the window opens it.
    link.UseSerialPort(!c.o.port.empty()         ? c.o.port
                       : !c.comDevice.empty() ? c.comDevice
                                              : std::to_string(c.settings.ComPort));
    return std::nullopt;
}

// Starts from a new configuration built from the Init files, so the read decoders fill a complete
// document.
int ReadCommand(Context& c, RadioLink& link) {
    ConfigDocument doc;
    NewConfiguration(doc, c.settings, c.paths.ReadOnly("\\Init\\"), NewConfigSource::Startup);
    const SessionChains chains = RadioChains(doc.Working, link.identity, c.settings.AnsiCodePage);
    // The callback moves the factory bytes the link read into the document and applies
    // AfterRadioRead to it.
    const RunOutcome read = link.Read(chains.readDecoders, c.o.verify, [&] {
        doc.Working.TestData = link.factory.Bytes;
        AfterRadioRead(doc, c.settings);
    });
    if (!read.ok) return kExitFailed;
    doc.FileName = c.o.files[0];
    std::vector<OutputFile> files = ConfigFileContents(doc, c.settings);
    // The optional raw image goes into the same SaveAll as the pair, so either all of them land or
    // none does; its factory block is zeros unless --factory is given.
    if (!c.o.imageFile.empty())
        files.push_back({c.o.imageFile, ImageFileBytes(link.image, c.o.factory ? &link.factory.Bytes : nullptr)});
    if (!SaveAll(c, files)) return kExitFailed;
    c.Note(c.Lang(txt::kReadCompleted));
    return kExitOk;
}

int WriteCommand(Context& c, RadioLink& link) {
    ConfigDocument doc;
    if (!OpenInput(c, doc)) return kExitFailed;

    WritePlan plan;
    // A backup is made only when --backup names a file; keepBackup below saves it and notes where.
    plan.backup = !c.o.backupFile.empty();
    plan.changesOnly = c.o.changesOnly;
    plan.verify = c.o.verify;
    plan.checkReads = c.o.checkReads;
    // The radio's memory as read before the write, saved before anything is written.
    auto keepBackup = [&c](const RadioImage& image, const FactoryTestRecord& factory) {
        if (!SaveAll(c, {{c.o.backupFile, ImageFileBytes(image, c.o.factory ? &factory.Bytes : nullptr)}})) return false;
        c.Note(c.T(CliText::BackupSaved, c.o.backupFile));
        return true;
    };
    // The link takes the factory block it writes from the opened document's test data.
    link.factory.Bytes = doc.Working.TestData;
    const RunOutcome write = link.Write(WriteEncoders(doc.Working, c.settings.AnsiCodePage), plan, keepBackup);
    if (!write.ok) return kExitFailed;
    // The virtual radio's memory that did not reach its file was not written.
    if (const std::string why = link.VirtualRadioFailure(); !why.empty()) return c.Fail(c.T(CliText::CannotWrite, why));
    if (write.nothingToWrite) return kExitOk;   // it said so
    if (plan.changesOnly) {
        // With, say, 12 of 64 blocks moved, the note shows "12/64" and the bytes of the 52 skipped
        // blocks, (64 - 12) * kBlockLength.
        const int full = kWriteTransfer.Blocks();
        c.Note(c.T(CliText::ChangesWritten, std::to_string(write.blocksMoved) + "/" + std::to_string(full),
                   std::to_string((full - write.blocksMoved) * kBlockLength)));
    }
    if (plan.verify) c.Note(c.T(CliText::VerifyOk, std::to_string(write.verify.compared)));
    c.Note(c.Lang(txt::kWriteCompleted));
    return kExitOk;
}

// Only the identity is decoded; the result goes to standard output as JSON with --json, else as
// text.
int IdentifyCommand(Context& c, RadioLink& link) {
    if (!link.Identify({IdentityDecodeStep(link.identity)}).ok) return kExitFailed;
    const Field root = IdentificationFields(link.identification, link.identity, c.settings.AnsiCodePage);
    if (auto why = Print(c.o.json ? ToJson(root) : ToText(root))) return c.Fail(c.T(CliText::CannotPrint, *why));
    return kExitOk;
}

// Of the commands in kNeeds, Run sends only Read, Write and Identify here, so the default case is
// Identify. A failed connection returns its status before any session starts.
int RadioSessions(Context& c, RadioLink& link) {
    if (auto failed = Connect(c, link)) return *failed;
    switch (c.o.command) {
        case Command::Read: return ReadCommand(c, link);
        case Command::Write: return WriteCommand(c, link);
        default: return IdentifyCommand(c, link);
    }
}

int RadioCommand(Context& c) {
    SerialTrace trace;
    // The lookup gives the link its language texts, with bracketed keys for gaps.
    RadioLink link(c.settings, c.terminal, c.prompt, [&c](int key) { return c.Lang(key); });
    if (!c.o.traceFile.empty()) link.TraceInto(trace);
    const int status = RadioSessions(c, link);
    // Written whatever the outcome: a failed session is what a trace is for.
    if (c.o.traceFile.empty()) return status;
    const std::string text = trace.Text();
    // Failing to save the trace turns success into kExitFailed, but never hides an earlier failing
    // status.
    if (!SaveAll(c, {{c.o.traceFile, Bytes(text.begin(), text.end())}})) return status == kExitOk ? kExitFailed : status;
    return status;
}

// ---- files ----

// Display width of UTF-8 text: East Asian characters take two columns.
std::size_t Width(const std::string& s) {
    // The lead byte gives the sequence length: a 3-byte CJK ideograph counts two columns, while a
    // 2-byte accented Latin letter counts one, like ASCII.
    std::size_t w = 0;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        const std::size_t n = Utf8SequenceLength(lead);
        w += n >= 3 ? 2 : 1;
        i += n;
    }
    return w;
}

// A column's width is its widest cell over all rows; each cell except the last in a row is padded
// to that width plus two spaces. E.g. cells "1" and "10" in one column pad "1" with 3 spaces and
// "10" with 2.
std::string Table(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (widths.size() <= i) widths.push_back(0);
            widths[i] = std::max(widths[i], Width(row[i]));
        }
    std::string out;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            if (i + 1 < row.size()) line += std::string(widths[i] - Width(row[i]) + 2, ' ');
        }
        // For a line made only of spaces, find_last_not_of gives npos, and npos + 1 wraps to 0, so
        // the line becomes empty.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}

std::string ShowText(Context& c, const ConfigDocument& doc, const Field& records) {
    const TextLookup text = [&c](int key) { return c.texts.LanguageText(key); };
    std::string out = c.Lang(txt::kShowBand) + ": " + BandNameOf(doc.Working.Record.BandIndex) + "\n\n";

    // The channel grid: one row per channel number; a later record with the same number wins.
    std::vector<std::vector<std::string>> rows(1);
    // Hidden columns are skipped in the headers and in the cells alike so that they stay aligned;
    // a header with a second key joins both texts.
    for (const auto& h : kChannelGridHeaders)
        if (!h.hidden) rows[0].push_back(text(h.key) + (h.secondKey ? " " + text(h.secondKey) : ""));
    std::map<int, std::vector<std::string>> byNumber;
    const ChannelTable& t = doc.Working.Channels;
    for (int i = 0; i < UsedPlaces(t); ++i) {
        const ChannelRecord& ch = t.Records[i];
        // Records numbered outside 1..VfoChannelNo are left out of the grid.
        if (ch.ChannelNo < 1 || ch.ChannelNo > VfoChannelNo) continue;
        auto cells = ChannelGridTexts(ch, c.settings, c.prompt, text);
        // Cell 2 is converted from the configured ANSI code page to UTF-8 for the terminal.
        cells[2] = AnsiToUtf8(cells[2], c.settings.AnsiCodePage);
        std::vector<std::string> row = {ChannelNoText(ch.ChannelNo)};
        // cells is offset by one from the headers because column 0, the channel number, is made
        // here.
        for (std::size_t col = 1; col < kChannelGridHeaders.size(); ++col)
            if (!kChannelGridHeaders[col].hidden) row.push_back(cells[col - 1]);
        // The map orders rows by channel number, whatever the list order.
        byNumber[ch.ChannelNo] = row;
    }
    for (auto& [no, row] : byNumber) rows.push_back(row);
    out += Table(rows) + "\n";

    // The FM grid: entries in use.
    std::vector<std::vector<std::string>> fm = {{"ID", text(txt::kRxFrequency)}};
    for (int n = 0; n < kFmChannelCount; ++n) {
        const FmChannelRecord& e = doc.Working.Record.Fm.Entries[n];
        // Entries are indexed from 0 and shown from 1; the entry whose number is kFmVfoNo shows as
        // "VFO".
        if (e.InUse != 1) continue;
        fm.push_back({n + 1 == kFmVfoNo ? "VFO" : std::to_string(n + 1),
                      FmDisplayText(TrimFixed(e.Freq), c.settings, c.prompt)});
    }
    out += Table(fm);

    // The settings records as their dialogs show them, in the user's language.
    const ReportTexts& words = PrintTexts(c.settings.LanguageId);
    // Switches print with the printed report's words for on and off in the user's language.
    const ShownValues shown{words.on.toStdString(), words.off.toStdString()};
    // The Channels and Fm lists are skipped because the grids above show them; every other object
    // or list prints in its captions form.
    for (const Field& record : records.items)
        if (record.kind == Field::Kind::Object || (record.kind == Field::Kind::List && record.name != "Channels" &&
                                                   record.name != "Fm"))
            out += "\n" + ToText(record, 0, &shown);
    return out;
}

// The texts of the JSON form and of diff: English whatever the user's language, so that its
// names stay put.
struct EnglishTexts {
    // texts gets this copy of the settings rather than the user's, so switching its language to id
    // 1 leaves the user's settings untouched.
    explicit EnglishTexts(const Context& c) : settings(c.settings), texts(c.paths, settings) {
        settings.LanguageId = 1;
        settings.LanguageFile = LanguageFileFor(1);
    }
    AppSettings settings;
    LanguageTexts texts;
};

// The configuration as a tree: readable (as the dialogs show it, FormatVersion 2) or, with
// --raw, every record field as stored.
Field ConfigurationTree(Context& c, const ConfigDocument& doc) {
    // The raw form uses the user's settings; the readable form uses the English copy, so that
    // field names stay the same for every user language, which keeps JSON and diff output
    // comparable.
    if (c.o.raw) return ConfigurationFields(doc.Working, c.settings, c.o.factory);
    EnglishTexts english(c);
    Field tree = ReadableFields(doc, english.settings, english.texts, c.prompt);
    // With --factory, the raw tree's TestData field is appended to the readable tree.
    if (c.o.factory) {
        // The tuning bytes as the raw form has them.
        const Field raw = ConfigurationFields(doc.Working, c.settings, true);
        for (const Field& f : raw.items)
            if (f.name == "TestData") tree.Add(f);
    }
    return tree;
}

// --json prints the tree ConfigurationTree builds; otherwise text with captions in the user's
// language.
int ShowCommand(Context& c) {
    ConfigDocument doc;
    if (!OpenInput(c, doc)) return kExitFailed;
    std::string text;
    if (c.o.json) text = ToJson(ConfigurationTree(c, doc));
    else text = ShowText(c, doc, ReadableFields(doc, c.settings, c.texts, c.prompt, RecordNames::Captions));
    if (auto why = Print(text)) return c.Fail(c.T(CliText::CannotPrint, *why));
    return kExitOk;
}

int PrintCommand(Context& c) {
    ConfigDocument doc;
    if (!OpenInput(c, doc)) return kExitFailed;
    // An empty result from ReportPdf is reported as a failure to write the PDF file, and no file
    // is touched.
    const std::optional<Bytes> pdf = ReportPdf(doc, c.settings, c.texts, c.prompt, c.o.sections);
    if (!pdf) return c.Fail(c.T(CliText::CannotWrite, c.o.pdfFile));
    return SaveAll(c, {{c.o.pdfFile, *pdf}}) ? kExitOk : kExitFailed;
}

int DecodeCommand(Context& c) {
    const std::string imageFile = c.o.files[0];
    std::string why;
    // At most one byte beyond the image size is read, so a larger file fails the size check
    // without being loaded in full.
    const auto bytes = ReadInput(imageFile, RadioImage::kSize + 1, &why);
    if (!bytes) return c.Fail(c.T(CliText::CannotReadWhy, imageFile, why));
    if (bytes->size() != RadioImage::kSize) return c.Fail(c.T(CliText::NotImage, imageFile));
    RadioImage image;
    std::copy(bytes->begin(), bytes->end(), image.bytes.begin());

    ConfigDocument doc;
    NewConfiguration(doc, c.settings, c.paths.ReadOnly("\\Init\\"), NewConfigSource::Startup);
    IdentityRecord identity;
    DecodeAll(image, doc.Working, &identity);
    // A read takes the band from the radio's identification; offline the identity record says it.
    const int band = c.o.band ? *c.o.band : (identity.BandCode == 0 || identity.BandCode == 1) ? identity.BandCode : 1;
    ApplyBand(c.settings, band);
    // In factory mode the image's first kTestDataSize bytes become the test data; otherwise the
    // document keeps what NewConfiguration gave it.
    if (c.o.factory) std::copy_n(image.bytes.begin(), kTestDataSize, doc.Working.TestData.begin());
    // This runs after ApplyBand, so it sees the chosen band's settings.
    AfterRadioRead(doc, c.settings);
    return SavePair(c, doc, c.o.files[1]);
}

int EncodeCommand(Context& c) {
    ConfigDocument doc;
    if (!OpenInput(c, doc)) return kExitFailed;
    RadioImage image;
    // The image starts from Reset, so bytes that no encoder fills keep their reset value.
    image.Reset();
    // An encode failure is explained in the user's language, and nothing is written.
    if (const EncodeResult r = EncodeAll(doc.Working, image, c.settings.AnsiCodePage); !r)
        return c.Fail(EncodeFailureText(r.Failure(), [&c](int key) { return c.texts.LanguageText(key); },
                                        c.settings.AnsiCodePage));
    // Where a read image holds the radio's band, so that decode gives the file its band back.
    image[kIdentityBandCode] = static_cast<std::uint8_t>(c.settings.BandIndex);
    // Without --factory the factory block of the image file is zeros.
    const TestDataBlock* factory = c.o.factory ? &doc.Working.TestData : nullptr;
    return SaveAll(c, {{c.o.files[1], ImageFileBytes(image, factory)}}) ? kExitOk : kExitFailed;
}

int NewCommand(Context& c) {
    // --band is applied before NewConfiguration, so the new pair is built with that band's
    // settings.
    if (c.o.band) ApplyBand(c.settings, *c.o.band);
    ConfigDocument doc;
    NewConfiguration(doc, c.settings, c.paths.ReadOnly("\\Init\\"), NewConfigSource::FileNew);
    return SavePair(c, doc, c.o.files[0]);
}

int DiffCommand(Context& c) {
    Field sides[2];
    for (int i = 0; i < 2; ++i) {
        ConfigDocument doc;
        // Either side failing to open gives status 2, not 1, which would mean the files differ.
        if (!OpenInput(c, doc, c.o.files[i])) return kExitDiffError;
        sides[i] = ConfigurationTree(c, doc);
    }
    const std::vector<FieldChange> changes = DiffFields(sides[0], sides[1]);
    // Raw diffs carry version 0 in their JSON; readable ones carry kReadableFormatVersion.
    const int version = c.o.raw ? 0 : kReadableFormatVersion;
    if (auto why = Print(c.o.json ? DiffToJson(changes, version) : DiffToText(changes))) {
        // The status Fail returns is dropped, because for diff kExitFailed means the files differ.
        c.Fail(c.T(CliText::CannotPrint, *why));
        return kExitDiffError;
    }
    // No change gives kExitOk; any change gives kExitFailed, the status for files that differ.
    return changes.empty() ? kExitOk : kExitFailed;
}

// ---- channels as CSV ----

int ExportCsvCommand(Context& c) {
    ConfigDocument doc;
    if (!OpenInput(c, doc)) return kExitFailed;
    // The VFO channel is included only when withVfo is set; files[1] may be "-" for standard
    // output.
    const std::string csv = ChannelsToCsv(doc.Working.Channels, c.settings, {.withVfo = c.o.withVfo});
    return SaveAll(c, {{c.o.files[1], Bytes(csv.begin(), csv.end())}}) ? kExitOk : kExitFailed;
}

int ImportCsvCommand(Context& c) {
    const std::string& csvFile = c.o.files[0];
    std::string why;
    // The CSV is read before the base pair is opened, so an unreadable CSV fails without loading
    // the configuration.
    const auto bytes = ReadInput(csvFile, kLargestInputFile + 1, &why);
    if (!bytes) return c.Fail(c.T(CliText::CannotReadWhy, csvFile, why));
    ConfigDocument doc;
    // --into names the base configuration that the rows go into; the result is saved under
    // files[1], never over the base.
    if (!OpenInput(c, doc, c.o.intoFile)) return kExitFailed;
    // The feature flags decide only what the channel dialog offers; an import stores the
    // file's own values.
    const FeatureFlags flags;
    const TextLookup text = [&c](int key) { return c.Lang(key); };
    const CsvImport in = ReadChannelCsv(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                        doc.Working, {c.settings, flags, c.prompt, text},
                                        {.withVfo = c.o.withVfo, .renumberFrom = c.o.renumberFrom});
    auto listed = [&](std::string heading, const std::vector<std::string>& lines) {
        for (const std::string& line : lines) heading += "\n  " + line;
        return heading;
    };
    const std::vector<std::string> refused = CsvProblemLines(in.problems, text, in.problems.size(), CsvAudience::Tool);
    // A refused file always fails; row problems fail too unless --skip-invalid is given, in which
    // case the skipped rows are listed and the import goes on.
    if (in.FileRefused() || (!in.problems.empty() && !c.o.skipInvalid))
        return c.Fail(listed(csvFile + ": " + c.Lang(txt::kCsvImportProblems), refused));
    if (!in.problems.empty()) c.terminal.Message(listed(FillIn(c.Lang(txt::kCsvSkippedRows), {csvFile}), refused));
    // With no importable rows left, the command fails before SavePair, so no output pair is
    // written.
    if (in.Importable() == 0) return c.Fail(FillIn(c.Lang(txt::kCsvNothingImportable), {csvFile}));
    if (!in.notes.empty())
        c.terminal.Message(listed(csvFile + ": " + c.Lang(txt::kCsvImportNotes), CsvNoteLines(in.notes, text, in.notes.size())));
    // The stores are applied only after every check has passed.
    ApplyChannelStores(doc.Working, in.stores);
    return SavePair(c, doc, c.o.files[1]);
}

// ---- the channel list ----

int ChannelsCommand(Context& c) {
    ConfigDocument doc;
    if (!OpenInput(c, doc)) return kExitFailed;
    const ChannelTable& table = doc.Working.Channels;
    const Options& o = c.o;
    ChannelRenumbering r;
    ListRefusal refused;
    // CheckArguments ensures that exactly one of sort, insert, remove and move is set, so the last
    // branch can dereference moveRange and moveTo.
    if (!o.sortKeys.empty()) {
        std::vector<SortKey> keys;
        for (const std::string& word : o.sortKeys) keys.push_back(*SortKeyFromWord(word));
        // Without --range, the sort covers kFirstListChannel through kLastListChannel.
        const auto [first, last] = o.range.value_or(std::pair{kFirstListChannel, kLastListChannel});
        refused = SortRenumbering(table, ChannelNumbers(first, last), keys, o.descending, r);
    } else if (o.insertAt) {
        refused = InsertRenumbering(table, *o.insertAt, r);
    } else if (o.removeRange) {
        refused = RemoveRenumbering(ChannelNumbers(o.removeRange->first, o.removeRange->second), r);
    } else {
        refused = MoveRenumbering(ChannelNumbers(o.moveRange->first, o.moveRange->second), *o.moveTo, r);
    }
    const TextLookup text = [&c](int key) { return c.Lang(key); };
    // A refused renumbering fails before the document is changed.
    if (refused) return c.Fail(o.files[0] + ": " + RefusalText(refused, text));
    // ApplyRenumbering lists each reference it repaired; a newNo of 0 selects the kRefRepairedNone
    // text instead of kRefRepaired.
    for (const RepairedRef& ref : ApplyRenumbering(doc.Working, r)) {
        const int key = ref.newNo ? txt::kRefRepaired : txt::kRefRepairedNone;
        c.Note(FillIn(text(key), {ChannelRefName(ref.ref), std::to_string(ref.oldNo), std::to_string(ref.newNo)}));
    }
    return SavePair(c, doc, o.files[1]);
}

// ---- the virtual radio on a pseudo-terminal ----

std::atomic<bool> g_stopServing{false};
// The signal handler only sets the atomic flag that Serve is given.
void StopServing(int) { g_stopServing = true; }

int VirtualRadioCommand(Context& c) {
    VirtualRadio radio(c.o.radioIdentity, c.o.radioFaults);
    const std::string& file = c.o.memoryFile;
    std::error_code ec;
    // An existing memory file must be exactly kMemorySize bytes; reading one byte more lets a
    // larger file fail the size test. A missing or unnamed file seeds the demo memory, and a named
    // file gets the memory saved to it on exit.
    if (!file.empty() && std::filesystem::exists(file, ec)) {
        const auto bytes = ReadWholeFile(file, VirtualRadio::kMemorySize + 1);
        if (!bytes || bytes->size() != VirtualRadio::kMemorySize) return c.Fail(c.T(CliText::NotMemoryFile, file));
        std::copy(bytes->begin(), bytes->end(), radio.memory.begin());
    } else {
        DemoRadio::Seed(radio);
    }
    // With --paced the server is given the time one byte takes at 9600 baud; otherwise 0 seconds
    // per byte.
    PtyRadioServer server(radio, c.o.paced ? RadioLine::kSecondsPerByteAt9600 : 0);
    std::string error;
    if (!server.Open(&error)) return c.Fail(c.T(CliText::PtyFailed, error));
    const std::string& link = c.o.linkPath;
    if (!link.empty()) {
        ::unlink(link.c_str());
        if (::symlink(server.DevicePath().c_str(), link.c_str()) != 0) std::perror("--link");
    }
    // The device path on standard output is what a client opens; when it cannot be printed, the
    // link is removed and nothing is served.
    if (auto why = Print(server.DevicePath() + "\n")) {
        if (!link.empty()) ::unlink(link.c_str());
        return c.Fail(c.T(CliText::CannotPrint, *why));
    }

    // The flag is cleared before the handlers go in; SIGINT and SIGTERM return to their default
    // handling once Serve returns.
    g_stopServing = false;
    std::signal(SIGINT, StopServing);
    std::signal(SIGTERM, StopServing);
    server.Serve(g_stopServing);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    if (!link.empty()) ::unlink(link.c_str());
    // Without a memory file, the session's memory is dropped.
    if (file.empty()) return kExitOk;
    return SaveAll(c, {{file, Bytes(radio.memory.begin(), radio.memory.end())}}) ? kExitOk : kExitFailed;
}

// ---- arguments ----

int UsageFailure(const AppSettings& s, const Options& o, const UsageError& e) {
    // After the message comes a hint naming kProgram, " help" and, when a command was given, that
    // command's name; the status is kExitUsage.
    std::fprintf(stderr, "%s: %s\n", kProgram, Text(e.text, s.LanguageId, e.first, e.second).c_str());
    const std::string help = std::string(kProgram) + " help" +
                             (o.command != Command::None ? std::string(" ") + CommandName(o.command) : "");
    std::fprintf(stderr, "%s\n", Text(CliText::SeeHelp, s.LanguageId, help).c_str());
    return kExitUsage;
}

// What the command line must hold beyond well-formed options.
std::optional<UsageError> CheckArguments(const Options& o) {
    // files is the exact number of file arguments; dataFile is the index of the one that must be a
    // .dat name.
    struct Need {
        Command command;
        std::size_t files;
        int dataFile;  // index of the .dat argument, -1 none
    };
    // E.g. Decode takes an image and writes the .dat named second, so its index is 1; ImportCsv
    // likewise writes its second argument, the first being the CSV.
    constexpr Need kNeeds[] = {
        {Command::Read, 1, 0},   {Command::Write, 1, 0},  {Command::Identify, 0, -1}, {Command::Show, 1, 0},
        {Command::Decode, 2, 1}, {Command::Encode, 2, 0}, {Command::VirtualRadio, 0, -1},
        {Command::New, 1, 0},    {Command::Diff, 2, 0},      {Command::ExportCsv, 2, 0},
        {Command::ImportCsv, 2, 1}, {Command::Print, 1, 0},     {Command::Channels, 2, 0},
    };
    for (const auto& n : kNeeds) {
        if (n.command != o.command) continue;
        if (o.files.size() != n.files) return UsageError{CliText::WrongArguments, CommandName(o.command), {}};
        // A data file pair is several files, so it can never be standard input or output; this
        // covers the .dat argument, diff's second side and --into.
        const bool pairStreamed = (n.dataFile >= 0 && o.files[n.dataFile] == kStream) ||
                                  (n.command == Command::Diff && o.files[1] == kStream) || o.intoFile == kStream;
        if (pairStreamed) return UsageError{CliText::PairNotStream, {}, {}};
        if (n.dataFile >= 0 && !IsDataFileName(o.files[n.dataFile]))
            return UsageError{CliText::NotDataFile, o.files[n.dataFile], {}};
        // Diff and Channels name a second .dat beyond the dataFile index.
        if ((n.command == Command::Diff || n.command == Command::Channels) && !IsDataFileName(o.files[1]))
            return UsageError{CliText::NotDataFile, o.files[1], {}};
        if (n.command == Command::ImportCsv && o.intoFile.empty())
            return UsageError{CliText::NeedsOption, CommandName(o.command), "--into BASE.dat"};
        if (n.command == Command::ImportCsv && !IsDataFileName(o.intoFile))
            return UsageError{CliText::NotDataFile, o.intoFile, {}};
    }
    if (o.command == Command::Print && o.pdfFile.empty()) return UsageError{CliText::MissingValue, "--pdf", {}};
    if (o.command == Command::Channels) {
        // Each bool adds 0 or 1, so operations counts how many of the four operations were given.
        const int operations = !o.sortKeys.empty() + o.insertAt.has_value() + o.removeRange.has_value() + o.moveRange.has_value();
        if (operations != 1)
            return UsageError{CliText::OneOperation, CommandName(o.command), "--sort, --insert, --remove, --move"};
        if (o.sortKeys.empty() && o.range) return UsageError{CliText::OnlyWith, "--range", "--sort"};
        if (o.sortKeys.empty() && o.descending) return UsageError{CliText::OnlyWith, "--descending", "--sort"};
        if (!o.moveRange && o.moveTo) return UsageError{CliText::OnlyWith, "--to", "--move"};
        if (o.moveRange && !o.moveTo) return UsageError{CliText::NeedsOption, "--move", "--to N"};
    }
    const bool radio = IsRadioCommand(o.command);
    // --port together with a virtual radio would name two radios.
    if (radio && !o.port.empty() && !o.virtualFile.empty()) return UsageError{CliText::TwoPorts, {}, {}};
    // Options for the virtual radio need --virtual; firstRadioOption names the first such option
    // given, for the message.
    if (radio && o.virtualFile.empty() && !o.firstRadioOption.empty())
        return UsageError{CliText::RadioOptionNeedsVirtual, o.firstRadioOption, {}};
    return std::nullopt;
}

// Two names of one file: the same file when both exist, else the same place once resolved.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    // When both exist, equivalent compares the files themselves, so hard and symbolic links match;
    // otherwise weakly_canonical resolves what exists and compares paths, and any error counts as
    // different.
    std::error_code ea, eb;
    if (std::filesystem::exists(a, ea) && std::filesystem::exists(b, eb)) return std::filesystem::equivalent(a, b, ea);
    const auto ca = std::filesystem::weakly_canonical(a, ea), cb = std::filesystem::weakly_canonical(b, eb);
    return !ea && !eb && ca == cb;
}

// written marks a file the command creates or replaces.
struct NamedFile {
    std::string path;
    bool written;
};

// Every file the command names or derives, "-" for standard input or output (which also
// counts as written where the command prints its result there).
std::vector<NamedFile> FilesOf(const Options& o) {
    std::vector<NamedFile> files;
    auto add = [&files](const std::string& path, bool written) {
        if (!path.empty()) files.push_back({path, written});
    };
    auto addPair = [&](const std::string& dataFile, bool written) {
        add(dataFile, written);
        add(ChannelFileNameOf(dataFile), written);
        // The test-data file belongs to the pair only in factory mode.
        if (o.factory) add(TestDataFileNameOf(dataFile), written);
    };
    switch (o.command) {
        // The --virtual memory file counts as written for both Read and Write, so it may share its
        // name with no other file.
        case Command::Read: addPair(o.files[0], true); add(o.imageFile, true); add(o.virtualFile, true); break;
        case Command::Write: addPair(o.files[0], false); add(o.backupFile, true); add(o.virtualFile, true); break;
        case Command::Decode: add(o.files[0], false); addPair(o.files[1], true); break;
        case Command::Encode: addPair(o.files[0], false); add(o.files[1], true); break;
        case Command::VirtualRadio: add(o.memoryFile, true); add(o.linkPath, true); break;
        case Command::New: addPair(o.files[0], true); break;
        case Command::Print: addPair(o.files[0], false); add(o.pdfFile, true); break;
        case Command::ExportCsv: addPair(o.files[0], false); add(o.files[1], true); break;
        // ImportCsv reads the CSV and the --into pair and writes the pair named second.
        case Command::ImportCsv: add(o.files[0], false); addPair(o.intoFile, false); addPair(o.files[1], true); break;
        case Command::Channels: addPair(o.files[0], false); addPair(o.files[1], true); break;
        default: break;
    }
    // Identify, Show and Diff print their result, so "-" is listed as a written file.
    if (o.command == Command::Identify || o.command == Command::Show || o.command == Command::Diff) add(kStream, true);
    const bool radio = IsRadioCommand(o.command);
    // Each radio command may write a trace file.
    if (radio) add(o.traceFile, true);
    return files;
}

// A file the command writes must be none of the other files it names or derives.
std::optional<UsageError> CheckFilesApart(const Options& o) {
    const std::vector<NamedFile> files = FilesOf(o);
    // Each pair of names is compared once; a clash needs at least one of the two to be written, so
    // "diff a.dat a.dat", where both are only read, passes.
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t j = i + 1; j < files.size(); ++j)
            if ((files[i].written || files[j].written) && SameFile(files[i].path, files[j].path))
                return UsageError{CliText::SameFile, files[i].path, files[j].path};
    return std::nullopt;
}

// Output goes to regular files only: each file the command will write is checked before
// anything is read from the radio or a file; the message says which and why.
std::optional<std::string> CheckOutputs(const Options& o) {
    for (const NamedFile& f : FilesOf(o))
        // The --link of a virtual radio is a symbolic link it makes, not a file it writes.
        if (f.written && f.path != kStream && f.path != o.linkPath)
            if (const std::string why = OutputProblem(f.path); !why.empty()) return f.path + ": " + why;
    return std::nullopt;
}

}  // namespace

bool NeedsWidgets(const std::vector<std::string>& args) {
    // The command line is parsed on its own, before any settings. Print always needs widgets, Show
    // unless both --json and --raw are given, and Diff unless --raw is given; help and version
    // never do.
    const Options o = ParseCommandLine(args).options;
    // The report and the readable form read the window program's dialogs.
    const bool readable = (o.command == Command::Show && !(o.json && o.raw)) || (o.command == Command::Diff && !o.raw);
    return (o.command == Command::Print || readable) && !o.help && !o.version;
}

int Run(const std::vector<std::string>& args) {
    ParsedCommandLine parsed = ParseCommandLine(args);
    Options& o = parsed.options;
    const AppPaths paths = AppPaths::ForProgramDir(AppPaths::ProgramFilesDir(AppPaths::ExecutableDir()));
    AppSettings settings;
    // Settings are set up before any error is shown, so even usage messages come in the user's
    // language.
    const std::string comDevice = StartSettings(settings, paths, o.language);

    if (parsed.error) return UsageFailure(settings, o, *parsed.error);
    if (o.help || o.version) {
        // Help and version go to standard output and succeed whatever the command; only a failed
        // print makes them fail.
        const auto why = Print(o.help ? HelpText(o.command, settings.LanguageId) : help::VersionText(kProgram) + "\n");
        if (!why) return kExitOk;
        std::fprintf(stderr, "%s: %s\n", kProgram, Text(CliText::CannotPrint, settings.LanguageId, *why).c_str());
        return kExitFailed;
    }
    // With no command, the general help goes to standard error with the usage status.
    if (o.command == Command::None) {
        std::fputs(HelpText(Command::None, settings.LanguageId).c_str(), stderr);
        return kExitUsage;
    }
    // Checks run in order: arguments, overlapping files, writable outputs, then a port. All of
    // them run before any Context, radio or input file is touched.
    if (auto e = CheckArguments(o)) return UsageFailure(settings, o, *e);
    if (auto e = CheckFilesApart(o)) return UsageFailure(settings, o, *e);
    if (auto why = CheckOutputs(o)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, Text(CliText::CannotWrite, settings.LanguageId, *why).c_str());
        // Diff keeps its own failure status, 2.
        return o.command == Command::Diff ? kExitDiffError : kExitFailed;
    }
    // A radio command needs some radio: --port, --virtual, a stored port number above 0, or a
    // stored device path.
    if (IsRadioCommand(o.command) && o.port.empty() && o.virtualFile.empty() && settings.ComPort <= 0 && comDevice.empty())
        return UsageFailure(settings, o, {CliText::NoPort, {}, {}});

    // Factory mode goes into the settings before the Context takes a reference to them, so every
    // command sees it.
    settings.TestDataMode = o.factory;
    Context c(o, paths, settings);
    c.comDevice = comDevice;
    switch (o.command) {
        case Command::Show: return ShowCommand(c);
        case Command::Print: return PrintCommand(c);
        case Command::Decode: return DecodeCommand(c);
        case Command::Encode: return EncodeCommand(c);
        case Command::VirtualRadio: return VirtualRadioCommand(c);
        case Command::New: return NewCommand(c);
        case Command::Diff: return DiffCommand(c);
        case Command::ExportCsv: return ExportCsvCommand(c);
        case Command::ImportCsv: return ImportCsvCommand(c);
        case Command::Channels: return ChannelsCommand(c);
        // The remaining commands, Read, Write and Identify, talk to a radio.
        default: return RadioCommand(c);
    }
}

}  // namespace pq::cli
