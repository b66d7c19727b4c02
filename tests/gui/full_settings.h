#pragma once
// A configuration with something in every list the function settings dialogs fill: the
// channels 1..199 and the VFO channel, broadcast entries 1..99, every DTMF memory and 5-Tone
// code in use, and settings under which every visible control is enabled.
#include <string>

#include "model/config.h"

namespace pq::test {

inline void FillFunctionSettings(Configuration& c) {
    c.Channels.Count = 0;
    for (int no = 1; no <= VfoChannelNo; ++no) {
        ChannelRecord ch = BlankChannel(static_cast<std::int16_t>(no));
        ch.InUse = 1;
        ch.RxFreq.Assign("014500000");
        AppendChannel(c.Channels, ch);
    }
    for (int no = 1; no < kFmVfoNo; ++no) {
        FmChannelRecord& e = c.Record.Fm.Entries[no - 1];
        e.No = static_cast<std::int16_t>(no);
        e.InUse = 1;
        e.Freq.Assign("00981000");
    }
    for (DtmfCode& m : c.Record.Dtmf.Memory) m.Length = 5;
    for (FiveToneCode& code : c.Record.FiveTone.CodeList) code.EmptyFlag = 0;
    FunctionOptions& o = c.Record.Options;
    o.Option1702 = 1, o.Option1704 = 150, o.FmChannel = 50;
    ScanSettings& s = c.Record.Scan;
    s.ScanMode = 1, s.PriorityMode = 3, s.Priority1Channel = 100;
    AlertSettings& a = c.Record.Alert;
    a.AlarmType = 1, a.IdType = 2, a.IdCodeNo = 99, a.ChannelSelect = 1, a.EmergencyChannel = 199, a.AutoDetect = 1;
}

// Every book entry with a call ID (10000 + i) and a name ("NAME" + i).
inline void FillCommBook(Configuration& c) {
    for (int i = 0; i < CommBook::kEntryCount; ++i) {
        CommBookEntry& e = c.Record.Book.Entries[i];
        e.CallId.Assign(std::to_string(10000 + i));
        e.Name.Assign("NAME" + std::to_string(i));
    }
}

}  // namespace pq::test
