#pragma once
// The data-file form of a configuration, and the working and saved copies that decide
// whether the user has unsaved changes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/app_settings.h"
#include "model/config.h"

namespace pq {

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

// What a completed read leaves behind once decoded: an untitled "new.dat" whose saved copy
// is what was read, so it does not count as modified.
void AfterRadioRead(ConfigDocument& doc, const AppSettings& settings);


}  // namespace pq
