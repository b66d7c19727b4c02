/*
 * Writes the alert settings into the image's alert region one byte per field, and reads them back,
 * with both directions going through the single offset table kFields. The emergency channel uses
 * NumberLessOne, so channel 5 is stored as 4 and read back as 4 + 1 = 5.
 */
#include "codec/alert_codec.h"

#include <iterator>

#include "codec/byte_fields.h"

namespace pq {
namespace {

using A = AlertSettings;
constexpr auto kRegion = radio_map::kAlertSettings;
// Offset 7 belongs to no field and is left alone.
constexpr ByteField<A> kFields[] = {
    {0x0, &A::AlarmType}, {0x1, &A::IdType}, {0x2, &A::IdCodeNo}, {0x3, &A::AlarmTime},
    {0x4, &A::TxTime}, {0x5, &A::RxTime}, {0x6, &A::ChannelSelect},
    {0x8, &A::EmergencyChannel, ByteForm::NumberLessOne}, {0x9, &A::Period},
    {0xA, &A::AutoDetect}, {0xB, &A::PreAlertTime}, {0xC, &A::LoneWorkerTime},
};
// Checks only the count: the table must cover every byte of the region but one (offset 7), so
// resizing the region or adding a field without changing the other stops the build.
static_assert(std::size(kFields) + 1 == kRegion.size());

}  // namespace

void SetCommDataByAlert(const AlertSettings& a, RadioImage& image) { PutByteFields(kFields, a, kRegion.first, image); }

void GetCommDataByAlert(const RadioImage& image, AlertSettings& a) { GetByteFields(kFields, image, kRegion.first, a); }

}  // namespace pq
