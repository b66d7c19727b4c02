#pragma once
// A record of every byte on the serial line, for reporting a radio that misbehaves. It is
// kept by a decorator around the port, so the session does not know it is there; recording
// only appends to memory (the text is made when the trace is written out), so the trace never
// changes the timing of the line.
#include <chrono>
#include <cstddef>
#include <deque>
#include <string>

#include "link/session_io.h"

namespace pq {

class SerialTrace {
public:
    using Clock = std::chrono::steady_clock;
    enum class Kind { Sent, Received, Opened, OpenFailed, Closed, WriteRefused };

    // Keeps the newest `byteLimit` bytes of traffic or so; older exchanges are let go.
    explicit SerialTrace(std::size_t byteLimit = 8u << 20);

    void Record(Kind kind, ByteSpan bytes = {}, int portNumber = 0);
    bool Empty() const { return entries_.empty(); }

    // The trace as text: a heading line, then one line per exchange, each request with the
    // replies that came before the next one: the time (seconds since the first entry), the
    // bytes sent as hex and ASCII, and each reply chunk with its delay after the request.
    std::string Text() const;

private:
    struct Entry {
        Clock::time_point at;
        Kind kind;
        Bytes bytes;
        int port;
    };
    std::deque<Entry> entries_;
    std::chrono::system_clock::time_point started_{};
    std::size_t bytes_ = 0;
    std::size_t limit_;
};

// The serial port with every byte recorded in a trace; otherwise it is the port it wraps.
class TracingPort : public ISerialPort {
public:
    TracingPort(ISerialPort& inner, SerialTrace& trace) : inner_(inner), trace_(trace) {}
    ~TracingPort() override { inner_.SetReceiveHandler({}); }
    TracingPort(const TracingPort&) = delete;
    TracingPort& operator=(const TracingPort&) = delete;

    bool Open(int portNumber, const LineSettings& line) override;
    PortOpenError LastOpenError() const override { return inner_.LastOpenError(); }
    void Close() override;
    bool IsOpen() const override { return inner_.IsOpen(); }
    void ClearBuffers() override { inner_.ClearBuffers(); }
    void SetReceiveThreshold(std::size_t count) override { inner_.SetReceiveThreshold(count); }
    bool Write(ByteSpan bytes) override;
    void SetReceiveHandler(ReceiveHandler handler) override;

private:
    ISerialPort& inner_;
    SerialTrace& trace_;
    ReceiveHandler handler_;
};

}  // namespace pq
