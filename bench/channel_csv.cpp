// The channel list as a CSV file: the time to export a full table of 200 channels, and to
// import that file again (read, every cell checked, every channel resolved, applied).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "support/fake_prompt.h"
#include "ui/text/channel_csv.h"

using namespace pq;

namespace {

void Print(const char* what, std::vector<double> ms, const char* target) {
    std::sort(ms.begin(), ms.end());
    std::printf("%s, %zu runs:\n  min %.3f ms  median %.3f ms  max %.3f ms  (target %s)\n", what, ms.size(), ms.front(),
                ms[ms.size() / 2], ms.back(), target);
}

template <class F>
double Ms(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    AppSettings settings;
    FeatureFlags flags;
    test::FakePrompt prompt;
    const ChannelEditEnv env{settings, flags, prompt, [](int key) { return "text " + std::to_string(key); }};

    Configuration c;
    for (int no = 1; no <= kMaxChannels; ++no) {
        ChannelRecord ch = BlankChannel(static_cast<std::int16_t>(no));
        ch.InUse = 1;
        ch.RxFreq.Assign("0145" + std::to_string(10000 + no * 125).substr(1));
        ch.Name.Assign("CH" + std::to_string(no));
        ch.ShiftDir = static_cast<std::int16_t>(no % 3);
        ch.OffsetFreq.Assign("000060000");
        ch.ToneAType = static_cast<std::int16_t>(no % 3);
        ch.ToneBType = static_cast<std::int16_t>((no / 3) % 3);
        ch.ToneACtcss = ch.ToneBCtcss = static_cast<std::int16_t>(no % 51);
        ch.ToneADcs = ch.ToneBDcs = static_cast<std::int16_t>(no);
        ch.SignalType = static_cast<std::int16_t>(no % 2);
        ch.Bandwidth = static_cast<std::int16_t>(no % 2);
        AppendChannel(c.Channels, ch);
    }

    constexpr int kRuns = 50;
    std::vector<double> exportMs, importMs;
    std::string csv;
    for (int i = 0; i < kRuns; ++i) exportMs.push_back(Ms([&] { csv = ChannelsToCsv(c.Channels, settings); }));
    std::size_t problems = 0;
    for (int i = 0; i < kRuns; ++i) {
        Configuration into;
        importMs.push_back(Ms([&] {
            const CsvImport in = ReadChannelCsv(csv, into, env);
            problems += in.problems.size();
            ApplyChannelStores(into, in.stores);
        }));
        if (UsedPlaces(into.Channels) != kMaxChannels) problems += 1;
    }
    std::printf("%zu bytes of CSV for %d channels; %zu problems\n", csv.size(), kMaxChannels, problems);
    Print("Export 200 channels to CSV", exportMs, "well under 20 ms");
    Print("Import 200 channels from CSV", importMs, "well under 20 ms");
    return problems == 0 ? 0 : 1;
}
