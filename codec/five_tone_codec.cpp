/*
 * Encodes and decodes the 5-Tone settings between FiveToneSettings and the radio image. Tables of
 * offsets describe the settings record. Each code slot stores a standard, a length, a tone length
 * and hex digits packed two per byte, while an info slot stores one digit per byte plus a name.
 * SetCommDataBy5Tone writes the parts in order and returns at the first failure, so earlier parts
 * stay written. GetCommDataBy5Tone decodes into a copy and assigns it at the end, clamping lengths
 * a slot cannot hold to zero so that what was read can be written back.
 */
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
// Offsets inside the settings record, written and read as single bytes through PutByteFields and
// GetByteFields.
constexpr ByteField<F> kIdFields[] = {
    {0x0, &F::Reserved0}, {0x1, &F::IdResponse}, {0x2, &F::IdStandard}, {0x3, &F::IdLength}, {0x4, &F::IdToneLength},
};
// The own ID fills offsets 0x5..0x9 as digit values 0-9, not as ASCII characters.
constexpr std::size_t kOwnId = kSettings + 0x5;  // one decimal digit a byte
constexpr std::size_t kOwnIdDigits = 5;
// Timings at 0xB..0xE; offset 0xA is written by none of these tables.
constexpr ByteField<F> kTimes[] = {
    {0xB, &F::Time60081}, {0xC, &F::Time60308}, {0xD, &F::Time60309}, {0xE, &F::Time60307},
};
// Words of the record that the radio keeps in one byte each.
struct WordField {
    std::size_t offset;
    std::int16_t F::*field;
    const char* name;
};
constexpr WordField kWords[] = {
    {0xF, &F::FirstDigitDelay, "FirstDigitDelay"}, {0x10, &F::SideTone, "SideTone"},
    {0x11, &F::AniSeparator, "AniSeparator"},      {0x12, &F::PauseDigit, "PauseDigit"},
    {0x13, &F::PauseTime, "PauseTime"},
};
// The last word lies on the region's last byte, so the tables reach the end of the settings
// record.
static_assert(kSettings + 0x13 == radio_map::kFiveToneSettings.last);

// Info and list entries take 32 bytes each, and each PTT-ID code takes 16.
constexpr std::size_t kSlot = 32;
constexpr std::size_t kShortSlot = 16;
constexpr std::size_t kPttIdBegin = radio_map::kFiveTonePttIdCodes.first;
constexpr std::size_t kPttIdEnd = kPttIdBegin + kShortSlot;
// Entries are counted from 0 here; e.g. info code i=2 starts 64 bytes into its region.
constexpr std::size_t InfoPlace(int i) { return radio_map::kFiveToneInfoCodes.first + kSlot * i; }
constexpr std::size_t ListPlace(int n) { return radio_map::kFiveToneCodeList.first + kSlot * n; }
constexpr std::size_t kBitmap = radio_map::kFiveToneBitmap.first;
// Names start 16 bytes into an info slot and 24 bytes into a list slot, and take 7 bytes.
constexpr std::size_t kInfoName = 16;
constexpr std::size_t kListName = 24;
constexpr std::size_t kNameSize = 7;
static_assert(2 * kShortSlot == radio_map::kFiveTonePttIdCodes.size());
static_assert(kSlot * F::kInfoCount == radio_map::kFiveToneInfoCodes.size());
static_assert(kSlot * F::kCodeCount == radio_map::kFiveToneCodeList.size());
// One presence bit per list code, rounded up to whole bytes; e.g. 100 codes need 13 bytes.
static_assert((F::kCodeCount + 7) / 8 == radio_map::kFiveToneBitmap.size());

// Code bytes start at +4. Twelve reach +15 in a 16-byte slot (24 digits). Twenty reach +23, just
// before the list name at +24 (40 digits).
constexpr std::size_t kShortSlotCodeBytes = 12;
constexpr std::size_t kListSlotCodeBytes = 20;
constexpr char kHex[] = "0123456789ABCDEF";

// The trimmed code padded with the repeat digit "E" to len characters, then cut to len.
std::string PaddedCode(std::string code, std::size_t len) {
    // E.g. "123" with len 5 gives "123EE"; "123456" with len 4 gives "1234"; len 0 gives an empty
    // code.
    if (code.size() < len) code.append(len - code.size(), 'E');
    code.resize(len);
    return code;
}

using R = EncodeRecord;

// The first character of `text` that `valid` refuses, as a failure of `field`.
template <class Valid>
std::optional<EncodeFailure> FirstInvalid(R record, int entry, const char* field, EncodeProblem problem,
                                          const std::string& text, Valid valid) {
    // Stops at the first refused character and reports it as a one-character string, along with
    // the whole text.
    for (char ch : text)
        if (!valid(ch)) return BadCharacter(record, entry, field, problem, text, std::string(1, ch));
    return std::nullopt;
}
bool IsHex(char ch) { return HexDigitValue(ch) >= 0; }

// Code slot without name: +1 standard, +2 length, +3 tone length, +4.. packed digits.
EncodeResult WriteCodeSlot(const FiveToneCode& c, RadioImage& img, std::size_t base, std::size_t codeBytes, R record,
                           int entry) {
    const std::size_t len = c.CodeLength;
    // Two digits fit in a byte, so len digits need (len+1)/2 bytes. E.g. len 25 in a PTT-ID slot
    // needs 13 of 12 bytes and fails, with 24 as the most.
    if ((len + 1) / 2 > codeBytes) return TooManyDigits(record, entry, "CodeLength", len, 2 * codeBytes);
    std::string code = PaddedCode(TrimFixed(c.CodeDigits), len);
    if (auto bad = FirstInvalid(record, entry, "CodeDigits", EncodeProblem::NotHex, code, IsHex)) return *bad;
    // An odd count is padded with E to fill the low nibble; e.g. "123" becomes "123E", stored as
    // 0x12 0x3E.
    if (code.size() % 2) code.push_back('E');
    std::vector<std::uint8_t> packed;
    for (std::size_t k = 0; k < code.size(); k += 2)
        packed.push_back(static_cast<std::uint8_t>(HexDigitValue(code[k]) << 4 | HexDigitValue(code[k + 1])));
    img[base + 1] = c.CodeStandard;
    img[base + 2] = c.CodeLength;
    // A tone length outside 3..10 is stored as 7; the decoder reads it the same way.
    img[base + 3] = c.CodeToneLength >= 3 && c.CodeToneLength <= 10 ? c.CodeToneLength : 7;
    // Only the packed bytes are written. The slot's remaining code bytes keep what the image held.
    std::copy(packed.begin(), packed.end(), img.Range(base + 4, packed.size()).begin());
    return {};
}

void ReadCodeSlot(const RadioImage& img, std::size_t base, std::size_t codeBytes, FiveToneCode& c) {
    c.CodeStandard = img[base + 1];
    c.CodeLength = img[base + 2];
    // A length the slot cannot hold (0xFF in erased memory) is no code, as the editor shows it;
    // so whatever was read can be written back.
    if (c.CodeLength > 2 * codeBytes) c.CodeLength = 0;
    // As on writing, a tone length outside 3..10 reads as 7.
    const std::uint8_t tone = img[base + 3];
    c.CodeToneLength = tone >= 3 && tone <= 10 ? tone : 7;
    std::string code;
    // Reads (len+1)/2 bytes and then cuts the text to the length, which drops the pad nibble of an
    // odd length; e.g. length 3 over 0x12 0x3E gives "123".
    for (std::size_t k = 0; k < (c.CodeLength + 1) / 2u; ++k) code += ByteToHex2(img[base + 4 + k]);
    if (code.size() > c.CodeLength) code.resize(c.CodeLength);
    c.CodeDigits.Assign(code);
}

// Validation runs first. The slot then gets the function, response and length at +0..+2, one digit
// value per byte from +3, and the name at +16.
EncodeResult WriteInfoSlot(const FiveToneInfoCode& c, RadioImage& img, std::size_t base, int codePage, int number) {
    const std::size_t len = c.InfoLength;
    if (len > FiveToneInfoCode::kMaxDigits)
        return TooManyDigits(R::FiveToneInfoCode, number, "InfoLength", len, FiveToneInfoCode::kMaxDigits);
    // Only the first seven bytes are checked, because only those are written to the name field.
    const std::string name = TrimFixed(c.InfoName).substr(0, kNameSize);
    if (auto bad = TwoByteCharacterIn(R::FiveToneInfoCode, number, "InfoName", name, codePage)) return *bad;
    const std::string code = PaddedCode(TrimFixed(c.InfoDigits), len);
    if (auto bad = FirstInvalid(R::FiveToneInfoCode, number, "InfoDigits", EncodeProblem::NotHex, code, IsHex))
        return *bad;
    img[base + 0] = c.InfoFunction;
    img[base + 1] = c.InfoResponse;
    img[base + 2] = c.InfoLength;
    // Each digit takes a whole byte holding its value 0..15; at most 12 digits reach +14, before
    // the name at +16.
    for (std::size_t k = 0; k < code.size(); ++k) img[base + 3 + k] = static_cast<std::uint8_t>(HexDigitValue(code[k]));
    PutPaddedName(img, base + kInfoName, TrimFixed(c.InfoName), kNameSize);
    return {};
}

void ReadInfoSlot(const RadioImage& img, std::size_t base, FiveToneInfoCode& c) {
    // Erased memory (0xFF) in the three head bytes reads as 0.
    auto byteOrZero = [&](std::size_t a) -> std::uint8_t { return img[a] == 0xFF ? 0 : img[a]; };
    c.InfoFunction = byteOrZero(base + 0);
    c.InfoResponse = byteOrZero(base + 1);
    c.InfoLength = byteOrZero(base + 2);
    // More digits than the field holds is no code, as for the other codes.
    if (c.InfoLength > FiveToneInfoCode::kMaxDigits) c.InfoLength = 0;
    std::string code;
    for (std::size_t k = 0; k < c.InfoLength; ++k) {
        const std::uint8_t b = img[base + 3 + k];
        // A byte with a nonzero high nibble gives two characters (0x1A gives "1A"), so the text
        // can outgrow the length and is cut below.
        if (b >> 4) code.push_back(kHex[b >> 4]);
        code.push_back(kHex[b & 0xF]);
    }
    if (code.size() > c.InfoLength) code.resize(c.InfoLength);
    c.InfoDigits.Assign(code);
    c.InfoName.Assign(GetImageName(img, base + kInfoName, kNameSize));
}

}  // namespace

// The ID fields are written before the ID is checked, so they stay written if a later check fails.
EncodeResult SetCommDataBy5Tone(const FiveToneSettings& s, RadioImage& image, int codePage) {
    PutByteFields(kIdFields, s, kSettings, image);
    // Only the first min(IdLength, 5) characters of IdCode are checked and stored.
    const std::size_t idLength = std::min<std::size_t>(s.IdLength, kOwnIdDigits);
    const std::string id(s.IdCode.b.begin(), s.IdCode.b.begin() + idLength);
    if (auto bad = FirstInvalid(R::FiveTone, 0, "IdCode", EncodeProblem::NotDecimal, id,
                                [](char ch) { return ch >= '0' && ch <= '9'; }))
        return *bad;
    for (std::size_t i = 0; i < kOwnIdDigits; ++i)
        image[kOwnId + i] = i < idLength ? static_cast<std::uint8_t>(id[i] - '0') : 0;

    PutByteFields(kTimes, s, kSettings, image);
    // Each word is checked just before it is written; e.g. PauseTime 300 fails as out of 0..255,
    // with the earlier words already written.
    for (const auto& f : kWords) {
        const std::int16_t word = s.*f.field;
        if (word < 0 || word > 255) return OutOfRange(R::FiveTone, 0, f.name, word, 0, 255);
        image[kSettings + f.offset] = static_cast<std::uint8_t>(word);
    }

    if (auto r = WriteCodeSlot(s.PttIdBegin, image, kPttIdBegin, kShortSlotCodeBytes, R::FiveTonePttIdBegin, 0); !r)
        return r;
    if (auto r = WriteCodeSlot(s.PttIdEnd, image, kPttIdEnd, kShortSlotCodeBytes, R::FiveTonePttIdEnd, 0); !r) return r;

    for (int i = 0; i < FiveToneSettings::kInfoCount; ++i)
        if (auto r = WriteInfoSlot(s.InfoCodes[i], image, InfoPlace(i), codePage, i + 1); !r) return r;

    for (int n = 0; n < FiveToneSettings::kCodeCount; ++n) {
        const auto& c = s.CodeList[n];
        // The name is checked before the slot is written. The bitmap bit is only ever set here,
        // never cleared, so a cleared bit depends on the image being freshly reset.
        if (auto bad = TwoByteCharacterIn(R::FiveToneCode, n, "CodeName", TrimFixed(c.CodeName), codePage)) return *bad;
        if (c.EmptyFlag == 0) image.MarkPresent(kBitmap, n);
        const std::size_t base = ListPlace(n);
        if (auto r = WriteCodeSlot(c, image, base, kListSlotCodeBytes, R::FiveToneCode, n); !r) return r;
        // The name goes as stored, untrimmed.
        std::copy(c.CodeName.b.begin(), c.CodeName.b.end(), image.Range(base + kListName, kNameSize).begin());
    }
    return {};
}

void GetCommDataBy5Tone(const RadioImage& image, FiveToneSettings& s) {
    FiveToneSettings d = s;
    GetByteFields(kIdFields, image, kSettings, d);
    // The radio holds five digits, one a byte: a longer length (0xFF in erased memory) is no ID
    // (the editor asks for one), so that what was read can be written back.
    if (d.IdLength > kOwnIdDigits) d.IdLength = 0;
    std::string id;
    // Each digit byte becomes its decimal text; e.g. bytes 1, 2, 3 give "123".
    for (std::size_t i = 0; i < d.IdLength; ++i) id += std::to_string(image[kOwnId + i]);
    // The ID text ends with a NUL before Assign, as the list names do below.
    id.push_back('\0');
    d.IdCode.Assign(id);

    GetByteFields(kTimes, image, kSettings, d);
    // Word bytes are taken as they are, 0..255.
    for (const auto& f : kWords) d.*f.field = image[kSettings + f.offset];

    ReadCodeSlot(image, kPttIdBegin, kShortSlotCodeBytes, d.PttIdBegin);
    ReadCodeSlot(image, kPttIdEnd, kShortSlotCodeBytes, d.PttIdEnd);

    for (int i = 0; i < FiveToneSettings::kInfoCount; ++i)
        ReadInfoSlot(image, InfoPlace(i), d.InfoCodes[i]);

    for (int n = 0; n < FiveToneSettings::kCodeCount; ++n) {
        auto& c = d.CodeList[n];
        // A set bit means the code is present, which maps to EmptyFlag 0.
        c.EmptyFlag = image.EntryPresent(kBitmap, n) ? 0 : 1;
        const std::size_t base = ListPlace(n);
        ReadCodeSlot(image, base, kListSlotCodeBytes, c);
        std::string name = GetImageName(image, base + kListName, kNameSize);
        // A NUL is added only when the name is shorter than its seven bytes.
        if (name.size() < kNameSize) name.push_back('\0');
        c.CodeName.Assign(name);
    }
    // s is replaced only at the end, in one assignment.
    s = d;
}

}  // namespace pq
