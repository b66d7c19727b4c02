#pragma once
// Re-pointing channels at 2-Tone and 5-Tone entries still in use, after either signalling
// dialog has been confirmed.
#include "model/channel.h"
#include "model/five_tone.h"
#include "model/two_tone.h"

namespace pq {

// Channels with SignalType 2 get RepairTwoToneRef(TwoToneNo), those with 3 get
// RepairFiveToneRef(FiveToneNo); other channels are not touched.
void RepairChannelToneRefs(ChannelTable& table, const TwoToneSettings& twoTone,
                           const FiveToneSettings& fiveTone);

}  // namespace pq
