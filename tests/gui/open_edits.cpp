// An edit still open in a grid's cell editor belongs to the configuration it was typed for:
// every command of the main window takes it first (or stops when it is refused), so the
// save question of a command that replaces the configuration sees it, and a dialog's copy
// includes it.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "app/gui/settings_dialogs.h"
#include "main_fixture.h"
#include "main_shown.h"
#include "modal.h"
#include "ui/dialogs/frm_alert.h"
#include "ui/grid_model.h"

using namespace pq;
using namespace pq::test;

class OpenEditsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFixture> f;
    std::unique_ptr<FrmMain> w;

    void Open() {
        w = std::make_unique<FrmMain>(f->ctx);
        QVERIFY(ShowOnChannelGrid(*w));
    }
    // Types into channel `no`'s receive cell without confirming it; returns the editor.
    QLineEdit* TypeRx(int no, const QString& text) {
        w->ShowGrid(0);
        QTableView* g = w->MSFlexGrid0;
        g->setFocus();
        g->selectionModel()->setCurrentIndex(w->Grid0Model()->index(no - 1, 1), QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(g, text.at(0).toLatin1());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (editor) QTest::keyClicks(editor, text.mid(1));
        return editor;
    }
    std::string Rx(int no) const {
        const int i = FindChannel(f->Channels(), no);
        return i < 0 ? std::string() : TrimFixed(f->Channels().Records[i].RxFreq);
    }
    // Types into the FM editor of row `row` without moving on.
    void TypeFm(int row, const QString& text) {
        w->ShowGrid(2);
        w->MSFlexGrid2->setCurrentIndex(w->Grid2Model()->index(row - 1, 1));
        QVERIFY(w->Text2->isVisible());
        w->Text2->selectAll();
        QTest::keyClick(w->Text2, Qt::Key_Delete);
        QTest::keyClicks(w->Text2, text);
    }

private slots:
    void init() {
        f = std::make_unique<MainFixture>();
        f->AddChannel(5, "014500000");
        f->doc.Replace([](ConfigDocument& d) {  // the channel saved: nothing unsaved yet
            d.Saved = d.Working;
            return true;
        });
        Open();
    }
    void cleanup() {
        w.reset();
        f.reset();
    }

    // 145.5 typed, not confirmed, then a command that replaces the configuration: the save
    // question comes, and Cancel keeps the edit in the configuration.
    void replacingCommandsSeeTheOpenChannelEdit_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("question");
        QTest::newRow("File New") << "mnuFileNew" << "MSG:9001";
        QTest::newRow("File Open") << "mnuFileOpen" << "File has been modify,save it now?";
        QTest::newRow("Program Read") << "mnuProRead" << "MSG:9001";
        QTest::newRow("Settings Initialise") << "MnuSetInit" << "MSG:9001";
        QTest::newRow("band change") << "MnuModelInfo" << "MSG:9001";
    }
    void replacingCommandsSeeTheOpenChannelEdit() {
        QFETCH(QString, command);
        QFETCH(QString, question);
        QVERIFY(!f->doc.IsModified());
        QLineEdit* editor = TypeRx(5, "145.5");
        QVERIFY(editor && editor->isVisible());
        if (command == "MnuModelInfo")
            WhenModal<FrmModel>([](FrmModel* d) {
                d->Combo1[1]->setCurrentIndex(0);
                d->CommandOK->click();
            });
        f->prompt.answers = {Answer::Cancel};
        w->Action(command)->trigger();
        QCOMPARE(f->prompt.Texts(), std::vector<std::string>{question.toStdString()});
        QCOMPARE(Rx(5), std::string("014550000"));
        QVERIFY(f->doc.IsModified());
        QCOMPARE(w->Grid0Model()->Text(5, 1), QString("145.50000"));
        QCOMPARE(f->settings.BandIndex, std::int16_t(1));
    }

    // A refused open edit says why and stops the command before anything is asked or done.
    void aRefusedOpenEditStopsTheCommand() {
        QVERIFY(TypeRx(5, "14..5"));
        w->Action("mnuFileNew")->trigger();
        QCOMPARE(f->prompt.asked.size(), std::size_t(1));
        QCOMPARE(f->prompt.asked[0].text.substr(0, 5), std::string("E9210"));  // refused, and why
        QCOMPARE(Rx(5), std::string("014500000"));
        QCOMPARE(f->Channels().Count, std::int16_t(2));

        f->prompt.asked.clear();
        TypeFm(100, "");
        w->Action("mnuFileNew")->trigger();
        QCOMPARE(f->prompt.Texts(), std::vector<std::string>{"VFO can't be null!"});
        QCOMPARE(f->Channels().Count, std::int16_t(2));
    }

    // An edit confirmed just before a dialog opens is in the dialog's copy, so the dialog's OK
    // does not put the old channel back.
    void aDialogOpenedRightAfterAnEditKeepsIt() {
        QLineEdit* editor = TypeRx(5, "146.1");
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);  // the edit is stored a moment later
        WhenModal<FrmAlert>([](FrmAlert* d) { d->CommandOK->click(); });
        w->Action("MnuViewAlert")->trigger();
        QCOMPARE(Rx(5), std::string("014610000"));
        QCOMPARE(w->Grid0Model()->Text(5, 1), QString("146.10000"));
    }

    // The FM editor's open edit survives a tree-node switch and a language switch.
    void treeAndLanguageSwitchesKeepTheFmEdit() {
        TypeFm(6, "99.5");
        QTreeWidgetItem* node = w->Node("N1");
        QVERIFY(node);
        emit w->tvTreeView->itemClicked(node, 0);
        QCOMPARE(TrimFixed(f->Fm().Entries[5].Freq), std::string("00995000"));
        QCOMPARE(w->Grid2Model()->Text(6, 1), QString("99.5000"));

        TypeFm(7, "101.3");
        WhenModal<FrmLanguage>([](FrmLanguage* d) {
            d->Combo1->setCurrentIndex(1);
            d->CommandOK->click();
        });
        w->Action("MnuSetLanguage")->trigger();
        QCOMPARE(f->settings.LanguageId, std::int16_t(2));
        QCOMPARE(TrimFixed(f->Fm().Entries[6].Freq), std::string("01013000"));
        QCOMPARE(w->Grid2Model()->Text(7, 1), QString("101.3000"));
    }
};

QTEST_MAIN(OpenEditsTest)
#include "open_edits.moc"
