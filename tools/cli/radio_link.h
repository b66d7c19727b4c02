#pragma once
// The line to the radio for one run of the tool (a serial port or the virtual radio), the
// reply timer, and the records the radio commands work on.
#include <memory>
#include <string>

#include "cli_output.h"
#include "link/qt/qt_serial_port.h"
#include "link/qt/virtual_radio_port.h"
#include "link/radio_runner.h"
#include "link/serial_trace.h"

namespace pq::cli {

class RadioLink {
public:
    RadioLink(AppSettings& settings, Terminal& terminal, CliPrompt& prompt, LanguageLookup languageText);
    ~RadioLink();

    // A serial port: all digits is a port number, anything else a device path.
    void UseSerialPort(const std::string& port);
    // The virtual radio with its memory in `file`; false when the file exists but is not a
    // memory file (it is then left alone).
    bool UseVirtualRadio(const std::string& file, const RadioIdentity& identity, const RadioFaults& faults);
    // Why the virtual radio could not keep its memory in its file (the last time it tried);
    // empty for a serial port or when it could.
    std::string VirtualRadioFailure() const { return virtual_ ? virtual_->SaveFailure() : std::string(); }

    // Every byte of the sessions from now on goes into `trace` too.
    void TraceInto(SerialTrace& trace) { trace_ = &trace; }

    // Each runs a radio command to its end (ok false also when it never started). Failures
    // are said on the way; completion is the command's to say, once everything it promises
    // is done (the files saved, the check passed). `readCompleted` runs after the decoders.
    RunOutcome Read(std::vector<DecodeStep> decoders, bool checked, std::function<void()> readCompleted = {});
    RunOutcome Write(const std::vector<EncodeStep>& encoders, const WritePlan& plan,
                     std::function<bool(const RadioImage&, const FactoryTestRecord&)> keepBackup = {});
    RunOutcome Identify(std::vector<DecodeStep> decoders);

    FeatureFlags flags;
    RadioImage image;
    FactoryTestRecord factory;
    IdentityRecord identity;
    IdentificationData identification;  // of the last session

private:
    RunOutcome Run(RunnerHooks hooks, const std::function<bool(RadioRunner&)>& start);

    AppSettings& settings_;
    CliPrompt& prompt_;
    CliProgress progress_;
    LanguageLookup languageText_;
    QtOneShotTimer timer_;
    std::unique_ptr<QtSerialPort> serial_;
    std::unique_ptr<DemoRadio> virtual_;
    SerialTrace* trace_ = nullptr;
};

}  // namespace pq::cli
