// A write from the window with its safety steps: the radio backed up first, read back and
// compared after; recent files and dropped files.
#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <QLabel>
#include <filesystem>
#include <fstream>

#include "radio_window.h"
#include "codec/chains.h"
#include "lang/codepage.h"
#include "codec/chains.h"
#include "lang/codepage.h"
#include "storage/config_file.h"
#include "support/test_paths.h"

using namespace pq;
using namespace pq::test;

// Every slot starts from a window that has already read the virtual radio, so the document matches
// the radio until a test edits it.
class SafeWriteTest : public QObject, public RadioWindow {
    Q_OBJECT

    // While Write Changes Only is off the question points at it.
    static inline const std::string kWriteQuestion = "Write data to radio.\r\nDo you wish continue?\r\n\r\nE9502";

    // An action is triggered only when its checked state differs, because trigger toggles it;
    // calling Safety twice with the same values changes nothing.
    void Safety(bool verify, bool backup, const std::filesystem::path& dir) {
        QAction* v = w->Action("MnuProVerify");
        QAction* b = w->Action("MnuProBackup");
        if (v->isChecked() != verify) v->trigger();
        if (b->isChecked() != backup) b->trigger();
        f->ctx.backupDir = QString::fromStdString(dir.string());
    }
    // Changes channel 2 only through the document, so the working configuration differs from the
    // radio in the blocks that hold that name.
    void ChangeChannel2() {
        f->doc.Edit({}, ChangeScope::Channel(2), [](Configuration& c) {
            ChannelRecord& ch = c.Channels.Records[FindChannel(c.Channels, 2)];
            ch.Name.Assign("NEWNAME");
        });
    }

private slots:
    void init() {
        // Clearing the stored settings keeps options checked in one test or run from carrying into
        // the next window.
        QSettings(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND")).clear();
        Start();
        // The configuration the radio holds, so that a write has something to change.
        f->prompt.answers = {Answer::Ok};
        w->Action("mnuProRead")->trigger();
        WaitIdle();
        // Cleared so each test's prompts begin with its own command.
        f->prompt.asked.clear();
    }
    void cleanup() { Stop(); }

    void verifyNamesTheFirstAddressThatDidNotStick() {
        Safety(true, false, TempDir("safe-verify"));
        // Four keys get templates with placeholders and every other key renders as E plus its
        // number, so the structure of the message can be checked without any shipped wording.
        f->ctx.texts.other = [](int key) {
            switch (key) {
                case 9454: return std::string("differ: %1");
                case 9512: return std::string("%1, %2");
                case 9520: return std::string("%1; %2 bytes, first at %3");
                case 9529: return std::string("%1; at %3");
                default: return "E" + std::to_string(key);
            }
        };
        // The first block the edit changes is acknowledged by the radio but not stored.
        RadioImage old, changed;
        old.Reset();
        changed.Reset();
        // Encoding before and after the edit gives two images; the first byte where they differ is
        // where the change begins.
        QVERIFY(EncodeAll(f->doc.Working(), old, kCodePageWestern));
        ChangeChannel2();
        QVERIFY(EncodeAll(f->doc.Working(), changed, kCodePageWestern));
        std::size_t first = kWriteTransfer.firstBlock;
        while (old[first] == changed[first]) ++first;
        // Turns the byte offset into a 1-based block number within the write. For example, first
        // at firstBlock + 2 * kBlockLength + 5 gives (2 * kBlockLength + 5) / kBlockLength + 1 =
        // 3.
        radio->faults.ackWithoutStore = static_cast<int>((first - kWriteTransfer.firstBlock) / kBlockLength + 1);
        w->Action("MnuProWrite")->trigger();
        WaitIdle();
        char address[16];
        // Four uppercase hex digits after 0x, the form the message uses for the address.
        std::snprintf(address, sizeof address, "0x%04zX", first);
        QCOMPARE(f->prompt.asked.size(), std::size_t(2));
        QCOMPARE(f->prompt.asked[0].text, kWriteQuestion);
        // The place in the user's words (channel 2), then the first address.
        const std::string said = f->prompt.asked[1].text;
        // Under the templates above, the message opens with key 9454's "differ: " and then the
        // place, whose untemplated keys show as E plus their number.
        QVERIFY2(said.rfind("differ: E1751 2 E1103; ", 0) == 0, said.c_str());
        const std::string tail = "first at " + std::string(address);
        QVERIFY2(said.size() > tail.size() && said.substr(said.size() - tail.size()) == tail, said.c_str());
        QCOMPARE(f->prompt.asked[1].icon, Icon::Warning);
    }

    // With the check passing, the prompts are only the question and one completion message.
    void verifiedWriteEndsWithOneCompletion() {
        Safety(true, false, TempDir("safe-ok"));
        ChangeChannel2();
        w->Action("MnuProWrite")->trigger();
        WaitIdle();
        QCOMPARE(f->prompt.Texts(),
                 (std::vector<std::string>{kWriteQuestion, "E2005"}));
        QVERIFY(radio->stats.blockWrites >= 1008);
    }

    void backupKeepsTheRadiosPreviousContents() {
        const auto dir = TempDir("safe-backup");
        Safety(false, true, dir);
        // Copied before the edit; the backup file must equal this, not the edited configuration.
        const Configuration before = f->doc.Working();  // as read from the radio
        ChangeChannel2();
        w->Action("MnuProWrite")->trigger();
        WaitIdle();
        QCOMPARE(f->prompt.Texts(), (std::vector<std::string>{kWriteQuestion, "E2005"}));
        const QString backup = w->Radio().LastBackup();
        QVERIFY(!backup.isEmpty());
        QVERIFY(QFileInfo::exists(backup));
        // The backup also has a channel file beside it, named by ChannelFileNameOf.
        QVERIFY(QFileInfo::exists(QString::fromStdString(ChannelFileNameOf(backup.toStdString()))));
        ConfigDocument back;
        AppSettings settings;
        // A fresh document and settings make the backup come from disk, not from the window's
        // state.
        QVERIFY(OpenConfig(backup.toStdString(), back, settings));
        QVERIFY(SameConfiguration(back.Working, before));
        // The write went through: the radio now holds the new name.
        const int i = FindChannel(f->Channels(), 2);
        QCOMPARE(TrimFixed(f->Channels().Records[i].Name), std::string("NEWNAME"));
    }

    void aBackupThatCannotBeSavedWritesNothing() {
        const auto file = TempDir("safe-no-backup") / "a-file";
        { std::ofstream(file) << "x"; }
        Safety(false, true, file / "backups");  // a folder inside a file cannot be made
        ChangeChannel2();
        const int writesBefore = radio->stats.blockWrites;
        w->Action("MnuProWrite")->trigger();
        WaitIdle();
        QCOMPARE(f->prompt.Texts().back(), std::string("E9455"));
        // No block writes at all: the failed backup stopped the write before anything was sent.
        QCOMPARE(radio->stats.blockWrites, writesBefore);
    }

    void recentFilesAndDroppedFiles() {
        const auto dir = TempDir("recent");
        for (const char* name : {"a.dat", "b.dat"}) {
            // Each Save As takes its name from prompt.files; the recent menu lists the newest
            // first.
            f->prompt.files = {(dir / name).string()};
            w->Action("mnuFileSaveAs")->trigger();
        }
        QMenu* recent = w->Menu("mnuFileRecent");
        QCOMPARE(recent->actions().size(), 2);
        QVERIFY(recent->actions()[0]->text().endsWith("b.dat"));
        // The document is unmodified after the saves, so opening a.dat asks no question.
        recent->actions()[1]->trigger();  // a.dat, unmodified: no question
        QCOMPARE(f->doc.FileName(), QFileInfo(QString::fromStdString((dir / "a.dat").string())).absoluteFilePath().toStdString());
        QVERIFY(w->RecentFiles().first().endsWith("a.dat"));

        // A dropped data file opens after the save question.
        ChangeChannel2();
        f->prompt.asked.clear();
        f->prompt.answers = {Answer::No};
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString((dir / "b.dat").string()))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &enter);
        // The enter event is checked as accepted before the drop is sent.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &drop);
        // QTRY because the dropped file may open only after the event loop has run.
        QTRY_VERIFY(QString::fromStdString(f->doc.FileName()).endsWith("b.dat"));
        // The only prompt is the save question; answering No opens b.dat without saving the edit.
        QCOMPARE(f->prompt.Texts(), std::vector<std::string>{"File has been modify,save it now?"});
    }
};

QTEST_MAIN(SafeWriteTest)
#include "safe_write.moc"
