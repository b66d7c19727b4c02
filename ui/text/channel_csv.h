#pragma once
// The channel list as a CSV file, in the column layout of CHIRP's generic CSV files (which
// spreadsheets and many radio programming tools also read and write), so that lists travel
// between this program, those tools and spreadsheets.
//
// Columns, as written: Location, Name, Frequency, Duplex, Offset, Tone, rToneFreq,
// cToneFreq, DtcsCode, DtcsPolarity, RxDtcsCode, CrossMode, Mode, TStep, Skip, Power,
// Comment, URCALL, RPT1CALL, RPT2CALL, DVCODE (the last five written empty and not read);
// then this radio's own fields under their record names (CsvExtraColumns), so that a file
// written here reads back into the same channels. Every common cell is written in the form
// CHIRP's reader parses: frequencies as MHz with six decimals, tones with one decimal, DCS
// codes as three digits, TStep with two decimals, Power in watts (kCsvPowerWatts).
//
// Reading takes columns by name (either case, any order; unknown ones are ignored), ","
// or ";" between cells (whichever the header line has more of), RFC 4180 quoting, CR LF or
// LF line ends and a UTF-8 byte-order mark; a file that is not UTF-8 is read in the code
// page of the settings. Lines whose first cell starts with "#" are skipped, as CHIRP skips
// them. The Frequency column is required, and Location unless the rows are renumbered.
//
// Mapping:
// - Location n is channel n for 1..199. Location 0 is the VFO channel only when asked for
//   (CsvImportOptions::withVfo); else a row there is refused, with the hint that the file may
//   number from 0 (CsvImportOptions::renumberFrom places the rows in file order instead).
//   Channels not in the file are left as they are; a row with an empty Frequency deletes its
//   channel (the VFO cannot be deleted).
// - A row changes only the fields its file has columns for. Into a channel in use, a field
//   without a column keeps its stored value (signalling, squelch mode, scrambler, ...; the
//   squelch mode falls back to carrier as the channel dialog does when the row's tones no
//   longer offer it); into an empty channel, such a field gets a new channel's value. An
//   empty cell of a present column keeps its meaning: no tone, no shift, scanned, no name.
//   Empty TStep, Mode and Power cells change nothing.
// - Frequency and Offset in MHz. Duplex "+" / "-": transmit on Frequency +/- Offset; "split":
//   transmit on Offset; "" and "off": transmit on Frequency, "off" with transmit inhibited
//   (any other Duplex allows transmitting unless a TxInhibit column says otherwise).
//   Without a shift, Offset is kept as written (the record holds it).
// - Tone B is this radio's encode (transmit) tone, tone A its decode (receive) tone:
//     ""     B none, A none
//     "Tone" B = CTCSS rToneFreq, A none
//     "TSQL" B = A = CTCSS cToneFreq
//     "DTCS" B = A = DCS DtcsCode
//     "Cross" by CrossMode "<B>-><A>", each side "", "Tone" or "DTCS": B takes rToneFreq or
//            DtcsCode, A takes cToneFreq or RxDtcsCode ("Tone->DTCS", "->Tone", ...).
//   DtcsPolarity: N (normal) or R (inverted) for B, then for A. The tone columns a mode does
//   not use are still written and read, since the record keeps those values too. A file with
//   only one of rToneFreq and cToneFreq uses it for both, as CHIRP does.
// - Mode FM is 25 kHz, NFM 12.5 kHz; TStep in kHz (5, 6.25, 10, 12.5, 25; another step is
//   taken as the nearest of these, with a note); Skip "S" skips the channel in scans ("P" is
//   taken as no skip); Power in watts goes to the nearest level, "High", "Mid" or "Low" (or
//   the texts the dialog shows) to that level, anything else is ignored with a note.
//
// Every cell goes in as the channel dialog takes typed text (ui/text/channel_edit.h), with
// these differences: a frequency outside the band refuses its row (it is never moved to the
// band edge), a frequency off the radio's raster is stored as the dialog stores it and
// noted, a name longer than 7 characters is cut to 7 and noted. This radio's own columns
// are stored values and go in as written, within what the record holds.
//
// Each row is taken or refused on its own: a refused row names its column, the cell, why,
// and what the column accepts. The caller decides whether the rows that can be imported
// are imported when others are refused.
#include <string>
#include <string_view>
#include <vector>

#include "ui/text/channel_rows.h"

namespace pq {

// This radio's own columns, after the common ones, in their order.
const std::vector<std::string>& CsvExtraColumns();

// The Power column's watts for the levels High, Middle and Low (TxPower 0, 1, 2). The radio
// does not keep a channel's level, so these are nominal.
inline constexpr double kCsvPowerWatts[] = {5.0, 2.5, 1.0};

struct CsvExportOptions {
    bool withVfo = false;  // the VFO channel as Location 0 (CHIRP takes it as a memory)
};

// Channels 1..199 by number (and the VFO first when asked for) as a CSV file: "," between
// cells, CR LF line ends, UTF-8 without a byte-order mark (CHIRP recognises its files by their
// first characters "Location,").
std::string ChannelsToCsv(const ChannelTable& table, const AppSettings& settings, CsvExportOptions options = {});

struct CsvImportOptions {
    bool withVfo = false;  // a row at Location 0 is the VFO channel
    int renumberFrom = 0;  // 1..199: the rows go to channels from this one on in file order (the
                           // VFO row, with withVfo, excepted); 0: each to its Location
};

// Something that keeps a row, or the whole file, from being imported.
struct CsvProblem {
    enum Kind {
        MissingColumn,  // the file lacks a required column (columnName)
        NoRows,         // the file has no channel rows
        ShortRow,       // the row has fewer cells than the header (reasonArgs: cells, header cells)
        Cell,           // a cell
    } kind = Cell;
    int row = 0;     // 1-based record of the file (the header's is 1 unless "#" lines precede it)
    int column = 0;  // 1-based
    std::string columnName;
    std::string text;  // the cell
    int reasonKey = 0;  // language key of why, with %1.. filled from reasonArgs
    std::vector<std::string> reasonArgs;
};

// A value changed to fit the radio in a row that is imported.
struct CsvNote {
    int row = 0;
    int no = 0;
    std::string text;
};

// One channel row of the file and what becomes of it.
struct CsvRowResult {
    enum Outcome { Imported, Adjusted, Refused } outcome = Imported;
    int row = 0;
    int no = 0;  // the channel it goes to (VfoChannelNo for the VFO); 0 when it has none
    std::string name, frequency;  // its cells, as the file has them
};

struct CsvImport {
    std::vector<CsvRowResult> rowResults;  // every channel row, in file order
    std::vector<ChannelStore> stores;      // the rows that can be imported, in file order
    std::vector<CsvProblem> problems;      // file problems, then why rows are refused, by row
    std::vector<CsvNote> notes;            // values changed in the rows that can be imported
    int rows = 0;                          // channel rows in the file
    int refused = 0, adjusted = 0;         // rows refused; rows imported with a note
    int added = 0, replaced = 0, deleted = 0;  // channels, by the rows that can be imported
    bool locationZero = false;             // a row was refused for being at Location 0

    // Rows that can be imported.
    int Importable() const { return static_cast<int>(stores.size()); }
    // A problem of the file as a whole (a missing column, no rows) keeps every row out.
    bool FileRefused() const {
        for (const CsvProblem& p : problems)
            if (p.kind == CsvProblem::MissingColumn || p.kind == CsvProblem::NoRows) return true;
        return false;
    }
};

// The file's channels as they would go into `into`, which is not changed. Messages of the
// channel rules become notes; env.prompt is not used.
CsvImport ReadChannelCsv(std::string_view file, const Configuration& into, const ChannelEditEnv& env,
                         CsvImportOptions options = {});

// Who reads the reasons: the hint for rows at Location 0 names the tool's options or the
// preview's choices.
enum class CsvAudience { Window, Tool };

// One problem without its row: "Mode (column 13): "AM" is a mode this radio cannot use (...)".
std::string CsvProblemText(const CsvProblem& problem, const TextLookup& text, CsvAudience audience);
// The problems and the notes as lines of language text naming their rows, at most `limit`
// of each and a last line saying how many more.
std::vector<std::string> CsvProblemLines(const std::vector<CsvProblem>& problems, const TextLookup& text,
                                         std::size_t limit = 50, CsvAudience audience = CsvAudience::Window);
std::vector<std::string> CsvNoteLines(const std::vector<CsvNote>& notes, const TextLookup& text,
                                      std::size_t limit = 50);

}  // namespace pq
