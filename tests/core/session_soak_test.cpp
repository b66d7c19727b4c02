/*
 * Runs a thousand randomly faulted sessions through LinkHarness and checks that each one ends with
 * a result: either a byte-exact transfer or the failure text for its mode. Each iteration picks a
 * mode, one fault kind with random parameters, fresh radio-memory and encoder seeds, and a random
 * Retry or Cancel policy, then drives the session with Run. Reads and identity reads must send no
 * write request and leave radio memory unchanged. In every mode, stored writes may land only at
 * address 0 or at 0x100 and above. The final totals require mostly successes, but at least one
 * failure and one retry.
 */
#include <gtest/gtest.h>

#include <random>

#include "support/link_harness.h"

namespace pq {
namespace {

using test::LinkHarness;

// Many sessions, each against a radio with one random fault and a user who answers Retry or
// Cancel at random: every session must end, and a success must carry exactly the right bytes.
TEST(SessionSoak, EverySessionEndsExactOrReportsFailure) {
    // A fixed seed draws the same sessions on every run, so a failure named by SCOPED_TRACE can be
    // replayed.
    std::mt19937 rng(20240105);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int successes = 0, failures = 0, retries = 0;
    const int kSessions = 1000;
    for (int i = 0; i < kSessions; ++i) {
        const int modeNo = pick(1, 3);
        const auto mode = static_cast<SessionMode>(modeNo);
        // Replies per mode: a read has handshake, identification, 1023 blocks and end (1026); a
        // write has 1008 blocks (1011); an identity read has 15 blocks (18). Dropped and late
        // replies are drawn from this range so they fall on an exchange that actually happens.
        const int replies = mode == SessionMode::Read ? 1026 : mode == SessionMode::Write ? 1011 : 18;
        RadioFaults f;
        // Kind 0 leaves the radio without a fault, about one session in seven.
        const int kind = pick(0, 6);
        switch (kind) {
            case 1: f.dropReply = pick(1, replies); break;
            case 2: f.corruptChecksum = pick(1, 1023); break;
            case 3: f.splitPieces = pick(2, 30); f.splitGap = real(0, 0.02); break;
            case 4: f.sendAgain = pick(1, 4); break;
            case 5: f.lateReply = pick(1, replies); f.lateBy = real(0.05, 0.9); break;
            case 6: f.silentAfterBlocks = pick(1, 1000); break;
            default: break;
        }
        SCOPED_TRACE("session " + std::to_string(i) + " mode " + std::to_string(modeNo) + " fault " + std::to_string(kind));
        LinkHarness h({}, f);
        // Seeding from the session number gives every session different radio and image contents,
        // so a block copied to the wrong place shows as a mismatch.
        h.FillRadioMemory(1000 + i);
        h.UsePatternEncoder(2000 + i);
        // About one session in four runs in test-data mode, which adds the block at address 0 to
        // the transfer.
        h.settings.TestDataMode = pick(0, 3) == 0;
        // Only the T2003 question, the one offering Retry or Cancel, is answered here. Retry is
        // chosen three times in four, and it also clears the silence fault and plugs the cable
        // back so the restart can reach the radio.
        h.prompt.onAsk = [&](const std::string& text) {
            if (text != "T2003") return;
            const bool retry = pick(0, 3) != 0;
            h.prompt.answers.push_back(retry ? Answer::Retry : Answer::Cancel);
            if (retry) {
                ++retries;
                h.radio.faults.silentAfterBlocks = 0;
                h.radio.PlugCable();
            }
        };
        // Snapshot for the later check that non-write sessions leave the radio untouched.
        const auto radioBefore = h.radio.memory;
        const bool started = mode == SessionMode::Read    ? h.session.StartRead()
                             : mode == SessionMode::Write ? h.session.StartWrite()
                                                          : h.session.StartIdentityRead();
        ASSERT_TRUE(started);
        // ASSERT rather than EXPECT: a session that stalls has no result worth inspecting.
        ASSERT_TRUE(h.Run(600)) << "stalled";
        ASSERT_TRUE(h.result.has_value());
        if (*h.result) {
            ++successes;
            if (mode == SessionMode::Read) {
                EXPECT_TRUE(h.ImageMatchesRadio());
            } else if (mode == SessionMode::Write) {
                EXPECT_TRUE(h.RadioMatchesImage());
            } else {
                // An identity read fills only 0x10 up to 0x100 of the image, so only that range is
                // compared.
                EXPECT_TRUE(std::equal(h.image.bytes.begin() + 0x10, h.image.bytes.begin() + 0x100,
                                       h.radio.memory.begin() + 0x10));
            }
        } else {
            ++failures;
            // A failed session must end on its mode's failure text, after any retry questions.
            const char* text = mode == SessionMode::Read ? "T2006" : mode == SessionMode::Write ? "T2007" : "T2008";
            EXPECT_EQ(h.Asked().back(), text);
        }
        if (mode != SessionMode::Write) {
            EXPECT_EQ(h.CountRequests('W'), 0);
            EXPECT_EQ(h.radio.memory, radioBefore);
        }
        // Only the factory block and the configuration are ever written; the identity never.
        for (auto addr : h.radio.stats.storedWrites) EXPECT_TRUE(addr == 0 || addr >= 0x100) << addr;
    }
    // Most faults are recoverable, so most sessions must succeed; requiring at least one failure
    // and one retry proves the random Cancel and Retry paths were actually taken.
    EXPECT_GT(successes, kSessions * 3 / 4);
    EXPECT_GT(failures, 0);
    EXPECT_GT(retries, 0);
    std::printf("soak: %d sessions, %d succeeded, %d failed, %d retries\n", kSessions, successes, failures, retries);
}

}  // namespace
}  // namespace pq
