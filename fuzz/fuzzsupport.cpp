#include "fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <algorithm>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/time.h>
#include <unistd.h>

// Weak, so a target without seeds still links.
std::vector<QByteArray> qvlFuzzSeeds() __attribute__((weak));

namespace
{

constexpr char kFlag[] = "-qvl_write_seeds=";
constexpr char kLargeFlag[] = "-qvl_write_large_seeds=";
// Large enough that a reading quadratic in its input takes many seconds, not milliseconds: one
// size under the bounds some readers set, one at the longest input of the large run.
constexpr qsizetype kLargeSeedBytes[] = {200 * 1024, 1024 * 1024};

// Each seed repeated up to each of kLargeSeedBytes: what a reader meets in a file or copy far
// larger than the usual (a long line of "1 1 1", a thousand records).
std::vector<QByteArray> largeSeeds(const std::vector<QByteArray>& seeds)
{
    std::vector<QByteArray> large;
    for (const qsizetype size : kLargeSeedBytes) {
        for (const QByteArray& seed : seeds) {
            if (seed.size() < 2)
                continue;
            // The first byte stays first: many targets read it as their settings.
            const QByteArray body = seed.mid(1);
            QByteArray grown = seed.left(1);
            grown.reserve(size + body.size());
            while (grown.size() + body.size() <= size)
                grown += body;
            large.push_back(grown);
        }
    }
    return large;
}

int writeSeeds(const char* folder, bool large)
{
    const QDir dir(QString::fromLocal8Bit(folder));
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot create %s\n", folder);
        return 1;
    }
    std::vector<QByteArray> seeds = qvlFuzzSeeds ? qvlFuzzSeeds() : std::vector<QByteArray>{};
    if (large)
        seeds = largeSeeds(seeds);
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        QFile file(dir.filePath(QStringLiteral("seed-%1").arg(i, 3, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(seeds[i]) != seeds[i].size()) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(file.fileName()),
                         qPrintable(file.errorString()));
            return 1;
        }
    }
    std::fprintf(stderr, "%zu seeds written to %s\n", seeds.size(), folder);
    return 0;
}

// Qt's warnings about what it refused to read ("invalid type", "unknown format") come by the
// thousand under fuzzing and hide the one report that matters; QVL_FUZZ_VERBOSE=1 keeps them.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

// The processor time one input may take, set from its size: a base for the reader's fixed costs
// and a share per megabyte. Processor time rather than time on the clock, so a machine busy with
// other work does not count against the reader; in proportion to the size, so a linear reader of
// a megabyte passes where one quadratic in its size fails already at a fifth of that. Off unless
// QVL_FUZZ_BASE_SECONDS or QVL_FUZZ_SECONDS_PER_MEGABYTE is set (the large inputs' run sets both).
double limitBaseSeconds = 0;
double limitSecondsPerMegabyte = 0;
// Written before each input, as the handler may not format anything.
char tooSlowMessage[200];
std::size_t tooSlowLength = 0;

// libFuzzer keeps the input of a run that aborts, as it does for a crash.
void tooSlow(int)
{
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, tooSlowMessage, tooSlowLength);
    std::abort();
}

void setProcessorTimeLimit(double seconds)
{
    itimerval limit{};
    limit.it_value.tv_sec = time_t(seconds);
    limit.it_value.tv_usec = suseconds_t((seconds - double(limit.it_value.tv_sec)) * 1e6);
    ::setitimer(ITIMER_PROF, &limit, nullptr);
}

} // namespace

// Every fuzz target is linked with its LLVMFuzzerTestOneInput wrapped in this one (see
// qvl_add_fuzzer), so each input runs under the limit of its size.
extern "C" int __real_LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int __wrap_LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (limitBaseSeconds <= 0 && limitSecondsPerMegabyte <= 0)
        return __real_LLVMFuzzerTestOneInput(data, size);
    const double seconds = limitBaseSeconds + limitSecondsPerMegabyte * double(size) / (1024.0 * 1024.0);
    const int length = std::snprintf(tooSlowMessage, sizeof tooSlowMessage,
                                     "\nan input of %zu bytes took more than %.1f s of processor time: "
                                     "a reading that grows faster than its input\n",
                                     size, seconds);
    tooSlowLength = length > 0 ? std::min(std::size_t(length), sizeof tooSlowMessage - 1) : 0;
    setProcessorTimeLimit(seconds);
    const int result = __real_LLVMFuzzerTestOneInput(data, size);
    setProcessorTimeLimit(0);
    return result;
}

// libFuzzer calls this before it reads its own flags, so the seed mode can end the program
// before any fuzzing starts.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i) {
        const char* arg = (*argv)[i];
        if (std::strncmp(arg, kFlag, sizeof kFlag - 1) == 0)
            std::exit(writeSeeds(arg + sizeof kFlag - 1, false));
        if (std::strncmp(arg, kLargeFlag, sizeof kLargeFlag - 1) == 0)
            std::exit(writeSeeds(arg + sizeof kLargeFlag - 1, true));
    }
    if (qEnvironmentVariableIntValue("QVL_FUZZ_VERBOSE") == 0)
        qInstallMessageHandler(quietMessages);
    limitBaseSeconds = qEnvironmentVariable("QVL_FUZZ_BASE_SECONDS").toDouble();
    limitSecondsPerMegabyte = qEnvironmentVariable("QVL_FUZZ_SECONDS_PER_MEGABYTE").toDouble();
    if (limitBaseSeconds > 0 || limitSecondsPerMegabyte > 0) {
        struct sigaction action {
        };
        action.sa_handler = tooSlow;
        ::sigaction(SIGPROF, &action, nullptr);
    }
    return 0;
}

void fuzzCheck(bool holds, const char* what, const QString& detail)
{
    if (holds)
        return;
    // Written whole: the detail may hold zero characters.
    const QByteArray text = detail.toUtf8();
    std::fprintf(stderr, "property broken: %s\n", what);
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fputc('\n', stderr);
    std::abort();
}
