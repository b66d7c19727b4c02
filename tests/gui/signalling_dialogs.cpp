// The DTMF and communication book dialogs from the main window: what they store is written to
// the in-process virtual radio and read back; and how the three dialogs look in the shipped
// languages.
#include <QAction>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "link/qt/virtual_radio_port.h"
#include "lang/text_keys.h"
#include "main_fixture.h"
#include "model/stored_text.h"
#include "modal.h"
#include "shots.h"
#include "ui/dialogs/frm_commu_book.h"
#include "ui/dialogs/frm_dtmf.h"
#include "ui/dialogs/frm_dtmf_special.h"
#include "ui/radio_commands.h"

using namespace pq;
using namespace pq::test;

namespace {

// Takes the first Length bytes of the code's digit array as text. Length is clamped to 0..N first,
// so a negative length gives an empty string, and a length above N gives all N bytes without
// reading past the array.
template <std::size_t N>
std::string Symbols(const DtmfCodeOf<N>& c) {
    return std::string(c.Digits.b.begin(), c.Digits.b.begin() + std::clamp<int>(c.Length, 0, int(N)));
}

// Types into a box as a user does: enter it, replace its text, leave it.
void Type(QLineEdit* box, const QString& text) {
    // Mouse focus, then a pass of the event loop, so the box's own handling of getting focus is
    // done before selectAll. The typed text then replaces the whole content rather than being
    // inserted into it.
    box->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);  // moves on
    QApplication::processEvents();
}

// Making a cell current is what puts the dialog's cell editor Text1 on that cell. processEvents
// lets that happen before the editor's text is selected and overwritten. No Return is sent: the
// next cell change or the OK click leaves the editor.
void TypeCell(FrmCommuBook* d, int entry, int column, const QString& text) {
    d->MSFlexGrid1->setFocus(Qt::MouseFocusReason);
    d->MSFlexGrid1->setCurrentCell(entry, column);
    QApplication::processEvents();
    d->Text1->selectAll();
    QTest::keyClicks(d->Text1, text);
}

}  // namespace

class SignallingDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Edits the DTMF dialog and the book through their controls, writes to the virtual radio,
    // empties both in the document, reads them back, and compares with the copy taken before the
    // write.
    void editedWrittenAndReadBack() {
        MainFixture f;
        // The radio is seeded and wrapped in a port, and the port is set in the context before
        // FrmMain is built, so the window's writes and reads go to it.
        VirtualRadio radio;
        DemoRadio::Seed(radio);
        VirtualRadioPort port(radio);
        f.ctx.port = &port;
        FrmMain w(f.ctx);
        w.show();

        bool dtmfDone = false;
        // The handler is registered first and runs once the dialog opens modally from the menu
        // action below. QTRY_VERIFY then waits until it has run.
        WhenModal<FrmDTMF>([&](FrmDTMF* d) {
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            Type(d->Text3, "4567");
            // "*" is not kept as typed: the check below expects memory 0 to come back as
            // "1234E4567". The lower-case "abcd" typed into box 16 is expected as PttIdBegin
            // "ABCD".
            Type(d->Text2[0], "1234*4567");
            Type(d->Text2[15], "*#0");
            Type(d->Text2[16], "abcd");
            Type(d->Text2[17], "999#");
            Type(d->Text2[18], "1234");
            Type(d->Text2[19], "4321");
            d->CommandOK->click();
            dtmfDone = true;
        });
        w.Action("MnuViewDTMF")->trigger();
        QTRY_VERIFY(dtmfDone);

        bool bookDone = false;
        WhenModal<FrmCommuBook>([&](FrmCommuBook* d) {
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            // Entry 0 gets call ID "1" and name "taxi", which is stored upper case ("TAXI").
            // Entries 50 and 127 check the middle and the last row of the book.
            TypeCell(d, 0, 1, "1");
            TypeCell(d, 0, 2, "taxi");
            TypeCell(d, 50, 1, "777");
            TypeCell(d, 50, 2, "a b");
            TypeCell(d, 127, 1, "54321");
            TypeCell(d, 127, 2, "LASTONE");
            d->CommandOK->click();
            bookDone = true;
        });
        w.Action("MnuCommBook")->trigger();
        QTRY_VERIFY(bookDone);
        QCOMPARE(f.doc.UndoName().key, txt::kCommBookCaption);
        // A copy taken after both OKs and before the write; the values read back are compared with
        // it.
        const Configuration edited = f.doc.Working();

        w.Action("MnuProWrite")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Radio().Busy(), 20000);
        QCOMPARE(f.prompt.Texts().back(), std::string("E2005"));

        // Both parts are reset in the document, so equal values after the read can only have come
        // from the radio.
        f.Setup([](Configuration& c) {
            ResetDtmfSettings(c.Record.Dtmf);
            ResetCommBook(c.Record.Book);
        });
        // The read asks the save question when the document is modified; No lets it go on without
        // a file dialog.
        if (f.doc.IsModified()) f.prompt.answers.push_back(Answer::No);  // not saved before the read
        w.Action("mnuProRead")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Radio().Busy(), 20000);
        QCOMPARE(f.prompt.Texts().back(), std::string("E2004"));  // read completed

        const DtmfSettings& a = edited.Record.Dtmf;
        const DtmfSettings& b = f.doc.Working().Record.Dtmf;
        QCOMPARE(Symbols(a.Memory[0]), std::string("1234E4567"));
        QCOMPARE(Symbols(a.PttIdBegin), std::string("ABCD"));
        // Every memory slot, not only the two that were typed, must survive the round trip.
        for (int i = 0; i < DtmfSettings::kMemoryCount; ++i) QCOMPARE(Symbols(b.Memory[i]), Symbols(a.Memory[i]));
        QCOMPARE(Symbols(b.PttIdBegin), Symbols(a.PttIdBegin));
        QCOMPARE(Symbols(b.PttIdEnd), Symbols(a.PttIdEnd));
        QCOMPARE(Symbols(b.KillCode), std::string("1234"));
        QCOMPARE(Symbols(b.StunCode), std::string("4321"));
        QCOMPARE(TrimFixed(b.OwnId), std::string("4567"));
        QCOMPARE(b.IdLength, std::int16_t(4));
        QCOMPARE(b.Ani, std::int16_t(1));
        QVERIFY(DtmfSettingsEqual(b, a));

        const CommBook& book = f.doc.Working().Record.Book;
        QCOMPARE(TrimFixed(book.Entries[0].Name), std::string("TAXI"));
        QCOMPARE(TrimFixed(book.Entries[50].Name), std::string("A B"));
        QCOMPARE(TrimFixed(book.Entries[127].CallId), std::string("54321"));
        QVERIFY(CommBookEqual(book, edited.Record.Book));
    }

    // The two book entries are stored before the dialogs are built, so FrmCommuBook shows them.
    // "12345" and "DISPATC" fill the 5- and 7-character fields.
    void shippedTextsFitTheScreen() {
        for (int lang : {1, 2}) {
            DialogFixture f;
            ShippedTexts shipped;
            shipped.Use(f.env, f.settings, lang);
            f.doc.Edit({0, {}}, ChangeScope::All(), [](Configuration& c) {
                c.Record.Book.Entries[0] = {0, StoredText<5>("1"), StoredText<7>("TAXI")};
                c.Record.Book.Entries[1] = {1, StoredText<5>("12345"), StoredText<7>("DISPATC")};
            });
            const QString suffix = lang == 2 ? "-zh" : "-en";
            FrmDTMF dtmf(f.env);
            FrmDTMFSpecial special(f.env, dtmf);
            FrmCommuBook book(f.env);
            for (KitDialog* d : std::initializer_list<KitDialog*>{&dtmf, &special, &book}) {
                QVERIFY2(!d->windowTitle().isEmpty(), qPrintable(d->objectName()));
                const QSize size = d->sizeHint().expandedTo(d->minimumSizeHint());
                QVERIFY2(size.width() <= 1366 && size.height() <= 700, qPrintable(d->objectName()));
                SaveShot(*d, d->objectName() + suffix);
                // SaveShot shows a hidden dialog to grab it; hiding it again keeps only one of
                // these windows open at a time.
                if (ShotsWanted()) d->hide();
            }
        }
    }
};

QTEST_MAIN(SignallingDialogsTest)
#include "signalling_dialogs.moc"
