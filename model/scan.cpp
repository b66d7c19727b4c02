/*
 * Stores and loads the 14 scan bytes through one member-pointer table, so Store and Load share a
 * single order. The reset keeps WaitTime, and the comparison covers every field.
 */
#include "model/scan.h"

#include <array>

namespace pq {
namespace {

using S = ScanSettings;
// The array length is kDiskSize, one byte per field, so its 14 entries set both the disk order and
// the disk size.
constexpr std::array<std::uint8_t S::*, S::kDiskSize> kFields = {
    &S::ScanMode, &S::PriorityMode, &S::RevertChannel, &S::ScanBackTimeA, &S::ScanBackTimeB,
    &S::RxResumeDelay, &S::TxResumeDelay, &S::ScanType, &S::EntryBeep, &S::WaitTime,
    &S::Priority1Group, &S::Priority1Channel, &S::Priority2Group, &S::Priority2Channel,
};

}  // namespace

void ScanSettings::Store(ByteWriter& w) const {
    for (auto f : kFields) w.U8(this->*f);
}

void ScanSettings::Load(ByteReader& r) {
    for (auto f : kFields) this->*f = r.U8();
}

void ResetScanSettings(ScanSettings& s) {
    // WaitTime is saved before the defaults overwrite it.
    const std::uint8_t wait = s.WaitTime;
    s = ScanSettings{};
    // 5 in units of 0.1 s, the low end of the 5..50 range.
    s.ScanBackTimeA = 5;
    s.ScanBackTimeB = 5;
    s.WaitTime = wait;
}

// The defaulted operator== compares every byte field.
bool ScanSettingsEqual(const ScanSettings& working, const ScanSettings& saved) { return working == saved; }

}  // namespace pq
