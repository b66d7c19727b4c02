// Read, write and identity read from the main window's menus against an in-process virtual
// radio, and a read with no radio on the line.
#include <QLineEdit>
#include <QPushButton>
#include <QProgressBar>
#include <QLabel>
#include <QAction>
#include <QTest>
#include <memory>

#include "codec/channel_codec.h"
#include "link/gui/frm_emg.h"
#include "main_fixture.h"
#include "radio_window.h"
#include "modal.h"
#include "ui/grid_model.h"
#include "ui/radio_commands.h"
#include "link/qt/virtual_radio_port.h"

using namespace pq;
using namespace pq::test;

// Each slot runs between init and cleanup, so every test gets a new fixture, a virtual radio
// seeded by DemoRadio, and a new window; refusing stands in for the port only where a test
// installs it.
class RadioCommandsTest : public QObject, RadioWindow {
    Q_OBJECT
    UnopenablePort refusing;
    // Every value the progress bar takes during a test, in order; init clears it so a test sees
    // only its own command's progress.
    QList<int> percents;

private slots:
    void init() {
        Start();
        percents.clear();
        // Connected after Start because the progress window belongs to the window Start creates;
        // Stop destroys that window and the connection with it.
        connect(w->Radio().ProgressWindow()->ProgressBar1, &QProgressBar::valueChanged, this,
                [this](int v) { percents << v; });
    }
    void cleanup() { Stop(); }

    // The document gets a file name and a channel the radio lacks, so the read must replace both:
    // the name returns to new.dat, channel 150 goes, and seeded channel 2 appears.
    void readThroughTheMenu() {
        f->doc.Replace([](ConfigDocument& d) {
            d.FileName = "radio.dat";
            d.Untitled = false;
            return true;
        });
        f->AddChannel(150, "014500000");  // goes with the read
        // Only the first prompt, the save question, gets an answer here; the texts compared below
        // show the read question and a closing message follow it.
        f->prompt.answers = {Answer::No};  // not saved first
        w->Action("mnuProRead")->trigger();
        // Checked right after trigger, before WaitIdle: the read is still running when the menu
        // action returns.
        QVERIFY(w->Radio().Busy());
        QVERIFY(w->Radio().ProgressWindow()->isVisible());
        QCOMPARE(w->Radio().ProgressWindow()->windowTitle(), QString("Read data from radio"));
        QCOMPARE(w->Radio().ProgressWindow()->Label1->text(), QString("Completion percentage:"));
        WaitIdle();
        QVERIFY(!w->Radio().ProgressWindow()->isVisible());
        QCOMPARE(f->prompt.Texts(), (std::vector<std::string>{"MSG:9001", "Read data from radio.\r\nDo you wish continue?", "E2004"}));
        QVERIFY(!ChannelExists(f->Channels(), 150));
        QCOMPARE(f->doc.FileName(), std::string("new.dat"));
        QVERIFY(f->doc.Untitled());
        QVERIFY(!f->doc.IsModified());
        QVERIFY(!f->doc.CanUndo());  // a read starts a fresh history
        QVERIFY(ChannelExists(f->Channels(), 2));
        QCOMPARE(w->Grid0Model()->Text(2, 3), QString("RPT1"));
        QCOMPARE(w->Grid0Model()->Text(2, 2), QString("144.40000"));
        QCOMPARE(w->Grid2Model()->Text(1, 1), QString("98.1000"));
        QVERIFY(w->windowTitle().endsWith("[E2012:new.dat]"));
        QCOMPARE(TrimFixed(f->identity.Seller), std::string("Virtual radio"));
        QVERIFY(!percents.isEmpty());
        QCOMPARE(percents.last(), 100);
        // Progress values must never go down and must end at 100.
        QVERIFY(std::is_sorted(percents.begin(), percents.end()));
    }

    // Channel 50 is written as NEW50, the table is emptied locally, and a read brings NEW50 back,
    // so the name must have been stored in the radio.
    void writeThenReadBack() {
        f->AddChannel(50, "014700000", [](ChannelRecord& ch) { ch.Name.Assign("NEW50"); });
        w->Action("MnuProWrite")->trigger();
        // Verify After Write is on: the write is the first of two passes.
        QCOMPARE(w->Radio().ProgressWindow()->windowTitle(), QString("E9506"));
        WaitIdle();
        QCOMPARE(f->prompt.Texts(),
                 (std::vector<std::string>{"Write data to radio.\r\nDo you wish continue?\r\n\r\nE9502", "E2005"}));
        // At least 1008 block writes, so the whole configuration went out rather than only changed
        // blocks.
        QVERIFY(radio->stats.blockWrites >= 1008);

        // What the radio now holds comes back on a read.
        f->Setup([](Configuration& c) { c.Channels.Count = 0; });
        QCOMPARE(w->Grid0Model()->Text(50, 3), QString());
        f->prompt.answers.push_back(Answer::No);  // don't save the emptied table first
        w->Action("mnuProRead")->trigger();
        WaitIdle();
        QCOMPARE(w->Grid0Model()->Text(50, 3), QString("NEW50"));
        QVERIFY(!ChannelExists(f->Channels(), 2));  // the write replaced the seeded channels
    }

    void failedReadLeavesTheConfiguration() {
        f->AddChannel(9, "014500000");
        const ChannelTable before = f->Channels();
        // With the cable pulled, no handshake reaches the radio; the zero count checked below
        // proves it.
        radio->PullCable();
        f->prompt.answers = {Answer::No, Answer::Ok, Answer::Cancel, Answer::Ok};  // save?, read?, 2003, 2006
        w->Action("mnuProRead")->trigger();
        WaitIdle();
        QCOMPARE(f->prompt.Texts(), (std::vector<std::string>{"MSG:9001", "Read data from radio.\r\nDo you wish continue?", "E2003", "E2006"}));
        // The third prompt offers Retry or Cancel; Cancel gives up, and the last message follows.
        QCOMPARE(f->prompt.asked[2].buttons, Buttons::RetryCancel);
        QCOMPARE(radio->stats.handshakes, 0);
        QVERIFY(f->doc.IsModified());  // still the edited configuration
        // Used places are compared first, then only that many records one by one; records past
        // them are not checked.
        QCOMPARE(UsedPlaces(f->Channels()), UsedPlaces(before));
        QVERIFY(std::equal(before.Records.begin(), before.Records.begin() + UsedPlaces(before), f->Channels().Records.begin()));
        QVERIFY(!w->Radio().ProgressWindow()->isVisible());
    }

    void modifiedConfigurationAsksBeforeARead() {
        f->AddChannel(4, "014500000");
        // Cancelling at the read question must leave nothing busy and the port never opened.
        f->prompt.answers = {Answer::No, Answer::Cancel};  // don't save; then cancel the read
        w->Action("mnuProRead")->trigger();
        QCOMPARE(f->prompt.Texts(), (std::vector<std::string>{"MSG:9001", "Read data from radio.\r\nDo you wish continue?"}));
        QCOMPARE(f->prompt.asked[0].buttons, Buttons::YesNoCancel);
        QVERIFY(!w->Radio().Busy());
        QVERIFY(!port->IsOpen());
    }

    void identityRead() {
        QString shown;
        // Registered before the trigger because the dialog is modal; the handler reads its fields
        // 11 and 7 and its title, then closes it.
        WhenModal<FrmEMG>([&](FrmEMG* d) {
            shown = d->Text1[11]->text() + "|" + d->Text1[7]->text() + "|" + d->windowTitle();
            d->CommandClose->click();
        });
        w->Action("MnuEMg")->trigger();
        // Waits up to 10 s because the dialog shows only after the identity has been read from the
        // radio.
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 10000);
        QCOMPARE(shown, QString("Virtual radio|001A|Embedded Message"));
        QVERIFY(f->prompt.asked.empty());  // no question, no message
    }

    // Why the port would not open comes from the port as a value, whatever the texts say.
    void portThatWillNotOpen() {
        // The message below is built from this error's kind and path, not from any text key.
        refusing.error = {PortOpenError::Kind::Missing, "/dev/serial/by-id/usb-radio", {}};
        // Swapped in after the window exists; the prompt below shows the read takes its port from
        // the context when the command runs.
        f->ctx.port = &refusing;
        w->Action("mnuProRead")->trigger();
        QCOMPARE(f->prompt.Texts(),
                 std::vector<std::string>{"E2002\n\n/dev/serial/by-id/usb-radio does not exist (unplugged?)."});
        QVERIFY(!w->Radio().Busy());
    }
};

QTEST_MAIN(RadioCommandsTest)
#include "radio_commands.moc"
