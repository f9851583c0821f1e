#include "desktoprun.h"

#include <gtest/gtest.h>

namespace
{

// The cheque from the main window's menu in the real program under a real window manager: it
// comes up for the display's value, stays while its own tips box takes the focus and after,
// and Esc closes it, keeping its size.
TEST_F(DesktopRun, TheChequeItemOpensTheChequeWhichOnlyItsUserCloses)
{
    ASSERT_NO_FATAL_FAILURE(prepareDocumentsRun());
    startDesktop();
    ASSERT_FALSE(HasFatalFailure());
    launch(QStringLiteral(QVL_BIN_DIR "/quorvela"), {});
    const QString main = settledMainWindow();
    ASSERT_FALSE(main.isEmpty());

    auto cheques = [&] { return windowsNamed(QStringLiteral("Imprimir Cheque Banc")).size(); };
    // Calculadora (Alt+C), then down to "Preencher C&heque": its letter is also the hours item's,
    // which comes first.
    ASSERT_NO_FATAL_FAILURE(openCalculatorMenu());
    for (int i = 0; i < 8; ++i)
        key(QStringLiteral("Down"));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitFor([&] { return activeName().contains(QLatin1String("Imprimir Cheque Banc")); }))
        << "the cheque never showed; the active window is " << activeName().toStdString();
    QThread::msleep(1000);
    EXPECT_EQ(cheques(), 1) << "the cheque closed by itself";

    // F1: the tips, titled like the cheque, over it; Enter closes them and the cheque stays.
    key(QStringLiteral("F1"));
    EXPECT_TRUE(waitFor([&] { return cheques() == 2; })) << "no tips box";
    key(QStringLiteral("Return"));
    EXPECT_TRUE(waitFor([&] { return cheques() == 1; })) << "the tips box did not close";
    QThread::msleep(1000);
    ASSERT_EQ(cheques(), 1) << "the cheque closed with its own box";

    key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitFor([&] { return cheques() == 0; })) << "Esc did not close the cheque";
    EXPECT_TRUE(waitFor([&] { return activeWindow() == main; }))
        << "the main window did not get the focus back";
    QByteArray ini;
    EXPECT_TRUE(waitFor([&] {
        QFile file(root.filePath("config/Quorvela/QVL.ini"));
        ini = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        return ini.contains("[Cheque]") && ini.contains("Height=");
    })) << ini.toStdString();
}

} // namespace
