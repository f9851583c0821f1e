#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class MessageBoxes;
class PortWriter;

// Sends lines to a printer port, one after the other. A serial printer has a small buffer and
// no way to say it is full, so on a COM port the job closes the port every 25 lines and waits
// until the user says the printer has caught up (or cancels).
class PortPrintJob
{
public:
    static constexpr int kLinesBetweenPauses = 25;

    enum class Outcome { Sent, Cancelled, Failed };
    struct Result {
        Outcome outcome = Outcome::Sent;
        QString error; // why the port could not be opened or written
    };

    PortPrintJob(PortWriter& writer, MessageBoxes& boxes) : m_writer(writer), m_boxes(boxes) {}

    // afterLine runs after every line, and while a line waits for the printer, so that the
    // window can take its events meanwhile.
    Result run(const QString& port, const QStringList& lines, const std::function<void()>& afterLine = {});
    // Ends a running job (afterLine may call this): a line that waits for the printer is left
    // where it is, no line after it is sent, the port is closed and run() answers Cancelled. The
    // window that started it can then go away safely.
    void cancel() { m_cancelled = true; }

    // The pause message, in the two languages roll-printer users were always told it in.
    static QString pauseText();

private:
    PortWriter& m_writer;
    MessageBoxes& m_boxes;
    bool m_cancelled = false;
};
