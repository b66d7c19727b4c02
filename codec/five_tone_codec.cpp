#include "codec/five_tone_codec.h"

#include <algorithm>
#include <string>
#include <vector>

#include "codec/image_names.h"
#include "convert/text_helpers.h"

namespace pq {

namespace {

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
    PutPaddedName(img, base + 16, TrimFixed(c.InfoName), 7);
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
    c.InfoName.Assign(GetImageName(img, base + 16, 7));
}

bool ByteOf(std::int16_t word, std::uint8_t& out) {
    if (word < 0 || word > 255) return false;
    out = static_cast<std::uint8_t>(word);
    return true;
}

}  // namespace

bool SetCommDataBy5Tone(const FiveToneSettings& s, RadioImage& image, int codePage) {
    const std::size_t a = kFiveToneIdAddr;
    image[a + 0x0] = s.Reserved0;
    image[a + 0x1] = s.IdResponse;
    image[a + 0x2] = s.IdStandard;
    image[a + 0x3] = s.IdLength;
    image[a + 0x4] = s.IdToneLength;
    for (std::size_t i = 0; i < 5; ++i) {
        std::uint8_t v = 0;
        if (i < s.IdLength) {
            const std::uint8_t ch = s.IdCode.b[i];
            if (ch < '0' || ch > '9') return false;
            v = static_cast<std::uint8_t>(ch - '0');
        }
        image[a + 0x5 + i] = v;
    }

    image[a + 0xB] = s.Time60081;
    image[a + 0xC] = s.Time60308;
    image[a + 0xD] = s.Time60309;
    image[a + 0xE] = s.Time60307;
    const std::int16_t words[] = {s.FirstDigitDelay, s.SideTone, s.AniSeparator, s.PauseDigit, s.PauseTime};
    for (std::size_t k = 0; k < std::size(words); ++k) {
        std::uint8_t b = 0;
        if (!ByteOf(words[k], b)) return false;
        image[a + 0xF + k] = b;
    }

    if (!WriteCodeSlot(s.PttIdBegin, image, kFiveTonePttIdBeginAddr, kShortSlotCodeBytes)) return false;
    if (!WriteCodeSlot(s.PttIdEnd, image, kFiveTonePttIdEndAddr, kShortSlotCodeBytes)) return false;

    for (int i = 0; i < FiveToneSettings::kInfoCount; ++i)
        if (!WriteInfoSlot(s.InfoCodes[i], image, kFiveToneInfoAddr + kFiveToneSlot * i, codePage)) return false;

    for (int n = 0; n < FiveToneSettings::kCodeCount; ++n) {
        const auto& c = s.CodeList[n];
        if (HasTwoByteCharacter(TrimFixed(c.CodeName), codePage)) return false;
        if (c.EmptyFlag == 0) image.MarkPresent(kFiveToneBitmapAddr, n);
        const std::size_t base = kFiveToneListAddr + kFiveToneSlot * n;
        if (!WriteCodeSlot(c, image, base, kListSlotCodeBytes)) return false;
        // The name goes as stored, untrimmed.
        std::copy(c.CodeName.b.begin(), c.CodeName.b.end(), image.Range(base + 24, 7).begin());
    }
    return true;
}

void GetCommDataBy5Tone(const RadioImage& image, FiveToneSettings& s) {
    FiveToneSettings d = s;
    const std::size_t a = kFiveToneIdAddr;
    d.Reserved0 = image[a + 0x0];
    d.IdResponse = image[a + 0x1];
    d.IdStandard = image[a + 0x2];
    d.IdLength = image[a + 0x3];
    d.IdToneLength = image[a + 0x4];
    // IdCode holds 6 characters and every byte gives at least one, so 6 bytes are enough.
    std::string id;
    for (std::size_t i = 0; i < std::min<std::size_t>(d.IdLength, 6); ++i)
        id += std::to_string(image[a + 0x5 + i]);
    id.push_back('\0');
    d.IdCode.Assign(id);

    d.Time60081 = image[a + 0xB];
    d.Time60308 = image[a + 0xC];
    d.Time60309 = image[a + 0xD];
    d.Time60307 = image[a + 0xE];
    d.FirstDigitDelay = image[a + 0xF];
    d.SideTone = image[a + 0x10];
    d.AniSeparator = image[a + 0x11];
    d.PauseDigit = image[a + 0x12];
    d.PauseTime = image[a + 0x13];

    ReadCodeSlot(image, kFiveTonePttIdBeginAddr, kShortSlotCodeBytes, d.PttIdBegin);
    ReadCodeSlot(image, kFiveTonePttIdEndAddr, kShortSlotCodeBytes, d.PttIdEnd);

    for (int i = 0; i < FiveToneSettings::kInfoCount; ++i)
        ReadInfoSlot(image, kFiveToneInfoAddr + kFiveToneSlot * i, d.InfoCodes[i]);

    for (int n = 0; n < FiveToneSettings::kCodeCount; ++n) {
        auto& c = d.CodeList[n];
        c.EmptyFlag = image.EntryPresent(kFiveToneBitmapAddr, n) ? 0 : 1;
        const std::size_t base = kFiveToneListAddr + kFiveToneSlot * n;
        ReadCodeSlot(image, base, kListSlotCodeBytes, c);
        std::string name = GetImageName(image, base + 24, 7);
        if (name.size() < 7) name.push_back('\0');
        c.CodeName.Assign(name);
    }
    s = d;
}

}  // namespace pq
