/*
 * Turns a configuration or a radio's identification into a tree of Field nodes (numbers, flags,
 * texts, objects and lists) and renders that tree as JSON, as indented text, or as a list of
 * changes between two trees. The builders name each leaf after its record member and convert
 * record texts from an ANSI code page to UTF-8; list items carry an inUse flag that only the text
 * renderer reads. DiffFields flattens both trees to slash-joined paths, pairs them by path and
 * feeds DiffToText or DiffToJson.
 */
#include "fields.h"

#include <cstdio>
#include <map>
#include <set>

#include "lang/codepage.h"

namespace pq::cli {

// The reference points into items and stays valid only until the next Add on the same parent,
// because push_back may reallocate; the builders finish with each returned child before adding its
// sibling.
Field& Field::Add(Field f) {
    items.push_back(std::move(f));
    return items.back();
}

namespace {

Field Num(std::string name, long long v) {
    Field f;
    f.kind = Field::Kind::Number;
    f.name = std::move(name);
    f.number = v;
    return f;
}

// A flag is stored as 0 or 1 in number; only kind tells the renderers to print it as true/false or
// as a word.
Field Flag(std::string name, bool v) {
    Field f = Num(std::move(name), v);
    f.kind = Field::Kind::Bool;
    return f;
}

Field Str(std::string name, std::string utf8) {
    Field f;
    f.kind = Field::Kind::Text;
    f.name = std::move(name);
    f.text = std::move(utf8);
    return f;
}

// Leaves kind at Field's default; List changes it, and the renderers treat anything but Object and
// List as a leaf.
Field Obj(std::string name) {
    Field f;
    f.name = std::move(name);
    return f;
}

Field List(std::string name) {
    Field f = Obj(std::move(name));
    f.kind = Field::Kind::List;
    return f;
}

// Record texts are ANSI bytes; shown trimmed, in UTF-8.
class Builder {
public:
    explicit Builder(int codePage) : cp_(codePage) {}
    template <std::size_t N>
    Field Text(std::string name, const FixedText<N>& t) const {
        // Fixed-size record fields are trimmed before conversion; the std::string overload below
        // converts its bytes untrimmed.
        return Str(std::move(name), AnsiToUtf8(TrimFixed(t), cp_));
    }
    Field Text(std::string name, const std::string& bytes) const { return Str(std::move(name), AnsiToUtf8(bytes, cp_)); }

private:
    int cp_;
};

// Field name = member name, so the output keeps the records' names.
#define PQ_NUM(obj, rec, field) (obj).Add(Num(#field, (rec).field))
// #field makes the key the member's own name, so renaming a member renames its output key and its
// diff paths; PQ_TEXT needs a Builder named b in scope, which is why AlertFields and ScanFields,
// taking no Builder, use PQ_NUM alone.
#define PQ_TEXT(obj, rec, field) (obj).Add(b.Text(#field, (rec).field))

// The object is named after ChannelNo, so the channel's path segment in a diff is its number, not
// its place in the list.
Field ChannelFields(const ChannelRecord& r, const Builder& b) {
    Field o = Obj(std::to_string(r.ChannelNo));
    PQ_NUM(o, r, ChannelNo);
    PQ_NUM(o, r, InUse);
    PQ_NUM(o, r, ScanSkip);
    PQ_TEXT(o, r, RxFreq);
    PQ_TEXT(o, r, OffsetFreq);
    PQ_TEXT(o, r, Name);
    PQ_NUM(o, r, StepIndex);
    PQ_NUM(o, r, TxInhibit);
    PQ_NUM(o, r, Bandwidth);
    PQ_NUM(o, r, ToneBInvert);
    PQ_NUM(o, r, Spare64);
    PQ_NUM(o, r, SignalRelation);
    PQ_NUM(o, r, Spare68);
    PQ_NUM(o, r, Spare70);
    PQ_NUM(o, r, ShiftDir);
    PQ_NUM(o, r, TxPower);
    PQ_NUM(o, r, Talkaround);
    PQ_NUM(o, r, ToneAInvert);
    PQ_NUM(o, r, Spare80);
    PQ_NUM(o, r, Compander);
    PQ_NUM(o, r, Spare84);
    PQ_NUM(o, r, ToneBType);
    PQ_NUM(o, r, ToneAType);
    PQ_NUM(o, r, ToneBCtcss);
    PQ_NUM(o, r, ToneACtcss);
    PQ_NUM(o, r, ToneBDcs);
    PQ_NUM(o, r, ToneADcs);
    PQ_NUM(o, r, SignalType);
    PQ_NUM(o, r, Spare100);
    PQ_NUM(o, r, TwoToneNo);
    PQ_NUM(o, r, FiveToneNo);
    PQ_NUM(o, r, PttId);
    PQ_NUM(o, r, Reverse);
    PQ_NUM(o, r, Scrambler);
    PQ_NUM(o, r, DtmfPttId);
    PQ_NUM(o, r, FiveTonePttId);
    PQ_NUM(o, r, SquelchMode);
    PQ_NUM(o, r, DtmfCodeNo);
    PQ_NUM(o, r, ExtraDisplay);
    PQ_NUM(o, r, BusyLock);
    PQ_NUM(o, r, RadioByte27);
    PQ_NUM(o, r, PttIdDecode);
    PQ_TEXT(o, r, PttIdCode);
    return o;
}

Field FmFields(const FmChannelTable& fm, const Builder& b) {
    Field list = List("Fm");
    for (int n = 0; n < kFmChannelCount; ++n) {
        const FmChannelRecord& r = fm.Entries[n];
        // Entries are numbered from 1, and the one whose number equals kFmVfoNo is named VFO
        // instead.
        Field& o = list.Add(Obj(n + 1 == kFmVfoNo ? "VFO" : std::to_string(n + 1)));
        // Only InUse == 1 counts; in text output unused entries of this list are left out, while
        // JSON shows all of them.
        o.inUse = r.InUse == 1;
        PQ_NUM(o, r, No);
        PQ_NUM(o, r, InUse);
        PQ_TEXT(o, r, Freq);
    }
    return list;
}

Field OptionFields(const FunctionOptions& r, std::int16_t voice, const Builder& b) {
    Field o = Obj("Options");
    PQ_NUM(o, r, Option1702);
    PQ_NUM(o, r, Option1703);
    PQ_NUM(o, r, Option1704);
    PQ_NUM(o, r, Option1705);
    PQ_NUM(o, r, Option1707);
    PQ_NUM(o, r, Option1702Detail);
    PQ_NUM(o, r, Option1709);
    PQ_NUM(o, r, Option1710);
    PQ_NUM(o, r, ToneBurst);
    PQ_NUM(o, r, Option1712);
    PQ_NUM(o, r, Option1713);
    PQ_NUM(o, r, Option1714);
    PQ_NUM(o, r, Option1716);
    PQ_NUM(o, r, TailElimination);
    PQ_NUM(o, r, Option1717);
    PQ_NUM(o, r, FunctionOperation);
    PQ_NUM(o, r, InternalFunctionOperation);
    PQ_NUM(o, r, InitKey);
    PQ_NUM(o, r, PhaseShift);
    PQ_NUM(o, r, Option1719);
    PQ_NUM(o, r, FmAllowTxRx);
    PQ_NUM(o, r, FmRadio);
    PQ_NUM(o, r, FmSquelch);
    PQ_NUM(o, r, FmMode);
    PQ_NUM(o, r, FmChannel);
    PQ_NUM(o, r, Option1706);
    PQ_NUM(o, r, Option1708);
    PQ_NUM(o, r, Option1715);
    PQ_TEXT(o, r, PowerOnText);
    // Voice is not part of FunctionOptions; it comes from the configuration record and is appended
    // as the last option.
    o.Add(Num("Voice", voice));
    return o;
}

template <std::size_t N>
Field DtmfCodeFields(std::string name, const DtmfCodeOf<N>& r, const Builder& b) {
    Field o = Obj(std::move(name));
    // A code counts as in use when its Length is above zero, whatever its digit bytes hold.
    o.inUse = r.Length > 0;
    PQ_TEXT(o, r, Digits);
    PQ_NUM(o, r, Length);
    return o;
}

Field DtmfFields(const DtmfSettings& r, const Builder& b) {
    Field o = Obj("Dtmf");
    Field& memory = o.Add(List("Memory"));
    // Memory codes are named M1 upward.
    for (int n = 0; n < DtmfSettings::kMemoryCount; ++n) memory.Add(DtmfCodeFields("M" + std::to_string(n + 1), r.Memory[n], b));
    o.Add(DtmfCodeFields("PttIdBegin", r.PttIdBegin, b));
    o.Add(DtmfCodeFields("PttIdEnd", r.PttIdEnd, b));
    o.Add(DtmfCodeFields("KillCode", r.KillCode, b));
    o.Add(DtmfCodeFields("StunCode", r.StunCode, b));
    PQ_NUM(o, r, Ani);
    PQ_NUM(o, r, SendTime);
    PQ_NUM(o, r, PttIdMode);
    PQ_NUM(o, r, IdLength);
    PQ_TEXT(o, r, OwnId);
    PQ_NUM(o, r, Separator);
    PQ_NUM(o, r, GroupCode);
    PQ_NUM(o, r, DecodeResponse);
    PQ_NUM(o, r, FirstDigitDelay);
    PQ_NUM(o, r, PreSendDelay);
    PQ_NUM(o, r, ResetTime);
    PQ_NUM(o, r, PostSendDelay);
    PQ_NUM(o, r, PauseTime);
    PQ_NUM(o, r, SideTone);
    return o;
}

Field TwoToneFields(const TwoToneSettings& r, const Builder& b) {
    Field o = Obj("TwoTone");
    PQ_NUM(o, r, DecodeTone1);
    PQ_NUM(o, r, DecodeTone2);
    PQ_NUM(o, r, DecodeSequence);
    PQ_NUM(o, r, DecodeDivider1);
    PQ_NUM(o, r, DecodeDivider2);
    PQ_NUM(o, r, Option60307);
    PQ_NUM(o, r, Option60050);
    PQ_NUM(o, r, SideTone);
    PQ_NUM(o, r, ToneA);
    PQ_NUM(o, r, ToneB);
    PQ_NUM(o, r, ToneC);
    PQ_NUM(o, r, ToneD);
    PQ_NUM(o, r, Option60045);
    PQ_NUM(o, r, Option60046);
    PQ_NUM(o, r, Option60047);
    PQ_NUM(o, r, Option60048);
    Field& entries = o.Add(List("Entries"));
    for (int n = 0; n < TwoToneSettings::kEntryCount; ++n) {
        const TwoToneEntry& e = r.Entries[n];
        // Two-tone entries are named from 0, unlike the 1-based FM, info and book entries; an
        // entry is in use when its Empty member is 0.
        Field& x = entries.Add(Obj(std::to_string(n)));
        x.inUse = e.Empty == 0;
        PQ_NUM(x, e, Empty);
        PQ_NUM(x, e, Divider1);
        PQ_NUM(x, e, Divider2);
        PQ_NUM(x, e, Tone1);
        PQ_NUM(x, e, Tone2);
        PQ_TEXT(x, e, Name);
    }
    return o;
}

Field FiveToneCodeFields(std::string name, const FiveToneCode& r, const Builder& b) {
    Field o = Obj(std::move(name));
    // A five-tone code is in use when EmptyFlag is 0; the CodeList below names these codes from 0.
    o.inUse = r.EmptyFlag == 0;
    PQ_NUM(o, r, EmptyFlag);
    PQ_NUM(o, r, CodeSpare);
    PQ_NUM(o, r, CodeStandard);
    PQ_NUM(o, r, CodeLength);
    PQ_NUM(o, r, CodeToneLength);
    PQ_TEXT(o, r, CodeDigits);
    PQ_TEXT(o, r, CodeName);
    return o;
}

Field FiveToneFields(const FiveToneSettings& r, const Builder& b) {
    Field o = Obj("FiveTone");
    PQ_NUM(o, r, Reserved0);
    PQ_NUM(o, r, IdResponse);
    PQ_NUM(o, r, IdStandard);
    PQ_NUM(o, r, IdLength);
    PQ_NUM(o, r, IdToneLength);
    PQ_TEXT(o, r, IdCode);
    PQ_NUM(o, r, Time60307);
    PQ_NUM(o, r, Time60081);
    PQ_NUM(o, r, Time60308);
    PQ_NUM(o, r, Time60309);
    PQ_NUM(o, r, FirstDigitDelay);
    PQ_NUM(o, r, PauseTime);
    PQ_NUM(o, r, PauseDigit);
    PQ_NUM(o, r, SideTone);
    PQ_NUM(o, r, AniSeparator);
    Field& info = o.Add(List("InfoCodes"));
    for (int n = 0; n < FiveToneSettings::kInfoCount; ++n) {
        const FiveToneInfoCode& c = r.InfoCodes[n];
        Field& x = info.Add(Obj(std::to_string(n + 1)));
        PQ_NUM(x, c, InfoFunction);
        PQ_NUM(x, c, InfoResponse);
        PQ_NUM(x, c, InfoLength);
        PQ_TEXT(x, c, InfoDigits);
        PQ_TEXT(x, c, InfoName);
    }
    o.Add(FiveToneCodeFields("PttIdBegin", r.PttIdBegin, b));
    o.Add(FiveToneCodeFields("PttIdEnd", r.PttIdEnd, b));
    Field& list = o.Add(List("CodeList"));
    for (int n = 0; n < FiveToneSettings::kCodeCount; ++n) list.Add(FiveToneCodeFields(std::to_string(n), r.CodeList[n], b));
    return o;
}

Field AlertFields(const AlertSettings& r) {
    Field o = Obj("Alert");
    PQ_NUM(o, r, AlarmType);
    PQ_NUM(o, r, IdType);
    PQ_NUM(o, r, IdCodeNo);
    PQ_NUM(o, r, AlarmTime);
    PQ_NUM(o, r, TxTime);
    PQ_NUM(o, r, RxTime);
    PQ_NUM(o, r, ChannelSelect);
    PQ_NUM(o, r, EmergencyChannel);
    PQ_NUM(o, r, Period);
    PQ_NUM(o, r, AutoDetect);
    PQ_NUM(o, r, PreAlertTime);
    PQ_NUM(o, r, LoneWorkerTime);
    return o;
}

Field ScanFields(const ScanSettings& r) {
    Field o = Obj("Scan");
    PQ_NUM(o, r, ScanMode);
    PQ_NUM(o, r, PriorityMode);
    PQ_NUM(o, r, RevertChannel);
    PQ_NUM(o, r, ScanBackTimeA);
    PQ_NUM(o, r, ScanBackTimeB);
    PQ_NUM(o, r, RxResumeDelay);
    PQ_NUM(o, r, TxResumeDelay);
    PQ_NUM(o, r, ScanType);
    PQ_NUM(o, r, EntryBeep);
    PQ_NUM(o, r, WaitTime);
    PQ_NUM(o, r, Priority1Group);
    PQ_NUM(o, r, Priority1Channel);
    PQ_NUM(o, r, Priority2Group);
    PQ_NUM(o, r, Priority2Channel);
    return o;
}

Field CommBookFields(const CommBook& book, const Builder& b) {
    Field list = List("CommBook");
    for (int n = 0; n < CommBook::kEntryCount; ++n) {
        const CommBookEntry& e = book.Entries[n];
        Field& x = list.Add(Obj(std::to_string(n + 1)));
        // An entry counts when either its call id or its name has anything left after trimming.
        x.inUse = !TrimFixed(e.CallId).empty() || !TrimFixed(e.Name).empty();
        PQ_NUM(x, e, Number);
        PQ_TEXT(x, e, CallId);
        PQ_TEXT(x, e, Name);
    }
    return list;
}

#undef PQ_NUM
#undef PQ_TEXT

}  // namespace

// Builds the configuration's tree in a fixed section order; FormatVersion is always 1 here and
// comes first.
Field ConfigurationFields(const Configuration& c, const AppSettings& settings, bool testData) {
    const Builder b(settings.AnsiCodePage);
    const ConfigRecord& r = c.Record;
    Field root;
    root.Add(Num("FormatVersion", 1));
    root.Add(Num("BandIndex", r.BandIndex));
    root.Add(Str("BandName", BandNameOf(r.BandIndex)));
    root.Add(Num("Reserved", r.Reserved));
    Field& channels = root.Add(List("Channels"));
    // Only the channels UsedPlaces reports are listed, in record order.
    for (int i = 0; i < UsedPlaces(c.Channels); ++i) channels.Add(ChannelFields(c.Channels.Records[i], b));
    root.Add(FmFields(r.Fm, b));
    root.Add(OptionFields(r.Options, r.Voice, b));
    root.Add(DtmfFields(r.Dtmf, b));
    root.Add(TwoToneFields(r.TwoTone, b));
    root.Add(FiveToneFields(r.FiveTone, b));
    root.Add(AlertFields(r.Alert));
    root.Add(ScanFields(r.Scan));
    root.Add(CommBookFields(r.Book, b));
    // TestData is added only on request, one number per byte, named by its 0-based index.
    if (testData) {
        Field& bytes = root.Add(List("TestData"));
        for (std::size_t i = 0; i < c.TestData.size(); ++i) bytes.Add(Num(std::to_string(i), c.TestData[i]));
    }
    return root;
}

// Same tree form for an identification: the decoded summary values first, then the raw identity
// record as the Identity object, its texts converted with the given code page.
Field IdentificationFields(const IdentificationData& id, const IdentityRecord& r, int codePage) {
    const Builder b(codePage);
    Field root;
    root.Add(b.Text("Model", id.RadioModelText));
    root.Add(Num("BandIndex", id.RadioBandIndex));
    root.Add(Str("BandName", id.RadioBandName));
    root.Add(b.Text("Version", id.RadioVersionText));
    root.Add(Flag("FiveTone", id.FiveTone));
    root.Add(Flag("TwoTone", id.TwoTone));
    root.Add(Flag("Dtmf", id.Dtmf));
    root.Add(Flag("Feature4", id.Feature4));
    root.Add(Flag("Killed", id.RadioKilled));
    root.Add(Flag("Stunned", id.RadioStunned));
    Field& o = root.Add(Obj("Identity"));
// The macros were undefined after the configuration builders and are defined again just for this
// record.
#define PQ_NUM(obj, rec, field) (obj).Add(Num(#field, (rec).field))
#define PQ_TEXT(obj, rec, field) (obj).Add(b.Text(#field, (rec).field))
    PQ_NUM(o, r, BandCode);
    PQ_TEXT(o, r, AreaCode);
    PQ_TEXT(o, r, SerialNumber);
    PQ_TEXT(o, r, ProductionDate);
    PQ_TEXT(o, r, ManufactureCode);
    PQ_TEXT(o, r, UserCode);
    PQ_TEXT(o, r, MaintenanceDate);
    PQ_TEXT(o, r, DealerCode);
    PQ_TEXT(o, r, StockDate);
    PQ_TEXT(o, r, SellDate);
    PQ_TEXT(o, r, Seller);
    PQ_TEXT(o, r, MaintenanceReason);
    PQ_TEXT(o, r, IdentityVersion);
#undef PQ_NUM
#undef PQ_TEXT
    return root;
}

// ---- output ----

namespace {

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// Numbers print in decimal, flags as true or false and texts quoted; a container has no leaf value
// and gives an empty string.
std::string LeafValue(const Field& f) {
    switch (f.kind) {
        case Field::Kind::Number: return std::to_string(f.number);
        case Field::Kind::Bool: return f.number ? "true" : "false";
        case Field::Kind::Text: return Quoted(f.text);
        default: return {};
    }
}

bool IsLeaf(const Field& f) { return f.kind != Field::Kind::Object && f.kind != Field::Kind::List; }

// Two spaces per level. Object members are written with their names, list elements without, so
// JSON arrays drop item names such as VFO or channel numbers; empty containers close on the same
// line.
void Json(const Field& f, int indent, bool named, std::string& out) {
    const std::string pad(static_cast<std::size_t>(indent) * 2, ' ');
    out += pad;
    if (named) out += Quoted(f.name) + ": ";
    if (IsLeaf(f)) {
        out += LeafValue(f);
        return;
    }
    const bool list = f.kind == Field::Kind::List;
    if (f.items.empty()) {
        out += list ? "[]" : "{}";
        return;
    }
    out += list ? "[\n" : "{\n";
    for (std::size_t i = 0; i < f.items.size(); ++i) {
        Json(f.items[i], indent + 1, !list, out);
        out += i + 1 < f.items.size() ? ",\n" : "\n";
    }
    out += pad + (list ? "]" : "}");
}

void Text(const Field& f, int indent, std::string& out, const ShownValues* shown) {
    const std::string pad(static_cast<std::size_t>(indent) * 2, ' ');
    // With shown, flags use its on/off words; without it, yes/no.
    if (f.kind == Field::Kind::Bool) {
        out += pad + f.name + ": " + (f.number ? (shown ? shown->on : "yes") : (shown ? shown->off : "no")) + "\n";
        return;
    }
    if (IsLeaf(f)) {
        // Given shown, texts appear unquoted; otherwise they keep the JSON quoting.
        out += pad + f.name + ": " + (shown && f.kind == Field::Kind::Text ? f.text : LeafValue(f)) + "\n";
        return;
    }
    bool allLeaves = true;
    for (const auto& item : f.items) allLeaves = allLeaves && IsLeaf(item);
    // A nested record of plain values fits on one line.
    if (indent > 0 && allLeaves && !f.items.empty()) {
        out += pad + f.name + ":";
        for (const auto& item : f.items)
            out += " " + item.name + "=" + (shown && item.kind == Field::Kind::Text ? item.text : LeafValue(item));
        out += "\n";
        return;
    }
    // Lists print only items marked inUse; objects print every member. A container left with
    // nothing prints as "name: -".
    const bool list = f.kind == Field::Kind::List;
    std::string body;
    for (const auto& item : f.items)
        if (!list || item.inUse) Text(item, indent + 1, body, shown);
    out += pad + f.name + ":" + (body.empty() ? " -\n" : "\n") + body;
}

}  // namespace

// The root's name is never written; a newline ends the output.
std::string ToJson(const Field& root) {
    std::string out;
    Json(root, 0, false, out);
    return out + "\n";
}

std::string ToText(const Field& root, int indent, const ShownValues* shown) {
    std::string out;
    // An unnamed container root adds no heading line: its children start at the given indent.
    if (root.name.empty() && !IsLeaf(root)) {
        for (const auto& item : root.items) Text(item, indent, out, shown);
    } else {
        Text(root, indent, out, shown);
    }
    return out;
}

namespace {

// Each leaf becomes a pair of its path and its printed value, such as Channels/5/Name with "A";
// empty containers give no pairs, so they never show up in a diff.
void Flatten(const Field& f, const std::string& path, std::vector<std::pair<std::string, std::string>>& out) {
    if (IsLeaf(f)) {
        out.emplace_back(path, LeafValue(f));
        return;
    }
    for (const auto& item : f.items) Flatten(item, path.empty() ? item.name : path + "/" + item.name, out);
}

}  // namespace

// Paths only in a come out with b empty, changed paths with both values, then paths only in b with
// a empty, in a's order and then b's. Leaf values are never empty strings (texts keep their
// quotes), so empty reliably means absent.
std::vector<FieldChange> DiffFields(const Field& a, const Field& b) {
    std::vector<std::pair<std::string, std::string>> fa, fb;
    Flatten(a, {}, fa);
    Flatten(b, {}, fb);
    // If b repeats a path, the map keeps its first value for the comparison.
    std::map<std::string, std::string> inB(fb.begin(), fb.end());
    std::set<std::string> seen;
    std::vector<FieldChange> out;
    for (const auto& [path, value] : fa) {
        seen.insert(path);
        const auto it = inB.find(path);
        if (it == inB.end()) out.push_back({path, value, {}});
        else if (it->second != value) out.push_back({path, value, it->second});
    }
    for (const auto& [path, value] : fb)
        if (!seen.count(path)) out.push_back({path, {}, value});
    return out;
}

// One line per change, with "-" marking the side without the field: Channels/5/Name: "A" -> -.
std::string DiffToText(const std::vector<FieldChange>& changes) {
    std::string out;
    for (const auto& c : changes)
        out += c.path + ": " + (c.a.empty() ? "-" : c.a) + " -> " + (c.b.empty() ? "-" : c.b) + "\n";
    return out;
}

// Values are inserted as they are because they are already JSON text, and an absent side becomes
// null.
std::string DiffToJson(const std::vector<FieldChange>& changes, int formatVersion) {
    // Version 0 gives a bare array with items two spaces in; any other version nests the array
    // under Changes in an object, so items sit four spaces in and the closing bracket two.
    const std::string pad = formatVersion ? "    " : "  ";
    std::string out = "[";
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const auto& c = changes[i];
        out += std::string(i ? ",\n" : "\n") + pad + "{\"field\": " + Quoted(c.path) + ", \"a\": " +
               (c.a.empty() ? "null" : c.a) + ", \"b\": " + (c.b.empty() ? "null" : c.b) + "}";
    }
    // pad.substr(2) drops two spaces so the closing bracket lines up with the Changes key or the
    // margin; an empty list stays [].
    out += changes.empty() ? "]" : "\n" + pad.substr(2) + "]";
    if (!formatVersion) return out + "\n";
    return "{\n  \"FormatVersion\": " + std::to_string(formatVersion) + ",\n  \"Changes\": " + out + "\n}\n";
}

}  // namespace pq::cli
