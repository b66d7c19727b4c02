// The whole program in demo mode: start-up with the shipped language files, a read from
// the demo radio, the FM grid, the port dialog and the progress window, in English and in
// Chinese. With PQ_SCREENSHOT_DIR set (run under a real display such as Xvfb) each step is
// also saved as a screenshot of the screen.
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <memory>

#include "link/gui/frm_com_set.h"
#include "link/gui/frm_progress.h"
#include "modal.h"
#include "shots.h"
#include "support/test_paths.h"
#include "ui/context.h"
#include "ui/frm_main.h"
#include "ui/grid_model.h"
#include "app/main/program.h"
#include "ui/radio_commands.h"

using namespace pq;
using namespace pq::test;

class ProgramDemoTest : public QObject {
    Q_OBJECT
    QString shots = qEnvironmentVariable("PQ_SCREENSHOT_DIR");

    void Shot(const QString& name) { SaveScreenShot(name); }
    // Answers the next `count` message boxes, one after the other, with OK (or Yes, Retry).
    void AnswerBoxes(int count) {
        WhenModal<QMessageBox>([this, count](QMessageBox* b) {
            boxes << b->text();
            if (count > 1) AnswerBoxes(count - 1);
            for (auto which : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::Retry})
                if (QAbstractButton* button = b->button(which)) return button->click();
            b->accept();
        }, 6000);
    }
    QStringList boxes;

    void Run(int languageId, const QString& suffix) {
        const auto dir = TempDir("demo-" + suffix.toStdString());
        ProgramOptions o;
        o.demoFile = QString::fromStdString((dir / "radio.bin").string());
        o.programDir = QStringLiteral(PQ_BINARY_DIR);
        o.demoSecondsPerByte = shots.isEmpty() ? 0 : 1.0 / 9600 / 4;
        Program p(o);
        FrmMain& w = p.Window();
        UiContext& ctx = p.Context();
        if (ctx.settings.LanguageId != languageId) {
            ctx.settings.LanguageId = static_cast<std::int16_t>(languageId);
            ctx.settings.LanguageFile = languageId == 2 ? "\\language\\chinese.ini" : "\\language\\english.ini";
            w.Form_ReLoad();
        }
        w.resize(1100, 700);
        w.move(0, 0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(QFile::exists(o.demoFile));  // the demo radio was seeded
        QVERIFY(!w.Menu("mnuFile")->title().isEmpty());
        QVERIFY(w.Menu("mnuFile")->title() != QLatin1String("1000"));
        QCOMPARE(w.Action("MnuProWrite")->text(), QString::fromStdString(ctx.texts.other(1042)));

        // Read: question, progress window, text 2004.
        boxes.clear();
        AnswerBoxes(2);
        w.Action("mnuProRead")->trigger();
        if (!shots.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(w.Radio().ProgressWindow()->ProgressBar1->value() >= 30, 20000);
            Shot("progress-" + suffix);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!w.Radio().Busy(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 2, 5000);
        QCOMPARE(boxes[1], QString::fromStdString(ctx.texts.other(2004)));
        QCOMPARE(w.Grid0Model()->Text(2, 3), QString("RPT1"));
        Shot("main-" + suffix);

        // The FM grid with its editor open.
        w.ShowGrid(2);
        w.MSFlexGrid2->setCurrentIndex(w.Grid2Model()->index(1, 1));
        QVERIFY(w.Text2->isVisible());
        QTest::keyClicks(w.Text2, "101.7");
        Shot("fm-" + suffix);
        QTest::keyClick(w.Text2, Qt::Key_Return);
        QCOMPARE(w.Grid2Model()->Text(2, 1), QString("101.7000"));
        w.ShowGrid(0);

        // Qt's own buttons speak the program's language: the save question before Open, then
        // the file dialog.
        QString yes, dialogTexts;
        bool dialogShown = false;
        WhenModal<QMessageBox>([&](QMessageBox* b) {
            yes = b->button(QMessageBox::Yes)->text();
            Shot("save-question-" + suffix);
            WhenModal<QFileDialog>([&](QFileDialog* d) {
                dialogShown = true;
                for (auto* button : d->findChildren<QPushButton*>()) dialogTexts += button->text() + "|";
                Shot("open-dialog-" + suffix);
                d->reject();
            });
            b->button(QMessageBox::No)->click();
        });
        w.Action("mnuFileOpen")->trigger();
        QVERIFY(dialogShown);
        if (languageId == 2) {
            QVERIFY2(yes != QLatin1String("&Yes") && yes.contains(QStringLiteral("是")), qPrintable(yes));
            QVERIFY2(dialogTexts.contains(QStringLiteral("取消")), qPrintable(dialogTexts));
        } else {
            QCOMPARE(yes, QString("&Yes"));
            QVERIFY2(dialogTexts.contains(QStringLiteral("Cancel")), qPrintable(dialogTexts));
        }

        // The port dialog.
        bool portShown = false;
        WhenModal<FrmComSet>([&](FrmComSet* d) {
            portShown = true;
            QCOMPARE(d->windowTitle(), QString::fromStdString(ctx.texts.other(1401)));
            Shot("port-" + suffix);
            d->CommandCancel->click();
        });
        w.Action("MnuSetCom")->trigger();
        QVERIFY(portShown);
    }

private slots:
    void english() { Run(1, "en"); }
    void chinese() { Run(2, "zh"); }
};

QTEST_MAIN(ProgramDemoTest)
#include "program_demo.moc"
