#pragma once
// Emergency alarm and lone-worker settings.
#include <cstddef>
#include <cstdint>

#include "base/bytes.h"

namespace pq {

struct AlertSettings {
    std::uint8_t AlarmType = 0;
    std::uint8_t IdType = 0;             // 0 none, 1 DTMF, 2 5-Tone
    std::uint8_t IdCodeNo = 0;           // DTMF memory 0..15 or 5-Tone list entry 0..99
    std::uint8_t AlarmTime = 0;          // s
    std::uint8_t TxTime = 0;             // s
    std::uint8_t RxTime = 0;             // s
    std::uint8_t ChannelSelect = 0;
    std::uint8_t EmergencyChannel = 0;   // 1..199, 0 none
    std::uint8_t Period = 0;
    std::uint8_t AutoDetect = 0;
    std::uint8_t PreAlertTime = 0;       // s, 1..254
    std::uint8_t LoneWorkerTime = 0;     // s, 5..255

    static constexpr std::size_t kDiskSize = 12;
    void Store(ByteWriter& w) const;
    void Load(ByteReader& r);
    bool operator==(const AlertSettings&) const = default;
};

void ResetAlertSettings(AlertSettings& a);

// Modified tracking: all 12 bytes.
bool AlertSettingsEqual(const AlertSettings& working, const AlertSettings& saved);

}  // namespace pq
