#pragma once
// The PC's mirror of the radio's 16 KiB memory, its address map, and the packets that
// move it over the programming cable.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "model/bytes.h"

namespace pq {

using ByteSpan = std::span<const std::uint8_t>;

struct RadioImage {
    static constexpr std::size_t kSize = 0x4000;
    std::array<std::uint8_t, kSize> bytes{};

    // Contents before every session; the factory block (0x0000-0x000F) is left alone.
    void Reset();

    std::uint8_t& operator[](std::size_t addr) { return bytes.at(addr); }
    std::uint8_t operator[](std::size_t addr) const { return bytes.at(addr); }
    std::span<std::uint8_t> Range(std::size_t addr, std::size_t len) {
        return std::span<std::uint8_t>(bytes).subspan(addr, len);
    }
    std::span<const std::uint8_t> Range(std::size_t addr, std::size_t len) const {
        return std::span<const std::uint8_t>(bytes).subspan(addr, len);
    }

    // Entry bitmaps: entry n (from 0) is bit n%8 of byte base+n/8; a 0 bit means present.
    bool EntryPresent(std::size_t base, int n) const { return ((*this)[base + n / 8] >> (n % 8) & 1) == 0; }
    void MarkPresent(std::size_t base, int n) { (*this)[base + n / 8] &= static_cast<std::uint8_t>(~(1u << (n % 8))); }
};

// ---- Address map (inclusive ranges) ----

struct MemoryRegion {
    std::uint16_t first, last;
    bool written;          // sent to the radio by a write session
    const char* contents;
};

namespace radio_map {
inline constexpr std::uint16_t kFactoryBlock = 0x0000;          // 16 bytes, never through the image
inline constexpr std::uint16_t kIdentity = 0x0010;              // to 0x00FF, read-only
inline constexpr std::uint16_t kChannelInUseBitmap = 0x0100;
inline constexpr std::uint16_t kChannelScanBitmap = 0x0120;
inline constexpr std::uint16_t kFunctionOptions = 0x0220;
inline constexpr std::uint16_t kVfoChannel = 0x02C0;
inline constexpr std::uint16_t kDtmfSettings = 0x02E0;          // and 0x0340-0x035C
inline constexpr std::uint16_t kDtmfSettings2 = 0x0340;
inline constexpr std::uint16_t kTwoToneSettings = 0x0300;
inline constexpr std::uint16_t kFiveToneSettings = 0x0320;      // and 0x0360-0x037F
inline constexpr std::uint16_t kFiveToneSettings2 = 0x0360;
inline constexpr std::uint16_t kTwoToneBitmap = 0x0380;
inline constexpr std::uint16_t kFiveToneBitmap = 0x0390;
inline constexpr std::uint16_t kAlertSettings = 0x03A0;
inline constexpr std::uint16_t kScanSettings = 0x03B0;
inline constexpr std::uint16_t kPowerOnText = 0x03E0;
inline constexpr std::uint16_t kFmBitmap = 0x03F0;
inline constexpr std::uint16_t kDtmfMemories = 0x0400;
inline constexpr std::uint16_t kFiveToneDecodeEntries = 0x0500;
inline constexpr std::uint16_t kChannelPttIds = 0x0600;
inline constexpr std::uint16_t kTwoToneEntries = 0x0B00;
inline constexpr std::uint16_t kFiveToneEntries = 0x0D00;
inline constexpr std::uint16_t kCommBookCodes = 0x1980;
inline constexpr std::uint16_t kCommBookNames = 0x1C00;
inline constexpr std::uint16_t kChannels = 0x2000;
inline constexpr std::uint16_t kFmVfo = 0x3900;
inline constexpr std::uint16_t kFmEntries = 0x3910;
}  // namespace radio_map

// Every region that has an owner, in address order.
std::span<const MemoryRegion> AddressMap();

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
