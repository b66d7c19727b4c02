// Every command that saves a file of its own kind adds the extension to a bare name, and
// asks before replacing the file that name becomes: the book export, the channel export,
// the test data and the report as PDF (the data file pair is a core test).
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "dialog_fixture.h"
#include "modal.h"
#include "factory/gui/frm_test_data.h"
#include "model/identity.h"
#include "print/frm_print_list.h"
#include "support/test_paths.h"
#include "ui/dialogs/frm_commu_book.h"
#include "ui/dialogs/frm_csv_import.h"

using namespace pq;
using namespace pq::test;

namespace {

struct SaveCase {
    const char* name;
    const char* extension;
    std::function<void(DialogFixture&)> save;  // runs the command's save dialog
};

}  // namespace

class SaveDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void bareNamesAskBeforeReplacingTheFileTheyBecome() {
        const SaveCase cases[] = {
            {"book export", ".cb", [](DialogFixture& f) {
                 FrmCommuBook d(f.env);
                 d.CommandOutput->click();
             }},
            {"channel export", ".csv", [](DialogFixture& f) {
                 WhenModal<FrmCsvExport>([](FrmCsvExport* d) { d->CommandOK->click(); });
                 ExportChannels(f.env, nullptr);
             }},
            {"test data", ".ted", [](DialogFixture& f) {
                 FrmTestData d(f.env);
                 d.Command1[1]->click();
             }},
            {"report", ".pdf", [](DialogFixture& f) {
                 IdentityRecord identity;
                 FrmPrintList d(f.env, nullptr, identity);
                 d.Check1[int(ReportSection::EmbeddedMessage)]->setChecked(true);
                 d.CommandPdf->click();
             }},
        };
        for (const SaveCase& c : cases) {
            const auto dir = TempDir(std::string("save-dialog-") + (c.extension + 1));
            const auto file = dir / (std::string("old") + c.extension);
            WriteFile(file, "kept");
            for (Answer answer : {Answer::Cancel, Answer::Ok}) {
                DialogFixture f;
                f.prompt.files = {(dir / "old").string()};
                f.prompt.answers = {answer};
                c.save(f);
                QVERIFY2(!f.prompt.asked.empty(), c.name);
                QCOMPARE(f.prompt.asked[0].text, "\"old" + std::string(c.extension) + "\"file will be Overwrite,Continue?");
                QCOMPARE(f.prompt.asked[0].buttons, Buttons::OkCancel);
                QVERIFY2((ReadFile(file) == "kept") == (answer == Answer::Cancel), c.name);
                QVERIFY2(!std::filesystem::exists(dir / "old"), c.name);
            }
        }
    }
};

QTEST_MAIN(SaveDialogsTest)
#include "save_dialogs.moc"
