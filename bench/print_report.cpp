// Time to draw the whole printed report (200 channels, every section) into a PDF file, in
// English and Chinese: the hidden dialogs, the layout and the PDF writer together.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/app_paths.h"
#include "gui/dialog_fixture.h"
#include "gui/full_settings.h"
#include "lang/language_text.h"
#include "print/report.h"

using namespace pq;

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::DialogFixture f;
    // Every five-tone code gets length 5 and digits 20000 + n, e.g. entry 7 gets "20007", so the
    // report prints full code lists besides the filled function settings and book.
    f.doc.Edit({0, {}}, ChangeScope::All(), [](Configuration& c) {
        test::FillFunctionSettings(c);
        test::FillCommBook(c);
        for (int n = 0; n < FiveToneSettings::kCodeCount; ++n) {
            FiveToneCode& code = c.Record.FiveTone.CodeList[n];
            code.CodeLength = 5;
            code.CodeDigits.Assign(std::to_string(20000 + n));
        }
    });
    IdentityRecord identity;
    ResetIdentityRecord(identity, Today());
    AppPaths paths(PQ_BINARY_DIR, PQ_BINARY_DIR);
    // One file in the temporary folder is overwritten by every run and removed before exit.
    const QString file = QDir::temp().filePath(QStringLiteral("pq-bench-report.pdf"));

    for (int language : {1, 2}) {
        f.settings.LanguageId = static_cast<std::int16_t>(language);
        f.settings.LanguageFile = language == 2 ? "\\language\\chinese.ini" : "\\language\\english.ini";
        // A fresh LanguageTexts per language; both lookups below capture it by reference, so it
        // must stay alive through all seven runs of this loop pass.
        LanguageTexts texts(paths, f.settings);
        f.env.texts.other = [&](int key) { return texts.LanguageText(key); };
        f.env.texts.section = [&](const std::string& s, const std::string& k) { return texts.SectionText(s, k); };
        std::vector<double> ms;
        // Only the last run's outcome is kept; its page count and ok flag, and the file's size
        // after that run, are what gets printed.
        ReportOutcome last;
        for (int run = 0; run < 7; ++run) {
            QElapsedTimer t;
            t.start();
            last = WriteReportPdf(file, ReportJob{f.env, identity});
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        // Seven sorted samples put the median at index 3.
        std::sort(ms.begin(), ms.end());
        std::printf("Report to PDF, 200 channels, all sections, %s: %d pages, %lld bytes, %s\n",
                    language == 2 ? "Chinese" : "English", last.pages, static_cast<long long>(QFileInfo(file).size()),
                    last.ok ? "ok" : "FAILED");
        std::printf("  7 runs: min %.1f ms  median %.1f ms  max %.1f ms  (target under 1000 ms)\n", ms.front(),
                    ms[ms.size() / 2], ms.back());
    }
    // The file left by the last run of the second language is deleted here.
    QFile::remove(file);
    return 0;
}
