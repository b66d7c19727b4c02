// The program with its files as a Linux desktop hands them over: a data file named on the
// command line is opened, an open that fails says which file and why, Help > Manual shows the
// manual shipped beside the program, and Program > Save Serial Trace keeps the bytes of the
// sessions. In English and in Chinese; with PQ_SCREENSHOT_DIR set (under a real display such
// as Xvfb) the open failure and the manual are also saved as screenshots.
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>

#include "app/gui/frm_manual.h"
#include "app/main/program.h"
#include "base/atomic_file.h"
#include "modal.h"
#include "shots.h"
#include "storage/config_file.h"
#include "storage/new_config.h"
#include "support/test_paths.h"
#include "ui/context.h"
#include "ui/frm_main.h"
#include "ui/grid_model.h"
#include "ui/radio_commands.h"

using namespace pq;
using namespace pq::test;

class ProgramFilesTest : public QObject {
    Q_OBJECT
    void Shot(const QString& name) { SaveScreenShot(name); }

    // A program in the language, its demo radio in `dir`, opening `file` at start.
    std::unique_ptr<Program> Start(int languageId, const std::filesystem::path& dir, const QString& file) {
        ProgramOptions o;
        o.demoFile = QString::fromStdString((dir / "radio.bin").string());
        o.programDir = QStringLiteral(PQ_BINARY_DIR);
        o.demoSecondsPerByte = 0;
        o.openFile = file;
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        qputenv("LANG", languageId == 2 ? "zh_CN.UTF-8" : "C.UTF-8");
        auto p = std::make_unique<Program>(o);
        p->Window().resize(1100, 700);
        p->Window().move(0, 0);
        p->Window().show();
        return p;
    }

    // A data file pair with one channel.
    static std::string SavePair(const std::filesystem::path& file) {
        AppSettings s;
        ConfigDocument d;
        NewConfiguration(d, s, "/nonexistent-init", NewConfigSource::Startup);
        ChannelRecord c = BlankChannel(7);
        c.InUse = 1;
        c.RxFreq.Assign("014612500");
        c.Name.Assign("OPENED");
        AppendChannel(d.Working.Channels, c);
        d.FileName = file.string();
        if (!SaveConfig(d, s)) return {};
        return d.FileName;
    }

    void OpenFailure(int languageId, const QString& suffix) {
        const auto dir = TempDir("program-files-bad-" + suffix.toStdString());
        const std::string dat = SavePair(dir / "radio.dat");
        QVERIFY(!dat.empty());
        std::filesystem::remove(dir / "radio.fre");
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenModal<QMessageBox>([&](QMessageBox* b) {
            text = b->text();
            icon = b->icon();
            Shot("open-failure-" + suffix);
            b->accept();
        });
        auto p = Start(languageId, dir, QString::fromStdString(dat));
        QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 5000);
        // "file error." in the language, then the channel file and the system's reason.
        QVERIFY2(text.startsWith(languageId == 2 ? QStringLiteral("文件错误。") : QStringLiteral("file error.")), qPrintable(text));
        QVERIFY2(text.contains(QString::fromStdString((dir / "radio.fre").string()) + ": No such file or directory"),
                 qPrintable(text));
        QCOMPARE(icon, QMessageBox::Critical);
        QVERIFY(p->Context().doc.Untitled());
    }

private slots:
    void aFileNamedAtStartIsOpened() {
        const auto dir = TempDir("program-files-open");
        const std::string dat = SavePair(dir / "radio.dat");
        QVERIFY(!dat.empty());
        // A relative name, as a shell passes it.
        const QString before = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(dir.string()));
        auto p = Start(1, dir, QStringLiteral("radio.dat"));
        QDir::setCurrent(before);
        QTRY_VERIFY_WITH_TIMEOUT(!p->Context().doc.Untitled(), 5000);
        QCOMPARE(QString::fromStdString(p->Context().doc.FileName()), QString::fromStdString(dat));
        QCOMPARE(p->Window().Grid0Model()->Text(7, 3), QStringLiteral("OPENED"));
    }

    void anOpenFailureNamesTheFileAndWhyEnglish() { OpenFailure(1, "en"); }
    void anOpenFailureNamesTheFileAndWhyChinese() { OpenFailure(2, "zh"); }

    void theManualIsTheReadmeBesideTheProgram() {
        for (int languageId : {1, 2}) {
            const auto dir = TempDir("program-files-manual");
            auto p = Start(languageId, dir, {});
            QString shown, title;
            WhenModal<FrmManual>([&](FrmManual* d) {
                shown = d->Text1->toPlainText();
                title = d->windowTitle();
                Shot(languageId == 2 ? "manual-zh" : "manual-en");
                d->reject();
            });
            p->Window().Action("MnuHelpManual")->trigger();
            QVERIFY2(shown.contains(QStringLiteral("Command-line tool")), qPrintable(shown.left(200)));
            QCOMPARE(title, languageId == 2 ? QStringLiteral("使用手册") : QStringLiteral("Manual"));
        }
    }

    void theSerialTraceKeepsEveryExchangeOfTheSessions() {
        const auto dir = TempDir("program-files-trace");
        auto p = Start(1, dir, {});
        FrmMain& w = p->Window();
        // Before any session there is nothing to save, and the program says so.
        QString said;
        WhenModal<QMessageBox>([&](QMessageBox* b) {
            said = b->text();
            b->accept();
        });
        w.Action("MnuProSaveTrace")->trigger();
        QCOMPARE(said, QString::fromStdString(p->Context().texts.other(9657)));

        // A read from the demo radio: the question, then the completion message.
        QStringList boxes;
        std::function<void()> answer = [&] {
            WhenModal<QMessageBox>([&](QMessageBox* b) {
                boxes << b->text();
                if (boxes.size() < 2) answer();
                for (auto which : {QMessageBox::Ok, QMessageBox::Yes})
                    if (QAbstractButton* button = b->button(which)) return button->click();
                b->accept();
            }, 6000);
        };
        answer();
        w.Action("mnuProRead")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Radio().Busy(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 2, 5000);
        QCOMPARE(boxes[1], QString::fromStdString(p->Context().texts.other(2004)));

        const QString file = QString::fromStdString((dir / "trace.txt").string());
        WhenModal<QFileDialog>([&](QFileDialog* d) {
            // The name goes into the dialog's own name box: selectFile() loses to the name the
            // dialog offered when the folder it shows was already read.
            d->selectFile(file);
            if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(file);
            QMetaObject::invokeMethod(d, "accept");
        });
        w.Action("MnuProSaveTrace")->trigger();
        const auto bytes = ReadWholeFile(file.toStdString());
        QVERIFY(bytes.has_value());
        const QString text = QString::fromLatin1(reinterpret_cast<const char*>(bytes->data()), static_cast<int>(bytes->size()));
        // A handshake, the identification, 1023 block reads and the end: one line each.
        QCOMPARE(text.count(QStringLiteral("  > ")), 1026);
        QVERIFY(text.contains(QStringLiteral("> 52 00 10 10  |R...|  < +")));
    }
};

QTEST_MAIN(ProgramFilesTest)
#include "program_files.moc"
