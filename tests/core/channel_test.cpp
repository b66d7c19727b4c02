/*
 * Tests the channel model: the 108-byte disk form of a channel record and its round trip, blank
 * and default VFO records, and the equality used to detect changes. It also covers the table of at
 * most 200 channels with its lookups, append, replace, delete and reference repair, the clipboard
 * operations keyed by grid, and the 1200-byte FM channel table. The helpers below build records
 * and tables and list channel numbers in table order. Each test builds its own tables, so no state
 * passes between tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/channel.h"

namespace pq {

namespace {

// Starts from BlankChannel and sets only InUse and the nine-character receive frequency, so each
// field not set here keeps its blank value.
ChannelRecord Channel(std::int16_t no, const char* rx = "014500000", std::int16_t inUse = 1) {
    ChannelRecord c = BlankChannel(no);
    c.InUse = inUse;
    c.RxFreq.Assign(rx);
    return c;
}

// Appends in the given order, so list order rather than number order is what the later lookup and
// repair checks see; each append is checked where the table is built.
ChannelTable Table(std::initializer_list<std::int16_t> numbers) {
    ChannelTable t;
    for (auto n : numbers) EXPECT_TRUE(AppendChannel(t, Channel(n)));
    return t;
}

// Reads only the first Count records, so records stored beyond the count never appear in the
// result.
std::vector<int> Numbers(const ChannelTable& t) {
    std::vector<int> v;
    for (int i = 0; i < t.Count; ++i) v.push_back(t.Records[i].ChannelNo);
    return v;
}

}  // namespace

TEST(ChannelRecord, DiskLayout) {
    ChannelRecord c;
    c.RxFreq.Assign("013650000");
    c.OffsetFreq.Assign("000500000");
    c.Name.Assign("ABC");
    c.PttIdCode.Assign("12A45");
    // Every number field gets its own value: 0x0101 * (its position in the record, 1-based).
    std::int16_t* numbers[] = {
        &c.ChannelNo, &c.InUse, &c.ScanSkip, &c.StepIndex, &c.TxInhibit, &c.Bandwidth,
        &c.ToneBInvert, &c.Spare64, &c.SignalRelation, &c.Spare68, &c.Spare70, &c.ShiftDir,
        &c.TxPower, &c.Talkaround, &c.ToneAInvert, &c.Spare80, &c.Compander, &c.Spare84,
        &c.ToneBType, &c.ToneAType, &c.ToneBCtcss, &c.ToneACtcss, &c.ToneBDcs, &c.ToneADcs,
        &c.SignalType, &c.Spare100, &c.TwoToneNo, &c.FiveToneNo, &c.PttId, &c.Reverse,
        &c.Scrambler, &c.DtmfPttId, &c.FiveTonePttId, &c.SquelchMode, &c.DtmfCodeNo,
        &c.ExtraDisplay, &c.BusyLock, &c.RadioByte27, &c.PttIdDecode};
    // Disk offsets and field numbers of the same fields, from the record's table.
    const int offsets[] = {0, 2, 4, 31, 33, 35, 37, 39, 41, 43, 45, 47, 49, 51, 53, 55, 57, 59, 61,
                           63, 65, 67, 69, 71, 73, 75, 77, 79, 81, 83, 85, 87, 89, 91, 93, 95, 97, 99, 101};
    // The jump from 3 to 7 matches the offsets jumping from 4 to 31: the three texts sit there, at
    // 6, 15 and 24, as the put calls below show.
    const int fieldNo[] = {1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                           23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42};
    static_assert(std::size(numbers) == std::size(offsets) && std::size(offsets) == std::size(fieldNo));
    // 0x0101 * n puts n in both bytes, for example field 7 gives 0x0707, so byte order is not
    // tested here but two swapped fields would show as wrong bytes.
    for (std::size_t i = 0; i < std::size(numbers); ++i) *numbers[i] = static_cast<std::int16_t>(0x0101 * fieldNo[i]);

    std::array<std::uint8_t, ChannelRecord::kDiskSize> disk{};
    ByteWriter w(disk);
    c.Store(w);
    // 108 is PttIdCode's offset of 103 plus its five characters.
    EXPECT_EQ(w.Pos(), 108u);

    std::array<std::uint8_t, 108> expected{};
    for (std::size_t i = 0; i < std::size(offsets); ++i) {
        expected[offsets[i]] = static_cast<std::uint8_t>(fieldNo[i]);
        expected[offsets[i] + 1] = static_cast<std::uint8_t>(fieldNo[i]);
    }
    auto put = [&](int at, const char* s) { for (int k = 0; s[k]; ++k) expected[at + k] = s[k]; };
    put(6, "013650000");
    put(15, "000500000");
    // The three-letter name is stored padded with spaces to seven characters.
    put(24, "ABC    ");
    put(103, "12A45");
    EXPECT_EQ(disk, expected);

    ChannelRecord back;
    ByteReader r(disk);
    back.Load(r);
    EXPECT_EQ(back, c);
}

TEST(ChannelRecord, BlankAndDefaultVfo) {
    ChannelRecord b = BlankChannel(7);
    EXPECT_EQ(b.ChannelNo, 7);
    EXPECT_EQ(b.InUse, 0);
    EXPECT_EQ(b.RxFreq.Raw(), "FFFFFFFFF");
    EXPECT_EQ(b.OffsetFreq.Raw(), "000000000");
    EXPECT_EQ(b.Name.Raw(), "       ");
    EXPECT_EQ(b.TxPower, 1);
    EXPECT_EQ(b.PttIdCode.Raw(), "00000");

    AppSettings s;
    ChannelRecord v = DefaultVfoChannel(s);
    EXPECT_EQ(v.ChannelNo, 200);
    EXPECT_EQ(v.InUse, 1);
    EXPECT_EQ(v.ScanSkip, 1);
    EXPECT_EQ(v.RxFreq.Raw(), "014400000");
    EXPECT_EQ(v.OffsetFreq.Raw(), "000000000");
    // Unlike the blank record's seven spaces, the VFO name starts with a NUL byte.
    EXPECT_EQ(v.Name.Raw(), std::string("\0      ", 7));
    EXPECT_EQ(v.ToneACtcss, 20);
    EXPECT_EQ(v.ToneBCtcss, 20);
    EXPECT_EQ(v.TxPower, 0);
    s.BandIndex = 5;
    s.BandLowMHz = 400;
    s.BandHighMHz = 470.5;
    // The default receive frequency follows the band settings: a band of 400 to 470.5 MHz gives
    // "043500000", in the same digit form as the 144 MHz default above.
    EXPECT_EQ(DefaultVfoChannel(s).RxFreq.Raw(), "043500000");
}

TEST(ChannelRecord, ModificationComparison) {
    ChannelRecord a = Channel(3);
    a.Name.Assign("AB");
    ChannelRecord b = a;
    b.Name.Assign(std::string("AB\0", 3));   // same text once trimmed
    b.Spare64 = 1;
    b.Spare80 = 1;
    b.PttId = 1;
    b.RadioByte27 = 9;
    // Equality ignores the trailing NUL of the name and the fields Spare64, Spare80, PttId and
    // RadioByte27, but the checks below show it does not ignore ExtraDisplay, RxFreq or Spare68.
    EXPECT_TRUE(ChannelRecordEqual(a, b));
    b.ExtraDisplay = 4;
    EXPECT_FALSE(ChannelRecordEqual(a, b));
    b = a;
    b.RxFreq.Assign("014500001");
    EXPECT_FALSE(ChannelRecordEqual(a, b));
    b = a;
    b.Spare68 = 1;
    EXPECT_FALSE(ChannelRecordEqual(a, b));
}

TEST(ChannelTable, LookupsStopAtTheCount) {
    ChannelTable t = Table({5, 9});
    t.Records[2] = Channel(12);   // beyond the count: not a channel
    t.Records[1].InUse = 0;
    EXPECT_EQ(FindChannel(t, 5), 0);
    EXPECT_EQ(FindChannel(t, 9), 1);
    EXPECT_EQ(FindChannel(t, 12), -1);
    EXPECT_TRUE(ChannelExists(t, 9));
    EXPECT_FALSE(ChannelExists(t, 12));
    EXPECT_TRUE(ChannelInUse(t, 5));
    // ChannelExists ignores InUse, while ChannelInUse needs both presence within the count and
    // InUse set.
    EXPECT_FALSE(ChannelInUse(t, 9));
    EXPECT_FALSE(ChannelInUse(t, 12));

    t.Count = 500;   // a damaged count reads at most the 200 places
    EXPECT_EQ(UsedPlaces(t), 200);
    // The count is clamped to 200, so the record at place 2 is now inside the range and is found.
    EXPECT_EQ(FindChannel(t, 12), 2);
    t.Count = -3;
    // A negative count is treated as an empty table.
    EXPECT_EQ(FindChannel(t, 5), -1);
}

TEST(ChannelTable, AppendReplaceDelete) {
    ChannelTable t = Table({1, 2, 3});
    DeleteChannel(t, 1);
    EXPECT_EQ(Numbers(t), (std::vector<int>{2, 3}));
    // Deleting a number that is not in the table changes nothing.
    DeleteChannel(t, 42);
    EXPECT_EQ(Numbers(t), (std::vector<int>{2, 3}));

    ChannelRecord c = Channel(3, "013650000");
    EXPECT_TRUE(ReplaceOrAppendChannel(t, c));
    // Replacing an existing number keeps its place, and only the record's contents change.
    EXPECT_EQ(Numbers(t), (std::vector<int>{2, 3}));
    EXPECT_EQ(t.Records[1].RxFreq.Raw(), "013650000");
    EXPECT_TRUE(ReplaceOrAppendChannel(t, Channel(8)));
    EXPECT_EQ(Numbers(t), (std::vector<int>{2, 3, 8}));

    ChannelTable full;
    for (int n = 1; n <= 200; ++n) ASSERT_TRUE(AppendChannel(full, Channel(static_cast<std::int16_t>(n))));
    // The 201st append fails and leaves the count at 200.
    EXPECT_FALSE(AppendChannel(full, Channel(1)));
    EXPECT_EQ(full.Count, 200);
    DeleteChannel(full, 200);
    EXPECT_EQ(full.Count, 199);
    // Deleting the last record leaves every earlier record in its place.
    EXPECT_EQ(full.Records[198].ChannelNo, 199);
}

TEST(ChannelTable, RepairChannelRef) {
    struct Case { std::initializer_list<std::int16_t> table; std::int16_t ref, out; } cases[] = {
        {{200}, 7, 0},
        {{5, 9, 200}, 7, 9},
        {{5, 9, 200}, 5, 5},
        {{9, 5}, 7, 5},          // the last in list order, not the highest
        {{5, 200}, 200, 5},      // never the VFO
        {{}, 0, 0},
        {{3, 200, 4}, 0, 4},
    };
    // A reference that names an existing channel other than 200 is kept. Otherwise the result is
    // the last channel in list order that is not 200, or 0 if there is none. For example, {3, 200,
    // 4} with reference 0 gives 4.
    for (auto& c : cases) EXPECT_EQ(RepairChannelRef(Table(c.table), c.ref), c.out) << c.ref;
}

TEST(ChannelClipboard, CopyCutPaste) {
    ChannelClipboard clip;
    ChannelTable t = Table({7, 3, 9});
    t.Records[0].Name.Assign("SEVEN");

    // Cut 7, paste on 12 (new: appended), paste on 3 (existing: keeps its place).
    CutChannel(clip, t, 0, 7);
    EXPECT_EQ(Numbers(t), (std::vector<int>{3, 9}));
    EXPECT_EQ(TrimFixed(clip.Record.Name), "SEVEN");
    // Pasting onto a number not in the table appends the clipboard record at the end under that
    // number.
    PasteChannel(clip, t, 0, 12);
    EXPECT_EQ(Numbers(t), (std::vector<int>{3, 9, 12}));
    EXPECT_EQ(TrimFixed(t.Records[2].Name), "SEVEN");
    // Pasting onto an existing number overwrites that record in place.
    PasteChannel(clip, t, 0, 3);
    EXPECT_EQ(Numbers(t), (std::vector<int>{3, 9, 12}));
    EXPECT_EQ(TrimFixed(t.Records[0].Name), "SEVEN");

    // Copy leaves the table alone.
    CopyChannel(clip, t, 0, 9);
    EXPECT_EQ(clip.Record.ChannelNo, 9);
    EXPECT_EQ(Numbers(t), (std::vector<int>{3, 9, 12}));

    // Cut of an empty channel: table unchanged, next paste deletes its target.
    CutChannel(clip, t, 0, 50);
    // Cutting a number that is not in the table still fills the clipboard, with InUse cleared.
    EXPECT_EQ(clip.Record.InUse, 0);
    EXPECT_EQ(Numbers(t), (std::vector<int>{3, 9, 12}));
    // A clipboard record that is not in use turns the paste into a delete of the target.
    PasteChannel(clip, t, 0, 9);
    EXPECT_EQ(Numbers(t), (std::vector<int>{3, 12}));

    // A channel that exists but is not in use is not copied either.
    t.Records[0].InUse = 0;
    CopyChannel(clip, t, 0, 12);
    CopyChannel(clip, t, 0, 3);
    EXPECT_EQ(clip.Record.InUse, 0);
    // Copying a channel that is not in use clears InUse but leaves the rest of the clipboard, so
    // ChannelNo stays 12.
    EXPECT_EQ(clip.Record.ChannelNo, 12);
}

TEST(ChannelClipboard, OtherGridsChangeNothing) {
    // Only grid 0 acts; every other index, including negative and out-of-range ones, leaves both
    // clipboard and table untouched.
    for (int grid : {1, 2, -1, 3}) {
        ChannelClipboard clip;
        clip.Record = Channel(4);
        const ChannelClipboard before = clip;
        ChannelTable t = Table({7, 3});
        CopyChannel(clip, t, grid, 7);
        CutChannel(clip, t, grid, 7);
        PasteChannel(clip, t, grid, 3);
        // InUse is cleared for one paste so the delete path is tried too, then set back before the
        // comparison.
        clip.Record.InUse = 0;
        PasteChannel(clip, t, grid, 3);
        clip.Record.InUse = 1;
        EXPECT_EQ(clip.Record, before.Record) << grid;
        EXPECT_EQ(Numbers(t), (std::vector<int>{7, 3})) << grid;
        EXPECT_EQ(t.Records[1].ChannelNo, 3);
    }
    ChannelClipboard clip;
    clip.FilledFromGrid = {true, true, true};
    clip.Record = Channel(4);
    // Only the flags are cleared, and the record stays in the clipboard.
    ClearClipboardFlags(clip);
    EXPECT_EQ(clip.FilledFromGrid, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(clip.Record.ChannelNo, 4);
}

TEST(FmChannelTable, ResetDefaultAndDisk) {
    FmChannelTable fm;
    ResetFmChannelTable(fm);
    SetDefaultFmVfo(fm);
    EXPECT_EQ(fm.Entries[0].No, 0);
    EXPECT_EQ(fm.Entries[98].No, 98);
    EXPECT_EQ(fm.Entries[98].InUse, 0);
    EXPECT_EQ(fm.Entries[98].Freq.Raw(), "00000000");
    // After the reset, places 0 to 98 hold their own index as the number, while the last place
    // holds number 100 as the default entry.
    EXPECT_EQ(fm.Entries[99].No, 100);
    EXPECT_EQ(fm.Entries[99].InUse, 1);
    EXPECT_EQ(fm.Entries[99].Freq.Raw(), "01000000");

    std::vector<std::uint8_t> disk(FmChannelTable::kDiskSize);
    ByteWriter w(disk);
    fm.Store(w);
    ASSERT_EQ(disk.size(), 1200u);
    // Entry 2 (place 1) at 12, entry 100 at 1188: No, InUse, 8 digits.
    std::vector<std::uint8_t> e2(disk.begin() + 12, disk.begin() + 24);
    // Each entry takes 12 bytes: the number as two bytes low first, InUse as two bytes, then eight
    // digit characters, so 100 entries make 1200 bytes.
    EXPECT_EQ(e2, (std::vector<std::uint8_t>{1, 0, 0, 0, '0', '0', '0', '0', '0', '0', '0', '0'}));
    std::vector<std::uint8_t> e100(disk.begin() + 1188, disk.end());
    EXPECT_EQ(e100, (std::vector<std::uint8_t>{100, 0, 1, 0, '0', '1', '0', '0', '0', '0', '0', '0'}));

    FmChannelTable back;
    ByteReader r(disk);
    back.Load(r);
    EXPECT_EQ(back, fm);
}

}  // namespace pq
