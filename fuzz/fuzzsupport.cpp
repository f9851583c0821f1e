#include "fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

} // namespace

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
