#pragma once

#include "core/amountinwords.h"
#include "core/calculatormodel.h"
#include "core/calculatorport.h"
#include "core/tapeline.h"
#include "core/tapesession.h"
#include "interest/financingform.h"
#include "interest/promissorynoterequests.h"
#include "platform/appvalues.h"
#include "platform/filesystem.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "support/fakes.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Records the notes frmJuro2 asks for.
class FakeNotes : public PromissoryNoteRequests
{
public:
    void showNote(const PromissoryNoteRequest& note) override
    {
        notes.append(note);
        if (whileShown)
            whileShown();
    }
    QList<PromissoryNoteRequest> notes;
    // What happens elsewhere while the note is up.
    std::function<void()> whileShown;
};

// A financing window's outside world: the built-in message table, a calculator with its tape
// reached through its port, boxes that answer from a script, and a clock stopped on 01/03/2026.
// The locale writes a decimal comma and groups with a full stop.
class FinancingFixture : public testing::Test
{
protected:
    explicit FinancingFixture(int idioma = 2, const char* formatoData = "dd/mm/yyyy")
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        values.SepDecimal = QStringLiteral(",");
        values.FormatoData = QString::fromLatin1(formatoData);
        values.Idioma = static_cast<quint8>(idioma);
        values.IdLingua = 0x0416;
        numbers = NumberText(QLatin1Char(','), QLatin1Char('.'));
        messages = std::make_unique<MessageTable>(values);
        calculator =
            std::make_unique<CalculatorModel>(values, *messages, numbers, clipboard, calculatorBoxes, clock);
        calculator->mnuLimpar_Click();
        session = std::make_unique<TapeSession>(*calculator, values, *messages, numbers, calculatorBoxes,
                                                clock, FileSystem::local());
        words = std::make_unique<AmountInWords>(values, numbers, calculatorBoxes);
        port = std::make_unique<CalculatorPort>(*calculator, *session, *words);
    }

    ~FinancingFixture() override { QLocale::setDefault(QLocale::c()); }

    FinancingFormServices formServices(bool withNotes = false)
    {
        return FinancingFormServices{
            *messages, values, numbers, boxes, clock, *port, withNotes ? &notes : nullptr};
    }

    // Keys into the calculator as the keyboard sends them ("12+3+").
    void type(const char* keys)
    {
        for (const char* c = keys; *c; ++c) {
            const int key = static_cast<unsigned char>(*c);
            calculator->typeKey(key);
        }
    }

    QString tape() const { return calculator->tape(); }

    AppValues values;
    NumberText numbers{QLatin1Char(','), QLatin1Char('.')};
    std::unique_ptr<MessageTable> messages;
    FakeClipboard clipboard;
    FakeClock clock{QDate(2026, 3, 1), QTime(10, 0)};
    FakeMessageBoxes boxes;           // the financing window's own
    FakeMessageBoxes calculatorBoxes; // the calculator's (the full-tape question)
    FakeNotes notes;
    std::unique_ptr<CalculatorModel> calculator;
    std::unique_ptr<TapeSession> session;
    std::unique_ptr<AmountInWords> words;
    std::unique_ptr<CalculatorPort> port;
};
