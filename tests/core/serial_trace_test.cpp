// The serial trace: a decorator around the port that records every byte each way, one
// exchange a line, without the session knowing.
#include <gtest/gtest.h>

#include <sstream>

#include "link/serial_trace.h"
#include "support/link_harness.h"

namespace pq {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string Hex(const Bytes& bytes) {
    std::string out;
    char buf[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", b);
        out += (out.empty() ? "" : " ") + std::string(buf);
    }
    return out;
}

// An identity read through the traced port; the radio drops its `drop`-th reply (0: none).
struct TracedRead {
    explicit TracedRead(int drop) {
        RadioFaults faults;
        faults.dropReply = drop;
        h.emplace(RadioIdentity{}, faults);
        traced.emplace(h->port, trace);
        session.emplace(SessionRecords{h->settings, h->flags, h->image, h->factory, h->identity},
                        SessionDevices{*traced, h->timer, h->prompt, h->progress}, test::TestLanguageText);
        ok = session->StartIdentityRead();
        while (ok && session->Busy() && h->Step()) {
        }
        ok = ok && session->LastResult().value_or(false);
    }
    std::optional<test::LinkHarness> h;
    SerialTrace trace;
    std::optional<TracingPort> traced;
    std::optional<RadioSession> session;
    bool ok = false;
};

TEST(SerialTrace, EveryRequestIsALineWithItsReplies) {
    TracedRead r(0);
    ASSERT_TRUE(r.ok);
    const auto lines = Lines(r.trace.Text());
    std::vector<std::string> exchanges;
    for (const auto& l : lines)
        if (l.find("  > ") != std::string::npos) exchanges.push_back(l);
    // Each request the port sent, in order, as hex and ASCII, with a reply after it.
    ASSERT_EQ(exchanges.size(), r.h->port.written.size());
    for (std::size_t i = 0; i < exchanges.size(); ++i) {
        EXPECT_NE(exchanges[i].find("> " + Hex(r.h->port.written[i]) + "  |"), std::string::npos) << exchanges[i];
        EXPECT_NE(exchanges[i].find("  < +"), std::string::npos) << exchanges[i];
    }
    // The block reads: 'R', the address, the length; the ASCII column shows the letter.
    EXPECT_NE(exchanges[2].find("> 52 00 10 10  |R...|"), std::string::npos) << exchanges[2];
    EXPECT_NE(lines.front().find("# serial trace, started "), std::string::npos);
    EXPECT_NE(lines[1].find(" opened"), std::string::npos) << lines[1];
    EXPECT_NE(lines.back().find("port closed"), std::string::npos) << lines.back();
}

TEST(SerialTrace, ATraceChangesNothingTheSessionSeesAndShowsALostReply) {
    // The same read with the trace and without: the same requests in the same order.
    test::LinkHarness plain;
    ASSERT_TRUE(plain.session.StartIdentityRead());
    ASSERT_TRUE(plain.Run());
    TracedRead traced(0);
    EXPECT_EQ(traced.h->port.written, plain.port.written);

    // A reply that never came leaves its request alone on its line, the retry on the next.
    TracedRead lost(5);
    ASSERT_TRUE(lost.ok);
    const auto lines = Lines(lost.trace.Text());
    std::size_t unanswered = 0;
    for (const auto& l : lines)
        if (l.find("  > ") != std::string::npos && l.find("  < +") == std::string::npos) ++unanswered;
    EXPECT_EQ(unanswered, 1u);
}

TEST(SerialTrace, KeepsTheNewestTrafficWithinItsLimit) {
    SerialTrace trace(64);
    for (int i = 0; i < 100; ++i) trace.Record(SerialTrace::Kind::Sent, Bytes(16, static_cast<std::uint8_t>(i)));
    const std::string text = trace.Text();
    EXPECT_NE(text.find(Hex(Bytes(16, 99))), std::string::npos);
    EXPECT_EQ(text.find(Hex(Bytes(16, 50))), std::string::npos);
    EXPECT_LE(Lines(text).size(), 6u);
}

}  // namespace
}  // namespace pq
