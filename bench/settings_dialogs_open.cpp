// Open time of the function options, scan and alert dialogs on a full configuration (every
// list they fill at its longest), with the shipped English texts: built hidden, as the
// printed report does, and built and shown.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "gui/dialog_fixture.h"
#include "gui/full_settings.h"
#include "base/app_paths.h"
#include "lang/language_text.h"
#include "ui/dialogs/frm_alert.h"
#include "ui/dialogs/frm_option.h"
#include "ui/dialogs/frm_scan.h"

using namespace pq;

namespace {

void Measure(QApplication& app, const char* name, bool shown, const std::function<KitDialog*()>& open) {
    std::vector<double> ms;
    for (int run = 0; run < 40; ++run) {
        QElapsedTimer t;
        t.start();
        KitDialog* d = open();
        if (shown) {
            d->show();
            app.processEvents();  // lays out and paints
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
        delete d;
        app.processEvents();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("  %-10s %-6s min %7.3f ms  median %7.3f ms  max %7.3f ms\n", name, shown ? "shown" : "hidden", ms.front(),
                ms[ms.size() / 2], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::DialogFixture f;
    AppPaths paths(PQ_BINARY_DIR, PQ_BINARY_DIR);
    LanguageTexts texts(paths, f.settings);
    f.env.texts.other = [&](int key) { return texts.LanguageText(key); };
    f.env.texts.section = [&](const std::string& s, const std::string& k) { return texts.SectionText(s, k); };
    f.doc.Replace([](ConfigDocument& d) {
        test::FillFunctionSettings(d.Working);
        return true;
    });
    std::printf("Dialog open time, full configuration, shipped English texts, 40 runs each (target well under 50 ms):\n");
    for (bool shown : {false, true}) {
        Measure(app, "FrmOption", shown, [&] { return new FrmOption(f.env); });
        Measure(app, "FrmScan", shown, [&] { return new FrmScan(f.env); });
        Measure(app, "FrmAlert", shown, [&] { return new FrmAlert(f.env); });
    }
    return 0;
}
