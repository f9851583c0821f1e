// The memory of the real program with the default settings (musical key sounds on), and the delay
// of the first key's note.
//
// BM_DefaultSettingsMemory: Quorvela under a private Xvfb, with folders of its own and a private
// home whose ALSA default device is a null one, so the synthesizer opens as on a desktop with a
// sound card. It prints the peak (VmHWM) and steady (VmRSS) memory once the start has gone quiet,
// then the same after the first key (the K key, a piano note) has sounded, in MB, and whether
// the synthesizer was loaded at each point.
//
// BM_FirstNoteDelay: the key sounds' output in this process, opened in the background as the
// main window opens it, then the first note-on: the milliseconds until the synthesizer sounds it
// (its library, its sound font and the sound device loaded then), cold and warm.
#include "adapters/fluidsynthmidiout.h"
#include "platform/midimessages.h"
#include "privatedisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{

// An ALSA default that plays into nothing.
const QByteArray kNullAlsa = "pcm.!default { type null }\n";

QByteArray statusField(pid_t pid, const char* field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0);
    }
    return {};
}

double megabytes(pid_t pid, const char* field)
{
    return statusField(pid, field).toDouble() / 1024.0;
}

bool synthesizerLoaded(pid_t pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libfluidsynth");
}

long long cpuTicks(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() < 13 ? -1 : fields.at(11).toLongLong() + fields.at(12).toLongLong();
}

// Waits until the process has used no processor time for a while.
void waitUntilQuiet(pid_t pid)
{
    QElapsedTimer clock;
    clock.start();
    long long last = cpuTicks(pid);
    int still = 0;
    while (still < 8 && clock.elapsed() < 8000) {
        QThread::msleep(50);
        const long long now = cpuTicks(pid);
        still = now == last ? still + 1 : 0;
        last = now;
    }
}

bool run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

struct Memory {
    double startPeak = -1;
    double startSteady = -1;
    bool startLoaded = false;
    double keyPeak = -1;
    double keySteady = -1;
    bool keyLoaded = false;
};

// One start of the program with the default settings, then its first key.
std::optional<Memory> measure(const QString& programPath, const QByteArray& display)
{
    QTemporaryDir root;
    for (const char* sub : {"config", "data", "runtime", "home"})
        QDir(root.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile asoundrc(root.filePath(QStringLiteral("home/.asoundrc")));
    if (asoundrc.open(QIODevice::WriteOnly))
        asoundrc.write(kNullAlsa);
    asoundrc.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    env.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(programPath, {});
    if (!program.waitForStarted(10000))
        return std::nullopt;
    const pid_t pid = pid_t(program.processId());
    Memory memory;
    QThread::msleep(1500);
    waitUntilQuiet(pid);
    memory.startPeak = megabytes(pid, "VmHWM:");
    memory.startSteady = megabytes(pid, "VmRSS:");
    memory.startLoaded = synthesizerLoaded(pid);

    // The first key: K, a piano note, typed into the main window (focused when it can be:
    // without a window manager the focus follows the pointer).
    run(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
         QStringLiteral("--name"), QStringLiteral("^Quorvela$"), QStringLiteral("windowfocus")},
        env);
    const bool typed = run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("k")}, env);
    QThread::msleep(500);
    waitUntilQuiet(pid);
    memory.keyPeak = megabytes(pid, "VmHWM:");
    memory.keySteady = megabytes(pid, "VmRSS:");
    memory.keyLoaded = synthesizerLoaded(pid);
    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(5000);
    }
    if (!typed)
        return std::nullopt;
    return memory;
}

// With QVL_KEYSOUND_BASELINE naming another build of quorvela (an earlier one, say), its figures
// are printed beside ours, prefixed "baseline_".
void BM_DefaultSettingsMemory(benchmark::State& state)
{
    static PrivateDisplay display;
    if (display.name().isEmpty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    const QString baseline = qEnvironmentVariable("QVL_KEYSOUND_BASELINE");
    for (auto _ : state) {
        std::vector<std::pair<std::string, QString>> programs = {
            {"", QStringLiteral(QVL_BIN_DIR "/quorvela")}};
        if (!baseline.isEmpty())
            programs.emplace_back("baseline_", baseline);
        for (const auto& [prefix, path] : programs) {
            const std::optional<Memory> memory = measure(path, display.name());
            if (!memory) {
                state.SkipWithError("the program did not start, or the key could not be typed (xdotool)");
                return;
            }
            state.counters[prefix + "start_peak_mb"] = memory->startPeak;
            state.counters[prefix + "start_steady_mb"] = memory->startSteady;
            state.counters[prefix + "start_synth_loaded"] = memory->startLoaded;
            state.counters[prefix + "key_peak_mb"] = memory->keyPeak;
            state.counters[prefix + "key_steady_mb"] = memory->keySteady;
            state.counters[prefix + "key_synth_loaded"] = memory->keyLoaded;
        }
    }
}
BENCHMARK(BM_DefaultSettingsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the first note-on to the synthesizer holding it.
double firstNoteMs(FluidSynthMidiOut::Loading loading)
{
    FluidSynthMidiOut midi(FluidSynthMidiOut::Output::SoundDevice, FluidSynthMidiOut::kDefaultSoundFont,
                           loading);
    std::optional<bool> opened;
    midi.openInBackground([&opened](bool ok) { opened = ok; });
    QElapsedTimer wait;
    wait.start();
    while (!opened && wait.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!opened.value_or(false))
        return -1;
    midi.shortMessage(MidiMessages::programChange(0));
    QElapsedTimer clock;
    clock.start();
    midi.shortMessage(MidiMessages::noteOn(24));
    while (!midi.loaded() && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    const bool loaded = midi.loaded();
    midi.shortMessage(MidiMessages::noteOff(24));
    midi.close();
    return loaded ? ms : -1;
}

void BM_FirstNoteDelay(benchmark::State& state)
{
    // The null ALSA device of a private home stands for the sound card.
    QTemporaryDir home;
    QFile asoundrc(home.filePath(QStringLiteral(".asoundrc")));
    if (asoundrc.open(QIODevice::WriteOnly))
        asoundrc.write(kNullAlsa);
    asoundrc.close();
    qputenv("HOME", QFile::encodeName(home.path()));
    std::vector<double> delays;
    for (auto _ : state) {
        const double ms = firstNoteMs(FluidSynthMidiOut::Loading::AtFirstNote);
        if (ms < 0) {
            state.SkipWithError("the synthesizer did not open");
            return;
        }
        delays.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    // The first is cold (the library's first loading in this process), the rest warm.
    state.counters["first_note_cold_ms"] = delays.front();
    double warm = 0;
    for (std::size_t i = 1; i < delays.size(); ++i)
        warm += delays[i];
    state.counters["first_note_warm_ms"] = delays.size() > 1 ? warm / double(delays.size() - 1) : 0;
}
BENCHMARK(BM_FirstNoteDelay)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
