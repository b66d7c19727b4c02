// Open, save and the modified check on a full configuration (200 channels).
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "storage/config.h"
#include "storage/config_file.h"
#include "storage/new_config.h"

using namespace pq;
using Clock = std::chrono::steady_clock;

// Times all runs together and divides by runs, so loop overhead is included: 50 saves taking 2500
// us give 50 us each. runs must be above zero.
template <typename F>
double MicrosPerRun(int runs, F&& f) {
    auto t0 = Clock::now();
    for (int i = 0; i < runs; ++i) f();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / runs;
}

int main() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "pq-bench-storage";
    fs::create_directories(dir);

    AppSettings settings;
    ConfigDocument doc;
    NewConfiguration(doc, settings, dir / "no-init", NewConfigSource::Startup);
    // Count is cleared so the 200 appended channels are the only ones.
    doc.Working.Channels.Count = 0;
    for (int n = 1; n <= 200; ++n) {
        ChannelRecord c = BlankChannel(static_cast<std::int16_t>(n));
        c.InUse = 1;
        char rx[10];
        // Nine digits with leading zeros: n = 1 gives "013602500", n = 200 gives "014100000"; rx
        // has room for nine digits and the terminator.
        std::snprintf(rx, sizeof rx, "%09d", 13600000 + 2500 * n);
        c.RxFreq.Assign(rx);
        AppendChannel(doc.Working.Channels, c);
    }
    doc.FileName = (dir / "full.dat").string();
    // The first save creates full.dat, which the open loop reads; if it fails nothing is timed.
    if (!SaveConfig(doc, settings)) {
        std::fprintf(stderr, "cannot save to %s\n", doc.FileName.c_str());
        return 1;
    }

    const double save = MicrosPerRun(50, [&] { SaveConfig(doc, settings); });
    ConfigDocument other;
    // Opening into a separate document leaves doc untouched, so the IsModified loop checks an
    // unchanged, just-saved document.
    const double open = MicrosPerRun(2000, [&] { OpenConfig(dir / "full.dat", other, settings); });
    bool modified = true;
    // modified starts true, so the printed value shows what the last call actually returned.
    const double check = MicrosPerRun(20000, [&] { modified = IsModified(doc, settings); });

    // The byte counts are computed from the record sizes, not read from the saved file.
    std::printf("full configuration (200 channels, %zu + %zu bytes)\n", ConfigRecord::kDiskSize,
                static_cast<std::size_t>(200 * ChannelRecord::kDiskSize));
    std::printf("  save (write, flush, replace): %9.1f us\n", save);
    std::printf("  open (read, check, revert):   %9.1f us\n", open);
    std::printf("  IsModified (unchanged):       %9.1f us  (modified=%d)\n", check, modified);
    fs::remove_all(dir);
    return 0;
}
