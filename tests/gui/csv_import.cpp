// File > Import Channels and Export Channels in the main window: the preview of every row,
// the rows that can be imported going in as one undo step while refused ones stay out, the
// numbering choices for files that count from 0, the export's VFO choice; screenshots of
// both dialogs in both languages.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <fstream>

#include "base/atomic_file.h"
#include "lang/text_keys.h"
#include "main_fixture.h"
#include "modal.h"
#include "shots.h"
#include "support/chirp_csv_sample.h"
#include "support/test_paths.h"
#include "ui/dialogs/frm_csv_import.h"

using namespace pq;
using namespace pq::test;

namespace {

// Row 2 replaces an existing channel. Row 5 is a new channel. Row 6 has a frequency off the
// radio's raster and is adjusted to 146.52000 MHz.
const char* kGoodFile =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq\r\n"
    "2,REPLACE,146.0,+,0.6,Tone,88.5\r\n"
    "5,NEW,147.0,,,,\r\n"
    "6,RASTER,146.523,,,,\r\n";

// Semicolon-separated file. Location 2 is valid, location 3 fails on its name, frequency and mode,
// and location 300 is outside channels 1 to 199.
const char* kBadFile =
    "Location;Name;Frequency;Mode;TStep\r\n"
    "2;OK;146.0;FM;5\r\n"
    "3;Far~;abc;AM;7\r\n"
    "300;X;145.0;;\r\n";

// Numbers from 0, so row 0 needs renumbering or the VFO choice before it can be imported.
const char* kFromZero = "Location,Name,Frequency\r\n0,FIRST,145.0\r\n1,SECOND,145.1\r\n";

// The tree's line of one file row: its cells.
QStringList Line(const FrmCsvImport* d, int index) {
    QStringList cells;
    const QTreeWidgetItem* item = d->TreeRows->topLevelItem(index);
    // The loop stops at once when there is no item at that index, giving an empty list rather than
    // a crash.
    for (int c = 0; item && c < d->TreeRows->columnCount(); ++c) cells << item->text(c);
    return cells;
}

}  // namespace

class CsvImportTest : public QObject {
    Q_OBJECT

private slots:
    void importIsPreviewedThenOneUndoStep() {
        MainFixture f;
        ShippedTexts shipped;
        // Language 1's shipped texts make the labels comparable with the English sentences below.
        shipped.Use(f.ctx, f.settings, 1);
        f.AddChannel(1, "014500000");
        f.AddChannel(2, "014510000", [](ChannelRecord& ch) {
            ch.Name.Assign("OLD");
            ch.SignalType = 1;  // no column in the file: kept
        });
        const ChannelTable before = f.Channels();
        FrmMain w(f.ctx);
        w.show();
        // The fake prompt answers the open-file dialog with the written file.
        f.prompt.files = {WriteFile(TempDir("csv-import") / "list.csv", kGoodFile).string()};

        QString summary, heading, ok;
        QList<QStringList> lines;
        bool okEnabled = false;
        int countDuringPreview = -1;
        // The callback is registered before the action is triggered. It reads the preview, records
        // the channel count while the dialog is still open, and clicks OK.
        WhenModal<FrmCsvImport>([&](FrmCsvImport* d) {
            summary = d->LabelSummary->text();
            heading = d->LabelList->text();
            for (int i = 0; i < d->TreeRows->topLevelItemCount(); ++i) lines << Line(d, i);
            ok = d->CommandOK->text();
            okEnabled = d->CommandOK->isEnabled();
            countDuringPreview = f.Channels().Count;
            d->CommandOK->click();
        });
        w.Action("mnuFileImportCsv")->trigger();
        // Three rows: two new (5 and 6), one replaced (2), and one of them (6) adjusted to fit the
        // radio.
        QCOMPARE(summary, QString("list.csv: 3 channel rows. Can be imported: 3 (new channels: 2, replaced: 1, deleted: "
                                  "0; with values changed to fit the radio: 1). Refused: 0."));
        QVERIFY2(heading.startsWith("Every row can be imported"), qPrintable(heading));
        QCOMPARE(ok, QString("Import Rows (3)"));
        QVERIFY(okEnabled);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], (QStringList{"2", "2", "REPLACE", "146.0", "Imported", ""}));
        QCOMPARE(lines[2].mid(0, 5), (QStringList{"4", "6", "RASTER", "146.523", "Adjusted"}));
        QCOMPARE(lines[2][5], QString("Frequency 146.523 is off the radio's 5 / 6.25 kHz raster: 146.52000 MHz is stored."));
        QCOMPARE(countDuringPreview, int(before.Count));  // nothing changed before OK

        const ChannelTable& after = f.Channels();
        // The VFO plus channels 1, 2, 5 and 6.
        QCOMPARE(int(after.Count), 5);  // the VFO, 1, 2, 5, 6
        const ChannelRecord& two = after.Records[FindChannel(after, 2)];
        QCOMPARE(TrimFixed(two.Name), std::string("REPLACE"));
        // The file's Duplex "+" is stored as shift direction 2.
        QCOMPARE(int(two.ShiftDir), 2);
        QCOMPARE(int(two.SignalType), 1);
        // The frequency is stored as nine digits in 10 Hz units: 146.52 MHz is 146,520,000 Hz,
        // which is 14,652,000 and padded to "014652000".
        QCOMPARE(TrimFixed(after.Records[FindChannel(after, 6)].RxFreq), std::string("014652000"));
        QVERIFY(ChannelExists(after, 5));
        QVERIFY(w.MSFlexGrid0->model()->index(4, 1).data().toString().startsWith("147"));

        QVERIFY(f.doc.CanUndo());
        QCOMPARE(f.doc.UndoName().key, int(txt::kStepImportChannels));
        f.doc.Undo();
        QVERIFY(!f.doc.CanUndo());
        QCOMPARE(f.Channels().Count, before.Count);
        // After Undo, the first Count records equal the ones from before the import.
        QVERIFY(std::equal(before.Records.begin(), before.Records.begin() + before.Count, f.Channels().Records.begin()));
    }

    // Refused rows are listed with their reasons and stay out; the others import. Cancel
    // changes nothing.
    void refusedRowsStayOutAndTheOthersImport() {
        MainFixture f;
        ShippedTexts shipped;
        shipped.Use(f.ctx, f.settings, 1);
        f.AddChannel(2, "014510000");
        const Configuration before = f.doc.Working();
        FrmMain w(f.ctx);
        const std::string file = WriteFile(TempDir("csv-bad") / "bad.csv", kBadFile).string();

        f.prompt.files = {file};
        // The first pass cancels the preview: no undo step is made and the records are identical.
        WhenModal<FrmCsvImport>([&](FrmCsvImport* d) { d->CommandCancel->click(); });
        w.Action("mnuFileImportCsv")->trigger();
        QVERIFY(!f.doc.CanUndo());
        QVERIFY(f.doc.Working().Channels.Records == before.Channels.Records);

        QList<QStringList> lines;
        QString heading, ok;
        f.prompt.files = {file};
        WhenModal<FrmCsvImport>([&](FrmCsvImport* d) {
            for (int i = 0; i < d->TreeRows->topLevelItemCount(); ++i) lines << Line(d, i);
            heading = d->LabelList->text();
            ok = d->CommandOK->text();
            d->CommandOK->click();
        });
        w.Action("mnuFileImportCsv")->trigger();
        QCOMPARE(heading, QString("Refused rows stay out (2); the other rows can be imported as one step that Undo "
                                  "takes back."));
        QCOMPARE(ok, QString("Import Rows (1)"));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].mid(0, 5), (QStringList{"2", "2", "OK", "146.0", "Imported"}));
        // Each failing column gives its own reason on a separate line, naming the column and its
        // number.
        QCOMPARE(lines[1].mid(0, 5), (QStringList{"3", "3", "Far~", "abc", "Refused"}));
        QCOMPARE(lines[1][5].split('\n'),
                 (QStringList{"Name (column 2): \"Far~\" holds a character a channel name cannot have (accepted: "
                              "printable characters other than \\ and ~)",
                              "Frequency (column 3): \"abc\" is not a frequency (accepted: MHz, such as 146.520000)",
                              "Mode (column 4): \"AM\" is a mode this radio cannot use (accepted: FM, NFM)"}));
        // Location 300 fits no channel, so the location cell of the preview is left blank.
        QCOMPARE(lines[2].mid(0, 5), (QStringList{"4", "", "X", "145.0", "Refused"}));
        QCOMPARE(lines[2][5], QString("Location (column 1): \"300\" is not a channel of this radio (accepted: 1 to 199)"));

        QVERIFY(f.doc.CanUndo());
        const ChannelTable& after = f.Channels();
        // The count does not change because the one imported row replaced the existing channel 2.
        QCOMPARE(int(after.Count), int(before.Channels.Count));
        QCOMPARE(TrimFixed(after.Records[FindChannel(after, 2)].Name), std::string("OK"));
        QVERIFY(!ChannelExists(after, 3));
    }

    // A file that numbers from 0: the preview refuses row 0 until the rows are numbered
    // from a channel, or Location 0 is taken as the VFO; with nothing importable, Import is off.
    void aFileFromZeroCanBeRenumberedInThePreview() {
        DialogFixture f;
        ShippedTexts shipped;
        shipped.Use(f.env, f.settings, 1);
        // Built directly from a file name and its text, so no file dialog is involved.
        FrmCsvImport d(f.env, nullptr, "zero.csv", kFromZero);
        QCOMPARE(d.Import().refused, 1);
        QVERIFY(d.Import().locationZero);
        QVERIFY(Line(&d, 0)[5].contains("number them from a channel with the choice above"));
        // OK stays enabled because row 1 can be imported even while row 0 is refused.
        QVERIFY(d.CommandOK->isEnabled());
        QVERIFY(!d.TextFirst->isEnabled());

        d.CheckRenumber->setChecked(true);
        QVERIFY(d.TextFirst->isEnabled());
        QCOMPARE(d.Import().refused, 0);
        // Numbering from the box's starting value 1: location 0 becomes channel 1 and location 1
        // becomes channel 2.
        QCOMPARE(Line(&d, 0).mid(0, 3), (QStringList{"2", "1", "FIRST"}));
        QCOMPARE(Line(&d, 1).mid(0, 3), (QStringList{"3", "2", "SECOND"}));
        d.TextFirst->clear();
        QTest::keyClicks(d.TextFirst, "198x");  // the box takes digits only
        QCOMPARE(d.TextFirst->text(), QString("198"));
        // Starting at 198 puts the second row on 199, the last channel. Starting at 199 would put
        // it on 200, which is refused.
        QCOMPARE(Line(&d, 1)[1], QString("199"));
        d.TextFirst->clear();
        QTest::keyClicks(d.TextFirst, "199");
        QCOMPARE(d.Import().refused, 1);
        QVERIFY(Line(&d, 1)[5].contains("would be channel 200"));

        d.CheckRenumber->setChecked(false);
        // With renumbering off and the VFO choice on, location 0 goes to the VFO.
        d.CheckVfo->setChecked(true);
        QCOMPARE(d.Import().refused, 0);
        QCOMPARE(Line(&d, 0)[1], QString("VFO"));
        d.CommandOK->click();
        QCOMPARE(TrimFixed(f.doc.Working().Channels.Records[FindChannel(f.doc.Working().Channels, VfoChannelNo)].Name),
                 std::string("FIRST"));

        // With no importable row, OK is disabled. A file without a Location column is also
        // reported in the list heading.
        FrmCsvImport none(f.env, nullptr, "none.csv", "Location,Frequency\r\n300,145.0\r\n");
        QVERIFY(!none.CommandOK->isEnabled());
        QCOMPARE(none.LabelList->text(), QString("No row of this file can be imported."));
        FrmCsvImport broken(f.env, nullptr, "broken.csv", "Name\r\nA\r\n");
        QVERIFY(!broken.CommandOK->isEnabled());
        QVERIFY(broken.LabelList->text().contains("The file has no Location column."));
    }

    void exportAsksAboutTheVfoThenWritesACsvFile() {
        MainFixture f;
        f.AddChannel(3, "014500000", [](ChannelRecord& ch) { ch.Name.Assign("THREE"); });
        FrmMain w(f.ctx);
        const std::filesystem::path dir = TempDir("csv-export");

        f.prompt.files = {(dir / "cancelled").string()};
        WhenModal<FrmCsvExport>([](FrmCsvExport* d) { d->CommandCancel->click(); });
        w.Action("mnuFileExportCsv")->trigger();
        // The queued file answer is still unused, so Cancel opened no file dialog.
        QCOMPARE(f.prompt.files.size(), std::size_t(1));  // no file dialog after Cancel

        f.prompt.files = {(dir / "channels").string()};
        WhenModal<FrmCsvExport>([](FrmCsvExport* d) {
            QVERIFY(!d->CheckVfo->isChecked());
            d->CommandOK->click();
        });
        w.Action("mnuFileExportCsv")->trigger();
        QVERIFY(f.prompt.asked.empty());
        // ".csv" is added to "channels"; the later "with-vfo.csv" already has the extension.
        std::string csv = ReadFile(dir / "channels.csv");
        QCOMPARE(csv, ChannelsToCsv(f.Channels(), f.settings));
        QVERIFY(csv.find("\r\n3,THREE,145.000000,") != std::string::npos);
        // Without the VFO choice, no line starts with location 0.
        QVERIFY(csv.find("\r\n0,") == std::string::npos);

        f.prompt.files = {(dir / "with-vfo.csv").string()};
        WhenModal<FrmCsvExport>([](FrmCsvExport* d) {
            d->CheckVfo->setChecked(true);
            d->CommandOK->click();
        });
        w.Action("mnuFileExportCsv")->trigger();
        csv = ReadFile(dir / "with-vfo.csv");
        QCOMPARE(csv, ChannelsToCsv(f.Channels(), f.settings, {.withVfo = true}));
        QVERIFY(csv.find("\r\n0,") != std::string::npos);

        // The parent directory is missing, so the write fails and one warning is shown.
        f.prompt.files = {(dir / "missing" / "x.csv").string()};
        WhenModal<FrmCsvExport>([](FrmCsvExport* d) { d->CommandOK->click(); });
        w.Action("mnuFileExportCsv")->trigger();
        QCOMPARE(f.prompt.asked.size(), std::size_t(1));
        QCOMPARE(f.prompt.asked[0].icon, Icon::Warning);
    }

    void dialogsFitTheScreenInBothLanguages() {
        // For both languages, each dialog must fit 1366 × 700 and its label and button must fit
        // their widths. A screenshot is saved with an -en or -zh suffix.
        for (int lang : {1, 2}) {
            DialogFixture f;
            ShippedTexts shipped;
            shipped.Use(f.env, f.settings, lang);
            const QString suffix = lang == 2 ? "-zh" : "-en";
            struct Shot {
                const char* name;
                const char* file;
            };
            for (const Shot& s : {Shot{"rows", kChirpWrittenCsv}, Shot{"from-zero", kFromZero}}) {
                FrmCsvImport d(f.env, nullptr, "/home/user/channels.csv", s.file);
                QVERIFY(!d.windowTitle().isEmpty());
                d.show();
                // The short wait lets the shown dialog lay out before its sizes are read.
                QTest::qWait(20);
                QVERIFY2(d.width() <= 1366 && d.height() <= 700, qPrintable(QString("%1x%2").arg(d.width()).arg(d.height())));
                QVERIFY(d.LabelSummary->sizeHint().width() <= d.width());
                QVERIFY(d.CommandOK->sizeHint().width() <= d.CommandOK->width());
                SaveShot(d, QString("FrmCsvImport-%1").arg(s.name) + suffix);
            }
            FrmCsvExport e(f.env, nullptr);
            e.show();
            QTest::qWait(20);
            QVERIFY(e.width() <= 1366 && e.height() <= 700);
            QVERIFY(e.CheckVfo->sizeHint().width() <= e.width());
            SaveShot(e, "FrmCsvExport" + suffix);
        }
    }
};

QTEST_MAIN(CsvImportTest)
#include "csv_import.moc"
