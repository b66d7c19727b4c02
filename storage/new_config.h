#pragma once
// A complete new configuration: built-in defaults, then the factory initial file.
#include <filesystem>
#include <string>

#include "base/app_settings.h"
#include "storage/config.h"

namespace pq {

// "<ModelId>_<BandIndex>.dat", e.g. "WD-357_1.dat".
std::string FactoryBandFileName(const AppSettings& settings);
inline constexpr const char* kFactoryFallbackFile = "WD-357_1.dat";

// Resets the file state and every record of the working copy to its defaults (DTMF, 2-Tone,
// 5-Tone, options, scan, alert, book; one VFO channel; the FM list), then overlays the
// factory initial file from `initDir`: the band file when it exists (its channels kept at
// start-up and from the initialisation menu, not on File New), else the fallback file
// (never its channels). A missing or damaged
// file leaves the defaults. Ends with both copies equal. The band does not change.
enum class NewConfigSource { Startup, FileNew, InitMenu };
void NewConfiguration(ConfigDocument& doc, AppSettings& settings, const std::filesystem::path& initDir,
                      NewConfigSource source);

}  // namespace pq
