/*
 * Holds the fixed table of the channel grid's optional columns and the lookups between that table,
 * grid column numbers and channel fields. Table rows are in enum order, so an OptionalColumn's
 * integer value indexes the table and, added to kFirstOptionalGridColumn, gives its grid column.
 */
#include "ui/text/channel_columns.h"

#include "lang/text_keys.h"
#include "ui/text/channel_rows.h"

namespace pq {

namespace {

using C = OptionalColumn;
using F = ChannelField;

// clang-format off
constexpr std::array<OptionalColumnInfo, kOptionalColumnCount> kColumns = {{
    {C::Shift,       "shift",       txt::kShiftColumn,   std::nullopt},
    {C::Offset,      "offset",      txt::kShiftOffset,   std::nullopt},
    {C::ScanSkip,    "scanSkip",    txt::kScanSkip,      F::ScanSkip},
    {C::BusyLock,    "busyLock",    txt::kBusyLockout,   F::BusyLock},
    {C::TxInhibit,   "txInhibit",   txt::kTxInhibit,     F::TxInhibit},
    {C::Reverse,     "reverse",     txt::kReverse,       F::Reverse},
    {C::Talkaround,  "talkaround",  txt::kTalkaround,    F::Talkaround},
    {C::Compander,   "compander",   txt::kCompander,     F::Compander},
    {C::SquelchMode, "squelchMode", txt::kSquelchMode,   F::SquelchMode},
}};
// clang-format on

}  // namespace

const std::array<OptionalColumnInfo, kOptionalColumnCount>& OptionalColumns() { return kColumns; }
// Relies on kColumns being in enum order.
const OptionalColumnInfo& ColumnInfo(OptionalColumn column) { return kColumns[static_cast<int>(column)]; }
// Shift gives 11, SquelchMode 19.
int GridColumnOf(OptionalColumn column) { return kFirstOptionalGridColumn + static_cast<int>(column); }

bool OptionalColumnAt(int column, OptionalColumn& out) {
    // Grid column 13 gives 2, ScanSkip; 10 or 20 fall outside and return false without touching
    // out.
    const int i = column - kFirstOptionalGridColumn;
    if (i < 0 || i >= kOptionalColumnCount) return false;
    out = kColumns[i].column;
    return true;
}

std::array<std::string, kOptionalColumnCount> OptionalColumnTexts(const ChannelRecord& ch, const TextLookup& text) {
    std::array<std::string, kOptionalColumnCount> t;
    for (const OptionalColumnInfo& c : kColumns)
        if (c.field) t[static_cast<int>(c.column)] = ListFieldText(ch, *c.field, text);
    const ListEntries shift = ListOf(ChannelList::Shift, {}, text);
    // A negative position is taken as the list's first entry.
    t[static_cast<int>(C::Shift)] = shift[std::max(0, PositionOf(shift, ch.ShiftDir))].text;
    // Collects the offset conversion's messages instead of showing them.
    CollectingPrompt quiet;
    t[static_cast<int>(C::Offset)] = OffsetDisplayText(TrimFixed(ch.OffsetFreq), quiet);
    return t;
}

bool FieldOfChannelColumn(int column, ChannelField& out) {
    // The default columns are tried first; only numbers they do not map reach the optional table.
    if (FieldOfGridColumn(column, out)) return true;
    OptionalColumn c;
    if (!OptionalColumnAt(column, c) || !ColumnInfo(c).field) return false;
    out = *ColumnInfo(c).field;
    return true;
}

}  // namespace pq
