#pragma once
// A radio session wired to an in-process virtual radio, a loopback port and a timer that runs
// on virtual time, so time-outs and retries take microseconds.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fake_prompt.h"
#include "link/radio_runner.h"
#include "link/session.h"
#include "link/virtual_radio.h"

namespace pq::test {

struct VirtualClock {
    double now = 0;
};

class FakeTimer : public IOneShotTimer {
public:
    explicit FakeTimer(VirtualClock& clock) : clock_(clock) {}
    void Start(int ms) override { deadline = clock_.now + ms / 1000.0; ++starts; }
    void Stop() override { deadline.reset(); }
    void SetHandler(std::function<void()> h) override { handler = std::move(h); }
    void Fire() {
        deadline.reset();
        if (handler) handler();
    }
    std::optional<double> deadline;
    std::function<void()> handler;
    int starts = 0;

private:
    VirtualClock& clock_;
};

// Hands over received bytes the way the serial control does: once the threshold is reached,
// everything waiting as one chunk.
class LoopbackPort : public ISerialPort {
public:
    LoopbackPort(RadioLine& line, VirtualClock& clock) : line_(line), clock_(clock) {}
    bool Open(int number, const LineSettings& s) override;
    void Close() override { open_ = false; rx_.clear(); }
    bool IsOpen() const override { return open_; }
    void ClearBuffers() override { rx_.clear(); }
    void SetReceiveThreshold(std::size_t n) override { threshold_ = n; }
    std::size_t Threshold() const { return threshold_; }
    bool Write(ByteSpan bytes) override;
    void SetReceiveHandler(ReceiveHandler h) override { handler_ = std::move(h); }
    void Deliver(const Bytes& bytes);

    bool failOpen = false;
    int opens = 0, closes = 0;
    std::optional<LineSettings> lastLine;
    int lastNumber = -1;
    std::vector<Bytes> written;   // every request, in order
    std::vector<double> writeTimes;
    std::vector<std::size_t> thresholds;   // in force at each request

private:
    RadioLine& line_;
    VirtualClock& clock_;
    bool open_ = false;
    std::size_t threshold_ = 1;
    Bytes rx_;
    ReceiveHandler handler_;
};

class FakeProgress : public ISessionProgress {
public:
    void SetPass(const TransferPass& p) override {
        passes.push_back(p);
        if (onPass) onPass(p);
    }
    std::vector<TransferPass> passes;
    std::function<void(const TransferPass&)> onPass;
    void Open(SessionMode m) override { open = true; ++opens; mode = m; }
    void SetValue(int v) override {
        values.push_back(v);
        if (onValue) onValue(v);
    }
    std::function<void(int)> onValue;
    void Close() override { open = false; ++closes; }
    bool open = false;
    int opens = 0, closes = 0;
    SessionMode mode = SessionMode::Idle;
    std::vector<int> values;
};

// FakePrompt that can act when asked (say, plug the cable back in before answering Retry).
class ActingPrompt : public FakePrompt {
public:
    std::function<void(const std::string& text)> onAsk;
    Answer Ask(const std::string& text, const std::string& title, Buttons b, Icon i) override {
        if (onAsk) onAsk(text);
        return FakePrompt::Ask(text, title, b, i);
    }
};

// Language texts in tests read "T2003" and so on.
std::string TestLanguageText(int key);

// The line to a virtual radio and the devices on virtual time that a session or a runner
// works with, and the records it works on.
struct LineRig {
    // `secondsPerByte` > 0 gives every byte its time on the line (RadioLine).
    explicit LineRig(RadioIdentity identity = {}, RadioFaults faults = {}, double secondsPerByte = 0);

    // One event (work posted to run after the current event, bytes due or the timer); false
    // when nothing is pending.
    bool Step();
    // Runs `next` after the current event, as the window's event loop would.
    void Post(std::function<void()> next) { posted.push_back(std::move(next)); }

    // Fills the radio's memory with a reproducible pattern.
    void FillRadioMemory(unsigned seed);
    // The image must hold exactly the radio's bytes 0x0010-0x3FFF.
    bool ImageMatchesRadio() const;
    // After a write the radio must hold the image from 0x0100 on.
    bool RadioMatchesImage() const;
    // Requests sent, by their first byte ('R', 'W', 'P', 'V', 'E', 0x02).
    int CountRequests(std::uint8_t first) const;
    // Addresses of the block requests ('R' or 'W'), in order.
    std::vector<int> BlockAddresses(std::uint8_t first) const;
    std::vector<std::string> Asked() const { return prompt.Texts(); }
    // Steps while `busy` holds; false when it stalled, ran out of time or took more than
    // `maxSteps` events (a loop that no time-out ends).
    bool RunWhile(const std::function<bool()>& busy, double maxSeconds, long maxSteps);
    // Virtual seconds from the first to the last event of the last run.
    double elapsed = 0;
    SessionRecords Records() { return {settings, flags, image, factory, identity}; }

    std::deque<std::function<void()>> posted;
    VirtualClock clock;
    VirtualRadio radio;
    RadioLine line;
    LoopbackPort port{line, clock};
    FakeTimer timer{clock};
    ActingPrompt prompt;
    FakeProgress progress;

    AppSettings settings;
    FeatureFlags flags;
    RadioImage image;
    FactoryTestRecord factory;
    IdentityRecord identity;
};

struct LinkHarness : LineRig {
    explicit LinkHarness(RadioIdentity identity = {}, RadioFaults faults = {}, double secondsPerByte = 0);

    // Runs the event loop until the session is idle.
    bool Run(double maxSeconds = 3600, long maxSteps = 10'000'000);
    // Steps until `done` holds; false when the session went idle or stalled first.
    bool RunUntil(const std::function<bool()>& done);

    // A write's encoders: one that fills 0x0100-0x3FFF with a reproducible pattern.
    void UsePatternEncoder(unsigned seed);

    SessionChains chains;                // given to the session; change, then SetChains again
    std::vector<std::string> decoded;   // names of decoder steps run
    int flagsChanged = 0, readCompleted = 0, identityShown = 0;
    std::optional<bool> result;

    RadioSession session;
};

// A runner on the line, its passes started from posted work as in the window.
struct RunnerHarness : LineRig {
    explicit RunnerHarness(RadioIdentity identity = {}, RadioFaults faults = {}, double secondsPerByte = 0);

    // Runs until the command has ended; false when it stalled or ran out of time.
    bool Run(double maxSeconds = 36000, long maxSteps = 50'000'000);

    // 0x0100-0x3FFF of a reproducible pattern, as encoders for a write.
    static std::vector<EncodeStep> PatternEncoders(unsigned seed);

    LanguageLookup text = TestLanguageText;   // the runner's language texts
    std::optional<RunOutcome> outcome;
    std::vector<std::pair<RadioImage, FactoryTestRecord>> backups;
    bool keepBackups = true;                 // what keepBackup answers
    int readCompleted = 0;
    RadioRunner runner;
};

}  // namespace pq::test
