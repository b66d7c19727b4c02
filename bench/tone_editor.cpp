// Time to open the 5-Tone editor with all 100 list entries in use (a mix of plain, message,
// ANI and PTT-ID codes), from construction to the first paint.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/dialog_fixture.h"
#include "base/app_paths.h"
#include "lang/language_text.h"
#include "ui/dialogs/frm_5tone.h"

using namespace pq;

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // Each call first replaces the fixture's document with one whose every five-tone list entry is
    // in use, then times 30 openings on it.
    auto measure = [&](test::DialogFixture& f, const char* what) {
        f.doc.Replace([](ConfigDocument& d) {
            FiveToneSettings& s = d.Working.Record.FiveTone;
            s.IdCode.Assign("11223");
            for (int n = 0; n < FiveToneSettings::kCodeCount; ++n) {
                // The code shape cycles every four entries: n % 4 of 0, 1 and 2 take these
                // strings, 3 takes the empty one, replaced below by "12" and 38 threes, 40 digits.
                static const char* kinds[4] = {"E1E2345E4142434445", "12345D1E2E3", "E61E2E3", ""};
                std::string code = kinds[n % 4];
                if (code.empty()) code = "12" + std::string(38, '3');
                FiveToneCode& e = s.CodeList[n];
                e.EmptyFlag = 0;
                e.CodeDigits.Assign(code);
                // CodeLength follows the string, so the lengths cycle 18, 11, 7 and 40.
                e.CodeLength = static_cast<std::uint8_t>(code.size());
                // The standard cycles 0 to 13, so entry 15 gets 1.
                e.CodeStandard = static_cast<std::uint8_t>(n % 14);
                e.CodeName.Assign("N" + std::to_string(n));
            }
            return true;
        });
        std::vector<double> construct, shown;
        for (int run = 0; run < 30; ++run) {
            QElapsedTimer t;
            t.start();
            Frm5Tone d(f.env);
            // Both samples share one start, so the shown time includes construction as well as
            // layout and first paint.
            construct.push_back(t.nsecsElapsed() / 1e6);
            d.show();
            app.processEvents();  // layout and first paint
            shown.push_back(t.nsecsElapsed() / 1e6);
        }
        // Sorting is done in place on the vector passed in.
        auto report = [](const char* label, std::vector<double>& ms) {
            std::sort(ms.begin(), ms.end());
            std::printf("  %-22s min %.2f ms  median %.2f ms  max %.2f ms\n", label, ms.front(), ms[ms.size() / 2],
                        ms.back());
        };
        std::printf("Frm5Tone open, 100 list entries in use, 30 runs, %s (target well under 50 ms):\n", what);
        report("constructed:", construct);
        report("shown and painted:", shown);
    };

    test::DialogFixture fake;
    measure(fake, "fake texts");
    // The same with the shipped English language file behind every text.
    test::DialogFixture shipped;
    AppPaths paths(PQ_BINARY_DIR, PQ_BINARY_DIR);
    LanguageTexts texts(paths, shipped.settings);
    // texts is captured by reference and lives until main returns, covering the second
    // measurement.
    shipped.env.texts.other = [&](int key) { return texts.LanguageText(key); };
    shipped.env.texts.section = [&](const std::string& s, const std::string& k) { return texts.SectionText(s, k); };
    measure(shipped, "texts from language/english.ini");
    return 0;
}
