/*
 * Drives RadioSession end to end through LinkHarness, which simulates the serial port, a radio
 * with injectable faults, the reply timer, the user prompts and the progress bar on a simulated
 * clock. A test sets up the radio or settings and calls StartRead, StartWrite or
 * StartIdentityRead. Run, RunUntil or Step then advance time and bytes until the session ends. The
 * checks read what was written to the port and when, which questions were asked, the radio memory,
 * the image and the result. The cases cover request sizes, timeouts and repeats, Retry restarts,
 * send-again replies, band and status refusals, progress, test-data mode and block lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/link_harness.h"

namespace pq {
namespace {

using test::LinkHarness;

constexpr int kEndReplyOfRead = 1026;    // handshake, identification, 1023 blocks, end
constexpr int kEndReplyOfWrite = 1011;   // handshake, identification, 1008 blocks, end
// Reply 1 answers the handshake and reply 2 the identification, so block 0x10 gets reply 3. For
// example, 0x1230 gives 3 + 0x1220 / 16 = 293.
int ReadReplyNumber(int address) { return 3 + (address - 0x10) / 16; }

// The default identity with only the band code changed.
RadioIdentity Band(std::uint8_t code) {
    RadioIdentity id;
    id.bandCode = code;
    return id;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Halves round to the even neighbour: 1/40 is 2.5 and gives 2, 3/40 is 7.5 and gives 8, 5/40 gives
// 12 and 7/40 gives 18. 16352/16368 is 99.9 and already shows 100.
TEST(ProgressPercent, RoundsHalvesToEven) {
    struct { int done, total, pct; } cases[] = {
        {0, 16368, 0}, {16352, 16368, 100}, {16368, 16368, 100}, {8184, 16368, 50}, {1, 40, 2}, {3, 40, 8},
        {5, 40, 12}, {7, 40, 18}, {16112, 16128, 100}, {1, 3, 33}, {2, 3, 67},
    };
    for (auto c : cases) EXPECT_EQ(ProgressPercent(c.done, c.total), c.pct) << c.done << "/" << c.total;
}

TEST(LineSettings, Parse) {
    auto s = LineSettings::Parse(kRadioLineSettings);
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, (LineSettings{9600, 'N', 8, 1}));
    // Each rejected form breaks one rule: empty, only three fields, an unknown parity letter, a
    // letter O in the baud rate, a trailing comma, or nine data bits.
    for (const char* bad : {"", "9600,N,8", "9600,X,8,1", "96OO,N,8,1", "9600,N,8,1,", "9600,N,9,1"})
        EXPECT_FALSE(LineSettings::Parse(bad)) << bad;
}

TEST(Session, ReadCopiesTheRadioByteForByte) {
    LinkHarness h(Band(0));
    h.FillRadioMemory(1);
    // A non-default port number that must reach the port's open call unchanged.
    h.settings.ComPort = 4;
    // Set away from the radio's band, so the later check shows that the read overwrote it.
    h.settings.BandIndex = 1;
    ASSERT_TRUE(h.session.StartRead());
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.result, true);
    EXPECT_TRUE(h.ImageMatchesRadio());

    EXPECT_EQ(h.port.lastNumber, 4);
    EXPECT_EQ(h.port.lastLine, LineSettings::Parse("9600,N,8,1"));
    EXPECT_FALSE(h.port.IsOpen());
    EXPECT_EQ(h.port.written.front(), HandshakeRequest());
    EXPECT_EQ(h.port.written[1], IdentificationRequest());
    EXPECT_EQ(h.port.written.back(), EndRequest());
    const auto reads = h.BlockAddresses('R');
    ASSERT_EQ(reads.size(), 1023u);
    // Blocks go up in 16-byte steps from 0x10 to 0x3FF0, with none skipped or repeated; block 0x00
    // is not read outside test-data mode.
    for (int i = 0; i < 1023; ++i) ASSERT_EQ(reads[i], 0x10 + 16 * i);
    EXPECT_EQ(h.CountRequests('W'), 0);

    // The read adopts the radio's band and decodes in order, then says so.
    EXPECT_EQ(h.settings.BandIndex, 0);
    EXPECT_EQ(h.settings.BandName, "144 - 147 MHz");
    EXPECT_DOUBLE_EQ(h.settings.BandLowMHz, 144.0);
    EXPECT_DOUBLE_EQ(h.settings.BandHighMHz, 147.0);
    // Decoding runs only after the transfer, in this order, and readCompleted is signalled once.
    EXPECT_EQ(h.decoded, (std::vector<std::string>{"GetCommDataByFrequency", "GetCommDataByScan"}));
    EXPECT_EQ(h.readCompleted, 1);
    // The first question confirms the read; T2004 is the last text shown on success.
    EXPECT_EQ(h.Asked(), (std::vector<std::string>{"Read data from radio.\r\nDo you wish continue?", "T2004"}));
    EXPECT_EQ(h.progress.opens, 1);
    EXPECT_EQ(h.progress.closes, 1);
    EXPECT_EQ(h.session.Mode(), SessionMode::Idle);
    EXPECT_EQ(h.session.State(), 0);
}

// The receive threshold is the echo plus the expected reply, so one chunk is one reply.
TEST(Session, ThresholdCoversEchoAndReply) {
    LinkHarness h;
    h.UsePatternEncoder(3);
    // Test-data mode adds the 'V' handshake plus a read and a write of block 0, so every request
    // kind appears in one write session.
    h.settings.TestDataMode = true;
    ASSERT_TRUE(h.session.StartWrite());
    ASSERT_TRUE(h.Run());
    ASSERT_EQ(h.result, true);
    const auto& w = h.port.written;
    for (std::size_t i = 0; i < w.size(); ++i) {
        std::size_t expected = 0;
        // thresholds[i] is what the port was told to wait for after written[i]: the request's own
        // echo plus the radio's reply, for example 23 for a block write.
        switch (w[i][0]) {
            case 'P': case 'V': expected = 10; break;
            case 0x02: expected = 17; break;
            case 'R': expected = 26; break;
            case 'W': expected = 23; break;
            case 'E': expected = 4; break;
        }
        ASSERT_EQ(h.port.thresholds[i], expected) << i;
    }
    // In a write, the block-0 read is the only read request.
    EXPECT_EQ(h.CountRequests('R'), 1);
}

TEST(Session, ReadSurvivesSingleFaultsWithoutAsking) {
    // minSeconds is 0.3 for the faults that only the reply timer can detect, including a reply
    // 0.35 s late, which arrives after the 0.3 s timeout; split replies need no wait.
    struct Case { const char* what; RadioFaults f; double minSeconds; } cases[] = {
        {"replies in 5 pieces", {.splitPieces = 5, .splitGap = 0.02}, 0},
        {"replies byte by byte", {.splitPieces = 30, .splitGap = 0.005}, 0},
        {"one block reply lost", {.dropReply = ReadReplyNumber(0x1230)}, 0.3},
        {"handshake reply lost", {.dropReply = 1}, 0.3},
        {"identification reply lost", {.dropReply = 2}, 0.3},
        {"one checksum corrupted", {.corruptChecksum = 77}, 0.3},
        {"one reply late", {.lateReply = ReadReplyNumber(0x0400), .lateBy = 0.35}, 0.3},
    };
    for (const auto& c : cases) {
        LinkHarness h({}, c.f);
        h.FillRadioMemory(2);
        ASSERT_TRUE(h.session.StartRead()) << c.what;
        ASSERT_TRUE(h.Run()) << c.what;
        EXPECT_EQ(h.result, true) << c.what;
        EXPECT_TRUE(h.ImageMatchesRadio()) << c.what;
        EXPECT_GE(h.elapsed, c.minSeconds) << c.what;
        // Recovery stays within the block's tries, so the user is never asked to retry.
        EXPECT_FALSE(Contains(h.Asked(), "T2003")) << c.what;
    }
}

TEST(Session, LostBlockReplyIsRequestedAgainAfter300ms) {
    // ReadReplyNumber(0x0100) is 3 + 0xF0 / 16 = 18, the reply to block 0x0100.
    LinkHarness h({}, {.dropReply = ReadReplyNumber(0x0100)});
    ASSERT_TRUE(h.session.StartRead());
    ASSERT_TRUE(h.Run());
    const auto reads = h.BlockAddresses('R');
    // at is the block's index among the reads. The port log starts with the handshake and
    // identification, so the block's first request is written[at + 2] and its repeat is written[at
    // + 3].
    auto at = std::find(reads.begin(), reads.end(), 0x0100) - reads.begin();
    ASSERT_LT(at + 2, static_cast<long>(reads.size()));
    EXPECT_EQ(reads[at + 1], 0x0100);
    // The repeat comes before the next block, which then follows in order.
    EXPECT_EQ(reads[at + 2], 0x0110);
    // Requests 0 and 1 are the handshake and the identification.
    EXPECT_NEAR(h.port.writeTimes[at + 3] - h.port.writeTimes[at + 2], 0.3, 1e-9);
    EXPECT_EQ(h.result, true);
}

TEST(Session, NoRadioOnReadAsksRetryThenFailsWithoutDecoding) {
    LinkHarness h;
    h.radio.PullCable();
    const AppSettings before = h.settings;
    // Ok answers the read confirmation; Cancel answers the retry question.
    h.prompt.answers = {Answer::Ok, Answer::Cancel};
    ASSERT_TRUE(h.session.StartRead());
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.result, false);
    // With no answer, the handshake is sent three times, 0.3 s apart, and nothing else goes out.
    EXPECT_EQ(h.port.written, (std::vector<Bytes>(3, HandshakeRequest())));
    EXPECT_NEAR(h.port.writeTimes[1] - h.port.writeTimes[0], 0.3, 1e-9);
    EXPECT_NEAR(h.port.writeTimes[2] - h.port.writeTimes[1], 0.3, 1e-9);
    ASSERT_EQ(h.prompt.asked.size(), 3u);
    EXPECT_EQ(h.prompt.asked[1].text, "T2003");
    EXPECT_EQ(h.prompt.asked[1].buttons, Buttons::RetryCancel);
    EXPECT_EQ(h.prompt.asked[2].text, "T2006");
    // A failed read leaves the decoded records and settings as they were.
    EXPECT_TRUE(h.decoded.empty());
    EXPECT_EQ(h.settings.BandName, before.BandName);
    EXPECT_EQ(h.readCompleted, 0);
    EXPECT_FALSE(h.port.IsOpen());
}

TEST(Session, NoRadioOnIdentityReadFailsWithoutRetryQuestion) {
    LinkHarness h;
    h.radio.PullCable();
    ASSERT_TRUE(h.session.StartIdentityRead());
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.result, false);
    EXPECT_EQ(h.port.written.size(), 3u);
    // An identity read asks no confirmation and offers no Retry; it reports T2008 after the three
    // handshake tries.
    EXPECT_EQ(h.Asked(), (std::vector<std::string>{"T2008"}));
    EXPECT_EQ(h.progress.opens, 0);
    EXPECT_EQ(h.identityShown, 0);
}

TEST(Session, IdentityReadDecodesTheIdentityRegion) {
    LinkHarness h;
    // The serial number at 0x20 and the band code at 0x17 lie in the identity region, which is
    // fetched as the 15 blocks 0x10 to 0xF0.
    const std::string serial = "2024010500000007";
    std::copy(serial.begin(), serial.end(), h.radio.memory.begin() + 0x20);
    h.radio.memory[0x17] = 1;
    // The version comes from the identification reply, not from memory.
    h.radio.identity.version = "V123";
    ASSERT_TRUE(h.session.StartIdentityRead());
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.result, true);
    const auto reads = h.BlockAddresses('R');
    ASSERT_EQ(reads.size(), 15u);
    EXPECT_EQ(reads.front(), 0x10);
    EXPECT_EQ(reads.back(), 0xF0);
    EXPECT_EQ(h.identity.SerialNumber.Raw(), serial);
    EXPECT_EQ(h.identity.BandCode, 1);
    EXPECT_EQ(h.identity.IdentityVersion, "V123");
    // Success shows the identity once, asks nothing and opens no progress bar.
    EXPECT_EQ(h.identityShown, 1);
    EXPECT_TRUE(h.Asked().empty());
    EXPECT_EQ(h.progress.opens, 0);
}

TEST(Session, RetryAfterHandshakeFailureReopensSendsEndThenHandshake) {
    LinkHarness h;
    h.FillRadioMemory(3);
    h.radio.PullCable();
    // Plugging the cable while the retry question is open lets the restart find the radio.
    h.prompt.onAsk = [&](const std::string& text) {
        if (text == "T2003") h.radio.PlugCable();
    };
    h.prompt.answers = {Answer::Ok, Answer::Retry};
    ASSERT_TRUE(h.session.StartRead());
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.result, true);
    EXPECT_TRUE(h.ImageMatchesRadio());
    EXPECT_EQ(h.port.opens, 2);
    // Three unanswered handshakes; then the restart, on a reopened port, sends an end request
    // before a fresh handshake.
    const std::vector<Bytes> start(h.port.written.begin(), h.port.written.begin() + 5);
    EXPECT_EQ(start, (std::vector<Bytes>{HandshakeRequest(), HandshakeRequest(), HandshakeRequest(), EndRequest(),
                                         HandshakeRequest()}));
}

// A port that cannot be opened again for the restart ends the session instead of leaving it
// waiting for a reply that can never come.
TEST(Session, RestartWithoutAPortFails) {
    LinkHarness h;
    h.radio.PullCable();
    // From the retry question on, the port refuses to open, so the restart cannot reopen it.
    h.prompt.onAsk = [&](const std::string& text) {
        if (text == "T2003") h.port.failOpen = true;
    };
    h.prompt.answers = {Answer::Ok, Answer::Retry};
    ASSERT_TRUE(h.session.StartRead());
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.result, false);
    // After the confirmation, the session asks to retry, reports that the port cannot open, then
    // reports the read failure and stops being busy.
    auto asked = h.Asked();
    EXPECT_EQ(std::vector<std::string>(asked.begin() + 1, asked.end()),
              (std::vector<std::string>{"T2003", "T2002", "T2006"}));
    EXPECT_FALSE(h.session.Busy());
}

// After Retry the transfer must go on at the block whose tries ran out, not after it.
TEST(Session, RetryResumesAtTheFailedBlock) {
    for (SessionMode mode : {SessionMode::Read, SessionMode::Write}) {
        SCOPED_TRACE(mode == SessionMode::Read ? "read" : "write");
        // The radio stops answering after 200 blocks, so block 200 (0x0C90 in a read, 0x0D80 in a
        // write) uses up its tries.
        LinkHarness h({}, {.silentAfterBlocks = 200});
        h.FillRadioMemory(4);
        h.UsePatternEncoder(5);
        int asks = 0;
        // Counts retry questions; the radio comes back only at the second one.
        h.prompt.onAsk = [&](const std::string& text) {
            // The first Retry finds no radio either (end before the restart goes unanswered).
            if (text == "T2003" && ++asks == 2) {
                h.radio.faults.silentAfterBlocks = 0;
                h.radio.PlugCable();
            }
        };
        // Ok for the confirmation, then a Retry for each of the two retry questions.
        h.prompt.answers = {Answer::Ok, Answer::Retry, Answer::Retry};
        ASSERT_TRUE(mode == SessionMode::Read ? h.session.StartRead() : h.session.StartWrite());
        ASSERT_TRUE(h.Run());
        EXPECT_EQ(h.result, true);
        EXPECT_EQ(asks, 2);
        const int first = mode == SessionMode::Read ? 0x10 : 0x100;
        const int failed = first + 200 * 16;
        const auto blocks = h.BlockAddresses(mode == SessionMode::Read ? 'R' : 'W');
        // three tries, then after the restart the same block again
        const auto n = std::count(blocks.begin(), blocks.end(), failed);
        EXPECT_EQ(n, 4);
        if (mode == SessionMode::Read)
            EXPECT_TRUE(h.ImageMatchesRadio());
        else
            EXPECT_TRUE(h.RadioMatchesImage());
        EXPECT_EQ(h.CountRequests('E'), 3);   // end, end again, final end
    }
}

// A modal question keeps the event loop running; a reply that straggles in meanwhile must not
// move the session on behind the user's back.
TEST(Session, RepliesAndTicksDuringAQuestionAreIgnored) {
    // The radio goes silent after three blocks, so the retry question opens in the middle of the
    // read.
    LinkHarness h({}, {.silentAfterBlocks = 3});
    h.FillRadioMemory(20);
    std::size_t sentBefore = 0, sentAfter = 0;
    h.prompt.onAsk = [&](const std::string& text) {
        if (text != "T2003") return;
        sentBefore = h.port.written.size();
        // While the question is open, the session is fed a well-formed reply for its current block
        // and has its reply timeout fired.
        const int addr = h.session.BlockAddress();
        Bytes chunk = BlockReadRequest(static_cast<std::uint16_t>(addr), 16);
        const Bytes reply = BlockWriteRequest(static_cast<std::uint16_t>(addr),
                                              ByteSpan(h.radio.memory).subspan(static_cast<std::size_t>(addr), 16));
        chunk.insert(chunk.end(), reply.begin(), reply.end());   // same layout as a read reply
        // Neither call may write to the port while the question is open; sentAfter proves it.
        h.session.OnBytesReceived(chunk);
        h.session.OnReplyTimeout();
        sentAfter = h.port.written.size();
        h.radio.faults.silentAfterBlocks = 0;
        h.radio.PlugCable();
    };
    h.prompt.answers = {Answer::Ok, Answer::Retry};
    ASSERT_TRUE(h.session.StartRead());
    ASSERT_TRUE(h.Run());
    EXPECT_GT(sentBefore, 0u);
    EXPECT_EQ(sentAfter, sentBefore);
    EXPECT_EQ(h.result, true);
    EXPECT_TRUE(h.ImageMatchesRadio());
}

TEST(Session, WrongModelOnReadFailsAndKeepsTheReportedModel) {
    RadioIdentity id;
    // The model mismatch is caught before any block is read; the read fails, yet the reported
    // model is stored in the settings.
    id.model = "XX-9";
    LinkHarness h(id);
    ASSERT_TRUE(h.session.StartRead());
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.result, false);
    EXPECT_EQ(h.Asked(), (std::vector<std::string>{"Read data from radio.\r\nDo you wish continue?",
                                                   "Model type is wrong. Overwrite?", "T2006"}));
    EXPECT_EQ(h.settings.ModelId, "XX-9");
    EXPECT_EQ(h.CountRequests('R'), 0);
    EXPECT_TRUE(h.decoded.empty());
}

TEST(Session, WriteChecksBandThenKilledThenStunned) {
    // The band is checked first: band 0 against BandIndex 1 is refused as a wrong band whatever
    // the status. With the band right, status 0x01 or 0x03 counts as killed and 0x02 as stunned.
    struct Case { std::uint8_t band, status; std::vector<std::string> texts; } cases[] = {
        {0, 0x00, {"Frequencys is wrong!", "T2007"}},
        {0, 0x03, {"Frequencys is wrong!", "T2007"}},
        {1, 0x03, {"Radio is killed,can't be written!", "T2007"}},
        {1, 0x01, {"Radio is killed,can't be written!", "T2007"}},
        {1, 0x02, {"Radio is fainted,can't be written!", "T2007"}},
    };
    for (const auto& c : cases) {
        RadioIdentity id;
        id.bandCode = c.band;
        id.status = c.status;
        LinkHarness h(id);
        h.UsePatternEncoder(1);
        h.settings.BandIndex = 1;
        ASSERT_TRUE(h.session.StartWrite());
        ASSERT_TRUE(h.Run());
        EXPECT_EQ(h.result, false);
        auto asked = h.Asked();
        asked.erase(asked.begin());   // the question before the write
        EXPECT_EQ(asked, c.texts) << int(c.band) << " " << int(c.status);
        EXPECT_EQ(h.CountRequests('W'), 0);
        // Each refusal comes before any block write, so the radio stores nothing.
        EXPECT_TRUE(h.radio.stats.storedWrites.empty());
    }
    // The wrong-band icon is an exclamation.
    LinkHarness h(Band(0));
    h.session.StartWrite();
    h.Run();
    ASSERT_GE(h.prompt.asked.size(), 2u);
    EXPECT_EQ(h.prompt.asked[1].icon, Icon::Warning);
}

TEST(Session, ReadGoesOnWhateverTheBandOrDisabledState) {
    RadioIdentity id;
    // Band code 0 with status 0x03 would refuse a write; a read goes on and adopts band 0.
    id.bandCode = 0;
    id.status = 0x03;
    LinkHarness h(id);
    h.FillRadioMemory(6);
    ASSERT_TRUE(h.session.StartRead());
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.result, true);
    EXPECT_TRUE(h.ImageMatchesRadio());
    EXPECT_EQ(h.settings.BandIndex, 0);
}

TEST(Session, WriteSendsTheImageAndSucceeds) {
    LinkHarness h;
    h.FillRadioMemory(7);
    // The identity region below 0x100 must survive the write.
    const auto identityBefore = std::vector<std::uint8_t>(h.radio.memory.begin(), h.radio.memory.begin() + 0x100);
    h.UsePatternEncoder(8);
    ASSERT_TRUE(h.session.StartWrite());
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.result, true);
    EXPECT_TRUE(h.RadioMatchesImage());
    EXPECT_TRUE(std::equal(identityBefore.begin(), identityBefore.end(), h.radio.memory.begin()));
    const auto writes = h.BlockAddresses('W');
    // A write covers the 1008 blocks from 0x100 to 0x3FF0 and reads nothing.
    ASSERT_EQ(writes.size(), 1008u);
    EXPECT_EQ(writes.front(), 0x100);
    EXPECT_EQ(writes.back(), 0x3FF0);
    EXPECT_EQ(h.CountRequests('R'), 0);
    EXPECT_EQ(h.Asked().back(), "T2005");
}

TEST(Session, SendAgainRepeatsTheBlockAtOnceWithoutCountingATry) {
    // Every block is refused five times and so sent six times, 6048 write requests in all. A
    // refusal triggers an immediate resend, so the whole write fits in under 0.3 s.
    LinkHarness h({}, {.sendAgain = 5});
    h.UsePatternEncoder(9);
    ASSERT_TRUE(h.session.StartWrite());
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.result, true);
    EXPECT_TRUE(h.RadioMatchesImage());
    EXPECT_EQ(h.CountRequests('W'), 1008 * 6);
    EXPECT_LT(h.elapsed, 0.3);   // no time-out on the way
    EXPECT_FALSE(Contains(h.Asked(), "T2003"));
}

// A block's acknowledge that comes after the reply timer fired, or a stray acknowledge right
// after a block's echo, must not be taken for the reply to a later request. The radio answers
// every block "send again" once before storing it, so a block whose refusal is paired with
// the wrong request is never stored.
TEST(Session, LateOrStrayAcknowledgeNeverPairsAReplyWithTheWrongBlock) {
    const int block = 100;  // of the write; its replies are 3 + 2 * block (0x0A) and 4 + 2 * block (0x06)
    // A reply late by 0.4 or 0.55 s arrives after the block's 0.3 s timer; the stray acknowledge
    // comes in place of the reply that would carry the block's refusal.
    struct Case { const char* what; RadioFaults f; } cases[] = {
        {"acknowledge 0.4 s late", {.sendAgain = 1, .lateReply = 4 + 2 * block, .lateBy = 0.4}},
        {"acknowledge 0.55 s late", {.sendAgain = 1, .lateReply = 4 + 2 * block, .lateBy = 0.55}},
        {"stray acknowledge, then send-again", {.sendAgain = 1, .strayAck = 3 + 2 * block}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Real 9600-baud byte timing, so late and stray bytes take line time like the rest.
        LinkHarness h({}, c.f, RadioLine::kSecondsPerByteAt9600);
        h.UsePatternEncoder(31);
        ASSERT_TRUE(h.session.StartWrite());
        ASSERT_TRUE(h.Run());
        EXPECT_EQ(h.result, true);
        EXPECT_TRUE(h.RadioMatchesImage());
        std::set<std::uint16_t> stored(h.radio.stats.storedWrites.begin(), h.radio.stats.storedWrites.end());
        // All 1008 blocks must be stored; a refusal paired with the wrong request would leave its
        // own block unstored.
        EXPECT_EQ(stored.size(), 1008u);
    }
}

// A radio that answers a block with send-again for ever uses up the block's tries.
TEST(Session, EndlessSendAgainCountsTriesThenAsks) {
    // The radio refuses every block write, so the first block is never stored.
    LinkHarness h({}, {.sendAgain = 1'000'000});
    h.UsePatternEncoder(32);
    h.prompt.answers = {Answer::Ok, Answer::Cancel};
    ASSERT_TRUE(h.session.StartWrite());
    ASSERT_TRUE(h.Run(3600, 100'000));
    EXPECT_EQ(h.result, false);
    EXPECT_EQ(h.Asked(), (std::vector<std::string>{"Write data to radio.\r\nDo you wish continue?", "T2003", "T2007"}));
    // The first block is sent kSendAgainsPerTry times in each of kTries tries; then the retry
    // question comes.
    EXPECT_EQ(h.CountRequests('W'), RadioSession::kSendAgainsPerTry * RadioSession::kTries);
    EXPECT_TRUE(h.radio.stats.storedWrites.empty());
    // Refusals are answered at once, so no reply timer runs out before the question.
    EXPECT_LT(h.elapsed, 0.3);   // refusals, not silence
}

// A send-again reply answers only a block write; anywhere else it is noise.
TEST(Session, SendAgainOutsideAWriteBlockIsIgnored) {
    // at picks when to inject: during the fifth block read, while identification is outstanding,
    // or while the final end is outstanding.
    struct Case { const char* what; SessionMode mode; std::function<bool(LinkHarness&)> at; } cases[] = {
        {"read, blocks", SessionMode::Read, [](LinkHarness& h) { return h.CountRequests('R') == 5; }},
        {"read, identification", SessionMode::Read, [](LinkHarness& h) { return h.CountRequests(0x02) == 1; }},
        {"write, identification", SessionMode::Write, [](LinkHarness& h) { return h.CountRequests(0x02) == 1; }},
        {"write, final end", SessionMode::Write, [](LinkHarness& h) { return h.CountRequests('E') == 1; }},
    };
    for (const auto& c : cases) {
        LinkHarness h;
        h.FillRadioMemory(10);
        h.UsePatternEncoder(11);
        ASSERT_TRUE(c.mode == SessionMode::Read ? h.session.StartRead() : h.session.StartWrite());
        ASSERT_TRUE(h.RunUntil([&] { return c.at(h); })) << c.what;
        const std::size_t sent = h.port.written.size();
        // The echo of the outstanding request followed by a send-again byte has the shape of a
        // refusal of that request.
        Bytes chunk = h.port.written.back();   // the echo of the outstanding request
        chunk.push_back(kSendAgain);
        h.session.OnBytesReceived(chunk);
        // Nothing is resent, and the session then completes normally.
        EXPECT_EQ(h.port.written.size(), sent) << c.what;
        ASSERT_TRUE(h.Run()) << c.what;
        EXPECT_EQ(h.result, true) << c.what;
        if (c.mode == SessionMode::Read) {
            EXPECT_EQ(h.CountRequests('W'), 0) << c.what;
            EXPECT_TRUE(h.ImageMatchesRadio()) << c.what;
        } else {
            EXPECT_TRUE(h.RadioMatchesImage()) << c.what;
        }
    }
}

TEST(Session, UnacknowledgedFinalEndStillSucceeds) {
    for (SessionMode mode : {SessionMode::Read, SessionMode::Write}) {
        const bool read = mode == SessionMode::Read;
        // Drops the reply to the mode's final end request.
        LinkHarness h({}, {.dropReply = read ? kEndReplyOfRead : kEndReplyOfWrite});
        h.FillRadioMemory(12);
        h.UsePatternEncoder(13);
        ASSERT_TRUE(read ? h.session.StartRead() : h.session.StartWrite());
        ASSERT_TRUE(h.Run());
        EXPECT_EQ(h.result, true);
        EXPECT_EQ(h.Asked().back(), read ? "T2004" : "T2005");
        // The only delay is one 0.3 s wait for the missing acknowledge; the end is not repeated
        // and the session still succeeds.
        EXPECT_NEAR(h.elapsed, 0.3, 1e-9);
        EXPECT_EQ(h.CountRequests('E'), 1);
        EXPECT_EQ(h.readCompleted, read ? 1 : 0);
    }
}

TEST(Session, ProgressStartsAtZeroGrowsOnlyUpwardsAndShows100DuringTheLastBlock) {
    for (SessionMode mode : {SessionMode::Read, SessionMode::Write}) {
        const bool read = mode == SessionMode::Read;
        // A lost reply and a retry on the way must not move the bar backwards.
        LinkHarness h({}, {.dropReply = 500});
        h.UsePatternEncoder(14);
        // When 100 is first shown, this records the number of requests already sent, which is the
        // index of the next request.
        std::size_t requestsAt100 = 0;
        h.progress.onValue = [&](int v) {
            if (v == 100) requestsAt100 = h.port.written.size();
        };
        ASSERT_TRUE(read ? h.session.StartRead() : h.session.StartWrite());
        ASSERT_TRUE(h.Run());
        const auto& v = h.progress.values;
        ASSERT_FALSE(v.empty());
        EXPECT_EQ(v.front(), 0);
        EXPECT_EQ(v.back(), 100);
        // Strictly increasing: a value is reported only when it grows, so the lost reply and its
        // repeat add nothing.
        for (std::size_t i = 1; i < v.size(); ++i) ASSERT_GT(v[i], v[i - 1]) << i;
        // 100 appears with block 0x3FB0 (99.5% rounded) and stays through the last block.
        const auto& first100 = h.port.written[requestsAt100];
        EXPECT_EQ(first100[0], read ? 'R' : 'W');
        // A read has 1018 blocks before 0x3FB0 (16288 of 16368 bytes, 99.51%) and a write has 1003
        // (16048 of 16128, 99.50%). Both round to 100, while the block before gives 99.
        EXPECT_EQ(first100[1] << 8 | first100[2], 0x3FB0);
        EXPECT_EQ(h.progress.mode, mode);
    }
}

// A restart after Retry goes on from where the bar stood instead of showing 0 again.
TEST(Session, ProgressNeverFallsBackAcrossARestart) {
    // Silence after block 600 forces a retry question midway through the read.
    LinkHarness h({}, {.silentAfterBlocks = 600});
    h.prompt.onAsk = [&](const std::string& text) {
        if (text != "T2003") return;
        h.radio.faults.silentAfterBlocks = 0;
        h.radio.PlugCable();
    };
    h.prompt.answers = {Answer::Ok, Answer::Retry};
    ASSERT_TRUE(h.session.StartRead());
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.result, true);
    // Two handshakes: the first one and the restart's.
    EXPECT_EQ(h.CountRequests('P'), 2);
    const auto& v = h.progress.values;
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.front(), 0);
    EXPECT_EQ(v.back(), 100);
    // The restart continues from the current value instead of reporting 0 again.
    for (std::size_t i = 1; i < v.size(); ++i) ASSERT_GT(v[i], v[i - 1]) << i;
}

TEST(Session, FeatureFlagsAreSetNeverCleared) {
    RadioIdentity id;
    id.features = 0x20;   // DTMF only
    id.model = "OTHER";   // the flags are merged before the checks
    id.version = "V9";
    LinkHarness h(id);
    // A flag already set must stay set after merging a feature byte that lacks it.
    h.flags.FiveTone = 1;
    ASSERT_TRUE(h.session.StartRead());
    ASSERT_TRUE(h.Run());
    // The wrong model fails the read, yet the flags and the version from the identification are
    // already stored.
    EXPECT_EQ(h.result, false);
    EXPECT_EQ(h.flags.FiveTone, 1);
    EXPECT_EQ(h.flags.TwoTone, 0);
    EXPECT_EQ(h.flags.Dtmf, 1);
    EXPECT_EQ(h.flags.Feature4, 0);
    // The merge is announced once.
    EXPECT_EQ(h.flagsChanged, 1);
    EXPECT_EQ(h.identity.IdentityVersion, "V9");
}

TEST(Session, PortThatCannotOpenShows2002) {
    for (int m = 1; m <= 3; ++m) {
        LinkHarness h;
        // The open failure is reported without any confirmation question; Start returns false and
        // nothing is written.
        h.port.failOpen = true;
        const bool started = m == 1 ? h.session.StartRead() : m == 2 ? h.session.StartWrite() : h.session.StartIdentityRead();
        EXPECT_FALSE(started);
        EXPECT_EQ(h.Asked(), (std::vector<std::string>{"T2002"}));
        EXPECT_FALSE(h.session.Busy());
        EXPECT_TRUE(h.port.written.empty());
    }
}

TEST(Session, CancelBeforeTheTransferSendsNothing) {
    for (bool read : {true, false}) {
        LinkHarness h;
        // Cancel at the confirmation ends the session before anything is sent or the progress bar
        // opens.
        h.prompt.answers = {Answer::Cancel};
        EXPECT_FALSE(read ? h.session.StartRead() : h.session.StartWrite());
        EXPECT_FALSE(h.session.Busy());
        EXPECT_FALSE(h.port.IsOpen());
        EXPECT_TRUE(h.port.written.empty());
        EXPECT_EQ(h.progress.opens, 0);
    }
}

TEST(Session, FailingEncoderStopsTheWriteAndClosesThePort) {
    LinkHarness h;
    std::vector<std::string> ran;
    // Builds an encoder step that records its name and succeeds or fails as told; always decides
    // whether it still runs after an earlier step has failed.
    auto step = [&](const char* name, bool ok, bool always) {
        return EncodeStep{name,
                          [&ran, name, ok](RadioImage&) {
                              ran.push_back(name);
                              return ok ? EncodeResult() : EncodeResult(OutOfRange(EncodeRecord::Options, 0, "X", 9, 0, 1));
                          },
                          always};
    };
    // Steps one and three fail. The second, marked always, still runs; the fourth, not marked, is
    // skipped.
    h.chains.encoders = {step("SetCommDataByScan", false, true), step("SetCommDataByAlert", true, true),
                         step("SetCommDataByFrequency", false, true), step("SetCommDataByOption", true, false)};
    h.session.SetChains(h.chains);
    EXPECT_FALSE(h.session.StartWrite());
    EXPECT_EQ(ran, (std::vector<std::string>{"SetCommDataByScan", "SetCommDataByAlert", "SetCommDataByFrequency"}));
    auto asked = h.Asked();
    // Each failing step says what failed, under its own name.
    std::vector<std::string> firstLines;
    // Skipping the write confirmation, each remaining question reports one failing step: the step
    // name plus Error on the first line, with T9750 on a following line.
    for (auto it = asked.begin() + 1; it != asked.end(); ++it) {
        EXPECT_NE(it->find("\nT9750"), std::string::npos) << *it;
        firstLines.push_back(it->substr(0, it->find('\n')));
    }
    EXPECT_EQ(firstLines, (std::vector<std::string>{"SetCommDataByScanError", "SetCommDataByFrequencyError"}));
    // The port ends closed, with nothing written and no progress bar opened.
    EXPECT_FALSE(h.port.IsOpen());
    EXPECT_EQ(h.session.Mode(), SessionMode::Idle);
    EXPECT_TRUE(h.port.written.empty());
    EXPECT_EQ(h.progress.opens, 0);
}

TEST(Session, FactoryModeReadTakesTheTestBlock) {
    LinkHarness h;
    h.FillRadioMemory(15);
    // Test-data mode makes the read start at block 0x0000, which fills the factory record as well
    // as the image: 1024 blocks in all, with no 'V' request.
    h.settings.TestDataMode = true;
    ASSERT_TRUE(h.session.StartRead());
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.result, true);
    EXPECT_TRUE(std::equal(h.factory.Bytes.begin(), h.factory.Bytes.end(), h.radio.memory.begin()));
    EXPECT_TRUE(h.ImageMatchesRadio());
    const auto reads = h.BlockAddresses('R');
    ASSERT_EQ(reads.size(), 1024u);
    EXPECT_EQ(reads[0], 0x0000);
    EXPECT_EQ(reads[1], 0x0010);
    EXPECT_EQ(h.CountRequests('V'), 0);
}

TEST(Session, FactoryModeWriteKeepsTheRadiosOwnBytes) {
    LinkHarness h;
    const Bytes test{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xEE, 0xFF};
    std::copy(test.begin(), test.end(), h.radio.memory.begin());
    h.settings.TestDataMode = true;
    h.UsePatternEncoder(16);
    ASSERT_TRUE(h.session.StartWrite());
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.result, true);
    // The written block 0 keeps the radio's bytes 0, 1, 14 and 15 and takes the rest from the
    // factory record.
    const std::array<std::uint8_t, 16> expected{0x11, 0x22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xEE, 0xFF};
    EXPECT_EQ(h.factory.Bytes, expected);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), h.radio.memory.begin()));
    EXPECT_TRUE(h.RadioMatchesImage());
    // The order is the factory handshake, identification, the read and write of block 0, then the
    // plain handshake and identification before the 1008 configuration blocks.
    ASSERT_GE(h.port.written.size(), 6u);
    EXPECT_EQ(h.port.written[0], FactoryHandshakeRequest());
    EXPECT_EQ(h.port.written[1], IdentificationRequest());
    EXPECT_EQ(h.port.written[2], BlockReadRequest(0, 16));
    EXPECT_EQ(h.port.written[3], BlockWriteRequest(0, expected));
    EXPECT_EQ(h.port.written[4], HandshakeRequest());
    EXPECT_EQ(h.port.written[5], IdentificationRequest());
    EXPECT_EQ(h.BlockAddresses('W').size(), 1 + 1008u);
}

// A lost reply to the factory handshake repeats that handshake, so the test block is still written.
TEST(Session, FactoryHandshakeIsRepeatedAsItself) {
    // Reply 1 is the reply to the factory handshake.
    LinkHarness h({}, {.dropReply = 1});
    h.settings.TestDataMode = true;
    h.factory.Bytes.fill(0x42);
    h.UsePatternEncoder(18);
    ASSERT_TRUE(h.session.StartWrite());
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.result, true);
    EXPECT_EQ(h.CountRequests('V'), 2);
    // Byte 5 holds the factory record's value and the first stored write is at 0, so block 0 was
    // written after the repeated 'V' handshake.
    EXPECT_EQ(h.radio.memory[5], 0x42);
    EXPECT_EQ(h.radio.stats.storedWrites.front(), 0x0000);
}

TEST(Session, FactoryBlockTimeouts) {
    // The factory block read of a write times out: Retry restarts with the plain handshake,
    // skipping the test block.
    {
        // In a test-data write, reply 3 answers the read of block 0.
        LinkHarness h({}, {.dropReply = 3});
        h.settings.TestDataMode = true;
        h.UsePatternEncoder(17);
        h.prompt.answers = {Answer::Ok, Answer::Retry};
        ASSERT_TRUE(h.session.StartWrite());
        ASSERT_TRUE(h.Run());
        EXPECT_EQ(h.result, true);
        EXPECT_TRUE(Contains(h.Asked(), "T2003"));
        EXPECT_EQ(h.port.opens, 2);
        // There is only one 'V' handshake: the restart uses the plain one and skips block 0, so
        // the first write is at 0x100.
        EXPECT_EQ(h.CountRequests('V'), 1);
        EXPECT_EQ(h.BlockAddresses('W').front(), 0x100);
        EXPECT_TRUE(h.RadioMatchesImage());
    }
    // No acknowledge of the factory block write, or no factory block in a read: the session fails.
    struct { SessionMode mode; int reply; const char* text; } cases[] = {
        {SessionMode::Write, 4, "T2007"}, {SessionMode::Read, 3, "T2006"},
    };
    for (auto c : cases) {
        // In a write, reply 4 is the acknowledge of block 0's write; in a read, reply 3 carries
        // block 0. Either loss fails the session without a retry question.
        LinkHarness h({}, {.dropReply = c.reply});
        h.settings.TestDataMode = true;
        ASSERT_TRUE(c.mode == SessionMode::Read ? h.session.StartRead() : h.session.StartWrite());
        ASSERT_TRUE(h.Run());
        EXPECT_EQ(h.result, false);
        EXPECT_EQ(h.Asked().back(), c.text);
        EXPECT_FALSE(Contains(h.Asked(), "T2003"));
    }
}

// The line goes dead for 2 s in the middle of a transfer. Each of the user's Retries first
// waits for the line to be quiet, longer each time (0.3, 0.6, 1.2 s), so three Retries
// outlast the stall.
TEST(Session, RetriesRideOutAStall) {
    for (SessionMode mode : {SessionMode::Read, SessionMode::Write}) {
        SCOPED_TRACE(mode == SessionMode::Read ? "read" : "write");
        // The line goes dead from reply 500 for 2 s.
        LinkHarness h({}, {.stallAtReply = 500, .stallFor = 2.0});
        h.FillRadioMemory(41);
        h.UsePatternEncoder(42);
        std::vector<double> asked;
        int retries = 0;
        h.prompt.onAsk = [&](const std::string& text) {
            if (text != "T2003") return;
            // Records when each retry question appears, so the end request that follows can be
            // timed.
            asked.push_back(h.clock.now);
            // Retry up to three times, then Cancel; the test expects success within three.
            h.prompt.answers.push_back(++retries <= 3 ? Answer::Retry : Answer::Cancel);
        };
        h.prompt.answers = {Answer::Ok};
        ASSERT_TRUE(mode == SessionMode::Read ? h.session.StartRead() : h.session.StartWrite());
        ASSERT_TRUE(h.Run());
        EXPECT_EQ(h.result, true);
        EXPECT_TRUE(mode == SessionMode::Read ? h.ImageMatchesRadio() : h.RadioMatchesImage());
        EXPECT_LE(retries, 3);
        // After each Retry the end request waits out a quiet gap twice as long as the last.
        std::vector<double> ends;
        for (std::size_t i = 0; i < h.port.written.size(); ++i)
            if (h.port.written[i] == EndRequest()) ends.push_back(h.port.writeTimes[i]);
        ASSERT_GE(ends.size(), asked.size());
        // The i-th end follows its question by 0.3 s doubled i times: 0.3, 0.6, then 1.2.
        for (std::size_t i = 0; i < asked.size(); ++i) EXPECT_NEAR(ends[i] - asked[i], 0.3 * (1 << i), 1e-9) << i;
    }
}

// Bytes that keep coming after a Retry put the restart off, but not for ever.
TEST(Session, RestartWaitsForQuietButNotForEver) {
    LinkHarness h;
    h.FillRadioMemory(43);
    h.radio.PullCable();
    double retryAt = 0;
    h.prompt.onAsk = [&](const std::string& text) {
        if (text != "T2003") return;
        retryAt = h.clock.now;
        h.radio.PlugCable();
    };
    h.prompt.answers = {Answer::Ok, Answer::Retry};
    ASSERT_TRUE(h.session.StartRead());
    // Noise every 0.1 s from the Retry on, until the end request has gone out.
    ASSERT_TRUE(h.RunUntil([&] { return retryAt > 0; }));
    // Each pass either lets a timer deadline that falls before the next noise byte fire, or
    // advances 0.1 s and delivers one byte. This repeats until an end request goes out.
    while (h.CountRequests('E') == 0) {
        const double next = h.clock.now + 0.1;
        if (h.timer.deadline && *h.timer.deadline <= next + 1e-9) {
            ASSERT_TRUE(h.Step());
            continue;
        }
        h.clock.now = next;
        h.port.Deliver(Bytes{0x33});
    }
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.result, true);
    double end = 0;
    for (std::size_t i = 0; i < h.port.written.size() && end == 0; ++i)
        if (h.port.written[i] == EndRequest()) end = h.port.writeTimes[i];
    // Noise delays the end only up to kQuietGaps gaps of 0.3 s after the Retry.
    EXPECT_NEAR(end - retryAt, RadioSession::kQuietGaps * 0.3, 1e-9);
}

// One doubled byte of a block write makes the radio wait for a longer request; it drops the
// piece after a pause, and the block's next try goes through.
TEST(Session, ADoubledRequestByteCostsOneTry) {
    LinkHarness h;
    // The fault set below puts 7 + 1 + 8 * 22 + 2 = 186 bytes in front of the doubled one.
    h.UsePatternEncoder(44);
    // The address high byte of the write of block 0x0180 (the 9th): handshake 7 bytes,
    // identification 1, 22 bytes a block.
    h.line.SetFaults({.duplicatePcByte = 7 + 1 + 8 * 22 + 2});
    ASSERT_TRUE(h.session.StartWrite());
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.result, true);
    EXPECT_TRUE(h.RadioMatchesImage());
    // The radio discards one incomplete request; block 0x0180 is written twice and no retry
    // question is needed.
    EXPECT_EQ(h.radio.stats.partialsDropped, 1);
    const auto writes = h.BlockAddresses('W');
    EXPECT_EQ(std::count(writes.begin(), writes.end(), 0x0180), 2);
    EXPECT_FALSE(Contains(h.Asked(), "T2003"));
}

// A transfer of some blocks: only those, in the order given, with the progress over them.
TEST(Session, ABlockListMovesOnlyThoseBlocks) {
    const std::vector<std::uint16_t> blocks = {0x0100, 0x2000, 0x2010, 0x3FF0};
    for (SessionMode mode : {SessionMode::Read, SessionMode::Write}) {
        // Reply 4 is the first reply to 0x2000, the second block in the list.
        LinkHarness h({}, {.dropReply = 4});   // the reply to the second block, once
        h.FillRadioMemory(45);
        h.UsePatternEncoder(46);
        SessionOptions o;
        o.blocks = blocks;
        // The list replaces the full block range in both modes.
        h.session.SetOptions(o);
        ASSERT_TRUE(mode == SessionMode::Read ? h.session.StartRead() : h.session.StartWrite());
        ASSERT_TRUE(h.Run());
        EXPECT_EQ(h.result, true);
        const std::vector<int> want = {0x0100, 0x2000, 0x2000, 0x2010, 0x3FF0};
        EXPECT_EQ(h.BlockAddresses(mode == SessionMode::Read ? 'R' : 'W'), want);
        // Progress shows 0, 25, 50 and 75 as each of the four blocks starts; the repeat of 0x2000
        // adds no value.
        EXPECT_EQ(h.progress.values, (std::vector<int>{0, 25, 50, 75}));
        for (std::uint16_t b : blocks) {
            const auto img = h.image.bytes.begin() + b;
            EXPECT_TRUE(std::equal(img, img + 16, h.radio.memory.begin() + b)) << b;
        }
    }
}

// Why a session failed is kept as a value for the caller to word.
TEST(Session, TheFailureSaysWhereTheRadioStoppedAnswering) {
    // Silence after ten blocks, with Cancel at the retry question.
    LinkHarness h({}, {.silentAfterBlocks = 10});
    h.prompt.answers = {Answer::Ok, Answer::Cancel};
    ASSERT_TRUE(h.session.StartRead());
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.result, false);
    EXPECT_EQ(h.session.LastFailure().kind, SessionFailure::Kind::NoAnswer);
    // The failure records the block that went unanswered: 0x10 + 10 * 16 = 0xB0.
    EXPECT_EQ(h.session.LastFailure().address, 0x10 + 10 * 16);

    LinkHarness band(Band(0));
    ASSERT_TRUE(band.session.StartWrite());
    ASSERT_TRUE(band.Run());
    // A band refusal is recorded as Refused rather than NoAnswer.
    EXPECT_EQ(band.session.LastFailure().kind, SessionFailure::Kind::Refused);
}

TEST(Session, ChineseBuiltInTexts) {
    LinkHarness h(Band(0));
    // LanguageId 2 switches the write confirmation and the wrong-band message to their built-in
    // Chinese texts.
    h.settings.LanguageId = 2;
    h.session.StartWrite();
    h.Run();
    auto asked = h.Asked();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], "向对讲机写入数据。\r\n是否继续？");
    EXPECT_EQ(asked[1], "频段类型错误！");
}

}  // namespace
}  // namespace pq
