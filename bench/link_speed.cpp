// A full read and a full write through the Qt serial adapter and a pseudo-terminal, against a
// virtual radio that takes the cable's time for every byte. Prints session time / wire time,
// where wire time is every request and reply byte at 10 bits / 9600 baud (echoes overlap).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <thread>

#include "link/pty_radio_server.h"
#include "link/qt/qt_serial_port.h"
#include "link/session.h"
#include "support/fake_prompt.h"

namespace {

struct Figures {
    bool ok = false;
    double seconds = 0, wire = 0;
    double reactMean = 0, reactP50 = 0, reactP99 = 0;
    unsigned long long requestBytes = 0, replyBytes = 0;
};

Figures RunOnce(pq::VirtualRadio& radio, bool read) {
    using namespace pq;
    PtyRadioServer server(radio, RadioLine::kSecondsPerByteAt9600);
    std::string error;
    if (!server.Open(&error)) {
        std::fprintf(stderr, "pty: %s\n", error.c_str());
        return {};
    }
    std::atomic<bool> stop{false};
    std::thread serving([&] { server.Serve(stop); });

    QtSerialPort port;
    port.SetDevicePath(QString::fromStdString(server.DevicePath()));
    QtOneShotTimer timer;
    test::FakePrompt prompt;
    NullProgress progress;
    AppSettings settings;
    FeatureFlags flags;
    RadioImage image;
    FactoryTestRecord factory;
    IdentityRecord identity;
    RadioSession session(SessionRecords{settings, flags, image, factory, identity},
                         SessionDevices{port, timer, prompt, progress}, [](int k) { return std::to_string(k); });
    SessionChains chains;
    chains.encoders.push_back({"SetCommDataByPattern", [](RadioImage& img) {
                                   for (std::size_t a = 0x100; a < img.kSize; ++a) img[a] = std::uint8_t(a * 7 + 1);
                                   return true;
                               }});
    session.SetChains(chains);
    QEventLoop loop;
    Figures f;
    SessionHooks hooks;
    hooks.finished = [&](SessionMode, bool ok) {
        f.ok = ok;
        loop.quit();
    };
    session.SetHooks(hooks);

    QElapsedTimer clock;
    clock.start();
    const bool started = read ? session.StartRead() : session.StartWrite();
    if (started) loop.exec();
    f.seconds = clock.nsecsElapsed() / 1e9;

    stop = true;
    serving.join();
    f.requestBytes = server.Line().requestBytes;
    f.replyBytes = server.Line().replyBytes;
    f.wire = server.Line().WireSeconds();
    auto t = server.Turnaround();
    if (!t.empty()) {
        std::sort(t.begin(), t.end());
        f.reactMean = std::accumulate(t.begin(), t.end(), 0.0) / double(t.size());
        f.reactP50 = t[t.size() / 2];
        f.reactP99 = t[t.size() * 99 / 100];
    }
    if (read) f.ok = f.ok && std::equal(image.bytes.begin() + 0x10, image.bytes.end(), radio.memory.begin() + 0x10);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    pq::VirtualRadio radio;
    std::mt19937 rng(7);
    for (auto& b : radio.memory) b = static_cast<std::uint8_t>(rng());

    std::printf("%-6s %10s %10s %10s %10s %8s  %s\n", "", "session s", "wire s", "request B", "reply B", "ratio",
                "PC reaction mean/p50/p99 us");
    int status = 0;
    for (bool read : {true, false}) {
        const Figures f = RunOnce(radio, read);
        const double ratio = f.wire > 0 ? f.seconds / f.wire : 0;
        std::printf("%-6s %10.3f %10.3f %10llu %10llu %8.4f  %.0f/%.0f/%.0f %s\n", read ? "read" : "write", f.seconds,
                    f.wire, f.requestBytes, f.replyBytes, ratio, f.reactMean * 1e6, f.reactP50 * 1e6, f.reactP99 * 1e6,
                    f.ok ? "ok" : "FAILED");
        if (!f.ok) status = 1;
    }
    std::printf("target: ratio 1.02 or below\n");
    return status;
}
