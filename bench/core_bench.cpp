// One keystroke of the calculator with a tape of 21,000 characters, the size at which "="
// starts asking to clear it: a digit, an operator (which writes a line and applies the step)
// and "=" (which writes the total block).
#include "core/calculatormodel.h"
#include "platform/appvalues.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "support/fakes.h"

#include <benchmark/benchmark.h>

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

// The date header and closed blocks of "1.234,56 +" lines, 21,000 characters in all.
QString fullTape()
{
    QString tape = QStringLiteral(" 15/03/2024 ==============\r\n");
    const QString line = QStringLiteral("                1.234,56 +\r\n");
    while (tape.size() + 28 < 21000)
        tape += line;
    tape += QStringLiteral(" =========================\r\n");
    tape.truncate(21000);
    return tape;
}

struct Calculator {
    AppValues values = benchValues();
    MessageTable messages{values, QString()};
    NumberText numbers{u',', u'.'};
    FakeClipboard clipboard;
    NoBoxes boxes;
    FakeClock clock{QDate(2024, 3, 15), QTime(12, 0)};
    CalculatorModel model{values, messages, numbers, clipboard, boxes, clock};
    QString base = fullTape();

    // The tape back at 21,000 characters, owned by the model alone as in a real session.
    void rewind()
    {
        model.restoreTape(QString(base.constData(), base.size()));
        model.LimpaTudo();
    }
};

void BM_Digit(benchmark::State& state)
{
    Calculator calc;
    calc.rewind();
    calc.model.typeKey('5');
    calc.model.typeKey('+');
    for (auto _ : state) {
        calc.model.SelecionarEntrada(); // the digit replaces the entry, as after an operator
        calc.model.typeKey('7');
        benchmark::DoNotOptimize(calc.model.display());
    }
}
BENCHMARK(BM_Digit);

void BM_Operator(benchmark::State& state)
{
    Calculator calc;
    for (auto _ : state) {
        state.PauseTiming();
        calc.rewind();
        calc.model.typeKey('5');
        state.ResumeTiming();
        calc.model.typeKey('+');
        benchmark::DoNotOptimize(calc.model.total());
    }
}
BENCHMARK(BM_Operator);

void BM_Equals(benchmark::State& state)
{
    Calculator calc;
    for (auto _ : state) {
        state.PauseTiming();
        calc.rewind();
        calc.model.typeKey('5');
        calc.model.typeKey('+');
        calc.model.typeKey('3');
        state.ResumeTiming();
        calc.model.typeKey('=');
        benchmark::DoNotOptimize(calc.model.display());
    }
}
BENCHMARK(BM_Equals);

} // namespace

BENCHMARK_MAIN();
