/*
 * Stores, loads and compares the function options by walking one table of member pointers, so all
 * three share a single field order. Voice is passed separately to the reset and the comparison
 * because it is stored elsewhere in the file.
 */
#include "model/function_options.h"

#include <array>

#include "model/stored_text.h"

namespace pq {
namespace {

using O = FunctionOptions;
// Disk order of the integer fields.
constexpr std::array<std::int16_t O::*, O::kIntCount> kInts = {
    &O::Option1702, &O::Option1703, &O::Option1704, &O::Option1705, &O::Option1707,
    &O::Option1702Detail, &O::Option1709, &O::Option1710, &O::ToneBurst, &O::Option1712,
    &O::Option1713, &O::Option1714, &O::Option1716, &O::TailElimination, &O::Option1717,
    &O::FunctionOperation, &O::InternalFunctionOperation, &O::InitKey, &O::PhaseShift,
    &O::Option1719, &O::FmAllowTxRx, &O::FmRadio, &O::FmSquelch, &O::FmMode, &O::FmChannel,
    &O::Option1706, &O::Option1708, &O::Option1715,
};

}  // namespace

// Writes the 28 integers in table order (56 bytes), then the 7-byte text, 63 bytes in all as
// kDiskSize states.
void FunctionOptions::Store(ByteWriter& w) const {
    for (auto f : kInts) w.I16(this->*f);
    w.Text(PowerOnText);
}

void FunctionOptions::Load(ByteReader& r) {
    for (auto f : kInts) this->*f = r.I16();
    r.Text(PowerOnText);
}

void ResetFunctionOptions(FunctionOptions& o, std::int16_t& voice) {
    // Every integer goes back to its member default, which is 0.
    o = FunctionOptions{};
    // "Welcome" is 7 characters and fills the 7-byte field exactly, so no NUL is written.
    SetStoredText(o.PowerOnText, "Welcome");
    voice = kDefaultVoice;
}

bool FunctionOptionsEqual(const FunctionOptions& working, std::int16_t workingVoice,
                          const FunctionOptions& saved, std::int16_t savedVoice) {
    for (auto f : kInts)
        if (working.*f != saved.*f) return false;
    // Trimming keeps a difference in trailing padding alone from marking the options as modified.
    return TrimFixed(working.PowerOnText) == TrimFixed(saved.PowerOnText) && workingVoice == savedVoice;
}

}  // namespace pq
