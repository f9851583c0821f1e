#pragma once

#include "platform/numbertext.h"

#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <optional>

// The compound rule of three: up to six quantities known in a base situation and, all but one,
// in a new situation; the unknown new value follows from whether each quantity is directly or
// inversely proportional to it. The window asks those questions and keeps the answers; this
// class checks the boxes, says which rows take part and what to ask, and solves.
class RuleOfThree
{
public:
    static constexpr int kRowCount = 6;

    // Message groups, shown with the exclamation icon unless said otherwise.
    static constexpr int kBaseMissing = 197;      // rows 0 and 1 need base values of 0 or more
    static constexpr int kOnlyUnknownEmpty = 199; // a new value other than the unknown's is missing
    static constexpr int kTooFewConditions = 200; // fewer than two positive base values
    static constexpr int kNoUnknown = 201;        // no row is marked as the unknown
    static constexpr int kQuestion = 206;         // Yes/No/Cancel, question icon; two arguments
    static constexpr int kCancelled = 30;         // a question answered with Cancel

    // The texts and states of one row of the window.
    struct Row {
        QString baseValue;            // txtValor(i)
        QString description;          // txtCond(i)
        QString newValue;             // txtValor2(i)
        QString mirror;               // txtCond2(i), the description as the lower section shows it
        bool newValueEnabled = false; // txtValor2(i) enabled
        bool unknown = false;         // optInc(i) set
        bool direct = false;          // the stored answer: Yes (direct) or No/not asked (inverse)
    };
    using Rows = std::array<Row, kRowCount>;

    enum class Focus { Unchanged, BaseValue, NewValue };

    struct Check {
        int messageGroup = 0; // 0 when the calculation may go on
        Focus focus = Focus::Unchanged;
        int focusRow = -1;   // the row whose box gets the focus
        int unknownRow = -1; // the row whose new value is sought
        bool ok() const { return messageGroup == 0; }
    };

    explicit RuleOfThree(const NumberText& numbers);

    // The checks before any question is asked, in the order the user meets them.
    Check check(const Rows& rows) const;

    // The rows that take part, in order: those with a description. Each of them but the unknown
    // is asked about (unless the stored answers are reused); the unknown's answer is cleared.
    static QList<int> rowsTakingPart(const Rows& rows);

    // The two texts of the question about row (its description and the unknown's, in capitals).
    static QPair<QString, QString> questionSubjects(const Rows& rows, int row, int unknown);

    // The unknown's value: its base value times b/a for each direct row and a/b for each inverse
    // row (a base, b new value). A box that does not read as a number counts as a factor 1.
    // Nothing when the divisor is 0 or the result is not finite.
    std::optional<double> solve(const Rows& rows, int unknown) const;

    // The result as the unknown's box shows it: four decimals at most (halves to the even digit),
    // no grouping, no trailing zeros, no decimal symbol for a whole number. Empty when there is
    // no result or it lies beyond what the box can carry.
    QString resultText(const Rows& rows, int unknown) const;

private:
    NumberText m_numbers;
};
