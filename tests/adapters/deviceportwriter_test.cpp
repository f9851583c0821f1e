// Writing to a printer port: a pseudo-terminal stands in for the serial line, a FIFO for a
// printer that stops taking text.
#include "adapters/deviceportwriter.h"
#include "support/pseudoterminal.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

TEST(DevicePortWriter, StandardPorts_AreTheLinuxDevices)
{
    const DevicePortWriter writer;
    EXPECT_EQ(writer.devicePath(QStringLiteral("LPT1")), QStringLiteral("/dev/lp0"));
    EXPECT_EQ(writer.devicePath(QStringLiteral("LPT2")), QStringLiteral("/dev/lp1"));
    EXPECT_EQ(writer.devicePath(QStringLiteral("COM1")), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(writer.devicePath(QStringLiteral("COM4")), QStringLiteral("/dev/ttyS3"));
    EXPECT_EQ(writer.devicePath(QStringLiteral("PRN")), QString());
}

TEST(DevicePortWriter, SerialLine_GetsTheBytesUnchanged)
{
    PseudoTerminal terminal;
    ASSERT_FALSE(terminal.port().isEmpty());
    DevicePortWriter writer({{QStringLiteral("COM1"), terminal.port()}});
    ASSERT_EQ(writer.open(QStringLiteral("COM1")), std::nullopt);
    EXPECT_EQ(writer.write("   10,00 *\r\n"), std::nullopt);
    EXPECT_EQ(writer.write("\n"), std::nullopt);
    writer.close();
    // No CR added before the LF, nothing taken out.
    EXPECT_EQ(terminal.received(), QByteArray("   10,00 *\r\n\n"));
}

TEST(DevicePortWriter, PortsThatCannotBeUsed_SayWhy)
{
    QTemporaryDir dir;
    DevicePortWriter writer({{QStringLiteral("LPT1"), dir.filePath(QStringLiteral("missing/lp0"))}});
    EXPECT_EQ(writer.open(QStringLiteral("LPT1")),
              std::optional<QString>(QStringLiteral("No such file or directory")));
    EXPECT_TRUE(writer.open(QStringLiteral("COM3")).has_value());
    EXPECT_TRUE(writer.write("x").has_value()) << "nothing is open";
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

    DevicePortWriter writer({{QStringLiteral("LPT1"), QString::fromLocal8Bit(fifo)}}, 300);
    ASSERT_EQ(writer.open(QStringLiteral("LPT1")), std::nullopt);
    QElapsedTimer clock;
    clock.start();
    const std::optional<QString> error = writer.write(QByteArray(64 * 1024, 'x'));
    EXPECT_TRUE(error.has_value());
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_GE(clock.elapsed(), 250);
    writer.close();
    ::close(printer);
}

} // namespace
