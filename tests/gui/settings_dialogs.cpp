// Language, model (band) and about dialogs, on their own and from the main window's menus.
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/gui/settings_dialogs.h"
#include "dialog_fixture.h"
#include "main_fixture.h"
#include "link/gui/frm_emg.h"
#include "modal.h"
#include "shots.h"
#include "ui/grid_model.h"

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
            QCOMPARE(d.Combo1->itemText(1), QString("E1502"));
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

    void modelDialog_data() {
        QTest::addColumn<int>("pick");
        QTest::addColumn<int>("answer");  // to the warning
        QTest::addColumn<int>("warnings");
        QTest::addColumn<int>("changes");
        QTest::addColumn<int>("bandAfter");
        QTest::newRow("same band: no warning") << 1 << int(Answer::Ok) << 0 << 0 << 1;
        QTest::newRow("new band confirmed") << 0 << int(Answer::Ok) << 1 << 1 << 0;
        QTest::newRow("new band cancelled") << 0 << int(Answer::Cancel) << 1 << 0 << 1;
    }
    void modelDialog() {
        QFETCH(int, pick);
        QFETCH(int, answer);
        QFETCH(int, warnings);
        QFETCH(int, changes);
        QFETCH(int, bandAfter);
        DialogFixture f;
        AppSettings& s = f.settings;
        FakePrompt& prompt = f.prompt;
        prompt.answers.push_back(Answer(answer));
        int changed = 0;
        FrmModel d(f.env, [&] { ++changed; });
        QCOMPARE(d.windowTitle(), QString("E2300"));
        QCOMPARE(d.Combo1[0]->currentText(), QString("PQ-604ZND"));
        QVERIFY(!d.Combo1[0]->isEnabled());
        QCOMPARE(d.Combo1[1]->currentText(), QString("136 - 174 MHz"));
        d.Combo1[1]->setCurrentIndex(pick);
        d.CommandOK->click();
        QCOMPARE(int(prompt.asked.size()), warnings);
        if (warnings) {
            QCOMPARE(prompt.asked[0].text, std::string("Frequency data will be cleared."));
            QCOMPARE(prompt.asked[0].title, std::string("Warning"));
            QCOMPARE(prompt.asked[0].icon, Icon::Warning);
        }
        QCOMPARE(changed, changes);
        QCOMPARE(int(s.BandIndex), bandAfter);
        QCOMPARE(s.BandName, std::string(kBandNames[bandAfter]));
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    void bandChangeFromTheMenu() {
        MainFixture f;
        f.AddChannel(5, "014500000");
        FrmMain w(f.ctx);
        w.show();
        QCOMPARE(w.Grid0Model()->Text(5, 1), QString("145.00000"));
        WhenModal<FrmModel>([](FrmModel* d) {
            d->Combo1[1]->setCurrentIndex(0);
            d->CommandOK->click();
        });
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
        QCOMPARE(f.prompt.Texts(), std::vector<std::string>{"Frequency data will be cleared."});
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
            FrmModel model(f.env, [] {});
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
