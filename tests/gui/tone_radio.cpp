// 2-Tone and 5-Tone settings edited in their dialogs from the main window, written to the
// in-process virtual radio and read back.
#include <QAction>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "pick.h"
#include "link/qt/virtual_radio_port.h"
#include "main_fixture.h"
#include "modal.h"
#include "ui/dialogs/frm_2tone.h"
#include "ui/dialogs/frm_5tone.h"
#include "ui/radio_commands.h"

using namespace pq;
using namespace pq::test;

namespace {

// Types into the open grid editor and takes Enter.
void TypeAndEnter(QWidget* editor, const QString& text) {
    // Only a line edit is cleared and typed into; for any other editor, such as the combo box at
    // 141, just the Return key is sent.
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        box->clear();
        QTest::keyClicks(box, text);
    }
    QTest::keyClick(editor, Qt::Key_Return);
}

// What the radio holds of the 2-Tone settings, field by field (names as shown).
QStringList TwoToneFields(const TwoToneSettings& s) {
    // The settings become text lines so that the read-back check at 184 compares two string lists.
    QStringList f;
    f << QString("header %1 %2 %3 %4 %5 %6 %7 %8 %9")
             .arg(s.DecodeTone1).arg(s.DecodeTone2).arg(s.DecodeSequence).arg(s.DecodeDivider1)
             .arg(s.DecodeDivider2).arg(s.Option60307).arg(s.Option60050).arg(s.SideTone).arg(s.ToneA);
    f << QString("tones %1 %2 %3 times %4 %5 %6 %7")
             .arg(s.ToneB).arg(s.ToneC).arg(s.ToneD).arg(s.Option60045).arg(s.Option60046).arg(s.Option60047)
             .arg(s.Option60048);
    for (int n = 0; n < TwoToneSettings::kEntryCount; ++n) {
        const TwoToneEntry& e = s.Entries[n];
        f << QString("%1: %2 %3 %4 %5 %6 %7").arg(n).arg(e.Empty).arg(e.Divider1).arg(e.Divider2).arg(e.Tone1)
                 .arg(e.Tone2).arg(QString::fromStdString(TrimFixed(e.Name)));
    }
    return f;
}

// withName is false for the PTT ID begin and end codes, so their names are left out of the
// comparison.
QString CodeFields(const FiveToneCode& c, bool withName) {
    return QString("%1 %2 %3 %4 %5")
        .arg(c.CodeStandard)
        .arg(c.CodeLength)
        .arg(c.CodeToneLength)
        .arg(QString::fromStdString(TrimFixed(c.CodeDigits)))
        .arg(withName ? QString::fromStdString(TrimFixed(c.CodeName)) : QString());
}

QStringList FiveToneFields(const FiveToneSettings& s) {
    QStringList f;
    f << QString("id %1 %2 %3 %4 %5 %6")
             .arg(s.IdResponse).arg(s.IdStandard).arg(s.IdLength).arg(s.IdToneLength)
             .arg(QString::fromStdString(TrimFixed(s.IdCode))).arg(s.Reserved0);
    f << QString("times %1 %2 %3 %4 %5 %6 %7 %8 %9")
             .arg(s.Time60307).arg(s.Time60081).arg(s.Time60308).arg(s.Time60309).arg(s.FirstDigitDelay)
             .arg(s.PauseTime).arg(s.PauseDigit).arg(s.SideTone).arg(s.AniSeparator);
    for (const FiveToneInfoCode& c : s.InfoCodes)
        f << QString("info %1 %2 %3 %4 %5").arg(c.InfoFunction).arg(c.InfoResponse).arg(c.InfoLength)
                 .arg(QString::fromStdString(TrimFixed(c.InfoDigits).substr(0, c.InfoLength)))
                 .arg(QString::fromStdString(TrimFixed(c.InfoName)));
    f << "begin " + CodeFields(s.PttIdBegin, false) << "end " + CodeFields(s.PttIdEnd, false);
    for (int n = 0; n < FiveToneSettings::kCodeCount; ++n)
        f << QString("%1: %2 ").arg(n).arg(s.CodeList[n].EmptyFlag) + CodeFields(s.CodeList[n], true);
    return f;
}

}  // namespace

class ToneRadioTest : public QObject {
    Q_OBJECT

private slots:
    void editedWrittenReadBack() {
        MainFixture f;
        f.flags.TwoTone = 1;
        f.flags.FiveTone = 1;
        VirtualRadio radio;
        // The virtual radio starts with seeded contents, so the read at 181 returns data the test
        // wrote, not an empty radio.
        DemoRadio::Seed(radio);
        VirtualRadioPort port(radio);
        // The main window's write and read actions at 171 and 181 talk to the virtual radio
        // through this port.
        f.ctx.port = &port;
        FrmMain w(f.ctx);
        w.show();
        // Polls until the radio is no longer busy, giving up after 20 seconds.
        auto waitIdle = [&] { QTRY_VERIFY_WITH_TIMEOUT(!w.Radio().Busy(), 20000); };

        bool twoToneDone = false;
        // The handler has to be registered before the menu action at 114 opens the modal dialog.
        // twoToneDone then shows that the handler actually ran.
        WhenModal<Frm2Tone>([&](Frm2Tone* d) {
            d->SSTab1->setCurrentIndex(1);
            Pick(d->Combo2[0], 5);  // B-D
            Pick(d->Combo2[1], 2);
            d->Text2[1]->setText("1000");
            // The tones are stored times ten: "1000" becomes 10000 and "1800.5" becomes 18005, as
            // checked at 158 and 159.
            d->Text2[3]->setText("1800.5");
            d->SSTab1->setCurrentIndex(0);
            for (int i = 0; i < 5; ++i) Pick(d->Combo1[i], 3 + i);
            d->Check1->setChecked(true);
            // Entries 20..31 typed in the grid: first tone, second tone (even entries), name.
            for (int n = 20; n < TwoToneSettings::kEntryCount; ++n) {
                d->MSHFlexGrid1->setCurrentCell(n, 1);
                TypeAndEnter(d->Text1, QString::number(400 + 80 * n));
                // Odd entries get an empty second tone; even entries get 3000 − 50n.
                TypeAndEnter(d->Text1, n % 2 ? QString() : QString::number(3000 - 50 * n));
                TypeAndEnter(d->Text3, QString("E%1").arg(n));
            }
            twoToneDone = true;
            d->CommandOK->click();
            // If OK leaves the dialog open, rejecting it lets the trigger at 114 return instead of
            // staying blocked in the modal.
            if (d->isVisible()) d->reject();
        });
        w.Action("MnuView2Tone")->trigger();
        QVERIFY(twoToneDone);

        bool fiveToneDone = false;
        WhenModal<Frm5Tone>([&](Frm5Tone* d) {
            d->Text2->setText("24680");
            Pick(d->Combo1[1], 6);
            for (int i = 2; i <= 9; ++i) Pick(d->Combo1[i], i == 7 ? 12 : i);
            Pick(d->Combo1[10], 3);
            d->Check1->setChecked(true);
            // Combo7[0], Text5 and Text7 are set again after each Combo6 pick. Combo6 ends on 0
            // before the Text4 and Combo4/Combo5 edits.
            Pick(d->Combo6, 1);
            Pick(d->Combo7[0], 5);
            d->Text5->setText("135");
            d->Text7->setText("WAKE");
            Pick(d->Combo6, 2);
            Pick(d->Combo7[0], 3);
            d->Text5->setText("2468ACE");
            Pick(d->Combo6, 0);
            d->Text4[0]->setText("1234");
            Pick(d->Combo4[0], 11);
            Pick(d->Combo5[1], 5);
            // This is checked as PttIdEnd's digits at 168.
            d->Text4[1]->setText("9988776655443322110");
            // List entries 68..99: code, standard, tone length, name.
            for (int n = 68; n < FiveToneSettings::kCodeCount; ++n) {
                d->MSHFlexGrid1->setCurrentCell(n, 2);
                TypeAndEnter(d->Text3, QString("%1%2").arg(n).arg(QString(n - 60, QLatin1Char('7'))));
                // Pick index n % 14 becomes CodeStandard, as checked at 165.
                Pick(d->Combo2, n % 14);
                TypeAndEnter(d->Combo2, {});
                // Pick index n % 8 is stored plus three: for entry 75 that is pick 3 and tone
                // length 6, as checked at 166.
                Pick(d->Combo3, n % 8);
                d->MSHFlexGrid1->setCurrentCell(n, 5);
                TypeAndEnter(d->Text6, QString("N%1").arg(n));
            }
            fiveToneDone = true;
            d->CommandOK->click();
            if (d->isVisible()) d->reject();
        });
        w.Action("MnuView5Tone")->trigger();
        QVERIFY(fiveToneDone);
        // Neither dialog raised a prompt while being edited.
        QVERIFY(f.prompt.asked.empty());

        // A copy is taken, so two and five keep the edited values after Setup at 176 replaces the
        // working records.
        const Configuration edited = f.doc.Working();
        const TwoToneSettings& two = edited.Record.TwoTone;
        const FiveToneSettings& five = edited.Record.FiveTone;
        // The edits are what was typed.
        QCOMPARE(int(two.DecodeTone1), 10000);
        QCOMPARE(int(two.DecodeTone2), 18005);
        QCOMPARE(int(two.Entries[31].Tone1), 28800);
        QCOMPARE(TrimFixed(two.Entries[31].Name), std::string("E31"));
        QCOMPARE(TrimFixed(five.IdCode), std::string("24680"));
        QCOMPARE(TrimFixed(five.CodeList[99].CodeDigits), std::string("9E7E7E7E7E7E7E7E7E7E7E7E7E7E7E7E7E7E7E7E"));
        QCOMPARE(int(five.CodeList[99].CodeLength), 40);
        QCOMPARE(int(five.CodeList[68].CodeStandard), 68 % 14);
        QCOMPARE(int(five.CodeList[75].CodeToneLength), 75 % 8 + 3);
        QCOMPARE(TrimFixed(five.CodeList[80].CodeName), std::string("N80"));
        QCOMPARE(TrimFixed(five.PttIdEnd.CodeDigits), std::string("9E8E7E6E5E4E3E2E1E0"));
        QCOMPARE(int(five.InfoCodes[2].InfoFunction), 3);

        w.Action("MnuProWrite")->trigger();
        waitIdle();
        // Writing has to finish with "E2005" as the last prompt text.
        QCOMPARE(f.prompt.Texts().back(), std::string("E2005"));

        // Replace both records so that only the radio can bring them back.
        f.Setup([](Configuration& c) {
            // Both records become default-constructed values, so matching fields at 184 and 185
            // can only come from the read.
            c.Record.TwoTone = TwoToneSettings{};
            c.Record.FiveTone = FiveToneSettings{};
        });
        // This queued No answers the save-first question that reading raises.
        f.prompt.answers.push_back(Answer::No);  // don't save first
        w.Action("mnuProRead")->trigger();
        waitIdle();
        QCOMPARE(f.prompt.Texts().back(), std::string("E2004"));
        // Every 2-Tone and 5-Tone field read back from the radio matches what was edited before
        // the write.
        QCOMPARE(TwoToneFields(f.doc.Working().Record.TwoTone), TwoToneFields(two));
        QCOMPARE(FiveToneFields(f.doc.Working().Record.FiveTone), FiveToneFields(five));
    }
};

QTEST_MAIN(ToneRadioTest)
#include "tone_radio.moc"
