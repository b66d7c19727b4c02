#pragma once
// A session (or a runner of several) on the Qt serial adapter, talking through a
// pseudo-terminal to a virtual radio served on its own thread. Header only: the Qt tests and
// the benchmarks use it; the core tests do not.
#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "fake_prompt.h"
#include "link/pty_radio_server.h"
#include "link/qt/qt_serial_port.h"
#include "link/radio_runner.h"
#include "link/serial_trace.h"
#include "link/session.h"
#include "session_records.h"

namespace pq::test {

// The radio on its pseudo-terminal, served on a thread of its own, and the port to it.
class PtyRadio {
public:
    explicit PtyRadio(VirtualRadio& radio, double secondsPerByte = 0) : server(radio, secondsPerByte) {}
    ~PtyRadio() { StopRadio(); }

    bool StartRadio(std::string* error) {
        if (!server.Open(error)) return false;
        serving_ = std::thread([this] { server.Serve(stop_); });
        port.SetDevicePath(QString::fromStdString(server.DevicePath()));
        return true;
    }
    // Joins the serving thread; the radio and the line counters may be read after it.
    void StopRadio() {
        stop_ = true;
        if (serving_.joinable()) serving_.join();
    }

    PtyRadioServer server;
    QtSerialPort port;
    QtOneShotTimer timer;
    FakePrompt prompt;
    NullProgress progress;
    OwnedSessionRecords records;

private:
    std::atomic<bool> stop_{false};
    std::thread serving_;
};

class PtyLinkRig : public PtyRadio {
public:
    // With `trace`, the session's port is wrapped by the serial trace.
    explicit PtyLinkRig(VirtualRadio& radio, double secondsPerByte = 0, SerialTrace* trace = nullptr)
        : PtyRadio(radio, secondsPerByte), traced(trace ? std::make_unique<TracingPort>(port, *trace) : nullptr) {
        SessionHooks hooks;
        hooks.finished = [this](SessionMode, bool ok) {
            result = ok;
            loop_.quit();
        };
        session.SetHooks(hooks);
    }

    // Runs a read or a write to its end; false when it did not start or took too long.
    bool RunSession(bool read, int timeoutMs = 120000) {
        result.reset();
        if (!(read ? session.StartRead() : session.StartWrite())) return false;
        QTimer::singleShot(timeoutMs, &loop_, [this] { loop_.exit(1); });
        return loop_.exec() == 0;
    }

    // A write's only encoder: 0x0100-0x3FFF from a fixed formula.
    void UsePatternEncoder() {
        SessionChains chains;
        chains.encoders.push_back({"SetCommDataByPattern", [](RadioImage& img) {
                                       for (std::size_t a = 0x100; a < img.kSize; ++a)
                                           img[a] = static_cast<std::uint8_t>(a * 13 + 5);
                                       return EncodeResult();
                                   }});
        session.SetChains(chains);
    }

    std::unique_ptr<TracingPort> traced;
    std::optional<bool> result;
    RadioSession session{records.Refs(),
                         SessionDevices{traced ? static_cast<ISerialPort&>(*traced) : port, timer, prompt, progress},
                         [](int key) { return std::to_string(key); }};

private:
    QEventLoop loop_;
};

// The core's radio commands on the same line, their passes started from the event loop.
class PtyRunnerRig : public PtyRadio {
public:
    explicit PtyRunnerRig(VirtualRadio& radio, double secondsPerByte = 0) : PtyRadio(radio, secondsPerByte) {}

    // Runs a command (started by `start`) to its end; false when it did not start or took too long.
    bool Run(const std::function<bool(RadioRunner&)>& start, int timeoutMs = 600000) {
        outcome.reset();
        if (!start(runner)) return false;
        if (runner.Busy()) {
            QTimer::singleShot(timeoutMs, &loop_, [this] { loop_.exit(1); });
            if (loop_.exec() != 0) return false;
        }
        return outcome.has_value();
    }

    std::optional<RunOutcome> outcome;
    RadioRunner runner{records.Refs(),
                       RunnerDevices{port, timer, prompt, progress,
                                     [this](std::function<void()> next) { QTimer::singleShot(0, &loop_, std::move(next)); },
                                     {}},
                       [](int key) { return std::to_string(key); },
                       RunnerHooks{{}, {}, {}, {}, {}, [this](const RunOutcome& o) {
                                       outcome = o;
                                       loop_.quit();
                                   }}};

private:
    QEventLoop loop_;
};

}  // namespace pq::test
