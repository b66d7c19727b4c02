#pragma once
// The channel list as a CSV file, in the column layout that radio programming tools
// commonly exchange, so that lists travel between this program, other tools and
// spreadsheets.
//
// Columns, as written: Location, Name, Frequency, Duplex, Offset, Tone, rToneFreq,
// cToneFreq, DtcsCode, DtcsPolarity, RxDtcsCode, CrossMode, Mode, TStep, Skip, Power,
// Comment, URCALL, RPT1CALL, RPT2CALL, DVCODE (the last five written empty and not read);
// then this radio's own fields under their record names (CsvExtraColumns), so that a file
// written here reads back into the same channels.
//
// Reading takes columns by name (either case, any order; unknown ones are ignored), ","
// or ";" between cells (whichever the header line has more of), RFC 4180 quoting, CR LF or
// LF line ends and a UTF-8 byte-order mark; a file that is not UTF-8 is read in the code
// page of the settings. Location and Frequency columns are required.
//
// Mapping:
// - Location n is channel n for 1..199; Location 0 is the VFO channel. Channels not in the
//   file are left as they are; a row with an empty Frequency deletes its channel (the VFO
//   cannot be deleted). A file row replaces the whole channel: fields without a column
//   take the values of a new channel.
// - Frequency and Offset in MHz. Duplex "+" / "-": transmit on Frequency +/- Offset; "split":
//   transmit on Offset; "" and "off": transmit on Frequency, "off" with transmit inhibited.
//   Without a shift, Offset is kept as written (the record holds it).
// - Tone B is this radio's encode (transmit) tone, tone A its decode (receive) tone:
//     ""     B none, A none
//     "Tone" B = CTCSS rToneFreq, A none
//     "TSQL" B = A = CTCSS cToneFreq
//     "DTCS" B = A = DCS DtcsCode
//     "Cross" by CrossMode "<B>-><A>", each side "", "Tone" or "DTCS": B takes rToneFreq or
//            DtcsCode, A takes cToneFreq or RxDtcsCode ("Tone->DTCS", "->Tone", ...).
//   DtcsPolarity: N (normal) or R (inverted) for B, then for A. The tone columns a mode does
//   not use are still written and read, since the record keeps those values too.
// - Mode FM is 25 kHz, NFM 12.5 kHz; TStep in kHz (5, 6.25, 10, 12.5, 25); Skip "S" skips
//   the channel in scans; Power "High", "Mid" or "Low" (or the texts the dialog shows).
//
// Every cell goes in as the channel dialog takes typed text (ui/text/channel_edit.h): the
// frequencies pulled into the band and onto the raster, the name's length and characters
// checked (other characters of the record's code page are taken; a character it cannot
// hold is a problem, never a substitute). This radio's own columns are stored values and
// go in as written, within what the record holds. Nothing is resolved while any cell is
// refused; what the rules change (a frequency pulled to the band edge) is listed as notes.
#include <string>
#include <string_view>
#include <vector>

#include "ui/text/channel_rows.h"

namespace pq {

// This radio's own columns, after the common ones, in their order.
const std::vector<std::string>& CsvExtraColumns();

// The channels in list order, VFO included, as a CSV file: "," between cells, CR LF line
// ends, UTF-8 without a byte-order mark (what the other tools read).
std::string ChannelsToCsv(const ChannelTable& table, const AppSettings& settings);

// Something that keeps a file from being imported.
struct CsvProblem {
    enum Kind { MissingColumn, NoRows, Cell } kind = Cell;
    int row = 0;     // 1-based record of the file; the header is row 1
    int column = 0;  // 1-based
    std::string columnName;
    std::string text;  // the cell
    int reasonKey = 0;  // language key of why, with %1.. filled from reasonArgs
    std::vector<std::string> reasonArgs;
};

// A value the channel rules changed while the rows were resolved.
struct CsvNote {
    int row = 0;
    int no = 0;
    std::string text;
};

struct CsvImport {
    std::vector<ChannelStore> stores;  // in row order; empty when there is any problem
    std::vector<CsvProblem> problems;
    std::vector<CsvNote> notes;
    int rows = 0;                      // channel rows in the file
    int added = 0, replaced = 0, deleted = 0;  // channels, by the rows with a good location
};

// The file's channels as they would go into `into`, which is not changed. Messages of the
// channel rules become notes; env.prompt is not used.
CsvImport ReadChannelCsv(std::string_view file, const Configuration& into, const ChannelEditEnv& env);

// The problems and the notes as lines of language text, at most `limit` of each and a last
// line saying how many more.
std::vector<std::string> CsvProblemLines(const std::vector<CsvProblem>& problems, const TextLookup& text,
                                         std::size_t limit = 50);
std::vector<std::string> CsvNoteLines(const std::vector<CsvNote>& notes, const TextLookup& text,
                                      std::size_t limit = 50);

}  // namespace pq
