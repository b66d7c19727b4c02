/*
 * Reads and writes the 2-Tone settings, resets their header, compares them, repairs references and
 * converts frequencies. The decode tones, the decode dividers and every entry field are written
 * high byte first through local helpers, while ToneA..D go through ByteWriter::U16. Frequencies
 * are kept in two forms: tenths of a hertz, and a divider computed as 9600000 / (factor × Hz).
 */
#include "model/two_tone.h"

#include <cmath>

#include "convert/number_text.h"

namespace pq {

namespace {

// Fixes the byte order regardless of ByteWriter's own: 0x1234 is written as 0x12, then 0x34.
void U16HighFirst(ByteWriter& w, std::uint16_t v) {
    w.U8(static_cast<std::uint8_t>(v >> 8));
    w.U8(static_cast<std::uint8_t>(v & 0xFF));
}

std::uint16_t U16HighFirst(ByteReader& r) {
    // The high byte is held in a 16-bit variable first, so the shift happens after promotion to
    // int and keeps all 8 bits.
    std::uint16_t high = r.U8();
    return static_cast<std::uint16_t>(high << 8 | r.U8());
}

std::uint16_t ToU16(double v) {
    // !(v >= 0.0) also catches NaN. Negative, NaN or above-65535 values become 0; others are
    // truncated toward zero.
    if (!(v >= 0.0) || v > 65535.0) return 0;
    return static_cast<std::uint16_t>(v);
}

}  // namespace

void TwoToneEntry::Store(ByteWriter& w) const {
    w.I16(Empty);
    U16HighFirst(w, Divider1);
    U16HighFirst(w, Divider2);
    U16HighFirst(w, Tone1);
    U16HighFirst(w, Tone2);
    w.Text(Name);
}

void TwoToneEntry::Load(ByteReader& r) {
    Empty = r.I16();
    Divider1 = U16HighFirst(r);
    Divider2 = U16HighFirst(r);
    Tone1 = U16HighFirst(r);
    Tone2 = U16HighFirst(r);
    r.Text(Name);
}

// The header is 24 bytes: DecodeTone2 takes bytes 2..3, DecodeSequence 4, the dividers 5..8,
// ToneA..D 12..19 and the four options 20..23.
void TwoToneSettings::Store(ByteWriter& w) const {
    U16HighFirst(w, DecodeTone1);
    U16HighFirst(w, DecodeTone2);
    w.U8(DecodeSequence);
    U16HighFirst(w, DecodeDivider1);
    U16HighFirst(w, DecodeDivider2);
    w.U8(Option60307);
    w.U8(Option60050);
    w.U8(SideTone);
    w.U16(ToneA);
    w.U16(ToneB);
    w.U16(ToneC);
    w.U16(ToneD);
    w.U8(Option60045);
    w.U8(Option60046);
    w.U8(Option60047);
    w.U8(Option60048);
    for (const auto& e : Entries) e.Store(w);
}

void TwoToneSettings::Load(ByteReader& r) {
    DecodeTone1 = U16HighFirst(r);
    DecodeTone2 = U16HighFirst(r);
    DecodeSequence = r.U8();
    DecodeDivider1 = U16HighFirst(r);
    DecodeDivider2 = U16HighFirst(r);
    Option60307 = r.U8();
    Option60050 = r.U8();
    SideTone = r.U8();
    ToneA = r.U16();
    ToneB = r.U16();
    ToneC = r.U16();
    ToneD = r.U16();
    Option60045 = r.U8();
    Option60046 = r.U8();
    Option60047 = r.U8();
    Option60048 = r.U8();
    for (auto& e : Entries) e.Load(r);
}

// Only header fields are set; Entries keep their contents.
void ResetTwoToneSettings(TwoToneSettings& s) {
    s.DecodeTone1 = 3217;
    s.DecodeTone2 = 9281;
    s.DecodeSequence = 0;
    s.DecodeDivider1 = 58 << 8 | 72;
    s.DecodeDivider2 = 20 << 8 | 52;
    s.Option60307 = 0;
    s.Option60050 = 0;
    s.SideTone = 0;
    s.ToneA = 3217;
    s.ToneB = 9281;
    s.ToneC = 6265;
    s.ToneD = 20438;
    s.Option60045 = 5;
    s.Option60046 = 5;
    s.Option60047 = 10;
    s.Option60048 = 0;
}

// Only the listed header fields and each entry's Empty and Divider1 are compared. A change in
// DecodeTone1, Option60050, SideTone, ToneA..C, Option60047, Option60048, or an entry's Divider2,
// tones or name, does not by itself mark the settings as modified.
bool TwoToneSettingsEqual(const TwoToneSettings& working, const TwoToneSettings& saved) {
    const auto& a = working;
    const auto& b = saved;
    // Header bytes 2..9.
    if (a.DecodeTone2 != b.DecodeTone2 || a.DecodeSequence != b.DecodeSequence ||
        a.DecodeDivider1 != b.DecodeDivider1 || a.DecodeDivider2 != b.DecodeDivider2 ||
        a.Option60307 != b.Option60307)
        return false;
    // Header bytes 18..21.
    if (a.ToneD != b.ToneD || a.Option60045 != b.Option60045 || a.Option60046 != b.Option60046)
        return false;
    for (int n = 0; n < TwoToneSettings::kEntryCount; ++n) {
        const auto& x = a.Entries[n];
        const auto& y = b.Entries[n];
        if (x.Empty != y.Empty || x.Divider1 != y.Divider1) return false;
    }
    return true;
}

// Same fallback as the 5-Tone repair: ref if in use, else the first entry in use, else 0.
int RepairTwoToneRef(const TwoToneSettings& s, int ref) {
    auto used = [&](int n) { return s.Entries[n].Empty == 0; };
    if (ref >= 0 && ref < TwoToneSettings::kEntryCount && used(ref)) return ref;
    for (int n = 0; n < TwoToneSettings::kEntryCount; ++n)
        if (used(n)) return n;
    return 0;
}

std::pair<int, int> TwoToneSequenceTones(int sequence) {
    // Pairs of indices into tones A..D; -1 as the second index means a single tone. Example:
    // sequence 4 is (1, 2), B then C.
    static constexpr std::pair<int, int> kTones[kTwoToneSequenceCount] = {
        {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 2}, {1, 3}, {2, 0}, {2, 1},
        {2, 3}, {3, 0}, {3, 1}, {3, 2}, {0, -1}, {1, -1}, {2, -1}};
    // An out-of-range sequence falls back to 0, which gives (0, 1).
    if (sequence < 0 || sequence >= kTwoToneSequenceCount) sequence = 0;
    return kTones[sequence];
}

std::uint16_t TwoToneDivider(double hz, int factor) {
    // Example: 1000 Hz with factor 2 gives 9600000 / 2000 = 4800. A non-positive or NaN frequency,
    // or a factor of 0 or below, gives 0.
    if (!(hz > 0.0) || factor <= 0) return 0;
    return ToU16(std::trunc(9600000.0 / (factor * hz)));
}

// Example: 1234.56 Hz becomes 12345.6, rounded to 12346. Anything above 6553.5 Hz exceeds 65535
// and becomes 0.
std::uint16_t ToneTenths(double hz) { return ToU16(static_cast<double>(RoundHalfEven(hz * 10.0))); }

// Decode tones use divider factor 2. For the single-tone sequences 12..14, tone 2 and divider 2
// are zeroed. ToneA..D are always rewritten from all four frequencies.
void ApplyDecodeSequence(TwoToneSettings& s, int sequence, const std::array<double, 4>& toneHz) {
    if (sequence < 0 || sequence >= kTwoToneSequenceCount) sequence = 0;
    auto [first, second] = TwoToneSequenceTones(sequence);
    s.DecodeSequence = static_cast<std::uint8_t>(sequence);
    s.DecodeTone1 = ToneTenths(toneHz[first]);
    s.DecodeDivider1 = TwoToneDivider(toneHz[first], 2);
    s.DecodeTone2 = second < 0 ? 0 : ToneTenths(toneHz[second]);
    s.DecodeDivider2 = second < 0 ? 0 : TwoToneDivider(toneHz[second], 2);
    s.ToneA = ToneTenths(toneHz[0]);
    s.ToneB = ToneTenths(toneHz[1]);
    s.ToneC = ToneTenths(toneHz[2]);
    s.ToneD = ToneTenths(toneHz[3]);
}

void SetTwoToneEntryTone(TwoToneEntry& e, bool second, double hz) {
    // The second tone leaves Empty untouched, so setting only the second tone does not mark the
    // entry as used.
    if (second) {
        e.Divider2 = TwoToneDivider(hz, 16);
        e.Tone2 = ToneTenths(hz);
    } else {
        e.Empty = 0;
        // Factor 16: 1000 Hz gives 9600000 / 16000 = 600.
        e.Divider1 = TwoToneDivider(hz, 16);
        e.Tone1 = ToneTenths(hz);
    }
}

void ClearTwoToneEntryTone2(TwoToneEntry& e) {
    e.Divider2 = 0;
    e.Tone2 = 0;
}

void EmptyTwoToneEntry(TwoToneEntry& e) {
    // Resets every field to its member default, then marks the entry empty.
    e = TwoToneEntry{};
    e.Empty = 1;
}

}  // namespace pq
