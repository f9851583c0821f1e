#include "core/tapestatefile.h"
#include "platform/appvalues.h"
#include "platform/failurereasons.h"
#include "platform/messagetable.h"
#include "platform/settingsstore.h"
#include "support/requiredtools.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <linux/magic.h>
#include <memory>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace
{

// Each test runs the real program in folders of its own, as two or more processes, and always
// stops what it started.
class ProgramRun : public testing::Test
{
protected:
    QTemporaryDir root;
    QString dataHome = root.filePath("data");
    QString configHome = root.filePath("config");
    bool captureErrors = false;       // keep the program's error output for the test to read
    std::function<void()> beforeExec; // run in the child between its fork and the program's start
    QString executable = program();   // what start() runs
    std::vector<std::unique_ptr<QProcess>> started;

    static constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

    void SetUp() override
    {
        // The ending signals reach the program as a desktop starts it, whatever this test was
        // started with (a background job of a script ignores SIGINT): what the program inherits
        // is the default, let through.
        sigset_t ending;
        sigemptyset(&ending);
        for (int number : kEndingSignals) {
            ::signal(number, SIG_DFL);
            sigaddset(&ending, number);
        }
        ::sigprocmask(SIG_UNBLOCK, &ending, nullptr);
        for (const char* sub : {"config", "data", "runtime"})
            QDir(root.path()).mkpath(sub);
        QFile::setPermissions(root.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void TearDown() override
    {
        for (auto& p : started) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                EXPECT_TRUE(p->waitForFinished(3000)) << "a process of the test did not end when killed";
            }
        }
    }

    static QString program() { return QStringLiteral(QVL_BIN_DIR "/quorvela"); }
    QString dataFolder() const { return dataHome + QStringLiteral("/Quorvela"); }
    QString stateFile(const char* mark = "1") const
    {
        return dataFolder() + QStringLiteral("/calc") + QLatin1String(mark) + QStringLiteral(".fita");
    }
    QString settingsFile() const { return configHome + QStringLiteral("/Quorvela/QVL.ini"); }

    // On a display (":N") the program runs on the X server there; otherwise offscreen.
    QProcess* start(const QStringList& args, const QString& display = {})
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", configHome);
        env.insert("XDG_DATA_HOME", dataHome);
        env.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
        if (display.isEmpty()) {
            env.insert("QT_QPA_PLATFORM", "offscreen");
        } else {
            env.insert("QT_QPA_PLATFORM", "xcb");
            env.insert("DISPLAY", display);
        }
        env.insert("LC_ALL", "en_US.UTF-8");
        env.insert("LANG", "en_US.UTF-8");
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(captureErrors ? QProcess::ForwardedOutputChannel
                                               : QProcess::ForwardedErrorChannel);
        p->setReadChannel(QProcess::StandardError);
        // Kept to what it must do: the child may run on a small stack of its own before its exec.
        if (beforeExec)
            p->setChildProcessModifier(beforeExec);
        p->start(executable, args);
        EXPECT_TRUE(p->waitForStarted(5000)) << executable.toStdString();
        started.push_back(std::move(p));
        return started.back().get();
    }

    // The first copy counts as running once it listens, the last step of its start; one that
    // ends instead has failed. The limit only keeps a hung start from holding the test.
    QString socketPath() const { return root.filePath("runtime/quorvela/quorvela.sock"); }

    QProcess* startFirstCopy(const QString& display = {})
    {
        QProcess* p = start({}, display);
        const QString socket = socketPath();
        EXPECT_TRUE(waitFor([&] { return QFile::exists(socket) || p->waitForFinished(0); }, 60000) &&
                    QFile::exists(socket))
            << "first copy never listened; "
            << (p->state() == QProcess::NotRunning ? "it ended with " + std::to_string(p->exitCode())
                                                   : std::string("it still runs"));
        return p;
    }

    // Which of the ending signals a process's set in /proc/<pid>/status holds ("SigBlk" blocked,
    // "SigIgn" ignored, "SigCgt" caught), by name: "SIGTERM SIGHUP SIGINT" when all.
    static std::string endingSignalsIn(qint64 pid, const QByteArray& set)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return "no status of process " + std::to_string(pid);
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (!line.startsWith(set + ':'))
                continue;
            bool ok = false;
            const quint64 bits = line.mid(set.size() + 1).trimmed().toULongLong(&ok, 16);
            if (!ok)
                return "an unreadable line: " + line.toStdString();
            std::string names;
            for (int number : kEndingSignals) {
                if (bits & (quint64(1) << (number - 1)))
                    names += (names.empty() ? "SIG" : " SIG") + std::string(sigabbrev_np(number));
            }
            return names;
        }
        return "no " + set.toStdString() + " in the status of process " + std::to_string(pid);
    }

    // Never signal pid 0 or below: that would reach this test's own process group.
    static void terminate(QProcess* p)
    {
        const qint64 pid = p->processId();
        ASSERT_GT(pid, 0) << "process is not running";
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    }

    static int finish(QProcess* p, int ms = 20000)
    {
        if (p->state() != QProcess::NotRunning) {
            EXPECT_TRUE(p->waitForFinished(ms)) << "process did not end";
        }
        return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    }

    void writeTodaysState(const QString& tape) const
    {
        QDir().mkpath(dataFolder());
        TapeState s;
        // The first start learns its date order from the locale; en_US writes months first.
        s.date = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
        s.tape = tape;
        s.total = QStringLiteral("12.50");
        s.pendingOperator = QStringLiteral("+");
        s.entry = QStringLiteral("0");
        s.display = QStringLiteral("12.50");
        s.counter = QStringLiteral("001");
        ASSERT_TRUE(TapeStateFile::write(stateFile(), s, nullptr));
    }

    // The file's identity: each write puts a new file in the old one's place. 0 when missing.
    static ino_t fileIdentity(const QString& path)
    {
        struct stat info {
        };
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
    }

    // A start's options reach the settings file once its event loop runs, after it listens: a
    // test that reads the file as the running copy leaves it waits for that write (the file new,
    // or replaced).
    bool waitForSettingsWrittenSince(ino_t before)
    {
        return waitFor(
            [&] {
                const ino_t now = fileIdentity(settingsFile());
                return now != 0 && now != before;
            },
            60000);
    }

    QByteArray readAll(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A real full disk: a small file system of its own at root/small, unmounted when the answer
    // goes. Mounting one needs the administrator (the caller skips otherwise).
    struct SmallFileSystem {
        QString path;
        SmallFileSystem() = default;
        SmallFileSystem(const SmallFileSystem&) = delete;
        SmallFileSystem& operator=(const SmallFileSystem&) = delete;
        ~SmallFileSystem() { ::umount2(QFile::encodeName(path).constData(), MNT_DETACH); }
    };
    std::unique_ptr<SmallFileSystem> mountSmallFileSystem()
    {
        const QString mountPoint = root.filePath("small");
        if (!QDir().mkpath(mountPoint) ||
            ::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=256k") != 0) {
            ADD_FAILURE() << "mounting a small file system: " << std::strerror(errno);
            return nullptr;
        }
        // Made in place: a copy going out of scope would unmount it at once.
        auto disk = std::make_unique<SmallFileSystem>();
        disk->path = mountPoint;
        return disk;
    }
    // Fills the small file system up while the program runs. Never anything larger: a file
    // system that is not the small one (it went away) is left alone, as the machine's own disk
    // is shared with everything else running on it.
    static void fill(const SmallFileSystem& disk)
    {
        struct statfs info {
        };
        ASSERT_EQ(::statfs(QFile::encodeName(disk.path).constData(), &info), 0) << std::strerror(errno);
        ASSERT_EQ(info.f_type, TMPFS_MAGIC) << "the small file system is not mounted";
        ASSERT_LE(quint64(info.f_blocks) * quint64(info.f_bsize), 1024U * 1024U)
            << "not the small file system";
        QFile filler(disk.path + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        // Bounded all the same: 2 MiB is well past the 256 KiB it holds.
        for (int n = 0; n < 512 && filler.write(block) == block.size(); ++n) {
        }
    }
    // Waits until the program's error output says text (captureErrors must be on).
    bool waitForErrorOutput(QProcess* p, const QByteArray& text, QByteArray& errors)
    {
        return waitFor([&] {
            p->waitForReadyRead(100);
            errors += p->readAllStandardError();
            return errors.contains(text);
        });
    }

    // Polls instead of guessing how long the program takes.
    static bool waitFor(const std::function<bool()>& done, int ms = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > ms)
                return false;
            QThread::msleep(50);
        }
        return true;
    }
};

// A private X server for one test: Xvfb picks a free display itself and tells its number.
class XServer
{
public:
    XServer()
    {
        m_server.setProgram(QStringLiteral("Xvfb"));
        // Kept up between clients: left to itself, Xvfb starts afresh whenever its last client
        // goes, and a tool that connects meanwhile is refused. Its warnings go nowhere: nothing
        // reads them while the test runs, and a full pipe would stop the server in mid-write.
        m_server.setArguments(
            {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"});
        m_server.setReadChannel(QProcess::StandardOutput);
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start();
        if (!m_server.waitForStarted(5000))
            return;
        // The limit only keeps a server that never comes up from holding the test.
        QElapsedTimer clock;
        clock.start();
        while (!m_server.canReadLine() && clock.elapsed() < 60000)
            m_server.waitForReadyRead(200);
        const QByteArray number = m_server.readLine().trimmed();
        if (!number.isEmpty())
            m_display = QStringLiteral(":") + QString::fromLatin1(number);
    }
    ~XServer() { kill(); }

    QString display() const { return m_display; }

    void kill()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            EXPECT_TRUE(m_server.waitForFinished(5000)) << "Xvfb did not end when killed";
        }
    }

    // Runs xdotool on this display and answers what it printed; the tool acts as a user would,
    // through the X server's test extension.
    QString xdotool(const QStringList& args) const
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", m_display);
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("xdotool"), args);
        EXPECT_TRUE(tool.waitForStarted(5000)) << "xdotool is needed for this test";
        // The limit only keeps a tool that hangs from holding the test.
        EXPECT_TRUE(tool.waitForFinished(60000)) << args.join(' ').toStdString();
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }

    // A box or dialog is up: Qt marks each as a dialog for the window manager.
    bool dialogShown() const
    {
        const QStringList windows =
            xdotool({"search", "--onlyvisible", "--name", "."}).split('\n', Qt::SkipEmptyParts);
        for (const QString& window : windows) {
            QProcess prop;
            prop.start(QStringLiteral("xprop"),
                       {"-display", m_display, "-id", window, "_NET_WM_WINDOW_TYPE"});
            if (prop.waitForFinished(15000) &&
                prop.readAllStandardOutput().contains("_NET_WM_WINDOW_TYPE_DIALOG"))
                return true;
        }
        return false;
    }

private:
    QProcess m_server;
    QString m_display;
};

const QString kLine = QStringLiteral("                   12.50 +\r\n");

TEST_F(ProgramRun, SecondPlainStartHandsOverToTheRunningCopyAndEnds)
{
    QProcess* first = startFirstCopy();
    QProcess* second = start({});
    EXPECT_EQ(finish(second, 10000), 0) << "the running copy did not take the request";
    EXPECT_EQ(first->state(), QProcess::Running);
    // Words that are not exactly "systray" are a plain start, handed over the same way.
    for (const QStringList& args : {QStringList{"SYSTRAY"}, QStringList{"systray", "now"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(finish(start(args), 10000), 0);
        EXPECT_EQ(first->state(), QProcess::Running);
    }
}

// Two starts at the same moment (a double click on the launcher): one becomes the running copy
// with the saved tape, the other hands over to it and ends; the tape is the one saved.
TEST_F(ProgramRun, TwoStartsAtOnceLeaveOneRunningCopyWithTheTape)
{
    writeTodaysState(kLine);
    QProcess* one = start({});
    QProcess* other = start({});
    // A process is seen to end only while waiting for it.
    ASSERT_TRUE(waitFor([&] { return one->waitForFinished(50) || other->waitForFinished(50); }));
    QProcess* ended = one->state() == QProcess::NotRunning ? one : other;
    QProcess* running = ended == one ? other : one;
    EXPECT_EQ(finish(ended), 0) << "the later start did not hand over";
    ASSERT_TRUE(waitFor([&] { return QFile::exists(root.filePath("runtime/quorvela/quorvela.sock")); }));
    QThread::msleep(300);
    EXPECT_EQ(running->state(), QProcess::Running);
    QFile::remove(stateFile());
    EXPECT_EQ(finish(start({"fechar"})), 0);
    EXPECT_EQ(finish(running), 0);
    EXPECT_TRUE(readAll(stateFile()).contains(kLine.toUtf8())) << readAll(stateFile()).toStdString();
}

TEST_F(ProgramRun, FecharSavesTheRunningCopysTapeAndEndsBoth)
{
    writeTodaysState(kLine);
    QProcess* first = startFirstCopy();
    QFile::remove(stateFile());
    QProcess* closer = start({"fechar"});
    EXPECT_EQ(finish(closer), 0);
    // fechar returns only once the running copy has saved its tape and let go of the lock.
    EXPECT_TRUE(readAll(stateFile()).contains(kLine.toUtf8())) << readAll(stateFile()).toStdString();
    EXPECT_EQ(finish(first), 0);
}

TEST_F(ProgramRun, FecharWithNoCopyRunningJustEnds)
{
    EXPECT_EQ(finish(start({"fechar"})), 0);
    EXPECT_FALSE(QFile::exists(stateFile()));
}

TEST_F(ProgramRun, AtualizaReplacesTheRunningCopyWithTheSameTape)
{
    writeTodaysState(kLine);
    QProcess* first = startFirstCopy();
    QProcess* update = start({"atualiza"});
    EXPECT_EQ(finish(first), 0);
    // The new copy goes on running and is the one later starts find.
    QThread::msleep(500);
    ASSERT_EQ(update->state(), QProcess::Running);
    EXPECT_EQ(finish(start({"fechar"})), 0);
    EXPECT_EQ(finish(update), 0);
    EXPECT_TRUE(readAll(stateFile()).contains(kLine.toUtf8())) << readAll(stateFile()).toStdString();
}

TEST_F(ProgramRun, OutraOpensASecondWindowWithItsOwnTapeAndLeavesSettingsAlone)
{
    XServer x;
    ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start";
    QProcess* first = startFirstCopy(x.display());
    ASSERT_TRUE(waitForSettingsWrittenSince(0)) << "the first copy never wrote its settings";
    const QByteArray settingsBefore = readAll(settingsFile());
    QProcess* aux = start({"outra"}, x.display());
    // Its tape is its window's: the window must be up before it is asked to end. The limit only
    // keeps a hung start from holding the test.
    const auto auxWindow = [&] {
        return x.xdotool({"search", "--onlyvisible", "--name", "^Quorvela \\[Aux\\]$"});
    };
    ASSERT_TRUE(waitFor([&] { return !auxWindow().isEmpty() || aux->waitForFinished(0); }, 60000))
        << "the second window never showed, and its start never ended";
    ASSERT_FALSE(auxWindow().isEmpty()) << "the second window never showed";
    ASSERT_EQ(aux->state(), QProcess::Running) << "the second window must stay open beside the first";
    terminate(aux);
    EXPECT_EQ(finish(aux), 0);
    EXPECT_TRUE(QFile::exists(stateFile("2")));
    EXPECT_EQ(readAll(settingsFile()), settingsBefore);
    EXPECT_EQ(first->state(), QProcess::Running);
}

// Saves cut short by a kill leave their half-made files behind; the next running copy removes
// its own and nothing else. What it writes is the user's alone whatever the umask: the data
// folder it makes, the tape state and the settings.
TEST_F(ProgramRun, LeftoversOfKilledSavesGoAndWhatIsWrittenIsTheUsersAlone)
{
    const mode_t oldMask = ::umask(022);
    QDir().mkpath(configHome + QStringLiteral("/Quorvela"));
    const QStringList leftovers = {configHome + QStringLiteral("/Quorvela/.QVL.ini.k3x.quorvela-part"),
                                   configHome + QStringLiteral("/Quorvela/.calc1.fita.zz9.quorvela-part")};
    const QString usersOwn = configHome + QStringLiteral("/Quorvela/.notes.txt");
    for (const QString& path : leftovers + QStringList{usersOwn}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half");
    }
    QProcess* first = startFirstCopy();
    ::umask(oldMask);
    EXPECT_EQ(finish(start({"fechar"})), 0);
    EXPECT_EQ(finish(first), 0);
    for (const QString& path : leftovers)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFile::exists(usersOwn));

    struct Case {
        QString path;
        mode_t mode;
    };
    for (const Case& c :
         std::vector<Case>{{dataFolder(), 0700}, {stateFile(), 0600}, {settingsFile(), 0600}}) {
        SCOPED_TRACE(c.path.toStdString());
        struct stat info {
        };
        ASSERT_EQ(::stat(QFile::encodeName(c.path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.mode) << std::oct << (info.st_mode & 07777);
    }
}

// A copy that runs beside the first one without its lock (another tape's) may be saving when a
// new start cleans up: the file its save holds stays, while a killed save's leftover goes.
TEST_F(ProgramRun, ASaveInProgressOfACopyBesideItOutlivesTheStartsCleanUp)
{
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    const QString saving = dataFolder() + QStringLiteral("/.calc2.fita.k3x.quorvela-part");
    const QString killed = dataFolder() + QStringLiteral("/.calc3.fita.zz9.quorvela-part");
    for (const QString& path : {saving, killed}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half");
    }
    // The saving copy's writer holds its file, as the program's writer does, until it is let go.
    QProcess* writer = &*started.emplace_back(std::make_unique<QProcess>());
    writer->setProcessChannelMode(QProcess::ForwardedChannels);
    writer->start(QStringLiteral("flock"), {QStringLiteral("--exclusive"), saving, QStringLiteral("cat")});
    ASSERT_TRUE(writer->waitForStarted(5000)) << "flock (util-linux) is needed for this test";
    const int probe = ::open(QFile::encodeName(saving).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    const bool held = waitFor([&] {
        if (::flock(probe, LOCK_EX | LOCK_NB) == 0) {
            ::flock(probe, LOCK_UN);
            return false;
        }
        return errno == EWOULDBLOCK;
    });
    ::close(probe);
    ASSERT_TRUE(held) << "the stand-in writer never held its file";

    QProcess* first = startFirstCopy();
    EXPECT_EQ(finish(start({"fechar"})), 0);
    EXPECT_EQ(finish(first), 0);
    EXPECT_TRUE(QFile::exists(saving)) << "the save in progress lost its file";
    EXPECT_FALSE(QFile::exists(killed)) << "the killed save's leftover stays";
    writer->closeWriteChannel();
    EXPECT_EQ(finish(writer), 0);
}

// Beside the program's files stand the hidden copies the user or an editor keeps under names
// much like theirs: a start leaves every one of them, in both folders.
TEST_F(ProgramRun, TheUsersHiddenCopiesOfTheProgramsFilesOutliveTheStart)
{
    const QString config = configHome + QStringLiteral("/Quorvela/");
    const QString data = dataFolder() + QLatin1Char('/');
    QStringList usersOwn;
    for (const char* name : {".QVL.ini.swp", ".QVL.ini.bak", ".QVL.ini.orig", ".QVL.ini.k3x.part"})
        usersOwn << config + QLatin1String(name);
    for (const char* name : {".calc1.fita.old", ".calc1.fita.bak", ".calc12.fita.1", ".calc1.fita.swp"})
        usersOwn << data + QLatin1String(name);
    for (const QString& path : usersOwn) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's");
    }
    QProcess* first = startFirstCopy();
    EXPECT_EQ(finish(start({"fechar"})), 0);
    EXPECT_EQ(finish(first), 0);
    for (const QString& path : usersOwn)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
}

// Settings the run cannot read give it the defaults, not the user's choices: the run leaves the
// start with the desktop as it found it, whatever the defaults say, and the settings as they are.
TEST_F(ProgramRun, UnreadableSettingsLeaveTheStartWithTheDesktopAsItWas)
{
    const QString settings = settingsFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).path()));
    ASSERT_TRUE(QFile::link(settings + QStringLiteral(".other"), settings));
    ASSERT_TRUE(QFile::link(settings, settings + QStringLiteral(".other")));
    const QString autostart = configHome + QStringLiteral("/autostart/quorvela.desktop");

    QProcess* first = startFirstCopy();
    EXPECT_EQ(finish(start({"fechar"})), 0);
    EXPECT_EQ(finish(first), 0);
    EXPECT_FALSE(QFileInfo::exists(autostart)) << autostart.toStdString();
    EXPECT_TRUE(QFileInfo(settings).isSymLink());
}

// Settings that cannot be read at the start hold the user's choices out of the run's reach: the
// start says so in a box, and the run writes nothing over the file, also once the user has put
// it back while the run goes on (the close saves the window's place and options every time),
// however the run ends.
TEST_F(ProgramRun, SettingsUnreadableAtTheStartAreLeftAsTheUserPutsThemBack)
{
    ASSERT_TRUE(toolsPresent({"Xvfb", "xdotool", "xprop"}, "xvfb, xdotool, x11-utils"));
    XServer x;
    ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start";
    const QString settings = settingsFile();
    // Kept apart from what the program writes: a comment, its own order of keys, other choices
    // than the defaults.
    const QByteArray users = "; the user's own\n[Configura]\nVisivel=False\nCor=3\nCalcEnter=True\n"
                             "Backup=False\nOculte=True\nIdiomas2=4\nCalcTop=1500\nCalcLeft2=3000\n";
    AppValues english;
    english.Idioma = 2;
    const MessageTable messages(english);
    const QByteArray told =
        messages
            .TextoRecurso(SettingsStore::kNotReadGroup, settings,
                          FailureReasons::inLanguage(messages, QString::fromLocal8Bit(std::strerror(ELOOP))))
            .simplified()
            .toUtf8();
    ASSERT_TRUE(told.contains("could not be read")) << told.toStdString();

    struct Case {
        const char* what;
        std::function<void(QProcess*)> end;
    };
    const std::vector<Case> cases = {
        {"ended by fechar", [&](QProcess*) { EXPECT_EQ(finish(start({"fechar"}, x.display())), 0); }},
        {"ended by SIGTERM", [](QProcess* run) { terminate(run); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dataHome).removeRecursively();
        QDir(configHome).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).path()));
        ASSERT_TRUE(QFile::link(settings + QStringLiteral(".other"), settings));
        ASSERT_TRUE(QFile::link(settings, settings + QStringLiteral(".other")));

        captureErrors = true;
        QFile::remove(socketPath());
        QProcess* run = startFirstCopy(x.display());
        QByteArray errors;
        EXPECT_TRUE(waitForErrorOutput(run, told, errors)) << errors.toStdString();
        EXPECT_TRUE(waitFor([&] { return x.dialogShown(); }, 60000)) << "the start's box never showed";

        // The user puts the file back, in the link's place at once.
        const QString mended = settings + QStringLiteral(".mended");
        {
            QFile file(mended);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(users), users.size());
        }
        ASSERT_EQ(::rename(QFile::encodeName(mended).constData(), QFile::encodeName(settings).constData()), 0)
            << std::strerror(errno);

        c.end(run);
        EXPECT_EQ(finish(run), 0);
        EXPECT_EQ(readAll(settings).toStdString(), users.toStdString())
            << "the settings file is the user's byte for byte";
    }
}

// What a prank or a slip leaves in the user's folders: a FIFO or an endless device standing as
// the tape state or the settings. The program neither blocks on it nor reads without end; it
// starts, and a signal still ends it the ordinary way.
TEST_F(ProgramRun, HostileFilesNeitherHoldTheStartNorStopItsEnd)
{
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"a FIFO as the tape state",
         [this] {
             QDir().mkpath(dataFolder());
             ASSERT_EQ(::mkfifo(QFile::encodeName(stateFile()).constData(), 0600), 0);
         }},
        {"the settings linked to an endless device",
         [this] {
             QDir().mkpath(QFileInfo(settingsFile()).path());
             ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), settingsFile()));
         }},
        {"a FIFO as the settings",
         [this] {
             QDir().mkpath(QFileInfo(settingsFile()).path());
             ASSERT_EQ(::mkfifo(QFile::encodeName(settingsFile()).constData(), 0600), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dataHome).removeRecursively();
        QDir(configHome).removeRecursively();
        c.make();
        // Up and taking its events, its start through: it listens, and answers a signal by
        // ending the ordinary way. (The last run's socket went with it.)
        QFile::remove(socketPath());
        QProcess* run = startFirstCopy();
        ASSERT_EQ(run->state(), QProcess::Running);
        terminate(run);
        EXPECT_EQ(finish(run), 0);
    }
}

// A box open when the run is asked to end closes, whoever opened it and whenever: the start's
// (the settings cannot be read) and the end's own (the settings cannot be written by then). The
// run then ends the ordinary way, its tape saved and no window left.
TEST_F(ProgramRun, SignalClosesEveryBoxAndEndsTheRunTheOrdinaryWay)
{
    ASSERT_TRUE(toolsPresent({"Xvfb", "xdotool", "xprop"}, "xvfb, xdotool, x11-utils"));
    XServer x;
    ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start";
    // Put in place at once, over whatever the program wrote there.
    const auto settingsAsFifo = [this] {
        QDir().mkpath(QFileInfo(settingsFile()).path());
        const QByteArray fifo = QFile::encodeName(settingsFile() + QStringLiteral(".fifo"));
        return ::mkfifo(fifo.constData(), 0600) == 0 &&
               ::rename(fifo.constData(), QFile::encodeName(settingsFile()).constData()) == 0;
    };
    struct Case {
        const char* what;
        bool boxAtTheStart;
        int signalNumber;
    };
    const std::vector<Case> cases = {
        {"the start's box is up", true, SIGTERM},
        {"the end opens a box", false, SIGHUP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dataHome).removeRecursively();
        QDir(configHome).removeRecursively();
        QProcess* run = nullptr;
        if (c.boxAtTheStart) {
            ASSERT_TRUE(settingsAsFifo());
            run = start({}, x.display());
            ASSERT_TRUE(waitFor([&] { return x.dialogShown() || run->waitForFinished(0); }, 60000))
                << "the settings' box never showed";
        } else {
            run = startFirstCopy(x.display());
            // The main window's settings are written once it has loaded: the FIFO comes after.
            ASSERT_TRUE(waitFor([&] { return QFile::exists(settingsFile()); }, 60000))
                << "the settings were never written";
            ASSERT_FALSE(x.dialogShown());
            ASSERT_TRUE(settingsAsFifo());
        }
        ASSERT_EQ(run->state(), QProcess::Running);
        ::kill(static_cast<pid_t>(run->processId()), c.signalNumber);
        EXPECT_EQ(finish(run), 0);
        EXPECT_TRUE(QFile::exists(stateFile())) << "the tape was not saved";
        EXPECT_EQ(x.xdotool({"search", "--onlyvisible", "--name", "."}).toStdString(), "")
            << "a window was left";
    }
}

// A signal that comes before the program has its handler, while its libraries load, waits held
// back until the handler is in place, and then ends the run the ordinary way. Here it is there
// before the program's first instruction (blocked and pending, as the program holds it itself);
// the program needs none of Qt's libraries before it holds it back.
TEST_F(ProgramRun, SignalBeforeTheProgramCanAnswerItEndsTheRunTheOrdinaryWay)
{
    QString dynamic;
    {
        QProcess readelf;
        readelf.start(QStringLiteral("readelf"), {"-d", program()});
        ASSERT_TRUE(readelf.waitForFinished(30000)) << "readelf (binutils) is needed for this test";
        dynamic = QString::fromLocal8Bit(readelf.readAllStandardOutput());
    }
    // Qt's libraries are what takes the time to load.
    ASSERT_TRUE(dynamic.contains(QLatin1String("[libc.so."))) << dynamic.toStdString();
    EXPECT_FALSE(dynamic.contains(QLatin1String("[libQt"))) << dynamic.toStdString();

    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        beforeExec = [signalNumber] {
            sigset_t held;
            sigemptyset(&held);
            sigaddset(&held, signalNumber);
            ::sigprocmask(SIG_BLOCK, &held, nullptr);
            ::raise(signalNumber);
        };
        QProcess* run = start({});
        EXPECT_EQ(finish(run, 60000), 0);
    }
}

// The launcher holds the ending signals back itself, before it loads the program: started with
// them let through, as a desktop starts it, it is stopped in that load and sent all three, and
// none ends it. The load is held for as long as the test likes by a FIFO in the module's place
// beside a copy of the launcher: the launcher opens it once the test opens its writing end, then
// waits in its first read until the test closes that end, and then ends by its own return, as
// the FIFO holds no program.
TEST_F(ProgramRun, EndingSignalsWaitHeldBackWhileTheLauncherLoadsTheProgram)
{
    const QString folder = root.filePath("launcher");
    ASSERT_TRUE(QDir().mkpath(folder));
    executable = folder + QStringLiteral("/quorvela");
    ASSERT_TRUE(QFile::copy(program(), executable));
    const QByteArray module = QFile::encodeName(folder + QStringLiteral("/libquorvela-app.so"));
    ASSERT_EQ(::mkfifo(module.constData(), 0600), 0) << std::strerror(errno);
    captureErrors = true;
    QProcess* run = start({});

    // Opened without waiting, the writing end opens only once the launcher reads the FIFO.
    int writer = -1;
    ASSERT_TRUE(waitFor(
        [&] {
            writer = ::open(module.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            return writer >= 0 || run->waitForFinished(0);
        },
        60000))
        << "the launcher never opened its module";
    ASSERT_GE(writer, 0) << "the launcher ended before it opened its module";
    const qint64 pid = run->processId();
    EXPECT_EQ(endingSignalsIn(pid, "SigBlk"), "SIGTERM SIGHUP SIGINT");
    for (int number : kEndingSignals)
        ::kill(static_cast<pid_t>(pid), number);
    ::close(writer);
    EXPECT_EQ(finish(run), 127) << "ended by a signal while it loaded the program";
    EXPECT_TRUE(run->readAllStandardError().contains("libquorvela-app.so"));
}

// Started with SIGHUP and SIGINT ignored (nohup, then the terminal closes; a background job of a
// script), the program keeps them ignored and runs on through them; SIGTERM still ends it the
// ordinary way.
TEST_F(ProgramRun, SignalsIgnoredAtTheStartStayIgnored)
{
    beforeExec = [] {
        struct sigaction ignore {
        };
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGHUP, &ignore, nullptr);
        ::sigaction(SIGINT, &ignore, nullptr);
    };
    QProcess* run = startFirstCopy();
    ASSERT_EQ(run->state(), QProcess::Running);
    const qint64 pid = run->processId();
    EXPECT_EQ(endingSignalsIn(pid, "SigIgn"), "SIGHUP SIGINT");
    EXPECT_EQ(endingSignalsIn(pid, "SigCgt"), "SIGTERM");
    ::kill(static_cast<pid_t>(pid), SIGHUP);
    ::kill(static_cast<pid_t>(pid), SIGINT);
    // A later start still finds it running, and hands over to it.
    EXPECT_EQ(finish(start({}), 10000), 0);
    ASSERT_FALSE(run->waitForFinished(0)) << "the ignored signals ended the run";
    terminate(run);
    EXPECT_EQ(finish(run), 0);
}

TEST_F(ProgramRun, TerminationSavesTheTape)
{
    writeTodaysState(kLine);
    QProcess* first = startFirstCopy();
    QFile::remove(stateFile());
    terminate(first);
    EXPECT_EQ(finish(first), 0);
    EXPECT_TRUE(readAll(stateFile()).contains(kLine.toUtf8())) << readAll(stateFile()).toStdString();
}

// A crash or kill -9 loses at most the last second: what was typed is on the disk shortly after,
// and the next start shows it.
TEST_F(ProgramRun, KilledWithoutWarningTheTypedLinesAreInTheNextStartsTape)
{
    XServer x;
    ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start";
    QProcess* first = startFirstCopy(x.display());
    const QString window =
        x.xdotool({"search", "--sync", "--onlyvisible", "--name", "^Quorvela$"}).section('\n', 0, 0);
    ASSERT_FALSE(window.isEmpty()) << "the main window never showed";
    x.xdotool({"windowfocus", "--sync", window});
    x.xdotool({"type", "--delay", "60", "12+7+"});

    const QByteArray typed = "                   12.00 +\r\n                    7.00 +\r\n";
    EXPECT_TRUE(waitFor([&] { return readAll(stateFile()).contains(typed); }))
        << "the typed lines never reached the disk: " << readAll(stateFile()).toStdString();
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    finish(first);

    // The killed copy's socket stays behind; the next copy counts as running once it has made
    // its own.
    QFile::remove(root.filePath("runtime/quorvela/quorvela.sock"));
    QProcess* next = startFirstCopy();
    QFile::remove(stateFile());
    terminate(next);
    EXPECT_EQ(finish(next), 0);
    EXPECT_TRUE(readAll(stateFile()).contains(typed)) << readAll(stateFile()).toStdString();
}

// The X server going away (it crashed, the session's connection was cut) ends the program
// inside Qt; the tape is saved on the way out as on SIGTERM.
TEST_F(ProgramRun, LostDisplaySavesTheTape)
{
    writeTodaysState(kLine);
    XServer x;
    ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start";
    QProcess* first = startFirstCopy(x.display());
    // The tape is the main window's: it must be up, with the day's tape loaded, before the display goes.
    const QString window =
        x.xdotool({"search", "--sync", "--onlyvisible", "--name", "^Quorvela$"}).section('\n', 0, 0);
    ASSERT_FALSE(window.isEmpty()) << "the main window never showed";
    QFile::remove(stateFile());
    x.kill();
    finish(first);
    const QByteArray saved = readAll(stateFile());
    EXPECT_TRUE(saved.contains(kLine.toUtf8())) << saved.toStdString();
    const QByteArray today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")).toLatin1();
    EXPECT_TRUE(saved.startsWith("\"" + today + "\"")) << saved.toStdString();
}

// A real full disk: a small file system of its own for the data folder, filled up while the
// program runs. Mounting one needs the administrator.
TEST_F(ProgramRun, FullDiskKeepsTheSavedTapeAndSaysWhy)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    const auto disk = mountSmallFileSystem();
    ASSERT_TRUE(disk);
    dataHome = disk->path + QStringLiteral("/data");
    captureErrors = true;

    writeTodaysState(kLine);
    const QByteArray before = readAll(stateFile());
    QProcess* first = startFirstCopy();
    fill(*disk);
    terminate(first);
    QByteArray errors;
    EXPECT_TRUE(waitForErrorOutput(first, "No space left on device", errors)) << errors.toStdString();
    EXPECT_EQ(readAll(stateFile()), before) << "the saved tape is kept byte for byte";
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"calc1.fita"})
        << "no half-written file is left beside it";
}

// The settings on a full disk: the unload's write of the window's place and options fails, the
// settings file stays as it was and the reason is told.
TEST_F(ProgramRun, FullDiskKeepsTheSettingsFileAndSaysWhy)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    const auto disk = mountSmallFileSystem();
    ASSERT_TRUE(disk);
    configHome = disk->path + QStringLiteral("/config");
    captureErrors = true;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile()).path()));
    {
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Configura]\nCor=2\nFormato=3\n");
    }

    const ino_t written = fileIdentity(settingsFile());
    QProcess* first = startFirstCopy();
    // The disk fills once the start's own options are on the disk: only the unload's write fails.
    ASSERT_TRUE(waitForSettingsWrittenSince(written)) << "the start never wrote its options";
    fill(*disk);
    const QByteArray before = readAll(settingsFile());
    ASSERT_TRUE(before.contains("Cor=2")) << before.toStdString();
    terminate(first);
    QByteArray errors;
    EXPECT_TRUE(waitForErrorOutput(first, "QVL.ini: No space left on device", errors))
        << errors.toStdString();
    EXPECT_EQ(readAll(settingsFile()), before) << "the settings file is kept byte for byte";
    EXPECT_EQ(QDir(QFileInfo(settingsFile()).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"QVL.ini"})
        << "no half-written file is left beside it";
}

} // namespace
