#pragma once
// What several benchmarks share: a full channel table and the figures of timed runs.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "model/channel.h"

namespace pq::bench {

// Channels 1..200 in number order, with frequencies, names, shifts, decode tones and
// signalling that vary from channel to channel.
inline void FillChannels(ChannelTable& table) {
    table.Count = 0;
    for (int no = 1; no <= kMaxChannels; ++no) {
        ChannelRecord ch = BlankChannel(static_cast<std::int16_t>(no));
        ch.InUse = 1;
        ch.RxFreq.Assign("0145" + std::to_string(10000 + no * 125).substr(1));
        ch.Name.Assign("CH" + std::to_string(no));
        ch.ShiftDir = static_cast<std::int16_t>(no % 3);
        ch.OffsetFreq.Assign("000060000");
        ch.ToneAType = static_cast<std::int16_t>(no % 3);
        ch.ToneACtcss = static_cast<std::int16_t>(no % 51);
        ch.ToneADcs = static_cast<std::int16_t>(no);
        ch.SignalType = static_cast<std::int16_t>(no % 2);
        AppendChannel(table, ch);
    }
}

inline void PrintRuns(const char* what, std::vector<double> ms, const char* target) {
    std::sort(ms.begin(), ms.end());
    std::printf("%s, %zu runs:\n  min %.3f ms  median %.3f ms  max %.3f ms  (target %s)\n", what, ms.size(), ms.front(),
                ms[ms.size() / 2], ms.back(), target);
}

}  // namespace pq::bench
