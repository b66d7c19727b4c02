// The channel edit dialog driven through its controls: the table of channel cases, the
// enabling and list rules, the keys, OK's refusals, the report's rows, the entries from the
// main window and screenshots in both languages.
#include <QApplication>
#include <QAction>
#include <QLabel>
#include <QScreen>
#include <QTableView>
#include <memory>

#include "channel_cases.h"
#include "modal.h"
#include "shots.h"
#include "ui/grid_model.h"

using namespace pq;
using namespace pq::test;

class FrmCHEditTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFixture> f;

    // Builds the dialog on channel no with the fixture's context and no parent, then shows it and
    // makes it the active window. It returns nullptr when activation times out, so each caller's
    // QVERIFY(d) fails at once instead of sending keys to a window without focus. The focus checks
    // with QApplication::focusWidget depend on this.
    std::unique_ptr<FrmCHEdit> Open(int no) {
        auto d = std::make_unique<FrmCHEdit>(f->ctx, nullptr, no);
        d->show();
        QApplication::setActiveWindow(d.get());
        if (!QTest::qWaitForWindowActive(d.get())) return nullptr;
        return d;
    }
    // Collects the item texts in list order. Comparing them as a QStringList therefore checks both
    // the order and the count of entries.
    static QStringList Entries(const QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }

private slots:
    // The three feature flags are switched on so that the DTMF, two-tone and 5-Tone entries appear
    // in the lists. Tests that replace f inside a loop must set the flags again;
    // untouchedFieldsKeepTheirStoredValues deliberately leaves them off.
    void init() {
        f = std::make_unique<MainFixture>();
        f->flags.Dtmf = f->flags.TwoTone = f->flags.FiveTone = 1;
    }
    void cleanup() { f.reset(); }

    // Each case gets a fresh fixture, so no history or channel from an earlier case leaks into the
    // next. The configuration before the case is kept as a copy so the case's own check can
    // compare it with the result.
    void casesThroughTheDialog() {
        for (const ChannelCase& k : ChannelCases()) {
            f = std::make_unique<MainFixture>();
            PrepareCase(*f, k);
            const Configuration before = f->doc.Working();
            RunInDialog(*f, k);
            k.check(before, f->doc.Working(), f->prompt);
            // QCOMPARE and QVERIFY inside k.check only return from that helper, so the loop has to
            // ask whether the test failed and stop here. QFAIL with the case name shows which row
            // of the table broke.
            if (QTest::currentTestFailed()) QFAIL(k.name);
            // One OK, one undo step (none when nothing changed).
            if (!SameConfiguration(before, f->doc.Working())) {
                QCOMPARE(f->doc.UndoName().key, int(txt::kStepEditChannel));
                // After one Undo the configuration must equal the copy taken before the case, and
                // CanUndo must be false. That proves OK pushed a single step rather than one per
                // field.
                f->doc.Undo();
                QVERIFY2(SameConfiguration(before, f->doc.Working()), k.name);
                QVERIFY2(!f->doc.CanUndo(), k.name);
            }
        }
    }

    // Channel 5 was never added, so the dialog opens blank. Typing a single digit into the receive
    // box enables the transmit box, the tone list, the name boxes and the scan-skip check.
    // Backspace disables them again, so enabling follows the box's text live, not only at load.
    void emptyChannelOpensBlankAndDisabled() {
        auto d = Open(5);
        QVERIFY(d);
        QCOMPARE(d->Text1[0]->text(), QString());
        QCOMPARE(d->Text1[10]->text(), QString());
        QVERIFY(!d->Text1[10]->isEnabled());
        QVERIFY(!d->Combo1[5]->isEnabled());
        QVERIFY(!d->Text1[2]->isEnabled());
        QVERIFY(!d->Check6->isEnabled());
        QTest::keyClicks(d->Text1[0], "1");
        QVERIFY(d->Text1[10]->isEnabled());
        QVERIFY(d->Combo1[5]->isEnabled());
        QVERIFY(d->Text1[2]->isEnabled());
        QVERIFY(d->Check6->isEnabled());
        QVERIFY(d->Text2->isEnabled());
        QTest::keyClick(d->Text1[0], Qt::Key_Backspace);
        QVERIFY(!d->Combo1[5]->isEnabled());
    }

    void keysOfTheBoxes() {
        f->AddChannel(5, "014500000");
        auto d = Open(5);
        QVERIFY(d);
        // One character per name box, then the next box.
        d->Text1[2]->setFocus();
        // The name boxes hold one character each. Typing 'A' fills Text1[2] and moves the focus to
        // Text1[3] without a Tab.
        QTest::keyClick(d->Text1[2], 'A');
        QCOMPARE(d->Text1[2]->text(), QString("A"));
        QCOMPARE(QApplication::focusWidget(), d->Text1[3]);
        // Backslash and tilde are refused by the box's key filter. The box stays empty and keeps
        // the focus, because nothing was accepted to move on from.
        QTest::keyClick(d->Text1[3], '\\');
        QTest::keyClick(d->Text1[3], '~');
        QCOMPARE(d->Text1[3]->text(), QString());
        QCOMPARE(QApplication::focusWidget(), d->Text1[3]);
        // Frequencies take digits and ".", the PTT ID code up to five digits.
        ReplaceText(d->Text1[0], "14a5.x5");
        QCOMPARE(d->Text1[0]->text(), QString("145.5"));
        // The minus sign is refused as well, so "1-44" becomes "144".
        ReplaceText(d->Text1[10], "1-44");
        QCOMPARE(d->Text1[10]->text(), QString("144"));
        // After the letter is dropped, "123456" remains. The five-digit limit then cuts it to
        // "12345".
        ReplaceText(d->Text2, "12a3456");
        QCOMPARE(d->Text2->text(), QString("12345"));
        // Enter moves on in boxes and lists.
        d->Text1[0]->setFocus();
        // Return moves from the receive box to the transmit box Text1[10] rather than pressing OK.
        // The later isVisible check shows that no Enter closed the dialog.
        QTest::keyClick(d->Text1[0], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d->Text1[10]);
        d->Combo1[0]->setFocus();
        QTest::keyClick(d->Combo1[0], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d->Combo1[1]);
        QVERIFY(d->isVisible());
    }

    void vfoCannotBeEmptied() {
        auto d = Open(VfoChannelNo);
        QVERIFY(d);
        QVERIFY(!d->Text1[0]->text().isEmpty());
        // On the VFO channel the PTT ID code box and Check7 are disabled from the start.
        QVERIFY(!d->Text2->isEnabled());
        QVERIFY(!d->Check7->isEnabled());
        ReplaceText(d->Text1[0], "");
        // An empty receive box on the VFO is refused at OK with exactly one message. The dialog
        // stays open with the focus back on the receive box, no undo step is pushed and the VFO
        // channel still exists.
        d->CommandOK->click();
        QCOMPARE(f->prompt.Texts(), std::vector<std::string>{"VFO can't be null!"});
        QVERIFY(d->isVisible());
        QCOMPARE(QApplication::focusWidget(), d->Text1[0]);
        QVERIFY(!f->doc.CanUndo());
        QVERIFY(ChannelExists(f->Channels(), VfoChannelNo));
    }

    void mistypedFrequencyKeepsTheDialogOpen() {
        f->AddChannel(5, "014500000");
        auto d = Open(5);
        QVERIFY(d);
        // The key filter lets both dots through, so the double dot is only caught at OK. One
        // message is shown and the channel is neither removed nor changed.
        ReplaceText(d->Text1[0], "145..5");
        d->CommandOK->click();
        QCOMPARE(f->prompt.Texts(), std::vector<std::string>{"E9202"});
        QVERIFY(d->isVisible());
        QVERIFY(ChannelExists(f->Channels(), 5));
    }

    // The squelch modes offered by each row of the table, with reverse switching to tone B.
    void squelchListFollowsTheTable() {
        f->AddChannel(5, "014500000");
        auto d = Open(5);
        QVERIFY(d);
        const QString none = "E1206";
        struct Row {
            QString tone, signal;
            QStringList offered;
        };
        // Each row sets tone A type and signalling type and lists the entries Combo1[9] must then
        // offer. With both set to none there is one entry; one extra kind adds entries; DCS
        // together with 5Tone offers all five.
        const Row rows[] = {
            {none, none, {"E1784"}},
            {none, "DTMF", {"E1784", "E1786"}},
            {"CTCSS", none, {"E1784", "E1785"}},
            {"DCS", "5Tone", {"E1784", "E1785", "E1786", "E1787", "E1788"}},
        };
        for (const Row& r : rows) {
            PickText(d->Combo1[5], r.tone);
            PickText(d->Combo1[4], r.signal);
            QCOMPARE(Entries(d->Combo1[9]), r.offered);
            // Whatever the row, Combo1[11] keeps its five entries.
            QCOMPARE(Entries(d->Combo1[11]).size(), 5);
        }
        // The fourth squelch entry is picked before reverse is switched on, so the next step can
        // show what happens to a pick that is no longer offered.
        PickText(d->Combo1[9], "E1787");
        // Reverse: tone B (none) governs.
        d->Check4[0]->click();
        QCOMPARE(Entries(d->Combo1[9]), (QStringList{"E1784", "E1786"}));
        QCOMPARE(d->Combo1[9]->currentText(), QString("E1784"));
        // Under reverse, setting tone B to CTCSS while 5Tone signalling is still picked brings
        // back all five entries.
        PickText(d->Combo1[10], "CTCSS");
        QCOMPARE(Entries(d->Combo1[9]).size(), 5);
        // Talkaround clears reverse and takes no part in the table.
        d->Check4[1]->click();
        QVERIFY(!d->Check4[0]->isChecked());
        QCOMPARE(Entries(d->Combo1[9]).size(), 5);
    }

    void choosingTypesShowsTheirLists() {
        // ToneAType 1 opens with the CTCSS list visible, and stored index 20 shows "127.3".
        f->AddChannel(5, "014500000", [](ChannelRecord& ch) {
            ch.ToneAType = 1;
            ch.ToneACtcss = 20;
            ch.ToneADcs = 30;
        });
        auto d = Open(5);
        QVERIFY(d);
        QVERIFY(d->Combo3[0]->isVisible());
        QCOMPARE(d->Combo3[0]->currentText(), QString("127.3"));
        QVERIFY(!d->Combo3[2]->isVisible());
        // Switching tone A to DCS hides the CTCSS list and shows the DCS list at "000", not at the
        // stored DCS value 30. It also shows the invert check, unchecked.
        PickText(d->Combo1[5], "DCS");
        QVERIFY(!d->Combo3[0]->isVisible());
        QVERIFY(d->Combo3[2]->isVisible());
        QCOMPARE(d->Combo3[2]->currentText(), QString("000"));
        QVERIFY(d->Check2[0]->isVisible());
        QVERIFY(!d->Check2[0]->isChecked());
        // DTMF signalling shows the DTMF code list at "M1" and hides Check3. Switching to 5Tone
        // swaps in Combo4[2].
        PickText(d->Combo1[4], "DTMF");
        QVERIFY(d->Combo4[0]->isVisible());
        QCOMPARE(d->Combo4[0]->currentText(), QString("M1"));
        QVERIFY(!d->Check3->isVisible());
        PickText(d->Combo1[4], "5Tone");
        QVERIFY(!d->Combo4[0]->isVisible());
        QVERIFY(d->Combo4[2]->isVisible());
        // A pick in Combo1[8] sets Combo1[7] back to index 0, so the DTMF and 5-Tone PTT-ID lists
        // never both hold a non-first entry.
        PickText(d->Combo1[7], "E1765");
        PickText(d->Combo1[8], "E1766");
        QCOMPARE(d->Combo1[7]->currentIndex(), 0);
    }

    // Hidden controls still carry their fields; the relation list stores the user's pick.
    void hiddenControlsAndTheRelation() {
        f->AddChannel(5, "014500000", [](ChannelRecord& ch) {
            ch.TxPower = 2;
            ch.ExtraDisplay = 5;
            ch.PttIdDecode = 1;
            ch.PttIdCode.Assign("00042");
            // SignalRelation 7 has no entry in the relation list Combo1[3]. Only OK without a pick
            // can prove that the value is carried.
            ch.SignalRelation = 7;  // no entry: kept until picked
        });
        {
            auto d = Open(5);
            QVERIFY(d);
            // The transmit power list is hidden but still shows the entry for TxPower 2. The
            // stored PTT ID code appears in Text2, and PttIdDecode 1 checks Check7.
            QVERIFY(!d->Combo1[2]->isVisible());
            QCOMPARE(d->Combo1[2]->currentText(), QString("E1205"));
            QCOMPARE(d->Combo1[12]->currentText(), QString("E1215"));  // 1213 is not offered
            QCOMPARE(d->Text2->text(), QString("00042"));
            QVERIFY(d->Check7->isChecked());
            QCOMPARE(d->Label2[3]->text(), QString("E1108"));
            d->CommandOK->click();
        }
        // The inner dialog was destroyed at the closing brace. These checks read what its OK
        // stored: every field that was shown but not touched is unchanged, 7 included.
        const ChannelRecord* ch = FindIn(f->doc.Working(), 5);
        QCOMPARE(ch->TxPower, std::int16_t(2));
        QCOMPARE(ch->ExtraDisplay, std::int16_t(5));
        QCOMPARE(ch->PttIdDecode, std::int16_t(1));
        QCOMPARE(ch->SignalRelation, std::int16_t(7));
        auto d = Open(5);
        // Picking this entry in the relation list stores 1. A later tone-type pick re-shows the
        // form but must not reset the pick.
        PickText(d->Combo1[3], "E1203");
        PickText(d->Combo1[5], "CTCSS");  // another pick re-shows the form: the pick stays
        QCOMPARE(d->Combo1[3]->currentText(), QString("E1203"));
        d->CommandOK->click();
        QCOMPARE(FindIn(f->doc.Working(), 5)->SignalRelation, std::int16_t(1));
    }

    // The name stored is the one the boxes show at OK, whatever was chosen in between.
    void nameTypedBackAfterAChoice() {
        struct Choice {
            const char* what;
            std::function<void(FrmCHEdit&)> choose;
        };
        const Choice choices[] = {
            {"tone A type", [](FrmCHEdit& d) { PickText(d.Combo1[5], "CTCSS"); }},
            {"tone B type", [](FrmCHEdit& d) { PickText(d.Combo1[10], "DCS"); }},
            {"signalling type", [](FrmCHEdit& d) { PickText(d.Combo1[4], "DTMF"); }},
            {"DTMF PTT-ID", [](FrmCHEdit& d) { PickText(d.Combo1[7], "E1765"); }},
            {"5-Tone PTT-ID", [](FrmCHEdit& d) { PickText(d.Combo1[8], "E1766"); }},
            {"reverse", [](FrmCHEdit& d) { d.Check4[0]->click(); }},
            {"talkaround", [](FrmCHEdit& d) { d.Check4[1]->click(); }},
        };
        // Every choice runs in its own fixture with channel 5 named "ABC", so each choice starts
        // from the same name.
        for (const Choice& c : choices) {
            f = std::make_unique<MainFixture>();
            f->flags.Dtmf = f->flags.TwoTone = f->flags.FiveTone = 1;
            f->AddChannel(5, "014500000", [](ChannelRecord& ch) { ch.Name.Assign("ABC"); });
            auto d = Open(5);
            QVERIFY(d);
            // Entering a box selects its character, so a typed one replaces it.
            auto typeOver = [&](char ch) {
                d->Text1[2]->setFocus();
                QCoreApplication::processEvents();
                QTest::keyClick(d->Text1[2], ch);
                QCOMPARE(d->Text1[2]->text(), QString(QChar(ch)));
            };
            // 'X' replaces 'A' first, then the choice runs, then 'A' is typed back. OK must store
            // the name the boxes show at that moment.
            typeOver('X');
            c.choose(*d);
            typeOver('A');
            d->CommandOK->click();
            // Raw() holds the name padded with spaces to seven characters, so "ABC" is stored as
            // "ABC    ".
            QVERIFY2(FindIn(f->doc.Working(), 5)->Name.Raw() == "ABC    ", c.what);
        }
    }

    // With the signalling features off the lists cannot show a channel's signalling; OK and
    // a change of one field keep it, and every other value nobody touched.
    void untouchedFieldsKeepTheirStoredValues() {
        struct Case {
            const char* what;
            std::function<void(FrmCHEdit&)> change;
            std::function<void(ChannelRecord&)> changed;
        };
        const Case cases[] = {
            {"OK only", [](FrmCHEdit&) {}, [](ChannelRecord&) {}},
            {"step", [](FrmCHEdit& d) { PickText(d.Combo1[0], "10KHz"); }, [](ChannelRecord& w) { w.StepIndex = 2; }},
            {"name", [](FrmCHEdit& d) { TypeIntoDialog(d, {ChannelField::Name, "NEW"}); },
             [](ChannelRecord& w) { w.Name.Assign("NEW"); }},
            {"scan skip", [](FrmCHEdit& d) { d.Check6->click(); }, [](ChannelRecord& w) { w.ScanSkip = 1; }},
            {"tone B", [](FrmCHEdit& d) { PickText(d.Combo1[10], "CTCSS"); },
             [](ChannelRecord& w) { w.ToneBType = 1; }},
        };
        for (const Case& k : cases) {
            f = std::make_unique<MainFixture>();  // every feature flag off
            f->AddChannel(5, "014500000", SetValuesTheListsCannotShow);
            // want starts as the stored record and gets only the case's own change. Comparing the
            // whole record after OK shows that every field not touched, the unshowable signalling
            // included, came through unchanged.
            ChannelRecord want = *FindIn(f->doc.Working(), 5);
            k.changed(want);
            auto d = Open(5);
            QVERIFY(d);
            // With the features off, the signalling list shows its first entry even though the
            // record holds signalling set up by SetValuesTheListsCannotShow.
            QCOMPARE(d->Combo1[4]->currentIndex(), 0);  // the signalling list shows "none"
            k.change(*d);
            d->CommandOK->click();
            QVERIFY2(*FindIn(f->doc.Working(), 5) == want, k.what);
            // OK must not have asked any question in any of these cases.
            QVERIFY2(f->prompt.asked.empty(), k.what);
        }
    }

    // The transmit box follows the receive box while the two are equal and the user has not
    // typed in it; a repeater's transmit box stays, and OK stores what the boxes show.
    void transmitFollowsReceiveWhileEqual() {
        f->AddChannel(5, "014652000");
        f->AddChannel(6, "014694000", [](ChannelRecord& ch) {
            ch.ShiftDir = 1;
            ch.OffsetFreq.Assign("000060000");
        });
        {
            auto d = Open(5);
            QVERIFY(d);
            // Channel 5 is simplex, with transmit equal to receive. Typing 146.6 into the receive
            // box carries the transmit box along, and OK stores "014660000" with no shift.
            ReplaceText(d->Text1[0], "146.6");
            QCOMPARE(d->Text1[10]->text(), QString("146.6"));
            d->CommandOK->click();
        }
        const ChannelRecord* simplex = FindIn(f->doc.Working(), 5);
        QCOMPARE(simplex->RxFreq.Raw(), std::string("014660000"));
        QCOMPARE(simplex->ShiftDir, std::int16_t(0));
        {
            auto d = Open(6);
            QVERIFY(d);
            // Channel 6 receives 146.94 with a minus shift of 0.6, so its transmit box shows
            // 146.34. A new receive of 147 leaves the transmit box alone, and OK derives the
            // offset as 147 - 146.34 = 0.66, stored as "000066000" with the shift still minus.
            ReplaceText(d->Text1[0], "147");
            QCOMPARE(d->Text1[10]->text(), QString("146.34000"));
            d->CommandOK->click();
        }
        QCOMPARE(FindIn(f->doc.Working(), 6)->ShiftDir, std::int16_t(1));
        QCOMPARE(FindIn(f->doc.Working(), 6)->OffsetFreq.Raw(), std::string("000066000"));
        // The shift list moves the transmit box, and OK stores what that box then shows.
        {
            auto d = Open(6);
            QVERIFY(d);
            // Choosing "+" moves transmit to 147 + 0.66 = 147.66. OK then stores shift direction 2
            // with the same 0.66 offset.
            PickText(d->Combo2, "+");
            QCOMPARE(d->Text1[10]->text(), QString("147.66000"));
            d->CommandOK->click();
        }
        QCOMPARE(FindIn(f->doc.Working(), 6)->ShiftDir, std::int16_t(2));
        QCOMPARE(FindIn(f->doc.Working(), 6)->OffsetFreq.Raw(), std::string("000066000"));
        // Once the transmit box was typed in, it stays.
        auto d = Open(5);
        QVERIFY(d);
        // Typing into the transmit box first ends the following. A later receive change to 145
        // leaves 146.6 in place.
        ReplaceText(d->Text1[10], "146.6");
        ReplaceText(d->Text1[0], "145");
        QCOMPARE(d->Text1[10]->text(), QString("146.6"));
    }

    // The caption names the channel in the language's words.
    void titleNamesTheChannel() {
        f->AddChannel(12, "014500000");
        auto d = Open(12);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QString("E1300 - 12"));
        // LoadChannel on an open dialog switches it to the VFO, and the caption follows the newly
        // loaded channel.
        d->LoadChannel(VfoChannelNo);
        QCOMPARE(d->windowTitle(), QString("E1300 - VFO"));
    }

    void reportRowsOfAnyChannel() {
        f->AddChannel(3, "014500000", [](ChannelRecord& ch) {
            ch.ToneAType = 1;
            ch.ToneACtcss = 20;
            ch.ToneBType = 2;
            ch.ToneBDcs = 19;
            ch.ToneBInvert = 1;
            ch.ShiftDir = 1;
            ch.OffsetFreq.Assign("000060000");
            ch.Name.Assign("HOME");
            ch.ScanSkip = 1;
        });
        f->AddChannel(4, "014600000", [](ChannelRecord& ch) {
            ch.SignalType = 3;
            ch.FiveToneNo = 7;
        });
        // Rows() is built from the loaded channel alone, so the dialog needs neither show() nor a
        // window.
        FrmCHEdit d(f->ctx, nullptr, 3);  // never shown
        ReportRows rows = d.Rows();
        // A missing row yields "?", so a wrong control name fails the value comparison instead of
        // dereferencing null.
        auto value = [&](const char* name) { return FindRow(rows, name) ? FindRow(rows, name)->value : QString("?"); };
        QCOMPARE(rows.size(), size_t(19));
        QCOMPARE(value("Text1(0)"), QString("145.00000 MHz"));
        QCOMPARE(FindRow(rows, "Text1(0)")->label, QString("E1101"));
        // The shift row joins the direction with the offset formatted to five decimals: ShiftDir 1
        // with "000060000" prints "- 0.60000 MHz".
        QCOMPARE(value("Combo2"), QString("- 0.60000 MHz"));
        QCOMPARE(value("Text1(2)"), QString("HOME"));
        QCOMPARE(value("Combo1(5)"), QString("127.3"));
        // Tone B is DCS at index 19 with invert set, which prints as "D023I". Its label joins two
        // captions with a space.
        QCOMPARE(value("Combo1(10)"), QString("D023I"));
        QCOMPARE(FindRow(rows, "Combo1(10)")->label, QString("E1107 E1113"));
        QCOMPARE(FindRow(rows, "Check6")->checked, std::optional<bool>(true));
        // After LoadChannel(4), Rows() is rebuilt from channel 4. SignalType 3 with FiveToneNo 7
        // prints "5tone 7", tone A shows none, and scan skip is now unchecked.
        d.LoadChannel(4);
        rows = d.Rows();
        QCOMPARE(value("Combo1(4)"), QString("5tone 7"));
        QCOMPARE(value("Combo1(5)"), QString("E1206"));
        QCOMPARE(FindRow(rows, "Check6")->checked, std::optional<bool>(false));
    }

    // The menu, a double-click and Enter on a channel row open the dialog on that channel.
    void openedFromTheMainWindow() {
        f->AddChannel(7, "014500000");
        FrmMain w(f->ctx);
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The grid's current cell is put on channel 7's row, the channel each opening below must
        // edit.
        w.MSFlexGrid0->setCurrentIndex(w.Grid0Model()->index(6, 1));
        int opened = 0;
        // WhenModal registers a handler that runs once the modal FrmCHEdit opens. The trigger call
        // only returns after the handler closes the dialog, so the checks after it see the result.
        auto typeAndOk = [&](FrmCHEdit* d) {
            ++opened;
            QCOMPARE(d->EditChannelNo(), 7);
            ReplaceText(d->Text1[0], "146.5");
            d->CommandOK->click();
        };
        WhenModal<FrmCHEdit>(typeAndOk);
        w.Action("mnuEditCH")->trigger();
        // The grid reads back the new receive frequency in five-decimal form, and the undo menu
        // entry names the edit.
        QCOMPARE(w.Grid0Model()->Text(7, 1), QString("146.50000"));
        QCOMPARE(w.Action("mnuEditUndo")->text(), QString("E9103"));
        WhenModal<FrmCHEdit>([&](FrmCHEdit* d) {
            ++opened;
            d->CommandCancel->click();
        });
        // Enter on the grid opens the dialog a second time. Cancel leaves the grid unchanged.
        QTest::keyClick(w.MSFlexGrid0, Qt::Key_Return);
        QCOMPARE(opened, 2);
        const QRect cell = w.MSFlexGrid0->visualRect(w.Grid0Model()->index(6, 3));
        WhenModal<FrmCHEdit>([&](FrmCHEdit* d) {
            ++opened;
            d->CommandCancel->click();
        });
        // A double click: press and release, then the second press.
        QTest::mouseClick(w.MSFlexGrid0->viewport(), Qt::LeftButton, {}, cell.center());
        // mouseDClick sends only the second press and the double-click event, so the single
        // mouseClick before it supplies the first press and release.
        QTest::mouseDClick(w.MSFlexGrid0->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(opened, 3);
        QCOMPARE(w.Grid0Model()->Text(7, 1), QString("146.50000"));
    }

    // Both languages: captions set, nothing cut, the screen holds it, the focus runs down the
    // left column, then down the right one.
    void shippedTextsAndScreenshots() {
        // Each language gets a fresh fixture with the shipped texts and a repeater channel
        // carrying tones and DTMF signalling, so most of the optional controls are visible.
        for (int lang : {1, 2}) {
            f = std::make_unique<MainFixture>();
            f->flags.Dtmf = f->flags.FiveTone = 1;
            ShippedTexts shipped;
            shipped.Use(f->ctx, f->settings, lang);
            f->AddChannel(12, "014652500", [](ChannelRecord& ch) {
                SetRepeaterWithTones(ch);
                ch.SignalType = 1;
                ch.DtmfCodeNo = 2;
                ch.SquelchMode = 3;
            });
            auto d = Open(12);
            QVERIFY(d);
            QVERIFY(!d->windowTitle().isEmpty());
            // The larger of the size hint and the minimum size hint must fit within 1366 by 700.
            const QSize size = d->sizeHint().expandedTo(d->minimumSizeHint());
            QVERIFY(size.width() <= 1366 && size.height() <= 700);
            // A visible label or check box narrower than its size hint would cut its text, so each
            // one is measured against its own hint.
            for (QLabel* l : d->findChildren<QLabel*>())
                if (l->isVisible()) {
                    QVERIFY2(!l->text().isEmpty(), qPrintable(l->objectName()));
                    QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->objectName() + " cut"));
                }
            for (QCheckBox* c : d->findChildren<QCheckBox*>())
                if (c->isVisible()) QVERIFY2(c->width() >= c->sizeHint().width(), qPrintable(c->objectName() + " cut"));
            // The focus chain over the visible inputs goes up only once: to the right column.
            QWidget* w = d->Text1[0];
            int ups = 0, steps = 0;
            QPoint last = w->mapTo(d.get(), QPoint(0, 0));
            // The walk follows nextInFocusChain from the receive box and skips hidden, disabled,
            // untabbable or foreign widgets. It counts each step upward by more than 4 pixels. The
            // 200-step limit ends the loop if the chain never returns to the receive box.
            do {
                w = w->nextInFocusChain();
                if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->window() != d.get())
                    continue;
                const QPoint at = w->mapTo(d.get(), QPoint(0, 0));
                if (at.y() < last.y() - 4) ++ups;
                last = at;
                ++steps;
            } while (w != d->Text1[0] && steps < 200);
            // One upward jump goes to the right column and one wraps back to the top of the left
            // column, so two at most are allowed.
            QVERIFY2(ups <= 2, qPrintable(QString::number(ups)));  // to the right column, and round again
            SaveShot(*d, lang == 2 ? "FrmCHEdit-zh" : "FrmCHEdit-en");
        }
    }
};

QTEST_MAIN(FrmCHEditTest)
#include "frm_ch_edit.moc"
