// Channel editing on a full table: the time to open the channel edit dialog, and the time to
// paste rows of spreadsheet text onto the channel grid (one undo step, grid redrawn).
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/app_paths.h"
#include "bench_common.h"
#include "gui/main_fixture.h"
#include "lang/language_text.h"
#include "ui/channel_grid_edit.h"
#include "ui/dialogs/frm_ch_edit.h"
#include "ui/grid_model.h"

using namespace pq;

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::MainFixture f;
    f.flags.Dtmf = f.flags.TwoTone = f.flags.FiveTone = 1;
    AppPaths paths(PQ_BINARY_DIR, PQ_BINARY_DIR);
    LanguageTexts texts(paths, f.settings);
    f.ctx.texts.other = [&](int key) { return texts.LanguageText(key); };
    f.Setup([](Configuration& c) { bench::FillChannels(c.Channels); });

    FrmMain w(f.ctx);
    w.resize(1200, 800);
    w.show();
    app.processEvents();

    std::vector<double> open;
    for (int run = 0; run < 30; ++run) {
        QElapsedTimer t;
        t.start();
        FrmCHEdit d(f.ctx, &w, 1 + run * 6);
        d.show();
        app.processEvents();  // laid out and painted
        open.push_back(t.nsecsElapsed() / 1e6);
    }
    bench::PrintRuns("FrmCHEdit opened and shown on a table of 200 channels", open, "well under 50 ms");

    // Spreadsheet text of every row the grid takes (199: the VFO row is not pasted onto),
    // each cell different from what the table holds.
    std::string text;
    for (int no = 1; no < VfoChannelNo; ++no)
        text += std::to_string(146 + (no % 20) / 10.0).substr(0, 5) + "\t\tP" + std::to_string(no) + "\t12.5KHz\t12.5K\t" +
                (no % 2 ? "88.5" : "D023N") + "\tOff\tOff\n";
    QApplication::clipboard()->setText(QString::fromStdString(text));
    std::vector<double> paste;
    for (int run = 0; run < 20; ++run) {
        w.MSFlexGrid0->setCurrentIndex(w.Grid0Model()->index(0, 1));
        QElapsedTimer t;
        t.start();
        w.ChannelEditing().Paste();
        app.processEvents();  // the grid redrawn
        paste.push_back(t.nsecsElapsed() / 1e6);
        if (!f.doc.CanUndo() || f.prompt.asked.size()) {
            std::printf("paste failed: %s\n", f.prompt.asked.empty() ? "nothing stored" : f.prompt.asked[0].text.c_str());
            return 1;
        }
        f.doc.Undo();
        app.processEvents();
    }
    bench::PrintRuns("Paste of 199 rows x 8 columns of spreadsheet text (one undo step, grid redrawn)", paste,
          "well under 100 ms for 200 rows");

    // The same text without the window: reading, checking and resolving the rows, and
    // storing them into a copy of the configuration.
    std::vector<double> core;
    const ChannelEditEnv env{f.settings, f.flags, f.prompt, f.ctx.texts.other};
    for (int run = 0; run < 20; ++run) {
        Configuration c = f.doc.Working();
        QElapsedTimer t;
        t.start();
        std::vector<RowsProblem> problems;
        const auto rows = ReadPastedRows(text, 1, 1, env.text, problems);
        const auto stores = ResolveRowEdits(c, rows, MakeChannelChoices(c, f.flags), env, problems);
        ApplyChannelStores(c, stores);
        core.push_back(t.nsecsElapsed() / 1e6);
    }
    bench::PrintRuns("  of which reading, checking, resolving and storing the rows", core, "-");
    return 0;
}
