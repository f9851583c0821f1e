// The tape menu's ways out: the saved file, the backup viewer, the printer in three sizes (read
// back from a PDF) and a roll printer on a port (a pseudo-terminal).
#include "adapters/deviceportwriter.h"
#include "adapters/qtprinttarget.h"
#include "core/portprintjob.h"
#include "core/tapeline.h"
#include "core/timetext.h"
#include "mainwindow/tapeoutput.h"
#include "platform/appvalues.h"
#include "platform/colorpicker.h"
#include "platform/commondialog.h"
#include "platform/failurereasons.h"
#include "platform/filepicker.h"
#include "platform/legacyconversions.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "platform/options.h"
#include "platform/printdocument.h"
#include "platform/settingsstore.h"
#include "platform/startupvalues.h"
#include "platform/urlopener.h"
#include "support/failingfilesystem.h"
#include "support/fakes.h"
#include "support/pdftext.h"
#include "support/pseudoterminal.h"
#include "support/scopedenvironment.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace
{

class ScriptedBoxes : public MessageBoxes
{
public:
    struct Shown {
        QString text;
        Buttons buttons;
        Icon icon;
    };
    Answer show(const QString& text, Buttons buttons, Icon icon, const QString& = {}) override
    {
        shown.push_back({text, buttons, icon});
        if (onShow)
            onShow(text);
        // An empty queue means Ok, so only tests that need another answer script one.
        return answers.empty() ? Answer::Ok : takeFirst(answers);
    }
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        // Each prompt is stored as the list of prompt, title and default text, the form tests
        // compare against.
        prompts.push_back({prompt, title, defaultText});
        return input;
    }
    // Pops the front of list. The caller checks for an empty list, because front() on an empty
    // vector is undefined.
    static Answer takeFirst(std::vector<Answer>& list)
    {
        const Answer first = list.front();
        list.erase(list.begin());
        return first;
    }

    std::vector<Shown> shown;
    std::vector<Answer> answers;
    std::function<void(const QString&)> onShow;
    QString input;
    std::vector<QStringList> prompts;
};

class ScriptedFiles : public FilePicker
{
public:
    std::optional<QStringList> pickFiles(const FileDialogRequest& request) override
    {
        requests.push_back(request);
        if (!choice)
            return std::nullopt;
        return QStringList{*choice};
    }
    std::optional<QString> choice;
    std::vector<FileDialogRequest> requests;
};

class NoColors : public ColorPicker
{
public:
    std::optional<QColor> pickColor(const QColor&, CustomColors&, QWidget*) override { return std::nullopt; }
};

class RecordingOpener : public UrlOpener
{
public:
    // Calls done at once with works, so a test decides whether opening succeeds.
    void openUrl(const QUrl& url, Done done) override
    {
        opened.push_back(url);
        done(works);
    }
    std::vector<QUrl> opened;
    bool works = true;
};

class RecordingPrinter : public PrintTarget
{
public:
    Result print(const PrintDocument& document, const QString& printerName) override
    {
        const auto& flow = std::get<PrintDocument::Flow>(document.parts().at(0));
        lines = flow.lines;
        pointSizes.push_back(flow.font.pointSize());
        printers.push_back(printerName);
        // whilePrinting runs inside print(), which lets a test try another print while one is in
        // progress.
        if (whilePrinting)
            whilePrinting();
        return failure.isEmpty() ? Result{true, {}} : Result{false, failure};
    }
    QStringList lines;
    std::vector<int> pointSizes;
    QStringList printers;
    QString failure;
    std::function<void()> whilePrinting;
};

// Passes everything on to the real port, and notes each write: how long it took, whether it
// failed, and how many writes were still tried after the first failure. Those are answered at
// once with the same failure, so a print that goes on regardless fails its test quickly rather
// than waiting the time limit for every line.
class TimedPortWriter : public PortWriter
{
public:
    explicit TimedPortWriter(PortWriter& port) : m_port(port) {}
    QString devicePath(const QString& port) const override { return m_port.devicePath(port); }
    std::optional<QString> open(const QString& port) override { return m_port.open(port); }
    Result write(const QByteArray& bytes, const std::function<bool()>& whileWaiting) override
    {
        // Once a write has failed, each later write skips the port and returns the same failure,
        // and is counted in writesAfterFailure.
        if (failures > 0) {
            ++writesAfterFailure;
            return firstFailure;
        }
        QElapsedTimer clock;
        clock.start();
        const Result result = m_port.write(bytes, whileWaiting);
        // longestWriteMs shows whether any write waited out the whole time limit.
        longestWriteMs = std::max(longestWriteMs, clock.elapsed());
        if (result.outcome == Outcome::Failed) {
            ++failures;
            firstFailure = result;
        } else {
            // Every outcome except Failed counts as a line taken.
            ++linesTaken;
        }
        return result;
    }
    void close() override { m_port.close(); }

    int linesTaken = 0;
    int failures = 0;
    int writesAfterFailure = 0;
    Result firstFailure;
    qint64 longestWriteMs = 0;

private:
    PortWriter& m_port;
};

// Message table text, one entry per line with tab-separated fields. The tests expect each || in a
// text to come out as CR LF CR LF before what follows it.
const char* const kMessages = "16\t2\tSent to printer\n"
                              "17\t2\tPrinter is not responding or is not installed\n"
                              "30\t2\tInvalid Data! Operation aborted.\n"
                              "171\t2\tThere is no backup to show\n"
                              "172\t2\tCould not open backup file:||\\u008D\n"
                              "176\t2\tEnter communication port:\n"
                              "208\t2\tSave in File\n"
                              "230\t2\tThe calculation list could not be saved in \\u008D:||\\u017D\n"
                              "250\t2\tCould not print to port \\u008D (\\u017D):||\\u008F\n";

// A tape of n lines: values 1, 2, ... with "×" and "÷" among the markers.
QString tapeOf(int n)
{
    static const QString markers[] = {QStringLiteral(" +"), QStringLiteral(" \u00D7"),
                                      QStringLiteral(" \u00F7")};
    QString tape;
    for (int i = 1; i <= n; ++i)
        tape +=
            QStringLiteral("%1,00").arg(i).rightJustified(24, u' ') + markers[i % 3] + QStringLiteral("\r\n");
    return tape;
}

// Bytes sent to a printer, one line per CR LF, each byte beyond ASCII (and the backslash)
// written \xNN: a difference shows as the lines that differ, every byte of them still told.
QStringList printerLines(const QByteArray& bytes)
{
    QStringList lines;
    // Splitting on LF alone leaves each CR in its line, where it is written as \x0d, so a missing
    // or doubled CR shows as a differing line.
    for (const QByteArray& line : bytes.split('\n')) {
        QString shown;
        for (const char c : line) {
            const auto byte = static_cast<unsigned char>(c);
            // The backslash is escaped too, so an escaped byte cannot be mistaken for literal
            // text.
            shown += byte >= 0x80 || c == '\\' || c == '\r'
                         ? QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'))
                         : QString(QLatin1Char(c));
        }
        lines << shown;
    }
    return lines;
}

class TapeOutputTest : public testing::Test
{
protected:
    TapeOutputTest()
    {
        // Each test works in its own temporary directory, which serves as CaminhoApp and holds the
        // ini file, with Idioma 2 and the table built from kMessages.
        values.CaminhoApp = dir.path() + QStringLiteral("/");
        values.Idioma = 2;
        settings = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("QVL.ini")));
        messages = std::make_unique<MessageTable>(values, QString::fromUtf8(kMessages));
        options = std::make_unique<Options>(*settings);
        options->load();
    }

    TapeOutput& output(PrintTarget* printer = nullptr, PortWriter* ports = nullptr)
    {
        // Builds a new TapeOutput on every call and replaces the previous one. printer and ports
        // stay null for tests that use neither.
        out = std::make_unique<TapeOutput>(TapeOutput::Services{values, *options, *messages, boxes, &dialogs,
                                                                &opener, printer, ports, &disk});
        return *out;
    }
    QString setting(const char* key) const
    {
        return settings->GetSetting(QStringLiteral("Configura"), QString::fromLatin1(key),
                                    QStringLiteral("<none>"));
    }
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        // A missing or unreadable file gives <unreadable> rather than empty bytes, so it never
        // matches an expected content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto& s : boxes.shown)
            texts << s.text;
        return texts;
    }

    QTemporaryDir dir;
    AppValues values;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<MessageTable> messages;
    std::unique_ptr<Options> options;
    ScriptedBoxes boxes;
    ScriptedFiles files;
    NoColors colors;
    CommonDialog dialogs{files, colors};
    RecordingOpener opener;
    FailingFileSystem disk; // the local disk until a test makes it fail
    std::unique_ptr<TapeOutput> out;
};

TEST_F(TapeOutputTest, Save_WritesTheTapeAndProposesTheSameFileNextTime)
{
    ScopedEnvironment env;
    const QString documents = dir.filePath(QStringLiteral("home/Documents"));
    ASSERT_TRUE(QDir().mkpath(documents));
    // HOME and XDG_CONFIG_HOME point into the temporary directory, so the proposed folder is the
    // test's own Documents folder.
    env.set("HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
    env.set("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("home/.config"))));
    const QString path = dir.filePath(QStringLiteral("march.txt"));
    files.choice = path;
    const QString tape = QStringLiteral(" 15/03/2024 ==============\r\n") + tapeOf(2);
    output().mnuSalvar_Click(tape);

    ASSERT_EQ(files.requests.size(), 1u);
    const FileDialogRequest& first = files.requests.front();
    EXPECT_FALSE(first.open);
    EXPECT_TRUE(first.overwritePrompt);
    // The first save proposes a default name, not a path.
    EXPECT_EQ(first.fileName, QStringLiteral("Quorvax.txt"));
    EXPECT_EQ(first.folder, documents + QLatin1Char('/')) << "the user's documents, not the data folder";
    EXPECT_EQ(first.title, QStringLiteral(" Save in File"));
    EXPECT_EQ(first.nameFilters, QStringList{QStringLiteral("Text Document (*.txt)")});
    EXPECT_EQ(first.defaultSuffix, QStringLiteral("txt"));
    // The multiplication and division signs stay in the file.
    EXPECT_EQ(contents(path), (tape + QStringLiteral("\r\n")).toUtf8());
    // UltimoArq keeps the whole path and UltimoPath its folder with a trailing slash.
    EXPECT_EQ(setting("UltimoArq"), path);
    EXPECT_EQ(setting("UltimoPath"), dir.path() + QStringLiteral("/"));

    // An empty tape is one line break; the next save proposes the last file.
    values.Idioma = 3;
    // The second save runs under Idioma 3. It gets a different filter text and proposes the file
    // saved last.
    out->mnuSalvar_Click(QString());
    EXPECT_EQ(files.requests.back().fileName, path);
    EXPECT_EQ(files.requests.back().nameFilters, QStringList{QStringLiteral("Documento Texto (*.txt)")});
    // An empty tape plus the CR LF that every save appends leaves just CR LF in the file.
    EXPECT_EQ(contents(path), QByteArray("\r\n"));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TapeOutputTest, Save_CancelledOrFailed_KeepsFileAndSettings)
{
    // With no choice the dialog counts as cancelled: no setting is written and no message is
    // shown.
    files.choice.reset();
    output().mnuSalvar_Click(tapeOf(1));
    EXPECT_EQ(setting("UltimoArq"), QStringLiteral("<none>"));
    EXPECT_TRUE(boxes.shown.empty());

    // Saving over yesterday's file on a disk that fills up halfway.
    const QString path = dir.filePath(QStringLiteral("tape.txt"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("yesterday\r\n");
    }
    files.choice = path;
    // 30 bytes are fewer than tapeOf(5) needs: 5 lines of 28 bytes plus the closing CR LF makes
    // 142.
    disk.spaceLeft = 30;
    out->mnuSalvar_Click(tapeOf(5));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("The calculation list could not be saved in ") + path +
                                       QStringLiteral(":\r\n\r\nNo space left on device"));
    EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Critical);
    // The failed save leaves yesterday's content in place and writes no setting.
    EXPECT_EQ(contents(path), QByteArray("yesterday\r\n"));
    EXPECT_EQ(setting("UltimoArq"), QStringLiteral("<none>"));
}

TEST_F(TapeOutputTest, ShowBackup_NamesTheRealFile)
{
    const QString backup = dir.filePath(QStringLiteral("calcula.txt"));
    bool steppedAside = false;
    const auto stepAside = [&steppedAside](bool aside) { steppedAside = aside; };
    // With no backup file there is a message, nothing is opened and stepAside is not set to true.
    output().mnuMostraBack_Click(backup, stepAside);
    EXPECT_FALSE(steppedAside);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("There is no backup to show")});
    EXPECT_TRUE(opener.opened.empty());

    QFile file(backup);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty file still counts as a backup. When the opener fails, the message names the path
    // after a blank line.
    opener.works = false;
    out->mnuMostraBack_Click(backup, stepAside);
    EXPECT_FALSE(steppedAside);
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Could not open backup file:\r\n\r\n") + backup);
    EXPECT_EQ(boxes.shown.back().icon, MessageBoxes::Icon::Critical);

    opener.works = true;
    out->mnuMostraBack_Click(backup, stepAside);
    // Only a successful open leaves stepAside last called with true.
    EXPECT_TRUE(steppedAside);
    EXPECT_EQ(opener.opened.back(), QUrl::fromLocalFile(backup));
}

TEST_F(TapeOutputTest, Print_ThreeSizesOnTheDefaultPrinter)
{
    RecordingPrinter printer;
    TapeOutput& tapeOutput = output(&printer);
    const QString tape = tapeOf(3);
    // Indexes 2, 0 and 1 give 12, 8 and 10 points, so the size follows the index on every call
    // instead of sticking at the first one.
    for (int index : {2, 0, 1})
        tapeOutput.mnuImprimir_Click(index, tape);
    // Each call sets its size anew; the default printer every time.
    EXPECT_EQ(printer.pointSizes, (std::vector<int>{12, 8, 10}));
    // An empty printer name means the default printer on each call.
    EXPECT_EQ(printer.printers, (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(printer.lines,
              (QStringList{QString(), QString()} + tapeOf(3).split(QStringLiteral("\r\n")).mid(0, 3)));
    EXPECT_EQ(shownTexts(), QStringList(3, QStringLiteral("Sent to printer")));

    printer.failure = QStringLiteral("No default printer is set up.");
    tapeOutput.mnuImprimir_Click(0, tape);
    EXPECT_EQ(
        boxes.shown.back().text,
        QStringLiteral("Printer is not responding or is not installed\r\n\r\nNo default printer is set up."));
    EXPECT_EQ(boxes.shown.back().icon, MessageBoxes::Icon::Critical);
}

TEST_F(TapeOutputTest, Print_NoSecondPrintWhileOneRuns)
{
    RecordingPrinter printer;
    TapeOutput& tapeOutput = output(&printer);
    std::vector<bool> printingSeen;
    QObject::connect(&tapeOutput, &TapeOutput::printingChanged,
                     [&printingSeen](bool on) { printingSeen.push_back(on); });
    // whilePrinting clears itself first so the nested calls cannot recurse. It then asks for a
    // second print and a port print while the first is still inside print().
    printer.whilePrinting = [&] {
        printer.whilePrinting = nullptr;
        tapeOutput.mnuImprimir_Click(1, tapeOf(1));
        tapeOutput.mnuMatricial_Click(tapeOf(1), QStringLiteral("Quorvela"));
    };
    tapeOutput.mnuImprimir_Click(0, tapeOf(1));
    // Only the outer print reached the printer, at 8 points, and the port print asked for no port.
    // printingChanged fired once with true and once with false.
    EXPECT_EQ(printer.pointSizes, std::vector<int>{8});
    EXPECT_TRUE(boxes.prompts.empty());
    EXPECT_EQ(printingSeen, (std::vector<bool>{true, false}));
}

TEST_F(TapeOutputTest, Print_ToPdf_ShowsTheLinesInEachSize)
{
    // The line height on paper follows the size: 8, 10 and 12 points.
    std::vector<double> lineHeights;
    for (int index : {0, 1, 2}) {
        SCOPED_TRACE(index);
        const QString pdf = dir.filePath(QStringLiteral("tape%1.pdf").arg(index));
        QtPrintTarget printer(pdf);
        // Each size goes to its own PDF, which the PDF helper reads back.
        output(&printer).mnuImprimir_Click(index, tapeOf(4));
        ASSERT_EQ(shownTexts().last(), QStringLiteral("Sent to printer"));

        const QString text = PdfText::layoutText(pdf);
        for (const QString& line : tapeOf(4).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            EXPECT_TRUE(text.contains(line.trimmed())) << line.toStdString() << " not in:\n"
                                                       << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("2,00 \u00F7"))) << text.toStdString();
        const std::vector<PdfText::Word> words = PdfText::words(pdf);
        ASSERT_GE(words.size(), 8u);
        // The two empty lines hold no words, so words[0] and words[2] are the values of the first
        // two tape lines, each line being a value and a marker. Their vertical gap is the line
        // height, and four lines give at least 8 words.
        lineHeights.push_back(words[2].yMin - words[0].yMin);
    }
    // A tolerance of 0.1 allows for rounding in the PDF layout.
    EXPECT_NEAR(lineHeights[1] / lineHeights[0], 10.0 / 8.0, 0.1);
    EXPECT_NEAR(lineHeights[2] / lineHeights[0], 12.0 / 8.0, 0.1);
}

TEST_F(TapeOutputTest, Port_NamesOutsideTheListAreRefused)
{
    RecordingPrinter unused;
    // An empty map gives the writer no device path for any port.
    DevicePortWriter ports(QHash<QString, QStringList>{});
    TapeOutput& tapeOutput = output(&unused, &ports);
    // No answer here is in the list of accepted names, so each one gets the invalid-data message
    // and Porta stays unwritten.
    for (const char* answer : {"LPT3", "PRN", "", "COM 1", "COM5"}) {
        SCOPED_TRACE(answer);
        boxes.input = QString::fromLatin1(answer);
        tapeOutput.mnuMatricial_Click(tapeOf(1), QStringLiteral("Quorvela"));
        EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Invalid Data! Operation aborted."));
        EXPECT_EQ(boxes.shown.back().icon, MessageBoxes::Icon::Critical);
    }
    EXPECT_EQ(setting("Porta"), QStringLiteral("<none>"));
    // The prompt's title is the given name with a leading space, and LPT1 is offered as the
    // default.
    EXPECT_EQ(boxes.prompts.back(), (QStringList{QStringLiteral("Enter communication port:"),
                                                 QStringLiteral(" Quorvela"), QStringLiteral("LPT1")}));
}

TEST_F(TapeOutputTest, Port_SerialPrinterGetsLinesWithPausesEvery25)
{
    PseudoTerminal terminal;
    ASSERT_FALSE(terminal.port().isEmpty());
    // COM1 maps to the pseudo-terminal, so the bytes written can be read back from its other side.
    DevicePortWriter ports({{QStringLiteral("COM1"), QStringList{terminal.port()}}});
    QByteArray received;
    std::vector<int> linesAtPause;
    // Each message, whether a pause or the final one, collects what the terminal has received so
    // far and records how many CR LF lines have arrived.
    boxes.onShow = [&](const QString&) {
        received += terminal.received();
        linesAtPause.push_back(int(received.count("\r\n")));
    };
    // The lower-case answer is accepted and saved as COM1.
    boxes.input = QStringLiteral("com1");
    int afterLine = 0;
    output(nullptr, &ports).mnuMatricial_Click(tapeOf(60), QStringLiteral("Quorvela"), [&afterLine] {
        ++afterLine;
    });

    EXPECT_EQ(setting("Porta"), QStringLiteral("COM1"));
    // 63 lines with the empty ones; pauses after lines 26 and 51, then "Sent to printer".
    EXPECT_EQ(linesAtPause, (std::vector<int>{26, 51, 63}));
    // The after-line callback runs once for every line sent, empty lines included.
    EXPECT_EQ(afterLine, 63);
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("Aguarde o término da impressão")));
    // A pause box offers OK and Cancel.
    EXPECT_EQ(boxes.shown[0].buttons, MessageBoxes::Buttons::OkCancel);
    EXPECT_EQ(boxes.shown[2].text, QStringLiteral("Sent to printer"));

    // One leading empty line, the 60 tape lines with × and ÷ turned into * and /, and two closing
    // empty lines: 1 + 60 + 2 = 63.
    QByteArray expected = "\r\n";
    expected += tapeOf(60).replace(QChar(0x00D7), u'*').replace(QChar(0x00F7), u'/').toLatin1();
    expected += "\r\n\r\n";
    EXPECT_EQ(received, expected);
}

TEST_F(TapeOutputTest, Port_CancelAtAPauseStops_LptHasNoPauses)
{
    PseudoTerminal serial;
    PseudoTerminal parallel;
    DevicePortWriter ports({{QStringLiteral("COM2"), QStringList{serial.port()}},
                            {QStringLiteral("LPT2"), QStringList{parallel.port()}}});
    TapeOutput& tapeOutput = output(nullptr, &ports);

    boxes.input = QStringLiteral("COM2");
    // Cancel as the first answer ends the print at the first pause, after 26 lines, with no
    // message after it.
    boxes.answers = {MessageBoxes::Answer::Cancel};
    tapeOutput.mnuMatricial_Click(tapeOf(60), QStringLiteral("Quorvela"));
    EXPECT_EQ(boxes.shown.size(), 1u) << "nothing after the cancelled pause";
    EXPECT_EQ(serial.received().count("\r\n"), 26);

    boxes.shown.clear();
    // An LPT port sends all 63 lines with no pause box and shows only the final message; the
    // lower-case answer is saved as LPT2.
    boxes.input = QStringLiteral("lpt2");
    tapeOutput.mnuMatricial_Click(tapeOf(60), QStringLiteral("Quorvela"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Sent to printer")});
    EXPECT_EQ(parallel.received().count("\r\n"), 63);
    EXPECT_EQ(setting("Porta"), QStringLiteral("LPT2"));
}

TEST_F(TapeOutputTest, Port_ThatCannotBeOpened_IsReportedNotSent)
{
    // The mapped path does not exist in the temporary directory, so opening fails with the
    // system's reason.
    DevicePortWriter ports({{QStringLiteral("LPT1"), QStringList{dir.filePath(QStringLiteral("lp0"))}}});
    boxes.input = QStringLiteral("LPT1");
    output(nullptr, &ports).mnuMatricial_Click(tapeOf(2), QStringLiteral("Quorvela"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Could not print to port LPT1 (") +
                                        dir.filePath(QStringLiteral("lp0")) +
                                        QStringLiteral("):\r\n\r\nNo such file or directory")});
    EXPECT_EQ(boxes.shown.back().icon, MessageBoxes::Icon::Critical);
    // The choice itself was valid and is kept.
    EXPECT_EQ(setting("Porta"), QStringLiteral("LPT1"));
}

// A roll printer takes one byte per character, in the code page of the tape's languages. Each
// language's tape, written by the calculator's own formatters (its grouped totals, its date, a
// time) with a note typed in that language, reaches the printer byte for byte as it must: a
// separator the code page lacks (French groups thousands with a narrow no-break space) as a
// blank, never as "?".
TEST_F(TapeOutputTest, Port_EachLanguagesTape_ReachesThePrinterInItsCodePage)
{
    // A value right-aligned in its 24 columns, then the marker and the line end.
    const auto valueLine = [](const QByteArray& value, const char* marker) {
        // A value of n bytes is padded with 24 - n spaces; the 8-byte 1.953,00, for example, gets
        // 16.
        return QByteArray(24 - value.size(), ' ') + value + marker + "\r\n";
    };
    struct Case {
        const char* locale;
        QString note;
        QByteArray date;
        QByteArray thousands;
        QByteArray millions;
        QByteArray total;
        QByteArray noteBytes;
    };
    // noteBytes are the exact bytes each note must arrive as; they are compared as given and not
    // derived here.
    const std::vector<Case> cases{
        {"pt_BR", QStringLiteral("A\u00E7\u00E3o: p\u00E3o e cafe\u0301 \u2013 \u0141\u00F3d\u017A"),
         "13/12/2026", "1.953,00", "1.234.567,50", "1.236.520,50",
         "A\xE7\xE3o: p\xE3o e caf\xE9 \x96 L\xF3"
         "dz"},
        {"en_US", QStringLiteral("Na\u00EFve \u201Cfees\u201D \u2212 5 \u20AC \u2026 \uFB01ne"), "12/13/2026",
         "1,953.00", "1,234,567.50", "1,236,520.50",
         "Na\xEFve \x93"
         "fees\x94 - 5 \x80 \x85 fine"},
        {"es_ES", QStringLiteral("\u00BFCu\u00E1nto? A\u00F1o \u00BD \u2009se\u00F1al"), "13/12/2026",
         "1.953,00", "1.234.567,50", "1.236.520,50",
         "\xBF"
         "Cu\xE1nto? A\xF1o \xBD  se\xF1"
         "al"},
        {"fr_FR", QStringLiteral("\u0152uvre\u202F: \u00AB\u202Fcr\u00E8me br\u00FBl\u00E9e\u202F\u00BB"),
         "13/12/2026", "1 953,00", "1 234 567,50", "1 236 520,50",
         "\x8Cuvre : \xAB cr\xE8me br\xFBl\xE9"
         "e \xBB"},
    };
    PseudoTerminal printer;
    ASSERT_FALSE(printer.port().isEmpty());
    DevicePortWriter ports({{QStringLiteral("LPT1"), QStringList{printer.port()}}});
    TapeOutput& tapeOutput = output(nullptr, &ports);
    boxes.input = QStringLiteral("LPT1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale(QString::fromLatin1(c.locale));
        const NumberText numbers = NumberText::fromLocale(locale);
        // The date is written with the pattern that this locale's startup date format converts to.
        const QString date =
            QDate(2026, 12, 13).toString(LegacyConversions::qtDatePattern(StartupValues::dateFormat(locale)));
        // The expected bytes show this time as 12:34:56.
        const QString time = TimeText::ConverterTempo(QStringLiteral("45296"), numbers);
        const QString tape =
            TapeLine::dateHeader(date) +
            *TapeLine::operatorLine(numbers.format(1953, u"#,##0.00"), TapeLine::kAdd) +
            *TapeLine::operatorLine(numbers.format(1234567.5, u"#,##0.00"), TapeLine::kMultiply) +
            TapeLine::totalLine(numbers.format(1236520.5, u"#,##0.00")) +
            *TapeLine::operatorLine(time, TapeLine::kAdd) + TapeLine::blockEnd() + c.note +
            QStringLiteral("\r\n");
        tapeOutput.mnuMatricial_Click(tape, QStringLiteral("Quorvela"));
        EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Sent to printer"));

        // The expected bytes are the leading empty line, the header with its date, four value
        // lines with × written as * and the total marked T, the block end, the note bytes, then
        // the note's CR LF and two closing empty lines.
        const QByteArray expected = "\r\n " + c.date + " ==============\r\n" + valueLine(c.thousands, " +") +
                                    valueLine(c.millions, " *") + valueLine(c.total, " T") +
                                    valueLine("12:34:56", " +") + " =========================\r\n" +
                                    c.noteBytes + "\r\n\r\n\r\n";
        // Comparing through printerLines makes a mismatch report the differing lines, with every
        // byte beyond ASCII spelled out.
        EXPECT_EQ(printerLines(printer.received()), printerLines(expected));
    }
}

// A printer that stops taking text (out of paper, switched off) keeps its line full. The print
// ends at the first line that waited the whole time limit in vain, with the reason, instead of
// waiting that long again for every line left.
TEST_F(TapeOutputTest, Port_PrinterThatStopsTaking_EndsAtTheFirstLineThatTimesOut)
{
    // A short limit keeps the test fast: the one write that times out waits about 200 ms.
    constexpr int kLimitMs = 200;
    // Many times what the line holds.
    const int lines = 4000;
    // A parallel printer, and a serial one whose port is closed and opened again at its pauses.
    for (const char* port : {"LPT1", "COM1"}) {
        SCOPED_TRACE(port);
        PseudoTerminal printer; // nobody reads its other side
        ASSERT_FALSE(printer.port().isEmpty());
        // The second argument sets the writer's time limit in milliseconds.
        DevicePortWriter device({{QString::fromLatin1(port), QStringList{printer.port()}}}, kLimitMs);
        TimedPortWriter ports(device);
        boxes.shown.clear();
        boxes.input = QString::fromLatin1(port);
        QElapsedTimer clock;
        clock.start();
        output(nullptr, &ports).mnuMatricial_Click(tapeOf(lines), QStringLiteral("Quorvela"));
        const qint64 elapsed = clock.elapsed();

        // Exactly one write fails and no write is tried after it. Some lines but not all went
        // through before the terminal's buffer filled, and the failing write waited the full
        // limit, less 20 ms of slack.
        EXPECT_EQ(ports.failures, 1);
        EXPECT_EQ(ports.writesAfterFailure, 0);
        EXPECT_GT(ports.linesTaken, 0) << "the printer took lines until its buffer was full";
        EXPECT_LT(ports.linesTaken, lines);
        EXPECT_GE(ports.longestWriteMs, kLimitMs - 20);
        // Lines by the time limit would be minutes; one wait and the lines before it stay well
        // under two seconds, even on a busy machine.
        EXPECT_LT(elapsed, 10 * kLimitMs);
        ASSERT_FALSE(boxes.shown.empty());
        // The reason gives the limit in seconds, so 200 ms appears as 0.2.
        EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Could not print to port %1 (%2):\r\n\r\n"
                                                          "The printer took nothing for 0.2 seconds.")
                                               .arg(QString::fromLatin1(port), printer.port()));
        EXPECT_EQ(boxes.shown.back().icon, MessageBoxes::Icon::Critical);
    }
}

// The window closes, or the run ends, while the printer takes nothing: the print ends within
// one wait, without a word to the user (neither that the printer took nothing nor that the tape
// was sent), and no line after the one that waited goes out.
TEST_F(TapeOutputTest, Port_CancelWhileThePrinterTakesNothing_EndsThePrintAtOnceUntold)
{
    // A parallel printer, and a serial one with its pauses.
    for (const char* port : {"LPT1", "COM1"}) {
        SCOPED_TRACE(port);
        PseudoTerminal printer; // nobody reads its other side
        ASSERT_FALSE(printer.port().isEmpty());
        DevicePortWriter device({{QString::fromLatin1(port), QStringList{printer.port()}}});
        FakePortWriter ports;
        ports.device = &device;
        TapeOutput& tapeOutput = output(nullptr, &ports);
        int writesAtCancel = 0;
        int waitsAtCancel = 0;
        QElapsedTimer sinceCancel;
        // whileStalled is called while a line is kept waiting. The first call records the counts
        // and cancels; later calls return at once.
        ports.whileStalled = [&] {
            if (writesAtCancel > 0)
                return;
            writesAtCancel = ports.writes;
            waitsAtCancel = ports.waits;
            sinceCancel.start();
            tapeOutput.cancelPrint();
        };
        boxes.shown.clear();
        boxes.input = QString::fromLatin1(port);
        tapeOutput.mnuMatricial_Click(tapeOf(4000), QStringLiteral("Quorvela"));

        ASSERT_GT(writesAtCancel, 0) << "the printer never kept a line waiting";
        // Ending within half the default limit shows that the cancel cut the wait short.
        EXPECT_LT(sinceCancel.elapsed(), DevicePortWriter::kDefaultTimeLimitMs / 2);
        EXPECT_EQ(ports.lastResult, (PortWriter::Result{PortWriter::Outcome::Cancelled, {}}));
        EXPECT_EQ(ports.waits, waitsAtCancel) << "the line went on waiting after the cancel";
        EXPECT_EQ(ports.writes, writesAtCancel) << "lines went out after the cancel";
        // The number of closes must equal the number of recorded opens, serial reopenings at
        // pauses included.
        EXPECT_EQ(ports.closes, ports.opened.size()) << "the port was left open";
        QStringList told = shownTexts();
        // Pause boxes may appear on COM1; apart from them nothing at all may be shown.
        told.removeAll(PortPrintJob::pauseText());
        EXPECT_EQ(told, QStringList());
        EXPECT_FALSE(tapeOutput.printing());
    }
}

// A parallel or USB printer out of paper refuses the text with "no space left on device" (as
// /dev/full does): the user hears that the paper ran out, in the language of the messages, not
// that a disk is full.
TEST_F(TapeOutputTest, Port_PrinterOutOfPaper_SaysSoNotThatADiskIsFull)
{
    struct Case {
        int language;
        QString reason;
    };
    const std::vector<Case> cases{
        {1, QStringLiteral("A impressora está sem papel.")},
        {2, QStringLiteral("The printer is out of paper.")},
        {3, QStringLiteral("La impresora no tiene papel.")},
        {4, QStringLiteral("L'imprimante n'a plus de papier.")},
    };
    // /dev/full refuses every write with no space left on device.
    DevicePortWriter ports({{QStringLiteral("LPT1"), QStringList{QStringLiteral("/dev/full")}}});
    boxes.input = QStringLiteral("LPT1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        values.Idioma = c.language;
        // The table is rebuilt for the language just set, without kMessages, and output() is built
        // again after it in each pass.
        messages = std::make_unique<MessageTable>(values);
        boxes.shown.clear();
        output(nullptr, &ports).mnuMatricial_Click(tapeOf(3), QStringLiteral("Quorvela"));
        ASSERT_EQ(boxes.shown.size(), 1u);
        // Only the reason after the blank line is checked: it must say that the paper ran out, in
        // each language.
        EXPECT_TRUE(boxes.shown.back().text.endsWith(QStringLiteral("\r\n\r\n") + c.reason))
            << boxes.shown.back().text.toStdString();
        EXPECT_EQ(boxes.shown.back().icon, MessageBoxes::Icon::Critical);
    }
}

// With the messages in Portuguese, why the printer, the disk or the port failed is told in
// Portuguese too, not in the system's English after a Portuguese sentence.
TEST_F(TapeOutputTest, Failures_SayWhyInTheUsersLanguage)
{
    values.Idioma = 1;
    messages = std::make_unique<MessageTable>(values);
    RecordingPrinter printer;
    // The printer fails with the shared reason constant, and the message must carry its Portuguese
    // text.
    printer.failure = FailureReasons::kNoDefaultPrinter;
    DevicePortWriter ports({{QStringLiteral("LPT1"), QStringList{dir.filePath(QStringLiteral("lp0"))}}});
    TapeOutput& tapeOutput = output(&printer, &ports);

    tapeOutput.mnuImprimir_Click(0, tapeOf(2));
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_TRUE(boxes.shown.back().text.endsWith(
        QStringLiteral("\r\n\r\nNenhuma impressora padrão está configurada.")))
        << boxes.shown.back().text.toStdString();

    const QString path = dir.filePath(QStringLiteral("tape.txt"));
    files.choice = path;
    // The same 30-byte limit as in the save test makes this save fail with no space left.
    disk.spaceLeft = 30;
    tapeOutput.mnuSalvar_Click(tapeOf(5));
    EXPECT_TRUE(boxes.shown.back().text.endsWith(QStringLiteral("\r\n\r\nNão há espaço livre no disco")))
        << boxes.shown.back().text.toStdString();

    boxes.input = QStringLiteral("LPT1");
    // lp0 does not exist, so the port's reason is the not-found text, in Portuguese.
    tapeOutput.mnuMatricial_Click(tapeOf(2), QStringLiteral("Quorvela"));
    EXPECT_TRUE(boxes.shown.back().text.endsWith(QStringLiteral("\r\n\r\nO arquivo ou a pasta não existe")))
        << boxes.shown.back().text.toStdString();
}

} // namespace
