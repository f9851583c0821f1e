#pragma once

#include "platform/portwriter.h"

#include <QHash>
#include <QStringList>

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

    // LPTn: the USB printer /dev/usb/lp(n-1), else the parallel port /dev/lp(n-1). COMn: the USB
    // serial adapter /dev/ttyUSB(n-1), else the USB modem-class line /dev/ttyACM(n-1), else the
    // serial port /dev/ttyS(n-1).
    static QHash<QString, QStringList> standardDevices();

    explicit DevicePortWriter(QHash<QString, QStringList> devices = standardDevices(),
                              int timeLimitMs = kDefaultTimeLimitMs);
    ~DevicePortWriter() override;
    DevicePortWriter(const DevicePortWriter&) = delete;
    DevicePortWriter& operator=(const DevicePortWriter&) = delete;

    // The first present device of the port; when none is, all of them, so the message names
    // every file that was looked for.
    QString devicePath(const QString& port) const override;
    std::optional<QString> open(const QString& port) override;
    Result write(const QByteArray& bytes, const std::function<bool()>& whileWaiting) override;

    // How long one wait for the printer runs before the window is let to catch up.
    static constexpr int kWaitSliceMs = 50;
    void close() override;

private:
    QHash<QString, QStringList> m_devices;
    int m_timeLimitMs;
    int m_fd = -1;
};
