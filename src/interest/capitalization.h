#pragma once

#include "interest/interestnumbers.h"

#include <QDate>
#include <QString>

#include <optional>

// The two capitalisation tools of the financing windows: savings ("Poupança"), the value of a
// deposit after some days at a monthly rate compounded month by month, and the cheque discount
// ("Descontar Cheque"), the net value today of a post-dated cheque.
//
// The window asks the four answers one input box at a time and hands each to a read function;
// every nullopt from this class means the user sees message group 30 (InterestMessages::
// kInvalidData) with the stop icon and nothing more happens.
class Capitalization
{
public:
    enum class Tool { Savings, ChequeDiscount };

    // The answers as the tools carry them: texts, as they are shown on the tape.
    struct Inputs {
        QString value; // deposit or cheque value, to four decimals
        QString rate;  // monthly rate in percent, to four decimals
        QDate start;
        QString days;
    };

    // What a tool hands on: the result for the message, the amount in words and the main
    // window's entry, and the two money texts of its tape block (CapitalizationBlock::build).
    struct Outcome {
        QString result;    // savings: the capitalised value; discount: the net value
        QString initial;   // savings: the deposit; discount: the net value
        QString final;     // savings: the capitalised value; discount: the cheque's value
        qint64 passes = 0; // discount search passes, counted or run
    };

    Capitalization(const NumberText& numbers, const QString& formatoData);

    // The last day accepted by the fourth box, which its prompt (group 63) also shows.
    static int dayLimit(Tool tool) { return tool == Tool::Savings ? 1500 : 730; }

    // Box 1 or 2: a number above 0, kept to four decimals (halves away from zero).
    std::optional<QString> readAmount(const QString& answer) const;
    // Box 3: a date in the user's day order.
    std::optional<QDate> readStart(const QString& answer) const;
    // Box 4: a number of days, or an end date counted from start; 1 to the tool's limit.
    std::optional<QString> readDays(const QString& answer, const QDate& start, Tool tool) const;
    // The default answer of box 3.
    QString startDefault(const QDate& today) const;

    // CapitalizarJuro: value after days at the monthly rate, compounded every whole month of 30
    // days and simple interest for the days left; money text. nullopt when it overflows.
    std::optional<QString> CapitalizarJuro(const QString& value, const QString& rate,
                                           const QString& days) const;

    // Savings: CapitalizarJuro of the inputs.
    std::optional<Outcome> savings(const Inputs& inputs) const;

    // The cheque discount: the net value whose capitalisation up to the cheque's date gives back
    // the cheque's value, found by the staged step search of the instalment (+1000, -100, ...,
    // -0.01) so that it ends on the largest cent whose capitalised value does not pass the
    // cheque's value. nullopt when the search cannot end.
    std::optional<Outcome> discount(const Inputs& inputs) const;

private:
    InterestNumbers m_numbers;
    QString m_formatoData;
};
