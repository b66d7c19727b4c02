// The factory test-data dialog: hexadecimal boxes, OK as one undo step, the ".ted" file,
// an emptied box refused, and the bytes on their way to a radio in test-data mode.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "dialog_fixture.h"
#include "factory/gui/frm_test_data.h"
#include "factory/test_data_file.h"
#include "main_fixture.h"
#include "modal.h"
#include "shots.h"
#include "link/qt/virtual_radio_port.h"
#include "ui/radio_commands.h"

using namespace pq;
using namespace pq::test;

namespace {

// Byte i is 0x11 times i: 0x00, 0x11, … 0xAA at 10, 0xFF at 15. The first test checks boxes 0 and
// 10 against this.
TestDataBlock Counting() {
    TestDataBlock b{};
    for (int i = 0; i < 16; ++i) b[i] = static_cast<std::uint8_t>(0x10 * i + i);
    return b;
}

// No Return and no focus change: each key goes through the box's filtering as it is typed, and the
// text is read straight after.
void Type(KitLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

}  // namespace

class TestDataDialogTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void showsBytesAndTakesHexDigitsOnly() {
        DialogFixture f;
        // Replace puts the block into the working copy outside the undo history, so the dialog
        // opens on it.
        f.doc.Replace([](ConfigDocument& d) { return d.Working.TestData = Counting(), true; });
        FrmTestData d(f.env);
        d.show();
        QCOMPARE(d.Text1[0]->text(), QString("00"));
        QCOMPARE(d.Text1[10]->text(), QString("AA"));
        Type(d.Text1[4], "a");
        QCOMPARE(d.Text1[4]->text(), QString("A"));  // upper case
        // Traced key by key: "g" refused, "7" kept, "z" and "," refused, "c" kept as "C". The box
        // then holds two digits, so "9" and "e" are refused too.
        Type(d.Text1[4], "g7z,c9e");
        QCOMPARE(d.Text1[4]->text(), QString("7C"));  // others refused, two digits at most
        QCOMPARE(d.Label1[2]->text(), QString("Frequency Adjust"));
        QCOMPARE(d.Label1[13]->text(), QString("CTCSS of 25K"));
        QCOMPARE(d.Label1[15]->text(), QString("E9405"));  // no caption of its own
        QCOMPARE(d.windowTitle(), QString("Test Data"));
    }

    // Two boxes edited, saved to a file, overwritten, then loaded back. Only OK may put anything
    // in the document, and it does so as one undo step.
    void editSaveLoadAndOk() {
        DialogFixture f;
        FrmTestData d(f.env);
        d.show();
        Type(d.Text1[3], "7f");
        Type(d.Text1[15], "5");
        const std::string file = dir.filePath("unit").toStdString();
        // The file prompt answers with a name without extension; the saved file and LastFile both
        // carry ".ted" added to it.
        f.prompt.files = {file};
        d.Command1[1]->click();  // Save
        std::array<std::uint8_t, 16> saved{};
        QCOMPARE(LoadTestDataFile(file + ".ted", saved), TestDataLoad::Loaded);
        QCOMPARE(saved[3], std::uint8_t(0x7F));
        QCOMPARE(saved[15], std::uint8_t(0x05));
        QCOMPARE(FrmTestData::LastFile(), file + ".ted");

        // Box 3 is overwritten first, so "7F" after the Load can only have come from the file.
        Type(d.Text1[3], "00");
        f.prompt.files = {file + ".ted"};
        d.Command1[0]->click();  // Load
        QCOMPARE(d.Text1[3]->text(), QString("7F"));
        QCOMPARE(d.Text1[15]->text(), QString("05"));
        QVERIFY(!f.doc.CanUndo());  // nothing stored before OK

        d.CommandOK->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(f.doc.Working().TestData[3], std::uint8_t(0x7F));
        QCOMPARE(f.doc.Working().TestData[15], std::uint8_t(0x05));
        // Undo takes the whole block back to all zero bytes, and nothing is left to undo: the OK
        // was a single step.
        QCOMPARE(f.doc.UndoName().key, txt::kStepTestData);
        f.doc.Undo();
        QCOMPARE(f.doc.Working().TestData, TestDataBlock{});
        QVERIFY(!f.doc.CanUndo());
    }

    // An emptied box is no byte: OK and Save say which box and store nothing.
    void emptiedBoxIsRefused() {
        DialogFixture f;
        FrmTestData d(f.env);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // Box 9 holds a valid byte while box 4 is empty. The refusal must keep box 9's byte out of
        // the document as well.
        Type(d.Text1[9], "44");
        d.Text1[4]->clear();
        d.CommandOK->click();
        d.Command1[1]->click();
        // OK and then Save each give the same warning once; neither closes the dialog or stores a
        // byte.
        QCOMPARE(f.prompt.Texts(), std::vector<std::string>(2, "E9406"));  // the fake text has no %1
        QCOMPARE(int(f.prompt.asked[0].icon), int(Icon::Warning));
        QVERIFY(d.isVisible());
        QVERIFY(d.Text1[4]->hasFocus());
        QVERIFY(!f.doc.CanUndo());
        QCOMPARE(f.doc.Working().TestData, TestDataBlock{});

        // With the real texts the message names the box by its caption.
        ShippedTexts shipped;
        // With the shipped English texts, the message starts with the caption of the emptied box.
        shipped.Use(f.env, f.settings, 1);
        FrmTestData english(f.env);
        english.show();
        english.Text1[4]->clear();
        english.CommandOK->click();
        QVERIFY(QString::fromStdString(f.prompt.Texts().back()).startsWith("High Power:"));
    }

    void unreadableAndUnwritableFilesAreReported() {
        DialogFixture f;
        FrmTestData d(f.env);
        const std::string shortFile = dir.filePath("short.ted").toStdString();
        // Five characters is too short for a .ted file. The two file names are used in order: the
        // first by Load, the second by Save, into a folder that does not exist.
        std::ofstream(shortFile) << "12345";
        f.prompt.files = {shortFile, dir.filePath("no-such-folder/x.ted").toStdString()};
        d.Command1[0]->click();
        d.Command1[1]->click();
        QCOMPARE(f.prompt.Texts(), (std::vector<std::string>{"E9408", "E9407"}));
        // The refused Load leaves box 0 at the block's zero byte.
        QCOMPARE(d.Text1[0]->text(), QString("00"));
    }

    void inBothLanguages() {
        for (int language : {1, 2}) {
            DialogFixture f;
            ShippedTexts shipped;
            shipped.Use(f.env, f.settings, language);
            FrmTestData d(f.env);
            d.show();
            QCOMPARE(d.Label1[12]->text(), language == 2 ? QString("麦克风灵敏度") : QString("Microphone Sensitivity"));
            // The dialog is shown, so its real size is checked against a 1366x768 screen.
            QVERIFY(d.width() <= 1366 && d.height() <= 768);
            SaveShot(d, QStringLiteral("FrmTestData-%1").arg(language == 2 ? "zh" : "en"));
        }
    }

    // In test-data mode the menu opens the dialog, and a write sends its bytes in the factory
    // block; the radio keeps its own bytes 0, 1, 14 and 15, and so does the working copy.
    void writeSendsTheBytesInTheFactoryBlock_data() {
        QTest::addColumn<bool>("verify");
        QTest::addColumn<bool>("backup");
        QTest::newRow("plain") << false << false;
        QTest::newRow("verified") << true << false;
        QTest::newRow("backed up and verified") << true << true;
    }
    void writeSendsTheBytesInTheFactoryBlock() {
        QFETCH(bool, verify);
        QFETCH(bool, backup);
        MainFixture f;
        // TestDataMode is what makes the mnuTestData action visible, as checked below.
        f.settings.TestDataMode = true;
        f.ctx.verifyAfterWrite = verify;
        f.ctx.backupBeforeWrite = backup;
        f.ctx.backupDir = dir.filePath("backups");
        // A file name and Untitled false are set, so the check after the write can tell whether
        // the write's reads replaced them.
        f.doc.Replace([this](ConfigDocument& d) {
            d.FileName = dir.filePath("fleet.dat").toStdString();
            d.Untitled = false;
            return true;
        });
        VirtualRadio radio;
        DemoRadio::Seed(radio);
        // The radio's first 16 bytes are made 0x11 times i. The kept bytes 0, 1, 14 and 15 are
        // then 0x00, 0x11, 0xEE and 0xFF, unlike anything typed.
        for (int i = 0; i < 16; ++i) radio.memory[i] = static_cast<std::uint8_t>(0x11 * i);
        VirtualRadioPort port(radio);
        f.ctx.port = &port;
        FrmMain w(f.ctx);
        w.show();
        QVERIFY(w.Action("mnuTestData")->isVisible());

        WhenModal<FrmTestData>([](FrmTestData* d) {
            // Base 16 with width 2 and '0' padding gives "a0" … "af". Box 5 gets "a5", which the
            // check below expects as 0xA5.
            for (int i = 0; i < 16; ++i) Type(d->Text1[i], QString("%1").arg(0xA0 + i, 2, 16, QChar('0')));
            d->CommandOK->click();
        });
        w.Action("mnuTestData")->trigger();
        QCOMPARE(f.doc.Working().TestData[5], std::uint8_t(0xA5));

        w.Action("MnuProWrite")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Radio().Busy(), 20000);
        QCOMPARE(f.prompt.Texts().back(), std::string("E2005"));
        TestDataBlock expected{};
        for (int i = 0; i < 16; ++i) expected[i] = static_cast<std::uint8_t>(0xA0 + i);
        // Bytes 0, 1, 14 and 15 take the radio's own values, so expected is A0 … AD in between
        // with 00, 11, EE, FF at those four places.
        for (int i : {0, 1, 14, 15}) expected[i] = static_cast<std::uint8_t>(0x11 * i);
        QVERIFY(std::equal(expected.begin(), expected.end(), radio.memory.begin()));
        // The working copy also ends up with the radio's four kept bytes, not the typed A0, A1,
        // AE, AF.
        QCOMPARE(f.doc.Working().TestData, expected);
        // The reads of a safe write leave the document its file.
        QCOMPARE(f.doc.FileName(), dir.filePath("fleet.dat").toStdString());
        QVERIFY(!f.doc.Untitled());
        QVERIFY(f.doc.CanUndo());
    }
};

QTEST_MAIN(TestDataDialogTest)
#include "test_data_dialog.moc"
