#include "storage/config_file.h"

#include "factory/test_data_file.h"
#include "base/atomic_file.h"

namespace pq {

namespace {

std::string ReplaceTail(const std::string& name, std::size_t n, const char* tail) {
    return (name.size() >= n ? name.substr(0, name.size() - n) : std::string()) + tail;
}

}  // namespace

std::string ChannelFileNameOf(const std::string& dataFile) { return ReplaceTail(dataFile, 3, "fre"); }
std::string TestDataFileNameOf(const std::string& dataFile) { return ReplaceTail(dataFile, 4, ".ted"); }

std::vector<OutputFile> ConfigFileContents(const ConfigDocument& doc, const AppSettings& settings) {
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
    CommitConfig(doc, settings);
    doc.Untitled = false;
    return true;
}

bool LoadConfig(const std::filesystem::path& path, ConfigDocument& doc, AppSettings& settings) {
    // A half-replaced pair is never read as one.
    if (!FinishInterruptedReplacement(path) || !FinishInterruptedReplacement(ChannelFileNameOf(path.string())))
        return false;
    Configuration loaded = doc.Saved;
    auto record = ReadWholeFile(path, ConfigRecord::kDiskSize);
    if (!record || !LoadConfigRecord(*record, loaded)) return false;
    const int count = loaded.Channels.Count;
    auto channels = ReadWholeFile(ChannelFileNameOf(path.string()), count * ChannelRecord::kDiskSize);
    if (!channels || !LoadChannelFile(*channels, count, loaded.Channels)) return false;
    if (settings.TestDataMode &&
        LoadTestDataFile(TestDataFileNameOf(path.string()), loaded.TestData) == TestDataLoad::Failed)
        return false;
    doc.Saved = loaded;
    RevertConfig(doc, settings);
    return true;
}

bool OpenConfig(const std::filesystem::path& path, ConfigDocument& doc, AppSettings& settings) {
    if (!LoadConfig(path, doc, settings)) return false;
    doc.FileName = path.string();
    doc.Untitled = false;
    return true;
}

}  // namespace pq
