#pragma once
// The line to the radio for one run of the tool (a serial port or the virtual radio), the
// reply timer, and the records the sessions work on.
#include <memory>
#include <string>

#include "cli_output.h"
#include "link/qt/qt_serial_port.h"
#include "link/qt/virtual_radio_port.h"
#include "link/serial_trace.h"
#include "link/session.h"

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

    // Runs one session to its end; true when it succeeded. `readCompleted` runs after the
    // decoders of a successful read.
    // The session announces no completion: the command does, once everything it promises is
    // done (the files saved, the verify passed).
    bool Run(SessionMode mode, SessionChains chains, std::function<void()> readCompleted = {});

    FeatureFlags flags;
    RadioImage image;
    FactoryTestRecord factory;
    IdentityRecord identity;
    IdentificationData identification;  // of the last session

private:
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
