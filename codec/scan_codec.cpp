#include "codec/scan_codec.h"

#include <array>

#include "convert/text_helpers.h"

namespace pq {
namespace {

using S = ScanSettings;
constexpr std::size_t kBase = 0x3B0;
constexpr std::array<std::uint8_t S::*, 10> kPlain = {
    &S::ScanMode, &S::PriorityMode, &S::RevertChannel, &S::ScanBackTimeA, &S::ScanBackTimeB,
    &S::RxResumeDelay, &S::TxResumeDelay, &S::ScanType, &S::EntryBeep, &S::WaitTime,
};
constexpr std::size_t kPriorityBase = 0x3BA;
constexpr std::array<std::uint8_t S::*, 4> kPriority = {
    &S::Priority1Group, &S::Priority1Channel, &S::Priority2Group, &S::Priority2Channel,
};

}  // namespace

void SetCommDataByScan(const ScanSettings& s, RadioImage& image) {
    for (std::size_t i = 0; i < kPlain.size(); ++i) image[kBase + i] = s.*kPlain[i];
    for (std::size_t i = 0; i < kPriority.size(); ++i) image[kPriorityBase + i] = ClampToByte(s.*kPriority[i] - 1);
}

void GetCommDataByScan(const RadioImage& image, ScanSettings& s) {
    for (std::size_t i = 0; i < kPlain.size(); ++i) s.*kPlain[i] = image[kBase + i];
    for (std::size_t i = 0; i < kPriority.size(); ++i) s.*kPriority[i] = ClampToByte(image[kPriorityBase + i] + 1);
}

}  // namespace pq
