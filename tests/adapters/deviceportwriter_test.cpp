// Writing to a printer port: a pseudo-terminal stands in for the serial line, a FIFO for a
// printer that stops taking text.
#include "adapters/deviceportwriter.h"
#include "support/fakes.h"
#include "support/pseudoterminal.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace
{

TEST(DevicePortWriter, StandardPorts_AreTheUsbDevicesThenTheClassicOnes)
{
    const QHash<QString, QStringList> devices = DevicePortWriter::standardDevices();
    struct Case {
        const char* port;
        QStringList devices;
    };
    const Case cases[] = {
        {"LPT1", {"/dev/usb/lp0", "/dev/lp0"}},
        {"LPT2", {"/dev/usb/lp1", "/dev/lp1"}},
        {"COM1", {"/dev/ttyUSB0", "/dev/ttyACM0", "/dev/ttyS0"}},
        {"COM2", {"/dev/ttyUSB1", "/dev/ttyACM1", "/dev/ttyS1"}},
        {"COM3", {"/dev/ttyUSB2", "/dev/ttyACM2", "/dev/ttyS2"}},
        {"COM4", {"/dev/ttyUSB3", "/dev/ttyACM3", "/dev/ttyS3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(devices.value(QString::fromLatin1(c.port)), c.devices);
    }
    EXPECT_EQ(devices.size(), 6) << "no other name reaches a device";
    EXPECT_EQ(DevicePortWriter().devicePath(QStringLiteral("PRN")), QString());
}

// A roll printer on USB, or not plugged in: the port is the first of its devices that is there.
TEST(DevicePortWriter, Port_IsTheFirstPresentOfItsDevices)
{
    PseudoTerminal usb;
    PseudoTerminal classic;
    ASSERT_FALSE(usb.port().isEmpty());
    ASSERT_FALSE(classic.port().isEmpty());
    QTemporaryDir dir;
    const QString unplugged = dir.filePath(QStringLiteral("ttyUSB0"));
    struct Case {
        const char* name;
        QStringList devices;
        PseudoTerminal* reached;
    };
    const Case cases[] = {
        {"the USB printer is plugged in", {usb.port(), classic.port()}, &usb},
        {"the USB printer is not", {unplugged, classic.port()}, &classic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DevicePortWriter writer({{QStringLiteral("COM1"), c.devices}});
        EXPECT_EQ(writer.devicePath(QStringLiteral("COM1")), c.reached->port());
        ASSERT_EQ(writer.open(QStringLiteral("COM1")), std::nullopt);
        EXPECT_EQ(writer.write("  1,00 +\r\n", {}), PortWriter::Result{});
        writer.close();
        EXPECT_EQ(c.reached->received(), QByteArray("  1,00 +\r\n"));
        PseudoTerminal& other = c.reached == &usb ? classic : usb;
        EXPECT_TRUE(other.received().isEmpty());
    }

    // None there: the message names every file that was looked for, and the open fails.
    const QString gone = dir.filePath(QStringLiteral("lp0"));
    DevicePortWriter writer({{QStringLiteral("LPT1"), {unplugged, gone}}});
    EXPECT_EQ(writer.devicePath(QStringLiteral("LPT1")), unplugged + QStringLiteral(", ") + gone);
    EXPECT_EQ(writer.open(QStringLiteral("LPT1")),
              std::optional<QString>(QStringLiteral("No such file or directory")));
}

TEST(DevicePortWriter, SerialLine_GetsTheBytesUnchanged)
{
    PseudoTerminal terminal;
    ASSERT_FALSE(terminal.port().isEmpty());
    DevicePortWriter writer({{QStringLiteral("COM1"), QStringList{terminal.port()}}});
    ASSERT_EQ(writer.open(QStringLiteral("COM1")), std::nullopt);
    EXPECT_EQ(writer.write("   10,00 *\r\n", {}), PortWriter::Result{});
    EXPECT_EQ(writer.write("\n", {}), PortWriter::Result{});
    writer.close();
    // No CR added before the LF, nothing taken out.
    EXPECT_EQ(terminal.received(), QByteArray("   10,00 *\r\n\n"));
}

TEST(DevicePortWriter, PortsThatCannotBeUsed_SayWhy)
{
    QTemporaryDir dir;
    DevicePortWriter writer(
        {{QStringLiteral("LPT1"), QStringList{dir.filePath(QStringLiteral("missing/lp0"))}}});
    EXPECT_EQ(writer.open(QStringLiteral("LPT1")),
              std::optional<QString>(QStringLiteral("No such file or directory")));
    EXPECT_TRUE(writer.open(QStringLiteral("COM3")).has_value());
    EXPECT_EQ(writer.write("x", {}).outcome, PortWriter::Outcome::Failed) << "nothing is open";
}

TEST(DevicePortWriter, PrinterThatTakesNothing_FailsWithinTheTimeLimit)
{
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("lp0")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // A printer that is on but never reads: its buffer fills up and stays full.
    const int printer = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(printer, 0);
    ::fcntl(printer, F_SETPIPE_SZ, 4096);

    DevicePortWriter writer({{QStringLiteral("LPT1"), QStringList{QString::fromLocal8Bit(fifo)}}}, 300);
    ASSERT_EQ(writer.open(QStringLiteral("LPT1")), std::nullopt);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(writer.write(QByteArray(64 * 1024, 'x'), {}).outcome, PortWriter::Outcome::Failed);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_GE(clock.elapsed(), 250);
    writer.close();

    // The window that prints goes on answering while the printer keeps it waiting.
    ASSERT_EQ(writer.open(QStringLiteral("LPT1")), std::nullopt);
    int turns = 0;
    EXPECT_EQ(writer
                  .write(QByteArray(64 * 1024, 'x'),
                         [&turns] {
                             ++turns;
                             return true;
                         })
                  .outcome,
              PortWriter::Outcome::Failed);
    EXPECT_GE(turns, 2) << "the wait for the printer froze the window for the whole time limit";
    writer.close();
    ::close(printer);
}

// The window that prints is closing, or the run ending, while the printer takes nothing: the
// wait's answer ends the write at once, cancelled, not failed at the time limit.
TEST(DevicePortWriter, WaitAnsweredNo_EndsTheWriteAtOnceAsCancelled)
{
    PseudoTerminal printer; // nobody reads its other side
    ASSERT_FALSE(printer.port().isEmpty());
    DevicePortWriter writer({{QStringLiteral("COM1"), QStringList{printer.port()}}});
    ASSERT_EQ(writer.open(QStringLiteral("COM1")), std::nullopt);
    int waits = 0;
    QElapsedTimer clock;
    clock.start();
    // Far more than the line holds: the printer keeps the write waiting.
    const PortWriter::Result result =
        writer.write(QByteArray(1024 * 1024, 'x'), [&waits] { return ++waits < 3; });
    EXPECT_EQ(result, (PortWriter::Result{PortWriter::Outcome::Cancelled, {}}));
    EXPECT_EQ(waits, 3) << "the write waited on after it was told to stop";
    EXPECT_LT(clock.elapsed(), DevicePortWriter::kDefaultTimeLimitMs / 2);
    writer.close();
}

// A real serial line's close waits until the output it still holds has gone out, or for its
// closing wait (30 s): a cancelled print discards that output first, so the close that follows
// ends at once. A print that went through keeps its output: the printer is still taking it.
TEST(DevicePortWriter, CancelledOnASerialLine_DiscardsWhatTheLineHoldsBeforeTheClose)
{
    enum class Port { SerialLine, Parallel };
    struct Case {
        const char* name;
        Port port;
        QByteArray bytes;
        PortWriter::Outcome outcome;
        QStringList calls;
    };
    const QByteArray lots(1024 * 1024, 'x'); // far more than the line or the pipe holds
    const std::vector<Case> cases = {
        {"cancelled on a serial line",
         Port::SerialLine,
         lots,
         PortWriter::Outcome::Cancelled,
         {QStringLiteral("discard output: 0"), QStringLiteral("close")}},
        {"written on a serial line",
         Port::SerialLine,
         "x\r\n",
         PortWriter::Outcome::Written,
         {QStringLiteral("close")}},
        {"cancelled on a parallel port",
         Port::Parallel,
         lots,
         PortWriter::Outcome::Cancelled,
         {QStringLiteral("close")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A line nobody reads, or a printer that stopped taking text, of the case's own.
        PseudoTerminal line;
        ASSERT_FALSE(line.port().isEmpty());
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("lp0"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const int printer = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(printer, 0);
        const QString device = c.port == Port::SerialLine ? line.port() : fifo;

        QStringList calls;
        std::vector<int> lines; // the descriptor each call was given
        DevicePortWriter::LineEnd watched{
            [&](int fd, int queue) {
                const int done = DevicePortWriter::systemLineEnd().discard(fd, queue);
                calls << (queue == TCOFLUSH ? QStringLiteral("discard output: %1").arg(done)
                                            : QStringLiteral("discard queue %1").arg(queue));
                lines.push_back(fd);
                return done;
            },
            [&](int fd) {
                calls << QStringLiteral("close");
                lines.push_back(fd);
                return DevicePortWriter::systemLineEnd().close(fd);
            }};
        DevicePortWriter writer({{QStringLiteral("COM1"), QStringList{device}}},
                                DevicePortWriter::kDefaultTimeLimitMs, watched);
        ASSERT_EQ(writer.open(QStringLiteral("COM1")), std::nullopt);
        EXPECT_EQ(writer.write(c.bytes, [] { return false; }).outcome, c.outcome);
        writer.close();
        writer.close(); // a second close has nothing left to end
        EXPECT_EQ(std::set<int>(lines.begin(), lines.end()).size(), 1u) << "every call is on the port's line";
        EXPECT_EQ(calls, c.calls);
        ::close(printer);
    }
}

} // namespace
