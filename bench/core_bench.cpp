// One keystroke of the calculator: a digit, an operator (which writes a line and applies the
// step) and "=" (which writes the total block). Each runs with a tape of 21,000 characters, the
// size at which "=" starts asking to clear it, and with ones of 200,000 and 1,000,000, a tape
// kept past that question day after day: a key must cost the same on all three.
//
// Only the key itself is timed (manual time, the "Time" column; "CPU" counts the whole loop,
// the keys that set the step up included). The tape is put back to its size now and then, never
// per key: a copy of a long tape per timed key would time the copy and a cold cache, not the key.
#include "core/calculatormodel.h"
#include "core/clipboardreading.h"
#include "core/tapestatefile.h"
#include "platform/appvalues.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "support/fakes.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{

class NoBoxes : public MessageBoxes
{
public:
    Answer show(const QString&, Buttons, Icon, const QString&) override { return Answer::No; }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
};

AppValues benchValues()
{
    AppValues values;
    values.SepDecimal = QStringLiteral(",");
    values.FormatoData = QStringLiteral("dd/mm/yyyy");
    return values;
}

constexpr int kFullTape = 21000;
constexpr int kLongTape = 200000;
constexpr int kYearTape = 1000000;

// The date header, "1.234,56 +" lines and a closing line: whole lines, size characters at most
// and within a line of it.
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

// A line costs 28 characters: put back this often, the tape stays within 2 kB of its size.
constexpr int kRewindEvery = 64;

// Times one key per iteration, for the benchmarks on manual time.
class KeyTimer
{
public:
    explicit KeyTimer(benchmark::State& state) : m_state(state) {}

    template <typename F> void time(F&& key)
    {
        const auto start = std::chrono::steady_clock::now();
        key();
        m_state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }

private:
    benchmark::State& m_state;
};

struct Calculator {
    AppValues values = benchValues();
    MessageTable messages{values, QString()};
    NumberText numbers{u',', u'.'};
    FakeClipboard clipboard;
    NoBoxes boxes;
    FakeClock clock{QDate(2024, 3, 15), QTime(12, 0)};
    CalculatorModel model{values, messages, numbers, clipboard, boxes, clock};
    QString base;

    explicit Calculator(qsizetype tapeSize) : base(fullTape(tapeSize)) {}

    // The tape back at its size, owned by the model alone and with the room to grow that a tape
    // written line by line has (a copy of exactly its size would time the one reallocation
    // that a session pays once, not the key).
    void rewind()
    {
        QString tape;
        tape.reserve(base.size() + base.size() / 2);
        tape += base;
        model.restoreTape(tape);
        tape = QString();
        model.LimpaTudo();
    }
};

void BM_Digit(benchmark::State& state)
{
    Calculator calc(state.range(0));
    calc.rewind();
    calc.model.typeKey('5');
    calc.model.typeKey('+');
    KeyTimer timer(state);
    for (auto _ : state) {
        calc.model.SelecionarEntrada(); // the digit replaces the entry, as after an operator
        timer.time([&] { calc.model.typeKey('7'); });
        benchmark::DoNotOptimize(calc.model.display());
    }
}
BENCHMARK(BM_Digit)->Arg(kFullTape)->Arg(kLongTape)->Arg(kYearTape)->UseManualTime();

void BM_Operator(benchmark::State& state)
{
    Calculator calc(state.range(0));
    calc.rewind();
    int n = 0;
    KeyTimer timer(state);
    for (auto _ : state) {
        if (++n % kRewindEvery == 0)
            calc.rewind();
        calc.model.typeKey('5');
        timer.time([&] { calc.model.typeKey('+'); });
        benchmark::DoNotOptimize(calc.model.total());
    }
}
BENCHMARK(BM_Operator)->Arg(kFullTape)->Arg(kLongTape)->Arg(kYearTape)->UseManualTime();

void BM_Equals(benchmark::State& state)
{
    Calculator calc(state.range(0));
    calc.rewind();
    int n = 0;
    KeyTimer timer(state);
    for (auto _ : state) {
        // "=" writes a block of about five lines.
        if (++n % (kRewindEvery / 4) == 0)
            calc.rewind();
        calc.model.typeKey('5');
        calc.model.typeKey('+');
        calc.model.typeKey('3');
        timer.time([&] { calc.model.typeKey('='); });
        benchmark::DoNotOptimize(calc.model.display());
    }
}
BENCHMARK(BM_Equals)->Arg(kFullTape)->Arg(kLongTape)->Arg(kYearTape)->UseManualTime();

// The tape state record of a start and of an end: the tape must not cost more than its bytes.
void BM_TapeStateDecode(benchmark::State& state)
{
    const NumberText numbers{u',', u'.'};
    const QByteArray record = TapeStateFile::encode(
        {QStringLiteral("15/03/2024"), fullTape(state.range(0)), QStringLiteral("1.234,56"),
         QStringLiteral("+"), QStringLiteral("0"), QStringLiteral("1.234,56"), QStringLiteral("012")});
    for (auto _ : state)
        benchmark::DoNotOptimize(TapeStateFile::decode(record, numbers));
    state.SetBytesProcessed(state.iterations() * record.size());
}
BENCHMARK(BM_TapeStateDecode)->Arg(kFullTape)->Arg(kLongTape)->Arg(kYearTape)->Unit(benchmark::kMicrosecond);

void BM_TapeStateEncode(benchmark::State& state)
{
    const TapeState tapeState{QStringLiteral("15/03/2024"), fullTape(state.range(0)),
                              QStringLiteral("1.234,56"),   QStringLiteral("+"),
                              QStringLiteral("0"),          QStringLiteral("1.234,56"),
                              QStringLiteral("012")};
    for (auto _ : state)
        benchmark::DoNotOptimize(TapeStateFile::encode(tapeState));
    state.SetBytesProcessed(state.iterations() * tapeState.tape.size());
}
BENCHMARK(BM_TapeStateEncode)->Arg(kFullTape)->Arg(kLongTape)->Arg(kYearTape)->Unit(benchmark::kMicrosecond);

// A copy of a page of blanks and digits in another program ("1 1 1 ..." on one line, up to the
// longest copy read): the monitor reads it in time proportional to its length.
void BM_ClipboardLongLine(benchmark::State& state)
{
    const NumberText numbers{u',', u'.'};
    ClipboardContext context;
    context.numberFormat = QStringLiteral("#,##0.00####");
    const QString copied = QStringLiteral("1 ").repeated(state.range(0) / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(ClipboardReading::read(copied, context, numbers));
    state.SetBytesProcessed(state.iterations() * copied.size());
}
BENCHMARK(BM_ClipboardLongLine)
    ->Arg(16 * 1024)
    ->Arg(ClipboardReading::kMaxCopiedLength)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
