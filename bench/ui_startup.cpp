// Start-up time: from the start routine (settings files, language texts, new configuration)
// to a main window shown and painted, in demo mode against the build folder's data files.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ui/frm_main.h"
#include "app/main/program.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QElapsedTimer total;
    total.start();
    QApplication app(argc, argv);
    const double appMs = total.nsecsElapsed() / 1e6;
    QTemporaryDir dir;
    pq::ProgramOptions o;
    o.demoFile = dir.filePath(QStringLiteral("radio.bin"));
    o.programDir = QCoreApplication::applicationDirPath() + QStringLiteral("/..");

    std::vector<double> ms;
    for (int run = 0; run < 10; ++run) {
        QElapsedTimer t;
        t.start();
        pq::Program p(o);
        p.Window().show();
        QElapsedTimer limit;
        limit.start();
        while (!(p.Window().windowHandle() && p.Window().windowHandle()->isExposed())) {
            if (limit.elapsed() > 5000) return 1;
            app.processEvents(QEventLoop::AllEvents, 5);
        }
        app.processEvents();  // the first paint
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (run == 0) std::printf("first start incl. QApplication: %.1f ms (QApplication %.1f ms)\n", appMs + ms[0], appMs);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("start routine to shown main window, 10 runs: min %.1f ms  median %.1f ms  max %.1f ms  (target < 300 ms)\n",
                ms.front(), ms[ms.size() / 2], ms.back());
    return 0;
}
