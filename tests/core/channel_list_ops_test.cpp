// The channel list as a list: sort, insert, delete and close the gap, move, fill, find, and
// the settings that name channels following them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

#include "lang/text_keys.h"
#include "storage/document.h"
#include "support/fake_prompt.h"
#include "support/random_config.h"
#include "ui/text/channel_columns.h"
#include "ui/text/channel_list_ops.h"

namespace pq {

namespace {

// Same members as the edit fixture, declared before env so they exist when it is built; no
// signalling flag is switched on here.
struct ListOpsTest : ::testing::Test {
    AppSettings settings;
    FeatureFlags flags;
    test::FakePrompt prompt;
    TextLookup text = [](int key) { return "E" + std::to_string(key); };
    ChannelEditEnv env{settings, flags, prompt, text};
    Configuration c;

    ListOpsTest() {
        ChannelRecord vfo = BlankChannel(VfoChannelNo);
        vfo.InUse = 1;
        vfo.RxFreq.Assign("014400000");
        AppendChannel(c.Channels, vfo);
    }
    // A channel whose every field differs from its neighbours', so a mixed-up field shows.
    ChannelRecord& Add(int no, const char* rx = nullptr, const std::function<void(ChannelRecord&)>& more = {}) {
        // One generator seeded once for the whole test program, so the random fields depend on how
        // many Adds ran before.
        static std::mt19937 rng(7);
        ChannelRecord ch = test::RandomChannel(rng, static_cast<std::int16_t>(no));
        ch.InUse = 1;
        if (rx) ch.RxFreq.Assign(rx);
        if (more) more(ch);
        AppendChannel(c.Channels, ch);
        // The returned reference is the last used place; copy it before the table changes, as the
        // fill test does with its template.
        return c.Channels.Records[c.Channels.Count - 1];
    }
    const ChannelRecord* Ch(int no) const {
        const int at = FindChannel(c.Channels, no);
        // nullptr when the number has no channel, so tests can check that a number stays empty.
        return at < 0 ? nullptr : &c.Channels.Records[at];
    }
    std::string Rx(int no) const { return Ch(no) ? TrimFixed(Ch(no)->RxFreq) : ""; }
    void Refs(int emergency, int p1, int p2, int powerOn) {
        c.Record.Alert.EmergencyChannel = static_cast<std::uint8_t>(emergency);
        c.Record.Scan.Priority1Channel = static_cast<std::uint8_t>(p1);
        c.Record.Scan.Priority2Channel = static_cast<std::uint8_t>(p2);
        // The power-on channel is stored as its number minus one: channel 30 is stored as 29.
        c.Record.Options.Option1704 = static_cast<std::int16_t>(powerOn - 1);
    }
};

// The numbers of the channels 1..199 in list order.
std::vector<int> ListOrder(const ChannelTable& t) {
    std::vector<int> out;
    // Every used place in list order, the VFO channel too: after a delete the list reads {200, 3,
    // 5}.
    for (int i = 0; i < UsedPlaces(t); ++i) out.push_back(t.Records[i].ChannelNo);
    return out;
}

// Everything a renumbering must keep: each channel with every field at its new number, in
// its place in the list; the VFO channel; each reference on the same channel, or, when that
// channel went, repaired as a channel edit repairs it; nothing else of the configuration.
void ExpectRenumbered(const Configuration& before, const Configuration& after, const ChannelRenumbering& r,
                      const std::vector<RepairedRef>& repaired) {
    // The expected table: each place of the old table in order, with 1..199 numbers mapped through
    // r.to and places mapped to 0 dropped; the VFO channel keeps its place and number.
    std::vector<ChannelRecord> expected;
    for (int i = 0; i < UsedPlaces(before.Channels); ++i) {
        ChannelRecord ch = before.Channels.Records[i];
        if (ch.ChannelNo >= 1 && ch.ChannelNo <= 199) {
            if (r.to[ch.ChannelNo] == 0) continue;
            ch.ChannelNo = r.to[ch.ChannelNo];
        }
        expected.push_back(ch);
    }
    ASSERT_EQ(UsedPlaces(after.Channels), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("place " + std::to_string(i));
        EXPECT_EQ(after.Channels.Records[i], expected[i]);
    }
    std::size_t repairs = 0;
    for (ChannelRef ref : {ChannelRef::EmergencyChannel, ChannelRef::Priority1Channel, ChannelRef::Priority2Channel,
                           ChannelRef::PowerOnChannel}) {
        SCOPED_TRACE(ChannelRefName(ref));
        const int old = ChannelRefNo(before, ref);
        // A reference that named no channel must still name none.
        if (old == 0) {
            EXPECT_EQ(ChannelRefNo(after, ref), 0);
            continue;
        }
        if (r.to[old] != 0) {
            EXPECT_EQ(ChannelRefNo(after, ref), r.to[old]);
            continue;
        }
        // A reference whose channel was deleted must hold what RepairChannelRef picks on the final
        // table, and the repair must be listed with its old and new numbers.
        const int now = RepairChannelRef(after.Channels, 0);
        EXPECT_EQ(ChannelRefNo(after, ref), now);
        EXPECT_NE(std::find(repaired.begin(), repaired.end(), RepairedRef{ref, old, now}), repaired.end());
        ++repairs;
    }
    // Each listed repair must match one of the checked references, so there are no extra entries.
    EXPECT_EQ(repaired.size(), repairs);
    // Copying back the channels and the four references leaves everything else; it must equal the
    // old configuration.
    Configuration rest = after;
    rest.Channels = before.Channels;
    rest.Record.Alert = before.Record.Alert;
    rest.Record.Scan = before.Record.Scan;
    rest.Record.Options.Option1704 = before.Record.Options.Option1704;
    EXPECT_TRUE(SameConfiguration(rest, before));
}

}  // namespace

TEST_F(ListOpsTest, EachOperationKeepsEveryChannelAndItsReferences) {
    // Channels 2..12 and 20, 30, 198; the references on 4, 6, 12 and 30.
    for (int no : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 30, 198}) Add(no);
    // Place 0 holds the VFO channel, so this swaps channels 2 and 6 in list order.
    std::swap(c.Channels.Records[1], c.Channels.Records[5]);  // a list order that is not numeric
    Refs(4, 6, 12, 30);
    struct Case {
        const char* name;
        std::function<ListRefusal(ChannelRenumbering&)> op;
        // r.to covers every number 1..199, empty ones too: inserting at 5 moves 198 to 199,
        // deleting 5-7 moves 8 to 5 and empty 199 to 196, and dragging 2-51 (50 channels) to 150
        // fills 150..199 while 52 falls to 2.
        std::map<int, int> moved;  // old number -> new number (0: deleted), beyond the identity
    };
    const Case cases[] = {
        {"sort 5-9 by rx, descending",
         [&](ChannelRenumbering& r) { return SortRenumbering(c.Channels, {5, 6, 7, 8, 9}, {SortKey::RxFreq}, true, r); }, {}},
        {"insert at 5", [&](ChannelRenumbering& r) { return InsertRenumbering(c.Channels, 5, r); },
         {{5, 6}, {6, 7}, {12, 13}, {20, 21}, {30, 31}, {198, 199}}},
        {"delete 5-7 and close the gap", [&](ChannelRenumbering& r) { return RemoveRenumbering({5, 6, 7}, r); },
         {{5, 0}, {6, 0}, {7, 0}, {8, 5}, {12, 9}, {30, 27}, {198, 195}}},
        {"delete 3, 8-9 and close the gaps", [&](ChannelRenumbering& r) { return RemoveRenumbering({9, 3, 8}, r); },
         {{2, 2}, {3, 0}, {4, 3}, {7, 6}, {8, 0}, {9, 0}, {10, 7}, {199, 196}}},
        {"move 3-5 to 10", [&](ChannelRenumbering& r) { return MoveRenumbering({3, 4, 5}, 10, r); },
         {{3, 10}, {4, 11}, {5, 12}, {6, 3}, {8, 5}, {12, 9}, {13, 13}}},
        {"drag 2, 6, 30 to 1", [&](ChannelRenumbering& r) { return MoveRenumbering({2, 6, 30}, 1, r); },
         {{2, 1}, {6, 2}, {30, 3}, {1, 4}, {3, 5}, {5, 7}, {7, 8}, {29, 30}, {31, 31}}},
        {"drag 2-51 to the end", [&](ChannelRenumbering& r) {
             std::vector<int> nos;
             for (int no = 2; no <= 51; ++no) nos.push_back(no);
             return MoveRenumbering(nos, 150, r);
         },
         {{2, 150}, {12, 160}, {51, 199}, {52, 2}, {198, 148}}},
        {"up 4-5 and 12", [&](ChannelRenumbering& r) { return StepRenumbering({4, 5, 12}, -1, r); },
         {{3, 5}, {4, 3}, {5, 4}, {11, 12}, {12, 11}}},
        {"down 4 and 198", [&](ChannelRenumbering& r) { return StepRenumbering({4, 198}, +1, r); },
         {{4, 5}, {5, 4}, {198, 199}, {199, 198}}},
    };
    const Configuration start = c;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from the same configuration, so the operations do not build on each
        // other.
        c = start;
        ChannelRenumbering r;
        // A ListRefusal tests false when nothing was refused.
        ASSERT_FALSE(k.op(r));
        for (const auto& [from, to] : k.moved) EXPECT_EQ(r.to[from], to) << from;
        const std::vector<RepairedRef> repaired = ApplyRenumbering(c, r);
        ExpectRenumbered(start, c, r, repaired);
    }
}

TEST_F(ListOpsTest, DeletingAReferencedChannelRepairsTheReferenceAsAChannelEditDoes) {
    Add(3);
    Add(9);
    // Added last, so channel 5 is the last in list order and the one a repair picks.
    Add(5);  // last in list order
    Refs(9, 0, 3, 9);
    // Refs set the power-on channel to 9; this overwrites it with 200, which names no channel, so
    // only the emergency reference is repaired.
    c.Record.Options.Option1704 = 200;  // "PA" names no channel: left alone
    ChannelRenumbering r;
    ASSERT_FALSE(RemoveRenumbering({9}, r));
    const auto repaired = ApplyRenumbering(c, r);
    EXPECT_EQ(c.Record.Alert.EmergencyChannel, 5);  // the last channel in list order
    EXPECT_EQ(c.Record.Scan.Priority1Channel, 0);   // none stays none
    EXPECT_EQ(c.Record.Scan.Priority2Channel, 3);
    EXPECT_EQ(c.Record.Options.Option1704, 200);
    EXPECT_EQ(repaired, (std::vector<RepairedRef>{{ChannelRef::EmergencyChannel, 9, 5}}));
    EXPECT_EQ(ListOrder(c.Channels), (std::vector<int>{200, 3, 5}));
}

TEST_F(ListOpsTest, SortingARangeKeepsTheOtherChannelsAndTheNumbersItHeld) {
    Add(9, "014600000");
    Add(10, "014650000");
    Add(12, "014500000");
    Add(15, "014550000");
    Add(21, "013700000");
    const Configuration before = c;
    ChannelRenumbering r;
    // Ascending by receive frequency, the channels inside 10..20 (146.5, 145.0, 145.5 MHz) take
    // the numbers the range held, 10, 12 and 15, in order; 9 and 21 are outside and untouched.
    ASSERT_FALSE(SortRenumbering(c.Channels, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, {SortKey::RxFreq}, false, r));
    ApplyRenumbering(c, r);
    EXPECT_EQ(Rx(9), "014600000");
    EXPECT_EQ(Rx(10), "014500000");
    EXPECT_EQ(Rx(12), "014550000");
    EXPECT_EQ(Rx(15), "014650000");
    EXPECT_EQ(Ch(11), nullptr);  // the empty numbers stay empty
    EXPECT_EQ(Rx(21), "013700000");
    EXPECT_EQ(UsedPlaces(c.Channels), UsedPlaces(before.Channels));
}

TEST_F(ListOpsTest, SortKeysOrderAsTheColumnsShowAndTiesKeepTheirOrder) {
    auto name = [](const char* n) { return [n](ChannelRecord& ch) { ch.Name.Assign(n); }; };
    Add(1, "014600000", name("bravo"));
    Add(2, "014500000", name("Alpha"));
    Add(3, "014500000", name(""));
    Add(4, "014700000", name("alpha"));
    // Nine F characters are not a frequency, so channel 5 sorts last by receive and transmit
    // frequency whichever the direction.
    Add(5, "FFFFFFFFF", name("Zulu"));
    // Shift minus 0.6 from 146.0 transmits below 145.8 plus 0.
    c.Channels.Records[FindChannel(c.Channels, 1)].ShiftDir = 1;
    c.Channels.Records[FindChannel(c.Channels, 1)].OffsetFreq.Assign("000060000");
    // Random channels may carry a shift; clearing it makes channels 2-4 transmit on their receive
    // frequency.
    for (int no : {2, 3, 4}) c.Channels.Records[FindChannel(c.Channels, no)].ShiftDir = 0;
    struct Case {
        std::vector<SortKey> keys;
        bool descending;
        std::vector<int> order;  // old numbers in their new order 1..5
    };
    // Names sort ignoring case first, then exactly, so "Alpha" comes before "alpha"; an empty name
    // stays last when descending too.
    const Case cases[] = {
        {{SortKey::RxFreq}, false, {2, 3, 1, 4, 5}},               // no frequency last; 2 and 3 tie
        {{SortKey::RxFreq}, true, {4, 1, 2, 3, 5}},                // descending; ties and missing as before
        {{SortKey::Name}, false, {2, 4, 1, 5, 3}},                 // either case, then exactly; no name last
        {{SortKey::Name}, true, {5, 1, 4, 2, 3}},
        {{SortKey::TxFreq}, false, {2, 3, 1, 4, 5}},               // 145.4 after 145.0, before 147.0
        {{SortKey::RxFreq, SortKey::Name}, true, {4, 1, 2, 3, 5}},
    };
    const Configuration start = c;
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::PrintToString(k.order));
        c = start;
        ChannelRenumbering r;
        ASSERT_FALSE(SortRenumbering(c.Channels, {1, 2, 3, 4, 5}, k.keys, k.descending, r));
        for (std::size_t i = 0; i < k.order.size(); ++i) EXPECT_EQ(r.to[k.order[i]], static_cast<int>(i) + 1) << k.order[i];
    }
}

TEST_F(ListOpsTest, TonesSortByKindThenValue) {
    auto tone = [](int type, int ctcss, int dcs, int invert) {
        return [=](ChannelRecord& ch) {
            ch.ToneAType = static_cast<std::int16_t>(type);
            ch.ToneACtcss = static_cast<std::int16_t>(ctcss);
            ch.ToneADcs = static_cast<std::int16_t>(dcs);
            ch.ToneAInvert = static_cast<std::int16_t>(invert);
        };
    };
    Add(1, nullptr, tone(2, 0, 19, 1));   // D023I
    Add(2, nullptr, tone(1, 20, 0, 0));   // 127.3
    Add(3, nullptr, tone(0, 5, 5, 0));    // none
    Add(4, nullptr, tone(2, 0, 19, 0));   // D023N
    Add(5, nullptr, tone(1, 3, 0, 0));    // a lower CTCSS tone
    ChannelRenumbering r;
    ASSERT_FALSE(SortRenumbering(c.Channels, {1, 2, 3, 4, 5}, {SortKey::ToneA}, false, r));
    // No tone first, then CTCSS by list value (3 before 20), then DCS, with the normal code before
    // the inverted one.
    EXPECT_EQ((std::vector<int>{r.to[3], r.to[5], r.to[2], r.to[4], r.to[1]}), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(ListOpsTest, RefusalsChangeNothingAndSayWhy) {
    Add(199);
    Add(10);
    ChannelRenumbering r;
    // Inserting would push channel 199 past the end; the refusal names it and leaves r as it was.
    ListRefusal no = InsertRenumbering(c.Channels, 1, r);
    EXPECT_EQ(no.kind, ListRefusal::LastChannelInUse);
    EXPECT_EQ(no.no, 199);
    EXPECT_TRUE(r.Identity());
    EXPECT_EQ(RefusalText(no, [](int key) { return key == txt::kRefusedLastInUse ? std::string("ch %1 in use") : ""; }),
              "ch 199 in use");

    no = MoveRenumbering({10, 11, 12}, 198, r);
    EXPECT_EQ(no.kind, ListRefusal::DoesNotFit);
    // A three-channel block from 198 would end at 200; 197 is the last start that fits, and the
    // refusal reports it.
    EXPECT_EQ(no.no, 197);
    EXPECT_TRUE(r.Identity());
    EXPECT_FALSE(MoveRenumbering({10, 11, 12}, 197, r));

    // Neither 1 nor 5 holds a channel here, so there is nothing to move, whichever the direction.
    EXPECT_EQ(StepRenumbering({1, 5}, -1, r).kind, ListRefusal::NothingToMove);
    EXPECT_EQ(StepRenumbering({199}, +1, r).kind, ListRefusal::NothingToMove);
    EXPECT_EQ(SortRenumbering(c.Channels, {20, 21}, {SortKey::Name}, false, r).kind, ListRefusal::NoChannels);
    EXPECT_EQ(InsertRenumbering(c.Channels, 200, r).kind, ListRefusal::NotAChannel);
    // A 0 in the list refuses the whole removal.
    EXPECT_EQ(RemoveRenumbering({0, 3}, r).kind, ListRefusal::NotAChannel);
}

TEST_F(ListOpsTest, UndoRestoresTheExactConfiguration) {
    std::mt19937 rng(23);
    Document doc(settings);
    doc.Replace([&](ConfigDocument& d) {
        d.Working = test::RandomConfiguration(rng);
        // The emergency channel is set to a number from 1 to 199 derived from the first record, so
        // the move may renumber or repair it and undo must restore it.
        d.Working.Record.Alert.EmergencyChannel = static_cast<std::uint8_t>(d.Working.Channels.Records[0].ChannelNo % 199 + 1);
        return true;
    });
    const Configuration before = doc.Working();
    ChannelRenumbering r;
    ASSERT_FALSE(MoveRenumbering({1, 2, 3, 40}, 100, r));
    // The edit is recorded under a step name built from the key and its arguments; the lambda
    // renumbers the working copy.
    ASSERT_TRUE(doc.Edit({txt::kStepMoveChannels, "1-3, 40", "100"}, ChangeScope::AllChannels(),
                         [&](Configuration& w) { ApplyRenumbering(w, r); }));
    EXPECT_FALSE(SameConfiguration(doc.Working(), before));
    doc.Undo();
    EXPECT_TRUE(SameConfiguration(doc.Working(), before));
    EXPECT_EQ(doc.Working().Channels.Count, before.Channels.Count);
    // Every place up to kMaxChannels is compared, unused places included, not just the used ones.
    for (int i = 0; i < kMaxChannels; ++i) EXPECT_EQ(doc.Working().Channels.Records[i], before.Channels.Records[i]);
}

TEST_F(ListOpsTest, StepNamesCarryTheChannelsAndTheColumnInTheLanguage) {
    const TextLookup lang = [](int key) {
        if (key == txt::kStepSortChannels) return std::string("Sort channels %1 by %2");
        if (key == txt::kSquelchTone) return std::string("CTCSS/DCS");
        if (key == txt::kToneDecode) return std::string("Decode");
        return std::string("?");
    };
    // The column caption joins its caption keys' texts with a space.
    EXPECT_EQ(StepNameText({txt::kStepSortChannels, "10-20", {}, SortKeyOf(SortKey::ToneA).captionKeys}, lang),
              "Sort channels 10-20 by CTCSS/DCS Decode");
    EXPECT_EQ(StepNameText({txt::kStepSortChannels, "5", "RX"}, lang), "Sort channels 5 by RX");
    // Numbers are sorted and duplicates dropped before runs are joined, so {12, 3, 4, 5, 9, 4}
    // gives "3-5, 9, 12".
    EXPECT_EQ(NumbersText({12, 3, 4, 5, 9, 4}), "3-5, 9, 12");
    EXPECT_EQ(NumbersText({}), "");
}

TEST(ListNumbers, RangesAsTyped) {
    struct Case {
        const char* text;
        bool ok;
        int first, last;
    };
    // Only 1..199 as plain digits, with first not above last; spaces around the dash, leading
    // zeros and open ends are refused.
    const Case cases[] = {
        {"5", true, 5, 5}, {"10-20", true, 10, 20}, {"199", true, 199, 199}, {"1-199", true, 1, 199},
        {"0", false, 0, 0}, {"200", false, 0, 0}, {"20-10", false, 0, 0}, {"5-", false, 0, 0},
        {"-5", false, 0, 0}, {"a", false, 0, 0}, {"5 - 7", false, 0, 0}, {"", false, 0, 0}, {"0005", false, 0, 0},
    };
    for (const Case& k : cases) {
        int first = -1, last = -1;
        EXPECT_EQ(ParseNumberRange(k.text, first, last), k.ok) << k.text;
        if (k.ok) {
            EXPECT_EQ(first, k.first) << k.text;
            EXPECT_EQ(last, k.last) << k.text;
        }
    }
    // Sort-key words are matched without regard to case, as "RX" shows.
    for (const char* word : {"rx", "tx", "name", "decode", "encode", "bandwidth", "step", "RX"})
        EXPECT_TRUE(SortKeyFromWord(word).has_value()) << word;
    EXPECT_FALSE(SortKeyFromWord("frequency").has_value());
}

// ---- Fill ----

TEST_F(ListOpsTest, FillTakesTheTemplateAndStepsTheReceiveFrequency) {
    ChannelRecord& model = Add(3, "014500000", [](ChannelRecord& ch) {
        ch.ShiftDir = 1;
        ch.OffsetFreq.Assign("000060000");
        ch.Name.Assign("RPT");
    });
    const ChannelRecord tmpl = model;
    // Channel 12 is in use, so the fill skips it and the frequency steps only per filled channel:
    // 10 is 146.520, 11 146.545, 13 146.570.
    Add(12, "015000000");  // in use: left alone and not counted
    const ChannelRecord twelve = *Ch(12);
    FillRequest req{{10, 11, 12, 13}, "146.520", "0.025", 3};
    const FillResult fill = FillChannels(c, req, env);
    ASSERT_EQ(fill.kind, FillResult::Filled);
    // stoppedAt 0 means no frequency left the band, and FillMessage then gives no text.
    EXPECT_EQ(fill.stoppedAt, 0);
    ASSERT_EQ(fill.channels.size(), 3u);
    ApplyFill(c, fill);
    const std::pair<int, const char*> wanted[] = {{10, "014652000"}, {11, "014654500"}, {13, "014657000"}};
    for (const auto& [no, rx] : wanted) {
        SCOPED_TRACE(no);
        ASSERT_NE(Ch(no), nullptr);
        ChannelRecord expected = tmpl;
        expected.ChannelNo = static_cast<std::int16_t>(no);
        expected.RxFreq.Assign(rx);
        EXPECT_EQ(*Ch(no), expected);
    }
    EXPECT_EQ(*Ch(12), twelve);
    EXPECT_TRUE(FillMessage(fill, text).empty());
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(ListOpsTest, FillEndsWhereAFrequencyLeavesTheBand) {
    Add(1, "014500000", [](ChannelRecord& ch) {
        ch.ShiftDir = 2;
        ch.OffsetFreq.Assign("000500000");  // +5 MHz
    });
    struct Case {
        const char *start, *step;
        int templateNo;
        std::size_t made;
        int stoppedAt;
        const char* stoppedFreq;
    };
    // Template 1 adds 5 MHz: from 168.990 the third channel transmits on 174.000 and the fourth
    // would transmit on 174.005, so the stop reports that transmit frequency. Template 0 is the
    // blank channel; a start of 180 is out at once, so nothing is made and the stop is channel 20.
    const Case cases[] = {
        {"173.950", "0.025", 0, 3, 23, "174.02500"},   // 173.950, 173.975, 174.000, then out
        {"136.025", "-0.0125", 0, 3, 23, "135.98750"},
        {"168.990", "0.005", 1, 3, 23, "174.00500"},   // the transmit frequency leaves first
        {"180", "0.025", 0, 0, 20, "180.00000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.start) + " " + k.step);
        const FillResult fill = FillChannels(c, {{20, 21, 22, 23, 24}, k.start, k.step, k.templateNo}, env);
        EXPECT_EQ(fill.kind, FillResult::Filled);
        EXPECT_EQ(fill.channels.size(), k.made);
        EXPECT_EQ(fill.stoppedAt, k.stoppedAt);
        EXPECT_EQ(fill.stoppedFreq, k.stoppedFreq);
        // The message fills %1 with the channel, %2 with the frequency and %3 with the count made.
        EXPECT_EQ(FillMessage(fill, [](int) { return std::string("at %1: %2 (%3 made)"); }),
                  "at " + std::to_string(k.stoppedAt) + ": " + k.stoppedFreq + " (" + std::to_string(k.made) + " made)");
    }
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(ListOpsTest, FillRefusesWhatItCannotUse) {
    Add(5);
    EXPECT_EQ(FillChannels(c, {{10}, "14x", "0.025", 0}, env).kind, FillResult::BadStart);
    EXPECT_EQ(FillChannels(c, {{10}, "146", "", 0}, env).kind, FillResult::BadStep);
    // Channel 5 is in use, so the only channel asked for cannot be filled.
    EXPECT_EQ(FillChannels(c, {{5}, "146", "0.025", 0}, env).kind, FillResult::NoEmptyChannel);
    // Template 7 names no existing channel.
    EXPECT_EQ(FillChannels(c, {{10}, "146", "0.025", 7}, env).kind, FillResult::NoTemplate);
    // A blank template gives a new channel's values; an off-raster start goes onto the raster.
    const FillResult fill = FillChannels(c, {{10}, "146.5225", "0.025", 0}, env);
    ASSERT_EQ(fill.channels.size(), 1u);
    ChannelRecord expected = BlankChannel(10);
    expected.InUse = 1;
    // Start 146.5225 is stored as 146.520.
    expected.RxFreq.Assign("014652000");
    EXPECT_EQ(fill.channels[0], expected);
}

// ---- Find ----

TEST_F(ListOpsTest, FindLooksAtNameFrequenciesAndTonesAsShown) {
    Add(4, "014652000", [](ChannelRecord& ch) {
        ch.Name.Assign("Rpt-N");
        ch.ShiftDir = 1;
        ch.OffsetFreq.Assign("000060000");
        ch.ToneAType = 2;
        ch.ToneADcs = 19;
        ch.ToneAInvert = 0;
        ch.ToneBType = 1;
        ch.ToneBCtcss = 20;
    });
    Add(7, "015000000", [](ChannelRecord& ch) {
        ch.Name.Assign("Marine");
        ch.ShiftDir = 0;
        ch.ToneAType = ch.ToneBType = 0;
    });
    Add(9, "014400000", [](ChannelRecord& ch) {
        ch.Name.Assign("wx rpt");
        ch.ShiftDir = 0;
        ch.ToneAType = ch.ToneBType = 0;
    });
    struct Case {
        const char* query;
        std::vector<int> found;
    };
    // Name matches ignore case; frequencies match as shown, the transmit frequency too (146.52 -
    // 0.6 = 145.92); DCS and CTCSS match as their texts. An empty query matches every channel in
    // 1..199, and results come in number order.
    const Case cases[] = {
        {"rpt", {4, 9}}, {"RPT", {4, 9}}, {"146.52", {4}}, {"145.92", {4}},   // the transmit frequency
        {"d023n", {4}}, {"127.3", {4}},   {"150.000", {7}}, {"xyz", {}},     {"", {4, 7, 9}},
    };
    for (const Case& k : cases) EXPECT_EQ(MatchingChannels(c.Channels, k.query, env), k.found) << k.query;
    const std::vector<int> m = {4, 9, 30};
    EXPECT_EQ(NextMatch(m, 4, true), 9);
    // Past the last match it wraps to the first; searching back from 10, which is no match, gives
    // the match below it; no matches give 0.
    EXPECT_EQ(NextMatch(m, 30, true), 4);   // round the end
    EXPECT_EQ(NextMatch(m, 4, false), 30);
    EXPECT_EQ(NextMatch(m, 10, false), 9);
    EXPECT_EQ(NextMatch({}, 10, false), 0);
}

// ---- Optional columns ----

TEST_F(ListOpsTest, OptionalColumnsShowWhatTheCellEditorsTake) {
    std::mt19937 rng(3);
    for (int i = 0; i < 40; ++i) {
        ChannelRecord ch = test::RandomChannel(rng, 5);
        // The loop also checks that each optional column maps back to the field whose text it
        // shows.
        ch.BusyLock = static_cast<std::int16_t>(i % 5);       // 3 and 4 are no entry: shown as the first
        ch.SquelchMode = static_cast<std::int16_t>(i % 7);
        const auto texts = OptionalColumnTexts(ch, text);
        for (const OptionalColumnInfo& col : OptionalColumns()) {
            if (!col.field) continue;
            EXPECT_EQ(texts[static_cast<int>(col.column)], ChannelFieldText(ch, *col.field, env)) << col.id;
            ChannelField f;
            ASSERT_TRUE(FieldOfChannelColumn(GridColumnOf(col.column), f));
            EXPECT_EQ(f, *col.field);
        }
    }
    ChannelRecord ch = BlankChannel(5);
    ch.ShiftDir = 1;
    ch.OffsetFreq.Assign("000060000");
    // The shift column shows "-" for shift 1 and the offset column shows MHz with five decimals;
    // an offset with a non-digit shows as zero.
    EXPECT_EQ(OptionalColumnTexts(ch, text)[0], "-");
    EXPECT_EQ(OptionalColumnTexts(ch, text)[1], "0.60000");
    ch.OffsetFreq.Assign("00x060000");
    EXPECT_EQ(OptionalColumnTexts(ch, text)[1], "0.00000");
    ChannelField f;
    // The shift column has no field, so no cell editor edits it.
    EXPECT_FALSE(FieldOfChannelColumn(GridColumnOf(OptionalColumn::Shift), f));
    SortKey k;
    ASSERT_TRUE(SortKeyOfGridColumn(GridColumnOf(OptionalColumn::SquelchMode), k));
    EXPECT_EQ(k, SortKey::SquelchMode);
    // Grid column 0 and column 6 have no sort key.
    EXPECT_FALSE(SortKeyOfGridColumn(6, k));  // the hidden relation column
    EXPECT_FALSE(SortKeyOfGridColumn(0, k));
}

}  // namespace pq
