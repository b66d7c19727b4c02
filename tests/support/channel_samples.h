#pragma once
// Channels for the channel editing tests.
#include "model/channel.h"

namespace pq::test {

// Every field of a channel that no control of the channel dialog carries, set to a value
// other than a new channel's.
inline void SetFieldsNoControlCarries(ChannelRecord& ch) {
    ch.PttId = 1;
    ch.SignalRelation = 1;
    ch.Spare64 = 1;
    ch.Spare68 = 5;
    ch.Spare70 = 6;
    ch.Spare80 = 1;
    ch.Spare84 = 7;
    ch.Spare100 = 9;
    ch.RadioByte27 = 0x33;
    ch.Scrambler = 2;
}

}  // namespace pq::test
