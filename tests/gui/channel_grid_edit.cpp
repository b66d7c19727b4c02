// Editing channels straight in the main window's channel grid: the table of channel cases
// through the in-place editors (the same records as the dialog), several rows at once,
// copy and paste with the system clipboard, a write and read back against the virtual
// radio, and screenshots of an in-place edit.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QProgressBar>
#include <QTableView>
#include <memory>

#include "channel_cases.h"
#include "main_shown.h"
#include "modal.h"
#include "link/qt/virtual_radio_port.h"
#include "shots.h"
#include "ui/channel_grid_edit.h"
#include "ui/grid_model.h"
#include "ui/radio_commands.h"
#include "ui/text/channel_grid_text.h"

using namespace pq;
using namespace pq::test;

namespace {

// A few rounds of event handling, so work that an edit has posted is done before anything is
// checked.
void Settle() {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

}  // namespace

// Runs the grid edits on a fresh MainFixture for each test; cleanup destroys the window before the
// port and radio it uses, and the fixture last.
class ChannelGridEditTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFixture> f;
    // A test's own radio line outlives the window that talks over it.
    std::unique_ptr<VirtualRadio> radio;
    // Only writeAndReadBackEditedChannels creates the radio and the port; other tests leave both
    // empty.
    std::unique_ptr<VirtualRadioPort> port;
    std::unique_ptr<FrmMain> w;

    // A failed QVERIFY here leaves only OpenWindow; the failure is still recorded for the test.
    void OpenWindow() {
        w = std::make_unique<FrmMain>(f->ctx);
        QVERIFY(ShowOnChannelGrid(*w));
    }
    QTableView* Grid() const { return w->MSFlexGrid0; }
    // Row is the 1-based channel number, read from the grid model's text, not from the document.
    QString Cell(int row, int col) const { return w->Grid0Model()->Text(row, col); }
    // Channel n is model row n - 1, while col is the model column as given: Select(3, 3) makes
    // channel 3's name cell current.
    void Select(int row, int col) {
        // A dialog that has closed may have left no window active.
        QApplication::setActiveWindow(w.get());
        Grid()->setFocus();
        Grid()->selectionModel()->setCurrentIndex(w->Grid0Model()->index(row - 1, col),
                                                  QItemSelectionModel::ClearAndSelect);
    }
    // Types `text` into cell (row, col) the way a user does: typing starts the edit (F2 for
    // nothing typed and for lists), Enter confirms.
    void EditCell(int row, int col, const QString& text) {
        Select(row, col);
        ChannelField field;
        QVERIFY(FieldOfGridColumn(col, field));
        if (!FieldInfo(field).list && !text.isEmpty()) {
            QTest::keyClick(Grid(), text.at(0).toLatin1());
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            QTest::keyClicks(editor, text.mid(1));
            QTest::keyClick(editor, Qt::Key_Return);
        } else {
            QTest::keyClick(Grid(), Qt::Key_F2);
            QWidget* editor = QApplication::focusWidget();
            if (auto* box = qobject_cast<QComboBox*>(editor)) {
                const int i = box->findText(text, Qt::MatchFixedString);
                QVERIFY2(i >= 0, qPrintable(text));
                box->setCurrentIndex(i);
                QTest::keyClick(box, Qt::Key_Return);
            } else {
                auto* e = qobject_cast<QLineEdit*>(editor);
                QVERIFY(e);
                e->selectAll();
                QTest::keyClick(e, Qt::Key_Delete);
                QTest::keyClick(e, Qt::Key_Return);
            }
        }
        Settle();
    }
    // The text goes through the system clipboard, so the paste code reads it as any pasted text.
    void Paste(int row, int col, const QString& text) {
        QApplication::clipboard()->setText(text);
        Select(row, col);
        QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
        Settle();
    }
    // A case typed into the grid: cell by cell when every field has a shown column, else
    // as one pasted row with a header.
    void RunInGrid(const ChannelCase& k) {
        bool cells = true;
        for (const FieldText& ft : k.typed) {
            const int col = FieldInfo(ft.field).gridColumn;
            cells = cells && col >= 1 && !Grid()->isColumnHidden(col);
        }
        if (cells) {
            for (const FieldText& ft : k.typed)
                EditCell(k.no, FieldInfo(ft.field).gridColumn, QString::fromStdString(ft.text));
            return;
        }
        QStringList header, row;
        for (const FieldText& ft : k.typed) {
            header << QString::fromStdString(ChannelFieldHeader(ft.field, f->ctx.texts.other));
            row << QString::fromStdString(ft.text);
        }
        Paste(k.no, 1, header.join('\t') + "\n" + row.join('\t') + "\n");
    }

private slots:
    void init() {
        f = std::make_unique<MainFixture>();
        f->flags.Dtmf = f->flags.TwoTone = f->flags.FiveTone = 1;
    }
    void cleanup() {
        w.reset();
        port.reset();
        radio.reset();
        f.reset();
    }

    // Every case gives, through the grid, exactly the records and messages the dialog gives.
    void casesGiveTheDialogsRecords() {
        for (const ChannelCase& k : ChannelCases()) {
            MainFixture byDialog;
            PrepareCase(byDialog, k);
            RunInDialog(byDialog, k);

            // The old window is destroyed before the fixture it refers to is replaced.
            w.reset();
            f = std::make_unique<MainFixture>();
            PrepareCase(*f, k);
            const Configuration before = f->doc.Working();
            OpenWindow();
            RunInGrid(k);
            // A failed QCOMPARE inside the check only leaves the check, so the failure is caught
            // here and reported under the case's name.
            k.check(before, f->doc.Working(), f->prompt);
            if (QTest::currentTestFailed()) QFAIL(k.name);
            QVERIFY2(SameConfiguration(byDialog.doc.Working(), f->doc.Working()), k.name);
            QCOMPARE(f->prompt.Texts(), byDialog.prompt.Texts());
            // The grid shows what the document holds.
            const ChannelRecord* ch = FindIn(f->doc.Working(), k.no);
            // Grid column c shows ChannelRowTexts entry c - 1: column 1 the receive frequency,
            // column 3 the name.
            QCOMPARE(Cell(k.no, 1), ch ? w->ChannelRowTexts(*ch)[0] : QString());
            QCOMPARE(Cell(k.no, 3), ch ? w->ChannelRowTexts(*ch)[2] : QString());
        }
    }

    // Editors enforce each column's rules while typing, and Esc leaves no channel and no undo
    // step.
    void typingStartsAnEditWithTheColumnsRules() {
        OpenWindow();
        Select(20, 1);
        QTest::keyClick(Grid(), '1');
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // Letters and '-' are refused, so "1" followed by "4a6.-5" gives "146.5".
        QTest::keyClicks(editor, "4a6.-5");
        QCOMPARE(editor->text(), QString("146.5"));
        QTest::keyClick(editor, Qt::Key_Escape);  // nothing stored
        Settle();
        QVERIFY(!ChannelExists(f->Channels(), 20));
        QVERIFY(!f->doc.CanUndo());
        EditCell(20, 1, "146.5");
        // The stored frequency is shown with five decimals.
        QCOMPARE(Cell(20, 1), QString("146.50000"));
        QCOMPARE(f->doc.UndoName(), (StepName{txt::kStepEditChannel, "20"}));
        Select(20, 3);
        QTest::keyClick(Grid(), 'A');
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, "\\B~CDEFGHIJ");
        QCOMPARE(editor->text(), QString("ABCDEFG"));  // no "\" or "~", seven at most
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
        QCOMPARE(Cell(20, 3), QString("ABCDEFG"));
        // A list column offers the field's entries.
        Select(20, 8);
        QTest::keyClick(Grid(), Qt::Key_F2);
        auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(box);
        // The count pins the complete list of the tone column; an empty row shows entry E1206.
        QCOMPARE(box->count(), 1 + 51 + 2 * 512);
        QCOMPARE(box->currentText(), QString("E1206"));
        QTest::keyClick(box, Qt::Key_Escape);
        Settle();
        // Esc from the list added no step: the last one is still the channel-20 edit.
        QCOMPARE(f->doc.UndoName(), (StepName{txt::kStepEditChannel, "20"}));
    }

    void spreadsheetRowsPasteAsOneStep() {
        OpenWindow();
        // Spreadsheet text: no header, from the receive column, a trailing line end.
        Paste(20, 1, "145.000\t144.400\tCH A\n146\t\tCH B\n147.5\t147.5\tCH C\n");
        QVERIFY(f->prompt.asked.empty());
        for (int no : {20, 21, 22}) QVERIFY(ChannelExists(f->Channels(), no));
        QCOMPARE(Cell(20, 2), QString("144.40000"));
        QCOMPARE(Cell(21, 1), QString("146.00000"));
        QCOMPARE(Cell(22, 3), QString("CH C"));
        // The whole paste is one undo step, named with its row count, and undoing it removes all
        // three channels.
        QCOMPARE(f->doc.UndoName(), (StepName{txt::kStepPasteChannels, "3"}));
        w->Action("mnuEditUndo")->trigger();
        for (int no : {20, 21, 22}) QVERIFY(!ChannelExists(f->Channels(), no));
        QVERIFY(!f->doc.CanUndo());
    }

    void aBadCellChangesNothingAndIsNamed() {
        f->AddChannel(21, "014500000");
        OpenWindow();
        const Configuration before = f->doc.Working();
        // Rows 145.000 and 147.000 are valid, but "DTMF M17" is no choice, so nothing at all is
        // stored and one warning is asked.
        Paste(20, 1, "E1101\tE1103\tE1110\n145.000\tONE\tE1206\n146.000\tTWO\tDTMF M17\n147.000\tTHREE\t\n");
        QVERIFY(SameConfiguration(before, f->doc.Working()));
        QVERIFY(!f->doc.CanUndo());
        QCOMPARE(f->prompt.asked.size(), size_t(1));
        const std::string text = f->prompt.asked[0].text;
        QVERIFY2(text.rfind("E9210\n", 0) == 0, text.c_str());
        // Text row 3 (the header is row 1) goes to channel 21, column "signalling".
        QCOMPARE(f->prompt.asked[0].icon, Icon::Warning);
        QVERIFY2(text.find("E9211") != std::string::npos, text.c_str());
        QCOMPARE(text.substr(text.find('\n') + 1), std::string("E9211"));
        // The same with the real texts names the row, the channel and the column.
        AppPaths paths(PQ_BINARY_DIR, PQ_BINARY_DIR);
        LanguageTexts texts(paths, f->settings);
        f->ctx.texts.other = [&](int key) { return texts.LanguageText(key); };
        // The real texts name the failing row, its channel and column, and what is wrong with the
        // value.
        Paste(20, 1, "RX Frequency\tName\tSignalling\n145.000\tONE\tOff\n146.000\tTWO\tDTMF M17\n");
        QCOMPARE(f->prompt.asked.back().text,
                 std::string("Nothing was pasted:\nRow 3 (channel 21), Signalling: \"DTMF M17\" is not one of the choices"));
        QVERIFY(SameConfiguration(before, f->doc.Working()));
    }

    void severalRowsAtOnce() {
        for (int no : {3, 4, 5}) f->AddChannel(no, "014500000");
        OpenWindow();
        Select(3, 3);
        // Model row 4 is channel 5 and model row 5 is channel 6, which is empty, so the selection
        // holds channels 3, 5 and 6.
        Grid()->selectionModel()->select(w->Grid0Model()->index(4, 3), QItemSelectionModel::Select);
        Grid()->selectionModel()->select(w->Grid0Model()->index(5, 1), QItemSelectionModel::Select);  // empty row 6
        QCOMPARE(w->ChannelEditing().SelectedChannels(), (std::vector<int>{3, 5, 6}));
        // One column for all of them, through the same field setter; the empty row stays empty.
        w->ChannelEditing().SetForSelected(ChannelField::Power, "E1205");
        w->ChannelEditing().SetForSelected(ChannelField::ScanSkip, "E1756");
        for (int no : {3, 5}) {
            QCOMPARE(FindIn(f->doc.Working(), no)->TxPower, std::int16_t(2));
            QCOMPARE(FindIn(f->doc.Working(), no)->ScanSkip, std::int16_t(1));
        }
        QCOMPARE(FindIn(f->doc.Working(), 4)->TxPower, std::int16_t(1));
        QVERIFY(!ChannelExists(f->Channels(), 6));
        QCOMPARE(f->doc.UndoName(), (StepName{txt::kStepEditChannels, "2"}));
        // An in-place edit on one of the selected rows goes to all of them; the selection stays.
        Select(3, 3);
        Grid()->selectionModel()->select(w->Grid0Model()->index(3, 3), QItemSelectionModel::Select);
        Grid()->selectionModel()->select(w->Grid0Model()->index(4, 3), QItemSelectionModel::Select);
        // Typing on one selected row opens an editor whose text then goes to all three selected
        // rows, named "RPT" together.
        QTest::keyClick(Grid(), 'R');
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QCOMPARE(w->ChannelEditing().SelectedChannels(), (std::vector<int>{3, 4, 5}));
        QTest::keyClicks(QApplication::focusWidget(), "PT");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Settle();
        for (int no : {3, 4, 5}) QCOMPARE(Cell(no, 3), QString("RPT"));
        QCOMPARE(f->doc.UndoName(), (StepName{txt::kStepEditChannels, "3"}));
        QCOMPARE(w->ChannelEditing().SelectedChannels(), (std::vector<int>{3, 4, 5}));
        // Out-of-band receive frequencies on several rows: one message afterwards.
        Select(3, 1);
        Grid()->selectionModel()->select(w->Grid0Model()->index(3, 1), QItemSelectionModel::Select);
        // 180 is out of band on both rows and each is pulled to 174; one message lists both rows
        // instead of one message per row.
        QTest::keyClick(Grid(), '1');
        QTest::keyClicks(QApplication::focusWidget(), "80");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Settle();
        QCOMPARE(Cell(3, 1), QString("174.00000"));
        QCOMPARE(Cell(4, 1), QString("174.00000"));
        QCOMPARE(f->prompt.asked.size(), size_t(1));
        QCOMPARE(f->prompt.asked[0].text, std::string("E9220\nE1751 3: E2001\nE1751 4: E2001"));
        // Deleting them is one step too.
        w->ChannelEditing().DeleteSelected();
        QVERIFY(!ChannelExists(f->Channels(), 3));
        QVERIFY(!ChannelExists(f->Channels(), 4));
        QVERIFY(ChannelExists(f->Channels(), 5));
        QCOMPARE(f->doc.UndoName(), (StepName{txt::kStepDeleteChannels, "2"}));
        w->Action("mnuEditUndo")->trigger();
        QVERIFY(ChannelExists(f->Channels(), 3) && ChannelExists(f->Channels(), 4));
    }

    void deleteKeyClearsTypedCells() {
        f->AddChannel(3, "014500000", [](ChannelRecord& ch) { ch.Name.Assign("KEEP"); });
        f->AddChannel(4, "014500000", [](ChannelRecord& ch) { ch.Name.Assign("GONE"); });
        OpenWindow();
        Select(4, 3);
        // Delete on a name cell clears the name but keeps the channel.
        QTest::keyClick(Grid(), Qt::Key_Delete);
        QCOMPARE(Cell(4, 3), QString());
        QVERIFY(ChannelExists(f->Channels(), 4));
        Select(4, 1);
        // Delete on the receive cell removes the whole channel; the neighbour's name is untouched.
        QTest::keyClick(Grid(), Qt::Key_Delete);
        QVERIFY(!ChannelExists(f->Channels(), 4));
        QCOMPARE(Cell(3, 3), QString("KEEP"));
    }

    // A new receive frequency keeps the channel's shift and offset; the transmit cell makes a split.
    void receiveCellKeepsShiftAndOffset() {
        f->AddChannel(5, "014652000");
        f->AddChannel(6, "014694000", [](ChannelRecord& ch) {
            ch.ShiftDir = 1;
            ch.OffsetFreq.Assign("000060000");
        });
        OpenWindow();
        // Channel 5 has no shift, so its transmit follows to 146.6; channel 6 keeps shift 1 and
        // offset 0.6, so 147 gives transmit 147 - 0.6 = 146.4.
        EditCell(5, 1, "146.6");
        QCOMPARE(Cell(5, 2), QString("146.60000"));
        QCOMPARE(FindIn(f->doc.Working(), 5)->ShiftDir, std::int16_t(0));
        EditCell(6, 1, "147");
        QCOMPARE(Cell(6, 2), QString("146.40000"));
        QCOMPARE(FindIn(f->doc.Working(), 6)->OffsetFreq.Raw(), std::string("000060000"));
        // Typing transmit 146.0 below receive 146.6 leaves receive as it is and sets shift 1.
        EditCell(5, 2, "146.0");
        QCOMPARE(Cell(5, 1), QString("146.60000"));
        QCOMPARE(FindIn(f->doc.Working(), 5)->ShiftDir, std::int16_t(1));
        QVERIFY(f->prompt.asked.empty());
    }

    // A radio without signalling features: the grid's editors, a paste and "set for selected"
    // change only the field they set.
    void editsKeepWhatTheListsCannotShow() {
        // No signalling features: the record holds values that the grid's lists cannot show, and
        // only the edited field may change.
        f->flags = {};
        f->AddChannel(5, "014500000", SetValuesTheListsCannotShow);
        OpenWindow();
        ChannelRecord want = *FindIn(f->doc.Working(), 5);
        EditCell(5, 3, "NEW");
        want.Name.Assign("NEW");
        QVERIFY(*FindIn(f->doc.Working(), 5) == want);
        Paste(5, 3, "PASTED\n");
        want.Name.Assign("PASTED");
        QVERIFY(*FindIn(f->doc.Working(), 5) == want);
        Select(5, 3);
        w->ChannelEditing().SetForSelected(ChannelField::ScanSkip, "E1756");
        want.ScanSkip = 1;
        QVERIFY(*FindIn(f->doc.Working(), 5) == want);
        QVERIFY(f->prompt.asked.empty());
    }

    // What is typed or pasted into a row without a receive frequency is not dropped silently.
    void anEmptyRowTakesItsReceiveFrequencyFirst() {
        OpenWindow();
        // Editing the name of an empty row changes nothing and tells the user with information
        // E9550; a tone edit asks again.
        EditCell(20, 3, "ABC");
        QCOMPARE(f->prompt.Texts(), std::vector<std::string>{"E9550"});
        QCOMPARE(f->prompt.asked[0].icon, Icon::Information);
        EditCell(20, 8, "88.5");
        QCOMPARE(f->prompt.asked.size(), size_t(2));
        QVERIFY(!ChannelExists(f->Channels(), 20));
        QVERIFY(!f->doc.CanUndo());
        // A paste without a receive column is refused as a whole with the warning "E9210\nE9211".
        Paste(20, 1, "E1103\tE1107 E1112\nABC\t88.5\n");
        QCOMPARE(f->prompt.asked.back().text, std::string("E9210\nE9211"));
        QVERIFY(!ChannelExists(f->Channels(), 20));
        // With its receive frequency the row becomes a channel.
        Paste(20, 1, "E1101\tE1103\n145\tABC\n");
        QCOMPARE(Cell(20, 3), QString("ABC"));
        EditCell(21, 1, "146");
        EditCell(21, 3, "DEF");
        QCOMPARE(Cell(21, 3), QString("DEF"));
        QCOMPARE(f->prompt.asked.size(), size_t(3));
    }

    // In a list cell the arrows move within the list; Enter or Tab commits, Esc cancels, and a
    // pick from the open list commits.
    void listCellArrowsMoveWithinTheList() {
        f->AddChannel(5, "014500000");
        OpenWindow();
        auto openList = [&] {
            Select(5, 8);
            QTest::keyClick(Grid(), Qt::Key_F2);
            return qobject_cast<QComboBox*>(QApplication::focusWidget());
        };
        const ChannelRecord* ch = nullptr;
        QComboBox* box = openList();
        QVERIFY(box);
        // Two Down keys move within the list to "67.0"; focus stays in the list and nothing is
        // stored before Return.
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        Settle();
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->currentText(), QString("67.0"));
        QVERIFY(!f->doc.CanUndo());
        QTest::keyClick(box, Qt::Key_Return);
        Settle();
        ch = FindIn(f->doc.Working(), 5);
        // Return stores the choice: tone A becomes CTCSS entry 1.
        QCOMPARE(ch->ToneAType, std::int16_t(1));
        QCOMPARE(ch->ToneACtcss, std::int16_t(1));
        QCOMPARE(Cell(5, 8), QString("67.0"));

        box = openList();
        QVERIFY(box);
        QTest::keyClick(box, Qt::Key_Down);
        // Esc after a move keeps the stored "67.0".
        QTest::keyClick(box, Qt::Key_Escape);
        Settle();
        QCOMPARE(Cell(5, 8), QString("67.0"));

        box = openList();
        QVERIFY(box);
        QTest::keyClick(box, Qt::Key_Down);
        // Tab commits "69.3", the next entry; if focus moves on into another list editor, Esc
        // closes it so the next openList starts from the grid.
        QTest::keyClick(box, Qt::Key_Tab);
        Settle();
        QCOMPARE(Cell(5, 8), QString("69.3"));
        if (auto* next = qobject_cast<QComboBox*>(QApplication::focusWidget())) QTest::keyClick(next, Qt::Key_Escape);
        Settle();

        box = openList();
        QVERIFY(box);
        // Choosing from the open popup with Return also commits.
        box->showPopup();
        QAbstractItemView* popup = box->view();
        popup->setCurrentIndex(popup->model()->index(box->findText("100.0"), 0));
        QTest::keyClick(popup, Qt::Key_Return);
        Settle();
        QCOMPARE(Cell(5, 8), QString("100.0"));
    }

    // Rows copied in the program running in the other language paste by their header.
    void headerRowInTheOtherLanguage() {
        f->AddChannel(5, "014500000");
        OpenWindow();
        // Headers and values in the other language ("C<key>") are read as well: "C1206" is stored
        // as the same choice, shown "E1206" here.
        Paste(5, 1, "C3006\tC1101\tC1103\tC1107 C1112\n5\t146\tZH\tC1206\n");
        QVERIFY2(f->prompt.asked.empty(), f->prompt.asked.empty() ? "" : f->prompt.asked[0].text.c_str());
        QCOMPARE(Cell(5, 3), QString("ZH"));
        QCOMPARE(Cell(5, 8), QString("E1206"));
        // With the language switched, the "E" headers become the other language's texts and still
        // paste.
        f->settings.LanguageId = 2;
        Paste(6, 1, "E3006\tE1101\tE1103\tE1109\n6\t147\tEN\tE1205\n");
        QVERIFY(f->prompt.asked.empty());
        QCOMPARE(FindIn(f->doc.Working(), 6)->TxPower, std::int16_t(2));

        // The shipped files: rows copied in Chinese are the same channels in English.
        f->settings.LanguageId = 1;
        f->AddChannel(9, "014652500", [](ChannelRecord& ch) {
            SetRepeaterWithTones(ch);
            ch.TxPower = 2;
            ch.ScanSkip = 1;
            ch.BusyLock = 2;
            ch.DtmfPttId = 3;
            ch.SquelchMode = 1;
        });
        AppSettings chinese = f->settings;
        ShippedTexts english, zh;
        zh.Use(f->ctx, chinese, 2);
        const ChannelEditEnv zhEnv{chinese, f->flags, f->prompt, f->ctx.texts.other};
        // Rows copied with the Chinese texts must paste in English as the same record.
        const QString copied = QString::fromStdString(TabText(ChannelRows(f->Channels(), {9}, zhEnv)));
        QVERIFY(copied.contains(QString::fromUtf8("\xE4\xBF\xA1\xE9\x81\x93")));  // the CH caption in Chinese
        english.Use(f->ctx, f->settings, 1);
        // otherIn gives the text of a key in a given language, so a header can be recognised
        // whichever language wrote it.
        f->ctx.texts.otherIn = [&](std::int16_t language, int key) {
            return (language == 2 ? zh : english).texts->LanguageText(key);
        };
        Paste(30, 1, copied);
        QVERIFY2(f->prompt.asked.empty(), f->prompt.asked.empty() ? "" : f->prompt.asked[0].text.c_str());
        ChannelRecord want = *FindIn(f->doc.Working(), 9);
        want.ChannelNo = 30;
        // The pasted record equals channel 9 in every field but its number.
        QVERIFY(*FindIn(f->doc.Working(), 30) == want);
    }

    // Rows copied here go to the system clipboard as text with a header; pasted back here
    // they are the channels themselves, whatever the text can say.
    void ownCopyPastesTheChannelsThemselves() {
        f->AddChannel(3, "014500000", [](ChannelRecord& ch) {
            ch.Name.Assign("A");
            ch.RadioByte27 = 0x44;
            ch.InUse = 1;
        });
        f->AddChannel(4, "014612500", [](ChannelRecord& ch) { ch.Name.Assign("B"); });
        OpenWindow();
        Select(3, 1);
        Grid()->selectionModel()->select(w->Grid0Model()->index(3, 1), QItemSelectionModel::Select);
        QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
        // The clipboard holds a header row and one row per channel, each with the channel number
        // first and then one cell per field; cell 3 of the third row is channel 4's name.
        const TextRows rows = ParseTabText(QApplication::clipboard()->text().toStdString());
        QCOMPARE(rows.size(), size_t(3));
        QCOMPARE(QString::fromStdString(rows[0][0]), QString("E3006"));
        QCOMPARE(QString::fromStdString(rows[0][1]), QString("E1101"));
        QCOMPARE(rows[0].size(), size_t(1 + kChannelFieldCount));
        QCOMPARE(QString::fromStdString(rows[2][3]), QString("B"));
        Select(30, 1);
        // Pasted at row 30, channels 3 and 4 become 30 and 31 with identical records, including
        // RadioByte27 0x44, which the copied text does not carry.
        QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
        for (int no : {3, 4}) {
            ChannelRecord want = *FindIn(f->doc.Working(), no);
            want.ChannelNo = static_cast<std::int16_t>(no + 27);
            QVERIFY(*FindIn(f->doc.Working(), no + 27) == want);
        }
        QCOMPARE(f->doc.UndoName(), (StepName{txt::kStepPasteChannels, "2"}));
        // Cutting them leaves the rows empty, in one step.
        Select(30, 1);
        Grid()->selectionModel()->select(w->Grid0Model()->index(30, 1), QItemSelectionModel::Select);
        QCOMPARE(w->ChannelEditing().SelectedChannels(), (std::vector<int>{30, 31}));
        // Cutting the two pasted channels leaves both rows empty in one step named with count 2.
        QTest::keyClick(Grid(), Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!ChannelExists(f->Channels(), 30) && !ChannelExists(f->Channels(), 31));
        QCOMPARE(f->doc.UndoName(), (StepName{txt::kStepCutChannels, "2"}));
        // Too many rows for the channels left below.
        Select(199, 1);
        // The rows on the clipboard do not fit below row 199, so the paste is refused with
        // "E9210\nE9216".
        QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f->prompt.asked.back().text, std::string("E9210\nE9216"));
    }

    // Channels edited in the dialog and in the grid go to the radio and come back the same.
    void writeAndReadBackEditedChannels() {
        radio = std::make_unique<VirtualRadio>();
        // The virtual radio is seeded and reached through a port, so the program's own read and
        // write path runs against it.
        DemoRadio::Seed(*radio);
        port = std::make_unique<VirtualRadioPort>(*radio);
        f->ctx.port = port.get();
        OpenWindow();
        // Fills the channel dialog that mnuEditCH opens modally on channel 5.
        WhenModal<FrmCHEdit>([](FrmCHEdit* d) {
            ReplaceText(d->Text1[0], "145.5");
            ReplaceText(d->Text1[10], "144.9");
            TypeIntoDialog(*d, {ChannelField::Name, "DIALOG"});
            TypeIntoDialog(*d, {ChannelField::ToneA, "D047I"});
            TypeIntoDialog(*d, {ChannelField::ToneB, "100.0"});
            TypeIntoDialog(*d, {ChannelField::Signalling, "DTMF M4"});
            TypeIntoDialog(*d, {ChannelField::SquelchMode, "E1787"});
            TypeIntoDialog(*d, {ChannelField::Compander, "E1756"});
            d->CommandOK->click();
        });
        Select(5, 1);
        w->Action("mnuEditCH")->trigger();
        EditCell(6, 1, "146.0125");
        EditCell(6, 2, "146.6125");
        EditCell(6, 3, "GRID");
        EditCell(6, 9, "D754N");
        EditCell(6, 5, "12.5K");
        // Channels 7 and 8 come from one paste with a header.
        Paste(7, 1, "E1101\tE1103\tE1111\tE1717\n147.1\tP1\tE1756\tBusy\n147.2\tP2\tE1755\tRepeater\n");
        QVERIFY2(f->prompt.asked.empty(), f->prompt.asked.empty() ? "" : f->prompt.asked[0].text.c_str());
        const Configuration written = f->doc.Working();
        // Five places are in use before the write.
        QCOMPARE(UsedPlaces(written.Channels), 5);

        w->Action("MnuProWrite")->trigger();
        // Polls with event handling until the radio work is done, up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!w->Radio().Busy(), 20000);
        // Emptying the channels ensures that what is compared next came back from the radio.
        f->Setup([](Configuration& c) { c.Channels.Count = 0; });
        // The read first asks whether to save the changed document; No lets it go on without
        // saving.
        f->prompt.answers = {Answer::No};  // do not save first
        w->Action("mnuProRead")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w->Radio().Busy(), 20000);
        QCOMPARE(f->prompt.Texts().back(), std::string("E2004"));

        const ChannelEditEnv env{f->settings, f->flags, f->prompt, f->ctx.texts.other};
        // Compares field by field as shown text, for the four edited channels and the VFO.
        for (int no : {5, 6, 7, 8, int(VfoChannelNo)}) {
            const ChannelRecord* mine = FindIn(written, no);
            const ChannelRecord* back = FindIn(f->doc.Working(), no);
            QVERIFY(mine && back);
            const auto a = ChannelFieldTexts(*mine, env), b = ChannelFieldTexts(*back, env);
            for (const ChannelFieldInfo& i : ChannelFields()) {
                // Not kept by the radio (a read gives every channel the middle power).
                if (i.field == ChannelField::Relation || i.field == ChannelField::ExtraDisplay ||
                    i.field == ChannelField::Power)
                    continue;
                QCOMPARE(QString::fromStdString(b[int(i.field)]), QString::fromStdString(a[int(i.field)]));
            }
        }
        QCOMPARE(Cell(6, 3), QString("GRID"));
        QCOMPARE(Cell(5, 8), QString("D047I"));
    }

    void screenshotsOfAnInPlaceEdit() {
        // Screenshots are only taken when PQ_SCREENSHOT_DIR is set; otherwise the test is skipped.
        if (!ShotsWanted()) QSKIP("PQ_SCREENSHOT_DIR not set");
        // Runs once with the English texts and once with the Chinese ones, naming the files with
        // "-en" or "-zh".
        for (int lang : {1, 2}) {
            w.reset();
            f = std::make_unique<MainFixture>();
            f->flags.Dtmf = 1;
            ShippedTexts shipped;
            shipped.Use(f->ctx, f->settings, lang);
            for (int no = 1; no <= 6; ++no)
                f->AddChannel(no, "014500000", [no](ChannelRecord& ch) {
                    ch.Name.Assign("CH" + std::to_string(no));
                    ch.ToneAType = static_cast<std::int16_t>(no % 3);
                    ch.ToneACtcss = static_cast<std::int16_t>(no * 3);
                    ch.ToneADcs = static_cast<std::int16_t>(no * 7);
                });
            OpenWindow();
            w->Form_ReLoad();
            const QString suffix = lang == 2 ? "-zh" : "-en";
            Select(3, 1);
            Grid()->selectionModel()->select(w->Grid0Model()->index(3, 1), QItemSelectionModel::Select);
            // Captures a text edit in progress on channels 3 and 4, then a tone list open on
            // channel 2; each is closed with Esc afterwards.
            QTest::keyClick(Grid(), '1');
            QTest::keyClicks(QApplication::focusWidget(), "46.5");
            SaveShot(*w, "grid-edit-text" + suffix);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            Select(2, 8);
            QTest::keyClick(Grid(), Qt::Key_F2);
            SaveShot(*w, "grid-edit-list" + suffix);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
    }
};

QTEST_MAIN(ChannelGridEditTest)
#include "channel_grid_edit.moc"
