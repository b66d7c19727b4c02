/*
 * Tests the radio memory image and the serial packets that move it. Reset fills the image from the
 * address map but leaves the first 16 bytes alone. Request builders make fixed commands and block
 * packets; reply checkers take a chunk that begins with the echo of the request, check framing,
 * address, length and checksum, and store read data into the image only when all checks pass. The
 * identification parser fills model, band, version and flag fields.
 */
#include <gtest/gtest.h>

#include "image/radio_image.h"
#include "link/packets.h"

namespace pq {
namespace {

// Echo of a 4-byte block read request, then the reply.
Bytes ReadChunk(std::uint16_t addr, Bytes data, int checksumDelta = 0, std::uint8_t lengthByte = 0) {
    // A chunk is the four-byte echo, then a 0x57 header with address and length, the data, a
    // checksum and a closing 0x06.
    Bytes c{0x52, std::uint8_t(addr >> 8), std::uint8_t(addr & 0xFF), 0x10};   // echo
    const std::uint8_t len = lengthByte ? lengthByte : std::uint8_t(data.size());
    c.insert(c.end(), {0x57, std::uint8_t(addr >> 8), std::uint8_t(addr & 0xFF), len});
    // The checksum is the low byte of the sum of both address bytes, the length and the data; for
    // 0x0010 and Seq(16) that is 0x00 + 0x10 + 0x10 + 136 = 0xA8.
    unsigned sum = (addr >> 8) + (addr & 0xFF) + len;
    for (auto b : data) sum += b;
    c.insert(c.end(), data.begin(), data.end());
    c.push_back(std::uint8_t(sum + checksumDelta));
    c.push_back(0x06);
    return c;
}

Bytes Seq(std::size_t n, std::uint8_t from = 1) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = std::uint8_t(from + i);
    return b;
}

TEST(RadioImage, ResetLeavesFactoryBlockAndFillsTheMap) {
    RadioImage img;
    img.bytes.fill(0x5A);
    img.Reset();
    // The first 16 bytes keep what they held before Reset.
    for (std::size_t a = 0; a < 0x10; ++a) EXPECT_EQ(img[a], 0x5A) << a;
    struct { std::size_t addr; std::uint8_t v; } cases[] = {
        {0x0010, 0x00}, {0x00F0, 0x00}, {0x0100, 0xFF}, {0x01FF, 0xFF}, {0x0200, 0x00}, {0x037F, 0x00},
        {0x0380, 0xFF}, {0x039F, 0xFF}, {0x03A0, 0x00}, {0x03EF, 0x00}, {0x03F0, 0xFF}, {0x03F8, 0xFF},
        {0x03FF, 0xFF}, {0x0400, 0x00}, {0x3FFF, 0x00},
    };
    for (auto c : cases) EXPECT_EQ(img[c.addr], c.v) << std::hex << c.addr;
}

TEST(RadioImage, AddressMapIsOrderedAndOnlyWritesAbove0x0100) {
    auto map = AddressMap();
    ASSERT_FALSE(map.empty());
    for (std::size_t i = 0; i < map.size(); ++i) {
        EXPECT_LE(map[i].first, map[i].last);
        if (i) {
            // Regions are sorted and do not overlap.
            EXPECT_GT(map[i].first, map[i - 1].last) << map[i].contents;
        }
        EXPECT_EQ(map[i].written, map[i].first >= 0x0100) << map[i].contents;
        EXPECT_LE(map[i].last, 0x3FFF);
    }
}

TEST(RadioImage, TransferRanges) {
    // 1023 sixteen-byte blocks are 0x3FF0 bytes, 0x0010 through 0x3FFF; 1008 are 0x3F00 bytes,
    // 0x0100 through 0x3FFF.
    EXPECT_EQ(kReadTransfer.Blocks(), 1023);
    EXPECT_EQ(kWriteTransfer.Blocks(), 1008);
    EXPECT_EQ(kIdentityTransfer.Blocks(), 15);
    EXPECT_EQ(kFactoryTransfer.Blocks(), 1);
}

TEST(Packets, FixedRequests) {
    EXPECT_EQ(HandshakeRequest(), (Bytes{0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D}));
    EXPECT_EQ(FactoryHandshakeRequest(), (Bytes{0x56, 0x58, 0x54, 0x55, 0x4E, 0x45, 0x52}));
    EXPECT_EQ(IdentificationRequest(), (Bytes{0x02}));
    EXPECT_EQ(EndRequest(), (Bytes{0x45, 0x4E, 0x44}));
    EXPECT_EQ(BlockReadRequest(0x3FF0, 16), (Bytes{0x52, 0x3F, 0xF0, 0x10}));
}

TEST(Packets, WriteRequestOverZeros) {
    RadioImage img;
    img.Reset();
    // 0x0100 is 0xFF after a reset; clear it for the example.
    std::fill_n(img.bytes.begin() + 0x100, 16, 0);
    // Checksum: 0x01 + 0x00 + 0x10 plus sixteen zeros gives 0x11.
    Bytes expected{0x57, 0x01, 0x00, 0x10};
    expected.insert(expected.end(), 16, 0x00);
    expected.insert(expected.end(), {0x11, 0x06});
    EXPECT_EQ(BlockWriteRequest(img, 0x0100, 16), expected);
}

TEST(Packets, ChecksumWrapsToLowByte) {
    Bytes data(16, 0xFF);   // 16*255 + 0x3F + 0xF0 + 0x10 = 0x112F
    EXPECT_EQ(BlockChecksum(0x3FF0, 16, data), 0x2F);
    // Byte 20 follows the four header bytes and 16 data bytes.
    EXPECT_EQ(BlockWriteRequest(0x3FF0, data)[20], 0x2F);
}

TEST(Replies, ShortRepliesNeedExactLength) {
    const Bytes echo7 = HandshakeRequest();
    auto with = [](Bytes echo, Bytes reply) { echo.insert(echo.end(), reply.begin(), reply.end()); return echo; };
    // Exactly three reply bytes must follow the seven-byte echo and end in 0x06; an extra or
    // missing byte, or 0x15, rejects it.
    EXPECT_TRUE(IsHandshakeReply(with(echo7, {0x56, 0x4E, 0x06}), 7));
    EXPECT_FALSE(IsHandshakeReply(with(echo7, {0x56, 0x4E, 0x06, 0x00}), 7));
    EXPECT_FALSE(IsHandshakeReply(with(echo7, {0x56, 0x4E, 0x15}), 7));
    EXPECT_FALSE(IsHandshakeReply(with(echo7, {0x56, 0x4E}), 7));
    EXPECT_TRUE(IsAcknowledge(Bytes{1, 2, 3, 0x06}, 3));
    EXPECT_FALSE(IsAcknowledge(Bytes{1, 2, 0x06}, 3));
    EXPECT_FALSE(IsAcknowledge(Bytes{1, 2, 3, 0x0A}, 3));
    EXPECT_TRUE(IsSendAgain(Bytes{1, 2, 3, 0x0A}, 3));
    EXPECT_FALSE(IsSendAgain(Bytes{1, 2, 3, 0x0A, 0x0A}, 3));
}

TEST(Replies, ReadReplyAcceptedAndStored) {
    RadioImage img;
    img.Reset();
    // The 4 matches the echo ReadChunk puts first; the byte after the block stays untouched.
    ASSERT_TRUE(AcceptBlockReadReply(ReadChunk(0x0010, Seq(16)), 4, 0x0010, 16, img));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(img[0x10 + i], i + 1);
    EXPECT_EQ(img[0x20], 0x00);
}

TEST(Replies, ReadReplyRejections) {
    struct Case { const char* what; Bytes chunk; } cases[] = {
        {"checksum off by one", ReadChunk(0x0010, Seq(16), 1)},
        {"other address", ReadChunk(0x0020, Seq(16))},
        {"15 data bytes", ReadChunk(0x0010, Seq(15))},
        {"length byte 17 with 16 data", ReadChunk(0x0010, Seq(16), 0, 17)},
        {"17 data bytes, length 17", ReadChunk(0x0010, Seq(17))},
    };
    for (auto& c : cases) {
        RadioImage img;
        img.Reset();
        EXPECT_FALSE(AcceptBlockReadReply(c.chunk, 4, 0x0010, 16, img)) << c.what;
        // A rejected reply stores nothing, so the block still holds Reset's zeros.
        for (int i = 0; i < 16; ++i) ASSERT_EQ(img[0x10 + i], 0x00) << c.what;
    }
    Bytes noTail = ReadChunk(0x0010, Seq(16));
    noTail.back() = 0x07;
    Bytes wrongFirst = ReadChunk(0x0010, Seq(16));
    wrongFirst[4] = 0x52;
    Bytes extra = ReadChunk(0x0010, Seq(16));
    extra.push_back(0x00);
    for (auto* c : {&noTail, &wrongFirst, &extra}) EXPECT_FALSE(CheckBlockReadReply(*c, 4, 0x0010, 16));
    // A chunk that is only the echo.
    EXPECT_FALSE(CheckBlockReadReply(Bytes{0x52, 0, 0x10, 0x10}, 4, 0x0010, 16));
}

TEST(Replies, FactoryReplyIgnoresTheLengthByteButNotTheAddress) {
    // With no expected length the length byte is not checked, so 17 bytes pass while the address
    // matches.
    auto data = CheckBlockReadReply(ReadChunk(0x0000, Seq(17)), 4, 0x0000, std::nullopt);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->size(), 17u);
    EXPECT_FALSE(CheckBlockReadReply(ReadChunk(0x0010, Seq(16)), 4, 0x0000, std::nullopt));
}

Bytes IdentChunk(Bytes model7, std::uint8_t band, Bytes version4, std::uint8_t features, std::uint8_t status) {
    Bytes c{0x02, 0x49};
    c.insert(c.end(), model7.begin(), model7.end());
    c.push_back(band);
    c.insert(c.end(), version4.begin(), version4.end());
    c.insert(c.end(), {features, status, 0x06});
    return c;
}

TEST(Replies, IdentificationParse) {
    IdentificationData id;
    // 0xA0 (bits 7 and 5) gives FiveTone and Dtmf but not TwoTone or Feature4; 0x50 (bits 6 and 4)
    // gives TwoTone and Feature4. Status 0x03 sets killed and stunned, 0x02 only stunned.
    ASSERT_TRUE(ParseIdentificationReply(
        IdentChunk({'W', 'D', '-', '3', '5', '7', 0xFF}, 1, {0x56, 0xFF, 0x31, 0x30}, 0xA0, 0x03), 1, id));
    // A trailing 0xFF or 0x00 among the seven model bytes is not part of the text.
    EXPECT_EQ(id.RadioModelText, "WD-357");
    EXPECT_EQ(id.RadioBandIndex, 1);
    EXPECT_EQ(id.RadioBandName, "136 - 174 MHz");
    EXPECT_EQ(id.RadioVersionText, "V10");
    EXPECT_TRUE(id.FiveTone);
    EXPECT_FALSE(id.TwoTone);
    EXPECT_TRUE(id.Dtmf);
    EXPECT_FALSE(id.Feature4);
    EXPECT_TRUE(id.RadioKilled);
    EXPECT_TRUE(id.RadioStunned);

    ASSERT_TRUE(ParseIdentificationReply(IdentChunk({'W', 'D', '-', '3', '5', '7', 0x00}, 0, {'V', '1', '0', '0'}, 0x50, 0x02), 1, id));
    EXPECT_EQ(id.RadioModelText, "WD-357");
    EXPECT_EQ(id.RadioBandName, "144 - 147 MHz");
    EXPECT_EQ(id.RadioVersionText, "V100");
    EXPECT_FALSE(id.FiveTone);
    EXPECT_TRUE(id.TwoTone);
    EXPECT_TRUE(id.Feature4);
    EXPECT_FALSE(id.RadioKilled);
    EXPECT_TRUE(id.RadioStunned);
}

TEST(Replies, IdentificationBandNormalisation) {
    struct { std::uint8_t byte; int code; const char* name; } cases[] = {
        {0x00, 0, "144 - 147 MHz"}, {0x01, 1, "136 - 174 MHz"}, {0x18, 7, ""}, {0x41, 7, ""}, {0x31, 0x31, ""},
        {0x37, 0x37, ""}, {0x08, 7, ""},
    };
    // Only codes 0 and 1 are named; 0x31 and 0x37 stay as given, while 0x08, 0x18 and 0x41 become
    // 7.
    for (auto c : cases) {
        IdentificationData id;
        ASSERT_TRUE(ParseIdentificationReply(IdentChunk(Bytes(7, 'A'), c.byte, Bytes(4, 'V'), 0, 0), 1, id));
        EXPECT_EQ(id.RadioBandIndex, c.code) << int(c.byte);
        EXPECT_EQ(id.RadioBandName, c.name) << int(c.byte);
    }
}

TEST(Replies, IdentificationRejections) {
    IdentificationData id;
    Bytes good = IdentChunk(Bytes(7, 'A'), 1, Bytes(4, 'V'), 0, 0);
    Bytes badFirst = good, badLast = good, longer = good;
    badFirst[1] = 0x48;
    badLast.back() = 0x07;
    longer.push_back(0x06);
    for (auto* c : {&badFirst, &badLast, &longer}) EXPECT_FALSE(ParseIdentificationReply(*c, 1, id));
    EXPECT_TRUE(ParseIdentificationReply(good, 1, id));
}

}  // namespace
}  // namespace pq
