/*
 * Tests the codec that writes a channel table and an FM table into a radio memory image with
 * SetCommDataByFrequency and reads them back with GetCommDataByFrequency. The encoder returns
 * false for any value the radio cannot hold. The tests pin exact bytes: 32-byte channel blocks
 * from 0x2000, the bitmaps at 0x0100 and 0x0120, five-byte PTT ID slots from 0x0600, the VFO block
 * at 0x02C0, and the FM data at 0x3900, 0x3910 and 0x03F0. They then check that random tables
 * survive a round trip, and that neither direction writes, or depends on, bytes outside the
 * codec's regions. Small helpers build reset images, a sample channel and tables, so each test
 * states only what differs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "codec/channel_codec.h"
#include "support/random_config.h"

namespace pq {

namespace {

using test::ChannelAfterRadio;
using test::RandomChannel;
using test::RandomFm;

using ByteList = std::vector<std::uint8_t>;

// Copies the bytes into a vector so gtest can compare a span of the image with a ByteList and
// print both on failure.
ByteList At(const RadioImage& image, std::size_t addr, std::size_t len) {
    auto r = image.Range(addr, len);
    return ByteList(r.begin(), r.end());
}

RadioImage ResetImage() {
    RadioImage image;
    image.Reset();
    return image;
}

// A reset image holds 00 00 00 00 where the VFO's frequency goes, which reads back as a VFO
// channel on 0 MHz; tests about other channels start without it.
RadioImage ImageWithoutVfo() {
    RadioImage image = ResetImage();
    // Four FF bytes make the VFO frequency undecodable, so the decoder drops the VFO, as
    // ChannelsWithoutReceiveFrequencyAreDropped shows for FF FF FF FF.
    for (int k = 0; k < 4; ++k) image[0x02C0 + k] = 0xFF;
    return image;
}

// The channel codec's regions, inclusive, as the memory map gives them.
struct Region { std::size_t first, last; };
// The sizes follow the channel counts. 0x2000–0x38DF is 199 blocks of 32 bytes for channels 1 to
// 199. 0x0600–0x09E2 is 199 five-byte PTT ID slots. 0x0100–0x0118 and 0x0120–0x0138 are 25 bytes,
// or 200 bits each. 0x3910–0x3A9B is 99 four-byte FM entries, with the FM VFO at 0x3900.
constexpr Region kRegions[] = {{0x0100, 0x0118}, {0x0120, 0x0138}, {0x02C0, 0x02DF}, {0x03F0, 0x03FC},
                               {0x0600, 0x09E2}, {0x2000, 0x38DF}, {0x3900, 0x3903}, {0x3910, 0x3A9B}};
// True when the address lies inside any of the inclusive ranges above.
bool InRegions(std::size_t a) {
    return std::any_of(std::begin(kRegions), std::end(kRegions),
                       [a](const Region& r) { return a >= r.first && a <= r.last; });
}

// A valid FM table for tests that are only about channels, so that the FM side never makes the
// encoder refuse.
FmChannelTable DefaultFm() {
    FmChannelTable fm;
    ResetFmChannelTable(fm);
    SetDefaultFmVfo(fm);
    return fm;
}

// The reference channel whose encoded block Channel1Block spells out byte by byte.
ChannelRecord Channel1() {
    ChannelRecord c = BlankChannel(1);
    c.InUse = 1;
    c.RxFreq.Assign("013650000");
    c.OffsetFreq.Assign("000500000");
    c.ShiftDir = 1;
    c.Bandwidth = 1;
    c.ToneAType = 1;
    c.ToneACtcss = 12;
    c.ToneBType = 2;
    c.ToneBDcs = 300;
    c.StepIndex = 3;
    c.Name.Assign("ABC");
    c.ScanSkip = 0;
    c.TxPower = 0;
    return c;
}

// Each record must be accepted by AppendChannel; a refusal shows up as a failed expectation here,
// not as a shorter table.
ChannelTable TableOf(std::initializer_list<ChannelRecord> records) {
    ChannelTable t;
    for (const auto& r : records) EXPECT_TRUE(AppendChannel(t, r));
    return t;
}

}  // namespace

TEST(ChannelCodec, Channel1Block) {
    RadioImage image = ImageWithoutVfo();
    ASSERT_TRUE(SetCommDataByFrequency(TableOf({Channel1()}), DefaultFm(), image));
    // Digits are packed as BCD, and only the first eight of the nine digits are kept. For example,
    // "013650000" becomes 01 36 50 00. Byte 13 is ToneACtcss 12 (0x0C), and byte 14 is the low
    // byte of ToneBDcs 300 (0x12C), which is 0x2C. The name is padded with 0x20 to seven bytes.
    const ByteList expected = {
        0x01, 0x36, 0x50, 0x00,  0x00, 0x05, 0x00, 0x00,  // receive, offset
        0x03, 0x24, 0x06, 0x06, 0x00, 0x0C, 0x2C, 0x00,   // step, packed 9-11, CTCSS B/A, DCS low
        0x00, 0x00, 0x00,                                 // signalling, 2-Tone, 5-Tone
        0x41, 0x42, 0x43, 0x20, 0x20, 0x20, 0x20,         // name
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00};              // 26-30, 31 untouched
    // Channel n's block starts at 0x2000 + 32*(n-1), so channel 1 is the first block.
    EXPECT_EQ(At(image, 0x2000, 32), expected);
    // A cleared bit 0 at 0x0100 marks channel 1 in use, and a cleared bit 0 at 0x0120 follows its
    // ScanSkip of 0.
    EXPECT_EQ(image[0x0100], 0xFE);
    EXPECT_EQ(image[0x0120], 0xFE);
    // No other channel is in the table, so the next in-use byte keeps its reset FF.
    EXPECT_EQ(image[0x0101], 0xFF);
    // An empty PTT ID code is written as five zero bytes in channel 1's slot.
    EXPECT_EQ(At(image, 0x0600, 5), (ByteList{0, 0, 0, 0, 0}));

    ChannelTable back;
    FmChannelTable fm;
    GetCommDataByFrequency(image, back, fm);
    ASSERT_EQ(back.Count, 1);
    // The decoded record is not the written one in three places: TxPower reads back 1, Spare64
    // reads back 1, and the name carries a NUL right after "ABC".
    ChannelRecord expect = Channel1();
    expect.TxPower = 1;
    expect.Spare64 = 1;
    expect.Name.Assign(std::string("ABC\0", 4));
    EXPECT_EQ(back.Records[0], expect);
    EXPECT_EQ(back.Records[0].Name.Raw(), std::string("ABC\0   ", 7));
}

TEST(ChannelCodec, PackedBitsOneByOne) {
    // Each flag alone, against the byte and bit the radio keeps it in.
    struct Case { void (*set)(ChannelRecord&); std::size_t byte; std::uint8_t value; } cases[] = {
        {[](ChannelRecord& c) { c.TxInhibit = 1; }, 9, 0x01},
        {[](ChannelRecord& c) { c.Reverse = 1; }, 9, 0x02},
        {[](ChannelRecord& c) { c.ToneBInvert = 1; }, 9, 0x10},
        {[](ChannelRecord& c) { c.PttIdDecode = 1; }, 9, 0x40},
        {[](ChannelRecord& c) { c.ShiftDir = 2; }, 10, 0x07},
        {[](ChannelRecord& c) { c.ShiftDir = 5; }, 10, 0x04},   // unknown shift goes as none
        {[](ChannelRecord& c) { c.ToneAInvert = 1; }, 10, 0x14},
        {[](ChannelRecord& c) { c.ToneADcs = 256; }, 10, 0x24},
        {[](ChannelRecord& c) { c.Compander = 1; }, 10, 0x44},
        {[](ChannelRecord& c) { c.Talkaround = 1; }, 10, 0x84},
        {[](ChannelRecord& c) { c.DtmfCodeNo = 15; }, 11, 0xF0},
        {[](ChannelRecord& c) { c.ToneAType = 2; }, 11, 0x08},
        {[](ChannelRecord& c) { c.ToneADcs = 0xA5; }, 15, 0xA5},
        {[](ChannelRecord& c) { c.ToneBDcs = 0x15A; }, 14, 0x5A},
        {[](ChannelRecord& c) { c.SignalType = 3; }, 16, 0x03},
        {[](ChannelRecord& c) { c.TwoToneNo = 31; }, 17, 31},
        {[](ChannelRecord& c) { c.FiveToneNo = 99; }, 18, 99},
        {[](ChannelRecord& c) { c.BusyLock = 2; }, 26, 0x02},
        {[](ChannelRecord& c) { c.RadioByte27 = 0xAB; }, 27, 0xAB},
        {[](ChannelRecord& c) { c.DtmfPttId = 3; }, 28, 0x03},
        {[](ChannelRecord& c) { c.FiveTonePttId = 3; }, 28, 0x30},
        {[](ChannelRecord& c) { c.SquelchMode = 4; }, 29, 0x04},
        {[](ChannelRecord& c) { c.Scrambler = 7; }, 30, 0x07},
    };
    for (const auto& k : cases) {
        // Each case starts from channel 5 at 145.00000 MHz with only one field changed, so exactly
        // one bit group moves away from the baseline.
        ChannelRecord c = BlankChannel(5);
        c.InUse = 1;
        c.RxFreq.Assign("014500000");
        k.set(c);
        RadioImage image = ResetImage();
        ASSERT_TRUE(SetCommDataByFrequency(TableOf({c}), DefaultFm(), image));
        // Channel 5 is the fifth block, at offset 32*4.
        const std::size_t block = 0x2000 + 32 * 4;
        EXPECT_EQ(image[block + k.byte], k.value) << "byte " << k.byte;
        // Byte 10 is 0x04 when nothing in it is set. Checking it on every other case catches a
        // field that spills into it. ShiftDir 1 gives 0x06 and ShiftDir 2 gives 0x07, while an
        // unknown ShiftDir such as 5 gives 0x04, the same as no shift.
        if (k.byte != 10) {
            EXPECT_EQ(image[block + 10], 0x04) << "byte " << k.byte;
        }
    }
}

// The VFO has its block and bit 199 of the scan bitmap (read as its ScanSkip, so written from
// it too, and a read comes back as written); no in-use bit and no PTT ID code.
TEST(ChannelCodec, VfoChannelKeepsToItsBlockAndScanBit) {
    // The VFO's scan bit is written from its ScanSkip, so both values are tried.
    for (std::int16_t skip : {0, 1}) {
        ChannelRecord vfo = BlankChannel(200);
        vfo.InUse = 1;
        vfo.ScanSkip = skip;
        vfo.RxFreq.Assign("014400000");
        vfo.PttIdCode.Assign("12345");
        RadioImage image = ResetImage();
        RadioImage before = image;
        ASSERT_TRUE(SetCommDataByFrequency(TableOf({vfo}), DefaultFm(), image));
        // Bit 199 is byte 24, bit 7, of the scan bitmap at 0x0120. ScanSkip 0 clears it, which
        // turns 0x0138 into 0x7F. Nothing else in the bitmaps or the PTT ID area may change.
        if (skip == 0) before[0x0138] = 0x7F;
        EXPECT_EQ(At(image, 0x0100, 0x39), At(before, 0x0100, 0x39));
        EXPECT_EQ(At(image, 0x0600, 0x3E3), At(before, 0x0600, 0x3E3));
        // 144.00000 MHz goes into the VFO block as BCD, not into a channel block.
        EXPECT_EQ(At(image, 0x02C0, 4), (ByteList{0x01, 0x44, 0x00, 0x00}));

        ChannelTable back;
        // The image holds no PTT ID code for the VFO. A preset value must therefore come back
        // unchanged, which shows the decoder leaves that field alone.
        back.Records[0].PttIdCode.Assign("ABCDE");   // the VFO's code is not on the radio
        FmChannelTable fm;
        GetCommDataByFrequency(image, back, fm);
        ASSERT_EQ(back.Count, 1);
        EXPECT_EQ(back.Records[0].ChannelNo, 200);
        EXPECT_EQ(back.Records[0].ScanSkip, skip);
        EXPECT_EQ(back.Records[0].PttIdCode.Raw(), "ABCDE");
    }
}

// A table read from a radio whose VFO block was erased has no VFO; written back, the VFO block
// has no frequency again instead of the reset image's 0 MHz.
TEST(ChannelCodec, ATableWithoutTheVfoWritesItsFrequencyAsMissing) {
    ChannelRecord c = BlankChannel(3);
    c.InUse = 1;
    c.RxFreq.Assign("014400000");
    RadioImage image = ResetImage();
    ASSERT_TRUE(SetCommDataByFrequency(TableOf({c}), DefaultFm(), image));
    // The table has no VFO, so the encoder writes FF FF FF FF over the reset zeros. Without this,
    // the read-back would gain a VFO at 0 MHz.
    EXPECT_EQ(At(image, 0x02C0, 4), (ByteList{0xFF, 0xFF, 0xFF, 0xFF}));
    ChannelTable back;
    FmChannelTable fm;
    GetCommDataByFrequency(image, back, fm);
    ASSERT_EQ(back.Count, 1);
    EXPECT_EQ(back.Records[0].ChannelNo, 3);
}

TEST(ChannelCodec, ChannelsWithoutReceiveFrequencyAreDropped) {
    RadioImage image = ImageWithoutVfo();
    // Four cases: in use with an FF frequency, in use with a non-decimal nibble (0x4A), in use and
    // valid, and a valid frequency that is not marked in use. Only channel 3 may survive.
    image.MarkPresent(0x0100, 0);        // channel 1 programmed, frequency FF FF FF FF
    for (int k = 0; k < 4; ++k) image[0x2000 + k] = 0xFF;   // the VFO's is FF FF FF FF too
    image.MarkPresent(0x0100, 1);        // channel 2 programmed, frequency with a hex letter
    image[0x2020] = 0x01, image[0x2021] = 0x4A;
    image.MarkPresent(0x0100, 2);        // channel 3 fine
    image[0x2040] = 0x01, image[0x2041] = 0x45;
    image[0x2060] = 0x01, image[0x2061] = 0x46;   // channel 4 not programmed
    ChannelTable t;
    FmChannelTable fm;
    GetCommDataByFrequency(image, t, fm);
    ASSERT_EQ(t.Count, 1);
    EXPECT_EQ(t.Records[0].ChannelNo, 3);
    EXPECT_EQ(t.Records[0].RxFreq.Raw(), "014500000");

    // The VFO channel has no in-use bit: the zeros of a reset image read as 0 MHz.
    ChannelTable vfoOnly;
    // The VFO has no in-use bit, so its block alone decides whether it is read. Reset zeros give 0
    // MHz, not a dropped channel.
    RadioImage reset = ResetImage();
    GetCommDataByFrequency(reset, vfoOnly, fm);
    ASSERT_EQ(vfoOnly.Count, 1);
    EXPECT_EQ(vfoOnly.Records[0].ChannelNo, 200);
    EXPECT_EQ(vfoOnly.Records[0].RxFreq.Raw(), "000000000");
}

TEST(ChannelCodec, TenthDigitRebuilt) {
    // The ninth digit is rebuilt from the last stored byte. 0x62 becomes 625 and 0x37 becomes 375,
    // while 0x33 and 0x36 repeat their last digit (333, 366). 0x39 and 0x25 get a 0 appended, and
    // 0x00 stays 000.
    struct Case { std::uint8_t last; const char* rx; } cases[] = {
        {0x62, "014600625"}, {0x37, "014600375"}, {0x33, "014600333"}, {0x39, "014600390"},
        {0x36, "014600366"}, {0x25, "014600250"}, {0x00, "014600000"}};
    for (const auto& c : cases) {
        RadioImage image = ImageWithoutVfo();
        image.MarkPresent(0x0100, 0);
        const std::uint8_t freq[] = {0x01, 0x46, 0x00, c.last};
        for (int k = 0; k < 4; ++k) image[0x2000 + k] = freq[k];
        // The offset's last byte goes through the same rule, so its final three digits must match
        // the receive frequency's.
        image[0x2007] = c.last;           // the offset gets the same rule
        ChannelTable t;
        FmChannelTable fm;
        GetCommDataByFrequency(image, t, fm);
        ASSERT_EQ(t.Count, 1);
        EXPECT_EQ(t.Records[0].RxFreq.Raw(), c.rx);
        EXPECT_EQ(t.Records[0].OffsetFreq.Raw().substr(6), std::string(c.rx).substr(6));
    }
    // 146.00625 MHz survives a round trip.
    ChannelRecord c = Channel1();
    c.RxFreq.Assign("014600625");
    RadioImage image = ImageWithoutVfo();
    ASSERT_TRUE(SetCommDataByFrequency(TableOf({c}), DefaultFm(), image));
    // Encoding 146.00625 drops the ninth digit 5 and stores 0x62, which the rule above turns back
    // into 625.
    EXPECT_EQ(At(image, 0x2000, 4), (ByteList{0x01, 0x46, 0x00, 0x62}));
    ChannelTable t;
    FmChannelTable fm;
    GetCommDataByFrequency(image, t, fm);
    EXPECT_EQ(t.Records[0].RxFreq.Raw(), "014600625");
}

TEST(ChannelCodec, UndecodableOffsetBecomesZero) {
    RadioImage image = ImageWithoutVfo();
    image.MarkPresent(0x0100, 0);
    image[0x2000] = 0x01, image[0x2001] = 0x45;
    // An all-FF offset does not drop the channel; only the offset is read as zero.
    image[0x2004] = 0xFF, image[0x2005] = 0xFF, image[0x2006] = 0xFF, image[0x2007] = 0xFF;
    ChannelTable t;
    FmChannelTable fm;
    GetCommDataByFrequency(image, t, fm);
    ASSERT_EQ(t.Count, 1);
    EXPECT_EQ(t.Records[0].OffsetFreq.Raw(), "000000000");
}

TEST(ChannelCodec, Names) {
    // An empty name is stored as seven zeros and a shorter name is padded with 0x20. TrimFixed on
    // the decoded name must give back the original text.
    struct Case { const char* name; ByteList bytes; } cases[] = {
        {"", {0, 0, 0, 0, 0, 0, 0}},
        {"ABCDEFG", {'A', 'B', 'C', 'D', 'E', 'F', 'G'}},
        {"A B", {'A', ' ', 'B', 0x20, 0x20, 0x20, 0x20}},
    };
    for (const auto& k : cases) {
        ChannelRecord c = Channel1();
        c.Name.Assign(k.name);
        RadioImage image = ImageWithoutVfo();
        ASSERT_TRUE(SetCommDataByFrequency(TableOf({c}), DefaultFm(), image));
        EXPECT_EQ(At(image, 0x2000 + 19, 7), k.bytes) << k.name;
        ChannelTable t;
        FmChannelTable fm;
        GetCommDataByFrequency(image, t, fm);
        EXPECT_EQ(TrimFixed(t.Records[0].Name), k.name);
    }
}

TEST(ChannelCodec, EncoderRefusesWhatTheRadioCannotHold) {
    struct Case { const char* what; void (*set)(ChannelRecord&); } cases[] = {
        {"DtmfCodeNo 16", [](ChannelRecord& c) { c.DtmfCodeNo = 16; }},
        {"negative step", [](ChannelRecord& c) { c.StepIndex = -1; }},
        {"step 256", [](ChannelRecord& c) { c.StepIndex = 256; }},
        {"TxInhibit 2", [](ChannelRecord& c) { c.TxInhibit = 2; }},
        {"Bandwidth 4", [](ChannelRecord& c) { c.Bandwidth = 4; }},
        {"ToneBType 4", [](ChannelRecord& c) { c.ToneBType = 4; }},
        {"ToneADcs 512", [](ChannelRecord& c) { c.ToneADcs = 512; }},
        {"ToneBDcs -1", [](ChannelRecord& c) { c.ToneBDcs = -1; }},
        {"FiveTonePttId 16", [](ChannelRecord& c) { c.FiveTonePttId = 16; }},
        {"receive with a letter", [](ChannelRecord& c) { c.RxFreq.Assign("0136X0000"); }},
        {"offset of spaces", [](ChannelRecord& c) { c.OffsetFreq.Assign(""); }},
        {"negative offset", [](ChannelRecord& c) { c.OffsetFreq.Assign("-00010000"); }},
        {"PTT ID with a G", [](ChannelRecord& c) { c.PttIdCode.Assign("12G45"); }},
        {"channel 0", [](ChannelRecord& c) { c.ChannelNo = 0; }},
        {"channel 201", [](ChannelRecord& c) { c.ChannelNo = 201; }},
    };
    // Every case must be refused. Bytes inside the regions are not compared, so a refusal only has
    // to leave the rest of the image as it was.
    for (const auto& k : cases) {
        ChannelRecord c = Channel1();
        k.set(c);
        RadioImage image = ResetImage();
        const RadioImage before = image;
        EXPECT_FALSE(SetCommDataByFrequency(TableOf({c}), DefaultFm(), image)) << k.what;
        for (std::size_t a = 0; a < RadioImage::kSize; ++a)
            if (!InRegions(a)) {
                ASSERT_EQ(image[a], before[a]) << k.what << " at " << a;
            }
    }
    // A two-byte character (GBK "中" = D6 D0) cannot be shown by the radio; in a single-byte
    // code page the same bytes are two characters and go as they are.
    {
        ChannelRecord c = Channel1();
        c.Name.Assign("A\xD6\xD0");
        RadioImage image = ResetImage();
        // Whether the name is accepted depends on the code page. The same two bytes are one
        // character the radio cannot show in the Chinese page, but two storable characters in the
        // Western page.
        EXPECT_FALSE(SetCommDataByFrequency(TableOf({c}), DefaultFm(), image, kCodePageChinese));
        EXPECT_TRUE(SetCommDataByFrequency(TableOf({c}), DefaultFm(), image, kCodePageWestern));
        EXPECT_EQ(image[0x2000 + 19], 'A');
        EXPECT_EQ(image[0x2000 + 20], 0xD6);
        EXPECT_EQ(image[0x2000 + 21], 0xD0);
        c.Name.Assign("ABC");
        EXPECT_TRUE(SetCommDataByFrequency(TableOf({c}), DefaultFm(), image, kCodePageChinese));
    }
    FmChannelTable fm = DefaultFm();
    fm.Entries[4].Freq.Assign("0100Z000");
    RadioImage image = ResetImage();
    // A bad FM frequency alone is enough to refuse the encode, even with an empty channel table.
    EXPECT_FALSE(SetCommDataByFrequency(ChannelTable{}, fm, image));

    // Accepted edges: a 1-bit field's 1, a 4-bit field's 15, a full byte's 255, Bandwidth 3
    // (the radio's two bits).
    ChannelRecord c = Channel1();
    c.DtmfCodeNo = 15;
    c.StepIndex = 255;
    c.Bandwidth = 3;
    // The code is read as hex digits regardless of case.
    c.PttIdCode.Assign("fF");
    image = ResetImage();
    EXPECT_TRUE(SetCommDataByFrequency(TableOf({c}), DefaultFm(), image));
    // Each hex digit fills one byte, right-aligned in the five-byte slot, so "fF" gives 0 0 0 15
    // 15.
    EXPECT_EQ(At(image, 0x0600, 5), (ByteList{0, 0, 0, 15, 15}));
}

TEST(ChannelCodec, PttIdCodes) {
    ChannelRecord c = Channel1();
    c.ChannelNo = 3;
    c.PttIdCode.Assign("1A");
    RadioImage image = ImageWithoutVfo();
    ASSERT_TRUE(SetCommDataByFrequency(TableOf({c}), DefaultFm(), image));
    // Channel 3's slot begins 10 bytes into the PTT ID area, and "1A" is stored right-aligned as 1
    // and 10.
    EXPECT_EQ(At(image, 0x0600 + 10, 5), (ByteList{0, 0, 0, 1, 10}));

    const ByteList raw = {0x01, 0x02, 0x1F, 0x04, 0x05};
    for (int k = 0; k < 5; ++k) image[0x060A + k] = raw[k];
    ChannelTable t;
    FmChannelTable fm;
    GetCommDataByFrequency(image, t, fm);
    ASSERT_EQ(t.Count, 1);
    // A slot byte above 15 is not a hex digit and reads as '0'.
    EXPECT_EQ(t.Records[0].PttIdCode.Raw(), "12045");
    // The decoder also writes the zero back into the image. That is why the random-image test
    // allows changes inside 0x0600–0x09E2.
    EXPECT_EQ(At(image, 0x060A, 5), (ByteList{0x01, 0x02, 0x00, 0x04, 0x05}));
}

TEST(ChannelCodec, FmList) {
    FmChannelTable fm = DefaultFm();
    fm.Entries[99].Freq.Assign("01001000");
    fm.Entries[0] = {1, 1, FixedText<8>("00880500")};
    fm.Entries[9] = {10, 0, FixedText<8>("01050000")};    // written but not listed
    fm.Entries[98] = {99, 1, FixedText<8>("")};           // no frequency
    RadioImage image = ImageWithoutVfo();
    ASSERT_TRUE(SetCommDataByFrequency(ChannelTable{}, fm, image));
    // Entry 100, the FM VFO, goes to 0x3900, and "01001000" is stored as BCD 01 00 10 00.
    EXPECT_EQ(At(image, 0x3900, 4), (ByteList{0x01, 0x00, 0x10, 0x00}));
    EXPECT_EQ(At(image, 0x3910, 4), (ByteList{0x00, 0x88, 0x05, 0x00}));
    // Entry n lives at 0x3910 + 4*(n-1), so entry 10 is at offset 36. Its bytes are written even
    // though it is not listed.
    EXPECT_EQ(At(image, 0x3910 + 36, 4), (ByteList{0x01, 0x05, 0x00, 0x00}));
    // An entry without a frequency is stored as four FF bytes.
    EXPECT_EQ(At(image, 0x3910 + 4 * 98, 4), (ByteList{0xFF, 0xFF, 0xFF, 0xFF}));
    // A cleared bit lists an entry, so 0xFE in the first byte lists entry 1.
    EXPECT_EQ(At(image, 0x03F0, 13),
              (ByteList{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB}));
    // The byte just past the FM list bitmap keeps its reset value.
    EXPECT_EQ(image[0x03FD], 0xFF);

    FmChannelTable back;
    ChannelTable t;
    GetCommDataByFrequency(image, t, back);
    EXPECT_EQ(back.Entries[99], (FmChannelRecord{100, 1, FixedText<8>("01001000")}));
    EXPECT_EQ(back.Entries[0], (FmChannelRecord{1, 1, FixedText<8>("00880500")}));
    EXPECT_EQ(back.Entries[9], (FmChannelRecord{10, 0, FixedText<8>("01050000")}));
    // An FF frequency reads back as "FFFFFFFF" and unlisted, whatever was set before encoding.
    EXPECT_EQ(back.Entries[98], (FmChannelRecord{99, 0, FixedText<8>("FFFFFFFF")}));
    // An untouched entry reads back as zeros and unlisted.
    EXPECT_EQ(back.Entries[1], (FmChannelRecord{2, 0, FixedText<8>("00000000")}));
    EXPECT_EQ(t.Count, 0);

    // A non-decimal byte in the FM VFO makes it unlisted with "FFFFFFFF".
    image[0x3900] = 0x0A;   // an FM VFO that is not decimal
    GetCommDataByFrequency(image, t, back);
    EXPECT_EQ(back.Entries[99], (FmChannelRecord{100, 0, FixedText<8>("FFFFFFFF")}));
}

TEST(ChannelCodec, FieldsTheRadioDoesNotHoldCarryOver) {
    RadioImage image = ImageWithoutVfo();
    ChannelRecord a = Channel1(), b = Channel1();
    b.ChannelNo = 7;
    // The table is given out of channel order (7 before 1).
    ASSERT_TRUE(SetCommDataByFrequency(TableOf({b, a}), DefaultFm(), image));

    ChannelTable t;
    // The output table is filled in beforehand to show that fields the image does not hold are
    // kept by position.
    t.Records[0].SignalRelation = 1;
    t.Records[0].PttId = 1;
    t.Records[0].ExtraDisplay = 6;
    t.Records[0].Spare68 = 68;
    t.Records[1].Spare70 = 70;
    t.Records[1].Spare84 = 84;
    t.Records[1].Spare100 = 100;
    // After decoding, index 1 is channel 7, yet the spare fields set here at index 1 survive. Only
    // the fields the image holds are overwritten, including this ChannelNo.
    t.Records[1].ChannelNo = 55;
    t.Count = 2;
    FmChannelTable fm;
    GetCommDataByFrequency(image, t, fm);
    ASSERT_EQ(t.Count, 2);
    EXPECT_EQ(t.Records[0].ChannelNo, 1);   // ascending, whatever the list order was
    EXPECT_EQ(t.Records[1].ChannelNo, 7);
    EXPECT_EQ(t.Records[0].SignalRelation, 1);
    EXPECT_EQ(t.Records[0].PttId, 1);
    EXPECT_EQ(t.Records[0].ExtraDisplay, 6);
    EXPECT_EQ(t.Records[0].Spare68, 68);
    EXPECT_EQ(t.Records[1].Spare70, 70);
    EXPECT_EQ(t.Records[1].Spare84, 84);
    EXPECT_EQ(t.Records[1].Spare100, 100);
}

TEST(ChannelCodec, RoundTripOfRandomTables) {
    std::mt19937 rng(20240611);
    for (int round = 0; round < 300; ++round) {
        // About a quarter of channels 1 to 199 are picked at random. The VFO is then added, and
        // the list order is shuffled.
        std::vector<std::int16_t> numbers;
        for (std::int16_t n = 1; n < 200; ++n)
            if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) numbers.push_back(n);
        numbers.push_back(VfoChannelNo);   // a table always holds the VFO channel
        std::shuffle(numbers.begin(), numbers.end(), rng);
        ChannelTable table;
        for (auto n : numbers) ASSERT_TRUE(AppendChannel(table, RandomChannel(rng, n)));
        const FmChannelTable fm = RandomFm(rng);

        RadioImage image = ResetImage();
        ASSERT_TRUE(SetCommDataByFrequency(table, fm, image)) << round;
        ChannelTable back;
        FmChannelTable fmBack;
        GetCommDataByFrequency(image, back, fmBack);

        std::vector<ChannelRecord> expected;
        // Only in-use channels and the VFO are expected back, each reduced by ChannelAfterRadio to
        // what the radio keeps, and in ascending channel order.
        for (int i = 0; i < table.Count; ++i)
            if (table.Records[i].InUse == 1 || table.Records[i].ChannelNo == VfoChannelNo)
                expected.push_back(ChannelAfterRadio(table.Records[i]));
        std::sort(expected.begin(), expected.end(),
                  [](const ChannelRecord& a, const ChannelRecord& b) { return a.ChannelNo < b.ChannelNo; });
        ASSERT_EQ(back.Count, static_cast<int>(expected.size())) << round;
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(back.Records[i], expected[i]) << "round " << round << " channel " << expected[i].ChannelNo;

        for (int n = 1; n <= 100; ++n) {
            const auto& e = fm.Entries[n - 1];
            // The decoded FM entry keeps its number n and the written InUse and Freq.
            FmChannelRecord want{static_cast<std::int16_t>(n), e.InUse, e.Freq};
            ASSERT_EQ(fmBack.Entries[n - 1], want) << round << " FM " << n;
        }
    }
}

TEST(ChannelCodec, DecoderStaysInItsRegionsOnRandomImages) {
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        RadioImage image;
        for (auto& b : image.bytes) b = static_cast<std::uint8_t>(rng());
        // Odd rounds overwrite each block's first eight bytes with two decimal nibbles per byte,
        // so frequencies and offsets decode and many channels pass. For example, nibbles 3 and 7
        // give 0x37.
        if (round % 2) {   // digit-only frequency bytes, so many channels get through
            for (std::size_t a = 0x2000; a <= 0x38DF; a += 32)
                for (int k = 0; k < 8; ++k) image[a + k] = static_cast<std::uint8_t>(rng() % 10 * 16 + rng() % 10);
        }
        RadioImage before = image;
        ChannelTable t;
        FmChannelTable fm;
        GetCommDataByFrequency(image, t, fm);
        ASSERT_LE(t.Count, 200);
        // The decoder may only write in the PTT ID area, where it zeroes non-hex digits.
        for (std::size_t a = 0; a < RadioImage::kSize; ++a)
            if (a < 0x0600 || a > 0x09E2) {
                ASSERT_EQ(image[a], before[a]) << a;
            }
        int last = 0;
        for (int i = 0; i < t.Count; ++i) {
            const ChannelRecord& c = t.Records[i];
            // Decoded channels come out strictly ascending, all in use, with decimal frequencies
            // and hex PTT ID codes, even from random bytes.
            ASSERT_GT(c.ChannelNo, last);
            last = c.ChannelNo;
            ASSERT_EQ(c.InUse, 1);
            std::string rx = c.RxFreq.Raw();
            ASSERT_EQ(rx.find_first_not_of("0123456789"), std::string::npos) << rx;
            std::string code = c.PttIdCode.Raw();
            ASSERT_EQ(code.find_first_not_of("0123456789ABCDEF"), std::string::npos) << code;
        }

        // Bytes outside the regions make no difference to what is decoded.
        RadioImage other = before;
        // Inverting every byte outside the regions must give the same decode, so nothing outside
        // them is read.
        for (std::size_t a = 0; a < RadioImage::kSize; ++a)
            if (!InRegions(a)) other[a] = static_cast<std::uint8_t>(~other[a]);
        ChannelTable t2;
        FmChannelTable fm2;
        GetCommDataByFrequency(other, t2, fm2);
        ASSERT_EQ(t2.Count, t.Count);
        for (int i = 0; i < t.Count; ++i) ASSERT_EQ(t2.Records[i], t.Records[i]);
        ASSERT_EQ(fm2, fm);
    }
}

TEST(ChannelCodec, EncoderStaysInItsRegions) {
    std::mt19937 rng(11);
    for (int round = 0; round < 50; ++round) {
        ChannelTable table;
        for (std::int16_t n = 1; n <= 200; ++n) {
            if (rng() % 2) {
                ASSERT_TRUE(AppendChannel(table, RandomChannel(rng, n)));
            }
        }
        RadioImage image;
        // The encoder starts from random bytes, not a reset image, so any byte it should not write
        // would most likely show a changed value.
        for (auto& b : image.bytes) b = static_cast<std::uint8_t>(rng());
        const RadioImage before = image;
        ASSERT_TRUE(SetCommDataByFrequency(table, DefaultFm(), image));
        for (std::size_t a = 0; a < RadioImage::kSize; ++a)
            if (!InRegions(a)) {
                ASSERT_EQ(image[a], before[a]) << a;
            }
        // Inside the channel blocks, byte 31 (the last byte) of every block must also keep its old
        // value. The same holds for the VFO block's last byte at 0x02DF.
        for (std::size_t a = 0x2000 + 31; a < 0x38E0; a += 32) ASSERT_EQ(image[a], before[a]) << a;   // byte 31
        ASSERT_EQ(image[0x02DF], before[0x02DF]);
    }
}

}  // namespace pq
