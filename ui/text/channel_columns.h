#pragma once
// The channel grid's optional columns: channel fields the default layout (columns 0..10,
// channel_grid_text.h) does not show, which the user adds from View > Columns. They follow
// the default columns, in this order, and show the texts the channel editors take.
#include <array>
#include <optional>
#include <string>

#include "ui/text/channel_edit.h"

namespace pq {

enum class OptionalColumn { Shift, Offset, ScanSkip, BusyLock, TxInhibit, Reverse, Talkaround, Compander, SquelchMode };
inline constexpr int kOptionalColumnCount = 9;
inline constexpr int kFirstOptionalGridColumn = 11;
inline constexpr int kChannelGridColumnCount = kFirstOptionalGridColumn + kOptionalColumnCount;

struct OptionalColumnInfo {
    OptionalColumn column;
    const char* id;                      // its name in the user settings
    int headerKey;                       // language key of its header
    std::optional<ChannelField> field;   // the field a cell edit sets; none: shown only
};
const std::array<OptionalColumnInfo, kOptionalColumnCount>& OptionalColumns();
const OptionalColumnInfo& ColumnInfo(OptionalColumn column);
int GridColumnOf(OptionalColumn column);
// The optional column at grid column `column`; false for the default columns.
bool OptionalColumnAt(int column, OptionalColumn& out);

// A channel's texts in the optional columns, in their order. The shift is the shift list's
// text, the offset in MHz as the channel dialog shows it; the other columns show the text
// of their field (ChannelFieldText). A stored offset that is not a number shows 0 without a
// message: the receive frequency's column already says so.
std::array<std::string, kOptionalColumnCount> OptionalColumnTexts(const ChannelRecord& ch, const TextLookup& text);

// The field a channel grid column edits: the default columns' (FieldOfGridColumn) and the
// optional columns that have one.
bool FieldOfChannelColumn(int column, ChannelField& out);

}  // namespace pq
