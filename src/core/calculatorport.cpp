/*
 * Passes each request from another window on to the model, the tape session or the amount-in-words
 * converter. After every call that can touch the entry box, it emits entrySelected so the main
 * window redraws the box. The two reads, display and ConverterExtenso, change nothing and emit
 * nothing.
 */
#include "core/calculatorport.h"

#include "core/amountinwords.h"
#include "core/calculatormodel.h"
#include "core/keynames.h"
#include "core/tapesession.h"

CalculatorPort::CalculatorPort(CalculatorModel& model, TapeSession& session, const AmountInWords& words,
                               QObject* parent)
    : QObject(parent), m_model(model), m_session(session), m_words(words)
{
}

KeyOutcome CalculatorPort::Form_KeyPress(int character)
{
    const KeyOutcome outcome = m_model.Form_KeyPress(character);
    Q_EMIT entrySelected();
    return outcome;
}

void CalculatorPort::appendToolBlock(const QString& block)
{
    m_session.appendToolBlock(block);
    Q_EMIT entrySelected();
}

void CalculatorPort::setEntry(const QString& text)
{
    m_model.setEntryText(text);
    Q_EMIT entrySelected();
}

void CalculatorPort::LimpaTudo()
{
    m_model.LimpaTudo();
    Q_EMIT entrySelected();
}

void CalculatorPort::finishForToolWindow()
{
    // The "=" has to come before LimpaTudo, because clearing first would throw away the pending
    // calculation before its total reached the tape.
    m_model.Form_KeyPress('=');
    m_model.setKeyValue(KeyNames::kIgual, false);
    m_model.LimpaTudo();
    Q_EMIT entrySelected();
}

void CalculatorPort::appendToTape(const QString& lines)
{
    m_model.appendTapeBlock(lines);
    Q_EMIT entrySelected();
}

void CalculatorPort::mnuLimpar_Click()
{
    m_model.mnuLimpar_Click();
    Q_EMIT entrySelected();
}

void CalculatorPort::SelecionarEntrada()
{
    m_model.SelecionarEntrada();
    Q_EMIT entrySelected();
}

QString CalculatorPort::display() const
{
    return m_model.display();
}

QString CalculatorPort::ConverterExtenso(double value, bool currency) const
{
    return m_words.ConverterExtenso(value, currency);
}
