/*
 * Runs the event loop of a radio session or runner against a virtual radio on virtual time.
 * LoopbackPort records each request, passes it to the RadioLine stamped with the clock, and hands
 * received bytes to the port's handler. LineRig::Step picks the next event: posted work first,
 * then whichever comes first of the line's due bytes and the timer deadline. LinkHarness and
 * RunnerHarness wire a RadioSession or RadioRunner to these devices, count their hooks, and drive
 * Step until the work ends.
 */
#include "link_harness.h"

#include <random>

#include "codec/chains.h"

namespace pq::test {

std::string TestLanguageText(int key) { return "T" + std::to_string(key); }

// A refused open counts nothing. A successful open clears received bytes and puts the threshold
// back to 1, so nothing from an earlier opening carries over.
bool LoopbackPort::Open(int number, const LineSettings& s) {
    if (failOpen) return false;
    ++opens;
    open_ = true;
    lastNumber = number;
    lastLine = s;
    rx_.clear();
    threshold_ = 1;
    return true;
}

// Each request is logged with the virtual time and the threshold in force. The line gets the bytes
// stamped with that time and later returns them through NextDue and TakeDue.
bool LoopbackPort::Write(ByteSpan bytes) {
    if (!open_) return false;
    written.emplace_back(bytes.begin(), bytes.end());
    writeTimes.push_back(clock_.now);
    thresholds.push_back(threshold_);
    line_.FromPc(clock_.now, bytes);
    return true;
}

// For example, with threshold 4, deliveries of 3 and then 2 bytes give the handler one 5-byte
// chunk. The swap empties the buffer before the handler runs, so bytes it causes to arrive start a
// new chunk. Without a handler, bytes stay buffered.
void LoopbackPort::Deliver(const Bytes& bytes) {
    if (!open_) return;
    rx_.insert(rx_.end(), bytes.begin(), bytes.end());
    if (rx_.size() >= threshold_ && handler_) {
        Bytes chunk;
        chunk.swap(rx_);
        handler_(chunk);
    }
}

LineRig::LineRig(RadioIdentity identity_, RadioFaults faults, double secondsPerByte)
    : radio(std::move(identity_), faults), line(radio, secondsPerByte) {}

LinkHarness::LinkHarness(RadioIdentity identity_, RadioFaults faults, double secondsPerByte)
    : LineRig(std::move(identity_), faults, secondsPerByte),
      session(Records(), SessionDevices{port, timer, prompt, progress}, TestLanguageText) {
    // These two steps only record their names in decoded, so tests can check which decoders a read
    // ran and in what order.
    for (const char* name : {"GetCommDataByFrequency", "GetCommDataByScan"})
        chains.readDecoders.push_back({name, [this, name](const RadioImage&) { decoded.push_back(name); }});
    chains.readDecoders.push_back(IdentityDecodeStep(identity));
    chains.identityDecoders.push_back(IdentityDecodeStep(identity));
    session.SetChains(chains);
    SessionHooks hooks;
    hooks.featureFlagsChanged = [this] { ++flagsChanged; };
    hooks.readCompleted = [this] { ++readCompleted; };
    hooks.identityReadCompleted = [this] { ++identityShown; };
    hooks.finished = [this](SessionMode, bool ok) { result = ok; };
    session.SetHooks(std::move(hooks));
}

// Only one posted item runs per step, so work it posts waits its turn behind earlier items. When
// bytes and the timer fall due at the same moment, the bytes go first. The clock never moves back.
bool LineRig::Step() {
    if (!posted.empty()) {
        auto next = std::move(posted.front());
        posted.pop_front();
        next();
        return true;
    }
    const auto due = line.NextDue();
    const auto deadline = timer.deadline;
    if (!due && !deadline) return false;
    if (due && (!deadline || *due <= *deadline)) {
        clock.now = std::max(clock.now, *due);
        port.Deliver(line.TakeDue(clock.now));
    } else {
        clock.now = std::max(clock.now, *deadline);
        timer.Fire();
    }
    return true;
}

// The step limit ends loops whose events never advance the clock past maxSeconds. elapsed is set
// only when busy ends normally.
bool LineRig::RunWhile(const std::function<bool()>& busy, double maxSeconds, long maxSteps) {
    const double start = clock.now;
    for (long steps = 0; busy(); ++steps) {
        if (!Step()) return false;   // nothing can ever happen again
        if (clock.now - start > maxSeconds || steps >= maxSteps) return false;
    }
    elapsed = clock.now - start;
    return true;
}

bool LinkHarness::Run(double maxSeconds, long maxSteps) {
    return RunWhile([this] { return session.Busy(); }, maxSeconds, maxSteps);
}

// done is tested before Busy, so a condition already true succeeds even when the session is idle.
bool LinkHarness::RunUntil(const std::function<bool()>& done) {
    while (!done()) {
        if (!session.Busy() || !Step()) return false;
    }
    return true;
}

void LinkHarness::UsePatternEncoder(unsigned seed) {
    chains.encoders = RunnerHarness::PatternEncoders(seed);
    session.SetChains(chains);
}

// Reseeding on each call makes every write fill the same bytes. Bytes below 0x100 are left
// untouched, matching the range RadioMatchesImage compares.
std::vector<EncodeStep> RunnerHarness::PatternEncoders(unsigned seed) {
    return {{"SetCommDataByPattern", [seed](RadioImage& img) {
                 std::mt19937 rng(seed);
                 for (std::size_t a = 0x100; a < RadioImage::kSize; ++a) img[a] = static_cast<std::uint8_t>(rng());
                 return EncodeResult();
             }}};
}

// Posted work joins LineRig's queue and time is read from the virtual clock. Texts go through the
// member text, so a test may swap it after construction.
RunnerHarness::RunnerHarness(RadioIdentity identity_, RadioFaults faults, double secondsPerByte)
    : LineRig(std::move(identity_), faults, secondsPerByte),
      runner(Records(),
             RunnerDevices{port, timer, prompt, progress, [this](std::function<void()> next) { Post(std::move(next)); },
                           [this] { return clock.now; }},
             [this](int key) { return text(key); },
             RunnerHooks{{},
                         [this] { ++readCompleted; },
                         {},
                         {},
                         [this](const RadioImage& img, const FactoryTestRecord& f) {
                             // Every backup offered is kept, whatever keepBackups answers.
                             backups.emplace_back(img, f);
                             return keepBackups;
                         },
                         [this](const RunOutcome& o) { outcome = o; }}) {}

bool RunnerHarness::Run(double maxSeconds, long maxSteps) {
    return RunWhile([this] { return runner.Busy(); }, maxSeconds, maxSteps);
}

bool LineRig::RadioMatchesImage() const {
    return std::equal(image.bytes.begin() + 0x100, image.bytes.end(), radio.memory.begin() + 0x100);
}

int LineRig::CountRequests(std::uint8_t first) const {
    int n = 0;
    for (const auto& w : port.written) n += !w.empty() && w[0] == first;
    return n;
}

// Takes the address from bytes 1 and 2, high byte first. For example, a request 'R', 0x12, 0x40,
// ... gives 0x1240. Requests shorter than 4 bytes are skipped.
std::vector<int> LineRig::BlockAddresses(std::uint8_t first) const {
    std::vector<int> out;
    for (const auto& w : port.written)
        if (w.size() >= 4 && w[0] == first) out.push_back(w[1] << 8 | w[2]);
    return out;
}

// The same seed always gives the same radio memory.
void LineRig::FillRadioMemory(unsigned seed) {
    std::mt19937 rng(seed);
    for (auto& b : radio.memory) b = static_cast<std::uint8_t>(rng());
}

bool LineRig::ImageMatchesRadio() const {
    return std::equal(image.bytes.begin() + 0x10, image.bytes.end(), radio.memory.begin() + 0x10);
}

}  // namespace pq::test
