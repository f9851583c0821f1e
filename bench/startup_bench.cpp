// The time from the program's start to the moment its main window is on the screen, under a
// private Xvfb, with the key sounds off ("Sons" = 1) and on ("Sons" = 3, the default: the
// General MIDI sound font opened in the background). Starts alternate so both see the same
// machine; the counters give the mean of each and their ratio, which stays near 1: loading the
// sound font must not delay the window.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using Clock = std::chrono::steady_clock;

// A private X server for the whole run.
class PrivateDisplay
{
public:
    PrivateDisplay()
    {
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        if (!m_server.waitForStarted(10000) || !m_server.waitForReadyRead(10000))
            return;
        m_name = QByteArray(":") + m_server.readLine().trimmed();
    }
    ~PrivateDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    const QByteArray& name() const { return m_name; }

private:
    QProcess m_server;
    QByteArray m_name;
};

// Starts the program in folders of its own and answers the milliseconds until a top-level
// window titled "Quorvela" (the main window) is mapped; -1 when it never is.
double millisecondsToMainWindow(const QByteArray& display, bool sound)
{
    QTemporaryDir root;
    for (const char* sub : {"config/Quorvela", "data", "runtime"})
        QDir(root.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Both starts find a settings file, so only the sound tells them apart.
    QFile ini(root.filePath(QStringLiteral("config/Quorvela/QVL.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write(sound ? "[Configura]\nSons=3\n" : "[Configura]\nSons=1\n");
    ini.close();

    Display* x = XOpenDisplay(display.constData());
    if (!x)
        return -1;
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, False);

    const QByteArray config = "XDG_CONFIG_HOME=" + root.filePath(QStringLiteral("config")).toLocal8Bit();
    const QByteArray data = "XDG_DATA_HOME=" + root.filePath(QStringLiteral("data")).toLocal8Bit();
    const QByteArray runtime = "XDG_RUNTIME_DIR=" + root.filePath(QStringLiteral("runtime")).toLocal8Bit();
    const QByteArray screen = "DISPLAY=" + display;
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        for (const QByteArray* v : {&config, &data, &runtime, &screen})
            putenv(const_cast<char*>(v->constData()));
        unsetenv("QT_QPA_PLATFORM");
        execl(QVL_BIN_DIR "/quorvela", "quorvela", static_cast<char*>(nullptr));
        _exit(127);
    }

    double mapped = -1;
    const int fd = ConnectionNumber(x);
    while (pid > 0 && mapped < 0 && Clock::now() - start < std::chrono::seconds(10)) {
        while (XPending(x)) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type != MapNotify)
                continue;
            char* title = nullptr;
            if (XFetchName(x, event.xmap.window, &title) && title) {
                if (std::strcmp(title, "Quorvela") == 0)
                    mapped = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                XFree(title);
            }
        }
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(fd, &ready);
        timeval wait{0, 1000};
        select(fd + 1, &ready, nullptr, nullptr, &wait);
    }
    if (pid > 0) {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    XCloseDisplay(x);
    return mapped;
}

void BM_MainWindowAppears(benchmark::State& state)
{
    static PrivateDisplay display;
    if (display.name().isEmpty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    double off = 0;
    double on = 0;
    int runs = 0;
    for (auto _ : state) {
        const double withoutSound = millisecondsToMainWindow(display.name(), false);
        const double withSound = millisecondsToMainWindow(display.name(), true);
        if (withoutSound < 0 || withSound < 0) {
            state.SkipWithError("the main window did not appear");
            return;
        }
        state.SetIterationTime((withoutSound + withSound) / 2000.0);
        off += withoutSound;
        on += withSound;
        ++runs;
    }
    state.counters["sound_off_ms"] = off / runs;
    state.counters["sound_on_ms"] = on / runs;
    state.counters["on_per_off"] = on / off;
}
BENCHMARK(BM_MainWindowAppears)->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
