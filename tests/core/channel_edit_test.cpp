// Editing channels from text: the channel dialog's rules and OK without widgets, and rows
// of tab-separated text.
#include <gtest/gtest.h>

#include "support/channel_samples.h"
#include "support/fake_prompt.h"
#include "lang/text_keys.h"
#include "ui/text/channel_rows.h"

namespace pq {

namespace {

// The fixture's members are declared before env, which is built from them, so they are constructed
// first; env hands the settings, flags, prompt and lookup to every edit call below.
struct ChannelEditTest : ::testing::Test {
    AppSettings settings;
    FeatureFlags flags;
    test::FakePrompt prompt;
    // The lookup returns "E" plus the key, so each expected message or list text in these tests is
    // that form: key 2001 shows as "E2001", and typing "E1206" types the text of key 1206.
    TextLookup text = [](int key) { return "E" + std::to_string(key); };
    ChannelEditEnv env{settings, flags, prompt, text};
    Configuration c;

    ChannelEditTest() {
        // All three signalling kinds are switched on so the Signalling list offers entries; one
        // test later switches Dtmf off to see an entry refused.
        flags.Dtmf = flags.TwoTone = flags.FiveTone = 1;
        // Every 2-Tone entry is marked empty except 5 and 9, so the 2-Tone list offers only those
        // two: "2tone 4" is refused, and a pasted channel without 2-Tone signalling stores 5.
        for (auto& e : c.Record.TwoTone.Entries) e.Empty = 1;
        c.Record.TwoTone.Entries[5].Empty = 0;
        c.Record.TwoTone.Entries[9].Empty = 0;
        // 5-Tone entry 7 is marked in use; the Signalling case "5tone 7" and the copied-rows test,
        // which expects FiveToneNo 7 on new channels, depend on it.
        c.Record.FiveTone.CodeList[7].EmptyFlag = 0;
        // The VFO channel exists from the start with 144.0 MHz stored, so tests can show that
        // clearing its frequency is refused and the value stays.
        ChannelRecord vfo = BlankChannel(VfoChannelNo);
        vfo.InUse = 1;
        vfo.RxFreq.Assign("014400000");
        AppendChannel(c.Channels, vfo);
    }
    // Choices are rebuilt from c and flags on each call, so a change to flags or to the tone
    // tables takes effect on the next Edit.
    ChannelChoices Choices() const { return MakeChannelChoices(c, flags); }
    void Add(int no, const char* rx, const std::function<void(ChannelRecord&)>& more = {}) {
        ChannelRecord ch = BlankChannel(static_cast<std::int16_t>(no));
        ch.InUse = 1;
        ch.RxFreq.Assign(rx);
        if (more) more(ch);
        AppendChannel(c.Channels, ch);
    }
    // Types the texts into channel `no` and confirms; returns the store and applies it.
    ChannelEdit Edit(int no, std::vector<FieldText> fields) {
        // The store is applied only when no field was refused; a store of kind Nothing or
        // Refused... is still passed on, and the caller checks its kind.
        ChannelEdit e = EditChannel(c, no, fields, Choices(), env);
        if (e.error == FieldError::None) ApplyChannelStore(c, e.store);
        return e;
    }
    // Ch indexes Records with FindChannel's result unchecked, so it is only called for channel
    // numbers the test has already made exist.
    const ChannelRecord& Ch(int no) const { return c.Channels.Records[FindChannel(c.Channels, no)]; }
};

using F = ChannelField;

}  // namespace

TEST_F(ChannelEditTest, TransmitFrequencyDecidesShiftAndOffset) {
    struct Case {
        const char *rx, *tx;
        std::int16_t shift;
        const char* offset;
        const char* storedRx;
    };
    // Each case: typed receive, typed transmit, expected shift (1 when transmit is below receive,
    // 2 when above), offset and stored receive. Stored digits count 10 Hz: 145.000 is "014500000",
    // 0.6 MHz is "000060000".
    const Case cases[] = {
        {"145.000", "144.400", 1, "000060000", "014500000"},
        {"145.000", "", 0, "000000000", "014500000"},
        {"145", "145.000", 0, "000000000", "014500000"},
        {"145.000", "150.0", 2, "000500000", "014500000"},
        {"136.0075", "136.0025", 1, "000000500", "013600500"},  // both onto the raster
    };
    // The cases run one after another on the same channel 5, so each edit overwrites what the
    // previous case stored.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.rx) + " / " + k.tx);
        // ASSERT stops the case when the edit is refused, so the field checks below never read a
        // stale channel.
        ASSERT_EQ(Edit(5, {{F::RxFreq, k.rx}, {F::TxFreq, k.tx}}).store.kind, ChannelStore::Write);
        EXPECT_EQ(Ch(5).ShiftDir, k.shift);
        EXPECT_EQ(Ch(5).OffsetFreq.Raw(), k.offset);
        EXPECT_EQ(Ch(5).RxFreq.Raw(), k.storedRx);
        EXPECT_EQ(Ch(5).InUse, 1);
    }
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(ChannelEditTest, OutOfBandFrequenciesArePulledToTheEdgeWithAWarning) {
    // Receive 175 is pulled down to 174 and transmit 100 up to 136, so the offset is 174 - 136 =
    // 38 MHz, stored "003800000", with shift 1 since transmit is lower.
    Edit(5, {{F::RxFreq, "175"}, {F::TxFreq, "100"}});
    EXPECT_EQ(Ch(5).RxFreq.Raw(), "017400000");
    EXPECT_EQ(Ch(5).ShiftDir, 1);
    EXPECT_EQ(Ch(5).OffsetFreq.Raw(), "003800000");  // transmit pulled to 136
    // One warning for each pulled frequency, both with the same text key.
    ASSERT_EQ(prompt.Texts(), (std::vector<std::string>{"E2001", "E2001"}));
    EXPECT_EQ(prompt.asked[0].icon, Icon::Warning);
}

TEST_F(ChannelEditTest, EmptyReceiveFrequency) {
    const Configuration before = c;
    // Channel 5 does not exist, so an empty receive frequency has nothing to delete: store kind
    // Nothing and the count is unchanged.
    EXPECT_EQ(Edit(5, {{F::RxFreq, ""}}).store.kind, ChannelStore::Nothing);
    EXPECT_EQ(c.Channels.Count, before.Channels.Count);
    Add(6, "014500000");
    // A blank receive frequency on an existing channel deletes it; a single space counts as blank.
    EXPECT_EQ(Edit(6, {{F::RxFreq, " "}}).store.kind, ChannelStore::Delete);
    EXPECT_FALSE(ChannelExists(c.Channels, 6));
    // The VFO channel keeps its frequency.
    EXPECT_EQ(Edit(VfoChannelNo, {{F::RxFreq, ""}}).store.kind, ChannelStore::RefusedVfo);
    // The VFO refusal shows this literal text, not a looked-up key.
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"VFO can't be null!"});
    EXPECT_EQ(Ch(VfoChannelNo).RxFreq.Raw(), "014400000");
}

TEST_F(ChannelEditTest, MistypedFrequencyIsRefusedNotTakenAsDelete) {
    Add(6, "014500000");
    // A malformed number is reported as NotNumber instead of being read as blank, which would
    // delete channel 6.
    EXPECT_EQ(Edit(6, {{F::RxFreq, "145..5"}}).error, FieldError::NotNumber);
    // The form (the dialog's boxes) refuses at OK, with a message, and deletes nothing.
    ChannelForm f = LoadChannelForm(c.Channels, 6, Choices(), env);
    f.rx = "145..5";
    EXPECT_EQ(ResolveChannelForm(f, env).kind, ChannelStore::RefusedRx);
    f.rx = "145";
    f.tx = "1.4.4";
    EXPECT_EQ(ResolveChannelForm(f, env).kind, ChannelStore::RefusedTx);
    EXPECT_EQ(prompt.Texts(), (std::vector<std::string>{"E9202", "E9202"}));
    EXPECT_TRUE(ChannelExists(c.Channels, 6));
}

TEST_F(ChannelEditTest, EditingKeepsWhatTheDialogDoesNotCarryAddingStartsFromZeros) {
    // SetFieldsNoControlCarries fills fields the dialog has no box for; after a rename the whole
    // record must equal the old one with only the name changed.
    Add(8, "014500000", test::SetFieldsNoControlCarries);
    Edit(8, {{F::Name, "NEW"}});
    ChannelRecord want = Ch(8);
    want.Name.Assign("NEW");
    EXPECT_EQ(Ch(8), want);
    EXPECT_EQ(Ch(8).PttId, 1);
    EXPECT_EQ(Ch(8).SignalRelation, 1);
    EXPECT_EQ(Ch(8).Scrambler, 2);
    EXPECT_EQ(Ch(8).RadioByte27, 0x33);

    // Channel 9 does not exist yet, so it is created from the blank channel: every field zero
    // except those checked below.
    Edit(9, {{F::RxFreq, "146.5"}});
    const ChannelRecord& n = Ch(9);
    EXPECT_EQ(n.InUse, 1);
    EXPECT_EQ(n.ChannelNo, 9);
    for (std::int16_t v : {n.PttId, n.SignalRelation, n.Spare64, n.Spare68, n.Spare70, n.Spare80, n.Spare84,
                           n.Spare100, n.RadioByte27, n.Scrambler})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(n.TxPower, 1);  // what the blank channel shows
    EXPECT_EQ(n.PttIdCode.Raw(), "00000");
}

TEST_F(ChannelEditTest, TypedFieldsTakeOnlyWhatTheirBoxesTake) {
    Add(5, "014500000");
    struct Case {
        F field;
        const char* text;
        FieldError error;
    };
    // Each case types one refused text; the loop checks the error and that badField names the
    // field.
    const Case cases[] = {
        {F::Name, "A\\B", FieldError::Character}, {F::Name, "x~", FieldError::Character},
        {F::Name, "ABCDEFGH", FieldError::TooLong}, {F::Name, "Caf\xC3\xA9", FieldError::Character},
        {F::RxFreq, "145a", FieldError::Character}, {F::TxFreq, "-1", FieldError::Character},
        {F::PttIdCode, "123456", FieldError::TooLong}, {F::PttIdCode, "12A", FieldError::Character},
        {F::Step, "7KHz", FieldError::NotChoice}, {F::ToneA, "D029N", FieldError::NotChoice},
        {F::ToneA, "66", FieldError::NotChoice},
    };
    const ChannelRecord before = Ch(5);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        const ChannelEdit e = Edit(5, {{k.field, k.text}});
        EXPECT_EQ(e.error, k.error);
        EXPECT_EQ(e.badField, k.field);
    }
    // Refused edits store nothing, so channel 5 equals its state before all the cases.
    EXPECT_EQ(Ch(5), before);
    Edit(5, {{F::Name, "A B"}, {F::PttIdCode, "12"}});
    // Names are padded with spaces to seven characters ("ABCDEFGH", eight, is TooLong); the PTT ID
    // code is zero-filled on the left to five digits, and six digits are TooLong.
    EXPECT_EQ(Ch(5).Name.Raw(), "A B    ");
    EXPECT_EQ(Ch(5).PttIdCode.Raw(), "00012");
}

TEST_F(ChannelEditTest, ListTextsAsTheGridOrTheDialogShowsThem) {
    Add(5, "014500000");
    struct Case {
        F field;
        const char* text;
        std::function<bool(const ChannelRecord&)> holds;
    };
    // List texts are matched without regard to case ("12.5khz", "d023i"); a CTCSS value selects
    // its list index (67 is 1, 127.3 is 20), a DCS code its code index and N/I the invert flag.
    const Case cases[] = {
        {F::Step, "12.5khz", [](auto& r) { return r.StepIndex == 3; }},
        {F::Bandwidth, "12.5K", [](auto& r) { return r.Bandwidth == 1; }},
        {F::Bandwidth, "25KHz", [](auto& r) { return r.Bandwidth == 0; }},
        {F::Power, "E1205", [](auto& r) { return r.TxPower == 2; }},
        {F::ToneA, "67", [](auto& r) { return r.ToneAType == 1 && r.ToneACtcss == 1; }},
        {F::ToneA, "127.3", [](auto& r) { return r.ToneAType == 1 && r.ToneACtcss == 20; }},
        {F::ToneB, "d023i", [](auto& r) { return r.ToneBType == 2 && r.ToneBDcs == 19 && r.ToneBInvert == 1; }},
        {F::ToneB, "D754N", [](auto& r) { return r.ToneBDcs == 492 && r.ToneBInvert == 0; }},
        {F::ToneB, "E1206", [](auto& r) { return r.ToneBType == 0; }},
        {F::Signalling, "DTMF M3", [](auto& r) { return r.SignalType == 1 && r.DtmfCodeNo == 2; }},
        {F::Signalling, "2tone 9", [](auto& r) { return r.SignalType == 2 && r.TwoToneNo == 9; }},
        {F::Signalling, "5tone 7", [](auto& r) { return r.SignalType == 3 && r.FiveToneNo == 7; }},
        {F::ScanSkip, "e1756", [](auto& r) { return r.ScanSkip == 1; }},
        {F::ExtraDisplay, "E1214", [](auto& r) { return r.ExtraDisplay == 4; }},
        {F::BusyLock, "Busy", [](auto& r) { return r.BusyLock == 2; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        ASSERT_EQ(Edit(5, {{k.field, k.text}}).error, FieldError::None);
        EXPECT_TRUE(k.holds(Ch(5)));
        // What the field shows reads back as the same value.
        const std::string shown = ChannelFieldText(Ch(5), k.field, env);
        const ChannelRecord before = Ch(5);
        ASSERT_EQ(Edit(5, {{k.field, shown}}).error, FieldError::None) << shown;
        EXPECT_EQ(Ch(5), before) << shown;
    }
    // Entries the lists do not offer: an entry not in use, a signalling type switched off.
    EXPECT_EQ(Edit(5, {{F::Signalling, "2tone 4"}}).error, FieldError::NotChoice);
    // Choices() reads flags on the next Edit, so switching DTMF off removes every DTMF entry from
    // the list.
    flags.Dtmf = 0;
    EXPECT_EQ(Edit(5, {{F::Signalling, "DTMF M1"}}).error, FieldError::NotChoice);
}

// The squelch modes each row of the table offers, and what a choice does to a stored mode.
TEST_F(ChannelEditTest, SquelchModesFollowTonesSignallingAndReverse) {
    struct Case {
        int toneA, toneB, signal;
        bool reverse;
        std::vector<int> offered;
    };
    // Each case is tone A type, tone B type, signal type, reverse, then the offered modes; with
    // only tone A and reverse on, only mode 0 is offered, while tone B with signalling offers all
    // five.
    const Case cases[] = {
        {0, 0, 0, false, {0}},          {0, 0, 1, false, {0, 2}},       {1, 0, 0, false, {0, 1}},
        {2, 0, 3, false, {0, 1, 2, 3, 4}}, {1, 0, 0, true, {0}},        {0, 2, 2, true, {0, 1, 2, 3, 4}},
    };
    for (const Case& k : cases) {
        ChannelForm f = LoadChannelForm(c.Channels, 5, Choices(), env);
        ChooseToneType(f, Tone::A, k.toneA);
        ChooseToneType(f, Tone::B, k.toneB);
        ChooseSignalType(f, k.signal, Choices());
        SetReverse(f, k.reverse);
        EXPECT_EQ(OfferedSquelchModes(f), k.offered);
    }
    // Stored mode 4 with tone A and DTMF signalling; removing the signalling leaves the list {0,
    // 1}, so 4 is replaced by the first entry.
    Add(5, "014500000", [](ChannelRecord& ch) {
        ch.ToneAType = 1;
        ch.SignalType = 1;
        ch.SquelchMode = 4;
    });
    ASSERT_EQ(Edit(5, {{F::Signalling, "E1206"}}).error, FieldError::None);
    EXPECT_EQ(Ch(5).SquelchMode, 0);  // {0, 1} no longer offers 4
    Edit(5, {{F::SquelchMode, "E1785"}});
    EXPECT_EQ(Ch(5).SquelchMode, 1);
    // Switching tone A from CTCSS to DCS still leaves a tone, so the offered list keeps mode 1.
    Edit(5, {{F::ToneA, "D023N"}});
    EXPECT_EQ(Ch(5).SquelchMode, 1);  // still a tone: kept
    EXPECT_EQ(Edit(5, {{F::SquelchMode, "E1788"}}).error, FieldError::NotChoice);
    // A stored mode the list does not offer shows as the first, and stays while untouched.
    c.Channels.Records[FindChannel(c.Channels, 5)].SquelchMode = 3;
    Edit(5, {{F::Name, "X"}});
    EXPECT_EQ(Ch(5).SquelchMode, 3);
}

// What the user did not touch keeps its stored value, whichever path edits the channel.
TEST_F(ChannelEditTest, UntouchedFieldsKeepTheirStoredValues) {
    // All signalling kinds off: the values SetValuesTheListsCannotShow stores cannot appear in the
    // lists, and an edit of another field must still keep them.
    flags = {};  // a radio without DTMF, 2-Tone and 5-Tone
    struct Case {
        const char* what;
        std::vector<FieldText> typed;
        std::function<void(ChannelRecord&)> changed;  // what the typed texts change
    };
    const Case cases[] = {
        {"rename", {{F::Name, "NEW"}}, [](ChannelRecord& w) { w.Name.Assign("NEW"); }},
        {"step", {{F::Step, "10KHz"}}, [](ChannelRecord& w) { w.StepIndex = 2; }},
        {"tone B", {{F::ToneB, "D023N"}}, [](ChannelRecord& w) { w.ToneBType = 2, w.ToneBDcs = 19; }},
        {"scan skip", {{F::ScanSkip, "E1756"}}, [](ChannelRecord& w) { w.ScanSkip = 1; }},
        {"the same receive frequency", {{F::RxFreq, "146.52010"}}, [](ChannelRecord&) {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Count is reset so Add appends a fresh channel 5 for each case.
        c.Channels.Count = 0;
        Add(5, "014500000", test::SetValuesTheListsCannotShow);
        ChannelRecord want = Ch(5);
        // want is the stored record with only the typed change applied; the last case changes
        // nothing, so its typed frequency must leave the record equal.
        k.changed(want);
        ASSERT_EQ(Edit(5, k.typed).store.kind, ChannelStore::Write);
        EXPECT_EQ(Ch(5), want);
    }
    EXPECT_TRUE(prompt.asked.empty());
    // A choice still runs its rules on the stored values: no tone any more leaves only the
    // squelch modes of signalling.
    Edit(5, {{F::ToneA, "E1206"}});
    EXPECT_EQ(Ch(5).SignalType, 2);
    EXPECT_EQ(Ch(5).SquelchMode, 0);
}

// A receive frequency given as text (the grid, a paste) keeps the channel's shift and offset;
// a transmit frequency given with it makes the split.
TEST_F(ChannelEditTest, NewReceiveFrequencyKeepsShiftAndOffset) {
    struct Case {
        const char* what;
        std::int16_t shift;
        const char* offset;
        std::vector<FieldText> typed;
        std::int16_t wantShift;
        const char* wantRx;
        const char* wantOffset;
        std::vector<std::string> messages;
    };
    // Each case starts from 146.52 MHz with the given shift and offset. Near the edge: 173.9 + 0.6
    // = 174.5 is past 174, so the offset shrinks to 0.1 ("000010000") with a warning. A split:
    // 146.6 receive and 146.52 transmit give shift 1 and offset 0.08 ("000008000"), whichever
    // field comes first.
    const Case cases[] = {
        {"simplex stays simplex", 0, "000000000", {{F::RxFreq, "146.6"}}, 0, "014660000", "000000000", {}},
        {"simplex keeps a stored offset", 0, "000500000", {{F::RxFreq, "146.6"}}, 0, "014660000", "000500000", {}},
        {"repeater keeps its offset", 1, "000060000", {{F::RxFreq, "146.94"}}, 1, "014694000", "000060000", {}},
        {"plus shift near the band edge", 2, "000060000", {{F::RxFreq, "173.9"}}, 2, "017390000", "000010000",
         {"E2001"}},
        {"receive and transmit: a split", 0, "000000000", {{F::RxFreq, "146.6"}, {F::TxFreq, "146.52"}}, 1,
         "014660000", "000008000", {}},
        {"transmit given first", 0, "000000000", {{F::TxFreq, "146.52"}, {F::RxFreq, "146.6"}}, 1, "014660000",
         "000008000", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c.Channels.Count = 0;
        // Messages are cleared per case because each case compares the full list of prompts.
        prompt.asked.clear();
        Add(5, "014652000", [&](ChannelRecord& ch) {
            ch.ShiftDir = k.shift;
            ch.OffsetFreq.Assign(k.offset);
        });
        ASSERT_EQ(Edit(5, k.typed).store.kind, ChannelStore::Write);
        EXPECT_EQ(Ch(5).RxFreq.Raw(), k.wantRx);
        EXPECT_EQ(Ch(5).ShiftDir, k.wantShift);
        EXPECT_EQ(Ch(5).OffsetFreq.Raw(), k.wantOffset);
        EXPECT_EQ(prompt.Texts(), k.messages);
    }
}

// Texts for an empty channel without a receive frequency would be lost: they are refused.
TEST_F(ChannelEditTest, AnEmptyChannelTakesItsReceiveFrequencyFirst) {
    struct Case {
        std::vector<FieldText> typed;
        FieldError error;
        F badField;
        ChannelStore::Kind kind;
    };
    const Case cases[] = {
        {{{F::Name, "ABC"}}, FieldError::NoChannel, F::Name, ChannelStore::Nothing},
        {{{F::ToneA, "88.5"}}, FieldError::NoChannel, F::ToneA, ChannelStore::Nothing},
        {{{F::RxFreq, ""}, {F::Name, ""}}, FieldError::None, F::RxFreq, ChannelStore::Nothing},
        {{{F::RxFreq, "145"}, {F::Name, "ABC"}}, FieldError::None, F::RxFreq, ChannelStore::Write},
    };
    for (const Case& k : cases) {
        // EditChannel is called directly so nothing is applied and channel 5 stays empty for every
        // case.
        const ChannelEdit e = EditChannel(c, 5, k.typed, Choices(), env);
        EXPECT_EQ(e.error, k.error);
        if (k.error != FieldError::None) {
            EXPECT_EQ(e.badField, k.badField);
        }
        EXPECT_EQ(e.store.kind, k.kind);
    }
    // A paste names the row, the channel and the column.
    std::vector<RowsProblem> problems;
    // The header names the columns; the rows go to channels 10 and 11, and row "B" has an empty
    // receive frequency on a channel that does not exist.
    const auto rows = ReadPastedRows("E1103\tE1101\nA\t145\nB\t\n", 10, 1, text, problems);
    ASSERT_TRUE(problems.empty());
    // One bad row makes ResolveRowEdits return no store at all, so channel 10 is not written
    // either.
    EXPECT_TRUE(ResolveRowEdits(c, rows, Choices(), env, problems).empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].no, 11);
    // textColumn counts from 1 within the pasted line, so 1 is the name cell, the first column of
    // that row.
    EXPECT_EQ(problems[0].textColumn, 1);
    EXPECT_EQ(ProblemLines(problems, text), std::vector<std::string>{"E9211"});
    EXPECT_EQ(FieldErrorKey(problems[0].error), txt::kFieldErrorNoChannel);
}

TEST_F(ChannelEditTest, ExclusiveChoices) {
    Add(5, "014500000", [](ChannelRecord& ch) { ch.DtmfPttId = 1; });
    // Choosing a 5-Tone PTT ID mode clears the DTMF PTT ID; choosing the DTMF list's first entry
    // (E1755) clears nothing.
    Edit(5, {{F::FiveTonePttId, "E1766"}});
    EXPECT_EQ(Ch(5).FiveTonePttId, 2);
    EXPECT_EQ(Ch(5).DtmfPttId, 0);
    Edit(5, {{F::DtmfPttId, "E1755"}});  // the first mode resets nothing
    EXPECT_EQ(Ch(5).FiveTonePttId, 2);
    // Reverse and Talkaround exclude each other: turning Talkaround on clears Reverse.
    Edit(5, {{F::Reverse, "E1756"}});
    Edit(5, {{F::Talkaround, "E1756"}});
    EXPECT_EQ(Ch(5).Talkaround, 1);
    EXPECT_EQ(Ch(5).Reverse, 0);
}

TEST_F(ChannelEditTest, ChannelReferencesAreRepairedAfterEachEdit) {
    Add(5, "014500000");
    Add(9, "014500000");
    c.Record.Scan.Priority1Channel = 9;
    c.Record.Scan.Priority2Channel = 5;
    c.Record.Alert.EmergencyChannel = 9;
    // Deleting channel 9 moves each reference that named it to channel 5, the only other channel
    // added; Priority2 already named 5.
    Edit(9, {{F::RxFreq, ""}});
    EXPECT_EQ(c.Record.Scan.Priority1Channel, 5);
    EXPECT_EQ(c.Record.Scan.Priority2Channel, 5);
    EXPECT_EQ(c.Record.Alert.EmergencyChannel, 5);
}

// ---- Rows of text ----

TEST(TabText, SpreadsheetQuotingAndLineEnds) {
    // One quoted cell may hold a tab or a newline, a doubled quote is one quote, and a cell with
    // text after its closing quote ("q"z) is kept as written. The blank line gives a row with one
    // empty cell; the final newline adds no row.
    const TextRows rows = ParseTabText("a\tb\r\n\"x\ty\"\t\"say \"\"hi\"\"\"\n\"two\nlines\"\t\"q\"z\n\n");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"x\ty", "say \"hi\""}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"two\nlines", "\"q\"z"}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{""}));
    // TabText quotes what needs it, so parsing its output gives back the same cells, the empty
    // last cell included.
    const TextRows back = ParseTabText(TabText({{"a", "x\ty"}, {"say \"hi\"", ""}}));
    EXPECT_EQ(back, (TextRows{{"a", "x\ty"}, {"say \"hi\"", ""}}));
}

TEST_F(ChannelEditTest, CopiedRowsPasteBackAsTheSameChannels) {
    Add(3, "014500000", [](ChannelRecord& ch) {
        ch.Name.Assign("HOME");
        ch.ShiftDir = 1;
        ch.OffsetFreq.Assign("000060000");
        ch.ToneAType = 2;
        ch.ToneADcs = 19;
        ch.ToneAInvert = 1;
        ch.SignalType = 2;
        ch.TwoToneNo = 9;
        ch.SquelchMode = 3;
        ch.TxPower = 2;
        ch.ScanSkip = 1;
        ch.PttIdCode.Assign("04711");
    });
    Add(4, "014612500", [](ChannelRecord& ch) { ch.Bandwidth = 1; });
    // Copying channels 3, 4 and 5 gives three rows; channel 5 does not exist, so its row is empty.
    const std::string text = TabText(ChannelRows(c.Channels, {3, 4, 5}, env));
    std::vector<RowsProblem> problems;
    // Pasted from channel 20, the rows land on 20, 21 and 22, i.e. old number + 17.
    const auto rows = ReadPastedRows(text, 20, 1, this->text, problems);
    ASSERT_TRUE(problems.empty());
    ASSERT_EQ(rows.size(), 3u);
    const auto stores = ResolveRowEdits(c, rows, Choices(), env, problems);
    ASSERT_TRUE(problems.empty());
    EXPECT_EQ(ApplyChannelStores(c, stores), 2);  // channel 22 stays empty
    for (int no : {3, 4}) {
        ChannelRecord want = Ch(no);
        want.ChannelNo = static_cast<std::int16_t>(no + 17);
        // A new channel's signalling lists show, and store, their first entries in use.
        if (no == 4) want.TwoToneNo = 5;
        want.FiveToneNo = 7;
        EXPECT_EQ(Ch(no + 17), want) << no;
    }
    EXPECT_FALSE(ChannelExists(c.Channels, 22));
}

TEST_F(ChannelEditTest, PastedTextWithoutHeaderFollowsTheShownColumns) {
    std::vector<RowsProblem> problems;
    // From the name column on: name, step, bandwidth, tone A (the hidden columns skipped).
    const auto rows = ReadPastedRows("A1\t10KHz\t12.5K\t88.5\nB2\t\t\t\n", 7, 3, text, problems);
    ASSERT_TRUE(problems.empty());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].no, 7);
    ASSERT_EQ(rows[0].fields.size(), 4u);
    EXPECT_EQ(rows[0].fields[3].field, F::ToneA);
    // Row B2 has only its name: empty cells of list columns add no field.
    EXPECT_EQ(rows[1].fields.size(), 1u);  // empty list cells leave their fields

    // Seven cells from column 5 run past the last column.
    ReadPastedRows("1\t2\t3\t4\t5\t6\t7\n", 7, 5, text, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, RowsProblem::TooManyColumns);
    problems.clear();
    // Three rows from 198 would need channels 198, 199 and 200; only one problem is reported.
    ReadPastedRows("145\n146\n147\n", 198, 1, text, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, RowsProblem::TooManyRows);
    EXPECT_EQ(ProblemLines(problems, text), std::vector<std::string>{"E9216"});
}

// Rows copied in the other language: the header names the columns, and the list texts of
// that language are taken as the same entries.
TEST_F(ChannelEditTest, HeaderRowInEitherLanguage) {
    // A second lookup standing for the other language: its texts are "C" plus the key.
    const TextLookup chinese = [](int key) { return "C" + std::to_string(key); };
    const std::string pasted =
        "C3006\tC1101\tC1103\tC1109\tC1107 C1112\tC1111\n"
        "3\t145\tABC\tC1205\tC1206\tC1756\n";
    std::vector<RowsProblem> problems;
    // Passing both lookups lets the first line be matched as a header in either language; the one
    // row goes to channel 7, the given first number, not to the "3" in its first cell.
    const auto rows = ReadPastedRows(pasted, 7, 1, text, problems, {text, chinese});
    ASSERT_TRUE(problems.empty());
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(ResolveRowEdits(c, rows, Choices(), env, problems).size() == 1 && problems.empty());
    // ResolveRowEdits is called again only to get the stores applied; the line above already
    // checked one store and no problem.
    ApplyChannelStores(c, ResolveRowEdits(c, rows, Choices(), env, problems));
    EXPECT_EQ(Ch(7).RxFreq.Raw(), "014500000");
    EXPECT_EQ(Ch(7).Name.Raw(), "ABC    ");
    // The list texts of the other language select the same entries: C1205 gives power 2 and C1756
    // scan skip 1, as E1205 and E1756 do.
    EXPECT_EQ(Ch(7).TxPower, 2);
    EXPECT_EQ(Ch(7).ToneAType, 0);
    EXPECT_EQ(Ch(7).ScanSkip, 1);
    // Only the languages given name columns: otherwise the first line is data.
    const auto asData = ReadPastedRows(pasted, 7, 1, text, problems);
    ASSERT_EQ(asData.size(), 2u);
    EXPECT_EQ(asData[0].fields[0].text, "C3006");
}

TEST_F(ChannelEditTest, BadCellsAreNamedAndNothingIsResolved) {
    std::vector<RowsProblem> problems;
    const std::string pasted =
        "E1101\tE1103\tE1104\tNotes\n"
        "145.0\tA\t5KHz\n";
    // An unknown header cell is named by its 1-based column and its text; the lowercase "e1103"
    // header below is still recognised.
    ReadPastedRows(pasted, 1, 1, text, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, RowsProblem::UnknownColumn);
    EXPECT_EQ(problems[0].textColumn, 4);
    EXPECT_EQ(problems[0].text, "Notes");

    problems.clear();
    const auto rows = ReadPastedRows("e1103\tE1101\nA\t145\nB\t14x\nC\t146\nD\t147\n", 10, 1, text, problems);
    ASSERT_TRUE(problems.empty());
    const auto stores = ResolveRowEdits(c, rows, Choices(), env, problems);
    EXPECT_TRUE(stores.empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].textRow, 3);
    EXPECT_EQ(problems[0].textColumn, 2);
    EXPECT_EQ(problems[0].no, 11);
    EXPECT_EQ(problems[0].field, F::RxFreq);
    EXPECT_EQ(problems[0].error, FieldError::Character);
    // Key 9211 formats a problem as row, channel, column caption, then the quoted cell text
    // followed by the error's own text, key 9212 for a bad character.
    EXPECT_EQ(ProblemLines(problems, [](int key) { return key == 9211 ? std::string("%1|%2|%3|%4") : "E" + std::to_string(key); }),
              std::vector<std::string>{"3|11|E1101|\"14x\" E9212"});
    EXPECT_TRUE(prompt.asked.empty());
}

}  // namespace pq
