#include <gtest/gtest.h>

#include "model/tone_refs.h"

namespace pq {

TEST(RepairChannelToneRefs, ReferencesFollowTheirOwnTable) {
    TwoToneSettings two;
    for (auto& e : two.Entries) e.Empty = 1;
    two.Entries[3].Empty = 0;
    two.Entries[7].Empty = 0;
    FiveToneSettings five;
    five.CodeList[12].EmptyFlag = 0;

    struct Case { std::int16_t signal, twoNo, fiveNo, wantTwo, wantFive; } cases[] = {
        {2, 7, 50, 7, 50},   // 2-Tone entry in use stays; the 5-Tone number is not its business
        {2, 25, 50, 3, 50},  // emptied 2-Tone entry goes to the first one in use
        {3, 25, 50, 25, 12}, // 5-Tone likewise
        {3, 25, 12, 25, 12},
        {1, 25, 50, 25, 50}, // DTMF and none: untouched
        {0, 25, 50, 25, 50},
    };
    ChannelTable table;
    for (const auto& c : cases) {
        ChannelRecord r;
        r.ChannelNo = static_cast<std::int16_t>(table.Count + 1);
        r.SignalType = c.signal;
        r.TwoToneNo = c.twoNo;
        r.FiveToneNo = c.fiveNo;
        ASSERT_TRUE(AppendChannel(table, r));
    }
    table.Records[table.Count].SignalType = 2;  // past Count: not a channel
    table.Records[table.Count].TwoToneNo = 25;

    RepairChannelToneRefs(table, two, five);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(table.Records[i].TwoToneNo, cases[i].wantTwo) << i;
        EXPECT_EQ(table.Records[i].FiveToneNo, cases[i].wantFive) << i;
    }
    EXPECT_EQ(table.Records[table.Count].TwoToneNo, 25);
}

}  // namespace pq
