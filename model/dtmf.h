#pragma once
// DTMF signalling: code memories, PTT-ID, kill and stun codes, own ID and timing.
#include <array>
#include <cstddef>
#include <cstdint>

#include "base/bytes.h"

namespace pq {

// A code in hexadecimal symbol form ("E" = "*", "F" = "#") with its symbol count.
template <std::size_t N>
struct DtmfCodeOf {
    static constexpr std::size_t kMaxLength = N;
    static constexpr std::size_t kDiskSize = N + 2;
    FixedText<N> Digits;
    std::int16_t Length = 0;

    void Store(ByteWriter& w) const { w.Text(Digits); w.I16(Length); }
    void Load(ByteReader& r) { r.Text(Digits); Length = r.I16(); }
    bool operator==(const DtmfCodeOf&) const = default;
};

using DtmfCode = DtmfCodeOf<24>;       // memories and PTT-ID codes
using DtmfShortCode = DtmfCodeOf<14>;  // kill and stun

struct DtmfSettings {
    static constexpr int kMemoryCount = 16;

    std::array<DtmfCode, kMemoryCount> Memory{};
    DtmfCode PttIdBegin;
    DtmfCode PttIdEnd;
    DtmfShortCode KillCode;
    DtmfShortCode StunCode;
    std::int16_t Ani = 0;
    std::int16_t SendTime = 0;          // 0..5 = 30, 50, 100, 200, 300, 500 ms
    std::int16_t PttIdMode = 0;         // kept in files, never sent to the radio
    std::int16_t IdLength = 0;          // 3..5
    FixedText<5> OwnId;
    std::int16_t Separator = 0;         // 10..15 = A, B, C, D, *, #
    std::int16_t GroupCode = 0;         // 10..15 as above, anything else off
    std::int16_t DecodeResponse = 0;
    std::int16_t FirstDigitDelay = 0;   // 10 ms
    std::int16_t PreSendDelay = 0;      // 10 ms
    std::int16_t ResetTime = 0;         // 0.1 s
    std::int16_t PostSendDelay = 0;     // 10 ms
    std::int16_t PauseTime = 0;         // 0 off, else 5..75
    std::int16_t SideTone = 0;

    static constexpr std::size_t kDiskSize =
        kMemoryCount * DtmfCode::kDiskSize + 2 * DtmfCode::kDiskSize + 2 * DtmfShortCode::kDiskSize + 4 * 2 + 5 + 9 * 2;

    void Store(ByteWriter& w) const;
    void Load(ByteReader& r);
    bool operator==(const DtmfSettings&) const = default;
};
static_assert(DtmfSettings::kDiskSize == 531);

void ResetDtmfSettings(DtmfSettings& d);

// Modified tracking: scalars and the trimmed own ID (DecodeResponse excluded); each code by
// its length and, when the length is within its limit, by that many leading symbols.
bool DtmfSettingsEqual(const DtmfSettings& working, const DtmfSettings& saved);

}  // namespace pq
