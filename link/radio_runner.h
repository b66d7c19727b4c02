#pragma once
// A radio command as the user gives it, run as one or more sessions one after the other on
// one line: a read (checked by a second read when asked), an identity read, and a write
// with its read of the radio first (for a backup, or to write only what differs), the
// write of all blocks or only of those that differ, and the read that checks what was
// written. The main window and the command-line tool both run their radio commands here.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "link/session.h"
#include "link/verify.h"

namespace pq {

struct RunnerDevices {
    ISerialPort& port;
    IOneShotTimer& timer;
    IUserPrompt& prompt;
    ISessionProgress& progress;
    // Runs `next` once the event being handled is over; the next pass starts from there.
    // Empty: at once.
    std::function<void(std::function<void()> next)> later;
    // Seconds on a steady clock, for the time on the line; empty: no time is kept.
    std::function<double()> seconds;
};

struct WritePlan {
    bool backup = false;        // read the radio first and hand its memory to keepBackup
    bool changesOnly = false;   // read the radio first and write only the blocks that differ
    bool verify = false;        // read back what was written and compare
    bool checkReads = false;    // that first read is checked by a second one
};

struct RunOutcome {
    SessionMode mode = SessionMode::Idle;
    bool ok = false;
    double lineSeconds = 0;      // on the line, every pass, without the questions and messages
    int blocksMoved = 0;         // blocks read by a read, written by a write
    bool nothingToWrite = false; // a write of the changes found none
    VerifyResult verify;         // what the check after a write compared
};

struct RunnerHooks {
    std::function<void()> featureFlagsChanged;      // after every identification reply
    std::function<void()> readCompleted;            // a read decoded, before "Reading completed."
    std::function<void()> identityReadCompleted;    // identity decoded: show it
    std::function<void(const TransferPass&)> passStarting;
    // The radio's memory as the read before a write found it (with its tuning bytes in
    // factory mode); false when it cannot be kept, and nothing is written (it said why).
    std::function<bool(const RadioImage&, const FactoryTestRecord&)> keepBackup;
    std::function<void(const RunOutcome&)> finished;
};

// The title of a pass for the progress window and the tool's bar; a lone read or write keeps
// the classic "Read data from radio" / "Write data to radio".
std::string PassTitle(const TransferPass& pass, std::int16_t languageId, const LanguageLookup& text);
// "pass 2 of 3" and, for a pass over part of the memory, its blocks and the bytes it saves;
// empty for a lone read or write.
std::string PassDetail(const TransferPass& pass, const LanguageLookup& text);

class RadioRunner {
public:
    // A block two reads disagree on is read again up to this many times, until two reads
    // of it agree.
    static constexpr int kRereads = 4;

    // The session registers itself with the port and the timer.
    RadioRunner(SessionRecords records, RunnerDevices devices, LanguageLookup text, RunnerHooks hooks);
    ~RadioRunner();
    RadioRunner(const RadioRunner&) = delete;
    RadioRunner& operator=(const RadioRunner&) = delete;

    // Whether "Reading completed." and "Writing completed." are said (failures always are).
    void SetAnnounceSuccess(bool announce) { announce_ = announce; }

    // Each returns false when nothing started (the port, a question answered Cancel, a
    // configuration that cannot be encoded); `finished` then does not run.
    // A read: the decoders run over the image once it is known right.
    bool Read(std::vector<DecodeStep> decoders, bool checked);
    // A write of what the encoders make of a reset image (they run before anything is
    // opened or asked). The records' factory bytes are those to write in factory mode.
    bool Write(const std::vector<EncodeStep>& encoders, const WritePlan& plan);
    bool IdentityRead(std::vector<DecodeStep> decoders);

    bool Busy() const { return busy_; }
    // The radio's identification, as the last session read it.
    const IdentificationData& Identification() const { return session_.Identification(); }

private:
    using Block = std::array<std::uint8_t, kBlockLength>;
    // The session's progress window, noting when the line's work starts (after the question).
    struct ProgressProxy : ISessionProgress {
        RadioRunner* runner = nullptr;
        void Open(SessionMode mode) override;
        void SetValue(int percent) override;
        void Close() override;
    };

    double Now() const { return dev_.seconds ? dev_.seconds() : 0.0; }
    SessionOptions PassOptions(bool first, const std::string& question) const;
    // Starts one session; `then` runs with its result once it has ended. False when it did
    // not start: for the first pass of a command nothing else happens; later, the command
    // ends failed.
    bool RunPass(const TransferPass& pass, SessionMode mode, SessionOptions options, SessionChains chains,
                 std::function<void(bool ok)> then);
    void OnSessionFinished(bool ok);
    void Begin(SessionMode mode);

    // A whole read into the records' image, checked by a second read when asked.
    bool ReadWhole(PassKind kind, int number, int count, bool first, const std::string& question,
                   std::function<void()> then);
    void CheckRead(int number, int count, std::function<void()> then);
    void SettleRead(int number, int count, std::function<void()> then);

    void AfterRead();
    void AfterReadBeforeWrite();
    bool StartWritePass(bool first, const std::string& question);
    void StartVerify();
    std::string FailureReason() const;
    void ReadFailed();
    void End(bool ok);
    std::string Text(int key) const { return text_ ? text_(key) : std::string(); }

    SessionRecords rec_;
    RunnerDevices dev_;
    LanguageLookup text_;
    RunnerHooks hooks_;
    ProgressProxy progress_;
    RadioSession session_;
    bool announce_ = true;

    bool busy_ = false;
    RunOutcome outcome_;
    std::function<void(bool)> afterPass_;
    double lineStart_ = 0;
    AppSettings keptSettings_;

    std::vector<DecodeStep> decoders_;
    WritePlan plan_;
    bool checked_ = false;
    int passCount_ = 1;
    RadioImage target_;                        // what the write sends
    FactoryTestRecord targetFactory_;          // the tuning bytes to write
    std::optional<FactoryTestRecord> factoryAfter_;   // the radio's, once the write is done
    std::optional<std::vector<std::uint16_t>> blocks_;   // the write's blocks; none: all

    // The read check: the first read, and for each block two reads disagree on, what each
    // read of it gave (address 0: the factory block).
    RadioImage first_;
    FactoryTestRecord firstFactory_;
    std::map<std::uint16_t, std::vector<Block>> unsettled_;
    int rereads_ = 0;
};

}  // namespace pq
