/*
 * Names, writes and reads the file set of a configuration: the data file, the channel file named
 * after it and, in test-data mode, the test-data file. Saving builds every file's bytes from the
 * working copy with the current band, writes them as one set and only then commits. Loading fills
 * a copy of the saved configuration, checking each file in turn, and changes the document and the
 * settings only at the end, through RevertConfig.
 */
#include "storage/config_file.h"

#include "factory/test_data_file.h"
#include "base/atomic_file.h"

namespace pq {

namespace {

std::string ReplaceTail(const std::string& name, std::size_t n, const char* tail) {
    // A name shorter than `n` yields the tail alone: "ab" with n = 3 gives "fre".
    return (name.size() >= n ? name.substr(0, name.size() - n) : std::string()) + tail;
}

}  // namespace

// "radio.dat" loses "dat" and becomes "radio.fre".
std::string ChannelFileNameOf(const std::string& dataFile) { return ReplaceTail(dataFile, 3, "fre"); }
std::string TestDataFileNameOf(const std::string& dataFile) { return ReplaceTail(dataFile, 4, ".ted"); }

std::vector<OutputFile> ConfigFileContents(const ConfigDocument& doc, const AppSettings& settings) {
    // A copy, so the document stays unchanged while the band from the settings goes into the
    // record.
    Configuration next = doc.Working;
    next.Record.BandIndex = settings.BandIndex;
    std::vector<OutputFile> files = {
        {ChannelFileNameOf(doc.FileName), StoreChannelFile(next.Channels)},
        {doc.FileName, StoreConfigRecord(next)},
    };
    if (settings.TestDataMode)
        files.push_back({TestDataFileNameOf(doc.FileName), Bytes(next.TestData.begin(), next.TestData.end())});
    return files;
}

bool SaveConfig(ConfigDocument& doc, const AppSettings& settings, std::string* failure) {
    if (!WriteFilesAtomically(ConfigFileContents(doc, settings), failure)) return false;
    // Committed only after every file is written, so a failed save leaves the saved copy and
    // Untitled as they were.
    CommitConfig(doc, settings);
    doc.Untitled = false;
    return true;
}

bool LoadConfig(const std::filesystem::path& path, ConfigDocument& doc, AppSettings& settings, LoadProblem* problem) {
    auto fail = [problem](LoadProblem p) {
        if (problem) *problem = std::move(p);
        return false;
    };
    const std::string dataFile = path.string(), channelFile = ChannelFileNameOf(dataFile);
    // A half-replaced pair is never read as one.
    for (const std::string& file : {dataFile, channelFile}) {
        std::string why;
        if (!FinishInterruptedReplacement(file, &why)) return fail(LoadProblem::System(file, why));
    }
    std::string why;
    // Starting from the saved copy keeps what the files do not supply, such as the test bytes
    // outside test-data mode and the channel places beyond the count.
    Configuration loaded = doc.Saved;
    auto record = ReadWholeFile(path, ConfigRecord::kDiskSize, &why);
    if (!record) return fail(LoadProblem::System(dataFile, why));
    LoadProblem p;
    p.file = dataFile;
    if (record->size() < ConfigRecord::kDiskSize) {
        p.why = LoadProblem::Why::ShortDataFile;
        p.size = record->size();
        p.needed = ConfigRecord::kDiskSize;
        return fail(p);
    }
    if (!LoadConfigRecord(*record, loaded)) {
        p.why = LoadProblem::Why::ChannelCount;
        // Rebuilds the rejected count, low byte first, for the message: bytes 0x2C and 0x01 give
        // 300.
        p.channels = static_cast<std::int16_t>((*record)[ConfigRecord::kCountOffset] | (*record)[ConfigRecord::kCountOffset + 1] << 8);
        return fail(p);
    }
    const int count = loaded.Channels.Count;
    const std::size_t needed = static_cast<std::size_t>(count) * ChannelRecord::kDiskSize;
    // The needed size follows the count; a count of 0 needs an empty channel file.
    auto channels = ReadWholeFile(channelFile, needed, &why);
    if (!channels) return fail(LoadProblem::System(channelFile, why));
    if (!LoadChannelFile(*channels, count, loaded.Channels)) {
        p.file = channelFile;
        p.why = LoadProblem::Why::ShortChannelFile;
        p.size = channels->size();
        p.channels = count;
        p.needed = needed;
        return fail(p);
    }
    if (settings.TestDataMode) {
        const std::string tedFile = TestDataFileNameOf(dataFile);
        if (LoadTestDataFile(tedFile, loaded.TestData) == TestDataLoad::Failed) {
            // Read again only to report either the system's reason or the short file's size.
            auto bytes = ReadWholeFile(tedFile, kTestDataSize, &why);
            if (!bytes) return fail(LoadProblem::System(tedFile, why));
            p.file = tedFile;
            p.why = LoadProblem::Why::ShortTestData;
            p.size = bytes->size();
            p.needed = kTestDataSize;
            return fail(p);
        }
    }
    doc.Saved = loaded;
    // Working becomes the loaded copy and the band settings follow it.
    RevertConfig(doc, settings);
    return true;
}

bool OpenConfig(const std::filesystem::path& path, ConfigDocument& doc, AppSettings& settings, LoadProblem* problem) {
    if (!LoadConfig(path, doc, settings, problem)) return false;
    // The file name changes only after a successful load.
    doc.FileName = path.string();
    doc.Untitled = false;
    return true;
}

}  // namespace pq
