/*
 * Runs each radio command as a chain of sessions on the one RadioSession. RunPass sets a pass's
 * options and chains, stores its continuation in afterPass_ and starts the session;
 * OnSessionFinished hands the result to that continuation, posted through dev_.later when set, and
 * the continuation decides the next pass. Begin resets the per-command state and keeps the
 * settings; End restores the band after a failed read, settles the records after a write, clears
 * busy_ and reports the outcome. Checked reads compare two whole reads and read disagreeing blocks
 * again until two reads agree.
 */
#include "link/radio_runner.h"

#include <algorithm>

#include "lang/fill_in.h"
#include "lang/text_keys.h"

namespace pq {

namespace {

// (0x3FF0 - 0x0010) / 16 + 1 = 1023 blocks for a whole read; the write range gives (0x3FF0 -
// 0x0100) / 16 + 1 = 1008.
constexpr int kReadBlocks = kReadTransfer.Blocks();
constexpr int kWriteBlocks = kWriteTransfer.Blocks();
// Key of the factory block in unsettled_; no block of the read range starts at this address, since
// those begin at 0x0010.
constexpr std::uint16_t kFactoryBlockAddress = radio_map::kFactoryBlock.first;

using Block = std::array<std::uint8_t, kBlockLength>;

// Copies the 16 bytes at `address`; the caller keeps address + 16 within the image, and the loops
// stop at 0x3FF0, whose block ends exactly at 0x4000.
Block BlockAt(const RadioImage& image, std::size_t address) {
    Block b;
    std::copy_n(image.bytes.begin() + static_cast<std::ptrdiff_t>(address), b.size(), b.begin());
    return b;
}

bool SameBlock(const RadioImage& a, const RadioImage& b, std::size_t address) {
    return BlockAt(a, address) == BlockAt(b, address);
}

// A read takes the radio's band; one that only looks at the radio gives it back.
void KeepBand(AppSettings& settings, const AppSettings& kept) {
    settings.BandIndex = kept.BandIndex;
    settings.BandName = kept.BandName;
    settings.BandLowMHz = kept.BandLowMHz;
    settings.BandHighMHz = kept.BandHighMHz;
}

}  // namespace

// A lone Read or Write takes the built-in caption even without a lookup; every other kind, or any
// pass of a multi-pass command, needs the lookup and is empty without one.
std::string PassTitle(const TransferPass& pass, std::int16_t languageId, const LanguageLookup& text) {
    if (pass.count <= 1 && pass.kind == PassKind::Read) return std::string(BuiltIn(BuiltInText::ReadCaption, languageId));
    if (pass.count <= 1 && pass.kind == PassKind::Write) return std::string(BuiltIn(BuiltInText::WriteCaption, languageId));
    if (!text) return {};
    switch (pass.kind) {
        case PassKind::Read: return text(txt::kPassReading);
        case PassKind::ReadAgain: return text(txt::kPassReadingAgain);
        case PassKind::Backup: return text(txt::kPassBackingUp);
        case PassKind::Write: return text(txt::kPassWriting);
        case PassKind::WriteChanges: return text(txt::kPassWritingChanges);
        case PassKind::Verify: return text(txt::kPassChecking);
    }
    // Reached only for a kind value outside the listed cases.
    return {};
}

// Example: a write of 10 changed blocks as pass 3 of 3 gives "pass 3 of 3", "10 of 1008 blocks"
// and (1008 - 10) * 16 = 15968 bytes saved, joined through the kListJoin template.
std::string PassDetail(const TransferPass& pass, const LanguageLookup& text) {
    if (!text) return {};
    std::vector<std::string> parts;
    if (pass.count > 1) parts.push_back(FillIn(text(txt::kPassNumber), {std::to_string(pass.number), std::to_string(pass.count)}));
    if (pass.fullBlocks > 0 && pass.blocks < pass.fullBlocks)
        parts.push_back(FillIn(text(txt::kPassBlocks), {std::to_string(pass.blocks), std::to_string(pass.fullBlocks)}));
    if (pass.kind == PassKind::WriteChanges)
        parts.push_back(FillIn(text(txt::kPassBytesSaved), {std::to_string((pass.fullBlocks - pass.blocks) * kBlockLength)}));
    std::string out;
    // Folds the parts left to right: the first stands alone, and each later one is joined onto
    // everything before it.
    for (const std::string& part : parts) out = out.empty() ? part : FillIn(text(txt::kListJoin), {out, part});
    return out;
}

// ---- The session's progress window ----

void RadioRunner::ProgressProxy::Open(SessionMode mode) {
    runner->lineStart_ = runner->Now();  // after the question: the line's own time
    runner->dev_.progress.Open(mode);
}
void RadioRunner::ProgressProxy::SetValue(int percent) { runner->dev_.progress.SetValue(percent); }
void RadioRunner::ProgressProxy::Close() { runner->dev_.progress.Close(); }

// ---- Running sessions ----

RadioRunner::RadioRunner(SessionRecords records, RunnerDevices devices, LanguageLookup text, RunnerHooks hooks)
    : rec_(records), dev_(std::move(devices)), text_(std::move(text)), hooks_(std::move(hooks)),
      session_(records, SessionDevices{dev_.port, dev_.timer, dev_.prompt, progress_}, text_) {
    // progress_ is declared before session_, so it exists when handed to the session above; only
    // its back pointer is filled here.
    progress_.runner = this;
    SessionHooks h;
    h.featureFlagsChanged = [this] {
        if (hooks_.featureFlagsChanged) hooks_.featureFlagsChanged();
    };
    h.identityReadCompleted = [this] {
        if (hooks_.identityReadCompleted) hooks_.identityReadCompleted();
    };
    // Adds the time since the pass (or the progress window) started; with no seconds clock Now()
    // is 0 and nothing accumulates.
    h.lineEnded = [this] { outcome_.lineSeconds += Now() - lineStart_; };
    h.finished = [this](SessionMode, bool ok) { OnSessionFinished(ok); };
    session_.SetHooks(std::move(h));
}

RadioRunner::~RadioRunner() = default;

// Only the first pass of a command asks the question; the session's own success and failure
// messages are off because the runner gives its own at the end of the command.
SessionOptions RadioRunner::PassOptions(bool first, const std::string& question) const {
    SessionOptions o;
    o.confirm = first;  // one question for the whole command, after the port has opened
    o.question = question;
    o.announceSuccess = false;
    o.announceFailure = false;
    return o;
}

bool RadioRunner::RunPass(const TransferPass& pass, SessionMode mode, SessionOptions options, SessionChains chains,
                          std::function<void(bool ok)> then) {
    // Read before the options are moved into the session.
    const bool first = options.confirm;
    if (hooks_.passStarting) hooks_.passStarting(pass);
    dev_.progress.SetPass(pass);
    session_.SetOptions(std::move(options));
    session_.SetChains(std::move(chains));
    // Stored before the session starts, so a finish reported at any point afterwards finds this
    // pass's continuation.
    afterPass_ = then;
    lineStart_ = Now();
    const bool started = mode == SessionMode::Read    ? session_.StartRead()
                         : mode == SessionMode::Write ? session_.StartWrite()
                                                      : session_.StartIdentityRead();
    if (started) return true;
    // Cleared so that no stale continuation runs on a later finish.
    afterPass_ = nullptr;
    // The port would not open again (the session said so): a later pass fails like any.
    if (!first && mode != SessionMode::IdentityRead) then(false);
    return false;
}

void RadioRunner::OnSessionFinished(bool ok) {
    // Moved out and cleared before running, so the continuation can start the next pass and store
    // a new afterPass_ without overwriting the one being called.
    auto then = std::move(afterPass_);
    afterPass_ = nullptr;
    if (!then) return;
    // The next pass starts only after the session's finish handling has returned.
    if (dev_.later)
        dev_.later([then, ok] { then(ok); });
    else
        then(ok);
}

void RadioRunner::Begin(SessionMode mode) {
    busy_ = true;
    outcome_ = {};
    outcome_.mode = mode;
    rereads_ = 0;
    unsettled_.clear();
    blocks_.reset();
    factoryAfter_.reset();
    // The settings as the command found them; a failed read, the read before a write and the
    // verify read put the band back from here.
    keptSettings_ = rec_.settings;
}

void RadioRunner::End(bool ok) {
    // A read that failed leaves the band as it was, as it leaves the records.
    if (!ok && outcome_.mode == SessionMode::Read) KeepBand(rec_.settings, keptSettings_);
    if (outcome_.mode == SessionMode::Write) {
        // What the radio now holds of the tuning bytes, or the ones meant for it.
        rec_.factory = factoryAfter_.value_or(targetFactory_);
        // factoryAfter_ is set only by a successful write pass or by a changes-only write in
        // factory mode that found nothing to write, so only then does the image become what was
        // sent.
        if (factoryAfter_) rec_.image = target_;
    }
    busy_ = false;
    outcome_.ok = ok;
    if (hooks_.finished) hooks_.finished(outcome_);
}

// NoAnswer names the block address when the session recorded one (address >= 0); PortClosed and
// None both end with the port-closed text.
std::string RadioRunner::FailureReason() const {
    const SessionFailure& f = session_.LastFailure();
    switch (f.kind) {
        case SessionFailure::Kind::NoAnswer:
            return f.address >= 0 ? FillIn(Text(txt::kFailNoAnswerAt), {AddressText(static_cast<std::size_t>(f.address))})
                                  : Text(txt::kFailNoAnswer);
        case SessionFailure::Kind::Refused: return Text(txt::kFailRefused);
        case SessionFailure::Kind::PortClosed:
        case SessionFailure::Kind::None: break;
    }
    return Text(txt::kFailPortClosed);
}

void RadioRunner::ReadFailed() {
    dev_.prompt.Message(Text(txt::kReadFailed));
    End(false);
}

// ---- Reads ----

bool RadioRunner::Read(std::vector<DecodeStep> decoders, bool checked) {
    if (busy_) return false;
    Begin(SessionMode::Read);
    decoders_ = std::move(decoders);
    checked_ = checked;
    // A checked read counts as two passes; any rereads of disagreeing blocks are shown as the
    // second pass too.
    passCount_ = checked ? 2 : 1;
    if (ReadWhole(PassKind::Read, 1, passCount_, true, {}, [this] { AfterRead(); })) return true;
    // Nothing started: busy_ is cleared here and `finished` does not run.
    busy_ = false;
    return false;
}

void RadioRunner::AfterRead() {
    // The session took the radio's band with the read; the records now follow the image.
    for (const auto& step : decoders_) step.run(rec_.image);
    if (hooks_.readCompleted) hooks_.readCompleted();
    // Counts the whole read range, 1023 blocks, whatever the rereads added.
    outcome_.blocksMoved = kReadBlocks;
    if (announce_) dev_.prompt.Message(Text(txt::kReadCompleted));
    End(true);
}

bool RadioRunner::ReadWhole(PassKind kind, int number, int count, bool first, const std::string& question,
                            std::function<void()> then) {
    const TransferPass pass{kind, number, count, kReadBlocks, kReadBlocks};
    return RunPass(pass, SessionMode::Read, PassOptions(first, question), {}, [this, number, count, then](bool ok) {
        if (!ok) return ReadFailed();
        // Unchecked: the image just read is final. Checked: the first read is kept aside and the
        // next read (pass number + 1) is compared against it.
        if (!checked_) return then();
        first_ = rec_.image;
        firstFactory_ = rec_.factory;
        CheckRead(number + 1, count, then);
    });
}

// The radio's checksum is too weak to catch a byte lost and another repeated, so a checked
// read reads everything twice and takes a block only when two reads of it agree.
void RadioRunner::CheckRead(int number, int count, std::function<void()> then) {
    const TransferPass pass{PassKind::ReadAgain, number, count, kReadBlocks, kReadBlocks};
    RunPass(pass, SessionMode::Read, PassOptions(false, {}), {}, [this, number, count, then](bool ok) {
        if (!ok) return ReadFailed();
        // Each block that differs between the two reads is stored with both versions, in address
        // order.
        for (std::size_t a = kReadTransfer.firstBlock; a <= kReadTransfer.lastBlock; a += kBlockLength)
            if (!SameBlock(first_, rec_.image, a))
                unsettled_[static_cast<std::uint16_t>(a)] = {BlockAt(first_, a), BlockAt(rec_.image, a)};
        // The factory block takes part in the comparison only in TestDataMode.
        if (rec_.settings.TestDataMode && firstFactory_.Bytes != rec_.factory.Bytes)
            unsettled_[kFactoryBlockAddress] = {firstFactory_.Bytes, rec_.factory.Bytes};
        SettleRead(number, count, then);
    });
}

void RadioRunner::SettleRead(int number, int count, std::function<void()> then) {
    if (unsettled_.empty()) {
        // first_ holds the first read with every settled block copied in, so it, not the last
        // reread, becomes the records' image.
        rec_.image = first_;
        rec_.factory = firstFactory_;
        return then();
    }
    // After kRereads (4) rereads the command fails, naming the lowest unsettled address and how
    // many different versions it gave, e.g. 6 when all six reads differed.
    if (rereads_ >= kRereads) {
        const auto& [address, seen] = *unsettled_.begin();
        dev_.prompt.Message(FillIn(Text(txt::kReadCheckFailed), {AddressText(address), std::to_string(seen.size())}),
                            Icon::Warning);
        return End(false);
    }
    ++rereads_;
    std::vector<std::uint16_t> blocks;
    for (const auto& entry : unsettled_)
        if (entry.first != kFactoryBlockAddress) blocks.push_back(entry.first);
    const TransferPass pass{PassKind::ReadAgain, number, count, static_cast<int>(blocks.size()), kReadBlocks};
    SessionOptions options = PassOptions(false, {});
    options.blocks = std::move(blocks);
    RunPass(pass, SessionMode::Read, std::move(options), {}, [this, number, count, then](bool ok) {
        if (!ok) return ReadFailed();
        for (auto it = unsettled_.begin(); it != unsettled_.end();) {
            const bool factory = it->first == kFactoryBlockAddress;
            const Block now = factory ? rec_.factory.Bytes : BlockAt(rec_.image, it->first);
            std::vector<Block>& seen = it->second;
            // A block settles when the new read equals any earlier read of it, not only the
            // latest: seen {A, B} and then A settles on A; a new value C is added and the block
            // stays open.
            if (std::find(seen.begin(), seen.end(), now) == seen.end()) {
                seen.push_back(now);
                ++it;
                continue;
            }
            if (factory)
                firstFactory_.Bytes = now;
            else
                std::copy(now.begin(), now.end(), first_.bytes.begin() + it->first);
            it = unsettled_.erase(it);
        }
        SettleRead(number, count, then);
    });
}

// ---- Writes ----

bool RadioRunner::Write(const std::vector<EncodeStep>& encoders, const WritePlan& plan) {
    if (busy_) return false;
    // Nothing is opened or asked when the configuration cannot be written at all.
    target_.Reset();
    if (!RunEncodeSteps(encoders, target_, [this](const EncodeFailure& failure) {
            dev_.prompt.Message(EncodeFailureText(failure, text_, rec_.settings.AnsiCodePage), Icon::Warning);
        }))
        return false;

    Begin(SessionMode::Write);
    plan_ = plan;
    checked_ = plan.checkReads;
    targetFactory_ = rec_.factory;
    const bool readFirst = plan.backup || plan.changesOnly;
    // Example: backup, checked reads and verify make 2 + 1 + 1 = 4 passes; a plain write is a
    // single pass.
    passCount_ = (readFirst ? (checked_ ? 2 : 1) : 0) + 1 + (plan.verify ? 1 : 0);
    std::string question(BuiltIn(BuiltInText::WriteQuestion, rec_.settings.LanguageId));
    // The hint is appended only to a full write and only when its text exists.
    if (const std::string hint = Text(txt::kWriteChangesHint); !plan.changesOnly && !hint.empty())
        question += "\r\n\r\n" + hint;
    const bool started = readFirst ? ReadWhole(plan.backup ? PassKind::Backup : PassKind::Read, 1, passCount_, true,
                                               question, [this] { AfterReadBeforeWrite(); })
                                   : StartWritePass(true, question);
    if (!started) busy_ = false;
    return started;
}

void RadioRunner::AfterReadBeforeWrite() {
    // The radio's band was only read; the write checks it against the configuration's.
    KeepBand(rec_.settings, keptSettings_);
    const RadioImage& radio = rec_.image;
    const FactoryTestRecord& radioFactory = rec_.factory;
    // A backup the hook refuses ends the command failed before anything is written.
    if (plan_.backup && hooks_.keepBackup && !hooks_.keepBackup(radio, radioFactory)) return End(false);
    if (plan_.changesOnly) {
        std::vector<std::uint16_t> blocks;
        // Compares only the write range (0x0100 onward); the identity blocks are never written, so
        // they are not compared.
        for (std::size_t a = kWriteTransfer.firstBlock; a <= kWriteTransfer.lastBlock; a += kBlockLength)
            if (!SameBlock(target_, radio, a)) blocks.push_back(static_cast<std::uint16_t>(a));
        // In factory mode the tuning bytes go too, with the radio's own four kept.
        FactoryTestRecord merged = targetFactory_;
        MergeRadioFactoryBytes(merged, radioFactory.Bytes);
        const bool tuningDiffers = rec_.settings.TestDataMode && merged != radioFactory;
        if (blocks.empty() && !tuningDiffers) {
            outcome_.nothingToWrite = true;
            // Keeps the radio's own tuning bytes as what it holds, so End leaves them and takes
            // target_ as the image.
            if (rec_.settings.TestDataMode) factoryAfter_ = radioFactory;
            dev_.prompt.Message(Text(txt::kNothingDiffers));
            return End(true);
        }
        blocks_ = std::move(blocks);
    }
    StartWritePass(false, {});
}

bool RadioRunner::StartWritePass(bool first, const std::string& question) {
    // The records hold the tuning bytes to send while the write pass runs.
    rec_.factory = targetFactory_;
    SessionChains chains;
    chains.encoders.push_back({"CopyEncodedImage", [this](RadioImage& image) {
                                   // Hands the session the encoded image from 0x0010 to the end,
                                   // leaving the factory block untouched.
                                   std::copy(target_.bytes.begin() + kReadTransfer.firstBlock, target_.bytes.end(),
                                             image.bytes.begin() + kReadTransfer.firstBlock);
                                   return EncodeResult();
                               }});
    const int blocks = blocks_ ? static_cast<int>(blocks_->size()) : kWriteBlocks;
    const TransferPass pass{plan_.changesOnly ? PassKind::WriteChanges : PassKind::Write,
                            passCount_ - (plan_.verify ? 1 : 0), passCount_, blocks, kWriteBlocks};
    SessionOptions options = PassOptions(first, question);
    options.blocks = blocks_;
    return RunPass(pass, SessionMode::Write, std::move(options), std::move(chains), [this, blocks](bool ok) {
        if (!ok) {
            dev_.prompt.Message(Text(txt::kWriteFailed));
            return End(false);
        }
        factoryAfter_ = rec_.factory;  // as they went out, the radio's own merged in
        outcome_.blocksMoved = blocks;
        if (plan_.verify) return StartVerify();
        if (announce_) dev_.prompt.Message(Text(txt::kWriteCompleted));
        End(true);
    });
}

// Reads back what the write sent: everything after a full write; after a write of the
// changes only the blocks written, as the others were just read and found equal.
void RadioRunner::StartVerify() {
    // The verify read takes the radio's band like any read; it is put back whatever the result.
    keptSettings_ = rec_.settings;
    const TransferPass pass{PassKind::Verify, passCount_, passCount_,
                            blocks_ ? static_cast<int>(blocks_->size()) : kReadBlocks, kReadBlocks};
    SessionOptions options = PassOptions(false, {});
    options.blocks = blocks_;
    RunPass(pass, SessionMode::Read, std::move(options), {}, [this](bool ok) {
        KeepBand(rec_.settings, keptSettings_);
        if (!ok) {
            dev_.prompt.Message(FillIn(Text(txt::kVerifyReadFailed), {FailureReason()}), Icon::Warning);
            return End(false);
        }
        const bool factory = rec_.settings.TestDataMode;
        // factoryAfter_ is always set here, as StartVerify is reached only after the write pass
        // stored it.
        const FactoryTestRecord* written = factory ? &*factoryAfter_ : nullptr;
        const FactoryTestRecord* read = factory ? &rec_.factory : nullptr;
        // After a changes-only write, only the blocks written are compared.
        outcome_.verify = CompareWritten(target_, rec_.image, written, read, blocks_ ? &*blocks_ : nullptr);
        if (outcome_.verify.Ok()) {
            if (announce_) dev_.prompt.Message(Text(txt::kWriteCompleted));
            return End(true);
        }
        const std::string where = DescribeDifferences(outcome_.verify, target_, rec_.image, written, read, text_);
        dev_.prompt.Message(FillIn(Text(txt::kVerifyFailed), {where}), Icon::Warning);
        End(false);
    });
}

// ---- Identity read ----

bool RadioRunner::IdentityRead(std::vector<DecodeStep> decoders) {
    if (busy_) return false;
    // Options are left at their defaults, and a failed start of an identity read never calls the
    // continuation; busy_ is cleared below.
    Begin(SessionMode::IdentityRead);
    SessionChains chains;
    chains.identityDecoders = std::move(decoders);
    const TransferPass pass{PassKind::Read, 1, 1, kIdentityTransfer.Blocks(), kIdentityTransfer.Blocks()};
    if (RunPass(pass, SessionMode::IdentityRead, {}, std::move(chains), [this](bool ok) {
            // A successful identity read moves (0x00F0 - 0x0010) / 16 + 1 = 15 blocks.
            outcome_.blocksMoved = ok ? kIdentityTransfer.Blocks() : 0;
            End(ok);
        }))
        return true;
    busy_ = false;
    return false;
}

}  // namespace pq
