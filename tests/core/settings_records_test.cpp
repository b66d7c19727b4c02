// Disk layouts, defaults and modified-tracking of the settings records.
#include <gtest/gtest.h>

#include "model/alert.h"
#include "model/comm_book.h"
#include "model/dtmf.h"
#include "model/function_options.h"
#include "model/scan.h"
#include "model/stored_text.h"

namespace pq {
namespace {

// Writes a record into a buffer of exactly kDiskSize bytes and fails the test if Store leaves the
// writer anywhere but at the end, so a record that writes too few or too many bytes is caught even
// when the compared bytes happen to match.
template <typename R>
Bytes StoreRecord(const R& r) {
    Bytes out(R::kDiskSize);
    ByteWriter w(out);
    r.Store(w);
    EXPECT_EQ(w.Pos(), R::kDiskSize);
    return out;
}

// Loads from a default-constructed record and checks that Load consumed exactly kDiskSize bytes,
// which pins the record's size from the reading side as well.
template <typename R>
R LoadRecord(const Bytes& in) {
    R r;
    ByteReader rd(in);
    r.Load(rd);
    EXPECT_EQ(rd.Pos(), R::kDiskSize);
    return r;
}

// Low byte first; a negative value such as -2 lands as FE FF in two's complement.
void Put16(Bytes& b, std::size_t at, int v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
// Copies the characters only, with no terminator or padding, so the caller must leave room and
// fill the rest of the field.
void PutText(Bytes& b, std::size_t at, std::string_view s) {
    std::copy(s.begin(), s.end(), b.begin() + at);
}

TEST(FunctionOptionsRecord, DiskLayout) {
    FunctionOptions o;
    // Values 1..28 in the table order of the options, with two wide ones for byte order.
    o.Option1702 = 1; o.Option1703 = 2; o.Option1704 = 0x0123; o.Option1705 = 4; o.Option1707 = 5;
    o.Option1702Detail = 6; o.Option1709 = 7; o.Option1710 = 8; o.ToneBurst = 9; o.Option1712 = 10;
    o.Option1713 = 11; o.Option1714 = 12; o.Option1716 = 13; o.TailElimination = 14; o.Option1717 = 15;
    o.FunctionOperation = 16; o.InternalFunctionOperation = 17; o.InitKey = 18; o.PhaseShift = 19;
    o.Option1719 = 20; o.FmAllowTxRx = 21; o.FmRadio = 22; o.FmSquelch = 23; o.FmMode = 24;
    o.FmChannel = 25; o.Option1706 = 26; o.Option1708 = 27; o.Option1715 = -2;
    o.PowerOnText = StoredText<7>("Hi");

    Bytes expect(63, 0);
    // Fields sit back to back as 16-bit words in assignment order, Option1702 at 0 through
    // Option1715 at 54; the next two lines then overwrite the third word (offset 4) and the last
    // word (offset 54).
    for (int k = 0; k < 28; ++k) Put16(expect, 2 * k, k + 1);
    Put16(expect, 4, 0x0123);
    Put16(expect, 54, -2);
    // StoredText pads "Hi" with one NUL and then spaces to its 7 bytes, filling offsets 56..62.
    PutText(expect, 56, std::string("Hi\0    ", 7));

    EXPECT_EQ(FunctionOptions::kDiskSize, 63u);
    EXPECT_EQ(StoreRecord(o), expect);
    EXPECT_EQ(LoadRecord<FunctionOptions>(expect), o);
}

TEST(DtmfRecord, DiskLayout) {
    DtmfSettings d;
    d.Memory[0] = {StoredText<24>("123E"), 4};
    d.Memory[15] = {StoredText<24>("9"), 1};
    d.PttIdBegin = {StoredText<24>("AB"), 2};
    d.PttIdEnd = {StoredText<24>("CD"), 0x0102};
    d.KillCode = {StoredText<14>("111"), 3};
    d.StunCode = {StoredText<14>("222"), 3};
    d.Ani = 1; d.SendTime = 2; d.PttIdMode = 3; d.IdLength = 4;
    d.OwnId = StoredText<5>("5678");
    d.Separator = 14; d.GroupCode = 255; d.DecodeResponse = 2; d.FirstDigitDelay = 250;
    d.PreSendDelay = 21; d.ResetTime = 22; d.PostSendDelay = 23; d.PauseTime = 75; d.SideTone = 1;

    // Layout: 16 memories of 24 digits plus a 16-bit length (26 bytes each, 416 total), the two
    // PTT-ID codes at 416 and 442, kill and stun codes of 14 digits plus length at 468 and 484,
    // four words from 500, the 5-byte own id at 508, and nine words from 513 up to 531.
    Bytes expect(531, ' ');  // unset texts are default-constructed: all spaces
    // Builds one code slot: the digits, a NUL right after them when they are shorter than the
    // field, then the length word at offset at+n.
    auto code = [&](std::size_t at, std::size_t n, std::string_view digits, int len) {
        PutText(expect, at, digits);
        if (digits.size() < n) expect[at + digits.size()] = 0;
        Put16(expect, at + n, len);
    };
    // Unset memories keep all-space digits but still store a zero length word.
    for (int m = 0; m < 16; ++m) Put16(expect, 26 * m + 24, 0);
    code(0, 24, "123E", 4);
    code(15 * 26, 24, "9", 1);
    code(416, 24, "AB", 2);
    // 0x0102 must land as 02 01, checking byte order within a length word.
    code(442, 24, "CD", 0x0102);
    code(468, 14, "111", 3);
    code(484, 14, "222", 3);
    Put16(expect, 500, 1); Put16(expect, 502, 2); Put16(expect, 504, 3); Put16(expect, 506, 4);
    PutText(expect, 508, std::string("5678\0", 5));
    Put16(expect, 513, 14); Put16(expect, 515, 255); Put16(expect, 517, 2); Put16(expect, 519, 250);
    Put16(expect, 521, 21); Put16(expect, 523, 22); Put16(expect, 525, 23); Put16(expect, 527, 75);
    Put16(expect, 529, 1);

    EXPECT_EQ(StoreRecord(d), expect);
    EXPECT_EQ(LoadRecord<DtmfSettings>(expect), d);
}

TEST(ScanAlertRecords, DiskLayoutIsFieldOrder) {
    // Each field takes one byte in declaration order; 0xFF in the last field checks it holds a
    // full unsigned byte.
    ScanSettings s{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0xFF};
    EXPECT_EQ(StoreRecord(s), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0xFF}));
    EXPECT_EQ(s.Priority2Channel, 0xFF);
    EXPECT_EQ(LoadRecord<ScanSettings>(StoreRecord(s)), s);

    AlertSettings a{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0xFE};
    EXPECT_EQ(StoreRecord(a), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0xFE}));
    EXPECT_EQ(a.LoneWorkerTime, 0xFE);
    EXPECT_EQ(LoadRecord<AlertSettings>(StoreRecord(a)), a);
}

TEST(CommBookRecord, DiskLayout) {
    CommBook book;
    ResetCommBook(book);
    book.Entries[1].CallId = StoredText<5>("123");
    book.Entries[1].Name = StoredText<7>("TAXI");
    book.Entries[127].CallId = StoredText<5>("99999");
    book.Entries[127].Name = StoredText<7>("POLICE1");

    // 128 entries of 14 bytes: a 16-bit number, a 5-byte call id and a 7-byte name; reset entries
    // carry their index as number and a leading NUL in each text.
    Bytes expect(1792, ' ');
    for (int k = 0; k < 128; ++k) {
        Put16(expect, 14 * k, k);
        expect[14 * k + 2] = 0;
        expect[14 * k + 7] = 0;
    }
    PutText(expect, 14 + 2, std::string("123\0 ", 5));
    PutText(expect, 14 + 7, std::string("TAXI\0  ", 7));
    // "99999" and "POLICE1" fill their fields completely, so no NUL is written.
    PutText(expect, 14 * 127 + 2, "99999");
    PutText(expect, 14 * 127 + 7, "POLICE1");

    EXPECT_EQ(StoreRecord(book), expect);
    EXPECT_EQ(LoadRecord<CommBook>(expect), book);
}

TEST(SettingsDefaults, AsANewConfigurationHasThem) {
    FunctionOptions o;
    o.FmMode = 1;
    std::int16_t voice = 0;
    ResetFunctionOptions(o, voice);
    EXPECT_EQ(o.FmMode, 0);
    EXPECT_EQ(o.PowerOnText.Raw(), "Welcome");
    // ResetFunctionOptions also returns a voice setting of 2 through its second argument.
    EXPECT_EQ(voice, 2);

    DtmfSettings d;
    d.Memory[3] = {StoredText<24>("1"), 1};
    ResetDtmfSettings(d);
    EXPECT_EQ(d.Memory[3].Length, 0);
    EXPECT_EQ(TrimFixed(d.Memory[3].Digits), "");
    EXPECT_EQ(d.Ani, 0);
    EXPECT_EQ(d.SendTime, 1);
    EXPECT_EQ(d.PttIdMode, 3);
    EXPECT_EQ(d.IdLength, 3);
    EXPECT_EQ(d.OwnId.Raw(), std::string("000\0 ", 5));
    EXPECT_EQ(d.Separator, 14);
    EXPECT_EQ(d.GroupCode, 10);
    EXPECT_EQ(d.DecodeResponse, 0);
    EXPECT_EQ(d.FirstDigitDelay, 20);
    EXPECT_EQ(d.PreSendDelay, 20);
    EXPECT_EQ(d.ResetTime, 0);
    EXPECT_EQ(d.PostSendDelay, 20);
    EXPECT_EQ(d.PauseTime, 10);
    EXPECT_EQ(d.SideTone, 0);

    // The tenth field, 77, must survive the reset while every other field is rewritten.
    ScanSettings s{1, 1, 1, 1, 1, 1, 1, 1, 1, 77, 1, 1, 1, 1};
    ResetScanSettings(s);
    EXPECT_EQ(s, (ScanSettings{0, 0, 0, 5, 5, 0, 0, 0, 0, 77, 0, 0, 0, 0}));  // WaitTime stays

    AlertSettings a{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    ResetAlertSettings(a);
    EXPECT_EQ(a, (AlertSettings{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5}));

    CommBook book;
    ResetCommBook(book);
    for (int i = 0; i < 128; ++i) {
        EXPECT_EQ(book.Entries[i].Number, i);
        EXPECT_EQ(book.Entries[i].CallId.Raw(), std::string("\0    ", 5));
        EXPECT_EQ(book.Entries[i].Name.Raw(), std::string("\0      ", 7));
    }
}

TEST(SettingsEqual, FunctionOptions) {
    FunctionOptions a;
    std::int16_t voice = 0;
    ResetFunctionOptions(a, voice);
    FunctionOptions b = a;
    b.PowerOnText = StoredText<7>("Welcome");
    a.PowerOnText = FixedText<7>("Welcome");
    // Space-padded FixedText and NUL-then-space StoredText compare equal, so texts are compared
    // after trimming; the voice values passed alongside are compared too.
    EXPECT_TRUE(FunctionOptionsEqual(a, 2, b, 2));
    a.PowerOnText = FixedText<7>("Hi");           // space padded
    b.PowerOnText = StoredText<7>("Hi");          // NUL, then spaces
    EXPECT_TRUE(FunctionOptionsEqual(a, 2, b, 2));
    EXPECT_FALSE(FunctionOptionsEqual(a, 2, b, 3));
    // Option1715 still takes part in the comparison.
    b.Option1715 = 1;                            // never sent to the radio, still compared
    EXPECT_FALSE(FunctionOptionsEqual(a, 2, b, 2));
}

TEST(SettingsEqual, DtmfFollowsLengthsAndSkipsDecodeResponse) {
    DtmfSettings saved;
    ResetDtmfSettings(saved);
    saved.Memory[2] = {StoredText<24>("123E456"), 7};
    saved.KillCode = {StoredText<14>("12345678901234"), 14};

    struct Case {
        const char* what;
        void (*change)(DtmfSettings&);
        bool equal;
    } cases[] = {
        {"nothing", [](DtmfSettings&) {}, true},
        {"decode response", [](DtmfSettings& d) { d.DecodeResponse = 2; }, true},
        {"text past the length", [](DtmfSettings& d) { d.Memory[2].Digits = StoredText<24>("123E4569"); }, true},
        {"length 0, other text", [](DtmfSettings& d) { d.Memory[5].Digits = StoredText<24>("777"); }, true},
        {"length over 24", [](DtmfSettings& d) { d.PttIdEnd.Length = 25; }, false},
        {"symbol within length", [](DtmfSettings& d) { d.Memory[2].Digits.b[6] = '7'; }, false},
        {"length", [](DtmfSettings& d) { d.Memory[2].Length = 6; }, false},
        {"kill at its limit", [](DtmfSettings& d) { d.KillCode.Digits.b[13] = '0'; }, false},
        {"own id padding", [](DtmfSettings& d) { d.OwnId = FixedText<5>("000"); }, true},
        {"own id", [](DtmfSettings& d) { d.OwnId = StoredText<5>("001"); }, false},
        {"ani", [](DtmfSettings& d) { d.Ani = 1; }, false},
        {"pause", [](DtmfSettings& d) { d.PauseTime = 0; }, false},
        {"side tone", [](DtmfSettings& d) { d.SideTone = 1; }, false},
        {"ptt id mode", [](DtmfSettings& d) { d.PttIdMode = 0; }, false},
    };
    // Each case starts from a fresh copy of saved, so one case's change never leaks into the next.
    for (const auto& c : cases) {
        DtmfSettings working = saved;
        c.change(working);
        EXPECT_EQ(DtmfSettingsEqual(working, saved), c.equal) << c.what;
    }

    // Beyond the limit only the lengths count.
    DtmfSettings a = saved, b = saved;
    // With both lengths at 15, beyond the 14-digit field, the digits are ignored and only the
    // equal lengths decide.
    a.StunCode = {StoredText<14>("1"), 15};
    b.StunCode = {StoredText<14>("2"), 15};
    EXPECT_TRUE(DtmfSettingsEqual(a, b));
}

TEST(SettingsEqual, CommBookComparesTrimmedTextsOnly) {
    CommBook saved;
    ResetCommBook(saved);
    saved.Entries[4].Name = StoredText<7>("TAXI");
    CommBook working = saved;
    working.Entries[4].Name = FixedText<7>("TAXI");
    // Entry numbers do not take part in the comparison, so changing one still leaves the books
    // equal.
    working.Entries[9].Number = 100;
    EXPECT_TRUE(CommBookEqual(working, saved));
    // The last entry is still compared, so the comparison covers all 128 entries.
    working.Entries[127].CallId = StoredText<5>("1");
    EXPECT_FALSE(CommBookEqual(working, saved));
}

TEST(SettingsEqual, ScanAndAlertCompareEveryByte) {
    for (std::size_t k = 0; k < ScanSettings::kDiskSize; ++k) {
        ScanSettings s;
        Bytes raw = StoreRecord(s);
        // Putting 1 into each byte position in turn must make the loaded record unequal, which
        // proves every stored field is compared; this holds only while no default byte is already
        // 1.
        raw[k] = 1;
        EXPECT_FALSE(ScanSettingsEqual(LoadRecord<ScanSettings>(raw), s)) << k;
    }
    for (std::size_t k = 0; k < AlertSettings::kDiskSize; ++k) {
        AlertSettings a;
        Bytes raw = StoreRecord(a);
        raw[k] = 1;
        EXPECT_FALSE(AlertSettingsEqual(LoadRecord<AlertSettings>(raw), a)) << k;
    }
    EXPECT_TRUE(ScanSettingsEqual(ScanSettings{}, ScanSettings{}));
    EXPECT_TRUE(AlertSettingsEqual(AlertSettings{}, AlertSettings{}));
}

}  // namespace
}  // namespace pq
