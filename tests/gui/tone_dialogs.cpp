// The 2-Tone dialog, the 5-Tone editor and its special-call dialog, driven through their
// controls; what OK stores is read back from the document.
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include "pick.h"
#include "dialog_fixture.h"
#include "lang/text_keys.h"
#include "main_fixture.h"
#include "modal.h"
#include "shots.h"
#include "ui/dialogs/frm_2tone.h"
#include "ui/dialogs/frm_5tone.h"
#include "ui/dialogs/frm_special.h"
#include "ui/grid_model.h"

using namespace pq;
using namespace pq::test;

namespace {

// Changes the document's working copy as a test's setting-up, outside the history.
void Seed(Document& doc, const std::function<void(Configuration&)>& change) {
    // The lambda is called inside Replace before Seed returns, so capturing change by reference is
    // enough.
    doc.Replace([&](ConfigDocument& d) {
        change(d.Working);
        return true;
    });
}

// Tests that type with QTest need the window active, or keys and focus changes may not reach the
// boxes. Callers wrap this in QVERIFY.
bool ShowActive(QWidget& w) {
    w.show();
    return QTest::qWaitForWindowActive(&w);
}

// The user's choice of an entry.
void PickText(KitComboBox* c, const QString& text) { Pick(c, c->findText(text)); }

// Focuses a box (its window active) and types into it, replacing what it held.
void TypeInto(QLineEdit* box, const QString& text) {
    // Clear and then type key by key, so the box's filtering and upper-casing apply to every
    // character as they would for a user.
    box->setFocus();
    QCoreApplication::processEvents();  // the select-all on entry
    box->clear();
    QTest::keyClicks(box, text);
}

// A used list entry whose length is the digit count, e.g. Code("123") has CodeLength 3. Tests then
// set CodeLength higher or lower to see how the editor shows a length that does not match the
// digits.
FiveToneCode Code(const std::string& digits) {
    FiveToneCode c;
    c.EmptyFlag = 0;
    c.CodeDigits.Assign(digits);
    c.CodeLength = static_cast<std::uint8_t>(digits.size());
    return c;
}

// Info codes 1..8 all distinct, so that only what a case sets can conflict.
void DistinctInfoCodes(FiveToneSettings& s) {
    // Code i gets "9" followed by i, i.e. "90" … "97" with length 2. This is why code 2's row
    // shows digits "91".
    for (int i = 0; i < 8; ++i) {
        const std::string digits = "9" + std::to_string(i);
        s.InfoCodes[i].InfoDigits.Assign(digits);
        s.InfoCodes[i].InfoLength = 2;
    }
}

// The editor's working copy.
const FiveToneSettings& Work(const Frm5Tone& d) { return d.Copy().Record.FiveTone; }

// These read what OK stored in the document; Work(d) reads the editor's copy, which Cancel or a
// refused OK leaves out of the document.
const FiveToneSettings& FiveTone(const DialogFixture& f) { return f.doc.Working().Record.FiveTone; }
const TwoToneSettings& TwoTone(const DialogFixture& f) { return f.doc.Working().Record.TwoTone; }

}  // namespace

class ToneDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // ---- 2-Tone ----

    void twoToneDecodeSequence_data() {
        // sequence is the index picked on the decode tab, and enabled names the boxes A–D left
        // enabled for it. Tones are stored in tenths of a hertz: 928.1 Hz is 9281. An unused
        // second tone is 0, as in "Long C".
        QTest::addColumn<int>("sequence");
        QTest::addColumn<QString>("toneA");  // typed into box A ("" leaves it)
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<int>("tone1");
        QTest::addColumn<int>("divider1");
        QTest::addColumn<int>("tone2");
        QTest::addColumn<int>("divider2");
        QTest::newRow("B-D") << 5 << "" << "BD" << 9281 << 5171 << 20438 << 2348;
        QTest::newRow("Long C") << 14 << "" << "C" << 6265 << 7661 << 0 << 0;
        // Box A typed "1000" gives tone 1 of 10000 tenths. "250" lies below the lowest tone and
        // becomes 288.0, stored as 2880.
        QTest::newRow("A-B, A typed 1000") << 0 << "1000" << "AB" << 10000 << 4800 << 9281 << 5171;
        QTest::newRow("A-C, A typed 250 is 288") << 1 << "250" << "AC" << 2880 << 16666 << 6265 << 7661;
    }
    void twoToneDecodeSequence() {
        QFETCH(int, sequence);
        QFETCH(QString, toneA);
        QFETCH(QString, enabled);
        QFETCH(int, tone1);
        QFETCH(int, divider1);
        QFETCH(int, tone2);
        QFETCH(int, divider2);
        DialogFixture f;
        const TwoToneSettings before = TwoTone(f);
        Frm2Tone d(f.env);
        QCOMPARE(d.windowTitle(), QString("OPTION:60051"));
        // A new configuration's A and D tones, shown before anything is picked.
        QCOMPARE(d.Text2[0]->text(), QString("321.7"));  // a new configuration's tones
        QCOMPARE(d.Text2[3]->text(), QString("2043.8"));
        QVERIFY(ShowActive(d));
        d.SSTab1->setCurrentIndex(1);
        Pick(d.Combo2[0], sequence);
        QString on;
        // Collects the letters of the enabled boxes. The B-D row gives "BD", and "Long C" gives
        // "C" alone.
        for (int j = 0; j < 4; ++j)
            if (d.Text2[j]->isEnabled()) on += QChar(u'A' + j);
        QCOMPARE(on, enabled);
        if (!toneA.isEmpty()) {
            TypeInto(d.Text2[0], toneA);
            // Tab leaves the box, which is when the typed tone is checked and brought into range
            // before OK reads it.
            QTest::keyClick(d.Text2[0], Qt::Key_Tab);
        }
        d.CommandOK->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const TwoToneSettings& s = TwoTone(f);
        QCOMPARE(int(s.DecodeSequence), sequence);
        QCOMPARE(int(s.DecodeTone1), tone1);
        QCOMPARE(int(s.DecodeDivider1), divider1);
        QCOMPARE(int(s.DecodeTone2), tone2);
        QCOMPARE(int(s.DecodeDivider2), divider2);
        QCOMPARE(f.doc.UndoName().key, txt::kStepTwoTone);
        // Undo brings back the whole TwoToneSettings as before, and nothing is left to undo: OK
        // stored one step.
        f.doc.Undo();
        QVERIFY(TwoTone(f) == before);
        QVERIFY(!f.doc.CanUndo());  // one step
    }

    void twoToneBoxLimits_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Below the range gives the lowest tone (288), above gives the highest (3106). Empty or
        // unparsable text gives the lowest. Letters are refused as typed, so "29x99" arrives as
        // "2999".
        QTest::newRow("below") << "250" << "288";
        QTest::newRow("above") << "4000" << "3106";
        QTest::newRow("empty") << "" << "288";
        QTest::newRow("inside") << "1500.5" << "1500.5";
        QTest::newRow("not a number") << "1.2.3" << "288";
        QTest::newRow("letters refused") << "29x99" << "2999";
    }
    void twoToneBoxLimits() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        DialogFixture f;
        Frm2Tone d(f.env);
        QVERIFY(ShowActive(d));
        d.SSTab1->setCurrentIndex(1);
        TypeInto(d.Text2[1], typed);
        // The correction happens when the box is left; until then it holds the typed text.
        QTest::keyClick(d.Text2[1], Qt::Key_Tab);
        QCOMPARE(d.Text2[1]->text(), shown);
    }

    void twoToneStoredValuesShown() {
        DialogFixture f;
        Seed(f.doc, [](Configuration& c) {
            TwoToneSettings& s = c.Record.TwoTone;
            s.Option60047 = 200;  // outside its list: "1.0"
            s.Option60048 = 99;   // outside: "1000"
            s.SideTone = 5;       // above 1: off
            s.ToneB = 0x00FF;     // high byte 0: default
            s.ToneC = 0xFF10;     // high byte 255: default
            s.DecodeSequence = 4;
        });
        Frm2Tone d(f.env);
        // Values outside the lists show the list's default entry. The OK below stores what is
        // shown: 200 and 99 both become 10, and SideTone 5 becomes 0.
        QCOMPARE(d.Combo1[2]->currentText(), QString("1.0"));
        QCOMPARE(d.Combo1[3]->currentText(), QString("1000"));
        QVERIFY(!d.Check1->isChecked());
        QCOMPARE(d.Text2[1]->text(), QString("928.1"));
        QCOMPARE(d.Text2[2]->text(), QString("626.5"));
        QVERIFY(d.Text2[1]->isEnabled() && d.Text2[2]->isEnabled() && !d.Text2[0]->isEnabled());
        // Rows report the decode tab as 12 rows. The first row is the sequence list showing "B-C"
        // for stored sequence 4; the last row is the checkbox, unchecked.
        const ReportRows rows = d.Rows();
        QCOMPARE(rows.size(), std::size_t(12));
        QCOMPARE(rows[0].control, QString("Combo2(0)"));
        QCOMPARE(rows[0].value, QString("B-C"));
        // A box's label is its letter followed by its caption text: "B" then "OPTION:60056".
        QCOMPARE(FindRow(rows, "Text2(1)")->label, QString("BOPTION:60056"));
        QCOMPARE(FindRow(rows, "Text2(1)")->value, QString("928.1"));
        QCOMPARE(rows.back().checked, std::optional<bool>(false));
        d.CommandOK->click();
        QCOMPARE(int(TwoTone(f).Option60047), 10);
        QCOMPARE(int(TwoTone(f).Option60048), 10);
        QCOMPARE(int(TwoTone(f).SideTone), 0);
    }

    void twoToneCodeTable() {
        DialogFixture f;
        Seed(f.doc, [](Configuration& c) {
            for (auto& e : c.Record.TwoTone.Entries) EmptyTwoToneEntry(e);
            SetTwoToneEntryTone(c.Record.TwoTone.Entries[3], false, 1000.0);
            c.Record.TwoTone.Entries[3].Name.Assign("FIX");
            SetTwoToneEntryTone(c.Record.TwoTone.Entries[25], false, 800.0);
        });
        Frm2Tone d(f.env);
        QVERIFY(ShowActive(d));
        // Cell's row is the entry plus one, while MSHFlexGrid1's rows are the entries themselves.
        // Cell(4, 1) is entry 3's first tone, and Cell(27, 0) shows entry 26's number.
        QCOMPARE(d.Cell(4, 1), QString("1000.0"));
        QCOMPARE(d.Cell(4, 3), QString("FIX"));
        QCOMPARE(d.Cell(27, 0), QString("26"));

        // Entry 21: first tone, Enter, second tone, Enter, name, Enter.
        d.MSHFlexGrid1->setCurrentCell(21, 1);
        QVERIFY(d.Text1->isVisible());
        QTest::keyClicks(d.Text1, "1000");
        // Return takes the first tone (1000 becomes "1000.0") and moves the editor to the
        // second-tone column of the same row.
        QTest::keyClick(d.Text1, Qt::Key_Return);
        QCOMPARE(d.Cell(22, 1), QString("1000.0"));
        QCOMPARE(d.MSHFlexGrid1->currentColumn(), 2);
        QTest::keyClicks(d.Text1, "3106");
        QTest::keyClick(d.Text1, Qt::Key_Return);
        QCOMPARE(d.Cell(22, 2), QString("3106.0"));
        QVERIFY(d.Text3->isVisible());
        // The name box refuses "~" and "\" and keeps at most 7 characters. "ABC~\DEFGH" becomes
        // "ABCDEFG", and Return on the name goes to the next row's first-tone column.
        QTest::keyClicks(d.Text3, "ABC~\\DEFGH");  // "~" and "\" refused, at most 7
        QTest::keyClick(d.Text3, Qt::Key_Return);
        QCOMPARE(d.Cell(22, 3), QString("ABCDEFG"));
        QCOMPARE(d.MSHFlexGrid1->currentRow(), 22);
        QCOMPARE(d.MSHFlexGrid1->currentColumn(), 1);

        // Entry 25 emptied from its first-tone cell: the whole row goes.
        d.MSHFlexGrid1->setCurrentCell(25, 1);
        d.Text1->clear();
        // An emptied first tone empties the whole entry. Return then goes down a row in the same
        // column instead of across.
        QTest::keyClick(d.Text1, Qt::Key_Return);  // empty: same column, next row
        QCOMPARE(d.MSHFlexGrid1->currentRow(), 26);
        QCOMPARE(d.Cell(26, 1), QString());

        // A row without a first tone is entered in its first-tone column.
        d.MSHFlexGrid1->setCurrentCell(29, 3);
        QCOMPARE(d.MSHFlexGrid1->currentColumn(), 1);
        QVERIFY(d.Text1->isVisible() && !d.Text3->isVisible());

        // Entries 0..19 keep their frequencies: no editor to type one into; their name can change.
        d.MSHFlexGrid1->setCurrentCell(3, 1);
        QVERIFY(!d.Text1->isVisible());
        QCOMPARE(d.Cell(4, 1), QString("1000.0"));
        // Moving to the name column of fixed entry 3 leaves its tone as it was. Text3 is set
        // directly, and OK commits it.
        d.MSHFlexGrid1->setCurrentCell(3, 3);
        QCOMPARE(d.Cell(4, 1), QString("1000.0"));
        d.Text3->setText("NEW");
        d.CommandOK->click();

        const TwoToneSettings& s = TwoTone(f);
        QCOMPARE(int(s.Entries[21].Empty), 0);
        // 1000 Hz and 3106 Hz are stored as 10000 and 31060 tenths. Entry 25 is stored empty with
        // zero tone and divider.
        QCOMPARE(int(s.Entries[21].Tone1), 10000);
        QCOMPARE(int(s.Entries[21].Divider1), 600);
        QCOMPARE(int(s.Entries[21].Tone2), 31060);
        QCOMPARE(TrimFixed(s.Entries[21].Name), std::string("ABCDEFG"));
        QCOMPARE(int(s.Entries[25].Empty), 1);
        QCOMPARE(int(s.Entries[25].Tone1), 0);
        QCOMPARE(int(s.Entries[25].Divider1), 0);
        QCOMPARE(int(s.Entries[3].Tone1), 10000);
        QCOMPARE(TrimFixed(s.Entries[3].Name), std::string("NEW"));
        // CodeTableRows lists only used entries: entry 3 and entry 21. Entry 25 is gone, and row 1
        // is entry 21 with its number as text.
        QCOMPARE(d.CodeTableRows().size(), std::size_t(2));
        QCOMPARE(d.CodeTableRows()[1], (QStringList{"21", "1000.0", "3106.0", "ABCDEFG"}));
    }

    // A tone outside what the radio sends is refused with the range, the typed text kept in
    // its cell's editor to be put right; the entry keeps its tone, and OK stays open.
    void twoToneToneOutOfRangeRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("tenths");  // stored when taken
        // The range is 288.0 to 3106.0 Hz. 287.9 is just below it, and an accepted tone is stored
        // in tenths: 3106 becomes 31060.
        QTest::newRow("above") << "5000" << true << 0;
        QTest::newRow("below") << "287.9" << true << 0;
        QTest::newRow("not a number") << "1.2.3" << true << 0;
        QTest::newRow("highest") << "3106" << false << 31060;
        QTest::newRow("lowest") << "288" << false << 2880;
    }
    void twoToneToneOutOfRangeRefused() {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(int, tenths);
        // Both tone columns of entry 24, which starts with a first tone of 1000 Hz and no second
        // tone. A refusal in column 1 keeps 10000; in column 2 it keeps 0 and a blank cell.
        for (int column : {1, 2}) {
            DialogFixture f;
            Seed(f.doc, [](Configuration& c) { SetTwoToneEntryTone(c.Record.TwoTone.Entries[24], false, 1000.0); });
            const Configuration before = f.doc.Working();
            Frm2Tone d(f.env);
            QVERIFY(ShowActive(d));
            d.MSHFlexGrid1->setCurrentCell(24, column);
            QTest::keyClicks(d.Text1, typed);
            QTest::keyClick(d.Text1, Qt::Key_Return);
            // std::as_const picks the const Copy(), the editor's working copy, which holds what
            // Return stored, before any OK.
            const TwoToneEntry& e = std::as_const(d).Copy().Record.TwoTone.Entries[24];
            const int stored = column == 1 ? e.Tone1 : e.Tone2;
            if (!refused) {
                QVERIFY(f.prompt.asked.empty());
                QCOMPARE(stored, tenths);
                continue;
            }
            QCOMPARE(f.prompt.Texts(), std::vector<std::string>{"E9601"});
            QCOMPARE(f.prompt.asked[0].icon, Icon::Warning);
            QCOMPARE(stored, column == 1 ? 10000 : 0);
            QCOMPARE(d.Cell(25, column), column == 1 ? QString("1000.0") : QString());
            QCOMPARE(d.MSHFlexGrid1->currentRow(), 24);
            QCOMPARE(d.MSHFlexGrid1->currentColumn(), column);
            QVERIFY(d.Text1->isVisible());
            QCOMPARE(d.Text1->text(), typed);
            // Moving away by mouse is refused the same way.
            f.prompt.asked.clear();
            // Selecting another cell while the refused text is in the editor gives the same single
            // warning. The current cell stays on entry 24, with the editor open.
            d.MSHFlexGrid1->setCurrentCell(28, 3);
            QCOMPARE(f.prompt.asked.size(), std::size_t(1));
            QCOMPARE(d.MSHFlexGrid1->currentRow(), 24);
            QVERIFY(d.Text1->isVisible());
            // OK with the refused text still there stores nothing and stays open.
            f.prompt.asked.clear();
            d.CommandOK->click();
            QCOMPARE(f.prompt.asked.size(), std::size_t(1));
            QVERIFY(d.isVisible());
            // The refused OK leaves the document equal to the copy taken before the dialog opened.
            QVERIFY(SameConfiguration(f.doc.Working(), before));
        }
    }

    // Entries 0..19 show their tones as fixed, and the table shows more than a few rows.
    void twoToneFixedEntriesAndRows() {
        DialogFixture f;
        Seed(f.doc, [](Configuration& c) {
            SetTwoToneEntryTone(c.Record.TwoTone.Entries[2], false, 1000.0);
            SetTwoToneEntryTone(c.Record.TwoTone.Entries[2], true, 1200.0);
            SetTwoToneEntryTone(c.Record.TwoTone.Entries[20], false, 800.0);
        });
        Frm2Tone d(f.env);
        QVERIFY(ShowActive(d));
        // The grey of fixed cells is the grid's disabled text colour, read from the grid's own
        // palette.
        const QColor grey = d.MSHFlexGrid1->palette().color(QPalette::Disabled, QPalette::Text);
        for (int entry : {0, 2, 19, 20, 31})
            for (int column : {1, 2, 3}) {
                const QTableWidgetItem* item = d.MSHFlexGrid1->item(entry, column);
                // Only the two tone columns of entries 0 to 19 are fixed. Their names stay
                // editable, so column 3 has no tooltip.
                const bool fixed = entry < 20 && column < 3;
                QCOMPARE(item->toolTip(), fixed ? QString("E9602") : QString());
                QCOMPARE(item->foreground().color() == grey, fixed);
                d.MSHFlexGrid1->setCurrentCell(entry, column);
                // An editor opens only where typing is kept (a row without a first tone is
                // entered in its first-tone column).
                const bool editable = entry >= 20 || (column == 3 && entry == 2);
                QVERIFY2((d.Text1->isVisible() || d.Text3->isVisible()) == editable,
                         qPrintable(QString("entry %1 column %2").arg(entry).arg(column)));
            }
        // Entry 2's second tone of 1200 Hz is shown in its fixed column.
        QCOMPARE(d.Cell(3, 2), QString("1200.0"));
        // Rows at the text's height: at least 16 of the 32 entries in view at the dialog's size.
        const QTableWidget* g = d.MSHFlexGrid1;
        d.MSHFlexGrid1->scrollToTop();
        // rowAt gives -1 when the viewport's bottom lies below the last row, that is when all rows
        // fit; the last row index is used then. 15 as the last row in view means 16 rows are
        // shown.
        int lastInView = g->rowAt(g->viewport()->height() - 1);
        if (lastInView < 0) lastInView = g->rowCount() - 1;
        QVERIFY2(lastInView >= 15, qPrintable(QString::number(lastInView)));
        QVERIFY(d.sizeHint().height() <= 700);
    }

    // A channel on an entry that the dialog empties moves to the first entry in use, and the
    // main window's grid shows it.
    void twoToneEmptiedEntryRepairsChannels() {
        MainFixture f;
        f.flags.TwoTone = 1;
        // Only entries 22 and 25 are in use, so 22 is the first used entry when 25 is emptied.
        f.Setup([](Configuration& c) {
            for (auto& e : c.Record.TwoTone.Entries) EmptyTwoToneEntry(e);
            SetTwoToneEntryTone(c.Record.TwoTone.Entries[22], false, 900.0);
            SetTwoToneEntryTone(c.Record.TwoTone.Entries[25], false, 800.0);
        });
        f.AddChannel(4, "014500000", [](ChannelRecord& ch) {
            ch.SignalType = 2;
            ch.TwoToneNo = 25;
        });
        FrmMain w(f.ctx);
        w.show();
        QCOMPARE(w.Grid0Model()->Text(4, 10), QString("2tone 25"));
        WhenModal<Frm2Tone>([](Frm2Tone* d) {
            d->MSHFlexGrid1->setCurrentCell(25, 1);
            d->Text1->clear();
            d->CommandOK->click();
            // If OK was refused, reject ends the modal loop so the menu action returns.
            if (d->isVisible()) d->reject();
        });
        w.Action("MnuView2Tone")->trigger();
        QCOMPARE(f.Channels().Records[FindChannel(f.Channels(), 4)].TwoToneNo, std::int16_t(22));
        QCOMPARE(w.Grid0Model()->Text(4, 10), QString("2tone 22"));
        // One Undo takes back the emptied entry and the channel's repair together; the grid shows
        // 25 again.
        f.doc.Undo();
        QCOMPARE(w.Grid0Model()->Text(4, 10), QString("2tone 25"));
    }

    // ---- 5-Tone editor ----

    void ownIdNeedsFiveDigits() {
        DialogFixture f;
        Frm5Tone d(f.env);
        QVERIFY(ShowActive(d));
        // Letters are refused as typed, so "12a3" arrives as "123". Leaving the box with fewer
        // than five digits warns and keeps the focus there.
        TypeInto(d.Text2, "12a3");
        QCOMPARE(d.Text2->text(), QString("123"));
        QTest::keyClick(d.Text2, Qt::Key_Tab);
        QCOMPARE(f.prompt.Texts(), std::vector<std::string>{"MSG:900C"});
        QVERIFY(d.Text2->hasFocus());
        d.CommandOK->click();
        QCOMPARE(f.prompt.Texts(), (std::vector<std::string>{"MSG:900C", "MSG:900C"}));
        QVERIFY(d.isVisible());
        QVERIFY(!f.doc.CanUndo());
        QCoreApplication::processEvents();
        // end(false) puts the cursor after "123" without a selection, so "45" is appended to make
        // "12345" rather than replacing the text. Pending events are handled first.
        d.Text2->end(false);
        QTest::keyClicks(d.Text2, "45");
        d.CommandOK->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(TrimFixed(FiveTone(f).IdCode), std::string("12345"));
        QCOMPARE(int(FiveTone(f).IdLength), 5);
        QCOMPARE(f.doc.UndoName().key, txt::kStepFiveTone);
        f.doc.Undo();
        QCOMPARE(TrimFixed(FiveTone(f).IdCode), std::string());
    }

    void infoCodeConflicts_data() {
        QTest::addColumn<QList<int>>("functions");  // of info codes 1, 2, ...
        QTest::addColumn<QStringList>("digits");
        QTest::addColumn<QStringList>("messages");
        // Info code i takes functions[i] and digits[i]. The row names give the functions: 3 kill,
        // 4 stun, 5 wake-up, 1 group call. 60300 is expected for a kill or stun with no wake-up,
        // 60301 for equal digits on different functions.
        QTest::newRow("kill without wake-up") << QList<int>{3} << QStringList{"123"} << QStringList{"OPTION:60300"};
        QTest::newRow("stun and wake-up") << QList<int>{4, 5} << QStringList{"123", "456"} << QStringList{};
        QTest::newRow("kill equals group call") << QList<int>{3, 1, 5} << QStringList{"123", "123", "456"}
                                                << QStringList{"OPTION:60301"};
        QTest::newRow("same digits, same function") << QList<int>{3, 3, 5} << QStringList{"123", "123", "456"}
                                                    << QStringList{};
        // Stun with no wake-up gives the first message. "77" on two different functions gives the
        // second, in that order.
        QTest::newRow("both") << QList<int>{4, 2} << QStringList{"77", "77"}
                              << QStringList{"OPTION:60300", "OPTION:60301"};
        // Two empty digit strings count as equal, so 60301 is expected. The wake-up is present, so
        // 60300 is not.
        QTest::newRow("wake-up without digits, call without digits") << QList<int>{5, 0} << QStringList{"", ""}
                                                                     << QStringList{"OPTION:60301"};
    }
    void infoCodeConflicts() {
        QFETCH(QList<int>, functions);
        QFETCH(QStringList, digits);
        QFETCH(QStringList, messages);
        DialogFixture f;
        Seed(f.doc, [](Configuration& c) {
            c.Record.FiveTone.IdCode.Assign("11223");
            // Own ID set, and the other info codes kept distinct ("90" … "97"), so that only the
            // entered codes can conflict.
            DistinctInfoCodes(c.Record.FiveTone);
        });
        Frm5Tone d(f.env);
        QCOMPARE(d.Frame3->title(), QString("E30051"));
        for (int i = 0; i < functions.size(); ++i) {
            Pick(d.Combo6, i);
            // The frame's title follows the picked info code: code i+1 shows "E3005" followed by
            // i+1.
            QCOMPARE(d.Frame3->title(), QString("E3005%1").arg(i + 1));
            Pick(d.Combo7[0], functions[i]);
            d.Text5->setText(digits[i]);
        }
        d.CommandOK->click();
        QStringList said;
        for (const std::string& t : f.prompt.Texts()) said << QString::fromStdString(t);
        QCOMPARE(said, messages);
        QCOMPARE(d.result() == QDialog::Accepted, messages.isEmpty());
        QCOMPARE(f.doc.CanUndo(), messages.isEmpty());
        // Refused or stored, the input is kept.
        const FiveToneSettings& kept = messages.isEmpty() ? FiveTone(f) : Work(d);
        for (int i = 0; i < functions.size(); ++i) {
            QCOMPARE(int(kept.InfoCodes[i].InfoFunction), functions[i]);
            QCOMPARE(QString::fromStdString(TrimFixed(kept.InfoCodes[i].InfoDigits)), digits[i]);
        }
    }

    void infoCodeFunctionsAndResponses() {
        DialogFixture f;
        Seed(f.doc, [](Configuration& c) {
            FiveToneSettings& s = c.Record.FiveTone;
            s.IdCode.Assign("11223");
            DistinctInfoCodes(s);
            s.InfoCodes[1].InfoFunction = 1;  // group call with response 2: the list has two entries
            s.InfoCodes[1].InfoResponse = 2;
            s.InfoCodes[1].InfoName.Assign("GRP");
            s.InfoCodes[2].InfoFunction = 6;
            s.InfoCodes[2].InfoName.Assign("RST");
        });
        Frm5Tone d(f.env);
        Pick(d.Combo6, 1);
        // Group call with response 2 gives a response list of two entries, enabled, and the name
        // box shows "GRP".
        QCOMPARE(d.Combo7[1]->count(), 2);
        QVERIFY(d.Combo7[1]->isEnabled());
        QCOMPARE(d.Text7->text(), QString("GRP"));
        Pick(d.Combo6, 2);  // shows code 3, stores code 2 as shown: response 2 kept
        QVERIFY(!d.Text7->isEnabled());
        QCOMPARE(d.Text7->text(), QString());
        QVERIFY(!d.Combo7[1]->isEnabled());
        // Kill fixes the response at the third entry (index 2), disables the list and enables the
        // name. Switching to function 5 afterwards keeps that response: 2 is stored.
        Pick(d.Combo7[0], 3);  // kill: third response, fixed
        QCOMPARE(d.Combo7[1]->currentIndex(), 2);
        QVERIFY(!d.Combo7[1]->isEnabled());
        QVERIFY(d.Text7->isEnabled());
        Pick(d.Combo7[0], 5);
        d.CommandOK->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const FiveToneSettings& s = FiveTone(f);
        QCOMPARE(int(s.InfoCodes[1].InfoResponse), 2);
        QCOMPARE(TrimFixed(s.InfoCodes[1].InfoName), std::string("GRP"));
        QCOMPARE(int(s.InfoCodes[2].InfoFunction), 5);
        QCOMPARE(int(s.InfoCodes[2].InfoResponse), 2);
        // Code 2's row: its number, function text, response text, digits "91" from
        // DistinctInfoCodes, and its name.
        QCOMPARE(d.InfoCodeRows()[1], (QStringList{"2", "OPTION:60075", "OPTION:60059", "91", "GRP"}));
    }

    void codeCellTyping_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // A digit equal to the one before it is stored as "E". "112" gives 1, E, 2. In "111" the
        // third 1 follows an "E", not a 1, so it stays: "1E1".
        QTest::newRow("112") << "112" << "1E2";
        QTest::newRow("111") << "111" << "1E1";
        QTest::newRow("lower case hex") << "ab12" << "AB12";
        QTest::newRow("not hex refused") << "12G3" << "123";
    }
    void codeCellTyping() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        DialogFixture f;
        Seed(f.doc, [](Configuration& c) { c.Record.FiveTone.IdCode.Assign("11223"); });
        Frm5Tone d(f.env);
        QVERIFY(ShowActive(d));
        // Entry 70's code column. The grid's own rows are entries, while Cell below counts one row
        // higher: Cell(71, 2).
        d.MSHFlexGrid1->setCurrentCell(70, 2);  // entry 70
        QVERIFY(d.Text3->isVisible());
        QTest::keyClicks(d.Text3, typed);
        QTest::keyClick(d.Text3, Qt::Key_Return);
        QCOMPARE(d.Cell(71, 2), stored);
        QVERIFY(d.Combo2->isVisible());  // on to the standard
        // Picking the standard fills the tone-length column with that standard's length (40 for
        // EEA) and writes its explanation into Text1.
        PickText(d.Combo2, "EEA");
        QCOMPARE(d.Cell(71, 4), QString("40"));
        QVERIFY(d.Text1->toPlainText().startsWith("EEA\n"));
        // Return on the standard moves to the tone-length list; Return there goes down to row 71.
        QTest::keyClick(d.Combo2, Qt::Key_Return);
        QVERIFY(d.Combo3->isVisible());
        QCOMPARE(d.Combo3->currentText(), QString("40"));
        QTest::keyClick(d.Combo3, Qt::Key_Return);
        QCOMPARE(d.MSHFlexGrid1->currentRow(), 71);
        d.MSHFlexGrid1->setCurrentCell(70, 5);
        // The name editor refuses "~" and "\" as the 2-Tone name editor does: "N~A\ME" becomes
        // "NAME".
        QTest::keyClicks(d.Text6, "N~A\\ME");
        QTest::keyClick(d.Text6, Qt::Key_Return);
        QCOMPARE(d.Cell(71, 5), QString("NAME"));
        d.CommandOK->click();
        const FiveToneCode& e = FiveTone(f).CodeList[70];
        QCOMPARE(QString::fromStdString(TrimFixed(e.CodeDigits)), stored);
        QCOMPARE(int(e.CodeLength), stored.size());
        QCOMPARE(int(e.EmptyFlag), 0);
        QCOMPARE(int(e.CodeStandard), 9);
        QCOMPARE(int(e.CodeToneLength), 4);
        QCOMPARE(TrimFixed(e.CodeName), std::string("NAME"));
        // CodeListRows holds only used entries, here entry 70 alone, with its number, digits,
        // standard, tone length and name.
        QCOMPARE(d.CodeListRows(), (std::vector<QStringList>{{"70", stored, "EEA", "40", "NAME"}}));
        QCOMPARE(d.HeaderText(2), QString("OPTION:60079"));
    }

    // Cells of a row without a code get no editor; an emptied code empties the entry.
    void codeCellRules() {
        DialogFixture f;
        Seed(f.doc, [](Configuration& c) {
            c.Record.FiveTone.IdCode.Assign("11223");
            c.Record.FiveTone.CodeList[5] = Code("123");
        });
        Frm5Tone d(f.env);
        QVERIFY(ShowActive(d));
        // An entry without a code shows a default standard and tone length. Its standard cell
        // opens no editor (checked on entry 5's next row).
        QCOMPARE(d.Cell(7, 3), QString("ZVEI1"));  // an empty entry
        QCOMPARE(d.Cell(7, 4), QString("70"));
        d.MSHFlexGrid1->setCurrentCell(6, 3);
        QVERIFY(!d.Combo2->isVisible());
        d.MSHFlexGrid1->setCurrentCell(5, 2);
        QCOMPARE(d.Text3->text(), QString("123"));
        d.Text3->clear();
        // Emptying the code and pressing Return empties the entry in the editor's copy (EmptyFlag
        // 1, length 0) and goes down a row.
        QTest::keyClick(d.Text3, Qt::Key_Return);  // empty: next row
        QCOMPARE(d.MSHFlexGrid1->currentRow(), 6);
        QCOMPARE(d.MSHFlexGrid1->currentColumn(), 2);
        QCOMPARE(int(Work(d).CodeList[5].EmptyFlag), 1);
        QCOMPARE(int(Work(d).CodeList[5].CodeLength), 0);
    }

    void specialCodesShown() {
        DialogFixture f;
        Seed(f.doc, [](Configuration& c) {
            FiveToneSettings& s = c.Record.FiveTone;
            s.IdCode.Assign("11223");
            s.CodeList[0] = Code("E1E2345E4142");
            s.CodeList[1] = Code("12345D1E2E3");
            s.CodeList[2] = Code("E61E2E3");
            s.CodeList[3] = Code("E2345D1E2E3");  // "E" first, ending in the own ID
            s.CodeList[4] = Code("1234");
            s.CodeList[4].CodeLength = 6;
            s.CodeList[5] = Code("77");
            s.CodeList[5].CodeLength = 60;  // above 40: 0
            s.CodeList[5].CodeStandard = 20;
            s.CodeList[5].CodeToneLength = 11;
        });
        Frm5Tone d(f.env);
        // Cell rows are entries plus one. Entry 0 is shown as a message call, its code column
        // holding the called ID and the message text instead of the raw digits.
        QCOMPARE(d.Cell(1, 1), QString("OPTION:60073"));
        QCOMPARE(d.Cell(1, 2), QString("12345        OPTION:60084AB"));
        // Entries 1 and 3 are shown as ANI, digits up to and including the separator; entry 3
        // shows that a code starting with "E" is still taken as ANI. Entry 2 is a PTT-ID call,
        // with an empty code column.
        QCOMPARE(d.Cell(2, 1), QString("ANI"));
        QCOMPARE(d.Cell(2, 2), QString("12345D"));
        QCOMPARE(d.Cell(3, 1), QString("PTTID"));
        QCOMPARE(d.Cell(3, 2), QString());
        QCOMPARE(d.Cell(4, 1), QString("ANI"));
        QCOMPARE(d.Cell(4, 2), QString("E2345D"));
        // A length above the digit count is shown padded with "E": "1234" with length 6 becomes
        // "1234EE".
        QCOMPARE(d.Cell(5, 2), QString("1234EE"));
        QCOMPARE(d.Cell(6, 2), QString());
        QCOMPARE(d.Cell(6, 3), QString("ZVEI1"));
        QCOMPARE(d.Cell(6, 4), QString("70"));
        // Opening the editor already corrects entry 5 in its copy: length 60 becomes 0, standard
        // 20 becomes 0 and tone length 11 becomes 7. Its cells then show an empty code, "ZVEI1"
        // and "70".
        const FiveToneCode& corrected = Work(d).CodeList[5];
        QCOMPARE(int(corrected.CodeLength), 0);
        QCOMPARE(int(corrected.CodeStandard), 0);
        QCOMPARE(int(corrected.CodeToneLength), 7);
        // A special code's cell opens no editor.
        QVERIFY(ShowActive(d));
        d.MSHFlexGrid1->setCurrentCell(1, 2);
        QVERIFY(!d.Text3->isVisible());
    }

    void resetSpecialCallByDoubleClick_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << int(Answer::Ok);
        QTest::newRow("Cancel") << int(Answer::Cancel);
    }
    void resetSpecialCallByDoubleClick() {
        QFETCH(int, answer);
        DialogFixture f;
        Seed(f.doc, [](Configuration& c) {
            c.Record.FiveTone.IdCode.Assign("11223");
            c.Record.FiveTone.CodeList[2] = Code("12345D1E2E3");
            c.Record.FiveTone.CodeList[2].CodeName.Assign("ANI");
        });
        // The answer is queued before the double click, and the question is answered from it.
        f.prompt.answers.push_back(Answer(answer));
        Frm5Tone d(f.env);
        QVERIFY(ShowActive(d));
        d.MSHFlexGrid1->setCurrentCell(2, 2);
        const QRect cell = d.MSHFlexGrid1->visualItemRect(d.MSHFlexGrid1->item(2, 2));
        // A double click is a click and then the double-click event.
        QTest::mouseClick(d.MSHFlexGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(d.MSHFlexGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(f.prompt.Texts(), std::vector<std::string>{"Reset Special Call of this channel,OK or Not?"});
        const FiveToneCode& e = Work(d).CodeList[2];
        const bool reset = Answer(answer) == Answer::Ok;
        // OK clears the code (length 0) and its type column, but the entry stays used and keeps
        // its name. Cancel leaves all 11 digits.
        QCOMPARE(d.Cell(3, 1), reset ? QString() : QString("ANI"));
        QCOMPARE(int(e.CodeLength), reset ? 0 : 11);
        QCOMPARE(int(e.EmptyFlag), 0);  // the entry stays used
        QCOMPARE(TrimFixed(e.CodeName), std::string("ANI"));
    }

    // Changing the own ID carries ANI, "E2" and "E6" codes with it.
    void ownIdChangeRefreshesCodes() {
        DialogFixture f;
        Seed(f.doc, [](Configuration& c) {
            FiveToneSettings& s = c.Record.FiveTone;
            s.IdCode.Assign("11223");
            s.CodeList[10] = Code("12345D1E2E3");
            s.PttIdBegin = Code("E61E2E3");
        });
        Frm5Tone d(f.env);
        QVERIFY(ShowActive(d));
        // "55555" is a valid own ID, so leaving the box gives no message. The ANI entry is still
        // shown as ANI, and the PTT-ID begin box is rebuilt at once as "E655555".
        TypeInto(d.Text2, "55555");
        QTest::keyClick(d.Text2, Qt::Key_Tab);
        QVERIFY(f.prompt.asked.empty());
        QCOMPARE(d.Cell(11, 1), QString("ANI"));
        QCOMPARE(d.Text4[0]->text(), QString("E655555"));
        d.CommandOK->click();
        // Stored codes write the own ID with repeated digits as "E": "11223" was "1E2E3" in the
        // code and "55555" becomes "5E5E5".
        QCOMPARE(TrimFixed(FiveTone(f).CodeList[10].CodeDigits), std::string("12345D5E5E5"));
        QCOMPARE(TrimFixed(FiveTone(f).PttIdBegin.CodeDigits), std::string("E65E5E5"));
    }

    void pttIdCodes() {
        DialogFixture f;
        Seed(f.doc, [](Configuration& c) {
            FiveToneSettings& s = c.Record.FiveTone;
            s.IdCode.Assign("11223");
            s.PttIdBegin = Code("1234");
            s.PttIdBegin.CodeLength = 6;
            // A tone length outside the list: the box shows "70", and OK stores 7, the shown
            // value.
            s.PttIdBegin.CodeToneLength = 12;  // shown as "70"
        });
        Frm5Tone d(f.env);
        QCOMPARE(d.Text4[0]->text(), QString("1234EE"));
        QCOMPARE(d.Combo5[0]->currentText(), QString("70"));
        QVERIFY(ShowActive(d));
        // The PTT-ID boxes take hex digits and show them upper case: "1ab2" becomes "1AB2".
        TypeInto(d.Text4[1], "1ab2");
        QTest::keyClick(d.Text4[1], Qt::Key_Tab);
        QCOMPARE(d.Text4[1]->text(), QString("1AB2"));
        TypeInto(d.Text4[1], "1234");
        PickText(d.Combo4[1], "CCIR1");
        // Picking the standard sets the tone length to that standard's length, shown as "100".
        QCOMPARE(d.Combo5[1]->currentText(), QString("100"));
        d.CommandOK->click();
        // The begin code was shown padded as "1234EE", and OK stores it so, with length 6.
        QCOMPARE(TrimFixed(FiveTone(f).PttIdBegin.CodeDigits), std::string("1234EE"));
        QCOMPARE(int(FiveTone(f).PttIdBegin.CodeLength), 6);
        QCOMPARE(int(FiveTone(f).PttIdBegin.CodeToneLength), 7);
        QCOMPARE(TrimFixed(FiveTone(f).PttIdEnd.CodeDigits), std::string("1234"));
        QCOMPARE(int(FiveTone(f).PttIdEnd.CodeLength), 4);
        QCOMPARE(int(FiveTone(f).PttIdEnd.CodeStandard), 6);
        QCOMPARE(int(FiveTone(f).PttIdEnd.CodeToneLength), 10);
    }

    void ownIdTimingsAndPauseDigit() {
        DialogFixture f;
        Seed(f.doc, [](Configuration& c) {
            FiveToneSettings& s = c.Record.FiveTone;
            s.IdCode.Assign("11223");
            // A time below 5 is shown as off ("E1755"). Pause digit 0 leaves the pause-time list
            // disabled until a pause digit is picked.
            s.Time60309 = 3;  // below 5: off
            s.PauseDigit = 0;
            s.Time60081 = 30;
            s.PauseTime = 7;
        });
        Frm5Tone d(f.env);
        QCOMPARE(d.Combo1[7]->currentText(), QString("E1755"));
        QVERIFY(!d.Combo1[9]->isEnabled());
        PickText(d.Combo1[1], "EEA");
        QCOMPARE(d.Combo1[3]->currentText(), QString("40"));
        QVERIFY(d.Text1->toPlainText().contains("OPTION:60086(ms) 40"));
        // Picking pause digit "B" enables Combo1[9]; OK stores it as 11.
        PickText(d.Combo1[10], "B");
        QVERIFY(d.Combo1[9]->isEnabled());
        PickText(d.Combo1[7], "20");
        d.CommandOK->click();
        const FiveToneSettings& s = FiveTone(f);
        QCOMPARE(int(s.PauseDigit), 11);
        QCOMPARE(int(s.IdStandard), 9);
        QCOMPARE(int(s.IdToneLength), 4);
        QCOMPARE(int(s.Time60309), 20);
        QCOMPARE(int(s.Time60081), 30);
        QCOMPARE(int(s.PauseTime), 7);
        const ReportRows rows = d.Rows();
        QCOMPARE(FindRow(rows, "Combo1(3)")->value, QString("40"));
        QCOMPARE(FindRow(rows, "Combo1(3)")->label, QString("OPTION:60071"));
        // The report has a row for Combo1(3), with its caption as label, and none for Combo1(10).
        QVERIFY(!FindRow(rows, "Combo1(10)"));
    }

    // Values the lists cannot show are shown without failing and kept until the user picks.
    void unshowableStoredValuesKept() {
        DialogFixture f;
        Seed(f.doc, [](Configuration& c) {
            FiveToneSettings& s = c.Record.FiveTone;
            s.IdCode.Assign("11223");
            s.IdStandard = 14;
            s.IdResponse = 3;
            s.IdToneLength = 12;
            s.PttIdEnd = Code("123");
            s.PttIdEnd.CodeStandard = 15;
            s.CodeList[8] = Code("456");
            s.CodeList[8].CodeStandard = 14;
            s.InfoCodes[0].InfoFunction = 1;
            s.InfoCodes[0].InfoResponse = 2;
        });
        {
            Frm5Tone d(f.env);
            // Stored values the lists cannot show make the lists show entry 0 and the grid's
            // standard cell empty. OK must not write those shown values back.
            QCOMPARE(d.Combo1[1]->currentIndex(), 0);
            QCOMPARE(d.Combo4[1]->currentIndex(), 0);
            QCOMPARE(d.Cell(9, 3), QString());
            QVERIFY(ShowActive(d));
            // Opening the standard editor on entry 8 and leaving it without a pick leaves the
            // stored 14 alone.
            d.MSHFlexGrid1->setCurrentCell(8, 3);  // open and leave the standard editor
            d.MSHFlexGrid1->setCurrentCell(8, 5);
            QCOMPARE(d.Cell(9, 3), QString());
            d.CommandOK->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        const FiveToneSettings& s = FiveTone(f);
        QCOMPARE(int(s.IdStandard), 14);
        QCOMPARE(int(s.IdResponse), 3);
        QCOMPARE(int(s.IdToneLength), 12);
        QCOMPARE(int(s.PttIdEnd.CodeStandard), 15);
        QCOMPARE(int(s.CodeList[8].CodeStandard), 14);
        QCOMPARE(int(s.InfoCodes[0].InfoResponse), 2);
        {
            Frm5Tone d(f.env);
            Pick(d.Combo1[2], 1);
            Pick(d.Combo4[1], 2);
            Pick(d.Combo7[1], 1);
            d.CommandOK->click();
        }
        // s refers to the document's working copy, so it shows what the second OK stored. Only the
        // lists that were picked change; IdStandard, never touched, stays 14.
        QCOMPARE(int(s.IdResponse), 1);
        QCOMPARE(int(s.PttIdEnd.CodeStandard), 2);
        QCOMPARE(int(s.InfoCodes[0].InfoResponse), 1);
        QCOMPARE(int(s.IdStandard), 14);
    }

    void okRepairsReferences_data() {
        QTest::addColumn<bool>("anotherUsed");
        QTest::addColumn<int>("expected");
        // After entry 5 is emptied, the channel and the alert that used it move to the first used
        // entry (2). With no other used entry they get 0.
        QTest::newRow("to the first used entry") << true << 2;
        QTest::newRow("none used: 0") << false << 0;
    }
    void okRepairsReferences() {
        QFETCH(bool, anotherUsed);
        QFETCH(int, expected);
        DialogFixture f;
        Seed(f.doc, [&](Configuration& c) {
            FiveToneSettings& s = c.Record.FiveTone;
            s.IdCode.Assign("11223");
            if (anotherUsed) s.CodeList[2] = Code("222");
            s.CodeList[5] = Code("555");
            c.Record.Alert.IdType = 2;
            c.Record.Alert.IdCodeNo = 5;
            ChannelRecord ch = BlankChannel(7);
            ch.InUse = 1;
            ch.RxFreq.Assign("014500000");
            ch.SignalType = 3;
            ch.FiveToneNo = 5;
            AppendChannel(c.Channels, ch);
        });
        Frm5Tone d(f.env);
        QVERIFY(ShowActive(d));
        d.MSHFlexGrid1->setCurrentCell(5, 2);
        d.Text3->clear();
        // OK stores the emptied entry together with the repaired channel and alert. A single Undo
        // takes all three back.
        d.CommandOK->click();
        QCOMPARE(int(FiveTone(f).CodeList[5].EmptyFlag), 1);
        const ChannelTable& t = f.doc.Working().Channels;
        QCOMPARE(int(t.Records[FindChannel(t, 7)].FiveToneNo), expected);
        QCOMPARE(int(f.doc.Working().Record.Alert.IdCodeNo), expected);
        f.doc.Undo();
        QCOMPARE(int(f.doc.Working().Record.Alert.IdCodeNo), 5);
        QVERIFY(!f.doc.CanUndo());
    }

    void cancelDiscards() {
        DialogFixture f;
        Seed(f.doc, [](Configuration& c) { c.Record.FiveTone.IdCode.Assign("11223"); });
        const Configuration before = f.doc.Working();
        Frm5Tone d(f.env);
        // Changes made both by text and by moving the grid's cell, so that Cancel has something to
        // discard.
        d.Text2->setText("55555");
        d.MSHFlexGrid1->setCurrentCell(0, 2);
        d.CommandCancel->click();
        QVERIFY(SameConfiguration(f.doc.Working(), before));
        QVERIFY(!f.doc.CanUndo());
    }

    // ---- Special calls ----

    void specialCalls_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("calledId");
        QTest::addColumn<QString>("message");
        // target 0 is a list entry, 1 the PTT-ID begin code, 2 the end code. kind 0 is a message,
        // 1 ANI, 2 PTT-ID. "SelfID" in a built list code becomes the own ID's stored digits
        // ("1E2E3") at the editor's OK.
        QTest::addColumn<QString>("built");      // the list entry's code, or the PTT-ID box's text
        QTest::addColumn<QString>("column1");
        QTest::addColumn<QString>("column2");
        QTest::addColumn<QString>("afterOk");    // the stored code after the editor's OK
        QTest::newRow("message to an entry") << 0 << 0 << "12345" << "ab" << "E1E2345E4142" << "OPTION:60073"
                                             << "12345 OPTION:60084AB" << "E1E2345E4142";
        QTest::newRow("ANI to an entry") << 0 << 1 << "12345" << "" << "12345BSelfID" << "ANI" << "12345B"
                                         << "12345B1E2E3";
        // A PTT-ID call takes no called ID or message: its code is "E6" followed by the own ID.
        QTest::newRow("PTT-ID to an entry") << 0 << 2 << "" << "" << "E6SelfID" << "PTTID" << "" << "E61E2E3";
        QTest::newRow("message to the begin code") << 1 << 0 << "1a345" << "HI" << "E1EA345E4849" << "" << ""
                                                   << "E1EA345E4849";
        QTest::newRow("ANI to the end code") << 2 << 1 << "12345" << "" << "12345B1E2E3" << "" << "" << "12345B1E2E3";
        QTest::newRow("PTT-ID to the end code") << 2 << 2 << "" << "" << "E61E2E3" << "" << "" << "E61E2E3";
        QTest::newRow("8-character message fits a PTT-ID code") << 1 << 0 << "12345" << "ABCDEFGH"
                                                                << "E1E2345E4142434445464748" << "" << ""
                                                                << "E1E2345E4142434445464748";
    }
    void specialCalls() {
        QFETCH(int, target);
        QFETCH(int, kind);
        QFETCH(QString, calledId);
        QFETCH(QString, message);
        QFETCH(QString, built);
        QFETCH(QString, column1);
        QFETCH(QString, column2);
        QFETCH(QString, afterOk);
        DialogFixture f;
        Seed(f.doc, [](Configuration& c) {
            c.Record.FiveTone.IdCode.Assign("11223");
            c.Record.FiveTone.AniSeparator = 13;
        });
        Frm5Tone d(f.env);
        // Entry 41 is current, so the special-call dialog opens with its entry list on "41".
        d.MSHFlexGrid1->setCurrentCell(41, 0);  // entry 41
        {
            FrmSpecial s(f.env, d, target);
            QCOMPARE(s.windowTitle(), QString("OPTION:60062"));
            // The entry list is shown only for a list entry. For the PTT-ID codes the label names
            // the code instead: target 1 gives "OPTION:60302".
            QCOMPARE(s.Combo1[0]->isVisibleTo(&s), target == 0);
            QCOMPARE(s.Label1[0]->text(), target == 0 ? QString("OPTION:60063")
                                                      : QString("OPTION:6030%1").arg(target + 1));
            QCOMPARE(s.Combo1[0]->currentText(), QString("41"));
            QCOMPARE(s.Combo3->currentText(), QString("D"));
            QVERIFY(s.Frame2->isVisibleTo(&s) && !s.Frame4->isVisibleTo(&s));
            Pick(s.Combo1[1], kind);
            // The message frame is shown for kind 0 and the ANI frame for kind 1. For PTT-ID
            // neither is shown, and no called ID is typed.
            QCOMPARE(s.Frame2->isVisibleTo(&s), kind == 0);
            QCOMPARE(s.Frame4->isVisibleTo(&s), kind == 1);
            if (kind < 2) QTest::keyClicks(s.Text1[kind], calledId);
            QTest::keyClicks(s.Text2, message);
            Pick(s.Combo3, 11);  // "B", stored whatever the kind
            s.CommandOK->click();
            QCOMPARE(s.result(), int(QDialog::Accepted));
        }
        const FiveToneSettings& w = Work(d);
        // The separator picked in the special call goes into the editor's copy for every kind: 13
        // becomes 11.
        QCOMPARE(int(w.AniSeparator), 11);
        if (target == 0) {
            QCOMPARE(QString::fromStdString(TrimFixed(w.CodeList[41].CodeDigits)), built);
            QCOMPARE(int(w.CodeList[41].CodeLength), built.size());
            QCOMPARE(int(w.CodeList[41].EmptyFlag), 0);
            QCOMPARE(d.Cell(42, 1), column1);
            QCOMPARE(d.Cell(42, 2), column2);
        } else {
            // For the PTT-ID codes the special call fills the editor's box; the code is stored
            // only at the editor's OK.
            QCOMPARE(d.Text4[target - 1]->text(), built);
        }
        d.CommandOK->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const FiveToneSettings& s = FiveTone(f);
        const FiveToneCode& code = target == 0 ? s.CodeList[41] : target == 1 ? s.PttIdBegin : s.PttIdEnd;
        QCOMPARE(QString::fromStdString(TrimFixed(code.CodeDigits)), afterOk);
        QCOMPARE(int(code.CodeLength), afterOk.size());
        QCOMPARE(int(s.AniSeparator), 11);
    }

    void specialCallRefusals_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("calledId");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("said");
        // A message of 9 characters or more is refused with E9350, as the 8-character row in
        // specialCalls fits. The 17 characters typed in the second row are cut to 16 by the box.
        QTest::newRow("9 characters: 26 digits") << 0 << "12345" << "ABCDEFGHI" << QStringList{"E9350"};
        QTest::newRow("16 characters: 40 digits") << 0 << "12345" << "ABCDEFGHIJKLMNOPQ" << QStringList{"E9350"};
        // A called ID shorter than five digits gives no message on OK, but the dialog is still not
        // accepted.
        QTest::newRow("called ID too short") << 0 << "1234" << "A" << QStringList{};
        QTest::newRow("ANI called ID too short") << 1 << "12" << "" << QStringList{};
    }
    void specialCallRefusals() {
        QFETCH(int, kind);
        QFETCH(QString, calledId);
        QFETCH(QString, message);
        QFETCH(QStringList, said);
        DialogFixture f;
        Seed(f.doc, [](Configuration& c) { c.Record.FiveTone.IdCode.Assign("11223"); });
        Frm5Tone d(f.env);
        d.Text4[0]->setText("123");
        FrmSpecial s(f.env, d, FrmSpecial::PttIdBegin);
        Pick(s.Combo1[1], kind);
        QTest::keyClicks(s.Text1[kind], calledId);
        QTest::keyClicks(s.Text2, message);
        QVERIFY(s.Text2->text().size() <= 16);
        Pick(s.Combo3, 3);
        s.CommandOK->click();
        QStringList got;
        for (const std::string& t : f.prompt.Texts()) got << QString::fromStdString(t);
        QCOMPARE(got, said);
        QVERIFY(s.result() != QDialog::Accepted);
        // Refusals change neither the PTT-ID box nor the separator, although Combo3 was picked.
        QCOMPARE(d.Text4[0]->text(), QString("123"));
        QCOMPARE(int(Work(d).AniSeparator), 13);
    }

    // Command1 opens the special call on the grid's current entry; a called ID left short says so.
    void specialCallFromTheEditor() {
        DialogFixture f;
        Seed(f.doc, [](Configuration& c) { c.Record.FiveTone.IdCode.Assign("11223"); });
        Frm5Tone d(f.env);
        QVERIFY(ShowActive(d));
        d.MSHFlexGrid1->setCurrentCell(68, 2);
        // "99" is left in the cell editor without Return. Command1 commits it, with the repeated
        // digit as "E" ("9E"), and closes the editor.
        QTest::keyClicks(d.Text3, "99");  // committed before the special call opens
        bool shortIdSaid = false;
        QString startEntry;
        WhenModal<FrmSpecial>([&](FrmSpecial* s) {
            (void)QTest::qWaitForWindowActive(s);
            startEntry = s->Combo1[0]->currentText();
            Pick(s->Combo1[0], 99);
            Pick(s->Combo1[1], 1);
            TypeInto(s->Text1[1], "123");
            QTest::keyClick(s->Text1[1], Qt::Key_Tab);
            // Leaving the ANI called ID with three digits gives the same five-digit message as the
            // own ID box.
            shortIdSaid = f.prompt.Texts() == std::vector<std::string>{"MSG:900C"};
            TypeInto(s->Text1[1], "12345");
            s->CommandOK->click();
            // Ends the modal loop if OK was refused, so Command1's click returns.
            if (s->isVisible()) s->reject();  // never left open, whatever went wrong
        });
        d.Command1->click();
        QCOMPARE(startEntry, QString("68"));
        QVERIFY(shortIdSaid);
        QVERIFY(!d.Text3->isVisible());
        QCOMPARE(d.Cell(69, 2), QString("9E"));
        QCOMPARE(d.Cell(100, 1), QString("ANI"));
        QCOMPARE(TrimFixed(Work(d).CodeList[99].CodeDigits), std::string("12345DSelfID"));
    }

    // ---- Shipped texts, size, screenshots ----

    void shippedTextsFitTheScreen() {
        for (int lang : {1, 2}) {
            DialogFixture f;
            ShippedTexts shipped;
            shipped.Use(f.env, f.settings, lang);
            Seed(f.doc, [](Configuration& c) {
                FiveToneSettings& s = c.Record.FiveTone;
                s.IdCode.Assign("11223");
                s.CodeList[0] = Code("E1E2345E4142");
                s.CodeList[1] = Code("12345D1E2E3");
                s.CodeList[2] = Code("E61E2E3");
                // A 40-digit code named "LONGEST", the longest a list entry holds, to check the
                // code column's width below.
                s.CodeList[3] = Code("1234567890ABCDEF1234567890ABCDEF12345678");
                s.CodeList[3].CodeName.Assign("LONGEST");
                for (auto& e : c.Record.TwoTone.Entries) EmptyTwoToneEntry(e);
                SetTwoToneEntryTone(c.Record.TwoTone.Entries[0], false, 1000.0);
                SetTwoToneEntryTone(c.Record.TwoTone.Entries[0], true, 2043.8);
                c.Record.TwoTone.Entries[0].Name.Assign("ALPHA");
                // Fixed tones (entries 0..19) beside ones the user typed.
                for (int e : {1, 2, 20, 21}) SetTwoToneEntryTone(c.Record.TwoTone.Entries[e], false, 600.0 + 100 * e);
                SetTwoToneEntryTone(c.Record.TwoTone.Entries[21], true, 1500.0);
                c.Record.TwoTone.Entries[20].Name.Assign("DEPOT");
            });
            const QString suffix = lang == 2 ? "-zh" : "-en";
            Frm2Tone two(f.env);
            Frm5Tone five(f.env);
            FrmSpecial special(f.env, five, FrmSpecial::ListEntry);
            FrmSpecial pttSpecial(f.env, five, FrmSpecial::PttIdEnd);
            // pttSpecial is not checked for size here; it is grabbed and used for the refusal
            // below.
            for (KitDialog* d : std::initializer_list<KitDialog*>{&two, &five, &special}) {
                QVERIFY2(!d->windowTitle().isEmpty(), qPrintable(d->objectName()));
                const QSize size = d->sizeHint().expandedTo(d->minimumSizeHint());
                QVERIFY2(size.width() <= 1366 && size.height() <= 700,
                         qPrintable(d->objectName() + QString(" %1x%2").arg(size.width()).arg(size.height())));
            }
            // The code column shows a 40-digit code whole, at the grid's default width.
            QTableWidget* g = five.MSHFlexGrid1;
            // Cell(4, 2) is entry 3's 40-digit code. It must fit the column at its default width
            // without being cut.
            QVERIFY(g->fontMetrics().horizontalAdvance(five.Cell(4, 2)) < g->columnWidth(2));
            QVERIFY(!five.Label1[7]->text().isEmpty() && !five.Frame3->title().isEmpty());
            SaveShot(two, "Frm2Tone-encode" + suffix);
            two.MSHFlexGrid1->scrollToBottom();
            SaveShot(two, "Frm2Tone-encode-end" + suffix);
            two.SSTab1->setCurrentIndex(1);
            SaveShot(two, "Frm2Tone-decode" + suffix);
            SaveShot(five, "Frm5Tone" + suffix);
            SaveShot(special, "FrmSpecial" + suffix);
            Pick(special.Combo1[1], 1);
            SaveShot(special, "FrmSpecial-ani" + suffix);
            SaveShot(pttSpecial, "FrmSpecial-ptt" + suffix);
            // The refusal names the limit.
            Pick(pttSpecial.Combo1[1], 0);
            pttSpecial.Text1[0]->setText("12345");
            pttSpecial.Text2->setText("ABCDEFGHIJ");
            // A 10-character message for a PTT-ID code is refused, and with the shipped texts the
            // message states the limit.
            pttSpecial.CommandOK->click();
            QVERIFY(QString::fromStdString(f.prompt.Texts().back()).contains("24"));
        }
    }
};

QTEST_MAIN(ToneDialogsTest)
#include "tone_dialogs.moc"
