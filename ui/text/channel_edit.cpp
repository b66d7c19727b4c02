#include "ui/text/channel_edit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "convert/number_text.h"
#include "convert/text_helpers.h"
#include "convert/tones.h"
#include "lang/codepage.h"
#include "lang/text_keys.h"
#include "ui/text/channel_grid_text.h"

namespace pq {

namespace {

using F = ChannelField;

// Shown through env.prompt when OK would leave the VFO channel without a receive frequency; the
// VFO cannot be deleted, so ResolveChannelForm refuses the store instead.
constexpr const char* kVfoNull = "VFO can't be null!";
// DTMF memories M1..M16 are stored as indexes 0..15; ListOf and ShowAsListed use this count, and
// FieldChoiceTexts uses the literal 16.
constexpr int kDtmfCodeCount = 16;  // M1..M16

// clang-format off
constexpr std::array<ChannelFieldInfo, kChannelFieldCount> kFields = {{
    {F::RxFreq,        txt::kRxFrequency,    0,                1,  false},
    {F::TxFreq,        txt::kTxFrequency,    0,                2,  false},
    {F::Name,          txt::kChannelName,    0,                3,  false},
    {F::Step,          txt::kStep,           0,                4,  true},
    {F::Bandwidth,     txt::kBandwidth,      0,                5,  true},
    {F::Relation,      txt::kSignalRelation, 0,                6,  true},
    {F::Power,         txt::kTxPower,        0,                7,  true},
    {F::ToneA,         txt::kSquelchTone,    txt::kToneDecode, 8,  true},
    {F::ToneB,         txt::kSquelchTone,    txt::kToneEncode, 9,  true},
    {F::Signalling,    txt::kSignalling,     0,                10, true},
    {F::ScanSkip,      txt::kScanSkip,       0,                -1, true},
    {F::TxInhibit,     txt::kTxInhibit,      0,                -1, true},
    {F::Reverse,       txt::kReverse,        0,                -1, true},
    {F::Talkaround,    txt::kTalkaround,     0,                -1, true},
    {F::Compander,     txt::kCompander,      0,                -1, true},
    {F::BusyLock,      txt::kBusyLockout,    0,                -1, true},
    {F::DtmfPttId,     txt::kDtmfPttId,      0,                -1, true},
    {F::FiveTonePttId, txt::kFiveTonePttId,  0,                -1, true},
    {F::ExtraDisplay,  txt::kExtraDisplay,   0,                -1, true},
    {F::PttIdCode,     txt::kPttIdCodeField, 0,                -1, false},
    {F::PttIdDecode,   txt::kPttIdDecodeField, 0,              -1, true},
    {F::SquelchMode,   txt::kSquelchMode,    0,                -1, true},
}};
// clang-format on

std::string T(const TextLookup& text, int key) { return text ? text(key) : std::string(); }

// Values are the keys' positions, so the order of the keys must be the stored order: Power gives
// High 0, Middle 1, Low 2. Without a lookup every text is empty.
ListEntries FromKeys(std::initializer_list<int> keys, const TextLookup& text) {
    ListEntries out;
    int v = 0;
    for (int k : keys) out.push_back({T(text, k), v++});
    return out;
}
// Same as FromKeys for fixed texts: Step gives "5KHz" 0 up to "25KHz" 4.
ListEntries FromTexts(std::initializer_list<const char*> texts) {
    ListEntries out;
    int v = 0;
    for (const char* t : texts) out.push_back({t, v++});
    return out;
}

// The entry of `list` whose text is `text`.
const ListEntry* Find(const ListEntries& list, std::string_view text) {
    // Matches ignoring case and takes the first entry that matches, so with duplicate texts the
    // lower value wins.
    for (const ListEntry& e : list)
        if (SameIgnoringCase(e.text, text)) return &e;
    return nullptr;
}

// Narrows to the record's 16-bit fields; callers pass list values or indexes, which fit.
std::int16_t I16(int v) { return static_cast<std::int16_t>(v); }

// Tone texts as the grid shows them: none, the CTCSS tones, D<code>N and D<code>I.
struct ToneValue {
    // type uses the ToneType list's values (0 none, 1 CTCSS, 2 DCS); index is the CTCSS index or
    // the DCS value parsed from the text; invert is 1 for a trailing I.
    int type, index, invert;
};
// Tries, in order, the "none" text of the language, a number, then the D-code form. A number that
// matches no CTCSS tone is refused; it is not tried as a DCS code.
bool ParseTone(std::string_view text, const TextLookup& lookup, ToneValue& out) {
    if (SameIgnoringCase(text, T(lookup, txt::kNoToneOrSignalling))) {
        out = {0, 0, 0};
        return true;
    }
    if (auto hz = ParseNumber(text)) {
        // Built once, from the tone texts parsed back, so a cell matches exactly the numbers the
        // lists show; a tone text that does not parse counts as 0.
        static const std::vector<double> tones = [] {
            std::vector<double> v;
            for (int i = 0; i < kCtcssCount; ++i) v.push_back(ParseNumber(CtcssText(i)).value_or(0));
            return v;
        }();
        // A tolerance of 0.001 lets "88.50" match a tone shown as "88.5".
        for (int i = 0; i < kCtcssCount; ++i)
            if (std::fabs(tones[i] - *hz) < 0.001) {
                out = {1, i, 0};
                return true;
            }
        return false;
    }
    // "D023N" / "D023I": D, three octal digits, N or I.
    if (text.size() == 5 && (text[0] == 'D' || text[0] == 'd')) {
        int code = 0;
        for (int i = 1; i <= 3; ++i) {
            // Only octal digits pass: "D023N" gives 2*8+3 = 19, and "D089N" is refused.
            if (text[i] < '0' || text[i] > '7') return false;
            code = code * 8 + (text[i] - '0');
        }
        // The cast to unsigned char keeps toupper defined for bytes above 127.
        const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(text[4])));
        if (last != 'N' && last != 'I') return false;
        out = {2, code, last == 'I' ? 1 : 0};
        return true;
    }
    return false;
}

// Signalling texts as the grid shows them: none, "DTMF M<n>", "2tone <n>", "5tone <n>".
bool ParseSignalling(std::string_view text, const ChannelChoices& c, const TextLookup& lookup, int& type, int& number) {
    // The "none" text stores type 0 and number 0.
    if (SameIgnoringCase(text, T(lookup, txt::kNoToneOrSignalling))) {
        type = number = 0;
        return true;
    }
    // Only the texts currently offered match, so "DTMF M3" is refused while DTMF is off, and
    // "2tone 4" is refused unless entry 4 is not empty.
    for (const std::string& t : FieldChoiceTexts(F::Signalling, c, lookup)) {
        if (!SameIgnoringCase(t, text)) continue;
        if (SameIgnoringCase(t.substr(0, 6), "DTMF M")) {
            type = 1;
            // "DTMF M5" stores number 4, because memories are kept 0-based.
            number = std::stoi(t.substr(6)) - 1;
        } else {
            type = t[0] == '2' ? 2 : 3;
            // "2tone 3" and "5tone 3" both have a six-character prefix; the number after it is the
            // entry number itself, already 0-based as MakeChannelChoices collects it.
            number = std::stoi(t.substr(6));
        }
        return true;
    }
    return false;
}

// Off is 0 and On is 1; ListFieldText maps any nonzero stored value to On.
ListEntries CheckEntries(const TextLookup& text) { return {{T(text, txt::kOff), 0}, {T(text, txt::kOn), 1}}; }

// The two-state fields. BusyLock and ExtraDisplay are also one record value each, but they have
// lists of their own.
bool IsCheck(ChannelField field) {
    switch (field) {
        case F::ScanSkip:
        case F::TxInhibit:
        case F::Reverse:
        case F::Talkaround:
        case F::Compander:
        case F::PttIdDecode: return true;
        default: return false;
    }
}

// The record field of a list or check field that holds one value.
std::int16_t* ValueField(ChannelRecord& v, ChannelField field) {
    // Returns null for fields whose value is split over several record members (frequencies, name,
    // tones, signalling, PTT ID code). SetFieldText dereferences it only for fields that
    // SimpleList gives entries to, and each of those has a case here.
    switch (field) {
        case F::Reverse: return &v.Reverse;
        case F::Talkaround: return &v.Talkaround;
        case F::DtmfPttId: return &v.DtmfPttId;
        case F::FiveTonePttId: return &v.FiveTonePttId;
        case F::SquelchMode: return &v.SquelchMode;
        case F::Step: return &v.StepIndex;
        case F::Bandwidth: return &v.Bandwidth;
        case F::Relation: return &v.SignalRelation;
        case F::Power: return &v.TxPower;
        case F::ScanSkip: return &v.ScanSkip;
        case F::TxInhibit: return &v.TxInhibit;
        case F::Compander: return &v.Compander;
        case F::BusyLock: return &v.BusyLock;
        case F::ExtraDisplay: return &v.ExtraDisplay;
        case F::PttIdDecode: return &v.PttIdDecode;
        default: return nullptr;
    }
}

// The list a simple list field picks from (the dialog's list; for the bandwidth the grid's
// texts are taken too).
ListEntries SimpleList(ChannelField field, const ChannelChoices& c, const TextLookup& text) {
    // Tones and signalling get no list here, because SetFieldText parses them itself. Check fields
    // get Off/On.
    switch (field) {
        case F::Step: return ListOf(ChannelList::Step, c, text);
        case F::Bandwidth: return ListOf(ChannelList::Bandwidth, c, text);
        case F::Relation: return ListOf(ChannelList::Relation, c, text);
        case F::Power: return ListOf(ChannelList::Power, c, text);
        case F::BusyLock: return ListOf(ChannelList::BusyLock, c, text);
        case F::ExtraDisplay: return ListOf(ChannelList::ExtraDisplay, c, text);
        case F::DtmfPttId:
        case F::FiveTonePttId: return ListOf(ChannelList::PttIdMode, c, text);
        case F::SquelchMode: return ListOf(ChannelList::Squelch, c, text);
        default: return IsCheck(field) ? CheckEntries(text) : ListEntries{};
    }
}

}  // namespace

// The field table, in ChannelField order.
const std::array<ChannelFieldInfo, kChannelFieldCount>& ChannelFields() { return kFields; }

// Caches each key's text the first time it is asked for, in a map shared by every copy of the
// returned lookup. A key already asked for keeps its first text, and a null lookup caches empty
// texts.
TextLookup RememberingLookup(TextLookup lookup) {
    auto known = std::make_shared<std::unordered_map<int, std::string>>();
    return [lookup = std::move(lookup), known](int key) {
        auto it = known->find(key);
        if (it == known->end()) it = known->emplace(key, lookup ? lookup(key) : std::string()).first;
        return it->second;
    };
}
// Indexes kFields by the enum value, so the table's rows must stay in the enum's order.
const ChannelFieldInfo& FieldInfo(ChannelField f) { return kFields[static_cast<int>(f)]; }

// Fields with gridColumn -1 never match, so only grid columns 1..10 have a field.
bool FieldOfGridColumn(int column, ChannelField& out) {
    for (const ChannelFieldInfo& i : kFields)
        if (i.gridColumn == column) {
            out = i.field;
            return true;
        }
    return false;
}

// The signalling kinds come from the feature flags. The offered two-tone and five-tone numbers are
// the entries not marked empty, in ascending order.
ChannelChoices MakeChannelChoices(const Configuration& c, const FeatureFlags& flags) {
    ChannelChoices out;
    out.dtmf = flags.Dtmf != 0;
    out.twoTone = flags.TwoTone != 0;
    out.fiveTone = flags.FiveTone != 0;
    for (int n = 0; n < TwoToneSettings::kEntryCount; ++n)
        if (c.Record.TwoTone.Entries[n].Empty == 0) out.twoToneNos.push_back(n);
    for (int n = 0; n < FiveToneSettings::kCodeCount; ++n)
        if (c.Record.FiveTone.CodeList[n].EmptyFlag == 0) out.fiveToneNos.push_back(n);
    return out;
}

// Every list's values are the values the record stores, so PositionOf, not the position in the
// list, links a stored value to its entry.
ListEntries ListOf(ChannelList list, const ChannelChoices& c, const TextLookup& text) {
    switch (list) {
        case ChannelList::Step: return FromTexts({"5KHz", "6.25KHz", "10KHz", "12.5KHz", "25KHz"});
        case ChannelList::Bandwidth: return FromTexts({"25KHz", "12.5KHz"});
        case ChannelList::Power: return FromKeys({txt::kPowerHigh, txt::kPowerMiddle, txt::kPowerLow}, text);
        case ChannelList::Relation: return FromKeys({txt::kRelationAnd, txt::kRelationOr}, text);
        // Values stay fixed when kinds are left out: with only five-tone on, the entries sit at
        // positions 0 and 1 with values 0 and 3.
        case ChannelList::SignalType: {
            ListEntries out{{T(text, txt::kNoToneOrSignalling), 0}};
            if (c.dtmf) out.push_back({"DTMF", 1});
            if (c.twoTone) out.push_back({"2Tone", 2});
            if (c.fiveTone) out.push_back({"5Tone", 3});
            return out;
        }
        case ChannelList::ToneType: return {{T(text, txt::kNoToneOrSignalling), 0}, {"CTCSS", 1}, {"DCS", 2}};
        case ChannelList::Scrambler: return {};
        case ChannelList::PttIdMode:
            return FromKeys({txt::kOff, txt::kPttIdModeBegin, txt::kPttIdModeEnd, txt::kPttIdModeBoth}, text);
        case ChannelList::Squelch:
            return FromKeys({txt::kSquelchByCarrier, txt::kSquelchByTone, txt::kSquelchBySignalling,
                             txt::kSquelchByToneAndSignalling, txt::kSquelchByToneOrSignalling},
                            text);
        case ChannelList::ExtraDisplay: {
            // Text 1213 (value 3) is left out: value 3 is never stored.
            ListEntries out;
            // Texts come from consecutive language keys, starting at kExtraDisplayOff for value 0.
            for (int v = 0; v <= 10; ++v)
                if (v != 3) out.push_back({T(text, txt::kExtraDisplayOff + v), v});
            return out;
        }
        case ChannelList::BusyLock: return {{T(text, txt::kOff), 0}, {"Repeater", 1}, {"Busy", 2}};
        // 1 is minus and 2 is plus, the same as TxText and ResolveFrequencies use. The "off" text
        // is taken from the extra display key.
        case ChannelList::Shift: return {{T(text, txt::kExtraDisplayOff), 0}, {"-", 1}, {"+", 2}};
        case ChannelList::Ctcss: {
            ListEntries out;
            for (int i = 0; i < kCtcssCount; ++i) out.push_back({CtcssText(i), i});
            return out;
        }
        case ChannelList::Dcs: {
            ListEntries out;
            for (int i = 0; i < kDcsCount; ++i) out.push_back({DcsText(i), i});
            return out;
        }
        case ChannelList::DtmfCode: {
            ListEntries out;
            for (int i = 0; i < kDtmfCodeCount; ++i) out.push_back({"M" + std::to_string(i + 1), i});
            return out;
        }
        // The value is the entry number itself, and the text is its decimal form.
        case ChannelList::TwoToneNo:
        case ChannelList::FiveToneNo: {
            ListEntries out;
            for (int n : list == ChannelList::TwoToneNo ? c.twoToneNos : c.fiveToneNos)
                out.push_back({std::to_string(n), n});
            return out;
        }
    }
    // Reached only for a value outside the enum.
    return {};
}

// Linear search; -1 when no entry holds the value.
int PositionOf(const ListEntries& list, int value) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].value == value) return static_cast<int>(i);
    return -1;
}

// ---- The form ----

namespace {

// The transmit box for a receive text, a shift and an offset text; empty without a receive
// frequency. A shift other than minus or plus transmits on the receive frequency.
std::string TxText(const std::string& rx, int shift, const std::string& offset) {
    // Texts that do not parse count as 0. For example, rx "145.600", shift 1 and offset "0.600"
    // give 145.000 in kTxPicture.
    if (rx.empty()) return {};
    const double r = ParseNumber(rx).value_or(0), off = ParseNumber(offset).value_or(0);
    return FormatNumber(shift == 1 ? r - off : shift == 2 ? r + off : r, kTxPicture);
}

// A new channel starts with what its lists show.
void ShowAsListed(ChannelForm& f, const ChannelChoices& c, const TextLookup& text) {
    ChannelRecord& v = f.v;
    // Every field reads this copy. A value its list does not show becomes the list's first value:
    // a stored StepIndex of 7 becomes 0 (5KHz).
    const ChannelRecord stored = v;
    v.ShiftDir = ShownListValue(ListOf(ChannelList::Shift, c, text), stored.ShiftDir);
    v.StepIndex = ShownListValue(ListOf(ChannelList::Step, c, text), stored.StepIndex);
    // A bandwidth above 1 shows as 12.5 kHz, as everywhere else.
    v.Bandwidth = I16(stored.Bandwidth > 1 ? 1 : ShownListValue(ListOf(ChannelList::Bandwidth, c, text), stored.Bandwidth));
    v.TxPower = ShownListValue(ListOf(ChannelList::Power, c, text), stored.TxPower);
    // The relation list keeps a stored value it cannot show until the user picks (SetFieldText).
    v.SignalType = ShownListValue(ListOf(ChannelList::SignalType, c, text), stored.SignalType);
    v.ToneAType = ShownListValue(ListOf(ChannelList::ToneType, c, text), stored.ToneAType);
    v.ToneBType = ShownListValue(ListOf(ChannelList::ToneType, c, text), stored.ToneBType);
    // The lists of indexes (tones, codes, DTMF memories) offer every index below their size.
    auto index = [](int stored, int count) { return I16(stored >= 0 && stored < count ? stored : 0); };
    v.ToneACtcss = index(stored.ToneACtcss, kCtcssCount);
    v.ToneBCtcss = index(stored.ToneBCtcss, kCtcssCount);
    v.ToneADcs = index(stored.ToneADcs, kDcsCount);
    v.ToneBDcs = index(stored.ToneBDcs, kDcsCount);
    v.DtmfPttId = ShownListValue(ListOf(ChannelList::PttIdMode, c, text), stored.DtmfPttId);
    v.FiveTonePttId = ShownListValue(ListOf(ChannelList::PttIdMode, c, text), stored.FiveTonePttId);
    v.ExtraDisplay = ShownListValue(ListOf(ChannelList::ExtraDisplay, c, text), stored.ExtraDisplay);
    v.BusyLock = ShownListValue(ListOf(ChannelList::BusyLock, c, text), stored.BusyLock);
    v.DtmfCodeNo = index(stored.DtmfCodeNo, kDtmfCodeCount);
    v.TwoToneNo = ShownListValue(ListOf(ChannelList::TwoToneNo, c, text), stored.TwoToneNo);
    v.FiveToneNo = ShownListValue(ListOf(ChannelList::FiveToneNo, c, text), stored.FiveToneNo);
    // PttId keeps its value: OK stores it only for a new channel.
    for (std::int16_t* check : {&v.TxInhibit, &v.ToneAInvert, &v.ToneBInvert, &v.Reverse, &v.Talkaround,
                                &v.Compander, &v.ScanSkip, &v.PttIdDecode})
        *check = *check != 0 ? 1 : 0;
    // Set after the tone and signalling types, so RebuildSquelch judges the mode against the types
    // this form now shows.
    v.SquelchMode = ShownListValue(ListOf(ChannelList::Squelch, c, text), stored.SquelchMode);
    RebuildSquelch(f);
}

}  // namespace

// An existing channel keeps its stored values even where a list cannot show them; only a new
// channel passes through ShowAsListed. The loaded texts are kept so that ResolveChannelForm can
// tell whether the user changed the frequencies.
ChannelForm LoadChannelForm(const ChannelTable& table, int no, const ChannelChoices& c, const ChannelEditEnv& env) {
    ChannelForm f;
    f.no = I16(no);
    const int at = FindChannel(table, no);
    f.exists = at >= 0;
    const ChannelRecord& stored = f.exists ? table.Records[at] : BlankChannel(I16(no));
    f.v = stored;
    f.rx = FreqDisplayText(TrimFixed(stored.RxFreq), env.settings, env.prompt);
    f.offset = OffsetDisplayText(TrimFixed(stored.OffsetFreq), env.prompt);
    // The transmit box is derived from receive, shift and offset; the record keeps no transmit
    // frequency of its own.
    f.tx = TxText(f.rx, stored.ShiftDir, f.offset);
    f.loadedRx = f.rx;
    f.loadedTx = f.tx;
    // The name is kept as the record's bytes. nameChanged stays false, so OK rewrites the name
    // only after SetNameBytes.
    f.name = f.loadedName = TrimFixed(stored.Name);
    f.pttIdCode = TrimFixed(stored.PttIdCode);
    if (!f.exists) ShowAsListed(f, c, env.text);
    return f;
}

// Choosing a type resets its index, and the DCS invert, to the first entry, as the dialog's list
// does; SetFieldText then sets the parsed index. The tone availability has changed, so the squelch
// mode is checked again.
void ChooseToneType(ChannelForm& f, Tone tone, int type) {
    ChannelRecord& v = f.v;
    (tone == Tone::A ? v.ToneAType : v.ToneBType) = I16(type);
    if (type == 1) (tone == Tone::A ? v.ToneACtcss : v.ToneBCtcss) = 0;
    if (type == 2) {
        (tone == Tone::A ? v.ToneADcs : v.ToneBDcs) = 0;
        (tone == Tone::A ? v.ToneAInvert : v.ToneBInvert) = 0;
    }
    RebuildSquelch(f);
}

// DTMF starts at M1, and two-tone or five-tone at the first offered number, or 0 when none is
// offered.
void ChooseSignalType(ChannelForm& f, int type, const ChannelChoices& c) {
    ChannelRecord& v = f.v;
    v.SignalType = I16(type);
    if (type == 1) v.DtmfCodeNo = 0;
    if (type == 2) v.TwoToneNo = I16(c.twoToneNos.empty() ? 0 : c.twoToneNos.front());
    if (type == 3) v.FiveToneNo = I16(c.fiveToneNos.empty() ? 0 : c.fiveToneNos.front());
    RebuildSquelch(f);
}

// The DTMF and five-tone PTT ID modes exclude each other: switching one on turns the other off,
// and choosing Off leaves the other as it is.
void ChooseDtmfPttId(ChannelForm& f, int mode) {
    f.v.DtmfPttId = I16(mode);
    if (mode != 0) f.v.FiveTonePttId = 0;
}

void ChooseFiveTonePttId(ChannelForm& f, int mode) {
    f.v.FiveTonePttId = I16(mode);
    if (mode != 0) f.v.DtmfPttId = 0;
}

// The transmit box is recomputed only while the receive box holds a number; otherwise it stays as
// typed.
void ChooseShift(ChannelForm& f, int shift) {
    f.v.ShiftDir = I16(shift);
    if (!f.rx.empty() && IsNumeric(f.rx)) f.tx = TxText(f.rx, shift, f.offset);
}

// Reverse and talkaround exclude each other. Reverse also changes which tone the squelch is judged
// by, hence the rebuild.
void SetReverse(ChannelForm& f, bool on) {
    f.v.Reverse = on ? 1 : 0;
    if (on) f.v.Talkaround = 0;
    RebuildSquelch(f);
}

void SetTalkaround(ChannelForm& f, bool on) {
    f.v.Talkaround = on ? 1 : 0;
    if (on) f.v.Reverse = 0;
    RebuildSquelch(f);
}

// The receive tone is tone A, or tone B under reverse. The modes follow the squelch list: 0
// carrier, 1 tone, 2 signalling, 3 both, 4 either. A CTCSS receive tone without signalling offers
// {0, 1}.
std::vector<int> OfferedSquelchModes(const ChannelForm& f) {
    const int toneType = f.v.Reverse ? f.v.ToneBType : f.v.ToneAType;
    const bool tone = toneType == 1 || toneType == 2;
    const bool signalling = f.v.SignalType != 0;
    if (tone && signalling) return {0, 1, 2, 3, 4};
    if (tone) return {0, 1};
    if (signalling) return {0, 2};
    return {0};
}

// A mode that is no longer offered falls back to carrier (0).
void RebuildSquelch(ChannelForm& f) {
    const std::vector<int> offered = OfferedSquelchModes(f);
    if (std::find(offered.begin(), offered.end(), f.v.SquelchMode) == offered.end()) f.v.SquelchMode = 0;
}

// The bytes are in the radio's code page and are not checked here; nameChanged makes OK write
// them.
void SetNameBytes(ChannelForm& f, std::string bytes) {
    f.name = std::move(bytes);
    f.nameChanged = true;
}

void KeepStoredName(ChannelForm& f) {
    f.name = f.loadedName;
    f.nameChanged = false;
}

// ---- Fields as text ----

bool FieldAccepts(ChannelField field, char32_t c) {
    // Non-ASCII characters are refused here; SetNameFromText converts such names to the code page
    // first. Control codes, and 127, pass, because the box handles its own keys.
    if (c > 127) return false;
    if (c < 32 || c > 126) return true;  // control keys are the box's own business
    switch (field) {
        case F::RxFreq:
        case F::TxFreq: return (c >= '0' && c <= '9') || c == '.';
        case F::Name: return c != '\\' && c != '~';
        case F::PttIdCode: return c >= '0' && c <= '9';
        default: return true;
    }
}

// The sizes of the record's fixed arrays, counted in bytes; 0 means no limit.
int FieldMaxLength(ChannelField field) {
    switch (field) {
        case F::Name: return static_cast<int>(decltype(ChannelRecord::Name)::size());
        case F::PttIdCode: return static_cast<int>(decltype(ChannelRecord::PttIdCode)::size());
        default: return 0;
    }
}

// Plain fields are checked character by character and kept as text until OK. Tones and signalling
// are parsed from their grid forms. Every other list field is matched by its text, ignoring case,
// against its list.
FieldError SetFieldText(ChannelForm& f, ChannelField field, std::string_view raw, const ChannelChoices& c,
                        const TextLookup& lookup) {
    // Spreadsheet cells come with stray spaces; only the name keeps its leading ones.
    const std::string_view text = field == F::Name ? raw.substr(0, raw.find_last_not_of(" \t\r") + 1) : TrimCell(raw);
    if (!FieldInfo(field).list) {
        // Bytes above 127 fail FieldAccepts, so a UTF-8 name with non-ASCII characters is refused
        // here as Character.
        for (unsigned char ch : text)
            if (ch < 32 || !FieldAccepts(field, ch)) return FieldError::Character;
        // Length is counted in bytes of the trimmed text.
        if (FieldMaxLength(field) > 0 && static_cast<int>(text.size()) > FieldMaxLength(field)) return FieldError::TooLong;
        switch (field) {
            case F::RxFreq:
                if (!text.empty() && !IsNumeric(text)) return FieldError::NotNumber;
                f.rx = text;
                // If the transmit text came earlier, txSet is already true and the transmit box
                // stops following the receive box.
                f.txFollowsRx = !f.txSet;
                break;
            case F::TxFreq:
                if (!text.empty() && !IsNumeric(text)) return FieldError::NotNumber;
                f.tx = text;
                f.txSet = true;
                f.txFollowsRx = false;
                break;
            case F::Name: SetNameBytes(f, std::string(text)); break;
            case F::PttIdCode: f.pttIdCode = text; break;
            default: break;
        }
        return FieldError::None;
    }
    switch (field) {
        case F::ToneA:
        case F::ToneB: {
            ToneValue t{};
            if (!ParseTone(text, lookup, t)) return FieldError::NotChoice;
            const Tone which = field == F::ToneA ? Tone::A : Tone::B;
            ChooseToneType(f, which, t.type);
            if (t.type == 1) (which == Tone::A ? f.v.ToneACtcss : f.v.ToneBCtcss) = I16(t.index);
            if (t.type == 2) {
                (which == Tone::A ? f.v.ToneADcs : f.v.ToneBDcs) = I16(t.index);
                (which == Tone::A ? f.v.ToneAInvert : f.v.ToneBInvert) = I16(t.invert);
            }
            return FieldError::None;
        }
        case F::Signalling: {
            int type = 0, number = 0;
            if (!ParseSignalling(text, c, lookup, type, number)) return FieldError::NotChoice;
            ChooseSignalType(f, type, c);
            if (type == 1) f.v.DtmfCodeNo = I16(number);
            if (type == 2) f.v.TwoToneNo = I16(number);
            if (type == 3) f.v.FiveToneNo = I16(number);
            return FieldError::None;
        }
        default: break;
    }
    ListEntries list = SimpleList(field, c, lookup);
    // The bandwidth also accepts the grid's texts "25K" and "12.5K", with the same values.
    if (field == F::Bandwidth) list.insert(list.end(), {{"25K", 0}, {"12.5K", 1}});
    // Only the modes offered by the tones and signalling set so far are accepted, so a squelch
    // mode text must come after the tone and signalling texts in the order of the fields.
    if (field == F::SquelchMode) {
        const std::vector<int> offered = OfferedSquelchModes(f);
        std::erase_if(list, [&](const ListEntry& e) {
            return std::find(offered.begin(), offered.end(), e.value) == offered.end();
        });
    }
    const ListEntry* e = Find(list, text);
    if (!e) return FieldError::NotChoice;
    switch (field) {
        case F::Reverse: SetReverse(f, e->value != 0); break;
        case F::Talkaround: SetTalkaround(f, e->value != 0); break;
        case F::DtmfPttId: ChooseDtmfPttId(f, e->value); break;
        case F::FiveTonePttId: ChooseFiveTonePttId(f, e->value); break;
        case F::SquelchMode: f.v.SquelchMode = I16(e->value); break;
        // Every field that reaches this point has a record member in ValueField.
        default: *ValueField(f.v, field) = I16(e->value); break;
    }
    return FieldError::None;
}

// Trailing blanks are cut and leading ones kept. An all-ASCII name takes the normal path.
// Otherwise its ASCII characters are checked, the whole name is converted to the code page, and
// the length is checked on the converted bytes, since one character may become one byte.
FieldError SetNameFromText(ChannelForm& f, std::string_view text, int codePage) {
    const std::string_view kept = text.substr(0, text.find_last_not_of(" \t\r") + 1);
    const auto ascii = [](unsigned char ch) { return ch < 128; };
    if (std::all_of(kept.begin(), kept.end(), ascii)) return SetFieldText(f, F::Name, kept, {}, {});
    for (unsigned char ch : kept)
        if (ascii(ch) && (ch < 32 || !FieldAccepts(F::Name, ch))) return FieldError::Character;
    const std::optional<std::string> bytes = Utf8ToSingleByteAnsi(kept, codePage);
    if (!bytes) return FieldError::NotInCodePage;
    if (static_cast<int>(bytes->size()) > FieldMaxLength(F::Name)) return FieldError::TooLong;
    SetNameBytes(f, *bytes);
    return FieldError::None;
}

// Tone fields carry a second key, so their header reads as the squelch tone followed by decode or
// encode.
std::string ChannelFieldHeader(ChannelField field, const TextLookup& text) {
    const ChannelFieldInfo& i = FieldInfo(field);
    return i.secondKey ? T(text, i.key) + " " + T(text, i.secondKey) : T(text, i.key);
}

// Fields with a grid column take the grid's text. The name is the grid's code-page bytes turned
// into UTF-8, the PTT ID code is the stored text, and the rest are list texts.
std::array<std::string, kChannelFieldCount> ChannelFieldTexts(const ChannelRecord& ch, const ChannelEditEnv& env) {
    std::array<std::string, kChannelFieldCount> out;
    const auto grid = ChannelGridTexts(ch, env.settings, env.prompt, env.text);
    for (const ChannelFieldInfo& info : kFields) {
        std::string& t = out[static_cast<int>(info.field)];
        if (info.gridColumn >= 1 && info.field != F::Name) {
            t = grid[info.gridColumn - 1];
            continue;
        }
        if (info.field == F::Name) {
            // Index 2 is grid column 3, the Name column in kFields.
            t = AnsiToUtf8(grid[2], env.settings.AnsiCodePage);
            continue;
        }
        if (info.field == F::PttIdCode) {
            t = TrimFixed(ch.PttIdCode);
            continue;
        }
        t = ListFieldText(ch, info.field, env.text);
    }
    return out;
}

// Works on a copy because ValueField needs a mutable record. A stored value the list lacks shows
// as the first entry, for example a StepIndex of 9 shows as "5KHz".
std::string ListFieldText(const ChannelRecord& ch, ChannelField field, const TextLookup& text) {
    ChannelRecord v = ch;
    int value = *ValueField(v, field);
    if (IsCheck(field)) value = value != 0 ? 1 : 0;
    const ListEntries list = SimpleList(field, {}, text);
    const int at = PositionOf(list, value);
    return list.empty() ? std::string() : list[at >= 0 ? at : 0].text;
}

// A stored value the list lacks becomes the first entry's value, or 0 for an empty list.
std::int16_t ShownListValue(const ListEntries& list, int stored) {
    if (PositionOf(list, stored) >= 0) return static_cast<std::int16_t>(stored);
    return static_cast<std::int16_t>(list.empty() ? 0 : list.front().value);
}

// Builds every field's text and returns one of them.
std::string ChannelFieldText(const ChannelRecord& ch, ChannelField field, const ChannelEditEnv& env) {
    return ChannelFieldTexts(ch, env)[static_cast<int>(field)];
}

// Tones offer none, every CTCSS tone, then every DCS code in normal form followed by every DCS
// code inverted. Signalling offers the same texts ParseSignalling matches against. Plain fields
// offer nothing.
std::vector<std::string> FieldChoiceTexts(ChannelField field, const ChannelChoices& c, const TextLookup& text) {
    std::vector<std::string> out;
    switch (field) {
        case F::ToneA:
        case F::ToneB:
            out.push_back(T(text, txt::kNoToneOrSignalling));
            for (int i = 0; i < kCtcssCount; ++i) out.push_back(CtcssText(i));
            for (int i = 0; i < kDcsCount; ++i) out.push_back(DcsGridText(i, 0));
            for (int i = 0; i < kDcsCount; ++i) out.push_back(DcsGridText(i, 1));
            return out;
        case F::Signalling:
            out.push_back(T(text, txt::kNoToneOrSignalling));
            if (c.dtmf)
                for (int i = 1; i <= 16; ++i) out.push_back("DTMF M" + std::to_string(i));
            if (c.twoTone)
                for (int n : c.twoToneNos) out.push_back("2tone " + std::to_string(n));
            if (c.fiveTone)
                for (int n : c.fiveToneNos) out.push_back("5tone " + std::to_string(n));
            return out;
        case F::Bandwidth: return {"25K", "12.5K"};
        default: break;
    }
    if (!FieldInfo(field).list) return out;
    for (const ListEntry& e : SimpleList(field, c, text)) out.push_back(e.text);
    return out;
}

// Translates a list text by value from one language to another. For tones and signalling only the
// "none" text depends on the language. A text that matches nothing comes back unchanged, blanks
// included.
std::string TranslateFieldText(ChannelField field, std::string_view text, const TextLookup& from, const TextLookup& to) {
    if (!FieldInfo(field).list) return std::string(text);
    const std::string_view cell = TrimCell(text);
    if (field == F::ToneA || field == F::ToneB || field == F::Signalling)
        return SameIgnoringCase(cell, T(from, txt::kNoToneOrSignalling)) ? T(to, txt::kNoToneOrSignalling)
                                                                        : std::string(text);
    const ListEntries source = SimpleList(field, {}, from);
    const ListEntry* e = Find(source, cell);
    if (!e) return std::string(text);
    const ListEntries target = SimpleList(field, {}, to);
    const int at = PositionOf(target, e->value);
    return at >= 0 ? target[at].text : std::string(text);
}

// ---- OK ----

namespace {

// The typed frequencies into the record: the receive frequency into the band, then the
// transmit frequency deciding the shift and offset, or the shift kept (txFollowsRx).
void ResolveFrequencies(ChannelForm& f, ChannelRecord& r, const ChannelEditEnv& env) {
    // The receive text is replaced by its normalized form, so the form shows what is stored.
    f.rx = NormalizeRxText(f.rx, env.settings, env.prompt, env.text);
    r.RxFreq.Assign(FreqStoredText(f.rx));
    if (f.txFollowsRx) {
        // The offset shrinks only where the transmit frequency would leave the band.
        if (r.ShiftDir == 1 || r.ShiftDir == 2) {
            r.OffsetFreq.Assign(FreqStoredText(
                NormalizeOffsetText(f.offset, f.rx, r.ShiftDir, env.settings, env.prompt, env.text)));
            f.offset = OffsetDisplayText(TrimFixed(r.OffsetFreq), env.prompt);
        }
        f.tx = TxText(f.rx, r.ShiftDir, f.offset);
    } else {
        std::string t;
        if (!f.tx.empty()) t = NormalizeTxText(f.tx, env.settings, env.prompt, env.text);
        if (!t.empty()) {
            const double rv = ParseNumber(f.rx).value_or(0), tv = ParseNumber(t).value_or(0);
            // The texts are compared, not the numbers. Receive 145.600 with transmit 145.000 gives
            // shift 1 (minus) and offset 0.600; transmit 145.600 gives shift 0.
            r.ShiftDir = I16(t == f.rx ? 0 : rv > tv ? 1 : 2);
            f.offset = FormatNumber(std::fabs(tv - rv), kOffsetPicture);
            f.tx = t;
        } else {
            // No transmit frequency: transmit on the receive frequency, whatever the shift list shows.
            r.ShiftDir = 0;
            f.offset.clear();
        }
        r.OffsetFreq.Assign(
            FreqStoredText(NormalizeOffsetText(f.offset, f.rx, r.ShiftDir, env.settings, env.prompt, env.text)));
    }
    // Keeps the form's shift in step with the record, so the form shows what was stored.
    f.v.ShiftDir = r.ShiftDir;
}

}  // namespace

ChannelStore ResolveChannelForm(ChannelForm& f, const ChannelEditEnv& env) {
    ChannelStore s;
    s.no = f.no;
    // The PTT ID code is padded with leading zeros to 5 characters: "12" becomes "00012".
    if (f.pttIdCode.size() < 5) f.pttIdCode.insert(0, 5 - f.pttIdCode.size(), '0');
    // An empty receive frequency means: refuse for the VFO, delete an existing channel, and do
    // nothing for an empty one.
    if (f.rx.empty()) {
        if (f.no == VfoChannelNo) {
            env.prompt.Message(kVfoNull);
            s.kind = ChannelStore::RefusedVfo;
        } else {
            s.kind = f.exists ? ChannelStore::Delete : ChannelStore::Nothing;
        }
        return s;
    }
    // A mistyped frequency ("145..5") is refused rather than taken as an order to delete the
    // channel (receive) or as the band's lower edge (transmit).
    for (const auto& [box, kind] : {std::pair{&f.rx, ChannelStore::RefusedRx}, std::pair{&f.tx, ChannelStore::RefusedTx}})
        if (!box->empty() && !IsNumeric(*box)) {
            // The first box that is not numeric refuses the store; the receive box is checked
            // first.
            env.prompt.Message(T(env.text, txt::kFreqNotANumber), Icon::Warning);
            s.kind = kind;
            return s;
        }

    // The form holds the stored values (a new channel: a blank one's) with the user's changes.
    ChannelRecord r = f.v;
    r.ChannelNo = f.no;
    // A new channel is marked in use; other fields come from the blank record as shown by
    // ShowAsListed.
    if (!f.exists) r.InUse = 1;
    if (f.nameChanged) r.Name.Assign(f.name);
    r.PttIdCode.Assign(f.pttIdCode);

    // Frequencies nobody changed stay as stored, off the raster or outside the band as they may be.
    if (!f.exists || f.rx != f.loadedRx || f.tx != f.loadedTx) ResolveFrequencies(f, r, env);

    s.kind = ChannelStore::Write;
    s.record = r;
    return s;
}

// Returns the result of ReplaceOrAppendChannel for a write, or whether the channel existed for a
// delete. Other kinds leave the table untouched and return false.
bool StoreChannel(ChannelTable& table, const ChannelStore& s) {
    switch (s.kind) {
        case ChannelStore::Write: return ReplaceOrAppendChannel(table, s.record);
        case ChannelStore::Delete: {
            const bool had = ChannelExists(table, s.no);
            DeleteChannel(table, s.no);
            return had;
        }
        default: return false;
    }
}

// After the table changes, each of the priority and emergency channel references is replaced by
// what RepairChannelRef gives for the current table.
void RepairChannelRefs(Configuration& c) {
    auto repair = [&](std::uint8_t& ref) { ref = static_cast<std::uint8_t>(RepairChannelRef(c.Channels, ref)); };
    repair(c.Record.Scan.Priority1Channel);
    repair(c.Record.Scan.Priority2Channel);
    repair(c.Record.Alert.EmergencyChannel);
}

// Refused stores change nothing. A Nothing store still passes through StoreChannel, which ignores
// it, and through RepairChannelRefs.
void ApplyChannelStore(Configuration& c, const ChannelStore& s) {
    if (s.kind != ChannelStore::Write && s.kind != ChannelStore::Delete && s.kind != ChannelStore::Nothing) return;
    StoreChannel(c.Channels, s);
    RepairChannelRefs(c);
}

namespace {

// The form of channel `no` with the texts set in order; false at the first refused text.
bool FillForm(ChannelForm& f, std::span<const FieldText> fields, const ChannelChoices& choices, const TextLookup& text,
              ChannelEdit& out) {
    // Texts are applied in the given order, which matters for the squelch mode and for whether the
    // transmit box follows the receive box.
    for (const FieldText& ft : fields) {
        out.error = SetFieldText(f, ft.field, ft.text, choices, text);
        if (out.error != FieldError::None) {
            out.badField = ft.field;
            return false;
        }
    }
    // OK on an empty channel without a receive frequency stores nothing: say so rather than
    // drop what was given.
    if (!f.exists && f.rx.empty())
        for (const FieldText& ft : fields)
            if (ft.field != F::RxFreq && !TrimCell(ft.text).empty()) {
                out.error = FieldError::NoChannel;
                out.badField = ft.field;
                return false;
            }
    return true;
}

}  // namespace

// Runs the same checks as EditChannel but discards the form, so no store is made and
// ResolveChannelForm shows no message.
ChannelEdit CheckChannelTexts(const Configuration& c, int no, std::span<const FieldText> fields,
                              const ChannelChoices& choices, const ChannelEditEnv& env) {
    ChannelEdit out;
    ChannelForm f = LoadChannelForm(c.Channels, no, choices, env);
    FillForm(f, fields, choices, env.text, out);
    return out;
}

// The store is made only when every text was accepted; otherwise out.store keeps its default.
ChannelEdit EditChannel(const Configuration& c, int no, std::span<const FieldText> fields, const ChannelChoices& choices,
                        const ChannelEditEnv& env) {
    ChannelEdit out;
    ChannelForm f = LoadChannelForm(c.Channels, no, choices, env);
    if (FillForm(f, fields, choices, env.text, out)) out.store = ResolveChannelForm(f, env);
    return out;
}

}  // namespace pq
