#pragma once
// Channels and the FM broadcast list of a configuration, with the table operations the main
// window, the channel dialog and the radio read share.
#include <array>
#include <cstddef>
#include <cstdint>

#include "base/app_settings.h"
#include "base/bytes.h"

namespace pq {

inline constexpr std::int16_t VfoChannelNo = 200;
inline constexpr int kMaxChannels = 200;
inline constexpr int kFmChannelCount = 100;
inline constexpr int kChannelGridCount = 3;   // main window grids; 0 is the channel grid
inline constexpr int kChannelGrid = 0;

// One channel, 108 bytes on disk in this field order, no padding. Member defaults are the
// values of a blank channel (BlankChannel).
struct ChannelRecord {
    std::int16_t ChannelNo = 0;        // 1..200, 200 = VFO
    std::int16_t InUse = 0;
    std::int16_t ScanSkip = 0;
    FixedText<9> RxFreq{"FFFFFFFFF"};  // 9 digits of 10 Hz; "FFFFFFFFF" or spaces = none
    FixedText<9> OffsetFreq{"000000000"};
    FixedText<7> Name;
    std::int16_t StepIndex = 0;        // 5, 6.25, 10, 12.5, 25 kHz
    std::int16_t TxInhibit = 0;
    std::int16_t Bandwidth = 0;        // 0 "25K", 1 "12.5K"
    std::int16_t ToneBInvert = 0;
    std::int16_t Spare64 = 0;          // bit 8 of ToneBDcs after a radio read
    std::int16_t SignalRelation = 0;
    std::int16_t Spare68 = 0;
    std::int16_t Spare70 = 0;
    std::int16_t ShiftDir = 0;         // 0 none, 1 minus, 2 plus
    std::int16_t TxPower = 1;
    std::int16_t Talkaround = 0;
    std::int16_t ToneAInvert = 0;
    std::int16_t Spare80 = 0;          // bit 8 of ToneADcs after a radio read
    std::int16_t Compander = 0;
    std::int16_t Spare84 = 0;
    std::int16_t ToneBType = 0;        // 0 none, 1 CTCSS, 2 DCS
    std::int16_t ToneAType = 0;
    std::int16_t ToneBCtcss = 0;
    std::int16_t ToneACtcss = 0;
    std::int16_t ToneBDcs = 0;         // 0..511
    std::int16_t ToneADcs = 0;
    std::int16_t SignalType = 0;       // 0 none, 1 DTMF, 2 2-Tone, 3 5-Tone
    std::int16_t Spare100 = 0;
    std::int16_t TwoToneNo = 0;
    std::int16_t FiveToneNo = 0;
    std::int16_t PttId = 0;
    std::int16_t Reverse = 0;
    std::int16_t Scrambler = 0;
    std::int16_t DtmfPttId = 0;
    std::int16_t FiveTonePttId = 0;
    std::int16_t SquelchMode = 0;
    std::int16_t DtmfCodeNo = 0;       // 0..15 = M1..M16
    std::int16_t ExtraDisplay = 0;
    std::int16_t BusyLock = 0;
    std::int16_t RadioByte27 = 0;      // kept from the radio and written back unchanged
    std::int16_t PttIdDecode = 0;
    FixedText<5> PttIdCode{"00000"};

    static constexpr std::size_t kDiskSize = 108;
    void Store(ByteWriter& w) const;
    void Load(ByteReader& r);
    bool operator==(const ChannelRecord&) const = default;
};

// A blank channel with the given number: the start of a new channel in the channel dialog.
ChannelRecord BlankChannel(std::int16_t no);
// The VFO channel of a new configuration: 144.00000 MHz in the two known bands, otherwise
// the middle of the band; both CTCSS indexes 20, scan skip on, everything else 0.
ChannelRecord DefaultVfoChannel(const AppSettings& settings);

// The comparison that decides whether a channel was modified: every field but Spare64,
// Spare80, PttId and RadioByte27; the four texts after TrimFixed.
bool ChannelRecordEqual(const ChannelRecord& working, const ChannelRecord& saved);

// The channels that exist, in list order, in the first Count places. Places from Count on
// keep whatever they held: a radio read builds each record over the one in its place.
// The data file keeps Count in its configuration record; a Count outside 0..200 (a damaged
// file) is treated as the nearest of those limits by every operation here.
struct ChannelTable {
    std::array<ChannelRecord, kMaxChannels> Records{};
    std::int16_t Count = 0;
};

// Count limited to 0..200.
int UsedPlaces(const ChannelTable& table);
// Place (0-based) of the first record with this number, or -1.
int FindChannel(const ChannelTable& table, int no);
bool ChannelExists(const ChannelTable& table, int no);
// The first record with this number has InUse = 1.
bool ChannelInUse(const ChannelTable& table, int no);
// Writes the record at place Count and counts it; false (nothing changed) when all 200
// places are taken.
bool AppendChannel(ChannelTable& table, const ChannelRecord& record);
// Overwrites the first record with the record's number, or appends it when there is none.
// False only when an append finds the table full.
bool ReplaceOrAppendChannel(ChannelTable& table, const ChannelRecord& record);
// Removes the first record with this number; the later ones move down in order.
void DeleteChannel(ChannelTable& table, int no);

// The channel number to keep in a reference (scan and alert settings) once channels may
// have gone: ref itself when a channel 1..199 with that number exists, else the number of
// the last channel 1..199 in list order, else 0. Never the VFO channel.
std::int16_t RepairChannelRef(const ChannelTable& table, std::int16_t ref);

// The last copied or cut channel, and per main-window grid whether it was filled there.
// A new configuration clears the flags and keeps the record.
struct ChannelClipboard {
    ChannelRecord Record{};
    std::array<bool, kChannelGridCount> FilledFromGrid{};
};
void ClearClipboardFlags(ChannelClipboard& clip);
// Clipboard keys of the channel grid; each does nothing unless grid is 0. The caller sets
// the grid's flag before Copy and Cut and pastes only when it is set.
// Copy: an in-use channel goes to the clipboard; otherwise the clipboard's InUse becomes 0.
void CopyChannel(ChannelClipboard& clip, const ChannelTable& table, int grid, int no);
// Cut: as Copy, and an in-use channel is deleted.
void CutChannel(ChannelClipboard& clip, ChannelTable& table, int grid, int no);
// Paste: a clipboard without InUse = 1 deletes channel no; otherwise the clipboard, renumbered
// to no, overwrites channel no in its place or is appended when no such channel exists.
void PasteChannel(const ChannelClipboard& clip, ChannelTable& table, int grid, int no);

// One entry of the FM broadcast list, 12 bytes on disk.
struct FmChannelRecord {
    std::int16_t No = 0;        // a reset writes the 0-based place, the grid the 1-based row
    std::int16_t InUse = 0;
    FixedText<8> Freq{"00000000"};  // 8 digits of 100 Hz; "FFFFFFFF" or spaces = none

    static constexpr std::size_t kDiskSize = 12;
    void Store(ByteWriter& w) const;
    void Load(ByteReader& r);
    bool operator==(const FmChannelRecord&) const = default;
};

// Entry n (1..100) at place n - 1; entry 100 is the FM VFO, which never stays empty.
struct FmChannelTable {
    std::array<FmChannelRecord, kFmChannelCount> Entries{};

    static constexpr std::size_t kDiskSize = kFmChannelCount * FmChannelRecord::kDiskSize;
    void Store(ByteWriter& w) const;
    void Load(ByteReader& r);
    bool operator==(const FmChannelTable&) const = default;
};
inline constexpr int kFmVfoNo = 100;

// Every entry: No = place (0..99), InUse 0, Freq "00000000".
void ResetFmChannelTable(FmChannelTable& fm);
// Entry 100: No 100, InUse 1, Freq "01000000" (100.0000 MHz).
void SetDefaultFmVfo(FmChannelTable& fm);

}  // namespace pq
