// What a print queue does with a job is what the user is told: the program's print target,
// the cheque and the promissory note print through a CUPS scheduler of the test's own, whose
// queue first turns jobs away and then takes them while it is stopped.
#include "adapters/qtprinttarget.h"
#include "core/amountinwords.h"
#include "documentfixture.h"
#include "documents/chequeprinting.h"
#include "documents/documentmessages.h"
#include "documents/payeelist.h"
#include "documents/promissorynote.h"
#include "platform/appvalues.h"
#include "platform/failurereasons.h"
#include "platform/localappendfile.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "platform/printerlist.h"
#include "platform/settingsstore.h"
#include "shell/privatecups.h"

namespace
{

// No printer chosen: the documents go to the scheduler's default queue.
class NoChosenPrinter : public PrinterList
{
public:
    std::vector<Printer> printers() const override { return {}; }
};

class QueueAnswer : public PrivateCups
{
protected:
    QueueAnswer() { values.Idioma = 1; }

    // What one way of printing was told: the print target's own result, or the box shown.
    struct Told {
        bool printed = false;
        QString text;
    };

    Told printBare()
    {
        PrintDocument document(QStringLiteral("Fita"));
        document.addFlow({QStringLiteral("12,50 +")}, QFont(QStringLiteral("Courier")));
        const PrintTarget::Result result = target.print(document);
        return {result.printed, result.error};
    }

    Told printCheque()
    {
        LocalAppendFile payeeFile(root.filePath(QStringLiteral("favorecidos.txt")));
        PayeeList payees(payeeFile);
        ChequePrinting printing({settings, messages, boxes, payees, printers, target});
        const bool printed = printing.print(
            {{{QStringLiteral("***10,00 "), QFont(), 400, 10, QStringLiteral("txtValor")},
              {QStringLiteral("MARIA SOUZA"), QFont(), 40, 90, QStringLiteral("txtFavorecido")},
              {QStringLiteral("GOIANIA - GO"), QFont(), 300, 120, QStringLiteral("txtCidade")}},
             false,
             1},
            QStringLiteral("Cheque"));
        return {printed, lastBox()};
    }

    Told printNote()
    {
        DocumentForm form(FormTable::promissoria());
        NumberText numbers(QLatin1Char(','), QLatin1Char('.'));
        AmountInWords words(values, numbers, boxes);
        PromissoryNote note(form, {settings, messages, boxes, numbers, words, printers, target,
                                   QLocale(QLocale::Portuguese, QLocale::Brazil)});
        note.Form_Load({QDate(2030, 5, 10), QStringLiteral("***100,00"), QStringLiteral("(CEM REAIS)")});
        const bool printed = note.print(1, QImage(), QStringLiteral("Nota"));
        return {printed, lastBox()};
    }

    QString lastBox() const { return boxes.shown.empty() ? QString() : boxes.shown.back().text; }

    AppValues values;
    MessageTable messages{values};
    RecordingBoxes boxes;
    SettingsStore settings{root.filePath(QStringLiteral("QVL.ini"))};
    NoChosenPrinter printers;
    QtPrintTarget target;
};

TEST_F(QueueAnswer, ARefusingQueueIsToldWithItsReasonAndAStoppedOneQueuesTheJob)
{
    ASSERT_NO_FATAL_FAILURE(requirePdfQueue());
    ASSERT_NO_FATAL_FAILURE(startScheduler());
    // This program prints through the private scheduler alone; nothing here has asked CUPS
    // anything before, so its client library picks the variable up.
    qputenv("CUPS_SERVER", extraEnvironment.value(QStringLiteral("CUPS_SERVER")).toLocal8Bit());

    // What the administrator did to the queue, and the reason a refusal is told by, in this
    // program's English as the print target gives it and in the user's Portuguese in the box.
    struct State {
        const char* name;
        std::vector<QStringList> commands;
        QString reason; // none: the queue takes the job
        QString portuguese;
    };
    // The refusal comes first: what it leaves behind must not spoil the prints that follow.
    const std::vector<State> states = {
        {"a queue that turns jobs away",
         {{QStringLiteral("cupsreject"), queue}},
         FailureReasons::kPrinterNotAccepting.arg(queue),
         QStringLiteral("A impressora \"%1\" não está aceitando documentos no momento.").arg(queue)},
        {"a stopped queue that takes jobs",
         {{QStringLiteral("cupsaccept"), queue}, {QStringLiteral("cupsdisable"), queue}},
         QString(),
         QString()},
    };
    const QString sent = messages.TextoRecurso(DocumentMessages::kSentToPrinter);
    const QString notAnswering = messages.TextoRecurso(DocumentMessages::kPrinterNotAnswering);
    struct Way {
        const char* name;
        std::function<Told()> print;
        bool boxed; // told in a box, else by the target's result
    };
    const std::vector<Way> ways = {
        {"the print target", [this] { return printBare(); }, false},
        {"the cheque", [this] { return printCheque(); }, true},
        {"the promissory note", [this] { return printNote(); }, true},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        for (const QStringList& command : state.commands)
            ASSERT_EQ(cupsTool(command.first(), command.mid(1)), QString());
        const bool taken = state.reason.isEmpty();
        for (const Way& way : ways) {
            SCOPED_TRACE(way.name);
            const qsizetype before = queuedJobs().size();
            const Told told = way.print();
            EXPECT_EQ(told.printed, taken);
            const QString expected = !way.boxed ? state.reason
                                     : taken    ? sent
                                                : notAnswering + QStringLiteral("\n\n") + state.portuguese;
            EXPECT_EQ(told.text, expected);
            EXPECT_EQ(queuedJobs().size(), before + (taken ? 1 : 0))
                << queuedJobs().join(u'\n').toStdString();
        }
    }
    EXPECT_TRUE(pdfs().isEmpty()) << "a stopped queue printed " << pdfs().join(u' ').toStdString();
}

} // namespace
