// File > Import channels and Export channels in the main window: the preview, the one undo
// step, a refused file changing nothing; screenshots of the preview in both languages.
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <fstream>

#include "base/atomic_file.h"
#include "lang/text_keys.h"
#include "main_fixture.h"
#include "modal.h"
#include "shots.h"
#include "support/test_paths.h"
#include "ui/dialogs/frm_csv_import.h"

using namespace pq;
using namespace pq::test;

namespace {

std::filesystem::path WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

std::string ReadText(const std::filesystem::path& file) {
    const auto bytes = ReadWholeFile(file).value_or(Bytes{});
    return std::string(bytes.begin(), bytes.end());
}

const char* kGoodFile =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq\r\n"
    "2,REPLACE,146.0,+,0.6,Tone,88.5\r\n"
    "5,NEW,147.0,,,,\r\n"
    "6,EDGE,180.0,,,,\r\n";

const char* kBadFile =
    "Location;Name;Frequency;Mode;TStep\r\n"
    "2;OK;146.0;FM;5\r\n"
    "3;Far~;abc;AM;7\r\n"
    "300;X;145.0;;\r\n";

}  // namespace

class CsvImportTest : public QObject {
    Q_OBJECT

private slots:
    void importIsPreviewedThenOneUndoStep() {
        MainFixture f;
        ShippedTexts shipped;
        shipped.Use(f.ctx, f.settings, 1);
        f.AddChannel(1, "014500000");
        f.AddChannel(2, "014510000", [](ChannelRecord& ch) { ch.Name.Assign("OLD"); });
        const ChannelTable before = f.Channels();
        FrmMain w(f.ctx);
        w.show();
        f.prompt.files = {WriteText(TempDir("csv-import") / "list.csv", kGoodFile).string()};

        QString summary, list;
        bool okEnabled = false, listShown = false;
        int countDuringPreview = -1;
        WhenModal<FrmCsvImport>([&](FrmCsvImport* d) {
            summary = d->LabelSummary->text();
            list = d->TextList->toPlainText();
            okEnabled = d->CommandOK->isEnabled();
            listShown = d->TextList->isVisible();
            countDuringPreview = f.Channels().Count;
            d->CommandOK->click();
        });
        w.Action("mnuFileImportCsv")->trigger();
        QCOMPARE(summary, QString("list.csv holds 3 rows: 2 new channels, 1 replaced, 0 deleted."));
        QVERIFY(okEnabled);
        QVERIFY(listShown);
        QVERIFY2(list.startsWith("Row 4 (channel 6): "), qPrintable(list));
        QCOMPARE(countDuringPreview, int(before.Count));  // nothing changed before OK

        const ChannelTable& after = f.Channels();
        QCOMPARE(int(after.Count), 5);  // the VFO, 1, 2, 5, 6
        const ChannelRecord& two = after.Records[FindChannel(after, 2)];
        QCOMPARE(TrimFixed(two.Name), std::string("REPLACE"));
        QCOMPARE(int(two.ShiftDir), 2);
        QCOMPARE(TrimFixed(after.Records[FindChannel(after, 6)].RxFreq), std::string("017400000"));
        QVERIFY(ChannelExists(after, 5));
        QVERIFY(w.MSFlexGrid0->model()->index(4, 1).data().toString().startsWith("147"));

        QVERIFY(f.doc.CanUndo());
        QCOMPARE(f.doc.UndoName().key, int(txt::kStepImportChannels));
        f.doc.Undo();
        QVERIFY(!f.doc.CanUndo());
        QCOMPARE(f.Channels().Count, before.Count);
        QVERIFY(std::equal(before.Records.begin(), before.Records.begin() + before.Count, f.Channels().Records.begin()));
    }

    void aFileWithProblemsChangesNothing() {
        MainFixture f;
        ShippedTexts shipped;
        shipped.Use(f.ctx, f.settings, 1);
        f.AddChannel(2, "014510000");
        const Configuration before = f.doc.Working();
        FrmMain w(f.ctx);
        f.prompt.files = {WriteText(TempDir("csv-bad") / "bad.csv", kBadFile).string()};

        QStringList lines;
        bool okEnabled = true;
        WhenModal<FrmCsvImport>([&](FrmCsvImport* d) {
            okEnabled = d->CommandOK->isEnabled();
            lines = d->TextList->toPlainText().split('\n');
            d->CommandOK->click();  // disabled: nothing
            d->CommandCancel->click();
        });
        w.Action("mnuFileImportCsv")->trigger();
        QVERIFY(!okEnabled);
        const QStringList expected = {
            "Row 3, column 2 (Name): \"Far~\" contains a character that is not allowed",
            "Row 3, column 3 (Frequency): \"abc\" contains a character that is not allowed",
            "Row 3, column 4 (Mode): \"AM\" is not one of: FM, NFM",
            "Row 3, column 5 (TStep): \"7\" is not one of: 5, 6.25, 10, 12.5, 25",
            "Row 4, column 1 (Location): \"300\" is not a location (0 for the VFO, 1 to 199 for channels)",
        };
        QCOMPARE(lines, expected);
        QVERIFY(!f.doc.CanUndo());
        QVERIFY(f.doc.Working().Channels.Count == before.Channels.Count);
        QVERIFY(f.doc.Working().Channels.Records == before.Channels.Records);
    }

    void exportWritesEveryChannelAndACsvName() {
        MainFixture f;
        f.AddChannel(3, "014500000", [](ChannelRecord& ch) { ch.Name.Assign("THREE"); });
        FrmMain w(f.ctx);
        const std::filesystem::path dir = TempDir("csv-export");
        f.prompt.files = {(dir / "channels").string()};
        w.Action("mnuFileExportCsv")->trigger();
        QVERIFY(f.prompt.asked.empty());
        const std::string csv = ReadText(dir / "channels.csv");
        QCOMPARE(csv, ChannelsToCsv(f.Channels(), f.settings));
        QVERIFY(csv.find("\r\n3,THREE,145.000000,") != std::string::npos);

        f.prompt.files = {(dir / "missing" / "x.csv").string()};
        w.Action("mnuFileExportCsv")->trigger();
        QCOMPARE(f.prompt.asked.size(), std::size_t(1));
        QCOMPARE(f.prompt.asked[0].icon, Icon::Warning);
    }

    void previewFitsTheScreenInBothLanguages() {
        for (int lang : {1, 2}) {
            DialogFixture f;
            ShippedTexts shipped;
            shipped.Use(f.env, f.settings, lang);
            const ChannelEditEnv edit{f.settings, f.flags, f.prompt, f.env.texts.other};
            const QString suffix = lang == 2 ? "-zh" : "-en";
            struct Shot {
                const char* name;
                const char* file;
            };
            for (const Shot& s : {Shot{"problems", kBadFile}, Shot{"notes", kGoodFile}}) {
                FrmCsvImport d(f.env, nullptr, "/home/user/channels.csv", ReadChannelCsv(s.file, f.doc.Working(), edit));
                QVERIFY(!d.windowTitle().isEmpty());
                d.show();
                QTest::qWait(20);
                QVERIFY2(d.width() <= 1366 && d.height() <= 700, qPrintable(QString("%1x%2").arg(d.width()).arg(d.height())));
                QVERIFY(d.LabelSummary->sizeHint().width() <= d.width());
                SaveShot(d, QString("FrmCsvImport-%1").arg(s.name) + suffix);
            }
        }
    }
};

QTEST_MAIN(CsvImportTest)
#include "csv_import.moc"
