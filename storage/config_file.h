#pragma once
// The data file pair (".dat" record and its channel file) and, in test-data mode, the
// ".ted" file beside them.
#include <filesystem>
#include <string>
#include <vector>

#include "base/app_settings.h"
#include "base/atomic_file.h"
#include "storage/config.h"
#include "storage/load_problem.h"

namespace pq {

// radio.dat -> radio.fre: the last three characters replaced.
std::string ChannelFileNameOf(const std::string& dataFile);
// radio.dat -> radio.ted: the last four characters replaced.
std::string TestDataFileNameOf(const std::string& dataFile);

// What SaveConfig writes for the working copy (with the current band) to doc.FileName: the
// data file, the channel file and, in test-data mode, the test-data file.
std::vector<OutputFile> ConfigFileContents(const ConfigDocument& doc, const AppSettings& settings);

// Writes the working copy (with the current band) to doc.FileName and, once every file is
// whole on disk, makes it the saved copy and clears Untitled. The files are replaced as a
// unit. On failure nothing changes, neither the previous files nor the document, and
// `failure` says which file failed and why.
bool SaveConfig(ConfigDocument& doc, const AppSettings& settings, std::string* failure = nullptr);

// Reads `path` into the saved copy and reverts the working copy to it. A replacement of the
// pair that a kill cut short is undone first. The file is checked before anything changes: a
// data file shorter than a record, a channel count outside 0..200, a channel file shorter
// than that count needs or (in test-data mode) an unreadable or short test-data file leaves
// the document and the settings as they were, and `problem` names the file of the set that
// failed and why.
bool LoadConfig(const std::filesystem::path& path, ConfigDocument& doc, AppSettings& settings,
                LoadProblem* problem = nullptr);

// LoadConfig, then the file becomes the current one (not untitled).
bool OpenConfig(const std::filesystem::path& path, ConfigDocument& doc, AppSettings& settings,
                LoadProblem* problem = nullptr);

}  // namespace pq
