/*
 * Builds a fresh configuration in a document. The file state and every record are set to defaults,
 * the factory initial file is laid over them, and CommitConfig ends with both copies equal.
 */
#include "storage/new_config.h"

#include <system_error>

#include "storage/config_file.h"

namespace pq {

std::string FactoryBandFileName(const AppSettings& settings) {
    return settings.ModelId + "_" + std::to_string(settings.BandIndex) + ".dat";
}

namespace {

void KeepOnlyVfo(Configuration& c, const AppSettings& settings) {
    c.Channels.Count = 1;
    // Slot 0 becomes the default VFO channel; later records stay in the array but fall outside
    // Count.
    c.Channels.Records[0] = DefaultVfoChannel(settings);
}

}  // namespace

void NewConfiguration(ConfigDocument& doc, AppSettings& settings, const std::filesystem::path& initDir,
                      NewConfigSource source) {
    doc.FileName = "new.dat";
    doc.BookFileName = "new.cb";
    doc.Untitled = true;

    ConfigRecord& r = doc.Working.Record;
    ResetDtmfSettings(r.Dtmf);
    ResetTwoToneSettings(r.TwoTone);
    ResetFiveToneSettings(r.FiveTone);
    ResetFunctionOptions(r.Options, r.Voice);
    ResetScanSettings(r.Scan);
    ResetAlertSettings(r.Alert);
    ResetCommBook(r.Book);
    ResetFmChannelTable(r.Fm);
    SetDefaultFmVfo(r.Fm);
    KeepOnlyVfo(doc.Working, settings);

    // A factory file of another band must not switch the band the user chose, nor the edges
    // a radio of an unknown band code left in place.
    const AppSettings band = settings;
    std::error_code ec;
    const auto bandFile = initDir / FactoryBandFileName(settings);
    // With the error_code form, a failed check counts as no band file instead of throwing.
    const bool haveBandFile = std::filesystem::exists(bandFile, ec);
    const auto file = haveBandFile ? bandFile : initDir / kFactoryFallbackFile;
    // Loading into a copy means a failed load leaves the defaults in doc untouched.
    ConfigDocument loaded = doc;
    if (LoadConfig(file, loaded, settings)) {
        doc.Working = loaded.Working;
        settings.BandIndex = band.BandIndex;
        settings.BandName = band.BandName;
        settings.BandLowMHz = band.BandLowMHz;
        settings.BandHighMHz = band.BandHighMHz;
        // For example, Startup with a band file present keeps its channels, while Startup with
        // only the fallback keeps just the VFO.
        if (!haveBandFile || source == NewConfigSource::FileNew) KeepOnlyVfo(doc.Working, settings);
    }
    CommitConfig(doc, settings);
}

}  // namespace pq
