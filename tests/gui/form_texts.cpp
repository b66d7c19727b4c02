// Applying language texts to a window: captions, menus, tooltips, tabs, fonts.
#include "ui/kit/form_texts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>

#include <fstream>

#include "support/test_paths.h"

using namespace pq;

namespace {


// Language file for id 1. Key 20 is a comma-separated list of font families, applied in order, and
// key 21 is the point size; the other keys are captions.
const char* kEnglish =
    "\xEF\xBB\xBF[OTHER]\n20=No Such Font, DejaVu Sans\n21=11\n101=OK\n102=Cancel\n"
    "1000=&File\n1002=Open\n1041=Read from Radio\n1101=RX Frequency\n1105=TX Inhibit\n1503=Language\n"
    "2600=Lone Worker\n5001=Encode\n5002=Decode\n5003=Code table\n";
// The same keys for id 2, with one family, size 10 and other captions, so a second application can
// be told apart from the first.
const char* kChinese =
    "\xEF\xBB\xBF[OTHER]\n20=WenQuanYi Micro Hei\n21=10\n101=确定\n102=取消\n"
    "1000=文件(&F)\n1002=打开\n1041=读取对讲机\n1101=接收频率\n1105=禁止发射\n1503=语言\n"
    "2600=单人作业\n5001=编码\n5002=解码\n5003=编码表\n";

// A window designed the way the program's windows are: keys in tags, menu captions and tooltips.
struct Form {
    QMainWindow window;
    // These widgets and actions are owned by the window through its menus, layout and tool bar, so
    // the pointers stay valid while window lives.
    QMenu* file = nullptr;
    QAction* open = nullptr;
    QLabel* label = nullptr;
    QLabel* missing = nullptr;
    QLabel* plain = nullptr;
    QCheckBox* check = nullptr;
    QGroupBox* frame = nullptr;
    QPushButton* untagged = nullptr;
    QLineEdit* edit = nullptr;
    QTabWidget* tabs = nullptr;
    QAction* read = nullptr;

    Form() {
        // A tag may be a string or an int (1101 on the label); both are read as language keys.
        window.setProperty(kTagProperty, "1503");
        // Menu titles and menu actions carry their key as their text rather than in a tag.
        file = window.menuBar()->addMenu("1000");
        open = file->addAction("1002");
        file->addSeparator();
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        label = new QLabel("designed");
        label->setProperty(kTagProperty, 1101);
        missing = new QLabel("designed");
        // Key 4242 is in neither file, and "abc" is no number. The first empties the caption; the
        // second leaves it as designed.
        missing->setProperty(kTagProperty, "4242");
        plain = new QLabel("designed");
        plain->setProperty(kTagProperty, "abc");
        check = new QCheckBox("designed");
        check->setProperty(kTagProperty, "1105");
        // A tooltip that holds a key is translated too.
        check->setToolTip("1101");
        frame = new QGroupBox("designed");
        frame->setProperty(kTagProperty, "2600");
        untagged = new QPushButton("designed");
        edit = new QLineEdit;
        edit->setProperty(kTagProperty, "1101");  // a text box has no caption
        tabs = new QTabWidget;
        tabs->addTab(new QWidget, "t1");
        tabs->addTab(new QWidget, "t2");
        // Tab captions take their keys from the tab data. The tooltip of tab 0 holds a key itself.
        tabs->tabBar()->setTabData(0, 5001);
        tabs->tabBar()->setTabData(1, 5002);
        tabs->setTabToolTip(0, "5003");
        for (QWidget* w : std::initializer_list<QWidget*>{label, missing, plain, check, frame, untagged, edit, tabs})
            layout->addWidget(w);
        window.setCentralWidget(central);
        QToolBar* bar = window.addToolBar("tools");
        read = bar->addAction("R");
        // A tool-bar action's tooltip is translated; its text "R" is no key and stays.
        read->setToolTip("1041");
    }
};

}  // namespace

class FormTextsTest : public QObject {
    Q_OBJECT

    std::filesystem::path dir_ = test::TempDir("form-texts");
    AppPaths paths_{dir_, dir_};
    AppSettings settings_;
    LanguageTexts texts_{paths_, settings_};

    // Sets both the language id and its file; ids 1 and 2 select the two files written in init.
    void Use(std::int16_t id) {
        settings_.LanguageId = id;
        settings_.LanguageFile = LanguageFileFor(id);
    }

private slots:
    // init runs before every test, so a file rewritten by fontSizeThatIsNoNumberIsSkipped is
    // restored and the language goes back to 1.
    void init() {
        test::WriteFile(dir_ / "language" / "english.ini", kEnglish);
        test::WriteFile(dir_ / "language" / "chinese.ini", kChinese);
        Use(1);
    }

    void appliesCaptionsTooltipsTabsAndFont() {
        Form f;
        ApplyFormTexts(f.window, texts_);
        QCOMPARE(f.window.windowTitle(), QString("Language"));
        QCOMPARE(f.file->title(), QString("&File"));
        QCOMPARE(f.open->text(), QString("Open"));
        QCOMPARE(f.label->text(), QString("RX Frequency"));
        QCOMPARE(f.missing->text(), QString());  // a missing key empties the caption
        QCOMPARE(f.plain->text(), QString("designed"));
        QCOMPARE(f.check->text(), QString("TX Inhibit"));
        QCOMPARE(f.check->toolTip(), QString("RX Frequency"));
        QCOMPARE(f.frame->title(), QString("Lone Worker"));
        QCOMPARE(f.untagged->text(), QString("designed"));
        QCOMPARE(f.edit->text(), QString());
        QCOMPARE(f.tabs->tabText(0), QString("Encode"));
        QCOMPARE(f.tabs->tabText(1), QString("Decode"));
        QCOMPARE(f.tabs->tabToolTip(0), QString("Code table"));
        QCOMPARE(f.read->toolTip(), QString("Read from Radio"));

        // Every listed family is set in order, and key 21 sets the size. Child widgets such as the
        // label and check box get the same font.
        QCOMPARE(f.window.font().families(), QStringList({"No Such Font", "DejaVu Sans"}));
        QCOMPARE(f.window.font().pointSize(), 11);
        QCOMPARE(f.label->font().pointSize(), 11);
        QCOMPARE(f.check->font().families().value(1), QString("DejaVu Sans"));
    }

    void secondApplicationFollowsALanguageChange() {
        Form f;
        ApplyFormTexts(f.window, texts_);
        // After the first pass the action keeps key 1002 in its tag. A second pass still finds the
        // key although the text now reads "Open".
        QCOMPARE(f.open->property(kTagProperty).toInt(), 1002);
        Use(2);
        ApplyFormTexts(f.window, texts_);
        QCOMPARE(f.window.windowTitle(), QString("语言"));
        QCOMPARE(f.file->title(), QString("文件(&F)"));
        QCOMPARE(f.open->text(), QString("打开"));
        QCOMPARE(f.label->text(), QString("接收频率"));
        QCOMPARE(f.check->toolTip(), QString("接收频率"));
        QCOMPARE(f.tabs->tabText(1), QString("解码"));
        QCOMPARE(f.tabs->tabToolTip(0), QString("编码表"));
        QCOMPARE(f.read->toolTip(), QString("读取对讲机"));
        QCOMPARE(f.window.font().family(), QString("WenQuanYi Micro Hei"));
        QCOMPARE(f.window.font().pointSize(), 10);
        Use(1);
        ApplyFormTexts(f.window, texts_);
        QCOMPARE(f.open->text(), QString("Open"));
    }

    void fontSizeThatIsNoNumberIsSkipped() {
        std::string english = kEnglish;
        // "big" is no number, so the point size set to 7 below stays, while the families and
        // captions still apply.
        english.replace(english.find("21=11"), 5, "21=big");
        test::WriteFile(dir_ / "language" / "english.ini", english);
        Form f;
        QFont start = f.window.font();
        start.setPointSize(7);
        f.window.setFont(start);
        ApplyFormTexts(f.window, texts_);
        QCOMPARE(f.window.font().pointSize(), 7);
        QCOMPARE(f.window.font().families().value(1), QString("DejaVu Sans"));
        QCOMPARE(f.open->text(), QString("Open"));
        QCOMPARE(f.label->text(), QString("RX Frequency"));
    }

    void buttonCaptions() {
        QWidget dialog;
        // These buttons are found by object name, not by tags. Their Close and Help captions are
        // not among the keys written in init.
        auto* ok = new QPushButton("x", &dialog);
        ok->setObjectName("CommandOK");
        auto* cancel = new QPushButton("x", &dialog);
        cancel->setObjectName("CommandCancel");
        auto* close = new QPushButton("x", &dialog);
        close->setObjectName("CommandClose");
        auto* help = new QPushButton("x", &dialog);
        help->setObjectName("CommandHelp");
        SetOkCancelCaptions(dialog, texts_);
        SetCloseHelpCaptions(dialog, texts_);
        QCOMPARE(ok->text(), QString("OK"));
        QCOMPARE(cancel->text(), QString("Cancel"));
        QCOMPARE(close->text(), QString("&Close"));
        QCOMPARE(help->text(), QString("&Help"));
        Use(2);
        SetOkCancelCaptions(dialog, texts_);
        SetCloseHelpCaptions(dialog, texts_);
        QCOMPARE(cancel->text(), QString("取消"));
        QCOMPARE(close->text(), QString("关闭(&C)"));
        QCOMPARE(help->text(), QString("帮助(&H)"));
    }
};

// QTEST_MAIN creates the application the widgets need and runs every private slot in turn.
QTEST_MAIN(FormTextsTest)
#include "form_texts.moc"
