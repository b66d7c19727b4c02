#pragma once
// The rules by which CHIRP's generic CSV reader takes a file and its rows, restated from its
// public source (chirp/drivers/generic_csv.py: CSVRadio.match_model, _load,
// _parse_csv_data_line and ATTR_MAP; chirp/chirp_common.py: parse_freq, parse_power,
// PowerLevel, the Memory class's valid values). A row the reader rejects is skipped there
// without a word to the user beyond a log line, so an exported row it rejects is lost.
#include <optional>
#include <string>
#include <vector>

namespace pq::test {

// A row as the reader turns it into a memory.
struct ChirpMemory {
    long number = 0;
    std::string name;
    long long freq = 0, offset = 0;  // Hz
    std::string duplex, tmode, crossMode = "Tone->Tone", polarity = "NN", mode = "FM", skip;
    double rtone = 88.5, ctone = 88.5, tuningStep = 5.0;
    int dtcs = 23, rxDtcs = 23;
    std::optional<double> watts;  // nullopt: the reader's default level
    std::string comment;
};

struct ChirpRead {
    bool recognised = false;  // the file is taken as a generic CSV file at all
    bool loaded = false;      // loading did not stop with an exception
    std::vector<ChirpMemory> memories;
    std::vector<std::string> errors;  // one per rejected row, naming the line and the column
};

// `fileName` decides recognition as it does there (a ".csv" name).
ChirpRead ReadAsChirp(const std::string& bytes, const std::string& fileName = "channels.csv");

}  // namespace pq::test
