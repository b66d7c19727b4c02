#pragma once
// A read, write or identity read of the radio: an event-driven state machine that reacts to
// received chunks, reply time-outs and the user's answers. Everything runs on one thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/app_settings.h"
#include "base/prompt.h"
#include "factory/factory_test_record.h"
#include "image/radio_image.h"
#include "link/packets.h"
#include "lang/builtin_texts.h"
#include "codec/steps.h"
#include "link/session_io.h"
#include "model/identity.h"

namespace pq {

// The process-wide data a session reads and changes.
struct SessionRecords {
    AppSettings& settings;
    FeatureFlags& flags;
    RadioImage& image;
    FactoryTestRecord& factory;   // working copy
    IdentityRecord& identity;
};

struct SessionDevices {
    ISerialPort& port;
    IOneShotTimer& timer;
    IUserPrompt& prompt;
    ISessionProgress& progress;
};

// How a session talks to the user. A session that is one step of a larger command (the
// backup read before a write, the verify read after it) asks and announces nothing itself.
struct SessionOptions {
    bool confirm = true;          // the read or write question before anything is sent
    bool announceSuccess = true;  // "Reading completed." / "Writing completed." at the end
    bool announceFailure = true;  // "Reading failed." / "Writing to the radio failed" at the end
    std::string question;         // asked instead of the built-in read or write question
    // The blocks a read or a write moves, in this order; none given: the mode's whole range.
    // (The factory block of factory mode goes with every transfer, a list or not.)
    std::optional<std::vector<std::uint16_t>> blocks;
};

// Why the last session failed, as a value: the caller words it.
struct SessionFailure {
    enum class Kind {
        None,
        PortClosed,     // the port could not be opened again for a restart
        NoAnswer,       // the radio stopped answering and the user (or the tool) gave up
        Refused,        // the identification was refused (model, band, killed, stunned)
    };
    Kind kind = Kind::None;
    std::int32_t address = -1;   // the block it waited for, when it waited for one
};

struct SessionHooks {
    std::function<void()> featureFlagsChanged;      // after every identification reply
    std::function<void()> readCompleted;            // after the decoders, before txt::kReadCompleted
    std::function<void()> identityReadCompleted;    // identity decoded: show it
    std::function<void(SessionMode, bool ok)> finished;
    // The line's work is over (port closed); before any message, decoder or hook of the end.
    std::function<void()> lineEnded;
};

namespace session_state {
inline constexpr std::int16_t kIdle = 0;
inline constexpr std::int16_t kHandshake = 1;
inline constexpr std::int16_t kIdentification = 2;
inline constexpr std::int16_t kBlocks = 3;
inline constexpr std::int16_t kFactoryBlock = 31;
inline constexpr std::int16_t kEndBeforeRestart = 45;
inline constexpr std::int16_t kEndAfterCompletion = 69;
}  // namespace session_state

// done * 100 / total rounded to the nearest integer, halves to even.
int ProgressPercent(std::int32_t done, std::int32_t total);

class RadioSession {
public:
    static constexpr int kReplyTimeoutMs = 300;
    static constexpr std::int16_t kTries = 3;
    // Send-again replies to one block before they count as a try.
    static constexpr int kSendAgainsPerTry = 10;
    // After the user's Retry the line must be quiet this long before the restart; the wait
    // doubles with every further Retry (up to the limit) and ends after kQuietGaps gaps even
    // on a line that never falls silent.
    static constexpr int kQuietGapMs = 300;
    static constexpr int kQuietGapLimitMs = 2400;
    static constexpr int kQuietGaps = 4;

    // Registers itself as the port's receive handler and the timer's handler.
    RadioSession(SessionRecords records, SessionDevices devices, LanguageLookup languageText,
                 SessionChains chains = {}, SessionHooks hooks = {});
    ~RadioSession();
    RadioSession(const RadioSession&) = delete;
    RadioSession& operator=(const RadioSession&) = delete;

    void SetChains(SessionChains chains) { chains_ = std::move(chains); }
    void SetHooks(SessionHooks hooks) { hooks_ = std::move(hooks); }
    void SetOptions(SessionOptions options) { options_ = options; }

    // Each opens the port and asks (read, write) before anything is sent; false when the session
    // did not start. The unsaved-changes question before a read belongs to the caller.
    bool StartRead();
    bool StartWrite();
    bool StartIdentityRead();

    void OnBytesReceived(ByteSpan chunk);
    void OnReplyTimeout();

    SessionMode Mode() const { return mode_; }
    std::int16_t State() const { return state_; }
    bool Busy() const { return mode_ != SessionMode::Idle; }
    std::int32_t BlockAddress() const { return blockAddress_; }
    const IdentificationData& Identification() const { return ident_; }
    // The outcome of the last finished session; nullopt before the first one.
    std::optional<bool> LastResult() const { return lastResult_; }
    const SessionFailure& LastFailure() const { return failure_; }

private:
    enum class Pending { None, Handshake, Identification, BlockRead, FactoryRead, BlockWrite, FactoryWrite, End, Quiet };

    bool OpenAndConfirm(SessionMode mode, BuiltInText question);
    bool OpenCommPort();
    bool OpenPort();
    // Text 2002 and why the port would not open.
    std::string PortFailureText() const;
    void ResetTries();
    std::int32_t BlockLength() const;
    // Steps to the next block of the transfer; false past the last one.
    bool NextBlock();
    void StepBackOneBlock();
    void Send(const Bytes& request, std::size_t replyLength, Pending pending);
    void SendHandshake(bool factory = false);
    void SendIdentification();
    void ReadBlockAtAddress();
    void ReadNextBlock();
    void WriteBlockAtAddress();
    void WriteNextBlock();
    void ReadFactoryBlock();
    void WriteFactoryBlock();
    void SendEnd(std::int16_t nextState);
    void SendBlockAgain();
    void CountBlockTry();
    void SessionStep();
    void Restart();
    void RestartAfterQuiet();
    void QuietTimeout();
    void Fail(SessionFailure::Kind kind);
    void OnIdentification(const IdentificationData& id);
    bool IdentificationChecksPass();
    void UpdateProgress();
    void FinishSession(bool ok);
    void AdoptRadioBand();

    Answer Ask(const std::string& text, Buttons buttons, Icon icon = Icon::None);
    std::string Lang(int key) const;
    std::string BuiltIn(BuiltInText text) const;

    SessionRecords rec_;
    SessionDevices dev_;
    LanguageLookup languageText_;
    SessionChains chains_;
    SessionHooks hooks_;
    SessionOptions options_;
    LineSettings line_;

    SessionMode mode_ = SessionMode::Idle;
    std::int16_t state_ = session_state::kIdle;
    Pending pending_ = Pending::None;
    Bytes request_;   // the request just sent; every reply starts with its echo
    std::size_t echoLength_ = 0;
    std::int32_t blockAddress_ = 0;
    std::vector<std::uint16_t> blocks_;
    int blockIndex_ = -1;
    std::int32_t startAddress_ = 0;
    std::int32_t endAddress_ = 0;
    std::int32_t readBlockLength_ = kBlockLength;
    std::int32_t writeBlockLength_ = kBlockLength;
    std::int16_t handshakeTries_ = kTries;
    std::int16_t identTries_ = kTries;
    std::vector<std::int16_t> blockTries_;
    std::int16_t lastPercent_ = 0;
    int sendAgains_ = 0;                       // for the block at sendAgainBlock_ since its last try
    std::int32_t sendAgainBlock_ = -1;
    std::optional<int> ackedBlock_;   // index of the block write acknowledged just before this one
    bool factoryWritePhase_ = false;
    bool encodeOk_ = true;
    bool progressOpen_ = false;
    bool asking_ = false;
    IdentificationData ident_;
    std::optional<bool> lastResult_;
    SessionFailure failure_;
    int retries_ = 0;             // the user's Retries in this session
    int quietGapMs_ = kQuietGapMs;
    int quietGapsLeft_ = 0;
    bool heardWhileQuiet_ = false;
};

}  // namespace pq
