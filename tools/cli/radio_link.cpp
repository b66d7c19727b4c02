/*
 * Runs radio commands for the tool. Each public command fills in its runner hooks and a start
 * function, and Run connects the chosen line (virtual radio or serial port, optionally traced) to
 * a RadioRunner. That runner works over the records held in the link, and a local event loop spins
 * until the runner reports it has finished. The flags, image, factory and identity records carry
 * over from one command to the next, while identification is replaced after each run. A line must
 * be chosen with UseSerialPort or UseVirtualRadio before any command runs.
 */
#include "radio_link.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>

#include "lang/text_keys.h"

namespace pq::cli {

RadioLink::RadioLink(AppSettings& settings, Terminal& terminal, CliPrompt& prompt, LanguageLookup languageText)
    : settings_(settings), prompt_(prompt), progress_(terminal, settings.LanguageId, languageText),
      languageText_(std::move(languageText)) {
    // The identity record starts from its defaults dated today, so a command that never reads it
    // from the radio still has one to work with.
    ResetIdentityRecord(identity, Today());
}

RadioLink::~RadioLink() = default;

void RadioLink::UseSerialPort(const std::string& port) {
    serial_ = std::make_unique<QtSerialPort>();
    // At most four digits counts as a port number, which keeps std::stoi and the int16_t cast in
    // range. For example, "3" sets ComPort to 3 and leaves the device path unset, while "12345" or
    // "/dev/ttyUSB0" is taken as a device path.
    const bool number = !port.empty() && port.size() <= 4 && std::all_of(port.begin(), port.end(), ::isdigit);
    if (number) {
        settings_.ComPort = static_cast<std::int16_t>(std::stoi(port));
    } else {
        serial_->SetDevicePath(QString::fromStdString(port));
    }
}

bool RadioLink::UseVirtualRadio(const std::string& file, const RadioIdentity& id, const RadioFaults& faults) {
    // Instant replies: the virtual radio is there to be quick.
    virtual_ = std::make_unique<DemoRadio>(QString::fromStdString(file), 0.0);
    if (virtual_->Rejected()) return false;
    virtual_->Radio().identity = id;
    virtual_->Radio().faults = faults;
    return true;
}

RunOutcome RadioLink::Run(RunnerHooks hooks, const std::function<bool(RadioRunner&)>& start) {
    // When both a virtual radio and a serial port have been set up, the virtual radio is used.
    ISerialPort& line = virtual_ ? virtual_->Port() : static_cast<ISerialPort&>(*serial_);
    std::optional<TracingPort> traced;
    // The tracing wrapper lives only in this frame, so the trace receives just this session's
    // bytes.
    if (trace_) traced.emplace(line, *trace_);
    ISerialPort& port = traced ? static_cast<ISerialPort&>(*traced) : line;
    QEventLoop loop;
    RunOutcome outcome;
    // Retry/Cancel is answered --retries times in each pass: a backup read, the write and
    // the check read each have all of them.
    hooks.passStarting = [this](const TransferPass&) { prompt_.NewTransfer(); };
    // Captures locals by reference, which holds up because the runner that calls it lives in this
    // same frame and is gone before Run returns.
    hooks.finished = [&outcome, &loop](const RunOutcome& o) {
        outcome = o;
        loop.quit();
    };
    const auto t0 = std::chrono::steady_clock::now();
    // Deferred steps are queued as zero-delay timer calls on the loop, so they run from the event
    // loop rather than nested inside the caller. The clock gives the seconds since this Run began.
    RunnerDevices devices{port, timer_, prompt_, progress_,
                          [&loop](std::function<void()> next) { QTimer::singleShot(0, &loop, std::move(next)); },
                          [t0] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); }};
    RadioRunner runner(SessionRecords{settings_, flags, image, factory, identity}, std::move(devices), languageText_,
                       std::move(hooks));
    runner.SetAnnounceSuccess(false);
    // The loop runs only when start succeeded and the runner still has work to do; otherwise the
    // outcome is returned as it stands.
    if (start(runner) && runner.Busy()) loop.exec();
    // Taken whether or not the command succeeded, so identification always belongs to the last
    // session.
    identification = runner.Identification();
    return outcome;
}

RunOutcome RadioLink::Read(std::vector<DecodeStep> decoders, bool checked, std::function<void()> readCompleted) {
    RunnerHooks hooks;
    hooks.readCompleted = std::move(readCompleted);
    return Run(std::move(hooks), [&](RadioRunner& r) { return r.Read(std::move(decoders), checked); });
}

RunOutcome RadioLink::Write(const std::vector<EncodeStep>& encoders, const WritePlan& plan,
                            std::function<bool(const RadioImage&, const FactoryTestRecord&)> keepBackup) {
    RunnerHooks hooks;
    hooks.keepBackup = std::move(keepBackup);
    return Run(std::move(hooks), [&](RadioRunner& r) { return r.Write(encoders, plan); });
}

RunOutcome RadioLink::Identify(std::vector<DecodeStep> decoders) {
    return Run({}, [&](RadioRunner& r) { return r.IdentityRead(std::move(decoders)); });
}

}  // namespace pq::cli
