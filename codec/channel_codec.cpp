#include "codec/channel_codec.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

#include "convert/text_helpers.h"

namespace pq {

namespace {

constexpr std::size_t kInUseBitmap = 0x0100;
constexpr std::size_t kScanBitmap = 0x0120;
constexpr std::size_t kVfoBlock = 0x02C0;
constexpr std::size_t kFmBitmap = 0x03F0;
constexpr std::size_t kPttIdCodes = 0x0600;
constexpr std::size_t kChannelBlocks = 0x2000;
constexpr std::size_t kFmVfo = 0x3900;
constexpr std::size_t kFmEntries = 0x3910;
constexpr int kNumberedChannels = 199;
constexpr std::size_t kBlockSize = 32;
constexpr std::size_t kWrittenBlockBytes = 31;   // byte 31 is the radio's own
constexpr std::size_t kPttIdSize = 5;
constexpr std::size_t kFreqSize = 4;
constexpr std::size_t kNameSize = 7;

std::size_t BlockAddress(int no) {
    return no == VfoChannelNo ? kVfoBlock : kChannelBlocks + kBlockSize * static_cast<std::size_t>(no - 1);
}
std::size_t PttIdAddress(int no) { return kPttIdCodes + kPttIdSize * static_cast<std::size_t>(no - 1); }
std::size_t FmAddress(int no) {
    return no == kFmVfoNo ? kFmVfo : kFmEntries + kFreqSize * static_cast<std::size_t>(no - 1);
}

// One field of a packed byte: its value must fit its bits.
struct BitField {
    int value;
    int width;
    int shift;
};

bool Pack(std::initializer_list<BitField> fields, std::uint8_t& out) {
    int byte = 0;
    for (const auto& f : fields) {
        if (f.value < 0 || f.value >= (1 << f.width)) return false;
        byte |= f.value << f.shift;
    }
    out = static_cast<std::uint8_t>(byte);
    return true;
}

// The first 8 characters of the text, padded on the left with "0", as 4 bytes of two hex
// digits each; an empty text is a missing frequency.
bool FreqBytes(std::string t, std::uint8_t* out) {
    if (t.empty()) t = "FFFFFFFF";
    if (t.size() < 8) t.insert(0, 8 - t.size(), '0');
    for (std::size_t k = 0; k < kFreqSize; ++k) {
        int hi = HexDigitValue(t[2 * k]), lo = HexDigitValue(t[2 * k + 1]);
        if (hi < 0 || lo < 0) return false;
        out[k] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return true;
}

// The 8 digits at addr, or nothing when they are not all decimal.
std::optional<std::string> FreqDigits(const RadioImage& image, std::size_t addr) {
    std::string t;
    for (std::size_t k = 0; k < kFreqSize; ++k) t += ByteToHex2(image[addr + k]);
    for (char c : t)
        if (c < '0' || c > '9') return std::nullopt;
    return t;
}

// The radio drops the 10 Hz digit; the 100 Hz digit tells which raster point it was.
std::string WithTenthDigit(const std::string& digits8) {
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

bool EncodeBlock(const ChannelRecord& c, std::uint8_t* b, int codePage) {
    if (!FreqBytes(TrimFixed(c.RxFreq), b)) return false;
    if (!FreqBytes(c.OffsetFreq.Raw(), b + 4)) return false;
    if (c.ToneBDcs < 0 || c.ToneBDcs > 511 || c.ToneADcs < 0 || c.ToneADcs > 511) return false;
    const int shiftCode = (c.ShiftDir == 1 || c.ShiftDir == 2) ? c.ShiftDir + 1 : 0;
    bool ok = Pack({{c.StepIndex, 8, 0}}, b[8]) &&
              Pack({{c.TxInhibit, 1, 0}, {c.Reverse, 1, 1}, {c.Bandwidth, 2, 2}, {c.ToneBInvert, 1, 4},
                    {c.ToneBDcs >> 8, 1, 5}, {c.PttIdDecode, 1, 6}}, b[9]) &&
              Pack({{shiftCode, 2, 0}, {1, 1, 2}, {c.ToneAInvert, 1, 4}, {c.ToneADcs >> 8, 1, 5},
                    {c.Compander, 1, 6}, {c.Talkaround, 1, 7}}, b[10]) &&
              Pack({{c.ToneBType, 2, 0}, {c.ToneAType, 2, 2}, {c.DtmfCodeNo, 4, 4}}, b[11]) &&
              Pack({{c.ToneBCtcss, 8, 0}}, b[12]) && Pack({{c.ToneACtcss, 8, 0}}, b[13]) &&
              Pack({{c.ToneBDcs & 0xFF, 8, 0}}, b[14]) && Pack({{c.ToneADcs & 0xFF, 8, 0}}, b[15]) &&
              Pack({{c.SignalType, 8, 0}}, b[16]) && Pack({{c.TwoToneNo, 8, 0}}, b[17]) &&
              Pack({{c.FiveToneNo, 8, 0}}, b[18]) && Pack({{c.BusyLock, 8, 0}}, b[26]) &&
              Pack({{c.RadioByte27, 8, 0}}, b[27]) &&
              Pack({{c.DtmfPttId, 4, 0}, {c.FiveTonePttId, 4, 4}}, b[28]) &&
              Pack({{c.SquelchMode, 8, 0}}, b[29]) && Pack({{c.Scrambler, 8, 0}}, b[30]);
    if (!ok) return false;
    const std::string name = TrimFixed(c.Name);
    if (HasTwoByteCharacter(name.substr(0, kNameSize), codePage)) return false;
    for (std::size_t i = 0; i < kNameSize; ++i)
        b[19 + i] = name.empty() ? 0x00 : i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0x20;
    return true;
}

bool EncodePttId(const ChannelRecord& c, std::uint8_t* out) {
    std::string p = TrimFixed(c.PttIdCode);
    if (p.size() < kPttIdSize) p.insert(0, kPttIdSize - p.size(), '0');
    for (std::size_t i = 0; i < kPttIdSize; ++i) {
        int d = HexDigitValue(p[i]);
        if (d < 0) return false;
        out[i] = static_cast<std::uint8_t>(d);
    }
    return true;
}

void DecodeBlock(const RadioImage& image, std::size_t at, ChannelRecord& c) {
    auto b = [&](std::size_t i) -> int { return image[at + i]; };
    c.StepIndex = static_cast<std::int16_t>(b(8));
    const int b9 = b(9), b10 = b(10), b11 = b(11), b28 = b(28);
    c.TxInhibit = b9 & 1;
    c.Reverse = b9 >> 1 & 1;
    c.Bandwidth = b9 >> 2 & 3;
    c.ToneBInvert = b9 >> 4 & 1;
    c.Spare64 = b9 >> 5 & 1;
    c.PttIdDecode = b9 >> 6 & 1;
    const int shift = b10 & 3;
    c.ShiftDir = static_cast<std::int16_t>(shift == 0 ? 0 : shift - 1);
    c.ToneAInvert = b10 >> 4 & 1;
    c.Spare80 = b10 >> 5 & 1;
    c.Compander = b10 >> 6 & 1;
    c.Talkaround = b10 >> 7 & 1;
    c.ToneBType = b11 & 3;
    c.ToneAType = b11 >> 2 & 3;
    c.DtmfCodeNo = b11 >> 4 & 15;
    c.ToneBCtcss = static_cast<std::int16_t>(b(12));
    c.ToneACtcss = static_cast<std::int16_t>(b(13));
    c.ToneBDcs = static_cast<std::int16_t>(c.Spare64 * 256 + b(14));
    c.ToneADcs = static_cast<std::int16_t>(c.Spare80 * 256 + b(15));
    c.SignalType = static_cast<std::int16_t>(b(16));
    c.TwoToneNo = static_cast<std::int16_t>(b(17));
    c.FiveToneNo = static_cast<std::int16_t>(b(18));
    std::string name;
    for (std::size_t i = 0; i < kNameSize; ++i) name += static_cast<char>(b(19 + i));
    name = TrimFixed(name);
    if (name.size() < kNameSize) name += '\0';
    c.Name.Assign(name);
    c.BusyLock = static_cast<std::int16_t>(b(26));
    c.RadioByte27 = static_cast<std::int16_t>(b(27));
    c.DtmfPttId = b28 & 15;
    c.FiveTonePttId = b28 >> 4 & 15;
    c.SquelchMode = static_cast<std::int16_t>(b(29));
    c.Scrambler = static_cast<std::int16_t>(b(30));
}

}  // namespace

bool SetCommDataByFrequency(const ChannelTable& channels, const FmChannelTable& fm, RadioImage& image,
                            int codePage) {
    const int n = UsedPlaces(channels);
    for (int i = 0; i < n; ++i) {
        const ChannelRecord& c = channels.Records[i];
        const int no = c.ChannelNo;
        if (no < 1 || no > VfoChannelNo) return false;
        std::array<std::uint8_t, kWrittenBlockBytes> block{};
        std::array<std::uint8_t, kPttIdSize> pttId{};
        if (!EncodeBlock(c, block.data(), codePage)) return false;
        if (no != VfoChannelNo && !EncodePttId(c, pttId.data())) return false;

        const std::size_t at = BlockAddress(no);
        for (std::size_t k = 0; k < block.size(); ++k) image[at + k] = block[k];
        if (no == VfoChannelNo) continue;
        if (c.InUse == 1) image.MarkPresent(kInUseBitmap, no - 1);
        if (c.ScanSkip == 0) image.MarkPresent(kScanBitmap, no - 1);
        for (std::size_t k = 0; k < kPttIdSize; ++k) image[PttIdAddress(no) + k] = pttId[k];
    }

    for (int no = 1; no <= kFmChannelCount; ++no) {
        const FmChannelRecord& e = fm.Entries[no - 1];
        std::array<std::uint8_t, kFreqSize> bytes{};
        if (!FreqBytes(TrimFixed(e.Freq), bytes.data())) return false;
        for (std::size_t k = 0; k < kFreqSize; ++k) image[FmAddress(no) + k] = bytes[k];
        if (no != kFmVfoNo && e.InUse == 1) image.MarkPresent(kFmBitmap, no - 1);
    }
    return true;
}

void GetCommDataByFrequency(RadioImage& image, ChannelTable& channels, FmChannelTable& fm) {
    channels.Count = 0;
    for (int no = 1; no <= VfoChannelNo; ++no) {
        const bool numbered = no <= kNumberedChannels;
        if (numbered && !image.EntryPresent(kInUseBitmap, no - 1)) continue;
        const std::size_t at = BlockAddress(no);
        auto rx = FreqDigits(image, at);
        if (!rx) continue;

        ChannelRecord& c = channels.Records[channels.Count];
        c.ChannelNo = static_cast<std::int16_t>(no);
        c.InUse = 1;
        c.ScanSkip = image.EntryPresent(kScanBitmap, no - 1) ? 0 : 1;
        c.RxFreq.Assign(WithTenthDigit(*rx));
        c.OffsetFreq.Assign(WithTenthDigit(FreqDigits(image, at + 4).value_or("00000000")));
        c.TxPower = 1;
        DecodeBlock(image, at, c);
        if (numbered) {
            std::string code;
            for (std::size_t k = 0; k < kPttIdSize; ++k) {
                std::uint8_t& d = image[PttIdAddress(no) + k];
                if (d > 15) d = 0;
                code += ByteToHex2(d)[1];
            }
            c.PttIdCode.Assign(code);
        }
        ++channels.Count;
    }

    for (int no = 1; no <= kFmChannelCount; ++no) {
        FmChannelRecord& e = fm.Entries[no - 1];
        std::string freq = FreqDigits(image, FmAddress(no)).value_or("FFFFFFFF");
        e.Freq.Assign(freq);
        e.No = static_cast<std::int16_t>(no);
        const bool listed = no == kFmVfoNo || image.EntryPresent(kFmBitmap, no - 1);
        e.InUse = (freq != "FFFFFFFF" && listed) ? 1 : 0;
    }
}

}  // namespace pq
