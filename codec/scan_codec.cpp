/*
 * Copies the scan settings to and from their region of the radio image through one table of byte
 * fields. The same table drives both directions, so writing and reading always use the same
 * offsets.
 */
#include "codec/scan_codec.h"

#include <iterator>

#include "codec/byte_fields.h"

namespace pq {
namespace {

using S = ScanSettings;
constexpr auto kRegion = radio_map::kScanSettings;
constexpr auto kNumber = ByteForm::NumberLessOne;
constexpr ByteField<S> kFields[] = {
    {0x0, &S::ScanMode}, {0x1, &S::PriorityMode}, {0x2, &S::RevertChannel}, {0x3, &S::ScanBackTimeA},
    {0x4, &S::ScanBackTimeB}, {0x5, &S::RxResumeDelay}, {0x6, &S::TxResumeDelay}, {0x7, &S::ScanType},
    {0x8, &S::EntryBeep}, {0x9, &S::WaitTime},
    {0xA, &S::Priority1Group, kNumber}, {0xB, &S::Priority1Channel, kNumber},
    {0xC, &S::Priority2Group, kNumber}, {0xD, &S::Priority2Channel, kNumber},
};
// Each byte of the region needs exactly one table entry. A field added without resizing the
// region, or the reverse, stops the build.
static_assert(std::size(kFields) == kRegion.size());

}  // namespace

void SetCommDataByScan(const ScanSettings& s, RadioImage& image) { PutByteFields(kFields, s, kRegion.first, image); }

void GetCommDataByScan(const RadioImage& image, ScanSettings& s) { GetByteFields(kFields, image, kRegion.first, s); }

}  // namespace pq
