#pragma once
// The radio's two bands: their names and edges. Settings, files and sessions all switch
// band through ApplyBand.
#include <array>
#include <string>

namespace pq {

struct AppSettings;

// The bands by BandIndex.
inline constexpr std::array<const char*, 2> kBandNames = {"144 - 147 MHz", "136 - 174 MHz"};
// The name of a band index; empty for any other index.
inline std::string BandNameOf(int bandIndex) {
    return bandIndex >= 0 && bandIndex < static_cast<int>(kBandNames.size()) ? kBandNames[bandIndex] : "";
}

// Band edges from BandName: "136 - 174 MHz" gives 136 and 174. A part that is missing
// or not a number leaves its edge as it was.
void ParseBandEdges(AppSettings& settings);
// BandIndex, its BandName and the edges parsed from it; an unknown index gives an empty
// name and leaves the edges as they were.
void ApplyBand(AppSettings& settings, int bandIndex);

}  // namespace pq
