/*
 * Packs the DTMF settings, own ID, kill and stun codes, PTT ID begin and end codes and memory
 * codes into their radio image regions, and reads them back. A write stages every byte in an
 * ImagePatch and applies it only after all parts have passed, so a failure leaves the image as it
 * was. Single-byte settings pass through Scalar::Normal in both directions. Codes pass through
 * PackCode and UnpackCode, which store two hex symbols per byte followed by a length byte.
 */
#include "codec/dtmf_codec.h"

#include <limits>
#include <optional>
#include <string>

#include "image/image_patch.h"
#include "model/stored_text.h"

#include "convert/text_helpers.h"

namespace pq {
namespace {

using D = DtmfSettings;
constexpr std::size_t kSettings = radio_map::kDtmfSettings.first;
// These leave a side unbounded, so a Scalar without bounds hands every value to the patch
// unchanged.
constexpr int kNoFloor = std::numeric_limits<int>::min();
constexpr int kNoCeiling = std::numeric_limits<int>::max();

// A setting of one byte. A value outside lo..hi goes, both ways, as `otherwise`.
struct Scalar {
    std::size_t offset;
    std::int16_t D::*field;
    const char* name;
    int lo = kNoFloor, hi = kNoCeiling, otherwise = 0;

    // Separator 9 is outside 10..15 and so goes as 14; GroupCode 9 goes as 255.
    int Normal(int v) const { return v >= lo && v <= hi ? v : otherwise; }
};
constexpr Scalar kIdLength{0x6, &D::IdLength, "IdLength", 3, 5, 3};
constexpr Scalar kScalars[] = {
    {0x0, &D::Separator, "Separator", 10, 15, 14},
    {0x1, &D::GroupCode, "GroupCode", 10, 15, 255},
    {0x2, &D::DecodeResponse, "DecodeResponse", kNoFloor, 2, 0},
    {0x3, &D::PreSendDelay, "PreSendDelay"},
    {0x4, &D::FirstDigitDelay, "FirstDigitDelay", kNoFloor, 250, 0},
    {0x5, &D::ResetTime, "ResetTime"},
    kIdLength,
    {0xD, &D::SideTone, "SideTone"},
    {0xE, &D::PostSendDelay, "PostSendDelay"},
    {0xF, &D::PauseTime, "PauseTime"},
};
// IdLength is normalized to 3..5, so the own ID occupies offsets 0x7 up to at most 0xB.
constexpr std::size_t kOwnId = kSettings + 0x7;  // one digit a byte, IdLength of them

// A code's packed symbols start at its place; its length byte follows them.
template <std::size_t N>
constexpr std::size_t LengthPlace(std::size_t at) { return at + N / 2; }
constexpr std::size_t kKill = kSettings + 0x10;
constexpr std::size_t kStun = kSettings + 0x18;
constexpr std::size_t kPttIdBegin = radio_map::kDtmfPttIdCodes.first;
// The end code's place is 0x10 past the begin code's.
constexpr std::size_t kPttIdEnd = kPttIdBegin + 0x10;
constexpr std::size_t kMemorySlot = 16;
constexpr std::size_t MemoryPlace(int n) { return radio_map::kDtmfMemories.first + kMemorySlot * n; }
// Each assertion pins a final length byte to the last byte of its region.
static_assert(LengthPlace<DtmfShortCode::kMaxLength>(kStun) == radio_map::kDtmfSettings.last);
static_assert(LengthPlace<DtmfCode::kMaxLength>(kPttIdEnd) == radio_map::kDtmfPttIdCodes.last);
static_assert(kMemorySlot * DtmfSettings::kMemoryCount == radio_map::kDtmfMemories.size());

bool AllDigits(const std::string& s) {
    // An empty ID counts as not digits, so it goes as all zeros.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Long codes are padded with "0" up to their length, short ones only to an even count (so a
// short code with fewer symbols than its length cannot be packed).
template <std::size_t N>
std::optional<EncodeFailure> PackCode(const DtmfCodeOf<N>& code, bool padToLength, std::size_t at, ImagePatch& p,
                                      EncodeRecord record, int entry = 0) {
    // Only a negative length is an error; one above N is stored as 0, which is how UnpackCode
    // reads it too.
    if (code.Length < 0) return OutOfRange(record, entry, "Length", code.Length, 0, N);
    const int length = code.Length > static_cast<int>(N) ? 0 : code.Length;
    const std::string digits = TrimFixed(code.Digits);
    std::string s = digits;
    // Take length 5 and digits "123". A long code pads to "12300", then to "123000", and packs
    // 0x12 0x30 0x00. A short code only pads to "1230", needs 6 symbols and fails with
    // FewerDigitsThanLength.
    if (padToLength && static_cast<int>(s.size()) < length) s.resize(length, '0');
    if (s.size() % 2) s.push_back('0');
    const int bytes = (length + 1) / 2;
    if (2 * bytes > static_cast<int>(s.size()))
        return EncodeFailure{{}, record, entry, "Digits", EncodeProblem::FewerDigitsThanLength,
                             std::to_string(digits.size()), {}, 0, length};
    // Only the symbols covered by the length are checked, so text beyond them is ignored even when
    // it is not hex.
    for (int i = 0; i < 2 * bytes; ++i)
        if (HexDigitValue(s[i]) < 0)
            return BadCharacter(record, entry, "Digits", EncodeProblem::NotHex, digits.substr(0, length),
                                std::string(1, s[i]));
    // The first symbol goes in the upper nibble, so "12" packs as 0x12.
    for (int i = 0; i < bytes; ++i) p.Put(at + i, HexDigitValue(s[2 * i]) * 16 + HexDigitValue(s[2 * i + 1]));
    p.Put(LengthPlace<N>(at), length);
    return std::nullopt;
}

template <std::size_t N>
void UnpackCode(const RadioImage& image, std::size_t at, DtmfCodeOf<N>& code) {
    // A length byte above N reads as an empty code.
    int length = image[LengthPlace<N>(at)];
    if (length > static_cast<int>(N)) length = 0;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string s;
    for (int i = 0; i < (length + 1) / 2; ++i) {
        const std::uint8_t b = image[at + i];
        // Both nibbles of the last byte are read and the odd extra symbol is cut away, so length 3
        // over 0x12 0x3F gives "123".
        s.push_back(kHex[b >> 4]);
        s.push_back(kHex[b & 0x0F]);
    }
    s.resize(length);
    SetStoredText(code.Digits, s);
    code.Length = static_cast<std::int16_t>(length);
}

}  // namespace

EncodeResult SetCommDataByDTMF(const DtmfSettings& d, RadioImage& image) {
    ImagePatch p;
    for (const auto& f : kScalars) p.Put(kSettings + f.offset, f.Normal(d.*f.field), f.name);
    // A scalar the patch refuses is reported with its name against 0..255, before any code is
    // packed.
    if (!p.Ok()) return OutOfRange(EncodeRecord::Dtmf, 0, p.Refused().first, p.Refused().second, 0, 255);
    const int idLength = kIdLength.Normal(d.IdLength);
    // A numeric ID is cut or padded with "0" to its length; anything else is sent as zeros.
    std::string id = TrimFixed(d.OwnId).substr(0, idLength);
    if (AllDigits(id)) id.resize(idLength, '0');
    else id.assign(idLength, '0');
    for (int i = 0; i < idLength; ++i) p.Put(kOwnId + i, id[i] - '0');

    if (auto bad = PackCode(d.KillCode, false, kKill, p, EncodeRecord::DtmfKillCode)) return *bad;
    if (auto bad = PackCode(d.StunCode, false, kStun, p, EncodeRecord::DtmfStunCode)) return *bad;
    if (auto bad = PackCode(d.PttIdBegin, true, kPttIdBegin, p, EncodeRecord::DtmfPttIdBegin)) return *bad;
    if (auto bad = PackCode(d.PttIdEnd, true, kPttIdEnd, p, EncodeRecord::DtmfPttIdEnd)) return *bad;
    for (int n = 0; n < DtmfSettings::kMemoryCount; ++n)
        if (auto bad = PackCode(d.Memory[n], true, MemoryPlace(n), p, EncodeRecord::DtmfMemory, n + 1)) return *bad;
    // Only now does anything reach the image.
    p.ApplyTo(image);
    return {};
}

void GetCommDataByDTMF(const RadioImage& image, DtmfSettings& d) {
    for (const auto& f : kScalars) d.*f.field = static_cast<std::int16_t>(f.Normal(image[kSettings + f.offset]));

    std::string id;
    // IdLength was normalized just above, so this reads 3 to 5 bytes.
    for (int i = 0; i < d.IdLength; ++i) {
        const std::uint8_t digit = image[kOwnId + i];
        // One non-decimal byte turns the whole ID into zeros, matching what a write sends for a
        // non-numeric ID.
        if (digit > 9) {
            id.assign(d.IdLength, '0');
            break;
        }
        id.push_back(static_cast<char>('0' + digit));
    }
    SetStoredText(d.OwnId, id);

    UnpackCode(image, kKill, d.KillCode);
    UnpackCode(image, kStun, d.StunCode);
    UnpackCode(image, kPttIdBegin, d.PttIdBegin);
    UnpackCode(image, kPttIdEnd, d.PttIdEnd);
    for (int n = 0; n < DtmfSettings::kMemoryCount; ++n) UnpackCode(image, MemoryPlace(n), d.Memory[n]);
}

}  // namespace pq
