#pragma once

#include "core/keyoutcome.h"

#include <QObject>
#include <QString>

class AmountInWords;
class CalculatorModel;
class TapeSession;

// What another window may ask of the calculator, so that no window needs the main window's
// class: send a key, append a block to the tape, set the entry, read the display, put an amount
// in words. The main window owns one and hands it out; it follows entrySelected to show the
// entry box's text and selection, which the model keeps but does not signal.
class CalculatorPort : public QObject
{
    Q_OBJECT
public:
    CalculatorPort(CalculatorModel& model, TapeSession& session, const AmountInWords& words,
                   QObject* parent = nullptr);

    // The key dispatcher, as the keyboard reaches it: "=" finishes the pending calculation.
    KeyOutcome Form_KeyPress(int character);
    // A tool window's block on the tape, by the tool-block protocol (TapeSession).
    void appendToolBlock(const QString& block);
    // The entry box's text, as typed there (its change handler runs).
    void setEntry(const QString& text);
    // Clears the calculation (not the tape).
    void LimpaTudo();
    // What a tool window's menu item does before it opens the window: "=" finishes the pending
    // calculation on the tape, the "=" key is shown released again (no key release follows a
    // key the program sends), and the calculation is cleared.
    void finishForToolWindow();
    // Lines put on the end of the tape as they stand, with no step of the tool-block protocol:
    // the date calculator's summary, whose opening already finished the calculation.
    void appendToTape(const QString& lines);
    // Clears the tape, with its backup record when that option is on.
    void mnuLimpar_Click();
    // The whole entry selected and the entry limit back to 12: the next key replaces it.
    void SelecionarEntrada();

    // The display (the value the calculator shows), and the amount in words.
    QString display() const;
    QString ConverterExtenso(double value, bool currency) const;

Q_SIGNALS:
    // The entry box's text or selection may have changed: show it anew.
    void entrySelected();

private:
    CalculatorModel& m_model;
    TapeSession& m_session;
    const AmountInWords& m_words;
};
