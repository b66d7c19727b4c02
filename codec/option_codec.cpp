#include "codec/option_codec.h"

#include <string>

#include "codec/byte_fields.h"
#include "image/image_patch.h"
#include "model/stored_text.h"

namespace pq {
namespace {

using O = FunctionOptions;
constexpr std::size_t kBase = radio_map::kFunctionOptions.first;
// Options held one per byte.
constexpr ByteField<O, std::int16_t> kByteFields[] = {
    {0x00, &O::Option1702}, {0x01, &O::Option1703}, {0x02, &O::Option1704}, {0x03, &O::Option1705},
    {0x04, &O::FmSquelch}, {0x05, &O::Option1707}, {0x06, &O::Option1702Detail}, {0x07, &O::Option1709},
    {0x08, &O::Option1710}, {0x0B, &O::ToneBurst}, {0x0C, &O::Option1712}, {0x0E, &O::Option1713},
    {0x0F, &O::Option1714}, {0x11, &O::Option1717}, {0x14, &O::PhaseShift}, {0x15, &O::Option1719},
    {0x18, &O::FmMode}, {0x19, &O::FmChannel},
};
constexpr std::size_t kZeroBytes[] = {kBase + 0x09, kBase + 0x0A, kBase + 0x0D};
constexpr std::size_t kFlags1 = kBase + 0x10;
constexpr std::size_t kSendTime = kBase + 0x12;
constexpr std::size_t kFlags2 = kBase + 0x13;
constexpr std::size_t kVoice = kBase + 0x1D;
static_assert(kVoice == radio_map::kFunctionOptions.last);
constexpr std::size_t kPowerOnText = radio_map::kPowerOnText.first;
constexpr std::size_t kPowerOnLength = radio_map::kPowerOnText.size();

bool Bit(std::uint8_t b, int n) { return (b >> n & 1) != 0; }

}  // namespace

bool SetCommDataByOption(const FunctionOptions& o, std::int16_t voice, const DtmfSettings& dtmf,
                         RadioImage& image, int codePage) {
    ImagePatch p;
    for (const auto& f : kByteFields) p.Put(kBase + f.offset, o.*f.field);
    for (auto addr : kZeroBytes) p.Put(addr, 0);
    p.Put(kFlags1, o.Option1716 + 2 * o.TailElimination + 4 * dtmf.Ani + 8 * o.FmRadio + 32 * o.FmAllowTxRx);
    p.Put(kSendTime, dtmf.SendTime);
    p.Put(kFlags2, o.FunctionOperation + 2 * o.InternalFunctionOperation + 8 * o.InitKey);
    p.Put(kVoice, voice);
    const std::string text = TrimFixed(o.PowerOnText);
    if (HasTwoByteCharacter(text.substr(0, kPowerOnLength), codePage)) p.Fail();
    for (std::size_t i = 0; i < kPowerOnLength; ++i)
        p.Put(kPowerOnText + i, i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
    return p.ApplyTo(image);
}

void GetCommDataByOption(const RadioImage& image, FunctionOptions& o, std::int16_t& voice, DtmfSettings& dtmf) {
    for (const auto& f : kByteFields) o.*f.field = image[kBase + f.offset];
    if (o.Option1702Detail > 1) o.Option1702Detail = 0;

    const std::uint8_t flags1 = image[kFlags1];
    o.Option1716 = Bit(flags1, 0);
    o.TailElimination = Bit(flags1, 1);
    dtmf.Ani = Bit(flags1, 2);
    o.FmRadio = Bit(flags1, 3);
    o.FmAllowTxRx = Bit(flags1, 5);
    dtmf.SendTime = image[kSendTime];
    const std::uint8_t flags2 = image[kFlags2];
    o.FunctionOperation = Bit(flags2, 0);
    o.InternalFunctionOperation = Bit(flags2, 1);
    o.InitKey = Bit(flags2, 3);
    voice = image[kVoice];

    std::string text;
    for (std::size_t i = 0; i < kPowerOnLength; ++i) {
        const std::uint8_t c = image[kPowerOnText + i];
        if (c == 0x00 || c == 0xFF) break;
        text.push_back(static_cast<char>(c));
    }
    SetStoredText(o.PowerOnText, text);
}

}  // namespace pq
