/*
 * Builds reproducible random configuration data for tests from a caller's mt19937. Each section
 * generator keeps its values inside the ranges it chooses here, and RandomConfiguration puts the
 * sections together with a random set of channels and test-data bytes. StorableChannel and
 * ChannelAfterRadio turn a generated channel into the form tests compare against. Every value
 * comes from the one engine in a fixed order of draws, so a seed gives the same configuration only
 * while that order stays. Adding, removing or moving a draw changes everything drawn after it.
 */
#include "random_config.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/stored_text.h"

namespace pq::test {

// Exactly len characters, each drawn from alphabet. An empty alphabet is not allowed, since it
// would divide by zero.
std::string RandomText(std::mt19937& rng, std::size_t len, std::string_view alphabet) {
    std::string s;
    for (std::size_t k = 0; k < len; ++k) s.push_back(alphabet[rng() % alphabet.size()]);
    return s;
}

// The length is drawn from 0 to maxLen, then trailing spaces are trimmed. For example, "AB  "
// becomes "AB", so the result can be shorter than the drawn length or empty.
std::string RandomShortText(std::mt19937& rng, std::size_t maxLen, std::string_view alphabet) {
    std::string s(rng() % (maxLen + 1), ' ');
    for (auto& c : s) c = alphabet[rng() % alphabet.size()];
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Holds 0 to 7 characters from '!' to '~'. A name shorter than 7 is ended with a NUL, which is
// counted in its size: 3 drawn characters give a string of size 4.
std::string RandomName(std::mt19937& rng) {
    std::string name;
    for (std::size_t k = rng() % 8; k > 0; --k) name.push_back(static_cast<char>('!' + rng() % 94));
    if (name.size() < 7) name.push_back('\0');
    return name;
}

// Draws through a uniform distribution, inclusive at both ends. About one channel in ten is marked
// unused.
ChannelRecord RandomChannel(std::mt19937& rng, std::int16_t no) {
    auto pick = [&](int lo, int hi) { return static_cast<std::int16_t>(std::uniform_int_distribution<int>(lo, hi)(rng)); };
    ChannelRecord c = BlankChannel(no);
    c.InUse = pick(0, 9) == 0 ? 0 : 1;
    c.ScanSkip = pick(0, 1);
    // Gives lo10Hz plus a step of 500 or 625 times 0 to steps, as 9 zero-padded digits. For
    // example, lo10Hz 13600000 with step 625 times 4 gives "013602500".
    auto raster = [&](int lo10Hz, int steps) {
        int step = pick(0, 1) ? 500 : 625;
        int v = lo10Hz + step * pick(0, steps);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%09d", v);
        return std::string(buf);
    };
    // Receive values run from 13600000 to at most 13600000 + 625*6000 = 17350000.
    c.RxFreq.Assign(raster(13600000, 6000));
    c.OffsetFreq.Assign(raster(0, 2000));
    std::string name;
    for (int i = pick(0, 7); i > 0; --i) name += static_cast<char>(pick(0x21, 0x7E));
    c.Name.Assign(name);
    c.StepIndex = pick(0, 4);
    c.TxInhibit = pick(0, 1);
    c.Bandwidth = pick(0, 1);
    c.ToneBInvert = pick(0, 1);
    c.ShiftDir = pick(0, 2);
    c.TxPower = pick(0, 2);
    c.Talkaround = pick(0, 1);
    c.ToneAInvert = pick(0, 1);
    c.Compander = pick(0, 1);
    c.ToneBType = pick(0, 2);
    c.ToneAType = pick(0, 2);
    c.ToneBCtcss = pick(0, 50);
    c.ToneACtcss = pick(0, 50);
    c.ToneBDcs = pick(0, 511);
    c.ToneADcs = pick(0, 511);
    // The DCS draws reach 511, so each of these copies takes 0 or 1, the ninth bit of its code.
    c.Spare64 = c.ToneBDcs >> 8;
    c.Spare80 = c.ToneADcs >> 8;
    c.SignalType = pick(0, 3);
    c.TwoToneNo = pick(0, 31);
    c.FiveToneNo = pick(0, 99);
    c.Reverse = pick(0, 1);
    c.Scrambler = pick(0, 8);
    c.DtmfPttId = pick(0, 3);
    c.FiveTonePttId = pick(0, 3);
    c.SquelchMode = pick(0, 4);
    c.DtmfCodeNo = pick(0, 15);
    c.BusyLock = pick(0, 2);
    c.RadioByte27 = pick(0, 255);
    c.PttIdDecode = pick(0, 1);
    std::string code;
    for (int i = 0; i < 5; ++i) code += "0123456789ABCDEF"[pick(0, 15)];
    // The VFO channel always gets "00000"; every other channel gets 5 random hex digits.
    c.PttIdCode.Assign(no == VfoChannelNo ? "00000" : code);
    return c;
}

// Backslash and tilde in the name become '/' and '-'.
ChannelRecord StorableChannel(ChannelRecord c) {
    std::string name = TrimFixed(c.Name);
    std::replace(name.begin(), name.end(), '\\', '/');
    std::replace(name.begin(), name.end(), '~', '-');
    c.Name.Assign(name);
    if (c.ShiftDir == 0) return c;  // the offset is kept as it is
    // Offsets of whole 25 kHz keep the transmit frequency on the 5 and 6.25 kHz rasters.
    const long rx = std::stol(TrimFixed(c.RxFreq)), off = std::stol(TrimFixed(c.OffsetFreq)) / 2500 * 2500;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%09ld", off);
    c.OffsetFreq.Assign(buf);
    // The order matters: a channel moved from 2 to 1 is then checked against the lower bound and
    // may drop to 0. For example, rx 17300000 with offset 150000 gives 17450000, which is over
    // 17400000, so it becomes 1. Then 17150000 is not below 13600000, so it stays 1.
    if (c.ShiftDir == 2 && rx + off > 17400000) c.ShiftDir = 1;
    if (c.ShiftDir == 1 && rx - off < 13600000) c.ShiftDir = 0;
    if (off == 0) c.ShiftDir = 0;
    return c;
}

// Forces InUse and TxPower to 1 and ends a trimmed name shorter than 7 with a NUL, the same shape
// RandomName gives.
ChannelRecord ChannelAfterRadio(ChannelRecord c) {
    c.InUse = 1;
    c.TxPower = 1;
    std::string name = TrimFixed(c.Name);
    if (name.size() < 7) name += '\0';
    c.Name.Assign(name);
    return c;
}

FmChannelTable RandomFm(std::mt19937& rng) {
    FmChannelTable fm;
    ResetFmChannelTable(fm);
    SetDefaultFmVfo(fm);
    // Each entry gets its number. About one in three is left as the reset and default-VFO calls
    // set it. The rest get 880000 + 500*k, with k from 0 to 400, as 8 digits, and a random in-use
    // flag.
    for (int n = 1; n <= kFmChannelCount; ++n) {
        auto& e = fm.Entries[n - 1];
        e.No = static_cast<std::int16_t>(n);
        if (std::uniform_int_distribution<int>(0, 2)(rng) == 0) continue;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%08d", 880000 + 500 * std::uniform_int_distribution<int>(0, 400)(rng));
        e.Freq.Assign(buf);
        e.InUse = static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, 1)(rng));
    }
    // The VFO entry is always in use, whatever was drawn for it.
    fm.Entries[kFmVfoNo - 1].InUse = 1;
    return fm;
}

FiveToneCode RandomFiveToneCode(std::mt19937& rng, std::size_t maxDigits) {
    FiveToneCode c;
    c.EmptyFlag = static_cast<std::int16_t>(rng() % 2);
    c.CodeSpare = static_cast<std::uint8_t>(rng());
    c.CodeStandard = static_cast<std::uint8_t>(rng() % 14);
    // The digit count runs from 0 to maxDigits, and exactly that many hex digits are drawn.
    c.CodeLength = static_cast<std::uint8_t>(rng() % (maxDigits + 1));
    c.CodeToneLength = static_cast<std::uint8_t>(3 + rng() % 8);
    c.CodeDigits.Assign(RandomText(rng, c.CodeLength, "0123456789ABCDEF"));
    c.CodeName.Assign(RandomName(rng));
    return c;
}

FiveToneSettings RandomFiveTone(std::mt19937& rng) {
    auto u8 = [&] { return static_cast<std::uint8_t>(rng()); };
    auto word = [&] { return static_cast<std::int16_t>(rng() % 256); };
    FiveToneSettings s;
    s.Reserved0 = u8();
    s.IdResponse = static_cast<std::uint8_t>(rng() % 3);
    s.IdStandard = static_cast<std::uint8_t>(rng() % 14);
    s.IdLength = 5;
    s.IdToneLength = static_cast<std::uint8_t>(3 + rng() % 8);
    // Five decimal digits followed by a NUL or a space, one of each chosen at random.
    s.IdCode.Assign(RandomText(rng, 5, "0123456789") + (rng() % 2 ? '\0' : ' '));
    s.Time60307 = u8();
    s.Time60081 = u8();
    s.Time60308 = u8();
    s.Time60309 = u8();
    s.FirstDigitDelay = word();
    s.PauseTime = word();
    s.PauseDigit = word();
    s.SideTone = word();
    s.AniSeparator = word();
    for (auto& i : s.InfoCodes) {
        i.InfoFunction = static_cast<std::uint8_t>(rng() % 7);
        i.InfoResponse = static_cast<std::uint8_t>(rng() % 3);
        i.InfoLength = static_cast<std::uint8_t>(rng() % 13);
        i.InfoDigits.Assign(RandomText(rng, i.InfoLength, "0123456789ABCDEF"));
        i.InfoName.Assign(RandomName(rng));
    }
    s.PttIdBegin = RandomFiveToneCode(rng, FiveToneSettings::kMaxPttIdDigits);
    s.PttIdEnd = RandomFiveToneCode(rng, FiveToneSettings::kMaxPttIdDigits);
    for (auto& c : s.CodeList) c = RandomFiveToneCode(rng, FiveToneSettings::kMaxListDigits);
    return s;
}

TwoToneSettings RandomTwoTone(std::mt19937& rng) {
    auto u16 = [&] { return static_cast<std::uint16_t>(rng()); };
    auto u8 = [&] { return static_cast<std::uint8_t>(rng()); };
    TwoToneSettings s;
    s.DecodeTone1 = u16();
    s.DecodeTone2 = u16();
    // The sequence index stays below kTwoToneSequenceCount. The other fields take unrestricted
    // bytes or 16-bit words.
    s.DecodeSequence = static_cast<std::uint8_t>(rng() % kTwoToneSequenceCount);
    s.DecodeDivider1 = u16();
    s.DecodeDivider2 = u16();
    s.Option60307 = u8();
    s.Option60050 = u8();
    s.SideTone = u8();
    s.ToneA = u16();
    s.ToneB = u16();
    s.ToneC = u16();
    s.ToneD = u16();
    s.Option60045 = u8();
    s.Option60046 = u8();
    s.Option60047 = u8();
    s.Option60048 = u8();
    for (auto& e : s.Entries) {
        e.Empty = static_cast<std::int16_t>(rng() % 2);
        e.Divider1 = u16();
        e.Divider2 = u16();
        e.Tone1 = u16();
        e.Tone2 = u16();
        e.Name.Assign(RandomName(rng));
    }
    return s;
}

namespace {
constexpr std::string_view kHex = "0123456789ABCDEF";
constexpr std::string_view kDigits = "0123456789";
}  // namespace

// The voice value comes back through the out-parameter. It is drawn last, after PowerOnText, so
// moving that draw changes the rest of the sequence.
FunctionOptions RandomFunctionOptions(std::mt19937& rng, std::int16_t& voice) {
    constexpr std::string_view kPrintable =
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}";
    auto byte = [&] { return static_cast<std::int16_t>(rng() % 256); };
    auto flag = [&] { return static_cast<std::int16_t>(rng() % 2); };
    FunctionOptions o;
    o.Option1702 = byte(); o.Option1703 = byte(); o.Option1704 = byte(); o.Option1705 = byte();
    o.Option1707 = byte(); o.Option1702Detail = flag(); o.Option1709 = byte(); o.Option1710 = byte();
    o.ToneBurst = byte(); o.Option1712 = byte(); o.Option1713 = byte(); o.Option1714 = byte();
    o.Option1716 = flag(); o.TailElimination = flag(); o.Option1717 = byte(); o.FunctionOperation = flag();
    o.InternalFunctionOperation = flag(); o.InitKey = flag(); o.PhaseShift = byte(); o.Option1719 = byte();
    o.FmAllowTxRx = flag(); o.FmRadio = flag(); o.FmSquelch = byte(); o.FmMode = byte(); o.FmChannel = byte();
    o.Option1706 = static_cast<std::int16_t>(rng());
    o.Option1708 = static_cast<std::int16_t>(rng());
    o.Option1715 = static_cast<std::int16_t>(rng());
    o.PowerOnText = StoredText<7>(RandomShortText(rng, 7, kPrintable));
    voice = byte();
    return o;
}

DtmfSettings RandomDtmf(std::mt19937& rng) {
    auto byte = [&] { return static_cast<std::int16_t>(rng() % 256); };
    // Each long code stores its digits together with their count, taken after trailing spaces are
    // trimmed. With a hex alphabet, nothing is trimmed.
    auto longCode = [&] {
        std::string s = RandomShortText(rng, DtmfCode::kMaxLength, kHex);
        return DtmfCode{StoredText<24>(s), static_cast<std::int16_t>(s.size())};
    };
    DtmfSettings d;
    for (auto& m : d.Memory) m = longCode();
    d.PttIdBegin = longCode();
    d.PttIdEnd = longCode();
    std::string kill = RandomShortText(rng, DtmfShortCode::kMaxLength, kHex);
    std::string stun = RandomShortText(rng, DtmfShortCode::kMaxLength, kHex);
    d.KillCode = {StoredText<14>(kill), static_cast<std::int16_t>(kill.size())};
    d.StunCode = {StoredText<14>(stun), static_cast<std::int16_t>(stun.size())};
    d.Ani = static_cast<std::int16_t>(rng() % 2);
    d.SendTime = static_cast<std::int16_t>(rng() % 6);
    d.PttIdMode = static_cast<std::int16_t>(rng() % 4);
    // The ID length runs from 3 to 5, and OwnId gets exactly that many decimal digits.
    d.IdLength = static_cast<std::int16_t>(3 + rng() % 3);
    d.OwnId = StoredText<5>(RandomText(rng, d.IdLength, kDigits));
    d.Separator = static_cast<std::int16_t>(10 + rng() % 6);
    // One draw in seven gives 255; otherwise the value runs from 10 to 15, the same range as
    // Separator.
    d.GroupCode = rng() % 7 == 0 ? 255 : static_cast<std::int16_t>(10 + rng() % 6);
    d.DecodeResponse = static_cast<std::int16_t>(rng() % 3);
    d.FirstDigitDelay = static_cast<std::int16_t>(rng() % 251);
    d.PreSendDelay = byte(); d.ResetTime = byte(); d.PostSendDelay = byte(); d.PauseTime = byte();
    d.SideTone = byte();
    return d;
}

// After the reset, every entry gets a call ID of up to 5 digits and a name of up to 7 characters,
// both with trailing spaces trimmed.
CommBook RandomCommBook(std::mt19937& rng) {
    CommBook book;
    ResetCommBook(book);
    for (auto& e : book.Entries) {
        e.CallId = StoredText<5>(RandomShortText(rng, 5, kDigits));
        e.Name = StoredText<7>(RandomShortText(rng, 7, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 "));
    }
    return book;
}

ScanSettings RandomScan(std::mt19937& rng) {
    ScanSettings s;
    // Every field takes a full byte from 0 to 255, drawn in the order listed.
    for (auto* p : {&s.ScanMode, &s.PriorityMode, &s.RevertChannel, &s.ScanBackTimeA, &s.ScanBackTimeB,
                    &s.RxResumeDelay, &s.TxResumeDelay, &s.ScanType, &s.EntryBeep, &s.WaitTime, &s.Priority1Group,
                    &s.Priority1Channel, &s.Priority2Group, &s.Priority2Channel})
        *p = static_cast<std::uint8_t>(rng());
    return s;
}

AlertSettings RandomAlert(std::mt19937& rng) {
    AlertSettings a;
    for (auto* p : {&a.AlarmType, &a.IdType, &a.IdCodeNo, &a.AlarmTime, &a.TxTime, &a.RxTime, &a.ChannelSelect,
                    &a.EmergencyChannel, &a.Period, &a.AutoDetect, &a.PreAlertTime, &a.LoneWorkerTime})
        *p = static_cast<std::uint8_t>(rng());
    return a;
}

Configuration RandomConfiguration(std::mt19937& rng) {
    Configuration c;
    ConfigRecord& r = c.Record;
    r.BandIndex = 1;
    r.Dtmf = RandomDtmf(rng);
    r.TwoTone = RandomTwoTone(rng);
    r.FiveTone = RandomFiveTone(rng);
    r.Options = RandomFunctionOptions(rng, r.Voice);
    r.Scan = RandomScan(rng);
    r.Alert = RandomAlert(rng);
    r.Fm = RandomFm(rng);
    r.Book = RandomCommBook(rng);

    // A table holds channels that exist; the dialogs delete rather than keep a channel unused.
    std::vector<std::int16_t> numbers;
    // Each number below the VFO is kept when a draw from 0 to 3 is below share. A share of 0 keeps
    // none, 4 keeps all, and 2 keeps about half.
    const int share = std::uniform_int_distribution<int>(0, 4)(rng);   // 0: no channels but the VFO
    for (std::int16_t n = 1; n < VfoChannelNo; ++n)
        if (std::uniform_int_distribution<int>(0, 3)(rng) < share) numbers.push_back(n);
    numbers.push_back(VfoChannelNo);
    // Shuffling makes channels reach AppendChannel in random order, not by number. The VFO is
    // always present and always has ScanSkip set.
    std::shuffle(numbers.begin(), numbers.end(), rng);
    for (auto n : numbers) {
        ChannelRecord ch = RandomChannel(rng, n);
        ch.InUse = 1;
        if (n == VfoChannelNo) ch.ScanSkip = 1;
        AppendChannel(c.Channels, ch);
    }
    // Every test-data byte is random. SaveFixture stores this block only when it is given as
    // testData.
    for (auto& b : c.TestData) b = static_cast<std::uint8_t>(rng());
    return c;
}

}  // namespace pq::test
