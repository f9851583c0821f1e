#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// A printer port written to directly, as roll printers are: LPT1 and LPT2 (parallel or USB
// printers), COM1 to COM4 (serial lines, USB ones included). The real one is DevicePortWriter;
// tests point it at a pseudo-terminal.
class PortWriter
{
public:
    virtual ~PortWriter() = default;

    // The device file that stands for the port, for messages; empty for a port it does not know.
    virtual QString devicePath(const QString& port) const = 0;

    // Opens the port for writing. Nothing when it is open, else why it could not be opened.
    virtual std::optional<QString> open(const QString& port) = 0;
    // Writes bytes to the open port. Nothing when all of them went, else why they did not
    // (a printer that takes nothing within the time limit counts as failed). While it waits for
    // the printer, `whileWaiting` (when given) is called every few tens of milliseconds, so the
    // window that prints can go on answering the user and the screen reader.
    virtual std::optional<QString> write(const QByteArray& bytes,
                                         const std::function<void()>& whileWaiting) = 0;
    virtual void close() = 0;
};
