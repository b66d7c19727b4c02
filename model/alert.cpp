/*
 * Writes and reads AlertSettings as twelve single bytes in the order of kFields, the one table
 * Store and Load both walk, so the two stay in step. Also holds the reset and the modified-check
 * helpers.
 */
#include "model/alert.h"

#include <array>

namespace pq {
namespace {

using A = AlertSettings;
constexpr std::array<std::uint8_t A::*, A::kDiskSize> kFields = {
    &A::AlarmType, &A::IdType, &A::IdCodeNo, &A::AlarmTime, &A::TxTime, &A::RxTime,
    &A::ChannelSelect, &A::EmergencyChannel, &A::Period, &A::AutoDetect, &A::PreAlertTime,
    &A::LoneWorkerTime,
};

}  // namespace

void AlertSettings::Store(ByteWriter& w) const {
    for (auto f : kFields) w.U8(this->*f);
}

void AlertSettings::Load(ByteReader& r) {
    for (auto f : kFields) this->*f = r.U8();
}

// Starts from all-zero members, then sets the two times to 1 and 5 seconds, the low ends of their
// ranges in the header.
void ResetAlertSettings(AlertSettings& a) {
    a = AlertSettings{};
    a.PreAlertTime = 1;
    a.LoneWorkerTime = 5;
}

bool AlertSettingsEqual(const AlertSettings& working, const AlertSettings& saved) { return working == saved; }

}  // namespace pq
