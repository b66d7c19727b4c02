#include "codec/two_tone_codec.h"

#include <string>

#include "codec/image_names.h"

namespace pq {

namespace {

void PutLowFirst(RadioImage& img, std::size_t addr, std::uint16_t v) {
    img[addr] = static_cast<std::uint8_t>(v & 0xFF);
    img[addr + 1] = static_cast<std::uint8_t>(v >> 8);
}

void PutHighFirst(RadioImage& img, std::size_t addr, std::uint16_t v) {
    img[addr] = static_cast<std::uint8_t>(v >> 8);
    img[addr + 1] = static_cast<std::uint8_t>(v & 0xFF);
}

std::uint16_t GetLowFirst(const RadioImage& img, std::size_t addr) {
    return static_cast<std::uint16_t>(img[addr] | img[addr + 1] << 8);
}

std::uint16_t GetHighFirst(const RadioImage& img, std::size_t addr) {
    return static_cast<std::uint16_t>(img[addr] << 8 | img[addr + 1]);
}

}  // namespace

bool SetCommDataBy2Tone(const TwoToneSettings& s, RadioImage& image, int codePage) {
    for (const auto& e : s.Entries)
        if (HasTwoByteCharacter(TrimFixed(e.Name).substr(0, 7), codePage)) return false;
    const std::size_t h = kTwoToneHeaderAddr;
    PutLowFirst(image, h + 0x0, s.DecodeTone1);
    PutLowFirst(image, h + 0x2, s.DecodeTone2);
    PutLowFirst(image, h + 0x4, s.DecodeDivider1);
    PutLowFirst(image, h + 0x6, s.DecodeDivider2);
    image[h + 0x8] = s.Option60050;
    image[h + 0x9] = s.Option60045;
    image[h + 0xA] = s.Option60046;
    image[h + 0xB] = s.Option60047;
    image[h + 0xC] = s.Option60048;
    image[h + 0xD] = s.Option60307;
    image[h + 0xE] = s.SideTone;
    image[h + 0xF] = s.DecodeSequence;
    PutHighFirst(image, h + 0x10, s.ToneA);
    PutHighFirst(image, h + 0x12, s.ToneB);
    PutHighFirst(image, h + 0x14, s.ToneC);
    PutHighFirst(image, h + 0x16, s.ToneD);

    for (int n = 0; n < TwoToneSettings::kEntryCount; ++n) {
        const auto& e = s.Entries[n];
        if (e.Empty == 0) image.MarkPresent(kTwoToneBitmapAddr, n);
        const std::size_t a = kTwoToneEntryAddr + kTwoToneEntrySlot * n;
        PutLowFirst(image, a + 0, e.Divider1);
        PutLowFirst(image, a + 2, e.Divider2);
        PutLowFirst(image, a + 4, e.Tone1);
        PutLowFirst(image, a + 6, e.Tone2);
        PutPaddedName(image, a + 8, TrimFixed(e.Name), 7);
    }
    return true;
}

void GetCommDataBy2Tone(const RadioImage& image, TwoToneSettings& s) {
    TwoToneSettings d;
    const std::size_t h = kTwoToneHeaderAddr;
    d.DecodeTone1 = GetLowFirst(image, h + 0x0);
    d.DecodeTone2 = GetLowFirst(image, h + 0x2);
    d.DecodeDivider1 = GetLowFirst(image, h + 0x4);
    d.DecodeDivider2 = GetLowFirst(image, h + 0x6);
    d.Option60050 = image[h + 0x8];
    d.Option60045 = image[h + 0x9];
    d.Option60046 = image[h + 0xA];
    d.Option60047 = image[h + 0xB];
    d.Option60048 = image[h + 0xC];
    d.Option60307 = image[h + 0xD];
    d.SideTone = image[h + 0xE];
    d.DecodeSequence = image[h + 0xF] < kTwoToneSequenceCount ? image[h + 0xF] : 0;
    d.ToneA = GetHighFirst(image, h + 0x10);
    d.ToneB = GetHighFirst(image, h + 0x12);
    d.ToneC = GetHighFirst(image, h + 0x14);
    d.ToneD = GetHighFirst(image, h + 0x16);

    for (int n = 0; n < TwoToneSettings::kEntryCount; ++n) {
        auto& e = d.Entries[n];
        e.Empty = image.EntryPresent(kTwoToneBitmapAddr, n) ? 0 : 1;
        const std::size_t a = kTwoToneEntryAddr + kTwoToneEntrySlot * n;
        e.Divider1 = GetLowFirst(image, a + 0);
        e.Divider2 = GetLowFirst(image, a + 2);
        e.Tone1 = GetLowFirst(image, a + 4);
        e.Tone2 = GetLowFirst(image, a + 6);
        std::string name = GetImageName(image, a + 8, 7);
        if (name.size() < 7) name.push_back('\0');
        e.Name.Assign(name);
    }
    s = d;
}

}  // namespace pq
