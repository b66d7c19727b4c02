// The channel list as a CSV file: the time to export a full table of 200 channels, and to
// import that file again (read, every cell checked, every channel resolved, applied).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_common.h"
#include "support/fake_prompt.h"
#include "ui/text/channel_csv.h"

using namespace pq;

namespace {

// Wall time of one call of f in milliseconds, on the steady clock so clock changes cannot skew it.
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
    // Texts come from a callback returning "text " and the key, so no language file is needed.
    const ChannelEditEnv env{settings, flags, prompt, [](int key) { return "text " + std::to_string(key); }};

    Configuration c;
    bench::FillChannels(c.Channels);
    // FillChannels does not set these; varying them fills the encode tone and bandwidth columns of
    // the CSV.
    for (ChannelRecord& ch : c.Channels.Records) {  // encode tones and bandwidths too
        ch.ToneBType = static_cast<std::int16_t>((ch.ChannelNo / 3) % 3);
        ch.ToneBCtcss = ch.ToneACtcss;
        ch.ToneBDcs = ch.ToneADcs;
        ch.Bandwidth = static_cast<std::int16_t>(ch.ChannelNo % 2);
    }

    constexpr int kRuns = 50;
    std::vector<double> exportMs, importMs;
    std::string csv;
    // Every run exports the same table; the text of the last run is the one imported below.
    for (int i = 0; i < kRuns; ++i) exportMs.push_back(Ms([&] { csv = ChannelsToCsv(c.Channels, settings, {.withVfo = true}); }));
    std::size_t problems = 0;
    for (int i = 0; i < kRuns; ++i) {
        // A fresh configuration per run, so each import stores into its own target and the count
        // check below applies to that run alone.
        Configuration into;
        importMs.push_back(Ms([&] {
            const CsvImport in = ReadChannelCsv(csv, into, env, {.withVfo = true});
            problems += in.problems.size();
            ApplyChannelStores(into, in.stores);
        }));
        // A run that does not fill every place counts as one problem, which makes the exit code 1.
        if (UsedPlaces(into.Channels) != kMaxChannels) problems += 1;
    }
    std::printf("%zu bytes of CSV for %d channels; %zu problems\n", csv.size(), kMaxChannels, problems);
    bench::PrintRuns("Export 200 channels to CSV", exportMs, "well under 20 ms");
    bench::PrintRuns("Import 200 channels from CSV", importMs, "well under 20 ms");
    return problems == 0 ? 0 : 1;
}
