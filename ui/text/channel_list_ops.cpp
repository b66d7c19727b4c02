/*
 * Plans and applies whole-list operations on the channel table: sorting, inserting, removing,
 * moving and stepping channels, filling empty channels with a series of frequencies, and finding
 * channels by text. Each reordering operation either returns a ListRefusal or builds a
 * ChannelRenumbering, which maps every list channel number to its new number, with 0 meaning the
 * channel is dropped. ApplyRenumbering then rewrites the table and the scan, alert and power-on
 * references through that map. Filling is split the same way: FillChannels computes the records
 * without changing the configuration, and ApplyFill stores them.
 */
#include "ui/text/channel_list_ops.h"

#include <algorithm>
#include <cmath>

#include "convert/number_text.h"
#include "convert/text_helpers.h"
#include "convert/tones.h"
#include "lang/codepage.h"
#include "lang/text_keys.h"
#include "ui/text/channel_columns.h"
#include "ui/text/channel_grid_text.h"
#include "ui/text/channel_rows.h"

namespace pq {

namespace {

bool IsListChannel(int no) { return no >= kFirstListChannel && no <= kLastListChannel; }

// Ascending, without repeats.
void SortUnique(std::vector<int>& nos) {
    std::sort(nos.begin(), nos.end());
    nos.erase(std::unique(nos.begin(), nos.end()), nos.end());
}

// Channel numbers as an operation takes them: ascending, each once, none outside 1..199.
ListRefusal TakeNumbers(std::vector<int>& nos) {
    // Sorting first means only the two ends need the range check: if the smallest and the largest
    // are list channels, every number between them is too.
    SortUnique(nos);
    if (nos.empty()) return {ListRefusal::NoChannels, 0};
    if (!IsListChannel(nos.front())) return {ListRefusal::NotAChannel, nos.front()};
    if (!IsListChannel(nos.back())) return {ListRefusal::NotAChannel, nos.back()};
    return {};
}

// A stored frequency in units of 10 Hz; nothing for an empty or non-numeric text.
std::optional<std::int64_t> Units(const std::string& stored) {
    // A text with a decimal point is MHz and is scaled by 100000, so "145.6" gives 14560000. A
    // text without a point is taken as already counting 10 Hz units.
    if (stored.empty() || stored == kNoChannelFreq || !IsNumeric(stored)) return std::nullopt;
    const double v = *ParseNumber(stored);
    return std::llround(stored.find('.') != std::string::npos ? v * 100000.0 : v);
}

}  // namespace

// ---- Renumbering ----

ChannelRenumbering::ChannelRenumbering() {
    // Starts as the identity for every list channel, so an operation only has to write the numbers
    // it changes.
    for (int no = kFirstListChannel; no <= kLastListChannel; ++no) to[no] = static_cast<std::int16_t>(no);
}

bool ChannelRenumbering::Identity() const {
    for (int no = kFirstListChannel; no <= kLastListChannel; ++no)
        if (to[no] != no) return false;
    return true;
}

const char* ChannelRefName(ChannelRef ref) {
    switch (ref) {
        case ChannelRef::EmergencyChannel: return "Alert/EmergencyChannel";
        case ChannelRef::Priority1Channel: return "Scan/Priority1Channel";
        case ChannelRef::Priority2Channel: return "Scan/Priority2Channel";
        case ChannelRef::PowerOnChannel: return "Options/Option1704";
    }
    return "";
}

int ChannelRefNo(const Configuration& c, ChannelRef ref) {
    int no = 0;
    switch (ref) {
        case ChannelRef::EmergencyChannel: no = c.Record.Alert.EmergencyChannel; break;
        case ChannelRef::Priority1Channel: no = c.Record.Scan.Priority1Channel; break;
        case ChannelRef::Priority2Channel: no = c.Record.Scan.Priority2Channel; break;
        // Channel number - 1; 200 and 201 are "PA" and "PB".
        case ChannelRef::PowerOnChannel: no = c.Record.Options.Option1704 + 1; break;
    }
    // Any number outside the list range, such as the power-on option's PA and PB, reads as 0,
    // meaning there is no channel to follow.
    return IsListChannel(no) ? no : 0;
}

namespace {

void SetChannelRef(Configuration& c, ChannelRef ref, int no) {
    switch (ref) {
        case ChannelRef::EmergencyChannel: c.Record.Alert.EmergencyChannel = static_cast<std::uint8_t>(no); break;
        case ChannelRef::Priority1Channel: c.Record.Scan.Priority1Channel = static_cast<std::uint8_t>(no); break;
        case ChannelRef::Priority2Channel: c.Record.Scan.Priority2Channel = static_cast<std::uint8_t>(no); break;
        // Without any channel the options dialog offers "1", which is what 0 shows.
        case ChannelRef::PowerOnChannel: c.Record.Options.Option1704 = static_cast<std::int16_t>(no > 0 ? no - 1 : 0); break;
    }
}

constexpr ChannelRef kRefs[kChannelRefCount] = {ChannelRef::EmergencyChannel, ChannelRef::Priority1Channel,
                                                ChannelRef::Priority2Channel, ChannelRef::PowerOnChannel};

}  // namespace

// Compacts the table in place and keeps record order. A list channel mapped to 0 is dropped, other
// list channels take their new number, and records numbered outside the list range are kept
// unchanged. The references still hold old numbers after the table has changed, so each one is
// mapped through r. A reference whose channel was dropped takes what RepairChannelRef returns for
// the new table, and is reported.
std::vector<RepairedRef> ApplyRenumbering(Configuration& c, const ChannelRenumbering& r) {
    ChannelTable& t = c.Channels;
    const int used = UsedPlaces(t);
    int kept = 0;
    for (int i = 0; i < used; ++i) {
        ChannelRecord& ch = t.Records[i];
        if (IsListChannel(ch.ChannelNo)) {
            const std::int16_t to = r.to[ch.ChannelNo];
            if (to == 0) continue;
            ch.ChannelNo = to;
        }
        // The check avoids moving a record onto itself while nothing has been dropped yet.
        if (kept != i) t.Records[kept] = std::move(ch);
        ++kept;
    }
    t.Count = static_cast<std::int16_t>(kept);

    std::vector<RepairedRef> repaired;
    for (ChannelRef ref : kRefs) {
        const int old = ChannelRefNo(c, ref);
        if (old == 0) continue;  // none, PA/PB or a value that names no channel: left as it is
        const int to = r.to[old];
        if (to != 0) {
            SetChannelRef(c, ref, to);
            continue;
        }
        const int now = RepairChannelRef(t, 0);
        SetChannelRef(c, ref, now);
        repaired.push_back({ref, old, now});
    }
    return repaired;
}

std::string RefusalText(const ListRefusal& r, const TextLookup& text) {
    int key = 0;
    switch (r.kind) {
        case ListRefusal::None: return {};
        case ListRefusal::LastChannelInUse: key = txt::kRefusedLastInUse; break;
        case ListRefusal::DoesNotFit: key = txt::kRefusedDoesNotFit; break;
        case ListRefusal::NotAChannel: key = txt::kRefusedNotAChannel; break;
        case ListRefusal::NothingToMove: key = txt::kRefusedNothingToMove; break;
        case ListRefusal::NoChannels: key = txt::kRefusedNoChannels; break;
    }
    return FillIn(text(key), {std::to_string(r.no)});
}

// ---- Sort ----

namespace {

// clang-format off
const std::vector<SortKeyInfo> kSortKeys = {
    {SortKey::RxFreq,      "rx",          {txt::kRxFrequency}},
    {SortKey::TxFreq,      "tx",          {txt::kTxFrequency}},
    {SortKey::Name,        "name",        {txt::kChannelName}},
    {SortKey::Step,        "step",        {txt::kStep}},
    {SortKey::Bandwidth,   "bandwidth",   {txt::kBandwidth}},
    {SortKey::ToneA,       "decode",      {txt::kSquelchTone, txt::kToneDecode}},
    {SortKey::ToneB,       "encode",      {txt::kSquelchTone, txt::kToneEncode}},
    {SortKey::Signalling,  "signalling",  {txt::kSignalling}},
    {SortKey::Shift,       "shift",       {txt::kShiftColumn}},
    {SortKey::Offset,      "offset",      {txt::kShiftOffset}},
    {SortKey::ScanSkip,    "scan-skip",   {txt::kScanSkip}},
    {SortKey::BusyLock,    "busy-lock",   {txt::kBusyLockout}},
    {SortKey::TxInhibit,   "tx-inhibit",  {txt::kTxInhibit}},
    {SortKey::Reverse,     "reverse",     {txt::kReverse}},
    {SortKey::Talkaround,  "talkaround",  {txt::kTalkaround}},
    {SortKey::Compander,   "compander",   {txt::kCompander}},
    {SortKey::SquelchMode, "squelch",     {txt::kSquelchMode}},
};
// clang-format on

// What one key says about one channel: a missing value (no frequency, no name) sorts after
// every present one in either direction; present ones compare by numbers, then by text.
struct SortValue {
    bool missing = false;
    // The numbers are compared lexicographically, so Numbers(type, index, invert) sorts by type
    // first, then by index, then by inversion.
    std::array<std::int64_t, 3> n{};
    std::string text;
};
SortValue Missing() { return {true, {}, {}}; }
SortValue Numbers(std::int64_t a, std::int64_t b = 0, std::int64_t c = 0) { return {false, {a, b, c}, {}}; }

// The tone as the grid shows it: none, CTCSS by its place in the list (ascending Hz), DCS
// by code, normal before inverted.
SortValue ToneValue(int type, int ctcss, int dcs, int invert) {
    // No tone (0) sorts before CTCSS (1), which sorts before DCS (2). Out-of-range indexes fall
    // back to 0, just as GridToneText shows them.
    if (type == 1) return Numbers(1, ctcss > kCtcssCount || ctcss < 0 ? 0 : ctcss);
    if (type == 2) return Numbers(2, dcs >= kDcsCount || dcs < 0 ? 0 : dcs, invert >= 1 ? 1 : 0);
    return Numbers(0);
}

SortValue ValueOf(const ChannelRecord& ch, SortKey key) {
    auto frequency = [](std::optional<std::int64_t> v) { return v ? Numbers(*v) : Missing(); };
    switch (key) {
        case SortKey::RxFreq: return frequency(Units(TrimFixed(ch.RxFreq)));
        case SortKey::TxFreq: {
            // A transmit frequency exists only when there is a receive frequency. A missing offset
            // counts as 0; shift 1 subtracts it and shift 2 adds it.
            const auto rx = Units(TrimFixed(ch.RxFreq));
            const std::int64_t offset = Units(TrimFixed(ch.OffsetFreq)).value_or(0);
            if (!rx) return Missing();
            return Numbers(ch.ShiftDir == 1 ? *rx - offset : ch.ShiftDir == 2 ? *rx + offset : *rx);
        }
        case SortKey::Name: {
            const std::string name = TrimFixed(ch.Name);
            if (name.empty()) return Missing();
            // The key is the upper-cased name, a NUL, then the stored name, so case is ignored
            // first and only breaks ties. The NUL puts "AB" before "ABC"; without it, "ABab" would
            // follow "ABCabc" because 'a' is above 'C'.
            return {false, {}, UpperAscii(name) + '\0' + name};
        }
        case SortKey::Step: return ch.StepIndex >= 0 && ch.StepIndex <= 4 ? Numbers(ch.StepIndex) : Missing();
        case SortKey::Bandwidth: return Numbers(ch.Bandwidth == 0 ? 2500 : 1250);  // as shown: 25K, else 12.5K
        case SortKey::ToneA: return ToneValue(ch.ToneAType, ch.ToneACtcss, ch.ToneADcs, ch.ToneAInvert);
        case SortKey::ToneB: return ToneValue(ch.ToneBType, ch.ToneBCtcss, ch.ToneBDcs, ch.ToneBInvert);
        case SortKey::Signalling:
            switch (ch.SignalType) {
                case 1: return Numbers(1, ch.DtmfCodeNo);
                case 2: return Numbers(2, ch.TwoToneNo);
                case 3: return Numbers(3, ch.FiveToneNo);
                default: return Numbers(0);
            }
        case SortKey::Shift: return Numbers(ch.ShiftDir == 1 || ch.ShiftDir == 2 ? ch.ShiftDir : 0);
        case SortKey::Offset: {
            // As the offset shows: none is 0.
            const std::string stored = TrimFixed(ch.OffsetFreq);
            // An empty offset counts as 0, but an offset that is not a number is missing and sorts
            // last.
            return stored.empty() || stored == kNoChannelFreq ? Numbers(0) : frequency(Units(stored));
        }
        case SortKey::ScanSkip: return Numbers(ch.ScanSkip != 0);
        // Busy lock and squelch mode sort by the value their list shows, so a stored value the
        // list does not offer sorts as the list's first entry.
        case SortKey::BusyLock: return Numbers(ShownListValue(ListOf(ChannelList::BusyLock, {}, {}), ch.BusyLock));
        case SortKey::TxInhibit: return Numbers(ch.TxInhibit != 0);
        case SortKey::Reverse: return Numbers(ch.Reverse != 0);
        case SortKey::Talkaround: return Numbers(ch.Talkaround != 0);
        case SortKey::Compander: return Numbers(ch.Compander != 0);
        case SortKey::SquelchMode: return Numbers(ShownListValue(ListOf(ChannelList::Squelch, {}, {}), ch.SquelchMode));
    }
    return Missing();
}

// <0, 0, >0 as a comes before, with or after b.
int Compare(const SortValue& a, const SortValue& b, bool descending) {
    // Missing values are placed last before the direction is applied, so they stay at the end in
    // descending order too.
    if (a.missing != b.missing) return a.missing ? 1 : -1;
    if (a.missing) return 0;
    int c = a.n < b.n ? -1 : b.n < a.n ? 1 : a.text.compare(b.text);
    c = c < 0 ? -1 : c > 0 ? 1 : 0;
    return descending ? -c : c;
}

}  // namespace

const std::vector<SortKeyInfo>& SortKeys() { return kSortKeys; }

// SortKeyOf indexes kSortKeys by the key's enum value, so the table's entries must stay in
// SortKey's declared order.
const SortKeyInfo& SortKeyOf(SortKey key) { return kSortKeys[static_cast<int>(key)]; }

std::optional<SortKey> SortKeyFromWord(std::string_view word) {
    for (const SortKeyInfo& k : kSortKeys)
        if (SameIgnoringCase(word, k.word)) return k.key;
    return std::nullopt;
}

// Grid columns 6 and 7 (relation and power) have no sort key. Later columns go through
// OptionalColumnAt, and kOptional is indexed by the OptionalColumn value, so its order must follow
// that enum.
bool SortKeyOfGridColumn(int column, SortKey& out) {
    static constexpr std::pair<int, SortKey> kGrid[] = {
        {1, SortKey::RxFreq}, {2, SortKey::TxFreq}, {3, SortKey::Name},  {4, SortKey::Step},
        {5, SortKey::Bandwidth}, {8, SortKey::ToneA}, {9, SortKey::ToneB}, {10, SortKey::Signalling},
    };
    for (const auto& [c, k] : kGrid)
        if (c == column) {
            out = k;
            return true;
        }
    static constexpr SortKey kOptional[kOptionalColumnCount] = {
        SortKey::Shift, SortKey::Offset, SortKey::ScanSkip, SortKey::BusyLock, SortKey::TxInhibit,
        SortKey::Reverse, SortKey::Talkaround, SortKey::Compander, SortKey::SquelchMode,
    };
    OptionalColumn oc;
    if (!OptionalColumnAt(column, oc)) return false;
    out = kOptional[static_cast<int>(oc)];
    return true;
}

// Channels are sorted among the numbers they already occupy, and empty numbers in the selection
// stay empty. For example, selecting 3, 5 and 7 with 5 empty gives held {3, 7}; if channel 7 sorts
// first, 7 goes to 3 and 3 goes to 7. stable_sort keeps equal channels in their old order, and
// with no keys nothing moves.
ListRefusal SortRenumbering(const ChannelTable& t, std::vector<int> nos, const std::vector<SortKey>& keys,
                            bool descending, ChannelRenumbering& out) {
    out = {};
    if (const ListRefusal no = TakeNumbers(nos)) return no;
    struct Row {
        int no;
        std::vector<SortValue> values;
    };
    std::vector<Row> rows;
    std::vector<int> held;
    for (int no : nos) {
        const int at = FindChannel(t, no);
        if (at < 0) continue;
        Row r{no, {}};
        for (SortKey k : keys) r.values.push_back(ValueOf(t.Records[at], k));
        rows.push_back(std::move(r));
        held.push_back(no);
    }
    if (rows.empty()) return {ListRefusal::NoChannels, 0};
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (const int c = Compare(a.values[k], b.values[k], descending)) return c < 0;
        return false;
    });
    // held is ascending because nos was sorted, so the i-th sorted row gets the i-th lowest
    // occupied number.
    for (std::size_t i = 0; i < rows.size(); ++i) out.to[rows[i].no] = static_cast<std::int16_t>(held[i]);
    return {};
}

// ---- Insert, delete and close the gap, move ----

ListRefusal InsertRenumbering(const ChannelTable& t, int no, ChannelRenumbering& out) {
    out = {};
    if (!IsListChannel(no)) return {ListRefusal::NotAChannel, no};
    // Inserting pushes every channel up by one, so it is refused while the last channel is in use,
    // because that channel would have nowhere to go.
    if (ChannelExists(t, kLastListChannel)) return {ListRefusal::LastChannelInUse, kLastListChannel};
    // Each number from no upward moves one higher, and the empty last number maps back to no,
    // which keeps the map one-to-one. Inserting at 5 sends 5 to 6, 6 to 7 and so on, leaving 5
    // empty.
    for (int k = no; k < kLastListChannel; ++k) out.to[k] = static_cast<std::int16_t>(k + 1);
    out.to[kLastListChannel] = static_cast<std::int16_t>(no);  // the empty last place becomes the new channel
    return {};
}

// Removed numbers map to 0, and each number above the first removed one moves down by how many
// were removed below it. Removing {3, 5} maps 4 to 3, 6 to 4 and 7 to 5. Numbers below the first
// removed one keep their identity mapping.
ListRefusal RemoveRenumbering(std::vector<int> nos, ChannelRenumbering& out) {
    out = {};
    if (const ListRefusal no = TakeNumbers(nos)) return no;
    int gone = 0;
    for (int k = nos.front(); k <= kLastListChannel; ++k) {
        const bool removed = std::binary_search(nos.begin(), nos.end(), k);
        out.to[k] = static_cast<std::int16_t>(removed ? 0 : k - gone);
        gone += removed ? 1 : 0;
    }
    return {};
}

// Moves the selection as one block starting at `to`, and the other channels keep their relative
// order. The DoesNotFit refusal names the highest start that still fits.
ListRefusal MoveRenumbering(std::vector<int> nos, int to, ChannelRenumbering& out) {
    out = {};
    if (const ListRefusal no = TakeNumbers(nos)) return no;
    if (!IsListChannel(to)) return {ListRefusal::NotAChannel, to};
    const int n = static_cast<int>(nos.size());
    if (to + n - 1 > kLastListChannel) return {ListRefusal::DoesNotFit, kLastListChannel - n + 1};
    // The numbers that are not moving are listed in order, the selection is inserted at position
    // to - 1, and each number takes its position plus one. Moving {2, 3} to 5 gives 1, 4, 5, 6, 2,
    // 3, 7 and so on, so 2 goes to 5, 3 to 6, and 4, 5, 6 move to 2, 3, 4.
    std::vector<int> order;
    for (int no = kFirstListChannel; no <= kLastListChannel; ++no)
        if (!std::binary_search(nos.begin(), nos.end(), no)) order.push_back(no);
    order.insert(order.begin() + (to - 1), nos.begin(), nos.end());
    for (std::size_t i = 0; i < order.size(); ++i) out.to[order[i]] = static_cast<std::int16_t>(i + 1);
    return {};
}

// Only the sign of delta is used, so the selection moves one place. The move is refused when the
// selection already touches the end it would move past.
ListRefusal StepRenumbering(std::vector<int> nos, int delta, ChannelRenumbering& out) {
    out = {};
    if (const ListRefusal no = TakeNumbers(nos)) return no;
    if ((delta < 0 && nos.front() == kFirstListChannel) || (delta > 0 && nos.back() == kLastListChannel))
        return {ListRefusal::NothingToMove, 0};
    const int step = delta < 0 ? -1 : 1;
    // Each run of consecutive numbers shifts by one, and the channel it passes over swaps to the
    // run's other end. Moving {4, 5, 9} up maps 4 to 5, 5 to 6, 6 to 4, 9 to 10 and 10 to 9. Runs
    // are at least one number apart, so a passed-over channel never belongs to another run.
    for (std::size_t i = 0; i < nos.size();) {
        std::size_t j = i;
        while (j + 1 < nos.size() && nos[j + 1] == nos[j] + 1) ++j;
        const int first = nos[i], last = nos[j];
        for (int k = first; k <= last; ++k) out.to[k] = static_cast<std::int16_t>(k + step);
        // The channel passed over takes the run's other end.
        if (step < 0) out.to[first - 1] = static_cast<std::int16_t>(last);
        else out.to[last + 1] = static_cast<std::int16_t>(first);
        i = j + 1;
    }
    return {};
}

// ---- Fill ----

FillResult FillChannels(const Configuration& c, const FillRequest& request, const ChannelEditEnv& env) {
    // Each requested list channel that is still empty gets the next frequency of the series, in
    // ascending order. Channels that already exist are removed beforehand, so they do not use up a
    // step. Each record copies the template, or a blank channel when templateNo is 0, including
    // its shift and offset.
    FillResult out;
    const auto start = ParseNumber(request.start);
    if (!start) {
        out.kind = FillResult::BadStart;
        return out;
    }
    const auto step = ParseNumber(request.step);
    if (!step) {
        out.kind = FillResult::BadStep;
        return out;
    }
    ChannelRecord model = BlankChannel(0);
    if (request.templateNo != 0) {
        const int at = FindChannel(c.Channels, request.templateNo);
        if (at < 0) {
            out.kind = FillResult::NoTemplate;
            return out;
        }
        model = c.Channels.Records[at];
    }
    std::vector<int> nos = request.nos;
    SortUnique(nos);
    std::erase_if(nos, [&](int no) { return !IsListChannel(no) || ChannelExists(c.Channels, no); });
    if (nos.empty()) {
        out.kind = FillResult::NoEmptyChannel;
        return out;
    }

    // Whole units of 10 Hz, so that a hundred steps do not drift.
    const std::int64_t first = std::llround(*start * 100000.0), each = std::llround(*step * 100000.0);
    const std::int64_t offset = Units(TrimFixed(model.OffsetFreq)).value_or(0);
    const std::int64_t low = std::llround(env.settings.BandLowMHz * 100000.0);
    const std::int64_t high = std::llround(env.settings.BandHighMHz * 100000.0);
    auto inBand = [&](std::int64_t units) { return units >= low && units <= high; };
    auto mhz = [](std::int64_t units) { return FormatNumber(static_cast<double>(units) / 100000.0, "0.00000"); };
    for (std::size_t i = 0; i < nos.size(); ++i) {
        // With start "145.000" and step "0.0125", first is 14500000 and each is 1250, so the third
        // empty channel gets 14502500, which is 145.02500 MHz.
        const std::int64_t wanted = first + static_cast<std::int64_t>(i) * each;
        // The fill stops at the first receive or transmit frequency outside the band and records
        // where it stopped for FillMessage. Channels computed before that point are kept.
        if (!inBand(wanted)) {
            out.stoppedAt = nos[i];
            out.stoppedFreq = mhz(wanted);
            break;
        }
        // Onto the raster, as the same frequency typed into the channel dialog.
        const std::string stored = FreqStoredText(NormalizeRxText(mhz(wanted), env.settings, env.prompt, env.text));
        // Normalizing may move the frequency onto the raster, so the transmit check uses the
        // stored value. It falls back to the wanted value when the stored text is not a number.
        const std::int64_t rx = Units(stored).value_or(wanted);
        const std::int64_t tx = model.ShiftDir == 1 ? rx - offset : model.ShiftDir == 2 ? rx + offset : rx;
        if (!inBand(tx)) {
            out.stoppedAt = nos[i];
            out.stoppedFreq = mhz(tx);
            break;
        }
        ChannelRecord ch = model;
        ch.ChannelNo = static_cast<std::int16_t>(nos[i]);
        ch.InUse = 1;
        ch.RxFreq.Assign(stored);
        out.channels.push_back(ch);
    }
    return out;
}

void ApplyFill(Configuration& c, const FillResult& fill) {
    for (const ChannelRecord& ch : fill.channels) ReplaceOrAppendChannel(c.Channels, ch);
    if (!fill.channels.empty()) RepairChannelRefs(c);
}

std::string FillMessage(const FillResult& fill, const TextLookup& text) {
    switch (fill.kind) {
        case FillResult::BadStart: return text(txt::kFillBadStart);
        case FillResult::BadStep: return text(txt::kFillBadStep);
        case FillResult::NoEmptyChannel: return text(txt::kFillNoEmpty);
        case FillResult::NoTemplate: return text(txt::kFillNoTemplate);
        case FillResult::Filled: break;
    }
    // A fill that completed has no message. A fill that stopped names the channel, the out-of-band
    // frequency and how many channels were filled.
    if (fill.stoppedAt == 0) return {};
    return FillIn(text(txt::kFillStopped),
                {std::to_string(fill.stoppedAt), fill.stoppedFreq, std::to_string(fill.channels.size())});
}

// ---- Find ----

namespace {

// `q`: the query trimmed and upper-cased.
bool MatchesUpper(const ChannelRecord& ch, const std::string& q, const ChannelEditEnv& env) {
    CollectingPrompt quiet;  // a damaged frequency is reported by the grid, not by every search
    const auto t = ChannelGridTexts(ch, env.settings, quiet, env.text);
    // The name column holds record bytes in the ANSI code page, so it is converted before a UTF-8
    // query is matched against it.
    const std::string name = AnsiToUtf8(t[2], env.settings.AnsiCodePage);
    // Only the name, both frequencies and the two tone columns are searched, each upper-cased by
    // UpperAscii and matched as a substring.
    for (const std::string* s : {&name, &t[0], &t[1], &t[7], &t[8]})
        if (UpperAscii(*s).find(q) != std::string::npos) return true;
    return false;
}

}  // namespace

bool ChannelMatches(const ChannelRecord& ch, std::string_view query, const ChannelEditEnv& env) {
    // A query that is empty after trimming matches every channel.
    const std::string q = UpperAscii(TrimCell(query));
    return q.empty() || MatchesUpper(ch, q, env);
}

std::vector<int> MatchingChannels(const ChannelTable& t, std::string_view query, const ChannelEditEnv& env) {
    const std::string q = UpperAscii(TrimCell(query));
    std::vector<int> out;
    std::array<bool, kLastListChannel + 1> seen{};  // a number's first record is the channel
    const int used = UsedPlaces(t);
    for (int i = 0; i < used; ++i) {
        const ChannelRecord& ch = t.Records[i];
        // Records outside the list range, and later records that repeat a number, are skipped, so
        // each channel number is returned once.
        if (!IsListChannel(ch.ChannelNo) || seen[ch.ChannelNo]) continue;
        seen[ch.ChannelNo] = true;
        if (q.empty() || MatchesUpper(ch, q, env)) out.push_back(ch.ChannelNo);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The search wraps around. Forward takes the first match above from, else the lowest match;
// backward takes the last match below from, else the highest. With matches {3, 8, 12}, forward
// from 12 gives 3 and backward from 3 gives 12.
int NextMatch(const std::vector<int>& matches, int from, bool forward) {
    if (matches.empty()) return 0;
    if (forward) {
        const auto it = std::upper_bound(matches.begin(), matches.end(), from);
        return it == matches.end() ? matches.front() : *it;
    }
    const auto it = std::lower_bound(matches.begin(), matches.end(), from);
    return it == matches.begin() ? matches.back() : *(it - 1);
}

// ---- Names ----

std::string NumbersText(std::vector<int> nos) {
    // Consecutive numbers collapse into ranges after sorting and removing repeats, so {5, 1, 2, 3,
    // 3} gives "1-3, 5".
    SortUnique(nos);
    std::string out;
    for (std::size_t i = 0; i < nos.size();) {
        std::size_t j = i;
        while (j + 1 < nos.size() && nos[j + 1] == nos[j] + 1) ++j;
        if (!out.empty()) out += ", ";
        out += std::to_string(nos[i]);
        if (j > i) out += "-" + std::to_string(nos[j]);
        i = j + 1;
    }
    return out;
}

// Accepts "n" or "n-m", where each part is one to three digits and a list channel, and first is
// not above last. "3-9" passes, while "9-3", "-5" and " 7" fail. The three-digit limit also keeps
// std::stoi in range.
bool ParseNumberRange(std::string_view text, int& first, int& last) {
    auto whole = [](std::string_view s, int& v) {
        if (s.empty() || s.size() > 3 || !std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            return false;
        v = std::stoi(std::string(s));
        return IsListChannel(v);
    };
    const auto dash = text.find('-');
    if (dash == std::string_view::npos) {
        if (!whole(text, first)) return false;
        last = first;
        return true;
    }
    return whole(text.substr(0, dash), first) && whole(text.substr(dash + 1), last) && first <= last;
}

std::vector<int> ChannelNumbers(int first, int last) {
    std::vector<int> nos;
    for (int no = first; no <= last; ++no) nos.push_back(no);
    return nos;
}

}  // namespace pq
