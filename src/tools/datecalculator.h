#pragma once

#include "platform/numbertext.h"
#include "tools/datearithmetic.h"
#include "tools/datetext.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

// What the date calculator window does with its boxes: checking a date box, the five buttons
// (add a duration to a date, or break a span down into years, months, weeks and days) and the
// summary it leaves on the tape when it closes. The window copies its boxes in, calls, and shows
// what comes back: the boxes' new texts, the messages to show in order, and where the focus goes.
class DateCalculator
{
public:
    // The message groups this calculator reports; shown with the exclamation icon.
    static constexpr int kWrongDate = 32;          // a date box holds neither a date nor the mask
    static constexpr int kFinalBeforeInitial = 33; // the final date lies before the initial date
    static constexpr int kCheckFields = 34;        // there is no final date to work with

    // The five buttons, numbered as the window's cmdCalcula array.
    enum class Button { Years = 0, Months = 1, Weeks = 2, Days = 3, FinalDate = 4 };

    // Where the window puts the focus afterwards. Years means txtAnos with its first three
    // characters selected.
    enum class Focus { Unchanged, InitialDate, FinalDate, Years };

    // The texts of the window's boxes.
    struct Boxes {
        QString initialDate; // txtData(0)
        QString finalDate;   // txtData(1): a date, the empty mask or a partly typed date
        QString years;       // txtAnos
        QString months;      // txtMeses
        QString weeks;       // txtSemanas
        QString days;        // txtDias
        QString leapDays;    // caption of lblBissextos
        friend bool operator==(const Boxes&, const Boxes&) = default;
    };

    struct Outcome {
        QList<int> messages; // message groups to show, in this order
        Focus focus = Focus::Unchanged;
    };

    struct DateCheck {
        bool accepted = false; // false: show kWrongDate and give the box the focus
        QString text;          // the box's new text
    };

    struct Summary {
        QList<int> messages; // shown before the window closes (a wrong initial date)
        QString tapeBlock;   // appended as it stands to the tape; empty when nothing is written
    };

    DateCalculator(const DateText& dates, const NumberText& numbers);

    const DateText& dates() const { return m_dates; }

    // The boxes when the window opens: today in both date boxes, the counts empty.
    Boxes openingBoxes(QDate today) const;

    // Checks one date box's text. A date (also a date typed only partly, up to the first "_",
    // when that part reads as a date) is rewritten in the shared format; the untouched empty
    // mask is accepted as it is; anything else is refused and becomes the empty mask.
    DateCheck validateDate(const QString& text, QDate today) const;

    // What leaving a date box does: check it, then make sure the initial date box holds a date
    // (today when it does not). index 0 is the initial date box, 1 the final one.
    Outcome leaveDateBox(Boxes& boxes, int index, QDate today) const;

    // Empties the four counts and the leap-day count (LimparResultados).
    static void clearResults(Boxes& boxes);

    // One of the five buttons. With a date in the final date box it computes the span between the
    // two dates; with none it adds the counts to the initial date first and writes the final date.
    Outcome calculate(Boxes& boxes, Button button, QDate today) const;

    // What closing the window does: the initial date box gets a date, and when both boxes hold
    // different dates and some count is not 0 the summary block is returned for the tape and the
    // final date box is emptied. idioma is the language digit (2 English words, else Portuguese).
    Summary closingSummary(Boxes& boxes, quint8 idioma, QDate today) const;

    // The summary block for boxes as they stand: the two dates and the counts that are not 0,
    // then the block-end line; every line 28 characters with its CR LF.
    static QString summaryBlock(const Boxes& boxes, quint8 idioma);

private:
    double countValue(const QString& text) const;

    DateText m_dates;
    NumberText m_numbers;
};
