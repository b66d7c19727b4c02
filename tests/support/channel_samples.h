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

// A channel whose stored values the lists cannot all show: signalling with the feature flags
// off, values above a list's range, frequencies off the raster.
inline void SetValuesTheListsCannotShow(ChannelRecord& ch) {
    ch.RxFreq.Assign("014652010");  // off the 5 and 6.25 kHz rasters
    ch.ShiftDir = 2;
    ch.OffsetFreq.Assign("000060010");
    ch.ToneAType = 1;
    ch.ToneACtcss = 12;
    ch.SignalType = 2;
    ch.TwoToneNo = 9;
    ch.FiveToneNo = 3;
    ch.DtmfCodeNo = 4;
    ch.DtmfPttId = 2;
    ch.SquelchMode = 3;
    ch.TxPower = 5;
    ch.Bandwidth = 2;
    ch.ExtraDisplay = 3;
    ch.Compander = 2;
    ch.SignalRelation = 4;
    ch.Name.Assign("KEEP");
}

// A repeater channel with a tone each way, as a user sets one up.
inline void SetRepeaterWithTones(ChannelRecord& ch) {
    ch.RxFreq.Assign("014652500");
    ch.Name.Assign("REPEAT");
    ch.ShiftDir = 1;
    ch.OffsetFreq.Assign("000060000");
    ch.ToneAType = 1;
    ch.ToneACtcss = 12;
    ch.ToneBType = 2;
    ch.ToneBDcs = 19;
}

}  // namespace pq::test
