// Radio commands of several passes from the main window: Write Changes Only and Check Reads,
// the progress window naming each pass, what the messages say, and the time the status bar
// gives a session.
#include <QAction>
#include <QLabel>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "codec/chains.h"
#include "lang/codepage.h"
#include "lang/fill_in.h"
#include "lang/text_keys.h"
#include "link/gui/frm_emg.h"
#include "modal.h"
#include "radio_window.h"
#include "shots.h"
#include "support/test_paths.h"
#include "ui/kit/qt_translations.h"
#include "ui/kit/widget_prompt.h"

using namespace pq;
using namespace pq::test;

class RadioPassesTest : public QObject, public RadioWindow {
    Q_OBJECT

    ShippedTexts shipped;
    QStringList shown;   // title | pass line of the progress window, each time it opens

    void Options(bool backup, bool changesOnly, bool verify, bool checkReads) {
        const std::pair<const char*, bool> wanted[] = {
            {"MnuProBackup", backup}, {"MnuProChangesOnly", changesOnly}, {"MnuProVerify", verify}, {"MnuProCheckReads", checkReads}};
        for (const auto& [name, on] : wanted)
            if (w->Action(name)->isChecked() != on) w->Action(name)->trigger();
        f->ctx.backupDir = QString::fromStdString(TempDir("radio-passes").string());
    }
    void RenameChannel2(const char* name) {
        f->doc.Edit({}, ChangeScope::Channel(2), [name](Configuration& c) {
            c.Channels.Records[FindChannel(c.Channels, 2)].Name.Assign(name);
        });
    }
    // The radio's memory from 0x0100 on is what a full write of the document sends.
    bool RadioHoldsTheDocument() {
        RadioImage want;
        want.Reset();
        if (!EncodeAll(f->doc.Working(), want, kCodePageWestern)) return false;
        return std::equal(want.bytes.begin() + 0x100, want.bytes.end(), radio->memory.begin() + 0x100);
    }
    // The status bar's session text is `key` with %1 filled in, up to its number of seconds.
    bool StatusStartsWith(int key, const char* first) {
        std::string text = f->ctx.texts.other(key);
        if (first) text = FillIn(text, {first});
        const QString prefix = QString::fromStdString(text.substr(0, text.find(first ? "%2" : "%1")));
        return !prefix.isEmpty() && w->StatusSession->text().startsWith(prefix);
    }
    // Under a window manager the picture takes the frame with its title from the screen.
    static void Shoot(QWidget& widget, const QString& name) {
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) return SaveShot(widget, name);
        widget.show();
        widget.raise();
        QTest::qWait(400);
        QGuiApplication::primaryScreen()->grabWindow(0).copy(widget.frameGeometry())
            .save(qEnvironmentVariable("PQ_SCREENSHOT_DIR") + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    // Shows `text` in the program's own message box and takes its picture.
    void ShootMessage(const std::string& text, Icon icon, const QString& name) {
        if (!ShotsWanted()) return;
        WhenModal<QMessageBox>([name](QMessageBox* box) {
            Shoot(*box, name);
            box->accept();
        });
        WidgetPrompt(w.get()).Ask(text, {}, Buttons::Ok, icon);
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o == w->Radio().ProgressWindow()) {
            FrmProgress* p = w->Radio().ProgressWindow();
            shown << p->windowTitle() + " | " + (p->Label3->isVisible() ? p->Label3->text() : QString());
        }
        return false;
    }

private slots:
    void init() {
        QSettings(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND")).clear();
        Start();
        shipped.Use(f->ctx, f->settings, 1);
        w->Radio().ProgressWindow()->installEventFilter(this);
        shown.clear();
        // The configuration the radio holds, so that a write has something to compare with.
        f->prompt.answers = {Answer::Ok};
        w->Action("mnuProRead")->trigger();
        WaitIdle();
        f->prompt.asked.clear();
        shown.clear();
    }
    void cleanup() {
        UseQtTranslations(1);
        Stop();
    }

    // The options are kept: a new window finds them as they were left.
    void optionsAreKeptInTheUserSettings() {
        Options(false, true, true, true);
        Stop();
        Start();
        QVERIFY(w->Action("MnuProChangesOnly")->isChecked());
        QVERIFY(w->Action("MnuProCheckReads")->isChecked());
        QVERIFY(f->ctx.writeChangesOnly);
        QVERIFY(f->ctx.checkReads);
    }

    // Back up, write the one changed block, check it: three passes, each named, and the
    // radio ends as a full write would leave it.
    void writeChangesOnlyNamesEachPass() {
        Options(true, true, true, false);
        RenameChannel2("CHANGED");
        const int writesBefore = radio->stats.blockWrites;
        w->Action("MnuProWrite")->trigger();
        WaitIdle();
        QCOMPARE(f->prompt.Texts(), (std::vector<std::string>{"Write data to radio.\r\nDo you wish continue?", "Writing completed."}));
        QCOMPARE(radio->stats.blockWrites - writesBefore, 1);
        QVERIFY(RadioHoldsTheDocument());
        QVERIFY(!w->Radio().LastBackup().isEmpty());
        QCOMPARE(shown, (QStringList{"Backing up the radio | pass 1 of 3",
                                     "Writing the changes | pass 2 of 3, 1 of 1008 blocks, 16112 bytes saved",
                                     "Checking what was written | pass 3 of 3, 1 of 1023 blocks"}));
        // One block is said in bytes, not as "0 KB".
        QTRY_VERIFY2_WITH_TIMEOUT(StatusStartsWith(txt::kStatusWriteDoneBytes, "16"), qPrintable(w->StatusSession->text()), 5000);
    }

    // The write question points at the option while it is off; with nothing changed the
    // write of the changes says so and sends nothing.
    void questionMentionsTheOptionAndNothingChangedWritesNothing() {
        Options(false, false, false, false);
        f->prompt.answers = {Answer::Cancel};
        w->Action("MnuProWrite")->trigger();
        QCOMPARE(f->prompt.Texts().size(), std::size_t(1));
        QVERIFY(f->prompt.Texts()[0].find("Write Changes Only") != std::string::npos);

        Options(false, true, true, false);
        f->prompt.asked.clear();
        const int writesBefore = radio->stats.blockWrites;
        w->Action("MnuProWrite")->trigger();
        WaitIdle();
        QCOMPARE(f->prompt.Texts(), (std::vector<std::string>{"Write data to radio.\r\nDo you wish continue?",
                                                            f->ctx.texts.other(txt::kNothingDiffers)}));
        QCOMPARE(radio->stats.blockWrites, writesBefore);
        QTRY_VERIFY2_WITH_TIMEOUT(StatusStartsWith(txt::kStatusWriteNothing, nullptr), qPrintable(w->StatusSession->text()), 5000);
    }

    // Check Reads reads the radio twice.
    void checkReadsReadsTwice() {
        Options(false, false, false, true);
        const int readsBefore = radio->stats.blockReads;
        f->prompt.answers = {Answer::Ok};
        w->Action("mnuProRead")->trigger();
        WaitIdle();
        QCOMPARE(radio->stats.blockReads - readsBefore, 2 * kReadTransfer.Blocks());
        QCOMPARE(f->prompt.Texts().back(), std::string("Reading completed."));
        QCOMPARE(shown, (QStringList{"Reading the radio | pass 1 of 2", "Reading again to check the read | pass 2 of 2"}));
    }

    // A block that does not stick is named in the user's words.
    void verifyFailureNamesTheField() {
        Options(false, true, true, false);
        RenameChannel2("NEWNAME");
        radio->faults.ackWithoutStore = 1;
        radio->ResetCounters();
        w->Action("MnuProWrite")->trigger();
        WaitIdle();
        const auto& last = f->prompt.asked.back();
        QCOMPARE(last.text, std::string("The radio does not hold what was written: Channel 2 Name; 7 bytes in all, first at "
                                        "0x2033. Write again, and check the cable."));
        QCOMPARE(last.icon, Icon::Warning);
        ShootMessage(last.text, last.icon, "verify-failed-en");
    }

    // Every block went out, but the check read could not be made.
    void failedCheckReadSaysTheRadioHoldsTheNewConfiguration() {
        Options(false, false, true, false);
        RenameChannel2("NEWNAME");
        // The radio goes quiet 10 blocks into the check read; the user gives up.
        radio->ResetCounters();
        radio->faults.silentAfterBlocks = kWriteTransfer.Blocks() + 10;
        f->prompt.answers = {Answer::Ok, Answer::Cancel};
        w->Action("MnuProWrite")->trigger();
        WaitIdle();
        const auto texts = f->prompt.Texts();
        QVERIFY(std::find(texts.begin(), texts.end(), "Reading failed.") == texts.end());
        QVERIFY(texts.back().rfind("The radio acknowledged every block written, but reading it back to check failed: "
                                   "the radio stopped answering at 0x00B0.",
                                   0) == 0);
        ShootMessage(texts.back(), f->prompt.asked.back().icon, "verify-read-failed-en");
    }

    // The status bar counts the time on the line, not the time the dialog after it stayed open.
    void sessionTimeIsTheLinesTime() {
        const LanguageLookup texts = f->ctx.texts.other;
        f->ctx.texts.other = [texts](int key) {
            return key == txt::kStatusIdentityDone ? std::string("identity read in %1 s") : texts(key);
        };
        WhenModal<FrmEMG>([](FrmEMG* d) { QTimer::singleShot(1600, d, [d] { d->CommandClose->click(); }); });
        w->Action("MnuEMg")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(w->StatusSession->text().startsWith("identity"), 10000);
        QCOMPARE(w->StatusSession->text(), QString("identity read in 0 s"));
    }

    // The progress window of each pass and the two messages, in both languages.
    void screenshots() {
        if (!ShotsWanted()) QSKIP("PQ_SCREENSHOT_DIR not set");
        const TransferPass passes[] = {{PassKind::Backup, 1, 3, 1023, 1023},
                                       {PassKind::WriteChanges, 2, 3, 12, 1008},
                                       {PassKind::Verify, 3, 3, 12, 1023}};
        for (int lang : {1, 2}) {
            const QString suffix = lang == 2 ? "-zh" : "-en";
            shipped.Use(f->ctx, f->settings, lang);
            UseQtTranslations(lang);
            w->Form_ReLoad();
            QMenu* program = w->Menu("mnuPro");
            program->popup(w->mapToGlobal(QPoint(120, 40)));
            Shoot(*program, "program-menu" + suffix);
            program->hide();
            FrmProgress p(f->ctx, w.get());
            for (const TransferPass& pass : passes) {
                p.Open(pass);
                p.SetProgressValue(42);
                Shoot(p, QStringLiteral("progress-pass%1").arg(pass.number) + suffix);
                p.CloseBySession();
            }
            if (lang == 2) {
                Options(false, true, true, false);
                RenameChannel2("ZH");
                radio->faults.ackWithoutStore = 1;
                radio->ResetCounters();
                f->prompt.asked.clear();
                w->Action("MnuProWrite")->trigger();
                WaitIdle();
                ShootMessage(f->prompt.asked.back().text, Icon::Warning, "verify-failed-zh");
                ShootMessage(FillIn(f->ctx.texts.other(txt::kVerifyReadFailed),
                                    {FillIn(f->ctx.texts.other(txt::kFailNoAnswerAt), {"0x00B0"})}),
                             Icon::Warning, "verify-read-failed-zh");
            }
        }
    }
};

QTEST_MAIN(RadioPassesTest)
#include "radio_passes.moc"
