#pragma once

#include "platform/portwriter.h"

#include <QHash>

// Writes to the port's device file, raw (no line-end translation on a serial line) and without
// ever blocking for good: the device is opened non-blocking, and a write waits for the printer at
// most the time limit.
class DevicePortWriter : public PortWriter
{
public:
    static constexpr int kDefaultTimeLimitMs = 10000;

    // LPT1 and LPT2 on /dev/lp0 and /dev/lp1, COM1 to COM4 on /dev/ttyS0 to /dev/ttyS3.
    static QHash<QString, QString> standardDevices();

    explicit DevicePortWriter(QHash<QString, QString> devices = standardDevices(),
                              int timeLimitMs = kDefaultTimeLimitMs);
    ~DevicePortWriter() override;
    DevicePortWriter(const DevicePortWriter&) = delete;
    DevicePortWriter& operator=(const DevicePortWriter&) = delete;

    QString devicePath(const QString& port) const override { return m_devices.value(port); }
    std::optional<QString> open(const QString& port) override;
    std::optional<QString> write(const QByteArray& bytes) override;
    void close() override;

private:
    QHash<QString, QString> m_devices;
    int m_timeLimitMs;
    int m_fd = -1;
};
