// One keystroke in the main window, as the user pays for it: the key pressed and released, the
// calculator's work, the tape box, displays and keypad brought up to date, and the window
// repainted and flushed. A digit, an operator (which writes a line) and "=" (which writes the
// total block), on tapes of 21,000 characters (where "=" starts asking to clear), 200,000 and
// 1,000,000 (a tape kept past that question for months). A key must cost the same on all three.
//
// Only the key itself is timed (manual time, the "Time" column; "CPU" counts the whole loop,
// the keys that set the step up included). The tape is put back to its size now and then,
// outside the timing.
#include "core/calculatormodel.h"
#include "mainwindow/frmcalcula.h"
#include "mainwindow/mainwindowservices.h"
#include "platform/appvalues.h"
#include "platform/localappendfile.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/options.h"
#include "platform/rawregistry.h"
#include "platform/settingsstore.h"
#include "support/fakes.h"
#include "support/windowvalues.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>

namespace
{

class NoBoxes : public MessageBoxes
{
public:
    Answer show(const QString&, Buttons, Icon, const QString&) override { return Answer::No; }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
};

// The date header, "1.234,56 +" lines and a closing line: whole lines (a line cut short would
// join the next one written and widen the box), size characters at most and within a line of it.
QString fullTape(qsizetype size)
{
    QString tape = QStringLiteral(" 15/03/2024 ==============\r\n");
    const QString line = QStringLiteral("                1.234,56 +\r\n");
    const QString closing = QStringLiteral(" =========================\r\n");
    while (tape.size() + line.size() + closing.size() <= size)
        tape += line;
    tape += closing;
    return tape;
}

// The real main window on the tests' stand-ins, with settings and state in a folder of its own.
struct Window {
    QTemporaryDir dir;
    AppValues values;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<MessageTable> messages;
    std::unique_ptr<RawRegistry> registry;
    std::unique_ptr<Options> options;
    LocalAppendFile backup{[this] { return CalculatorModel::backupFilePath(values); }};
    FakeClipboard clipboard;
    FakeClock clock{QDate(2024, 3, 15), QTime(12, 0)};
    NoBoxes boxes;
    std::unique_ptr<frmCalcula> window;
    QLineEdit* entry = nullptr;
    QString base;

    explicit Window(qsizetype tapeSize) : base(fullTape(tapeSize))
    {
        values = windowValues(dir.path());
        settings = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("QVL.ini")));
        messages = std::make_unique<MessageTable>(values);
        registry = windowRegistry(*settings, values, dir.path());
        options = std::make_unique<Options>(*settings);
        options->load();
        MainWindowServices services{values,   *settings, *messages, clipboard,      boxes,  clock,
                                    *options, backup,    nullptr,   registry.get(), nullptr};
        window = std::make_unique<frmCalcula>(services);
        window->Form_Load();
        window->show();
        // Painted only once the window is on the screen.
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the main window never showed");
        entry = window->findChild<QLineEdit*>(QStringLiteral("txtEntrada"));
        rewind();
    }

    // The tape back at its size (the box shown afresh: done outside the timing), owned by the
    // model alone and with the room to grow that a tape written line by line has: a copy shared
    // with base, or of exactly its size, would time one copy of the whole tape on the next key,
    // which a session pays once, not per key.
    void rewind()
    {
        QString tape;
        tape.reserve(base.size() + base.size() / 2);
        tape += base;
        window->model().restoreTape(tape);
        tape = QString();
        window->model().LimpaTudo();
        settle();
    }

    void key(char c)
    {
        QTest::keyClick(entry, c);
        settle();
    }
    // What the key left for the event loop: the scroll area's relayout, the repaint and its
    // flush. Events posted while the posted ones are sent wait for the next pass.
    static void settle()
    {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents();
    }
};

// Times one key per iteration, for the benchmarks on manual time: the wall time as "Time", and
// the main thread's own processor time as "key_cpu_us", which other programs on the machine
// disturb less.
class KeyTimer
{
public:
    explicit KeyTimer(benchmark::State& state) : m_state(state) {}
    ~KeyTimer()
    {
        m_state.counters["key_cpu_us"] =
            benchmark::Counter(m_cpuSeconds * 1e6, benchmark::Counter::kAvgIterations);
    }

    template <typename F> void time(F&& key)
    {
        const double cpuStart = threadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        key();
        const auto end = std::chrono::steady_clock::now();
        m_cpuSeconds += threadCpuSeconds() - cpuStart;
        m_state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }

private:
    static double threadCpuSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    benchmark::State& m_state;
    double m_cpuSeconds = 0;
};

// A line costs 28 characters: put back this often, the tape stays within 2 kB of its size.
constexpr int kRewindEvery = 64;

void BM_WindowDigit(benchmark::State& state)
{
    Window w(state.range(0));
    w.key('5');
    w.key('+');
    KeyTimer timer(state);
    for (auto _ : state) {
        w.window->model().SelecionarEntrada(); // the digit replaces the entry, as after an operator
        timer.time([&] { w.key('7'); });
    }
}

void BM_WindowOperator(benchmark::State& state)
{
    Window w(state.range(0));
    int n = 0;
    KeyTimer timer(state);
    for (auto _ : state) {
        if (++n % kRewindEvery == 0)
            w.rewind();
        w.key('5');
        timer.time([&] { w.key('+'); });
    }
}

void BM_WindowEquals(benchmark::State& state)
{
    Window w(state.range(0));
    int n = 0;
    KeyTimer timer(state);
    for (auto _ : state) {
        // "=" writes a block of about five lines.
        if (++n % (kRewindEvery / 4) == 0)
            w.rewind();
        w.key('5');
        w.key('+');
        w.key('3');
        timer.time([&] { w.key('='); });
    }
}

constexpr int kFullTape = 21000;
constexpr int kLongTape = 200000;
constexpr int kYearTape = 1000000;

BENCHMARK(BM_WindowDigit)
    ->Arg(kFullTape)
    ->Arg(kLongTape)
    ->Arg(kYearTape)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK(BM_WindowOperator)
    ->Arg(kFullTape)
    ->Arg(kLongTape)
    ->Arg(kYearTape)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK(BM_WindowEquals)
    ->Arg(kFullTape)
    ->Arg(kLongTape)
    ->Arg(kYearTape)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    // Offscreen, with the settings and tape state in folders of the run's own.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qputenv(name, (home.path() + QLatin1Char('/') + QLatin1String(name)).toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
