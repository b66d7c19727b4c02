#pragma once
// Editing one channel from what a user types or picks. The channel dialog, the channel
// grid's in-place editors, pasted text and imported files all come through here, so that
// the same text gives the same record whichever way it came in: the same conversions,
// character rules, band clamping and messages.
//
// The model is the channel dialog itself, without widgets:
//   1. LoadChannelForm: the dialog opened on a channel (or on an empty channel number).
//   2. Changes as the user makes them: SetFieldText for one field from its text (the grid,
//      a paste, an import), or the Choose... rules the dialog's lists and boxes run.
//   3. ResolveChannelForm: the dialog's OK. It normalizes the typed frequencies (messages
//      through the prompt) and decides what happens to the table: the channel written,
//      appended, deleted, nothing, or OK refused (the dialog stays open).
//   4. ApplyChannelStore: that decision put into a configuration, with the repair of the
//      scan and alert channel references that follows every OK.
// EditChannel runs 1 to 3 for a list of (field, text) pairs; it checks every text before
// it shows any message.
//
// A field the user does not touch keeps its stored value, whichever way the channel is
// edited, even a value no list can show (signalling of a radio without it, a value above a
// list's range): the form holds the stored values, and only the user's changes and the
// rules they run replace them. The frequencies stay as stored while neither box changes.
//
// Texts are UTF-8. A channel name is record bytes in the ANSI code page: names set from
// text take only the characters the name boxes take (printable ASCII but "\" and "~"),
// which are the same in every code page; ChannelFieldText shows the name in the code page
// of the settings.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/app_settings.h"
#include "base/prompt.h"
#include "convert/freq.h"
#include "model/channel.h"
#include "model/config.h"

namespace pq {

// What can be set on a channel from text, in the order a row of text is applied: the
// squelch mode comes after the tones, signalling and reverse that decide its choices.
enum class ChannelField : int {
    RxFreq, TxFreq, Name, Step, Bandwidth, Relation, Power, ToneA, ToneB, Signalling,
    ScanSkip, TxInhibit, Reverse, Talkaround, Compander, BusyLock, DtmfPttId, FiveTonePttId,
    ExtraDisplay, PttIdCode, PttIdDecode, SquelchMode,
};
inline constexpr int kChannelFieldCount = 22;

struct ChannelFieldInfo {
    ChannelField field;
    int key;          // language key of its caption
    int secondKey;    // a second caption key joined with a space (the tone columns), or 0
    int gridColumn;   // its column in the channel grid, or -1
    bool list;        // fixed choices (FieldChoiceTexts), else typed text
};
// Every field, in ChannelField order (the order of the copied text's columns).
const std::array<ChannelFieldInfo, kChannelFieldCount>& ChannelFields();
const ChannelFieldInfo& FieldInfo(ChannelField f);
// The field shown in a channel grid column; false for column 0 and unknown columns.
bool FieldOfGridColumn(int column, ChannelField& out);

// The same lookup, remembering each text it gave: for work that looks up the same few
// texts for many channels.
TextLookup RememberingLookup(TextLookup lookup);

// What the editors work with besides the configuration.
struct ChannelEditEnv {
    const AppSettings& settings;
    const FeatureFlags& flags;
    IUserPrompt& prompt;
    TextLookup text;  // language texts of section OTHER
};

// What the signalling lists offer; fixed while a channel is edited.
struct ChannelChoices {
    bool dtmf = false, twoTone = false, fiveTone = false;  // feature flags
    std::vector<int> twoToneNos, fiveToneNos;             // entries in use
};
ChannelChoices MakeChannelChoices(const Configuration& c, const FeatureFlags& flags);

// ---- The dialog's lists ----

// One list entry: its text and the value a record stores for it.
struct ListEntry {
    std::string text;
    int value;
};
using ListEntries = std::vector<ListEntry>;

enum class ChannelList {
    Step, Bandwidth, Power, Relation, SignalType, ToneType, Scrambler, PttIdMode, Squelch,
    ExtraDisplay, BusyLock, Shift, Ctcss, Dcs, DtmfCode, TwoToneNo, FiveToneNo,
};
ListEntries ListOf(ChannelList list, const ChannelChoices& choices, const TextLookup& text);
// Position of the entry with this value; -1 when the list has none.
int PositionOf(const ListEntries& list, int value);

// ---- The form ----

enum class Tone { A, B };

// The channel dialog's state. List and check values live in `v` (the record's fields). For
// a channel in the table they are its stored values until changed; a list shows a value it
// does not offer as its first entry and keeps it. A new channel starts with what its lists
// show (a blank channel's values, its signalling lists' first entries).
struct ChannelForm {
    std::int16_t no = 0;
    bool exists = false;       // the channel was in the table when the form was loaded
    ChannelRecord v;
    std::string rx, tx;        // receive and transmit frequency boxes (MHz)
    std::string offset;        // the offset box (hidden in the dialog; recomputed on OK)
    std::string loadedRx, loadedTx;  // the two boxes as loaded
    // A receive frequency set from text keeps the shift and the offset, unless a transmit
    // frequency is set too (the grid's and pasted cells; the dialog shows its boxes instead).
    bool txFollowsRx = false;
    bool txSet = false;
    std::string name;          // the name boxes joined, as record bytes
    std::string loadedName;
    bool nameChanged = false;  // false: OK keeps the stored name bytes as they are
    std::string pttIdCode;     // the PTT ID code box
};

ChannelForm LoadChannelForm(const ChannelTable& table, int no, const ChannelChoices& choices,
                            const ChannelEditEnv& env);

// The rules the dialog runs when the user chooses; the grid and pasted text run the same.
// A tone type: CTCSS selects the first tone, DCS the first code with inversion off.
void ChooseToneType(ChannelForm& f, Tone tone, int type);
// A signalling type (0 none, 1 DTMF, 2 2-Tone, 3 5-Tone): its list's first entry, 0 when empty.
void ChooseSignalType(ChannelForm& f, int type, const ChannelChoices& choices);
// DTMF and 5-Tone PTT-ID exclude each other: a mode other than the first resets the other.
void ChooseDtmfPttId(ChannelForm& f, int mode);
void ChooseFiveTonePttId(ChannelForm& f, int mode);
// The shift list: the transmit box shows the receive frequency moved by the offset.
void ChooseShift(ChannelForm& f, int shift);
// Reverse and talkaround exclude each other; either rebuilds the squelch modes.
void SetReverse(ChannelForm& f, bool on);
void SetTalkaround(ChannelForm& f, bool on);
// Squelch modes offered by the tone type that governs (tone B's with reverse on) and by
// whether signalling is chosen: none/none {0}, none/chosen {0,2}, tone/none {0,1},
// tone/chosen {0,1,2,3,4}.
std::vector<int> OfferedSquelchModes(const ChannelForm& f);
// Keeps the squelch mode when still offered, else the first mode.
void RebuildSquelch(ChannelForm& f);
// The name from record bytes, as the dialog's boxes give it (no character rules).
void SetNameBytes(ChannelForm& f, std::string bytes);
// The name as loaded again: OK keeps the stored bytes.
void KeepStoredName(ChannelForm& f);

// ---- Fields as text ----

enum class FieldError {
    None,
    Character,  // a character the field's box refuses
    TooLong,    // more characters than the field holds
    NotNumber,  // a frequency that is not a number
    NotChoice,  // not one of the entries the field's list offers
    NotInCodePage,  // a name character the record's code page cannot hold in one byte
    NoChannel,  // a field of an empty channel that gets no receive frequency: it would be lost
};

// Whether the box of a typed field takes this printable character (32..126); characters
// above 127 are refused by every box. Frequencies: digits and "."; the name: anything but
// "\" and "~"; the PTT ID code: digits. Always true for list fields.
bool FieldAccepts(ChannelField field, char32_t c);
// Characters a typed field holds at most (0: no limit).
int FieldMaxLength(ChannelField field);

// Sets one field from its text as typed or picked, running the rules above. Lists take the
// text of an entry (either case, surrounding spaces ignored), as the grid or the dialog
// shows it; CTCSS tones also as a number ("67" for 67.0). Check boxes take the texts of
// "On" and "Off". An empty receive frequency empties the channel, as in the dialog. On an
// error nothing is changed.
FieldError SetFieldText(ChannelForm& f, ChannelField field, std::string_view text, const ChannelChoices& choices,
                        const TextLookup& lookup);

// The name from text that may hold characters beyond ASCII, as names read from a radio do:
// characters of the code page that take one byte are stored as its bytes, any other gives
// NotInCodePage (never a substitute); ASCII characters follow the name box's rules.
FieldError SetNameFromText(ChannelForm& f, std::string_view text, int codePage);

// A field's caption (the column header of copied text).
std::string ChannelFieldHeader(ChannelField field, const TextLookup& text);
// The field's text as the grid and copied text show it.
std::string ChannelFieldText(const ChannelRecord& ch, ChannelField field, const ChannelEditEnv& env);
// A list or check field's text as its box shows it: its entry's, else the first entry's.
std::string ListFieldText(const ChannelRecord& ch, ChannelField field, const TextLookup& text);
// The value a list shows for a stored value: the value itself when offered, else its first
// entry's (0 for an empty list).
std::int16_t ShownListValue(const ListEntries& list, int stored);
// Every field's text, in ChannelField order.
std::array<std::string, kChannelFieldCount> ChannelFieldTexts(const ChannelRecord& ch, const ChannelEditEnv& env);
// The texts a list field offers (the grid's in-place lists); empty for typed fields.
std::vector<std::string> FieldChoiceTexts(ChannelField field, const ChannelChoices& choices, const TextLookup& text);
// A list field's text as language `from` shows an entry, in the words of language `to`; any
// other text as it is (rows copied in one language and pasted in the other).
std::string TranslateFieldText(ChannelField field, std::string_view text, const TextLookup& from, const TextLookup& to);

// ---- OK ----

struct ChannelStore {
    enum Kind {
        Nothing,      // an empty channel left empty
        Write,        // `record` replaces the channel, or is appended when it did not exist
        Delete,       // the receive frequency was emptied
        RefusedVfo,   // "VFO can't be null!" was shown; the editor stays open
        RefusedRx,    // the receive frequency is not a number (said so); the editor stays open
        RefusedTx,    // the same for the transmit frequency
    };
    Kind kind = Nothing;
    std::int16_t no = 0;
    ChannelRecord record;
};
// The dialog's OK on the form: the PTT ID code padded to 5 digits, the receive frequency
// normalized into the band (text 2001 when pulled to an edge), the transmit frequency
// deciding the shift and the offset, and every other field from the form. The form's
// boxes afterwards show what was stored.
ChannelStore ResolveChannelForm(ChannelForm& f, const ChannelEditEnv& env);
// Writes, appends or deletes the channel; false when nothing changed (or the table is full).
bool StoreChannel(ChannelTable& table, const ChannelStore& s);
// The scan and alert channel references after channels changed.
void RepairChannelRefs(Configuration& c);
// StoreChannel, then RepairChannelRefs when the store was not refused.
void ApplyChannelStore(Configuration& c, const ChannelStore& s);

struct FieldText {
    ChannelField field;
    std::string text;
};
struct ChannelEdit {
    ChannelStore store;
    FieldError error = FieldError::None;  // the first text refused; store is Nothing then
    ChannelField badField = ChannelField::RxFreq;
};
// Channel `no` of `c` as the dialog would store it after the texts were typed into its
// fields in this order and OK was pressed. Every text is checked before any message is
// shown; `c` is not changed. Fields without a text keep their stored values. A non-empty
// text for an empty channel that gets no receive frequency is refused (NoChannel).
ChannelEdit EditChannel(const Configuration& c, int no, std::span<const FieldText> fields, const ChannelChoices& choices,
                        const ChannelEditEnv& env);
// Only the checks of EditChannel: the first refused text, or FieldError::None.
ChannelEdit CheckChannelTexts(const Configuration& c, int no, std::span<const FieldText> fields,
                              const ChannelChoices& choices, const ChannelEditEnv& env);

}  // namespace pq
