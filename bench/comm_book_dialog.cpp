// Time to open the communication book dialog with all 128 entries filled: building it,
// filling the grid and showing it with its first paint.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "gui/dialog_fixture.h"
#include "base/app_paths.h"
#include "lang/language_text.h"
#include "gui/full_settings.h"
#include "ui/dialogs/frm_commu_book.h"

using namespace pq;

int main(int argc, char** argv) {
    // The offscreen platform lets the dialogs be built and painted with no display; a platform
    // already chosen in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::DialogFixture f;
    // The book is filled once, before any timing, so all 30 dialogs open on the same full book.
    f.doc.Edit({0, {}}, ChangeScope::All(), [](Configuration& c) { test::FillCommBook(c); });
    auto measure = [&](const char* what) {
        std::vector<double> ms;
        for (int run = 0; run < 30; ++run) {
            QElapsedTimer t;
            // Each sample spans construction, show and the processed events; the dialog is
            // destroyed at the end of the loop pass, after its time is taken.
            t.start();
            FrmCommuBook d(f.env);
            d.show();
            app.processEvents();  // layout and first paint
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        // After sorting, front is the minimum, index 15 of 30 the median and back the maximum.
        std::sort(ms.begin(), ms.end());
        std::printf("FrmCommuBook open, 128 entries, 30 runs (build + fill + show + paint), %s:\n", what);
        std::printf("  min %.3f ms  median %.3f ms  max %.3f ms  (target well under 50 ms)\n", ms.front(),
                    ms[ms.size() / 2], ms.back());
    };
    measure("texts from memory");
    f.settings.LanguageId = 2;
    f.settings.LanguageFile = "\\language\\chinese.ini";
    AppPaths paths(PQ_BINARY_DIR, PQ_BINARY_DIR);
    LanguageTexts texts(paths, f.settings);
    // Only numbered-key lookups switch to the language file; texts is captured by reference and
    // lives until main returns, past the second measurement.
    f.env.texts.other = [&](int key) { return texts.LanguageText(key); };
    measure("texts from language/chinese.ini");
    return 0;
}
