// The main window as a new user meets it: no unsaved work lost, the window on the screen,
// the tree by keyboard, the status bar.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <memory>

#include "link/qt/virtual_radio_port.h"
#include "main_fixture.h"
#include "modal.h"
#include "storage/config_file.h"
#include "support/test_paths.h"
#include "ui/radio_commands.h"

using namespace pq;
using namespace pq::test;

// Holds the fixture, an optional virtual radio and port, and the window. cleanup hides the window,
// then releases the window, the port, the radio and the fixture in that order, so the port goes
// before the radio it was built on.
class MainWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFixture> f;
    std::unique_ptr<VirtualRadio> radio;
    std::unique_ptr<VirtualRadioPort> port;
    std::unique_ptr<FrmMain> w;

    void Open() {
        w = std::make_unique<FrmMain>(f->ctx);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    // One edit through the document, as the grid or a dialog makes it.
    void Modify() {
        // Adds channel 12 through Edit with a channel scope, so the change enters the undo history
        // and marks the document modified, as a real edit does.
        f->doc.Edit({}, ChangeScope::Channel(12), [](Configuration& c) {
            ChannelRecord ch = BlankChannel(12);
            ch.InUse = 1;
            ch.RxFreq.Assign("014500000");
            AppendChannel(c.Channels, ch);
        });
    }

private slots:
    void init() {
        // Clearing the stored settings before each test leaves no placement kept, so the window
        // opens as on a first start.
        QSettings(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND")).clear();
        f = std::make_unique<MainFixture>();
        Open();
    }
    void cleanup() {
        if (w) w->hide();
        w.reset();
        port.reset();
        radio.reset();
        f.reset();
    }

    void saveAsAddsTheDataExtension() {
        const auto dir = TempDir("main-save-as");
        Modify();
        // The save dialog's answer is queued as a path without an extension. The window adds
        // ".dat" and writes the companion "cfg.fre" beside it, not a bare "fre".
        f->prompt.files = {(dir / "cfg").string()};
        w->Action("mnuFileSaveAs")->trigger();
        QCOMPARE(f->doc.FileName(), (dir / "cfg.dat").string());
        QVERIFY(std::filesystem::exists(dir / "cfg.dat"));
        QVERIFY(std::filesystem::exists(dir / "cfg.fre"));
        QVERIFY(!std::filesystem::exists(dir / "fre"));
    }

    void titleMarksUnsavedWork() {
        const auto dir = TempDir("main-title");
        QVERIFY(!w->windowTitle().contains('*'));
        Modify();
        // The star after the file name marks unsaved work. Saving clears it, and undoing moves
        // away from the saved point and brings it back.
        QVERIFY(w->windowTitle().endsWith("new.dat*]"));
        f->prompt.files = {(dir / "a.dat").string()};
        w->Action("mnuFileSave")->trigger();  // untitled: Save As
        QVERIFY(w->windowTitle().endsWith("a.dat]"));
        w->Action("mnuEditUndo")->trigger();  // away from the saved point again
        QVERIFY(w->windowTitle().endsWith("a.dat*]"));
    }

    void closingAModifiedWindowAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        // Cancel keeps the window open, and No closes it without saving. In both rows channel 12
        // is still in the document afterwards.
        QTest::newRow("cancel keeps the window and the edits") << int(Answer::Cancel) << false;
        QTest::newRow("no closes without saving") << int(Answer::No) << true;
    }
    void closingAModifiedWindowAsks() {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        int exits = 0;
        f->ctx.onExit = [&] { ++exits; };
        Modify();
        f->prompt.answers = {Answer(answer)};
        w->Action("mnuFileExit")->trigger();
        // Exit asks one question with Yes, No and Cancel, and onExit runs only when the window
        // closes.
        QCOMPARE(f->prompt.Texts(), std::vector<std::string>{"File has been modify,save it now?"});
        QCOMPARE(f->prompt.asked[0].buttons, Buttons::YesNoCancel);
        QCOMPARE(w->isVisible(), !closes);
        QCOMPARE(exits, closes ? 1 : 0);
        QVERIFY(ChannelExists(f->Channels(), 12));
    }

    void unmodifiedWindowClosesWithoutAQuestion() {
        // With nothing modified, closing asks nothing.
        w->close();
        QVERIFY(!w->isVisible());
        QVERIFY(f->prompt.asked.empty());
    }

    void cancelOnTheSaveQuestionKeepsTheConfiguration() {
        Modify();
        f->prompt.answers = {Answer::Cancel};
        // New first asks about saving, here the section text MSG:9001. Cancel stops the command,
        // so channel 12 and its undo step both stay.
        w->Action("mnuFileNew")->trigger();
        QCOMPARE(f->prompt.Texts(), std::vector<std::string>{"MSG:9001"});
        QVERIFY(ChannelExists(f->Channels(), 12));
        QVERIFY(f->doc.CanUndo());
    }

    void hugeStoredPlacementOpensInsideTheScreen() {
        // The window is released first, so the one opened afterwards reads the stored placement
        // when it is created.
        w.reset();
        {
            QSettings s(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND"));
            s.beginGroup(QStringLiteral("Settings"));
            for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
                s.setValue(QLatin1String(key), QStringLiteral("1500000"));  // 100000 pixels in twips
        }
        Open();
        // However large the stored placement, the whole frame must lie inside the screen's
        // available area.
        const QRect available = w->screen()->availableGeometry();
        const QRect frame = w->frameGeometry();
        QVERIFY2(available.contains(frame),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    }

    void firstStartFillsTheWorkingArea() {
        // With no stored placement, the first window is maximized inside the available area, with
        // the status bar shown.
        QVERIFY(w->isMaximized());
        QVERIFY(w->screen()->availableGeometry().contains(w->geometry()));
        QVERIFY(w->sbStatusBar->isVisible());
    }

    void splitterStopsAtHalfTheWidth() {
        // Leaves the maximized first-start state, so that the 700 by 500 size applies.
        w->showNormal();
        w->resize(700, 500);
        QTest::qWait(20);
        QSplitterHandle* handle = w->imgSplitter->handle(1);
        const QPoint start = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        // The handle is dragged 700 pixels right in 40-pixel steps, far past the middle. The tree
        // must stop at half the window's width and still be wider than 100 pixels.
        for (int dx = 40; dx <= 700; dx += 40) QTest::mouseMove(handle, start + QPoint(dx, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(700, 0));
        QVERIFY2(w->tvTreeView->width() <= w->width() / 2, qPrintable(QString::number(w->tvTreeView->width())));
        QVERIFY(w->tvTreeView->width() > 100);  // it did move
    }

    void enterOnATreeNodeOpensItsCommand() {
        // Shared, so the list outlives each copied handler. answer registers a handler before each
        // key that records the opened dialog's object name and rejects the dialog.
        auto opened = std::make_shared<QStringList>();
        auto answer = [opened] {
            WhenModal<KitDialog>([opened](KitDialog* d) {
                *opened << d->objectName();
                d->reject();
            });
        };
        w->tvTreeView->setFocus();
        w->tvTreeView->setCurrentItem(w->Node("N4"));
        answer();
        // Return on node N4 opens the option dialog, and Space on N11 opens the alert dialog.
        QTest::keyClick(w->tvTreeView, Qt::Key_Return);
        QCOMPARE(*opened, QStringList{"FrmOption"});
        w->tvTreeView->setCurrentItem(w->Node("N11"));
        answer();
        QTest::keyClick(w->tvTreeView, Qt::Key_Space);
        QCOMPARE(*opened, (QStringList{"FrmOption", "FrmAlert"}));
    }

    void treeFollowsTheFmSettingOfAnOpenedFile() {
        const auto dir = TempDir("main-fm-node");
        QVERIFY(!w->Node("N3"));
        {
            // A separate document with FmAllowTxRx set is saved to a file, outside the window's
            // own document.
            AppSettings settings;
            ConfigDocument other;
            NewConfiguration(other, settings, f->ctx.initDir, NewConfigSource::Startup);
            other.Working.Record.Options.FmAllowTxRx = 1;
            other.FileName = (dir / "fm.dat").string();
            QVERIFY(SaveConfig(other, settings));
        }
        f->prompt.files = {(dir / "fm.dat").string()};
        w->Action("mnuFileOpen")->trigger();
        // Opening that file brings node N3 into the tree, and a new configuration takes it away
        // again.
        QVERIFY(w->Node("N3"));
        w->Action("mnuFileNew")->trigger();  // asks only the reset question: answered OK
        QVERIFY(!w->Node("N3"));
    }

    // Every toolbar button says what it does, in the window's language.
    void everyToolbarButtonHasATooltip() {
        // In each language, every non-separator toolbar button has a tooltip starting with that
        // language's letter, and there are seven such buttons.
        for (int lang : {1, 2}) {
            f->settings.LanguageId = static_cast<std::int16_t>(lang);
            w->Form_ReLoad();
            int buttons = 0;
            for (QAction* a : w->tbToolBar->actions()) {
                if (a->isSeparator()) continue;
                ++buttons;
                QVERIFY2(a->toolTip().startsWith(lang == 2 ? "C" : "E"), qPrintable(a->objectName() + ": " + a->toolTip()));
            }
            QCOMPARE(buttons, 7);
        }
        // The loop ends on language 2, so the port button's tooltip is the fake text C1031.
        QCOMPARE(w->findChild<QAction*>("TCommPort")->toolTip(), QString("C1031"));
    }

    // Program > Open Backup Folder without a program that shows folders names the folder.
    void backupFolderWithoutAFileManagerSaysWhereItIs() {
        // The folder does not exist yet; triggering the command creates it before passing it to
        // showFolder.
        const QString folder = QString::fromStdString(TempDir("main-backups").string()) + "/kept";
        f->ctx.backupDir = folder;
        QString shown;
        f->ctx.showFolder = [&shown](const QString& dir) {
            shown = dir;
            return true;
        };
        w->Action("MnuProBackupFolder")->trigger();
        QCOMPARE(shown, folder);
        QVERIFY(QDir(folder).exists());
        QVERIFY(f->prompt.asked.empty());

        // When showFolder reports failure, text 9603 is shown once, with %1 replaced by the folder
        // in native separators.
        f->ctx.showFolder = [](const QString&) { return false; };
        f->ctx.texts.other = [](int key) { return key == 9603 ? std::string("Kept in %1") : "E" + std::to_string(key); };
        w->Action("MnuProBackupFolder")->trigger();
        QCOMPARE(f->prompt.Texts(), std::vector<std::string>{"Kept in " + QDir::toNativeSeparators(folder).toStdString()});
    }

    void statusBarNamesFileBandPortAndTheLastSession() {
        QCOMPARE(w->StatusFile->text(), QString("E9150"));  // fake texts: the key
        // Texts with %1 placeholders show what the status bar fills in: the file name, the band
        // and the port.
        f->ctx.texts.other = [](int key) {
            switch (key) {
                case 9150: return std::string("File: %1");
                case 9151: return std::string("Band: %1");
                case 9153: return std::string("Port: none");
                case 9154: return std::string("Demo radio: %1");
                case 9155: return std::string("Read %1 KB from the radio, %2 s");
                default: return "E" + std::to_string(key);
            }
        };
        w->Form_ReLoad();
        QCOMPARE(w->StatusFile->text(), QString("File: new.dat"));
        QCOMPARE(w->StatusBand->text(), QString("Band: 136 - 174 MHz"));
        QCOMPARE(w->StatusLine->text(), QString("Port: none"));

        // A demo-seeded virtual radio on a port, together with a line name, turns the line field
        // into the demo text.
        radio = std::make_unique<VirtualRadio>();
        DemoRadio::Seed(*radio);
        port = std::make_unique<VirtualRadioPort>(*radio);
        f->ctx.port = port.get();
        f->ctx.lineName = [] { return QStringLiteral("radio.bin"); };
        w->Form_ReLoad();
        QCOMPARE(w->StatusLine->text(), QString("Demo radio: radio.bin"));
        w->Action("mnuProRead")->trigger();
        // The read runs until the radio is no longer busy, waiting up to 20 s. The session field
        // then starts by reporting 16 KB read.
        QTRY_VERIFY_WITH_TIMEOUT(!w->Radio().Busy(), 20000);
        QVERIFY2(w->StatusSession->text().startsWith("Read 16 KB from the radio, "), qPrintable(w->StatusSession->text()));
        // The demo radio shows every part of the window: the FM list is allowed.
        QVERIFY(w->Node("N3"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window.moc"
