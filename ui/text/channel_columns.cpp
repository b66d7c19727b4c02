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

// The entry of `list` for `value`, else its first entry, as the channel editors show it.
std::string ListText(const ListEntries& list, int value) {
    if (list.empty()) return {};
    const int at = PositionOf(list, value);
    return list[at >= 0 ? at : 0].text;
}

}  // namespace

const std::array<OptionalColumnInfo, kOptionalColumnCount>& OptionalColumns() { return kColumns; }
const OptionalColumnInfo& ColumnInfo(OptionalColumn column) { return kColumns[static_cast<int>(column)]; }
int GridColumnOf(OptionalColumn column) { return kFirstOptionalGridColumn + static_cast<int>(column); }

bool OptionalColumnAt(int column, OptionalColumn& out) {
    const int i = column - kFirstOptionalGridColumn;
    if (i < 0 || i >= kOptionalColumnCount) return false;
    out = kColumns[i].column;
    return true;
}

std::array<std::string, kOptionalColumnCount> OptionalColumnTexts(const ChannelRecord& ch, const TextLookup& text) {
    const ChannelChoices none;
    auto check = [&](std::int16_t v) { return text(v != 0 ? txt::kOn : txt::kOff); };
    CollectingPrompt quiet;
    std::array<std::string, kOptionalColumnCount> t;
    t[0] = ListText(ListOf(ChannelList::Shift, none, text), ch.ShiftDir);
    t[1] = OffsetDisplayText(TrimFixed(ch.OffsetFreq), quiet);
    t[2] = check(ch.ScanSkip);
    t[3] = ListText(ListOf(ChannelList::BusyLock, none, text), ch.BusyLock);
    t[4] = check(ch.TxInhibit);
    t[5] = check(ch.Reverse);
    t[6] = check(ch.Talkaround);
    t[7] = check(ch.Compander);
    t[8] = ListText(ListOf(ChannelList::Squelch, none, text), ch.SquelchMode);
    return t;
}

bool FieldOfChannelColumn(int column, ChannelField& out) {
    if (FieldOfGridColumn(column, out)) return true;
    OptionalColumn c;
    if (!OptionalColumnAt(column, c) || !ColumnInfo(c).field) return false;
    out = *ColumnInfo(c).field;
    return true;
}

}  // namespace pq
