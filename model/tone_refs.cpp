/*
 * Walks the first UsedPlaces(table) channel records and re-points each channel's 2-Tone or 5-Tone
 * number at an entry in use, chosen by its SignalType.
 */
#include "model/tone_refs.h"

namespace pq {

void RepairChannelToneRefs(ChannelTable& table, const TwoToneSettings& twoTone,
                           const FiveToneSettings& fiveTone) {
    for (int i = 0; i < UsedPlaces(table); ++i) {
        auto& ch = table.Records[i];
        // The repair functions return indices below their entry counts, which fit the int16
        // fields.
        if (ch.SignalType == 2)
            ch.TwoToneNo = static_cast<std::int16_t>(RepairTwoToneRef(twoTone, ch.TwoToneNo));
        else if (ch.SignalType == 3)
            ch.FiveToneNo = static_cast<std::int16_t>(RepairFiveToneRef(fiveTone, ch.FiveToneNo));
    }
}

}  // namespace pq
