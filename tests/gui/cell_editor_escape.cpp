// Esc in a dialog's in-place cell editor cancels that cell only, as in the main window's
// grid; the next Esc, from the grid, closes the dialog. Every in-place editor of the code
// grids (5-Tone, 2-Tone) and of the communication book, with typing and list choices.
#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <utility>
#include <memory>

#include "pick.h"
#include "dialog_fixture.h"
#include "model/two_tone.h"
#include "ui/dialogs/frm_2tone.h"
#include "ui/dialogs/frm_5tone.h"
#include "ui/dialogs/frm_commu_book.h"

using namespace pq;
using namespace pq::test;

namespace {

// One in-place editor to test: how to build its dialog, where its grid is, the cell to edit and
// how to change that cell's content.
struct EscapeCase {
    const char* name;
    // Builds a fresh dialog from the fixture's environment on each run.
    std::function<std::unique_ptr<ConfigDialog>(const DialogEnv&)> make;
    std::function<QTableWidget*(ConfigDialog&)> grid;
    int row, column;  // table row and column of the cell edited
    // Changes the open editor's content as the user would; returns the editor.
    std::function<QWidget*(ConfigDialog&)> edit;
};

// An unchecked static_cast: D must be the dialog type that the case's make built.
template <class D>
D& As(ConfigDialog& d) { return static_cast<D&>(d); }

// Types the text into the open editor key by key and returns the editor for the checks.
QWidget* Typed(QWidget* editor, const char* text) {
    QTest::keyClicks(editor, text);
    return editor;
}

// Chooses the list entry and returns the list as the open editor.
QWidget* Picked(KitComboBox* box, int index) {
    Pick(box, index);
    return box;
}

std::vector<EscapeCase> Cases() {
    // Rows 5, 24 and 7 are the indexes of the entries the test fills, so each edited cell starts
    // with content that must survive.
    auto five = [](const DialogEnv& env) { return std::make_unique<Frm5Tone>(env); };
    auto fiveGrid = [](ConfigDialog& d) { return As<Frm5Tone>(d).MSHFlexGrid1; };
    auto two = [](const DialogEnv& env) { return std::make_unique<Frm2Tone>(env); };
    auto twoGrid = [](ConfigDialog& d) { return As<Frm2Tone>(d).MSHFlexGrid1; };
    auto book = [](const DialogEnv& env) { return std::make_unique<FrmCommuBook>(env); };
    auto bookGrid = [](ConfigDialog& d) { return As<FrmCommuBook>(d).MSFlexGrid1; };
    return {
        {"5-Tone code", five, fiveGrid, 5, 2, [](ConfigDialog& d) { return Typed(As<Frm5Tone>(d).Text3, "999"); }},
        {"5-Tone standard (and its tone length)", five, fiveGrid, 5, 3,
         [](ConfigDialog& d) { return Picked(As<Frm5Tone>(d).Combo2, 9); }},
        {"5-Tone tone length", five, fiveGrid, 5, 4, [](ConfigDialog& d) { return Picked(As<Frm5Tone>(d).Combo3, 0); }},
        {"5-Tone name", five, fiveGrid, 5, 5, [](ConfigDialog& d) { return Typed(As<Frm5Tone>(d).Text6, "X"); }},
        {"2-Tone first tone", two, twoGrid, 24, 1, [](ConfigDialog& d) { return Typed(As<Frm2Tone>(d).Text1, "2000"); }},
        {"2-Tone name", two, twoGrid, 24, 3, [](ConfigDialog& d) { return Typed(As<Frm2Tone>(d).Text3, "X"); }},
        {"book call ID", book, bookGrid, 7, 1, [](ConfigDialog& d) { return Typed(As<FrmCommuBook>(d).Text1, "9"); }},
        {"book name", book, bookGrid, 7, 2, [](ConfigDialog& d) { return Typed(As<FrmCommuBook>(d).Text1, "X"); }},
    };
}

// A missing item reads as an empty string, so rows compare cell by cell even where no item was
// ever set.
QStringList RowTexts(const QTableWidget* g, int row) {
    QStringList out;
    for (int c = 0; c < g->columnCount(); ++c) out << (g->item(row, c) ? g->item(row, c)->text() : QString());
    return out;
}

}  // namespace

class CellEditorEscapeTest : public QObject {
    Q_OBJECT

private slots:
    void escapeCancelsTheCellThenClosesTheDialog() {
        for (const EscapeCase& k : Cases()) {
            DialogFixture f;
            // Puts known values into each grid's edited entry before the dialog opens, so the
            // dialog shows them.
            f.doc.Replace([](ConfigDocument& doc) {
                Configuration& c = doc.Working;
                c.Record.FiveTone.IdCode.Assign("11223");
                FiveToneCode& e = c.Record.FiveTone.CodeList[5];
                e.EmptyFlag = 0;
                e.CodeDigits.Assign("123");
                e.CodeLength = 3;
                e.CodeToneLength = 7;
                e.CodeName.Assign("OLD");
                SetTwoToneEntryTone(c.Record.TwoTone.Entries[24], false, 1000.0);
                c.Record.TwoTone.Entries[24].Name.Assign("OLD");
                c.Record.Book.Entries[7].CallId.Assign("123");
                c.Record.Book.Entries[7].Name.Assign("OLD");
                return true;
            });
            // A snapshot of the document, to show afterwards that cancelling left it unchanged.
            const Configuration before = f.doc.Working();
            std::unique_ptr<ConfigDialog> d = k.make(f.env);
            d->show();
            // Key clicks reach the dialog's widgets only once it is the active window.
            QApplication::setActiveWindow(d.get());
            QVERIFY2(QTest::qWaitForWindowActive(d.get()), k.name);
            QTableWidget* grid = k.grid(*d);
            const QStringList shown = RowTexts(grid, k.row);
            grid->setCurrentCell(k.row, k.column);
            // The dialog's copy as the editor opens (leaving the 5-Tone own ID box takes it).
            const Configuration copied = std::as_const(*d).Copy();
            QWidget* editor = k.edit(*d);
            // The edit must have opened a visible, focused editor; otherwise the Esc below would
            // reach the grid and close the dialog.
            QVERIFY2(editor->isVisible() && editor->hasFocus(), k.name);

            // The first Esc goes to the editor: the dialog stays open, the editor hides, the row
            // keeps its old texts, the dialog's copy is as it was when the edit began, and focus
            // is back on the grid.
            QTest::keyClick(editor, Qt::Key_Escape);
            QVERIFY2(d->isVisible(), k.name);
            QVERIFY2(!editor->isVisible(), k.name);
            QCOMPARE(RowTexts(grid, k.row), shown);
            QVERIFY2(SameConfiguration(std::as_const(*d).Copy(), copied), k.name);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
            // A click into the cell opens its editor again.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(k.row, k.column)).center());
            QVERIFY2(editor->isVisible(), k.name);
            // Closes the reopened editor the same way, leaving focus on the grid.
            QTest::keyClick(editor, Qt::Key_Escape);

            // The second Esc, sent to the grid, rejects the dialog: the document is as before and
            // no question was asked.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY2(!d->isVisible(), k.name);
            QCOMPARE(d->result(), int(QDialog::Rejected));
            QVERIFY2(SameConfiguration(f.doc.Working(), before), k.name);
            QVERIFY2(f.prompt.asked.empty(), k.name);
        }
    }
};

QTEST_MAIN(CellEditorEscapeTest)
#include "cell_editor_escape.moc"
