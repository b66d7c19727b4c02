/*
 * Implements ChannelRecord's disk form and the channel-table, clipboard and FM-list operations.
 * One tuple of member pointers, kChannelFields, drives both Store and Load through overloads
 * chosen by field type. Compile-time sums over the same tuple check that the fields fill exactly
 * 108 bytes. Every table operation bounds its loop by UsedPlaces, so a damaged Count never indexes
 * past the array. The clipboard functions are built from FindChannel, DeleteChannel and
 * ReplaceOrAppendChannel.
 */
#include "model/channel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "convert/freq.h"
#include "convert/number_text.h"
#include "convert/tones.h"

namespace pq {

namespace {

using C = ChannelRecord;
// Every field in disk order: the one list that Store, Load and the size checks follow.
constexpr auto kChannelFields = std::make_tuple(
    &C::ChannelNo, &C::InUse, &C::ScanSkip, &C::RxFreq, &C::OffsetFreq, &C::Name,
    &C::StepIndex, &C::TxInhibit, &C::Bandwidth, &C::ToneBInvert, &C::Spare64,
    &C::SignalRelation, &C::Spare68, &C::Spare70, &C::ShiftDir, &C::TxPower,
    &C::Talkaround, &C::ToneAInvert, &C::Spare80, &C::Compander, &C::Spare84,
    &C::ToneBType, &C::ToneAType, &C::ToneBCtcss, &C::ToneACtcss, &C::ToneBDcs,
    &C::ToneADcs, &C::SignalType, &C::Spare100, &C::TwoToneNo, &C::FiveToneNo,
    &C::PttId, &C::Reverse, &C::Scrambler, &C::DtmfPttId, &C::FiveTonePttId,
    &C::SquelchMode, &C::DtmfCodeNo, &C::ExtraDisplay, &C::BusyLock, &C::RadioByte27,
    &C::PttIdDecode, &C::PttIdCode);

// Maps a member-pointer type to its width on disk. Only int16 and FixedText<N> members have a
// specialisation, so a field of any other type in the tuple fails to compile.
template <typename M>
struct DiskWidth;
template <>
struct DiskWidth<std::int16_t C::*> {
    static constexpr std::size_t value = 2;
};
template <std::size_t N>
struct DiskWidth<FixedText<N> C::*> {
    static constexpr std::size_t value = N;
};

// Disk offset of field i (0-based, in the order above).
template <std::size_t I>
constexpr std::size_t FieldOffset() {
    return []<std::size_t... K>(std::index_sequence<K...>) {
        return (std::size_t{0} + ... + DiskWidth<std::tuple_element_t<K, std::remove_const_t<decltype(kChannelFields)>>>::value);
    }(std::make_index_sequence<I>{});
}
constexpr std::size_t kFieldCount = std::tuple_size_v<std::remove_const_t<decltype(kChannelFields)>>;

static_assert(kFieldCount == 43);
// A field added, dropped or retyped changes this sum and stops the build instead of shifting the
// disk layout.
static_assert(FieldOffset<kFieldCount>() == ChannelRecord::kDiskSize);
static_assert(FieldOffset<3>() == 6 && FieldOffset<4>() == 15 && FieldOffset<5>() == 24);   // texts
static_assert(FieldOffset<6>() == 31 && FieldOffset<25>() == 69 && FieldOffset<40>() == 99);
static_assert(FieldOffset<42>() == 103);   // PttIdCode

// Overloads picked by the member's type, so the same fold in Store and Load handles both kinds of
// field.
void WriteField(ByteWriter& w, std::int16_t v) { w.I16(v); }
template <std::size_t N>
void WriteField(ByteWriter& w, const FixedText<N>& t) { w.Text(t); }
void ReadField(ByteReader& r, std::int16_t& v) { v = r.I16(); }
template <std::size_t N>
void ReadField(ByteReader& r, FixedText<N>& t) { r.Text(t); }

template <std::size_t N>
void TrimInPlace(FixedText<N>& t) { t.Assign(TrimFixed(t)); }

}  // namespace

void ChannelRecord::Store(ByteWriter& w) const {
    // The comma fold runs left to right, writing fields in tuple order; Load relies on the
    // identical order.
    std::apply([&](auto... m) { (WriteField(w, this->*m), ...); }, kChannelFields);
}

void ChannelRecord::Load(ByteReader& r) {
    std::apply([&](auto... m) { (ReadField(r, this->*m), ...); }, kChannelFields);
}

ChannelRecord BlankChannel(std::int16_t no) {
    ChannelRecord c;
    c.ChannelNo = no;
    return c;
}

ChannelRecord DefaultVfoChannel(const AppSettings& settings) {
    ChannelRecord c;
    c.ChannelNo = VfoChannelNo;
    c.InUse = 1;
    c.ScanSkip = 1;
    std::string rx = "144.0000";
    // For band indexes other than 0 and 1, the frequency is the floored sum of the band limits,
    // halved. Limits 400 and 470 MHz give 435. Limits 401 and 470 give floor(871)/2 = 435.5.
    if (settings.BandIndex != 0 && settings.BandIndex != 1)
        rx = FormatNumber(std::floor(settings.BandHighMHz + settings.BandLowMHz) / 2,
                          "000.0000");
    c.RxFreq.Assign(FreqStoredText(rx));
    c.OffsetFreq.Assign(FreqStoredText("000.0000"));
    c.Name.Assign(std::string(1, '\0'));
    c.ToneBCtcss = kDefaultCtcssIndex;
    c.ToneACtcss = kDefaultCtcssIndex;
    c.TxPower = 0;
    return c;
}

bool ChannelRecordEqual(const ChannelRecord& working, const ChannelRecord& saved) {
    // Works on copies, so the ignored fields can be zeroed and the texts trimmed without changing
    // the caller's records.
    ChannelRecord a = working, b = saved;
    for (ChannelRecord* c : {&a, &b}) {
        c->Spare64 = c->Spare80 = c->PttId = c->RadioByte27 = 0;
        TrimInPlace(c->RxFreq);
        TrimInPlace(c->OffsetFreq);
        TrimInPlace(c->Name);
        TrimInPlace(c->PttIdCode);
    }
    return a == b;
}

// A damaged Count of -3 gives 0 and 250 gives 200.
int UsedPlaces(const ChannelTable& table) { return std::clamp<int>(table.Count, 0, kMaxChannels); }

int FindChannel(const ChannelTable& table, int no) {
    const int n = UsedPlaces(table);
    for (int i = 0; i < n; ++i)
        if (table.Records[i].ChannelNo == no) return i;
    return -1;
}

bool ChannelExists(const ChannelTable& table, int no) { return FindChannel(table, no) >= 0; }

bool ChannelInUse(const ChannelTable& table, int no) {
    int i = FindChannel(table, no);
    return i >= 0 && table.Records[i].InUse == 1;
}

bool AppendChannel(ChannelTable& table, const ChannelRecord& record) {
    const int n = UsedPlaces(table);
    if (n >= kMaxChannels) return false;
    table.Records[n] = record;
    // Count is rebuilt from the clamped n, so after a negative Count an append writes place 0 and
    // Count becomes 1.
    table.Count = static_cast<std::int16_t>(n + 1);
    return true;
}

bool ReplaceOrAppendChannel(ChannelTable& table, const ChannelRecord& record) {
    int i = FindChannel(table, record.ChannelNo);
    if (i < 0) return AppendChannel(table, record);
    table.Records[i] = record;
    return true;
}

void DeleteChannel(ChannelTable& table, int no) {
    int i = FindChannel(table, no);
    if (i < 0) return;
    const int n = UsedPlaces(table);
    // Shifts places i+1..n-1 down by one. The old last place is not cleared; it simply lies past
    // the new Count.
    std::move(table.Records.begin() + i + 1, table.Records.begin() + n, table.Records.begin() + i);
    table.Count = static_cast<std::int16_t>(n - 1);
}

std::int16_t RepairChannelRef(const ChannelTable& table, std::int16_t ref) {
    std::int16_t last = 0;
    const int n = UsedPlaces(table);
    for (int i = 0; i < n; ++i) {
        std::int16_t no = table.Records[i].ChannelNo;
        // Skips the VFO channel and any higher number, so it is never returned.
        if (no > VfoChannelNo - 1) continue;
        if (no == ref) return ref;
        last = no;
    }
    // For example, numbers 3, 7 and 200 with ref 5 give 7; a table with no channel below 200 gives
    // 0.
    return last;
}

void ClearClipboardFlags(ChannelClipboard& clip) { clip.FilledFromGrid.fill(false); }

void CopyChannel(ChannelClipboard& clip, const ChannelTable& table, int grid, int no) {
    if (grid != kChannelGrid) return;
    // The second FindChannel is bound to succeed, since ChannelInUse just found the same number.
    if (ChannelInUse(table, no)) clip.Record = table.Records[FindChannel(table, no)];
    else clip.Record.InUse = 0;
}

void CutChannel(ChannelClipboard& clip, ChannelTable& table, int grid, int no) {
    if (grid != kChannelGrid) return;
    const bool inUse = ChannelInUse(table, no);
    CopyChannel(clip, table, grid, no);
    // Only an in-use channel is deleted; a cut on a channel with InUse other than 1 leaves it in
    // the table.
    if (inUse) DeleteChannel(table, no);
}

void PasteChannel(const ChannelClipboard& clip, ChannelTable& table, int grid, int no) {
    if (grid != kChannelGrid) return;
    // An empty clipboard turns paste into a delete of the target; a missing target makes it a
    // no-op.
    if (clip.Record.InUse != 1) {
        DeleteChannel(table, no);
        return;
    }
    ChannelRecord r = clip.Record;
    r.ChannelNo = static_cast<std::int16_t>(no);
    // The result is ignored, so pasting a new number into a full table silently changes nothing.
    ReplaceOrAppendChannel(table, r);
}

void FmChannelRecord::Store(ByteWriter& w) const {
    w.I16(No);
    w.I16(InUse);
    w.Text(Freq);
}

void FmChannelRecord::Load(ByteReader& r) {
    No = r.I16();
    InUse = r.I16();
    r.Text(Freq);
}

void FmChannelTable::Store(ByteWriter& w) const {
    for (const auto& e : Entries) e.Store(w);
}

void FmChannelTable::Load(ByteReader& r) {
    for (auto& e : Entries) e.Load(r);
}

void ResetFmChannelTable(FmChannelTable& fm) {
    // Each No is the 0-based place, so entry 100 gets 99 until SetDefaultFmVfo overwrites it.
    for (int i = 0; i < kFmChannelCount; ++i) fm.Entries[i] = {static_cast<std::int16_t>(i), 0, FixedText<8>("00000000")};
}

void SetDefaultFmVfo(FmChannelTable& fm) {
    fm.Entries[kFmVfoNo - 1] = {kFmVfoNo, 1, FixedText<8>("01000000")};
}

}  // namespace pq
