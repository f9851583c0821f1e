#pragma once

#include "core/tapestatefile.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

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
                EXPECT_TRUE(p->waitForFinished(3000)) << "a process of the test did not end when killed";
            }
        }
    }

    // Variables a test adds for every process it starts (a private print server, ...).
    QProcessEnvironment extraEnvironment;

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(extraEnvironment);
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
            EXPECT_TRUE(p.waitForFinished(1000))
                << args.join(u' ').toStdString() << " did not end when killed";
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

        // The window manager is ready once it names itself on the root window. Now and then one
        // ends at once, or runs on without a word and never takes the screen (seen on a machine
        // with every core busy: still nothing after a minute); such a one is started again
        // rather than waited for, and what it said is kept for the failure's message.
        QString said;
        for (int attempt = 0; attempt < 3; ++attempt) {
            QProcess* manager = launch("openbox", {"--sm-disable"});
            const bool up = waitFor(
                [&] {
                    return manager->state() != QProcess::Running ||
                           x({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
                },
                20000);
            if (up && manager->state() == QProcess::Running)
                return;
            if (manager->state() == QProcess::Running) {
                manager->kill();
                EXPECT_TRUE(manager->waitForFinished(5000)) << "openbox did not end when killed";
                said += QStringLiteral("(attempt %1: no window manager on the screen after 20 s) ")
                            .arg(attempt + 1);
            }
            said += QString::fromLocal8Bit(manager->readAllStandardError());
        }
        FAIL() << "openbox did not come up: " << said.toStdString();
    }

    // Waits for the main window alone (the start-up banner gone), brings it to the front and
    // waits until the program has taken in its activation; its window id, empty when it never
    // came up (the test has failed then).
    QString settledMainWindow()
    {
        QString main;
        QStringList found;
        // The main window shows once the start is complete, and the banner goes with it; the
        // limit only keeps a hung start from holding the test.
        const bool shown = waitFor(
            [&] {
                found = windowsNamed(QStringLiteral("^Quorvela$"));
                main = found.value(0);
                return found.size() == 1;
            },
            60000);
        EXPECT_TRUE(shown) << "the main window never showed alone; windows named Quorvela: "
                           << found.join(u' ').toStdString() << "; active: " << activeName().toStdString();
        if (!shown)
            return {};
        x({QStringLiteral("xdotool"), QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
        const bool active = waitFor([&] { return activeWindow() == main; });
        EXPECT_TRUE(active) << "the main window never got the focus";
        if (!active)
            return {};
        // The program has taken in the activation once it has handled a key that came after it,
        // which it stamps on the window as the user's last action: a Shift alone, which the
        // calculator leaves alone.
        const QString before = userTime(main);
        key(QStringLiteral("shift"));
        const bool settled = waitFor([&] { return userTime(main) != before; });
        EXPECT_TRUE(settled) << "the main window never took in a key; last action " << before.toStdString();
        return settled ? main : QString();
    }

    QString activeWindow() const { return x({"xdotool", "getactivewindow"}); }
    QString userTime(const QString& window) const { return x({"xprop", "-id", window, "_NET_WM_USER_TIME"}); }
    QString activeName() const { return x({"xdotool", "getactivewindow", "getwindowname"}); }
    QStringList windowsNamed(const QString& pattern) const
    {
        return x({"xdotool", "search", "--onlyvisible", "--name", pattern}).split('\n', Qt::SkipEmptyParts);
    }
    void key(const QString& name) const { x({"xdotool", "key", "--clearmodifiers", name}); }

    // The program's windows on the screen, its menus among them.
    qsizetype shownWindows() const
    {
        return x({"xdotool", "search", "--onlyvisible", "--class", "quorvela"})
            .split('\n', Qt::SkipEmptyParts)
            .size();
    }
    // Opens the main window's calculator menu (Alt+C) and waits until it shows.
    void openCalculatorMenu() const
    {
        const qsizetype before = shownWindows();
        key(QStringLiteral("alt+c"));
        ASSERT_TRUE(waitFor([&] { return shownWindows() > before; })) << "the menu never opened";
    }

    // The user's own folders, the runtime one for the user alone, as a session gives them.
    void makeUserFolders() const
    {
        for (const char* sub : {"config", "data", "runtime"})
            QDir(root.path()).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(root.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The user's folders for a run whose documents are offered in Portuguese, with 32.00 on the
    // display for a cheque or a note to be filled from.
    void prepareDocumentsRun() const
    {
        makeUserFolders();
        QDir(root.path()).mkpath(QStringLiteral("config/Quorvela"));
        QFile ini(root.filePath("config/Quorvela/QVL.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Configura]\r\nIdiomas2=1\r\n");
        ini.close();
        ASSERT_NO_FATAL_FAILURE(writeTodaysTape(QStringLiteral("                   32.00 +\r\n")));
    }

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
