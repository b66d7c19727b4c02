#pragma once
// 2-Tone signalling settings: decode sequence, reference tones and 32 numbered codes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "base/bytes.h"

namespace pq {

// Frequencies are tenths of a hertz; dividers are what the radio times the tones by.
// Several 16-bit fields are kept high byte first on disk (see Store), unlike the rest
// of the data file.
struct TwoToneEntry {
    std::int16_t Empty = 0;        // 0 in use, 1 empty
    std::uint16_t Divider1 = 0;    // of Tone1 (16 x f)
    std::uint16_t Divider2 = 0;    // of Tone2, 0 when none
    std::uint16_t Tone1 = 0;
    std::uint16_t Tone2 = 0;       // 0 when none
    FixedText<7> Name;

    static constexpr std::size_t kDiskSize = 17;
    static constexpr std::size_t kNameOffset = 10;
    void Store(ByteWriter& w) const;
    void Load(ByteReader& r);
    bool operator==(const TwoToneEntry&) const = default;
};

struct TwoToneSettings {
    static constexpr int kEntryCount = 32;
    static constexpr std::size_t kHeaderSize = 24;
    static constexpr std::size_t kDiskSize = kHeaderSize + kEntryCount * TwoToneEntry::kDiskSize;

    std::uint16_t DecodeTone1 = 0;
    std::uint16_t DecodeTone2 = 0;      // 0 for a long single tone
    std::uint8_t DecodeSequence = 0;    // index into kTwoToneSequenceNames
    std::uint16_t DecodeDivider1 = 0;   // of DecodeTone1 (2 x f)
    std::uint16_t DecodeDivider2 = 0;
    std::uint8_t Option60307 = 0;
    std::uint8_t Option60050 = 0;
    std::uint8_t SideTone = 0;
    std::uint16_t ToneA = 0;
    std::uint16_t ToneB = 0;
    std::uint16_t ToneC = 0;
    std::uint16_t ToneD = 0;
    std::uint8_t Option60045 = 0;
    std::uint8_t Option60046 = 0;
    std::uint8_t Option60047 = 0;
    std::uint8_t Option60048 = 0;
    std::array<TwoToneEntry, kEntryCount> Entries{};

    void Store(ByteWriter& w) const;
    void Load(ByteReader& r);
    bool operator==(const TwoToneSettings&) const = default;
};
static_assert(TwoToneSettings::kDiskSize == 568);
static_assert(TwoToneEntry::kNameOffset + decltype(TwoToneEntry::Name)::size() == TwoToneEntry::kDiskSize);

// Header defaults of a new configuration; the entries have no defaults and are left as they are.
void ResetTwoToneSettings(TwoToneSettings& s);

// Modified-tracking comparison: only the header bytes 2..9 and 18..21 and the first
// four bytes (Empty, Divider1) of every entry take part.
bool TwoToneSettingsEqual(const TwoToneSettings& working, const TwoToneSettings& saved);

// ref when entry ref is in use, else the first entry in use, else 0.
int RepairTwoToneRef(const TwoToneSettings& s, int ref);

inline constexpr int kTwoToneSequenceCount = 15;
inline constexpr std::array<std::string_view, kTwoToneSequenceCount> kTwoToneSequenceNames = {
    "A-B", "A-C", "A-D", "B-A", "B-C", "B-D", "C-A", "C-B", "C-D", "D-A", "D-B", "D-C",
    "Long A", "Long B", "Long C"};

// Reference tones (0 = A .. 3 = D) of a decode sequence; second is -1 for a long tone.
// A sequence outside 0..14 counts as "A-B".
std::pair<int, int> TwoToneSequenceTones(int sequence);

// Truncated 9 600 000 / (factor x hz): factor 2 for decode tones, 16 for table entries.
// Results that do not fit 16 bits (hz near or below 0) give 0.
std::uint16_t TwoToneDivider(double hz, int factor);
// round(hz x 10), half to even; limited to 0..65535.
std::uint16_t ToneTenths(double hz);

// Sets the decode sequence from the four reference tones A..D in hertz (all above 0):
// DecodeSequence, DecodeTone1/2 with their dividers (0 for the second of a long tone), ToneA..ToneD.
void ApplyDecodeSequence(TwoToneSettings& s, int sequence, const std::array<double, 4>& toneHz);

// Code-table edits: setting the first tone also marks the entry in use.
void SetTwoToneEntryTone(TwoToneEntry& e, bool second, double hz);
void ClearTwoToneEntryTone2(TwoToneEntry& e);
void EmptyTwoToneEntry(TwoToneEntry& e);

}  // namespace pq
