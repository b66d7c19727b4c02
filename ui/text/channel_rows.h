#pragma once
// Several channels at once as rows of text: copying them as tab-separated text with a
// header row, reading such text (from this program or a spreadsheet) back as edits, and
// putting a list of edits into a configuration as one change. Each row is one channel
// edited through EditChannel (ui/text/channel_edit.h), so a pasted cell behaves exactly
// as the same text typed into the channel dialog or the grid.
#include <string>
#include <string_view>
#include <vector>

#include "lang/fill_in.h"
#include "ui/text/channel_edit.h"

namespace pq {

// ---- Tab-separated text ----

using TextRows = std::vector<std::vector<std::string>>;
// Lines end in LF or CR LF; cells are split at `separator`. A cell starting with a double
// quote runs to the matching quote and may hold separators, line breaks and doubled quotes,
// as spreadsheets write them (and CSV files, RFC 4180). A final empty line is dropped.
TextRows ParseDelimitedText(std::string_view text, char separator);
// The reverse: CR LF line ends, quotes only around cells that need them.
std::string DelimitedText(const TextRows& rows, char separator);
inline TextRows ParseTabText(std::string_view text) { return ParseDelimitedText(text, '\t'); }
inline std::string TabText(const TextRows& rows) { return DelimitedText(rows, '\t'); }

// ---- Copy ----

// A channel's number as the grids and lists show it: "VFO" for the VFO channel.
std::string ChannelNoText(int no);

// A header row ("CH" column, then every field's caption), then one row per channel
// number: the number ("VFO" for the VFO channel) and every field's text, or only the
// number for an empty channel.
TextRows ChannelRows(const ChannelTable& table, const std::vector<int>& nos, const ChannelEditEnv& env);

// ---- Edits ----

// The fields to set on one channel, from row `textRow` (1-based) of some text.
struct ChannelRowEdit {
    int no = 0;
    int textRow = 0;
    std::vector<FieldText> fields;
    std::vector<int> textColumns;  // 1-based text column of each field, for messages
};

// Something wrong with the text as a whole, or with one cell of it.
struct RowsProblem {
    enum Kind { TooManyRows, UnknownColumn, TooManyColumns, Cell } kind = Cell;
    int textRow = 0;     // 1-based; for TooManyRows the number of data rows
    int textColumn = 0;  // 1-based
    int no = 0;          // the channel; for TooManyRows the first one
    int fit = 0;         // TooManyRows: how many rows fit
    ChannelField field = ChannelField::RxFreq;
    FieldError error = FieldError::None;
    std::string text;    // the cell, or the unknown header
};

// Pasted text onto the channel grid at channel `firstNo` (1..199) and grid column
// `firstColumn`. When the first line names columns (the captions of ChannelFieldHeader or
// the "CH" caption, either case) it is the header and columns go by name; otherwise the
// columns go to the grid's shown columns from `firstColumn` on. Row k of the data goes to
// channel firstNo + k; the VFO channel is never a target. Empty cells of list fields leave
// the field as it is; an empty cell of a typed field empties it (the receive frequency:
// the channel is deleted). The "CH" column is not pasted.
// `languages` are the texts of every language a copy may come from: a header in any of
// them names the columns (the one naming most cells wins, `lookup` on a tie), and the list
// cells under it are read in its words.
std::vector<ChannelRowEdit> ReadPastedRows(std::string_view text, int firstNo, int firstColumn, const TextLookup& lookup,
                                           std::vector<RowsProblem>& problems,
                                           const std::vector<TextLookup>& languages = {});

// Checks every row (no message shown), then, when nothing is refused, resolves each row
// as the channel dialog's OK (messages through env.prompt; a CollectingPrompt notes the
// channel of each). Refused cells go to `problems`
// and no store is returned.
std::vector<ChannelStore> ResolveRowEdits(const Configuration& c, const std::vector<ChannelRowEdit>& rows,
                                          const ChannelChoices& choices, const ChannelEditEnv& env,
                                          std::vector<RowsProblem>& problems);
// Puts the stores into the configuration and repairs the channel references once.
// Returns how many channels changed.
int ApplyChannelStores(Configuration& c, const std::vector<ChannelStore>& stores);

// The language key of the reason a field refused its text ("is not a number", ...).
int FieldErrorKey(FieldError error);
// The problems as lines of language text, at most `limit` of them and a last line saying
// how many more.
std::vector<std::string> ProblemLines(const std::vector<RowsProblem>& problems, const TextLookup& text,
                                      std::size_t limit = 12);

// A prompt that keeps the messages instead of showing them: several rows edited at once
// tell the user once, afterwards. Questions get their first button.
class CollectingPrompt : public IUserPrompt {
public:
    struct Note {
        int no;  // the channel being resolved when it was said
        std::string text;
    };
    std::vector<Note> notes;
    int no = 0;  // set by ResolveRowEdits
    Answer Ask(const std::string& text, const std::string& title, Buttons buttons, Icon icon) override;
    std::optional<std::string> OpenFileName(const std::string&, const std::string&) override { return std::nullopt; }
    std::optional<std::string> SaveFileName(const std::string&, const std::string&) override { return std::nullopt; }
};

}  // namespace pq
