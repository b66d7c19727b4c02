#include "codec/dtmf_codec.h"

#include <string>

#include "image/image_patch.h"
#include "model/stored_text.h"

#include "convert/text_helpers.h"

namespace pq {
namespace {

constexpr std::size_t kSeparator = 0x2E0;
constexpr std::size_t kGroupCode = 0x2E1;
constexpr std::size_t kDecodeResponse = 0x2E2;
constexpr std::size_t kPreSendDelay = 0x2E3;
constexpr std::size_t kFirstDigitDelay = 0x2E4;
constexpr std::size_t kResetTime = 0x2E5;
constexpr std::size_t kIdLength = 0x2E6;
constexpr std::size_t kOwnId = 0x2E7;
constexpr std::size_t kSideTone = 0x2ED;
constexpr std::size_t kPostSendDelay = 0x2EE;
constexpr std::size_t kPauseTime = 0x2EF;

// Where a code's packed symbols start; its length byte follows them.
struct CodePlace {
    std::size_t symbols, length;
};
constexpr CodePlace kKill{0x2F0, 0x2F7};
constexpr CodePlace kStun{0x2F8, 0x2FF};
constexpr CodePlace kPttIdBegin{0x340, 0x34C};
constexpr CodePlace kPttIdEnd{0x350, 0x35C};
constexpr CodePlace MemoryPlace(int n) { return {0x400 + 16u * n, 0x40C + 16u * n}; }

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool AllDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Long codes are padded with "0" up to their length, short ones only to an even count (so a
// short code with fewer symbols than its length cannot be packed).
template <std::size_t N>
void PackCode(const DtmfCodeOf<N>& code, bool padToLength, CodePlace at, ImagePatch& p) {
    const int length = code.Length > static_cast<int>(N) ? 0 : code.Length;
    std::string s = TrimFixed(code.Digits);
    if (padToLength && static_cast<int>(s.size()) < length) s.resize(length, '0');
    if (s.size() % 2) s.push_back('0');
    const int bytes = (length + 1) / 2;
    if (2 * bytes > static_cast<int>(s.size())) return p.Fail();
    for (int i = 0; i < bytes; ++i) {
        const int hi = HexDigitValue(s[2 * i]), lo = HexDigitValue(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return p.Fail();
        p.Put(at.symbols + i, hi * 16 + lo);
    }
    p.Put(at.length, length);
}

template <std::size_t N>
void UnpackCode(const RadioImage& image, CodePlace at, DtmfCodeOf<N>& code) {
    int length = image[at.length];
    if (length > static_cast<int>(N)) length = 0;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string s;
    for (int i = 0; i < (length + 1) / 2; ++i) {
        const std::uint8_t b = image[at.symbols + i];
        s.push_back(kHex[b >> 4]);
        s.push_back(kHex[b & 0x0F]);
    }
    s.resize(length);
    SetStoredText(code.Digits, s);
    code.Length = static_cast<std::int16_t>(length);
}

}  // namespace

bool SetCommDataByDTMF(const DtmfSettings& d, RadioImage& image) {
    ImagePatch p;
    p.Put(kSeparator, InRange(d.Separator, 10, 15) ? d.Separator : 14);
    p.Put(kGroupCode, InRange(d.GroupCode, 10, 15) ? d.GroupCode : 255);
    p.Put(kDecodeResponse, d.DecodeResponse > 2 ? 0 : d.DecodeResponse);
    p.Put(kPreSendDelay, d.PreSendDelay);
    p.Put(kFirstDigitDelay, d.FirstDigitDelay > 250 ? 0 : d.FirstDigitDelay);
    p.Put(kResetTime, d.ResetTime);
    const int idLength = InRange(d.IdLength, 3, 5) ? d.IdLength : 3;
    p.Put(kIdLength, idLength);
    // A numeric ID is cut or padded with "0" to its length; anything else is sent as zeros.
    std::string id = TrimFixed(d.OwnId).substr(0, idLength);
    if (AllDigits(id)) id.resize(idLength, '0');
    else id.assign(idLength, '0');
    for (int i = 0; i < idLength; ++i) p.Put(kOwnId + i, id[i] - '0');
    p.Put(kSideTone, d.SideTone);
    p.Put(kPostSendDelay, d.PostSendDelay);
    p.Put(kPauseTime, d.PauseTime);

    PackCode(d.KillCode, false, kKill, p);
    PackCode(d.StunCode, false, kStun, p);
    PackCode(d.PttIdBegin, true, kPttIdBegin, p);
    PackCode(d.PttIdEnd, true, kPttIdEnd, p);
    for (int n = 0; n < DtmfSettings::kMemoryCount; ++n) PackCode(d.Memory[n], true, MemoryPlace(n), p);
    return p.ApplyTo(image);
}

void GetCommDataByDTMF(const RadioImage& image, DtmfSettings& d) {
    const int separator = image[kSeparator];
    d.Separator = static_cast<std::int16_t>(InRange(separator, 10, 15) ? separator : 14);
    const int group = image[kGroupCode];
    d.GroupCode = static_cast<std::int16_t>(InRange(group, 10, 15) ? group : 255);
    const int response = image[kDecodeResponse];
    d.DecodeResponse = static_cast<std::int16_t>(response > 2 ? 0 : response);
    d.PreSendDelay = image[kPreSendDelay];
    const int firstDelay = image[kFirstDigitDelay];
    d.FirstDigitDelay = static_cast<std::int16_t>(firstDelay > 250 ? 0 : firstDelay);
    d.ResetTime = image[kResetTime];
    const int idLength = image[kIdLength];
    d.IdLength = static_cast<std::int16_t>(InRange(idLength, 3, 5) ? idLength : 3);

    std::string id;
    for (int i = 0; i < d.IdLength; ++i) {
        const std::uint8_t digit = image[kOwnId + i];
        if (digit > 9) {
            id.assign(d.IdLength, '0');
            break;
        }
        id.push_back(static_cast<char>('0' + digit));
    }
    SetStoredText(d.OwnId, id);
    d.SideTone = image[kSideTone];
    d.PostSendDelay = image[kPostSendDelay];
    d.PauseTime = image[kPauseTime];

    UnpackCode(image, kKill, d.KillCode);
    UnpackCode(image, kStun, d.StunCode);
    UnpackCode(image, kPttIdBegin, d.PttIdBegin);
    UnpackCode(image, kPttIdEnd, d.PttIdEnd);
    for (int n = 0; n < DtmfSettings::kMemoryCount; ++n) UnpackCode(image, MemoryPlace(n), d.Memory[n]);
}

}  // namespace pq
