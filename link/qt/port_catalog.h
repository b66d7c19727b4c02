#pragma once
// The serial ports this machine offers, each with the number the rest of the program
// knows it by ("COM" + number). Linux has no port numbers, so they are derived from the
// device name, the same device always getting the same number:
//   ttyS<n>   -> n + 1      (COM1 is the first on-board port)
//   ttyUSB<n> -> 101 + n    (USB serial adapters)
//   ttyACM<n> -> 201 + n    (USB modem-class devices)
//   anything else, and device paths the user adds, -> 301 .. 999 in order of first sight
// The list is ordered by number. A port the user chose is kept by its path (a by-id link
// where there is one), since numbers from 301 follow the order devices are seen in.
#include "link/session_io.h"
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "base/port_catalog.h"

namespace pq {

struct PortEntry {
    std::int16_t Number = 0;
    QString Name;    // "COM" + Number
    QString Device;  // the path the port is opened with, e.g. /dev/ttyUSB0

    bool operator==(const PortEntry&) const = default;
};

class PortCatalog : public IPortCatalog {
public:
    // Lists the device paths present right now.
    using Source = std::function<QStringList()>;

    PortCatalog();  // the system's ports (QSerialPortInfo)
    // `byIdDir`: where the links that name a device by what it is live.
    explicit PortCatalog(Source source, QString byIdDir = QStringLiteral("/dev/serial/by-id"));

    // A fresh listing, ordered by number. Paths added with AddDevice are listed as well,
    // whether or not they exist.
    QList<PortEntry> Ports();

    bool PortExists(std::int16_t no) override;
    // Number of the first listed port, 0 when there is none.
    std::int16_t FirstPortNo() override;
    // Path of port `no` in a fresh listing; empty when it is not listed.
    QString DeviceOf(std::int16_t no);

    // Makes any device path (a pseudo-terminal, /dev/serial/by-id/...) a listed port and
    // returns its number; 0 for an empty path. The path keeps that number for the catalog's
    // life and is opened as given, so a link is followed when the port is opened, not now.
    std::int16_t AddDevice(const QString& path);

    // The link in the by-id folder that points at `device`, else `device` itself: the path that
    // finds the same adapter after it is plugged in elsewhere or others come first.
    QString StablePath(const QString& device) const;

    static QStringList SystemDevices();

private:
    std::int16_t NumberFor(const QString& device);

    Source source_;
    QString byIdDir_;
    QList<QPair<QString, std::int16_t>> added_;  // path, number
    QList<PortEntry> last_;
    QMap<QString, std::int16_t> others_;  // devices numbered by first sight
    std::int16_t nextOther_ = 301;
};

// The number text of a port name: characters 4 to 6 (at most three after "COM"),
// trimmed, read as an integer; 0 when it is not a number.
std::int16_t PortNumberOfName(const QString& name);

}  // namespace pq

namespace pq {

// Why `device` would not open: no port chosen (empty), no such device (a link to a vanished
// device included), no permission, or busy. `errorText` is what the serial library said.
PortOpenError ClassifyOpenFailure(const QString& device, const QString& errorText);

}  // namespace pq
