// The channel grid as a list: the header's sort menu, moving with Alt+Down, dragging rows
// with the mouse, Ctrl+F with F3 and the filter, Ctrl+G, the fill dialog, the optional
// columns kept over a restart, and screenshots of the find bar, the menus and the fill dialog.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <functional>
#include <memory>

#include "main_shown.h"
#include "modal.h"
#include "shots.h"
#include "ui/channel_find_bar.h"
#include "ui/channel_grid_edit.h"
#include "ui/channel_grid_view.h"
#include "ui/channel_list_commands.h"
#include "ui/dialogs/frm_channel_fill.h"
#include "ui/grid_model.h"
#include "lang/text_keys.h"
#include "ui/text/channel_columns.h"

using namespace pq;
using namespace pq::test;

namespace {

// Runs the event loop a fixed four passes, so events posted by a command, and events those post in
// turn a few levels deep, are handled before the test checks the result.
void Settle() {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

// Acts on the popup menu a command opens with exec(), as soon as it is up.
void WhenPopup(std::function<void(QMenu*)> act, int triesLeft = 200) {
    // Polls every 10 ms, retrying up to 200 more times, so about two seconds in all. It must be
    // armed before the call that opens the menu, because exec() blocks in its own event loop and
    // this timer fires inside it. If no menu shows in time, act is never called and nothing fails
    // here; the caller's later checks fail instead.
    QTimer::singleShot(10, [act, triesLeft] {
        // activePopupWidget may be null or a popup that is not a QMenu; both cases count as not up
        // yet.
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget()); m && m->isVisible()) act(m);
        else if (triesLeft > 0) WhenPopup(act, triesLeft - 1);
    });
}

// Looks only at the menu's own actions, not at submenus, and compares the whole text exactly. It
// returns the first match, or nullptr so that the caller's QVERIFY fails.
QAction* FindAction(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// Removes the stored optional-column choice, so every test starts with the default columns. This
// runs in both init and cleanup.
void ClearColumnChoice() {
    QSettings(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND")).remove(QStringLiteral("Settings/ChannelColumns"));
}

}  // namespace

// Each test slot gets a new MainFixture from init. The window is created only by OpenWindow, so
// data added through f before that call is what the grid first shows.
class ChannelListTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFixture> f;
    // Null until OpenWindow. cleanup resets it before f because the window is built from f->ctx.
    std::unique_ptr<FrmMain> w;

    // A failing QVERIFY here only returns from this helper, so the calling test goes on after the
    // failure is recorded.
    void OpenWindow() {
        w = std::make_unique<FrmMain>(f->ctx);
        QVERIFY(ShowOnChannelGrid(*w));
    }
    // Used through ChannelGridView casts in the tests, so the grid must be of that type.
    QTableView* Grid() const { return w->MSFlexGrid0; }
    // The row is passed as the channel number (1-based), unlike the 0-based model indexes built in
    // SelectRows and CellCentre.
    QString Cell(int row, int col) const { return w->Grid0Model()->Text(row, col); }
    // Channel `no` named `name` on `stored` (digits of 10 Hz).
    void AddNamed(int no, const char* name, const char* stored = "014500000") {
        // Worked example: "014500000" is 14,500,000 × 10 Hz = 145.00000 MHz, and "014652000" is
        // 146.52000 MHz.
        f->AddChannel(no, stored, [name](ChannelRecord& ch) { ch.Name.Assign(name); });
    }
    // Channel numbers are 1-based, so model row first-1 is used. The current index is set with
    // NoUpdate so it does not change the selection, and then whole rows first..last are selected
    // across every column. The active window and focus are set so that later key clicks reach the
    // grid.
    void SelectRows(int first, int last, int column = 1) {
        QApplication::setActiveWindow(w.get());
        Grid()->setFocus();
        GridModel* m = w->Grid0Model();
        Grid()->selectionModel()->setCurrentIndex(m->index(first - 1, column), QItemSelectionModel::NoUpdate);
        Grid()->selectionModel()->select(QItemSelection(m->index(first - 1, 0), m->index(last - 1, m->columnCount() - 1)),
                                         QItemSelectionModel::ClearAndSelect);
    }
    // Viewport coordinates of the cell's centre, for mouse events sent to Grid()->viewport().
    QPoint CellCentre(int row, int column) const {
        return Grid()->visualRect(w->Grid0Model()->index(row - 1, column)).center();
    }
    void MouseMove(const QPoint& pos) {
        // With the button held, as a real drag moves.
        QMouseEvent move(QEvent::MouseMove, pos, Grid()->viewport()->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        // sendEvent delivers the event at once, so the view's drag state can be checked on the
        // next line.
        QApplication::sendEvent(Grid()->viewport(), &move);
    }
    // Right-click on the header of `column`, then `act` on the menu that opens.
    void HeaderMenu(int column, std::function<void(QMenu*)> act) {
        // The point is the middle of the section, in header coordinates, as a right-click there
        // would give.
        QHeaderView* h = Grid()->horizontalHeader();
        const QPoint pos(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
        // Armed before the signal because the slot may open the menu with a blocking exec().
        WhenPopup(std::move(act));
        // Emitting the signal runs the same slot a right-click would run, without a real mouse
        // event.
        emit h->customContextMenuRequested(pos);
        Settle();
    }
    // Returns the dialog seen by the modal hook, or nullptr if it never opened. The tests only
    // check it for null.
    FrmChannelFill* OpenFill(std::function<void(FrmChannelFill*)> act) {
        FrmChannelFill* seen = nullptr;
        WhenModal<FrmChannelFill>([&seen, act](FrmChannelFill* d) {
            seen = d;
            act(d);
        });
        // The fill command is reached through its action's object name, as the Edit menu item
        // would trigger it.
        w->Action(QStringLiteral("mnuEditFill"))->trigger();
        Settle();
        return seen;
    }
    // Texts come from the fixture's language, so every expected string follows the active texts
    // and not fixed English.
    QString T(int key) const { return f->ctx.texts.T(key); }

private slots:
    // Clearing before the fixture exists also removes a column choice left by an earlier run that
    // stopped before cleanup.
    void init() {
        ClearColumnChoice();
        f = std::make_unique<MainFixture>();
    }
    void cleanup() {
        w.reset();
        f.reset();
        ClearColumnChoice();
    }

    void headerMenuSortsAllChannelsOrTheSelection() {
        AddNamed(3, "C", "014700000");
        AddNamed(5, "A", "014500000");
        AddNamed(8, "B", "014600000");
        AddNamed(9, "D", "014400000");
        // Commits the configuration so it is the saved baseline. The title then has no '*', and
        // the two undos at the end must return to this point.
        f->doc.Replace([this](ConfigDocument& d) {
            CommitConfig(d, f->settings);  // as if just saved
            return true;
        });
        OpenWindow();
        QVERIFY(!w->windowTitle().contains('*'));
        const Configuration before = f->doc.Working();
        // Edit > Sort Channels offers every column the grid shows.
        QMenu* sortMenu = w->Menu(QStringLiteral("mnuEditSort"));
        QVERIFY(sortMenu);
        // The test fills the menu by emitting aboutToShow instead of opening it, and then reads
        // its actions.
        emit sortMenu->aboutToShow();
        QStringList columns;
        for (QAction* a : sortMenu->actions()) columns << a->text();
        QCOMPARE(columns.size(), 8);
        QCOMPARE(columns.first(), T(txt::kRxFrequency));
        // One row selected: the whole list, by the column clicked.
        SelectRows(5, 5);
        QStringList offered;
        HeaderMenu(1, [&](QMenu* m) {
            for (QAction* a : m->actions()) offered << a->text();
            QAction* a = FindAction(m, T(txt::kMenuSortAllAscending).replace("%1", T(txt::kRxFrequency)));
            QVERIFY(a);
            a->trigger();
            m->close();
        });
        QVERIFY2(offered.contains(T(txt::kMenuSortAllDescending).replace("%1", T(txt::kRxFrequency))), qPrintable(offered.join('|')));
        // Worked example, ascending by receive frequency: D 144.0, A 145.0, B 146.0 and C 147.0
        // fill the used numbers 3, 5, 8 and 9 in that order.
        QCOMPARE(Cell(3, 3), QString("D"));
        QCOMPARE(Cell(5, 3), QString("A"));
        QCOMPARE(Cell(8, 3), QString("B"));
        QCOMPARE(Cell(9, 3), QString("C"));
        QCOMPARE(Cell(4, 3), QString());  // numbers without a channel stay empty
        // "1-199" is the whole list: the grid has 199 channel numbers.
        QCOMPARE(f->doc.UndoName(), (StepName{txt::kStepSortChannels, "1-199", {}, {txt::kRxFrequency}}));
        QVERIFY(w->windowTitle().contains('*'));

        // Rows 5-9 selected: only they, descending by name.
        SelectRows(5, 9);
        HeaderMenu(3, [&](QMenu* m) {
            QAction* a = FindAction(m, T(txt::kMenuSortSelectedDescending).replace("%1", T(txt::kChannelName)).replace("%2", "5-9"));
            QVERIFY(a);
            a->trigger();
            m->close();
        });
        QCOMPARE(Cell(3, 3), QString("D"));
        QCOMPARE(Cell(5, 3), QString("C"));
        QCOMPARE(Cell(8, 3), QString("B"));
        QCOMPARE(Cell(9, 3), QString("A"));
        QCOMPARE(f->doc.UndoName().key, int(txt::kStepSortChannelsDescending));

        QVERIFY(f->doc.IsModified());
        // Two undos for the two sorts. The document is then equal to the committed baseline and
        // reports no change.
        w->Undo();
        w->Undo();
        QVERIFY(SameConfiguration(f->doc.Working(), before));
        QCOMPARE(Cell(3, 3), QString("C"));
        QVERIFY(!f->doc.IsModified());
        QVERIFY(!w->windowTitle().contains('*'));
    }

    void altDownMovesTheSelectionAndTheReferencesFollow() {
        AddNamed(2, "A");
        AddNamed(3, "B");
        AddNamed(4, "C");
        f->Setup([](Configuration& c) {
            c.Record.Alert.EmergencyChannel = 2;
            c.Record.Scan.Priority1Channel = 4;
        });
        OpenWindow();
        SelectRows(2, 3);
        // Alt+Down moves the block 2-3 (A, B) down one place, and C from 4 takes number 2.
        QTest::keyClick(Grid(), Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(Cell(2, 3), QString("C"));
        QCOMPARE(Cell(3, 3), QString("A"));
        QCOMPARE(Cell(4, 3), QString("B"));
        // References follow their channels: the emergency channel was 2 (A) and becomes 3, and
        // priority 1 was 4 (C) and becomes 2.
        QCOMPARE(int(f->doc.Working().Record.Alert.EmergencyChannel), 3);
        QCOMPARE(int(f->doc.Working().Record.Scan.Priority1Channel), 2);
        // The moved rows stay selected, so the next Alt+Down moves them again.
        const QList<int> rows = static_cast<ChannelGridView*>(Grid())->SelectedRows();
        QCOMPARE(rows, (QList<int>{3, 4}));
        // The step is named by the moved range and the number where the block now starts.
        QCOMPARE(f->doc.UndoName(), (StepName{txt::kStepMoveChannels, "2-3", "3"}));
        // Alt+Up on the still-selected rows 3-4 moves them back, giving A at 2 and C at 4.
        QTest::keyClick(Grid(), Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(Cell(2, 3), QString("A"));
        QCOMPARE(Cell(4, 3), QString("C"));
    }

    void aDragWithTheMouseMovesRowsAndShiftsTheOthers() {
        // Channels 1 to 6 named A to F.
        for (int no = 1; no <= 6; ++no) AddNamed(no, std::string(1, char('A' + no - 1)).c_str());
        OpenWindow();
        SelectRows(1, 2);
        // Pressing a selected cell elsewhere selects by dragging, as before.
        QTest::mousePress(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(1, 3));
        MouseMove(CellCentre(3, 3));
        QTest::mouseRelease(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(3, 3));
        QCOMPARE(static_cast<ChannelGridView*>(Grid())->SelectedRows(), (QList<int>{1, 2, 3}));
        QCOMPARE(Cell(1, 3), QString("A"));
        // The rows' numbers are their handles.
        SelectRows(1, 2);
        // Column 0 holds the channel numbers, which act as the drag handles.
        const QPoint from = CellCentre(1, 0), to = CellCentre(5, 0);
        QTest::mousePress(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        // A short first step before the move to the target, as a real drag moves in steps.
        MouseMove(from + QPoint(0, 10));
        MouseMove(to);
        auto* view = static_cast<ChannelGridView*>(Grid());
        QVERIFY(view->Dragging());
        // The drop target is the number where the moved block's frame will start.
        QCOMPARE(view->DropTarget(), 5);
        QTest::mouseRelease(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, to);
        // A and B land on 5 and 6; C to F move up; nothing is overwritten.
        QCOMPARE(Cell(1, 3), QString("C"));
        QCOMPARE(Cell(4, 3), QString("F"));
        QCOMPARE(Cell(5, 3), QString("A"));
        QCOMPARE(Cell(6, 3), QString("B"));
        QCOMPARE(f->doc.UndoName(), (StepName{txt::kStepMoveChannels, "1-2", "5"}));
        QCOMPARE(view->SelectedRows(), (QList<int>{5, 6}));

        // Escape during a drag drops nothing.
        QTest::mousePress(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(5, 0));
        MouseMove(CellCentre(2, 0));
        QVERIFY(view->Dragging());
        QTest::keyClick(Grid(), Qt::Key_Escape);
        QVERIFY(!view->Dragging());
        QTest::mouseRelease(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(2, 0));
        QCOMPARE(Cell(5, 3), QString("A"));

        // Rows with a gap, dropped where the frame starts at their own first row, close up there.
        SelectRows(1, 1);
        GridModel* m = w->Grid0Model();
        Grid()->selectionModel()->select(QItemSelection(m->index(2, 0), m->index(2, m->columnCount() - 1)),
                                         QItemSelectionModel::Select);
        const QRect first = Grid()->visualRect(m->index(0, 0));
        // Press near the top of row 1's number cell. The move goes to its bottom edge plus the
        // start-drag distance sideways, so a drag starts while the pointer stays over row 1.
        QTest::mousePress(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, first.topLeft() + QPoint(4, 2));
        MouseMove(first.bottomLeft() + QPoint(4, -2) + QPoint(QApplication::startDragDistance(), 0));
        QVERIFY(view->Dragging());
        QCOMPARE(view->DropTarget(), 1);
        QTest::mouseRelease(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, first.bottomLeft() + QPoint(4, -2));
        // Worked example: C and E close up at 1 and 2, and D moves down from 2 to 3.
        QCOMPARE(Cell(1, 3), QString("C"));
        QCOMPARE(Cell(2, 3), QString("E"));
        QCOMPARE(Cell(3, 3), QString("D"));
        QCOMPARE(view->SelectedRows(), (QList<int>{1, 2}));
    }

    void ctrlFFindsWithF3AndTheFilterHidesTheRest() {
        AddNamed(2, "RPT1", "014500000");
        AddNamed(4, "HOME", "014652000");
        AddNamed(7, "rpt2", "014700000");
        OpenWindow();
        SelectRows(1, 1);
        QTest::keyClick(Grid(), Qt::Key_F, Qt::ControlModifier);
        ChannelFindBar* bar = w->FindBar;
        QVERIFY(bar->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar->FindText));
        // Matching ignores case, so "rpt" finds RPT1 at 2 and rpt2 at 7, and the current row jumps
        // to the first match.
        QTest::keyClicks(bar->FindText, "rpt");
        QCOMPARE(Grid()->currentIndex().row() + 1, 2);
        QCOMPARE(bar->FindStatus->text(), T(txt::kFindMatches).replace("%1", "2"));
        QTest::keyClick(bar->FindText, Qt::Key_F3);
        QCOMPARE(Grid()->currentIndex().row() + 1, 7);
        QTest::keyClick(bar->FindText, Qt::Key_F3);
        QCOMPARE(Grid()->currentIndex().row() + 1, 2);  // round the end
        QTest::keyClick(bar->FindText, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(Grid()->currentIndex().row() + 1, 7);

        // The filter shows only the matches; the data stays as it was.
        const Configuration before = f->doc.Working();
        bar->FindFilter->setChecked(true);
        // 199 rows: only the matches 2 and 7 stay visible.
        for (int row = 1; row <= 199; ++row) QCOMPARE(Grid()->isRowHidden(row - 1), row != 2 && row != 7);
        bar->FindText->clear();
        // Matches channel 4's 146.52000 but not channel 2's 145.00000, so model row 1 is hidden
        // and row 3 is shown.
        QTest::keyClicks(bar->FindText, "146.5");  // a frequency
        QVERIFY(Grid()->isRowHidden(1));
        QVERIFY(!Grid()->isRowHidden(3));
        // The list commands' keys typed in the search box edit the box, not the channels.
        QTest::keyClick(bar->FindText, Qt::Key_Insert);
        QTest::keyClick(bar->FindText, Qt::Key_Delete, Qt::ControlModifier);
        QTest::keyClick(bar->FindText, Qt::Key_Down, Qt::AltModifier);
        // Only Backspace changes the text, "146.5" becomes "146.". CanUndo staying false shows
        // that no list command ran.
        QTest::keyClick(bar->FindText, Qt::Key_Backspace);
        QCOMPARE(bar->FindText->text(), QString("146."));
        QVERIFY(SameConfiguration(f->doc.Working(), before));
        QVERIFY(!f->doc.CanUndo());

        // Escape closes the bar and every row shows again.
        QTest::keyClick(bar->FindText, Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        for (int row = 1; row <= 199; ++row) QVERIFY(!Grid()->isRowHidden(row - 1));

        // Ctrl+G goes to a channel number; a number that is none says so.
        QTest::keyClick(Grid(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar->GoToText));
        QTest::keyClicks(bar->GoToText, "150");
        QTest::keyClick(bar->GoToText, Qt::Key_Return);
        QCOMPARE(Grid()->currentIndex().row() + 1, 150);
        QTest::keyClick(Grid(), Qt::Key_G, Qt::ControlModifier);
        // 250 is past the last number, 199, so the current row stays at 150.
        QTest::keyClicks(bar->GoToText, "250");
        QTest::keyClick(bar->GoToText, Qt::Key_Return);
        QCOMPARE(Grid()->currentIndex().row() + 1, 150);
        // Only the first five characters of the message are compared, so whatever follows them
        // does not affect the check.
        QVERIFY(bar->FindStatus->text().startsWith(T(txt::kGoToNotAChannel).left(5)));
    }

    void insertAndDeleteAndCloseTheGap() {
        AddNamed(3, "A");
        AddNamed(4, "B");
        OpenWindow();
        SelectRows(3, 3);
        // Insert at 3 pushes A and B down to 4 and 5 and leaves 3 empty.
        QTest::keyClick(Grid(), Qt::Key_Insert);
        QCOMPARE(Cell(3, 3), QString());
        QCOMPARE(Cell(4, 3), QString("A"));
        QCOMPARE(Cell(5, 3), QString("B"));
        QCOMPARE(f->doc.UndoName(), (StepName{txt::kStepInsertChannel, "3"}));
        // The alert names A, which goes: it names the last channel now, and the status bar says so.
        f->Setup([](Configuration& c) { c.Record.Alert.EmergencyChannel = 4; });
        SelectRows(3, 4);
        // Removing 3-4 (the empty row and A) moves B up from 5 to 3. It is then the only channel,
        // and the emergency reference is set to 3.
        QTest::keyClick(Grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(Cell(3, 3), QString("B"));
        QCOMPARE(Cell(4, 3), QString());
        QCOMPARE(f->doc.UndoName(), (StepName{txt::kStepRemoveChannels, "3-4"}));
        QCOMPARE(int(f->doc.Working().Record.Alert.EmergencyChannel), 3);
        QCOMPARE(w->sbStatusBar->currentMessage(), T(txt::kRefRepaired));

        // With channel 199 in use an insert is refused, naming it, and nothing changes.
        AddNamed(199, "LAST");
        SelectRows(1, 1);
        const Configuration before = f->doc.Working();
        QTest::keyClick(Grid(), Qt::Key_Insert);
        QVERIFY(SameConfiguration(f->doc.Working(), before));
        QCOMPARE(QString::fromStdString(f->prompt.asked.back().text), T(txt::kRefusedLastInUse).replace("%1", "199"));
    }

    void fillDialogFillsTheEmptyChannelsFromATemplate() {
        // Bandwidth 1 is shown as "12.5K" in column 5, as the checks below use.
        f->AddChannel(9, "014652000", [](ChannelRecord& ch) {
            ch.Name.Assign("SIMPLEX");
            ch.Bandwidth = 1;
            ch.ToneAType = 1;
            ch.ToneACtcss = 12;
        });
        AddNamed(12, "KEEP", "015000000");
        OpenWindow();
        SelectRows(10, 14);
        FrmChannelFill* seen = OpenFill([](FrmChannelFill* d) {
            // The channel above is the template; the start follows it by one step.
            QCOMPARE(d->TextChannels->text(), QString("10-14"));
            // Worked example: the template is channel 9 at 146.52000, so the proposed start is
            // 146.52 + 0.025 = 146.54500.
            QCOMPARE(d->ComboTemplate->currentText(), QString("9  SIMPLEX"));
            QCOMPARE(d->TextStart->text(), QString("146.54500"));
            QCOMPARE(d->TextStep->text(), QString("0.025"));
            d->TextStart->setText("146.525");
            d->TextStep->setText("0.0125");
            d->CommandOK->click();
        });
        QVERIFY(seen);
        // With start 146.525 and step 0.0125, only empty channels use up a step. 10 gets 146.525
        // and 11 gets 146.5375, used channel 12 is skipped, and 13 and 14 take the next values,
        // 146.55 and 146.5625.
        const std::pair<int, const char*> filled[] = {{10, "146.52500"}, {11, "146.53750"}, {13, "146.55000"}, {14, "146.56250"}};
        for (const auto& [no, rx] : filled) {
            QCOMPARE(Cell(no, 1), QString(rx));
            QCOMPARE(Cell(no, 3), QString("SIMPLEX"));
            QCOMPARE(Cell(no, 5), QString("12.5K"));
        }
        QCOMPARE(Cell(12, 3), QString("KEEP"));
        // The step name lists only the channels that were written, with used channel 12 left out.
        QCOMPARE(f->doc.UndoName(), (StepName{txt::kStepFillChannels, "10-11, 13-14"}));
        QVERIFY(f->prompt.asked.empty());

        // A frequency past the band ends the fill with a message; what came before is filled.
        SelectRows(20, 25);
        OpenFill([](FrmChannelFill* d) {
            d->TextStart->setText("173.975");
            d->TextStep->setText("0.025");
            d->CommandOK->click();
        });
        QCOMPARE(Cell(20, 1), QString("173.97500"));
        QCOMPARE(Cell(21, 1), QString("174.00000"));
        QCOMPARE(Cell(22, 1), QString());
        QCOMPARE(f->prompt.asked.size(), std::size_t(1));
        QCOMPARE(f->prompt.asked.back().text, T(txt::kFillStopped).toStdString());

        // A start that is not a number keeps the dialog open.
        SelectRows(30, 31);
        bool stillOpen = false;
        // OK with ".." as the start leaves the dialog shown. reject() then closes it, so the modal
        // loop returns and OpenFill can finish.
        OpenFill([&stillOpen](FrmChannelFill* d) {
            d->TextStart->setText("..");
            d->CommandOK->click();
            stillOpen = d->isVisible();
            d->reject();
        });
        QVERIFY(stillOpen);
        QCOMPARE(Cell(30, 1), QString());
    }

    void theColumnChoiceSurvivesARestart() {
        f->AddChannel(5, "014500000", [](ChannelRecord& ch) {
            ch.ScanSkip = 1;
            ch.ShiftDir = 2;
            // Worked example: "000060000" is 60,000 × 10 Hz, shown as 0.60000.
            ch.OffsetFreq.Assign("000060000");
        });
        OpenWindow();
        const int skip = GridColumnOf(OptionalColumn::ScanSkip), offset = GridColumnOf(OptionalColumn::Offset);
        QVERIFY(Grid()->isColumnHidden(skip));  // the default columns as before
        QMenu* columns = w->Menu(QStringLiteral("MnuViewColumns"));
        QVERIFY(columns);
        emit columns->aboutToShow();
        // The column actions are found by object name, so the check does not depend on the active
        // language's texts.
        for (const char* id : {"Column_scanSkip", "Column_offset"}) {
            auto* a = columns->findChild<QAction*>(QLatin1String(id));
            QVERIFY(a);
            a->trigger();
        }
        QVERIFY(!Grid()->isColumnHidden(skip));
        QCOMPARE(Cell(5, skip), T(txt::kOn));
        QCOMPARE(Cell(5, offset), QString("0.60000"));

        // A new start of the program shows them again.
        w.reset();
        f = std::make_unique<MainFixture>();
        f->AddChannel(5, "014500000", [](ChannelRecord& ch) { ch.ScanSkip = 1; });
        OpenWindow();
        QVERIFY(!Grid()->isColumnHidden(skip));
        QVERIFY(!Grid()->isColumnHidden(offset));
        // Only the chosen columns were stored. Compander stays at its default and is hidden.
        QVERIFY(Grid()->isColumnHidden(GridColumnOf(OptionalColumn::Compander)));
        QCOMPARE(Cell(5, skip), T(txt::kOn));
        // The shown column edits as the others do.
        w->ChannelEditing().CellEdited(5, skip, T(txt::kOff));
        Settle();
        // FindChannel gives the record's index for channel number 5.
        QCOMPARE(int(f->doc.Working().Channels.Records[FindChannel(f->doc.Working().Channels, 5)].ScanSkip), 0);
        QCOMPARE(Cell(5, skip), T(txt::kOff));
    }

    void screenshots() {
        // Screenshots are taken only when ShotsWanted() is true. Otherwise the test is skipped.
        if (!ShotsWanted()) QSKIP("PQ_SCREENSHOT_DIR not set");
        // Each language gets its own fixture and window, and the file names carry "-zh" for 2 and
        // "-en" otherwise.
        for (int lang : {1, 2}) {
            w.reset();
            f = std::make_unique<MainFixture>();
            ShippedTexts shipped;
            shipped.Use(f->ctx, f->settings, lang);
            const char* names[] = {"RPT-N", "HOME", "RPT-S", "MARINE", "WX1", "RPT-E", "SIMPLEX", "AIR"};
            for (int no = 1; no <= 8; ++no)
                f->AddChannel(no, no % 2 ? "014500000" : "014652000", [&](ChannelRecord& ch) {
                    ch.Name.Assign(names[no - 1]);
                    ch.ToneAType = static_cast<std::int16_t>(no % 3);
                    ch.ToneACtcss = static_cast<std::int16_t>(no * 3);
                    ch.ToneADcs = static_cast<std::int16_t>(no * 7);
                    ch.ScanSkip = static_cast<std::int16_t>(no % 2);
                });
            OpenWindow();
            w->Form_ReLoad();
            w->resize(1366, 768);
            const QString suffix = lang == 2 ? "-zh" : "-en";
            w->ListCommands().ShowColumn(OptionalColumn::ScanSkip, true);
            SelectRows(1, 1);
            QTest::keyClick(Grid(), Qt::Key_F, Qt::ControlModifier);
            QTest::keyClicks(w->FindBar->FindText, "rpt");
            w->FindBar->FindFilter->setChecked(true);
            SaveShot(*w, "list-find-filter" + suffix);
            QTest::keyClick(w->FindBar->FindText, Qt::Key_Escape);

            SelectRows(2, 4);
            HeaderMenu(1, [suffix](QMenu* m) {
                SaveShot(*m, "list-header-menu" + suffix);
                m->close();
            });
            // Armed before ShowMenu, which may open the context menu with a blocking exec().
            WhenPopup([suffix](QMenu* m) {
                SaveShot(*m, "list-context-menu" + suffix);
                m->close();
            });
            w->ChannelEditing().ShowMenu(CellCentre(3, 3));
            Settle();

            for (const char* name : {"mnuEdit", "MnuViewColumns"}) {
                WhenPopup([suffix, name](QMenu* m) {
                    SaveShot(*m, QStringLiteral("list-menu-%1").arg(QLatin1String(name)) + suffix);
                    m->close();
                });
                // exec() blocks until the popup callback saves the shot and closes the menu.
                w->Menu(QLatin1String(name))->exec(w->mapToGlobal(QPoint(100, 40)));
                Settle();
            }

            SelectRows(10, 20);
            OpenFill([suffix](FrmChannelFill* d) {
                SaveShot(*d, "list-fill-dialog" + suffix);
                d->reject();
            });
            // Clears the column choice that ShowColumn may have stored, so the next language and
            // later tests start from the defaults.
            ClearColumnChoice();
        }
    }
};

QTEST_MAIN(ChannelListTest)
#include "channel_list.moc"
