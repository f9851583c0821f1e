#pragma once

#include "tools/datecalculator.h"
#include "tools/datemaskbox.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

#include <array>

// The date calculator window's rules without the window: the two masked date boxes with their
// weekdays, the four count boxes, which buttons are offered, the leap-day display, what each
// key and focus move does to the boxes, and the clicks and the closing summary (DateCalculator).
// The window turns its events into these calls and shows what is held here.
class DateForm
{
public:
    enum class Count { Years, Months, Weeks, Days };
    static constexpr int kInitial = 0; // txtData(0)
    static constexpr int kFinal = 1;   // txtData(1)

    // The caption groups of the window.
    static constexpr int kToday = 54;
    static constexpr int kInitialCaption = 129;
    static constexpr int kFinalCaption = 130;
    static constexpr int kFirstUnitCaption = 131; // 131 to 134: years, months, weeks, days
    static constexpr int kLeapCaption = 135;
    static constexpr int kWindowCaption = 136;
    static constexpr int kFinalDateCaption = 209;

    // locale writes the weekdays and the long date: the user's, whatever the program's language.
    DateForm(const DateCalculator& calculator, const QLocale& locale);

    // Form_Load: today in both date boxes, the counts empty, the leap-day count hidden.
    void Form_Load(QDate today);

    // lblHoje: the prefix (group 54), today in the shared format, a line break, the long date.
    QString headerText(const QString& prefix) const;

    const DateMaskBox& dateBox(int index) const { return m_dates[index]; }
    QString weekday(int index) const { return m_weekdays[index]; }
    QString count(Count which) const { return m_counts[int(which)]; }
    QString leapDays() const { return m_leapDays; }
    // lblBis and lblBissextos: shown while the count reads as a number other than 0.
    bool leapDaysShown() const;
    // The four unit buttons (cmdCalcula(0) to (3)); the final-date button (4) is the reverse.
    bool unitButtonsEnabled() const { return m_unitsEnabled; }

    // ---- The date boxes, as their keys and focus reach them ------------------------------
    void setDateCursor(int index, int cursor, int selection);
    // A digit typed: the results are cleared first, then the digit takes its place.
    void typeInDate(int index, QChar digit);
    void backspaceInDate(int index);
    void deleteInDate(int index);
    // txtData_GotFocus: the final date box on the mask takes today unless the initial date is
    // today; then the whole box is selected.
    void dateGotFocus(int index);
    // txtData_LostFocus: the box is checked; the initial date box always ends up with a date.
    // The outcome names the message to show and the box to go back to.
    DateCalculator::Outcome dateLostFocus(int index);

    // ---- The count boxes -----------------------------------------------------------------
    // A character typed in a count box (Enter 13, Backspace 8, a digit): anything but Enter
    // empties the final date box. The character still reaches the box.
    void countKeyPress(int keyAscii);
    // The count box's text after its edit.
    void setCount(Count which, const QString& text);

    // ---- The buttons and the closing -----------------------------------------------------
    DateCalculator::Outcome click(DateCalculator::Button button);
    // Form_Unload: the summary block for the tape (empty: nothing is appended).
    DateCalculator::Summary Form_Unload(quint8 idioma);

    QDate today() const { return m_today; }

private:
    void setDateText(int index, const QString& text);
    // The change rule's last step: the weekday of the changed box and the buttons it selects.
    void dateChanged(int index);
    void LimparResultados();
    DateCalculator::Boxes boxes() const;
    void show(const DateCalculator::Boxes& boxes);

    DateCalculator m_calculator;
    QLocale m_locale;
    QDate m_today;
    std::array<DateMaskBox, 2> m_dates;
    std::array<QString, 2> m_weekdays;
    std::array<QString, 4> m_counts;
    QString m_leapDays;
    bool m_unitsEnabled = true;
};
