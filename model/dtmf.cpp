/*
 * Writes and reads DtmfSettings in a fixed order: memories, PTT-ID begin and end, kill and stun
 * codes, four leading integers, the own ID, then nine trailing integers. The two member-pointer
 * tables are shared by Store, Load and DtmfSettingsEqual, so the integer order lives in one place.
 * Also holds the reset defaults and the modified check.
 */
#include "model/dtmf.h"

#include <algorithm>

#include "model/stored_text.h"

namespace pq {
namespace {

using D = DtmfSettings;
constexpr std::array<std::int16_t D::*, 4> kLeadInts = {&D::Ani, &D::SendTime, &D::PttIdMode, &D::IdLength};
constexpr std::array<std::int16_t D::*, 9> kTailInts = {
    &D::Separator, &D::GroupCode, &D::DecodeResponse, &D::FirstDigitDelay, &D::PreSendDelay,
    &D::ResetTime, &D::PostSendDelay, &D::PauseTime, &D::SideTone,
};

// Lengths must match. After that only the first Length digits count, so "123x" and "123y" with
// length 3 are equal. A shared length below 1 or above N counts as equal without reading digits,
// which also keeps the std::equal range inside the array.
template <std::size_t N>
bool CodesEqual(const DtmfCodeOf<N>& a, const DtmfCodeOf<N>& b) {
    if (a.Length != b.Length) return false;
    if (a.Length < 1 || a.Length > static_cast<int>(N)) return true;
    return std::equal(a.Digits.b.begin(), a.Digits.b.begin() + a.Length, b.Digits.b.begin());
}

}  // namespace

void DtmfSettings::Store(ByteWriter& w) const {
    for (const auto& m : Memory) m.Store(w);
    PttIdBegin.Store(w);
    PttIdEnd.Store(w);
    KillCode.Store(w);
    StunCode.Store(w);
    for (auto f : kLeadInts) w.I16(this->*f);
    w.Text(OwnId);
    for (auto f : kTailInts) w.I16(this->*f);
}

void DtmfSettings::Load(ByteReader& r) {
    for (auto& m : Memory) m.Load(r);
    PttIdBegin.Load(r);
    PttIdEnd.Load(r);
    KillCode.Load(r);
    StunCode.Load(r);
    for (auto f : kLeadInts) this->*f = r.I16();
    r.Text(OwnId);
    for (auto f : kTailInts) this->*f = r.I16();
}

void ResetDtmfSettings(DtmfSettings& d) {
    // Assigning a default-built struct first zeroes every member, so only fields with nonzero or
    // text defaults need setting below.
    d = DtmfSettings{};
    const auto empty24 = StoredText<24>("");
    const auto empty14 = StoredText<14>("");
    for (auto& m : d.Memory) m = {empty24, 0};
    d.PttIdBegin = {empty24, 0};
    d.PttIdEnd = {empty24, 0};
    d.KillCode = {empty14, 0};
    d.StunCode = {empty14, 0};
    d.Ani = 0;
    d.SendTime = 1;
    d.PttIdMode = 3;
    d.IdLength = 3;
    SetStoredText(d.OwnId, "000");
    d.Separator = 14;
    d.GroupCode = 10;
    d.DecodeResponse = 0;
    d.FirstDigitDelay = 20;
    d.PreSendDelay = 20;
    d.ResetTime = 0;
    d.PostSendDelay = 20;
    d.PauseTime = 10;
    d.SideTone = 0;
}

bool DtmfSettingsEqual(const DtmfSettings& working, const DtmfSettings& saved) {
    for (auto f : kLeadInts)
        if (working.*f != saved.*f) return false;
    for (auto f : kTailInts)
        if (f != &D::DecodeResponse && working.*f != saved.*f) return false;
    // OwnId is compared after trimming, so trailing spaces or a NUL tail are not a change.
    if (TrimFixed(working.OwnId) != TrimFixed(saved.OwnId)) return false;
    if (!CodesEqual(working.KillCode, saved.KillCode) || !CodesEqual(working.StunCode, saved.StunCode))
        return false;
    if (!CodesEqual(working.PttIdBegin, saved.PttIdBegin) || !CodesEqual(working.PttIdEnd, saved.PttIdEnd))
        return false;
    for (int i = 0; i < DtmfSettings::kMemoryCount; ++i)
        if (!CodesEqual(working.Memory[i], saved.Memory[i])) return false;
    return true;
}

}  // namespace pq
