#pragma once
// What the channel grid shows for a channel record, column by column.
#include <QString>
#include <array>

#include "app/app_settings.h"
#include "app/prompt.h"
#include "convert/freq.h"
#include "model/channel.h"

namespace pq {

// Columns 1..10 of a channel's row (index 0 is column 1).
std::array<QString, 10> ChannelRowTexts(const ChannelRecord& ch, const AppSettings& settings, IUserPrompt& prompt,
                                        const TextLookup& text);

// A squelch tone as the grid shows it: CTCSS "127.3", DCS "D023N"/"D023I", none -> text 1206.
QString ToneCellText(int type, int ctcssIndex, int dcsIndex, int invert, const TextLookup& text);

// The step list: "5KHz", "6.25KHz", "10KHz", "12.5KHz", "25KHz"; "" outside it.
QString StepText(int stepIndex);

}  // namespace pq
