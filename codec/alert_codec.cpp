#include "codec/alert_codec.h"

#include <array>

#include "convert/text_helpers.h"

namespace pq {
namespace {

using A = AlertSettings;
struct Place {
    std::size_t addr;
    std::uint8_t A::*field;
};
constexpr std::array<Place, 11> kPlain = {{
    {0x3A0, &A::AlarmType}, {0x3A1, &A::IdType}, {0x3A2, &A::IdCodeNo}, {0x3A3, &A::AlarmTime},
    {0x3A4, &A::TxTime}, {0x3A5, &A::RxTime}, {0x3A6, &A::ChannelSelect}, {0x3A9, &A::Period},
    {0x3AA, &A::AutoDetect}, {0x3AB, &A::PreAlertTime}, {0x3AC, &A::LoneWorkerTime},
}};
constexpr std::size_t kEmergencyChannel = 0x3A8;

}  // namespace

void SetCommDataByAlert(const AlertSettings& a, RadioImage& image) {
    for (const auto& p : kPlain) image[p.addr] = a.*p.field;
    image[kEmergencyChannel] = ClampToByte(a.EmergencyChannel - 1);
}

void GetCommDataByAlert(const RadioImage& image, AlertSettings& a) {
    for (const auto& p : kPlain) a.*p.field = image[p.addr];
    a.EmergencyChannel = ClampToByte(image[kEmergencyChannel] + 1);
}

}  // namespace pq
