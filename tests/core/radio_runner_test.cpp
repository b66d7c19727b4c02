// Radio commands of several sessions: the checked read, the write of the changes only with
// its read first and its check after, and what they say when something goes wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "base/app_paths.h"
#include "codec/chains.h"
#include "codec/image_places.h"
#include "lang/codepage.h"
#include "lang/language_text.h"
#include "lang/text_keys.h"
#include "support/link_harness.h"
#include "support/random_config.h"
#include "support/test_paths.h"

namespace pq {
namespace {

using test::RunnerHarness;

constexpr int kReadBlocks = kReadTransfer.Blocks();
constexpr int kWriteBlocks = kWriteTransfer.Blocks();

bool Contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// Encoders that put exactly `image` (from 0x0010 on) into the image a write sends.
std::vector<EncodeStep> ImageEncoders(const RadioImage& image) {
    return {{"SetCommDataByImage", [image](RadioImage& img) {
                 std::copy(image.bytes.begin() + 0x10, image.bytes.end(), img.bytes.begin() + 0x10);
                 return EncodeResult();
             }}};
}

// ---- the checked read ----

// One read reply loses a byte and repeats another of the same value: the radio's checksum
// passes it. A plain read stores the shifted bytes; a checked read reads that block again
// until two reads agree, and ends with the radio's bytes.
TEST(CheckedRead, AShiftedReplyIsCaughtAndTheReadEndsRight) {
    for (bool checked : {false, true}) {
        SCOPED_TRACE(checked ? "checked" : "plain");
        RunnerHarness h({}, {.shiftReply = 300});
        h.FillRadioMemory(31);
        ASSERT_TRUE(h.runner.Read({}, checked));
        ASSERT_TRUE(h.Run());
        ASSERT_TRUE(h.outcome && h.outcome->ok);
        EXPECT_EQ(h.radio.stats.shiftedReplies, 1);
        EXPECT_EQ(h.ImageMatchesRadio(), checked);
        if (checked) {
            // Two whole reads, then the block they disagree on once more.
            EXPECT_EQ(h.CountRequests('R'), 2 * kReadBlocks + 1);
            ASSERT_EQ(h.progress.passes.size(), 3u);
            EXPECT_EQ(h.progress.passes[2].kind, PassKind::ReadAgain);
            EXPECT_EQ(h.progress.passes[2].blocks, 1);
        }
        EXPECT_EQ(h.readCompleted, 1);
        EXPECT_EQ(h.Asked().back(), "T2004");
    }
}

// A block that reads differently every time is never taken: the read fails naming it, and
// nothing is decoded.
TEST(CheckedRead, ABlockThatNeverReadsTheSameTwiceFailsWithItsAddress) {
    RunnerHarness h;
    h.text = test::ShippedText(1);
    h.FillRadioMemory(32);
    h.progress.onPass = [&h](const TransferPass&) { ++h.radio.memory[0x2345]; };
    bool decoded = false;
    ASSERT_TRUE(h.runner.Read({{"decoder", [&decoded](const RadioImage&) { decoded = true; }}}, true));
    ASSERT_TRUE(h.Run());
    ASSERT_TRUE(h.outcome);
    EXPECT_FALSE(h.outcome->ok);
    EXPECT_FALSE(decoded);
    EXPECT_EQ(h.readCompleted, 0);
    const std::string said = h.Asked().back();
    EXPECT_NE(said.find("0x2340"), std::string::npos) << said;
    EXPECT_NE(said.find(std::to_string(2 + RadioRunner::kRereads)), std::string::npos) << said;
    EXPECT_EQ(h.prompt.asked.back().icon, Icon::Warning);
}

// In factory mode the tuning block is checked like any other.
TEST(CheckedRead, TheTuningBlockIsCheckedToo) {
    RunnerHarness h({}, {.shiftReply = 1});   // the first block read reply: the tuning block
    h.settings.TestDataMode = true;
    h.FillRadioMemory(33);
    for (std::size_t i = 0; i < 16; ++i) h.radio.memory[i] = std::uint8_t(i % 3);
    ASSERT_TRUE(h.runner.Read({}, true));
    ASSERT_TRUE(h.Run());
    ASSERT_TRUE(h.outcome && h.outcome->ok);
    EXPECT_EQ(h.radio.stats.shiftedReplies, 1);
    EXPECT_TRUE(std::equal(h.factory.Bytes.begin(), h.factory.Bytes.end(), h.radio.memory.begin()));
    EXPECT_TRUE(h.ImageMatchesRadio());
}

// A checked read whose second read fails keeps the band, as it keeps the records.
TEST(CheckedRead, AFailedSecondReadLeavesTheBand) {
    RadioIdentity band0;
    band0.bandCode = 0;
    RunnerHarness h(band0);
    h.settings.BandIndex = 1;
    h.progress.onPass = [&h](const TransferPass& p) {
        if (p.kind == PassKind::ReadAgain) h.radio.PullCable();
    };
    ASSERT_TRUE(h.runner.Read({}, true));
    ASSERT_TRUE(h.Run());
    EXPECT_FALSE(h.outcome->ok);
    EXPECT_EQ(h.settings.BandIndex, 1);
    EXPECT_EQ(h.settings.BandName, "136 - 174 MHz");
    EXPECT_EQ(h.Asked().back(), "T2006");
}

// Many checked reads over a line that loses and doubles bytes, with a shifted reply now and
// then, and a user who answers Retry: a read that says it succeeded holds the radio's bytes.
TEST(CheckedRead, SoakOfFaultyLinesHasNoWrongSuccess) {
    std::mt19937 rng(20260522);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int kReads = 120;
    int ok = 0, failed = 0, wrong = 0, shifted = 0;
    std::uint64_t dropped = 0, doubled = 0;
    for (int i = 0; i < kReads; ++i) {
        RadioFaults f;
        f.shiftReply = pick(0, 1) ? pick(1, 2 * kReadBlocks) : 0;
        RunnerHarness h({}, f);
        LineFaults line;
        line.seed = static_cast<unsigned>(5000 + i);
        line.dropRate = pick(0, 4) * 1e-5;
        line.duplicateRate = pick(0, 4) * 1e-5;
        h.line.SetFaults(line);
        h.FillRadioMemory(6000 + i);
        h.prompt.onAsk = [&h](const std::string& text) {
            if (text == "T2003") h.prompt.answers.push_back(Answer::Retry);
        };
        ASSERT_TRUE(h.runner.Read({}, true));
        ASSERT_TRUE(h.Run()) << "read " << i << " stalled";
        ASSERT_TRUE(h.outcome);
        if (h.outcome->ok) {
            ++ok;
            if (!h.ImageMatchesRadio()) ++wrong;
        } else {
            ++failed;
        }
        shifted += h.radio.stats.shiftedReplies;
        dropped += h.line.bytesDropped;
        doubled += h.line.bytesDuplicated;
    }
    std::printf("checked reads: %d, succeeded %d, failed %d, wrong successes %d; shifted replies %d, "
                "bytes lost %llu, doubled %llu\n",
                kReads, ok, failed, wrong, shifted, static_cast<unsigned long long>(dropped),
                static_cast<unsigned long long>(doubled));
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(shifted, kReads / 4);
    EXPECT_GT(dropped + doubled, 0u);
    EXPECT_GT(ok, kReads * 3 / 4);
}

// ---- writing the changes only ----

struct ChangesCase {
    const char* what;
    int blocks;   // write blocks that differ
};

// What a write of the changes leaves in the radio is what a full write leaves, while only the
// blocks that differ go out and only they are read back.
TEST(ChangesOnly, WritesOnlyWhatDiffersAndLeavesWhatAFullWriteLeaves) {
    std::mt19937 rng(8101);
    const Configuration base = test::RandomConfiguration(rng);
    RadioImage radioHolds;
    radioHolds.Reset();
    ASSERT_TRUE(EncodeAll(base, radioHolds, kCodePageWestern));
    for (const ChangesCase c : {ChangesCase{"nothing", 0}, {"one block", 1}, {"five blocks", 5}, {"every block", kWriteBlocks}}) {
        SCOPED_TRACE(c.what);
        // The blocks to change: spread over the memory, each changed in one byte.
        RadioImage target = radioHolds;
        std::vector<int> changed;
        for (int i = 0; i < c.blocks; ++i) {
            const int block = c.blocks == kWriteBlocks ? i : (i * 197 + 3) % kWriteBlocks;
            const std::size_t at = kWriteTransfer.firstBlock + block * kBlockLength + (i % kBlockLength);
            target[at] ^= 0x5A;
            changed.push_back(kWriteTransfer.firstBlock + block * kBlockLength);
        }
        std::sort(changed.begin(), changed.end());

        RunnerHarness full, changes;
        for (RunnerHarness* h : {&full, &changes}) {
            h->FillRadioMemory(81);
            std::copy(radioHolds.bytes.begin() + 0x100, radioHolds.bytes.end(), h->radio.memory.begin() + 0x100);
        }
        ASSERT_TRUE(full.runner.Write(ImageEncoders(target), {.verify = true}));
        ASSERT_TRUE(full.Run());
        ASSERT_TRUE(changes.runner.Write(ImageEncoders(target), {.backup = true, .changesOnly = true, .verify = true}));
        ASSERT_TRUE(changes.Run());
        ASSERT_TRUE(full.outcome && full.outcome->ok);
        ASSERT_TRUE(changes.outcome && changes.outcome->ok);
        EXPECT_EQ(changes.radio.memory, full.radio.memory);

        EXPECT_EQ(changes.BlockAddresses('W'), changed);
        EXPECT_EQ(changes.outcome->blocksMoved, c.blocks);
        EXPECT_EQ(changes.outcome->nothingToWrite, c.blocks == 0);
        ASSERT_EQ(changes.backups.size(), 1u);
        EXPECT_TRUE(std::equal(changes.backups[0].first.bytes.begin() + 0x10, changes.backups[0].first.bytes.end(),
                               full.radio.memory.begin() + 0x10) == (c.blocks == 0));
        // The backup read, then the check of exactly the blocks written.
        const auto reads = changes.BlockAddresses('R');
        ASSERT_EQ(reads.size(), kReadBlocks + (c.blocks ? changed.size() : 0));
        EXPECT_EQ(std::vector<int>(reads.begin() + kReadBlocks, reads.end()), c.blocks ? changed : std::vector<int>{});
        const std::vector<std::string> said = changes.Asked();
        EXPECT_EQ(said.back(), c.blocks ? "T2005" : "T9513");
        EXPECT_EQ(changes.progress.passes.size(), c.blocks ? 3u : 1u);
    }
}

// In factory mode the tuning bytes go out with the changes when they differ (the radio
// keeps its own bytes 0, 1, 14 and 15), and count as a change of their own.
TEST(ChangesOnly, TuningBytesInFactoryMode) {
    for (bool tuningDiffers : {false, true}) {
        SCOPED_TRACE(tuningDiffers ? "tuning bytes differ" : "tuning bytes equal");
        RunnerHarness h;
        h.settings.TestDataMode = true;
        h.FillRadioMemory(90);
        RadioImage target;
        std::copy(h.radio.memory.begin(), h.radio.memory.end(), target.bytes.begin());
        std::copy_n(h.radio.memory.begin(), 16, h.factory.Bytes.begin());
        if (tuningDiffers) h.factory.Bytes[5] ^= 0xFF;
        h.factory.Bytes[0] ^= 0xFF;   // the radio's own: never sent
        ASSERT_TRUE(h.runner.Write(ImageEncoders(target), {.changesOnly = true, .verify = true}));
        ASSERT_TRUE(h.Run());
        ASSERT_TRUE(h.outcome && h.outcome->ok);
        EXPECT_EQ(h.outcome->nothingToWrite, !tuningDiffers);
        EXPECT_EQ(h.CountRequests('V'), tuningDiffers ? 1 : 0);   // the factory handshake
        EXPECT_EQ(h.CountRequests('W'), tuningDiffers ? 1 : 0);   // the tuning block alone
        EXPECT_EQ(h.radio.memory[5], std::uint8_t(h.factory.Bytes[5]));
        EXPECT_EQ(h.radio.memory[0], std::uint8_t(h.factory.Bytes[0]));   // what the radio now holds
    }
}

// Each pass says what it does, which it is, and what a write of the changes saves.
TEST(ChangesOnly, PassesAreNamedAndNumbered) {
    RunnerHarness h;
    h.FillRadioMemory(82);
    RadioImage target;
    std::copy(h.radio.memory.begin(), h.radio.memory.end(), target.bytes.begin());
    target[0x2002] ^= 1;
    target[0x3000] ^= 1;
    ASSERT_TRUE(h.runner.Write(ImageEncoders(target), {.backup = true, .changesOnly = true, .verify = true}));
    ASSERT_TRUE(h.Run());
    ASSERT_EQ(h.progress.passes.size(), 3u);
    const LanguageLookup en = test::ShippedText(1), zh = test::ShippedText(2);
    auto line = [&](const TransferPass& p, const LanguageLookup& t, std::int16_t lang) {
        return PassTitle(p, lang, t) + " | " + PassDetail(p, t);
    };
    EXPECT_EQ(line(h.progress.passes[0], en, 1), "Backing up the radio | pass 1 of 3");
    EXPECT_EQ(line(h.progress.passes[1], en, 1), "Writing the changes | pass 2 of 3, 2 of 1008 blocks, 16096 bytes saved");
    EXPECT_EQ(line(h.progress.passes[2], en, 1), "Checking what was written | pass 3 of 3, 2 of 1023 blocks");
    EXPECT_EQ(line(h.progress.passes[1], zh, 2), "正在写入改动部分 | 第 2 遍，共 3 遍、2 / 1008 个数据块、少发送 16096 个字节");
    // A lone read or write keeps its classic title and no detail.
    EXPECT_EQ(line({PassKind::Read, 1, 1, kReadBlocks, kReadBlocks}, en, 1), "Read data from radio | ");
    EXPECT_EQ(line({PassKind::Write, 1, 1, kWriteBlocks, kWriteBlocks}, zh, 2), "向对讲机写入数据 | ");
}

// A block the radio acknowledges but does not keep is named at its first differing address.
TEST(ChangesOnly, ABlockThatDoesNotStickIsReportedAtItsFirstAddress) {
    RunnerHarness h({}, {.ackWithoutStore = 2});
    h.text = test::ShippedText(1);
    h.FillRadioMemory(83);
    RadioImage target;
    std::copy(h.radio.memory.begin(), h.radio.memory.end(), target.bytes.begin());
    for (std::size_t a : {0x0500u, 0x2005u, 0x2006u, 0x3000u}) target[a] ^= 0x0F;
    ASSERT_TRUE(h.runner.Write(ImageEncoders(target), {.changesOnly = true, .verify = true}));
    ASSERT_TRUE(h.Run());
    ASSERT_TRUE(h.outcome);
    EXPECT_FALSE(h.outcome->ok);
    EXPECT_EQ(h.outcome->verify.differing, (std::vector<std::size_t>{0x2005, 0x2006}));
    EXPECT_EQ(h.Asked().back(),
              "The radio does not hold what was written: Channel 1 Offset; 2 bytes in all, first at 0x2005. "
              "Write again, and check the cable.");
}

// Nothing reaches the radio when it is not the one the configuration is for, or when the
// read before the write fails.
TEST(ChangesOnly, NothingIsWrittenToAWrongRadioOrAfterAFailedRead) {
    struct Case {
        const char* what;
        RadioIdentity identity;
        RadioFaults faults;
        std::vector<std::string> lastSaid;
    };
    RadioIdentity otherBand, killed, otherModel;
    otherBand.bandCode = 0;
    killed.status = 1;
    otherModel.model = "XX-9";
    const Case cases[] = {
        {"another band", otherBand, {}, {"Frequencys is wrong!", "T2007"}},
        {"a killed radio", killed, {}, {"Radio is killed,can't be written!", "T2007"}},
        {"another model", otherModel, {}, {"Model type is wrong. Overwrite?", "T2006"}},
        {"the read stops", {}, {.silentAfterBlocks = 400}, {"T2003", "T2006"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerHarness h(c.identity, c.faults);
        h.settings.BandIndex = 1;
        h.FillRadioMemory(84);
        ASSERT_TRUE(h.runner.Write(RunnerHarness::PatternEncoders(85), {.backup = true, .changesOnly = true, .verify = true}));
        ASSERT_TRUE(h.Run());
        ASSERT_TRUE(h.outcome);
        EXPECT_FALSE(h.outcome->ok);
        EXPECT_EQ(h.CountRequests('W'), 0);
        EXPECT_TRUE(h.radio.stats.storedWrites.empty());
        const auto said = h.Asked();
        ASSERT_GE(said.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(said.end() - 2, said.end()), c.lastSaid);
    }
}

// A backup that cannot be kept, or a configuration that cannot be encoded, writes nothing;
// the latter opens nothing and asks nothing either.
TEST(ChangesOnly, NoBackupOrNoEncodingWritesNothing) {
    RunnerHarness h;
    h.FillRadioMemory(86);
    h.keepBackups = false;
    ASSERT_TRUE(h.runner.Write(RunnerHarness::PatternEncoders(87), {.backup = true, .changesOnly = true}));
    ASSERT_TRUE(h.Run());
    EXPECT_FALSE(h.outcome->ok);
    EXPECT_EQ(h.CountRequests('W'), 0);

    RunnerHarness g;
    const std::vector<EncodeStep> failing = {{"SetCommDataBy5Tone", [](RadioImage&) {
                                                  return EncodeResult(TooManyDigits(EncodeRecord::FiveToneCode, 12, "CodeLength", 255, 40));
                                              }}};
    EXPECT_FALSE(g.runner.Write(failing, {.backup = true, .changesOnly = true, .verify = true}));
    ASSERT_EQ(g.Asked().size(), 1u);
    EXPECT_EQ(g.Asked()[0].substr(0, g.Asked()[0].find('\n')), "SetCommDataBy5ToneError");
    EXPECT_EQ(g.port.opens, 0);
    EXPECT_FALSE(g.runner.Busy());
}

// The write question says the option exists while it is off.
TEST(ChangesOnly, TheWriteQuestionMentionsTheOptionWhenItIsOff) {
    for (bool changesOnly : {false, true}) {
        RunnerHarness h;
        h.prompt.answers = {Answer::Cancel};
        EXPECT_FALSE(h.runner.Write(RunnerHarness::PatternEncoders(88), {.changesOnly = changesOnly}));
        ASSERT_EQ(h.Asked().size(), 1u);
        EXPECT_EQ(h.Asked()[0], changesOnly ? "Write data to radio.\r\nDo you wish continue?"
                                            : "Write data to radio.\r\nDo you wish continue?\r\n\r\nT9502");
        EXPECT_FALSE(h.port.IsOpen());
    }
}

// ---- the check after a write ----

// Every block went out and was acknowledged, but the read that checks them fails: the
// message says that the radio has the new configuration, unchecked, and why.
TEST(WriteCheck, AFailedCheckReadSaysTheWriteWentThrough) {
    for (bool changesOnly : {false, true}) {
        SCOPED_TRACE(changesOnly ? "changes only" : "full");
        RunnerHarness h;
        h.text = test::ShippedText(1);
        h.FillRadioMemory(89);
        RadioImage target;
        std::copy(h.radio.memory.begin(), h.radio.memory.end(), target.bytes.begin());
        for (std::size_t a = 0x2000; a < 0x2400; a += 0x40) target[a] ^= 0x11;
        // The check read loses the radio after 5 blocks; the user gives up.
        h.progress.onPass = [&h](const TransferPass& p) {
            if (p.kind == PassKind::Verify) h.radio.faults.silentAfterBlocks = h.radio.stats.blockReads + h.radio.stats.blockWrites + 5;
        };
        ASSERT_TRUE(h.runner.Write(ImageEncoders(target), {.changesOnly = changesOnly, .verify = true}));
        ASSERT_TRUE(h.Run());
        ASSERT_TRUE(h.outcome);
        EXPECT_FALSE(h.outcome->ok);
        EXPECT_TRUE(h.RadioMatchesImage());
        const std::string said = h.Asked().back();
        EXPECT_EQ(said.rfind("The radio acknowledged every block written, but reading it back to check failed: "
                             "the radio stopped answering at 0x",
                             0),
                  0u)
            << said;
        EXPECT_NE(said.find("unverified"), std::string::npos) << said;
        EXPECT_FALSE(Contains(h.Asked(), h.text(txt::kReadFailed)));
        EXPECT_FALSE(Contains(h.Asked(), h.text(txt::kWriteFailed)));
    }
}

// ---- naming what differs ----

TEST(DescribeDifferences, NamesRecordsEntriesAndFieldsInTheUsersWords) {
    struct Case {
        std::vector<std::size_t> addresses;
        std::string english;
    };
    const Case cases[] = {
        {{0x2002, 0x2013}, "Channel 1 RX Frequency, Channel 1 Name; 2 bytes in all, first at 0x2002"},
        {{0x0101}, "Channel 9 in use; 1 byte, at 0x0101"},
        {{0x02C0 + 12}, "Channel 200 CTCSS/DCS Encode; 1 byte, at 0x02CC"},
        {{0x0605}, "Channel 2 PTT ID Code; 1 byte, at 0x0605"},
        {{0x3910, 0x3911, 0x3900}, "FM broadcast 100, FM broadcast 1; 3 bytes in all, first at 0x3900"},
        {{0x0B10, 0x1C08, 0x0410}, "DTMF code 2, 2-Tone code 1, book entry 1; 3 bytes in all, first at 0x0410"},
        {{0x0225}, "Function Options; 1 byte, at 0x0225"},
        {{0x0140}, "0x0140; 1 byte, at 0x0140"},
        {{0x2000, 0x2020, 0x2040, 0x2060, 0x2080, 0x20A0, 0x20C0, 0x20E0},
         "Channel 1 RX Frequency, Channel 2 RX Frequency, Channel 3 RX Frequency, Channel 4 RX Frequency, "
         "Channel 5 RX Frequency, Channel 6 RX Frequency, 2 more; 8 bytes in all, first at 0x2000"},
    };
    const LanguageLookup en = test::ShippedText(1);
    for (const Case& c : cases) {
        RadioImage written, read;
        VerifyResult v;
        for (std::size_t a : c.addresses) {
            // Every bit of the byte differs, except in the in-use bitmap (one channel).
            read[a] = a == 0x0101 ? 0x01 : 0xFF;
            v.differing.push_back(a);
        }
        std::sort(v.differing.begin(), v.differing.end());
        EXPECT_EQ(DescribeDifferences(v, written, read, nullptr, nullptr, en), c.english);
    }
    // In Chinese, and the factory block in factory mode.
    FactoryTestRecord a, b;
    b.Bytes[3] = 1;
    RadioImage written, read;
    read[0x2013] = 'X';
    VerifyResult v{17, {3, 0x2013}};
    EXPECT_EQ(DescribeDifferences(v, written, read, &a, &b, test::ShippedText(2)),
              "测试数据、信道 1 信道名称；共 2 个字节，首个地址 0x0003");
}

// Every byte of every region of the address map has a name.
TEST(DescribeDifferences, EveryMappedByteHasARecord) {
    for (const MemoryRegion& r : AddressMap())
        for (std::size_t a = r.first; a <= r.last; ++a)
            for (const ImagePlace& p : PlacesThatDiffer(a, 0x00, 0xFF)) {
                ASSERT_NE(p.recordKey, 0) << r.contents << " " << a;
            }
}

}  // namespace
}  // namespace pq
