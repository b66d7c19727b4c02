// Time of a full redraw of the main window's grids with all 200 channels and 100 FM
// entries in use.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/app_paths.h"
#include "gui/main_fixture.h"
#include "lang/language_text.h"

using namespace pq;

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::MainFixture f;
    // The previous channel table is cleared, so the 200 channels built here are the only ones.
    f.Setup([](Configuration& c) {
        c.Channels.Count = 0;
        for (int no = 1; no <= 200; ++no) {
            ChannelRecord ch = BlankChannel(static_cast<std::int16_t>(no));
            ch.InUse = 1;
            ch.RxFreq.Assign("014500000");
            ch.Name.Assign("CH" + std::to_string(no));
            // The field values cycle with the channel number: channel 52 gets shift 1, tone type
            // 1, CTCSS 1, DCS 52 and signal type 0.
            ch.ShiftDir = static_cast<std::int16_t>(no % 3);
            ch.OffsetFreq.Assign("000060000");
            ch.ToneAType = static_cast<std::int16_t>(1 + no % 2);
            ch.ToneACtcss = static_cast<std::int16_t>(no % 51);
            ch.ToneADcs = static_cast<std::int16_t>(no);
            ch.SignalType = static_cast<std::int16_t>(no % 4);
            AppendChannel(c.Channels, ch);
        }
        for (int i = 0; i < 100; ++i) {
            c.Record.Fm.Entries[i].InUse = 1;
            // The frequency text is "0" before 8800000 + 1000 i: entry 0 gives "08800000", entry
            // 99 "08899000".
            c.Record.Fm.Entries[i].Freq.Assign("0" + std::to_string(8800000 + i * 1000));
        }
    });
    auto measure = [&](const char* what) {
        // Each measurement builds its own window and shows it, processing events once before
        // timing, so its first layout and paint fall outside the samples.
        FrmMain w(f.ctx);
        w.resize(1200, 800);
        w.show();
        app.processEvents();
        std::vector<double> ms;
        for (int run = 0; run < 50; ++run) {
            QElapsedTimer t;
            t.start();
            w.ShowListByData();
            // Each sample covers ShowListByData and the events it causes, including the repaint of
            // the rows shown at 1200 by 800.
            app.processEvents();  // includes the repaint of the visible rows
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        std::printf("ShowListByData, 200 channels + 100 FM entries, 50 runs (incl. repaint), %s:\n", what);
        std::printf("  min %.3f ms  median %.3f ms  max %.3f ms  (target < 10 ms)\n", ms.front(), ms[ms.size() / 2],
                    ms.back());
    };
    measure("texts from memory");

    // The same with the shipped English language file behind every caption and cell text.
    AppPaths paths(PQ_BINARY_DIR, PQ_BINARY_DIR);
    LanguageTexts texts(paths, f.settings);
    // Only numbered-key lookups move to the file; the window built by the next measurement reads
    // them through texts, which lives until main returns.
    f.ctx.texts.other = [&](int key) { return texts.LanguageText(key); };
    measure("texts from language/english.ini");
    return 0;
}
