#pragma once

#include "platform/numbertext.h"

#include <QString>

#include <optional>

// The adding machine's own state: the running total, the pending operator, the item counter,
// the operator key last pressed, and the last value with its operator (which the same operator
// pressed again repeats). Every value is text, exactly as shown, because the text fixes the
// rounding: the total is read back from its formatted text at the next step.
class AddingEngine
{
public:
    explicit AddingEngine(const NumberText& numbers);

    const QString& total() const { return m_total; }
    // True when the text changed.
    bool setTotal(const QString& text);
    const QString& counter() const { return m_counter; }
    bool setCounter(const QString& text);
    // The pending operator: "+", "-", "*", "/", "%", "T", or empty while a total is written.
    const QString& pendingOperator() const { return m_tag; }
    void setPendingOperator(const QString& op) { m_tag = op; }
    // The operator key last pressed, as its key code ("43" for "+"); the percent key reads it.
    const QString& codigoOperador() const { return m_codigoOperador; }
    void setCodigoOperador(const QString& code) { m_codigoOperador = code; }
    // The key code of the operator now pending, as if its key had just been pressed (after an
    // undo or a restore, which bring an operator back without its key).
    void takeKeyOfPendingOperator();
    const QString& ultimaEntrada() const { return m_ultimaEntrada; }
    const QString& ultimoOperador() const { return m_ultimoOperador; }
    void setUltimoOperador(const QString& op) { m_ultimoOperador = op; }
    void setLastStep(const QString& entry, const QString& op);
    void forgetLastStep();

    // The counter one up or down, in its three-digit form; false when it did not change (a
    // counter that is no number stays).
    bool countStep(int delta);
    // True when the counter is back at zero: the calculation is closed.
    bool calculationClosed() const;

    // The pending operator applied to the total and the value shown; nothing when nothing can
    // be applied (no arithmetic operator pending, a text that is no number, a division by zero
    // or an overflow), and the total then stays as it was.
    std::optional<double> applied(const QString& shown) const;
    // The total with percent applied after the operator key last pressed: "+" (or Enter adding)
    // adds the percentage, "-" takes it off, anything else takes that share.
    std::optional<double> withPercent(const QString& percent) const;

    // The key code of an arithmetic operator; nothing for "%", "T" or none.
    static std::optional<QString> keyCodeOf(const QString& op);

private:
    const NumberText& m_numbers;
    QString m_total;
    QString m_counter = QStringLiteral("000");
    QString m_tag = QStringLiteral("+");
    QString m_codigoOperador;
    QString m_ultimaEntrada;
    QString m_ultimoOperador;
};
