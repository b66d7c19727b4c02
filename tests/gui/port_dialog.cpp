// Serial port numbering and the port dialog, over an injected port list.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "dialog_fixture.h"
#include "shots.h"
#include "link/gui/frm_com_set.h"
#include "link/qt/port_catalog.h"
#include "support/test_paths.h"

using namespace pq;
using namespace pq::test;

namespace {

QStringList Names(const QList<PortEntry>& ports) {
    QStringList out;
    for (const auto& p : ports) out << p.Name + "=" + p.Device;
    return out;
}
}  // namespace

class PortDialogTest : public QObject {
    Q_OBJECT
    QStringList present;  // what the fake system lists right now
    PortCatalog::Source source() { return [this] { return present; }; }

private slots:
    void init() { present.clear(); }

    void numbersFollowDeviceNames() {
        present = {"/dev/ttyUSB0", "/dev/ttyS0", "/dev/ttyACM1", "/dev/ttyAMA0", "/dev/ttyS3"};
        PortCatalog cat(source());
        QCOMPARE(Names(cat.Ports()), QStringList({"COM1=/dev/ttyS0", "COM4=/dev/ttyS3", "COM101=/dev/ttyUSB0",
                                                  "COM202=/dev/ttyACM1", "COM301=/dev/ttyAMA0"}));
        QVERIFY(cat.PortExists(101));
        QVERIFY(!cat.PortExists(2));
        QCOMPARE(cat.FirstPortNo(), std::int16_t(1));
        QCOMPARE(cat.DeviceOf(202), QString("/dev/ttyACM1"));
        // A number stays with its device when others come and go.
        present = {"/dev/ttyAMA0", "/dev/ttyUSB0", "/dev/ttyUSB2"};
        QCOMPARE(Names(cat.Ports()), QStringList({"COM101=/dev/ttyUSB0", "COM103=/dev/ttyUSB2", "COM301=/dev/ttyAMA0"}));
        present.clear();
        QCOMPARE(cat.FirstPortNo(), std::int16_t(0));
        QVERIFY(!cat.PortExists(101));
    }

    void addedDevicesAreListed() {
        PortCatalog cat(source());
        QCOMPARE(cat.AddDevice("  "), std::int16_t(0));
        QCOMPARE(cat.AddDevice("/dev/pts/7"), std::int16_t(301));
        QCOMPARE(cat.AddDevice("/dev/pts/9"), std::int16_t(302));
        QCOMPARE(cat.AddDevice("/dev/pts/7"), std::int16_t(301));
        QCOMPARE(Names(cat.Ports()), QStringList({"COM301=/dev/pts/7", "COM302=/dev/pts/9"}));
    }

    void numberOfName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("no");
        QTest::newRow("COM3") << "COM3" << 3;
        QTest::newRow("COM12") << "COM12" << 12;
        QTest::newRow("four digits cut") << "COM1234" << 123;
        QTest::newRow("not a number") << "COMx" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void numberOfName() {
        QFETCH(QString, name);
        QFETCH(int, no);
        QCOMPARE(int(PortNumberOfName(name)), no);
    }

    void storedPortChosenElseFirst() {
        present = {"/dev/ttyUSB0", "/dev/ttyS0"};
        PortCatalog cat(source());
        DialogFixture f;
        AppSettings& s = f.settings;
        s.ComPort = 101;
        FrmComSet dlg(f.env, cat, nullptr);
        QCOMPARE(dlg.windowTitle(), QString("E1401"));
        QCOMPARE(dlg.Combo1->count(), 2);
        QVERIFY(dlg.Combo1->itemText(0).startsWith("COM1 "));
        QVERIFY(dlg.Combo1->currentText().startsWith("COM101"));
        QCOMPARE(dlg.TextDevice->text(), QString("/dev/ttyUSB0"));
        QCOMPARE(dlg.PortID(), std::int16_t(101));
        QVERIFY(dlg.ReShowComPortTimer->isActive());

        s.ComPort = 7;
        FrmComSet other(f.env, cat, nullptr);
        QVERIFY(other.Combo1->currentText().startsWith("COM1 "));
        QCOMPARE(other.PortID(), std::int16_t(1));
    }

    void disappearingPort() {
        present = {"/dev/ttyS0", "/dev/ttyUSB1"};
        PortCatalog cat(source());
        DialogFixture f;
        AppSettings& s = f.settings;
        s.ComPort = 102;
        int stored = 0;
        FrmComSet dlg(f.env, cat, [&](std::int16_t, const QString&) { ++stored; });
        QCOMPARE(dlg.PortID(), std::int16_t(102));
        present = {"/dev/ttyS0", "/dev/ttyUSB1", "/dev/ttyACM0"};
        dlg.ReShowComPortTimer_Timer();  // a new port is listed, the choice stays
        QCOMPARE(dlg.Combo1->count(), 3);
        QCOMPARE(dlg.PortID(), std::int16_t(102));
        present = {"/dev/ttyACM0", "/dev/ttyS0"};  // the chosen adapter is unplugged
        dlg.ReShowComPortTimer_Timer();
        QCOMPARE(dlg.PortID(), std::int16_t(1));
        QCOMPARE(dlg.TextDevice->text(), QString("/dev/ttyS0"));
        present.clear();
        dlg.ReShowComPortTimer_Timer();
        QCOMPARE(dlg.PortID(), std::int16_t(0));
        QCOMPARE(dlg.Combo1->currentIndex(), -1);
        QCOMPARE(dlg.TextDevice->text(), QString());
        dlg.CommandOK->click();
        QCOMPARE(s.ComPort, std::int16_t(0));
        QCOMPARE(stored, 0);  // nothing chosen: nothing written
        QVERIFY(!dlg.ReShowComPortTimer->isActive());
    }

    void okStoresCancelDoesNot() {
        present = {"/dev/ttyS11", "/dev/ttyS0"};
        PortCatalog cat(source());
        DialogFixture f;
        AppSettings& s = f.settings;
        s.ComPort = 12;
        QList<QPair<int, QString>> stored;
        auto store = [&](std::int16_t no, const QString& dev) { stored.append({no, dev}); };
        {
            FrmComSet dlg(f.env, cat, store);
            dlg.Combo1->setCurrentIndex(0);  // COM1 picked, then cancelled
            dlg.Combo1_Click();
            dlg.CommandCancel->click();
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
        }
        QCOMPARE(stored.size(), 0);
        QCOMPARE(s.ComPort, std::int16_t(12));
        {
            FrmComSet dlg(f.env, cat, store);
            dlg.CommandOK->click();
        }
        // The number and the device it stands for.
        QCOMPARE(stored, (QList<QPair<int, QString>>{{12, "/dev/ttyS11"}}));
    }

    // Devices other than ttyS/ttyUSB/ttyACM are numbered in the order they are seen, which
    // may differ at the next start: the port chosen is found again by its path.
    void portStoredByPathSurvivesAReorderedDeviceList() {
        DialogFixture f;
        AppSettings& s = f.settings;
        QList<QPair<int, QString>> stored;
        auto store = [&](std::int16_t no, const QString& dev) { stored.append({no, dev}); };
        present = {"/dev/rfcomm0", "/dev/ttyCH343USB0"};
        {
            PortCatalog today(source());
            s.ComPort = 0;
            FrmComSet dlg(f.env, today, store);
            dlg.Combo1->setCurrentIndex(dlg.Combo1->findText("COM302", Qt::MatchStartsWith));
            dlg.Combo1_Click();
            dlg.CommandOK->click();
        }
        QCOMPARE(stored, (QList<QPair<int, QString>>{{302, "/dev/ttyCH343USB0"}}));

        // The next start sees them the other way round; the stored path gets its number now.
        present = {"/dev/ttyCH343USB0", "/dev/rfcomm0"};
        PortCatalog tomorrow(source());
        s.ComPort = tomorrow.AddDevice(stored[0].second);
        QCOMPARE(tomorrow.DeviceOf(s.ComPort), QString("/dev/ttyCH343USB0"));
        QCOMPARE(tomorrow.DeviceOf(302), QString("/dev/rfcomm0"));  // what the number alone would open
        FrmComSet dlg(f.env, tomorrow, store);
        QCOMPARE(dlg.TextDevice->text(), QString("/dev/ttyCH343USB0"));
        QVERIFY(dlg.Combo1->currentText().startsWith(QStringLiteral("COM%1 ").arg(s.ComPort)));
    }

    // An adapter with a link in /dev/serial/by-id is kept by that link, and the link is
    // followed when the port is opened: plugged in again as another ttyUSB, it is still found.
    void byIdLinkIsStoredAndFollowedWhenOpened() {
        const QString dir = QString::fromStdString(TempDir("port-by-id").string());
        QDir().mkpath(dir + "/dev");
        QDir().mkpath(dir + "/by-id");
        auto plugAs = [&](const QString& name) {
            for (const QString& old : QDir(dir + "/dev").entryList(QDir::Files)) QFile::remove(dir + "/dev/" + old);
            QFile(dir + "/dev/" + name).open(QIODevice::WriteOnly);
            QFile::remove(dir + "/by-id/usb-FTDI_FT232R_A1B2C3-if00-port0");
            QVERIFY(QFile::link("../dev/" + name, dir + "/by-id/usb-FTDI_FT232R_A1B2C3-if00-port0"));
            present = {dir + "/dev/" + name};
        };
        const QString link = dir + "/by-id/usb-FTDI_FT232R_A1B2C3-if00-port0";
        plugAs("ttyUSB0");
        PortCatalog cat(source(), dir + "/by-id");
        QCOMPARE(cat.StablePath(dir + "/dev/ttyUSB0"), link);
        QCOMPARE(cat.StablePath(dir + "/dev/other"), dir + "/dev/other");

        DialogFixture f;
        f.settings.ComPort = 101;
        QList<QPair<int, QString>> stored;
        {
            FrmComSet dlg(f.env, cat, [&](std::int16_t no, const QString& dev) { stored.append({no, dev}); });
            dlg.CommandOK->click();
        }
        QCOMPARE(stored, (QList<QPair<int, QString>>{{101, link}}));
        QCOMPARE(cat.DeviceOf(101), link);

        // Unplugged and plugged in again as ttyUSB1 while the program runs: the chosen port
        // still opens the link, which now leads to ttyUSB1.
        plugAs("ttyUSB1");
        QCOMPARE(cat.DeviceOf(101), link);
        QCOMPARE(QFileInfo(cat.DeviceOf(101)).canonicalFilePath(), QFileInfo(dir + "/dev/ttyUSB1").canonicalFilePath());
        // And at the next start the stored link has the adapter's new number.
        PortCatalog next(source(), dir + "/by-id");
        QCOMPARE(next.AddDevice(link), std::int16_t(102));
        QCOMPARE(next.DeviceOf(102), link);
    }

    // The list is looked at every second but refilled only when the ports changed, and never
    // while it is open (refilling would close it under the user's pointer).
    void refreshLeavesAnOpenOrUnchangedListAlone() {
        present = {"/dev/ttyS0", "/dev/ttyUSB0"};
        PortCatalog cat(source());
        DialogFixture f;
        f.settings.ComPort = 101;
        FrmComSet dlg(f.env, cat, nullptr);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QSignalSpy removed(dlg.Combo1->model(), &QAbstractItemModel::rowsRemoved);
        dlg.ReShowComPortTimer_Timer();
        QCOMPARE(removed.count(), 0);

        dlg.Combo1->showPopup();
        QTRY_VERIFY(dlg.Combo1->view()->isVisible());
        dlg.Combo1->view()->setCurrentIndex(dlg.Combo1->model()->index(0, 0));  // the user points at COM1
        present = {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyACM0"};
        dlg.ReShowComPortTimer_Timer();
        QCOMPARE(removed.count(), 0);
        QCOMPARE(dlg.Combo1->count(), 2);
        QVERIFY(dlg.Combo1->view()->isVisible());
        QCOMPARE(dlg.Combo1->view()->currentIndex().row(), 0);

        dlg.Combo1->hidePopup();
        QTRY_VERIFY(!dlg.Combo1->view()->isVisible());
        dlg.ReShowComPortTimer_Timer();
        QCOMPARE(dlg.Combo1->count(), 3);
        QCOMPARE(dlg.PortID(), std::int16_t(101));
    }

    // The list as the user sees it, open, with a port kept by its by-id link: both languages.
    void screenshotsOfTheList() {
        if (!ShotsWanted()) QSKIP("PQ_SCREENSHOT_DIR not set");
        const QString dir = QString::fromStdString(TempDir("port-shots").string());
        QDir().mkpath(dir + "/by-id");
        QFile(dir + "/ttyUSB0").open(QIODevice::WriteOnly);
        QFile::link(dir + "/ttyUSB0", dir + "/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0");
        present = {"/dev/ttyS0", dir + "/ttyUSB0", "/dev/rfcomm0"};
        for (int lang : {1, 2}) {
            PortCatalog cat(source(), dir + "/by-id");
            DialogFixture f;
            ShippedTexts shipped;
            shipped.Use(f.env, f.settings, lang);
            f.settings.ComPort = cat.AddDevice(dir + "/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0");
            FrmComSet dlg(f.env, cat, nullptr);
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            dlg.Combo1->showPopup();
            QTest::qWait(200);
            const QString name = lang == 2 ? "port-list-zh" : "port-list-en";
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                QGuiApplication::primaryScreen()->grabWindow(0).save(qEnvironmentVariable("PQ_SCREENSHOT_DIR") + "/" + name + ".png");
            else
                SaveShot(dlg, name);
            dlg.Combo1->hidePopup();
        }
    }

    void typedDeviceBecomesThePort() {
        present = {"/dev/ttyS0"};
        PortCatalog cat(source());
        DialogFixture f;
        AppSettings& s = f.settings;
        s.ComPort = 1;
        QList<QPair<int, QString>> stored;
        FrmComSet dlg(f.env, cat, [&](std::int16_t no, const QString& dev) { stored.append({no, dev}); });
        QTest::keyClicks(dlg.TextDevice, "x");  // typed: the refresh must not undo it
        dlg.TextDevice->setText("/dev/pts/4");
        dlg.ReShowComPortTimer_Timer();
        QCOMPARE(dlg.TextDevice->text(), QString("/dev/pts/4"));
        dlg.CommandOK->click();
        QCOMPARE(s.ComPort, std::int16_t(301));
        QCOMPARE(stored, (QList<QPair<int, QString>>{{301, "/dev/pts/4"}}));
        QCOMPARE(cat.DeviceOf(301), QString("/dev/pts/4"));
    }
};

QTEST_MAIN(PortDialogTest)
#include "port_dialog.moc"
