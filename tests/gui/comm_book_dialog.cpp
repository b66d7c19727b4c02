// The communication book dialog: in-place editing, import and export of book files.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utility>

#include "dialog_fixture.h"
#include "lang/text_keys.h"
#include "model/stored_text.h"
#include "storage/comm_book_file.h"
#include "ui/dialogs/frm_commu_book.h"

using namespace pq;
using namespace pq::test;

namespace {

// Owns one dialog built on the fixture's environment and shows it. It then waits for the window to
// become active, so that the later key clicks and focus checks reach the cell editor. The helpers
// address cells by entry index, which is also the grid row.
struct Shown {
    std::unique_ptr<FrmCommuBook> d;
    explicit Shown(DialogFixture& f) : d(std::make_unique<FrmCommuBook>(f.env)) {
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
    }
    FrmCommuBook* operator->() { return d.get(); }
    // Enters the cell of entry `entry` as a click would.
    void Enter(int entry, int column) {
        // The grid gets focus first, then the current cell moves, then pending events run. After
        // that, the checks see the editor already placed over the cell, or still hidden when the
        // column is 0.
        d->MSFlexGrid1->setFocus(Qt::MouseFocusReason);
        d->MSFlexGrid1->setCurrentCell(entry, column);
        QApplication::processEvents();
    }
    // Enters the cell, replaces its text by typing, and moves to another cell.
    void Type(int entry, int column, const QString& text) {
        Enter(entry, column);
        // Selecting everything and pressing Delete empties the editor first, so the typed text
        // replaces the old value (for example "999" becomes "123") instead of being added to it.
        d->Text1->selectAll();
        QTest::keyClick(d->Text1, Qt::Key_Delete);
        QTest::keyClicks(d->Text1, text);
        // Leaving the cell is what stores it. The move goes to column 0, which opens no editor, of
        // entry 1 when editing entry 0 and of entry 0 otherwise, so no other entry's text is
        // touched.
        Enter(entry == 0 ? 1 : 0, 0);
    }
    // Reads the grid's shown text, not the stored bytes. The item at that row and column must
    // exist.
    QString Cell(int entry, int column) const { return d->MSFlexGrid1->item(entry, column)->text(); }
    // std::as_const picks the const overload of Copy. This reads the dialog's own working record,
    // so edits the dialog holds before OK are visible while the document still has the old book.
    const CommBook& Book() const { return std::as_const(*d).Copy().Record.Book; }
};

// Sets the configuration up as a test's starting point, outside the history.
void Setup(DialogFixture& f, const std::function<void(CommBook&)>& change) {
    // The change goes into the working book directly. okAndCancel relies on this leaving nothing
    // to undo.
    f.doc.Replace([&](ConfigDocument& d) {
        change(d.Working.Record.Book);
        return true;
    });
}

// The number is narrowed to 16 bits. The ID and name go into fixed fields of 5 and 7 bytes, the
// same lengths the cell editor allows in columns 1 and 2.
CommBookEntry Entry(int n, const std::string& id, const std::string& name) {
    return {static_cast<std::int16_t>(n), StoredText<5>(id), StoredText<7>(name)};
}

// Returns an empty array when the file cannot be opened, so a missing export shows up as a wrong
// size rather than an error here.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class CommBookDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Column 1 is the call ID and column 2 the name. "stored" is the field's raw bytes: text
    // shorter than the field is followed by one NUL and then spaces, while text that fills the
    // field has no NUL. The rows for a cleared field expect two NULs and then spaces.
    void cellEditing_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("stored");
        // The explicit length keeps the embedded NUL, where the plain C-string constructor would
        // stop at it.
        QTest::newRow("ID of 3 digits") << 1 << "123" << "123" << QByteArray("123\0 ", 5);
        QTest::newRow("ID of 5 digits, no NUL") << 1 << "12345" << "12345" << QByteArray("12345");
        QTest::newRow("ID: letters dropped") << 1 << "1a2b3" << "123" << QByteArray("123\0 ", 5);
        QTest::newRow("ID: sixth digit refused") << 1 << "1234567" << "12345" << QByteArray("12345");
        QTest::newRow("ID cleared") << 1 << "" << "" << QByteArray("\0\0   ", 5);
        QTest::newRow("name raised") << 2 << "abc" << "ABC" << QByteArray("ABC\0   ", 7);
        // Comma, period, tilde, backslash and hyphen are all dropped and the rest is raised to
        // capitals. That leaves "ABCD", four letters, so the 7-byte field holds "ABCD", a NUL and
        // two spaces.
        QTest::newRow("name: punctuation dropped") << 2 << "a,b.c~\\d-" << "ABCD" << QByteArray("ABCD\0  ", 7);
        // The leading space is trimmed but the inner one stays. "TAXI 1" is six characters, so a
        // single NUL completes the 7 bytes.
        QTest::newRow("name: inner space kept, outer trimmed") << 2 << " TAXI 1" << "TAXI 1" << QByteArray("TAXI 1\0", 7);
        QTest::newRow("name of 7, no NUL") << 2 << "ABCDEFGHI" << "ABCDEFG" << QByteArray("ABCDEFG");
        QTest::newRow("name cleared") << 2 << "" << "" << QByteArray("\0\0     ", 7);
    }
    // Entry 40 starts with place number 0, "999" and "OLD". After typing, the dialog's copy
    // carries number 40 and the new text, but the document keeps the old entry until OK.
    void cellEditing() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QByteArray, stored);
        DialogFixture f;
        Setup(f, [](CommBook& b) { b.Entries[40] = Entry(0, "999", "OLD"); });
        Shown s(f);
        s.Type(40, column, typed);
        QCOMPARE(s.Cell(40, column), shown);
        const CommBookEntry& e = s.Book().Entries[40];
        // Raw gives every byte of the fixed field, padding included, so the comparison checks the
        // NUL and the spaces as well as the text.
        const std::string bytes = column == 1 ? e.CallId.Raw() : e.Name.Raw();
        QCOMPARE(QByteArray::fromStdString(bytes), stored);
        QCOMPARE(e.Number, std::int16_t(40));  // an edited entry carries its own place number
        QCOMPARE(f.doc.Working().Record.Book.Entries[40], Entry(0, "999", "OLD"));  // not before OK
    }

    // Checks where the editor sits and how long its text may be per column. CurBookEditRow is one
    // more than the grid row (entry 3 gives 4), while CurBookEditCol equals the grid column.
    void editorSitsOverTheCell() {
        DialogFixture f;
        Setup(f, [](CommBook& b) { b.Entries[3] = Entry(3, "42", "BOB"); });
        Shown s(f);
        QCOMPARE(s.Cell(3, 0), QString("3"));
        QCOMPARE(s.Cell(3, 1), QString("42"));
        QVERIFY(!s->Text1->isVisible());
        s.Enter(3, 2);
        QVERIFY(s->Text1->isVisible());
        QVERIFY(s->Text1->hasFocus());
        QCOMPARE(s->Text1->text(), QString("BOB"));
        QCOMPARE(s->Text1->maxLength(), 7);
        // The editor's rectangle must equal the cell's visual rectangle, so the editor covers
        // exactly the cell being edited.
        QCOMPARE(s->Text1->geometry(), s->MSFlexGrid1->visualItemRect(s->MSFlexGrid1->item(3, 2)));
        QCOMPARE(s->CurBookEditRow, 4);
        QCOMPARE(s->CurBookEditCol, 2);
        s.Enter(3, 1);
        QCOMPARE(s->Text1->maxLength(), 5);
        // Enter takes the editor on to the next cell, storing the one it leaves.
        QTest::keyClicks(s->Text1, "7");
        // Return in the ID column moves the editor to the name column of the same entry: the row
        // stays 4 and the column becomes 2. The cell then reads "7", not "427", so the first key
        // replaced the text shown on entering.
        QTest::keyClick(s->Text1, Qt::Key_Return);
        QCOMPARE(s->CurBookEditRow, 4);
        QCOMPARE(s->CurBookEditCol, 2);
        QCOMPARE(s.Cell(3, 1), QString("7"));
        QVERIFY(s->Text1->hasFocus());
        s.Enter(5, 0);
        QVERIFY(!s->Text1->isVisible());  // the number column opens no editor
        QCOMPARE(s->MSFlexGrid1->horizontalHeaderItem(0)->text(), QString("E3007"));
        QCOMPARE(s->MSFlexGrid1->horizontalHeaderItem(1)->text(), QString("Call ID"));
        QCOMPARE(s->MSFlexGrid1->horizontalHeaderItem(2)->text(), QString("E1801"));
        QCOMPARE(s->windowTitle(), QString("E1800"));
    }

    // OK commits the cell still being edited and stores the book as one step; Cancel drops
    // every edit; a cell entered and left untouched keeps its bytes.
    void okAndCancel() {
        DialogFixture f;
        // Five 0xFF bytes in entry 0's ID; the check after OK shows that merely entering and
        // leaving the cell does not rewrite them.
        Setup(f, [](CommBook& b) { b.Entries[0].CallId.b = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}; });  // an erased radio's ID
        const Configuration before = f.doc.Working();
        {
            Shown s(f);
            // fromLatin1 maps each 0xFF byte to one character, so the grid shows all five bytes
            // unchanged.
            QCOMPARE(s.Cell(0, 1), QString::fromLatin1("\xFF\xFF\xFF\xFF\xFF"));
            s.Type(7, 1, "777");
            s.Enter(8, 2);
            QTest::keyClicks(s->Text1, "eight");
            // Cancel while the name editor is still open: neither entry 7's typed ID nor entry 8's
            // pending name reaches the document, and no undo step exists afterwards.
            s->CommandCancel->click();
        }
        QVERIFY(SameConfiguration(f.doc.Working(), before));
        QVERIFY(!f.doc.CanUndo());
        {
            Shown s(f);
            s.Enter(0, 1);  // entered and left untouched
            s.Type(7, 1, "777");
            s.Enter(8, 2);
            QTest::keyClicks(s->Text1, "eight");
            // OK with "eight" still in the editor commits it as "EIGHT". All edits of the session
            // form one undo step named by the comm book caption key.
            s->CommandOK->click();
            QVERIFY(!s->isVisible());
        }
        const CommBook& book = f.doc.Working().Record.Book;
        QCOMPARE(TrimFixed(book.Entries[7].CallId), std::string("777"));
        QCOMPARE(TrimFixed(book.Entries[8].Name), std::string("EIGHT"));
        QCOMPARE(book.Entries[0], before.Record.Book.Entries[0]);
        QCOMPARE(f.doc.UndoName().key, txt::kCommBookCaption);
        // A single Undo restores the whole starting configuration and leaves nothing more to undo,
        // which proves the session was one step.
        f.doc.Undo();
        QVERIFY(!f.doc.CanUndo());
        QVERIFY(SameConfiguration(f.doc.Working(), before));
    }

    // Entries edited and exported, the book cleared, imported back: the same 128 entries, padding
    // included; the import and its OK are one step; the book file name follows.
    void exportClearImport() {
        // A book file is 128 entries of 14 bytes each (a 2-byte number, a 5-byte ID and a 7-byte
        // name), so 128 × 14 = 1792 bytes.
        QTemporaryDir dir;
        DialogFixture f;
        const QString path = dir.filePath("party.cb");
        CommBook edited;
        {
            Shown s(f);
            s.Type(0, 1, "1");
            s.Type(0, 2, "taxi");
            s.Type(127, 1, "54321");
            s.Type(127, 2, "LASTONE");
            s.Enter(64, 2);
            QTest::keyClicks(s->Text1, "mid");  // still in the editor: the export commits it
            // The fake save dialog answers "party" with no extension. The export writes "party.cb"
            // and records that full path as the book file name.
            f.prompt.files.push_back(dir.filePath("party").toStdString());  // no extension typed
            s->CommandOutput->click();
            QVERIFY(f.prompt.asked.empty());
            QCOMPARE(f.doc.Data().BookFileName, path.toStdString());
            edited = s.Book();
            QCOMPARE(TrimFixed(edited.Entries[64].Name), std::string("MID"));
            s->CommandOK->click();
        }
        const QByteArray file = FileBytes(path);
        QCOMPARE(file.size(), 1792);
        // Entry 0 is stored as number bytes 0,0, then "1" with a NUL and three spaces, then "TAXI"
        // with a NUL and two spaces.
        QCOMPARE(file.mid(0, 14), QByteArray("\0\0" "1\0   " "TAXI\0  ", 14));
        // Entry 127 starts at offset 14 × 127 = 1778. Its number is 0x7F followed by 0, low byte
        // first. The ID and name both fill their fields, so neither has a NUL.
        QCOMPARE(file.mid(14 * 127, 14), QByteArray("\x7F\0" "54321" "LASTONE", 14));

        // The book is reset and the file name set to "new.cb" before reopening, so the import must
        // visibly bring back both the entries and the path.
        f.doc.Edit({0, {}}, ChangeScope::All(), [](Configuration& c) { ResetCommBook(c.Record.Book); });
        f.doc.UpdateFile([](ConfigDocument& d) {
            d.BookFileName = "new.cb";
            return true;
        });
        // The history steps made before the import dialog opens; the import together with its OK
        // must add exactly one more.
        const int stepsBefore = 2;
        {
            Shown s(f);
            f.prompt.files.push_back(path.toStdString());
            s->CommandInput->click();
            QCOMPARE(s.Cell(127, 2), QString("LASTONE"));
            CommBook reset;
            ResetCommBook(reset);
            // The import fills only the dialog's copy. The document still holds the reset book
            // until OK.
            QCOMPARE(f.doc.Working().Record.Book, reset);  // not before OK
            s->CommandOK->click();
        }
        QCOMPARE(f.doc.Working().Record.Book, edited);
        QCOMPARE(f.doc.Data().BookFileName, path.toStdString());
        int steps = 0;
        while (f.doc.CanUndo()) f.doc.Undo(), ++steps;
        QCOMPARE(steps, stepsBefore + 1);

        // Import followed by Cancel leaves the book.
        f.doc.Redo();
        f.doc.Redo();
        const CommBook cleared = f.doc.Working().Record.Book;
        {
            Shown s(f);
            f.prompt.files.push_back(path.toStdString());
            s->CommandInput->click();
            s->CommandCancel->click();
        }
        QCOMPARE(f.doc.Working().Record.Book, cleared);
    }

    // An import while a cell is open shows the imported entry in the editor; leaving the cell
    // does not write the text typed before over it.
    void importWhileEditing() {
        QTemporaryDir dir;
        const QString path = dir.filePath("in.cb");
        CommBook book;
        ResetCommBook(book);
        // The file is written by the storage function itself, so entry 2 holds number 2, "222" and
        // "TWO" with their padding.
        book.Entries[2] = Entry(2, "222", "TWO");
        QVERIFY(SaveCommBookFile(path.toStdString(), book));
        DialogFixture f;
        Shown s(f);
        s.Enter(2, 2);
        // The name editor of entry 2 now holds unstored typed text; the import must replace both
        // the editor and the entry with "TWO".
        QTest::keyClicks(s->Text1, "typed");
        f.prompt.files.push_back(path.toStdString());
        s->CommandInput->click();
        QCOMPARE(s->Text1->text(), QString("TWO"));
        s.Enter(3, 2);
        QCOMPARE(s.Cell(2, 2), QString("TWO"));
        // The whole entry must match, number and padding included, not only the shown name.
        QCOMPARE(s.Book().Entries[2], book.Entries[2]);
    }

    // A book file that is missing, unreadable or short: "file error." in the language with
    // the file and why on a line of its own and the error icon; the program goes on, the book
    // and its file name unchanged.
    void badBookFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("message");
        // "%1" is filled with the path. In the "empty" row the path is cleared, so the message
        // begins with ": ".
        QTest::newRow("missing") << "missing" << 1 << "file error.\n%1: No such file or directory";
        QTest::newRow("short") << "short" << 1 << "file error.\n%1: E9654";
        QTest::newRow("unreadable (a folder)") << "folder" << 2 << "文件错误。\n%1: not a regular file";
        QTest::newRow("empty name") << "empty" << 1 << "file error.\n%1: No such file or directory";
    }
    void badBookFiles() {
        QFETCH(QString, kind);
        QFETCH(int, language);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QString path = dir.filePath("book.cb");
        if (kind == "short") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 1791 bytes is one short of a full 1792-byte book.
            file.write(QByteArray(1791, '1'));
        } else if (kind == "folder") {
            // A directory named like the book file exists but is not a regular file, so reading it
            // fails.
            QVERIFY(QDir(dir.path()).mkdir("book.cb"));
        } else if (kind == "empty") {
            path.clear();
        }
        DialogFixture f;
        f.settings.LanguageId = static_cast<std::int16_t>(language);
        Setup(f, [](CommBook& b) { b.Entries[9] = Entry(9, "9", "NINE"); });
        Shown s(f);
        // An unsaved edit made before the import must survive the failed import, still show as
        // "TEN", and reach the document after OK.
        s.Type(10, 2, "ten");
        const CommBook before = s.Book();
        f.prompt.files.push_back(path.toStdString());
        s->CommandInput->click();
        // Exactly one message is expected; Texts collects the text of every prompt shown.
        QCOMPARE(f.prompt.Texts(), std::vector<std::string>{message.arg(path).toStdString()});
        QCOMPARE(f.prompt.asked[0].buttons, Buttons::Ok);
        QCOMPARE(f.prompt.asked[0].icon, Icon::Critical);
        QVERIFY(s->isVisible());
        QCOMPARE(s.Book(), before);
        QCOMPARE(s.Cell(10, 2), QString("TEN"));
        // "new.cb" is the fixture's file name; a failed import leaves it as it was.
        QCOMPARE(f.doc.Data().BookFileName, std::string("new.cb"));
        s->CommandOK->click();
        QCOMPARE(TrimFixed(f.doc.Working().Record.Book.Entries[10].Name), std::string("TEN"));
    }

    // An export that cannot be written says so, naming the file and why, and keeps the dialog
    // and whatever was there.
    void failedExport() {
        QTemporaryDir dir;
        // mkpath makes "taken.cb" a directory with something inside it. Writing the export there
        // fails with "Is a directory", and the directory must still exist afterwards.
        QVERIFY(QDir(dir.path()).mkpath("taken.cb/inside"));
        DialogFixture f;
        Shown s(f);
        const std::pair<QString, std::string> cases[] = {{dir.filePath("taken.cb"), "Is a directory"},
                                                         {dir.filePath("nowhere/x.cb"), "No such file or directory"}};
        for (const auto& [target, why] : cases) {
            // Clearing the recorded prompts on each pass leaves only this case's message for the
            // comparison.
            f.prompt.asked.clear();
            f.prompt.files.push_back(target.toStdString());
            s->CommandOutput->click();
            QCOMPARE(f.prompt.Texts(), std::vector<std::string>{"file error.\n" + target.toStdString() + ": " + why});
            QCOMPARE(f.prompt.asked[0].icon, Icon::Critical);
            QVERIFY(s->isVisible());
        }
        QVERIFY(QDir(dir.filePath("taken.cb/inside")).exists());
        QCOMPARE(f.doc.Data().BookFileName, std::string("new.cb"));
    }

    // Cancelling a file dialog returns quietly; the dialogs offer book files.
    void cancelledFileDialogs() {
        // Both file dialogs return no name, as a cancelled dialog does, and record the filter and
        // initial name they were given.
        struct Recording : FakePrompt {
            std::vector<std::pair<std::string, std::string>> dialogs;
            std::optional<std::string> OpenFileName(const std::string& filter, const std::string& initial) override {
                dialogs.emplace_back(filter, initial);
                return std::nullopt;
            }
            std::optional<std::string> SaveFileName(const std::string& filter, const std::string& initial) override {
                dialogs.emplace_back(filter, initial);
                return std::nullopt;
            }
        } prompt;
        DialogFixture f;
        DialogEnv env = f.env;
        // A copy of the fixture's environment in which only the prompt is swapped for the
        // recorder.
        DialogEnv quiet{env.settings, env.flags, prompt, env.doc, env.texts, env.fromAnsi, env.toAnsi};
        FrmCommuBook d(quiet);
        d.CommandInput->click();
        d.CommandOutput->click();
        QVERIFY(prompt.asked.empty());
        QCOMPARE(prompt.dialogs.size(), std::size_t(2));
        for (const auto& [filter, initial] : prompt.dialogs) {
            // The filter is a description and a pattern joined by '|'. The initial name is the
            // document's current book file name.
            QCOMPARE(filter, std::string("E1800 (*.cb)|*.cb"));
            QCOMPARE(initial, std::string("new.cb"));
        }
        d.CommandOK->click();
        // OK after two cancelled file dialogs and no edits leaves no undo step.
        QVERIFY(!f.doc.CanUndo());  // nothing changed, no step
    }

    void reportRows() {
        DialogFixture f;
        Setup(f, [](CommBook& b) { b.Entries[127] = Entry(127, "5", "END"); });
        FrmCommuBook d(f.env);
        const ReportRows rows = d.Rows();
        // Two rows per entry, ID then name: 128 × 2 = 256, so entry 127 fills rows 254 and 255.
        QCOMPARE(rows.size(), std::size_t(256));
        QCOMPARE(rows[254].label, QString("Call ID"));
        QCOMPARE(rows[254].value, QString("5"));
        QCOMPARE(rows[255].label, QString("E1801"));
        QCOMPARE(rows[255].value, QString("END"));
    }
};

QTEST_MAIN(CommBookDialogTest)
#include "comm_book_dialog.moc"
