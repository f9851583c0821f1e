#include "desktoprun.h"

#include <gtest/gtest.h>

#include <csignal>

namespace
{

// The promissory note open from the main window's menu when a logout or a kill ends the run:
// the note closes as by its title bar, keeping its size and its month style, and the run ends
// the ordinary way.
TEST_F(DesktopRun, ASignalWhileTheNoteIsOpenKeepsItsSizeAndMonthStyle)
{
    ASSERT_NO_FATAL_FAILURE(prepareDocumentsRun());
    startDesktop();
    ASSERT_FALSE(HasFatalFailure());
    QProcess* run = launch(QStringLiteral(QVL_BIN_DIR "/quorvela"), {});
    const QString main = settledMainWindow();
    ASSERT_FALSE(main.isEmpty());

    // Calculadora (Alt+C), then down to "Nota Promi&ssória", the item after the cheque's.
    ASSERT_NO_FATAL_FAILURE(openCalculatorMenu());
    for (int i = 0; i < 9; ++i)
        key(QStringLiteral("Down"));
    key(QStringLiteral("Return"));
    // The due date is asked first; the one offered is taken.
    ASSERT_TRUE(waitFor([&] { return activeWindow() != main && !activeWindow().isEmpty(); }))
        << "no due date was asked; the active window is " << activeName().toStdString();
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitFor([&] { return activeName().contains(QLatin1String("Imprimir Nota Promiss")); }))
        << "the note never showed; the active window is " << activeName().toStdString();

    ::kill(static_cast<pid_t>(run->processId()), SIGTERM);
    ASSERT_TRUE(run->waitForFinished(30000)) << "the run did not end";
    EXPECT_EQ(run->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run->exitCode(), 0);

    QFile file(root.filePath("config/Quorvela/QVL.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ini = file.readAll();
    const qsizetype section = ini.indexOf("[Promissoria]");
    ASSERT_GE(section, 0) << ini.toStdString();
    const qsizetype next = ini.indexOf("\n[", section + 1);
    const QByteArray note = ini.mid(section, next < 0 ? -1 : next - section);
    for (const char* entry : {"\nHeight=", "\nWidth=", "\nTipoM"})
        EXPECT_TRUE(note.contains(entry)) << entry + 1 << " is missing from " << note.toStdString();
}

} // namespace
