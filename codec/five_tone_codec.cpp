#include "codec/five_tone_codec.h"

#include <algorithm>
#include <string>
#include <vector>

#include "codec/byte_fields.h"
#include "image/image_names.h"
#include "convert/text_helpers.h"

namespace pq {

namespace {

using F = FiveToneSettings;
constexpr std::size_t kSettings = radio_map::kFiveToneSettings.first;
constexpr ByteField<F> kIdFields[] = {
    {0x0, &F::Reserved0}, {0x1, &F::IdResponse}, {0x2, &F::IdStandard}, {0x3, &F::IdLength}, {0x4, &F::IdToneLength},
};
constexpr std::size_t kOwnId = kSettings + 0x5;  // one decimal digit a byte
constexpr std::size_t kOwnIdDigits = 5;
constexpr ByteField<F> kTimes[] = {
    {0xB, &F::Time60081}, {0xC, &F::Time60308}, {0xD, &F::Time60309}, {0xE, &F::Time60307},
};
// Words of the record that the radio keeps in one byte each.
constexpr ByteField<F, std::int16_t> kWords[] = {
    {0xF, &F::FirstDigitDelay}, {0x10, &F::SideTone}, {0x11, &F::AniSeparator}, {0x12, &F::PauseDigit},
    {0x13, &F::PauseTime},
};
static_assert(kSettings + 0x13 == radio_map::kFiveToneSettings.last);

constexpr std::size_t kSlot = 32;
constexpr std::size_t kShortSlot = 16;
constexpr std::size_t kPttIdBegin = radio_map::kFiveTonePttIdCodes.first;
constexpr std::size_t kPttIdEnd = kPttIdBegin + kShortSlot;
constexpr std::size_t InfoPlace(int i) { return radio_map::kFiveToneInfoCodes.first + kSlot * i; }
constexpr std::size_t ListPlace(int n) { return radio_map::kFiveToneCodeList.first + kSlot * n; }
constexpr std::size_t kBitmap = radio_map::kFiveToneBitmap.first;
constexpr std::size_t kInfoName = 16;
constexpr std::size_t kListName = 24;
constexpr std::size_t kNameSize = 7;
static_assert(2 * kShortSlot == radio_map::kFiveTonePttIdCodes.size());
static_assert(kSlot * F::kInfoCount == radio_map::kFiveToneInfoCodes.size());
static_assert(kSlot * F::kCodeCount == radio_map::kFiveToneCodeList.size());
static_assert((F::kCodeCount + 7) / 8 == radio_map::kFiveToneBitmap.size());

constexpr std::size_t kShortSlotCodeBytes = 12;
constexpr std::size_t kListSlotCodeBytes = 20;
constexpr char kHex[] = "0123456789ABCDEF";

// The trimmed code padded with the repeat digit "E" to len characters, then cut to len.
std::string PaddedCode(std::string code, std::size_t len) {
    if (code.size() < len) code.append(len - code.size(), 'E');
    code.resize(len);
    return code;
}

// Code slot without name: +1 standard, +2 length, +3 tone length, +4.. packed digits.
bool WriteCodeSlot(const FiveToneCode& c, RadioImage& img, std::size_t base, std::size_t codeBytes) {
    const std::size_t len = c.CodeLength;
    if ((len + 1) / 2 > codeBytes) return false;
    std::string code = PaddedCode(TrimFixed(c.CodeDigits), len);
    if (code.size() % 2) code.push_back('E');
    std::vector<std::uint8_t> packed;
    for (std::size_t k = 0; k < code.size(); k += 2) {
        int hi = HexDigitValue(code[k]);
        int lo = HexDigitValue(code[k + 1]);
        if (hi < 0 || lo < 0) return false;
        packed.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
    }
    img[base + 1] = c.CodeStandard;
    img[base + 2] = c.CodeLength;
    img[base + 3] = c.CodeToneLength >= 3 && c.CodeToneLength <= 10 ? c.CodeToneLength : 7;
    std::copy(packed.begin(), packed.end(), img.Range(base + 4, packed.size()).begin());
    return true;
}

void ReadCodeSlot(const RadioImage& img, std::size_t base, std::size_t codeBytes, FiveToneCode& c) {
    c.CodeStandard = img[base + 1];
    c.CodeLength = img[base + 2];
    const std::uint8_t tone = img[base + 3];
    c.CodeToneLength = tone >= 3 && tone <= 10 ? tone : 7;
    // Digits beyond the slot cannot be part of a code the radio holds.
    const std::size_t bytes = std::min<std::size_t>((c.CodeLength + 1) / 2, codeBytes);
    std::string code;
    for (std::size_t k = 0; k < bytes; ++k) code += ByteToHex2(img[base + 4 + k]);
    if (code.size() > c.CodeLength) code.resize(c.CodeLength);
    c.CodeDigits.Assign(code);
}

bool WriteInfoSlot(const FiveToneInfoCode& c, RadioImage& img, std::size_t base, int codePage) {
    const std::size_t len = c.InfoLength;
    if (len > FiveToneInfoCode::kMaxDigits) return false;
    if (HasTwoByteCharacter(TrimFixed(c.InfoName).substr(0, 7), codePage)) return false;
    const std::string code = PaddedCode(TrimFixed(c.InfoDigits), len);
    std::vector<std::uint8_t> values;
    for (char ch : code) {
        int v = HexDigitValue(ch);
        if (v < 0) return false;
        values.push_back(static_cast<std::uint8_t>(v));
    }
    img[base + 0] = c.InfoFunction;
    img[base + 1] = c.InfoResponse;
    img[base + 2] = c.InfoLength;
    std::copy(values.begin(), values.end(), img.Range(base + 3, values.size()).begin());
    PutPaddedName(img, base + kInfoName, TrimFixed(c.InfoName), kNameSize);
    return true;
}

void ReadInfoSlot(const RadioImage& img, std::size_t base, FiveToneInfoCode& c) {
    auto byteOrZero = [&](std::size_t a) -> std::uint8_t { return img[a] == 0xFF ? 0 : img[a]; };
    c.InfoFunction = byteOrZero(base + 0);
    c.InfoResponse = byteOrZero(base + 1);
    c.InfoLength = byteOrZero(base + 2);
    // Every byte gives at least one character, so bytes past the 12-digit field never count.
    const std::size_t bytes = std::min<std::size_t>(c.InfoLength, FiveToneInfoCode::kMaxDigits);
    std::string code;
    for (std::size_t k = 0; k < bytes; ++k) {
        const std::uint8_t b = img[base + 3 + k];
        if (b >> 4) code.push_back(kHex[b >> 4]);
        code.push_back(kHex[b & 0xF]);
    }
    if (code.size() > c.InfoLength) code.resize(c.InfoLength);
    c.InfoDigits.Assign(code);
    c.InfoName.Assign(GetImageName(img, base + kInfoName, kNameSize));
}

bool ByteOf(std::int16_t word, std::uint8_t& out) {
    if (word < 0 || word > 255) return false;
    out = static_cast<std::uint8_t>(word);
    return true;
}

}  // namespace

bool SetCommDataBy5Tone(const FiveToneSettings& s, RadioImage& image, int codePage) {
    PutByteFields(kIdFields, s, kSettings, image);
    for (std::size_t i = 0; i < kOwnIdDigits; ++i) {
        std::uint8_t v = 0;
        if (i < s.IdLength) {
            const std::uint8_t ch = s.IdCode.b[i];
            if (ch < '0' || ch > '9') return false;
            v = static_cast<std::uint8_t>(ch - '0');
        }
        image[kOwnId + i] = v;
    }

    PutByteFields(kTimes, s, kSettings, image);
    for (const auto& f : kWords) {
        std::uint8_t b = 0;
        if (!ByteOf(s.*f.field, b)) return false;
        image[kSettings + f.offset] = b;
    }

    if (!WriteCodeSlot(s.PttIdBegin, image, kPttIdBegin, kShortSlotCodeBytes)) return false;
    if (!WriteCodeSlot(s.PttIdEnd, image, kPttIdEnd, kShortSlotCodeBytes)) return false;

    for (int i = 0; i < FiveToneSettings::kInfoCount; ++i)
        if (!WriteInfoSlot(s.InfoCodes[i], image, InfoPlace(i), codePage)) return false;

    for (int n = 0; n < FiveToneSettings::kCodeCount; ++n) {
        const auto& c = s.CodeList[n];
        if (HasTwoByteCharacter(TrimFixed(c.CodeName), codePage)) return false;
        if (c.EmptyFlag == 0) image.MarkPresent(kBitmap, n);
        const std::size_t base = ListPlace(n);
        if (!WriteCodeSlot(c, image, base, kListSlotCodeBytes)) return false;
        // The name goes as stored, untrimmed.
        std::copy(c.CodeName.b.begin(), c.CodeName.b.end(), image.Range(base + kListName, kNameSize).begin());
    }
    return true;
}

void GetCommDataBy5Tone(const RadioImage& image, FiveToneSettings& s) {
    FiveToneSettings d = s;
    GetByteFields(kIdFields, image, kSettings, d);
    // IdCode holds 6 characters and every byte gives at least one, so 6 bytes are enough.
    std::string id;
    for (std::size_t i = 0; i < std::min<std::size_t>(d.IdLength, 6); ++i) id += std::to_string(image[kOwnId + i]);
    id.push_back('\0');
    d.IdCode.Assign(id);

    GetByteFields(kTimes, image, kSettings, d);
    for (const auto& f : kWords) d.*f.field = image[kSettings + f.offset];

    ReadCodeSlot(image, kPttIdBegin, kShortSlotCodeBytes, d.PttIdBegin);
    ReadCodeSlot(image, kPttIdEnd, kShortSlotCodeBytes, d.PttIdEnd);

    for (int i = 0; i < FiveToneSettings::kInfoCount; ++i)
        ReadInfoSlot(image, InfoPlace(i), d.InfoCodes[i]);

    for (int n = 0; n < FiveToneSettings::kCodeCount; ++n) {
        auto& c = d.CodeList[n];
        c.EmptyFlag = image.EntryPresent(kBitmap, n) ? 0 : 1;
        const std::size_t base = ListPlace(n);
        ReadCodeSlot(image, base, kListSlotCodeBytes, c);
        std::string name = GetImageName(image, base + kListName, kNameSize);
        if (name.size() < kNameSize) name.push_back('\0');
        c.CodeName.Assign(name);
    }
    s = d;
}

}  // namespace pq
