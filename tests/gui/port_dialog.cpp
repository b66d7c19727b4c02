// Serial port numbering and the port dialog, over an injected port list.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "dialog_fixture.h"
#include "link/gui/frm_com_set.h"
#include "link/qt/port_catalog.h"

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
        QCOMPARE(stored, (QList<QPair<int, QString>>{{12, QString()}}));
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
