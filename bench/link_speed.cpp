// A full read and a full write through the Qt serial adapter and a pseudo-terminal, against a
// virtual radio that takes the cable's time for every byte. Prints session time / wire time,
// where wire time is every request and reply byte at 10 bits / 9600 baud (echoes overlap).
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>

#include "link/serial_trace.h"
#include "support/pty_link_rig.h"

namespace {

struct Figures {
    bool ok = false;
    double seconds = 0, wire = 0;
    double reactMean = 0, reactP50 = 0, reactP99 = 0;
    unsigned long long requestBytes = 0, replyBytes = 0;
};

Figures RunOnce(pq::VirtualRadio& radio, bool read, pq::SerialTrace* trace = nullptr) {
    pq::test::PtyLinkRig rig(radio, pq::RadioLine::kSecondsPerByteAt9600, trace);
    std::string error;
    if (!rig.StartRadio(&error)) {
        std::fprintf(stderr, "pty: %s\n", error.c_str());
        return {};
    }
    rig.UsePatternEncoder();
    Figures f;
    QElapsedTimer clock;
    clock.start();
    const bool finished = rig.RunSession(read);
    f.seconds = clock.nsecsElapsed() / 1e9;
    rig.StopRadio();
    const auto& img = rig.records.image.bytes;
    f.ok = finished && rig.result == true &&
           (read ? std::equal(img.begin() + 0x10, img.end(), radio.memory.begin() + 0x10)
                 : std::equal(img.begin() + 0x100, img.end(), radio.memory.begin() + 0x100));
    const auto& line = rig.server.Line();
    f.requestBytes = line.requestBytes;
    f.replyBytes = line.replyBytes;
    f.wire = line.WireSeconds();
    auto t = rig.server.Turnaround();
    if (!t.empty()) {
        std::sort(t.begin(), t.end());
        f.reactMean = std::accumulate(t.begin(), t.end(), 0.0) / double(t.size());
        f.reactP50 = t[t.size() / 2];
        f.reactP99 = t[t.size() * 99 / 100];
    }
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

    // The same read with every byte recorded in a serial trace, alternating with plain reads;
    // the fastest of each kind, as the machine's other work only ever adds time.
    double plainBest = 1e9, tracedBest = 1e9;
    std::size_t traceText = 0;
    bool ok = true;
    for (int round = 0; round < 3; ++round) {
        pq::SerialTrace trace;
        const Figures plain = RunOnce(radio, true);
        const Figures traced = RunOnce(radio, true, &trace);
        ok = ok && plain.ok && traced.ok;
        plainBest = std::min(plainBest, plain.seconds);
        tracedBest = std::min(tracedBest, traced.seconds);
        traceText = trace.Text().size();
    }
    std::printf("read without trace %.3f s, with trace %.3f s (fastest of 3 each): %+.2f %% (%zu bytes of trace text)%s\n",
                plainBest, tracedBest, (tracedBest - plainBest) / plainBest * 100, traceText, ok ? "" : " FAILED");
    // What the trace itself costs: recording a full read's requests and replies.
    QElapsedTimer recording;
    recording.start();
    pq::SerialTrace trace;
    const pq::Bytes request(4, 0x52), reply(26, 0x52);
    for (int block = 0; block < 1026; ++block) {
        trace.Record(pq::SerialTrace::Kind::Sent, request);
        trace.Record(pq::SerialTrace::Kind::Received, reply);
    }
    const double spent = recording.nsecsElapsed() / 1e9;
    std::printf("recording a full read's 2052 chunks takes %.0f us, %.4f %% of the read\n", spent * 1e6,
                spent / plainBest * 100);
    std::printf("target: within 1 %%\n");
    if (!ok) status = 1;
    return status;
}
