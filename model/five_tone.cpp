/*
 * Reads, writes, resets and compares the 5-Tone settings, and picks a list entry that is in use.
 * Every Store writes its fields in the same order as the matching Load reads them.
 * FiveToneSettings writes its header, then the eight decode codes, the two PTT-ID codes and the
 * 100 list entries, in the order the header's offset constants describe. The reset keeps the
 * user's names and PTT-ID codes. The comparison ignores code text beyond each stated length, so
 * padding left after a shortened code does not mark the settings as modified.
 */
#include "model/five_tone.h"

#include <algorithm>

namespace pq {

// Writes three single bytes, then 12 digit bytes and 7 name bytes, 22 in all as kDiskSize states;
// Load must read in this same order.
void FiveToneInfoCode::Store(ByteWriter& w) const {
    w.U8(InfoFunction);
    w.U8(InfoResponse);
    w.U8(InfoLength);
    w.Text(InfoDigits);
    w.Text(InfoName);
}

void FiveToneInfoCode::Load(ByteReader& r) {
    InfoFunction = r.U8();
    InfoResponse = r.U8();
    InfoLength = r.U8();
    r.Text(InfoDigits);
    r.Text(InfoName);
}

// EmptyFlag takes two bytes, then four single bytes, 40 digit bytes and 7 name bytes: 53 in all.
void FiveToneCode::Store(ByteWriter& w) const {
    w.I16(EmptyFlag);
    w.U8(CodeSpare);
    w.U8(CodeStandard);
    w.U8(CodeLength);
    w.U8(CodeToneLength);
    w.Text(CodeDigits);
    w.Text(CodeName);
}

void FiveToneCode::Load(ByteReader& r) {
    EmptyFlag = r.I16();
    CodeSpare = r.U8();
    CodeStandard = r.U8();
    CodeLength = r.U8();
    CodeToneLength = r.U8();
    r.Text(CodeDigits);
    r.Text(CodeName);
}

// The header is 25 bytes: five single bytes, the 6-byte IdCode, four more bytes and five 16-bit
// values (5 + 6 + 4 + 10). This is where kInfoOffset places the first decode code.
void FiveToneSettings::Store(ByteWriter& w) const {
    w.U8(Reserved0);
    w.U8(IdResponse);
    w.U8(IdStandard);
    w.U8(IdLength);
    w.U8(IdToneLength);
    w.Text(IdCode);
    w.U8(Time60307);
    w.U8(Time60081);
    w.U8(Time60308);
    w.U8(Time60309);
    w.I16(FirstDigitDelay);
    w.I16(PauseTime);
    w.I16(PauseDigit);
    w.I16(SideTone);
    w.I16(AniSeparator);
    for (const auto& c : InfoCodes) c.Store(w);
    PttIdBegin.Store(w);
    PttIdEnd.Store(w);
    for (const auto& c : CodeList) c.Store(w);
}

void FiveToneSettings::Load(ByteReader& r) {
    Reserved0 = r.U8();
    IdResponse = r.U8();
    IdStandard = r.U8();
    IdLength = r.U8();
    IdToneLength = r.U8();
    r.Text(IdCode);
    Time60307 = r.U8();
    Time60081 = r.U8();
    Time60308 = r.U8();
    Time60309 = r.U8();
    FirstDigitDelay = r.I16();
    PauseTime = r.I16();
    PauseDigit = r.I16();
    SideTone = r.I16();
    AniSeparator = r.I16();
    for (auto& c : InfoCodes) c.Load(r);
    PttIdBegin.Load(r);
    PttIdEnd.Load(r);
    for (auto& c : CodeList) c.Load(r);
}

// Builds a default-constructed copy, carries over only the kept fields, then assigns it whole.
// Every other field takes its member initializer, for example IdToneLength 7, AniSeparator 13 and
// EmptyFlag 1 on every list entry.
void ResetFiveToneSettings(FiveToneSettings& s) {
    FiveToneSettings fresh;
    fresh.PttIdBegin = s.PttIdBegin;
    fresh.PttIdEnd = s.PttIdEnd;
    for (int i = 0; i < FiveToneSettings::kInfoCount; ++i)
        fresh.InfoCodes[i].InfoName = s.InfoCodes[i].InfoName;
    for (int n = 0; n < FiveToneSettings::kCodeCount; ++n)
        fresh.CodeList[n].CodeName = s.CodeList[n].CodeName;
    s = fresh;
}

namespace {

// The first len bytes of both texts, when len lies in 1..max; otherwise the texts do not count.
template <std::size_t N>
bool PrefixEqual(const FixedText<N>& a, const FixedText<N>& b, int len, int max) {
    // A length outside 1..max makes the texts count as equal, so len 0, or len 41 with max 40,
    // skips the digits. Otherwise only the first len bytes count: with len 3, "123xx" and "123yy"
    // are equal.
    if (len < 1 || len > max) return true;
    return std::equal(a.b.begin(), a.b.begin() + len, b.b.begin());
}

// The && stops before PrefixEqual unless the lengths already match, so a's CodeLength alone
// decides how many digits are compared. EmptyFlag and CodeName are left out.
bool CodeEqual(const FiveToneCode& a, const FiveToneCode& b, int maxDigits) {
    return a.CodeSpare == b.CodeSpare && a.CodeStandard == b.CodeStandard &&
           a.CodeLength == b.CodeLength && a.CodeToneLength == b.CodeToneLength &&
           PrefixEqual(a.CodeDigits, b.CodeDigits, a.CodeLength, maxDigits);
}

}  // namespace

bool FiveToneSettingsEqual(const FiveToneSettings& working, const FiveToneSettings& saved) {
    const auto& a = working;
    const auto& b = saved;
    if (a.Reserved0 != b.Reserved0 || a.IdResponse != b.IdResponse || a.IdStandard != b.IdStandard ||
        a.IdLength != b.IdLength || a.IdToneLength != b.IdToneLength)
        return false;
    if (a.Time60307 != b.Time60307 || a.Time60081 != b.Time60081 || a.Time60308 != b.Time60308 ||
        a.Time60309 != b.Time60309)
        return false;
    if (a.FirstDigitDelay != b.FirstDigitDelay || a.PauseTime != b.PauseTime ||
        a.PauseDigit != b.PauseDigit || a.SideTone != b.SideTone || a.AniSeparator != b.AniSeparator)
        return false;
    // Only the first IdLength bytes are compared, and only when IdLength is 1..5, so the sixth
    // byte of the slot never counts.
    if (!PrefixEqual(a.IdCode, b.IdCode, a.IdLength, 5)) return false;
    // PTT-ID codes count only up to 22 characters, although their slot holds 24.
    if (!CodeEqual(a.PttIdBegin, b.PttIdBegin, 22) || !CodeEqual(a.PttIdEnd, b.PttIdEnd, 22))
        return false;
    // Info names are compared after TrimFixed, so names that differ only in trailing padding are
    // equal.
    for (int i = 0; i < FiveToneSettings::kInfoCount; ++i) {
        const auto& x = a.InfoCodes[i];
        const auto& y = b.InfoCodes[i];
        if (x.InfoFunction != y.InfoFunction || x.InfoResponse != y.InfoResponse ||
            x.InfoLength != y.InfoLength ||
            !PrefixEqual(x.InfoDigits, y.InfoDigits, x.InfoLength, 12) ||
            TrimFixed(x.InfoName) != TrimFixed(y.InfoName))
            return false;
    }
    for (int n = 0; n < FiveToneSettings::kCodeCount; ++n)
        if (!CodeEqual(a.CodeList[n], b.CodeList[n], 40)) return false;
    return true;
}

// Example: with ref 7, entry 7 empty and entries 3 and 9 in use, the result is 3. A negative or
// too-large ref takes the same fallback. With no entry in use the result is 0, even though entry 0
// is empty.
int RepairFiveToneRef(const FiveToneSettings& s, int ref) {
    auto used = [&](int n) { return s.CodeList[n].EmptyFlag == 0; };
    if (ref >= 0 && ref < FiveToneSettings::kCodeCount && used(ref)) return ref;
    for (int n = 0; n < FiveToneSettings::kCodeCount; ++n)
        if (used(n)) return n;
    return 0;
}

}  // namespace pq
