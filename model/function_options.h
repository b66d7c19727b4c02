#pragma once
// The radio's global switches and levels, plus the separately stored Voice value.
#include <cstddef>
#include <cstdint>

#include "base/bytes.h"

namespace pq {

// Every integer is a list position (0 = first entry) or a 0/1 flag unless noted.
struct FunctionOptions {
    std::int16_t Option1702 = 0;
    std::int16_t Option1703 = 0;
    std::int16_t Option1704 = 0;          // channel number - 1; 200 "PA", 201 "PB"
    std::int16_t Option1705 = 0;
    std::int16_t Option1707 = 0;
    std::int16_t Option1702Detail = 0;
    std::int16_t Option1709 = 0;
    std::int16_t Option1710 = 0;
    std::int16_t ToneBurst = 0;
    std::int16_t Option1712 = 0;
    std::int16_t Option1713 = 0;
    std::int16_t Option1714 = 0;
    std::int16_t Option1716 = 0;
    std::int16_t TailElimination = 0;
    std::int16_t Option1717 = 0;
    std::int16_t FunctionOperation = 0;
    std::int16_t InternalFunctionOperation = 0;
    std::int16_t InitKey = 0;
    std::int16_t PhaseShift = 0;
    std::int16_t Option1719 = 0;
    std::int16_t FmAllowTxRx = 0;
    std::int16_t FmRadio = 0;
    std::int16_t FmSquelch = 0;
    std::int16_t FmMode = 0;
    std::int16_t FmChannel = 0;           // broadcast entry number - 1
    std::int16_t Option1706 = 0;          // kept in files, never sent to the radio
    std::int16_t Option1708 = 0;          // kept in files, never sent to the radio
    std::int16_t Option1715 = 0;          // kept in files, never sent to the radio
    FixedText<7> PowerOnText;

    static constexpr std::size_t kIntCount = 28;
    static constexpr std::size_t kDiskSize = kIntCount * 2 + 7;  // Voice is stored elsewhere

    void Store(ByteWriter& w) const;
    void Load(ByteReader& r);
    bool operator==(const FunctionOptions&) const = default;
};

static_assert(FunctionOptions::kDiskSize == 63);

// Voice lives at the very end of the data file, apart from the other options.
inline constexpr std::size_t kVoiceDiskSize = 2;
inline constexpr std::int16_t kDefaultVoice = 2;

// Defaults of a new configuration, Voice included.
void ResetFunctionOptions(FunctionOptions& o, std::int16_t& voice);

// Modified tracking: every integer, the power-on text after TrimFixed, and Voice.
bool FunctionOptionsEqual(const FunctionOptions& working, std::int16_t workingVoice,
                          const FunctionOptions& saved, std::int16_t savedVoice);

}  // namespace pq
