/*
 * Tests the Qt serial port, one-shot timer and demo-radio file adapters against a pseudo-terminal
 * whose master side the test reads and writes directly, then runs whole-radio read and write
 * sessions through a pseudo-terminal rig. Received bytes and timer events reach their handlers
 * only while Qt events are processed on this thread, so every wait goes through WaitFor, which
 * pumps the event loop. Settle waits a fixed time so that a delivery which should not happen has
 * had its chance to show up.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include <QFileInfo>
#include <filesystem>

#include "link/qt/qt_serial_port.h"
#include "support/test_paths.h"
#include "link/session.h"
#include "support/pty_link_rig.h"

namespace pq {
namespace {

// Returns true as soon as done() holds and false once more than ms milliseconds have passed; each
// round processes events for up to 5 ms and then sleeps 200 µs, so port and timer handlers run
// inside this loop.
bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

void Settle(int ms) {
    // The predicate is never true, so this always runs the full ms and pumps events throughout.
    WaitFor([] { return false; }, ms);
}

// A bare pseudo-terminal: the test plays the far end on the master side.
struct Pty {
    int master = -1;
    QString slave;
    Pty() {
        // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling
        // terminal.
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ::grantpt(master);
        ::unlockpt(master);
        // The slave path is the device the port under test opens.
        slave = QString::fromLocal8Bit(::ptsname(master));
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    ~Pty() { ::close(master); }
    void Send(const char* s) { ASSERT_EQ(::write(master, s, std::strlen(s)), ssize_t(std::strlen(s))); }
    // The master is non-blocking, so when nothing is waiting read fails at once and this returns
    // an empty string.
    std::string Received() {
        char buf[256];
        const ssize_t n = ::read(master, buf, sizeof buf);
        return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
    }
};

std::string Text(ByteSpan b) { return std::string(b.begin(), b.end()); }

TEST(QtSerialPort, HandsOverEverythingWaitingOnceTheThresholdIsReached) {
    Pty pty;
    QtSerialPort port;
    port.SetDevicePath(pty.slave);
    ASSERT_TRUE(port.Open(0, *LineSettings::Parse(kRadioLineSettings))) << port.ErrorText().toStdString();
    EXPECT_FALSE(port.LowLatency());   // a pseudo-terminal has no such mode; not an error
    std::vector<std::string> chunks;
    port.SetReceiveHandler([&](ByteSpan c) { chunks.push_back(Text(c)); });

    // With a threshold of 5, the three bytes "abc" are held back; once "de" arrives, all five go
    // out as the single chunk "abcde".
    port.SetReceiveThreshold(5);
    pty.Send("abc");
    Settle(60);
    EXPECT_TRUE(chunks.empty());
    pty.Send("de");
    ASSERT_TRUE(WaitFor([&] { return !chunks.empty(); }, 2000));
    EXPECT_EQ(chunks, (std::vector<std::string>{"abcde"}));

    chunks.clear();
    // With a threshold of 2 and three bytes sent, the first chunk must begin "xy"; "z" may come in
    // that chunk or a later one, so only the joined text is checked.
    port.SetReceiveThreshold(2);
    pty.Send("xyz");
    ASSERT_TRUE(WaitFor([&] { return !chunks.empty(); }, 2000));
    Settle(30);
    EXPECT_EQ(chunks.front().substr(0, 2), "xy");
    std::string all;
    for (auto& c : chunks) all += c;
    EXPECT_EQ(all, "xyz");

    // Clearing drops what waits below the threshold.
    chunks.clear();
    port.SetReceiveThreshold(10);
    pty.Send("123");
    Settle(60);
    // This drops "123", which is still held below the threshold of 10, so the only chunk delivered
    // afterwards is "456".
    port.ClearBuffers();
    port.SetReceiveThreshold(3);
    pty.Send("456");
    ASSERT_TRUE(WaitFor([&] { return !chunks.empty(); }, 2000));
    EXPECT_EQ(chunks, (std::vector<std::string>{"456"}));

    const Bytes hello{'h', 'e', 'l', 'l', 'o'};
    EXPECT_TRUE(port.Write(hello));
    std::string got;
    // A single read may return only part of the write, so the pieces are gathered until five bytes
    // are in.
    ASSERT_TRUE(WaitFor([&] { got += pty.Received(); return got.size() >= 5; }, 2000));
    EXPECT_EQ(got, "hello");
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.Write(hello));
}

TEST(QtSerialPort, OpensByNumberThroughTheResolver) {
    Pty pty;
    QtSerialPort port;
    // Only number 7 resolves to a device; 3 yields an empty name, so Open(3) fails.
    port.SetPortNameResolver([&](int n) { return n == 7 ? pty.slave : QString(); });
    const auto line = *LineSettings::Parse(kRadioLineSettings);
    EXPECT_FALSE(port.Open(3, line));
    EXPECT_TRUE(port.Open(7, line));
    EXPECT_TRUE(port.IsOpen());
}

// The port says why it would not open, as a value: a link whose device went away (a
// pseudo-terminal that closed) is a missing device, not some other failure.
TEST(QtSerialPort, SaysWhyItWouldNotOpen) {
    const auto line = *LineSettings::Parse(kRadioLineSettings);
    const auto dir = test::TempDir("port-open-error");
    const auto link = dir / "radio-link";
    QString vanished;
    {
        Pty pty;
        vanished = pty.slave;
        // The symlink keeps a path to the device after the pseudo-terminal closes at the end of
        // this block.
        std::filesystem::create_symlink(pty.slave.toStdString(), link);
        QtSerialPort port;
        port.SetDevicePath(QString::fromStdString(link.string()));
        ASSERT_TRUE(port.Open(0, line));
    }
    // If the same pseudo-terminal number is reused, the link points at a live device and the
    // Missing case cannot be produced.
    if (QFileInfo::exists(vanished)) GTEST_SKIP() << "the pseudo-terminal number was taken again at once";
    QtSerialPort port;
    port.SetDevicePath(QString::fromStdString(link.string()));
    EXPECT_FALSE(port.Open(0, line));
    EXPECT_EQ(port.LastOpenError().kind, PortOpenError::Kind::Missing);
    // The reported device is the path as it was given, meaning the link and not its target.
    EXPECT_EQ(port.LastOpenError().device, link.string());

    QtSerialPort none;
    none.SetPortNameResolver([](int) { return QString(); });
    // An empty name for number 0 gives NoPortChosen, while an empty name for number 5 gives
    // Missing with the device named "COM5".
    EXPECT_FALSE(none.Open(0, line));
    EXPECT_EQ(none.LastOpenError().kind, PortOpenError::Kind::NoPortChosen);
    EXPECT_FALSE(none.Open(5, line));
    EXPECT_EQ(none.LastOpenError().kind, PortOpenError::Kind::Missing);
    EXPECT_EQ(none.LastOpenError().device, "COM5");
    EXPECT_NE(PortOpenErrorText(port.LastOpenError(), 2).find(link.string()), std::string::npos);
}

TEST(QtOneShotTimer, FiresOnceUnlessStopped) {
    QtOneShotTimer timer;
    int fired = 0;
    timer.SetHandler([&] { ++fired; });
    timer.Start(20);
    // Stopping before the 20 ms expire cancels the shot; after a restart it fires exactly once.
    timer.Stop();
    Settle(60);
    EXPECT_EQ(fired, 0);
    timer.Start(20);
    ASSERT_TRUE(WaitFor([&] { return fired > 0; }, 2000));
    Settle(60);
    EXPECT_EQ(fired, 1);
}

// A read and a write of a whole radio through the Qt adapters and a pseudo-terminal.
class PtySession : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed gives the radio the same memory contents on every run.
        std::mt19937 rng(42);
        for (auto& b : radio.memory) b = static_cast<std::uint8_t>(rng());
    }
    void StartRadio(RadioFaults faults = {}) {
        radio.faults = faults;
        std::string error;
        ASSERT_TRUE(rig.StartRadio(&error)) << error;
    }
    // Compares the read image with the radio memory from offset from to the end; bytes before from
    // are not compared.
    bool ImageMatchesRadio(std::size_t from) const {
        const auto& img = rig.records.image.bytes;
        return std::equal(img.begin() + static_cast<std::ptrdiff_t>(from), img.end(),
                          radio.memory.begin() + static_cast<std::ptrdiff_t>(from));
    }

    VirtualRadio radio;
    test::PtyLinkRig rig{radio};
};

TEST_F(PtySession, ReadThenWriteAWholeRadio) {
    StartRadio();
    ASSERT_TRUE(rig.RunSession(true));
    EXPECT_EQ(rig.result, true);
    EXPECT_EQ(rig.prompt.Texts().back(), "2004");
    EXPECT_TRUE(ImageMatchesRadio(0x10));

    rig.UsePatternEncoder();
    ASSERT_TRUE(rig.RunSession(false));
    EXPECT_EQ(rig.result, true);
    EXPECT_EQ(rig.prompt.Texts().back(), "2005");
    rig.StopRadio();
    // After the write, the image matches from 0x100, and the radio counts 1008 stored writes.
    EXPECT_TRUE(ImageMatchesRadio(0x100));
    EXPECT_EQ(radio.stats.storedWrites.size(), 1008u);
}

TEST_F(PtySession, RepliesInPiecesMakeNoDifference) {
    // The radio splits each reply into 4 pieces with a gap of 0.0005 between them; the read must
    // still produce the same image.
    StartRadio({.splitPieces = 4, .splitGap = 0.0005});
    ASSERT_TRUE(rig.RunSession(true));
    EXPECT_EQ(rig.result, true);
    EXPECT_TRUE(ImageMatchesRadio(0x10));
}

}  // namespace
}  // namespace pq

#include "link/qt/virtual_radio_port.h"
#include "support/test_paths.h"

namespace pq {
namespace {

// A missing file is created at the radio's memory size, while a file with other contents is marked
// rejected, Save refuses it, and its bytes stay unchanged.
TEST(DemoRadioFile, MissingFileIsSeededAndForeignFileIsNeverOverwritten) {
    auto dir = test::TempDir("demo-radio-file");
    {
        DemoRadio fresh(QString::fromStdString((dir / "new.bin").string()), 0);
        EXPECT_FALSE(fresh.Rejected());
        EXPECT_EQ(std::filesystem::file_size(dir / "new.bin"), VirtualRadio::kMemorySize);
    }
    const std::string foreign = "not a radio memory";
    test::WriteFile(dir / "notes.txt", foreign);
    DemoRadio demo(QString::fromStdString((dir / "notes.txt").string()), 0);
    EXPECT_TRUE(demo.Rejected());
    EXPECT_FALSE(demo.Save());
    std::ifstream in(dir / "notes.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), foreign);
}

}  // namespace
}  // namespace pq
