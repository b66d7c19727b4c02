/*
 * Default settings and feature flags that the start routine fills and the rest of the program
 * reads and changes. AppSettings holds the language, serial port, product, band and FM edges.
 * FeatureFlags holds four small integers.
 */
#pragma once
// Settings filled at start and read throughout the program.
#include <cstdint>
#include <string>

namespace pq {

struct AppSettings {
    std::int16_t LanguageId = 1;          // 1 English, 2 Chinese
    std::string LanguageFile = "\\language\\english.ini";
    bool IsFirstRun = false;
    std::int16_t ComPort = 0;
    bool IsOsVersion6 = false;
    std::string SavedDecimalSeparator = ".";
    std::string ProductName = "PQ-604ZND";
    std::string ModelId = "WD-357";
    std::int16_t BandIndex = 1;           // 0 "144 - 147 MHz", 1 "136 - 174 MHz"
    std::string BandName = "136 - 174 MHz";
    // Edges of the band named in BandName; RunStartSequence sets BandName and then calls
    // ParseBandEdges on these settings.
    double BandLowMHz = 136.0;
    double BandHighMHz = 174.0;
    double FmLowMHz = 88.0;
    double FmHighMHz = 108.0;
    std::string SoftwareVersion = "V100";
    bool TestDataMode = false;
};

struct FeatureFlags {
    std::int16_t FiveTone = 0;
    std::int16_t TwoTone = 0;
    std::int16_t Dtmf = 0;
    std::int16_t Feature4 = 0;
};

}  // namespace pq
