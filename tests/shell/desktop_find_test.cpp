#include "core/tapestatefile.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <vector>

namespace
{

// The real program on a desktop of its own: an X server started for the test, a real window
// manager in it, keys pressed through the X server. A desktop with a window manager hands the
// focus around as the user's does (plain Xvfb does not), which is where the activation rules
// show. Every tool is started by the test and always stopped by it.
class DesktopRun : public testing::Test
{
protected:
    QTemporaryDir root;
    std::vector<std::unique_ptr<QProcess>> started; // stopped in reverse order
    QString display;

    void TearDown() override
    {
        for (auto it = started.rbegin(); it != started.rend(); ++it) {
            QProcess* p = it->get();
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(3000)) {
                p->kill();
                p->waitForFinished(3000);
            }
        }
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        env.insert("XDG_CONFIG_HOME", root.filePath("config"));
        env.insert("XDG_DATA_HOME", root.filePath("data"));
        env.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("LC_ALL", "en_US.UTF-8");
        env.insert("LANG", "en_US.UTF-8");
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        return env;
    }

    QProcess* launch(const QString& program, const QStringList& args)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(environment());
        p->start(program, args);
        EXPECT_TRUE(p->waitForStarted(5000)) << program.toStdString() << " could not be started";
        started.push_back(std::move(p));
        return started.back().get();
    }

    // A short X tool run to its end; its output without the line end.
    QString x(const QStringList& args) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(args.first(), args.mid(1));
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(1000);
            return QString();
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }

    static bool waitFor(const std::function<bool()>& condition, int ms = 15000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > ms)
                return false;
            QThread::msleep(25);
        }
        return true;
    }

    // Starts Xvfb on the first free display, which it reports itself, and openbox in it.
    void startDesktop()
    {
        QProcess* server =
            launch("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        ASSERT_TRUE(waitFor([&] {
            server->waitForReadyRead(50);
            return server->canReadLine() || server->state() == QProcess::NotRunning;
        }));
        bool ok = false;
        const int number = QString::fromLatin1(server->readLine()).trimmed().toInt(&ok);
        ASSERT_TRUE(ok) << "Xvfb reported no display";
        display = QStringLiteral(":%1").arg(number);

        QProcess* manager = launch("openbox", {"--sm-disable"});
        ASSERT_TRUE(waitFor([&] {
            return manager->state() == QProcess::Running &&
                   x({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
        }, 60000)) << "openbox did not come up";
    }

    QString activeWindow() const { return x({"xdotool", "getactivewindow"}); }
    QString activeName() const { return x({"xdotool", "getactivewindow", "getwindowname"}); }
    QStringList windowsNamed(const QString& pattern) const
    {
        return x({"xdotool", "search", "--onlyvisible", "--name", pattern}).split('\n', Qt::SkipEmptyParts);
    }
    void key(const QString& name) const { x({"xdotool", "key", "--clearmodifiers", name}); }

    void writeTodaysTape(const QString& tape) const
    {
        const QString folder = root.filePath("data/Quorvela");
        QDir().mkpath(folder);
        TapeState s;
        s.date = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
        s.tape = tape;
        s.total = QStringLiteral("32.00");
        s.pendingOperator = QStringLiteral("+");
        s.entry = QStringLiteral("0");
        s.display = QStringLiteral("32.00");
        s.counter = QStringLiteral("003");
        ASSERT_TRUE(TapeStateFile::write(folder + QStringLiteral("/calc1.fita"), s, nullptr));
    }
};

QString line(const char* value)
{
    return QString::fromLatin1(value).rightJustified(24, QLatin1Char(' ')) + QStringLiteral(" +\r\n");
}

// F3 and Enter finds the text; F3 and Enter again (the box offers the same text) finds the next
// one; once there is none left the program says so. Closing the find's box must not count as
// coming back to the window, or the found text would lose its selection and the box its text.
TEST_F(DesktopRun, FindAdvancesThroughTheTapeUnderAWindowManager)
{
    for (const char* sub : {"config", "data", "runtime"})
        QDir(root.path()).mkpath(sub);
    QFile::setPermissions(root.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeTodaysTape(line("12.50") + line("7.00") + line("12.50"));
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

    struct Find {
        const char* typed; // nullptr: the box's own text is taken
        bool endOfSearch;
    };
    const std::vector<Find> finds = {{"12.50", false}, {nullptr, false}, {nullptr, true}};
    int round = 0;
    for (const Find& find : finds) {
        SCOPED_TRACE(testing::Message() << "find " << ++round);
        key("F3");
        ASSERT_TRUE(waitFor([&] { return activeName() == QLatin1String("Locate on List"); }))
            << "no find box; the active window is " << activeName().toStdString();
        const QString box = activeWindow();
        if (find.typed)
            x({"xdotool", "type", "--delay", "30", QString::fromLatin1(find.typed)});
        key("Return");
        ASSERT_TRUE(waitFor([&] { return activeWindow() != box; }));

        if (find.endOfSearch) {
            ASSERT_TRUE(waitFor([&] { return windowsNamed("^Quorvela$").size() == 2; }))
                << "no \"End of search\": the find did not go on from the text it had found";
            const QString message = activeWindow();
            EXPECT_NE(message, main);
            key("Return");
            ASSERT_TRUE(waitFor([&] { return activeWindow() == main; }));
        } else {
            ASSERT_TRUE(waitFor([&] { return activeWindow() == main; }));
            // The text was found: no message follows while the window keeps the focus.
            EXPECT_FALSE(waitFor([&] { return windowsNamed("^Quorvela$").size() > 1; }, 400))
                << "\"End of search\" came too early: the find started again from the tape's end";
        }
    }
}

} // namespace
