/*
 * Simulates the radio's end of the programming protocol and the timed serial line between it and
 * the PC. VirtualRadio::Receive buffers each byte and lets Handle recognise a complete handshake,
 * identification, end, block read or block write. Deliver applies reply faults to the result and
 * splits it into delayed pieces. RadioLine::FromPc feeds PC bytes to the radio with per-byte
 * timing and line faults, and queues echoes and replies in a time-ordered map that NextDue and
 * TakeDue drain.
 */
#include "link/virtual_radio.h"

#include <algorithm>
#include <cstring>

namespace pq {

namespace {
constexpr char kProgram[] = "PROGRAM";
constexpr char kTuner[] = "VXTUNER";
constexpr char kEnd[] = "END";

// -1: cannot match, 0: a prefix so far, 1: complete.
int MatchWord(const Bytes& in, const char* word) {
    const std::size_t n = std::strlen(word);
    for (std::size_t i = 0; i < in.size() && i < n; ++i)
        if (in[i] != static_cast<std::uint8_t>(word[i])) return -1;
    return in.size() >= n ? 1 : 0;
}

// Loses data byte i and repeats byte j later, where both hold the same value and something
// else stands between them: the sum and the length stay, the bytes between move by one.
bool ShiftData(std::uint8_t* d, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        bool between = false;
        for (std::size_t j = i + 1; j < n; ++j) {
            if (d[j] != d[i]) {
                between = true;
            } else if (between) {
                // Rotating d[i..j] left moves d[i] to j, so 5 7 5 becomes 7 5 5; the sum stays the
                // same because d[i] equals d[j].
                std::rotate(d + i, d + i + 1, d + j + 1);
                return true;
            }
        }
    }
    return false;
}
}  // namespace

VirtualRadio::VirtualRadio(RadioIdentity id, RadioFaults f) : identity(std::move(id)), faults(f) {}

void VirtualRadio::PullCable() {
    cablePulled_ = true;
    input_.clear();
}

void VirtualRadio::ResetCounters() {
    stats = {};
    againsGiven_ = 0;
    blocksAnswered_ = 0;
    blockReadReplies_ = 0;
    acceptedWrites_ = 0;
    shiftDone_ = false;
}

VirtualRadio::Output VirtualRadio::Receive(std::uint8_t byte, double now) {
    Output out;
    // While the cable is out or the line is stalled, a byte gets neither an echo nor a reply.
    if (cablePulled_ || now < deadUntil_) return out;
    out.echo = true;
    // A gap longer than kRequestGapSeconds since the previous byte discards the unfinished request
    // before the new byte is added.
    if (!input_.empty() && now - lastByteAt_ > kRequestGapSeconds) {
        input_.clear();
        ++stats.partialsDropped;
    }
    lastByteAt_ = now;
    input_.push_back(byte);
    // Resynchronise on anything that starts no request.
    while (!input_.empty()) {
        bool consumed = false;
        auto reply = Handle(consumed);
        if (reply) {
            out.reply = Deliver(std::move(*reply), now);
            // The count includes the request just answered, so with silentAfterBlocks 3 the third
            // block reply still goes out before the cable is pulled.
            if (faults.silentAfterBlocks > 0 && blocksAnswered_ >= faults.silentAfterBlocks) PullCable();
            break;
        }
        if (!consumed) break;
    }
    return out;
}

// Looks at the input; returns a reply when a whole request has come. `consumed` tells that bytes
// were taken without a reply (unknown or ignored), so the caller looks again.
std::optional<Bytes> VirtualRadio::Handle(bool& consumed) {
    auto take = [this, &consumed](std::size_t n) {
        input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(n));
        consumed = true;
    };
    const std::uint8_t first = input_[0];
    switch (first) {
        case 'P':
        case 'V': {
            const int m = MatchWord(input_, first == 'P' ? kProgram : kTuner);
            if (m < 0) { take(1); return std::nullopt; }
            if (m == 0) return std::nullopt;
            take(7);
            programming_ = true;
            factory_ = first == 'V';
            ++(factory_ ? stats.factoryHandshakes : stats.handshakes);
            return Bytes{0x56, 0x4E, kAcknowledge};
        }
        case 'E': {
            const int m = MatchWord(input_, kEnd);
            if (m < 0) { take(1); return std::nullopt; }
            if (m == 0) return std::nullopt;
            take(3);
            programming_ = false;
            factory_ = false;
            ++stats.ends;
            return Bytes{kAcknowledge};
        }
        case 0x02: {
            take(1);
            if (!programming_) return std::nullopt;
            ++stats.identifications;
            // The 16-byte reply carries the model in bytes 1-7, the band code at 8, the version in
            // 9-12, then features, status and a closing acknowledge; unused model and version
            // bytes stay 0xFF.
            Bytes r(16, 0xFF);
            r[0] = 0x49;
            std::copy_n(identity.model.begin(), std::min<std::size_t>(identity.model.size(), 7), r.begin() + 1);
            r[8] = identity.bandCode;
            std::copy_n(identity.version.begin(), std::min<std::size_t>(identity.version.size(), 4), r.begin() + 9);
            r[13] = identity.features;
            r[14] = identity.status;
            r[15] = kAcknowledge;
            return r;
        }
        case 'R': {
            if (input_.size() < 4) return std::nullopt;
            const std::uint16_t addr = static_cast<std::uint16_t>(input_[1] << 8 | input_[2]);
            const std::uint8_t len = input_[3];
            take(4);
            // The header is taken even when refused, so a read past memory, such as address 0x3FF0
            // with length 0x20, leaves no reply.
            if (!programming_ || addr + len > kMemorySize) return std::nullopt;
            ++stats.blockReads;
            ++blocksAnswered_;
            Bytes r(BlockReadReplyLength(len));
            r[0] = 0x57;
            r[1] = static_cast<std::uint8_t>(addr >> 8);
            r[2] = static_cast<std::uint8_t>(addr & 0xFF);
            r[3] = len;
            std::copy_n(memory.begin() + addr, len, r.begin() + 4);
            std::uint8_t sum = BlockChecksum(addr, len, ByteSpan(memory).subspan(addr, len));
            const int replyNo = ++blockReadReplies_;
            // Only the reply numbered corruptChecksum gets its sum raised by one; its data stays
            // correct.
            if (faults.corruptChecksum > 0 && replyNo == faults.corruptChecksum) ++sum;
            if (faults.shiftReply > 0 && replyNo >= faults.shiftReply && !shiftDone_ && ShiftData(&r[4], len)) {
                shiftDone_ = true;
                ++stats.shiftedReplies;
            }
            r[4 + len] = sum;
            r[5 + len] = kAcknowledge;
            return r;
        }
        case 'W': {
            if (input_.size() < 4) return std::nullopt;
            const std::size_t len = input_[3];
            // A write is 4 header bytes, len data bytes, a checksum and an acknowledge, so 0x10
            // data bytes need 22 in all.
            if (input_.size() < len + 6) return std::nullopt;
            const std::uint16_t addr = static_cast<std::uint16_t>(input_[1] << 8 | input_[2]);
            const Bytes data(input_.begin() + 4, input_.begin() + 4 + static_cast<std::ptrdiff_t>(len));
            const bool intact = input_[4 + len] == BlockChecksum(addr, static_cast<std::uint8_t>(len), data) &&
                                input_[5 + len] == kAcknowledge && addr + len <= kMemorySize;
            take(len + 6);
            if (!programming_) return std::nullopt;
            ++stats.blockWrites;
            // A damaged request, or any of the first sendAgain tries, gets kSendAgain; the counter
            // resets after each accepted write, so every block is refused that many times.
            if (!intact || againsGiven_ < faults.sendAgain) {
                ++againsGiven_;
                ++stats.sendAgains;
                return Bytes{kSendAgain};
            }
            againsGiven_ = 0;
            ++blocksAnswered_;
            // acceptedWrites_ advances only while the fault is set; the matching write is
            // acknowledged but leaves memory and storedWrites unchanged.
            if (!(faults.ackWithoutStore > 0 && ++acceptedWrites_ == faults.ackWithoutStore)) {
                std::copy(data.begin(), data.end(), memory.begin() + addr);
                stats.storedWrites.push_back(addr);
            }
            return Bytes{kAcknowledge};
        }
        default:
            take(1);
            return std::nullopt;
    }
}

std::vector<VirtualRadio::Piece> VirtualRadio::Deliver(Bytes reply, double now) {
    const int n = ++stats.replies;
    if (faults.dropReply == n) return {};
    if (faults.stallAtReply == n) {
        // Anything still buffered is discarded too, so the stall starts with empty input.
        deadUntil_ = now + faults.stallFor;
        input_.clear();
        return {};
    }
    // With muteEvery 5 and muteFor 3, replies 5, 6, 7, 10, 11, 12 and so on are withheld.
    if (faults.muteEvery > 0 && n >= faults.muteEvery && n % faults.muteEvery < faults.muteFor) return {};
    std::vector<Piece> pieces;
    // The piece count is at least 1 and at most the reply length, so no piece is empty.
    const std::size_t count = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(1, faults.splitPieces)), 1, reply.size());
    std::size_t from = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Cut points come from integer division: a 3-byte reply in 2 pieces gives 1 byte, then 2.
        const std::size_t to = reply.size() * (i + 1) / count;
        pieces.push_back({i == 0 ? 0.0 : faults.splitGap, Bytes(reply.begin() + from, reply.begin() + to)});
        from = to;
    }
    if (faults.lateReply == n) pieces.front().delay += faults.lateBy;
    if (faults.strayAck == n) pieces.insert(pieces.begin(), Piece{0, Bytes{kAcknowledge}});
    return pieces;
}

int RadioLine::Copies(bool fromPc) {
    int copies = 1;
    // The PC's first byte is number 1; the random draw below can still drop a byte that
    // duplicatePcByte doubled.
    if (fromPc && ++pcBytes_ == faults_.duplicatePcByte) copies = 2;
    if (faults_.dropRate > 0 || faults_.duplicateRate > 0) {
        // One draw decides both faults, so rates of 0.1 and 0.05 give 10% of bytes lost and 5%
        // doubled.
        const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
        if (r < faults_.dropRate)
            copies = 0;
        else if (r < faults_.dropRate + faults_.duplicateRate)
            copies = 2;
    }
    if (copies == 0) ++bytesDropped;
    if (copies == 2) ++bytesDuplicated;
    return copies;
}

void RadioLine::FromPc(double now, ByteSpan bytes) {
    for (std::uint8_t b : bytes) {
        for (int copy = Copies(true); copy > 0; --copy) {
            // Each byte arrives perByte_ after the later of now and the previous byte's arrival;
            // at perByte_ 0 everything lands at now.
            const double arrived = std::max(now, txFree_) + perByte_;
            txFree_ = arrived;
            ++requestBytes;
            auto out = radio_.Receive(b, arrived);
            if (out.echo) due_.emplace(std::make_pair(arrived, seq_++), b);
            double t = arrived;
            // Reply timing starts from the completing byte's arrival and waits on replyFree_, so
            // reply bytes never overlap one another; the sequence number keeps ties in order.
            for (const auto& piece : out.reply) {
                t += piece.delay;
                for (std::uint8_t r : piece.bytes) {
                    for (int rc = Copies(false); rc > 0; --rc) {
                        t = std::max(t, replyFree_) + perByte_;
                        replyFree_ = t;
                        due_.emplace(std::make_pair(t, seq_++), r);
                        ++replyBytes;
                    }
                }
            }
        }
    }
}

std::optional<double> RadioLine::NextDue() const {
    if (due_.empty()) return std::nullopt;
    return due_.begin()->first.first;
}

Bytes RadioLine::TakeDue(double now) {
    Bytes out;
    // Entries due exactly at now are included; the map's key orders them by time first, then by
    // sequence.
    while (!due_.empty() && due_.begin()->first.first <= now) {
        out.push_back(due_.begin()->second);
        due_.erase(due_.begin());
    }
    return out;
}

}  // namespace pq
