/*
 * Two pieces share this file. VirtualRadioPort acts as a serial port in front of a VirtualRadio:
 * Write stamps the bytes with the port's clock and passes them to a RadioLine. A single-shot timer
 * then fires when the next reply byte is due and hands the bytes received so far to the handler
 * once the receive threshold is met. DemoRadio runs one of these ports on a memory image loaded
 * from a file, or seeded with a sample configuration when the file is missing or the wrong size.
 * It saves the image back when a session that wrote blocks closes.
 */
#include "link/qt/virtual_radio_port.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cassert>
#include <cstring>

#include "codec/chains.h"
#include "lang/codepage.h"
#include "model/channel.h"
#include "model/stored_text.h"
#include "model/two_tone.h"
#include "base/atomic_file.h"
#include "storage/new_config.h"

namespace pq {

// ---- Virtual radio behind a port ----

VirtualRadioPort::VirtualRadioPort(VirtualRadio& radio, double secondsPerByte)
    : radio_(radio), line_(radio, secondsPerByte), due_(std::make_unique<QTimer>()) {
    // Now() counts from this start, which is the time base RadioLine uses for arrival and due
    // times.
    clock_.start();
    due_->setSingleShot(true);
    QObject::connect(due_.get(), &QTimer::timeout, [this] { Deliver(); });
}
VirtualRadioPort::~VirtualRadioPort() = default;

// The port number and line settings play no part; opening always succeeds and drops anything left
// from before.
bool VirtualRadioPort::Open(int, const LineSettings&) {
    open_ = true;
    received_.clear();
    threshold_ = 1;
    return true;
}

void VirtualRadioPort::Close() {
    // A second Close does nothing, so onClose runs once for each session that was open.
    if (!open_) return;
    open_ = false;
    due_->stop();
    line_.Clear();
    received_.clear();
    if (onClose) onClose();
}

bool VirtualRadioPort::Write(ByteSpan bytes) {
    if (!open_) return false;
    line_.FromPc(Now(), bytes);
    Schedule();
    return true;
}

void VirtualRadioPort::Schedule() {
    const auto next = line_.NextDue();
    if (!next) return;
    const double wait = *next - Now();
    // Rounds up to whole milliseconds so the timer never fires before the byte is due. For
    // example, a wait of 0.0021 s gives 2.1 + 0.999, which truncates to 3 ms.
    due_->start(wait <= 0 ? 0 : static_cast<int>(wait * 1000 + 0.999));
}

void VirtualRadioPort::Deliver() {
    if (!open_) return;
    const Bytes got = line_.TakeDue(Now());
    received_.insert(received_.end(), got.begin(), got.end());
    // Bytes collect until at least threshold_ are waiting, then all of them are handed over in one
    // chunk.
    if (!received_.empty() && received_.size() >= threshold_ && handler_) {
        const Bytes chunk = std::move(received_);
        // The clear leaves the buffer empty and usable again after its contents were moved out.
        received_.clear();
        handler_(ByteSpan(chunk));
    }
    // Rearms the timer for any reply bytes still due later.
    Schedule();
}

// ---- Demo radio ----

namespace {

std::filesystem::path PathOf(const QString& file) {
#ifdef Q_OS_WIN
    return std::filesystem::path(file.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(file).toStdString());
#endif
}

}  // namespace

DemoRadio::DemoRadio(QString memoryFile, double secondsPerByte)
    : file_(std::move(memoryFile)), port_(radio_, secondsPerByte) {
    radio_.identity.features = kFeatures;
    // One byte more than a memory holds tells a longer file.
    const auto bytes = ReadWholeFile(PathOf(file_), VirtualRadio::kMemorySize + 1);
    if (bytes && bytes->size() == VirtualRadio::kMemorySize) {
        std::memcpy(radio_.memory.data(), bytes->data(), radio_.memory.size());
    } else {
        // Some other file by that name is the user's, not ours to overwrite.
        std::error_code ec;
        // symlink_status does not follow links, so even a broken symlink at the path marks it as
        // not ours. Save then refuses to write, and the radio runs on the seeded memory only.
        rejected_ = std::filesystem::exists(std::filesystem::symlink_status(PathOf(file_), ec));
        Seed(radio_);
        Save();
    }
    // What a write session stored is kept for the next run.
    port_.onClose = [this] {
        // A session that wrote no blocks since the last save leaves the file alone.
        if (radio_.stats.blockWrites == savedWrites_) return;
        savedWrites_ = radio_.stats.blockWrites;
        // A failure is reported only when the file is ours; a refused file fails silently.
        if (!Save() && !rejected_ && onSaveFailed) onSaveFailed(saveFailure_);
    };
}

bool DemoRadio::Save() const {
    saveFailure_.clear();
    if (rejected_) return false;
    // The folder is created first so that a first run in a new location can write the file.
    QDir().mkpath(QFileInfo(file_).absolutePath());
    const OutputFile memory[] = {{PathOf(file_), Bytes(radio_.memory.begin(), radio_.memory.end())}};
    return WriteFilesAtomically(memory, &saveFailure_);
}

void DemoRadio::Seed(VirtualRadio& radio) {
    RadioImage image;
    image.Reset();
    // A configuration that shows every part of the main window: channels with CTCSS, DCS and
    // a repeater shift, the FM broadcast list allowed with a few stations, a book entry, and
    // a little of each signalling system with a channel that uses it.
    AppSettings settings;
    ConfigDocument doc;
    NewConfiguration(doc, settings, {}, NewConfigSource::Startup);
    Configuration& c = doc.Working;
    // The fresh configuration's channels are dropped so that the list holds only the channels
    // seeded below plus the VFO channel.
    c.Channels.Count = 0;
    struct Seeded {
        int no;
        const char* rx;
        const char* offset;
        int shift;
        const char* name;
        int toneType, tone;
    };
    const Seeded seeded[] = {
        {1, "014652000", "000000000", 0, "CALL", 0, 0},   {2, "014500000", "000060000", 1, "RPT1", 1, 20},
        {3, "015550000", "000000000", 0, "MARINE", 2, 19}, {4, "014700000", "000060000", 2, "RPT2", 1, 12},
        {5, "015290000", "000000000", 0, "WORK", 2, 83},   {10, "016245000", "000000000", 0, "WX", 0, 0},
    };
    for (const auto& s : seeded) {
        ChannelRecord ch = BlankChannel(static_cast<std::int16_t>(s.no));
        ch.InUse = 1;
        ch.RxFreq.Assign(s.rx);
        ch.OffsetFreq.Assign(s.offset);
        ch.ShiftDir = static_cast<std::int16_t>(s.shift);
        ch.Name.Assign(s.name);
        // toneType 1 puts `tone` into the CTCSS fields and 2 into the DCS fields; for any other
        // type both stay 0.
        ch.ToneAType = ch.ToneBType = static_cast<std::int16_t>(s.toneType);
        ch.ToneACtcss = ch.ToneBCtcss = static_cast<std::int16_t>(s.toneType == 1 ? s.tone : 0);
        ch.ToneADcs = ch.ToneBDcs = static_cast<std::int16_t>(s.toneType == 2 ? s.tone : 0);
        AppendChannel(c.Channels, ch);
    }
    AppendChannel(c.Channels, DefaultVfoChannel(settings));
    c.Record.Options.FmAllowTxRx = 1;
    const char* stations[] = {"00981000", "01012000", "01045000"};
    for (int i = 0; i < 3; ++i) {
        c.Record.Fm.Entries[i].InUse = 1;
        c.Record.Fm.Entries[i].Freq.Assign(stations[i]);
    }
    c.Record.Book.Entries[0].CallId.Assign("10001");
    c.Record.Book.Entries[0].Name.Assign("BASE");

    DtmfSettings& dtmf = c.Record.Dtmf;
    SetStoredText(dtmf.OwnId, "101");
    dtmf.IdLength = 3;
    dtmf.Memory[0] = {StoredText<24>("12345"), 5};
    TwoToneEntry& page = c.Record.TwoTone.Entries[20];
    SetTwoToneEntryTone(page, false, 1000.0);
    SetTwoToneEntryTone(page, true, 1500.0);
    page.Name.Assign("PAGE");
    FiveToneSettings& five = c.Record.FiveTone;
    five.IdCode.Assign("11223");
    five.IdLength = 5;
    auto code = [&five](int n, const char* digits, const char* name) {
        FiveToneCode& e = five.CodeList[n];
        e.EmptyFlag = 0;
        e.CodeDigits.Assign(digits);
        e.CodeLength = static_cast<std::uint8_t>(std::strlen(digits));
        e.CodeName.Assign(name);
    };
    code(0, "12345", "BASE");
    code(1, "E1E2345E4142", "MSG");  // a special call: the message AB to 12345
    auto signal = [&c](int no, std::int16_t type) {
        // This looks up the channel by its number, so it must be one of the channels seeded above.
        ChannelRecord& ch = c.Channels.Records[FindChannel(c.Channels, no)];
        ch.SignalType = type;  // DTMF M1 and 5-Tone code 0 are the zeros of their numbers
        // Signal type 2 points at two-tone entry 20, which is the PAGE entry set up above.
        if (type == 2) ch.TwoToneNo = 20;
    };
    signal(3, 1);
    signal(4, 2);
    signal(5, 3);
    const EncodeResult encoded = EncodeAll(c, image, kCodePageWestern);
    // The assert only checks in debug builds, and the cast keeps release builds free of an
    // unused-variable warning.
    assert(encoded);
    (void)encoded;

    // The factory's identity record (0x0010-0x00FF).
    const QDate today = QDate::currentDate();
    // The text is copied byte for byte with no terminator, so each caller must keep it inside its
    // field.
    auto put = [&image](std::size_t addr, const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) image[addr + i] = static_cast<std::uint8_t>(text[i]);
    };
    image[0x0017] = 1;  // 136 - 174 MHz
    put(0x0019, "0086");
    // The dates are taken when seeding happens, so a radio seeded on a different day gets a
    // different identity record.
    put(0x0020, today.toString(QStringLiteral("yyyyMMdd")).toStdString() + "00000001");
    put(0x0030, today.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    put(0x0040, today.toString(QStringLiteral("MM")).toStdString() + "-1-E-1");
    put(0x0048, "001A");
    put(0x0050, today.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    put(0x0060, "DEMO");
    put(0x0070, today.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    put(0x0080, today.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    put(0x0090, "Virtual radio");
    put(0x00A0, "Demo radio kept in a file.");
    // Only as many bytes as the radio's memory holds are copied from the image.
    std::memcpy(radio.memory.data(), image.bytes.data(), radio.memory.size());
}

}  // namespace pq
