#pragma once
// One copy of the whole configuration and its data-file form, plus the working and saved
// copies that decide whether the user has unsaved changes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "app/app_settings.h"
#include "app/start_sequence.h"
#include "model/alert.h"
#include "model/bytes.h"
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

// The data-file record of a copy (9795 bytes, the channel count from its table).
Bytes StoreConfigRecord(const Configuration& c);
// Fills the record and the channel count. Returns false, changing nothing, for a record
// shorter than 9795 bytes or a count outside 0..200; bytes beyond the record are ignored.
bool LoadConfigRecord(std::span<const std::uint8_t> data, Configuration& c);

// The channel file: the first Count records, 108 bytes each, in list order.
Bytes StoreChannelFile(const ChannelTable& t);
// Reads `count` records into the table's first places and sets Count; false, changing
// nothing, when the data holds fewer records than that.
bool LoadChannelFile(std::span<const std::uint8_t> data, int count, ChannelTable& t);

// The configuration as the program holds it: working and saved copies plus file state.
struct ConfigDocument {
    Configuration Working;
    Configuration Saved;
    std::string FileName = "new.dat";
    bool Untitled = true;
    std::string BookFileName = "new.cb";
};

// saved := working (band from the settings, the first Count channels, the test bytes in
// test-data mode).
void CommitConfig(ConfigDocument& doc, const AppSettings& settings);
// working := saved, and the band settings follow the saved record's band.
void RevertConfig(ConfigDocument& doc, AppSettings& settings);
// Working against saved with the comparison rules of every record; channels are matched
// by number, so their list order does not matter. The FM list counts too (entries in use
// and their frequencies).
bool ConfigsEqual(const ConfigDocument& doc, const AppSettings& settings);
inline bool IsModified(const ConfigDocument& doc, const AppSettings& settings) {
    return !ConfigsEqual(doc, settings);
}


}  // namespace pq
