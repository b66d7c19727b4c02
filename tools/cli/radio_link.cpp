#include "radio_link.h"

#include <QEventLoop>
#include <algorithm>
#include <cctype>
#include <optional>

#include "lang/text_keys.h"

namespace pq::cli {

RadioLink::RadioLink(AppSettings& settings, Terminal& terminal, CliPrompt& prompt, LanguageLookup languageText)
    : settings_(settings), prompt_(prompt), progress_(terminal, settings.LanguageId),
      languageText_(std::move(languageText)) {
    ResetIdentityRecord(identity, Today());
}

RadioLink::~RadioLink() = default;

void RadioLink::UseSerialPort(const std::string& port) {
    serial_ = std::make_unique<QtSerialPort>();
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

bool RadioLink::Run(SessionMode mode, SessionChains chains, std::function<void()> readCompleted) {
    ISerialPort& line = virtual_ ? virtual_->Port() : static_cast<ISerialPort&>(*serial_);
    std::optional<TracingPort> traced;
    if (trace_) traced.emplace(line, *trace_);
    ISerialPort& port = traced ? static_cast<ISerialPort&>(*traced) : line;
    prompt_.NewTransfer();
    QEventLoop loop;
    SessionHooks hooks;
    hooks.readCompleted = std::move(readCompleted);
    hooks.finished = [&loop](SessionMode, bool) { loop.quit(); };
    RadioSession session(SessionRecords{settings_, flags, image, factory, identity},
                         SessionDevices{port, timer_, prompt_, progress_}, languageText_, std::move(chains), hooks);
    SessionOptions options;
    options.announceSuccess = false;
    session.SetOptions(options);
    const bool started = mode == SessionMode::Read    ? session.StartRead()
                         : mode == SessionMode::Write ? session.StartWrite()
                                                      : session.StartIdentityRead();
    if (started && session.Busy()) loop.exec();
    identification = session.Identification();
    return started && session.LastResult().value_or(false);
}

}  // namespace pq::cli
