/*
 * Runs a read, write or identity read with a radio as a state machine that moves only on two
 * callbacks: OnBytesReceived for reply chunks and OnReplyTimeout for the timer. A Start method
 * opens the port, where OpenCommPort builds the block list and resets tries, and then sends a
 * handshake. SessionStep moves from handshake to identification to blocks, with an optional
 * factory block, and then to an end request. Each request sets the expected echo, pending_, the
 * timer and the receive threshold. A time-out uses up a try for that stage and then offers Retry,
 * which waits for a quiet line before restarting.
 */
#include "link/session.h"

#include "base/band.h"
#include "lang/text_keys.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>


namespace pq {

namespace ss = session_state;

// Expects exactly four comma-separated fields, baud, parity, data bits and stop bits: "9600,N,8,1"
// gives baud 9600, parity 'N', 8 data bits and 1 stop bit.
std::optional<LineSettings> LineSettings::Parse(std::string_view text) {
    LineSettings s;
    std::string_view parts[4];
    for (int i = 0; i < 4; ++i) {
        auto comma = text.find(',');
        // A comma must follow each of the first three fields and none may follow the fourth, so
        // "9600,N,8" and "9600,N,8,1,x" both fail.
        if ((comma == std::string_view::npos) != (i == 3)) return std::nullopt;
        parts[i] = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    auto number = [](std::string_view p, int& out) {
        auto [ptr, ec] = std::from_chars(p.data(), p.data() + p.size(), out);
        // The whole field must be a number: "8x" fails because ptr stops early, and an empty field
        // fails because from_chars reports an error.
        return ec == std::errc{} && ptr == p.data() + p.size();
    };
    if (!number(parts[0], s.baud) || !number(parts[2], s.dataBits) || !number(parts[3], s.stopBits))
        return std::nullopt;
    if (parts[1].size() != 1 || std::string_view("NEOMS").find(parts[1][0]) == std::string_view::npos)
        return std::nullopt;
    s.parity = parts[1][0];
    if (s.baud <= 0 || s.dataBits < 5 || s.dataBits > 8 || s.stopBits < 1 || s.stopBits > 2) return std::nullopt;
    return s;
}

// Gives done*100/total rounded to the nearest whole number, with a tie going to the even value.
// For 1 of 8, 100/8 gives q 12 and r 4; that is a tie and 12 is even, so the result is 12. For 3
// of 8, 300/8 gives q 37 and r 4; 37 is odd, so the result is 38. A total of zero or below gives
// 0. The 64-bit product cannot overflow.
int ProgressPercent(std::int32_t done, std::int32_t total) {
    if (total <= 0) return 0;
    const std::int64_t num = std::int64_t(done) * 100;
    std::int64_t q = num / total, r = num % total;
    // Division truncates toward zero, so a negative done leaves a negative remainder; this turns
    // it into floor division. For -1 of 8, q -12 and r -4 become q -13 and r 4, and the tie then
    // rounds to -12.
    if (r < 0) { r += total; --q; }
    if (2 * r > total || (2 * r == total && (q & 1))) ++q;
    return static_cast<int>(q);
}

namespace {

// True when a send-again (0x0A) stands among the bytes that precede the echo of `request`.
bool SendAgainAheadOfEcho(ByteSpan chunk, ByteSpan request) {
    // The search starts at offset 1, so a chunk that begins with the echo never counts. A match
    // may be a cut-off echo at the end of the chunk: a send-again followed by only the request's
    // first byte already matches at offset 1.
    for (std::size_t at = 1; at < chunk.size(); ++at) {
        const ByteSpan rest = chunk.subspan(at);
        const std::size_t n = std::min(rest.size(), request.size());
        if (!std::equal(rest.begin(), rest.begin() + n, request.begin())) continue;
        const ByteSpan ahead = chunk.first(at);
        return std::find(ahead.begin(), ahead.end(), kSendAgain) != ahead.end();
    }
    return false;
}

}  // namespace

RadioSession::RadioSession(SessionRecords records, SessionDevices devices, LanguageLookup languageText,
                           SessionChains chains, SessionHooks hooks)
    : rec_(records), dev_(devices), languageText_(std::move(languageText)), chains_(std::move(chains)),
      hooks_(std::move(hooks)), line_(*LineSettings::Parse(kRadioLineSettings)) {
    // Both handlers capture this; the destructor clears them before the session goes away.
    dev_.port.SetReceiveHandler([this](ByteSpan chunk) { OnBytesReceived(chunk); });
    dev_.timer.SetHandler([this] { OnReplyTimeout(); });
}

RadioSession::~RadioSession() {
    dev_.port.SetReceiveHandler(nullptr);
    dev_.timer.SetHandler(nullptr);
    dev_.timer.Stop();
}

std::string RadioSession::Lang(int key) const { return languageText_ ? languageText_(key) : std::string{}; }
std::string RadioSession::BuiltIn(BuiltInText text) const {
    return std::string(pq::BuiltIn(text, rec_.settings.LanguageId));
}

// While asking_ is set, OnBytesReceived and OnReplyTimeout return at once.
Answer RadioSession::Ask(const std::string& text, Buttons buttons, Icon icon) {
    // A modal box keeps the event loop running; replies and ticks that come meanwhile are stale.
    asking_ = true;
    Answer a = dev_.prompt.Ask(text, {}, buttons, icon);
    asking_ = false;
    return a;
}

// ---- Starting ----

bool RadioSession::OpenAndConfirm(SessionMode mode, BuiltInText question) {
    // Set first because OpenCommPort picks the address range from mode_. Each failure path puts it
    // back to Idle.
    mode_ = mode;
    if (!OpenCommPort()) {
        mode_ = SessionMode::Idle;
        return false;
    }
    // A question set in options_ replaces the built-in one.
    const std::string asked = options_.question.empty() ? BuiltIn(question) : options_.question;
    if (options_.confirm && Ask(asked, Buttons::OkCancel, Icon::Question) != Answer::Ok) {
        dev_.port.Close();
        mode_ = SessionMode::Idle;
        return false;
    }
    // The image is reset only after a confirmed open, so a cancelled start leaves the previous
    // image as it was.
    rec_.image.Reset();
    return true;
}

bool RadioSession::StartRead() {
    if (!OpenAndConfirm(SessionMode::Read, BuiltInText::ReadQuestion)) return false;
    dev_.progress.Open(mode_);
    progressOpen_ = true;
    SendHandshake();
    return true;
}

bool RadioSession::StartWrite() {
    if (!OpenAndConfirm(SessionMode::Write, BuiltInText::WriteQuestion)) return false;
    // Each encode failure is shown in its own warning box; the overall result is kept in
    // encodeOk_.
    encodeOk_ = RunEncodeSteps(chains_.encoders, rec_.image, [this](const EncodeFailure& failure) {
        Ask(EncodeFailureText(failure, languageText_, rec_.settings.AnsiCodePage), Buttons::Ok, Icon::Warning);
    });
    if (!encodeOk_) {
        // Nothing was sent; leave no port open behind a session that never started.
        dev_.port.Close();
        mode_ = SessionMode::Idle;
        return false;
    }
    dev_.progress.Open(mode_);
    progressOpen_ = true;
    // In TestDataMode the write starts with the factory handshake; SendHandshake stores this
    // choice in factoryWritePhase_.
    SendHandshake(rec_.settings.TestDataMode);
    return true;
}

// An identity read asks nothing and opens no progress bar.
bool RadioSession::StartIdentityRead() {
    mode_ = SessionMode::IdentityRead;
    if (!OpenCommPort()) {
        mode_ = SessionMode::Idle;
        return false;
    }
    rec_.image.Reset();
    SendHandshake();
    return true;
}

bool RadioSession::OpenCommPort() {
    retries_ = 0;
    failure_ = {};
    switch (mode_) {
        case SessionMode::Read:
            startAddress_ = kReadTransfer.firstBlock;
            endAddress_ = kReadTransfer.lastBlock;
            break;
        case SessionMode::IdentityRead:
            startAddress_ = kIdentityTransfer.firstBlock;
            endAddress_ = 0x00FF;
            break;
        case SessionMode::Write:
            startAddress_ = kWriteTransfer.firstBlock;
            endAddress_ = kWriteTransfer.lastBlock;
            break;
        default: return false;
    }
    blocks_.clear();
    // A block list from options_ replaces the computed one for reads and writes; an identity read
    // always computes its own.
    if (mode_ != SessionMode::IdentityRead && options_.blocks) {
        blocks_ = *options_.blocks;
    } else {
        // The computed list is capped at the read transfer's last block in every mode. Its step is
        // BlockLength. For example, a start of 0x0000, a cap of 0x00FF and a length of 0x40 give
        // 0x0000, 0x0040, 0x0080 and 0x00C0.
        const std::int32_t last = std::min<std::int32_t>(endAddress_, kReadTransfer.lastBlock);
        for (std::int32_t a = startAddress_; a <= last; a += BlockLength()) blocks_.push_back(static_cast<std::uint16_t>(a));
    }
    // The index is set to -1 and the address to one block before the start, so the first NextBlock
    // lands on entry 0.
    blockIndex_ = -1;
    blockAddress_ = startAddress_ - BlockLength();
    dev_.timer.Stop();
    state_ = ss::kIdle;
    pending_ = Pending::None;
    if (dev_.port.IsOpen()) dev_.port.Close();
    // Must follow the building of blocks_, because blockTries_ is sized from it.
    ResetTries();
    if (!OpenPort()) {
        Ask(PortFailureText(), Buttons::Ok);
        return false;
    }
    lastPercent_ = 0;
    return true;
}

bool RadioSession::OpenPort() {
    if (!dev_.port.Open(rec_.settings.ComPort, line_)) return false;
    // A threshold of 1 lasts only until the first request sets the length of echo plus reply.
    dev_.port.SetReceiveThreshold(1);
    return true;
}

std::string RadioSession::PortFailureText() const {
    std::string text = Lang(txt::kPortCannotOpen);
    const std::string why = PortOpenErrorText(dev_.port.LastOpenError(), rec_.settings.LanguageId);
    if (!why.empty()) text += "\n\n" + why;
    return text;
}

std::int32_t RadioSession::BlockLength() const {
    return mode_ == SessionMode::Write ? writeBlockLength_ : readBlockLength_;
}

void RadioSession::ResetTries() {
    sendAgains_ = 0;
    handshakeTries_ = kTries;
    identTries_ = kTries;
    blockTries_.assign(blocks_.size(), kTries);
}

// Past the end, the index is pinned at the list size and the address at one block after the last,
// and false tells the caller to send the end request.
bool RadioSession::NextBlock() {
    ++blockIndex_;
    if (blockIndex_ >= static_cast<int>(blocks_.size())) {
        blockIndex_ = static_cast<int>(blocks_.size());
        blockAddress_ = (blocks_.empty() ? startAddress_ : blocks_.back()) + BlockLength();
        return false;
    }
    blockAddress_ = blocks_[static_cast<std::size_t>(blockIndex_)];
    return true;
}

// The restarted transfer steps to the next block first; make that the current one.
void RadioSession::StepBackOneBlock() {
    // From index 0 this returns to -1 and the address before the start, the same place
    // OpenCommPort leaves.
    --blockIndex_;
    blockAddress_ = blockIndex_ >= 0 ? blocks_[static_cast<std::size_t>(blockIndex_)] : startAddress_ - BlockLength();
}

// ---- Requests ----

void RadioSession::Send(const Bytes& request, std::size_t replyLength, Pending pending) {
    request_.assign(request.begin(), request.end());
    echoLength_ = request.size();
    pending_ = pending;
    // ackedBlock_ survives only from one block write to the next, so a late send-again can still
    // point back at the block acknowledged last.
    if (pending != Pending::BlockWrite) ackedBlock_.reset();
    // The timer starts before the write, so a request that the port refuses still ends in a
    // time-out and its retry.
    dev_.timer.Start(kReplyTimeoutMs);
    dev_.port.ClearBuffers();
    // Each reply is expected to begin with the echo of its request, so the port is told to deliver
    // once echo and reply have both arrived.
    dev_.port.SetReceiveThreshold(echoLength_ + replyLength);
    dev_.port.Write(request);
}

void RadioSession::SendHandshake(bool factory) {
    // Reopens the port if a give-up path closed it.
    if (!dev_.port.IsOpen() && !OpenPort()) {
        // Without a port no reply and no time-out would ever come.
        Ask(PortFailureText(), Buttons::Ok);
        Fail(SessionFailure::Kind::PortClosed);
        return;
    }
    // The bar was set to 0 when the port opened; a restart keeps what it shows.
    state_ = ss::kHandshake;
    factoryWritePhase_ = factory;
    const Bytes request = factory ? FactoryHandshakeRequest() : HandshakeRequest();
    request_ = request;
    echoLength_ = request.size();
    pending_ = Pending::Handshake;
    ackedBlock_.reset();
    dev_.timer.Start(kReplyTimeoutMs);
    dev_.port.ClearBuffers();
    dev_.port.SetReceiveThreshold(echoLength_ + kHandshakeReplyLength);
    // After a failed write the timer is still running, so the handshake retries on its time-out.
    if (!dev_.port.Write(request)) Ask(Lang(txt::kPortCannotOpen), Buttons::Ok);
}

void RadioSession::SendIdentification() { Send(IdentificationRequest(), kIdentificationReplyLength, Pending::Identification); }

void RadioSession::ReadBlockAtAddress() {
    // An address past the read range sends the end request instead of a read.
    if (blockAddress_ <= kReadTransfer.lastBlock)
        Send(BlockReadRequest(static_cast<std::uint16_t>(blockAddress_), static_cast<std::uint8_t>(readBlockLength_)),
             BlockReadReplyLength(readBlockLength_), Pending::BlockRead);
    else
        SendEnd(ss::kEndAfterCompletion);
}

void RadioSession::ReadNextBlock() {
    if (!NextBlock()) {
        SendEnd(ss::kEndAfterCompletion);
        return;
    }
    // An identity read has no progress bar to move.
    if (mode_ != SessionMode::IdentityRead) UpdateProgress();
    ReadBlockAtAddress();
}

void RadioSession::WriteBlockAtAddress() {
    if (blockAddress_ > kWriteTransfer.lastBlock) {
        SendEnd(ss::kEndAfterCompletion);
        return;
    }
    Send(BlockWriteRequest(rec_.image, static_cast<std::uint16_t>(blockAddress_),
                           static_cast<std::uint8_t>(writeBlockLength_)),
         kAcknowledgeReplyLength, Pending::BlockWrite);
}

void RadioSession::WriteNextBlock() {
    if (!NextBlock()) {
        SendEnd(ss::kEndAfterCompletion);
        return;
    }
    UpdateProgress();
    WriteBlockAtAddress();
}

void RadioSession::ReadFactoryBlock() {
    Send(BlockReadRequest(radio_map::kFactoryBlock.first, static_cast<std::uint8_t>(readBlockLength_)),
         BlockReadReplyLength(readBlockLength_), Pending::FactoryRead);
}

void RadioSession::WriteFactoryBlock() {
    Send(BlockWriteRequest(radio_map::kFactoryBlock.first, rec_.factory.Bytes), kAcknowledgeReplyLength,
         Pending::FactoryWrite);
}

// nextState decides what the acknowledge, or its time-out, leads to: completion or a restart. Here
// the timer starts after the write.
void RadioSession::SendEnd(std::int16_t nextState) {
    state_ = nextState;
    const Bytes request = EndRequest();
    request_ = request;
    echoLength_ = request.size();
    pending_ = Pending::End;
    ackedBlock_.reset();
    dev_.port.ClearBuffers();
    dev_.port.SetReceiveThreshold(echoLength_ + kAcknowledgeReplyLength);
    dev_.port.Write(request);
    dev_.timer.Start(kReplyTimeoutMs);
}

void RadioSession::UpdateProgress() {
    // Counts blocks already started: index 5 of 20 blocks gives 25. The bar only ever rises, so
    // stepping back for a restart does not move it down.
    const int percent = ProgressPercent(blockIndex_, static_cast<std::int32_t>(blocks_.size()));
    if (percent > lastPercent_) {
        lastPercent_ = static_cast<std::int16_t>(percent);
        if (progressOpen_) dev_.progress.SetValue(percent);
    }
}

// ---- Replies ----

void RadioSession::OnBytesReceived(ByteSpan chunk) {
    // Bytes that arrive while the session is idle, a box is open or nothing is pending are
    // dropped.
    if (mode_ == SessionMode::Idle || state_ == ss::kIdle || asking_ || pending_ == Pending::None) return;
    if (pending_ == Pending::Quiet) {
        // During the quiet wait any byte only marks that the line was not quiet.
        heardWhileQuiet_ = true;
        return;
    }

    // A byte ahead of the echo came late for an earlier request or is noise; taking the chunk
    // as this request's reply would pair every later reply with the wrong request. Such a
    // chunk is dropped like any bad reply, except that a send-again ahead of the echo of a
    // block write refuses the block acknowledged just before: that block goes out again.
    if (!StartsWithEcho(chunk, request_)) {
        // A rewind happens only when the block just before the current one was acknowledged; the
        // current request is then abandoned for that block.
        if (pending_ == Pending::BlockWrite && ackedBlock_ && *ackedBlock_ == blockIndex_ - 1 &&
            SendAgainAheadOfEcho(chunk, request_)) {
            blockIndex_ = *ackedBlock_;
            blockAddress_ = blocks_[static_cast<std::size_t>(blockIndex_)];
            ackedBlock_.reset();
            SendBlockAgain();
        }
        return;
    }

    // Each reply is taken only as the answer to the request that is outstanding.
    const bool awaitsAck = pending_ == Pending::BlockWrite || pending_ == Pending::FactoryWrite || pending_ == Pending::End;
    if (awaitsAck && IsAcknowledge(chunk, echoLength_)) {
        // The acknowledged index is what a send-again that arrives ahead of the next echo can
        // rewind to.
        if (pending_ == Pending::BlockWrite) ackedBlock_ = blockIndex_;
        SessionStep();
        return;
    }
    if ((pending_ == Pending::BlockWrite || pending_ == Pending::FactoryWrite) && IsSendAgain(chunk, echoLength_)) {
        SendBlockAgain();
        return;
    }
    if (pending_ == Pending::Handshake && IsHandshakeReply(chunk, echoLength_)) {
        SessionStep();
        return;
    }
    if (pending_ == Pending::Identification) {
        IdentificationData id;
        // A reply that fails to parse is dropped, and the running timer leads to a retry.
        if (ParseIdentificationReply(chunk, echoLength_, id)) OnIdentification(id);
        return;
    }
    if (pending_ == Pending::FactoryRead) {
        if (auto data = CheckBlockReadReply(chunk, echoLength_, radio_map::kFactoryBlock.first, std::nullopt)) {
            // A write merges the radio's factory bytes into the record; any other mode copies as
            // many of the read bytes as the record holds.
            if (mode_ == SessionMode::Write)
                MergeRadioFactoryBytes(rec_.factory, *data);
            else
                std::copy_n(data->begin(), rec_.factory.Bytes.size(), rec_.factory.Bytes.begin());
            SessionStep();
        }
        return;
    }
    // The reply must match the current address and block length; the image is handed in with it.
    if (pending_ == Pending::BlockRead &&
        AcceptBlockReadReply(chunk, echoLength_, static_cast<std::uint16_t>(blockAddress_),
                             static_cast<std::uint8_t>(readBlockLength_), rec_.image))
        SessionStep();
}

void RadioSession::OnIdentification(const IdentificationData& id) {
    ident_ = id;
    rec_.settings.ModelId = id.RadioModelText;
    rec_.identity.IdentityVersion = id.RadioVersionText;
    // Flags are only ever switched on by a radio, never off.
    auto merge = [](std::int16_t& flag, bool bit) { if (flag == 0) flag = bit ? 1 : 0; };
    merge(rec_.flags.FiveTone, id.FiveTone);
    merge(rec_.flags.TwoTone, id.TwoTone);
    merge(rec_.flags.Dtmf, id.Dtmf);
    merge(rec_.flags.Feature4, id.Feature4);
    // Called after every identification, whether or not a flag changed.
    if (hooks_.featureFlagsChanged) hooks_.featureFlagsChanged();

    if (IdentificationChecksPass()) {
        SessionStep();
    } else {
        dev_.timer.Stop();
        Fail(SessionFailure::Kind::Refused);
    }
}

// The model is checked in every mode; the band and the killed or stunned state are checked only
// for a write. Model and band may both show a message, while killed or stunned is checked only
// when both passed, and then only one of them is shown.
bool RadioSession::IdentificationChecksPass() {
    dev_.timer.Stop();
    bool ok = true;
    if (ident_.RadioModelText != kAcceptedModel) {
        Ask(BuiltIn(BuiltInText::ModelWrong), Buttons::Ok);
        ok = false;
    }
    if (mode_ != SessionMode::Write) return ok;
    if (ident_.RadioBandIndex != rec_.settings.BandIndex) {
        Ask(BuiltIn(BuiltInText::BandWrong), Buttons::Ok, Icon::Warning);
        ok = false;
    }
    if (ok && ident_.RadioKilled) {
        Ask(BuiltIn(BuiltInText::RadioKilled), Buttons::Ok);
        ok = false;
    } else if (ok && ident_.RadioStunned) {
        Ask(BuiltIn(BuiltInText::RadioStunned), Buttons::Ok);
        ok = false;
    }
    return ok;
}

void RadioSession::SessionStep() {
    dev_.timer.Stop();
    switch (state_) {
        case ss::kHandshake:
            state_ = ss::kIdentification;
            // Sets the bar to 0 only when it still shows nothing, so a restart keeps the progress
            // already shown.
            if (mode_ != SessionMode::IdentityRead && progressOpen_ && lastPercent_ == 0) dev_.progress.SetValue(0);
            SendIdentification();
            break;
        case ss::kIdentification:
            state_ = ss::kBlocks;
            if (mode_ == SessionMode::Read) {
                if (rec_.settings.TestDataMode)
                    ReadFactoryBlock();
                else
                    ReadNextBlock();
            } else if (mode_ == SessionMode::Write) {
                // The factory write goes in this order: read the factory block, write it from
                // kFactoryBlock, and on its acknowledge in kBlocks start again from a handshake.
                if (rec_.settings.TestDataMode && factoryWritePhase_) {
                    state_ = ss::kFactoryBlock;
                    ReadFactoryBlock();
                } else {
                    WriteNextBlock();
                }
            } else {
                ReadNextBlock();
            }
            break;
        case ss::kBlocks:
            if (mode_ != SessionMode::Write) {
                ReadNextBlock();
            } else if (factoryWritePhase_) {
                ResetTries();
                SendHandshake();
            } else {
                WriteNextBlock();
            }
            break;
        case ss::kFactoryBlock:
            state_ = ss::kBlocks;
            WriteFactoryBlock();
            break;
        // The end request sent before a restart was acknowledged, so the transfer starts again
        // from a handshake.
        case ss::kEndBeforeRestart: SendHandshake(); break;
        case ss::kEndAfterCompletion: FinishSession(true); break;
        default: break;
    }
}

// ---- Time-outs ----

void RadioSession::OnReplyTimeout() {
    dev_.timer.Stop();
    if (mode_ == SessionMode::Idle || state_ == ss::kIdle || asking_) return;
    if (pending_ == Pending::Quiet) {
        QuietTimeout();
        return;
    }

    // An identity read fails at once without asking. The other modes close the port and then offer
    // Retry.
    auto giveUp = [this] {
        if (mode_ == SessionMode::IdentityRead) {
            Fail(SessionFailure::Kind::NoAnswer);
            return;
        }
        if (dev_.port.IsOpen()) dev_.port.Close();
        if (Ask(Lang(txt::kRadioNoAnswer), Buttons::RetryCancel) == Answer::Retry)
            Restart();
        else
            Fail(SessionFailure::Kind::NoAnswer);
    };

    switch (state_) {
        case ss::kHandshake:
            // Each time-out uses one of kTries for this stage, so the request goes out kTries
            // times in all before the session gives up.
            if (--handshakeTries_ > 0)
                SendHandshake(factoryWritePhase_);
            else
                giveUp();
            break;
        case ss::kIdentification:
            if (--identTries_ > 0)
                SendIdentification();
            else
                giveUp();
            break;
        case ss::kBlocks: CountBlockTry(); break;
        case ss::kFactoryBlock:
            if (dev_.port.IsOpen()) dev_.port.Close();
            if (Ask(Lang(txt::kRadioNoAnswer), Buttons::RetryCancel) == Answer::Retry)
                Restart();
            else
                Fail(SessionFailure::Kind::NoAnswer);
            break;
        // Retry here waits for a quiet line again without reopening the port.
        case ss::kEndBeforeRestart:
            if (Ask(Lang(txt::kRadioNoAnswer), Buttons::RetryCancel) == Answer::Retry)
                RestartAfterQuiet();
            else
                Fail(SessionFailure::Kind::NoAnswer);
            break;
        case ss::kEndAfterCompletion:
            // The transfer is complete; a lost acknowledge of the end request changes nothing.
            FinishSession(true);
            break;
        default: break;
    }
}

// The radio refused the block write at blockAddress_: it goes out again at once. A radio that
// refuses one block over and over uses up its tries like a silent one.
void RadioSession::SendBlockAgain() {
    dev_.timer.Stop();
    // The count is kept per block address, so refusals of an earlier block do not count against a
    // new one. The kSendAgainsPerTry-th refusal of one block uses up a try.
    if (sendAgainBlock_ != blockAddress_) {
        sendAgainBlock_ = blockAddress_;
        sendAgains_ = 0;
    }
    if (++sendAgains_ >= kSendAgainsPerTry) {
        CountBlockTry();
        return;
    }
    if (pending_ == Pending::FactoryWrite)
        WriteFactoryBlock();
    else
        WriteBlockAtAddress();
}

// One try of the block at blockAddress_ is used up: send it again while tries are left.
void RadioSession::CountBlockTry() {
    // After a counted try the block starts again with a fresh count of refusals.
    sendAgainBlock_ = blockAddress_;
    sendAgains_ = 0;
    // The factory block stands before the first block and has no try of its own.
    const int index = blockIndex_;
    // Index -1 is the factory block and an index past the end has no try, so either one fails at
    // once.
    if (index < 0 || index >= static_cast<int>(blockTries_.size())) {
        Fail(SessionFailure::Kind::NoAnswer);
        return;
    }
    if (--blockTries_[static_cast<std::size_t>(index)] > 0) {
        if (mode_ == SessionMode::Write)
            WriteBlockAtAddress();
        else
            ReadBlockAtAddress();
        return;
    }
    if (mode_ == SessionMode::IdentityRead) {
        Fail(SessionFailure::Kind::NoAnswer);
        return;
    }
    // A Retry resets all tries and steps back one block. The end request, handshake and
    // identification then lead to NextBlock, which lands on the block that failed.
    if (Ask(Lang(txt::kRadioNoAnswer), Buttons::RetryCancel) == Answer::Retry) {
        ResetTries();
        StepBackOneBlock();
        RestartAfterQuiet();
    } else {
        Fail(SessionFailure::Kind::NoAnswer);
    }
}

void RadioSession::Restart() {
    // Reached after a give-up closed the port, so the port is reopened first.
    if (!dev_.port.IsOpen() && !OpenPort()) {
        Ask(Lang(txt::kPortCannotOpen), Buttons::Ok);
        Fail(SessionFailure::Kind::PortClosed);
        return;
    }
    ResetTries();
    RestartAfterQuiet();
}

// A radio that stalled may still be sending, and may stay silent for seconds: before the
// end request that restarts the transfer, wait until the line has been quiet for a while,
// longer with every Retry, so that a few Retries outlast a stall.
void RadioSession::RestartAfterQuiet() {
    ++retries_;
    // The gap doubles with each Retry, at most eight times, and never exceeds kQuietGapLimitMs:
    // the first Retry waits kQuietGapMs and the third waits four times that.
    quietGapMs_ = std::min(kQuietGapMs << std::min(retries_ - 1, 8), kQuietGapLimitMs);
    quietGapsLeft_ = kQuietGaps;
    heardWhileQuiet_ = false;
    state_ = ss::kEndBeforeRestart;
    pending_ = Pending::Quiet;
    ackedBlock_.reset();
    dev_.port.ClearBuffers();
    dev_.port.SetReceiveThreshold(1);
    dev_.timer.Start(quietGapMs_);
}

void RadioSession::QuietTimeout() {
    // A gap with no bytes sends the end request; so do kQuietGaps noisy gaps in a row. With three
    // gaps, the counter goes 2, 1 and then 0, which ends the wait.
    if (heardWhileQuiet_ && --quietGapsLeft_ > 0) {
        heardWhileQuiet_ = false;
        dev_.timer.Start(quietGapMs_);
        return;
    }
    SendEnd(ss::kEndBeforeRestart);
}

void RadioSession::Fail(SessionFailure::Kind kind) {
    failure_.kind = kind;
    const bool onBlock = state_ == ss::kBlocks || state_ == ss::kFactoryBlock;
    // An address is reported only in a block stage, and an index below 0 there means the factory
    // block.
    failure_.address = !onBlock ? -1 : blockIndex_ < 0 ? radio_map::kFactoryBlock.first : blockAddress_;
    FinishSession(false);
}

// ---- Ending ----


void RadioSession::AdoptRadioBand() {
    ApplyBand(rec_.settings, ident_.RadioBandIndex);
}

void RadioSession::FinishSession(bool ok) {
    if (progressOpen_) {
        dev_.progress.Close();
        progressOpen_ = false;
    }
    dev_.timer.Stop();
    if (dev_.port.IsOpen()) dev_.port.Close();
    pending_ = Pending::None;
    // The mode is saved because mode_ is reset before the finished hook, which still needs it.
    const SessionMode mode = mode_;
    if (ok) failure_ = {};
    // The bar, the timer and the port are already shut down when lineEnded runs and before any box
    // is shown.
    if (hooks_.lineEnded) hooks_.lineEnded();

    if (!ok) {
        if (options_.announceFailure) {
            const int key = mode == SessionMode::Read    ? txt::kReadFailed
                            : mode == SessionMode::Write ? txt::kWriteFailed
                                                         : txt::kIdentityReadFailed;
            Ask(Lang(key), Buttons::Ok);
        }
    } else if (mode == SessionMode::Read) {
        // A successful read first adopts the band the radio reported and then runs the decoders on
        // the image.
        AdoptRadioBand();
        for (const auto& step : chains_.readDecoders) step.run(rec_.image);
        if (hooks_.readCompleted) hooks_.readCompleted();
        if (options_.announceSuccess) Ask(Lang(txt::kReadCompleted), Buttons::Ok);
    } else if (mode == SessionMode::Write) {
        if (options_.announceSuccess) Ask(Lang(txt::kWriteCompleted), Buttons::Ok);
    } else if (mode == SessionMode::IdentityRead) {
        for (const auto& step : chains_.identityDecoders) step.run(rec_.image);
        if (hooks_.identityReadCompleted) hooks_.identityReadCompleted();
    }
    state_ = ss::kIdle;
    mode_ = SessionMode::Idle;
    lastResult_ = ok;
    if (hooks_.finished) hooks_.finished(mode, ok);
}

}  // namespace pq
