/*
 * Stores a band's index and name, then reads the low and high edges back out of that name's text.
 */
#include "base/band.h"

#include <string_view>

#include "base/app_settings.h"
#include "base/profile.h"

namespace pq {

void ParseBandEdges(AppSettings& s) {
    std::string_view name = s.BandName;
    std::size_t dash = name.find(" - ");
    if (dash == std::string_view::npos) return;
    if (auto low = ParseProfileNumber(name.substr(0, dash))) s.BandLowMHz = *low;
    // Skips the three characters of " - "; for "136 - 174 MHz" from is 6 and mhz 10, so "174 " is
    // parsed with its blank trimmed.
    std::size_t from = dash + 3;
    std::size_t mhz = name.find("MHz", from);
    if (mhz == std::string_view::npos) return;
    if (auto high = ParseProfileNumber(name.substr(from, mhz - from))) s.BandHighMHz = *high;
}

void ApplyBand(AppSettings& settings, int bandIndex) {
    settings.BandIndex = static_cast<std::int16_t>(bandIndex);
    settings.BandName = BandNameOf(bandIndex);
    ParseBandEdges(settings);
}

}  // namespace pq
