/*
 * Shared by the dialog tests and the grid tests, so both ways of editing are held to the same
 * results. ChannelCases gives, for each case, the channel number, an optional setup run on the
 * configuration before the edit, the field texts to type in order, and a check that compares the
 * configuration before and after and looks at the messages asked. PrepareCase switches on the
 * three signalling flags and applies the setup; RunInDialog then opens FrmCHEdit on the channel,
 * types each text through TypeIntoDialog and clicks OK. TypeIntoDialog maps each field to its
 * widget and enters the text by key clicks, checkbox clicks or list picks that emit activated, as
 * a user would.
 */
#pragma once
// One table of channel edits, typed into the channel dialog or into the channel grid, and
// what each must store. The texts are the fake language's ("E<key>").
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "main_fixture.h"
#include "support/channel_samples.h"
#include "lang/text_keys.h"
#include "ui/dialogs/frm_ch_edit.h"

namespace pq::test {

struct ChannelCase {
    const char* name;
    // The channel number the edit opens, which also picks the grid row.
    int no;
    // May be empty; PrepareCase then adds nothing.
    std::function<void(Configuration&)> setup;
    std::vector<FieldText> typed;  // in the order typed
    // The result; `before` is the configuration the edit started from.
    std::function<void(const Configuration& before, const Configuration& after, const FakePrompt& prompt)> check;
};

// Returns nullptr when the channel is absent; the pointer goes into c's records, so it lasts only
// while c is not changed.
inline const ChannelRecord* FindIn(const Configuration& c, int no) {
    const int i = FindChannel(c.Channels, no);
    return i < 0 ? nullptr : &c.Channels.Records[i];
}

// Starts from BlankChannel, marks it in use and sets the receive frequency in its stored form;
// more, when given, adjusts the record before it is appended.
inline void AddTo(Configuration& c, int no, const char* rx, const std::function<void(ChannelRecord&)>& more = {}) {
    ChannelRecord ch = BlankChannel(static_cast<std::int16_t>(no));
    ch.InUse = 1;
    ch.RxFreq.Assign(rx);
    if (more) more(ch);
    AppendChannel(c.Channels, ch);
}

inline std::vector<ChannelCase> ChannelCases() {
    using F = ChannelField;
    // Builds a check for a channel on 145.000 receive: typed "145.000" is stored as "014500000",
    // and with transmit "144.400" the difference 0.600 is stored as "000060000" in the same
    // nine-digit form, with shift 1.
    auto shiftAndOffset = [](int no, std::int16_t shift, const char* offset) {
        return [=](const Configuration&, const Configuration& a, const FakePrompt&) {
            const ChannelRecord* ch = FindIn(a, no);
            QVERIFY(ch);
            QCOMPARE(ch->RxFreq.Raw(), std::string("014500000"));
            QCOMPARE(ch->ShiftDir, shift);
            QCOMPARE(ch->OffsetFreq.Raw(), std::string(offset));
            QCOMPARE(ch->InUse, std::int16_t(1));
        };
    };
    return {
        {"empty channel, empty receive frequency", 5, {}, {{F::RxFreq, ""}},
         [](const Configuration& b, const Configuration& a, const FakePrompt&) {
             // An empty receive frequency on an empty channel adds nothing: the count stays the
             // same and no record exists.
             QCOMPARE(a.Channels.Count, b.Channels.Count);
             QVERIFY(!FindIn(a, 5));
         }},
        {"receive 145.000, transmit 144.400", 5, {}, {{F::RxFreq, "145.000"}, {F::TxFreq, "144.400"}},
         shiftAndOffset(5, 1, "000060000")},
        {"receive 145.000, no transmit", 5, {}, {{F::RxFreq, "145.000"}}, shiftAndOffset(5, 0, "000000000")},
        {"transmit cleared on a shifted channel", 6,
         [](Configuration& c) {
             AddTo(c, 6, "014500000", [](ChannelRecord& ch) {
                 ch.ShiftDir = 2;
                 ch.OffsetFreq.Assign("000500000");
             });
         },
         {{F::TxFreq, ""}}, shiftAndOffset(6, 0, "000000000")},
        {"PTT ID code 12", 6, [](Configuration& c) { AddTo(c, 6, "014500000"); }, {{F::PttIdCode, "12"}},
         [](const Configuration&, const Configuration& a, const FakePrompt&) {
             // The typed "12" is stored padded to five digits with leading zeros.
             QCOMPARE(FindIn(a, 6)->PttIdCode.Raw(), std::string("00012"));
         }},
        {"5-Tone PTT-ID mode 2 resets DTMF PTT-ID", 7,
         [](Configuration& c) { AddTo(c, 7, "014500000", [](ChannelRecord& ch) { ch.DtmfPttId = 1; }); },
         {{F::FiveTonePttId, "E1766"}},
         [](const Configuration&, const Configuration& a, const FakePrompt&) {
             // Choosing mode E1766 sets the 5-Tone PTT-ID to 2 and clears a DTMF PTT-ID that was
             // on.
             QCOMPARE(FindIn(a, 7)->FiveTonePttId, std::int16_t(2));
             QCOMPARE(FindIn(a, 7)->DtmfPttId, std::int16_t(0));
         }},
        {"editing keeps PttId, SignalRelation and reserved words", 8,
         [](Configuration& c) { AddTo(c, 8, "014500000", SetFieldsNoControlCarries); }, {{F::Name, "NEWNAME"}},
         [](const Configuration& b, const Configuration& a, const FakePrompt&) {
             // The record before the edit with only the name changed; whole-record equality shows
             // that every other field was kept.
             ChannelRecord want = *FindIn(b, 8);
             want.Name.Assign("NEWNAME");
             QVERIFY(*FindIn(a, 8) == want);
         }},
        {"adding sets them to 0", 9, {}, {{F::RxFreq, "146.5"}},
         [](const Configuration&, const Configuration& a, const FakePrompt&) {
             // A new channel gets zero in each of these fields, whatever BlankChannel leaves
             // there.
             const ChannelRecord* n = FindIn(a, 9);
             QVERIFY(n);
             QCOMPARE(n->RxFreq.Raw(), std::string("014650000"));
             for (std::int16_t v : {n->PttId, n->SignalRelation, n->Spare64, n->Spare68, n->Spare70, n->Spare80,
                                    n->Spare84, n->Spare100, n->RadioByte27, n->Scrambler})
                 QCOMPARE(v, std::int16_t(0));
         }},
        {"out of band: pulled to the edge with text 2001", 10, {}, {{F::RxFreq, "175"}, {F::TxFreq, "180"}},
         [](const Configuration&, const Configuration& a, const FakePrompt& p) {
             // Both frequencies are out of band: receive 175 is pulled to "017400000", no shift
             // remains, and E2001 is shown once for each frequency.
             QCOMPARE(FindIn(a, 10)->RxFreq.Raw(), std::string("017400000"));
             QCOMPARE(FindIn(a, 10)->ShiftDir, std::int16_t(0));
             QCOMPARE(p.Texts(), (std::vector<std::string>{"E2001", "E2001"}));
         }},
        {"no tone any more: the squelch mode falls back", 11,
         [](Configuration& c) {
             AddTo(c, 11, "014500000", [](ChannelRecord& ch) {
                 ch.ToneAType = 1;
                 ch.SignalType = 1;
                 ch.SquelchMode = 4;
             });
         },
         {{F::ToneA, "E1206"}},
         [](const Configuration&, const Configuration& a, const FakePrompt&) {
             // Turning tone A off clears its type and takes squelch mode 4 back to 0.
             QCOMPARE(FindIn(a, 11)->ToneAType, std::int16_t(0));
             QCOMPARE(FindIn(a, 11)->SquelchMode, std::int16_t(0));
         }},
        {"DCS 023 inverted on tone B, CTCSS 88.5 on tone A", 12,
         [](Configuration& c) { AddTo(c, 12, "014500000"); }, {{F::ToneA, "88.5"}, {F::ToneB, "D023I"}},
         [](const Configuration&, const Configuration& a, const FakePrompt&) {
             // "88.5" on tone A is stored as CTCSS entry 9; "D023I" on tone B is stored as DCS
             // entry 19 with invert set.
             const ChannelRecord* ch = FindIn(a, 12);
             QCOMPARE(ch->ToneAType, std::int16_t(1));
             QCOMPARE(ch->ToneACtcss, std::int16_t(9));
             QCOMPARE(ch->ToneBType, std::int16_t(2));
             QCOMPARE(ch->ToneBDcs, std::int16_t(19));
             QCOMPARE(ch->ToneBInvert, std::int16_t(1));
         }},
        {"signalling DTMF M3, step and bandwidth", 13, [](Configuration& c) { AddTo(c, 13, "014500000"); },
         {{F::Step, "12.5KHz"}, {F::Bandwidth, "12.5K"}, {F::Signalling, "DTMF M3"}},
         [](const Configuration&, const Configuration& a, const FakePrompt&) {
             // "DTMF M3" is stored as signalling type 1 with code number 2, one below the shown
             // M3.
             const ChannelRecord* ch = FindIn(a, 13);
             QCOMPARE(ch->SignalType, std::int16_t(1));
             QCOMPARE(ch->DtmfCodeNo, std::int16_t(2));
             QCOMPARE(ch->StepIndex, std::int16_t(3));
             QCOMPARE(ch->Bandwidth, std::int16_t(1));
         }},
        {"receive frequency cleared: the channel goes", 14, [](Configuration& c) { AddTo(c, 14, "014500000"); },
         {{F::RxFreq, ""}},
         [](const Configuration& b, const Configuration& a, const FakePrompt&) {
             // Clearing the receive frequency of an existing channel removes the record, so the
             // count drops by one.
             QVERIFY(!FindIn(a, 14));
             QCOMPARE(a.Channels.Count, std::int16_t(b.Channels.Count - 1));
         }},
    };
}

// ---- Typing into the dialog ----

inline void ReplaceText(QLineEdit* e, const std::string& text) {
    // Selecting all and pressing Delete empties the box through its own key handling before the
    // new text is typed key by key.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, QString::fromStdString(text));
}

// The user's pick of the entry with this text.
inline void PickText(KitComboBox* box, const QString& text) {
    // MatchFixedString compares the whole text without regard to case; a failed QVERIFY2 leaves
    // only this helper, and the failure is still recorded.
    const int i = box->findText(text, Qt::MatchFixedString);
    QVERIFY2(i >= 0, qPrintable(box->objectName() + ": no entry " + text));
    box->setCurrentIndex(i);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so it
    // is emitted here to reach the dialog's handlers.
    emit box->activated(i);
}

inline void SetCheck(QCheckBox* c, bool on) {
    // Clicks only when the state differs, so the box ends in the wanted state and its click
    // signals fire as for a user.
    if (c->isChecked() != on) c->click();
}

inline void TypeIntoDialog(FrmCHEdit& d, const FieldText& ft) {
    using F = ChannelField;
    const QString t = QString::fromStdString(ft.text);
    auto tone = [&](KitComboBox* type, KitComboBox* ctcss, KitComboBox* dcs, QCheckBox* invert) {
        // "E1206" is an entry of the type list itself; a text starting with 'D' is a DCS code such
        // as "D023I": type DCS, code "023", invert on for a trailing 'I'; anything else is a CTCSS
        // value.
        if (t == "E1206") return PickText(type, t);
        if (t.startsWith('D')) {
            PickText(type, "DCS");
            PickText(dcs, t.mid(1, 3));
            SetCheck(invert, t.endsWith('I'));
            return;
        }
        PickText(type, "CTCSS");
        PickText(ctcss, t);
    };
    switch (ft.field) {
        case F::RxFreq: return ReplaceText(d.Text1[0], ft.text);
        case F::TxFreq: return ReplaceText(d.Text1[10], ft.text);
        case F::PttIdCode: return ReplaceText(d.Text2, ft.text);
        case F::Name:
            // The name goes into seven one-character boxes, Text1[2] to Text1[8]; each is emptied
            // and gets one character, so a longer name is cut to seven.
            for (int i = 0; i < 7; ++i) {
                d.Text1[2 + i]->clear();
                if (i < t.size()) QTest::keyClick(d.Text1[2 + i], t.at(i).toLatin1());
            }
            return;
        case F::Step: return PickText(d.Combo1[0], t);
        case F::Bandwidth: return PickText(d.Combo1[1], t.endsWith('K') ? t + "Hz" : t);  // the grid's "12.5K"
        case F::Power: return PickText(d.Combo1[2], t);
        case F::Relation: return PickText(d.Combo1[3], t);
        case F::ToneA: return tone(d.Combo1[5], d.Combo3[0], d.Combo3[2], d.Check2[0]);
        case F::ToneB: return tone(d.Combo1[10], d.Combo3[1], d.Combo3[3], d.Check2[1]);
        // The mode prefix and its space are stripped to leave the code entry: "DTMF M3" picks "M3"
        // from the DTMF code list.
        case F::Signalling:
            if (t == "E1206") return PickText(d.Combo1[4], t);
            if (t.startsWith("DTMF")) return PickText(d.Combo1[4], "DTMF"), PickText(d.Combo4[0], t.mid(5));
            if (t.startsWith("2tone")) return PickText(d.Combo1[4], "2Tone"), PickText(d.Combo4[1], t.mid(6));
            return PickText(d.Combo1[4], "5Tone"), PickText(d.Combo4[2], t.mid(6));
        // Each checkbox is set on only when the text is "E1756"; any other text turns it off.
        case F::ScanSkip: return SetCheck(d.Check6, t == "E1756");
        case F::TxInhibit: return SetCheck(d.Check1, t == "E1756");
        case F::Reverse: return SetCheck(d.Check4[0], t == "E1756");
        case F::Talkaround: return SetCheck(d.Check4[1], t == "E1756");
        case F::Compander: return SetCheck(d.Check5, t == "E1756");
        case F::PttIdDecode: return SetCheck(d.Check7, t == "E1756");
        case F::BusyLock: return PickText(d.Combo1[13], t);
        case F::DtmfPttId: return PickText(d.Combo1[7], t);
        case F::FiveTonePttId: return PickText(d.Combo1[8], t);
        case F::ExtraDisplay: return PickText(d.Combo1[12], t);
        case F::SquelchMode: return PickText(d.Combo1[9], t);
    }
}

// The fixture every case starts from: signalling switched on, the case's channels added.
inline void PrepareCase(MainFixture& f, const ChannelCase& k) {
    // Signalling features are on for every case, so the signalling widgets and lists exist in the
    // dialog and grid.
    f.flags.Dtmf = f.flags.TwoTone = f.flags.FiveTone = 1;
    if (k.setup) f.Setup(k.setup);
}

// Runs a case through the dialog: opened on the channel, typed, OK.
inline void RunInDialog(MainFixture& f, const ChannelCase& k) {
    // No parent window; the record is only stored when OK is clicked, after every text was typed.
    FrmCHEdit d(f.ctx, nullptr, k.no);
    for (const FieldText& ft : k.typed) TypeIntoDialog(d, ft);
    d.CommandOK->click();
}

}  // namespace pq::test
