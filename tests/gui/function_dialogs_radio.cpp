// The function options, scan and alert dialogs from the main window: what they store goes
// to the in-process virtual radio on a write and comes back unchanged on a read; the tree
// follows the options at once.
#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItem>

#include "pick.h"
#include "modal.h"
#include "radio_window.h"
#include "ui/dialogs/frm_alert.h"
#include "ui/dialogs/frm_option.h"
#include "ui/dialogs/frm_scan.h"

using namespace pq;
using namespace pq::test;

namespace {

// Selects the entry whose shown text equals `text`, looking its index up with findText, so a test
// names a value as the dialog displays it rather than by its position in the list.
void PickText(KitComboBox* c, const QString& text) { Pick(c, c->findText(text)); }

}  // namespace

// Runs on RadioWindow, which supplies the window w, the fixture f, the virtual radio and Start,
// Stop and WaitIdle. Record reads the working copy, so checks see what the dialogs stored, not the
// radio's memory.
class FunctionDialogsRadioTest : public QObject, RadioWindow {
    Q_OBJECT
    const ConfigRecord& Record() const { return f->doc.Working().Record; }

private slots:
    // Each test gets a new window and radio from Start, and Stop tears them down, so no stored
    // setting carries over between tests.
    void init() { Start(); }
    void cleanup() { Stop(); }

    void fmNodeFollowsTheOption() {
        QVERIFY(!w->Node("N3"));
        // The handler is registered before the menu action is triggered, so it is waiting when the
        // modal option dialog opens. Index 1 in the 24th combo is the choice that brings node N3
        // into the tree.
        WhenModal<FrmOption>([](FrmOption* d) {
            Pick(d->Combo1[23], 1);
            d->CommandOK->click();
        });
        w->Action("MnuViewSetMode")->trigger();
        QVERIFY(w->Node("N3"));
        // The option change is one undoable step, and undoing it takes N3 out of the tree again.
        w->Undo();
        QVERIFY(!w->Node("N3"));
    }

    // The scan settings have neither a visible menu entry nor a tree node; the command
    // still opens the dialog.
    void scanCommandWithoutEntry() {
        QAction* scan = w->Action("MnuViewScan");
        QVERIFY(scan);
        QVERIFY(!scan->isVisible());
        QVERIFY(!w->Node("N10"));
        // Set only inside the handler, so the check below proves the dialog really opened although
        // its action is hidden.
        bool opened = false;
        WhenModal<FrmScan>([&opened](FrmScan* d) {
            opened = true;
            d->CommandCancel->click();
        });
        scan->trigger();
        QVERIFY(opened);
    }

    void writeThenReadBack() {
        // Reading first makes the working copy match the radio, so the write and the read that
        // follow start from the radio's own contents.
        w->Action("mnuProRead")->trigger();
        WaitIdle();
        // Seeded outside the history before the dialogs open: a fourth DTMF memory with three
        // digits, and a fifth FM entry in use at 01000000.
        f->Setup([](Configuration& c) {
            c.Record.Dtmf.Memory[3].Digits.Assign("123");
            c.Record.Dtmf.Memory[3].Length = 3;
            FmChannelRecord& e = c.Record.Fm.Entries[4];
            e.No = 5, e.InUse = 1, e.Freq.Assign("01000000");
        });

        WhenModal<FrmOption>([](FrmOption* d) {
            Pick(d->Combo1[0], 1);
            Pick(d->Combo1[18], 1);
            PickText(d->Combo1[2], "10");
            // Takes the last entry of each listed combo, whatever its length.
            for (int i : {3, 5, 8, 9, 10, 11, 12, 14, 16, 21, 24}) Pick(d->Combo1[i], d->Combo1[i]->count() - 1);
            PickText(d->Combo1[22], "5");
            Pick(d->Combo1[23], 1);
            // Each click toggles one box from its current state.
            for (int j : {1, 2, 3}) d->Check1[j]->click();
            const QString typed = "R 7";
            // The power-on text is typed one character per box across seven boxes. "R 7" puts R, a
            // space and 7 into the first three boxes and leaves the other four cleared, which is
            // why the stored text trims to "R 7".
            for (int i = 0; i < 7; ++i) {
                d->Text1[i]->clear();
                if (i < typed.size()) QTest::keyClicks(d->Text1[i], typed.mid(i, 1));
            }
            d->CommandOK->click();
        });
        w->Action("MnuViewSetMode")->trigger();
        WhenModal<FrmScan>([](FrmScan* d) {
            Pick(d->Combo1[0], 1);
            Pick(d->Combo1[1], 3);
            PickText(d->Combo1[2], "3");
            PickText(d->Combo1[4], "10");
            Pick(d->Combo1[6], 6);
            Pick(d->Combo1[7], 10);
            Pick(d->Combo1[8], 45);
            Pick(d->Combo1[9], 4);
            Pick(d->Combo1[10], 49);
            d->Check1->click();
            d->CommandOK->click();
        });
        w->Action("MnuViewScan")->trigger();
        WhenModal<FrmAlert>([](FrmAlert* d) {
            Pick(d->Combo1[0], 2);
            Pick(d->Combo1[1], 1);
            PickText(d->Combo1[2], "M4");
            Pick(d->Combo1[4], 29);
            Pick(d->Combo1[5], 254);
            Pick(d->Combo1[6], 1);
            PickText(d->Combo1[8], "3");
            Pick(d->Combo1[9], 7);
            d->Check1->click();
            PickText(d->Combo2[0], "254");
            PickText(d->Combo2[1], "60");
            d->CommandOK->click();
        });
        w->Action("MnuViewAlert")->trigger();

        // A copy of the record after all three dialogs. It is what must come back once the record
        // is written to the radio and read again.
        const ConfigRecord edited = Record();
        QCOMPARE(TrimFixed(edited.Options.PowerOnText), std::string("R 7"));
        QCOMPARE(int(edited.Options.Option1704), 9);
        QCOMPARE(int(edited.Options.FmChannel), 4);
        QCOMPARE(int(edited.Options.Option1702Detail), 1);
        QCOMPARE(int(edited.Voice), 4);
        QCOMPARE(int(edited.Scan.RevertChannel), 6);
        QCOMPARE(int(edited.Scan.Priority2Channel), 10);
        QCOMPARE(int(edited.Alert.IdCodeNo), 3);
        QCOMPARE(int(edited.Alert.EmergencyChannel), 3);
        QCOMPARE(int(edited.Alert.LoneWorkerTime), 60);

        // The write asks one question, answered Ok, and its last message is text 2005 in the fake
        // language.
        f->prompt.answers = {Answer::Ok};
        w->Action("MnuProWrite")->trigger();
        WaitIdle();
        QVERIFY(f->prompt.Texts().back() == "E2005");

        // Wipes the options, voice, scan and alert in the working copy, so matching values after
        // the read can only have come from the radio.
        f->Setup([](Configuration& c) {
            c.Record.Options = FunctionOptions{};
            c.Record.Voice = 0;
            c.Record.Scan = ScanSettings{};
            c.Record.Alert = AlertSettings{};
        });
        f->prompt.answers = {Answer::No, Answer::Ok};  // not saved first; read
        w->Action("mnuProRead")->trigger();
        WaitIdle();
        // The power-on text comes back NUL-ended rather than space-padded: equal once trimmed.
        QVERIFY(FunctionOptionsEqual(Record().Options, Record().Voice, edited.Options, edited.Voice));
        QCOMPARE(TrimFixed(Record().Options.PowerOnText), std::string("R 7"));
        // Scan and alert settings are compared whole, with their own equality.
        QCOMPARE(Record().Scan, edited.Scan);
        QCOMPARE(Record().Alert, edited.Alert);
    }

    // A new configuration as the radio receives it.
    void newConfigurationWritten() {
        // With no edits, the startup configuration is written as it stands.
        w->Action("MnuProWrite")->trigger();
        WaitIdle();
        QCOMPARE(f->prompt.Texts().back(), std::string("E2005"));
        const auto& m = radio->memory;
        // Every byte in this range is zero except 0x232, which is 1; the skipped addresses are
        // left out of the check. Values are compared as hex text, so a mismatch reads in base 16.
        for (int a = 0x220; a <= 0x23C; ++a) {
            if (a == 0x236 || a == 0x237 || (a >= 0x23A && a <= 0x23C)) continue;  // not written
            QCOMPARE(QString::number(m[a], 16), QString::number(a == 0x232 ? 1 : 0, 16));
        }
        QCOMPARE(int(m[0x23D]), 2);
        // Exactly seven bytes are compared, so nothing after the text is checked.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&m[0x3E0]), 7), QByteArray("Welcome"));
        const QByteArray alert(reinterpret_cast<const char*>(&m[0x3A0]), 13);
        // toHex with a space separator gives a string that can be read against a memory dump.
        QCOMPARE(alert.toHex(' '), QByteArray("00 00 00 00 00 00 00 00 ff 00 00 01 05"));
        const QByteArray scan(reinterpret_cast<const char*>(&m[0x3B0]), 14);
        QCOMPARE(scan.toHex(' '), QByteArray("00 00 00 05 05 00 00 00 00 00 ff ff ff ff"));
    }
};

QTEST_MAIN(FunctionDialogsRadioTest)
#include "function_dialogs_radio.moc"
