#pragma once
// Settings filled at start and read throughout the program.
#include <array>
#include <cstdint>
#include <string>

#include "base/band.h"
#include "base/bytes.h"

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
    std::string BandName = kBandNames[1];
    double BandLowMHz = 136.0;
    double BandHighMHz = 174.0;
    double FmLowMHz = 88.0;
    double FmHighMHz = 108.0;
    std::string SoftwareVersion = "V100";
    bool TestDataMode = false;
    // ANSI code page of record texts: 936 on a Chinese (PRC) system, 1252 otherwise;
    // the "CodePage" key of mysetup.ini overrides it.
    int AnsiCodePage = 1252;
};

struct FeatureFlags {
    std::int16_t FiveTone = 0;
    std::int16_t TwoTone = 0;
    std::int16_t Dtmf = 0;
    std::int16_t Feature4 = 0;

    static constexpr std::size_t kDiskSize = 8;
    void Store(ByteWriter& w) const {
        w.I16(FiveTone);
        w.I16(TwoTone);
        w.I16(Dtmf);
        w.I16(Feature4);
    }
    void Load(ByteReader& r) {
        FiveTone = r.I16();
        TwoTone = r.I16();
        Dtmf = r.I16();
        Feature4 = r.I16();
    }
    bool operator==(const FeatureFlags&) const = default;
};

}  // namespace pq
