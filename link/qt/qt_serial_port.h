#pragma once
// The session's serial port on QSerialPort, and its reply timer on QTimer.
#include <QSerialPort>
#include <QString>
#include <QTimer>
#include <functional>

#include "link/session_io.h"

namespace pq {

class QtSerialPort : public ISerialPort {
public:
    QtSerialPort();
    ~QtSerialPort() override;

    // A device path ("/dev/ttyUSB0", "/dev/pts/3", "COM3") that Open uses instead of the number.
    // A bare name is one of the system's ports; a name with a "/" is a path as given.
    void SetDevicePath(const QString& path) { devicePath_ = path; }
    // How a port number becomes a device name; the default is DefaultPortName (the port
    // dialog's numbering: ttyS<n> is n+1, ttyUSB<n> 101+n, ...).
    void SetPortNameResolver(std::function<QString(int)> resolver) { resolver_ = std::move(resolver); }
    // "COMn" on Windows; elsewhere the n-th (from 1) serial port the system lists, by name.
    static QString DefaultPortName(int number);

    bool Open(int portNumber, const LineSettings& line) override;
    void Close() override;
    bool IsOpen() const override { return port_.isOpen(); }
    void ClearBuffers() override;
    void SetReceiveThreshold(std::size_t count) override { threshold_ = count ? count : 1; }
    bool Write(ByteSpan bytes) override;
    void SetReceiveHandler(ReceiveHandler handler) override { handler_ = std::move(handler); }

    // The driver agreed to low-latency mode for the open port.
    bool LowLatency() const { return lowLatency_; }
    QString ErrorText() const { return port_.errorString(); }
    PortOpenError LastOpenError() const override { return openError_; }

private:
    void OnReadyRead();
    bool Failed(const QString& device);
    PortOpenError openError_;

    QSerialPort port_;
    QString devicePath_;
    std::function<QString(int)> resolver_;
    QByteArray waiting_;
    std::size_t threshold_ = 1;
    ReceiveHandler handler_;
    bool lowLatency_ = false;
};

class QtOneShotTimer : public IOneShotTimer {
public:
    QtOneShotTimer();
    void Start(int milliseconds) override { timer_.start(milliseconds); }
    void Stop() override { timer_.stop(); }
    void SetHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

private:
    QTimer timer_;
    std::function<void()> handler_;
};

}  // namespace pq
