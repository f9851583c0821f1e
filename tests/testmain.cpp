#if QVL_TEST_APP == 2
#include <QApplication>
using TestApplication = QApplication;
#elif QVL_TEST_APP == 1
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

// One application per test program (the plainest one its libraries need, offscreen when it
// has a screen at all), with XDG folders of its own that die with it.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    const QByteArray root = home.path().toLocal8Bit();
    for (const char* sub : {"config", "data", "runtime"}) {
        QDir(home.path()).mkpath(sub);
    }
    QFile::setPermissions(home.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/runtime").constData(), 1);
    // No test, nor the program a test starts, reaches a real sound device: the sound server's
    // address and ALSA's configuration (empty: no "default" device) point into the folder.
    QFile(home.path() + "/alsa.conf").open(QIODevice::WriteOnly);
    setenv("PULSE_SERVER", ("unix:" + root + "/runtime/no-sound-server").constData(), 1);
    setenv("ALSA_CONFIG_PATH", (root + "/alsa.conf").constData(), 1);
#ifdef QVL_TEST_SCALE_FACTOR
    // A program that tries the windows on a screen scaled up chooses the scale before the
    // toolkit starts, as a desktop does.
    setenv("QT_SCALE_FACTOR", QVL_TEST_SCALE_FACTOR, 1);
#endif
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
