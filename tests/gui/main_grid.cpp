// The main window's channel and FM grids: texts, in-place FM editing, clipboard keys.
#include <QLineEdit>
#include <QMenu>
#include <QAction>
#include <QTableView>
#include <QSettings>
#include <QTest>
#include <memory>

#include "main_fixture.h"
#include "base/app_paths.h"
#include "lang/language_text.h"
#include "ui/grid_model.h"

using namespace pq;
using namespace pq::test;

// Holds a fresh fixture and window per test. cleanup releases the window before the fixture whose
// context the window was built from.
class MainGridTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFixture> f;
    std::unique_ptr<FrmMain> w;

    void Open() {
        // The window gets a fixed size and is shown. Waiting for it to be exposed means the key
        // and mouse events that follow reach a drawn window.
        w = std::make_unique<FrmMain>(f->ctx);
        w->resize(1000, 700);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    // Clicks an FM cell (grid row 1..100) and waits for the editor.
    void EditFm(int row) {
        // Grid 2 is the FM grid. Making a column-1 cell current opens the Text2 editor over it;
        // grid row 1 is model row 0.
        w->ShowGrid(2);
        w->MSFlexGrid2->setCurrentIndex(w->Grid2Model()->index(row - 1, 1));
        QVERIFY(w->Text2->isVisible());
    }
    // Text takes the grid row number itself, 1 to 100, unlike the zero-based index used above:
    // Fm(1) reads model row 0.
    QString Fm(int row) const { return w->Grid2Model()->Text(row, 1); }
    void Type(const QString& s) {
        // Selecting all and deleting empties the editor first, so the typed text replaces the
        // stored value instead of being added to it.
        w->Text2->selectAll();
        QTest::keyClick(w->Text2, Qt::Key_Delete);
        QTest::keyClicks(w->Text2, s);
    }

private slots:
    void init() {
        f = std::make_unique<MainFixture>();
        Open();
        // Form_ReLoad fills the window's texts and grids from the context once the window is
        // shown.
        w->Form_ReLoad();
    }
    void cleanup() {
        w.reset();
        f.reset();
    }

    void channelRowTexts() {
        // Stored channel frequencies have nine digits with five decimals, so "014500000" shows as
        // 145.00000 and the offset "000060000" as 0.6 MHz.
        f->AddChannel(3, "014500000", [](ChannelRecord& a) {
            a.OffsetFreq.Assign("000060000");
            a.ShiftDir = 1;
            a.ToneAType = 2;
            a.ToneADcs = 19;
            a.ToneAInvert = 1;
            a.ToneBType = 1;
            a.ToneBCtcss = 20;
            a.SignalType = 1;
            a.Name.Assign("HOME");
            a.Bandwidth = 1;
            a.StepIndex = 1;
        });
        f->AddChannel(4, "014500000", [](ChannelRecord& b) {
            b.OffsetFreq.Assign("000060000");
            b.SignalType = 2;
            b.TwoToneNo = 5;
            b.ToneAType = 1;
            b.ToneACtcss = 99;  // shown as index 0
        });
        auto* g = w->Grid0Model();
        QCOMPARE(g->Text(3, 0), QString("3"));
        QCOMPARE(g->Text(3, 1), QString("145.00000"));
        // With ShiftDir 1 the second column is the receive frequency less the offset: 145.00000 −
        // 0.60000 = 144.40000.
        QCOMPARE(g->Text(3, 2), QString("144.40000"));
        QCOMPARE(g->Text(3, 3), QString("HOME"));
        QCOMPARE(g->Text(3, 4), QString("6.25KHz"));
        QCOMPARE(g->Text(3, 5), QString("12.5K"));
        QCOMPARE(g->Text(3, 8), QString("D023I"));
        QCOMPARE(g->Text(3, 9), QString("127.3"));
        QCOMPARE(g->Text(3, 10), QString("DTMF M1"));
        QCOMPARE(g->Text(4, 2), QString("145.00000"));  // no shift: the receive frequency
        QCOMPARE(g->Text(4, 8), QString("62.5"));
        QCOMPARE(g->Text(4, 9), QString("E1206"));
        QCOMPARE(g->Text(4, 10), QString("2tone 5"));
        QCOMPARE(g->Text(5, 1), QString());  // no channel: empty cells
        // Grid row 200 reads VFO, while model row 199, the same row, is hidden from view.
        QCOMPARE(g->Text(200, 0), QString("VFO"));
        QVERIFY(w->MSFlexGrid0->isRowHidden(199));
        QVERIFY(w->MSFlexGrid0->isColumnHidden(6) && w->MSFlexGrid0->isColumnHidden(7));
        // The header of column 8 is two texts joined by a CR LF pair, here both fake keys.
        QCOMPARE(g->headerData(8, Qt::Horizontal, Qt::DisplayRole).toString(), QString("E1107\r\nE1112"));
        QCOMPARE(g->data(g->index(1, 3), Qt::BackgroundRole).value<QBrush>().color(), QColor(250, 250, 240));
        QCOMPARE(g->data(g->index(0, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
        QCOMPARE(w->Grid2Model()->Text(100, 0), QString("VFO"));
        // FM stored values have eight digits with four decimals, and the VFO entry shows 100.0000.
        QCOMPARE(Fm(100), QString("100.0000"));
        // The channels added are unsaved work: the file name carries the mark.
        QCOMPARE(w->windowTitle(), QString("PQ_604ZND[PQ-604ZND:136 - 174 MHz][E2012:new.dat*]"));
    }

    void fmEditClampsAndMovesOn() {
        // Typing 87 and pressing Return shows message 2001 once and stores 88 as "00880000". Entry
        // 1 is marked in use and numbered 1, and the editor moves on to the next row.
        EditFm(1);
        Type("87");
        QTest::keyClick(w->Text2, Qt::Key_Return);
        QCOMPARE(f->prompt.Texts(), std::vector<std::string>{"E2001"});
        QCOMPARE(f->Fm().Entries[0].InUse, std::int16_t(1));
        QCOMPARE(f->Fm().Entries[0].No, std::int16_t(1));
        QCOMPARE(TrimFixed(f->Fm().Entries[0].Freq), std::string("00880000"));
        QCOMPARE(Fm(1), QString("88.0000"));
        QCOMPARE(w->MSFlexGrid2->currentIndex().row(), 1);  // editor on row 2
        QVERIFY(w->Text2->isVisible());

        // The editor is already on row 2, so 100.03 lands there and is stored as 100.0500.
        Type("100.03");
        QTest::keyClick(w->Text2, Qt::Key_Return);
        QCOMPARE(Fm(2), QString("100.0500"));

        // Return on the last row, 100, wraps the editor round to row 1, which still shows the
        // 88.0000 stored above.
        EditFm(100);
        QCOMPARE(w->Text2->text(), QString("100.0000"));
        QTest::keyClick(w->Text2, Qt::Key_Return);
        QCOMPARE(w->MSFlexGrid2->currentIndex().row(), 0);  // from the last row to row 1
        QCOMPARE(w->Text2->text(), QString("88.0000"));
    }

    void fmEditorKeys() {
        EditFm(3);
        // Only digits and the point get into the editor: from "a1b0c2.-5" the letters and the
        // minus are dropped, leaving 102.5.
        Type("a1b0c2.-5");
        QCOMPARE(w->Text2->text(), QString("102.5"));
        QTest::keyClick(w->Text2, Qt::Key_Backspace);
        QCOMPARE(w->Text2->text(), QString("102."));
        // Ctrl+X throws the typed text away: the cell and editor show the stored entry.
        QTest::keyClick(w->Text2, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(w->Text2->text(), QString());
        Type("99");
        QTest::keyClick(w->Text2, Qt::Key_V, Qt::ControlModifier);  // no copy before: nothing
        QCOMPARE(w->Text2->text(), QString("99"));
        // Ctrl+C marks the FM grid, index 2, as the clipboard's source. Pasting then gives an
        // empty editor, so the copy did not carry the typed 99.
        QTest::keyClick(w->Text2, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(f->clipboard.FilledFromGrid[2]);
        QTest::keyClick(w->Text2, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->Text2->text(), QString());
    }

    void emptyingFmEntries() {
        // Entry index 4 is grid row 5, here in use at 95.0000.
        f->Setup([](Configuration& c) {
            c.Record.Fm.Entries[4].InUse = 1;
            c.Record.Fm.Entries[4].Freq.Assign("00950000");
        });
        QCOMPARE(Fm(5), QString("95.0000"));
        EditFm(5);
        // Returning an empty editor on an ordinary row clears the entry's in-use flag and blanks
        // the cell.
        Type("");
        QTest::keyClick(w->Text2, Qt::Key_Return);
        QCOMPARE(f->Fm().Entries[4].InUse, std::int16_t(0));
        QCOMPARE(Fm(5), QString());

        EditFm(100);
        // The VFO row refuses an empty value with a message and keeps 100.0000.
        Type("");
        QTest::keyClick(w->Text2, Qt::Key_Return);
        QCOMPARE(f->prompt.Texts(), std::vector<std::string>{"VFO can't be null!"});
        QCOMPARE(f->Fm().Entries[99].InUse, std::int16_t(1));
        QCOMPARE(TrimFixed(f->Fm().Entries[99].Freq), std::string("01000000"));
        QCOMPARE(Fm(100), QString("100.0000"));
    }

    // A full redraw for a new configuration closes the editor without writing what it held,
    // neither then nor at the next cell move.
    void staleEditNeverReachesANewConfiguration() {
        EditFm(6);
        Type("99.5");
        // Replacing the FM table while the editor is open redraws the grid, which hides the
        // editor. The 99.5 typed on row 6 is never stored, even after the move to model row 7.
        f->Setup([](Configuration& c) {
            ResetFmChannelTable(c.Record.Fm);
            SetDefaultFmVfo(c.Record.Fm);
        });
        QVERIFY(!w->Text2->isVisible());
        w->MSFlexGrid2->setCurrentIndex(w->Grid2Model()->index(7, 1));
        QCOMPARE(f->Fm().Entries[5].InUse, std::int16_t(0));
        QCOMPARE(Fm(6), QString());
        // A command that replaces the configuration stores the open edit first.
        Type("101.2");
        w->StoreOpenFmEdit();
        // The editor is on model row 7, so the stored edit lands in entry index 7, as 01012000.
        QCOMPARE(TrimFixed(f->Fm().Entries[7].Freq), std::string("01012000"));
    }

    void cutAndPasteMoveAChannel() {
        f->AddChannel(7, "014612500", [](ChannelRecord& c) { c.Name.Assign("SEVEN"); });
        // The grid needs focus for the Ctrl key clicks to reach it; model row 6 holds channel 7.
        w->MSFlexGrid0->setFocus();
        w->MSFlexGrid0->setCurrentIndex(w->Grid0Model()->index(6, 1));
        // Cutting removes channel 7 from the table and empties its row.
        QTest::keyClick(w->MSFlexGrid0, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!ChannelExists(f->Channels(), 7));
        QCOMPARE(w->Grid0Model()->Text(7, 1), QString());
        // Pasting on model row 8, in any column, makes the cut channel into channel 9, keeping its
        // name and frequency.
        w->MSFlexGrid0->setCurrentIndex(w->Grid0Model()->index(8, 3));
        QTest::keyClick(w->MSFlexGrid0, Qt::Key_V, Qt::ControlModifier);
        const int i = FindChannel(f->Channels(), 9);
        QVERIFY(i >= 0);
        QCOMPARE(TrimFixed(f->Channels().Records[i].Name), std::string("SEVEN"));
        QCOMPARE(w->Grid0Model()->Text(9, 1), QString("146.12500"));
        QCOMPARE(w->Grid0Model()->Text(9, 3), QString("SEVEN"));
    }

    // Each grid edit is one step: undone and redone with the grids redrawn, the modified flag
    // back off at the saved point, and the menu naming the step in the language.
    void gridEditsUndoAndRedo() {
        // Real language files from the build directory replace the fake texts, so the undo entry
        // shows step names such as "&Undo Edit FM entry 1".
        AppPaths paths(PQ_BINARY_DIR, PQ_BINARY_DIR);
        LanguageTexts texts(paths, f->settings);
        f->ctx.texts.other = [&](int key) { return texts.LanguageText(key); };
        w->Form_ReLoad();
        f->AddChannel(7, "014612500", [](ChannelRecord& c) { c.Name.Assign("SEVEN"); });
        // Committing marks the current state as the saved point, so the document starts unmodified
        // with nothing to undo.
        f->doc.UpdateFile([&](ConfigDocument& d) {
            CommitConfig(d, f->settings);
            return true;
        });
        QVERIFY(!f->doc.IsModified());
        QAction* undo = w->Action("mnuEditUndo");
        QAction* redo = w->Action("mnuEditRedo");
        QVERIFY(!undo->isEnabled());
        QCOMPARE(undo->text(), QString("&Undo"));

        EditFm(1);
        Type("95");
        QTest::keyClick(w->Text2, Qt::Key_Return);
        QCOMPARE(undo->text(), QString("&Undo Edit FM entry 1"));
        w->ShowGrid(0);
        w->MSFlexGrid0->setFocus();
        w->MSFlexGrid0->setCurrentIndex(w->Grid0Model()->index(6, 1));
        QTest::keyClick(w->MSFlexGrid0, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(undo->text(), QString("&Undo Cut channel 7"));
        w->MSFlexGrid0->setCurrentIndex(w->Grid0Model()->index(8, 1));
        QTest::keyClick(w->MSFlexGrid0, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(undo->text(), QString("&Undo Paste channel 9"));
        // Switching to language 2 and reloading retexts the undo entry for the same step.
        // Switching back restores the English name.
        f->settings.LanguageId = 2;
        f->settings.LanguageFile = "\\language\\chinese.ini";
        w->Form_ReLoad();
        QCOMPARE(undo->text(), QString("撤销 粘贴信道 9(&U)"));
        f->settings.LanguageId = 1;
        f->settings.LanguageFile = "\\language\\english.ini";
        w->Form_ReLoad();
        QVERIFY(f->doc.IsModified());

        // Three undos go back past the paste, the cut and the FM edit to the saved point, where
        // the modified flag is off and undo is disabled.
        undo->trigger();  // the paste
        QCOMPARE(w->Grid0Model()->Text(9, 3), QString());
        QCOMPARE(redo->text(), QString("&Redo Paste channel 9"));
        undo->trigger();  // the cut
        QCOMPARE(w->Grid0Model()->Text(7, 3), QString("SEVEN"));
        undo->trigger();  // the FM entry
        QCOMPARE(Fm(1), QString());
        QVERIFY(!undo->isEnabled());
        QVERIFY(!f->doc.IsModified());

        // Redo comes back through the action and then its two shortcuts. Once every step is
        // redone, the document is modified again.
        redo->trigger();
        QCOMPARE(Fm(1), QString("95.0000"));
        QTest::keyClick(w->MSFlexGrid0, Qt::Key_Y, Qt::ControlModifier);  // the cut, by its shortcut
        QCOMPARE(w->Grid0Model()->Text(7, 3), QString());
        QTest::keyClick(w->MSFlexGrid0, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // the paste
        QCOMPARE(w->Grid0Model()->Text(9, 3), QString("SEVEN"));
        QVERIFY(!redo->isEnabled());
        QVERIFY(f->doc.IsModified());
    }

    void pasteWithoutCopyDoesNothing() {
        // Without a copy, Ctrl+V on channel 2's row leaves the channel in place.
        f->AddChannel(2, "014500000");
        w->MSFlexGrid0->setCurrentIndex(w->Grid0Model()->index(1, 1));
        QTest::keyClick(w->MSFlexGrid0, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(ChannelExists(f->Channels(), 2));
    }

    void placementKeptInSettings() {
        // onExit is counted to show that closing the window calls it exactly once.
        int exits = 0;
        f->ctx.onExit = [&] { ++exits; };
        w->move(30, 45);
        w->resize(700, 500);
        // A short wait lets the move and resize take effect before the position is read.
        QTest::qWait(20);
        const QPoint at = w->pos();
        w->close();
        QCOMPARE(exits, 1);
        // Closing stores the placement under the Settings group in twips, 15 per pixel: a
        // 700-pixel width is kept as 10500.
        QSettings s(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND"));
        s.beginGroup(QStringLiteral("Settings"));
        QCOMPARE(s.value("MainLeft").toInt(), at.x() * 15);  // twips
        QCOMPARE(s.value("MainTop").toInt(), at.y() * 15);
        QCOMPARE(s.value("MainWidth").toInt(), 700 * 15);
        QCOMPARE(s.value("MainHeight").toInt(), 500 * 15);
        // A new window built on the same context opens at the stored size.
        FrmMain again(f->ctx);
        QCOMPARE(again.size(), QSize(700, 500));
    }

    void languageSwitchRetextsMenusAndGrids() {
        // The fake texts are "E" plus the key in language 1 and "C" plus the key in language 2, so
        // each reload shows which language the window used.
        QCOMPARE(w->Menu("mnuFile")->title(), QString("E1000"));
        QCOMPARE(w->Action("mnuFileOpen")->text(), QString("E1002"));
        f->settings.LanguageId = 2;
        w->Form_ReLoad();
        QCOMPARE(w->Menu("mnuFile")->title(), QString("C1000"));
        QCOMPARE(w->Action("mnuFileOpen")->text(), QString("C1002"));
        QCOMPARE(w->Action("MnuProWrite")->text(), QString("C1042"));
        QCOMPARE(w->Grid0Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("C1101"));
        QCOMPARE(w->Grid2Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("C1101"));
        // The title and the VFO row's column 10 are retexted too, not only the menus and headers.
        QVERIFY(w->windowTitle().contains("[C2012:new.dat]"));
        QCOMPARE(w->Grid0Model()->Text(200, 10), QString("C1206"));
    }
};

QTEST_MAIN(MainGridTest)
#include "main_grid.moc"
