#pragma once
// The packets that move the radio image over the programming cable: requests the PC sends
// and the checks of the radio's replies.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "image/radio_image.h"

namespace pq {

// ---- Transfers ----

inline constexpr std::uint8_t kBlockLength = 16;   // both the read and the write block length

struct TransferRange {
    std::uint16_t firstBlock, lastBlock;
    constexpr int Blocks() const { return (lastBlock - firstBlock) / kBlockLength + 1; }
};
inline constexpr TransferRange kReadTransfer{0x0010, 0x3FF0};
inline constexpr TransferRange kWriteTransfer{0x0100, 0x3FF0};
inline constexpr TransferRange kIdentityTransfer{0x0010, 0x00F0};
inline constexpr TransferRange kFactoryTransfer{0x0000, 0x0000};

// ---- Requests (PC to radio) ----

Bytes HandshakeRequest();          // "PROGRAM"
Bytes FactoryHandshakeRequest();   // "VXTUNER"
Bytes IdentificationRequest();     // 0x02
Bytes EndRequest();                // "END"
Bytes BlockReadRequest(std::uint16_t address, std::uint8_t length);
// 'W', address, length, data, checksum, 0x06.
Bytes BlockWriteRequest(std::uint16_t address, ByteSpan data);
Bytes BlockWriteRequest(const RadioImage& image, std::uint16_t address, std::uint8_t length);

// Low byte of the sum of address high, address low, length and every data byte.
std::uint8_t BlockChecksum(std::uint16_t address, std::uint8_t length, ByteSpan data);

// ---- Replies (radio to PC, after the echo of the request) ----

inline constexpr std::size_t kHandshakeReplyLength = 3;
inline constexpr std::size_t kIdentificationReplyLength = 16;
inline constexpr std::size_t kAcknowledgeReplyLength = 1;
constexpr std::size_t BlockReadReplyLength(std::size_t length) { return length + 6; }

inline constexpr std::uint8_t kAcknowledge = 0x06;
inline constexpr std::uint8_t kSendAgain = 0x0A;

// True when the chunk starts with the echo of `request`. A chunk that does not answers an
// earlier request (a late or stray reply) or is noise, and is no reply to this one.
bool StartsWithEcho(ByteSpan chunk, ByteSpan request);

// Each takes the whole received chunk and the echo length of the request it answers.
bool IsHandshakeReply(ByteSpan chunk, std::size_t echoLength);
bool IsAcknowledge(ByteSpan chunk, std::size_t echoLength);
bool IsSendAgain(ByteSpan chunk, std::size_t echoLength);

inline constexpr const char* kAcceptedModel = "WD-357";

struct IdentificationData {
    std::string RadioModelText;      // raw bytes, up to 7
    std::int16_t RadioBandIndex = 0;
    std::string RadioBandName;
    std::string RadioVersionText;    // raw bytes, up to 4
    bool FiveTone = false, TwoTone = false, Dtmf = false, Feature4 = false;
    bool RadioKilled = false;
    bool RadioStunned = false;
};

// Fills `id` and returns true only for a well-formed identification reply.
bool ParseIdentificationReply(ByteSpan chunk, std::size_t echoLength, IdentificationData& id);

// The data bytes of a block read reply for `address`, or nullopt when the chunk fails a check.
// Without `length` the length byte is not compared (the factory block reply).
std::optional<ByteSpan> CheckBlockReadReply(ByteSpan chunk, std::size_t echoLength, std::uint16_t address,
                                            std::optional<std::uint8_t> length);
// Checks a read reply and stores its data at `address`; a rejected chunk changes nothing.
bool AcceptBlockReadReply(ByteSpan chunk, std::size_t echoLength, std::uint16_t address, std::uint8_t length,
                          RadioImage& image);

}  // namespace pq
