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
#include "convert/text_helpers.h"
#include "lang/text_keys.h"
#include "shots.h"
#include "ui/commands.h"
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

    // The program in demo mode with instant replies, its radio's memory in `file`.
    static ProgramOptions DemoOptions(const std::filesystem::path& file) {
        ProgramOptions o;
        o.demoFile = QString::fromStdString(file.string());
        o.programDir = QStringLiteral(PQ_BINARY_DIR);
        o.demoSecondsPerByte = 0;
        return o;
    }

    // Answers every modal window that comes up, as a user saying no (or yes) would, and notes
    // its class and, for a message box, its text; `shot` names a screenshot of each box.
    struct ModalCloser {
        QTimer timer;
        QStringList seen, texts;
        explicit ModalCloser(bool agree = false, QString shot = {}) {
            timer.setInterval(20);
            QObject::connect(&timer, &QTimer::timeout, [this, agree, shot] {
                QWidget* m = QApplication::activeModalWidget();
                if (!m || !m->isVisible() || qobject_cast<FrmProgress*>(m)) return;
                seen << QString::fromLatin1(m->metaObject()->className());
                if (auto* box = qobject_cast<QMessageBox*>(m)) {
                    texts << box->text();
                    if (!shot.isEmpty()) SaveShot(*box, shot + QString::number(texts.size()));
                    const auto order = agree ? std::vector{QMessageBox::Ok, QMessageBox::Yes, QMessageBox::Retry}
                                             : std::vector{QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok};
                    for (auto which : order)
                        if (QAbstractButton* button = box->button(which)) return button->click();
                }
                if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            });
            timer.start();
        }
    };

private slots:
    void english() { Run(1, "en"); }
    void chinese() { Run(2, "zh"); }

    // A write stops before anything is sent when a value cannot go to the radio, and says
    // which, in the user's language.
    void aValueThatCannotBeWrittenIsNamed() {
        for (int languageId : {1, 2}) {
            const ProgramOptions o = DemoOptions(TempDir("demo-encode") / "radio.bin");
            Program p(o);
            FrmMain& w = p.Window();
            UiContext& ctx = p.Context();
            ctx.settings.LanguageId = static_cast<std::int16_t>(languageId);
            ctx.settings.LanguageFile = languageId == 2 ? "\\language\\chinese.ini" : "\\language\\english.ini";
            w.Form_ReLoad();
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            ctx.doc.Replace([](ConfigDocument& d) {
                d.Working.Record.FiveTone.CodeList[12].CodeLength = 255;
                return true;
            });
            auto memory = [&o] {
                QFile file(o.demoFile);
                return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            };
            const QByteArray before = memory();
            QCOMPARE(before.size(), 16384);
            ModalCloser closer(true, languageId == 2 ? "encode-failure-zh-" : "encode-failure-en-");
            w.Action("MnuProWrite")->trigger();
            QTRY_VERIFY(!closer.texts.isEmpty());
            QTRY_VERIFY(!w.Radio().Busy() && !QApplication::activeModalWidget());
            QCOMPARE(closer.texts.size(), 1);
            QCOMPARE(closer.texts[0], languageId == 2 ? QStringLiteral("SetCommDataBy5ToneError\n5Tone 编码 12，CodeLength：255 位，最多 40 位")
                                                      : QStringLiteral("SetCommDataBy5ToneError\n5-Tone code 12, CodeLength: 255 digits, at most 40"));
            QCOMPARE(memory(), before);
        }
    }

    // The demo radio's memory file that cannot be written is not a silent loss: said at the
    // start (the new file) and after a write.
    void aDemoFileThatCannotBeSavedIsReported() {
        const auto dir = TempDir("demo-unsaved");
        test::WriteFile(dir / "blocker", "a file where the folder would be");
        const ProgramOptions o = DemoOptions(dir / "blocker" / "radio.bin");
        ModalCloser closer(true, QStringLiteral("demo-save-failed-"));
        Program p(o);
        FrmMain& w = p.Window();
        UiContext& ctx = p.Context();
        const QString said = QString::fromStdString(ctx.texts.other(txt::kDemoSaveFailed)).section(QLatin1String("%1"), 0, 0);
        const QString file = QString::fromStdString((dir / "blocker").string());  // where the folder would be
        QVERIFY(!said.isEmpty());
        auto reports = [&] {
            int n = 0;
            for (const QString& t : closer.texts) n += t.startsWith(said) && t.contains(file);
            return n;
        };
        QTRY_COMPARE(reports(), 1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Action("MnuProWrite")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Radio().Busy() && !QApplication::activeModalWidget(), 30000);
        QTRY_COMPARE(reports(), 2);
        QVERIFY(closer.texts.contains(QString::fromStdString(ctx.texts.other(txt::kWriteCompleted))));
    }

    // The demo radio reports every feature, so after a read every menu command is there, and
    // each one reaches its window.
    void everyMenuCommandReachesItsWindow() {
        Program p(DemoOptions(TempDir("demo-walk") / "radio.bin"));
        FrmMain& w = p.Window();
        UiContext& ctx = p.Context();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        boxes.clear();
        AnswerBoxes(2);
        w.Action("mnuProRead")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Radio().Busy(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 2, 5000);
        QCOMPARE(boxes[1], QString::fromStdString(ctx.texts.other(2004)));
        const IdentificationData id = w.Radio().Identification();
        QVERIFY(id.FiveTone && id.TwoTone && id.Dtmf && id.Feature4);
        QVERIFY(ctx.flags.FiveTone && ctx.flags.TwoTone && ctx.flags.Dtmf && ctx.flags.Feature4);
        for (const char* node : {"N5", "N6", "N7"}) QVERIFY2(w.Node(node), node);
        // What the demo radio holds of each: a DTMF ID, a 2-Tone entry, a 5-Tone code and
        // special call, a book entry, each on a channel.
        const ConfigRecord& r = ctx.doc.Working().Record;
        QCOMPARE(TrimFixed(r.Dtmf.OwnId), std::string("101"));
        QCOMPARE(r.TwoTone.Entries[20].Tone1, std::uint16_t(10000));
        QCOMPARE(TrimFixed(r.FiveTone.CodeList[0].CodeDigits), std::string("12345"));
        QCOMPARE(TrimFixed(r.FiveTone.CodeList[1].CodeDigits), std::string("E1E2345E4142"));
        QCOMPARE(TrimFixed(r.Book.Entries[0].Name), std::string("BASE"));
        QCOMPARE(w.Grid0Model()->Text(5, 3), QString("WORK"));

        w.MSFlexGrid0->setCurrentIndex(w.Grid0Model()->index(1, 1));  // a channel for Edit
        ModalCloser closer;
        QStringList walked;
        for (const Command& c : MainCommands()) {
            QAction* a = c.menu == MenuId::None || !c.run ? nullptr : w.Action(QString::fromLatin1(c.name));
            // Not here: leaving the program, starting the desktop's file manager, and the
            // switches (kept in the user's settings).
            if (!a || !a->isVisible() || c.checkable || QLatin1String(c.name) == QLatin1String("mnuFileExit") ||
                QLatin1String(c.name) == QLatin1String("MnuProBackupFolder"))
                continue;
            walked << QString::fromLatin1(c.name);
            a->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(!w.Radio().Busy() && !QApplication::activeModalWidget(), 20000);
        }
        for (const char* name : {"MnuViewDTMF", "MnuView2Tone", "MnuView5Tone", "MnuViewSetMode", "MnuEMg"})
            QVERIFY2(walked.contains(QLatin1String(name)), name);
        const QStringList windows = {"QFileDialog",     "pq::FrmPrintList", "pq::FrmModel",    "pq::FrmCHEdit",
                                     "pq::FrmOption",   "pq::FrmDTMF",      "pq::Frm2Tone",    "pq::Frm5Tone",
                                     "pq::FrmAlert",    "pq::FrmCommuBook", "pq::FrmEMG",      "pq::FrmComSet",
                                     "pq::FrmLanguage", "pq::FrmAbout"};
        for (const QString& name : windows) QVERIFY2(closer.seen.contains(name), qPrintable(closer.seen.join(' ')));
    }
};

QTEST_MAIN(ProgramDemoTest)
#include "program_demo.moc"
