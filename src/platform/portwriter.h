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
    // What became of a write: all the bytes went, the caller stopped the wait for the printer
    // (some bytes may have gone, the rest did not), or it failed, and why.
    enum class Outcome { Written, Cancelled, Failed };
    struct Result {
        Outcome outcome = Outcome::Written;
        QString error;
        bool operator==(const Result&) const = default;
    };

    // Writes bytes to the open port. A printer that takes nothing within the time limit counts as
    // failed. While it waits for the printer, `whileWaiting` (when given) is called every few
    // tens of milliseconds, so the window that prints can go on answering the user and the
    // screen reader; it answers whether to go on waiting, and a no ends the write at once,
    // cancelled: a window closing or a run ending does not wait out the time limit.
    virtual Result write(const QByteArray& bytes, const std::function<bool()>& whileWaiting) = 0;
    virtual void close() = 0;
};
