#pragma once
// What a radio session needs from the outside world: a serial port, a one-shot timer and a
// progress display. The Qt adapters live in link/qt/; tests drive fakes in virtual time.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "image/radio_image.h"

namespace pq {

enum class SessionMode : std::int32_t { Idle = 0, Read = 1, Write = 2, IdentityRead = 3 };

// Language texts by key (section "OTHER").
using LanguageLookup = std::function<std::string(int key)>;

struct LineSettings {
    int baud = 9600;
    char parity = 'N';   // N, E, O, M or S
    int dataBits = 8;
    int stopBits = 1;
    // "9600,N,8,1"; nullopt when malformed.
    static std::optional<LineSettings> Parse(std::string_view text);
    bool operator==(const LineSettings&) const = default;
};
inline constexpr const char* kRadioLineSettings = "9600,N,8,1";

// Why a port would not open, as the port saw it.
struct PortOpenError {
    enum class Kind { Unknown, NoPortChosen, Missing, NoPermission, Unavailable };
    Kind kind = Kind::Unknown;
    std::string device;  // the device path, when there was one
    std::string detail;  // the system's own words, when it gave any
};

// The reason as a line for the user in the language (2 = Chinese); empty for Unknown.
std::string PortOpenErrorText(const PortOpenError& error, int languageId);

class ISerialPort {
public:
    using ReceiveHandler = std::function<void(ByteSpan chunk)>;
    virtual ~ISerialPort() = default;

    // Opens port `portNumber` (1 = the first port, or whatever device the adapter was pointed at)
    // with the line settings, no handshaking, binary input and a receive threshold of 1.
    virtual bool Open(int portNumber, const LineSettings& line) = 0;
    // Why the last Open failed.
    virtual PortOpenError LastOpenError() const { return {}; }
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Discards whatever waits in either direction.
    virtual void ClearBuffers() = 0;
    // Once at least `count` bytes wait, all waiting bytes go to the handler as one chunk.
    virtual void SetReceiveThreshold(std::size_t count) = 0;
    // Sends the bytes in order; false when the port refused them.
    virtual bool Write(ByteSpan bytes) = 0;
    virtual void SetReceiveHandler(ReceiveHandler handler) = 0;
};

// A line that never opens, saying `error` as its reason: stands in where no port exists.
class UnopenablePort : public ISerialPort {
public:
    PortOpenError error;
    bool Open(int, const LineSettings&) override { return false; }
    PortOpenError LastOpenError() const override { return error; }
    void Close() override {}
    bool IsOpen() const override { return false; }
    void ClearBuffers() override {}
    void SetReceiveThreshold(std::size_t) override {}
    bool Write(ByteSpan) override { return false; }
    void SetReceiveHandler(ReceiveHandler) override {}
};

class IOneShotTimer {
public:
    virtual ~IOneShotTimer() = default;
    // (Re)starts the count; the handler runs once when it runs out, unless stopped first.
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
    virtual void SetHandler(std::function<void()> handler) = 0;
};

// One pass of a radio command that takes several: a backup read, the write, the check.
enum class PassKind { Read, ReadAgain, Backup, Write, WriteChanges, Verify };
struct TransferPass {
    PassKind kind = PassKind::Read;
    int number = 1, count = 1;   // pass 2 of 3
    int blocks = 0;              // blocks this pass moves...
    int fullBlocks = 0;          // ...of those a whole transfer of its kind moves
};

// The progress window of reads and writes; Open must not block.
class ISessionProgress {
public:
    virtual ~ISessionProgress() = default;
    // The pass the next Open belongs to; a lone read or write is pass 1 of 1.
    virtual void SetPass(const TransferPass&) {}
    virtual void Open(SessionMode mode) = 0;
    virtual void SetValue(int percent) = 0;
    virtual void Close() = 0;
};

class NullProgress : public ISessionProgress {
public:
    void Open(SessionMode) override {}
    void SetValue(int) override {}
    void Close() override {}
};

}  // namespace pq
