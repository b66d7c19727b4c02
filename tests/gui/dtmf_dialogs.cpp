// The DTMF dialog and its special-call dialog, driven through their widgets.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "dialog_fixture.h"
#include "lang/text_keys.h"
#include "model/stored_text.h"
#include "modal.h"
#include "ui/dialogs/frm_dtmf.h"
#include "ui/dialogs/frm_dtmf_special.h"

using namespace pq;
using namespace pq::test;

namespace {

// Builds a code as the record holds it, with '*' already written as 'E' and '#' as 'F'. The length
// is the whole text, so Code("123E000") has Length 7.
DtmfCode Code(const std::string& hex) { return {StoredText<24>(hex), static_cast<std::int16_t>(hex.size())}; }

// Reads back only the first Length bytes, so any padding after them is dropped. A negative length
// is clamped to 0 and gives an empty string. Example: Digits "E1F" plus 21 spaces, with Length 3,
// gives "E1F".
std::string Stored(const DtmfCode& c) { return std::string(c.Digits.b.begin(), c.Digits.b.begin() + std::max<int>(c.Length, 0)); }

// A shown dialog whose boxes take the focus as a user's clicks would give it.
struct Shown {
    // The Shown owns the dialog, so the dialog is destroyed when the Shown goes out of scope. That
    // is why outOfRangeValuesTidiedOnlyOnOk opens each dialog in its own block.
    std::unique_ptr<FrmDTMF> d;
    // The dialog reads the working configuration when it is built, so record edits must come
    // before a Shown is made. Waiting for activation matters because focus changes only reach
    // widgets in the active window.
    explicit Shown(DialogFixture& f) : d(std::make_unique<FrmDTMF>(f.env)) {
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
    }
    FrmDTMF* operator->() { return d.get(); }
    static void Focus(QWidget* w) {
        // MouseFocusReason makes the change look like a click. processEvents delivers the
        // focus-out and focus-in events at once, so the dialog's leave handling has run before the
        // test reads any box.
        w->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    // Types into a box as a user does: enter it (all selected), type, leave it.
    void Type(QLineEdit* box, const QString& text) {
        // Moving to CommandSpecial afterwards is what triggers the box's on-leave work, such as
        // padding the own ID and rewriting codes. idTypedThenOkAtOnce covers the case without that
        // step.
        Focus(box);
        box->selectAll();
        QTest::keyClicks(box, text);
        Focus(d->CommandSpecial);
    }
    void PickSeparator(const QString& symbol) {
        // The box is entered first, as a user would enter it. findText gives -1 for a symbol the
        // list lacks. picked is emitted by hand because setCurrentIndex is a programmatic change,
        // and the tests treat picked as the user's choice.
        Focus(d->Combo1[5]);
        const int i = d->Combo1[5]->findText(symbol);
        d->Combo1[5]->setCurrentIndex(i);
        emit d->Combo1[5]->picked(i);
    }
};

}  // namespace

// Each test builds its own DialogFixture and dialog, so no record, undo or prompt state passes
// from one test to the next.
class DtmfDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Codes of the form group, separator, own ID follow the ID and the separator; others stay.
    void codesFollowIdAndSeparator_data() {
        // Box numbers 0..15 are the memories, 16 and 17 the begin and end PTT-ID, 18 the kill code
        // and 19 the stun code, as the edit in the test function maps them.
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("afterId");
        QTest::addColumn<QString>("afterSeparator");
        // Only a group of 3 to 5 digits, then the current separator, then the own ID is rewritten.
        // "1234*567" becomes "1234*890" after ID 890, then "1234#890" after separator '#'. Groups
        // of 2 or 6 digits, letters, another separator, and the kill and stun codes keep their
        // text.
        QTest::newRow("group of 4") << 0 << "1234*567" << "1234*890" << "1234#890";
        QTest::newRow("group of 3") << 5 << "123*567" << "123*890" << "123#890";
        QTest::newRow("group of 5") << 15 << "12345*567" << "12345*890" << "12345#890";
        QTest::newRow("separator and ID only") << 1 << "*567" << "*890" << "#890";
        QTest::newRow("group of 2 left alone") << 2 << "12*567" << "12*567" << "12*567";
        QTest::newRow("group of 6 left alone") << 3 << "123456*567" << "123456*567" << "123456*567";
        QTest::newRow("other separator left alone") << 4 << "1234#567" << "1234#567" << "1234#567";
        QTest::newRow("letters in the group left alone") << 6 << "12A4*567" << "12A4*567" << "12A4*567";
        QTest::newRow("begin PTT-ID") << 16 << "1234*567" << "1234*890" << "1234#890";
        QTest::newRow("end PTT-ID") << 17 << "*567" << "*890" << "#890";
        QTest::newRow("kill code left alone") << 18 << "1234*567" << "1234*567" << "1234*567";
        QTest::newRow("stun code left alone") << 19 << "*567" << "*567" << "*567";
    }
    void codesFollowIdAndSeparator() {
        QFETCH(int, box);
        QFETCH(QString, code);
        QFETCH(QString, afterId);
        QFETCH(QString, afterSeparator);
        DialogFixture f;
        f.doc.Edit({0, {}}, ChangeScope::All(), [&](Configuration& c) {
            DtmfSettings& d = c.Record.Dtmf;
            // ID "567" and separator 14 match every row's starting code. 14 is the value the
            // dialog shows as '*', as outOfRangeValuesTidiedOnlyOnOk stores 14 for '*'.
            SetStoredText(d.OwnId, "567");
            d.Separator = 14;
            // The record keeps '*' as 'E' and '#' as 'F', so "1234*567" is stored as "1234E567".
            const std::string stored = QString(code).replace('*', 'E').replace('#', 'F').toStdString();
            // Memories and PTT-ID codes take 24-byte text; the kill and stun codes below use
            // StoredText<14>.
            if (box < 16) d.Memory[box] = Code(stored);
            else if (box == 16) d.PttIdBegin = Code(stored);
            else if (box == 17) d.PttIdEnd = Code(stored);
            else if (box == 18) d.KillCode = {StoredText<14>(stored), static_cast<std::int16_t>(stored.size())};
            else d.StunCode = {StoredText<14>(stored), static_cast<std::int16_t>(stored.size())};
        });
        // Built after the edit so the dialog starts from the prepared record.
        Shown s(f);
        // The box first shows the stored code with 'E' and 'F' turned back into '*' and '#'.
        QCOMPARE(s->Text2[box]->text(), code);
        // Leaving the ID box applies the new ID to the matching codes at once, well before OK.
        s.Type(s->Text3, "890");
        QCOMPARE(s->Text2[box]->text(), afterId);
        // Changing the separator rewrites the same codes again, swapping '*' for '#'.
        s.PickSeparator("#");
        QCOMPARE(s->Text2[box]->text(), afterSeparator);
        // Nothing reaches the configuration before OK.
        QCOMPARE(TrimFixed(f.doc.Working().Record.Dtmf.OwnId), std::string("567"));
    }

    // The own ID is padded with "0" to 3..5 digits when the box is left; OK stores its length.
    void ownIdPaddedOnLeaving_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("length");
        // Short IDs are padded on the right: "7" becomes "700", "12" becomes "120" and an empty
        // box "000".
        QTest::newRow("7") << "7" << "700" << 3;
        QTest::newRow("12") << "12" << "120" << 3;
        QTest::newRow("empty") << "" << "000" << 3;
        QTest::newRow("4 digits") << "1234" << "1234" << 4;
        QTest::newRow("5 digits") << "12345" << "12345" << 5;
        // The box refuses input: a sixth digit is dropped, and from "4a*5" only 4 and 5 get in,
        // giving "45", which pads to "450".
        QTest::newRow("sixth digit refused") << "123456" << "12345" << 5;
        QTest::newRow("letters refused") << "4a*5" << "450" << 3;
    }
    void ownIdPaddedOnLeaving() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, length);
        DialogFixture f;
        Shown s(f);
        s.Type(s->Text3, typed);
        QCOMPARE(s->Text3->text(), shown);
        // OK stores the ID's length, 3 to 5, beside its digits.
        s->CommandOK->click();
        const DtmfSettings& d = f.doc.Working().Record.Dtmf;
        QCOMPARE(d.IdLength, std::int16_t(length));
        QCOMPARE(TrimFixed(d.OwnId), shown.toStdString());
    }

    // An ID typed and confirmed with OK at once (no focus move) still rewrites the codes.
    void idTypedThenOkAtOnce() {
        DialogFixture f;
        // "123E000" is group 123, then '*', then the default own ID 000 that a new dialog shows,
        // so it is a code that follows the ID.
        f.doc.Edit({0, {}}, ChangeScope::All(), [](Configuration& c) { c.Record.Dtmf.Memory[0] = Code("123E000"); });
        Shown s(f);
        Shown::Focus(s->Text3);
        s->Text3->selectAll();
        // The box holds "4" and is never left. OK must do the padding to "400" and the code
        // rewrite itself, giving "123E400".
        QTest::keyClicks(s->Text3, "4");
        s->CommandOK->click();
        QCOMPARE(Stored(f.doc.Working().Record.Dtmf.Memory[0]), std::string("123E400"));
        QCOMPARE(TrimFixed(f.doc.Working().Record.Dtmf.OwnId), std::string("400"));
    }

    void killAndStunMustDiffer_data() {
        QTest::addColumn<QString>("kill");
        QTest::addColumn<QString>("stun");
        QTest::addColumn<bool>("refused");
        // Kill and stun may be equal only when both are empty; one empty code beside any other is
        // accepted.
        QTest::newRow("both empty") << "" << "" << false;
        QTest::newRow("equal") << "12*#" << "12*#" << true;
        QTest::newRow("different") << "123" << "124" << false;
        QTest::newRow("kill empty") << "" << "123" << false;
        QTest::newRow("stun empty") << "123" << "" << false;
    }
    void killAndStunMustDiffer() {
        QFETCH(QString, kill);
        QFETCH(QString, stun);
        QFETCH(bool, refused);
        DialogFixture f;
        Shown s(f);
        s.Type(s->Text2[18], kill);
        s.Type(s->Text2[19], stun);
        s->CommandOK->click();
        // A refused OK keeps the dialog open and makes no edit, so there is nothing to undo. An
        // accepted OK closes it and leaves an undo step.
        QCOMPARE(s->isVisible(), refused);
        QCOMPARE(f.doc.CanUndo(), !refused);
        if (refused) {
            // The refusal shows text 3001 of the fake English language ("E" plus the key) with
            // only an OK button, then puts the focus back on the kill box.
            QCOMPARE(f.prompt.Texts(), std::vector<std::string>{"E3001"});
            QCOMPARE(f.prompt.asked[0].buttons, Buttons::Ok);
            QCOMPARE(QApplication::focusWidget(), s->Text2[18]);
        } else {
            QVERIFY(f.prompt.asked.empty());
            const DtmfSettings& d = f.doc.Working().Record.Dtmf;
            // The stored kill code is compared up to its Length, after trimming, with '*' and '#'
            // written as 'E' and 'F'.
            QCOMPARE(QString::fromStdString(TrimFixed(d.KillCode.Digits)).left(d.KillCode.Length),
                     QString(kill).replace('*', 'E').replace('#', 'F'));
        }
    }

    void codeBoxesTakeOnlyDtmfSymbols_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Lower-case a..d are raised to upper case.
        QTest::newRow("symbols, lower case a..d raised") << 0 << "09abcdABCD*#" << "09ABCDABCD*#";
        // Any other character is dropped, including 'e' and letters past 'd', so "1e f.G-2 x+3"
        // keeps only "123".
        QTest::newRow("other characters dropped") << 1 << "1e f.G-2 x+3" << "123";
        // A memory box stops at 24 symbols and the kill code at 14; further typing is lost.
        QTest::newRow("24 symbols in a memory") << 2 << QString(30, '7') << QString(24, '7');
        QTest::newRow("14 symbols in the kill code") << 18 << QString(20, '#') << QString(14, '#');
    }
    void codeBoxesTakeOnlyDtmfSymbols() {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        DialogFixture f;
        Shown s(f);
        s.Type(s->Text2[box], typed);
        QCOMPARE(s->Text2[box]->text(), shown);
        // A Ctrl+V keystroke in the box leaves the shown text as it was.
        QTest::keyClick(s->Text2[box], Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(s->Text2[box]->text(), shown);
    }

    // OK stores every control in the record's terms, as one undo step.
    void okStoresEveryField() {
        DialogFixture f;
        // Copied before the dialog opens, for the untouched-code check and for the comparison
        // after Undo.
        const Configuration before = f.doc.Working();
        QCOMPARE(before.Record.Dtmf.Ani, std::int16_t(0));
        Shown s(f);
        // The record holds 0, yet the box shows index 1. Picking 0 snaps back, so OK stores 1.
        QCOMPARE(s->Combo1[1]->currentIndex(), 1);  // ANI shown on whatever the record holds
        s->Combo1[1]->setCurrentIndex(0);
        emit s->Combo1[1]->picked(0);
        QCOMPARE(s->Combo1[1]->currentIndex(), 1);  // and cannot be switched off
        // Each text is what a box shows for a stored value. Here "500E1780" is stored as SendTime
        // 5, "B" as Separator 11, each "2500" as 250, "10" as PreSendDelay 1 and "2.5" as
        // ResetTime 25.
        const std::vector<std::pair<int, QString>> picks = {
            {2, "500E1780"}, {5, "B"}, {6, "E1755"}, {7, "E1653"}, {8, "2500"}, {9, "10"}, {10, "2.5"}, {11, "2500"}, {12, "75"}};
        for (const auto& [i, text] : picks) {
            const int at = s->Combo1[i]->findText(text);
            // A missing text fails with that text as the message rather than passing -1 on.
            QVERIFY2(at >= 0, qPrintable(text));
            s->Combo1[i]->setCurrentIndex(at);
            emit s->Combo1[i]->picked(at);
        }
        // The checked box is stored as SideTone 1.
        s->Check1->setChecked(true);
        // "*1#" is stored as "E1F" with Length 3, padded with spaces to 24 bytes. The 24-symbol
        // code below fills its field exactly.
        s.Type(s->Text2[0], "*1#");
        s.Type(s->Text2[17], "12345678901234567890ABCD");
        s->CommandOK->click();
        QVERIFY(!s->isVisible());

        const DtmfSettings& d = f.doc.Working().Record.Dtmf;
        QCOMPARE(d.Ani, std::int16_t(1));
        QCOMPARE(d.SendTime, std::int16_t(5));
        QCOMPARE(d.PttIdMode, std::int16_t(3));  // hidden, kept
        QCOMPARE(d.Separator, std::int16_t(11));
        QCOMPARE(d.GroupCode, std::int16_t(255));
        QCOMPARE(d.DecodeResponse, std::int16_t(2));
        QCOMPARE(d.FirstDigitDelay, std::int16_t(250));
        QCOMPARE(d.PreSendDelay, std::int16_t(1));
        QCOMPARE(d.ResetTime, std::int16_t(25));
        QCOMPARE(d.PostSendDelay, std::int16_t(250));
        QCOMPARE(d.PauseTime, std::int16_t(75));
        QCOMPARE(d.SideTone, std::int16_t(1));
        QCOMPARE(d.Memory[0].Length, std::int16_t(3));
        QCOMPARE(d.Memory[0].Digits.Raw(), std::string("E1F") + std::string(21, ' '));
        QCOMPARE(Stored(d.PttIdEnd), std::string("12345678901234567890ABCD"));
        QCOMPARE(d.Memory[1], before.Record.Dtmf.Memory[1]);  // untouched codes keep their bytes

        // The whole dialog is one edit named after the DTMF tree key. One Undo empties the undo
        // list and brings back the exact configuration from before.
        QCOMPARE(f.doc.UndoName().key, txt::kTreeDtmf);
        f.doc.Undo();
        QVERIFY(!f.doc.CanUndo());
        QVERIFY(SameConfiguration(f.doc.Working(), before));
    }

    // Out-of-range values are shown tidied; Cancel leaves the record exactly as it was,
    // OK stores the tidied values.
    void outOfRangeValuesTidiedOnlyOnOk() {
        DialogFixture f;
        f.doc.Edit({0, {}}, ChangeScope::All(), [](Configuration& c) {
            DtmfSettings& d = c.Record.Dtmf;
            d.SendTime = 9;
            // IdLength 7 with ID "12a" is no valid ID, so the box shows "000".
            d.IdLength = 7;
            SetStoredText(d.OwnId, "12a");
            // Separator 3 is shown as '*', PreSendDelay 0 as "10" and SideTone 5 as an unchecked
            // box. The other values fall back to the first entry of their list.
            d.Separator = 3;
            d.GroupCode = 0;
            d.FirstDigitDelay = 300;
            d.PreSendDelay = 0;
            d.PauseTime = 3;
            d.SideTone = 5;
        });
        const Configuration before = f.doc.Working();
        {
            Shown s(f);
            QCOMPARE(s->Text3->text(), QString("000"));
            QCOMPARE(s->Combo1[2]->currentIndex(), 0);
            QCOMPARE(s->Combo1[5]->currentText(), QString("*"));
            QCOMPARE(s->Combo1[6]->currentIndex(), 0);
            QCOMPARE(s->Combo1[8]->currentIndex(), 0);
            QCOMPARE(s->Combo1[9]->currentText(), QString("10"));
            QCOMPARE(s->Combo1[12]->currentIndex(), 0);
            QVERIFY(!s->Check1->isChecked());
            // Cancel leaves the record untouched even though the shown values differ from it.
            s->CommandCancel->click();
        }
        QVERIFY(SameConfiguration(f.doc.Working(), before));
        {
            Shown s(f);
            // OK without any change writes back what was shown. '*' becomes 14 and "10" becomes 1;
            // the first list entries become 0, except the group code, whose first entry stores
            // 255.
            s->CommandOK->click();
        }
        const DtmfSettings& d = f.doc.Working().Record.Dtmf;
        QCOMPARE(d.SendTime, std::int16_t(0));
        QCOMPARE(d.IdLength, std::int16_t(3));
        // The five-byte ID field holds "000", then a NUL, then a space.
        QCOMPARE(d.OwnId.Raw(), std::string("000\0 ", 5));
        QCOMPARE(d.Separator, std::int16_t(14));
        QCOMPARE(d.GroupCode, std::int16_t(255));
        QCOMPARE(d.FirstDigitDelay, std::int16_t(0));
        QCOMPARE(d.PreSendDelay, std::int16_t(1));
        QCOMPARE(d.PauseTime, std::int16_t(0));
        QCOMPARE(d.SideTone, std::int16_t(0));
    }

    // A special call goes into the box that last had the focus; the DTMF dialog's OK keeps it,
    // its Cancel drops it.
    void specialCallIntoTheFocusedBox_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("called");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("ownId");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("composed");
        // The called code "7" is padded to "700", then the separator and own ID follow:
        // "700*12345". The Cancel rows show the box gets the composed code at once; only the DTMF
        // dialog's OK stores it.
        QTest::newRow("M3, short code padded, OK") << 2 << "7" << "*" << "12345" << true << "700*12345";
        QTest::newRow("M3, Cancel") << 2 << "7" << "*" << "12345" << false << "700*12345";
        QTest::newRow("end PTT-ID, OK") << 17 << "12345" << "#" << "678" << true << "12345#678";
        QTest::newRow("end PTT-ID, Cancel") << 17 << "12345" << "#" << "678" << false << "12345#678";
        // From "1a*# 2345678" only five digits get in, "12345". 'C' is used as the separator, and
        // the ID stays at the default "000".
        QTest::newRow("letters and a sixth digit refused") << 0 << "1a*# 2345678" << "C" << "000" << true << "12345C000";
    }
    void specialCallIntoTheFocusedBox() {
        QFETCH(int, box);
        QFETCH(QString, called);
        QFETCH(QString, separator);
        QFETCH(QString, ownId);
        QFETCH(bool, confirm);
        QFETCH(QString, composed);
        DialogFixture f;
        // Box 2 starts as "999", so the composed code has to replace existing text, not add to it.
        f.doc.Edit({0, {}}, ChangeScope::All(), [](Configuration& c) { c.Record.Dtmf.Memory[2] = Code("999"); });
        const Configuration before = f.doc.Working();
        Shown s(f);
        // Separator and ID are set first because the composed code uses the values shown at the
        // time of the call.
        s.PickSeparator(separator);
        s.Type(s->Text3, ownId);
        Shown::Focus(s->Text2[box]);
        // CurDTMFEditID keeps the number of the box last focused, which decides where the special
        // call lands.
        QCOMPARE(s->CurDTMFEditID, box);
        QString title, start;
        // The lambda is handed the special-call dialog that the Special click below opens, so it
        // is registered before the click. It records the title and starting text, types the called
        // code and confirms.
        WhenModal<FrmDTMFSpecial>([&](FrmDTMFSpecial* sp) {
            title = sp->windowTitle();
            start = sp->Text1->text();
            Shown::Focus(sp->Text1);
            sp->Text1->selectAll();
            QTest::keyClicks(sp->Text1, called);
            sp->CommandOK->click();
        });
        QTest::mouseClick(s->CommandSpecial, Qt::LeftButton);
        QCOMPARE(title, QString("DTMF Special Call"));
        // The called-code box opens with "000".
        QCOMPARE(start, QString("000"));
        QCOMPARE(s->Text2[box]->text(), composed);
        if (confirm) {
            s->CommandOK->click();
            const DtmfSettings& d = f.doc.Working().Record.Dtmf;
            const DtmfCode& code = box == 17 ? d.PttIdEnd : d.Memory[box];
            QCOMPARE(QString::fromStdString(Stored(code)), QString(composed).replace('*', 'E').replace('#', 'F'));
        } else {
            // The DTMF dialog's Cancel drops the composed code along with everything else.
            s->CommandCancel->click();
            QVERIFY(SameConfiguration(f.doc.Working(), before));
        }
    }

    // The special-call dialog's own Cancel leaves the box; its called code pads on leaving.
    void specialCallCancelAndPadding() {
        DialogFixture f;
        Shown s(f);
        // Typing "55" gives the box known text to check after the special dialog's Cancel.
        s.Type(s->Text2[4], "55");
        // Type left the focus on the Special button, so box 4 is focused again to be the target.
        Shown::Focus(s->Text2[4]);
        QString padded;
        WhenModal<FrmDTMFSpecial>([&](FrmDTMFSpecial* sp) {
            Shown::Focus(sp->Text1);
            sp->Text1->selectAll();
            QTest::keyClicks(sp->Text1, "12");
            // Moving the focus to the combo is what pads "12" to "120". The text is read before
            // Cancel closes the dialog.
            Shown::Focus(sp->Combo1);
            padded = sp->Text1->text();
            sp->CommandCancel->click();
        });
        QTest::mouseClick(s->CommandSpecial, Qt::LeftButton);
        QCOMPARE(padded, QString("120"));
        QCOMPARE(s->Text2[4]->text(), QString("55"));
    }

    // From the kill or stun box the Special button does nothing.
    void noSpecialCallForKillOrStun() {
        // Kill and stun are each tried with a fresh fixture.
        for (int box : {18, 19}) {
            DialogFixture f;
            Shown s(f);
            Shown::Focus(s->Text2[box]);
            // These boxes still record the focus; only the Special button ignores them.
            QCOMPARE(s->CurDTMFEditID, box);
            bool opened = false;
            // A zero timer catches a special-call dialog if one opens and rejects it, so the test
            // cannot hang in its modal loop. processEvents runs the timer when no dialog opened.
            QTimer::singleShot(0, [&] {
                if (auto* sp = qobject_cast<FrmDTMFSpecial*>(QApplication::activeModalWidget())) {
                    opened = true;
                    sp->reject();
                }
            });
            QTest::mouseClick(s->CommandSpecial, Qt::LeftButton);
            QApplication::processEvents();
            QVERIFY(!opened);
        }
    }

    // A composed code has the standard form, so a later ID change updates it.
    void composedCodeFollowsTheId() {
        DialogFixture f;
        Shown s(f);
        Shown::Focus(s->Text2[9]);
        WhenModal<FrmDTMFSpecial>([&](FrmDTMFSpecial* sp) {
            // Set directly, without focus changes. OK composes "321", the separator '*' and the
            // default ID "000".
            sp->Text1->setText("321");
            sp->CommandOK->click();
        });
        QTest::mouseClick(s->CommandSpecial, Qt::LeftButton);
        // The result has the group, separator, own-ID form, so it is one of the codes that follow
        // the ID.
        QCOMPARE(s->Text2[9]->text(), QString("321*000"));
        s->activateWindow();  // back from the special-call dialog
        QVERIFY(QTest::qWaitForWindowActive(s.d.get()));
        // A 4-digit ID replaces the old one in full: "321*000" becomes "321*4567".
        s.Type(s->Text3, "4567");
        QCOMPARE(s->Text2[9]->text(), QString("321*4567"));
    }

    // What the printed report reads: (label, shown value) in its order.
    void reportRows() {
        DialogFixture f;
        // The dialog is never shown; Rows reads its controls as built.
        FrmDTMF d(f.env);
        const ReportRows rows = d.Rows();
        // Two leading rows, the own ID, eight combo boxes Combo1(5) to Combo1(12), Check1 and
        // twenty code boxes make 32 rows.
        QCOMPARE(rows.size(), std::size_t(2 + 1 + 8 + 1 + 20));
        // Labels and values are fake-language texts, so "E1740" is key 1740 in English.
        QCOMPARE(rows[0].label, QString("E1740"));
        QCOMPARE(rows[0].value, QString("E1756"));
        QCOMPARE(rows[1].value, QString("50E1780"));
        QCOMPARE(rows[2].control, QString("Text3"));
        QCOMPARE(rows[2].label, QString("E3002"));
        QCOMPARE(rows[2].value, QString("000"));
        QCOMPARE(rows[3].control, QString("Combo1(5)"));
        QCOMPARE(rows[3].value, QString("*"));
        QCOMPARE(rows[10].control, QString("Combo1(12)"));
        QCOMPARE(rows[11].label, QString("E1612"));
        QCOMPARE(rows[11].checked, std::optional<bool>(false));
        // Code boxes start at row 12 with "M1" for Text2(0). Rows 28 and 31, boxes 16 and 19, take
        // their labels from the OPTION section.
        QCOMPARE(rows[12].label, QString("M1"));
        QCOMPARE(rows[12].control, QString("Text2(0)"));
        QCOMPARE(rows[28].label, QString("OPTION:60302"));
        QCOMPARE(rows[31].label, QString("OPTION:60093"));
        QCOMPARE(d.windowTitle(), QString("DTMF"));
        // Combo1(3) exists but stays hidden.
        QVERIFY(!d.Combo1[3]->isVisibleTo(&d));
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot in turn.
QTEST_MAIN(DtmfDialogsTest)
#include "dtmf_dialogs.moc"
