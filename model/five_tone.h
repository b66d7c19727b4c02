#pragma once
// 5-Tone (sequential selective calling) settings: own ID, timings, decode codes,
// PTT-ID codes and the 100-entry code list.
#include <array>
#include <cstddef>
#include <cstdint>

#include "base/bytes.h"

namespace pq {

// One of the eight decode codes.
struct FiveToneInfoCode {
    std::uint8_t InfoFunction = 0;   // 0..6; 3 kill, 4 stun, 5 wake-up
    std::uint8_t InfoResponse = 0;   // 0..2
    std::uint8_t InfoLength = 0;     // digits, 0..12
    FixedText<12> InfoDigits;        // hex digits
    FixedText<7> InfoName;

    static constexpr std::size_t kDiskSize = 22;
    static constexpr std::size_t kMaxDigits = 12;
    void Store(ByteWriter& w) const;
    void Load(ByteReader& r);
    bool operator==(const FiveToneInfoCode&) const = default;
};

// A PTT-ID code or a list entry. "E" is the repeat digit.
struct FiveToneCode {
    std::int16_t EmptyFlag = 1;      // 1 empty, 0 used (list entries only)
    std::uint8_t CodeSpare = 0;
    std::uint8_t CodeStandard = 0;   // FiveToneStandard index
    std::uint8_t CodeLength = 0;     // characters, 0..40
    std::uint8_t CodeToneLength = 7; // 3..10, units of 10 ms
    FixedText<40> CodeDigits;
    FixedText<7> CodeName;           // list entries only

    static constexpr std::size_t kDiskSize = 53;
    void Store(ByteWriter& w) const;
    void Load(ByteReader& r);
    bool operator==(const FiveToneCode&) const = default;
};

struct FiveToneSettings {
    static constexpr int kInfoCount = 8;
    static constexpr int kCodeCount = 100;
    // Longest codes the radio's slots hold.
    static constexpr std::size_t kMaxPttIdDigits = 24;
    static constexpr std::size_t kMaxListDigits = 40;

    std::uint8_t Reserved0 = 0;      // carried between file and radio untouched
    std::uint8_t IdResponse = 0;
    std::uint8_t IdStandard = 0;
    std::uint8_t IdLength = 0;
    std::uint8_t IdToneLength = 7;
    FixedText<6> IdCode;             // 5 decimal digits, then NUL or space
    std::uint8_t Time60307 = 0;
    std::uint8_t Time60081 = 20;
    std::uint8_t Time60308 = 20;
    std::uint8_t Time60309 = 10;
    std::int16_t FirstDigitDelay = 20;
    std::int16_t PauseTime = 20;
    std::int16_t PauseDigit = 0;
    std::int16_t SideTone = 0;
    std::int16_t AniSeparator = 13;
    std::array<FiveToneInfoCode, kInfoCount> InfoCodes{};   // numbered 1..8
    FiveToneCode PttIdBegin;
    FiveToneCode PttIdEnd;
    std::array<FiveToneCode, kCodeCount> CodeList{};        // shown as 0..99

    static constexpr std::size_t kInfoOffset = 25;
    static constexpr std::size_t kPttIdBeginOffset = kInfoOffset + kInfoCount * FiveToneInfoCode::kDiskSize;
    static constexpr std::size_t kPttIdEndOffset = kPttIdBeginOffset + FiveToneCode::kDiskSize;
    static constexpr std::size_t kCodeListOffset = kPttIdEndOffset + FiveToneCode::kDiskSize;
    static constexpr std::size_t kDiskSize = kCodeListOffset + kCodeCount * FiveToneCode::kDiskSize;

    void Store(ByteWriter& w) const;
    void Load(ByteReader& r);
    bool operator==(const FiveToneSettings&) const = default;
};
static_assert(FiveToneInfoCode::kDiskSize == 3 + 12 + 7);
static_assert(FiveToneCode::kDiskSize == 2 + 4 + 40 + 7);
static_assert(FiveToneSettings::kPttIdBeginOffset == 201);
static_assert(FiveToneSettings::kCodeListOffset == 307);
static_assert(FiveToneSettings::kDiskSize == 5607);

// Defaults of a new configuration. PttIdBegin, PttIdEnd, every InfoName and every
// CodeName keep their values.
void ResetFiveToneSettings(FiveToneSettings& s);

// Modified-tracking comparison. Code texts count only over their stated length, and only
// when that length is plausible; EmptyFlag and CodeName are not compared.
bool FiveToneSettingsEqual(const FiveToneSettings& working, const FiveToneSettings& saved);

// ref when list entry ref is in use, else the first entry in use, else 0.
int RepairFiveToneRef(const FiveToneSettings& s, int ref);

}  // namespace pq
