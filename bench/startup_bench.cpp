// The start and the end of the real program, each under a private Xvfb with folders of its own.
//
// BM_StartAgainstMinimal: starts of a minimal Qt Widgets program (startup_minimal, built beside
// this one), of Quorvela with no saved tape and of Quorvela with a saved tape of about a million
// characters, interleaved so all three see the same machine (the minimal program first in one
// round and last in the next). For each it takes the time from
// the start to the banner ("frmStart", a splash window) and to the main window ("frmCalcula",
// titled "Quorvela") being mapped, and the peak memory once the program has gone quiet. Then the
// running copy is ended, alternately through its socket (the request a later start sends: the
// closing itself) and by `quorvela fechar` (the whole command). The counters are medians.
// own_ms is the main window's time less the banner's designed 100 ms; own_per_minimal sets it
// against the minimal program's whole start.
//
// With QVL_STARTUP_BASELINE naming another build of quorvela (an earlier one, say), that program's
// starts with no tape are interleaved with the rest and its figures printed beside ours.
//
// BM_MainWindowAppears: the main window with the key sounds off ("Sons" = 1) and on ("Sons" = 3,
// the General MIDI sound font opened in the background); on_per_off stays near 1: loading the
// sound font must not delay the window.
#include "privatedisplay.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The banner's designed wait before the main window is made.
constexpr double kBannerTimerMs = 100;

// The folders of one run: settings, data (the tape state file) and the runtime folder (the
// running copy's lock and socket).
class Sandbox
{
public:
    Sandbox()
    {
        for (const char* sub : {"config/Quorvela", "data/Quorvela", "runtime"})
            QDir(m_root.path()).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString path(const char* below) const { return m_root.filePath(QString::fromLatin1(below)); }
    QString statePath() const { return path("data/Quorvela/calc1.fita"); }
    QString socketPath() const { return path("runtime/quorvela/quorvela.sock"); }
    void write(const QString& file, const QByteArray& bytes) const
    {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }
    std::vector<QByteArray> environment(const QByteArray& display) const
    {
        return {"XDG_CONFIG_HOME=" + path("config").toLocal8Bit(),
                "XDG_DATA_HOME=" + path("data").toLocal8Bit(),
                "XDG_RUNTIME_DIR=" + path("runtime").toLocal8Bit(), "DISPLAY=" + display};
    }

private:
    QTemporaryDir m_root;
};

pid_t launch(const char* program, const std::vector<const char*>& arguments,
             const std::vector<QByteArray>& env)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program));
    for (const char* a : arguments)
        argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        for (const QByteArray& v : env)
            putenv(const_cast<char*>(v.constData()));
        unsetenv("QT_QPA_PLATFORM");
        execv(program, argv.data());
        _exit(127);
    }
    return pid;
}

// Top-level windows mapped on the display, as they come. Opened before the program starts, so
// no map is missed.
class MapWatch
{
public:
    struct Mapped {
        double ms = -1;
        std::string title;
        bool splash = false;
    };

    explicit MapWatch(const QByteArray& display) : m_x(XOpenDisplay(display.constData()))
    {
        if (!m_x)
            return;
        m_type = XInternAtom(m_x, "_NET_WM_WINDOW_TYPE", False);
        m_splash = XInternAtom(m_x, "_NET_WM_WINDOW_TYPE_SPLASH", False);
        XSelectInput(m_x, DefaultRootWindow(m_x), SubstructureNotifyMask);
        XSync(m_x, False);
    }
    ~MapWatch()
    {
        if (m_x)
            XCloseDisplay(m_x);
    }
    bool ok() const { return m_x != nullptr; }

    // The next window mapped, with the time since start; nothing by the deadline.
    std::optional<Mapped> next(Clock::time_point start, Clock::time_point deadline)
    {
        const int fd = ConnectionNumber(m_x);
        while (Clock::now() < deadline) {
            while (XPending(m_x)) {
                XEvent event;
                XNextEvent(m_x, &event);
                if (event.type != MapNotify)
                    continue;
                Mapped mapped;
                mapped.ms = millisecondsSince(start);
                char* title = nullptr;
                if (XFetchName(m_x, event.xmap.window, &title) && title) {
                    mapped.title = title;
                    XFree(title);
                }
                mapped.splash = hasType(event.xmap.window, m_splash);
                return mapped;
            }
            fd_set ready;
            FD_ZERO(&ready);
            FD_SET(fd, &ready);
            timeval wait{0, 2000};
            select(fd + 1, &ready, nullptr, nullptr, &wait);
        }
        return std::nullopt;
    }

private:
    bool hasType(Window window, Atom wanted)
    {
        Atom actual = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        bool found = false;
        if (XGetWindowProperty(m_x, window, m_type, 0, 16, False, XA_ATOM, &actual, &format, &count, &after,
                               &data) == Success &&
            data) {
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count; ++i)
                found = found || atoms[i] == wanted;
            XFree(data);
        }
        return found;
    }

    Display* m_x = nullptr;
    Atom m_type = None;
    Atom m_splash = None;
};

// The process's processor time so far, in clock ticks; -1 once it is gone.
long long cpuTicks(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command's name (which may hold blanks) start after its ')'.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return fields.at(11).toLongLong() + fields.at(12).toLongLong();
}

// Waits until the process has used no processor time for a while (its deferred work is done).
void waitUntilQuiet(pid_t pid)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(3);
    long long last = cpuTicks(pid);
    int still = 0;
    while (still < 4 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        const long long now = cpuTicks(pid);
        still = now == last ? still + 1 : 0;
        last = now;
    }
}

// The peak resident memory so far, in MB (VmHWM).
double peakMegabytes(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// Waits for the process to end; its milliseconds from start, -1 when it did not end in time (it
// is then killed).
double waitForEnd(pid_t pid, Clock::time_point start, int timeoutMs = 20000)
{
    const Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    while (Clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return millisecondsSince(start);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// The request a later start sends the running copy; true once the copy has answered.
bool requestClose(const QString& socketPath)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    bool answered = false;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::write(fd, "close\n", 6) == 6) {
        char reply[8] = {};
        answered = ::read(fd, reply, sizeof reply) > 0;
    }
    ::close(fd);
    return answered;
}

std::vector<QByteArray> recordFields(const QByteArray& record)
{
    std::vector<QByteArray> fields;
    qsizetype i = 0;
    while (i < record.size() && record[i] == '"') {
        QByteArray field;
        for (++i; i < record.size(); ++i) {
            if (record[i] == '"' && (i + 1 >= record.size() || record[i + 1] != '"'))
                break;
            if (record[i] == '"')
                ++i;
            field += record[i];
        }
        fields.push_back(field);
        i += 2; // the closing quote and the comma
    }
    return fields;
}

// A tape of about `characters` characters as the calculator writes it: blocks of additions,
// each closed by its count, its total and the block-end line.
QByteArray longTape(qsizetype characters)
{
    QByteArray tape;
    tape.reserve(characters + 200);
    long long total = 0;
    int item = 0;
    for (long long n = 1; tape.size() < characters; ++n) {
        const long long cents = (n * 7919) % 1000000;
        total += cents;
        QByteArray value =
            QByteArray::number(cents / 100) + '.' + QByteArray::number(cents % 100).rightJustified(2, '0');
        tape += value.rightJustified(24, ' ') + " +\r\n";
        if (++item == 12) {
            tape += ' ' + QByteArray::number(item).rightJustified(3, '0') + QByteArray(22, ' ') + "\r\n";
            QByteArray sum = QByteArray::number(total / 100) + '.' +
                             QByteArray::number(total % 100).rightJustified(2, '0');
            tape += sum.rightJustified(24, ' ') + " T\r\n";
            tape += " =========================\r\n";
            item = 0;
            total = 0;
        }
    }
    return tape;
}

QByteArray quoted(const QByteArray& field)
{
    QByteArray text = field;
    text.replace('"', "\"\"");
    return '"' + text + '"';
}

// The figures of one start of Quorvela.
struct Start {
    double bannerMs = -1;
    double mainMs = -1;
    double peakMb = -1;
    double closeMs = -1;  // the request through the socket to the end of the running copy
    double fecharMs = -1; // `quorvela fechar` from its start to its own end
    double endedMs = -1;  // ... and to the end of the running copy
};

class StartBench
{
public:
    explicit StartBench(const QByteArray& display) : m_display(display) {}

    // A saved tape of today, in the program's own date form: one start with no tape writes the
    // record whose other fields the long tape then takes.
    bool prepareLongTape(qsizetype characters, std::string* error)
    {
        Sandbox box;
        const Start seed = runQuorvela(box, Ending::Socket);
        QFile file(box.statePath());
        if (seed.mainMs < 0 || seed.closeMs < 0 || !file.open(QIODevice::ReadOnly)) {
            *error = "the seeding start did not write its tape state file";
            return false;
        }
        std::vector<QByteArray> fields = recordFields(file.readAll());
        if (fields.size() != 7) {
            *error = "the tape state file is not one record of seven fields";
            return false;
        }
        fields[1] = longTape(characters);
        QByteArray record;
        for (const QByteArray& f : fields)
            record += (record.isEmpty() ? "" : ",") + quoted(f);
        m_longRecord = record + "\r\n";
        return true;
    }
    qsizetype longRecordSize() const { return m_longRecord.size(); }

    enum class Ending { Socket, Fechar };

    Start runQuorvela(const Sandbox& box, Ending ending, bool longTape = false,
                      const char* program = QVL_BIN_DIR "/quorvela") const
    {
        if (longTape)
            box.write(box.statePath(), m_longRecord);
        Start figures;
        MapWatch watch(m_display);
        if (!watch.ok())
            return figures;
        const std::vector<QByteArray> env = box.environment(m_display);
        const Clock::time_point start = Clock::now();
        const pid_t pid = launch(program, {}, env);
        const Clock::time_point deadline = start + std::chrono::seconds(15);
        while (figures.mainMs < 0) {
            const std::optional<MapWatch::Mapped> mapped = watch.next(start, deadline);
            if (!mapped)
                break;
            if (mapped->splash && figures.bannerMs < 0)
                figures.bannerMs = mapped->ms;
            else if (!mapped->splash && mapped->title == "Quorvela")
                figures.mainMs = mapped->ms;
        }
        if (figures.mainMs < 0) {
            kill(pid, SIGKILL);
            waitForEnd(pid, Clock::now());
            return figures;
        }
        waitUntilQuiet(pid);
        figures.peakMb = peakMegabytes(pid);

        const Clock::time_point closing = Clock::now();
        if (ending == Ending::Socket) {
            if (requestClose(box.socketPath()))
                figures.closeMs = waitForEnd(pid, closing);
            else
                waitForEnd(pid, closing, 0);
            return figures;
        }
        const pid_t fechar = launch(QVL_BIN_DIR "/quorvela", {"fechar"}, env);
        figures.endedMs = waitForEnd(pid, closing);
        figures.fecharMs = waitForEnd(fechar, closing);
        return figures;
    }

    // The minimal program's milliseconds to its window, and its peak memory.
    std::pair<double, double> runMinimal() const
    {
        Sandbox box;
        MapWatch watch(m_display);
        if (!watch.ok())
            return {-1, -1};
        const Clock::time_point start = Clock::now();
        const pid_t pid = launch(QVL_BIN_DIR "/startup_minimal", {}, box.environment(m_display));
        double mapped = -1;
        while (mapped < 0) {
            const std::optional<MapWatch::Mapped> window =
                watch.next(start, start + std::chrono::seconds(15));
            if (!window)
                break;
            if (window->title == "startup_minimal")
                mapped = window->ms;
        }
        double peak = -1;
        if (mapped >= 0) {
            waitUntilQuiet(pid);
            peak = peakMegabytes(pid);
        }
        kill(pid, SIGTERM);
        waitForEnd(pid, Clock::now());
        return {mapped, peak};
    }

private:
    QByteArray m_display;
    QByteArray m_longRecord;
};

double median(std::vector<double> values)
{
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }), values.end());
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_StartAgainstMinimal(benchmark::State& state)
{
    static PrivateDisplay display;
    if (display.name().isEmpty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    StartBench bench(display.name());
    std::string error;
    if (!bench.prepareLongTape(1000000, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> minimal, minimalPeak, banner, main, peak, close, fechar, ended;
    std::vector<double> bannerLong, mainLong, peakLong, closeLong, fecharLong, endedLong;
    std::vector<double> mainBaseline;
    const char* baseline = std::getenv("QVL_STARTUP_BASELINE");
    int run = 0;
    for (auto _ : state) {
        // The minimal program starts first in one round and last in the next: a start's place in
        // its round (after a pause, or right after another program's end) shows in its time.
        const bool minimalFirst = run % 2 == 0;
        std::pair<double, double> minimalStart;
        if (minimalFirst)
            minimalStart = bench.runMinimal();
        const StartBench::Ending ending = run % 2 ? StartBench::Ending::Fechar : StartBench::Ending::Socket;
        const Start empty = bench.runQuorvela(Sandbox(), ending);
        const Start full = bench.runQuorvela(Sandbox(), ending, true);
        if (baseline)
            mainBaseline.push_back(bench.runQuorvela(Sandbox(), ending, false, baseline).mainMs);
        if (!minimalFirst)
            minimalStart = bench.runMinimal();
        const auto [minimalMs, minimalMb] = minimalStart;
        if (minimalMs < 0 || empty.mainMs < 0 || full.mainMs < 0) {
            state.SkipWithError("a window did not appear");
            return;
        }
        state.SetIterationTime((minimalMs + empty.mainMs + full.mainMs) / 3000.0);
        minimal.push_back(minimalMs);
        minimalPeak.push_back(minimalMb);
        banner.push_back(empty.bannerMs);
        main.push_back(empty.mainMs);
        peak.push_back(empty.peakMb);
        close.push_back(empty.closeMs);
        fechar.push_back(empty.fecharMs);
        ended.push_back(empty.endedMs);
        bannerLong.push_back(full.bannerMs);
        mainLong.push_back(full.mainMs);
        peakLong.push_back(full.peakMb);
        closeLong.push_back(full.closeMs);
        fecharLong.push_back(full.fecharMs);
        endedLong.push_back(full.endedMs);
        ++run;
    }
    const double own = median(main) - kBannerTimerMs;
    state.counters["minimal_ms"] = median(minimal);
    state.counters["banner_ms"] = median(banner);
    state.counters["main_ms"] = median(main);
    state.counters["own_ms"] = own;
    state.counters["own_per_minimal"] = own / median(minimal);
    state.counters["main_1MB_ms"] = median(mainLong);
    state.counters["extra_1MB_ms"] = median(mainLong) - median(main);
    state.counters["minimal_MB"] = median(minimalPeak);
    state.counters["peak_MB"] = median(peak);
    state.counters["peak_1MB_MB"] = median(peakLong);
    state.counters["close_ms"] = median(close);
    state.counters["close_1MB_ms"] = median(closeLong);
    state.counters["fechar_ms"] = median(fechar);
    state.counters["fechar_1MB_ms"] = median(fecharLong);

    std::fprintf(
        stderr,
        "\n%d interleaved starts each (medians), saved tape %lld bytes:\n"
        "  minimal Qt program  window %6.1f ms                          peak %5.1f MB\n"
        "  Quorvela, no tape   banner %6.1f ms  main window %6.1f ms  peak %5.1f MB\n"
        "  Quorvela, 1 MB tape banner %6.1f ms  main window %6.1f ms  peak %5.1f MB\n"
        "  own work after the banner's %.0f ms: %.1f ms = %.2f x the minimal program's start\n"
        "  the 1 MB tape adds %.1f ms\n"
        "  closing (socket request to end):  no tape %.1f ms, 1 MB tape %.1f ms\n"
        "  quorvela fechar: running copy gone after %.1f / %.1f ms, command done after %.1f / %.1f ms\n",
        run, static_cast<long long>(bench.longRecordSize()), median(minimal), median(minimalPeak),
        median(banner), median(main), median(peak), median(bannerLong), median(mainLong), median(peakLong),
        kBannerTimerMs, own, own / median(minimal), median(mainLong) - median(main), median(close),
        median(closeLong), median(ended), median(endedLong), median(fechar), median(fecharLong));
    if (baseline) {
        const double baselineOwn = median(mainBaseline) - kBannerTimerMs;
        std::fprintf(
            stderr,
            "  baseline %s: main window %.1f ms, own work %.1f ms = %.2f x the minimal program's start\n",
            baseline, median(mainBaseline), baselineOwn, baselineOwn / median(minimal));
    }
}
BENCHMARK(BM_StartAgainstMinimal)->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);

// The milliseconds until the main window of a start with the given settings file is mapped.
double millisecondsToMainWindow(const QByteArray& display, const QByteArray& settings)
{
    Sandbox box;
    // Both starts find a settings file, so only the sound tells them apart.
    box.write(box.path("config/Quorvela/QVL.ini"), settings);
    MapWatch watch(display);
    if (!watch.ok())
        return -1;
    const Clock::time_point start = Clock::now();
    const pid_t pid = launch(QVL_BIN_DIR "/quorvela", {}, box.environment(display));
    double mapped = -1;
    while (mapped < 0) {
        const std::optional<MapWatch::Mapped> window = watch.next(start, start + std::chrono::seconds(10));
        if (!window)
            break;
        if (!window->splash && window->title == "Quorvela")
            mapped = window->ms;
    }
    kill(pid, SIGTERM);
    waitForEnd(pid, Clock::now());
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
        const double withoutSound = millisecondsToMainWindow(display.name(), "[Configura]\nSons=1\n");
        const double withSound = millisecondsToMainWindow(display.name(), "[Configura]\nSons=3\n");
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
