/*
 * Drives the simulated radio through RadioLine, which carries the PC's request bytes to it and
 * hands back the echo and reply bytes due by a given time. Exchange puts one request on a fresh
 * line at time 0 and collects everything it causes, so each check sees the echo followed by the
 * reply. The radio keeps its memory and stats across exchanges, so the order of requests inside a
 * test matters: before a handshake only the echo comes back. The cases cover the protocol itself,
 * requests that arrive in pieces, each radio fault setting, dropping a request cut short after a
 * quiet gap, and the line's own faults, split replies and byte pacing.
 */
#include <gtest/gtest.h>

#include "link/virtual_radio.h"

namespace pq {
namespace {

// Feeds a request at once; returns echo and reply as they would arrive.
Bytes Exchange(VirtualRadio& radio, const Bytes& request) {
    // A new line is built for each call while the radio keeps its state, so a handshake done in
    // one Exchange still holds for the next.
    RadioLine line(radio);
    line.FromPc(0, request);
    // Taking everything due up to 1e9 seconds collects the whole echo and reply, even when a fault
    // delays it.
    return line.TakeDue(1e9);
}

// Takes a by value so the caller's bytes stay as they were; it builds the echo-then-reply
// expectations.
Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(VirtualRadio, AnswersTheProtocolWithEcho) {
    RadioIdentity id;
    id.model = "WD-357";
    id.bandCode = 0;
    id.version = "V1";
    id.features = 0xA0;
    id.status = 0x02;
    VirtualRadio radio(id);
    // Each byte holds its address times 7, cut to 8 bits, so the data of any read can be computed:
    // 0x1230 * 7 = 0x7F50, stored as 0x50.
    for (std::size_t i = 0; i < radio.memory.size(); ++i) radio.memory[i] = std::uint8_t(i * 7);

    // Nothing but the echo before the handshake.
    EXPECT_EQ(Exchange(radio, BlockReadRequest(0x10, 16)), BlockReadRequest(0x10, 16));
    // After the seven-byte echo the handshake reply is three bytes, the last of them 0x06.
    EXPECT_EQ(Exchange(radio, HandshakeRequest()), Cat(HandshakeRequest(), {0x56, 0x4E, 0x06}));
    // After the one-byte echo 0x02, the reply lays out the identity in order: the model text,
    // 0xFF, bandCode, the version text, two 0xFF, features and status, then 0x06.
    EXPECT_EQ(Exchange(radio, IdentificationRequest()),
              (Bytes{0x02, 0x49, 'W', 'D', '-', '3', '5', '7', 0xFF, 0x00, 'V', '1', 0xFF, 0xFF, 0xA0, 0x02, 0x06}));

    // Expected reply to a 16-byte read at 0x1230: 0x57, the address high then low, the length, the
    // data, an 8-bit sum of everything after 0x57, then 0x06.
    Bytes reply{0x57, 0x12, 0x30, 0x10};
    unsigned sum = 0x12 + 0x30 + 0x10;
    for (int i = 0; i < 16; ++i) {
        reply.push_back(std::uint8_t((0x1230 + i) * 7));
        sum += reply.back();
    }
    reply.insert(reply.end(), {std::uint8_t(sum), 0x06});
    EXPECT_EQ(Exchange(radio, BlockReadRequest(0x1230, 16)), Cat(BlockReadRequest(0x1230, 16), reply));

    const Bytes data(16, 0x5A);
    // A write is answered by 0x06 alone after its echo; memory is checked at both ends of the
    // block.
    EXPECT_EQ(Exchange(radio, BlockWriteRequest(0x0100, data)), Cat(BlockWriteRequest(0x0100, data), {0x06}));
    EXPECT_EQ(radio.memory[0x0100], 0x5A);
    EXPECT_EQ(radio.memory[0x010F], 0x5A);

    Bytes broken = BlockWriteRequest(0x0200, data);
    // A single flipped bit must be caught: the answer is 0x0A and 0x0200 keeps its old value,
    // 0x0200 * 7 cut to 8 bits = 0x00, not 0x5A.
    broken[20] ^= 1;
    EXPECT_EQ(Exchange(radio, broken), Cat(broken, {0x0A}));
    EXPECT_NE(radio.memory[0x0200], 0x5A);

    EXPECT_EQ(Exchange(radio, EndRequest()), Cat(EndRequest(), {0x06}));
    // Only the accepted write is recorded; the rejected one at 0x0200 is not.
    EXPECT_EQ(radio.stats.storedWrites, (std::vector<std::uint16_t>{0x0100}));
}

TEST(VirtualRadio, RequestsInPiecesAndNoiseBetween) {
    VirtualRadio radio;
    RadioLine line(radio);
    // Two noise bytes, then the handshake split over three calls with the one-byte identification
    // request right behind it; the radio has to find the handshake inside the noise.
    line.FromPc(0, Bytes{0x33, 0x00, 'P', 'R', 'O'});   // noise, then a request in pieces
    line.FromPc(0, Bytes{'G', 'R'});
    line.FromPc(0, Bytes{'A', 'M', 0x02});
    const Bytes got = line.TakeDue(1);
    // echo of everything, one handshake reply, one identification reply
    EXPECT_EQ(got.size(), 2 + 7 + 3 + 1 + 16u);
    // The sizes add up as 2 noise + 7 handshake echo, 3 handshake reply, 1 identification echo and
    // 16 identification reply.
    EXPECT_EQ(radio.stats.handshakes, 1);
    EXPECT_EQ(radio.stats.identifications, 1);
}

TEST(VirtualRadio, Faults) {
    const Bytes rd = BlockReadRequest(0x10, 16);
    {
        // Counting the handshake reply as reply 1, reply 2 is the first block read; it gets only
        // its echo, and the next read is answered in full, 4 echo + 22 reply.
        VirtualRadio radio({}, {.dropReply = 2});
        Exchange(radio, HandshakeRequest());
        EXPECT_EQ(Exchange(radio, rd), rd);                 // echo only
        EXPECT_EQ(Exchange(radio, rd).size(), 4 + 22u);
    }
    {
        VirtualRadio radio({}, {.corruptChecksum = 1});
        Exchange(radio, HandshakeRequest());
        // Index 24 is the sum byte: 4 echo bytes, then 0x57, two address bytes, the length and 16
        // data bytes come before it.
        const Bytes bad = Exchange(radio, rd), good = Exchange(radio, rd);
        EXPECT_EQ(std::uint8_t(bad[24] - 1), good[24]);
    }
    {
        // A write is refused twice and stored only on the third identical try; a write to another
        // block is refused again on its first try.
        VirtualRadio radio({}, {.sendAgain = 2});
        Exchange(radio, HandshakeRequest());
        const Bytes wr = BlockWriteRequest(0x100, Bytes(16, 1));
        EXPECT_EQ(Exchange(radio, wr).back(), 0x0A);
        EXPECT_EQ(Exchange(radio, wr).back(), 0x0A);
        EXPECT_EQ(radio.memory[0x100], 0);
        EXPECT_EQ(Exchange(radio, wr).back(), 0x06);
        EXPECT_EQ(radio.memory[0x100], 1);
        EXPECT_EQ(Exchange(radio, BlockWriteRequest(0x110, Bytes(16, 1))).back(), 0x0A);
    }
    {
        // Acknowledged but not stored: the protocol cannot tell; only reading back shows it.
        VirtualRadio radio({}, {.ackWithoutStore = 2});
        Exchange(radio, HandshakeRequest());
        // Both writes are acknowledged, yet only the first one reached memory.
        EXPECT_EQ(Exchange(radio, BlockWriteRequest(0x100, Bytes(16, 1))).back(), 0x06);
        EXPECT_EQ(Exchange(radio, BlockWriteRequest(0x110, Bytes(16, 1))).back(), 0x06);
        EXPECT_EQ(radio.memory[0x100], 1);
        EXPECT_EQ(radio.memory[0x110], 0);
    }
    {
        // A lone 0x06 appears between the echo and reply 2, making the answer one byte longer.
        VirtualRadio radio({}, {.strayAck = 2});
        Exchange(radio, HandshakeRequest());
        const Bytes got = Exchange(radio, rd);
        ASSERT_EQ(got.size(), 4 + 1 + 22u);
        EXPECT_EQ(got[4], 0x06);   // after the echo, ahead of the reply
        EXPECT_EQ(got[5], 0x57);
    }
    {
        // Replies 3 and 4, then 6 and 7 are never sent.
        VirtualRadio radio({}, {.muteEvery = 3, .muteFor = 2});
        std::vector<std::size_t> sizes;
        // The first request is the handshake (7 echo + 3 reply = 10); the rest are reads (4 + 22 =
        // 26, or 4 when the reply is muted).
        for (int i = 0; i < 7; ++i) sizes.push_back(Exchange(radio, i == 0 ? HandshakeRequest() : rd).size());
        EXPECT_EQ(sizes, (std::vector<std::size_t>{10, 26, 4, 4, 26, 4, 4}));
    }
    {
        // The second block reply still arrives whole; after it the cable counts as pulled and
        // nothing comes back until PlugCable.
        VirtualRadio radio({}, {.silentAfterBlocks = 2});
        Exchange(radio, HandshakeRequest());
        Exchange(radio, rd);
        EXPECT_EQ(Exchange(radio, rd).size(), 26u);
        EXPECT_TRUE(radio.CablePulled());
        EXPECT_TRUE(Exchange(radio, rd).empty());            // not even the echo
        radio.PlugCable();
        EXPECT_EQ(Exchange(radio, rd).size(), 26u);
    }
}

// A request cut short is dropped once the line has been quiet for a while, so the next
// request is taken afresh: one doubled byte costs one request, not the session.
TEST(VirtualRadio, DropsARequestCutShortAfterAnInterByteGap) {
    VirtualRadio radio;
    RadioLine line(radio);
    line.FromPc(0, HandshakeRequest());
    Bytes doubled = BlockWriteRequest(0x0180, Bytes(16, 0x42));
    doubled.insert(doubled.begin() + 1, doubled[1]);   // address 0x0101, length 0x80: 134 bytes long
    // The doubled request starts at 0.01, after the handshake, and leaves the radio waiting for
    // more bytes.
    line.FromPc(0.01, doubled);
    const Bytes good = BlockWriteRequest(0x0180, Bytes(16, 0x42));
    // Within the gap the bytes still belong to the request the radio waits for.
    line.FromPc(0.01 + VirtualRadio::kRequestGapSeconds / 2, Bytes(good.begin(), good.begin() + 1));
    // Nothing is dropped yet: the byte that came at half the gap still went to the waiting
    // request.
    line.TakeDue(1);
    EXPECT_EQ(radio.stats.partialsDropped, 0);
    // At 1.0 the quiet gap has passed, so the partial request is dropped and good is taken whole,
    // acknowledged and stored.
    line.FromPc(1.0, good);
    EXPECT_EQ(line.TakeDue(2), Cat(good, {0x06}));
    EXPECT_EQ(radio.stats.partialsDropped, 1);
    EXPECT_EQ(radio.memory[0x0180], 0x42);
}

TEST(VirtualRadio, ShiftedReplyPassesEveryCheckWithWrongData) {
    VirtualRadio radio({}, {.shiftReply = 2});
    // Memory at 0x10 is zero, and shifted zeros look the same; the repeating 0..4 pattern at 0x20
    // makes a shift visible.
    for (std::size_t i = 0; i < 16; ++i) radio.memory[0x20 + i] = std::uint8_t(i % 5);   // 0 1 2 3 4 0 ...
    Exchange(radio, HandshakeRequest());
    const Bytes rd = BlockReadRequest(0x20, 16);
    RadioImage image;
    // The 4 handed to AcceptBlockReadReply matches the length of the echoed read request ahead of
    // the reply.
    EXPECT_TRUE(AcceptBlockReadReply(Exchange(radio, BlockReadRequest(0x10, 16)), 4, 0x10, 16, image));
    EXPECT_TRUE(AcceptBlockReadReply(Exchange(radio, rd), 4, 0x20, 16, image));
    // The shifted reply at 0x20 passed every check of AcceptBlockReadReply, yet the image's
    // 0x20..0x2F differ from memory.
    EXPECT_FALSE(std::equal(radio.memory.begin() + 0x20, radio.memory.begin() + 0x30, image.bytes.begin() + 0x20));
    EXPECT_EQ(radio.stats.shiftedReplies, 1);
    // Once only.
    EXPECT_TRUE(AcceptBlockReadReply(Exchange(radio, rd), 4, 0x20, 16, image));
    EXPECT_TRUE(std::equal(radio.memory.begin() + 0x20, radio.memory.begin() + 0x30, image.bytes.begin() + 0x20));
}

TEST(VirtualRadio, StallLosesEverythingForItsTime) {
    VirtualRadio radio({}, {.stallAtReply = 2, .stallFor = 2.0});
    RadioLine line(radio);
    line.FromPc(0, HandshakeRequest());
    // The handshake gives 10 bytes; this request gets its 1-byte echo but loses its reply, the one
    // at 1.0 falls in the dead 2 seconds and gets nothing, and the one at 2.2 gets its echo and
    // its 16-byte reply.
    line.FromPc(0.1, IdentificationRequest());   // reply 2: lost, the line goes dead
    line.FromPc(1.0, IdentificationRequest());
    line.FromPc(2.2, IdentificationRequest());
    EXPECT_EQ(line.TakeDue(3).size(), 10 + 1 + 0 + 17u);
    // The request at 1.0 never reached the radio, so only two identifications are counted.
    EXPECT_EQ(radio.stats.identifications, 2);
}

TEST(RadioLine, LineFaultsLoseAndDoubleBytes) {
    VirtualRadio radio;
    RadioLine line(radio);
    // The third byte from the PC reaches the radio twice, so the radio sees PROOGRAM, echoes all
    // eight bytes and sends no handshake reply.
    line.SetFaults({.duplicatePcByte = 3});
    line.FromPc(0, HandshakeRequest());
    EXPECT_EQ(line.TakeDue(1), (Bytes{'P', 'R', 'O', 'O', 'G', 'R', 'A', 'M'}));   // no handshake seen
    EXPECT_EQ(line.bytesDuplicated, 1u);

    VirtualRadio quiet;
    RadioLine lossy(quiet);
    // Random loss at rate 0.5 from seed 7 has to break at least one of the 20 handshakes.
    lossy.SetFaults({.seed = 7, .dropRate = 0.5});
    for (int i = 0; i < 20; ++i) lossy.FromPc(i, HandshakeRequest());
    EXPECT_GT(lossy.bytesDropped, 0u);
    EXPECT_LT(quiet.stats.handshakes, 20);
}

TEST(RadioLine, SplitAndLateRepliesKeepTheirTiming) {
    // On an unpaced line the echo is due at once, at 2.0; the 3-byte reply comes 0.5 late in three
    // 1-byte pieces 0.1 apart, at 2.5, 2.6 and 2.7.
    VirtualRadio radio({}, {.splitPieces = 3, .splitGap = 0.1, .lateReply = 1, .lateBy = 0.5});
    RadioLine line(radio);
    line.FromPc(2.0, HandshakeRequest());
    EXPECT_EQ(line.TakeDue(2.0), HandshakeRequest());
    EXPECT_DOUBLE_EQ(*line.NextDue(), 2.5);
    EXPECT_EQ(line.TakeDue(2.55), (Bytes{0x56}));
    EXPECT_EQ(line.TakeDue(2.65), (Bytes{0x4E}));
    EXPECT_DOUBLE_EQ(*line.NextDue(), 2.7);
    EXPECT_EQ(line.TakeDue(2.7), (Bytes{0x06}));
    EXPECT_FALSE(line.NextDue());
}

TEST(RadioLine, PacedLineEchoesDuringTheRequestThenReplies) {
    VirtualRadio radio;
    // T is the line time of one byte; passing it to RadioLine paces every byte in both directions.
    const double T = RadioLine::kSecondsPerByteAt9600;
    RadioLine line(radio, T);
    line.FromPc(0, HandshakeRequest());
    // Echo byte i is back when request byte i has gone out.
    for (int i = 1; i <= 7; ++i) {
        EXPECT_NEAR(*line.NextDue(), i * T, 1e-12);
        // The 1e-12 margin past i*T keeps rounding from leaving the byte just short of due.
        EXPECT_EQ(line.TakeDue(i * T + 1e-12).size(), 1u);
    }
    // After the 7 echo bytes the 3-byte handshake reply follows at 8T, 9T and 10T, so the wire was
    // busy for 10 byte times.
    for (int i = 8; i <= 10; ++i) {
        EXPECT_NEAR(*line.NextDue(), i * T, 1e-12);
        line.TakeDue(i * T + 1e-12);
    }
    EXPECT_EQ(line.requestBytes, 7u);
    EXPECT_EQ(line.replyBytes, 3u);
    EXPECT_NEAR(line.WireSeconds(), 10 * T, 1e-12);
}

}  // namespace
}  // namespace pq
