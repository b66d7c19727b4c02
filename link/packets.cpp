/*
 * Builds the radio link's requests and checks its replies. Each reply chunk starts with the
 * request's echo, whose length callers pass, and ReplyOf demands the exact reply length after it.
 * Block reads and writes carry a big-endian address, a one-byte length and a checksum over
 * address, length and data. AcceptBlockReadReply copies a checked block into the radio image.
 */
#include "link/packets.h"

#include <algorithm>

#include "base/band.h"

namespace pq {

namespace {

Bytes Ascii(const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); }

// The chunk holds exactly the echo and a reply of `length` bytes.
std::optional<ByteSpan> ReplyOf(ByteSpan chunk, std::size_t echoLength, std::size_t length) {
    // Any byte too many or too few rejects the chunk: echo 4 and reply 1 need exactly 5 bytes.
    if (chunk.size() != echoLength + length) return std::nullopt;
    return chunk.subspan(echoLength);
}

}  // namespace

Bytes HandshakeRequest() { return Ascii("PROGRAM"); }
Bytes FactoryHandshakeRequest() { return Ascii("VXTUNER"); }
Bytes IdentificationRequest() { return {0x02}; }
Bytes EndRequest() { return Ascii("END"); }

Bytes BlockReadRequest(std::uint16_t address, std::uint8_t length) {
    // e.g. address 0x1234, length 16 gives 52 12 34 10.
    return {0x52, static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address & 0xFF), length};
}

std::uint8_t BlockChecksum(std::uint16_t address, std::uint8_t length, ByteSpan data) {
    // Only the low byte is kept: address 0x0100, length 2 and data FF 01 sum to 1+0+2+255+1=259,
    // giving 0x03.
    unsigned sum = (address >> 8) + (address & 0xFF) + length;
    for (auto b : data) sum += b;
    return static_cast<std::uint8_t>(sum & 0xFF);
}

Bytes BlockWriteRequest(std::uint16_t address, ByteSpan data) {
    // The length field holds only the low byte of the data size.
    const auto length = static_cast<std::uint8_t>(data.size());
    Bytes r(data.size() + 6);
    r[0] = 0x57;
    r[1] = static_cast<std::uint8_t>(address >> 8);
    r[2] = static_cast<std::uint8_t>(address & 0xFF);
    r[3] = length;
    std::copy(data.begin(), data.end(), r.begin() + 4);
    // Cut back to header and data before the checksum and acknowledge are appended, ending 6 bytes
    // longer than the data.
    r.resize(4 + data.size());
    r.push_back(BlockChecksum(address, length, data));
    r.push_back(kAcknowledge);
    return r;
}

Bytes BlockWriteRequest(const RadioImage& image, std::uint16_t address, std::uint8_t length) {
    return BlockWriteRequest(address, image.Range(address, length));
}

bool StartsWithEcho(ByteSpan chunk, ByteSpan request) {
    return chunk.size() >= request.size() && std::equal(request.begin(), request.end(), chunk.begin());
}

bool IsHandshakeReply(ByteSpan chunk, std::size_t echoLength) {
    auto r = ReplyOf(chunk, echoLength, kHandshakeReplyLength);
    return r && (*r)[0] == 0x56 && (*r)[1] == 0x4E && (*r)[2] == kAcknowledge;
}

bool IsAcknowledge(ByteSpan chunk, std::size_t echoLength) {
    auto r = ReplyOf(chunk, echoLength, kAcknowledgeReplyLength);
    return r && (*r)[0] == kAcknowledge;
}

bool IsSendAgain(ByteSpan chunk, std::size_t echoLength) {
    auto r = ReplyOf(chunk, echoLength, kAcknowledgeReplyLength);
    return r && (*r)[0] == kSendAgain;
}

bool ParseIdentificationReply(ByteSpan chunk, std::size_t echoLength, IdentificationData& id) {
    auto reply = ReplyOf(chunk, echoLength, kIdentificationReplyLength);
    if (!reply || (*reply)[0] != 0x49 || (*reply)[15] != kAcknowledge) return false;
    const ByteSpan r = *reply;

    id.RadioModelText.clear();
    // Up to 7 model bytes, ending early at a 0x00 or 0xFF filler.
    for (std::size_t i = 1; i <= 7 && r[i] != 0x00 && r[i] != 0xFF; ++i)
        id.RadioModelText.push_back(static_cast<char>(r[i]));

    int band = r[8];
    // A low nibble above 7 or a byte above 0x37 falls back to 7: 0x29 and 0x40 become 7, while
    // 0x25 stays.
    if ((band & 0x0F) > 7 || band > 0x37) band = 7;
    id.RadioBandIndex = static_cast<std::int16_t>(band);
    id.RadioBandName = BandNameOf(band);

    id.RadioVersionText.clear();
    // Here 0x00 and 0xFF are skipped rather than ending the text.
    for (std::size_t i = 9; i <= 12; ++i)
        if (r[i] != 0x00 && r[i] != 0xFF) id.RadioVersionText.push_back(static_cast<char>(r[i]));

    const std::uint8_t features = r[13];
    // Bits 7 down to 4 of byte 13, one per feature.
    id.FiveTone = features & 0x80;
    id.TwoTone = features & 0x40;
    id.Dtmf = features & 0x20;
    id.Feature4 = features & 0x10;

    id.RadioKilled = r[14] & 0x01;
    id.RadioStunned = r[14] & 0x02;
    return true;
}

std::optional<ByteSpan> CheckBlockReadReply(ByteSpan chunk, std::size_t echoLength, std::uint16_t address,
                                            std::optional<std::uint8_t> length) {
    if (chunk.size() <= echoLength || chunk[echoLength] != 0x57) return std::nullopt;
    // The chunk must hold at least a 16-byte block reply before the header bytes r[1]..r[3] are
    // read.
    if (chunk.size() < echoLength + BlockReadReplyLength(16)) return std::nullopt;
    const ByteSpan r = chunk.subspan(echoLength);
    const std::uint16_t replyAddress = static_cast<std::uint16_t>(r[1] << 8 | r[2]);
    const std::uint8_t replyLength = r[3];
    // With no expected length, the reply's own length field is taken.
    if (replyAddress != address || (length && replyLength != *length)) return std::nullopt;
    if (r.size() != BlockReadReplyLength(replyLength)) return std::nullopt;
    if (r.back() != kAcknowledge) return std::nullopt;
    const ByteSpan data = r.subspan(4, replyLength);
    // The checksum uses the reply's own address and length, which equal the request's here.
    if (r[4 + replyLength] != BlockChecksum(replyAddress, replyLength, data)) return std::nullopt;
    return data;
}

bool AcceptBlockReadReply(ByteSpan chunk, std::size_t echoLength, std::uint16_t address, std::uint8_t length,
                          RadioImage& image) {
    auto data = CheckBlockReadReply(chunk, echoLength, address, length);
    // address + size is worked out in size_t, so it cannot wrap before the compare.
    if (!data || address + data->size() > RadioImage::kSize) return false;
    std::copy(data->begin(), data->end(), image.bytes.begin() + address);
    return true;
}

}  // namespace pq
