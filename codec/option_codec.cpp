/*
 * Encodes and decodes the function options block and the power-on text. The voice value and the
 * DTMF Ani and SendTime share the options block. Writes are gathered in an ImagePatch and applied
 * only after every check passes, so a failure leaves the image untouched. Switches are packed into
 * shared bytes by bit weight and unpacked bit by bit on reading.
 */
#include "codec/option_codec.h"

#include <optional>
#include <string>

#include "convert/text_helpers.h"
#include "image/image_patch.h"
#include "model/stored_text.h"

namespace pq {
namespace {

using O = FunctionOptions;
constexpr std::size_t kBase = radio_map::kFunctionOptions.first;
// Options held one per byte.
struct OptionByte {
    std::size_t offset;
    std::int16_t O::*field;
    const char* name;
};
// Offsets 0x16, 0x17 and 0x1A..0x1C appear in none of these tables, so nothing here writes them.
constexpr OptionByte kByteFields[] = {
    {0x00, &O::Option1702, "Option1702"}, {0x01, &O::Option1703, "Option1703"},
    {0x02, &O::Option1704, "Option1704"}, {0x03, &O::Option1705, "Option1705"},
    {0x04, &O::FmSquelch, "FmSquelch"},   {0x05, &O::Option1707, "Option1707"},
    {0x06, &O::Option1702Detail, "Option1702Detail"}, {0x07, &O::Option1709, "Option1709"},
    {0x08, &O::Option1710, "Option1710"}, {0x0B, &O::ToneBurst, "ToneBurst"},
    {0x0C, &O::Option1712, "Option1712"}, {0x0E, &O::Option1713, "Option1713"},
    {0x0F, &O::Option1714, "Option1714"}, {0x11, &O::Option1717, "Option1717"},
    {0x14, &O::PhaseShift, "PhaseShift"}, {0x15, &O::Option1719, "Option1719"},
    {0x18, &O::FmMode, "FmMode"},         {0x19, &O::FmChannel, "FmChannel"},
};
// Always written as 0 and never read back.
constexpr std::size_t kZeroBytes[] = {kBase + 0x09, kBase + 0x0A, kBase + 0x0D};
constexpr std::size_t kFlags1 = kBase + 0x10;
constexpr std::size_t kSendTime = kBase + 0x12;
constexpr std::size_t kFlags2 = kBase + 0x13;
constexpr std::size_t kVoice = kBase + 0x1D;
static_assert(kVoice == radio_map::kFunctionOptions.last);
constexpr std::size_t kPowerOnText = radio_map::kPowerOnText.first;
constexpr std::size_t kPowerOnLength = radio_map::kPowerOnText.size();

bool Bit(std::uint8_t b, int n) { return (b >> n & 1) != 0; }

// Switches that share a byte, each worth its bit.
struct Flag {
    const char* name;
    int value;
    int weight;
};
// The byte the flags make. When it does not fit, the first flag that is no 0 or 1 is to blame.
template <std::size_t N>
std::optional<EncodeFailure> PutFlags(ImagePatch& p, std::size_t addr, const Flag (&flags)[N]) {
    int sum = 0;
    // E.g. Option1716=1, Ani=1 and FmAllowTxRx=1 sum to 1+4+32=37.
    for (const auto& f : flags) sum += f.value * f.weight;
    if (sum >= 0 && sum <= 0xFF) {
        p.Put(addr, sum);
        return std::nullopt;
    }
    // If the sum leaves 0..255, the first flag that is not 0 or 1 is named. If none is, the first
    // flag is named.
    for (const auto& f : flags)
        if (f.value != 0 && f.value != 1) return OutOfRange(EncodeRecord::Options, 0, f.name, f.value, 0, 1);
    return OutOfRange(EncodeRecord::Options, 0, flags[0].name, flags[0].value, 0, 1);
}

}  // namespace

EncodeResult SetCommDataByOption(const FunctionOptions& o, std::int16_t voice, const DtmfSettings& dtmf,
                                 RadioImage& image, int codePage) {
    ImagePatch p;
    // Each value goes to the patch under its name, which the patch keeps for the first value it
    // refuses.
    for (const auto& f : kByteFields) p.Put(kBase + f.offset, o.*f.field, f.name);
    for (auto addr : kZeroBytes) p.Put(addr, 0);
    // A flag failure returns before the patch is applied.
    if (auto bad = PutFlags(p, kFlags1,
                            {{"Option1716", o.Option1716, 1},
                             {"TailElimination", o.TailElimination, 2},
                             {"Ani", dtmf.Ani, 4},
                             {"FmRadio", o.FmRadio, 8},
                             {"FmAllowTxRx", o.FmAllowTxRx, 32}}))
        return *bad;
    p.Put(kSendTime, dtmf.SendTime, "SendTime");
    if (auto bad = PutFlags(p, kFlags2,
                            {{"FunctionOperation", o.FunctionOperation, 1},
                             {"InternalFunctionOperation", o.InternalFunctionOperation, 2},
                             {"InitKey", o.InitKey, 8}}))
        return *bad;
    p.Put(kVoice, voice, "Voice");
    // A byte the patch refused is reported against its field name with the range 0..255.
    if (!p.Ok())
        return OutOfRange(EncodeRecord::Options, 0, p.Refused().first, p.Refused().second, 0, 255);
    const std::string text = TrimFixed(o.PowerOnText);
    // Only the bytes that will be stored are checked; the trimmed text is cut to the region's
    // length.
    if (auto bad = TwoByteCharacterIn(EncodeRecord::Options, 0, "PowerOnText", text.substr(0, kPowerOnLength), codePage))
        return *bad;
    for (std::size_t i = 0; i < kPowerOnLength; ++i)
        p.Put(kPowerOnText + i, i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
    // The image changes only here, after every check has passed.
    p.ApplyTo(image);
    return {};
}

void GetCommDataByOption(const RadioImage& image, FunctionOptions& o, std::int16_t& voice, DtmfSettings& dtmf) {
    for (const auto& f : kByteFields) o.*f.field = image[kBase + f.offset];
    // A stored detail value above 1 reads as 0.
    if (o.Option1702Detail > 1) o.Option1702Detail = 0;

    const std::uint8_t flags1 = image[kFlags1];
    o.Option1716 = Bit(flags1, 0);
    o.TailElimination = Bit(flags1, 1);
    // Ani sits in bit 2 (weight 4), as on writing.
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
        // The text ends at the first 0x00 or 0xFF, so an erased region reads as empty.
        if (c == 0x00 || c == 0xFF) break;
        text.push_back(static_cast<char>(c));
    }
    SetStoredText(o.PowerOnText, text);
}

}  // namespace pq
