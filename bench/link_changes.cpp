// Writing only what changed, against a virtual radio on a pseudo-terminal that takes the
// cable's time for every byte: a write with backup and verify of a configuration that
// differs from the radio's in 0, 5, 50 and 199 channels (frequency and name), each as a
// ratio of one full read's wire time (every request and reply byte at 10 bits / 9600 baud).
// For comparison: the full write with backup and verify, and the 5-channel write with the
// read before it checked by a second read.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

#include "codec/chains.h"
#include "lang/codepage.h"
#include "storage/new_config.h"
#include "support/pty_link_rig.h"

namespace {

using pq::test::PtyRunnerRig;

pq::RadioImage Encoded(const pq::Configuration& c) {
    pq::RadioImage img;
    img.Reset();
    if (!pq::EncodeAll(c, img, pq::kCodePageWestern)) std::fprintf(stderr, "the configuration does not encode\n");
    return img;
}

// `count` channels of the table get another frequency and another name: two blocks each.
pq::Configuration Changed(pq::Configuration c, int count) {
    for (int i = 0, done = 0; i < pq::UsedPlaces(c.Channels) && done < count; ++i) {
        pq::ChannelRecord& ch = c.Channels.Records[i];
        if (ch.ChannelNo >= pq::VfoChannelNo) continue;
        ch.RxFreq.Assign(ch.RxFreq.Raw().substr(0, 3) == "015" ? "014512500" : "015512500");
        ch.Name.Assign(ch.Name.Raw().substr(0, 1) == "Q" ? "ZZZZZZZ" : "QQQQQQQ");
        ++done;
    }
    return c;
}

struct Figures {
    bool ok = false;
    double seconds = 0, wire = 0;
    int blocks = 0;
};

Figures Run(const pq::RadioImage& radioHolds, const pq::Configuration* write, const pq::WritePlan& plan) {
    pq::VirtualRadio radio;
    std::copy(radioHolds.bytes.begin(), radioHolds.bytes.end(), radio.memory.begin());
    radio.memory[0x0017] = 1;   // band 136 - 174 MHz
    PtyRunnerRig rig(radio, pq::RadioLine::kSecondsPerByteAt9600);
    std::string error;
    if (!rig.StartRadio(&error)) {
        std::fprintf(stderr, "pty: %s\n", error.c_str());
        return {};
    }
    rig.records.settings.BandIndex = 1;
    Figures f;
    QElapsedTimer clock;
    clock.start();
    const bool finished = rig.Run([&](pq::RadioRunner& r) {
        return write ? r.Write(pq::WriteEncoders(*write, pq::kCodePageWestern), plan) : r.Read({}, false);
    });
    f.seconds = clock.nsecsElapsed() / 1e9;
    rig.StopRadio();
    f.ok = finished && rig.outcome->ok;
    f.blocks = rig.outcome ? rig.outcome->blocksMoved : 0;
    if (write) {
        const pq::RadioImage want = Encoded(*write);
        f.ok = f.ok && std::equal(want.bytes.begin() + 0x100, want.bytes.end(), radio.memory.begin() + 0x100);
    }
    f.wire = rig.server.Line().WireSeconds();
    return f;
}

// A new configuration with all 199 channels programmed.
pq::Configuration FullConfiguration() {
    pq::AppSettings settings;
    pq::ConfigDocument doc;
    pq::NewConfiguration(doc, settings, {}, pq::NewConfigSource::Startup);
    pq::Configuration c = doc.Working;
    c.Channels.Count = 0;
    for (int no = 1; no < pq::VfoChannelNo; ++no) {
        pq::ChannelRecord ch = pq::BlankChannel(static_cast<std::int16_t>(no));
        ch.InUse = 1;
        char text[16];
        std::snprintf(text, sizeof text, "%09d", 14400000 + no * 1250);
        ch.RxFreq.Assign(text);
        std::snprintf(text, sizeof text, "CH%03d", no);
        ch.Name.Assign(text);
        pq::AppendChannel(c.Channels, ch);
    }
    pq::AppendChannel(c.Channels, pq::DefaultVfoChannel(settings));
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const pq::Configuration base = FullConfiguration();
    const pq::RadioImage radioHolds = Encoded(base);
    int status = 0;

    const Figures read = Run(radioHolds, nullptr, {});
    std::printf("one full read: %.3f s on the wire, took %.3f s %s\n", read.wire, read.seconds, read.ok ? "ok" : "FAILED");
    if (!read.ok || read.wire <= 0) return 1;

    std::printf("\n%-44s %8s %10s %10s %7s\n", "write (backup + verify)", "blocks", "session s", "wire s", "ratio");
    auto row = [&](const char* what, const Figures& f) {
        std::printf("%-44s %8d %10.3f %10.3f %7.3f %s\n", what, f.blocks, f.seconds, f.wire, f.seconds / read.wire,
                    f.ok ? "ok" : "FAILED");
        if (!f.ok) status = 1;
    };
    const pq::WritePlan changesOnly{.backup = true, .changesOnly = true, .verify = true};
    for (int channels : {0, 5, 50, 199}) {
        const pq::Configuration c = Changed(base, channels);
        char what[64];
        std::snprintf(what, sizeof what, "changes only, %d channels changed", channels);
        row(what, Run(radioHolds, &c, changesOnly));
    }
    const pq::Configuration five = Changed(base, 5);
    row("changes only, 5 channels, read checked", Run(radioHolds, &five, {.backup = true, .changesOnly = true, .verify = true, .checkReads = true}));
    row("full write, 5 channels changed", Run(radioHolds, &five, {.backup = true, .verify = true}));
    std::printf("target: 5 channels changed, changes only: ratio 1.15 or below\n");
    return status;
}
