#pragma once
// Global scan parameters; which channels are scanned is a channel property.
#include <cstddef>
#include <cstdint>

#include "base/bytes.h"

namespace pq {

struct ScanSettings {
    std::uint8_t ScanMode = 0;
    std::uint8_t PriorityMode = 0;       // 0 none, 1 channel 1, 2 channel 2, 3 both
    std::uint8_t RevertChannel = 0;      // index 0..7 into the revert template
    std::uint8_t ScanBackTimeA = 0;      // 0.1 s, 5..50
    std::uint8_t ScanBackTimeB = 0;
    std::uint8_t RxResumeDelay = 0;      // s, 1..50
    std::uint8_t TxResumeDelay = 0;
    std::uint8_t ScanType = 0;
    std::uint8_t EntryBeep = 0;
    std::uint8_t WaitTime = 0;           // 25 ms, 2..255
    std::uint8_t Priority1Group = 0;     // only carried through
    std::uint8_t Priority1Channel = 0;   // 1..199, 0 none
    std::uint8_t Priority2Group = 0;
    std::uint8_t Priority2Channel = 0;

    static constexpr std::size_t kDiskSize = 14;
    void Store(ByteWriter& w) const;
    void Load(ByteReader& r);
    bool operator==(const ScanSettings&) const = default;
};

// Defaults of a new configuration; WaitTime keeps its value.
void ResetScanSettings(ScanSettings& s);

// Modified tracking: all 14 bytes.
bool ScanSettingsEqual(const ScanSettings& working, const ScanSettings& saved);

}  // namespace pq
