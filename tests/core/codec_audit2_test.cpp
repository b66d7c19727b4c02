// Every byte of the settings blocks at its own address: each field gets a value no other
// field shares, so a swapped pair of fields cannot pass. Expected bytes are written out by
// hand from the memory map.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "codec/alert_codec.h"
#include "codec/five_tone_codec.h"
#include "codec/identity_codec.h"
#include "codec/scan_codec.h"
#include "codec/two_tone_codec.h"
#include "image/radio_image.h"
#include "link/packets.h"
#include "support/image_regions.h"

namespace pq {
namespace {

using V = std::vector<std::uint8_t>;
using test::ImageBytes;

RadioImage ResetImage() {
    RadioImage img;
    img.Reset();
    return img;
}

void Put(RadioImage& img, std::size_t addr, const V& bytes) {
    std::copy(bytes.begin(), bytes.end(), img.Range(addr, bytes.size()).begin());
}

// ---- 2-Tone ---------------------------------------------------------------------------------

TwoToneSettings DistinctTwoToneHeader() {
    TwoToneSettings s;
    s.DecodeTone1 = 0x1234;
    s.DecodeTone2 = 0x5678;
    s.DecodeSequence = 9;
    s.DecodeDivider1 = 0x9ABC;
    s.DecodeDivider2 = 0xDEF0;
    s.Option60307 = 250;
    s.Option60050 = 2;
    s.SideTone = 1;
    s.ToneA = 0x0102;
    s.ToneB = 0x0304;
    s.ToneC = 0x0506;
    s.ToneD = 0x0708;
    s.Option60045 = 11;
    s.Option60046 = 12;
    s.Option60047 = 13;
    s.Option60048 = 14;
    return s;
}

const V kTwoToneHeaderBytes = {
    0x34, 0x12,  // 0x300 DecodeTone1, low first
    0x78, 0x56,  // 0x302 DecodeTone2
    0xBC, 0x9A,  // 0x304 DecodeDivider1
    0xF0, 0xDE,  // 0x306 DecodeDivider2
    2,           // 0x308 Option60050
    11, 12, 13, 14,  // 0x309 Option60045, 60046, 60047, 60048
    250,         // 0x30D Option60307
    1,           // 0x30E SideTone
    9,           // 0x30F DecodeSequence
    0x01, 0x02,  // 0x310 ToneA, high first
    0x03, 0x04,  // ToneB
    0x05, 0x06,  // ToneC
    0x07, 0x08,  // ToneD
};

TEST(CodecAudit, TwoToneHeaderEveryByteInPlace) {
    const TwoToneSettings s = DistinctTwoToneHeader();
    RadioImage img = ResetImage();
    ASSERT_TRUE(SetCommDataBy2Tone(s, img));
    EXPECT_EQ(ImageBytes(img, 0x300, 24), kTwoToneHeaderBytes);

    RadioImage hand = ResetImage();
    Put(hand, 0x300, kTwoToneHeaderBytes);
    TwoToneSettings d;
    GetCommDataBy2Tone(hand, d);
    TwoToneSettings want = s;
    want.Entries = d.Entries;
    EXPECT_EQ(d, want);
}

TEST(CodecAudit, TwoToneEntryDecodedFromHandBytes) {
    RadioImage img = ResetImage();
    img[0x380] = 0xBF;  // entry 6 in use
    Put(img, 0xB00 + 16 * 6, {0x22, 0x11, 0x44, 0x33, 0x66, 0x55, 0x88, 0x77, 'N', 'a', 'm', 'e', ' ', ' ', ' ', 0xEE});
    TwoToneSettings d;
    GetCommDataBy2Tone(img, d);
    const TwoToneEntry& e = d.Entries[6];
    EXPECT_EQ(e.Empty, 0);
    EXPECT_EQ(e.Divider1, 0x1122);
    EXPECT_EQ(e.Divider2, 0x3344);
    EXPECT_EQ(e.Tone1, 0x5566);
    EXPECT_EQ(e.Tone2, 0x7788);
    EXPECT_EQ(e.Name.Raw(), "Name   ");
    EXPECT_EQ(d.Entries[7].Empty, 1);
    EXPECT_EQ(RepairTwoToneRef(d, 7), 6);
}

// ---- 5-Tone ---------------------------------------------------------------------------------

TEST(CodecAudit, FiveToneHeaderEveryByteInPlace) {
    FiveToneSettings s;
    s.Reserved0 = 0xA5;
    s.IdResponse = 2;
    s.IdStandard = 13;
    s.IdLength = 5;
    s.IdToneLength = 9;
    s.IdCode.Assign(std::string("90817\0", 6));
    s.Time60081 = 31;
    s.Time60308 = 32;
    s.Time60309 = 33;
    s.Time60307 = 34;
    s.FirstDigitDelay = 35;
    s.SideTone = 1;
    s.AniSeparator = 14;
    s.PauseDigit = 11;
    s.PauseTime = 255;
    s.PttIdBegin.CodeStandard = 3;
    s.PttIdBegin.CodeLength = 3;
    s.PttIdBegin.CodeToneLength = 4;
    s.PttIdBegin.CodeDigits.Assign("A0B");

    const V header = {
        0xA5, 2, 13, 5, 9,   // 0x320 Reserved0, IdResponse, IdStandard, IdLength, IdToneLength
        9, 0, 8, 1, 7,       // 0x325 own ID, one digit a byte
        0x5A,                // 0x32A never written
        31, 32, 33, 34,      // 0x32B Time60081, Time60308, Time60309, Time60307
        35, 1, 14, 11, 255,  // 0x32F FirstDigitDelay, SideTone, AniSeparator, PauseDigit, PauseTime
    };
    const V begin = {0x77, 3, 3, 4, 0xA0, 0xBE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // +0 never written
    const V end = {0x66, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    RadioImage img = ResetImage();
    img[0x32A] = 0x5A;
    img[0x360] = 0x77;
    img[0x370] = 0x66;
    ASSERT_TRUE(SetCommDataBy5Tone(s, img));
    EXPECT_EQ(ImageBytes(img, 0x320, 20), header);
    EXPECT_EQ(ImageBytes(img, 0x360, 16), begin);
    EXPECT_EQ(ImageBytes(img, 0x370, 16), end);

    RadioImage hand = ResetImage();
    Put(hand, 0x320, header);
    Put(hand, 0x360, begin);
    FiveToneSettings d;
    GetCommDataBy5Tone(hand, d);
    EXPECT_EQ(d.Reserved0, 0xA5);
    EXPECT_EQ(d.IdResponse, 2);
    EXPECT_EQ(d.IdStandard, 13);
    EXPECT_EQ(d.IdLength, 5);
    EXPECT_EQ(d.IdToneLength, 9);
    EXPECT_EQ(d.IdCode.Raw(), std::string("90817\0", 6));
    EXPECT_EQ(d.Time60081, 31);
    EXPECT_EQ(d.Time60308, 32);
    EXPECT_EQ(d.Time60309, 33);
    EXPECT_EQ(d.Time60307, 34);
    EXPECT_EQ(d.FirstDigitDelay, 35);
    EXPECT_EQ(d.SideTone, 1);
    EXPECT_EQ(d.AniSeparator, 14);
    EXPECT_EQ(d.PauseDigit, 11);
    EXPECT_EQ(d.PauseTime, 255);
    EXPECT_EQ(d.PttIdBegin.CodeStandard, 3);
    EXPECT_EQ(d.PttIdBegin.CodeLength, 3);
    EXPECT_EQ(d.PttIdBegin.CodeToneLength, 4);
    EXPECT_EQ(TrimFixed(d.PttIdBegin.CodeDigits), "A0B");
    EXPECT_EQ(TrimFixed(d.PttIdEnd.CodeDigits), "");
}

TEST(CodecAudit, FiveToneOwnIdDecoding) {
    struct Case {
        std::uint8_t idLength;
        V bytes;  // from 0x325
        std::string raw;
        std::optional<std::uint8_t> readLength = std::nullopt;  // when not idLength
    } cases[] = {
        {0, {1, 2, 3, 4, 5, 6}, std::string("\0     ", 6)},
        {2, {0, 10}, std::string("010\0  ", 6)},  // decimal texts, not digits
        {5, {1, 2, 3, 4, 5, 6}, std::string("12345\0", 6)},
        // More digits than the radio's five is no ID, so that it can be written back.
        {6, {1, 2, 3, 4, 5, 6}, std::string("\0     ", 6), 0},
        {200, {9, 8, 7, 6, 5, 4}, std::string("\0     ", 6), 0},
        {0xFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, std::string("\0     ", 6), 0},
    };
    for (const auto& c : cases) {
        RadioImage img = ResetImage();
        img[0x323] = c.idLength;
        Put(img, 0x325, c.bytes);
        FiveToneSettings d;
        GetCommDataBy5Tone(img, d);
        EXPECT_EQ(d.IdCode.Raw(), c.raw) << int(c.idLength);
        EXPECT_EQ(d.IdLength, c.readLength.value_or(c.idLength));
    }
}

// ---- alert and scan ---------------------------------------------------------------------------

// Encodes r over a reset image whose byte `keep` (when given) must survive, compares the block
// at addr with bytes, then decodes a reset image holding only those bytes back into r.
template <class Record>
void ExpectBlock(const Record& r, std::size_t addr, const V& bytes, std::optional<std::size_t> keep,
                 void (*encode)(const Record&, RadioImage&), void (*decode)(const RadioImage&, Record&)) {
    RadioImage img = ResetImage();
    if (keep) img[*keep] = bytes[*keep - addr];
    encode(r, img);
    EXPECT_EQ(ImageBytes(img, addr, bytes.size()), bytes);

    RadioImage hand = ResetImage();
    Put(hand, addr, bytes);
    Record d;
    decode(hand, d);
    EXPECT_EQ(d, r);
}

TEST(CodecAudit, AlertEveryByteInPlace) {
    // 0x3A7 belongs to no field; 0x3A8 carries the channel as n - 1.
    ExpectBlock(AlertSettings{3, 2, 15, 30, 40, 50, 6, 150, 60, 7, 70, 80}, 0x3A0,
                {3, 2, 15, 30, 40, 50, 6, 0x99, 149, 60, 7, 70, 80}, 0x3A7, SetCommDataByAlert,
                GetCommDataByAlert);
}

TEST(CodecAudit, ScanEveryByteInPlace) {
    // The two group and two channel bytes carry n - 1.
    ExpectBlock(ScanSettings{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50}, 0x3B0,
                {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 19, 29, 39, 49}, std::nullopt, SetCommDataByScan,
                GetCommDataByScan);
}

// ---- identity -----------------------------------------------------------------------------------

TEST(CodecAudit, IdentityEveryFieldAtItsAddress) {
    RadioImage img = ResetImage();
    // Unused bytes hold letters that would show if a field reached into them.
    Put(img, 0x10, V(16, 'X'));
    img[0x17] = 0x37;
    Put(img, 0x19, {'A', 'B', 'C', 'D'});

    IdentityRecord r;
    struct Case {
        std::size_t addr;
        V bytes;
        std::function<std::string()> raw;
        std::string want;
    } cases[] = {
        {0x20, {'S', 'N', 0}, [&] { return r.SerialNumber.Raw(); }, std::string("SN\0", 3) + std::string(13, ' ')},
        {0x30, {'P', 'D', ' ', ' ', 0}, [&] { return r.ProductionDate.Raw(); },
         std::string("PD\0", 3) + std::string(13, ' ')},
        {0x40, {'M', 'C', '-', '1', '-', 'E', '-', '1'}, [&] { return r.ManufactureCode.Raw(); }, "MC-1-E-1"},
        // Only 0x00 ends a text here; 0xFF is a character.
        {0x48, {'U', 'C', 0xFF, 'Z'}, [&] { return r.UserCode.Raw(); }, "UC\xFFZ"},
        {0x50, {'M', 'D', 0}, [&] { return TrimFixed(r.MaintenanceDate); }, "MD"},
        {0x60, {'D', 'C', 0}, [&] { return TrimFixed(r.DealerCode); }, "DC"},
        {0x70, {'S', 'D', 0}, [&] { return TrimFixed(r.StockDate); }, "SD"},
        {0x80, {'L', 'D', 0}, [&] { return TrimFixed(r.SellDate); }, "LD"},
        {0x90, {'S', 'L', 0}, [&] { return TrimFixed(r.Seller); }, "SL"},
        {0xA0, {'M', 'R', 0}, [&] { return TrimFixed(r.MaintenanceReason); }, "MR"},
    };
    for (const auto& c : cases) Put(img, c.addr, c.bytes);
    GetCommDataByIdentity(img, r);
    EXPECT_EQ(r.BandCode, 0x37);
    EXPECT_EQ(r.AreaCode, "ABCD");  // at most four, 0x1D is not part of it
    for (const auto& c : cases) EXPECT_EQ(c.raw(), c.want) << std::hex << c.addr;
}

// ---- packets ------------------------------------------------------------------------------------

TEST(CodecAudit, EchoBytesAreSkippedUnread) {
    // A read reply for 0x0100 behind an echo that does not match the request.
    V chunk = {0xFF, 0x00, 0xFF, 0x00, 0x57, 0x01, 0x00, 0x10};
    for (int i = 0; i < 16; ++i) chunk.push_back(static_cast<std::uint8_t>(0xF0 + i));
    chunk.push_back(0x89);  // 0x01 + 0x00 + 0x10 + (0xF0 + .. + 0xFF = 0xF78) = 0xF89
    chunk.push_back(0x06);
    RadioImage img = ResetImage();
    ASSERT_TRUE(AcceptBlockReadReply(chunk, 4, 0x0100, 16, img));
    EXPECT_EQ(img[0x0100], 0xF0);
    EXPECT_EQ(img[0x010F], 0xFF);

    // Identification behind a wrong echo byte; the low four feature bits mean nothing.
    const V ident = {0x49, 0x49, 'W', 'D', '-', '3', '5', '7', 0, 1, '1', '.', '0', 0, 0x0F, 0x00, 0x06};
    IdentificationData id;
    ASSERT_TRUE(ParseIdentificationReply(ident, 1, id));
    EXPECT_EQ(id.RadioModelText, "WD-357");
    EXPECT_EQ(id.RadioVersionText, "1.0");
    EXPECT_FALSE(id.FiveTone || id.TwoTone || id.Dtmf || id.Feature4);
    EXPECT_FALSE(id.RadioKilled || id.RadioStunned);
}

}  // namespace
}  // namespace pq
