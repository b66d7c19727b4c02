/*
 * Encodes and decodes the data-file record and the channel file, and keeps a document's saved copy
 * in step with its working copy. Store and Load walk the record's fields in the same order, so the
 * two must change together. CommitConfig and RevertConfig copy one way or the other, and
 * ConfigsEqual is what decides whether there are unsaved changes.
 */
#include "storage/config.h"

#include "base/band.h"

#include <algorithm>

namespace pq {

Bytes StoreConfigRecord(const Configuration& c) {
    const ConfigRecord& r = c.Record;
    Bytes out(ConfigRecord::kDiskSize);
    ByteWriter w(out);
    w.I16(r.BandIndex);
    r.Dtmf.Store(w);
    r.TwoTone.Store(w);
    r.FiveTone.Store(w);
    r.Options.Store(w);
    r.Scan.Store(w);
    r.Alert.Store(w);
    // The count stored is the number of channel places in use in the table, not a field of the
    // record.
    w.I16(static_cast<std::int16_t>(UsedPlaces(c.Channels)));
    w.I16(r.Reserved);
    r.Fm.Store(w);
    r.Book.Store(w);
    w.I16(r.Voice);
    return out;
}

bool LoadConfigRecord(std::span<const std::uint8_t> data, Configuration& c) {
    // Decodes into a local record and assigns it only at the end, so every failure leaves `c`
    // untouched.
    if (data.size() < ConfigRecord::kDiskSize) return false;
    ConfigRecord r;
    // The reader sees only the first kDiskSize bytes, so any trailing bytes are ignored.
    ByteReader in(data.first(ConfigRecord::kDiskSize));
    r.BandIndex = in.I16();
    r.Dtmf.Load(in);
    r.TwoTone.Load(in);
    r.FiveTone.Load(in);
    r.Options.Load(in);
    r.Scan.Load(in);
    r.Alert.Load(in);
    const std::int16_t count = in.I16();
    // A count of -1 or kMaxChannels + 1 rejects the whole record before anything is assigned.
    if (count < 0 || count > kMaxChannels) return false;
    r.Reserved = in.I16();
    r.Fm.Load(in);
    r.Book.Load(in);
    r.Voice = in.I16();
    c.Record = r;
    c.Channels.Count = count;
    return true;
}

Bytes StoreChannelFile(const ChannelTable& t) {
    const int n = UsedPlaces(t);
    // Exactly one record per used place: 3 channels give a buffer of 3 × kDiskSize bytes.
    Bytes out(static_cast<std::size_t>(n) * ChannelRecord::kDiskSize);
    ByteWriter w(out);
    for (int i = 0; i < n; ++i) t.Records[i].Store(w);
    return out;
}

bool LoadChannelFile(std::span<const std::uint8_t> data, int count, ChannelTable& t) {
    // The size check comes before any record is read, so a short file changes nothing.
    if (count < 0 || count > kMaxChannels ||
        data.size() < static_cast<std::size_t>(count) * ChannelRecord::kDiskSize)
        return false;
    ByteReader in(data);
    // Places from `count` onwards keep their previous records.
    for (int i = 0; i < count; ++i) t.Records[i].Load(in);
    t.Count = static_cast<std::int16_t>(count);
    return true;
}

namespace {

// Copies the record and the first n channel records; places beyond n in `to` keep their old
// contents. The test bytes are copied only when `testData` is set.
void CopyCopy(const Configuration& from, Configuration& to, bool testData) {
    if (testData) to.TestData = from.TestData;
    to.Record = from.Record;
    const int n = UsedPlaces(from.Channels);
    std::copy_n(from.Channels.Records.begin(), n, to.Channels.Records.begin());
    to.Channels.Count = static_cast<std::int16_t>(n);
}

bool ChannelsEqual(const ChannelTable& working, const ChannelTable& saved) {
    if (working.Count != saved.Count) return false;
    const int n = UsedPlaces(saved);
    for (int i = 0; i < n; ++i) {
        const ChannelRecord& s = saved.Records[i];
        const ChannelRecord* w = nullptr;
        // Same number at the same place is the quick case; otherwise the channel is searched for
        // by number. Reordering the list therefore does not count as a change.
        if (i < UsedPlaces(working) && working.Records[i].ChannelNo == s.ChannelNo) {
            w = &working.Records[i];
        } else {
            int at = FindChannel(working, s.ChannelNo);
            // The counts already match, so a saved channel missing from the working list means one
            // was swapped for another.
            if (at < 0) return false;
            w = &working.Records[at];
        }
        if (!ChannelRecordEqual(*w, s)) return false;
    }
    return true;
}

// Not one of the record comparisons the program inherited, but without it edits in the FM
// grid alone would be dropped without the save question.
bool FmListsEqual(const FmChannelTable& working, const FmChannelTable& saved) {
    for (int i = 0; i < kFmChannelCount; ++i) {
        const auto& w = working.Entries[i];
        const auto& s = saved.Entries[i];
        // The frequency counts only for entries in use, so a leftover frequency on an unused entry
        // is not a change.
        if (w.InUse != s.InUse || (w.InUse == 1 && TrimFixed(w.Freq) != TrimFixed(s.Freq))) return false;
    }
    return true;
}

}  // namespace

void CommitConfig(ConfigDocument& doc, const AppSettings& settings) {
    // The band is taken from the settings, which hold the band currently chosen.
    doc.Working.Record.BandIndex = settings.BandIndex;
    CopyCopy(doc.Working, doc.Saved, settings.TestDataMode);
}

void RevertConfig(ConfigDocument& doc, AppSettings& settings) {
    CopyCopy(doc.Saved, doc.Working, settings.TestDataMode);
    // The settings follow the band of the record just restored.
    ApplyBand(settings, doc.Saved.Record.BandIndex);
}

bool ConfigsEqual(const ConfigDocument& doc, const AppSettings& settings) {
    const ConfigRecord& w = doc.Working.Record;
    const ConfigRecord& s = doc.Saved.Record;
    // The band compares the settings with the saved record, not with the working record.
    return settings.BandIndex == s.BandIndex &&
           ChannelsEqual(doc.Working.Channels, doc.Saved.Channels) &&
           DtmfSettingsEqual(w.Dtmf, s.Dtmf) &&
           TwoToneSettingsEqual(w.TwoTone, s.TwoTone) &&
           FiveToneSettingsEqual(w.FiveTone, s.FiveTone) &&
           FunctionOptionsEqual(w.Options, w.Voice, s.Options, s.Voice) &&
           CommBookEqual(w.Book, s.Book) &&
           ScanSettingsEqual(w.Scan, s.Scan) && AlertSettingsEqual(w.Alert, s.Alert) &&
           FmListsEqual(w.Fm, s.Fm) &&
           (!settings.TestDataMode || doc.Working.TestData == doc.Saved.TestData);
}

void AfterRadioRead(ConfigDocument& doc, const AppSettings& settings) {
    doc.FileName = "new.dat";
    doc.Untitled = true;
    // Committing here makes saved equal working, so the freshly read data is not reported as
    // modified.
    CommitConfig(doc, settings);
}

}  // namespace pq
