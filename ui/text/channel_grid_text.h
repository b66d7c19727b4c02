#pragma once
// What the channel grid shows for a channel record, column by column, as plain text; the
// window's grid and the command-line tool show the same.
#include <array>
#include <string>

#include "base/app_settings.h"
#include "base/prompt.h"
#include "convert/freq.h"
#include "model/channel.h"

namespace pq {

// Language keys of the grid's column headers, column 0 (the row number) first. The tone
// columns put a line break between their two keys.
struct GridHeader {
    int key;
    int secondKey;  // 0 when none
    bool hidden;    // width 0 in the window
};
extern const std::array<GridHeader, 11> kChannelGridHeaders;

// Columns 1..10 of a channel's row (index 0 is column 1). Values out of range are shown as
// the grid corrects them; the record is not changed.
std::array<std::string, 10> ChannelGridTexts(const ChannelRecord& ch, const AppSettings& settings, IUserPrompt& prompt,
                                             const TextLookup& text);

// A squelch tone as the grid shows it: CTCSS "127.3", DCS "D023N"/"D023I", none -> text 1206.
std::string GridToneText(int type, int ctcssIndex, int dcsIndex, int invert, const TextLookup& text);

// The step list: "5KHz", "6.25KHz", "10KHz", "12.5KHz", "25KHz"; "" outside it.
std::string GridStepText(int stepIndex);

}  // namespace pq
