// One keystroke in the main window, from the key event to the tape box showing the change: a
// digit, an operator (which writes a line) and "=" (which writes the total block), on tapes of
// 21,000 characters (where "=" starts asking to clear), 200,000 and 1,000,000 (a tape kept past
// that question for months). A key must cost the same on all three.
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

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <memory>

namespace
{

class NoBoxes : public MessageBoxes
{
public:
    Answer show(const QString&, Buttons, Icon, const QString&) override { return Answer::No; }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
};

// The date header and closed blocks of "1.234,56 +" lines, size characters in all.
QString fullTape(qsizetype size)
{
    QString tape = QStringLiteral(" 15/03/2024 ==============\r\n");
    const QString line = QStringLiteral("                1.234,56 +\r\n");
    while (tape.size() + 28 < size)
        tape += line;
    tape += QStringLiteral(" =========================\r\n");
    tape.truncate(size);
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
        values.SepDecimal = QStringLiteral(",");
        values.FormatoData = QStringLiteral("dd/mm/yyyy");
        values.Idioma = 2;
        values.IdLingua = 0x0416;
        values.DirWindows = dir.path() + QStringLiteral("/");
        values.CaminhoApp = dir.path() + QStringLiteral("/");
        values.NomeExe = QStringLiteral("quorvela.exe");
        values.ChaveReg = QStringLiteral("Software\\Quorvela");
        settings = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("QVL.ini")));
        messages = std::make_unique<MessageTable>(values);
        registry = std::make_unique<RawRegistry>(*settings, values.ChaveReg, QStringLiteral("/opt/quorvela"),
                                                 dir.filePath(QStringLiteral("autostart/quorvela.desktop")));
        options = std::make_unique<Options>(*settings);
        options->load();
        MainWindowServices services{values, *settings, *messages, clipboard, boxes, clock, *options, backup,
                                    nullptr, registry.get(), nullptr};
        window = std::make_unique<frmCalcula>(services);
        window->Form_Load();
        window->show();
        entry = window->findChild<QLineEdit*>(QStringLiteral("txtEntrada"));
        rewind();
    }

    // The tape back at its size (the box shown afresh: done outside the timing).
    void rewind()
    {
        window->model().restoreTape(base);
        window->model().LimpaTudo();
        settle();
    }

    void key(char c)
    {
        QTest::keyClick(entry, c);
        // The box's layout and repaint the key asked for.
        QCoreApplication::sendPostedEvents();
    }
    static void settle() { QCoreApplication::processEvents(); }
};

// A line costs 28 characters: the tape is put back this often so that it stays near its size.
constexpr int kRewindEvery = 64;

void BM_WindowDigit(benchmark::State& state)
{
    Window w(state.range(0));
    w.key('5');
    w.key('+');
    for (auto _ : state) {
        w.window->model().SelecionarEntrada(); // the digit replaces the entry, as after an operator
        w.key('7');
    }
}

void BM_WindowOperator(benchmark::State& state)
{
    Window w(state.range(0));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++n % kRewindEvery == 0)
            w.rewind();
        w.key('5');
        state.ResumeTiming();
        w.key('+');
    }
}

void BM_WindowEquals(benchmark::State& state)
{
    Window w(state.range(0));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++n % (kRewindEvery / 4) == 0)
            w.rewind();
        w.key('5');
        w.key('+');
        w.key('3');
        state.ResumeTiming();
        w.key('=');
    }
}

constexpr int kFullTape = 21000;
constexpr int kLongTape = 200000;
constexpr int kYearTape = 1000000;

BENCHMARK(BM_WindowDigit)->Arg(kFullTape)->Arg(kLongTape)->Arg(kYearTape)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowOperator)->Arg(kFullTape)->Arg(kLongTape)->Arg(kYearTape)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowEquals)->Arg(kFullTape)->Arg(kLongTape)->Arg(kYearTape)->Unit(benchmark::kMicrosecond);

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
