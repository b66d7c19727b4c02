/*
 * Keeps a bounded in-memory log of serial traffic and port events, and turns it into text only
 * when asked. TracingPort passes each call through to the wrapped port and records as it goes:
 * Sent before a write, WriteRefused after a failed one, Opened or OpenFailed after an open, Closed
 * only for a port that was open, and Received for each chunk before the chunk reaches the
 * session's handler. Record drops the oldest entries once the byte total passes the limit. Text
 * walks the kept entries and puts each Sent on one line with the Received chunks that follow it.
 */
#include "link/serial_trace.h"

#include <cstdio>
#include <ctime>

namespace pq {

SerialTrace::SerialTrace(std::size_t byteLimit) : limit_(byteLimit) {}

void SerialTrace::Record(Kind kind, ByteSpan bytes, int portNumber) {
    const auto now = Clock::now();
    // started_ is set only while the deque is empty, and trimming always keeps one entry, so it
    // stays the wall time of the very first record; the seconds in Text count from the oldest
    // entry still kept.
    if (entries_.empty()) started_ = std::chrono::system_clock::now();
    entries_.push_back({now, kind, Bytes(bytes.begin(), bytes.end()), portNumber});
    bytes_ += bytes.size();
    // Trimming stops at one entry, so a chunk larger than the limit is still kept. With a limit of
    // 10 and entries of 6 and 7 bytes, the total of 13 drops the 6-byte entry and leaves 7.
    while (bytes_ > limit_ && entries_.size() > 1) {
        bytes_ -= entries_.front().bytes.size();
        entries_.pop_front();
    }
}

namespace {

// "02 50 52  |.PR|"
std::string HexAndAscii(const Bytes& bytes) {
    std::string hex, ascii;
    char buf[4];
    for (std::uint8_t b : bytes) {
        // Four chars hold the two hex digits plus the terminator.
        std::snprintf(buf, sizeof buf, "%02X", b);
        if (!hex.empty()) hex += ' ';
        hex += buf;
        // Only printable ASCII, 0x20 to 0x7E, is shown as itself; every other byte shows as a dot.
        ascii += b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
    }
    return hex + "  |" + ascii + "|";
}

std::string Seconds(double s, const char* format) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, s);
    return buf;
}

}  // namespace

std::string SerialTrace::Text() const {
    std::string out = "# serial trace";
    if (!entries_.empty()) {
        const std::time_t t = std::chrono::system_clock::to_time_t(started_);
        std::tm local{};
        localtime_r(&t, &local);
        char when[64];
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S %z", &local);
        out += std::string(", started ") + when;
    }
    out += "; seconds since then; > sent, < received (+ms after the request)\n";
    if (entries_.empty()) return out;

    const Clock::time_point start = entries_.front().at;
    auto since = [start](Clock::time_point at) { return std::chrono::duration<double>(at - start).count(); };
    // A reply with no Sent before it measures its delay from the first kept entry.
    Clock::time_point request = start;
    bool onLine = false;
    auto endLine = [&] {
        if (onLine) out += "\n";
        onLine = false;
    };
    for (const Entry& e : entries_) {
        switch (e.kind) {
            case Kind::Sent:
                endLine();
                request = e.at;
                out += Seconds(since(e.at), "%11.6f") + "  > " + HexAndAscii(e.bytes);
                onLine = true;
                break;
            case Kind::Received:
                // A reply normally continues its request's line; when no line is open, for example
                // right after an event line, it starts a line with its own timestamp.
                if (!onLine) out += Seconds(since(e.at), "%11.6f") + " ";
                // The delay counts from the latest Sent: a request at 1.000000 s and a chunk at
                // 1.012500 s print "+12.5 ms".
                out += Seconds(std::chrono::duration<double, std::milli>(e.at - request).count(), "  < +%.1f ms ") +
                       HexAndAscii(e.bytes);
                onLine = true;
                break;
            case Kind::Opened:
            case Kind::OpenFailed:
            case Kind::Closed:
            case Kind::WriteRefused:
                // Port events always stand on a line of their own and close it themselves.
                endLine();
                out += Seconds(since(e.at), "%11.6f") + "  ";
                out += e.kind == Kind::Opened       ? "port " + std::to_string(e.port) + " opened"
                       : e.kind == Kind::OpenFailed ? "port " + std::to_string(e.port) + " could not be opened"
                       : e.kind == Kind::Closed     ? std::string("port closed")
                                                    : "the port refused to send " + HexAndAscii(e.bytes);
                out += "\n";
                break;
        }
    }
    // Ends the last request line, which nothing else closed.
    endLine();
    return out;
}

bool TracingPort::Open(int portNumber, const LineSettings& line) {
    const bool ok = inner_.Open(portNumber, line);
    trace_.Record(ok ? SerialTrace::Kind::Opened : SerialTrace::Kind::OpenFailed, {}, portNumber);
    return ok;
}

void TracingPort::Close() {
    // Taken before closing, so a Close on a port that was already closed records nothing.
    const bool wasOpen = inner_.IsOpen();
    inner_.Close();
    if (wasOpen) trace_.Record(SerialTrace::Kind::Closed);
}

bool TracingPort::Write(ByteSpan bytes) {
    // Noted before it goes out, so that a reply can never come before its request.
    trace_.Record(SerialTrace::Kind::Sent, bytes);
    const bool ok = inner_.Write(bytes);
    // A refused write leaves two entries, the Sent and then the WriteRefused with the same bytes.
    if (!ok) trace_.Record(SerialTrace::Kind::WriteRefused, bytes);
    return ok;
}

void TracingPort::SetReceiveHandler(ReceiveHandler handler) {
    handler_ = std::move(handler);
    // The wrapper captures this; the destructor clears the inner handler so no chunk can call into
    // a TracingPort that is gone.
    inner_.SetReceiveHandler([this](ByteSpan chunk) {
        trace_.Record(SerialTrace::Kind::Received, chunk);
        if (handler_) handler_(chunk);
    });
}

}  // namespace pq
