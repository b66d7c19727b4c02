// A configuration that cannot go to the radio says what failed: the record, the entry, the
// field, the value and its limit, in the user's language (the shipped language files).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codec/chains.h"
#include "lang/codepage.h"
#include "lang/language_text.h"
#include "model/stored_text.h"
#include "storage/new_config.h"
#include "support/test_paths.h"

namespace pq {
namespace {

// A fresh configuration with channel 12 programmed; every text in it is ASCII.
Configuration Plain() {
    // Built from the shipped Init data with FileNew, then channel 12 is added or replaced with an
    // ASCII name, so this configuration encodes in either code page.
    ConfigDocument doc;
    AppSettings settings;
    NewConfiguration(doc, settings, test::DataDir() / "Init", NewConfigSource::FileNew);
    ChannelRecord ch = BlankChannel(12);
    ch.InUse = 1;
    ch.RxFreq.Assign("014652000");
    ch.OffsetFreq.Assign("000000000");
    ch.Name.Assign("CALL");
    ReplaceOrAppendChannel(doc.Working.Channels, ch);
    return doc.Working;
}

// Refers into the table through FindChannel, so a spoil changes the stored channel 12 itself.
ChannelRecord& Channel12(Configuration& c) { return c.Channels.Records[FindChannel(c.Channels, 12)]; }

// Two bytes that form one character in code page 936; in a name they make text the radio cannot
// show one byte per character.
const std::string kGbkZhong = "\xD6\xD0";  // GBK "中": two bytes, one character

// One way to spoil Plain(), the failure it must produce and both texts of that failure.
struct Case {
    // Label given to SCOPED_TRACE.
    const char* what;
    // Passed to EncodeAll; the two-byte-character cases use the Chinese code page, where kGbkZhong
    // is one character.
    int codePage;
    std::function<void(Configuration&)> spoil;
    // Its fields in order: step, record, entry number, field, problem, value as text, offending
    // character, lowest and highest allowed. Entry numbers are not always indexes. CodeList[12]
    // reports 12, but InfoCodes[2] reports 3, Fm.Entries[4] reports 5 and Dtmf.Memory[2] reports
    // M3. A channel reports its ChannelNo, so ChannelNo 201 reports channel 201.
    EncodeFailure want;
    std::string english, chinese;  // the line under "<step>Error"
};

using R = EncodeRecord;
using P = EncodeProblem;

// Built once and kept in a function-local static. Worked cases: a kill code of two digits with
// length 3 reports FewerDigitsThanLength with value "2" and limit 3. A PTT-ID begin length of -1
// is OutOfRange 0 to 24, and DCS 512 is OutOfRange 0 to 511.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // 5-Tone
        {"list code longer than its slot", kCodePageWestern, [](Configuration& c) { c.Record.FiveTone.CodeList[12].CodeLength = 255; },
         {"SetCommDataBy5Tone", R::FiveToneCode, 12, "CodeLength", P::TooManyDigits, "255", "", 0, 40},
         "5-Tone code 12, CodeLength: 255 digits, at most 40", "5Tone 编码 12，CodeLength：255 位，最多 40 位"},
        {"PTT-ID code longer than its slot", kCodePageWestern, [](Configuration& c) { c.Record.FiveTone.PttIdEnd.CodeLength = 25; },
         {"SetCommDataBy5Tone", R::FiveTonePttIdEnd, 0, "CodeLength", P::TooManyDigits, "25", "", 0, 24},
         "5-Tone PTT-ID end code, CodeLength: 25 digits, at most 24", "5Tone PTT-ID 结束码，CodeLength：25 位，最多 24 位"},
        {"info code longer than its slot", kCodePageWestern, [](Configuration& c) { c.Record.FiveTone.InfoCodes[2].InfoLength = 13; },
         {"SetCommDataBy5Tone", R::FiveToneInfoCode, 3, "InfoLength", P::TooManyDigits, "13", "", 0, 12},
         "5-Tone info code 3, InfoLength: 13 digits, at most 12", "5Tone 信息码 3，InfoLength：13 位，最多 12 位"},
        {"letter in the own ID", kCodePageWestern,
         [](Configuration& c) {
             // Five places holding a letter: NotDecimal, with "A" as the offending character.
             c.Record.FiveTone.IdLength = 5;
             c.Record.FiveTone.IdCode.Assign("12A45");
         },
         {"SetCommDataBy5Tone", R::FiveTone, 0, "IdCode", P::NotDecimal, "12A45", "A", 0, 0},
         "5-Tone own ID and times, IdCode: \"12A45\" holds \"A\"; only the digits 0 to 9 are allowed",
         "5Tone 本机 ID 与时间，IdCode：“12A45”含有“A”；只允许数字 0 至 9"},
        {"own ID shorter than its length", kCodePageWestern,
         [](Configuration& c) {
             c.Record.FiveTone.IdLength = 3;
             // Given a length of 3 so the third character is an embedded 0, which a plain literal
             // would end at; the message shows it escaped as "\x00".
             c.Record.FiveTone.IdCode.Assign(std::string("12\0", 3));
         },
         {"SetCommDataBy5Tone", R::FiveTone, 0, "IdCode", P::NotDecimal, std::string("12\0", 3), std::string(1, '\0'), 0, 0},
         "5-Tone own ID and times, IdCode: \"12\\x00\" holds \"\\x00\"; only the digits 0 to 9 are allowed",
         "5Tone 本机 ID 与时间，IdCode：“12\\x00”含有“\\x00”；只允许数字 0 至 9"},
        {"word above a byte", kCodePageWestern, [](Configuration& c) { c.Record.FiveTone.PauseTime = 256; },
         {"SetCommDataBy5Tone", R::FiveTone, 0, "PauseTime", P::OutOfRange, "256", "", 0, 255},
         "5-Tone own ID and times, PauseTime: 256, allowed 0 to 255", "5Tone 本机 ID 与时间，PauseTime：256，允许范围 0 至 255"},
        {"list code not hex", kCodePageWestern,
         [](Configuration& c) {
             // Three hex places, one holding '*', which is not a hex digit.
             c.Record.FiveTone.CodeList[7].CodeLength = 3;
             c.Record.FiveTone.CodeList[7].CodeDigits.Assign("1*3");
         },
         {"SetCommDataBy5Tone", R::FiveToneCode, 7, "CodeDigits", P::NotHex, "1*3", "*", 0, 0},
         "5-Tone code 7, CodeDigits: \"1*3\" holds \"*\"; only the digits 0 to 9 and A to F are allowed",
         "5Tone 编码 7，CodeDigits：“1*3”含有“*”；只允许数字 0 至 9 和 A 至 F"},
        {"list name with a two-byte character", kCodePageChinese,
         [](Configuration& c) { c.Record.FiveTone.CodeList[99].CodeName.Assign("A" + kGbkZhong); },
         {"SetCommDataBy5Tone", R::FiveToneCode, 99, "CodeName", P::TwoByteCharacter, "A" + kGbkZhong, kGbkZhong, 0, 0},
         "5-Tone code 99, CodeName: \"A中\" holds \"中\", a character of two bytes; the radio shows one byte as one "
         "character",
         "5Tone 编码 99，CodeName：“A中”含有双字节字符“中”；对讲机每个字节显示一个字符"},
        // channels and the FM list
        {"channel field above its bits", kCodePageWestern, [](Configuration& c) { Channel12(c).DtmfCodeNo = 16; },
         {"SetCommDataByFrequency", R::Channel, 12, "DtmfCodeNo", P::OutOfRange, "16", "", 0, 15},
         "Channel 12, DtmfCodeNo: 16, allowed 0 to 15", "信道 12，DtmfCodeNo：16，允许范围 0 至 15"},
        {"DCS code", kCodePageWestern, [](Configuration& c) { Channel12(c).ToneADcs = 512; },
         {"SetCommDataByFrequency", R::Channel, 12, "ToneADcs", P::OutOfRange, "512", "", 0, 511},
         "Channel 12, ToneADcs: 512, allowed 0 to 511", "信道 12，ToneADcs：512，允许范围 0 至 511"},
        {"receive frequency with a letter", kCodePageWestern, [](Configuration& c) { Channel12(c).RxFreq.Assign("0136X0000"); },
         {"SetCommDataByFrequency", R::Channel, 12, "RxFreq", P::NotHex, "0136X0000", "X", 0, 0},
         "Channel 12, RxFreq: \"0136X0000\" holds \"X\"; only the digits 0 to 9 and A to F are allowed",
         "信道 12，RxFreq：“0136X0000”含有“X”；只允许数字 0 至 9 和 A 至 F"},
        {"PTT ID code", kCodePageWestern, [](Configuration& c) { Channel12(c).PttIdCode.Assign("12G45"); },
         {"SetCommDataByFrequency", R::Channel, 12, "PttIdCode", P::NotHex, "12G45", "G", 0, 0},
         "Channel 12, PttIdCode: \"12G45\" holds \"G\"; only the digits 0 to 9 and A to F are allowed",
         "信道 12，PttIdCode：“12G45”含有“G”；只允许数字 0 至 9 和 A 至 F"},
        {"channel name with a two-byte character", kCodePageChinese, [](Configuration& c) { Channel12(c).Name.Assign(kGbkZhong); },
         {"SetCommDataByFrequency", R::Channel, 12, "Name", P::TwoByteCharacter, kGbkZhong, kGbkZhong, 0, 0},
         "Channel 12, Name: \"中\" holds \"中\", a character of two bytes; the radio shows one byte as one character",
         "信道 12，Name：“中”含有双字节字符“中”；对讲机每个字节显示一个字符"},
        {"channel number", kCodePageWestern, [](Configuration& c) { Channel12(c).ChannelNo = 201; },
         {"SetCommDataByFrequency", R::Channel, 201, "ChannelNo", P::OutOfRange, "201", "", 1, 200},
         "Channel 201, ChannelNo: 201, allowed 1 to 200", "信道 201，ChannelNo：201，允许范围 1 至 200"},
        {"FM frequency", kCodePageWestern, [](Configuration& c) { c.Record.Fm.Entries[4].Freq.Assign("0100Z000"); },
         {"SetCommDataByFrequency", R::FmEntry, 5, "Freq", P::NotHex, "0100Z000", "Z", 0, 0},
         "FM radio entry 5, Freq: \"0100Z000\" holds \"Z\"; only the digits 0 to 9 and A to F are allowed",
         "收音机频道 5，Freq：“0100Z000”含有“Z”；只允许数字 0 至 9 和 A 至 F"},
        // function options
        {"option above a byte", kCodePageWestern, [](Configuration& c) { c.Record.Options.Option1704 = 256; },
         {"SetCommDataByOption", R::Options, 0, "Option1704", P::OutOfRange, "256", "", 0, 255},
         "Function options, Option1704: 256, allowed 0 to 255", "功能设定，Option1704：256，允许范围 0 至 255"},
        {"switch that is no 0 or 1", kCodePageWestern, [](Configuration& c) { c.Record.Options.FmAllowTxRx = 8; },
         {"SetCommDataByOption", R::Options, 0, "FmAllowTxRx", P::OutOfRange, "8", "", 0, 1},
         "Function options, FmAllowTxRx: 8, allowed 0 to 1", "功能设定，FmAllowTxRx：8，允许范围 0 至 1"},
        {"voice", kCodePageWestern, [](Configuration& c) { c.Record.Voice = 300; },
         {"SetCommDataByOption", R::Options, 0, "Voice", P::OutOfRange, "300", "", 0, 255},
         "Function options, Voice: 300, allowed 0 to 255", "功能设定，Voice：300，允许范围 0 至 255"},
        {"power-on text with a two-byte character", kCodePageChinese,
         [](Configuration& c) { c.Record.Options.PowerOnText.Assign("HI" + kGbkZhong); },
         {"SetCommDataByOption", R::Options, 0, "PowerOnText", P::TwoByteCharacter, "HI" + kGbkZhong, kGbkZhong, 0, 0},
         "Function options, PowerOnText: \"HI中\" holds \"中\", a character of two bytes; the radio shows one byte as one "
         "character",
         "功能设定，PowerOnText：“HI中”含有双字节字符“中”；对讲机每个字节显示一个字符"},
        // DTMF
        {"DTMF time above a byte", kCodePageWestern, [](Configuration& c) { c.Record.Dtmf.PauseTime = 300; },
         {"SetCommDataByDTMF", R::Dtmf, 0, "PauseTime", P::OutOfRange, "300", "", 0, 255},
         "DTMF own ID and times, PauseTime: 300, allowed 0 to 255", "DTMF 本机 ID 与时间，PauseTime：300，允许范围 0 至 255"},
        {"kill code shorter than its length", kCodePageWestern,
         [](Configuration& c) { c.Record.Dtmf.KillCode = {StoredText<14>("12"), 3}; },
         {"SetCommDataByDTMF", R::DtmfKillCode, 0, "Digits", P::FewerDigitsThanLength, "2", "", 0, 3},
         "DTMF kill code, Digits: 2 digits, but its length says 3", "DTMF 遥毙码，Digits：2 位，但长度设为 3"},
        {"memory not hex", kCodePageWestern, [](Configuration& c) { c.Record.Dtmf.Memory[2] = {StoredText<24>("12G4"), 4}; },
         {"SetCommDataByDTMF", R::DtmfMemory, 3, "Digits", P::NotHex, "12G4", "G", 0, 0},
         "DTMF code memory M3, Digits: \"12G4\" holds \"G\"; only the digits 0 to 9 and A to F are allowed",
         "DTMF 编码存储 M3，Digits：“12G4”含有“G”；只允许数字 0 至 9 和 A 至 F"},
        {"negative length", kCodePageWestern, [](Configuration& c) { c.Record.Dtmf.PttIdBegin = {StoredText<24>("1"), -1}; },
         {"SetCommDataByDTMF", R::DtmfPttIdBegin, 0, "Length", P::OutOfRange, "-1", "", 0, 24},
         "DTMF PTT-ID begin code, Length: -1, allowed 0 to 24", "DTMF PTT-ID 起始码，Length：-1，允许范围 0 至 24"},
        // 2-Tone and the book
        {"2-Tone name with a two-byte character", kCodePageChinese,
         [](Configuration& c) { c.Record.TwoTone.Entries[31].Name.Assign(kGbkZhong + "B"); },
         {"SetCommDataBy2Tone", R::TwoToneEntry, 31, "Name", P::TwoByteCharacter, kGbkZhong + "B", kGbkZhong, 0, 0},
         "2-Tone entry 31, Name: \"中B\" holds \"中\", a character of two bytes; the radio shows one byte as one character",
         "2Tone 编码 31，Name：“中B”含有双字节字符“中”；对讲机每个字节显示一个字符"},
        {"book name with a two-byte character", kCodePageChinese,
         [](Configuration& c) { c.Record.Book.Entries[127].Name.Assign(kGbkZhong); },
         {"SetCommDataByDTMFCommuBook", R::BookEntry, 127, "Name", P::TwoByteCharacter, kGbkZhong, kGbkZhong, 0, 0},
         "Communication book entry 127, Name: \"中\" holds \"中\", a character of two bytes; the radio shows one byte as "
         "one character",
         "通信簿条目 127，Name：“中”含有双字节字符“中”；对讲机每个字节显示一个字符"},
    };
    return cases;
}

// The configuration itself must encode in both code pages, so each failure in the table comes from
// its spoil alone.
TEST(EncodeFailure, PlainConfigurationEncodesInBothCodePages) {
    for (int codePage : {kCodePageWestern, kCodePageChinese}) {
        RadioImage img;
        img.Reset();
        const EncodeResult r = EncodeAll(Plain(), img, codePage);
        // On failure the message is printed with an empty text lookup, which still shows the keys
        // and the values.
        EXPECT_TRUE(r) << EncodeFailureText(r.Failure(), {}, codePage);
    }
}

TEST(EncodeFailure, NamesRecordEntryFieldValueAndLimitInBothLanguages) {
    // ShippedText(1) gives the English texts and ShippedText(2) the Chinese ones.
    const EncodeTextLookup english = test::ShippedText(1), chinese = test::ShippedText(2);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        Configuration config = Plain();
        // One spoil per configuration, so the encoder meets exactly one bad value.
        c.spoil(config);
        RadioImage img;
        img.Reset();
        const EncodeResult r = EncodeAll(config, img, c.codePage);
        ASSERT_FALSE(r);
        // The failure must match field for field before its texts are compared.
        EXPECT_EQ(r.Failure(), c.want);
        // Every message starts with the step's name and "Error" on a line of its own, before the
        // record's line.
        const std::string firstLine = c.want.step + "Error\n";
        EXPECT_EQ(EncodeFailureText(r.Failure(), english, c.codePage), firstLine + c.english);
        EXPECT_EQ(EncodeFailureText(r.Failure(), chinese, c.codePage), firstLine + c.chinese);
    }
}

// A language file without the texts still shows which text is missing, and the values.
TEST(EncodeFailure, MissingTextsShowTheirKeys) {
    // FiveToneCode entry 12, CodeLength 255 against a limit of 40.
    const EncodeFailure f{"SetCommDataBy5Tone", R::FiveToneCode, 12, "CodeLength", P::TooManyDigits, "255", "", 0, 40};
    // With no texts at all, the message line is just key 9750 in brackets.
    EXPECT_EQ(EncodeFailureText(f, {}, kCodePageWestern), "SetCommDataBy5ToneError\n[9750]");
    const auto partial = [](int key) -> std::string { return key == 9750 ? "%1 / %2 / %3" : ""; };
    // Only key 9750 has text here. Its %1 and %3 come from keys 9767 and 9751, which have none and
    // show as bracketed keys, while %2 is the field name itself.
    EXPECT_EQ(EncodeFailureText(f, partial, kCodePageWestern), "SetCommDataBy5ToneError\n[9767] / CodeLength / [9751]");
}

}  // namespace
}  // namespace pq
