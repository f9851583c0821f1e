#include "desktoprun.h"

#include <gtest/gtest.h>

namespace
{

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The interest calculator from the main window's menu, a loan typed into it as a user types,
// and the plan on the tape the program keeps between runs.
TEST_F(DesktopRun, ALoanTypedIntoTheInterestWindowLandsOnTheSavedTape)
{
    makeUserFolders();
    startDesktop();
    ASSERT_FALSE(HasFatalFailure());

    launch(QStringLiteral(QVL_BIN_DIR "/quorvela"), {});
    QString main;
    ASSERT_TRUE(waitFor([&] {
        const QStringList found = windowsNamed("^Quorvela$");
        main = found.value(0);
        return found.size() == 1;
    })) << "the main window never showed";
    x({"xdotool", "windowactivate", "--sync", main});
    ASSERT_TRUE(waitFor([&] { return activeWindow() == main; })) << "the main window never got the focus";

    // Calculator menu (Alt+C), "&Interest and Instalments".
    ASSERT_NO_FATAL_FAILURE(openCalculatorMenu());
    key("i");
    ASSERT_TRUE(waitFor([&] {
        return activeName().contains(QLatin1String("Calculate Capitalized Interest"));
    })) << "the interest window never showed; the active window is "
        << activeName().toStdString();

    // Value, past the instalment, count, past the days and the tick, rate, then Calculate.
    auto typeText = [&](const char* text) {
        x({"xdotool", "type", "--delay", "30", QString::fromLatin1(text)});
    };
    typeText("1000");
    key("Return");
    key("Return");
    typeText("2");
    key("Return");
    key("Return");
    key("Return");
    typeText("2");
    key("Return");
    key("space"); // the keys arrive in order: the calculation runs before Esc closes the window
    key("Escape");
    ASSERT_TRUE(waitFor([&] { return activeWindow() == main; })) << "the interest window did not close";

    const QString state = root.filePath("data/Quorvela/calc1.fita");
    QByteArray saved;
    EXPECT_TRUE(waitFor([&] {
        saved = readAll(state);
        return saved.contains("FINAL AMOUNT");
    })) << "no plan on the saved tape:\n"
        << saved.toStdString();
    EXPECT_TRUE(saved.contains("   NUMBER OF INSTALLMENTS \r\n                      2 x \r\n"));
    EXPECT_TRUE(saved.contains("        INSTALLMENT VALUE \r\n                   515.04 \r\n"));
    EXPECT_TRUE(saved.contains(
        "             FINAL AMOUNT \r\n                 1,030.08 \r\n =========================\r\n"));
}

} // namespace
