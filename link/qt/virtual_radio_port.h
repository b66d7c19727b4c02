#pragma once
// An in-process virtual radio behind the serial port interface, its memory kept in a file:
// the program's demo mode, the command-line tool's --virtual radio and the tests.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "link/session_io.h"
#include "link/virtual_radio.h"

class QTimer;

namespace pq {

// A virtual radio on the other end of a serial line. Replies arrive through the event loop,
// never inside Write, as from a real port. `secondsPerByte` 0 delivers at once.
class VirtualRadioPort : public ISerialPort {
public:
    explicit VirtualRadioPort(VirtualRadio& radio, double secondsPerByte = 0);
    ~VirtualRadioPort() override;

    bool Open(int portNumber, const LineSettings& line) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    void ClearBuffers() override { received_.clear(); }
    void SetReceiveThreshold(std::size_t count) override { threshold_ = count; }
    bool Write(ByteSpan bytes) override;
    void SetReceiveHandler(ReceiveHandler handler) override { handler_ = std::move(handler); }

    // Runs after every Close (the demo saves the radio's memory then).
    std::function<void()> onClose;

private:
    double Now() const { return clock_.nsecsElapsed() / 1e9; }
    void Schedule();
    void Deliver();

    VirtualRadio& radio_;
    RadioLine line_;
    QElapsedTimer clock_;
    std::unique_ptr<QTimer> due_;
    ReceiveHandler handler_;
    Bytes received_;
    std::size_t threshold_ = 1;
    bool open_ = false;
};

// The demo radio: a virtual radio whose memory lives in a file of the user's choosing. A
// missing file starts the radio with a few channels and a factory identity. It reports
// every feature, so that a new user sees the whole program.
class DemoRadio {
public:
    static constexpr std::uint8_t kFeatures = 0xF0;  // 5-Tone, 2-Tone, DTMF and the fourth bit

    explicit DemoRadio(QString memoryFile, double secondsPerByte = RadioLine::kSecondsPerByteAt9600 / 8);

    ISerialPort& Port() { return port_; }
    VirtualRadio& Radio() { return radio_; }
    const QString& File() const { return file_; }
    // Writes the memory to the file; false when it cannot be written or was rejected.
    bool Save() const;
    // Why the last save (after a write session, or of a new file) failed; empty when it did not.
    const std::string& SaveFailure() const { return saveFailure_; }
    // The file exists but is no radio memory (not a regular file of 16384 bytes, unreadable):
    // the radio starts seeded and the file is never written.
    bool Rejected() const { return rejected_; }
    // Called with the reason when the memory a write session stored could not be saved.
    std::function<void(const std::string& why)> onSaveFailed;

    // The contents of a radio fresh from the factory, with a few channels programmed and a
    // little of each signalling system.
    static void Seed(VirtualRadio& radio);

private:
    QString file_;
    bool rejected_ = false;
    mutable std::string saveFailure_;
    int savedWrites_ = 0;   // block writes up to the last save after a session
    VirtualRadio radio_;
    VirtualRadioPort port_;
};

}  // namespace pq
