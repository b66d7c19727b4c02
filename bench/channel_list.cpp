// The channel grid's list operations with a full channel list, each timed from the command
// to the repainted grid: sort all channels, insert a channel at 1, drag 50 rows from the
// top to the end, one keystroke in the find bar with the filter on. The shipped English
// language file supplies every text, as in the program.
#include <QApplication>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <functional>

#include "base/app_paths.h"
#include "bench_common.h"
#include "gui/main_fixture.h"
#include "lang/language_text.h"
#include "ui/channel_find_bar.h"
#include "ui/channel_list_commands.h"
#include "ui/grid_model.h"

using namespace pq;

namespace {

void Key(QWidget* w, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::MainFixture f;
    AppPaths paths(PQ_BINARY_DIR, PQ_BINARY_DIR);
    LanguageTexts texts(paths, f.settings);
    f.ctx.texts.other = [&](int key) { return texts.LanguageText(key); };
    // Channels 1..199 and the VFO channel; for the insert, 199 is emptied (it would be pushed off).
    auto full = [&](bool last) {
        f.Setup([last](Configuration& c) {
            bench::FillChannels(c.Channels);
            if (!last) DeleteChannel(c.Channels, 199);
            c.Record.Alert.EmergencyChannel = 50;
            c.Record.Scan.Priority1Channel = 100;
        });
    };
    full(true);
    FrmMain w(f.ctx);
    w.resize(1366, 768);
    w.show();
    w.Form_ReLoad();
    app.processEvents();
    ChannelListCommands& list = w.ListCommands();
    constexpr int kRuns = 30;

    auto time = [&](const char* what, const std::function<void(int run)>& act, const std::function<void()>& after) {
        std::vector<double> ms;
        for (int run = 0; run < kRuns; ++run) {
            QElapsedTimer t;
            t.start();
            act(run);
            app.processEvents();  // the repaint of the visible rows
            ms.push_back(t.nsecsElapsed() / 1e6);
            if (after) after();
            app.processEvents();
        }
        bench::PrintRuns(what, ms, "< 20 ms");
    };
    auto undo = [&] { w.Undo(); };

    w.MSFlexGrid0->setCurrentIndex(w.Grid0Model()->index(0, 1));
    time("Sort all 199 channels by RX frequency (one undo step, grid redrawn)",
         [&](int run) { list.Sort(SortKey::RxFreq, run % 2 == 0); }, nullptr);
    time("Sort all 199 channels by name", [&](int run) { list.Sort(SortKey::Name, run % 2 == 0); }, nullptr);

    full(false);
    app.processEvents();
    w.MSFlexGrid0->setCurrentIndex(w.Grid0Model()->index(0, 1));
    time("Insert a channel at 1 (198 channels move down)", [&](int) { list.InsertChannel(); }, undo);
    full(true);
    app.processEvents();

    QList<int> top;
    for (int no = 1; no <= 50; ++no) top << no;
    time("Drag 50 rows from the top to the end (199 channels renumbered)", [&](int) { list.Drop(top, 150); }, undo);

    list.OpenFind();
    w.FindBar->FindFilter->setChecked(true);
    QLineEdit* box = w.FindBar->FindText;
    box->setText(QStringLiteral("CH"));
    app.processEvents();
    time("One keystroke in the find box, filter on (199 channels matched, rows hidden)",
         [&](int run) {
             if (run % 2 == 0) Key(box, Qt::Key_1, QStringLiteral("1"));
             else Key(box, Qt::Key_Backspace, {});
         },
         nullptr);
    return 0;
}
