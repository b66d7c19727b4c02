#pragma once
// The radio's side of the programming protocol over a 16 KiB memory, with the cable's echo,
// a configurable identity and injectable faults. Used in process (tests, demo) and behind a
// pseudo-terminal (tools/virtual_radio).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "image/radio_image.h"
#include "link/packets.h"

namespace pq {

struct RadioIdentity {
    std::string model = kAcceptedModel;   // up to 7 bytes, padded with 0xFF
    std::uint8_t bandCode = 1;
    std::string version = "V100";         // up to 4 bytes, padded with 0xFF
    std::uint8_t features = 0;            // bit 7 5-Tone, 6 2-Tone, 5 DTMF, 4 fourth
    std::uint8_t status = 0;              // bit 0 killed, bit 1 stunned
};

// Replies are counted from 1 over the radio's life (see ResetCounters); 0 switches a fault off.
struct RadioFaults {
    int dropReply = 0;            // the n-th reply is never sent (the echo still comes back)
    int corruptChecksum = 0;      // the n-th block read reply carries a wrong checksum
    int splitPieces = 1;          // every reply goes out in this many pieces...
    double splitGap = 0;          // ...this many seconds apart
    int sendAgain = 0;            // every block write is answered 0x0A this many times first
    int lateReply = 0;            // the n-th reply comes...
    double lateBy = 0;            // ...this many seconds late
    int ackWithoutStore = 0;      // the n-th block write is acknowledged but not stored
    int silentAfterBlocks = 0;    // after answering this many block requests the cable is pulled
    int strayAck = 0;             // a stray 0x06 goes out just before the n-th reply
    int muteEvery = 0;            // replies k*n to k*n+muteFor-1 (k >= 1) are never sent...
    int muteFor = 3;              // ...so one request goes unanswered this many times
    // The n-th block read reply loses a data byte and repeats a later one of the same value:
    // length, address, checksum and the closing acknowledge all still pass, the data is
    // shifted. A reply whose data allows no such shift passes the fault on to the next.
    int shiftReply = 0;
    int stallAtReply = 0;         // the n-th reply is lost and the line goes dead...
    double stallFor = 0;          // ...for this many seconds (nothing passes either way)
};

class VirtualRadio {
public:
    static constexpr std::size_t kMemorySize = 0x4000;

    struct Piece {
        double delay;   // seconds after the previous piece (the first: after the request)
        Bytes bytes;
    };
    struct Output {
        bool echo = false;          // the cable returned the byte
        std::vector<Piece> reply;   // set when the byte completed a request
    };
    struct Stats {
        int replies = 0, blockReads = 0, blockWrites = 0, sendAgains = 0;
        int handshakes = 0, factoryHandshakes = 0, identifications = 0, ends = 0;
        int partialsDropped = 0, shiftedReplies = 0;
        std::vector<std::uint16_t> storedWrites;   // addresses, in order
    };

    // A radio drops a request cut short: bytes that follow the last one after more than this
    // start afresh, so one lost or doubled byte costs one request, not the whole session.
    static constexpr double kRequestGapSeconds = 0.05;

    explicit VirtualRadio(RadioIdentity identity = {}, RadioFaults faults = {});

    // One byte from the PC, arriving at `now` (seconds on any steady clock).
    Output Receive(std::uint8_t byte, double now);

    std::array<std::uint8_t, kMemorySize> memory{};
    RadioIdentity identity;
    RadioFaults faults;
    Stats stats;

    bool CablePulled() const { return cablePulled_; }
    void PullCable();
    void PlugCable() { cablePulled_ = false; }
    void ResetCounters();

private:
    std::optional<Bytes> Handle(bool& consumed);
    std::vector<Piece> Deliver(Bytes reply, double now);

    Bytes input_;
    double lastByteAt_ = 0;
    double deadUntil_ = -1;
    bool programming_ = false;
    bool factory_ = false;
    bool cablePulled_ = false;
    int againsGiven_ = 0;
    int blocksAnswered_ = 0;
    int blockReadReplies_ = 0;
    int acceptedWrites_ = 0;
    bool shiftDone_ = false;
};

// Faults of the line itself, byte by byte, in both directions. Random ones follow `seed`.
struct LineFaults {
    unsigned seed = 1;
    double dropRate = 0;              // each byte is lost with this chance...
    double duplicateRate = 0;         // ...or arrives twice with this one
    std::uint64_t duplicatePcByte = 0;   // the PC's n-th byte (from 1) reaches the radio twice
};

// Timing of the line between the PC and a virtual radio. At zero seconds per byte everything
// arrives at once; otherwise each byte takes its time on the line (10 bits at 9600 baud is
// 1/960 s), the echo returning while the request is still being sent and the reply after it.
class RadioLine {
public:
    static constexpr double kSecondsPerByteAt9600 = 10.0 / 9600.0;

    explicit RadioLine(VirtualRadio& radio, double secondsPerByte = 0) : radio_(radio), perByte_(secondsPerByte) {}

    // Set before the first byte.
    void SetFaults(const LineFaults& faults) {
        faults_ = faults;
        rng_.seed(faults.seed);
    }

    // Bytes the PC sent at `now` (seconds on any steady clock).
    void FromPc(double now, ByteSpan bytes);
    std::optional<double> NextDue() const;
    std::size_t PendingBytes() const { return due_.size(); }
    // Everything due at or before `now`, in order.
    Bytes TakeDue(double now);
    void Clear() { due_.clear(); }

    // What went over the line: requests and replies; echoes overlap the requests.
    std::uint64_t requestBytes = 0;
    std::uint64_t replyBytes = 0;
    double WireSeconds() const { return double(requestBytes + replyBytes) * kSecondsPerByteAt9600; }
    std::uint64_t bytesDropped = 0, bytesDuplicated = 0;

private:
    // How many times a byte arrives: 0 lost, 1, or 2 doubled.
    int Copies(bool fromPc);

    VirtualRadio& radio_;
    double perByte_;
    LineFaults faults_;
    std::mt19937 rng_{1};
    std::uint64_t pcBytes_ = 0;
    double txFree_ = 0;      // when the PC's last byte has fully reached the radio
    double replyFree_ = 0;   // when the radio's last reply byte has gone out
    std::uint64_t seq_ = 0;
    std::map<std::pair<double, std::uint64_t>, std::uint8_t> due_;
};

}  // namespace pq
