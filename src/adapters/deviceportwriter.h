#pragma once

#include "platform/portwriter.h"

#include <QHash>
#include <QStringList>

#include <functional>

// Writes to the port's device file, raw (no line-end translation on a serial line) and without
// ever blocking for good: the device is opened non-blocking, and a write waits for the printer at
// most the time limit.
//
// Each port name stands for a short list of device files, and the port is the first of them that
// is present when it is opened: today's roll printers hang on USB, the old ones on the parallel
// and serial ports, and only the named files are ever opened.
class DevicePortWriter : public PortWriter
{
public:
    static constexpr int kDefaultTimeLimitMs = 10000;

    // The two calls that end a print on a serial line: discarding what the line still holds
    // (tcflush) and closing it. The system's own, unless a test watches their order.
    struct LineEnd {
        std::function<int(int fd, int queue)> discard;
        std::function<int(int fd)> close;
    };
    static LineEnd systemLineEnd();

    // LPTn: the USB printer /dev/usb/lp(n-1), else the parallel port /dev/lp(n-1). COMn: the USB
    // serial adapter /dev/ttyUSB(n-1), else the USB modem-class line /dev/ttyACM(n-1), else the
    // serial port /dev/ttyS(n-1).
    static QHash<QString, QStringList> standardDevices();

    explicit DevicePortWriter(QHash<QString, QStringList> devices = standardDevices(),
                              int timeLimitMs = kDefaultTimeLimitMs, LineEnd lineEnd = systemLineEnd());
    ~DevicePortWriter() override;
    DevicePortWriter(const DevicePortWriter&) = delete;
    DevicePortWriter& operator=(const DevicePortWriter&) = delete;

    // The first present device of the port; when none is, all of them, so the message names
    // every file that was looked for.
    QString devicePath(const QString& port) const override;
    std::optional<QString> open(const QString& port) override;
    // A cancelled write on a serial line discards the output the line still holds: a real
    // port's close waits until that has gone out (or for the line's closing wait, 30 s), which
    // would hold the window that closes.
    Result write(const QByteArray& bytes, const std::function<bool()>& whileWaiting) override;

    // How long one wait for the printer runs before the window is let to catch up.
    static constexpr int kWaitSliceMs = 50;
    void close() override;

private:
    QHash<QString, QStringList> m_devices;
    int m_timeLimitMs;
    LineEnd m_lineEnd;
    int m_fd = -1;
};
