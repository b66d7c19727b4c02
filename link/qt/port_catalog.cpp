/*
 * Numbers serial devices so each has a fixed COM number: known tty names get numbers from their
 * name, and any other device gets the next number from 301 up, in the order it is first seen.
 * Symlinks resolve to their target before numbering. Each call to Ports, PortExists, FirstPortNo
 * or DeviceOf builds a fresh list from the source plus the paths added with AddDevice. StablePath
 * looks for a by-id link to a device, and ClassifyOpenFailure works out why a device would not
 * open.
 */
#include "link/qt/port_catalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>

namespace pq {

namespace {

// Number of a well-known device name, 0 when the name is not one of them.
std::int16_t KnownNumber(const QString& fileName) {
    // For example, ttyS0 gives 1, ttyUSB3 gives 104 and ttyACM5 gives 206. ttyS99 gives 0, so
    // NumberFor numbers it from 301 instead.
    static const QRegularExpression re(QStringLiteral("^tty(S|USB|ACM)(\\d{1,2})$"));
    const auto m = re.match(fileName);
    if (!m.hasMatch()) return 0;
    const int n = m.captured(2).toInt();
    const QString kind = m.captured(1);
    if (kind == QLatin1String("S")) return n <= 98 ? static_cast<std::int16_t>(n + 1) : 0;
    if (kind == QLatin1String("USB")) return static_cast<std::int16_t>(101 + n);
    return static_cast<std::int16_t>(201 + n);
}

// Symlinks such as /dev/serial/by-id/... count as the device they point to.
QString Canonical(const QString& path) {
    // A path that does not exist has no canonical form and is kept as given.
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? path : c;
}

}  // namespace

PortCatalog::PortCatalog() : PortCatalog(&PortCatalog::SystemDevices) {}

PortCatalog::PortCatalog(Source source, QString byIdDir) : source_(std::move(source)), byIdDir_(std::move(byIdDir)) {}

QStringList PortCatalog::SystemDevices() {
    QStringList out;
    for (const auto& info : QSerialPortInfo::availablePorts()) out << info.systemLocation();
    return out;
}

std::int16_t PortCatalog::NumberFor(const QString& device) {
    const QString real = Canonical(device);
    // The canonical target's file name is used, so a by-id link gets the same number as the ttyUSB
    // device it points to.
    if (const auto n = KnownNumber(QFileInfo(real).fileName())) return n;
    auto it = others_.constFind(real);
    if (it != others_.constEnd()) return *it;
    // Once 999 is used, any new unknown device gets 0, and Ports leaves it out of the list.
    if (nextOther_ > 999) return 0;  // the name has room for three digits only
    others_.insert(real, nextOther_);
    return nextOther_++;
}

QList<PortEntry> PortCatalog::Ports() {
    QMap<std::int16_t, PortEntry> byNumber;
    auto add = [&](const QString& device, bool preferred) {
        const auto no = NumberFor(device);
        if (no <= 0) return;
        // Two source paths that resolve to the same device get one number; the first one listed
        // keeps the entry.
        if (byNumber.contains(no) && !preferred) return;
        byNumber.insert(no, PortEntry{no, QStringLiteral("COM%1").arg(no), device});
    };
    for (const auto& d : source_()) add(d, false);
    // A path the user chose is opened as given, even where it names a listed device, under
    // the number it was given.
    for (const auto& [device, no] : added_) byNumber.insert(no, PortEntry{no, QStringLiteral("COM%1").arg(no), device});
    // QMap keeps its keys sorted, so the list comes out in ascending port number.
    last_ = byNumber.values();
    return last_;
}

bool PortCatalog::PortExists(std::int16_t no) {
    const auto ports = Ports();
    return std::any_of(ports.begin(), ports.end(), [no](const PortEntry& p) { return p.Number == no; });
}

std::int16_t PortCatalog::FirstPortNo() {
    const auto ports = Ports();
    return ports.isEmpty() ? 0 : ports.first().Number;
}

QString PortCatalog::DeviceOf(std::int16_t no) {
    for (const auto& p : Ports())
        if (p.Number == no) return p.Device;
    return {};
}

std::int16_t PortCatalog::AddDevice(const QString& path) {
    const QString p = path.trimmed();
    if (p.isEmpty()) return 0;
    // A repeat is matched on the trimmed text alone, so two spellings of the same device are both
    // stored under the one number NumberFor gives them.
    for (const auto& [device, no] : added_)
        if (device == p) return no;
    const std::int16_t no = NumberFor(p);
    // A 0 result is not stored, so the path is retried on a later call.
    if (no > 0) added_.append({p, no});
    return no;
}

QString PortCatalog::StablePath(const QString& device) const {
    const QDir dir(byIdDir_);
    // A path already inside the by-id folder is kept as it is, even if it is not a symlink.
    if (QFileInfo(device).absolutePath() == dir.absolutePath()) return device;
    const QString real = Canonical(device);
    const auto filter = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
    // Entries are read in name order, so when several links point at the device, the first name
    // wins.
    for (const QString& name : dir.entryList(filter, QDir::Name)) {
        const QString link = dir.filePath(name);
        if (QFileInfo(link).isSymLink() && Canonical(link) == real) return link;
    }
    return device;
}

std::int16_t PortNumberOfName(const QString& name) {
    bool ok = false;
    // Reads up to three characters after the first three. For example, "COM12" gives 12, while
    // "COM0" and "COMx" give 0.
    const int n = name.mid(3, 3).trimmed().toInt(&ok);
    return ok && n > 0 ? static_cast<std::int16_t>(n) : 0;
}

}  // namespace pq

namespace pq {

// The checks run in this order, and the first one that matches decides the kind. QFileInfo::exists
// follows links, so a link whose target is gone counts as Missing. Only an Unavailable result
// keeps the library's error text.
PortOpenError ClassifyOpenFailure(const QString& device, const QString& errorText) {
    PortOpenError e;
    e.device = device.toStdString();
    if (device.isEmpty()) {
        e.kind = PortOpenError::Kind::NoPortChosen;
    } else if (!QFileInfo::exists(device)) {
        e.kind = PortOpenError::Kind::Missing;
    } else if (::access(QFile::encodeName(device).constData(), R_OK | W_OK) != 0) {
        e.kind = PortOpenError::Kind::NoPermission;
    } else {
        e.kind = PortOpenError::Kind::Unavailable;
        e.detail = errorText.toStdString();
    }
    return e;
}

}  // namespace pq
