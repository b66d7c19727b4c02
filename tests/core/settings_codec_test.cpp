// Radio-image codecs of the function options, DTMF, communication book, scan and alert.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "codec/alert_codec.h"
#include "codec/comm_book_codec.h"
#include "codec/dtmf_codec.h"
#include "codec/option_codec.h"
#include "codec/scan_codec.h"
#include "model/stored_text.h"
#include "support/image_regions.h"
#include "support/random_config.h"

namespace pq {
namespace {

// A closed interval of image addresses with both ends counted, so the alert span {0x3A0, 0x3AC}
// covers the 13 bytes the alert test reads.
struct Span {
    std::size_t first, last;  // inclusive
};
// The memory map's ranges of each record.
const std::vector<Span> kOptionRegion = {{0x220, 0x23D}, {0x3E0, 0x3E6}};
// The DTMF record is split into three blocks. Header scalars start at 0x2E0, the kill code at
// 0x2F0 with its length at 0x2F7, and the stun length sits at 0x2FF. PTT-ID codes start at 0x340,
// and memory codes start at 0x400 in 16-byte slots.
const std::vector<Span> kDtmfRegion = {{0x2E0, 0x2FF}, {0x340, 0x35C}, {0x400, 0x4FF}};
// IDs take five bytes per entry from 0x1980 and names take eight bytes per entry from 0x1C00, so
// 128 entries end at 0x1BFF and 0x1FFF.
const std::vector<Span> kBookRegion = {{0x1980, 0x1BFF}, {0x1C00, 0x1FFF}};
const std::vector<Span> kScanRegion = {{0x3B0, 0x3BD}};
const std::vector<Span> kAlertRegion = {{0x3A0, 0x3AC}};

// A linear search of the spans, so the order of spans and any overlap between them do not matter.
bool Inside(std::size_t addr, const std::vector<Span>& region) {
    for (auto s : region)
        if (addr >= s.first && addr <= s.last) return true;
    return false;
}

// Walks the whole image and collects each address whose byte changed but lies in none of the
// spans, so an empty result means the writes stayed in bounds.
std::vector<std::size_t> ChangedOutside(const RadioImage& before, const RadioImage& after,
                                        const std::vector<Span>& region) {
    std::vector<std::size_t> out;
    for (std::size_t a = 0; a < RadioImage::kSize; ++a)
        if (before.bytes[a] != after.bytes[a] && !Inside(a, region)) out.push_back(a);
    return out;
}

// Each test starts from this reset baseline, returned by value so that cases never share one
// image.
RadioImage ResetImage() {
    RadioImage img;
    img.Reset();
    return img;
}

// Copies n bytes from addr so that a slice of the image compares directly against an expected
// Bytes list.
Bytes Read(const RadioImage& img, std::size_t addr, std::size_t n) {
    auto r = img.Range(addr, n);
    return Bytes(r.begin(), r.end());
}

// ---- a new configuration --------------------------------------------------------------

TEST(SettingsCodec, NewConfigurationEncodesTheDefaults) {
    FunctionOptions options;
    std::int16_t voice;
    DtmfSettings dtmf;
    ScanSettings scan;
    AlertSettings alert;
    CommBook book;
    // Every record comes from its own Reset function, so the expected bytes below pin down the
    // defaults as they are encoded.
    ResetDtmfSettings(dtmf);
    ResetFunctionOptions(options, voice);
    ResetScanSettings(scan);
    ResetAlertSettings(alert);
    ResetCommBook(book);

    // An untouched copy that the region check at the end compares against.
    const RadioImage reset = ResetImage();
    RadioImage img = reset;
    // The scan and alert encoders return nothing, while the other three report success, which must
    // hold for defaults.
    SetCommDataByScan(scan, img);
    SetCommDataByAlert(alert, img);
    ASSERT_TRUE(SetCommDataByOption(options, voice, dtmf, img));
    ASSERT_TRUE(SetCommDataByDTMF(dtmf, img));
    ASSERT_TRUE(SetCommDataByDTMFCommuBook(book, img));

    // Apart from the one DTMF byte, the option block 0x220..0x23C is all zeros by default, and
    // 0x23D holds the voice value, which defaults to 2.
    Bytes options0(0x1D, 0);
    options0[0x12] = 1;  // 0x232 DTMF send time
    EXPECT_EQ(Read(img, 0x220, 0x1D), options0);
    EXPECT_EQ(img[0x23D], 2);
    // The seven letters fill the text area exactly, so no terminator follows them.
    EXPECT_EQ(Read(img, 0x3E0, 7), (Bytes{'W', 'e', 'l', 'c', 'o', 'm', 'e'}));

    // 0x3A8 holds the emergency channel minus one, so the default channel 0 wraps to 0xFF.
    EXPECT_EQ(Read(img, 0x3A0, 13), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 1, 5}));
    // The last four scan bytes are also stored minus one, so their default of 0 appears as 0xFF.
    EXPECT_EQ(Read(img, 0x3B0, 14), (Bytes{0, 0, 0, 5, 5, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));

    // Going by the addresses the scalar test maps, these are: separator 14, group code 10, both
    // delays 20, ID length 3 with a zero ID, side tone off, post-send delay 20 and pause 10.
    EXPECT_EQ(Read(img, 0x2E0, 16), (Bytes{14, 10, 0, 20, 20, 0, 3, 0, 0, 0, 0, 0, 0, 0, 20, 10}));
    // Kill and stun lengths are zero, so no code symbols follow them.
    EXPECT_EQ(img[0x2F7], 0);
    EXPECT_EQ(img[0x2FF], 0);

    std::vector<Span> all;
    for (const auto* r : {&kOptionRegion, &kDtmfRegion, &kBookRegion, &kScanRegion, &kAlertRegion})
        all.insert(all.end(), r->begin(), r->end());
    // All five encoders together change nothing outside the listed regions.
    EXPECT_TRUE(ChangedOutside(reset, img, all).empty());
    // The book of a new configuration is all zero bytes, as after the reset.
    EXPECT_EQ(Read(img, 0x1980, 0x680), Bytes(0x680, 0));
}

// ---- function options -------------------------------------------------------------------

TEST(OptionCodec, PlacesEveryFieldAndBit) {
    FunctionOptions o;
    // Each field gets a distinct value so that a misplaced byte shows up in the expected row
    // below.
    o.Option1702 = 1; o.Option1703 = 2; o.Option1704 = 199; o.Option1705 = 20; o.FmSquelch = 5;
    o.Option1707 = 2; o.Option1702Detail = 1; o.Option1709 = 4; o.Option1710 = 31; o.ToneBurst = 3;
    o.Option1712 = 30; o.Option1713 = 3; o.Option1714 = 1; o.Option1717 = 2; o.PhaseShift = 2;
    o.Option1719 = 1; o.FmMode = 1; o.FmChannel = 98;
    o.Option1716 = 1; o.TailElimination = 1; o.FmRadio = 1; o.FmAllowTxRx = 1;
    o.FunctionOperation = 1; o.InternalFunctionOperation = 0; o.InitKey = 1;
    o.Option1706 = 25; o.Option1708 = 2; o.Option1715 = 1;  // never written
    o.PowerOnText = FixedText<7>("A B");
    DtmfSettings d;
    d.Ani = 1;
    d.SendTime = 5;

    RadioImage img = ResetImage();
    // 0xAA marks bytes that might be skipped. The expected row shows 0x229, 0x22A and 0x22D
    // overwritten with zero, while 0x236, 0x237 and 0x23A..0x23C keep 0xAA.
    for (std::size_t a : {0x229, 0x22A, 0x22D, 0x236, 0x237, 0x23A, 0x23B, 0x23C}) img[a] = 0xAA;
    // Voice 4 lands in the last byte, 0x23D, and the DTMF send time 5 lands in 0x232, so one call
    // writes fields from two records.
    ASSERT_TRUE(SetCommDataByOption(o, 4, d, img));
    // 0x230 and 0x233 are bit-sum bytes built from several flag fields, as the inline sums show.
    EXPECT_EQ(Read(img, 0x220, 0x1E),
              (Bytes{1, 2, 199, 20, 5, 2, 1, 4, 31, 0, 0, 3, 30, 0, 3, 1,
                     0x2F /* 1+2+4+8+32 */, 2, 5, 0x09 /* 1+8 */, 2, 1, 0xAA, 0xAA, 1, 98, 0xAA, 0xAA, 0xAA, 4}));
    // Text shorter than seven bytes is padded with zeros, not spaces.
    EXPECT_EQ(Read(img, 0x3E0, 7), (Bytes{'A', ' ', 'B', 0, 0, 0, 0}));

    FunctionOptions back;
    // These values cannot come from the image. The decoder must leave these three fields and
    // PttIdMode as they are while it fills Ani and SendTime from the option block.
    back.Option1706 = 7;
    back.Option1708 = 8;
    back.Option1715 = 9;
    std::int16_t voice = 0;
    DtmfSettings dBack;
    dBack.PttIdMode = 3;
    GetCommDataByOption(img, back, voice, dBack);
    FunctionOptions expect = o;
    expect.Option1706 = 7;
    expect.Option1708 = 8;
    expect.Option1715 = 9;
    // The decoded text equals the StoredText form of the same string, not the zero-padded bytes.
    expect.PowerOnText = StoredText<7>("A B");
    EXPECT_EQ(back, expect);
    EXPECT_EQ(voice, 4);
    EXPECT_EQ(dBack.Ani, 1);
    EXPECT_EQ(dBack.SendTime, 5);
    EXPECT_EQ(dBack.PttIdMode, 3);
}

// Each case breaks one field with a value past 255, a negative value, or a flag whose weighted sum
// passes a byte.
TEST(OptionCodec, RefusesValuesThatDoNotFitAByte) {
    struct Case {
        const char* what;
        void (*change)(FunctionOptions&, std::int16_t&, DtmfSettings&);
    } cases[] = {
        {"channel 256", [](FunctionOptions& o, std::int16_t&, DtmfSettings&) { o.Option1704 = 256; }},
        {"negative", [](FunctionOptions& o, std::int16_t&, DtmfSettings&) { o.Option1702 = -1; }},
        {"bit sum 256", [](FunctionOptions& o, std::int16_t&, DtmfSettings&) { o.FmAllowTxRx = 8; }},
        {"flag sum", [](FunctionOptions& o, std::int16_t&, DtmfSettings&) { o.InitKey = 32; }},
        {"voice", [](FunctionOptions&, std::int16_t& v, DtmfSettings&) { v = 300; }},
        {"send time", [](FunctionOptions&, std::int16_t&, DtmfSettings& d) { d.SendTime = -2; }},
        {"ani", [](FunctionOptions&, std::int16_t&, DtmfSettings& d) { d.Ani = 64; }},
    };
    for (const auto& c : cases) {
        FunctionOptions o;
        std::int16_t voice;
        DtmfSettings d;
        ResetFunctionOptions(o, voice);
        ResetDtmfSettings(d);
        c.change(o, voice, d);
        RadioImage img = ResetImage();
        const RadioImage before = img;
        // A false return with an unchanged image means every value is checked before the first
        // byte is written.
        EXPECT_FALSE(SetCommDataByOption(o, voice, d, img)) << c.what;
        EXPECT_EQ(img.bytes, before.bytes) << c.what;
    }
}

TEST(OptionCodec, DecodesPowerOnTextAndDetailByte) {
    struct Case {
        Bytes area;
        std::string raw;
    } cases[] = {
        {{'A', 'B', 'C', 'D', 'E', 'F', 'G'}, "ABCDEFG"},
        {{0x00, 'A', 'B', 'C', 'D', 'E', 'F'}, std::string("\0      ", 7)},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, std::string("\0      ", 7)},
        {{'H', 'i', 0xFF, 'x', 'x', 'x', 'x'}, std::string("Hi\0    ", 7)},
        {{'H', 'i', ' ', 0x00, 'x', 'x', 'x'}, std::string("Hi \0   ", 7)},
    };
    for (const auto& c : cases) {
        RadioImage img = ResetImage();
        // Lays the seven bytes of power-on text at 0x3E0, the area the option decoder reads.
        std::copy(c.area.begin(), c.area.end(), img.bytes.begin() + 0x3E0);
        img[0x3E7] = 'Z';  // outside the text
        FunctionOptions o;
        std::int16_t voice;
        DtmfSettings d;
        GetCommDataByOption(img, o, voice, d);
        // A leading 0x00 or 0xFF yields an empty text. Either byte later on ends the text, and
        // what follows becomes spaces after a zero.
        EXPECT_EQ(o.PowerOnText.Raw(), c.raw);
    }
    // Detail byte 0x226 decodes only as 0 or 1, and any other value comes back as 0.
    for (int b : {0, 1, 2, 255}) {
        RadioImage img = ResetImage();
        img[0x226] = static_cast<std::uint8_t>(b);
        FunctionOptions o;
        std::int16_t voice;
        DtmfSettings d;
        GetCommDataByOption(img, o, voice, d);
        EXPECT_EQ(o.Option1702Detail, b <= 1 ? b : 0) << b;
    }
}

// ---- DTMF -----------------------------------------------------------------------------

TEST(DtmfCodec, PacksCodes) {
    // The three codes differ in place and limit: memory and PTT-ID codes hold up to 24 symbols,
    // kill and stun codes up to 14.
    enum Kind { Memory, PttBegin, Kill };
    struct Case {
        Kind kind;
        std::string digits;
        int length;
        bool ok;
        Bytes packed;  // symbol bytes, then the length byte
    } cases[] = {
        {Memory, "12345", 5, true, {0x12, 0x34, 0x50, 5}},
        {Memory, "1E2F", 4, true, {0x1E, 0x2F, 4}},          // "*" and "#"
        {Memory, "12", 4, true, {0x12, 0x00, 4}},            // padded up to the length
        {Memory, "12345", 3, true, {0x12, 0x34, 3}},
        {Memory, "", 0, true, {0}},
        {Memory, "123", 25, true, {0}},                      // above the limit: empty
        {Memory, "12G4", 4, false, {}},
        {Memory, "12 4", 4, false, {}},
        {Memory, "1", -1, false, {}},
        {PttBegin, "ABCD0123456789EF01234567", 24, true,
         {0xAB, 0xCD, 0x01, 0x23, 0x45, 0x67, 0x89, 0xEF, 0x01, 0x23, 0x45, 0x67, 24}},
        {Kill, "123", 3, true, {0x12, 0x30, 3}},
        {Kill, "12", 3, false, {}},                          // short codes are not padded to length
        {Kill, "12345678901234", 14, true, {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 14}},
        {Kill, "1", 15, true, {0}},
    };
    for (const auto& c : cases) {
        DtmfSettings d;
        ResetDtmfSettings(d);
        std::size_t at = 0, lengthAt = 0;
        switch (c.kind) {
            // Memory slot 3 lies at 0x400 + 3*16 = 0x430, with its length byte twelve bytes on at
            // 0x43C.
            case Memory: d.Memory[3] = {StoredText<24>(c.digits), static_cast<std::int16_t>(c.length)};
                at = 0x430; lengthAt = 0x43C; break;
            case PttBegin: d.PttIdBegin = {StoredText<24>(c.digits), static_cast<std::int16_t>(c.length)};
                at = 0x340; lengthAt = 0x34C; break;
            case Kill: d.KillCode = {StoredText<14>(c.digits), static_cast<std::int16_t>(c.length)};
                at = 0x2F0; lengthAt = 0x2F7; break;
        }
        RadioImage img = ResetImage();
        for (std::size_t a = at; a < lengthAt; ++a) img[a] = 0xAA;  // bytes past the symbols stay
        const RadioImage before = img;
        // Symbols pack two per byte, high nibble first, so 12345 with length 5 gives 0x12 0x34
        // 0x50. A length past the limit writes length 0, and a bad symbol, negative length or
        // short kill code rejects the whole write.
        ASSERT_EQ(static_cast<bool>(SetCommDataByDTMF(d, img)), c.ok) << c.digits << "/" << c.length;
        if (!c.ok) {
            // A refused code leaves the image exactly as it was.
            EXPECT_EQ(img.bytes, before.bytes);
            continue;
        }
        // Only the first ceil(length/2) bytes are written and the rest of the slot keeps 0xAA. The
        // length byte sits at the slot's fixed end.
        Bytes expect(lengthAt - at, 0xAA);
        std::copy(c.packed.begin(), c.packed.end() - 1, expect.begin());
        expect.push_back(c.packed.back());
        EXPECT_EQ(Read(img, at, lengthAt - at + 1), expect) << c.digits;
    }
}

TEST(DtmfCodec, EncodesScalarsAndOwnId) {
    DtmfSettings d;
    ResetDtmfSettings(d);
    RadioImage img = ResetImage();

    struct Case {
        void (*change)(DtmfSettings&);
        std::size_t addr;
        // The expected byte after encoding. Out-of-range inputs show the normalisation: separator
        // 9 becomes 14, group code 9 becomes 255, decode response 3 and first-digit delay 251
        // become 0, and ID length 6 becomes 3.
        int byte;
    } cases[] = {
        {[](DtmfSettings& d) { d.Separator = 9; }, 0x2E0, 14},
        {[](DtmfSettings& d) { d.Separator = 15; }, 0x2E0, 15},
        {[](DtmfSettings& d) { d.GroupCode = 9; }, 0x2E1, 255},
        {[](DtmfSettings& d) { d.GroupCode = 12; }, 0x2E1, 12},
        {[](DtmfSettings& d) { d.DecodeResponse = 3; }, 0x2E2, 0},
        {[](DtmfSettings& d) { d.PreSendDelay = 250; }, 0x2E3, 250},
        {[](DtmfSettings& d) { d.FirstDigitDelay = 251; }, 0x2E4, 0},
        {[](DtmfSettings& d) { d.ResetTime = 7; }, 0x2E5, 7},
        {[](DtmfSettings& d) { d.IdLength = 6; }, 0x2E6, 3},
        {[](DtmfSettings& d) { d.SideTone = 1; }, 0x2ED, 1},
        {[](DtmfSettings& d) { d.PostSendDelay = 9; }, 0x2EE, 9},
        {[](DtmfSettings& d) { d.PauseTime = 75; }, 0x2EF, 75},
    };
    for (const auto& c : cases) {
        // Changes one field on a copy of the defaults, so only that field's byte is checked.
        DtmfSettings changed = d;
        c.change(changed);
        RadioImage out = img;
        ASSERT_TRUE(SetCommDataByDTMF(changed, out));
        EXPECT_EQ(out[c.addr], c.byte) << std::hex << c.addr;
    }

    struct IdCase {
        const char* id;
        int idLength;
        // ID digits are stored as values 0..9, one per byte, for IdLength bytes. Any non-digit
        // zeroes all of them, and an IdLength of 9 is treated as 3.
        Bytes bytes;
    } ids[] = {
        {"7", 3, {7, 0, 0}},
        {"12345", 3, {1, 2, 3}},
        {"12a", 3, {0, 0, 0}},
        {"1.5", 3, {0, 0, 0}},
        {"", 5, {0, 0, 0, 0, 0}},
        {"98765", 5, {9, 8, 7, 6, 5}},
        {"123", 9, {1, 2, 3}},
    };
    for (const auto& c : ids) {
        DtmfSettings changed = d;
        changed.OwnId = StoredText<5>(c.id);
        changed.IdLength = static_cast<std::int16_t>(c.idLength);
        RadioImage out = img;
        // A sentinel one past the expected ID bytes proves the encoder writes no further than the
        // ID length.
        out[0x2E7 + c.bytes.size()] = 0xAA;
        ASSERT_TRUE(SetCommDataByDTMF(changed, out));
        EXPECT_EQ(Read(out, 0x2E7, c.bytes.size() + 1), [&] { Bytes b = c.bytes; b.push_back(0xAA); return b; }())
            << c.id;
        EXPECT_EQ(changed.OwnId, StoredText<5>(c.id));  // the record itself is not normalised
    }

    // Negative values and values above 255 are refused, not normalised, and the image stays as it
    // was.
    for (auto change : {+[](DtmfSettings& d) { d.PreSendDelay = 256; }, +[](DtmfSettings& d) { d.SideTone = -1; },
                        +[](DtmfSettings& d) { d.DecodeResponse = -1; }}) {
        DtmfSettings bad = d;
        change(bad);
        RadioImage out = img;
        EXPECT_FALSE(SetCommDataByDTMF(bad, out));
        EXPECT_EQ(out.bytes, img.bytes);
    }
}

TEST(DtmfCodec, DecodesNormalisingOutOfRangeBytes) {
    RadioImage img = ResetImage();
    // Raw header bytes laid from 0x2E0 in address order. Most are out of range, so each
    // normalisation shows up in the expected fields below.
    const Bytes head = {0x09, 0xFF, 3, 33, 251, 44, 2, 1, 0x0A, 3, 9, 9, 0, 1, 55, 66};
    std::copy(head.begin(), head.end(), img.bytes.begin() + 0x2E0);
    // Kill symbols unpack high nibble first, and length 3 takes only three of the four nibbles: 1,
    // E, F.
    img[0x2F0] = 0x1E; img[0x2F1] = 0xF7; img[0x2F7] = 3;  // kill "1EF"
    img[0x2FF] = 15;                                     // stun over its limit
    // Memory slot 0 has three symbol bytes and length 5 at 0x40C, so it unpacks to 12345 and drops
    // the F nibble.
    img[0x400] = 0x12; img[0x401] = 0x34; img[0x402] = 0x5F; img[0x40C] = 5;
    // The PTT-ID end code has length 24 at 0x35C, over twelve 0xAB bytes from 0x350.
    img[0x35C] = 24;
    for (int i = 0; i < 12; ++i) img[0x350 + i] = 0xAB;

    DtmfSettings d;
    ResetDtmfSettings(d);
    // The fields owned by the option block and PttIdMode are preset to prove this decoder leaves
    // them alone. The stun code is preset to prove an over-limit length clears it.
    d.Ani = 1; d.SendTime = 4; d.PttIdMode = 2;
    d.StunCode = {StoredText<14>("999"), 3};
    GetCommDataByDTMF(img, d);
    EXPECT_EQ(d.Separator, 14);
    EXPECT_EQ(d.GroupCode, 255);
    EXPECT_EQ(d.DecodeResponse, 0);
    EXPECT_EQ(d.PreSendDelay, 33);
    EXPECT_EQ(d.FirstDigitDelay, 0);
    EXPECT_EQ(d.ResetTime, 44);
    // ID length byte 2 is out of range and decodes as 3, so only three ID bytes are read.
    EXPECT_EQ(d.IdLength, 3);
    EXPECT_EQ(d.OwnId.Raw(), std::string("000\0 ", 5));  // a digit byte above 9 zeroes the ID
    EXPECT_EQ(d.SideTone, 1);
    EXPECT_EQ(d.PostSendDelay, 55);
    EXPECT_EQ(d.PauseTime, 66);
    EXPECT_EQ(d.KillCode, (DtmfShortCode{StoredText<14>("1EF"), 3}));
    EXPECT_EQ(d.StunCode, (DtmfShortCode{StoredText<14>(""), 0}));
    EXPECT_EQ(d.Memory[0], (DtmfCode{StoredText<24>("12345"), 5}));
    EXPECT_EQ(d.PttIdEnd, (DtmfCode{FixedText<24>("ABABABABABABABABABABABAB"), 24}));
    EXPECT_EQ(d.Ani, 1);
    EXPECT_EQ(d.SendTime, 4);
    EXPECT_EQ(d.PttIdMode, 2);

    // Group code 0x0C is in range and kept. With ID length 5 and all digits valid, the ID decodes
    // in full.
    img[0x2E1] = 0x0C;
    img[0x2E6] = 5;
    const Bytes id = {5, 6, 7, 8, 9};
    std::copy(id.begin(), id.end(), img.bytes.begin() + 0x2E7);
    GetCommDataByDTMF(img, d);
    EXPECT_EQ(d.GroupCode, 12);
    EXPECT_EQ(d.OwnId.Raw(), "56789");
}

// ---- communication book -----------------------------------------------------------------

TEST(CommBookCodec, EncodesIdsAndNames) {
    CommBook book;
    ResetCommBook(book);
    book.Entries[0].CallId = StoredText<5>("123");
    book.Entries[0].Name = StoredText<7>("TAXI");
    book.Entries[1].CallId = StoredText<5>("12A");
    book.Entries[1].Name = FixedText<7>("FIRE   ");
    book.Entries[127].CallId = FixedText<5>("54321");
    book.Entries[127].Name = FixedText<7>("AMBULAN");

    RadioImage img = ResetImage();
    // 0xAA in the eighth byte of three name slots checks that the encoder writes only seven name
    // bytes.
    for (int n : {0, 1, 127}) img[0x1C07 + 8 * n] = 0xAA;
    ASSERT_TRUE(SetCommDataByDTMFCommuBook(book, img));
    // IDs are stored as ASCII digits, zero-padded to five bytes. The ID 12A holds a letter, so it
    // is stored as five zeros.
    EXPECT_EQ(Read(img, 0x1980, 5), (Bytes{0x31, 0x32, 0x33, 0, 0}));
    EXPECT_EQ(Read(img, 0x1C00, 8), (Bytes{0x54, 0x41, 0x58, 0x49, 0, 0, 0, 0xAA}));
    EXPECT_EQ(Read(img, 0x1985, 5), Bytes(5, 0));
    // Trailing spaces in a name are written as zeros.
    EXPECT_EQ(Read(img, 0x1C08, 8), (Bytes{'F', 'I', 'R', 'E', 0, 0, 0, 0xAA}));
    EXPECT_EQ(Read(img, 0x1980 + 5 * 127, 5), (Bytes{'5', '4', '3', '2', '1'}));
    EXPECT_EQ(Read(img, 0x1C00 + 8 * 127, 8), (Bytes{'A', 'M', 'B', 'U', 'L', 'A', 'N', 0xAA}));

    CommBook back;
    GetCommDataByDTMFCommuBook(img, back);
    // Decoding keeps zero padding in the ID but pads the name with spaces after its first zero.
    EXPECT_EQ(back.Entries[0].CallId.Raw(), std::string("123\0\0", 5));
    EXPECT_EQ(back.Entries[0].Name.Raw(), std::string("TAXI\0  ", 7));
    EXPECT_EQ(back.Entries[127].Name.Raw(), "AMBULAN");
    // The decoder numbers every entry by its index, from 0 to 127.
    for (int n = 0; n < 128; ++n) EXPECT_EQ(back.Entries[n].Number, n);
}

TEST(CommBookCodec, DecodesErasedAndOverlongNames) {
    RadioImage img = ResetImage();
    // Fills the whole book with 0xFF, as in erased memory.
    std::fill(img.bytes.begin() + 0x1980, img.bytes.begin() + 0x2000, 0xFF);
    const std::string eight = "ABCDEFGH";
    std::copy(eight.begin(), eight.end(), img.bytes.begin() + 0x1C08);
    const Bytes spaced = {'A', 'B', ' ', ' ', 0xFF, 'C', 'D', 'E'};
    std::copy(spaced.begin(), spaced.end(), img.bytes.begin() + 0x1C10);

    CommBook book;
    GetCommDataByDTMFCommuBook(img, book);
    // An erased name decodes empty and an eight-letter name is cut to seven. A 0xFF ends a name,
    // and the spaces before it are dropped.
    EXPECT_EQ(book.Entries[0].Name.Raw(), std::string("\0      ", 7));
    EXPECT_EQ(book.Entries[0].CallId.Raw(), std::string(5, '\0'));  // no number: none, as a write sends it
    EXPECT_EQ(book.Entries[1].Name.Raw(), "ABCDEFG");
    EXPECT_EQ(book.Entries[2].Name.Raw(), std::string("AB\0    ", 7));
}

// ---- scan and alert --------------------------------------------------------------------

TEST(ScanCodec, PriorityBytesAndExactInverse) {
    // The last four fields are stored minus one with byte wrap: 0 becomes 0xFF, 1 becomes 0x00 and
    // 200 becomes 199.
    ScanSettings s{1, 3, 7, 50, 6, 50, 1, 3, 1, 255, 0, 1, 200, 0};
    RadioImage img = ResetImage();
    SetCommDataByScan(s, img);
    EXPECT_EQ(Read(img, 0x3B0, 14), (Bytes{1, 3, 7, 50, 6, 50, 1, 3, 1, 255, 0xFF, 0x00, 199, 0xFF}));
    ScanSettings back;
    GetCommDataByScan(img, back);
    EXPECT_EQ(back, s);

    // Every byte value in every field must decode back unchanged and re-encode to the same 14
    // bytes, so the minus-one storage wraps both ways.
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        ScanSettings all{b, b, b, b, b, b, b, b, b, b, b, b, b, b};
        RadioImage out = ResetImage();
        SetCommDataByScan(all, out);
        GetCommDataByScan(out, back);
        ASSERT_EQ(back, all) << v;
        RadioImage again = ResetImage();
        SetCommDataByScan(back, again);
        ASSERT_EQ(Read(again, 0x3B0, 14), Read(out, 0x3B0, 14));
    }
}

TEST(AlertCodec, EmergencyChannelAndUntouchedByte) {
    AlertSettings a{3, 2, 99, 255, 1, 2, 1, 0, 0, 1, 254, 255};
    RadioImage img = ResetImage();
    // 0xAA is preset at 0x3A7 to show the encoder never writes that byte.
    img[0x3A7] = 0xAA;
    SetCommDataByAlert(a, img);
    EXPECT_EQ(Read(img, 0x3A0, 13), (Bytes{3, 2, 99, 255, 1, 2, 1, 0xAA, 0xFF, 0, 1, 254, 255}));
    // A second write with channel 199 must store 198 at 0x3A8.
    a.EmergencyChannel = 199;
    SetCommDataByAlert(a, img);
    EXPECT_EQ(img[0x3A8], 198);
    AlertSettings back;
    GetCommDataByAlert(img, back);
    EXPECT_EQ(back, a);

    // Every byte value in every field must survive an encode and decode unchanged.
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        AlertSettings all{b, b, b, b, b, b, b, b, b, b, b, b};
        RadioImage out = ResetImage();
        SetCommDataByAlert(all, out);
        GetCommDataByAlert(out, back);
        ASSERT_EQ(back, all) << v;
    }
}

// ---- robustness and round trips -----------------------------------------------------------

struct Decoded {
    // One slot per record, so two whole decodes can be compared with a single ==.
    FunctionOptions options;
    std::int16_t voice = 0;
    DtmfSettings dtmf;
    CommBook book;
    ScanSettings scan;
    AlertSettings alert;
    bool operator==(const Decoded&) const = default;
};

// Runs every decoder on one image. The option decoder and the DTMF decoder both write into d.dtmf,
// each filling its own fields.
Decoded DecodeSettings(const RadioImage& img) {
    Decoded d;
    GetCommDataByScan(img, d.scan);
    GetCommDataByAlert(img, d.alert);
    GetCommDataByOption(img, d.options, d.voice, d.dtmf);
    GetCommDataByDTMF(img, d.dtmf);
    GetCommDataByDTMFCommuBook(img, d.book);
    return d;
}

// Accepts 0-9 and uppercase A-F only, the symbol set that decoded codes must keep to.
bool IsUpperHex(std::uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

template <std::size_t N>
void ExpectSaneCode(const DtmfCodeOf<N>& c) {
    ASSERT_GE(c.Length, 0);
    ASSERT_LE(c.Length, static_cast<int>(N));
    for (int i = 0; i < c.Length; ++i) EXPECT_TRUE(IsUpperHex(c.Digits.b[i]));
    EXPECT_EQ(TrimFixed(c.Digits).size(), static_cast<std::size_t>(c.Length));
}

TEST(SettingsCodecRobustness, RandomImages) {
    // The fixed seeds 1..40 make any failing image reproducible.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        const RadioImage img = test::RandomImage(rng);
        const Decoded d = DecodeSettings(img);

        // Decoded values stay within what the records can hold.
        EXPECT_LE(d.options.Option1702Detail, 1);
        for (auto v : {d.options.Option1716, d.options.TailElimination, d.options.FmRadio, d.options.FmAllowTxRx,
                       d.options.FunctionOperation, d.options.InternalFunctionOperation, d.options.InitKey, d.dtmf.Ani})
            EXPECT_TRUE(v == 0 || v == 1);
        EXPECT_TRUE(d.dtmf.Separator >= 10 && d.dtmf.Separator <= 15);
        EXPECT_TRUE((d.dtmf.GroupCode >= 10 && d.dtmf.GroupCode <= 15) || d.dtmf.GroupCode == 255);
        EXPECT_TRUE(d.dtmf.IdLength >= 3 && d.dtmf.IdLength <= 5);
        const std::string id = TrimFixed(d.dtmf.OwnId);
        EXPECT_EQ(id.size(), static_cast<std::size_t>(d.dtmf.IdLength));
        for (char c : id) EXPECT_TRUE(c >= '0' && c <= '9');
        for (const auto& m : d.dtmf.Memory) ExpectSaneCode(m);
        ExpectSaneCode(d.dtmf.PttIdBegin);
        ExpectSaneCode(d.dtmf.PttIdEnd);
        ExpectSaneCode(d.dtmf.KillCode);
        ExpectSaneCode(d.dtmf.StunCode);

        // Decoders read nothing outside their regions.
        std::vector<Span> all;
        for (const auto* r : {&kOptionRegion, &kDtmfRegion, &kBookRegion, &kScanRegion, &kAlertRegion})
            all.insert(all.end(), r->begin(), r->end());
        // Bytes outside every region are rewritten with further random values. Decoding must not
        // change, which shows no decoder reads those bytes.
        RadioImage scrambled = img;
        for (std::size_t a = 0; a < RadioImage::kSize; ++a)
            if (!Inside(a, all)) scrambled.bytes[a] = static_cast<std::uint8_t>(rng());
        EXPECT_EQ(DecodeSettings(scrambled), d);

        // Encoders accept whatever the decoders produce, write only their regions, and the
        // result decodes to the same records (the book's texts as shown: bytes after an ID's
        // end go back as zeros, and a name cut to 7 loses a trailing space).
        RadioImage out = img;
        SetCommDataByScan(d.scan, out);
        SetCommDataByAlert(d.alert, out);
        ASSERT_TRUE(SetCommDataByOption(d.options, d.voice, d.dtmf, out));
        ASSERT_TRUE(SetCommDataByDTMF(d.dtmf, out));
        ASSERT_TRUE(SetCommDataByDTMFCommuBook(d.book, out));
        EXPECT_TRUE(ChangedOutside(img, out, all).empty());
        Decoded again = DecodeSettings(out);
        EXPECT_EQ(again.scan, d.scan);
        EXPECT_EQ(again.alert, d.alert);
        EXPECT_EQ(again.options, d.options);
        EXPECT_EQ(again.voice, d.voice);
        EXPECT_EQ(again.dtmf, d.dtmf);
        for (int n = 0; n < CommBook::kEntryCount; ++n) {
            EXPECT_EQ(TrimFixed(again.book.Entries[n].Name), TrimFixed(d.book.Entries[n].Name));
            EXPECT_EQ(TrimFixed(again.book.Entries[n].CallId), TrimFixed(d.book.Entries[n].CallId));
        }
    }
}

TEST(SettingsCodecRobustness, EachEncoderStaysInItsRegion) {
    std::mt19937 rng(99);
    const RadioImage img = test::RandomImage(rng);
    Decoded d = DecodeSettings(img);
    // These edits give each encoder real changes to write, so no region check passes merely
    // because nothing was written.
    d.dtmf.Memory[0] = {StoredText<24>("123"), 3};
    d.book.Entries[5].CallId = StoredText<5>("1");
    d.options.FmChannel = 3;
    // The image is reset to the random original before each encoder, so each check sees only that
    // encoder's writes.
    RadioImage out = img;
    ASSERT_TRUE(SetCommDataByOption(d.options, d.voice, d.dtmf, out));
    EXPECT_TRUE(ChangedOutside(img, out, kOptionRegion).empty());
    out = img;
    ASSERT_TRUE(SetCommDataByDTMF(d.dtmf, out));
    EXPECT_TRUE(ChangedOutside(img, out, kDtmfRegion).empty());
    out = img;
    ASSERT_TRUE(SetCommDataByDTMFCommuBook(d.book, out));
    EXPECT_TRUE(ChangedOutside(img, out, kBookRegion).empty());
    out = img;
    SetCommDataByScan(d.scan, out);
    EXPECT_TRUE(ChangedOutside(img, out, kScanRegion).empty());
    out = img;
    SetCommDataByAlert(d.alert, out);
    EXPECT_TRUE(ChangedOutside(img, out, kAlertRegion).empty());
}

TEST(SettingsCodecRoundTrip, RandomValidRecords) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        std::int16_t voice = 0;
        // Random records drawn within valid ranges, so every encoder must accept them.
        const FunctionOptions o = test::RandomFunctionOptions(rng, voice);
        const DtmfSettings d = test::RandomDtmf(rng);
        const CommBook book = test::RandomCommBook(rng);
        const ScanSettings scan = test::RandomScan(rng);
        const AlertSettings alert = test::RandomAlert(rng);

        RadioImage img = ResetImage();
        SetCommDataByScan(scan, img);
        SetCommDataByAlert(alert, img);
        ASSERT_TRUE(SetCommDataByOption(o, voice, d, img)) << seed;
        ASSERT_TRUE(SetCommDataByDTMF(d, img)) << seed;
        ASSERT_TRUE(SetCommDataByDTMFCommuBook(book, img));

        FunctionOptions o2;
        o2.Option1706 = o.Option1706;  // never sent: the decoder leaves them be
        o2.Option1708 = o.Option1708;
        o2.Option1715 = o.Option1715;
        // -1 is a sentinel that the decoder must overwrite with the encoded voice.
        std::int16_t voice2 = -1;
        DtmfSettings d2;
        // PttIdMode is copied across because the decoders shown here leave it as it is.
        d2.PttIdMode = d.PttIdMode;
        CommBook book2;
        ScanSettings scan2;
        AlertSettings alert2;
        GetCommDataByScan(img, scan2);
        GetCommDataByAlert(img, alert2);
        GetCommDataByOption(img, o2, voice2, d2);
        GetCommDataByDTMF(img, d2);
        GetCommDataByDTMFCommuBook(img, book2);

        EXPECT_EQ(o2, o) << seed;
        EXPECT_EQ(voice2, voice);
        EXPECT_EQ(d2, d) << seed;
        EXPECT_TRUE(CommBookEqual(book2, book)) << seed;
        EXPECT_EQ(scan2, scan);
        EXPECT_EQ(alert2, alert);
    }
}

}  // namespace
}  // namespace pq
