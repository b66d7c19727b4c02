// The command-line tool, run as its users run it: a process of its own, talking to the virtual
// radio inside that process (--virtual) or across a pseudo-terminal served from here.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "codec/chains.h"
#include "lang/codepage.h"
#include "lang/language_text.h"
#include "lang/text_keys.h"
#include "link/pty_radio_server.h"
#include "link/qt/virtual_radio_port.h"
#include "model/stored_text.h"
#include "base/atomic_file.h"
#include "storage/config_file.h"
#include "storage/document.h"
#include "storage/file_menu.h"
#include "storage/new_config.h"
#include "support/fake_prompt.h"
#include "support/random_config.h"
#include "support/test_paths.h"
#include "ui/text/channel_csv.h"

namespace pq {
namespace {

namespace fs = std::filesystem;

struct CliResult {
    int exit = -1;
    std::string out, err;
};

// Runs the tool with a neutral locale unless `lang` names another, in `workDir` when given,
// with a limit on the size of the files it writes when `fileSizeLimit` is given.
CliResult RunCli(const QStringList& args, const QString& lang = QStringLiteral("C.UTF-8"), const QString& workDir = {},
                 rlim_t fileSizeLimit = 0) {
    QProcess p;
    if (!workDir.isEmpty()) p.setWorkingDirectory(workDir);
    if (fileSizeLimit) {
        p.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.insert(QStringLiteral("LANG"), lang);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PQ_BINARY_DIR "/pq604znd-cli"), args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

Bytes FileBytes(const fs::path& p) { return ReadWholeFile(p).value_or(Bytes{}); }

// The factory block of an image or memory file.
Bytes FirstSixteen(const fs::path& p) {
    const Bytes b = FileBytes(p);
    return b.size() < 16 ? b : Bytes(b.begin(), b.begin() + 16);
}

std::set<std::string> Listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

std::size_t Count(const std::string& haystack, const std::string& needle) {
    std::size_t n = 0;
    for (auto at = haystack.find(needle); !needle.empty() && at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
    return n;
}

std::string LanguageFileText(int key, std::int16_t languageId) {
    return ReadLanguageText(test::DataDir() / AppPaths::Relative(LanguageFileFor(languageId)), txt::kOtherSection,
                            std::to_string(key), LanguageFileCodePage(languageId));
}

// The configuration as a data file pair, and its test-data file when `testData` is given.
fs::path SaveFixture(const fs::path& file, const Configuration& c, const TestDataBlock* testData = nullptr) {
    ConfigDocument doc;
    doc.Working = c;
    doc.FileName = file.string();
    AppSettings s;
    s.BandIndex = c.Record.BandIndex;
    s.TestDataMode = testData != nullptr;
    if (testData) doc.Working.TestData = *testData;
    EXPECT_TRUE(SaveConfig(doc, s));
    return file;
}

RadioImage Encoded(const Configuration& c) {
    RadioImage img;
    img.Reset();
    EXPECT_TRUE(EncodeAll(c, img, kCodePageWestern));
    return img;
}

// First address a write sends (0x0100 on) where the bytes differ from the image; 0 when none.
std::size_t FirstWrittenDifference(const Bytes& bytes, const RadioImage& img) {
    if (bytes.size() != RadioImage::kSize) return RadioImage::kSize;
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
    TestRadio(Link link, const fs::path& dir) : link_(link), memoryFile_(dir / "radio.bin") { DemoRadio::Seed(radio); }
    ~TestRadio() { Stop(); }

    bool Start() {
        if (link_ == Link::InProcess) return WriteFileAtomically(memoryFile_, radio.memory);
        if (!server_.Open()) return false;
        serving_ = std::thread([this] { server_.Serve(stop_); });
        return true;
    }
    void Stop() {
        stop_ = true;
        if (serving_.joinable()) serving_.join();
    }

    QStringList Args() const {
        if (link_ == Link::Pty) return {QStringLiteral("--port"), QString::fromStdString(server_.DevicePath())};
        QStringList a = {QStringLiteral("--virtual"), Q(memoryFile_)};
        auto add = [&a](const char* name, int v) {
            if (v) a << QString::fromLatin1(name) << QString::number(v);
        };
        add("--features", radio.identity.features);
        add("--status", radio.identity.status);
        add("--ack-without-store", radio.faults.ackWithoutStore);
        add("--silent-after", radio.faults.silentAfterBlocks);
        add("--mute-every", radio.faults.muteEvery);
        return a;
    }

    VirtualRadio radio;

private:
    Link link_;
    fs::path memoryFile_;
    PtyRadioServer server_{radio};
    std::atomic<bool> stop_{false};
    std::thread serving_;
};

class CliRadio : public ::testing::TestWithParam<Link> {
protected:
    void SetUp() override {
        dir = test::TempDir(std::string("cli-") + (GetParam() == Link::Pty ? "pty-" : "virtual-") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        radio = std::make_unique<TestRadio>(GetParam(), dir);
    }
    CliResult Run(QStringList args) {
        EXPECT_TRUE(started || (started = radio->Start()));
        return RunCli(args << radio->Args());
    }

    fs::path dir;
    std::unique_ptr<TestRadio> radio;
    bool started = false;
};

TEST_P(CliRadio, WriteVerifyReadThenDecodeAndEncodeOffline) {
    std::mt19937 rng(7001);
    const Configuration cfg = test::RandomConfiguration(rng);
    const fs::path in = SaveFixture(dir / "cfg.dat", cfg);
    const RadioImage want = Encoded(cfg);

    CliResult r = Run({"write", "--verify", Q(in)});
    ASSERT_EQ(r.exit, 0) << r.err;
    // The write is said to be complete once the verify has passed.
    const auto verified = r.err.find("Verified");
    EXPECT_NE(verified, std::string::npos) << r.err;
    EXPECT_EQ(Count(r.err, LanguageFileText(2005, 1)), 1u) << r.err;
    EXPECT_GT(r.err.find(LanguageFileText(2005, 1)), verified) << r.err;
    EXPECT_EQ(r.err.find('\r'), std::string::npos) << "a progress bar on a pipe";

    r = Run({"read", Q(dir / "out.dat"), "--image", Q(dir / "img.bin")});
    ASSERT_EQ(r.exit, 0) << r.err;
    const Bytes image = FileBytes(dir / "img.bin");
    EXPECT_EQ(FirstWrittenDifference(image, want), 0u);
    // What the read saved goes to the radio as the same bytes.
    ConfigDocument back;
    AppSettings settings;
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
    radio->radio.memory.fill(0);
    // Block 497 of the write is 0x2000, channel 1's frequencies: never all zero.
    radio->radio.faults.ackWithoutStore = 497;

    const CliResult r = Run({"write", "--verify", Q(in)});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("first at 0x2000"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(LanguageFileText(2005, 1)), std::string::npos) << r.err;
}

// The radio stops answering one request in the write and one in the verify read; each
// transfer has its own retry.
TEST_P(CliRadio, WriteAndVerifyEachHaveTheirOwnRetries) {
    std::mt19937 rng(7006);
    const fs::path in = SaveFixture(dir / "cfg.dat", test::RandomConfiguration(rng));
    radio->radio.faults.muteEvery = 700;

    const CliResult r = Run({"write", "--verify", "--retries", "1", Q(in)});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(Count(r.err, "Retrying"), 2u) << r.err;
    EXPECT_NE(r.err.find("Verified"), std::string::npos) << r.err;
}

TEST_P(CliRadio, IdentifyReportsIdentificationAndIdentityRecord) {
    radio->radio.identity.features = 0xA0;  // 5-Tone and DTMF
    radio->radio.identity.status = 0x02;    // stunned
    const std::string serial = "SN-TEST-0042";
    std::fill_n(radio->radio.memory.begin() + 0x20, 16, ' ');
    std::copy(serial.begin(), serial.end(), radio->radio.memory.begin() + 0x20);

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

    r = Run({"identify"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find("Stunned: yes"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("SerialNumber: \"" + serial + "\""), std::string::npos) << r.out;
}

TEST_P(CliRadio, AFailedReadAsksAsOftenAsAllowedAndLeavesNoFile) {
    radio->radio.faults.silentAfterBlocks = 20;
    ASSERT_TRUE(started = radio->Start());
    const auto before = Listing(dir);

    const CliResult r = Run({"read", "--retries", "1", Q(dir / "out.dat"), "--image", Q(dir / "img.bin")});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(Count(r.err, LanguageFileText(txt::kRadioNoAnswer, 1)), 2u) << r.err;
    EXPECT_EQ(Count(r.err, "Retrying"), 1u) << r.err;
    EXPECT_NE(r.err.find(LanguageFileText(txt::kReadFailed, 1)), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(LanguageFileText(txt::kReadCompleted, 1)), std::string::npos) << r.err;
    EXPECT_EQ(Listing(dir), before);
}

INSTANTIATE_TEST_SUITE_P(Links, CliRadio, ::testing::Values(Link::InProcess, Link::Pty),
                         [](const auto& info) { return info.param == Link::Pty ? "Pty" : "InProcess"; });

// A port with a folder in its name is that path from the working folder; a bare name is one of
// the system's ports.
TEST(CliPort, APathWithAFolderIsTakenAsGiven) {
    const fs::path dir = test::TempDir("cli-port-path");
    TestRadio radio(Link::Pty, dir);
    ASSERT_TRUE(radio.Start());
    fs::create_directories(dir / "ports");
    fs::create_symlink(radio.Args()[1].toStdString(), dir / "ports" / "radio");
    CliResult r = RunCli({"identify", "--port", "ports/radio"}, QStringLiteral("C.UTF-8"), Q(dir));
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find("WD-357"), std::string::npos) << r.out;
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
    std::copy(radioBytes.begin(), radioBytes.end(), radio.radio.memory.begin());
    ASSERT_TRUE(radio.Start());
    TestDataBlock ours{};
    for (std::size_t i = 0; i < ours.size(); ++i) ours[i] = static_cast<std::uint8_t>(i);
    std::mt19937 rng(7003);
    const fs::path in = SaveFixture(dir / "cfg.dat", test::RandomConfiguration(rng), &ours);

    // Without its test-data file a factory write sends nothing.
    const fs::path bare = SaveFixture(dir / "bare.dat", test::RandomConfiguration(rng));
    CliResult r = RunCli(QStringList{"write", "--factory", Q(bare)} << radio.Args());
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("bare.ted"), std::string::npos) << r.err;
    EXPECT_EQ(FirstSixteen(dir / "radio.bin"), Bytes(radioBytes.begin(), radioBytes.end()));

    r = RunCli(QStringList{"write", "--factory", "--verify", Q(in)} << radio.Args());
    ASSERT_EQ(r.exit, 0) << r.err;
    // The radio keeps its own bytes 0, 1, 14 and 15.
    const Bytes want = {0x11, 0x22, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0xEE, 0xFF};
    EXPECT_EQ(FirstSixteen(dir / "radio.bin"), want);

    r = RunCli(QStringList{"read", "--factory", Q(dir / "out.dat"), "--image", Q(dir / "img.bin")} << radio.Args());
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(FileBytes(dir / "out.ted"), want);
    EXPECT_EQ(FirstSixteen(dir / "img.bin"), want);

    // Without the mode neither the file nor the bytes are there.
    r = RunCli(QStringList{"read", Q(dir / "plain.dat"), "--image", Q(dir / "plain.bin")} << radio.Args());
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_FALSE(fs::exists(dir / "plain.ted"));
    EXPECT_EQ(FirstSixteen(dir / "plain.bin"), Bytes(16, 0));
}

TEST(CliVirtualRadio, ServesOnAPseudoTerminalAndKeepsItsMemory) {
    const fs::path dir = test::TempDir("cli-serve");
    std::mt19937 rng(7004);
    const Configuration cfg = test::RandomConfiguration(rng);
    const fs::path in = SaveFixture(dir / "cfg.dat", cfg);

    QProcess server;
    server.start(QStringLiteral(PQ_BINARY_DIR "/pq604znd-cli"),
                 {"virtual-radio", "--pty", "--memory", Q(dir / "radio.bin")});
    ASSERT_TRUE(server.waitForReadyRead(10000));
    const QString device = QString::fromUtf8(server.readLine()).trimmed();
    ASSERT_TRUE(device.startsWith("/dev/")) << device.toStdString();

    CliResult r = RunCli({"identify", "--port", device});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find("WD-357"), std::string::npos);
    r = RunCli({"write", "--port", device, Q(in)});
    EXPECT_EQ(r.exit, 0) << r.err;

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
    c.Channels.Count = 0;
    ChannelRecord a = BlankChannel(2);
    a.InUse = 1;
    a.RxFreq.Assign("014500000");
    a.OffsetFreq.Assign("000060000");
    a.ShiftDir = 1;
    a.Name = StoredText<7>("R\xE9PEAT");  // an accented letter in code page 1252
    a.ToneAType = 2;
    a.ToneADcs = 19;
    a.ToneAInvert = 1;
    a.ToneBType = 1;
    a.ToneBCtcss = 20;
    a.SignalType = 1;
    a.DtmfCodeNo = 0;
    AppendChannel(c.Channels, a);
    ChannelRecord b = BlankChannel(7);
    b.InUse = 1;
    b.RxFreq.Assign("015550000");
    b.StepIndex = 3;
    b.Bandwidth = 1;
    b.SignalType = 2;
    b.TwoToneNo = 5;
    AppendChannel(c.Channels, b);
    AppSettings s;
    AppendChannel(c.Channels, DefaultVfoChannel(s));
    return c;
}

TEST(CliShow, JsonCarriesEveryFieldOfEveryRecord) {
    const fs::path dir = test::TempDir("cli-json");
    const Configuration c = GridFixture();
    const fs::path in = SaveFixture(dir / "cfg.dat", c);
    const CliResult r = RunCli({"show", "--json", Q(in)});
    ASSERT_EQ(r.exit, 0) << r.err;
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();

    EXPECT_EQ(o["BandIndex"].toInt(), 1);
    const QJsonArray channels = o["Channels"].toArray();
    ASSERT_EQ(channels.size(), 3);
    const QJsonObject ch = channels[0].toObject();
    EXPECT_EQ(ch.size(), 43);  // every field of the channel record
    EXPECT_EQ(ch["ChannelNo"].toInt(), 2);
    EXPECT_EQ(ch["RxFreq"].toString(), "014500000");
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
    EXPECT_FALSE(o.contains("TestData"));
}

TEST(CliShow, TextShowsTheChannelGridThenTheRecords) {
    const fs::path dir = test::TempDir("cli-show");
    const fs::path in = SaveFixture(dir / "cfg.dat", GridFixture());
    const CliResult r = RunCli({"show", Q(in)});
    ASSERT_EQ(r.exit, 0) << r.err;
    auto line = [&r](const std::string& start) {
        const auto at = r.out.find("\n" + start);
        return at == std::string::npos ? std::string() : r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
    };
    auto words = [](const std::string& s) {
        std::vector<std::string> w;
        std::istringstream in(s);
        for (std::string x; in >> x;) w.push_back(x);
        return w;
    };
    const std::string off = LanguageFileText(txt::kNoToneOrSignalling, 1);
    EXPECT_EQ(words(line("2 ")), (std::vector<std::string>{"2", "145.00000", "144.40000", "RéPEAT", "5KHz", "25K",
                                                            "D023I", "127.3", "DTMF", "M1"}));
    EXPECT_EQ(words(line("7 ")), (std::vector<std::string>{"7", "155.50000", "155.50000", "12.5KHz", "12.5K", off, off,
                                                            "2tone", "5"}));
    EXPECT_FALSE(line("VFO ").empty());
    EXPECT_NE(r.out.find("\nDtmf:\n"), std::string::npos);
    EXPECT_NE(r.out.find("\nCommBook:\n"), std::string::npos);
}

// The printed report as PDF without a display: the sections asked for, in the language asked
// for; a PDF that cannot be written fails.
TEST(CliPrint, WritesTheReportAsPdf) {
    const fs::path dir = test::TempDir("cli-print");
    const fs::path in = SaveFixture(dir / "cfg.dat", GridFixture());
    const CliResult r = RunCli({"print", Q(in), "--pdf", Q(dir / "out.pdf"), "--sections", "channels,book", "--lang", "zh"});
    ASSERT_EQ(r.exit, 0) << r.err;
    QProcess text;
    text.start("pdftotext", {"-layout", Q(dir / "out.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const std::string pages = text.readAllStandardOutput().toStdString();
    EXPECT_EQ(Count(pages, "\f"), 2u);  // a channel page and a book page
    EXPECT_EQ(Count(pages, LanguageFileText(txt::kReportChannelTitle, 2)), 1u);
    EXPECT_EQ(Count(pages, "通信簿"), 1u);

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
        EXPECT_EQ(s.BandIndex, band);
    }
}

// What the tool decodes from a radio's memory it can encode again, and the result decodes the
// same: memory erased from 0x0100 on, all zeros, only the 5-Tone regions erased; and for
// random memory at least the encode succeeds.
TEST(CliEncode, WhatDecodesEncodesAndDecodesTheSame) {
    const fs::path dir = test::TempDir("cli-erased");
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
        if (name.rfind("random", 0) == 0) continue;
        r = RunCli({"decode", Q(dir / (name + "-2.bin")), Q(dir / (name + "-2.dat"))});
        ASSERT_EQ(r.exit, 0) << r.err;
        r = RunCli({"diff", Q(dir / (name + ".dat")), Q(dir / (name + "-2.dat"))});
        EXPECT_EQ(r.exit, 0) << r.out;
    }
}

// A file that cannot go to a radio names the record, entry, field, value and limit.
TEST(CliEncode, AFileThatCannotBeEncodedSaysWhatFailed) {
    const fs::path dir = test::TempDir("cli-encode-fails");
    Configuration c = GridFixture();
    c.Record.FiveTone.CodeList[12].CodeLength = 255;
    const fs::path in = SaveFixture(dir / "in.dat", c);
    for (const auto& [options, message] :
         {std::pair{QStringList{}, std::string("5-Tone code 12, CodeLength: 255 digits, at most 40")},
          std::pair{QStringList{"--lang", "zh"}, std::string("5Tone 编码 12，CodeLength：255 位，最多 40 位")}}) {
        const CliResult r = RunCli(QStringList{"encode", Q(in), Q(dir / "out.bin")} << options);
        EXPECT_EQ(r.exit, 1);
        EXPECT_EQ(r.err, "SetCommDataBy5ToneError\n" + message + "\n");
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
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(QStringLiteral(PQ_BINARY_DIR "/pq604znd-cli"), args);
        ASSERT_TRUE(p.waitForFinished(60000));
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
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_NE(r.err.find("img.bin: File too large"), std::string::npos) << r.err;
    EXPECT_EQ(Listing(dir), before);

    // The virtual radio cannot keep what was written to it: the write fails, its file stays.
    r = RunCli({"write", "--virtual", Q(dir / "m.bin"), Q(in)}, QStringLiteral("C.UTF-8"), {}, kLimit);
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_NE(r.err.find("m.bin: File too large"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(LanguageFileText(2005, 1)), std::string::npos) << r.err;
    EXPECT_EQ(FileBytes(dir / "m.bin"), memory);
    EXPECT_EQ(Listing(dir), before);

    for (const char* name : {".out.dat.tmp123", ".out.fre.tmp9", ".other.dat.tmp1", "out.dat.tmp5", ".out.dat.tmpx"})
        test::WriteFile(dir / name, "left behind");
    r = RunCli({"read", "--virtual", Q(dir / "m.bin"), Q(dir / "out.dat")});
    ASSERT_EQ(r.exit, 0) << r.err;
    auto expected = before;
    expected.insert({"out.dat", "out.fre", ".other.dat.tmp1", "out.dat.tmp5", ".out.dat.tmpx"});
    EXPECT_EQ(Listing(dir), expected);
}

// Input files must be regular files: a pipe would block and a device read without end.
TEST(CliFiles, OnlyRegularFilesAreRead) {
    const fs::path dir = test::TempDir("cli-regular");
    const fs::path in = SaveFixture(dir / "in.dat", GridFixture());
    ASSERT_EQ(::mkfifo((dir / "pipe.dat").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir / "pipe.bin").c_str(), 0600), 0);
    fs::copy_file(dir / "in.fre", dir / "pipe.fre");
    fs::create_symlink("/dev/zero", dir / "zero.dat");
    fs::create_symlink("/dev/zero", dir / "zero.fre");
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
        {{"write", "--virtual", Q(dir / "pipe.bin"), Q(in)}, "pipe.bin exists but is not a radio memory file"},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exit, 1) << c.args.join(' ').toStdString();
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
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
        ApplyBand(settings, band);
        Document doc(settings);
        test::FakePrompt prompt;
        prompt.answers = {Answer::Ok};  // "All data will be reset."
        prompt.files = {(dir / ("window" + std::to_string(band))).string()};
        const FileMenuEnv env{doc, settings, prompt, {}, fs::path(PQ_BINARY_DIR) / "Init"};
        ASSERT_TRUE(FileNew(env));
        ASSERT_TRUE(FileSaveAs(env));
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
    for (unsigned seed = 1; UsedPlaces(a.Channels) < 150; ++seed) {  // a large one
        std::mt19937 rng(seed);
        a = test::RandomConfiguration(rng);
    }
    Configuration b = a;
    std::reverse(b.Channels.Records.begin(), b.Channels.Records.begin() + UsedPlaces(b.Channels));
    const fs::path fa = SaveFixture(dir / "a.dat", a), fb = SaveFixture(dir / "b.dat", b);
    CliResult r = RunCli({"diff", Q(fa), Q(fb)});
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");

    const int at = UsedPlaces(b.Channels) / 2;
    const std::string no = std::to_string(b.Channels.Records[at].ChannelNo);
    b.Channels.Records[at].Name.Assign("CHANGED");
    SaveFixture(fb, b);
    r = RunCli({"diff", Q(fa), Q(fb)});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_EQ(r.out.rfind("Channels/" + no + "/Name: ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("-> \"CHANGED\""), std::string::npos) << r.out;

    r = RunCli({"diff", "--json", Q(fa), Q(fb)});
    EXPECT_EQ(r.exit, 1);
    const QJsonArray changes = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).array();
    ASSERT_EQ(changes.size(), 1) << r.out;
    EXPECT_EQ(changes[0].toObject()["field"].toString().toStdString(), "Channels/" + no + "/Name");
    EXPECT_EQ(changes[0].toObject()["b"].toString(), "CHANGED");
}

// export-csv writes what the window's export writes; import-csv puts the file's channels
// into a base configuration: every channel as it was exported, the rest of the base kept.
TEST(CliCsv, ExportThenImportIntoABaseGivesTheChannelsBack) {
    const fs::path dir = test::TempDir("cli-csv");
    std::mt19937 rng(7);
    Configuration a = test::RandomConfiguration(rng);
    for (int i = 0; i < UsedPlaces(a.Channels); ++i) a.Channels.Records[i] = test::StorableChannel(a.Channels.Records[i]);
    Configuration base = test::RandomConfiguration(rng);
    base.Channels = {};
    SaveFixture(dir / "a.dat", a);
    SaveFixture(dir / "base.dat", base);

    CliResult r = RunCli({"export-csv", Q(dir / "a.dat"), Q(dir / "a.csv")});
    ASSERT_EQ(r.exit, 0) << r.err;
    AppSettings s;
    ConfigDocument exported, kept;
    ASSERT_TRUE(OpenConfig((dir / "a.dat").string(), exported, s));
    ASSERT_TRUE(OpenConfig((dir / "base.dat").string(), kept, s));
    const Bytes csv = FileBytes(dir / "a.csv");
    EXPECT_EQ(std::string(csv.begin(), csv.end()), ChannelsToCsv(exported.Working.Channels, s));

    r = RunCli({"import-csv", Q(dir / "a.csv"), "--into", Q(dir / "base.dat"), Q(dir / "out.dat")});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.err, "");
    ConfigDocument out;
    ASSERT_TRUE(OpenConfig((dir / "out.dat").string(), out, s));
    const ChannelTable& got = out.Working.Channels;
    const ChannelTable& want = exported.Working.Channels;
    ASSERT_EQ(got.Count, want.Count);
    EXPECT_TRUE(std::equal(want.Records.begin(), want.Records.begin() + want.Count, got.Records.begin()));
    EXPECT_EQ(out.Working.Record.Book, kept.Working.Record.Book);
    EXPECT_EQ(out.Working.Record.Fm, kept.Working.Record.Fm);
}

// A file with a refused cell is not imported: the message names each by row and column,
// and no output appears.
TEST(CliCsv, ARefusedFileIsNamedByRowAndColumnAndNothingIsWritten) {
    const fs::path dir = test::TempDir("cli-csv-bad");
    SaveFixture(dir / "base.dat", Configuration{});
    {
        const std::string text = "\xEF\xBB\xBFLocation;Frequency;Mode\r\n1;145.0;FM\r\n2;145.0;AM\r\n3;14x;NFM\r\n";
        ASSERT_TRUE(WriteFileAtomically(dir / "bad.csv", Bytes(text.begin(), text.end())));
    }
    const CliResult r = RunCli({"import-csv", Q(dir / "bad.csv"), "--into", Q(dir / "base.dat"), Q(dir / "out.dat")});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("Row 3, column 3 (Mode): \"AM\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Row 4, column 2 (Frequency): \"14x\""), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "out.dat"));
    EXPECT_FALSE(fs::exists(dir / "out.fre"));
}

TEST(CliArguments, UsageErrorsExitTwoAndSayWhy) {
    const std::vector<QStringList> cases = {
        {},
        {"frobnicate"},
        {"read"},
        {"read", "radio.txt", "--virtual", "m.bin"},
        {"read", "--verify", "--virtual", "m.bin", "x.dat"},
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
    };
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
    ASSERT_EQ(RunCli({"encode", Q(in), Q(dir / "img.bin")}).exit, 0);
    ASSERT_TRUE(WriteFileAtomically(dir / "m.bin", FileBytes(dir / "img.bin")));
    fs::create_symlink(dir / "in.fre", dir / "link.bin");
    auto snapshot = [&dir] {
        std::map<std::string, Bytes> files;
        for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = FileBytes(e.path());
        return files;
    };
    const auto before = snapshot();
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
        EXPECT_EQ(r.exit, 2) << args.join(' ').toStdString();
        EXPECT_NE(r.err.find("same file"), std::string::npos) << r.err;
        EXPECT_EQ(snapshot(), before) << args.join(' ').toStdString();
    }
}

TEST(CliArguments, EveryCommandHasItsHelp) {
    for (const char* command : {"read", "write", "identify", "show", "decode", "encode", "virtual-radio", "new", "diff",
                                "print", "export-csv", "import-csv"}) {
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
    const std::vector<Case> cases = {
        {{}, "C.UTF-8", 1},
        {{"--lang", "zh"}, "C.UTF-8", 2},
        {{}, "zh_CN.UTF-8", 2},
        {{"--lang=en"}, "zh_CN.UTF-8", 1},
    };
    const fs::path dir = test::TempDir("cli-lang");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.toStdString() + " " + c.options.join(' ').toStdString());
        const CliResult r = RunCli(QStringList{"read", "--port", Q(dir / "no-such-port"), Q(dir / "out.dat")} << c.options,
                                   c.locale);
        EXPECT_EQ(r.exit, 1);
        // The port's text, and which device would not open.
        EXPECT_EQ(r.err.rfind(LanguageFileText(txt::kPortCannotOpen, c.language) + "\n\n" + (dir / "no-such-port").string() + " ", 0), 0u)
            << r.err;
        EXPECT_TRUE(Listing(dir).empty());
    }
}

}  // namespace
}  // namespace pq
