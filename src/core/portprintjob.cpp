/*
 * Sends a list of lines to a printer port through the writer, one at a time, and reports whether
 * all were sent, the run was cancelled, or the port failed. While the writer waits on a line, the
 * wait callback runs afterLine and keeps waiting only while no cancel has arrived. On a serial
 * port the port is closed between batches, and the user confirms before it is reopened.
 */
#include "core/portprintjob.h"

#include "core/tapeprintout.h"
#include "platform/messageboxes.h"
#include "platform/portwriter.h"

QString PortPrintJob::pauseText()
{
    return QStringLiteral("Aguarde o término da impressão e então pressione OK para continuar...\r\n\r\n"
                          "Await the end of the print and then press OK to continue...");
}

PortPrintJob::Result PortPrintJob::run(const QString& port, const QStringList& lines,
                                       const std::function<void()>& afterLine)
{
    // If the port cannot be opened, its error text becomes the result and nothing is sent.
    if (const std::optional<QString> error = m_writer.open(port))
        return {Outcome::Failed, *error};
    const bool serial = TapePrintout::isSerialPort(port);
    // A printer that keeps a line waiting still lets the window run, and a cancel from there
    // (the window closing, the run ending) stops the wait at once rather than at its time limit.
    const auto whileWaiting = [this, &afterLine] {
        if (afterLine)
            afterLine();
        return !m_cancelled;
    };
    int written = 0;
    for (const QString& line : lines) {
        const PortWriter::Result sent = m_writer.write(TapePrintout::portBytes(line), whileWaiting);
        if (sent.outcome == PortWriter::Outcome::Failed) {
            m_writer.close();
            return {Outcome::Failed, sent.error};
        }
        // afterLine runs only after a line that was written, not after one whose wait was
        // cancelled.
        if (sent.outcome == PortWriter::Outcome::Written && afterLine)
            afterLine();
        // m_cancelled is checked even after a good write, because afterLine may have called
        // cancel() meanwhile.
        if (m_cancelled || sent.outcome == PortWriter::Outcome::Cancelled) {
            m_writer.close();
            return {Outcome::Cancelled, {}};
        }
        // The port stays closed while the box is up, so the printer is not sent anything until the
        // user answers.
        if (serial && written == kLinesBetweenPauses) {
            m_writer.close();
            written = 0;
            const MessageBoxes::Answer answer =
                m_boxes.show(pauseText(), MessageBoxes::Buttons::OkCancel, MessageBoxes::Icon::Information);
            // A cancel that arrived while the box was showing also ends the run, with the port
            // still closed.
            if (answer == MessageBoxes::Answer::Cancel || m_cancelled)
                return {Outcome::Cancelled, {}};
            if (const std::optional<QString> error = m_writer.open(port))
                return {Outcome::Failed, *error};
        }
        ++written;
    }
    m_writer.close();
    return {Outcome::Sent, {}};
}
