// Language, model (band), about and identity dialogs, on their own and from the main
// window's menus; the first focus of the dialogs.
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <deque>
#include <memory>

#include "app/gui/settings_dialogs.h"
#include "dialog_fixture.h"
#include "lang/text_keys.h"
#include "link/gui/frm_com_set.h"
#include "link/gui/frm_emg.h"
#include "main_fixture.h"
#include "modal.h"
#include "print/frm_print_list.h"
#include "shots.h"
#include "storage/file_menu.h"
#include "ui/dialogs/frm_2tone.h"
#include "ui/dialogs/frm_5tone.h"
#include "ui/dialogs/frm_commu_book.h"
#include "ui/grid_model.h"
#include "ui/kit/qt_translations.h"
#include "ui/kit/widget_prompt.h"

using namespace pq;
using namespace pq::test;

class SettingsDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void languageDialog() {
        DialogFixture f;
        AppSettings& s = f.settings;
        int reloads = 0;
        {
            FrmLanguage d(f.env, [&] { ++reloads; });
            QCOMPARE(d.windowTitle(), QString("E1503"));
            // Each language by its own name, whatever the language of the window.
            QCOMPARE(d.Combo1->itemText(0), QString("English"));
            QCOMPARE(d.Combo1->itemText(1), QString("中文"));
            QCOMPARE(d.Combo1->currentIndex(), 0);
            d.CommandOK->click();  // the same language: the texts are applied again all the same
        }
        QCOMPARE(reloads, 1);
        QCOMPARE(s.LanguageId, std::int16_t(1));
        {
            FrmLanguage d(f.env, [&] { ++reloads; });
            d.Combo1->setCurrentIndex(1);
            d.CommandCancel->click();
        }
        QCOMPARE(reloads, 1);
        QCOMPARE(s.LanguageId, std::int16_t(1));
        {
            FrmLanguage d(f.env, [&] { ++reloads; });
            d.Combo1->setCurrentIndex(1);
            d.CommandOK->click();
        }
        QCOMPARE(s.LanguageId, std::int16_t(2));
        QCOMPARE(s.LanguageFile, std::string("\\language\\chinese.ini"));
        QCOMPARE(reloads, 2);
    }

    // The dialog hands a new band to the command that changes it, which asks its questions.
    void modelDialog_data() {
        QTest::addColumn<int>("pick");
        QTest::addColumn<int>("handed");  // -1: nothing to change
        QTest::newRow("same band: nothing to change") << 1 << -1;
        QTest::newRow("new band handed over") << 0 << 0;
    }
    void modelDialog() {
        QFETCH(int, pick);
        QFETCH(int, handed);
        DialogFixture f;
        int band = -1;
        FrmModel d(f.env, [&](int b) { band = b; });
        QCOMPARE(d.windowTitle(), QString("E2300"));
        QCOMPARE(d.Combo1[0]->currentText(), QString("PQ-604ZND"));
        QVERIFY(!d.Combo1[0]->isEnabled());
        QCOMPARE(d.Combo1[1]->currentText(), QString("136 - 174 MHz"));
        d.Combo1[1]->setCurrentIndex(pick);
        d.CommandOK->click();
        QCOMPARE(band, handed);
        QVERIFY(f.prompt.asked.empty());
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    // A band change with unsaved work asks the save question first, then warns; Cancel on
    // either keeps everything; the change is one step that Undo takes back.
    void bandChangeFromTheMenu() {
        MainFixture f;
        f.AddChannel(5, "014500000");  // unsaved
        FrmMain w(f.ctx);
        w.show();
        QCOMPARE(w.Grid0Model()->Text(5, 1), QString("145.00000"));
        auto chooseBand0 = [] {
            WhenModal<FrmModel>([](FrmModel* d) {
                d->Combo1[1]->setCurrentIndex(0);
                d->CommandOK->click();
            });
        };
        for (const auto& answers : {std::deque<Answer>{Answer::Cancel}, std::deque<Answer>{Answer::No, Answer::Cancel}}) {
            f.prompt.asked.clear();
            f.prompt.answers = answers;
            chooseBand0();
            w.Action("MnuModelInfo")->trigger();
            QCOMPARE(f.prompt.asked.size(), answers.size());
            QCOMPARE(f.settings.BandIndex, std::int16_t(1));
            QCOMPARE(w.Grid0Model()->Text(5, 1), QString("145.00000"));
            QVERIFY(f.doc.IsModified());
        }
        f.prompt.asked.clear();
        f.prompt.answers = {Answer::No, Answer::Ok};
        chooseBand0();
        w.Action("MnuModelInfo")->trigger();
        QCOMPARE(f.settings.BandName, std::string("144 - 147 MHz"));
        QCOMPARE(f.settings.BandIndex, std::int16_t(0));
        QCOMPARE(f.settings.BandLowMHz, 144.0);
        QCOMPARE(f.settings.BandHighMHz, 147.0);
        QCOMPARE(f.Channels().Count, std::int16_t(1));  // only the VFO channel
        QCOMPARE(TrimFixed(f.Channels().Records[0].RxFreq), std::string("014400000"));
        QVERIFY(!f.doc.IsModified());
        QCOMPARE(w.Grid0Model()->Text(5, 1), QString());
        QCOMPARE(w.windowTitle(), QString("PQ_604ZND[PQ-604ZND:144 - 147 MHz][E2012:new.dat]"));
        QCOMPARE(f.prompt.Texts(), (std::vector<std::string>{"MSG:9001", "Frequency data will be cleared."}));

        QVERIFY(w.Action("mnuEditUndo")->isEnabled());
        w.Action("mnuEditUndo")->trigger();
        QCOMPARE(f.settings.BandIndex, std::int16_t(1));
        QCOMPARE(f.settings.BandLowMHz, 136.0);
        QCOMPARE(w.Grid0Model()->Text(5, 1), QString("145.00000"));
        QVERIFY(f.doc.IsModified());
        QCOMPARE(w.windowTitle(), QString("PQ_604ZND[PQ-604ZND:136 - 174 MHz][E2012:new.dat*]"));
        w.Action("mnuEditRedo")->trigger();
        QCOMPARE(f.settings.BandIndex, std::int16_t(0));
        QCOMPARE(w.Grid0Model()->Text(5, 1), QString());
    }

    // As the user sees them, in both languages: the two questions of a band change, and the
    // new messages (a refused 2-Tone tone, the backup folder without a file manager, the
    // saved PDF).
    void questionAndMessageShots() {
        if (!ShotsWanted()) QSKIP("pictures only: set PQ_SCREENSHOT_DIR");
        for (int lang : {1, 2}) {
            DialogFixture f;
            ShippedTexts shipped;
            shipped.Use(f.env, f.settings, lang);
            UseQtTranslations(lang);
            WidgetPrompt prompt;
            const QString suffix = lang == 2 ? "-zh" : "-en";

            f.AddChannel(5, "014500000");
            const FileMenuEnv env{f.doc, f.settings, prompt, f.env.texts.section, DialogFixture::NoInitDir()};
            WhenModal<QMessageBox>([suffix](QMessageBox* save) {
                SaveShot(*save, "BandChange-1-save-question" + suffix);
                WhenModal<QMessageBox>([suffix](QMessageBox* warning) {
                    SaveShot(*warning, "BandChange-2-warning" + suffix);
                    warning->button(QMessageBox::Cancel)->click();
                });
                save->button(QMessageBox::No)->click();
            });
            QVERIFY(!FileChangeBand(env, 0));

            const std::tuple<const char*, QString, Icon> messages[] = {
                {"Message-2tone-range", f.env.texts.T(txt::kTwoToneOutOfRange).arg("288.0", "3106.0"), Icon::Warning},
                {"Message-backup-folder", f.env.texts.T(txt::kBackupFolderNoOpener).arg("/home/user/.local/share/PQ_604ZND/backups"),
                 Icon::Information},
                {"Message-pdf-saved", f.env.texts.T(txt::kPdfWritten).arg("/home/user/Documents/cfg.pdf"), Icon::Information},
            };
            for (const auto& [name, text, icon] : messages) {
                const QString shot = QString::fromLatin1(name) + suffix;
                WhenModal<QMessageBox>([shot](QMessageBox* box) {
                    SaveShot(*box, shot);
                    box->accept();
                });
                prompt.Message(text.toStdString(), icon);
            }
        }
        UseQtTranslations(1);
    }

    // With the shipped language files every caption is found and each dialog fits a
    // 1366x768 screen; with PQ_SCREENSHOT_DIR set the dialogs are also saved as pictures.
    void shippedTextsFitTheScreen() {
        for (int lang : {1, 2}) {
            DialogFixture f;
            ShippedTexts shipped;
            shipped.Use(f.env, f.settings, lang);
            const QString suffix = lang == 2 ? "-zh" : "-en";
            FrmLanguage language(f.env, [] {});
            FrmModel model(f.env, [](int) {});
            FrmAbout about(f.env);
            FrmEMG identity(f.env);
            identity.ShowByData(IdentityRecord{});
            for (KitDialog* d : std::initializer_list<KitDialog*>{&language, &model, &about, &identity}) {
                QVERIFY2(!d->windowTitle().isEmpty(), qPrintable(d->objectName()));
                const QSize size = d->sizeHint().expandedTo(d->minimumSizeHint());
                QVERIFY2(size.width() <= 1366 && size.height() <= 700, qPrintable(d->objectName()));
                SaveShot(*d, d->objectName() + suffix);
            }
        }
    }

    // The identity record is shown, not typed into: its fields are read-only and look it,
    // with the window's background instead of a writing surface.
    void identityFieldsLookReadOnly() {
        DialogFixture f;
        FrmEMG d(f.env);
        d.ShowByData(IdentityRecord{});
        std::vector<QWidget*> fields{d.Text1_4};
        for (QLineEdit* e : d.Text1)
            if (e) fields.push_back(e);
        QCOMPARE(fields.size(), std::size_t(12));
        for (QWidget* w : fields) {
            QVERIFY(w->property("readOnly").toBool());
            QCOMPARE(w->palette().color(QPalette::Base), d.palette().color(QPalette::Window));
        }
    }

    // A dialog opens with the focus on its first control that takes input: not a list with
    // nothing to choose, a tab bar or a box that is only shown.
    void firstFocusIsTheFirstInput() {
        DialogFixture f;
        IdentityRecord identity;
        QStringList ports{"/dev/ttyUSB0"};
        PortCatalog catalog([&] { return ports; });
        auto check = [](KitDialog& d, const char* expected) {
            d.show();
            QApplication::setActiveWindow(&d);
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QWidget* w = QApplication::focusWidget();
            QVERIFY2(w, qPrintable(d.objectName()));
            const auto* list = qobject_cast<const QComboBox*>(w);
            const auto* box = qobject_cast<const QLineEdit*>(w);
            QVERIFY2(!(list && list->count() < 2) && !(box && box->isReadOnly()) && !qobject_cast<QTabBar*>(w),
                     qPrintable(d.objectName() + ": " + w->objectName()));
            if (expected) QCOMPARE(w->objectName(), QString(expected));
            d.hide();
        };
        { FrmComSet d(f.env, catalog, nullptr); check(d, "TextDevice"); }  // a single port: nothing to choose
        { Frm2Tone d(f.env); check(d, "MSHFlexGrid1"); }
        { FrmEMG d(f.env); d.ShowByData(identity); check(d, "CommandClose"); }
        { FrmModel d(f.env, [](int) {}); check(d, "Combo1(1)"); }
        { FrmLanguage d(f.env, [] {}); check(d, "Combo1"); }
        { Frm5Tone d(f.env); check(d, "Text2"); }
        { FrmCommuBook d(f.env); check(d, nullptr); }
        { FrmPrintList d(f.env, nullptr, identity); check(d, nullptr); }
        ports << "/dev/ttyUSB1";
        { FrmComSet d(f.env, catalog, nullptr); check(d, "Combo1"); }
    }

    void aboutBox() {
        DialogFixture f;
        FakePrompt& prompt = f.prompt;
        FrmAbout d(f.env);
        QCOMPARE(d.lblTitle->text(), QString("PQ_604ZND"));
        QCOMPARE(d.lblVersion->text(), QString("E2200 1.0.0"));
        QCOMPARE(d.lblDisclaimer->text(), QString("E2100"));
        QCOMPARE(d.lblDescription->text(), QString("E2101"));
        d.cmdSysInfo->click();
        QCOMPARE(prompt.asked.size(), std::size_t(1));
        const QString expected = SystemInfoText().isEmpty() ? QStringLiteral("此时系统信息不可用") : SystemInfoText();
        QCOMPARE(QString::fromStdString(prompt.asked[0].text), expected);
    }
};

QTEST_MAIN(SettingsDialogsTest)
#include "settings_dialogs.moc"
