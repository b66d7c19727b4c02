#include "link/qt/qt_serial_port.h"

#include "link/qt/port_catalog.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

#ifdef __linux__
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace pq {

namespace {

// Ask the driver to hand over received bytes at once instead of batching them (USB adapters
// otherwise hold bytes for milliseconds). Ports that do not know the request simply refuse.
bool RequestLowLatency(QSerialPort& port) {
#ifdef __linux__
    const int fd = static_cast<int>(port.handle());
    serial_struct ss{};
    if (fd < 0 || ::ioctl(fd, TIOCGSERIAL, &ss) != 0) return false;
    ss.flags |= ASYNC_LOW_LATENCY;
    return ::ioctl(fd, TIOCSSERIAL, &ss) == 0;
#else
    (void)port;
    return false;
#endif
}

QSerialPort::Parity ToParity(char p) {
    switch (p) {
        case 'E': return QSerialPort::EvenParity;
        case 'O': return QSerialPort::OddParity;
        case 'M': return QSerialPort::MarkParity;
        case 'S': return QSerialPort::SpaceParity;
        default: return QSerialPort::NoParity;
    }
}

}  // namespace

QtSerialPort::QtSerialPort() {
    QObject::connect(&port_, &QSerialPort::readyRead, &port_, [this] { OnReadyRead(); });
}

QtSerialPort::~QtSerialPort() {
    handler_ = nullptr;
    if (port_.isOpen()) port_.close();
}

QString QtSerialPort::DefaultPortName(int number) {
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(number);
#else
    // The numbers the port dialog shows.
    PortCatalog catalog;
    return catalog.DeviceOf(static_cast<std::int16_t>(number));
#endif
}

bool QtSerialPort::Open(int portNumber, const LineSettings& line) {
    if (port_.isOpen()) port_.close();
    QString name = !devicePath_.isEmpty() ? devicePath_ : resolver_ ? resolver_(portNumber) : DefaultPortName(portNumber);
    openError_ = {};
    if (name.isEmpty()) {
        // A number no device stands for.
        if (portNumber > 0) openError_ = {PortOpenError::Kind::Missing, "COM" + std::to_string(portNumber), {}};
        else openError_.kind = PortOpenError::Kind::NoPortChosen;
        return false;
    }
#ifndef Q_OS_WIN
    // Qt looks every name that does not start with "/" up in /dev; a path with a folder in it
    // means that path, from the working folder.
    if (name.contains(QLatin1Char('/')) && !name.startsWith(QLatin1Char('/'))) name = QFileInfo(name).absoluteFilePath();
#endif
    port_.setPortName(name);
    if (!port_.open(QIODevice::ReadWrite)) return Failed(name);
    const bool ok = port_.setBaudRate(line.baud) && port_.setParity(ToParity(line.parity)) &&
                    port_.setDataBits(static_cast<QSerialPort::DataBits>(line.dataBits)) &&
                    port_.setStopBits(line.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
                    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        Failed(name);
        port_.close();
        return false;
    }
    lowLatency_ = RequestLowLatency(port_);
    waiting_.clear();
    threshold_ = 1;
    return true;
}

bool QtSerialPort::Failed(const QString& device) {
    openError_ = ClassifyOpenFailure(device, port_.errorString());
    return false;
}

void QtSerialPort::Close() {
    if (port_.isOpen()) port_.close();
    waiting_.clear();
}

void QtSerialPort::ClearBuffers() {
    if (!port_.isOpen()) return;
    port_.clear(QSerialPort::AllDirections);
    port_.readAll();
    waiting_.clear();
}

bool QtSerialPort::Write(ByteSpan bytes) {
    if (!port_.isOpen()) return false;
    const auto n = port_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    port_.flush();
    return n == static_cast<qint64>(bytes.size());
}

void QtSerialPort::OnReadyRead() {
    waiting_.append(port_.readAll());
    // Like the serial control's receive threshold: nothing until enough bytes wait, then all of them.
    if (static_cast<std::size_t>(waiting_.size()) < threshold_ || !handler_) return;
    const QByteArray chunk = std::exchange(waiting_, {});
    handler_(ByteSpan(reinterpret_cast<const std::uint8_t*>(chunk.constData()), static_cast<std::size_t>(chunk.size())));
}

QtOneShotTimer::QtOneShotTimer() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
        if (handler_) handler_();
    });
}

}  // namespace pq
