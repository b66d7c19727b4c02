#include "codec/option_codec.h"

#include <array>
#include <string>

#include "codec/image_patch.h"
#include "model/stored_text.h"

namespace pq {
namespace {

using O = FunctionOptions;
struct ByteField {
    std::size_t addr;
    std::int16_t O::*field;
};
// Options held one per byte.
constexpr std::array<ByteField, 18> kByteFields = {{
    {0x220, &O::Option1702}, {0x221, &O::Option1703}, {0x222, &O::Option1704}, {0x223, &O::Option1705},
    {0x224, &O::FmSquelch}, {0x225, &O::Option1707}, {0x226, &O::Option1702Detail}, {0x227, &O::Option1709},
    {0x228, &O::Option1710}, {0x22B, &O::ToneBurst}, {0x22C, &O::Option1712}, {0x22E, &O::Option1713},
    {0x22F, &O::Option1714}, {0x231, &O::Option1717}, {0x234, &O::PhaseShift}, {0x235, &O::Option1719},
    {0x238, &O::FmMode}, {0x239, &O::FmChannel},
}};
constexpr std::array<std::size_t, 3> kZeroBytes = {0x229, 0x22A, 0x22D};
constexpr std::size_t kFlags1 = 0x230;
constexpr std::size_t kSendTime = 0x232;
constexpr std::size_t kFlags2 = 0x233;
constexpr std::size_t kVoice = 0x23D;
constexpr std::size_t kPowerOnText = 0x3E0;
constexpr std::size_t kPowerOnLength = 7;

bool Bit(std::uint8_t b, int n) { return (b >> n & 1) != 0; }

}  // namespace

bool SetCommDataByOption(const FunctionOptions& o, std::int16_t voice, const DtmfSettings& dtmf,
                         RadioImage& image, int codePage) {
    ImagePatch p;
    for (const auto& f : kByteFields) p.Put(f.addr, o.*f.field);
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
    for (const auto& f : kByteFields) o.*f.field = image[f.addr];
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
