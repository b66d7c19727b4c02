// Byte-level checks of the channel, option and DTMF codecs at the places the other codec
// tests leave out: the last entry of each region, bits the radio leaves unused, and packed
// bytes decoded from hand-written blocks. Every expected byte is worked out from the memory
// map, not taken from the encoders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/channel_codec.h"
#include "codec/dtmf_codec.h"
#include "codec/option_codec.h"
#include "model/stored_text.h"
#include "support/image_regions.h"

namespace pq {
namespace {

using ByteList = std::vector<std::uint8_t>;
using test::ImageBytes;

// Gives each case its own image straight from Reset, so bytes a previous case wrote cannot make a
// later one pass.
RadioImage ResetImage() {
    RadioImage image;
    image.Reset();
    return image;
}

// Writes bytes[k] to addr + k in order; used to hand-write frequency bytes into a channel block or
// the VFO slot.
void Put(RadioImage& image, std::size_t addr, const ByteList& bytes) {
    for (std::size_t k = 0; k < bytes.size(); ++k) image[addr + k] = bytes[k];
}

// The frequency encoder takes the FM list together with the channels, so tests that only look at
// channels pass a reset one.
FmChannelTable BlankFm() {
    FmChannelTable fm;
    ResetFmChannelTable(fm);
    return fm;
}

// ---- channels --------------------------------------------------------------------------

TEST(CodecAudit, Channel199FillsTheLastPlaceOfEveryRegion) {
    ChannelTable table;
    // Channel 199 is the last numbered channel, so its block, code slot and bitmap bits are the
    // last ones of their regions; channel 200 is the VFO, which has its own slot at 0x02C0 instead
    // of a block.
    ChannelRecord c = BlankChannel(199);
    c.InUse = 1;
    c.ScanSkip = 0;
    // The expected block below holds this as 01 74 00 00, two digits per byte from the front.
    c.RxFreq.Assign("017400000");
    // One hex digit per byte: "9ABCD" is expected as 09 0A 0B 0C 0D in the code slot.
    c.PttIdCode.Assign("9ABCD");
    ChannelRecord vfo = BlankChannel(200);
    vfo.InUse = 1;
    vfo.ScanSkip = 0;   // bit 199 = bit 7 of byte 0x0138
    vfo.RxFreq.Assign("014400000");
    ASSERT_TRUE(AppendChannel(table, c));
    ASSERT_TRUE(AppendChannel(table, vfo));

    RadioImage image = ResetImage();
    ASSERT_TRUE(SetCommDataByFrequency(table, BlankFm(), image));
    // Channel 199: block 0x2000 + 32 * 198 = 0x38C0, code 0x0600 + 5 * 198 = 0x09DE,
    // bit 198 = bit 6 of byte 0x0118 / 0x0138.
    ByteList block(33, 0x00);                               // and the byte after it
    block[0] = 0x01, block[1] = 0x74, block[10] = 0x04;     // 174.0000 MHz, byte 10 bit 2
    // Byte 32 of the read is 0x38E0, where a block for channel 200 would begin at 0x2000 + 32 *
    // 199; the VFO goes to 0x02C0 instead, so that byte must stay 0x00.
    EXPECT_EQ(ImageBytes(image, 0x38C0, 33), block);
    // The sixth byte is the first one after channel 199's five-byte slot and must stay 0x00.
    EXPECT_EQ(ImageBytes(image, 0x09DE, 6), (ByteList{0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x00}));
    // In-use bitmap at 0x0100, one bit per channel, cleared for a programmed channel: only bit 6
    // (channel 199) is cleared, giving 0xBF, and 0x0117 (channels 185 to 192) stays 0xFF.
    EXPECT_EQ(ImageBytes(image, 0x0117, 2), (ByteList{0xFF, 0xBF}));
    // Scan bitmap at 0x0120, cleared for a scanned channel: both ScanSkip values are 0, so bits 6
    // and 7 of 0x0138 are cleared and 0xFF becomes 0x3F.
    EXPECT_EQ(ImageBytes(image, 0x0137, 2), (ByteList{0xFF, 0x3F}));
    // 0x0119 and 0x0139 lie just past the 200 bits of each bitmap and must keep 0xFF.
    EXPECT_EQ(image[0x0119], 0xFF);
    EXPECT_EQ(image[0x0139], 0xFF);
    // The VFO frequency "014400000" is expected in its own four-byte slot as 01 44 00 00.
    EXPECT_EQ(ImageBytes(image, 0x02C0, 4), (ByteList{0x01, 0x44, 0x00, 0x00}));
}

TEST(CodecAudit, VfoScanSkipComesFromBit199) {
    // Byte 0x0138 holds the scan bits of channels 193..199 (bits 0..6) and the VFO (bit 7).
    struct Case { std::uint8_t scanByte; int skip199, skipVfo; } cases[] = {
        {0xFF, 1, 1}, {0xBF, 0, 1}, {0x7F, 1, 0}, {0x3F, 0, 0}};
    // A set bit decodes as ScanSkip 1: 0x7F clears only bit 7, so channel 199 reads skip 1 and the
    // VFO skip 0.
    for (const auto& k : cases) {
        RadioImage image = ResetImage();
        // Clearing bit 6 of the in-use byte makes channel 199 the only numbered channel the
        // decoder returns.
        image[0x0118] = 0xBF;                             // channel 199 programmed
        Put(image, 0x38C0, {0x01, 0x50, 0x00, 0x00});
        // A frequency in the VFO slot makes the decoder add record 200; the next test fills this
        // slot with 0xFF to get no VFO.
        Put(image, 0x02C0, {0x01, 0x45, 0x00, 0x00});
        image[0x0138] = k.scanByte;
        ChannelTable t;
        FmChannelTable fm;
        GetCommDataByFrequency(image, t, fm);
        // Channel 199 comes before the VFO record, so records 0 and 1 can be checked by index.
        ASSERT_EQ(t.Count, 2);
        EXPECT_EQ(t.Records[0].ChannelNo, 199);
        EXPECT_EQ(t.Records[0].ScanSkip, k.skip199) << int(k.scanByte);
        EXPECT_EQ(t.Records[1].ChannelNo, 200);
        EXPECT_EQ(t.Records[1].ScanSkip, k.skipVfo) << int(k.scanByte);
    }
}

TEST(CodecAudit, ChannelBlockBytesDecodeToFields) {
    // Channel 2 (block 0x2020) on 145.00000 MHz, one packed byte changed per case.
    struct Case {
        // Label printed with each failed check of the case.
        const char* what;
        ByteList bytes;        // {block offset, value} pairs
        // Sets on the expected record the fields the written bytes should change; an empty body
        // means the bytes must change nothing that decodes.
        void (*expect)(ChannelRecord&);
    } cases[] = {
        {"nothing", {}, [](ChannelRecord&) {}},
        {"step", {8, 0xFF}, [](ChannelRecord& c) { c.StepIndex = 255; }},
        {"tx inhibit", {9, 0x01}, [](ChannelRecord& c) { c.TxInhibit = 1; }},
        {"reverse", {9, 0x02}, [](ChannelRecord& c) { c.Reverse = 1; }},
        {"bandwidth bit 2", {9, 0x04}, [](ChannelRecord& c) { c.Bandwidth = 1; }},
        {"bandwidth bit 3", {9, 0x08}, [](ChannelRecord& c) { c.Bandwidth = 2; }},
        {"bandwidth bits 2-3", {9, 0x0C}, [](ChannelRecord& c) { c.Bandwidth = 3; }},
        {"tone B invert", {9, 0x10}, [](ChannelRecord& c) { c.ToneBInvert = 1; }},
        {"tone B DCS 300", {9, 0x20, 14, 0x2C}, [](ChannelRecord& c) { c.ToneBDcs = 300; c.Spare64 = 1; }},
        {"PTT ID decode", {9, 0x40}, [](ChannelRecord& c) { c.PttIdDecode = 1; }},
        {"byte 9 bit 7 unused", {9, 0x80}, [](ChannelRecord&) {}},
        {"shift code 1 reads as none", {10, 0x01}, [](ChannelRecord&) {}},
        {"shift minus", {10, 0x02}, [](ChannelRecord& c) { c.ShiftDir = 1; }},
        {"shift plus", {10, 0x03}, [](ChannelRecord& c) { c.ShiftDir = 2; }},
        {"byte 10 bits 2-3 ignored", {10, 0x0C}, [](ChannelRecord&) {}},
        {"tone A invert", {10, 0x10}, [](ChannelRecord& c) { c.ToneAInvert = 1; }},
        {"tone A DCS 261", {10, 0x20, 15, 0x05}, [](ChannelRecord& c) { c.ToneADcs = 261; c.Spare80 = 1; }},
        {"compander", {10, 0x40}, [](ChannelRecord& c) { c.Compander = 1; }},
        {"talkaround", {10, 0x80}, [](ChannelRecord& c) { c.Talkaround = 1; }},
        {"tone types", {11, 0x0B}, [](ChannelRecord& c) { c.ToneBType = 3; c.ToneAType = 2; }},
        {"DTMF memory", {11, 0xF0}, [](ChannelRecord& c) { c.DtmfCodeNo = 15; }},
        {"CTCSS", {12, 0x32, 13, 0x14}, [](ChannelRecord& c) { c.ToneBCtcss = 50; c.ToneACtcss = 20; }},
        {"signalling", {16, 0x02, 17, 0x1F, 18, 0x63},
         [](ChannelRecord& c) { c.SignalType = 2; c.TwoToneNo = 31; c.FiveToneNo = 99; }},
        {"name", {19, 'C', 20, 'H', 21, ' ', 22, '1'}, [](ChannelRecord& c) { c.Name = StoredText<7>("CH 1"); }},
        {"busy lock, byte 27", {26, 0x02, 27, 0xAB}, [](ChannelRecord& c) { c.BusyLock = 2; c.RadioByte27 = 0xAB; }},
        {"PTT-ID modes", {28, 0x5A}, [](ChannelRecord& c) { c.DtmfPttId = 10; c.FiveTonePttId = 5; }},
        {"squelch, scrambler", {29, 0x04, 30, 0x07}, [](ChannelRecord& c) { c.SquelchMode = 4; c.Scrambler = 7; }},
        {"byte 31 ignored", {31, 0xEE}, [](ChannelRecord&) {}},
    };
    // Worked examples from the table: byte 9 bit 5 plus byte 14 = 0x2C (44) gives DCS 256 + 44 =
    // 300, and Spare64 reports that bit too. Byte 11 = 0x0B gives ToneBType 3 from bits 0-1 and
    // ToneAType 2 from bits 2-3. Byte 28 = 0x5A gives DtmfPttId 10 from the low nibble and
    // FiveTonePttId 5 from the high one.
    for (const auto& k : cases) {
        RadioImage image = ResetImage();
        for (int i = 0; i < 4; ++i) image[0x02C0 + i] = 0xFF;   // no VFO
        image[0x0100] = 0xFD;                                  // channel 2 programmed, not scanned
        // 145.00000 MHz as 01 45 00 00, which decodes to RxFreq "014500000".
        Put(image, 0x2020, {0x01, 0x45, 0x00, 0x00});
        // Writes the case's {offset, value} pairs into the block; the i + 1 guard stops before a
        // pair that has no value.
        for (std::size_t i = 0; i + 1 < k.bytes.size(); i += 2) image[0x2020 + k.bytes[i]] = k.bytes[i + 1];
        ChannelTable t;
        FmChannelTable fm;
        GetCommDataByFrequency(image, t, fm);
        ASSERT_EQ(t.Count, 1) << k.what;

        // Holds what an otherwise zero block decodes to; comparing whole records also catches a
        // byte that leaks into a field the case did not name.
        ChannelRecord want;
        want.ChannelNo = 2;
        want.InUse = 1;
        want.ScanSkip = 1;
        want.RxFreq.Assign("014500000");
        want.OffsetFreq.Assign("000000000");
        want.Name = StoredText<7>("");
        want.TxPower = 1;
        want.PttIdCode.Assign("00000");
        k.expect(want);
        EXPECT_EQ(t.Records[0], want) << k.what;
    }
}

// ---- function options ------------------------------------------------------------------

TEST(CodecAudit, OptionFlagBytesReadOnlyTheirBits) {
    struct Case {
        std::uint8_t flags1, flags2;   // 0x230, 0x233
        // Expected decoded values. Bits 0, 1, 2, 3 and 5 of flags1 feed Option1716,
        // TailElimination, Ani, FmRadio and FmAllowTxRx. Bits 0, 1 and 3 of flags2 feed
        // FunctionOperation, InternalFunctionOperation and InitKey. The first case sets only the
        // other bits (0xD0, 0xF4) and expects all zero.
        int opt1716, tail, ani, fmRadio, fmAllow, funcOp, internal, initKey;
    } cases[] = {
        {0xD0, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0},   // unused bits only
        {0x01, 0x01, 1, 0, 0, 0, 0, 1, 0, 0},
        {0x02, 0x02, 0, 1, 0, 0, 0, 0, 1, 0},
        {0x04, 0x08, 0, 0, 1, 0, 0, 0, 0, 1},
        {0x08, 0x00, 0, 0, 0, 1, 0, 0, 0, 0},
        {0x20, 0x00, 0, 0, 0, 0, 1, 0, 0, 0},
        {0xFF, 0xFF, 1, 1, 1, 1, 1, 1, 1, 1},
    };
    for (const auto& k : cases) {
        RadioImage image = ResetImage();
        image[0x230] = k.flags1;
        image[0x233] = k.flags2;
        FunctionOptions o;
        std::int16_t voice = 0;
        DtmfSettings d;
        // The option decoder also fills the DTMF settings: Ani comes out in d, not in o.
        GetCommDataByOption(image, o, voice, d);
        // Listed in the same order as want, so "field i" in a failure message indexes both arrays.
        const int got[] = {o.Option1716, o.TailElimination, d.Ani, o.FmRadio, o.FmAllowTxRx,
                           o.FunctionOperation, o.InternalFunctionOperation, o.InitKey};
        const int want[] = {k.opt1716, k.tail, k.ani, k.fmRadio, k.fmAllow, k.funcOp, k.internal, k.initKey};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(got[i], want[i]) << std::hex << int(k.flags1) << "/" << int(k.flags2) << " field " << i;
    }
}

// ---- DTMF ------------------------------------------------------------------------------

TEST(CodecAudit, DtmfCodesLandAtTheirOwnPlaces) {
    // Reset first, so the memories not set here stay empty and their slots can be checked for
    // length 0.
    DtmfSettings d;
    ResetDtmfSettings(d);
    // Each code is {digits, length}.
    d.KillCode = {StoredText<14>("1"), 1};
    d.StunCode = {StoredText<14>("E"), 1};
    d.PttIdBegin = {StoredText<24>("F"), 1};
    d.PttIdEnd = {StoredText<24>("ABC"), 3};
    d.Memory[0] = {StoredText<24>("7"), 1};
    d.Memory[15] = {StoredText<24>("0123456789ABCDEF01234567"), 24};
    RadioImage image = ResetImage();
    ASSERT_TRUE(SetCommDataByDTMF(d, image));

    // Digits are packed two per byte from the high nibble, so "ABC" becomes AB C0, and the length
    // byte follows the digit bytes. The 14-digit kill and stun codes use 7 digit bytes with the
    // length at byte 7. The 24-digit codes use 12 digit bytes with the length at byte 12.
    struct Place { std::size_t addr; ByteList bytes; } places[] = {
        {0x2F0, {0x10, 0, 0, 0, 0, 0, 0, 1}},
        {0x2F8, {0xE0, 0, 0, 0, 0, 0, 0, 1}},
        {0x340, {0xF0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {0x350, {0xAB, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
        {0x400, {0x70, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {0x4F0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 24, 0, 0, 0}},
    };
    for (const auto& p : places) EXPECT_EQ(ImageBytes(image, p.addr, p.bytes.size()), p.bytes) << std::hex << p.addr;
    // Memory slots are 16 bytes from 0x400, so the length of Memory[n] sits at 0x40C + 16 * n; the
    // fourteen memories left empty must read 0.
    for (int n = 1; n < 15; ++n) EXPECT_EQ(image[0x40C + 16 * n], 0) << n;

    DtmfSettings back;
    ResetDtmfSettings(back);
    // Decoding the same image must give the codes back as written, including a full 24-digit
    // memory.
    GetCommDataByDTMF(image, back);
    EXPECT_EQ(back.StunCode, (DtmfShortCode{StoredText<14>("E"), 1}));
    EXPECT_EQ(back.PttIdEnd, (DtmfCode{StoredText<24>("ABC"), 3}));
    EXPECT_EQ(back.Memory[15], (DtmfCode{FixedText<24>("0123456789ABCDEF01234567"), 24}));
}

}  // namespace
}  // namespace pq
