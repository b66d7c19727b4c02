// The function options, scan and alert dialogs on their own: lists, shown values, the
// values a stored setting keeps or gets on OK, enabling rules, undo steps and report rows.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <map>

#include "pick.h"
#include "codec/option_codec.h"
#include "codec/scan_codec.h"
#include "dialog_fixture.h"
#include "full_settings.h"
#include "lang/text_keys.h"
#include "shots.h"
#include "ui/dialogs/frm_alert.h"
#include "ui/dialogs/frm_option.h"
#include "ui/dialogs/frm_scan.h"

using namespace pq;
using namespace pq::test;

namespace {

// Changes the working copy before a dialog opens, outside the history.
void Setup(DialogFixture& f, const std::function<void(Configuration&)>& change) {
    // The change runs on the working copy inside Replace. Later checks of CanUndo being false
    // after Cancel depend on this setup leaving no step in the history.
    f.doc.Replace([&](ConfigDocument& d) {
        change(d.Working);
        return true;
    });
}

// Each number becomes an in-use channel at "014500000". The order given does not matter: the lists
// checked later come out in ascending order, for example {9, 3, 7} shows as 3, 7, 9.
void AddChannels(Configuration& c, const QList<int>& numbers) {
    for (int no : numbers) {
        ChannelRecord ch = BlankChannel(static_cast<std::int16_t>(no));
        ch.InUse = 1;
        ch.RxFreq.Assign("014500000");
        ReplaceOrAppendChannel(c.Channels, ch);
    }
}

// FM entry no lives at index no - 1, so each number must be at least 1 and within the Entries
// array.
void UseFm(Configuration& c, const QList<int>& numbers) {
    for (int no : numbers) {
        FmChannelRecord& e = c.Record.Fm.Entries[no - 1];
        e.No = static_cast<std::int16_t>(no);
        e.InUse = 1;
        e.Freq.Assign("00981000");
    }
}

// The user picks entry i.
QStringList Items(const QComboBox* c) {
    // Collects every item text in list order, so comparisons check both the order and the count.
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

// Builds one character per widget in the order given, '1' for enabled and '0' for disabled. For
// example, enabled, disabled, enabled gives "101".
QString Enabled(const std::initializer_list<QWidget*>& widgets) {
    QString s;
    for (QWidget* w : widgets) s += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// These accessors read the working copy at the time of the call, so a read after OK sees what the
// dialog stored.
const FunctionOptions& Options(DialogFixture& f) { return f.doc.Working().Record.Options; }
const ScanSettings& Scan(DialogFixture& f) { return f.doc.Working().Record.Scan; }
const AlertSettings& Alert(DialogFixture& f) { return f.doc.Working().Record.Alert; }

}  // namespace

class FunctionDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // ---- Function options ----

    void optionTexts() {
        DialogFixture f;
        FrmOption d(f.env);
        QCOMPARE(d.windowTitle(), QString("E1701"));
        const std::pair<QWidget*, QString> captions[] = {
            {d.CommandOK, "E101"}, {d.CommandCancel, "E102"},
            {d.Label1[0], "E1702"},  {d.Label1[17], "E1719"}, {d.Label1[18], ""},      {d.Label1[19], "E1720"},
            {d.Label1[23], "E1724"}, {d.Label1[24], "Voice"}, {d.Label2, "E1739"},     {d.Check1[0], "E1730"},
            {d.Check1[3], "E1733"},
        };
        // Every widget in the table is either a label or a button, so one of the two casts
        // supplies the shown text.
        for (auto [w, text] : captions) {
            const QString shown = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                            : qobject_cast<QAbstractButton*>(w)->text();
            QCOMPARE(shown, text);
        }
        // Combo1[10] has 31 entries: a first caption, then numbered entries made of a number and a
        // caption.
        QCOMPARE(Items(d.Combo1[10]).mid(0, 3), (QStringList{"E1755", "1E1782", "2E1782"}));
        QCOMPARE(d.Combo1[10]->count(), 31);
        QCOMPARE(Items(d.Combo1[16]), (QStringList{"E1755", "E3010", "E3011"}));
        QCOMPARE(Items(d.Combo1[15]), (QStringList{"E1755", "Repeater", "Busy"}));
        QCOMPARE(Items(d.Combo1[7]).last(), QString("Always"));
        QCOMPARE(Items(d.Combo1[9]).first(), QString("1750Hz"));
        QCOMPARE(Items(d.Combo1[8]).last(), QString("32"));
        QCOMPARE(Items(d.Combo1[24]), (QStringList{"1", "2", "3", "4", "5"}));
        // The voice list shows entries 1 to 5, so the stored default 2 shows as "3".
        QCOMPARE(d.Combo1[24]->currentText(), QString("3"));  // the default voice, 2
        for (int i : {4, 6, 7, 13, 15, 17, 19, 20}) QVERIFY(d.Combo1[i]->isHidden());
        QVERIFY(d.Check1[0]->isHidden());
    }

    // The channel and broadcast-entry lists, and a stored value they lack kept until picked.
    void optionChannelLists_data() {
        QTest::addColumn<QList<int>>("channels");
        QTest::addColumn<QList<int>>("fm");
        QTest::addColumn<int>("option1704");
        QTest::addColumn<int>("fmChannel");
        QTest::addColumn<QStringList>("channelItems");
        QTest::addColumn<QString>("channelShown");
        QTest::addColumn<QStringList>("fmItems");
        QTest::addColumn<QString>("fmShown");
        const QList<int> none;
        // With nothing in use, both lists hold only "1", whatever the stored references say.
        QTest::newRow("nothing in use") << none << none << 0 << 0 << QStringList{"1"} << "1" << QStringList{"1"} << "1";
        QTest::newRow("nothing in use, other values") << none << none << 41 << 7 << QStringList{"1"} << "1" << QStringList{"1"} << "1";
        // Option1704 6 shows channel "7" and FmChannel 4 shows entry "5": a stored reference is
        // the number minus one, and the lists come out sorted.
        QTest::newRow("in use") << QList<int>{9, 3, 7} << QList<int>{5, 2} << 6 << 4 << QStringList{"3", "7", "9"} << "7"
                                << QStringList{"2", "5"} << "5";
        // Option1704 4 names channel 5, which is not in use, so the list shows its first entry
        // "3". The stored 4 is kept until the user picks.
        QTest::newRow("channel not in use") << QList<int>{3, 7} << QList<int>{2} << 4 << 0 << QStringList{"3", "7"} << "3"
                                            << QStringList{"2"} << "2";
        QTest::newRow("PA") << QList<int>{3, 7} << none << 200 << 0 << QStringList{"3", "7"} << "3" << QStringList{"1"} << "1";
        QTest::newRow("PB") << QList<int>{3, 7} << none << 201 << 0 << QStringList{"3", "7"} << "3" << QStringList{"1"} << "1";
        // The VFO channel 200 and broadcast entry 100 never enter the lists, leaving only 199 and
        // 99.
        QTest::newRow("VFO and entry 100 left out") << QList<int>{200, 199} << QList<int>{100, 99} << 199 << 99
                                                    << QStringList{"199"} << "199" << QStringList{"99"} << "99";
    }
    void optionChannelLists() {
        QFETCH(QList<int>, channels);
        QFETCH(QList<int>, fm);
        QFETCH(int, option1704);
        QFETCH(int, fmChannel);
        QFETCH(QStringList, channelItems);
        QFETCH(QString, channelShown);
        QFETCH(QStringList, fmItems);
        QFETCH(QString, fmShown);
        DialogFixture f;
        Setup(f, [&](Configuration& c) {
            AddChannels(c, channels);
            UseFm(c, fm);
            c.Record.Options.Option1704 = static_cast<std::int16_t>(option1704);
            c.Record.Options.FmChannel = static_cast<std::int16_t>(fmChannel);
        });
        {
            FrmOption d(f.env);
            QCOMPARE(Items(d.Combo1[2]), channelItems);
            QCOMPARE(d.Combo1[2]->currentText(), channelShown);
            QCOMPARE(Items(d.Combo1[22]), fmItems);
            QCOMPARE(d.Combo1[22]->currentText(), fmShown);
            // Picking index 4 in another list stores 4 in Option1705. The two references shown
            // above must come through OK untouched, even when the list shows a different entry.
            Pick(d.Combo1[3], 4);  // another list: the stored references stay
            d.CommandOK->click();
        }
        QCOMPARE(int(Options(f).Option1704), option1704);
        QCOMPARE(int(Options(f).FmChannel), fmChannel);
        QCOMPARE(int(Options(f).Option1705), 4);
        {
            FrmOption d(f.env);
            // Picking the last entry stores its number minus one: for "9" that is 8, and for a
            // list holding only "1" it is 0.
            Pick(d.Combo1[2], d.Combo1[2]->count() - 1);
            Pick(d.Combo1[22], d.Combo1[22]->count() - 1);
            d.CommandOK->click();
        }
        QCOMPARE(int(Options(f).Option1704), channelItems.last().toInt() - 1);
        QCOMPARE(int(Options(f).FmChannel), fmItems.last().toInt() - 1);
    }

    void optionPowerOnText_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("typed");  // into box 2 after clearing it; "" types nothing
        QTest::addColumn<QByteArray>("afterOk");
        QTest::addColumn<QByteArray>("encoded");  // 0x3E0..0x3E6
        const QByteArray zero(1, '\0');
        // Seven one-character boxes show the stored power-on text. Encoding writes seven bytes at
        // 0x3E0..0x3E6, where trailing spaces become NUL bytes.
        QTest::newRow("default") << QByteArray("Welcome") << QStringList{"W", "e", "l", "c", "o", "m", "e"} << ""
                                 << QByteArray("Welcome") << QByteArray("Welcome");
        // A NUL and the spaces after it show as empty boxes. OK stores spaces, and the image gets
        // NULs from the first blank onward.
        QTest::newRow("short text padded") << QByteArray("Hi\0    ", 7) << QStringList{"H", "i", "", "", "", "", ""} << ""
                                           << QByteArray("Hi     ") << QByteArray("Hi\0\0\0\0\0", 7);
        // An inner space shows as an empty box but stays a space when encoded, because only the
        // trailing blanks become NUL.
        QTest::newRow("inner space kept") << QByteArray("A B") << QStringList{"A", "", "B", "", "", "", ""} << ""
                                          << QByteArray("A B    ") << QByteArray("A B\0\0\0\0", 7);
        QTest::newRow("typed into a gap") << QByteArray("AB") << QStringList{"A", "B", "", "", "", "", ""} << "Z"
                                          << QByteArray("ABZ    ") << QByteArray("ABZ\0\0\0\0", 7);
        QTest::newRow("backslash and tilde refused") << QByteArray("AB") << QStringList{"A", "B", "", "", "", "", ""}
                                                     << "\\~" << QByteArray("AB     ") << QByteArray("AB\0\0\0\0\0", 7);
        // Typing a space into box 2 empties it, so "ABC" becomes "AB" followed by five spaces.
        QTest::newRow("space typed") << QByteArray("ABC") << QStringList{"A", "B", "C", "", "", "", ""} << " "
                                     << QByteArray("AB     ") << QByteArray("AB\0\0\0\0\0", 7);
        // Byte 0xE9 shows as U+00E9 and is stored and encoded back as the same byte.
        QTest::newRow("byte of the code page kept") << QByteArray("\xE9t\xE9") << QStringList{"\u00E9", "t", "\u00E9", "", "", "", ""}
                                                    << "" << QByteArray("\xE9t\xE9    ") << QByteArray("\xE9t\xE9\0\0\0\0", 7);
    }
    void optionPowerOnText() {
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, boxes);
        QFETCH(QString, typed);
        QFETCH(QByteArray, afterOk);
        QFETCH(QByteArray, encoded);
        DialogFixture f;
        Setup(f, [&](Configuration& c) { c.Record.Options.PowerOnText.Assign(stored.toStdString()); });
        FrmOption d(f.env);
        d.show();
        QStringList shown;
        for (KitLineEdit* t : d.Text1) shown << t->text();
        QCOMPARE(shown, boxes);
        // Box 2 is cleared before the keys are sent, so the result depends only on what the filter
        // accepts. An empty typed column leaves the stored character in place.
        if (!typed.isEmpty()) {
            d.Text1[2]->setFocus();
            d.Text1[2]->clear();
            QTest::keyClicks(d.Text1[2], typed);
        }
        d.CommandOK->click();
        QCOMPARE(QByteArray::fromStdString(Options(f).PowerOnText.Raw()), afterOk);
        RadioImage image;
        image.Reset();
        // The stored options are encoded into a freshly reset image, and the seven text bytes are
        // read back from 0x3E0.
        QVERIFY(SetCommDataByOption(Options(f), f.doc.Working().Record.Voice, f.doc.Working().Record.Dtmf, image));
        QByteArray bytes;
        for (int i = 0; i < 7; ++i) bytes += char(image[0x3E0 + i]);
        QCOMPARE(bytes, encoded);
    }

    void optionPowerOnKeys() {
        DialogFixture f;
        FrmOption d(f.env);
        d.show();
        // The focus checks below need the dialog to be the active window.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.Text1[0]->setFocus();
        // Backspace empties box 0, and the typed "X" moves the focus on to box 1. Return in box 1
        // keeps its "e" and moves on to box 2.
        QTest::keyClick(d.Text1[0], Qt::Key_Backspace);
        QTest::keyClicks(d.Text1[0], "X");
        QCOMPARE(d.Text1[0]->text(), QString("X"));
        QCOMPARE(QApplication::focusWidget(), d.Text1[1]);  // moved on after the character
        QTest::keyClick(d.Text1[1], Qt::Key_Return);
        QCOMPARE(d.Text1[1]->text(), QString("e"));
        QCOMPARE(QApplication::focusWidget(), d.Text1[2]);
    }

    void optionDisplayMode_data() {
        QTest::addColumn<int>("stored1702");
        QTest::addColumn<int>("stored1703");
        QTest::addColumn<int>("storedDetail");
        QTest::addColumn<int>("pick");  // -1: no pick
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("shown1703");
        QTest::addColumn<QList<int>>("afterOk");  // 1702, 1703, detail
        // Option1702 1 disables Combo1[1] and shows Combo1[18]. OK without a pick stores the three
        // values unchanged.
        QTest::newRow("second entry stored") << 1 << 0 << 1 << -1 << true << "E1753" << QList<int>{1, 0, 1};
        QTest::newRow("first entry stored") << 0 << 1 << 1 << -1 << false << "E1754" << QList<int>{0, 1, 1};
        // Picking the second entry locks Combo1[1] at its second entry, so Option1703 becomes 1
        // while the detail stays 0.
        QTest::newRow("second picked") << 0 << 0 << 0 << 1 << true << "E1754" << QList<int>{1, 1, 0};
        // Going back to the first entry resets Option1703 and the detail to 0.
        QTest::newRow("back to first") << 1 << 1 << 1 << 0 << false << "E1753" << QList<int>{0, 0, 0};
    }
    void optionDisplayMode() {
        QFETCH(int, stored1702);
        QFETCH(int, stored1703);
        QFETCH(int, storedDetail);
        QFETCH(int, pick);
        QFETCH(bool, locked);
        QFETCH(QString, shown1703);
        QFETCH(QList<int>, afterOk);
        DialogFixture f;
        Setup(f, [&](Configuration& c) {
            c.Record.Options.Option1702 = std::int16_t(stored1702);
            c.Record.Options.Option1703 = std::int16_t(stored1703);
            c.Record.Options.Option1702Detail = std::int16_t(storedDetail);
        });
        FrmOption d(f.env);
        if (pick >= 0) Pick(d.Combo1[0], pick);
        QCOMPARE(!d.Combo1[1]->isEnabled(), locked);
        QCOMPARE(!d.Combo1[18]->isHidden(), locked);
        QCOMPARE(d.Combo1[1]->currentText(), shown1703);
        const ReportRows rows = d.Rows();
        const ReportRow* row = FindRow(rows, "Combo1(0)");
        QVERIFY(row);
        // When locked, the report row joins the texts of Combo1[0] and Combo1[18]; otherwise it
        // gives Combo1[0]'s text alone.
        QCOMPARE(row->value, locked ? d.Combo1[0]->currentText() + d.Combo1[18]->currentText() : d.Combo1[0]->currentText());
        d.CommandOK->click();
        QCOMPARE((QList<int>{Options(f).Option1702, Options(f).Option1703, Options(f).Option1702Detail}), afterOk);
    }

    void optionVoice_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("afterOk");
        QTest::newRow("default") << 2 << -1 << "3" << 2;
        QTest::newRow("picked") << 2 << 4 << "3" << 4;
        // Voice 9 is outside the five entries, so the list shows "1". OK still keeps 9 unless the
        // user picks an entry.
        QTest::newRow("outside the list kept") << 9 << -1 << "1" << 9;
        // Picking index 0 stores 0, replacing the kept 9.
        QTest::newRow("outside the list, picked") << 9 << 0 << "1" << 0;
    }
    void optionVoice() {
        QFETCH(int, stored);
        QFETCH(int, pick);
        QFETCH(QString, shown);
        QFETCH(int, afterOk);
        DialogFixture f;
        Setup(f, [&](Configuration& c) { c.Record.Voice = std::int16_t(stored); });
        FrmOption d(f.env);
        QCOMPARE(d.Combo1[24]->currentText(), shown);
        if (pick >= 0) Pick(d.Combo1[24], pick);
        d.CommandOK->click();
        QCOMPARE(int(f.doc.Working().Record.Voice), afterOk);
    }

    // OK stores every pick and carries the fields without a visible control; it is one undo
    // step; Cancel stores nothing.
    void optionOkAndCancel() {
        DialogFixture f;
        // These fields are given nonzero values so that carrying them through OK and Cancel is
        // visible in the final comparisons.
        Setup(f, [](Configuration& c) {
            FunctionOptions& o = c.Record.Options;
            o.Option1706 = 7, o.Option1708 = 2, o.Option1709 = 3, o.Option1715 = 1, o.Option1717 = 2;
            o.Option1719 = 1, o.FmRadio = 1, o.FmSquelch = 4, o.FunctionOperation = 1, o.InitKey = 5;
        });
        const Configuration before = f.doc.Working();
        {
            FrmOption d(f.env);
            Pick(d.Combo1[9], 3);
            Pick(d.Combo1[11], 2);
            Pick(d.Combo1[23], 1);
            d.Check1[3]->click();
            // Cancel after several picks must leave the options equal to the copy and push no undo
            // step.
            d.CommandCancel->click();
        }
        QVERIFY(!f.doc.CanUndo());
        QCOMPARE(Options(f), before.Record.Options);
        {
            FrmOption d(f.env);
            // InitKey 5 shows the check as checked. Check1[2] is not clicked afterwards, and the
            // expected record keeps InitKey 5.
            QVERIFY(d.Check1[2]->isChecked());  // InitKey 5 shows checked
            Pick(d.Combo1[9], 3);
            Pick(d.Combo1[10], 30);
            Pick(d.Combo1[11], 2);
            Pick(d.Combo1[16], 2);
            Pick(d.Combo1[21], 1);
            Pick(d.Combo1[23], 1);
            d.Check1[1]->click();
            d.Check1[3]->click();
            d.CommandOK->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        // The expected record starts from the stored options, so every field without a pick must
        // come through unchanged. Only the eight picked values are changed.
        FunctionOptions expected = before.Record.Options;
        expected.ToneBurst = 3, expected.Option1712 = 30, expected.Option1713 = 2, expected.PhaseShift = 2;
        expected.FmMode = 1, expected.FmAllowTxRx = 1, expected.InternalFunctionOperation = 1, expected.TailElimination = 1;
        QCOMPARE(Options(f), expected);
        QVERIFY(f.doc.CanUndo());
        // OK makes exactly one undo step, named for the options dialog. After one Undo there is
        // nothing left to undo and the options are back as they were.
        QCOMPARE(f.doc.UndoName().key, int(txt::kOptionsDialogCaption));
        f.doc.Undo();
        QVERIFY(!f.doc.CanUndo());
        QCOMPARE(Options(f), before.Record.Options);
    }

    void optionReportRows() {
        DialogFixture f;
        Setup(f, [](Configuration& c) { c.Record.Options.PowerOnText.Assign(std::string("AB\0", 3)); });
        FrmOption d(f.env);
        const ReportRows rows = d.Rows();
        QStringList controls;
        for (const ReportRow& r : rows) controls << r.control;
        // The rows come in a fixed order. Some lists and Check1(0) are missing from it, while the
        // hidden Combo1(17), (19) and (20) are present.
        QCOMPARE(controls, (QStringList{"Text1",      "Combo1(0)",  "Combo1(1)",  "Combo1(2)",  "Combo1(3)",  "Combo1(5)",
                                        "Combo1(8)",  "Combo1(9)",  "Combo1(10)", "Combo1(11)", "Combo1(12)", "Combo1(14)",
                                        "Combo1(16)", "Combo1(17)", "Combo1(19)", "Combo1(20)", "Combo1(21)", "Combo1(22)",
                                        "Combo1(23)", "Check1(1)",  "Check1(2)",  "Check1(3)"}));
        QCOMPARE(rows[0].label, QString("E1739"));
        // The stored "AB\0" prints padded with spaces to seven characters.
        QCOMPARE(rows[0].value, QString("AB     "));
        QCOMPARE(rows[1].value, QString("E1750"));
        QCOMPARE(rows[14].label, QString("E1720"));  // a list without a visible control still prints
        QCOMPARE(rows[14].value, QString("E1755"));
        // Row 19 is Check1(1), and its checked state is false.
        QCOMPARE(rows[19].label, QString("E1731"));
        QCOMPARE(rows[19].checked, std::optional<bool>(false));
    }

    // ---- Scan ----

    void scanLists() {
        DialogFixture f;
        // Channel 200 is the VFO, so the priority lists hold only 4, 12 and 199 in ascending
        // order.
        Setup(f, [](Configuration& c) { AddChannels(c, {12, 4, 199, 200}); });
        FrmScan d(f.env);
        QCOMPARE(d.windowTitle(), QString("E2400"));
        QCOMPARE(d.Label1[2]->text(), QString("E2404"));
        QCOMPARE(d.Label1[4]->text(), QString("E2405"));
        QCOMPARE(d.Label1[12]->text(), QString("E2412"));
        QCOMPARE(d.Label1[3]->text(), QString("-"));
        QCOMPARE(Items(d.Combo1[1]), (QStringList{"E2430", "E24031", "E24032", "E24031 + E24032"}));
        QCOMPARE(Items(d.Combo1[2]), (QStringList{"4", "12", "199"}));
        QCOMPARE(Items(d.Combo1[4]), Items(d.Combo1[2]));
        QCOMPARE(Items(d.Combo2), (QStringList{"E2432", "E2432 + E2433", "E24031", "E24032", "E2434", "E2435",
                                               "E24031 + E2433", "E24032 + E2433"}));
        // The scan-back lists show stored/10 for stored values 5..50: 46 entries from "0.5" to
        // "5.0".
        QCOMPARE(d.Combo1[7]->count(), 46);
        QCOMPARE(d.Combo1[7]->itemText(0), QString("0.5"));
        QCOMPARE(d.Combo1[8]->itemText(45), QString("5.0"));
        QCOMPARE(Items(d.Combo1[10]).last(), QString("50"));
        // The wait-time list shows stored × 25 for stored values 2..255: 254 entries ending at 255
        // × 25 = 6375.
        QCOMPARE(d.Combo1[12]->count(), 254);
        QCOMPARE(d.Combo1[12]->itemText(253), QString("6375"));
        // Combo1[3] and Combo1[5] stay empty and hidden.
        QCOMPARE(d.Combo1[3]->count() + d.Combo1[5]->count(), 0);
        for (int i : {3, 5, 11, 12}) QVERIFY(d.Combo1[i]->isHidden());
        QVERIFY(d.Combo2->isHidden());
    }

    // Showing a revert choice the priority mode does not offer, or an entry beep above 1,
    // stores the repair at once, as its own undo step that Cancel keeps.
    void scanRepairsOnOpening_data() {
        QTest::addColumn<int>("priorityMode");
        QTest::addColumn<int>("revert");
        QTest::addColumn<int>("beep");
        QTest::addColumn<QString>("revertShown");
        QTest::addColumn<int>("revertStored");
        QTest::addColumn<int>("beepStored");
        // The priority mode decides which revert entries are offered, and a stored revert choice
        // that is offered is shown and kept.
        QTest::newRow("offered") << 1 << 6 << 1 << "E24031 + E2433" << 6 << 1;
        QTest::newRow("all offered") << 3 << 7 << 0 << "E24032 + E2433" << 7 << 0;
        QTest::newRow("no priority, priority 1 stored") << 0 << 2 << 0 << "E2432" << 0 << 0;
        // Mode 2 does not offer entry 6, which refers to priority 1. The list shows its first
        // entry and stores 0.
        QTest::newRow("priority 2, priority 1 stored") << 2 << 6 << 0 << "E2432" << 0 << 0;
        QTest::newRow("outside the template") << 3 << 9 << 0 << "E2432" << 0 << 0;
        // Mode 7 is outside the list, yet entry 5 is still shown and kept.
        QTest::newRow("mode outside the list") << 7 << 5 << 0 << "E2435" << 5 << 0;
        // An entry beep of 9 is above 1, so 0 is stored when the dialog opens.
        QTest::newRow("beep above 1") << 0 << 4 << 9 << "E2434" << 4 << 0;
    }
    void scanRepairsOnOpening() {
        QFETCH(int, priorityMode);
        QFETCH(int, revert);
        QFETCH(int, beep);
        QFETCH(QString, revertShown);
        QFETCH(int, revertStored);
        QFETCH(int, beepStored);
        DialogFixture f;
        Setup(f, [&](Configuration& c) {
            c.Record.Scan.PriorityMode = std::uint8_t(priorityMode);
            c.Record.Scan.RevertChannel = std::uint8_t(revert);
            c.Record.Scan.EntryBeep = std::uint8_t(beep);
        });
        const ScanSettings before = Scan(f);
        {
            FrmScan d(f.env);
            QCOMPARE(d.Combo1[6]->currentText(), revertShown);
            d.CommandCancel->click();
        }
        QCOMPARE(int(Scan(f).RevertChannel), revertStored);
        QCOMPARE(int(Scan(f).EntryBeep), beepStored);
        QCOMPARE(int(Scan(f).PriorityMode), priorityMode);  // the rest waits for OK
        // A step in the history is expected only when opening changed a stored value. Cancel keeps
        // that step, and Undo restores the settings as they were before the dialog opened.
        const bool repaired = revertStored != revert || beepStored != beep;
        QCOMPARE(f.doc.CanUndo(), repaired);
        if (repaired) {
            QCOMPARE(f.doc.UndoName().key, int(txt::kScanDialogCaption));
            f.doc.Undo();
            QCOMPARE(Scan(f), before);
        }
    }

    void scanPriorityModeSwitch_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("revert");
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<int>("revertAfterOk");
        QTest::addColumn<QString>("enabled");  // Combo1(2) .. Combo1(6)
        const QStringList all{"E2432", "E2432 + E2433", "E24031", "E24032", "E2434", "E2435", "E24031 + E2433", "E24032 + E2433"};
        // Switching from mode 1 to 0 drops the entries that refer to a priority channel. Revert 6
        // is no longer offered and OK stores 0. Only the revert list is then enabled.
        QTest::newRow("1 to 0 drops entry 6") << 1 << 6 << QList<int>{0} << QStringList{"E2432", "E2432 + E2433", "E2434", "E2435"} << 0 << "00001";
        QTest::newRow("1 to 3 keeps entry 6") << 1 << 6 << QList<int>{3} << all << 6 << "11111";
        // The switch to mode 0 already reset the pick, so returning to mode 3 offers entry 6 again
        // without re-selecting it.
        QTest::newRow("1 to 0 to 3: entry 6 gone") << 1 << 6 << QList<int>{0, 3} << all << 0 << "11111";
        QTest::newRow("0 to 2") << 0 << 5 << QList<int>{2} << QStringList{"E2432", "E2432 + E2433", "E24032", "E2434", "E2435", "E24032 + E2433"}
                                << 5 << "00111";
        // Mode 1 offers only priority 1's entries, so revert 7 drops to 0. The channel 2 list and
        // its group stay disabled.
        QTest::newRow("3 to 1 drops entry 7") << 3 << 7 << QList<int>{1}
                                              << QStringList{"E2432", "E2432 + E2433", "E24031", "E2434", "E2435", "E24031 + E2433"}
                                              << 0 << "11001";
    }
    void scanPriorityModeSwitch() {
        QFETCH(int, from);
        QFETCH(int, revert);
        QFETCH(QList<int>, picks);
        QFETCH(QStringList, offered);
        QFETCH(int, revertAfterOk);
        QFETCH(QString, enabled);
        DialogFixture f;
        Setup(f, [&](Configuration& c) {
            AddChannels(c, {5});
            c.Record.Scan.ScanMode = 1;
            c.Record.Scan.PriorityMode = std::uint8_t(from);
            c.Record.Scan.RevertChannel = std::uint8_t(revert);
        });
        FrmScan d(f.env);
        for (int pick : picks) Pick(d.Combo1[1], pick);
        QCOMPARE(Items(d.Combo1[6]), offered);
        QCOMPARE(Enabled({d.Combo1[2], d.Combo1[3], d.Combo1[4], d.Combo1[5], d.Combo1[6]}), enabled);
        d.CommandOK->click();
        // OK stores the last pick, even after several switches.
        QCOMPARE(int(Scan(f).PriorityMode), picks.last());
        QCOMPARE(int(Scan(f).RevertChannel), revertAfterOk);
    }

    void scanEnabling() {
        DialogFixture f;
        Setup(f, [](Configuration& c) {
            AddChannels(c, {5});
            c.Record.Scan.PriorityMode = 2;
        });
        FrmScan d(f.env);
        auto visible = [&d] {
            return Enabled({d.Combo1[0], d.Combo1[1], d.Combo1[2], d.Combo1[4], d.Combo1[6], d.Combo1[7], d.Combo1[8],
                            d.Combo1[9], d.Combo1[10], d.Check1});
        };
        // With scan mode 0 only the mode list is enabled.
        QCOMPARE(visible(), QString("1000000000"));
        Pick(d.Combo1[0], 1);
        // Scan mode 1 enables the rest. Priority mode 2 uses only priority channel 2, so its
        // Combo1[4] is enabled while Combo1[2] stays off.
        QCOMPARE(visible(), QString("1101111111"));  // priority channel 2 only
        Pick(d.Combo1[0], 0);
        QCOMPARE(visible(), QString("1000000000"));
    }

    // Stored values with no list entry show the first entry; OK stores what is shown.
    void scanValuesOutsideTheLists_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("afterOk");
        // The shown value is stored/10. Both 0 and 51 lie outside 5..50, so they show "0.5" and OK
        // stores 5.
        QTest::newRow("scan-back A 0") << 7 << 0 << "0.5" << 5;
        QTest::newRow("scan-back A 51") << 7 << 51 << "0.5" << 5;
        QTest::newRow("scan-back A 50") << 7 << 50 << "5.0" << 50;
        QTest::newRow("scan-back B 12") << 8 << 12 << "1.2" << 12;
        QTest::newRow("rx resume 0") << 9 << 0 << "1" << 1;
        QTest::newRow("tx resume 50") << 10 << 50 << "50" << 50;
        QTest::newRow("scan type 4") << 11 << 4 << "E2436" << 0;
        QTest::newRow("scan type 3") << 11 << 3 << "E2439" << 3;
        // Wait times 0 and 1 are below the first entry (2 × 25 = 50). They show "50" and OK stores
        // 2.
        QTest::newRow("wait time 0") << 12 << 0 << "50" << 2;
        QTest::newRow("wait time 1") << 12 << 1 << "50" << 2;
        QTest::newRow("wait time 255") << 12 << 255 << "6375" << 255;
    }
    void scanValuesOutsideTheLists() {
        QFETCH(int, control);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, afterOk);
        // The map pairs each control index with the ScanSettings member it edits, so one test body
        // covers every field.
        static const std::map<int, std::uint8_t ScanSettings::*> fields = {
            {7, &ScanSettings::ScanBackTimeA}, {8, &ScanSettings::ScanBackTimeB}, {9, &ScanSettings::RxResumeDelay},
            {10, &ScanSettings::TxResumeDelay}, {11, &ScanSettings::ScanType},    {12, &ScanSettings::WaitTime}};
        const auto field = fields.at(control);
        DialogFixture f;
        Setup(f, [&](Configuration& c) { c.Record.Scan.*field = std::uint8_t(stored); });
        FrmScan d(f.env);
        QCOMPARE(d.Combo1[control]->currentText(), shown);
        d.CommandOK->click();
        QCOMPARE(int(Scan(f).*field), afterOk);
    }

    void scanPriorityChannels_data() {
        QTest::addColumn<QList<int>>("channels");
        QTest::addColumn<int>("stored1");
        QTest::addColumn<int>("stored2");
        QTest::addColumn<QString>("shown1");
        QTest::addColumn<QString>("shown2");
        QTest::addColumn<int>("afterOk1");
        QTest::addColumn<int>("afterOk2");
        QTest::addColumn<int>("byte3BB");
        // With no channel but the VFO, both lists are empty and show no entry, and OK stores 0.
        // Encoding writes 0xFF at 0x3BB.
        QTest::newRow("only the VFO channel") << QList<int>{} << 3 << 0 << "" << "" << 0 << 0 << 0xFF;
        // Channel 9 is stored as 9, and the encoded byte at 0x3BB is 9 - 1 = 8.
        QTest::newRow("in the table") << QList<int>{9, 3} << 9 << 3 << "9" << "3" << 9 << 3 << 8;
        // Stored channels 5 and 0 are not in the table, so both lists show the first entry 3. OK
        // stores 3, and the byte becomes 2.
        QTest::newRow("not in the table") << QList<int>{9, 3} << 5 << 0 << "3" << "3" << 3 << 3 << 2;
    }
    void scanPriorityChannels() {
        QFETCH(QList<int>, channels);
        QFETCH(int, stored1);
        QFETCH(int, stored2);
        QFETCH(QString, shown1);
        QFETCH(QString, shown2);
        QFETCH(int, afterOk1);
        QFETCH(int, afterOk2);
        QFETCH(int, byte3BB);
        DialogFixture f;
        Setup(f, [&](Configuration& c) {
            AddChannels(c, channels);
            c.Record.Scan.Priority1Channel = std::uint8_t(stored1);
            c.Record.Scan.Priority2Channel = std::uint8_t(stored2);
            c.Record.Scan.Priority1Group = 7;
        });
        FrmScan d(f.env);
        QCOMPARE(d.Combo1[2]->currentText(), shown1);
        QCOMPARE(d.Combo1[4]->currentText(), shown2);
        QCOMPARE(d.Combo1[2]->currentIndex() < 0, channels.isEmpty());
        d.CommandOK->click();
        QCOMPARE(int(Scan(f).Priority1Channel), afterOk1);
        QCOMPARE(int(Scan(f).Priority2Channel), afterOk2);
        // No control edits Priority1Group, yet its 7 must come through OK.
        QCOMPARE(int(Scan(f).Priority1Group), 7);  // no control: carried
        QCOMPARE(f.doc.UndoName().key, int(txt::kScanDialogCaption));
        RadioImage image;
        image.Reset();
        SetCommDataByScan(Scan(f), image);
        QCOMPARE(int(image[0x3BB]), byte3BB);
    }

    // ---- Alert ----

    void alertTexts() {
        DialogFixture f;
        FrmAlert d(f.env);
        QCOMPARE(d.windowTitle(), QString("E2600"));
        QCOMPARE(d.Label1[0]->text(), QString("E2602"));
        QCOMPARE(d.Label1[9]->text(), QString("E2611"));
        QCOMPARE(d.Frame1->title(), QString("E2612"));
        QCOMPARE(d.Check1->text(), QString("E2613"));
        QCOMPARE(d.Label2[1]->text(), QString("E2615"));
        QCOMPARE(Items(d.Combo1[1]), (QStringList{"E2436", "DTMF", "5Tone"}));
        // Combo1[9] has 256 entries: a caption for 0, then one per value. Combo2[0]'s entry 253
        // reads "254", so that list is numbered from 1.
        QCOMPARE(d.Combo1[3]->count(), 255);
        QCOMPARE(d.Combo1[9]->count(), 256);
        QCOMPARE(d.Combo1[9]->itemText(0), QString("E2636"));
        QCOMPARE(d.Combo2[0]->itemText(253), QString("254"));
        QCOMPARE(d.Combo2[1]->itemText(0), QString("5"));
        QVERIFY(d.Combo1[7]->isHidden());
        QCOMPARE(d.Combo1[7]->count(), 0);
    }

    void alertIdentityCode_data() {
        QTest::addColumn<int>("idType");
        QTest::addColumn<int>("idCode");
        QTest::addColumn<QList<int>>("dtmfMemories");  // holding a code
        QTest::addColumn<QList<int>>("fiveToneCodes");  // in use
        QTest::addColumn<int>("pickType");              // -1: none
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("typeAfterOk");
        QTest::addColumn<int>("codeAfterOk");
        const QList<int> none;
        // No DTMF memory holds a code, so the list is empty, shows nothing and OK stores code 0.
        QTest::newRow("DTMF, no memory") << 1 << 3 << none << none << -1 << QStringList{} << "" << 1 << 0;
        // Memories 0 and 2 show as M1 and M3. Stored code 4 has no entry, so the list falls back
        // to M1 and stores its index 0.
        QTest::newRow("DTMF, memory without code") << 1 << 4 << QList<int>{0, 2} << none << -1 << QStringList{"M1", "M3"} << "M1" << 1 << 0;
        QTest::newRow("DTMF, memory with code") << 1 << 2 << QList<int>{0, 2, 15} << none << -1 << QStringList{"M1", "M3", "M16"} << "M3" << 1 << 2;
        QTest::newRow("DTMF, M16") << 1 << 15 << QList<int>{0, 15} << none << -1 << QStringList{"M1", "M16"} << "M16" << 1 << 15;
        // With every 5-Tone code empty, the list holds only "0".
        QTest::newRow("5Tone, all empty") << 2 << 7 << none << none << -1 << QStringList{"0"} << "0" << 2 << 0;
        QTest::newRow("5Tone, in use") << 2 << 99 << none << QList<int>{3, 99} << -1 << QStringList{"3", "99"} << "99" << 2 << 99;
        // Code 50 is not in use, so the first code in use, 3, is shown and stored.
        QTest::newRow("5Tone, not in use") << 2 << 50 << none << QList<int>{3, 99} << -1 << QStringList{"3", "99"} << "3" << 2 << 3;
        QTest::newRow("none") << 0 << 5 << QList<int>{0} << none << -1 << QStringList{} << "" << 0 << 0;
        // Type 9 is outside the list and is stored as 0, with no code list.
        QTest::newRow("type outside the list") << 9 << 5 << QList<int>{0} << none << -1 << QStringList{} << "" << 0 << 0;
        QTest::newRow("switched to none") << 1 << 0 << QList<int>{0} << none << 0 << QStringList{} << "" << 0 << 0;
        // After a switch to DTMF, the stored code 2 is a memory that holds a code, so M3 is shown
        // and kept.
        QTest::newRow("switched to DTMF") << 0 << 2 << QList<int>{1, 2} << none << 1 << QStringList{"M2", "M3"} << "M3" << 1 << 2;
        QTest::newRow("switched to 5Tone") << 1 << 1 << none << QList<int>{1, 8} << 2 << QStringList{"1", "8"} << "1" << 2 << 1;
    }
    void alertIdentityCode() {
        QFETCH(int, idType);
        QFETCH(int, idCode);
        QFETCH(QList<int>, dtmfMemories);
        QFETCH(QList<int>, fiveToneCodes);
        QFETCH(int, pickType);
        QFETCH(QStringList, items);
        QFETCH(QString, shown);
        QFETCH(int, typeAfterOk);
        QFETCH(int, codeAfterOk);
        DialogFixture f;
        Setup(f, [&](Configuration& c) {
            c.Record.Alert.AlarmType = 1;
            c.Record.Alert.IdType = std::uint8_t(idType);
            c.Record.Alert.IdCodeNo = std::uint8_t(idCode);
            // A nonzero Length marks a DTMF memory as holding a code. EmptyFlag 0 marks a 5-Tone
            // code as in use.
            for (int m : dtmfMemories) c.Record.Dtmf.Memory[m].Length = 3;
            for (int n : fiveToneCodes) c.Record.FiveTone.CodeList[n].EmptyFlag = 0;
        });
        FrmAlert d(f.env);
        if (pickType >= 0) Pick(d.Combo1[1], pickType);
        QCOMPARE(Items(d.Combo1[2]), items);
        QCOMPARE(d.Combo1[2]->currentText(), shown);
        // An empty list must have no current index, not an index pointing past the end.
        QCOMPARE(d.Combo1[2]->currentIndex() < 0, items.isEmpty());
        d.CommandOK->click();
        QCOMPARE(int(Alert(f).IdType), typeAfterOk);
        QCOMPARE(int(Alert(f).IdCodeNo), codeAfterOk);
    }

    void alertEnabling_data() {
        QTest::addColumn<int>("alarmType");
        QTest::addColumn<int>("channelSelect");
        QTest::addColumn<int>("autoDetect");
        QTest::addColumn<QString>("enabled");  // Combo1(1) .. Combo1(5), Combo1(8), Combo2(0), Combo2(1)
        // The string lists enabling for Combo1(1)..(5), Combo1(8) and both Combo2 lists, in that
        // order. Alarm type 0 leaves only Combo1[3] enabled.
        QTest::newRow("type 0") << 0 << 0 << 0 << "00100000";
        QTest::newRow("type 1, emergency channel") << 1 << 1 << 0 << "11011100";
        QTest::newRow("type 3, auto detect") << 3 << 0 << 1 << "11011011";
        // Alarm type 8 is outside the list and enables the same controls as type 0. Auto-detect 2
        // is treated as unchecked.
        QTest::newRow("type outside, detect 2") << 8 << 1 << 2 << "00100100";
    }
    void alertEnabling() {
        QFETCH(int, alarmType);
        QFETCH(int, channelSelect);
        QFETCH(int, autoDetect);
        QFETCH(QString, enabled);
        DialogFixture f;
        Setup(f, [&](Configuration& c) {
            c.Record.Alert.AlarmType = std::uint8_t(alarmType);
            c.Record.Alert.ChannelSelect = std::uint8_t(channelSelect);
            c.Record.Alert.AutoDetect = std::uint8_t(autoDetect);
        });
        FrmAlert d(f.env);
        auto states = [&d] {
            return Enabled({d.Combo1[1], d.Combo1[2], d.Combo1[3], d.Combo1[4], d.Combo1[5], d.Combo1[8], d.Combo2[0], d.Combo2[1]});
        };
        QCOMPARE(states(), enabled);
        // The rules follow the user's choices; nothing is stored before OK.
        const AlertSettings before = Alert(f);
        // The alarm type is moved between index 0 and index 2, and the channel-select choice and
        // the check are flipped. For every row the expected result is each bit inverted.
        Pick(d.Combo1[0], d.Combo1[0]->currentIndex() == 0 ? 2 : 0);
        Pick(d.Combo1[6], 1 - d.Combo1[6]->currentIndex());
        d.Check1->click();
        QString flipped = enabled;
        for (QChar& c : flipped) c = c == '1' ? '0' : '1';
        QCOMPARE(states(), flipped);
        // The rules react to the user's picks in the dialog only; nothing is written to the
        // settings and no undo step appears before OK.
        QCOMPARE(Alert(f), before);
        QVERIFY(!f.doc.CanUndo());
    }

    void alertValuesOutsideTheLists_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("afterOk");
        // Alarm time 0 is below the first entry, so it shows "1" and OK stores 1.
        QTest::newRow("alarm time 0") << "AlarmTime" << 0 << "1" << 1;
        QTest::newRow("tx time 255") << "TxTime" << 255 << "255" << 255;
        QTest::newRow("rx time 0") << "RxTime" << 0 << "1" << 1;
        QTest::newRow("alarm type 4") << "AlarmType" << 4 << "E2630" << 0;
        QTest::newRow("period 0") << "Period" << 0 << "E2636" << 0;
        QTest::newRow("period 255") << "Period" << 255 << "255" << 255;
        QTest::newRow("pre-alert 0") << "PreAlertTime" << 0 << "1" << 1;
        // Pre-alert 255 has no entry, so it shows "1" and stores 1, while 254 is kept.
        QTest::newRow("pre-alert 255") << "PreAlertTime" << 255 << "1" << 1;
        QTest::newRow("pre-alert 254") << "PreAlertTime" << 254 << "254" << 254;
        // The lone-worker list starts at 5, so 4 shows "5" and OK stores 5.
        QTest::newRow("lone worker 4") << "LoneWorkerTime" << 4 << "5" << 5;
        QTest::newRow("lone worker 200") << "LoneWorkerTime" << 200 << "200" << 200;
        // Emergency channel 6 is not in the table built from {8, 4}. It shows the first entry, 4,
        // and stores 4.
        QTest::newRow("emergency channel not in the table") << "EmergencyChannel" << 6 << "4" << 4;
        QTest::newRow("emergency channel none") << "EmergencyChannel" << 0 << "4" << 4;
        QTest::newRow("emergency channel") << "EmergencyChannel" << 8 << "8" << 8;
    }
    void alertValuesOutsideTheLists() {
        QFETCH(QString, field);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, afterOk);
        static const std::map<QString, std::pair<std::uint8_t AlertSettings::*, int>> fields = {
            {"AlarmType", {&AlertSettings::AlarmType, 0}},   {"AlarmTime", {&AlertSettings::AlarmTime, 3}},
            {"TxTime", {&AlertSettings::TxTime, 4}},         {"RxTime", {&AlertSettings::RxTime, 5}},
            {"EmergencyChannel", {&AlertSettings::EmergencyChannel, 8}}, {"Period", {&AlertSettings::Period, 9}},
            {"PreAlertTime", {&AlertSettings::PreAlertTime, 10}},        {"LoneWorkerTime", {&AlertSettings::LoneWorkerTime, 11}}};
        const auto [member, control] = fields.at(field);
        DialogFixture f;
        Setup(f, [&](Configuration& c) {
            AddChannels(c, {8, 4});
            c.Record.Alert.*member = std::uint8_t(stored);
        });
        FrmAlert d(f.env);
        // ChannelSelect 0 leaves the emergency channel list disabled; OK still takes it.
        QVERIFY(!d.Combo1[8]->isEnabled());
        // Control indexes 10 and up name the Combo2 lists, so index 10 maps to Combo2[0].
        QComboBox* list = control < 10 ? d.Combo1[control] : d.Combo2[control - 10];
        QCOMPARE(list->currentText(), shown);
        d.CommandOK->click();
        QCOMPARE(int(Alert(f).*member), afterOk);
    }

    void alertAutoDetectAboveOne() {
        DialogFixture f;
        Setup(f, [](Configuration& c) { c.Record.Alert.AutoDetect = 7; });
        {
            FrmAlert d(f.env);
            // AutoDetect 7 shows unchecked. Cancel keeps the 7, while OK stores the check's state,
            // 0, as one undo step.
            QVERIFY(!d.Check1->isChecked());
            d.CommandCancel->click();
        }
        QCOMPARE(int(Alert(f).AutoDetect), 7);
        QVERIFY(!f.doc.CanUndo());
        {
            FrmAlert d(f.env);
            d.CommandOK->click();
        }
        QCOMPARE(int(Alert(f).AutoDetect), 0);
        QCOMPARE(f.doc.UndoName().key, int(txt::kAlertDialogCaption));
    }

    void alertEmptyChannelTable() {
        DialogFixture f;
        Setup(f, [](Configuration& c) {
            c.Channels.Count = 0;
            c.Record.Alert.EmergencyChannel = 12;
        });
        FrmAlert d(f.env);
        // With no channels the emergency list is empty with index -1, and OK stores 0 in place of
        // 12.
        QCOMPARE(d.Combo1[8]->count(), 0);
        QCOMPARE(d.Combo1[8]->currentIndex(), -1);
        d.CommandOK->click();
        QCOMPARE(int(Alert(f).EmergencyChannel), 0);
    }

    void alertReportRows() {
        DialogFixture f;
        Setup(f, [](Configuration& c) {
            c.Record.Alert.AutoDetect = 1;
            c.Record.Alert.PreAlertTime = 30;
        });
        FrmAlert d(f.env);
        const ReportRows rows = d.Rows();
        QStringList controls;
        for (const ReportRow& r : rows) controls << r.control;
        // Combo1(7) is hidden and empty, and it has no row.
        QCOMPARE(controls, (QStringList{"Combo1(0)", "Combo1(1)", "Combo1(2)", "Combo1(3)", "Combo1(4)", "Combo1(5)", "Combo1(6)",
                                        "Combo1(8)", "Combo1(9)", "Frame1", "Check1", "Combo2(0)", "Combo2(1)"}));
        // The Frame1 row carries only its caption: no value and no checked state.
        QCOMPARE(rows[9].label, QString("E2612"));
        QCOMPARE(rows[9].value, QString());
        QVERIFY(!rows[9].checked);
        // AutoDetect 1 prints checked, and PreAlertTime 30 prints as "30" under its own caption.
        QCOMPARE(rows[10].checked, std::optional<bool>(true));
        QCOMPARE(rows[11].label, QString("E2614"));
        QCOMPARE(rows[11].value, QString("30"));
    }

    // ---- All three ----

    // With the shipped language files on a full configuration every caption is found and
    // each dialog fits a 1366x768 screen; with PQ_SCREENSHOT_DIR set they are saved as pictures.
    void shippedTextsFitTheScreen() {
        for (int lang : {1, 2}) {
            DialogFixture f;
            ShippedTexts shipped;
            shipped.Use(f.env, f.settings, lang);
            // FillFunctionSettings puts entries in every list the three dialogs fill, so each
            // caption and list item comes from the shipped texts.
            Setup(f, FillFunctionSettings);
            const QString suffix = lang == 2 ? "-zh" : "-en";
            FrmOption option(f.env);
            FrmScan scan(f.env);
            FrmAlert alert(f.env);
            // The three dialogs share the KitDialog base, so one loop checks the caption, the
            // report labels, that no list item is empty, and the size limit for each of them.
            for (KitDialog* d : std::initializer_list<KitDialog*>{&option, &scan, &alert}) {
                QVERIFY2(!d->windowTitle().isEmpty(), qPrintable(d->objectName()));
                for (const ReportRow& r : d->Rows())
                    QVERIFY2(!r.label.isEmpty(), qPrintable(d->objectName() + " " + r.control));
                for (const QComboBox* list : d->findChildren<QComboBox*>())
                    QVERIFY2(!Items(list).contains(QString()), qPrintable(d->objectName() + " " + list->objectName()));
                const QSize size = d->sizeHint().expandedTo(d->minimumSizeHint());
                QVERIFY2(size.width() <= 1366 && size.height() <= 700, qPrintable(d->objectName()));
                // Each picture is named by the dialog's object name plus the language suffix.
                SaveShot(*d, d->objectName() + suffix);
            }
        }
    }
};

QTEST_MAIN(FunctionDialogsTest)
#include "function_dialogs.moc"
