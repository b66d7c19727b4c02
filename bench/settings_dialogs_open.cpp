// Open time of the function options, scan and alert dialogs on a full configuration (199
// channels, 99 broadcast entries, every DTMF memory and 5-Tone code in use), with the
// shipped English texts: built hidden, as the printed report does, and built and shown.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "gui/dialog_fixture.h"
#include "base/app_paths.h"
#include "lang/language_text.h"
#include "ui/dialogs/frm_alert.h"
#include "ui/dialogs/frm_option.h"
#include "ui/dialogs/frm_scan.h"

using namespace pq;

namespace {

void Fill(Configuration& c) {
    c.Channels.Count = 0;
    for (int no = 1; no <= 200; ++no) {
        ChannelRecord ch = BlankChannel(static_cast<std::int16_t>(no));
        ch.InUse = 1;
        ch.RxFreq.Assign("014500000");
        AppendChannel(c.Channels, ch);
    }
    for (int i = 0; i < 99; ++i) {
        FmChannelRecord& e = c.Record.Fm.Entries[i];
        e.No = static_cast<std::int16_t>(i + 1);
        e.InUse = 1;
        e.Freq.Assign("00981000");
    }
    for (DtmfCode& m : c.Record.Dtmf.Memory) m.Length = 5;
    for (FiveToneCode& code : c.Record.FiveTone.CodeList) code.EmptyFlag = 0;
    c.Record.Options.Option1704 = 150;
    c.Record.Options.FmChannel = 50;
    c.Record.Scan.ScanMode = 1;
    c.Record.Scan.PriorityMode = 3;
    c.Record.Scan.Priority1Channel = 100;
    c.Record.Alert.IdType = 2;
    c.Record.Alert.IdCodeNo = 99;
    c.Record.Alert.EmergencyChannel = 199;
}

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
        Fill(d.Working);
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
