/*
 * Converts channel rows to tab-separated text and back, and turns pasted text into channel edits.
 * On copy, ChannelRows builds a header row and one row per channel number, and DelimitedText
 * quotes and joins the cells. On paste, ReadPastedRows parses the text and maps its columns by
 * header names or by grid position, and ResolveRowEdits checks every row before it edits any.
 * ApplyChannelStores then stores the results. Both readers add to the caller's problem vector and
 * return nothing when it holds any problem, so a paste applies completely or not at all.
 */
#include "ui/text/channel_rows.h"

#include <algorithm>

#include "convert/text_helpers.h"
#include "lang/text_keys.h"
#include "ui/text/channel_grid_text.h"

namespace pq {

// The VFO channel number reads "VFO" and every other number is written in decimal.
std::string ChannelNoText(int no) { return no == VfoChannelNo ? std::string("VFO") : std::to_string(no); }

namespace {

// Without a lookup every text is empty.
std::string T(const TextLookup& text, int key) { return text ? text(key) : std::string(); }

constexpr int kNoColumn = -1;   // a column that is not pasted (the "CH" column, empty header)
// Pasted rows may go up to one below the VFO channel, never onto it.
constexpr int kLastTarget = VfoChannelNo - 1;

// The grid's shown columns, left to right.
constexpr int kShownColumns[] = {0, 1, 2, 3, 4, 5, 8, 9, 10};

// A row is empty when every cell trims to nothing, and a row with no cells also counts as empty.
bool IsEmptyRow(const std::vector<std::string>& row) {
    return std::all_of(row.begin(), row.end(), [](const std::string& c) { return TrimCell(c).empty(); });
}

}  // namespace

// ---- Tab-separated text ----

TextRows ParseDelimitedText(std::string_view text, char separator) {
    // A character-by-character state machine: cellStart marks the first character of a cell, and
    // only a quote there opens a quoted cell. For example, a, tab, "b""c", newline gives the row
    // {a, b"c}.
    TextRows rows;
    std::vector<std::string> row;
    std::string cell;
    std::size_t i = 0;
    bool cellStart = true;
    auto endCell = [&] {
        row.push_back(std::move(cell));
        cell.clear();
        cellStart = true;
    };
    // Ending a row also ends its current cell, so "a", tab, newline gives {a, ""}.
    auto endRow = [&] {
        endCell();
        rows.push_back(std::move(row));
        row.clear();
    };
    while (i < text.size()) {
        const char c = text[i];
        if (cellStart && c == '"') {
            // A quoted cell: up to the quote that is not doubled.
            std::size_t j = i + 1;
            std::string q;
            bool closed = false;
            while (j < text.size()) {
                if (text[j] == '"') {
                    if (j + 1 < text.size() && text[j + 1] == '"') {
                        q += '"';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                q += text[j++];
            }
            // A closing quote must be followed by the end, a separator or a line end. For input
            // like "ab"c, the whole cell is reread as plain text, giving the cell "ab"c with its
            // quotes kept. An unclosed quote is read the same way.
            if (closed && (j == text.size() || text[j] == separator || text[j] == '\n' || text[j] == '\r')) {
                cell = std::move(q);
                // Resumes after the closing quote with cellStart cleared, so the following
                // separator or newline ends the cell normally.
                i = j;
                cellStart = false;
                continue;
            }
            // Not a quoted cell after all: the quote is an ordinary character.
        }
        cellStart = false;
        if (c == separator) {
            endCell();
        } else if (c == '\n') {
            endRow();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // the LF ends the line
        } else {
            // A CR followed by LF is dropped, and a lone CR stays in the cell.
            cell += c;
        }
        ++i;
    }
    // A last line with no newline still becomes a row, while text ending in a newline adds no
    // empty row, and empty text gives no rows.
    if (!cell.empty() || !row.empty()) endRow();
    return rows;
}

// The inverse of the parser: a cell is quoted only when it holds CR, LF, a quote or the separator,
// and its quotes are doubled. For example, 5" becomes "5""". Each row ends in CRLF, which the
// parser reads as one line end.
std::string DelimitedText(const TextRows& rows, char separator) {
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c) out += separator;
            const std::string& cell = row[c];
            if (cell.find_first_of("\r\n\"") == std::string::npos && cell.find(separator) == std::string::npos) {
                out += cell;
                continue;
            }
            out += '"';
            for (char ch : cell) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            out += '"';
        }
        out += "\r\n";
    }
    return out;
}

// ---- Copy ----

TextRows ChannelRows(const ChannelTable& table, const std::vector<int>& nos, const ChannelEditEnv& env) {
    TextRows rows;
    // The header is the channel-number caption followed by each field header in ChannelFields
    // order, the same captions NameHeader recognises on paste.
    std::vector<std::string> header{T(env.text, txt::kChannelNumberColumn)};
    for (const ChannelFieldInfo& i : ChannelFields()) header.push_back(ChannelFieldHeader(i.field, env.text));
    rows.push_back(std::move(header));
    for (int no : nos) {
        std::vector<std::string> row{ChannelNoText(no)};
        const int at = FindChannel(table, no);
        // A number without a channel gets a row holding only its number.
        if (at >= 0) {
            const auto texts = ChannelFieldTexts(table.Records[at], env);
            row.insert(row.end(), texts.begin(), texts.end());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// ---- Edits ----

namespace {

// The field each cell of a header row names in one language (kNoColumn for the "CH" column
// and empty cells, kUnknown for anything else), and how many cells it knows.
constexpr int kUnknown = -2;
// filled counts the non-empty cells, and known counts those that name the channel-number column or
// a field.
struct HeaderNames {
    std::vector<int> fieldOf;
    int known = 0, filled = 0;
};
// Each cell is compared, ignoring case, with the channel-number caption and every field header. A
// later field match overrides an earlier one, and an empty cell maps to kNoColumn without being
// counted.
HeaderNames NameHeader(const std::vector<std::string>& row, const TextLookup& lookup) {
    HeaderNames h;
    const std::string chHeader = T(lookup, txt::kChannelNumberColumn);
    for (const std::string& cell : row) {
        const std::string_view c = TrimCell(cell);
        int f = kUnknown;
        if (c.empty() || SameIgnoringCase(c, chHeader)) f = kNoColumn;
        for (const ChannelFieldInfo& i : ChannelFields())
            if (SameIgnoringCase(c, ChannelFieldHeader(i.field, lookup))) f = static_cast<int>(i.field);
        h.fieldOf.push_back(f);
        if (!c.empty()) ++h.filled;
        if (!c.empty() && f != kUnknown) ++h.known;
    }
    return h;
}

}  // namespace

std::vector<ChannelRowEdit> ReadPastedRows(std::string_view text, int firstNo, int firstColumn, const TextLookup& language,
                                           std::vector<RowsProblem>& problems, const std::vector<TextLookup>& languages) {
    const TextLookup lookup = RememberingLookup(language);
    TextRows rows = ParseTabText(text);
    while (!rows.empty() && IsEmptyRow(rows.back())) rows.pop_back();
    if (rows.empty()) return {};

    // Columns by header name when the first line names any, in whichever language names most.
    std::vector<int> fieldOf;  // per text column: a ChannelField, or kNoColumn
    bool header = false;
    TextLookup headerLanguage;  // set when the header is in another language than `lookup`
    {
        // The UI language is tried first, and another language replaces it only when it recognises
        // strictly more cells, so a tie keeps the UI language.
        HeaderNames best = NameHeader(rows.front(), lookup);
        for (const TextLookup& other : languages) {
            TextLookup remembering = RememberingLookup(other);
            HeaderNames h = NameHeader(rows.front(), remembering);
            if (h.known > best.known) {
                best = std::move(h);
                headerLanguage = std::move(remembering);
            }
        }
        // Some list entries read like captions ("Signalling"): a header names at least half
        // of its cells.
        header = best.known > 0 && 2 * best.known >= best.filled;
        if (header) {
            for (std::size_t k = 0; k < best.fieldOf.size(); ++k)
                if (best.fieldOf[k] == kUnknown) {
                    RowsProblem p;
                    p.kind = RowsProblem::UnknownColumn;
                    p.textColumn = static_cast<int>(k) + 1;
                    p.text = std::string(TrimCell(rows.front()[k]));
                    problems.push_back(p);
                }
            fieldOf = std::move(best.fieldOf);
            rows.erase(rows.begin());
        } else {
            // A first line read as data is never translated.
            headerLanguage = nullptr;
        }
    }
    if (!header) {
        // Without a header, text columns follow the grid's shown columns from the one the paste
        // starts in, and an unknown firstColumn starts at the first. For example, firstColumn 8
        // maps the text columns to 8, 9 and 10, and a fourth column gives TooManyColumns.
        const int* start = std::find(std::begin(kShownColumns), std::end(kShownColumns), firstColumn);
        if (start == std::end(kShownColumns)) start = std::begin(kShownColumns);
        std::size_t widest = 0;
        for (const auto& r : rows) widest = std::max(widest, r.size());
        for (std::size_t k = 0; k < widest; ++k) {
            if (start + k >= std::end(kShownColumns)) {
                RowsProblem p;
                p.kind = RowsProblem::TooManyColumns;
                problems.push_back(p);
                break;
            }
            ChannelField f;
            // Grid columns with no field, such as column 0, are ignored.
            fieldOf.push_back(FieldOfGridColumn(start[k], f) ? static_cast<int>(f) : kNoColumn);
        }
    }

    const int count = static_cast<int>(rows.size());
    // For example, firstNo 190 with 12 rows would end at 201, past 198, so fit is 9.
    if (firstNo < 1 || firstNo + count - 1 > kLastTarget) {
        RowsProblem p;
        p.kind = RowsProblem::TooManyRows;
        p.textRow = count;
        p.no = firstNo;
        p.fit = std::max(0, kLastTarget - firstNo + 1);
        problems.push_back(p);
    }
    if (!problems.empty()) return {};

    std::vector<ChannelRowEdit> out;
    for (int r = 0; r < count; ++r) {
        ChannelRowEdit e;
        e.no = firstNo + r;
        // textRow is 1-based and counts the header line, so messages point at the line as it was
        // pasted.
        e.textRow = r + 1 + (header ? 1 : 0);
        // Fields in their order of application, whatever the order of the columns.
        for (const ChannelFieldInfo& info : ChannelFields())
            for (std::size_t k = 0; k < rows[r].size() && k < fieldOf.size(); ++k) {
                if (fieldOf[k] != static_cast<int>(info.field)) continue;
                const std::string& cell = rows[r][k];
                // An empty list cell leaves that field unchanged, while an empty cell of any other
                // field is still passed on as "".
                if (info.list && TrimCell(cell).empty()) continue;
                e.fields.push_back(
                    {info.field, headerLanguage ? TranslateFieldText(info.field, cell, headerLanguage, lookup) : cell});
                e.textColumns.push_back(static_cast<int>(k) + 1);
            }
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<ChannelStore> ResolveRowEdits(const Configuration& c, const std::vector<ChannelRowEdit>& rows,
                                          const ChannelChoices& choices, const ChannelEditEnv& language,
                                          std::vector<RowsProblem>& problems) {
    const ChannelEditEnv env{language.settings, language.flags, language.prompt, RememberingLookup(language.text)};
    for (const ChannelRowEdit& row : rows) {
        // In the first pass rows are only checked, and each failing row reports the bad field its
        // check names.
        const ChannelEdit check = CheckChannelTexts(c, row.no, row.fields, choices, env);
        if (check.error == FieldError::None) continue;
        RowsProblem p;
        p.kind = RowsProblem::Cell;
        p.textRow = row.textRow;
        p.no = row.no;
        p.field = check.badField;
        p.error = check.error;
        // When several columns name the bad field, the last one's text and column are reported.
        for (std::size_t k = 0; k < row.fields.size(); ++k)
            if (row.fields[k].field == check.badField) {
                p.text = row.fields[k].text;
                if (k < row.textColumns.size()) p.textColumn = row.textColumns[k];
            }
        problems.push_back(p);
    }
    if (!problems.empty()) return {};
    std::vector<ChannelStore> stores;
    // A CollectingPrompt gets each row's number before its edit, so its notes carry the channel
    // they came from.
    auto* collecting = dynamic_cast<CollectingPrompt*>(&env.prompt);
    for (const ChannelRowEdit& row : rows) {
        if (collecting) collecting->no = row.no;
        stores.push_back(EditChannel(c, row.no, row.fields, choices, env).store);
    }
    return stores;
}

int ApplyChannelStores(Configuration& c, const std::vector<ChannelStore>& stores) {
    int changed = 0;
    for (const ChannelStore& s : stores)
        if (StoreChannel(c.Channels, s)) ++changed;
    // Channel references are repaired once, after every store, so a reference to a channel the
    // paste emptied is fixed.
    RepairChannelRefs(c);
    return changed;
}

int FieldErrorKey(FieldError error) {
    switch (error) {
        case FieldError::Character: return txt::kFieldErrorCharacter;
        case FieldError::TooLong: return txt::kFieldErrorTooLong;
        case FieldError::NotNumber: return txt::kFieldErrorNotNumber;
        case FieldError::NotInCodePage: return txt::kFieldErrorNotInCodePage;
        case FieldError::NoChannel: return txt::kFieldErrorNoChannel;
        // Any other error, None included, maps to the not-a-choice text.
        default: return txt::kFieldErrorNotChoice;
    }
}

std::vector<std::string> ProblemLines(const std::vector<RowsProblem>& problems, const TextLookup& text,
                                      std::size_t limit) {
    std::vector<std::string> lines;
    for (const RowsProblem& p : problems) {
        // Once limit lines are written, one more line gives the number left. For example, limit 3
        // with 10 problems gives three lines and then "7".
        if (lines.size() == limit) {
            lines.push_back(FillIn(T(text, txt::kMoreErrors), {std::to_string(problems.size() - limit)}));
            break;
        }
        switch (p.kind) {
            case RowsProblem::TooManyRows:
                lines.push_back(FillIn(T(text, txt::kPasteTooManyRows),
                                       {std::to_string(p.textRow), std::to_string(p.no), std::to_string(p.fit)}));
                break;
            case RowsProblem::UnknownColumn:
                lines.push_back(FillIn(T(text, txt::kPasteUnknownColumn), {std::to_string(p.textColumn), p.text}));
                break;
            case RowsProblem::TooManyColumns: lines.push_back(T(text, txt::kPasteTooManyColumns)); break;
            case RowsProblem::Cell: {
                lines.push_back(FillIn(T(text, txt::kPasteCell),
                                       {std::to_string(p.textRow), std::to_string(p.no), ChannelFieldHeader(p.field, text),
                                        "\"" + p.text + "\" " + T(text, FieldErrorKey(p.error))}));
                break;
            }
        }
    }
    return lines;
}

// Records each question with the current channel number and answers without asking: Yes to yes/no
// questions, Cancel to retry/cancel, and Ok otherwise.
Answer CollectingPrompt::Ask(const std::string& text, const std::string&, Buttons buttons, Icon) {
    notes.push_back({no, text});
    switch (buttons) {
        case Buttons::YesNo:
        case Buttons::YesNoCancel: return Answer::Yes;
        case Buttons::RetryCancel: return Answer::Cancel;
        default: return Answer::Ok;
    }
}

}  // namespace pq
