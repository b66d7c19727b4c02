#pragma once
// The channel list as a list: sorting, inserting an empty channel, deleting channels and
// closing the gap, moving channels (a block, the selection one up or down, a drop),
// filling empty channels from a start frequency, and finding channels by text. The grid,
// its menus and the command-line tool all call these, so each does the same.
//
// Every operation but the fill is a renumbering of channels 1..199: each channel keeps
// every field and its place in the table's list, only its number changes (or it goes).
// The VFO channel never moves. Every setting that names a channel by number (the alert's
// emergency channel, the scan's two priority channels, the power-on channel of the
// function options) is renumbered with its channel, so it names the same radio channel
// afterwards; one that named a deleted channel is repaired as a channel edit repairs it
// (RepairChannelRef: the last channel in list order, or none).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/text/channel_edit.h"

namespace pq {

inline constexpr int kFirstListChannel = 1;
inline constexpr int kLastListChannel = VfoChannelNo - 1;

// The channel numbers first..last in order.
std::vector<int> ChannelNumbers(int first = kFirstListChannel, int last = kLastListChannel);

// What happens to each channel number 1..199: its new number, or 0 when it goes.
struct ChannelRenumbering {
    std::array<std::int16_t, kLastListChannel + 1> to{};  // index 0 unused

    ChannelRenumbering();  // every number stays
    bool Identity() const;
};

// A setting that names a channel.
enum class ChannelRef { EmergencyChannel, Priority1Channel, Priority2Channel, PowerOnChannel };
inline constexpr int kChannelRefCount = 4;
// Its name as the records call it ("Alert/EmergencyChannel").
const char* ChannelRefName(ChannelRef ref);
// The channel it names (1..199), or 0 when it names none (nothing, PA/PB, a stale value).
int ChannelRefNo(const Configuration& c, ChannelRef ref);

// A reference whose channel was deleted, and what it names now (0: nothing).
struct RepairedRef {
    ChannelRef ref;
    int oldNo = 0;
    int newNo = 0;
    bool operator==(const RepairedRef&) const = default;
};

// Puts a renumbering into a configuration: channel numbers and references. Records keep
// their places in the list; deleted ones leave it (the later ones move down in order).
std::vector<RepairedRef> ApplyRenumbering(Configuration& c, const ChannelRenumbering& r);

// ---- Refusals ----

struct ListRefusal {
    enum Kind {
        None,
        LastChannelInUse,  // an insert would push channel `no` (199) off the list
        DoesNotFit,        // a move whose block would end past 199 (`no`: the last start that fits)
        NotAChannel,       // a number outside 1..199 (`no`)
        NothingToMove,     // the block is already at the top or the bottom
        NoChannels,        // nothing to sort or fill
    };
    Kind kind = None;
    int no = 0;
    explicit operator bool() const { return kind != None; }
};
// The refusal as language text.
std::string RefusalText(const ListRefusal& r, const TextLookup& text);

// ---- Sort ----

// What channels can be sorted by: the grid's columns, the hidden ones excepted.
enum class SortKey {
    RxFreq, TxFreq, Name, Step, Bandwidth, ToneA, ToneB, Signalling,
    Shift, Offset, ScanSkip, BusyLock, TxInhibit, Reverse, Talkaround, Compander, SquelchMode,
};
struct SortKeyInfo {
    SortKey key;
    const char* word;                 // the command-line tool's name for it ("rx")
    std::vector<int> captionKeys;     // its caption: these language texts joined by a space
};
const std::vector<SortKeyInfo>& SortKeys();
const SortKeyInfo& SortKeyOf(SortKey key);
std::optional<SortKey> SortKeyFromWord(std::string_view word);
// The sort key of a channel grid column (1..10 and the optional columns); false for others.
bool SortKeyOfGridColumn(int column, SortKey& out);

// The channels among `nos` in the order of `keys` (the first deciding, the next breaking its
// ties, and so on; equal channels keep their order), renumbered into the numbers they held
// there. Numbers without a channel stay empty. Refused (NoChannels) when none is there.
ListRefusal SortRenumbering(const ChannelTable& t, std::vector<int> nos, const std::vector<SortKey>& keys,
                            bool descending, ChannelRenumbering& out);

// ---- Insert, delete and close the gap, move ----

// An empty channel at `no`; channels no..198 move one down. Refused when 199 is in use.
ListRefusal InsertRenumbering(const ChannelTable& t, int no, ChannelRenumbering& out);
// The channels `nos` deleted; the channels after each move up to close the gap.
ListRefusal RemoveRenumbering(std::vector<int> nos, ChannelRenumbering& out);
// The numbers `nos` (any set, in ascending order) gathered, in order, at `to`, to..to+n-1;
// the other numbers keep their order around them. A drop on used channels shifts them.
ListRefusal MoveRenumbering(std::vector<int> nos, int to, ChannelRenumbering& out);
// Each run of consecutive numbers in `nos` one place up (delta -1) or down (+1); the
// number it moves over takes the run's other end. Refused when the run touches 1 (or 199).
ListRefusal StepRenumbering(std::vector<int> nos, int delta, ChannelRenumbering& out);

// ---- Fill ----

struct FillRequest {
    std::vector<int> nos;          // the channels to fill; those in use are left alone
    std::string start;             // first receive frequency, MHz as typed
    std::string step;              // added for each next filled channel, MHz (may be negative)
    int templateNo = 0;            // the channel whose other fields the new ones take; 0: a new channel's
};
struct FillResult {
    enum Kind { Filled, BadStart, BadStep, NoEmptyChannel, NoTemplate } kind = Filled;
    std::vector<ChannelRecord> channels;  // the channels made, in order
    int stoppedAt = 0;                    // the channel whose frequency left the band; 0 when none did
    std::string stoppedFreq;              // that frequency ("174.02500")
};
// The channels a fill makes. Each takes the template's fields (its shift and offset too),
// its number, and start + n x step as receive frequency, on the raster as if typed. A
// receive or transmit frequency outside the band ends the fill: the channels before it are
// made.
FillResult FillChannels(const Configuration& c, const FillRequest& request, const ChannelEditEnv& env);
// The channels put into the table (and the references repaired, as after any channel edit).
void ApplyFill(Configuration& c, const FillResult& fill);
// The fill's outcome for the user: why nothing was made, or where it stopped; "" when it
// filled every channel.
std::string FillMessage(const FillResult& fill, const TextLookup& text);

// ---- Find ----

// Whether channel `ch` shows `query` (either case) in its name, its receive or transmit
// frequency, or one of its tones, as the grid shows them. An empty query matches all.
bool ChannelMatches(const ChannelRecord& ch, std::string_view query, const ChannelEditEnv& env);
// The numbers of the channels 1..199 that match, ascending.
std::vector<int> MatchingChannels(const ChannelTable& t, std::string_view query, const ChannelEditEnv& env);
// The next (forward) or previous match after / before `from`, round the end; 0 when none.
int NextMatch(const std::vector<int>& matches, int from, bool forward);

// ---- Names ----

// Channel numbers as a short text: "10-20", "3, 5-7".
std::string NumbersText(std::vector<int> nos);
// "A" or "A-B" -> first and last (1..199, first <= last); false for anything else.
bool ParseNumberRange(std::string_view text, int& first, int& last);

}  // namespace pq
