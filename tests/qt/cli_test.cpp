// The command-line tool, run as its users run it: a process of its own, talking to the virtual
// radio inside that process (--virtual) or across a pseudo-terminal served from here.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <thread>

#include "codec/chains.h"
#include "lang/codepage.h"
#include "lang/language_text.h"
#include "lang/text_keys.h"
#include "link/pty_radio_server.h"
#include "link/verify.h"
#include "link/qt/virtual_radio_port.h"
#include "model/stored_text.h"
#include "base/atomic_file.h"
#include "storage/config_file.h"
#include "storage/document.h"
#include "storage/file_menu.h"
#include "storage/new_config.h"
#include "support/chirp_csv_reader.h"
#include "support/chirp_csv_sample.h"
#include "support/cli_run.h"
#include "support/fake_prompt.h"
#include "support/random_config.h"
#include "support/test_paths.h"
#include "tools/cli/cli_help.h"
#include "tools/cli/cli_options.h"
#include "ui/text/channel_csv.h"
#include "ui/text/channel_list_ops.h"

namespace pq {
namespace {

namespace fs = std::filesystem;

using test::CliResult;
using test::Q;
using test::RunCli;
using test::RunCliWithInput;
using test::SaveFixture;

// A missing or unreadable file reads as empty, so comparisons fail instead of the helper throwing.
Bytes FileBytes(const fs::path& p) { return ReadWholeFile(p).value_or(Bytes{}); }

// The factory block of an image or memory file.
Bytes FirstSixteen(const fs::path& p) {
    const Bytes b = FileBytes(p);
    // A file shorter than 16 bytes comes back whole, so a size mismatch still fails the
    // comparison.
    return b.size() < 16 ? b : Bytes(b.begin(), b.begin() + 16);
}

// Lists only the folder's own entries, by name. Tests compare listings before and after to show
// that a run left no files behind, temporary ones included.
std::set<std::string> Listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

std::size_t Count(const std::string& haystack, const std::string& needle) {
    std::size_t n = 0;
    // The search resumes one past each hit, so overlapping matches count: Count("aaa", "aa") is 2.
    // An empty needle gives 0 instead of looping forever.
    for (auto at = haystack.find(needle); !needle.empty() && at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
    return n;
}

RadioImage Encoded(const Configuration& c) {
    // The image is reset before encoding, so bytes the encoder does not set hold the same reset
    // values on every call.
    RadioImage img;
    img.Reset();
    // EXPECT rather than ASSERT because the function returns a value; a failed encode still
    // returns the image, and the caller's comparison shows the failure.
    EXPECT_TRUE(EncodeAll(c, img, kCodePageWestern));
    return img;
}

// First address a write sends (0x0100 on) where the bytes differ from the image; 0 when none.
std::size_t FirstWrittenDifference(const Bytes& bytes, const RadioImage& img) {
    // Any size other than kSize yields kSize, which is nonzero, so a short or empty file never
    // passes a check for 0.
    if (bytes.size() != RadioImage::kSize) return RadioImage::kSize;
    // Bytes below kWriteTransfer.firstBlock are not sent by a write, so they are not compared.
    for (std::size_t a = kWriteTransfer.firstBlock; a < RadioImage::kSize; ++a)
        if (bytes[a] != img[a]) return a;
    return 0;
}

// ---- against a radio ------------------------------------------------------------------------

enum class Link { InProcess, Pty };

// A virtual radio inside the tool's process (its memory in a file, faults as options) or served
// on a pseudo-terminal from this process. Set it up, then Start.
class TestRadio {
public:
    // The radio is seeded from DemoRadio, so each test starts from the same memory and identity;
    // its memory file lives in the test's folder.
    TestRadio(Link link, const fs::path& dir) : link_(link), memoryFile_(dir / "radio.bin") { DemoRadio::Seed(radio); }
    ~TestRadio() { Stop(); }

    bool Start() {
        // In-process, the tool's --virtual reads its memory from this file, so memory and identity
        // must be set before Start.
        if (link_ == Link::InProcess) return WriteFileAtomically(memoryFile_, radio.memory);
        if (!server_.Open()) return false;
        // Line faults reach the server before the serving thread starts, so they apply from the
        // first byte.
        server_.SetLineFaults(lineFaults);
        // The thread serves until stop_ is set; from here on, radio and server are shared with it.
        serving_ = std::thread([this] { server_.Serve(stop_); });
        return true;
    }
    void Stop() {
        // stop_ is never cleared, so a stopped pty radio does not serve again within the same
        // object.
        stop_ = true;
        // joinable covers the in-process case, where no thread was started, and a second Stop,
        // such as the destructor's after Memory.
        if (serving_.joinable()) serving_.join();
    }

    QStringList Args() const {
        // Over the pty only the device path is passed, because faults live in this process's
        // radio.
        if (link_ == Link::Pty) return {QStringLiteral("--port"), QString::fromStdString(server_.DevicePath())};
        QStringList a = {QStringLiteral("--virtual"), Q(memoryFile_)};
        auto add = [&a](const char* name, int v) {
            // Zero values are left out, so the tool keeps its own defaults for any fault not set.
            if (v) a << QString::fromLatin1(name) << QString::number(v);
        };
        add("--features", radio.identity.features);
        add("--status", radio.identity.status);
        add("--ack-without-store", radio.faults.ackWithoutStore);
        add("--silent-after", radio.faults.silentAfterBlocks);
        add("--mute-every", radio.faults.muteEvery);
        add("--shift-reply", radio.faults.shiftReply);
        add("--stall-at", radio.faults.stallAtReply);
        // stallFor is fractional, so it is added here rather than through add, which takes an int.
        if (radio.faults.stallFor > 0) a << "--stall-for" << QString::number(radio.faults.stallFor);
        return a;
    }
    // The radio's whole memory, once it has stopped.
    Bytes Memory() {
        // The in-process radio's memory is the file the tool wrote back before exiting.
        if (link_ == Link::InProcess) return FileBytes(memoryFile_);
        // The serving thread is stopped first so the memory stops changing while it is copied;
        // after this the pty radio serves no more.
        Stop();
        return Bytes(radio.memory.begin(), radio.memory.end());
    }

    // Public, so tests can set identity, faults and memory before the first Run.
    VirtualRadio radio;
    LineFaults lineFaults;   // on the pseudo-terminal's line

private:
    Link link_;
    fs::path memoryFile_;
    // Declared after radio, so radio is constructed before the server that is given it.
    PtyRadioServer server_{radio};
    // Written by Stop on the test thread and read by Serve on the serving thread, hence atomic.
    std::atomic<bool> stop_{false};
    std::thread serving_;
};

class CliRadio : public ::testing::TestWithParam<Link> {
protected:
    void SetUp() override {
        // Each link and test gets its own folder, so the two instantiations never share files.
        dir = test::TempDir(std::string("cli-") + (GetParam() == Link::Pty ? "pty-" : "virtual-") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        radio = std::make_unique<TestRadio>(GetParam(), dir);
    }
    CliResult Run(QStringList args) {
        // The radio starts on the first Run only, so faults set in the test body beforehand take
        // effect. The short-circuit keeps later runs from starting it again.
        EXPECT_TRUE(started || (started = radio->Start()));
        // The radio's options go after the command's own arguments.
        return RunCli(args << radio->Args());
    }

    fs::path dir;
    std::unique_ptr<TestRadio> radio;
    bool started = false;
};

// Write with verify, read back, then decode and encode offline; every step must agree with the
// image this process encodes from the same configuration.
TEST_P(CliRadio, WriteVerifyReadThenDecodeAndEncodeOffline) {
    std::mt19937 rng(7001);
    // Each test uses its own fixed seed, so its random configuration is the same on every run.
    const Configuration cfg = test::RandomConfiguration(rng);
    const fs::path in = SaveFixture(dir / "cfg.dat", cfg);
    const RadioImage want = Encoded(cfg);

    CliResult r = Run({"write", "--verify", Q(in)});
    ASSERT_EQ(r.exit, 0) << r.err;
    // The write is said to be complete once the verify has passed.
    const auto verified = r.err.find("Verified");
    EXPECT_NE(verified, std::string::npos) << r.err;
    // Shipped text 2005 of language 1 must appear exactly once, and only after the verify message.
    EXPECT_EQ(Count(r.err, test::ShippedText(1)(2005)), 1u) << r.err;
    EXPECT_GT(r.err.find(test::ShippedText(1)(2005)), verified) << r.err;
    // Standard error is a pipe here, so no carriage-return progress redraws may appear.
    EXPECT_EQ(r.err.find('\r'), std::string::npos) << "a progress bar on a pipe";

    r = Run({"read", Q(dir / "out.dat"), "--image", Q(dir / "img.bin")});
    ASSERT_EQ(r.exit, 0) << r.err;
    const Bytes image = FileBytes(dir / "img.bin");
    // From firstBlock on, the image read back equals what the write sent.
    EXPECT_EQ(FirstWrittenDifference(image, want), 0u);
    // What the read saved goes to the radio as the same bytes.
    ConfigDocument back;
    AppSettings settings;
    // The saved file is opened as the window program opens one, then encoded in this process.
    ASSERT_TRUE(OpenConfig(dir / "out.dat", back, settings));
    const RadioImage again = Encoded(back.Working);
    EXPECT_EQ(FirstWrittenDifference(Bytes(again.bytes.begin(), again.bytes.end()), want), 0u);

    // Offline, with the same codecs: the image decodes to the files the read wrote and
    // encodes back to every byte a write sends.
    r = RunCli({"decode", Q(dir / "img.bin"), Q(dir / "dec.dat")});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(FileBytes(dir / "dec.dat"), FileBytes(dir / "out.dat"));
    EXPECT_EQ(FileBytes(dir / "dec.fre"), FileBytes(dir / "out.fre"));
    r = RunCli({"encode", Q(dir / "dec.dat"), Q(dir / "enc.bin")});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(FirstWrittenDifference(FileBytes(dir / "enc.bin"), want), 0u);
}

TEST_P(CliRadio, VerifyCatchesABlockTheRadioAcknowledgedButDidNotStore) {
    std::mt19937 rng(7002);
    const fs::path in = SaveFixture(dir / "cfg.dat", test::RandomConfiguration(rng));
    // Cleared memory means the unstored block stays zero, so it differs from what the write sent.
    radio->radio.memory.fill(0);
    // Block 497 of the write is 0x2000, channel 1's frequencies: never all zero.
    radio->radio.faults.ackWithoutStore = 497;

    const CliResult r = Run({"write", "--verify", Q(in)});
    EXPECT_EQ(r.exit, 1);
    // The verify must name the first differing address.
    EXPECT_NE(r.err.find("first at 0x2000"), std::string::npos) << r.err;
    // After a failed verify the completion text must not appear.
    EXPECT_EQ(r.err.find(test::ShippedText(1)(2005)), std::string::npos) << r.err;
}

// The radio stops answering one request in the write and one in the verify read; each
// transfer has its own retry.
TEST_P(CliRadio, WriteAndVerifyEachHaveTheirOwnRetries) {
    std::mt19937 rng(7006);
    const fs::path in = SaveFixture(dir / "cfg.dat", test::RandomConfiguration(rng));
    radio->radio.faults.muteEvery = 700;

    // One retry per transfer. With a single shared count, the verify would have none left after
    // the write used it.
    const CliResult r = Run({"write", "--verify", "--retries", "1", Q(in)});
    EXPECT_EQ(r.exit, 0) << r.err;
    // Exactly two retries, one in each transfer, show that each transfer had its own.
    EXPECT_EQ(Count(r.err, "Retrying"), 2u) << r.err;
    EXPECT_NE(r.err.find("Verified"), std::string::npos) << r.err;
}

TEST_P(CliRadio, IdentifyReportsIdentificationAndIdentityRecord) {
    radio->radio.identity.features = 0xA0;  // 5-Tone and DTMF
    radio->radio.identity.status = 0x02;    // stunned
    const std::string serial = "SN-TEST-0042";
    // The 16 bytes at 0x20 are filled with spaces, then the 12-character serial is copied over
    // their start.
    std::fill_n(radio->radio.memory.begin() + 0x20, 16, ' ');
    std::copy(serial.begin(), serial.end(), radio->radio.memory.begin() + 0x20);

    // The JSON form gives each identification item its own field.
    CliResult r = Run({"identify", "--json"});
    ASSERT_EQ(r.exit, 0) << r.err;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    EXPECT_EQ(o["Model"].toString(), "WD-357");
    EXPECT_EQ(o["BandIndex"].toInt(), 1);
    EXPECT_EQ(o["BandName"].toString(), "136 - 174 MHz");
    EXPECT_EQ(o["Version"].toString(), "V100");
    EXPECT_TRUE(o["FiveTone"].toBool());
    EXPECT_FALSE(o["TwoTone"].toBool());
    EXPECT_TRUE(o["Dtmf"].toBool());
    EXPECT_FALSE(o["Killed"].toBool());
    EXPECT_TRUE(o["Stunned"].toBool());
    EXPECT_EQ(o["Identity"].toObject()["SerialNumber"].toString().toStdString(), serial);

    // The plain form prints the same items as labelled lines, with the serial quoted.
    r = Run({"identify"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find("Stunned: yes"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("SerialNumber: \"" + serial + "\""), std::string::npos) << r.out;
}

TEST_P(CliRadio, AFailedReadAsksAsOftenAsAllowedAndLeavesNoFile) {
    radio->radio.faults.silentAfterBlocks = 20;
    // Started here, before the listing, so the in-process radio's memory file is already in
    // "before" and the comparison sees only what the read leaves.
    ASSERT_TRUE(started = radio->Start());
    const auto before = Listing(dir);

    const CliResult r = Run({"read", "--retries", "1", Q(dir / "out.dat"), "--image", Q(dir / "img.bin")});
    EXPECT_EQ(r.exit, 1);
    // "No answer" is reported twice: once for the first try and once for the single retry.
    EXPECT_EQ(Count(r.err, test::ShippedText(1)(txt::kRadioNoAnswer)), 2u) << r.err;
    EXPECT_EQ(Count(r.err, "Retrying"), 1u) << r.err;
    EXPECT_NE(r.err.find(test::ShippedText(1)(txt::kReadFailed)), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(test::ShippedText(1)(txt::kReadCompleted)), std::string::npos) << r.err;
    // The failed read left no data files, no image and no temporary file.
    EXPECT_EQ(Listing(dir), before);
}

// A read reply that lost a byte and repeated another passes the radio's checksum: a plain
// read keeps the shifted bytes; read --verify reads that block again and ends right.
TEST_P(CliRadio, ReadVerifyCatchesAShiftedReply) {
    radio->radio.faults.shiftReply = 300;
    radio->radio.memory.fill(0);
    // From 0x10 on, a % 7 makes neighbouring bytes differ, so a reply shifted by one byte reads
    // wrong. The first 16 bytes are never compared, since a read outside factory mode does not
    // carry them.
    for (std::size_t a = 0x10; a < radio->radio.memory.size(); ++a) radio->radio.memory[a] = std::uint8_t(a % 7);
    const Bytes memory(radio->radio.memory.begin(), radio->radio.memory.end());
    auto readBack = [&](bool verify) {
        QStringList args = {"read", Q(dir / "out.dat"), "--image", Q(dir / "img.bin")};
        if (verify) args << "--verify";
        const CliResult r = Run(args);
        EXPECT_EQ(r.exit, 0) << r.err;
        const Bytes img = FileBytes(dir / "img.bin");
        // Both the size and every byte from 0x10 on must match.
        return img.size() == memory.size() && std::equal(img.begin() + 0x10, img.end(), memory.begin() + 0x10);
    };
    // With --verify the shifted block is read again, and the image ends right.
    EXPECT_TRUE(readBack(true));
    // The radio in the tool starts afresh with every run; the one on the pseudo-terminal
    // has had its shifted reply.
    if (GetParam() == Link::InProcess) {
        // A second in-process run gets a fresh radio whose shifted reply now falls in the plain
        // read, which keeps the wrong bytes.
        EXPECT_FALSE(readBack(false));
    }
}

// The line goes dead for 2 s: three Retries, each after a longer quiet, outlast it.
TEST_P(CliRadio, ThreeRetriesRideOutATwoSecondStall) {
    // The radio goes quiet at reply 600 for 2.0 s.
    radio->radio.faults.stallAtReply = 600;
    radio->radio.faults.stallFor = 2.0;
    const CliResult r = Run({"read", "--retries", "3", Q(dir / "out.dat"), "--image", Q(dir / "img.bin")});
    ASSERT_EQ(r.exit, 0) << r.err;
    // At least one retry is needed to cross the stall; the exact number depends on timing.
    EXPECT_GE(Count(r.err, "Retrying"), 1u) << r.err;
    // For the pty link, Memory stops the server before copying.
    const Bytes img = FileBytes(dir / "img.bin"), memory = radio->Memory();
    EXPECT_TRUE(std::equal(img.begin() + 0x10, img.end(), memory.begin() + 0x10));
}

// Five channels renamed: the write of the changes backs the radio up, sends five blocks,
// checks those, and leaves the radio as a full write of the same file would.
TEST_P(CliRadio, ChangesOnlyLeavesWhatAFullWriteLeaves) {
    std::mt19937 rng(7010);
    const Configuration original = test::RandomConfiguration(rng);
    // The radio first holds the original, so the changes-only write has something to compare
    // against.
    ASSERT_EQ(Run({"write", Q(SaveFixture(dir / "before.dat", original))}).exit, 0);
    Configuration cfg = original;
    // Up to five channels other than the VFO get the same new name.
    for (int i = 0, renamed = 0; i < UsedPlaces(cfg.Channels) && renamed < 5; ++i)
        if (cfg.Channels.Records[i].ChannelNo < VfoChannelNo) {
            cfg.Channels.Records[i].Name.Assign("ZQZQZQZ");
            ++renamed;
        }
    const fs::path after = SaveFixture(dir / "after.dat", cfg);

    const RadioImage was = Encoded(original), now = Encoded(cfg);
    std::vector<std::size_t> changed;
    // Walks the two images in 16-byte blocks from 0x100, the unit a write sends.
    for (std::size_t a = 0x100; a < RadioImage::kSize; a += 16)
        if (!std::equal(was.bytes.begin() + a, was.bytes.begin() + a + 16, now.bytes.begin() + a)) changed.push_back(a);
    // Each renamed channel must change exactly one block, or the counts below would be wrong; on
    // failure the first changed address is printed.
    ASSERT_EQ(changed.size(), 5u) << (changed.empty() ? std::string() : AddressText(changed.front()));

    const CliResult r = Run({"write", "--changes-only", "--backup", Q(dir / "backup.bin"), "--verify", Q(after)});
    ASSERT_EQ(r.exit, 0) << r.err;
    // From 0x100 to the end there are 1008 blocks of 16 bytes; 5 are sent, and 1003 × 16 = 16048
    // bytes are not.
    EXPECT_NE(r.err.find("Wrote the blocks that differed from the radio: 5/1008; 16048 bytes not sent."), std::string::npos)
        << r.err;
    // Five blocks of 16 bytes make the 80 bytes verified.
    EXPECT_NE(r.err.find("Verified: the radio holds all 80 bytes written."), std::string::npos) << r.err;
    // The backup holds what the radio had before this write, which is the original configuration.
    EXPECT_EQ(FirstWrittenDifference(FileBytes(dir / "backup.bin"), Encoded(original)), 0u);
    EXPECT_EQ(FirstWrittenDifference(radio->Memory(), Encoded(cfg)), 0u);
}

// Both links run every CliRadio test, and the generator names them by link.
INSTANTIATE_TEST_SUITE_P(Links, CliRadio, ::testing::Values(Link::InProcess, Link::Pty),
                         [](const auto& info) { return info.param == Link::Pty ? "Pty" : "InProcess"; });

// One byte of a block write reaches the radio twice over the pseudo-terminal: the radio drops
// the piece after a pause and the write goes through.
TEST(CliPty, ADoubledRequestByteCostsOneTry) {
    const fs::path dir = test::TempDir("cli-pty-doubled");
    TestRadio radio(Link::Pty, dir);
    // The address high byte of the write of block 0x0180: handshake 7 bytes, identification 1,
    // 22 bytes a block.
    radio.lineFaults.duplicatePcByte = 7 + 1 + 8 * 22 + 2;
    ASSERT_TRUE(radio.Start());
    std::mt19937 rng(7011);
    const Configuration cfg = test::RandomConfiguration(rng);
    const fs::path in = SaveFixture(dir / "cfg.dat", cfg);
    // Three retries leave room for that block to be sent again.
    const CliResult r = RunCli(QStringList{"write", "--retries", "3", Q(in)} << radio.Args());
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(FirstWrittenDifference(radio.Memory(), Encoded(cfg)), 0u);
    // The doubled byte cost exactly one dropped partial request.
    EXPECT_EQ(radio.radio.stats.partialsDropped, 1);
}

// A port with a folder in its name is that path from the working folder; a bare name is one of
// the system's ports.
TEST(CliPort, APathWithAFolderIsTakenAsGiven) {
    const fs::path dir = test::TempDir("cli-port-path");
    TestRadio radio(Link::Pty, dir);
    ASSERT_TRUE(radio.Start());
    fs::create_directories(dir / "ports");
    // Args()[1] is the pty device path; the link to it sits under ports/ in the test folder.
    fs::create_symlink(radio.Args()[1].toStdString(), dir / "ports" / "radio");
    // Runs in the test folder, so the relative path ports/radio resolves from there.
    CliResult r = RunCli({"identify", "--port", "ports/radio"}, QStringLiteral("C.UTF-8"), Q(dir));
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find("WD-357"), std::string::npos) << r.out;
    // A bare name is looked up among the system's ports; this one does not exist, and the message
    // must name it.
    r = RunCli({"identify", "--port", "no-such-tty"}, QStringLiteral("C.UTF-8"), Q(dir));
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("no-such-tty"), std::string::npos) << r.err;
}

// Factory mode on the in-process radio, whose memory the test reads afterwards.
TEST(CliFactory, TuningBytesTravelWithReadsAndWrites) {
    const fs::path dir = test::TempDir("cli-factory");
    TestRadio radio(Link::InProcess, dir);
    const TestDataBlock radioBytes = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88,
                                      0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xDE, 0xEE, 0xFF};
    // The radio's factory block gets a pattern of its own, distinct from the file's bytes 0 to 15.
    std::copy(radioBytes.begin(), radioBytes.end(), radio.radio.memory.begin());
    ASSERT_TRUE(radio.Start());
    TestDataBlock ours{};
    for (std::size_t i = 0; i < ours.size(); ++i) ours[i] = static_cast<std::uint8_t>(i);
    std::mt19937 rng(7003);
    // This fixture is saved with a test-data file holding ours.
    const fs::path in = SaveFixture(dir / "cfg.dat", test::RandomConfiguration(rng), &ours);

    // Without its test-data file a factory write sends nothing.
    const fs::path bare = SaveFixture(dir / "bare.dat", test::RandomConfiguration(rng));
    // bare.dat was saved without a test-data block, so no bare.ted lies beside it.
    CliResult r = RunCli(QStringList{"write", "--factory", Q(bare)} << radio.Args());
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("bare.ted"), std::string::npos) << r.err;
    // The refused write left the radio's factory block as it was.
    EXPECT_EQ(FirstSixteen(dir / "radio.bin"), Bytes(radioBytes.begin(), radioBytes.end()));

    r = RunCli(QStringList{"write", "--factory", "--verify", Q(in)} << radio.Args());
    ASSERT_EQ(r.exit, 0) << r.err;
    // The radio keeps its own bytes 0, 1, 14 and 15.
    const Bytes want = {0x11, 0x22, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0xEE, 0xFF};
    EXPECT_EQ(FirstSixteen(dir / "radio.bin"), want);

    r = RunCli(QStringList{"read", "--factory", Q(dir / "out.dat"), "--image", Q(dir / "img.bin")} << radio.Args());
    ASSERT_EQ(r.exit, 0) << r.err;
    // The factory read saves the block both as out.ted and at the start of the image.
    EXPECT_EQ(FileBytes(dir / "out.ted"), want);
    EXPECT_EQ(FirstSixteen(dir / "img.bin"), want);

    // Without the mode neither the file nor the bytes are there.
    r = RunCli(QStringList{"read", Q(dir / "plain.dat"), "--image", Q(dir / "plain.bin")} << radio.Args());
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_FALSE(fs::exists(dir / "plain.ted"));
    // A read without factory mode leaves the first 16 bytes of the image zero.
    EXPECT_EQ(FirstSixteen(dir / "plain.bin"), Bytes(16, 0));
}

TEST(CliVirtualRadio, ServesOnAPseudoTerminalAndKeepsItsMemory) {
    const fs::path dir = test::TempDir("cli-serve");
    std::mt19937 rng(7004);
    const Configuration cfg = test::RandomConfiguration(rng);
    const fs::path in = SaveFixture(dir / "cfg.dat", cfg);

    QProcess server;
    // The server is the tool itself in virtual-radio mode, keeping its memory in a file.
    server.start(QStringLiteral(PQ_BINARY_DIR "/pq604znd-cli"),
                 {"virtual-radio", "--pty", "--memory", Q(dir / "radio.bin")});
    // The first line it prints is the pty device path; the 10 s wait allows for start-up.
    ASSERT_TRUE(server.waitForReadyRead(10000));
    const QString device = QString::fromUtf8(server.readLine()).trimmed();
    ASSERT_TRUE(device.startsWith("/dev/")) << device.toStdString();

    CliResult r = RunCli({"identify", "--port", device});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find("WD-357"), std::string::npos);
    r = RunCli({"write", "--port", device, Q(in)});
    EXPECT_EQ(r.exit, 0) << r.err;

    // On termination the server must exit 0 and leave what was written in its memory file.
    server.terminate();
    ASSERT_TRUE(server.waitForFinished(10000));
    EXPECT_EQ(server.exitCode(), 0);
    EXPECT_EQ(FirstWrittenDifference(FileBytes(dir / "radio.bin"), Encoded(cfg)), 0u);
}

// ---- data files -----------------------------------------------------------------------------

// A few channels whose grid texts are known.
Configuration GridFixture() {
    std::mt19937 rng(7005);
    Configuration c = test::RandomConfiguration(rng);
    // Count 0 empties the list, so only the three channels appended below exist.
    c.Channels.Count = 0;
    ChannelRecord a = BlankChannel(2);
    a.InUse = 1;
    // Frequencies are stored as nine digits: 014500000 is shown as 145.00000 MHz.
    a.RxFreq.Assign("014500000");
    // With ShiftDir 1 the 0.6 MHz offset lowers the transmit frequency; the grid and JSON tests
    // expect 144.40000.
    a.OffsetFreq.Assign("000060000");
    a.ShiftDir = 1;
    // Byte 0xE9 is é in code page 1252, and it comes out in UTF-8 as "RéPEAT".
    a.Name = StoredText<7>("R\xE9PEAT");  // an accented letter in code page 1252
    a.ToneAType = 2;
    // Inverted DCS 19 and CTCSS 20 are what the grid and JSON tests expect to see shown as D023I
    // and 127.3.
    a.ToneADcs = 19;
    a.ToneAInvert = 1;
    a.ToneBType = 1;
    a.ToneBCtcss = 20;
    a.SignalType = 1;
    a.DtmfCodeNo = 0;
    AppendChannel(c.Channels, a);
    ChannelRecord b = BlankChannel(7);
    b.InUse = 1;
    // With no offset set, the transmit frequency equals the receive one: 155.50000 for both.
    b.RxFreq.Assign("015550000");
    b.StepIndex = 3;
    b.Bandwidth = 1;
    b.SignalType = 2;
    b.TwoToneNo = 5;
    AppendChannel(c.Channels, b);
    AppSettings s;
    // The VFO record is appended last, so it is the third entry.
    AppendChannel(c.Channels, DefaultVfoChannel(s));
    return c;
}

// --raw keeps the record-by-record form that scripts rely on.
TEST(CliShow, RawJsonCarriesEveryFieldOfEveryRecord) {
    const fs::path dir = test::TempDir("cli-json");
    const Configuration c = GridFixture();
    const fs::path in = SaveFixture(dir / "cfg.dat", c);
    const CliResult r = RunCli({"show", "--json", "--raw", Q(in)});
    ASSERT_EQ(r.exit, 0) << r.err;
    QJsonParseError error;
    // The parse error is kept, so malformed output fails with the parser's reason.
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();

    // The raw form is format version 1; the readable form tested further on is version 2.
    EXPECT_EQ(o["FormatVersion"].toInt(), 1);
    EXPECT_EQ(o["BandIndex"].toInt(), 1);
    const QJsonArray channels = o["Channels"].toArray();
    ASSERT_EQ(channels.size(), 3);
    const QJsonObject ch = channels[0].toObject();
    EXPECT_EQ(ch.size(), 43);  // every field of the channel record
    EXPECT_EQ(ch["ChannelNo"].toInt(), 2);
    EXPECT_EQ(ch["RxFreq"].toString(), "014500000");
    // The 1252 name is converted to UTF-8 in the JSON.
    EXPECT_EQ(ch["Name"].toString(), QString::fromUtf8("RéPEAT"));
    EXPECT_EQ(ch["ToneADcs"].toInt(), 19);
    EXPECT_EQ(ch["PttIdCode"].toString(), "00000");
    EXPECT_EQ(channels[2].toObject()["ChannelNo"].toInt(), VfoChannelNo);

    const ConfigRecord& rec = c.Record;
    EXPECT_EQ(o["Fm"].toArray().size(), kFmChannelCount);
    EXPECT_EQ(o["Fm"].toArray()[0].toObject()["Freq"].toString().toStdString(), TrimFixed(rec.Fm.Entries[0].Freq));
    const QJsonObject options = o["Options"].toObject();
    EXPECT_EQ(options.size(), 30);  // 28 numbers, the power-on text and Voice
    EXPECT_EQ(options["FmChannel"].toInt(), rec.Options.FmChannel);
    EXPECT_EQ(options["Voice"].toInt(), rec.Voice);
    const QJsonObject dtmf = o["Dtmf"].toObject();
    EXPECT_EQ(dtmf["Memory"].toArray().size(), DtmfSettings::kMemoryCount);
    EXPECT_EQ(dtmf["Memory"].toArray()[3].toObject()["Digits"].toString().toStdString(), TrimFixed(rec.Dtmf.Memory[3].Digits));
    EXPECT_EQ(dtmf["KillCode"].toObject()["Length"].toInt(), rec.Dtmf.KillCode.Length);
    EXPECT_EQ(dtmf["SideTone"].toInt(), rec.Dtmf.SideTone);
    const QJsonObject twoTone = o["TwoTone"].toObject();
    EXPECT_EQ(twoTone["ToneC"].toInt(), rec.TwoTone.ToneC);
    EXPECT_EQ(twoTone["Entries"].toArray()[31].toObject()["Tone1"].toInt(), rec.TwoTone.Entries[31].Tone1);
    const QJsonObject fiveTone = o["FiveTone"].toObject();
    EXPECT_EQ(fiveTone["AniSeparator"].toInt(), rec.FiveTone.AniSeparator);
    EXPECT_EQ(fiveTone["InfoCodes"].toArray().size(), FiveToneSettings::kInfoCount);
    EXPECT_EQ(fiveTone["CodeList"].toArray().size(), FiveToneSettings::kCodeCount);
    EXPECT_EQ(fiveTone["CodeList"].toArray()[99].toObject()["CodeDigits"].toString().toStdString(),
              TrimFixed(rec.FiveTone.CodeList[99].CodeDigits));
    EXPECT_EQ(o["Alert"].toObject()["LoneWorkerTime"].toInt(), rec.Alert.LoneWorkerTime);
    EXPECT_EQ(o["Scan"].toObject()["Priority2Channel"].toInt(), rec.Scan.Priority2Channel);
    EXPECT_EQ(o["CommBook"].toArray().size(), CommBook::kEntryCount);
    EXPECT_EQ(o["CommBook"].toArray()[127].toObject()["Name"].toString().toStdString(), TrimFixed(rec.Book.Entries[127].Name));
    // Without a test-data file the output has no TestData key.
    EXPECT_FALSE(o.contains("TestData"));
}

TEST(CliShow, TextShowsTheChannelGridThenTheRecords) {
    const fs::path dir = test::TempDir("cli-show");
    const fs::path in = SaveFixture(dir / "cfg.dat", GridFixture());
    const CliResult r = RunCli({"show", Q(in)});
    ASSERT_EQ(r.exit, 0) << r.err;
    // Finds a line that starts with the given text right after a newline, so only whole lines
    // match and the first output line never does; returns empty when there is none.
    auto line = [&r](const std::string& start) {
        const auto at = r.out.find("\n" + start);
        return at == std::string::npos ? std::string() : r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
    };
    // Splits on any whitespace, so the grid's column widths do not matter.
    auto words = [](const std::string& s) {
        std::vector<std::string> w;
        std::istringstream in(s);
        for (std::string x; in >> x;) w.push_back(x);
        return w;
    };
    // A channel without tone or signalling shows this shipped text in each tone column.
    const std::string off = test::ShippedText(1)(txt::kNoToneOrSignalling);
    EXPECT_EQ(words(line("2 ")), (std::vector<std::string>{"2", "145.00000", "144.40000", "RéPEAT", "5KHz", "25K",
                                                            "D023I", "127.3", "DTMF", "M1"}));
    // Channel 7 has no tones, so both tone columns show the "off" text, followed by 2tone and its
    // number 5.
    EXPECT_EQ(words(line("7 ")), (std::vector<std::string>{"7", "155.50000", "155.50000", "12.5KHz", "12.5K", off, off,
                                                            "2tone", "5"}));
    EXPECT_FALSE(line("VFO ").empty());
    // The records under their dialogs' captions, labelled and valued as the dialogs show them.
    EXPECT_NE(r.out.find("\nDTMF:\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nCommunication Book:\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n  Squelch Level: "), std::string::npos) << r.out;

    // In Chinese every label is Chinese: the band, the grid's headers, the records.
    const CliResult zh = RunCli({"show", "--lang", "zh", Q(in)});
    ASSERT_EQ(zh.exit, 0) << zh.err;
    // rfind with position 0 returning 0 means the output starts with the Chinese band line.
    EXPECT_EQ(zh.out.rfind(test::ShippedText(2)(txt::kShowBand) + ": 136 - 174 MHz\n", 0), 0u) << zh.out;
    EXPECT_NE(zh.out.find(test::ShippedText(2)(txt::kRxFrequency)), std::string::npos);
    // Shipped text 1705 in Chinese labels one of the record lines.
    EXPECT_NE(zh.out.find("\n  " + test::ShippedText(2)(1705) + ": "), std::string::npos) << zh.out;
    // No English label remains in the Chinese output.
    EXPECT_EQ(zh.out.find("Squelch Level"), std::string::npos);
}

// The JSON form: the configuration as the dialogs show it, named in English whatever the
// language, with the frequencies and tones of each channel also bare.
TEST(CliShow, JsonHasReadableValuesUnderStableNames) {
    const fs::path dir = test::TempDir("cli-json-readable");
    Configuration c = GridFixture();
    // Entry index 4 appears in the JSON as Number "5", because entries are numbered from 1.
    c.Record.Book.Entries[4].CallId = FixedText<5>("12345");
    c.Record.Book.Entries[4].Name = StoredText<7>("TAXI");
    const fs::path in = SaveFixture(dir / "cfg.dat", c);
    // The key names must be the same in both languages.
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        const CliResult r = RunCli({"show", "--json", "--lang", lang, Q(in)});
        ASSERT_EQ(r.exit, 0) << r.err;
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        EXPECT_EQ(o["FormatVersion"].toInt(), 2);
        EXPECT_EQ(o["Band"].toString(), "136 - 174 MHz");
        const QJsonArray channels = o["Channels"].toArray();
        ASSERT_EQ(channels.size(), 3);
        const QJsonObject ch = channels[0].toObject();
        EXPECT_EQ(ch["Number"].toString(), "2");
        EXPECT_EQ(ch["RxMHz"].toString(), "145.00000");
        EXPECT_EQ(ch["TxMHz"].toString(), "144.40000");
        EXPECT_EQ(ch["DecodeTone"].toString(), "D023I");
        EXPECT_EQ(ch["EncodeTone"].toString(), "127.3");
        EXPECT_EQ(ch["Name"].toString(), QString::fromUtf8("RéPEAT"));
        EXPECT_EQ(channels[2].toObject()["Number"].toString(), "VFO");
        // Options by their names, with the values the dialog shows.
        const QJsonObject options = o["Options"].toObject();
        EXPECT_TRUE(options.contains("Squelch Level"));
        // Options appear under their labels, not under raw field names.
        EXPECT_FALSE(options.contains("Option1705"));
        // The book's entries in use, each with its number.
        QJsonObject fifth;
        for (const auto& e : o["CommBook"].toArray())
            if (e.toObject()["Number"].toString() == "5") fifth = e.toObject();
        EXPECT_EQ(fifth["Call ID"].toString(), "12345");
        EXPECT_EQ(fifth["Name"].toString(), "TAXI");
    }
}

// The printed report as PDF without a display: the sections asked for, in the language asked
// for; a PDF that cannot be written fails.
TEST(CliPrint, WritesTheReportAsPdf) {
    const fs::path dir = test::TempDir("cli-print");
    const fs::path in = SaveFixture(dir / "cfg.dat", GridFixture());
    const CliResult r = RunCli({"print", Q(in), "--pdf", Q(dir / "out.pdf"), "--sections", "channels,book", "--lang", "zh"});
    ASSERT_EQ(r.exit, 0) << r.err;
    QProcess text;
    // pdftotext prints the PDF's text with a form feed after each page.
    text.start("pdftotext", {"-layout", Q(dir / "out.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const std::string pages = text.readAllStandardOutput().toStdString();
    EXPECT_EQ(Count(pages, "\f"), 2u);  // a channel page and a book page
    EXPECT_EQ(Count(pages, test::ShippedText(2)(txt::kReportChannelTitle)), 1u);
    EXPECT_EQ(Count(pages, "通信簿"), 1u);

    // A PDF path inside a folder that does not exist fails, and the message names the folder.
    const CliResult failed = RunCli({"print", Q(in), "--pdf", Q(dir / "no-such-folder" / "out.pdf")});
    EXPECT_EQ(failed.exit, 1);
    EXPECT_NE(failed.err.find("no-such-folder"), std::string::npos) << failed.err;
}

// An image made offline carries the file's band the way a read image does, so decoding it
// gives the same band back.
TEST(CliEncode, DecodeKeepsTheBandOfTheEncodedFile) {
    const fs::path dir = test::TempDir("cli-band");
    for (int band : {0, 1}) {
        SCOPED_TRACE(band);
        Configuration c = GridFixture();
        // Both band indexes, 0 and 1, must survive an encode followed by a decode.
        c.Record.BandIndex = static_cast<std::int16_t>(band);
        const fs::path in = SaveFixture(dir / "in.dat", c);
        CliResult r = RunCli({"encode", Q(in), Q(dir / "img.bin")});
        ASSERT_EQ(r.exit, 0) << r.err;
        r = RunCli({"decode", Q(dir / "img.bin"), Q(dir / "out.dat")});
        ASSERT_EQ(r.exit, 0) << r.err;
        ConfigDocument back;
        AppSettings s;
        ASSERT_TRUE(OpenConfig(dir / "out.dat", back, s));
        EXPECT_EQ(back.Working.Record.BandIndex, band);
        // The band must reach the settings as well as the record.
        EXPECT_EQ(s.BandIndex, band);
    }
}

// What the tool decodes from a radio's memory it can encode again, and the result decodes the
// same: memory erased from 0x0100 on, all zeros, only the 5-Tone regions erased; and for
// random memory at least the encode succeeds.
TEST(CliEncode, WhatDecodesEncodesAndDecodesTheSame) {
    const fs::path dir = test::TempDir("cli-erased");
    // Each range is half-open, [first, end), and is filled on a reset image.
    auto image = [](std::uint8_t fill, std::vector<std::pair<std::size_t, std::size_t>> ranges) {
        RadioImage img;
        img.Reset();
        for (auto [first, end] : ranges) std::fill(img.bytes.begin() + first, img.bytes.begin() + end, fill);
        return Bytes(img.bytes.begin(), img.bytes.end());
    };
    std::vector<std::pair<std::string, Bytes>> images = {
        {"erased", image(0xFF, {{0x0100, RadioImage::kSize}})},
        {"zero", image(0x00, {{0x0000, RadioImage::kSize}})},
        {"five-tone-erased",
         image(0xFF, {{0x0320, 0x0334}, {0x0360, 0x0380}, {0x0390, 0x039D}, {0x0500, 0x0600}, {0x0D00, 0x1580}})},
    };
    std::mt19937 rng(2201);
    for (int i = 0; i < 3; ++i) {
        Bytes random(RadioImage::kSize);
        // The random images come from a seeded generator, so they are the same on every run.
        for (auto& b : random) b = static_cast<std::uint8_t>(rng());
        images.push_back({"random" + std::to_string(i), random});
    }
    for (const auto& [name, bytes] : images) {
        SCOPED_TRACE(name);
        test::WriteFile(dir / (name + ".bin"), std::string(bytes.begin(), bytes.end()));
        CliResult r = RunCli({"decode", Q(dir / (name + ".bin")), Q(dir / (name + ".dat"))});
        ASSERT_EQ(r.exit, 0) << r.err;
        r = RunCli({"encode", Q(dir / (name + ".dat")), Q(dir / (name + "-2.bin"))});
        ASSERT_EQ(r.exit, 0) << r.err;
        // For random memory only decode and encode must succeed; the round-trip comparison is
        // skipped.
        if (name.rfind("random", 0) == 0) continue;
        r = RunCli({"decode", Q(dir / (name + "-2.bin")), Q(dir / (name + "-2.dat"))});
        ASSERT_EQ(r.exit, 0) << r.err;
        // diff exits 0 only when the two files are equal.
        r = RunCli({"diff", Q(dir / (name + ".dat")), Q(dir / (name + "-2.dat"))});
        EXPECT_EQ(r.exit, 0) << r.out;
    }
}

// A file that cannot go to a radio names the record, entry, field, value and limit.
TEST(CliEncode, AFileThatCannotBeEncodedSaysWhatFailed) {
    const fs::path dir = test::TempDir("cli-encode-fails");
    Configuration c = GridFixture();
    // 255 is far beyond the 40 digits a code holds; the message must name entry 12, the field, the
    // value and the limit.
    c.Record.FiveTone.CodeList[12].CodeLength = 255;
    const fs::path in = SaveFixture(dir / "in.dat", c);
    for (const auto& [options, message] :
         {std::pair{QStringList{}, std::string("5-Tone code 12, CodeLength: 255 digits, at most 40")},
          std::pair{QStringList{"--lang", "zh"}, std::string("5Tone 编码 12，CodeLength：255 位，最多 40 位")}}) {
        const CliResult r = RunCli(QStringList{"encode", Q(in), Q(dir / "out.bin")} << options);
        EXPECT_EQ(r.exit, 1);
        // Standard error must be exactly the error's name line followed by the message in the
        // chosen language.
        EXPECT_EQ(r.err, "pq604znd-cli: SetCommDataBy5ToneError\n" + message + "\n");
        // A failed encode writes no image.
        EXPECT_FALSE(fs::exists(dir / "out.bin"));
    }
}

// Output that cannot be written is a failure, with the system's reason.
TEST(CliShow, AFullStandardOutputFails) {
    const fs::path dir = test::TempDir("cli-full");
    const fs::path in = SaveFixture(dir / "cfg.dat", GridFixture());
    for (const QStringList& args : {QStringList{"show", Q(in)}, QStringList{"show", "--json", Q(in)},
                                    QStringList{"show", "--help"}, QStringList{"identify", "--virtual", Q(dir / "m.bin")}}) {
        QProcess p;
        // Writes to /dev/full fail for lack of space, so each command's standard output path is
        // tested against a failed write.
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(QStringLiteral(PQ_BINARY_DIR "/pq604znd-cli"), args);
        ASSERT_TRUE(p.waitForFinished(60000));
        // The exit must be normal with status 1: the tool reports the failure rather than dying on
        // it.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << args.join(' ').toStdString();
        EXPECT_EQ(p.exitCode(), 1) << args.join(' ').toStdString();
        EXPECT_NE(p.readAllStandardError().toStdString().find("No space left on device"), std::string::npos)
            << args.join(' ').toStdString();
    }
}

// A write beyond the file size limit fails with the reason instead of killing the tool, and
// leaves nothing behind: neither new files nor temporary ones. Temporary files of our naming
// that a killed run left are removed when the same target is written next.
TEST(CliFiles, TheFileSizeLimitFailsTheWriteAndLeavesNothingBehind) {
    const fs::path dir = test::TempDir("cli-fsize");
    VirtualRadio seeded;
    DemoRadio::Seed(seeded);
    ASSERT_TRUE(WriteFileAtomically(dir / "m.bin", seeded.memory));
    const fs::path in = SaveFixture(dir / "in.dat", GridFixture());
    const auto before = Listing(dir);
    const Bytes memory = FileBytes(dir / "m.bin");
    constexpr rlim_t kLimit = 12000;  // a data file fits, an image (16384 bytes) does not

    // The read's image cannot be saved: neither are its data files.
    CliResult r = RunCli({"read", "--virtual", Q(dir / "m.bin"), Q(dir / "out.dat"), "--image", Q(dir / "img.bin")},
                         QStringLiteral("C.UTF-8"), {}, kLimit);
    // RunCli's last argument limits the file size for the tool's process; going over it must be
    // reported as "File too large".
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_NE(r.err.find("img.bin: File too large"), std::string::npos) << r.err;
    // Even the data files, which would fit under the limit, are gone: the read keeps either all
    // its outputs or none.
    EXPECT_EQ(Listing(dir), before);

    // The virtual radio cannot keep what was written to it: the write fails, its file stays.
    r = RunCli({"write", "--virtual", Q(dir / "m.bin"), Q(in)}, QStringLiteral("C.UTF-8"), {}, kLimit);
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_NE(r.err.find("m.bin: File too large"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(test::ShippedText(1)(2005)), std::string::npos) << r.err;
    // The memory file is unchanged after the failed write.
    EXPECT_EQ(FileBytes(dir / "m.bin"), memory);
    EXPECT_EQ(Listing(dir), before);

    // ".out.dat.tmp123" and ".out.fre.tmp9" have the temporary naming of the out.dat pair with a
    // number. ".other.dat.tmp1" belongs to another target, "out.dat.tmp5" lacks the leading dot
    // and ".out.dat.tmpx" has no number.
    for (const char* name : {".out.dat.tmp123", ".out.fre.tmp9", ".other.dat.tmp1", "out.dat.tmp5", ".out.dat.tmpx"})
        test::WriteFile(dir / name, "left behind");
    r = RunCli({"read", "--virtual", Q(dir / "m.bin"), Q(dir / "out.dat")});
    ASSERT_EQ(r.exit, 0) << r.err;
    auto expected = before;
    // Only the two leftovers of the out.dat pair are gone; the other three stay beside the new
    // pair.
    expected.insert({"out.dat", "out.fre", ".other.dat.tmp1", "out.dat.tmp5", ".out.dat.tmpx"});
    EXPECT_EQ(Listing(dir), expected);
}

// Input files must be regular files: a pipe would block and a device read without end.
TEST(CliFiles, OnlyRegularFilesAreRead) {
    const fs::path dir = test::TempDir("cli-regular");
    const fs::path in = SaveFixture(dir / "in.dat", GridFixture());
    // A FIFO would block a reader; creating each one must succeed for its case to mean anything.
    ASSERT_EQ(::mkfifo((dir / "pipe.dat").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir / "pipe.bin").c_str(), 0600), 0);
    fs::copy_file(dir / "in.fre", dir / "pipe.fre");
    // Links to /dev/zero would read without end.
    fs::create_symlink("/dev/zero", dir / "zero.dat");
    fs::create_symlink("/dev/zero", dir / "zero.fre");
    // chan.dat is a regular copy, but its chan.fre is a device, so the error must name the .fre.
    fs::copy_file(dir / "in.dat", dir / "chan.dat");
    fs::create_symlink("/dev/zero", dir / "chan.fre");
    struct Case {
        QStringList args;
        std::string said;
    };
    const std::vector<Case> cases = {
        {{"show", Q(dir / "pipe.dat")}, "pipe.dat: not a regular file"},
        {{"show", Q(dir / "zero.dat")}, "zero.dat: not a regular file"},
        {{"encode", Q(dir / "chan.dat"), Q(dir / "out.bin")}, "chan.fre: not a regular file"},
        {{"decode", "/dev/zero", Q(dir / "out.dat")}, "/dev/zero: not a regular file"},
        {{"decode", Q(dir / "pipe.bin"), Q(dir / "out.dat")}, "pipe.bin: not a regular file"},
        // The virtual radio's memory is also written: refused as an output before anything is read.
        {{"write", "--virtual", Q(dir / "pipe.bin"), Q(in)}, "cannot write " + (dir / "pipe.bin").string() + ": is a FIFO"},
    };
    // Each case is refused with exit 1 and a reason that names the file.
    for (const auto& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exit, 1) << c.args.join(' ').toStdString();
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    // No refused case wrote an output.
    EXPECT_FALSE(fs::exists(dir / "out.bin"));
    EXPECT_FALSE(fs::exists(dir / "out.dat"));
}

// ---- arguments and messages ------------------------------------------------------------------

// `new` writes what File > New followed by Save As writes, byte for byte, for either band.
TEST(CliNew, MatchesFileNewByteForByte) {
    const fs::path dir = test::TempDir("cli-new");
    for (int band : {0, 1}) {
        const std::string name = "cli" + std::to_string(band);
        const CliResult r = RunCli({"new", "--band", QString::number(band), Q(dir / (name + ".dat"))});
        ASSERT_EQ(r.exit, 0) << r.err;

        AppSettings settings;
        // The window path starts from settings with the same band applied.
        ApplyBand(settings, band);
        Document doc(settings);
        // The fake prompt answers the window's questions: OK to the reset, and the Save As file
        // name.
        test::FakePrompt prompt;
        prompt.answers = {Answer::Ok};  // "All data will be reset."
        prompt.files = {(dir / ("window" + std::to_string(band))).string()};
        const FileMenuEnv env{doc, settings, prompt, {}, fs::path(PQ_BINARY_DIR) / "Init"};
        ASSERT_TRUE(FileNew(env));
        ASSERT_TRUE(FileSaveAs(env));
        // Both files of each pair must match byte for byte.
        for (const char* ext : {".dat", ".fre"})
            EXPECT_EQ(ReadWholeFile(dir / (name + ext), 0), ReadWholeFile(dir / ("window" + std::to_string(band) + ext), 0))
                << band << ext;
    }
}

// `diff` finds the one changed field of a full configuration, matches channels by number
// whatever their order in the file, and says so in its exit status.
TEST(CliDiff, FindsTheOneChangedFieldOfALargeConfiguration) {
    const fs::path dir = test::TempDir("cli-diff");
    Configuration a;
    // Seeds are tried in order until a configuration uses at least 150 places; the seeds keep it
    // the same on every run.
    for (unsigned seed = 1; UsedPlaces(a.Channels) < 150; ++seed) {  // a large one
        std::mt19937 rng(seed);
        a = test::RandomConfiguration(rng);
    }
    Configuration b = a;
    // Reversing the used records changes only their order, so diff must still find the files
    // equal.
    std::reverse(b.Channels.Records.begin(), b.Channels.Records.begin() + UsedPlaces(b.Channels));
    const fs::path fa = SaveFixture(dir / "a.dat", a), fb = SaveFixture(dir / "b.dat", b);
    CliResult r = RunCli({"diff", Q(fa), Q(fb)});
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
    // Equal files produce no output at all.
    EXPECT_EQ(r.out, "");

    // The channel in the middle of the reversed list is renamed; the output must name it by its
    // number, not its place.
    const int at = UsedPlaces(b.Channels) / 2;
    const std::string no = std::to_string(b.Channels.Records[at].ChannelNo);
    b.Channels.Records[at].Name.Assign("CHANGED");
    SaveFixture(fb, b);
    r = RunCli({"diff", Q(fa), Q(fb)});
    EXPECT_EQ(r.exit, 1);
    // Exactly one output line, naming Channels/<number>/Name.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_EQ(r.out.rfind("Channels/" + no + "/Name: ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("-> \"CHANGED\""), std::string::npos) << r.out;

    r = RunCli({"diff", "--json", Q(fa), Q(fb)});
    EXPECT_EQ(r.exit, 1);
    const QJsonObject diff = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    EXPECT_EQ(diff["FormatVersion"].toInt(), 2);
    const QJsonArray changes = diff["Changes"].toArray();
    ASSERT_EQ(changes.size(), 1) << r.out;
    EXPECT_EQ(changes[0].toObject()["field"].toString().toStdString(), "Channels/" + no + "/Name");
    EXPECT_EQ(changes[0].toObject()["b"].toString(), "CHANGED");

    // --raw: the plain list over every stored field, as before.
    r = RunCli({"diff", "--json", "--raw", Q(fa), Q(fb)});
    EXPECT_EQ(r.exit, 1);
    // The raw JSON form is a plain array of changes rather than an object.
    const QJsonArray raw = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).array();
    ASSERT_EQ(raw.size(), 1) << r.out;
    EXPECT_EQ(raw[0].toObject()["field"].toString().toStdString(), "Channels/" + no + "/Name");
}

// export-csv writes what the window's export writes, a file CHIRP's reader takes whole;
// import-csv puts the file's channels into a base configuration: exported with the VFO and
// imported into a base without channels, the result equals the original (diff exit 0), and
// the base's other records are kept.
TEST(CliCsv, ExportThenImportIntoABaseGivesTheChannelsBack) {
    const fs::path dir = test::TempDir("cli-csv");
    std::mt19937 rng(7);
    Configuration a = test::RandomConfiguration(rng);
    a.Channels = {};
    // Every number from 1 to kMaxChannels, shuffled, so records sit in the file out of number
    // order.
    std::vector<std::int16_t> nos(kMaxChannels);
    std::iota(nos.begin(), nos.end(), std::int16_t{1});
    std::shuffle(nos.begin(), nos.end(), rng);
    for (std::int16_t no : nos) AppendChannel(a.Channels, test::StorableChannel(test::RandomChannel(rng, no)));
    RepairChannelRefs(a);  // as every channel edit leaves the scan and alert references
    Configuration same = a, other = test::RandomConfiguration(rng);
    // same keeps every record of a except the channels; other has different records and no
    // channels.
    same.Channels = {};
    other.Channels = {};
    SaveFixture(dir / "a.dat", a);
    SaveFixture(dir / "same.dat", same);
    SaveFixture(dir / "other.dat", other);

    CliResult r = RunCli({"export-csv", "--with-vfo", Q(dir / "a.dat"), Q(dir / "a.csv")});
    ASSERT_EQ(r.exit, 0) << r.err;
    AppSettings s;
    ConfigDocument exported, kept;
    ASSERT_TRUE(OpenConfig((dir / "a.dat").string(), exported, s));
    ASSERT_TRUE(OpenConfig((dir / "other.dat").string(), kept, s));
    const Bytes csv = FileBytes(dir / "a.csv");
    const std::string text(csv.begin(), csv.end());
    // The tool's CSV must equal the window's ChannelsToCsv for the same file and settings, byte
    // for byte.
    EXPECT_EQ(text, ChannelsToCsv(exported.Working.Channels, s, {.withVfo = true}));
    const test::ChirpRead chirp = test::ReadAsChirp(text, "a.csv");
    EXPECT_TRUE(chirp.errors.empty()) << chirp.errors.front();
    // With the VFO the reader finds 200 memories; without it, 199.
    EXPECT_EQ(chirp.memories.size(), 200u);

    r = RunCli({"import-csv", "--with-vfo", Q(dir / "a.csv"), "--into", Q(dir / "same.dat"), Q(dir / "out.dat")});
    ASSERT_EQ(r.exit, 0) << r.err;
    // A clean import prints nothing on standard error.
    EXPECT_EQ(r.err, "");
    r = RunCli({"diff", Q(dir / "a.dat"), Q(dir / "out.dat")});
    // Imported into a base with a's records and no channels, the result must be a again.
    EXPECT_EQ(r.exit, 0) << r.out;

    r = RunCli({"import-csv", "--with-vfo", Q(dir / "a.csv"), "--into", Q(dir / "other.dat"), Q(dir / "out2.dat")});
    ASSERT_EQ(r.exit, 0) << r.err;
    ConfigDocument out;
    ASSERT_TRUE(OpenConfig((dir / "out2.dat").string(), out, s));
    EXPECT_EQ(out.Working.Channels.Count, 200);
    // The base's own book and FM records are kept, not taken from a.
    EXPECT_EQ(out.Working.Record.Book, kept.Working.Record.Book);
    EXPECT_EQ(out.Working.Record.Fm, kept.Working.Record.Fm);

    // Without --with-vfo the VFO stays out of the file.
    r = RunCli({"export-csv", Q(dir / "a.dat"), Q(dir / "novfo.csv")});
    ASSERT_EQ(r.exit, 0) << r.err;
    const Bytes noVfo = FileBytes(dir / "novfo.csv");
    EXPECT_EQ(test::ReadAsChirp(std::string(noVfo.begin(), noVfo.end())).memories.size(), 199u);
}

// A refused row keeps the whole file out unless --skip-invalid: then the other rows go in,
// each refused row is named on standard error, and the exit status is 0.
TEST(CliCsv, RefusedRowsKeepTheFileOutUnlessSkipped) {
    const fs::path dir = test::TempDir("cli-csv-bad");
    SaveFixture(dir / "base.dat", Configuration{});
    {
        // Byte-order mark, semicolon separators and CRLF endings. The header is row 1, so the AM
        // row is row 3 and "14x" is row 4.
        const std::string text = "\xEF\xBB\xBFLocation;Frequency;Mode\r\n1;145.0;FM\r\n2;145.0;AM\r\n3;14x;NFM\r\n";
        ASSERT_TRUE(WriteFileAtomically(dir / "bad.csv", Bytes(text.begin(), text.end())));
    }
    CliResult r = RunCli({"import-csv", Q(dir / "bad.csv"), "--into", Q(dir / "base.dat"), Q(dir / "out.dat")});
    EXPECT_EQ(r.exit, 1);
    // Every refused row is reported, not only the first one.
    EXPECT_NE(r.err.find("Row 3, column 3 (Mode): \"AM\" is a mode this radio cannot use (accepted: FM, NFM)"),
              std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Row 4, column 2 (Frequency): \"14x\""), std::string::npos) << r.err;
    // Neither file of the output pair is written.
    EXPECT_FALSE(fs::exists(dir / "out.dat"));
    EXPECT_FALSE(fs::exists(dir / "out.fre"));

    r = RunCli({"import-csv", "--skip-invalid", Q(dir / "bad.csv"), "--into", Q(dir / "base.dat"), Q(dir / "out.dat")});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.err.find("these rows are refused and left out"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Row 3, column 3 (Mode)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Row 4, column 2 (Frequency)"), std::string::npos) << r.err;
    ConfigDocument out;
    AppSettings s;
    ASSERT_TRUE(OpenConfig((dir / "out.dat").string(), out, s));
    // Only row 2, Location 1, is valid, so the result has one channel.
    EXPECT_EQ(out.Working.Channels.Count, 1);
    EXPECT_TRUE(ChannelExists(out.Working.Channels, 1));

    // Nothing left to import is a failure, even when skipping.
    {
        // Location 0 is not a channel number, so the only row cannot be placed.
        const std::string text = "Location,Frequency\r\n0,145.0\r\n";
        ASSERT_TRUE(WriteFileAtomically(dir / "zero.csv", Bytes(text.begin(), text.end())));
    }
    r = RunCli({"import-csv", "--skip-invalid", Q(dir / "zero.csv"), "--into", Q(dir / "base.dat"), Q(dir / "z.dat")});
    EXPECT_EQ(r.exit, 1);
    // The message points to --renumber, and nothing is written.
    EXPECT_NE(r.err.find("--renumber FIRST"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no row can be imported"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "z.dat"));
    // --renumber 5 places the row at channel 5.
    r = RunCli({"import-csv", "--renumber", "5", Q(dir / "zero.csv"), "--into", Q(dir / "base.dat"), Q(dir / "z.dat")});
    EXPECT_EQ(r.exit, 0) << r.err;
    ASSERT_TRUE(OpenConfig((dir / "z.dat").string(), out, s));
    EXPECT_TRUE(ChannelExists(out.Working.Channels, 5));
}

// A file as CHIRP writes it: with --skip-invalid every storable row is placed by Location,
// the rows this radio cannot hold (AM at 121.5 MHz, Location 250, 446.00625 and 52.525 MHz,
// TSQL-R, WFM) are named with their reasons and nothing is moved into the band; without it,
// exit 1 and no output file.
TEST(CliCsv, AFileAsChirpWritesItImportsWithSkipInvalid) {
    const fs::path dir = test::TempDir("cli-csv-chirp");
    SaveFixture(dir / "base.dat", Configuration{});
    {
        const std::string text = test::kChirpWrittenCsv;
        ASSERT_TRUE(WriteFileAtomically(dir / "chirp.csv", Bytes(text.begin(), text.end())));
    }
    CliResult r = RunCli({"import-csv", Q(dir / "chirp.csv"), "--into", Q(dir / "base.dat"), Q(dir / "out.dat")});
    EXPECT_EQ(r.exit, 1);
    EXPECT_FALSE(fs::exists(dir / "out.dat"));
    EXPECT_FALSE(fs::exists(dir / "out.fre"));

    r = RunCli({"import-csv", "--skip-invalid", Q(dir / "chirp.csv"), "--into", Q(dir / "base.dat"), Q(dir / "out.dat")});
    ASSERT_EQ(r.exit, 0) << r.err;
    // Each refused row is named with its reason; the name-length and step problems are reported as
    // well.
    for (const char* said : {"Row 9, column 13 (Mode): \"AM\"", "Row 9, column 3 (Frequency): \"121.500000\"",
                             "Row 10, column 1 (Location): \"250\"", "Row 12, column 3 (Frequency): \"446.006250\"",
                             "Row 13, column 3 (Frequency): \"52.525000\"", "Row 14, column 6 (Tone): \"TSQL-R\"",
                             "Row 15, column 13 (Mode): \"WFM\"", "Name \"REPEATER1\" is longer than 7 characters",
                             "TStep 15.00 kHz is not a step of this radio"})
        EXPECT_NE(r.err.find(said), std::string::npos) << said << "\n" << r.err;
    ConfigDocument out;
    AppSettings s;
    ASSERT_TRUE(OpenConfig((dir / "out.dat").string(), out, s));
    const ChannelTable& got = out.Working.Channels;
    // Six rows are storable and placed at their Locations; 6 is not among them.
    EXPECT_EQ(got.Count, 6);
    for (int no : {1, 2, 3, 4, 5, 7}) EXPECT_TRUE(ChannelExists(got, no)) << no;
    const ChannelRecord& two = got.Records[FindChannel(got, 2)];
    EXPECT_EQ(TrimFixed(two.Name), "SPLITCH");
    // Channel 2 keeps its name and arrives with offset 000048000 and ShiftDir 2.
    EXPECT_EQ(TrimFixed(two.OffsetFreq), "000048000");
    EXPECT_EQ(two.ShiftDir, 2);
    // An out-of-band frequency must be refused, never clamped to 136 or 174 MHz.
    for (int i = 0; i < got.Count; ++i) {
        const std::string rx = TrimFixed(got.Records[i].RxFreq);
        EXPECT_NE(rx, "017400000") << "nothing moved to the band edge";
        EXPECT_NE(rx, "013600000") << "nothing moved to the band edge";
    }
}

TEST(CliArguments, UsageErrorsExitTwoAndSayWhy) {
    const std::vector<QStringList> cases = {
        {},
        {"frobnicate"},
        {"read"},
        {"read", "radio.txt", "--virtual", "m.bin"},
        {"read", "--changes-only", "--virtual", "m.bin", "x.dat"},
        {"show", "--port", "1", "x.dat"},
        {"read", "--retries", "many", "--virtual", "m.bin", "x.dat"},
        {"write", "--port", "/dev/null", "--virtual", "m.bin", "x.dat"},
        {"read", "--port", "/dev/null", "--drop", "3", "x.dat"},
        {"read", "--virtual", "m.bin", "--drop", "third", "x.dat"},
        {"decode", "image.bin"},
        {"identify", "--virtual"},
        {"show", "--json=yes", "x.dat"},
        {"print", "x.dat"},
        {"print", "x.dat", "--pdf", "o.pdf", "--sections", "channels,fm"},
        {"show", "--pdf", "o.pdf", "x.dat"},
        {"export-csv", "x.dat"},
        {"import-csv", "x.csv", "out.dat"},
        {"import-csv", "x.csv", "--into", "base.txt", "out.dat"},
        {"export-csv", "--into", "b.dat", "x.dat", "x.csv"},
        {"export-csv", "--skip-invalid", "x.dat", "x.csv"},
        {"export-csv", "--renumber", "1", "x.dat", "x.csv"},
        {"show", "--with-vfo", "x.dat"},
        {"import-csv", "--renumber", "0", "x.csv", "--into", "b.dat", "out.dat"},
        {"import-csv", "--renumber", "200", "x.csv", "--into", "b.dat", "out.dat"},
        {"import-csv", "--renumber", "one", "x.csv", "--into", "b.dat", "out.dat"},
        {"import-csv", "--skip-invalid=yes", "x.csv", "--into", "b.dat", "out.dat"},
    };
    // Every usage error exits 2, prints nothing on standard output and gives a reason on standard
    // error.
    for (const auto& args : cases) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exit, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.empty()) << args.join(' ').toStdString();
        EXPECT_FALSE(r.err.empty()) << args.join(' ').toStdString();
    }
}

// An output that is another name of a file the command reads or writes would destroy it.
TEST(CliArguments, AnOutputThatIsAnotherFileOfTheCommandIsRefused) {
    const fs::path dir = test::TempDir("cli-same");
    const fs::path in = SaveFixture(dir / "in.dat", GridFixture());
    // img.bin is a valid image, so its copy m.bin can serve as the virtual radio's memory.
    ASSERT_EQ(RunCli({"encode", Q(in), Q(dir / "img.bin")}).exit, 0);
    ASSERT_TRUE(WriteFileAtomically(dir / "m.bin", FileBytes(dir / "img.bin")));
    // link.bin is another name for in.fre.
    fs::create_symlink(dir / "in.fre", dir / "link.bin");
    // The snapshot holds each file's bytes, following links, so any overwrite shows up.
    auto snapshot = [&dir] {
        std::map<std::string, Bytes> files;
        for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = FileBytes(e.path());
        return files;
    };
    const auto before = snapshot();
    // "/./" spells the same folder differently, so the tool must compare files, not the text of
    // their names.
    const QString d = Q(dir) + "/", dot = Q(dir) + "/./";
    const std::vector<QStringList> cases = {
        {"encode", d + "in.dat", d + "in.dat"},
        {"encode", d + "in.dat", dot + "in.fre"},
        {"encode", d + "in.dat", d + "link.bin"},
        {"decode", d + "in.fre", d + "in.dat"},
        {"read", "--image", d + "in.dat", d + "in.dat", "--virtual", d + "m.bin"},
        {"read", "--image", d + "new.fre", d + "new.dat", "--virtual", d + "m.bin"},
        {"read", d + "m.dat", "--virtual", dot + "m.fre"},
        {"write", "--backup", d + "in.dat", d + "in.dat", "--virtual", d + "m.bin"},
        {"write", "--backup", d + "m.bin", d + "in.dat", "--virtual", dot + "m.bin"},
        {"write", d + "in.dat", "--virtual", d + "link.bin"},
        {"virtual-radio", "--pty", "--memory", d + "m.bin", "--link", dot + "m.bin"},
        {"print", d + "in.dat", "--pdf", dot + "in.fre"},
        {"export-csv", d + "in.dat", dot + "in.fre"},
        {"import-csv", d + "x.csv", "--into", d + "in.dat", dot + "in.dat"},
        {"import-csv", d + "new.fre", "--into", d + "in.dat", d + "new.dat"},
    };
    for (const auto& args : cases) {
        const CliResult r = RunCli(args);
        // Each case is a usage error that mentions "same file" and leaves every file as it was.
        EXPECT_EQ(r.exit, 2) << args.join(' ').toStdString();
        EXPECT_NE(r.err.find("same file"), std::string::npos) << r.err;
        EXPECT_EQ(snapshot(), before) << args.join(' ').toStdString();
    }
}

TEST(CliArguments, EveryCommandHasItsHelp) {
    for (const char* command : {"read", "write", "identify", "show", "decode", "encode", "virtual-radio", "new", "diff",
                                "print", "export-csv", "import-csv"}) {
        // Both forms must print the command's usage on standard output and exit 0.
        for (const QStringList& args : {QStringList{command, "--help"}, QStringList{"help", command}}) {
            const CliResult r = RunCli(args);
            EXPECT_EQ(r.exit, 0) << command;
            EXPECT_EQ(r.out.rfind(std::string("usage: pq604znd-cli ") + command, 0), 0u) << r.out;
        }
    }
}

TEST(CliMessages, FollowTheLanguageOptionElseTheLocale) {
    struct Case {
        QStringList options;
        QString locale;
        std::int16_t language;
    };
    // --lang wins over the locale; without it, a zh_CN locale gives the same texts as --lang zh.
    const std::vector<Case> cases = {
        {{}, "C.UTF-8", 1},
        {{"--lang", "zh"}, "C.UTF-8", 2},
        {{}, "zh_CN.UTF-8", 2},
        {{"--lang=en"}, "zh_CN.UTF-8", 1},
    };
    const fs::path dir = test::TempDir("cli-lang");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.toStdString() + " " + c.options.join(' ').toStdString());
        // The port does not exist, so the run fails at once with the port's message in the chosen
        // language.
        const CliResult r = RunCli(QStringList{"read", "--port", Q(dir / "no-such-port"), Q(dir / "out.dat")} << c.options,
                                   c.locale);
        EXPECT_EQ(r.exit, 1);
        // The port's text, and which device would not open.
        EXPECT_EQ(r.err.rfind("pq604znd-cli: " + test::ShippedText(c.language)(txt::kPortCannotOpen) + "\n\n" +
                                  (dir / "no-such-port").string() + " ",
                              0),
                  0u)
            << r.err;
        // Neither the port path nor out.dat is created.
        EXPECT_TRUE(Listing(dir).empty());
    }
}

// "-" is standard input or output wherever a command takes one file; a data file pair cannot
// be a stream, and two outputs cannot both be standard output.
TEST(CliStreams, ADashIsStandardInputOrOutput) {
    const fs::path dir = test::TempDir("cli-streams");
    const fs::path in = SaveFixture(dir / "in.dat", GridFixture());
    ASSERT_EQ(RunCli({"encode", Q(in), Q(dir / "img.bin")}).exit, 0);
    ASSERT_EQ(RunCli({"export-csv", Q(in), Q(dir / "in.csv")}).exit, 0);
    const Bytes image = FileBytes(dir / "img.bin"), csv = FileBytes(dir / "in.csv");

    // Out.
    CliResult r = RunCli({"encode", Q(in), "-"});
    EXPECT_EQ(r.exit, 0) << r.err;
    // encode to "-" writes exactly the bytes of the image file.
    EXPECT_EQ(Bytes(r.out.begin(), r.out.end()), image);
    r = RunCli({"export-csv", Q(in), "-"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(Bytes(r.out.begin(), r.out.end()), csv);
    r = RunCli({"print", Q(in), "--pdf", "-", "--sections", "channels"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out.rfind("%PDF-", 0), 0u);
    // --quiet keeps progress messages off, and the image on standard output is exactly kSize
    // bytes.
    r = RunCli({"read", "--quiet", "--virtual", Q(dir / "m.bin"), Q(dir / "read.dat"), "--image", "-"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out.size(), RadioImage::kSize);

    // In.
    // In: the same files as from the files themselves.
    ASSERT_EQ(RunCli({"decode", Q(dir / "img.bin"), Q(dir / "decoded.dat")}).exit, 0);
    // The image fed on standard input must decode to the same pair as when read from the file.
    r = RunCliWithInput({"decode", "-", Q(dir / "back.dat")}, QByteArray(reinterpret_cast<const char*>(image.data()), image.size()));
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(FileBytes(dir / "back.dat"), FileBytes(dir / "decoded.dat"));
    EXPECT_EQ(FileBytes(dir / "back.fre"), FileBytes(dir / "decoded.fre"));
    ASSERT_EQ(RunCli({"import-csv", Q(dir / "in.csv"), "--into", Q(in), Q(dir / "fromfile.dat")}).exit, 0);
    r = RunCliWithInput({"import-csv", "-", "--into", Q(in), Q(dir / "imported.dat")},
                        QByteArray(reinterpret_cast<const char*>(csv.data()), csv.size()));
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(FileBytes(dir / "imported.dat"), FileBytes(dir / "fromfile.dat"));
    EXPECT_EQ(FileBytes(dir / "imported.fre"), FileBytes(dir / "fromfile.fre"));

    // Refused, with nothing written.
    const std::vector<QStringList> refused = {
        {"show", "-"},
        {"diff", Q(in), "-"},
        {"encode", "-", Q(dir / "x.bin")},
        {"decode", Q(dir / "img.bin"), "-"},
        {"import-csv", Q(dir / "in.csv"), "--into", "-", Q(dir / "x.dat")},
        {"read", "--virtual", Q(dir / "m.bin"), Q(dir / "x.dat"), "--image", "-", "--trace", "-"},
        {"identify", "--virtual", Q(dir / "m.bin"), "--trace", "-"},
    };
    // Each refused case exits 2 with nothing on standard output.
    for (const auto& args : refused) {
        r = RunCli(args);
        EXPECT_EQ(r.exit, 2) << args.join(' ').toStdString();
        EXPECT_EQ(r.out, "") << args.join(' ').toStdString();
    }
    EXPECT_NE(RunCli({"show", "-"}).err.find("a data file pair (.dat and .fre) cannot be standard input or output"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "x.dat"));
    EXPECT_FALSE(fs::exists(dir / "x.bin"));
}

// Outputs go to regular files only, and the check comes before anything is read from the
// radio: a refused output leaves the radio untouched (the virtual radio's memory file is not
// even made) and every other output unwritten.
TEST(CliOutputs, ANonRegularOrProtectedOutputIsRefusedBeforeTheRadioIsRead) {
    const fs::path dir = test::TempDir("cli-outputs");
    const fs::path in = SaveFixture(dir / "in.dat", GridFixture());
    // fifo.csv serves as a FIFO output in two of the cases.
    ASSERT_EQ(::mkfifo((dir / "fifo.csv").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.pdf");
    test::WriteFile(dir / "old.pdf", "old");
    // old.pdf is made read-only; the refusal must leave its contents as "old".
    fs::permissions(dir / "old.pdf", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    test::WriteFile(dir / "old.fre", "old");
    // old.fre is read-only to its owner, so new and read targeting old.dat must fail on the
    // companion .fre.
    fs::permissions(dir / "old.fre", fs::perms::owner_read);
    // A device node of the test's own (root), else the system's null device (not replaceable).
    fs::path device = "/dev/null";
    // Only root can make a device node; as root, a node of the test's own is used in place of
    // /dev/null.
    if (::geteuid() == 0) {
        device = dir / "mynull";
        ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    struct Case {
        QStringList args;
        std::string said;
    };
    const std::vector<Case> cases = {
        {{"export-csv", Q(in), Q(dir / "fifo.csv")}, "fifo.csv: is a FIFO"},
        {{"export-csv", Q(in), Q(device)}, ": is a device"},
        {{"print", Q(in), "--pdf", Q(dir / "folder.pdf")}, "folder.pdf: Is a directory"},
        {{"print", Q(in), "--pdf", Q(dir / "old.pdf")}, "cannot write " + (dir / "old.pdf").string() + ": Permission denied"},
        {{"encode", Q(in), Q(dir / "old.pdf")}, "old.pdf: Permission denied"},
        {{"new", Q(dir / "old.dat")}, "old.fre: Permission denied"},
        {{"read", "--virtual", Q(dir / "m.bin"), Q(dir / "old.dat")}, "old.fre: Permission denied"},
        {{"read", "--virtual", Q(dir / "m.bin"), Q(dir / "r.dat"), "--image", Q(dir / "fifo.csv")}, "is a FIFO"},
        {{"write", "--virtual", Q(dir / "m.bin"), Q(in), "--backup", Q(dir / "gone" / "b.bin")},
         "b.bin: No such file or directory"},
        {{"read", "--virtual", Q(dir / "m.bin"), Q(dir / "r.dat"), "--trace", Q(device)}, ": is a device"},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exit, 1) << c.args.join(' ').toStdString();
        // Every message starts the same way, naming the output that was refused.
        EXPECT_EQ(r.err.rfind("pq604znd-cli: cannot write ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    // The check came before the virtual radio's memory file was even made.
    EXPECT_FALSE(fs::exists(dir / "m.bin"));
    EXPECT_FALSE(fs::exists(dir / "r.dat"));
    EXPECT_FALSE(fs::exists(dir / "old.dat"));
    EXPECT_EQ(FileBytes(dir / "old.pdf"), (Bytes{'o', 'l', 'd'}));
    EXPECT_TRUE(fs::is_fifo(dir / "fifo.csv"));
    // The refused outputs are untouched: the FIFO and the device are still what they were.
    EXPECT_TRUE(fs::is_character_file(device));

    // Through a symbolic link the file it names is replaced, and the link stays.
    fs::create_symlink("real.csv", dir / "link.csv");
    // The link's target real.csv does not exist yet and is created through the link.
    ASSERT_EQ(RunCli({"export-csv", Q(in), Q(dir / "link.csv")}).exit, 0);
    EXPECT_TRUE(fs::is_symlink(dir / "link.csv"));
    EXPECT_GT(fs::file_size(dir / "real.csv"), 100u);
}

// diff: 0 equal, 1 different, 2 an error; every error names the file and why.
TEST(CliDiff, ExitCodesTellEqualDifferentAndFailed) {
    const fs::path dir = test::TempDir("cli-diff-codes");
    const fs::path a = SaveFixture(dir / "a.dat", GridFixture());
    Configuration other = GridFixture();
    other.Record.Options.PowerOnText.Assign("OTHER");
    const fs::path b = SaveFixture(dir / "b.dat", other);
    fs::copy_file(a, dir / "short.dat");
    // short.dat is cut to 9000 bytes; a full data file is 9795.
    fs::resize_file(dir / "short.dat", 9000);
    fs::copy_file(dir / "a.fre", dir / "short.fre");
    // nofre.dat has no companion .fre.
    fs::copy_file(a, dir / "nofre.dat");
    struct Case {
        QStringList args;
        int exit;
        std::string said;
    };
    const std::vector<Case> cases = {
        {{"diff", Q(a), Q(a)}, 0, ""},
        {{"diff", Q(a), Q(b)}, 1, ""},
        {{"diff", Q(a), Q(dir / "missing.dat")}, 2, "missing.dat: No such file or directory"},
        {{"diff", Q(dir / "nofre.dat"), Q(a)}, 2, "nofre.fre: No such file or directory"},
        {{"diff", Q(a), Q(dir / "short.dat")}, 2, "short.dat: 9000 bytes; a data file has 9795"},
        {{"diff", Q(a)}, 2, "wrong number of file arguments"},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exit, c.exit) << c.args.join(' ').toStdString() << r.err;
        // Cases with an expected message must start with the tool's name and contain that message.
        if (!c.said.empty()) {
            EXPECT_EQ(r.err.rfind("pq604znd-cli: ", 0), 0u) << r.err;
            EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        }
    }
}

// The trace has every exchange of the session, also of one that failed.
TEST(CliTrace, EveryExchangeOfTheSessionIsALineAlsoWhenItFails) {
    const fs::path dir = test::TempDir("cli-trace");
    CliResult r = RunCli({"read", "--quiet", "--virtual", Q(dir / "m.bin"), Q(dir / "r.dat"), "--trace", Q(dir / "t.txt")});
    ASSERT_EQ(r.exit, 0) << r.err;
    Bytes t = FileBytes(dir / "t.txt");
    std::string text(t.begin(), t.end());
    std::size_t lines = 0;
    // Each exchange line contains "  > "; the search moves one past each hit.
    for (std::size_t at = 0; (at = text.find("  > ", at)) != std::string::npos; ++at) ++lines;
    EXPECT_EQ(lines, 1026u);  // handshake, identification, 1023 blocks, end
    // A request line ends with its reply.
    EXPECT_NE(text.find("> 52 3F F0 10  |R?..|  < +"), std::string::npos);

    // The radio goes silent after 5 blocks, so this read fails.
    r = RunCli({"read", "--quiet", "--virtual", Q(dir / "m.bin"), Q(dir / "r2.dat"), "--silent-after", "5", "--trace",
                Q(dir / "t2.txt")});
    EXPECT_EQ(r.exit, 1);
    // The failed read saves no data file, but its trace is kept.
    EXPECT_FALSE(fs::exists(dir / "r2.dat"));
    t = FileBytes(dir / "t2.txt");
    text.assign(t.begin(), t.end());
    // The last answered request, then the next one, whose line ends without a reply.
    EXPECT_NE(text.find("> 52 00 50 10  |R.P.|  < +"), std::string::npos) << text.substr(0, 2000);
    EXPECT_NE(text.find("> 52 00 60 10  |R.`.|\n"), std::string::npos) << text.substr(0, 2000);
}

TEST(CliConventions, VersionHelpInTheLanguageAndManPages) {
    CliResult r = RunCli({"--version"});
    EXPECT_EQ(r.exit, 0);
    // PQ_VERSION is the version text the build defines.
    EXPECT_EQ(r.out, std::string("pq604znd-cli ") + PQ_VERSION + "\n");
    r = RunCli({"help", "read", "--lang", "zh"});
    EXPECT_EQ(r.exit, 0);
    // The Chinese help starts with the Chinese usage word and lists options under a Chinese
    // heading.
    EXPECT_EQ(r.out.rfind("用法：pq604znd-cli read", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("选项："), std::string::npos);
    // The locale alone chooses Chinese for the overall help.
    r = RunCli({"--help"}, QStringLiteral("zh_CN.UTF-8"));
    EXPECT_NE(r.out.find("命令："), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("import-csv"), std::string::npos);

    // The window program answers without a display.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no display variables, the window program must still answer --version and --help.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PQ_BINARY_DIR "/pq604znd"), {"--version"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardOutput().toStdString(), std::string("pq604znd ") + PQ_VERSION + "\n");
    p.start(QStringLiteral(PQ_BINARY_DIR "/pq604znd"), {"--help"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_NE(p.readAllStandardOutput().indexOf("[FILE.dat]"), -1);

    // The manual pages made at build time list every command.
    const Bytes man = FileBytes(fs::path(PQ_BINARY_DIR) / "help" / "man1" / "pq604znd-cli.1");
    const std::string page(man.begin(), man.end());
    // The man page source escapes hyphens as \-.
    for (const char* command : {"read", "write", "identify", "show", "decode", "encode", "virtual\\-radio", "new",
                                "diff", "print", "export\\-csv", "import\\-csv"})
        EXPECT_NE(page.find(std::string(".SS \"") + command + " "), std::string::npos) << command;
}

// The help, the manual pages and the completion come from one table; it must name exactly the
// options the parser takes for each command, and the shell completes from it.
TEST(CliConventions, TheHelpTableMatchesTheParserAndCompletes) {
    for (const auto& c : help::CommandHelps()) {
        SCOPED_TRACE(c.word);
        std::set<std::string> named;
        std::vector<help::OptionHelp> options(c.options.begin(), c.options.end());
        // Commands that take radio options get those checked too.
        if (c.radioOptions) options.insert(options.end(), help::RadioOptionHelps().begin(), help::RadioOptionHelps().end());
        for (const auto& o : options) {
            named.insert(o.name);
            if (o.shortName) named.insert(o.shortName);
            std::vector<std::string> args = {c.word, o.name};
            // An option that takes a value gets "1", enough to get past the name check.
            if (o.argument) args.push_back("1");
            // A radio option alone would be refused for lacking a radio, so --virtual m.bin
            // supplies one. This is skipped for virtual-radio and for options the command lists
            // itself.
            if (std::string(c.word) != "virtual-radio" && c.radioOptions && !std::count_if(c.options.begin(), c.options.end(), [&](const help::OptionHelp& x) { return std::string(x.name) == o.name; }))
                args.insert(args.end(), {"--virtual", "m.bin"});
            const auto parsed = cli::ParseCommandLine(args);
            // Only an unknown option, or one not meant for the command, fails here; other errors,
            // such as missing files, are expected.
            EXPECT_FALSE(parsed.error && (parsed.error->text == cli::CliText::UnknownOption ||
                                          parsed.error->text == cli::CliText::NotForCommand))
                << o.name;
        }
        const auto parsed = cli::ParseCommandLine({c.word});
        // The reverse check: every option the parser takes for the command, except --version, must
        // be named in the help table.
        for (const std::string& o : cli::OptionsFor(parsed.options.command))
            if (o != "--version") {
                EXPECT_TRUE(named.count(o)) << o << " is taken but not in the help";
            }
    }
    const std::string script = std::string(PQ_BINARY_DIR) + "/help/completions/pq604znd-cli";
    QProcess bash;
    // Two completions are asked for: "im" as a command, and "--sec" after print with --lang zh
    // before it.
    bash.start(QStringLiteral("bash"),
               {"-c", QString::fromStdString("source " + script +
                                             "; COMP_WORDS=(pq604znd-cli im); COMP_CWORD=1; _pq604znd_cli; echo \"${COMPREPLY[*]}\";"
                                             " COMP_WORDS=(pq604znd-cli --lang zh print --sec); COMP_CWORD=4; _pq604znd_cli; echo \"${COMPREPLY[*]}\"")});
    ASSERT_TRUE(bash.waitForFinished(20000));
    // Each echo prints one line.
    EXPECT_EQ(bash.readAllStandardOutput().toStdString(), "import-csv\n--sections\n");
}

// The sort keys the help names and the shell completes are the ones the parser takes.
TEST(CliConventions, TheHelpNamesEverySortKey) {
    const help::OptionHelp* sort = nullptr;
    for (const auto& c : help::CommandHelps())
        for (const auto& o : c.options)
            if (std::string(c.word) == "channels" && std::string(o.name) == "--sort") sort = &o;
    ASSERT_NE(sort, nullptr);
    std::set<std::string> words;
    for (const SortKeyInfo& k : SortKeys()) {
        words.insert(k.word);
        for (std::int16_t language : {1, 2})
            EXPECT_NE(std::string(sort->text.In(language)).find(k.word), std::string::npos) << k.word << " " << language;
    }
    std::set<std::string> completed;
    for (const QString& w : QString::fromLatin1(sort->completion).split(QLatin1Char(' '))) completed.insert(w.toStdString());
    // The completion words are exactly the sort keys, no more and no fewer.
    EXPECT_EQ(completed, words);
}

}  // namespace
}  // namespace pq
