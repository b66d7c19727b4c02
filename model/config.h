#pragma once
// One copy of the whole configuration: every record the radio holds, in data-file order.
#include <array>
#include <cstddef>
#include <cstdint>

#include "base/bytes.h"
#include "model/alert.h"
#include "model/channel.h"
#include "model/comm_book.h"
#include "model/dtmf.h"
#include "model/five_tone.h"
#include "model/function_options.h"
#include "model/scan.h"
#include "model/two_tone.h"

namespace pq {

// Everything but the channel records, in data-file order. The channel count stored between
// the alert settings and the FM list is the count of the copy's ChannelTable.
struct ConfigRecord {
    std::int16_t BandIndex = 1;
    DtmfSettings Dtmf;
    TwoToneSettings TwoTone;
    FiveToneSettings FiveTone;
    FunctionOptions Options;
    ScanSettings Scan;
    AlertSettings Alert;
    std::int16_t Reserved = 0;
    FmChannelTable Fm;
    CommBook Book;
    std::int16_t Voice = kDefaultVoice;

    static constexpr std::size_t kDtmfOffset = 2;
    static constexpr std::size_t kTwoToneOffset = kDtmfOffset + DtmfSettings::kDiskSize;
    static constexpr std::size_t kFiveToneOffset = kTwoToneOffset + TwoToneSettings::kDiskSize;
    static constexpr std::size_t kOptionsOffset = kFiveToneOffset + FiveToneSettings::kDiskSize;
    static constexpr std::size_t kScanOffset = kOptionsOffset + FunctionOptions::kDiskSize;
    static constexpr std::size_t kAlertOffset = kScanOffset + ScanSettings::kDiskSize;
    static constexpr std::size_t kCountOffset = kAlertOffset + AlertSettings::kDiskSize;
    static constexpr std::size_t kFmOffset = kCountOffset + 4;
    static constexpr std::size_t kBookOffset = kFmOffset + FmChannelTable::kDiskSize;
    static constexpr std::size_t kVoiceOffset = kBookOffset + CommBook::kDiskSize;
    static constexpr std::size_t kDiskSize = kVoiceOffset + kVoiceDiskSize;
};
static_assert(ConfigRecord::kTwoToneOffset == 533);
static_assert(ConfigRecord::kFiveToneOffset == 1101);
static_assert(ConfigRecord::kOptionsOffset == 6708);
static_assert(ConfigRecord::kScanOffset == 6771);
static_assert(ConfigRecord::kAlertOffset == 6785);
static_assert(ConfigRecord::kCountOffset == 6797);
static_assert(ConfigRecord::kFmOffset == 6801);
static_assert(ConfigRecord::kBookOffset == 8001);
static_assert(ConfigRecord::kVoiceOffset == 9793);
static_assert(ConfigRecord::kDiskSize == 9795);

inline constexpr std::size_t kTestDataSize = 16;
using TestDataBlock = std::array<std::uint8_t, kTestDataSize>;

// One copy of the configuration: working or saved.
struct Configuration {
    ConfigRecord Record;
    ChannelTable Channels;
    TestDataBlock TestData{};   // factory tuning bytes, meaningful in test-data mode only
};

}  // namespace pq
