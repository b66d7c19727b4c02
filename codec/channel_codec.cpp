/*
 * Moves channel records and the FM broadcast list between the model tables and the radio image.
 * One set of bit places drives encoding, decoding, and the mapping from a changed block byte back
 * to the names the user sees. Those places are kBlockFields plus kOtherPlaces, and PlacesApart
 * proves at compile time that none of them overlap. A write encodes each record into a zeroed
 * local block and PTT ID buffer, and copies them into the image only once both succeed. A read
 * walks channel numbers upward, skips unprogrammed ones, and fills the table's records in place.
 */
#include "codec/channel_codec.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "convert/text_helpers.h"
#include "lang/text_keys.h"

namespace pq {

namespace {

// Channels 1..199 have blocks in kChannels; the VFO channel, VfoChannelNo, follows them and has a
// block of its own.
constexpr int kNumberedChannels = 199;
constexpr std::size_t kBlockSize = 32;
// Only bytes 0..30 of a block are encoded, so a write leaves byte 31 as the reset image had it,
// and PlacesApart rejects any place that reaches it.
constexpr std::size_t kWrittenBlockBytes = 31;   // byte 31 is the radio's own
constexpr std::size_t kPttIdSize = 5;
constexpr std::size_t kFreqSize = 4;
constexpr std::size_t kNameSize = 7;

constexpr std::size_t kInUseBitmap = radio_map::kChannelInUseBitmap.first;
constexpr std::size_t kScanBitmap = radio_map::kChannelScanBitmap.first;
constexpr std::size_t kFmBitmap = radio_map::kFmBitmap.first;
// Each assertion ties a layout constant to its radio_map region, so a change on either side that
// makes them disagree stops the build.
static_assert(kBlockSize * kNumberedChannels == radio_map::kChannels.size());
static_assert(kBlockSize == radio_map::kVfoChannel.size());
static_assert(kPttIdSize * kNumberedChannels == radio_map::kChannelPttIds.size());
static_assert(kFreqSize * (kFmChannelCount - 1) == radio_map::kFmEntries.size());
static_assert(kFreqSize == radio_map::kFmVfo.size());
static_assert((kNumberedChannels + 7) / 8 == radio_map::kChannelInUseBitmap.size());
static_assert((VfoChannelNo + 7) / 8 == radio_map::kChannelScanBitmap.size());  // the VFO's bit is read
static_assert((kFmChannelCount - 1 + 7) / 8 == radio_map::kFmBitmap.size());

// Channel 3, for example, starts 64 bytes into kChannels; the VFO is not in that array and maps to
// kVfoChannel instead.
std::size_t BlockAddress(int no) {
    return no == VfoChannelNo ? radio_map::kVfoChannel.first
                              : radio_map::kChannels.first + kBlockSize * static_cast<std::size_t>(no - 1);
}
// Only meaningful for channels 1..199; both callers skip the VFO, which has no PTT ID code.
std::size_t PttIdAddress(int no) {
    return radio_map::kChannelPttIds.first + kPttIdSize * static_cast<std::size_t>(no - 1);
}
// Entry n sits 4*(n-1) bytes into kFmEntries, except kFmVfoNo, which has its own 4-byte slot.
std::size_t FmAddress(int no) {
    return no == kFmVfoNo ? radio_map::kFmVfo.first
                          : radio_map::kFmEntries.first + kFreqSize * static_cast<std::size_t>(no - 1);
}

// `width` bits from bit `shift` of byte `offset` of a channel block.
struct BitPlace {
    std::size_t offset;
    // An offset alone, as in {8}, is the whole byte.
    int width = 8, shift = 0;
};

// What the user calls each place, in the words of the channel grid's headers.
constexpr FieldWords kToneB = {txt::kSquelchTone, txt::kToneEncode};
constexpr FieldWords kToneA = {txt::kSquelchTone, txt::kToneDecode};
constexpr FieldWords kSignalling = {txt::kSignalling, 0};

using C = ChannelRecord;
struct BlockField {
    BitPlace at;
    std::int16_t C::*field;
    FieldWords words;  // how the user knows it
    const char* name;  // the record's own name
};
// Each row is used three ways: by PutBits on a write, by GetBits on a read, and by the
// byte-to-words lookup of ChannelFieldsThatDiffer. Moving a field's bits therefore means changing
// only its row.
constexpr BlockField kBlockFields[] = {
    {{8}, &C::StepIndex, {txt::kStep}, "StepIndex"},
    {{9, 1, 0}, &C::TxInhibit, {txt::kTxInhibit}, "TxInhibit"},
    {{9, 1, 1}, &C::Reverse, {txt::kReverse}, "Reverse"},
    {{9, 2, 2}, &C::Bandwidth, {txt::kBandwidth}, "Bandwidth"},
    {{9, 1, 4}, &C::ToneBInvert, kToneB, "ToneBInvert"},
    {{9, 1, 6}, &C::PttIdDecode, {txt::kPttIdDecodeField}, "PttIdDecode"},
    {{10, 1, 4}, &C::ToneAInvert, kToneA, "ToneAInvert"},
    {{10, 1, 6}, &C::Compander, {txt::kCompander}, "Compander"},
    {{10, 1, 7}, &C::Talkaround, {txt::kTalkaround}, "Talkaround"},
    {{11, 2, 0}, &C::ToneBType, kToneB, "ToneBType"},
    {{11, 2, 2}, &C::ToneAType, kToneA, "ToneAType"},
    {{11, 4, 4}, &C::DtmfCodeNo, kSignalling, "DtmfCodeNo"},
    {{12}, &C::ToneBCtcss, kToneB, "ToneBCtcss"},
    {{13}, &C::ToneACtcss, kToneA, "ToneACtcss"},
    {{16}, &C::SignalType, kSignalling, "SignalType"},
    {{17}, &C::TwoToneNo, kSignalling, "TwoToneNo"},
    {{18}, &C::FiveToneNo, kSignalling, "FiveToneNo"},
    {{26}, &C::BusyLock, {txt::kBusyLockout}, "BusyLock"},
    {{27}, &C::RadioByte27, {}, "RadioByte27"},
    {{28, 4, 0}, &C::DtmfPttId, {txt::kDtmfPttId}, "DtmfPttId"},
    {{28, 4, 4}, &C::FiveTonePttId, {txt::kFiveTonePttId}, "FiveTonePttId"},
    {{29}, &C::SquelchMode, {txt::kSquelchMode}, "SquelchMode"},
    {{30}, &C::Scrambler, {txt::kScrambler}, "Scrambler"},
};
// The places that are no single field of the record.
struct OtherPlace {
    BitPlace at;
    FieldWords words;
};
constexpr BitPlace kShiftCode{10, 2, 0};  // 0 none, 2 minus, 3 plus
// Every encoded block sets this bit; a read ignores it.
constexpr BitPlace kAlwaysOne{10, 1, 2};
// A DCS code is 9 bits: bit 8 sits in a single flag bit and bits 0..7 in a whole byte. For
// example, 0x123 goes as high bit 1 and low byte 0x23.
constexpr BitPlace kToneBDcsHigh{9, 1, 5}, kToneBDcsLow{14};
constexpr BitPlace kToneADcsHigh{10, 1, 5}, kToneADcsLow{15};
constexpr OtherPlace kOtherPlaces[] = {
    {kShiftCode, {txt::kShiftOffset}}, {kAlwaysOne, {}}, {kToneBDcsHigh, kToneB}, {kToneBDcsLow, kToneB},
    {kToneADcsHigh, kToneA},           {kToneADcsLow, kToneA},
};
// The frequencies take bytes 0..3 and 4..7 and the name bytes 19..25; PlacesApart claims them byte
// by byte.
constexpr std::size_t kRxFreqAt = 0, kOffsetFreqAt = 4, kNameAt = 19;

// No bit of the block is claimed twice.
constexpr bool PlacesApart() {
    // Holds one bit mask per written byte; each claim checks its bits against the mask before
    // adding them.
    std::array<int, kWrittenBlockBytes> used{};
    auto claim = [&used](BitPlace p) {
        // Width 2 at shift 2, for example, gives mask 0x0C.
        const int mask = ((1 << p.width) - 1) << p.shift;
        if (p.offset >= used.size() || (used[p.offset] & mask)) return false;
        used[p.offset] |= mask;
        return true;
    };
    bool apart = true;
    // The claim is evaluated before the && so every place is still checked and marked after an
    // overlap has been found.
    for (const auto& f : kBlockFields) apart = claim(f.at) && apart;
    for (const auto& p : kOtherPlaces) apart = claim(p.at) && apart;
    for (std::size_t i = 0; i < kFreqSize; ++i)
        apart = claim({kRxFreqAt + i}) && claim({kOffsetFreqAt + i}) && apart;
    for (std::size_t i = 0; i < kNameSize; ++i) apart = claim({kNameAt + i}) && apart;
    return apart;
}
static_assert(PlacesApart());

// Adds the value into its bits of a block that starts zeroed; false when it does not fit them.
bool PutBits(std::uint8_t* block, BitPlace at, int value) {
    // A width-2 field takes 0..3, so 4 or -1 is refused and the block is left as it was.
    if (value < 0 || value >= (1 << at.width)) return false;
    // OR lets fields that share a byte accumulate; it relies on the block starting at zero and on
    // PlacesApart forbidding overlap.
    block[at.offset] = static_cast<std::uint8_t>(block[at.offset] | value << at.shift);
    return true;
}

int GetBits(const RadioImage& image, std::size_t block, BitPlace at) {
    // Shift first, then mask: byte 0x34 read at {11, 4, 4} gives 3.
    return image[block + at.offset] >> at.shift & ((1 << at.width) - 1);
}

// The first 8 characters of the text, padded on the left with "0", as 4 bytes of two hex
// digits each; an empty text is a missing frequency. Fails on the first other character.
std::optional<EncodeFailure> FreqBytes(const std::string& text, std::uint8_t* out, EncodeRecord record, int entry,
                                       const char* field) {
    // An empty text becomes all 0xFF bytes, which FreqDigits later reads as no frequency.
    std::string t = text.empty() ? "FFFFFFFF" : text;
    // A text longer than 8 keeps only its first 8 digits, so "146525000" packs as 0x14 0x65 0x25
    // 0x00.
    if (t.size() < 8) t.insert(0, 8 - t.size(), '0');
    // Every digit is checked before any byte is written, so on failure `out` is untouched.
    for (std::size_t i = 0; i < 2 * kFreqSize; ++i)
        if (HexDigitValue(t[i]) < 0)
            return BadCharacter(record, entry, field, EncodeProblem::NotHex, text, std::string(1, t[i]));
    for (std::size_t k = 0; k < kFreqSize; ++k)
        out[k] = static_cast<std::uint8_t>(HexDigitValue(t[2 * k]) * 16 + HexDigitValue(t[2 * k + 1]));
    return std::nullopt;
}

// The 8 digits at addr, or nothing when they are not all decimal.
std::optional<std::string> FreqDigits(const RadioImage& image, std::size_t addr) {
    std::string t;
    // Each byte becomes two hex digits, so an erased 0xFF byte yields F and the whole frequency is
    // rejected.
    for (std::size_t k = 0; k < kFreqSize; ++k) t += ByteToHex2(image[addr + k]);
    for (char c : t)
        if (c < '0' || c > '9') return std::nullopt;
    return t;
}

// The radio drops the 10 Hz digit; the 100 Hz digit tells which raster point it was.
std::string WithTenthDigit(const std::string& digits8) {
    // Only the last digit decides the appended digit. "14652502" ends in 2 and comes back as
    // "146525025"; any ending other than 2, 3, 6 or 7 gets 0.
    char tenth = '0';
    switch (digits8.back()) {
        case '2': tenth = '5'; break;
        case '3': tenth = '3'; break;
        case '6': tenth = '6'; break;
        case '7': tenth = '5'; break;
        default: break;
    }
    return digits8 + tenth;
}

EncodeResult EncodeBlock(const ChannelRecord& c, std::uint8_t* b, int codePage) {
    const int no = c.ChannelNo;
    // The receive frequency is trimmed first, while the offset is passed as its Raw() text without
    // TrimFixed.
    if (auto bad = FreqBytes(TrimFixed(c.RxFreq), b + kRxFreqAt, EncodeRecord::Channel, no, "RxFreq")) return *bad;
    if (auto bad = FreqBytes(c.OffsetFreq.Raw(), b + kOffsetFreqAt, EncodeRecord::Channel, no, "OffsetFreq")) return *bad;
    // Fields are checked in table order, and the first that does not fit its bits is reported with
    // its range; DtmfCodeNo 16, for example, is reported against 0..15.
    for (const auto& f : kBlockFields)
        if (!PutBits(b, f.at, c.*f.field))
            return OutOfRange(EncodeRecord::Channel, no, f.name, c.*f.field, 0, (1 << f.at.width) - 1);
    // The 9-bit DCS codes are range-checked on their own because each spans two places.
    for (auto [dcs, name] : {std::pair{c.ToneBDcs, "ToneBDcs"}, std::pair{c.ToneADcs, "ToneADcs"}})
        if (dcs < 0 || dcs > 511) return OutOfRange(EncodeRecord::Channel, no, name, dcs, 0, 511);
    // These fit by now.
    PutBits(b, kToneBDcsHigh, c.ToneBDcs >> 8);
    PutBits(b, kToneBDcsLow, c.ToneBDcs & 0xFF);
    PutBits(b, kToneADcsHigh, c.ToneADcs >> 8);
    PutBits(b, kToneADcsLow, c.ToneADcs & 0xFF);
    // ShiftDir 1 goes as code 2 and 2 as code 3; anything else, negatives included, goes as code
    // 0.
    PutBits(b, kShiftCode, (c.ShiftDir == 1 || c.ShiftDir == 2) ? c.ShiftDir + 1 : 0);
    PutBits(b, kAlwaysOne, 1);

    // Only the first 7 characters, the part that is written, are checked for two-byte characters.
    const std::string name = TrimFixed(c.Name);
    if (auto bad = TwoByteCharacterIn(EncodeRecord::Channel, no, "Name", name.substr(0, kNameSize), codePage))
        return *bad;
    for (std::size_t i = 0; i < kNameSize; ++i)
        b[kNameAt + i] = name.empty() ? 0x00 : i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0x20;
    return {};
}

EncodeResult EncodePttId(const ChannelRecord& c, std::uint8_t* out) {
    // Each hex digit gets a byte of its own: "12" is left-padded to "00012" and written as
    // 0,0,0,1,2. Characters after the fifth are never looked at.
    const std::string code = TrimFixed(c.PttIdCode);
    std::string p = code;
    if (p.size() < kPttIdSize) p.insert(0, kPttIdSize - p.size(), '0');
    for (std::size_t i = 0; i < kPttIdSize; ++i) {
        int d = HexDigitValue(p[i]);
        if (d < 0)
            return BadCharacter(EncodeRecord::Channel, c.ChannelNo, "PttIdCode", EncodeProblem::NotHex, code,
                                std::string(1, p[i]));
        out[i] = static_cast<std::uint8_t>(d);
    }
    return {};
}

void DecodeBlock(const RadioImage& image, std::size_t at, ChannelRecord& c) {
    // Every field is read back through the same table the write used.
    for (const auto& f : kBlockFields) c.*f.field = static_cast<std::int16_t>(GetBits(image, at, f.at));
    const int shift = GetBits(image, at, kShiftCode);
    // Code 1, which a write never produces, reads as no shift, like 0.
    c.ShiftDir = static_cast<std::int16_t>(shift == 0 ? 0 : shift - 1);
    // Spare64 and Spare80 keep the DCS high bits on their own, as well as inside the full codes.
    c.Spare64 = static_cast<std::int16_t>(GetBits(image, at, kToneBDcsHigh));
    c.Spare80 = static_cast<std::int16_t>(GetBits(image, at, kToneADcsHigh));
    c.ToneBDcs = static_cast<std::int16_t>(c.Spare64 * 256 + GetBits(image, at, kToneBDcsLow));
    c.ToneADcs = static_cast<std::int16_t>(c.Spare80 * 256 + GetBits(image, at, kToneADcsLow));
    std::string name;
    for (std::size_t i = 0; i < kNameSize; ++i) name += static_cast<char>(image[at + kNameAt + i]);
    name = TrimFixed(name);
    // A name shorter than 7 gets a terminating NUL before it is stored.
    if (name.size() < kNameSize) name += '\0';
    c.Name.Assign(name);
}

}  // namespace

// The byte's position picks a text region first. Then each bit place on that byte is reported if
// any changed bit falls inside its mask. For example, byte 9 going from 0x01 to 0x21 changes only
// bit 5, so only the ToneB DCS place matches and the ToneB words come back once.
std::vector<FieldWords> ChannelFieldsThatDiffer(std::size_t offset, std::uint8_t a, std::uint8_t b) {
    std::vector<FieldWords> out;
    auto add = [&out](const FieldWords& w) {
        // Several places share the same words, so each set is added only the first time.
        if (std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
    };
    const int changed = a ^ b;
    if (changed == 0) return out;
    if (offset < kFreqSize) add({txt::kRxFrequency});
    else if (offset < kOffsetFreqAt + kFreqSize) add({txt::kShiftOffset});
    else if (offset >= kNameAt && offset < kNameAt + kNameSize) add({txt::kChannelName});
    auto at = [offset, changed](BitPlace p) { return p.offset == offset && (changed >> p.shift & ((1 << p.width) - 1)); };
    for (const auto& f : kBlockFields)
        if (at(f.at)) add(f.words);
    for (const auto& p : kOtherPlaces)
        if (at(p.at)) add(p.words);
    return out;
}

EncodeResult SetCommDataByFrequency(const ChannelTable& channels, const FmChannelTable& fm, RadioImage& image,
                                    int codePage) {
    // Only the first n records of the table are written.
    const int n = UsedPlaces(channels);
    // A table without the VFO (read from a radio whose VFO block is erased) leaves it without
    // a frequency, as read, rather than at the reset image's 0 MHz.
    if (FindChannel(channels, VfoChannelNo) < 0)
        for (std::size_t k = 0; k < kFreqSize; ++k) image[BlockAddress(VfoChannelNo) + kRxFreqAt + k] = 0xFF;
    for (int i = 0; i < n; ++i) {
        const ChannelRecord& c = channels.Records[i];
        const int no = c.ChannelNo;
        // A number outside 1..VfoChannelNo fails before anything of that record reaches the image.
        if (no < 1 || no > VfoChannelNo) return OutOfRange(EncodeRecord::Channel, no, "ChannelNo", no, 1, VfoChannelNo);
        std::array<std::uint8_t, kWrittenBlockBytes> block{};
        std::array<std::uint8_t, kPttIdSize> pttId{};
        // The block and the PTT ID are both encoded into local buffers first, and only when both
        // succeed is either copied. A failing record therefore writes nothing of its own, though
        // earlier records stay written.
        if (auto r = EncodeBlock(c, block.data(), codePage); !r) return r;
        if (no != VfoChannelNo)
            if (auto r = EncodePttId(c, pttId.data()); !r) return r;

        const std::size_t at = BlockAddress(no);
        // Only the 31 encoded bytes are copied, so byte 31 keeps the reset image's value.
        for (std::size_t k = 0; k < block.size(); ++k) image[at + k] = block[k];
        // The VFO's scan bit too: it is read, so a write gives back what a read found.
        if (c.ScanSkip == 0) image.MarkPresent(kScanBitmap, no - 1);
        if (no == VfoChannelNo) continue;
        // A record whose InUse is not 1 still has its block and code written, but gets no in-use
        // mark.
        if (c.InUse == 1) image.MarkPresent(kInUseBitmap, no - 1);
        // If two records share a number, the later one's block and code overwrite the earlier's;
        // this function only ever adds marks and never clears them.
        for (std::size_t k = 0; k < kPttIdSize; ++k) image[PttIdAddress(no) + k] = pttId[k];
    }

    // Every FM entry is written whatever its InUse; an empty frequency goes as 0xFF bytes.
    for (int no = 1; no <= kFmChannelCount; ++no) {
        const FmChannelRecord& e = fm.Entries[no - 1];
        std::array<std::uint8_t, kFreqSize> bytes{};
        if (auto bad = FreqBytes(TrimFixed(e.Freq), bytes.data(), EncodeRecord::FmEntry, no, "Freq")) return *bad;
        for (std::size_t k = 0; k < kFreqSize; ++k) image[FmAddress(no) + k] = bytes[k];
        if (no != kFmVfoNo && e.InUse == 1) image.MarkPresent(kFmBitmap, no - 1);
    }
    return {};
}

void GetCommDataByFrequency(RadioImage& image, ChannelTable& channels, FmChannelTable& fm) {
    // Records are rebuilt from slot 0 onward over whatever the slots held, so fields the radio
    // does not store keep their old values.
    channels.Count = 0;
    for (int no = 1; no <= VfoChannelNo; ++no) {
        const bool numbered = no <= kNumberedChannels;
        // Numbered channels without the in-use mark are skipped; the VFO has no such bit and is
        // taken whenever its frequency decodes.
        if (numbered && !image.EntryPresent(kInUseBitmap, no - 1)) continue;
        const std::size_t at = BlockAddress(no);
        auto rx = FreqDigits(image, at + kRxFreqAt);
        // A receive frequency that is not eight decimal digits, erased memory included, drops the
        // channel entirely.
        if (!rx) continue;

        ChannelRecord& c = channels.Records[channels.Count];
        c.ChannelNo = static_cast<std::int16_t>(no);
        c.InUse = 1;
        c.ScanSkip = image.EntryPresent(kScanBitmap, no - 1) ? 0 : 1;
        c.RxFreq.Assign(WithTenthDigit(*rx));
        c.OffsetFreq.Assign(WithTenthDigit(FreqDigits(image, at + kOffsetFreqAt).value_or("00000000")));
        c.TxPower = 1;
        DecodeBlock(image, at, c);
        if (numbered) {
            std::string code;
            for (std::size_t k = 0; k < kPttIdSize; ++k) {
                std::uint8_t& d = image[PttIdAddress(no) + k];
                // Digit bytes above 15 are zeroed in the image itself, the one place a read
                // changes it. The low hex digit of each byte builds the code.
                if (d > 15) d = 0;
                code += ByteToHex2(d)[1];
            }
            c.PttIdCode.Assign(code);
        }
        ++channels.Count;
    }

    for (int no = 1; no <= kFmChannelCount; ++no) {
        FmChannelRecord& e = fm.Entries[no - 1];
        // An undecodable FM frequency reads as "FFFFFFFF", and such an entry is never in use.
        std::string freq = FreqDigits(image, FmAddress(no)).value_or("FFFFFFFF");
        e.Freq.Assign(freq);
        e.No = static_cast<std::int16_t>(no);
        // The FM VFO has no bitmap bit, so it counts as listed whenever its frequency decodes.
        const bool listed = no == kFmVfoNo || image.EntryPresent(kFmBitmap, no - 1);
        e.InUse = (freq != "FFFFFFFF" && listed) ? 1 : 0;
    }
}

}  // namespace pq
