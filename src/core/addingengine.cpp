/*
 * Keeps the adding machine's total, counter and operator state as display text and turns that
 * state into results. applied() and withPercent() read the total and the value back through
 * NumberText, compute, and return a number for the caller to format and pass back through
 * setTotal(). The setters report whether the text changed, so callers emit only on a change.
 * keyCodeOf() maps an arithmetic operator to its key code; takeKeyOfPendingOperator() stores that
 * code for withPercent(), which uses it to choose between adding, subtracting or taking a share.
 */
#include "core/addingengine.h"

#include <algorithm>

AddingEngine::AddingEngine(const NumberText& numbers) : m_numbers(numbers)
{
}

bool AddingEngine::setTotal(const QString& text)
{
    if (text == m_total)
        return false;
    m_total = text;
    return true;
}

bool AddingEngine::setCounter(const QString& text)
{
    if (text == m_counter)
        return false;
    m_counter = text;
    return true;
}

void AddingEngine::takeKeyOfPendingOperator()
{
    // When the pending operator is "%", "T" or empty there is no code, and the previous key code
    // stays.
    if (const std::optional<QString> code = keyCodeOf(m_tag))
        m_codigoOperador = *code;
}

void AddingEngine::setLastStep(const QString& entry, const QString& op)
{
    m_ultimaEntrada = entry;
    m_ultimoOperador = op;
}

void AddingEngine::forgetLastStep()
{
    m_ultimaEntrada.clear();
    m_ultimoOperador.clear();
}

bool AddingEngine::countStep(int delta)
{
    const std::optional<double> count = m_numbers.toNumber(m_counter);
    if (!count)
        return false;
    // Example: counter "007" with delta 1 formats 8 as "008"; an unreadable counter returns false
    // before anything changes.
    return setCounter(m_numbers.format(*count + delta, u"000"));
}

bool AddingEngine::calculationClosed() const
{
    // The counter is always the engine's own "000" text here; reading it as a number would
    // cost every step a parse.
    return !m_counter.isEmpty() &&
           std::all_of(m_counter.cbegin(), m_counter.cend(), [](QChar c) { return c == u'0'; });
}

std::optional<double> AddingEngine::applied(const QString& shown) const
{
    const std::optional<double> total = m_numbers.toNumber(m_total);
    const std::optional<double> value = m_numbers.toNumber(shown);
    if (!total || !value)
        return std::nullopt;
    if (m_tag == QStringLiteral("+"))
        return finiteOrNothing(*total + *value);
    if (m_tag == QStringLiteral("-"))
        return finiteOrNothing(*total - *value);
    if (m_tag == QStringLiteral("/"))
        return safeDivide(*total, *value);
    if (m_tag == QStringLiteral("*"))
        return finiteOrNothing(*value * *total);
    // Any other tag, such as "%" or "T", applies nothing.
    return std::nullopt;
}

std::optional<double> AddingEngine::withPercent(const QString& percentText) const
{
    const std::optional<double> percent = m_numbers.toNumber(percentText);
    const std::optional<double> total = m_numbers.toNumber(m_total);
    if (!percent || !total)
        return std::nullopt;
    double factor;
    // Example with total 200 and percent 10: code "43" gives factor 1.1 and 220, "45" gives 0.9
    // and 180, and any other code gives 0.1 and 20.
    if (m_codigoOperador == QStringLiteral("43") || m_codigoOperador == QStringLiteral("2"))
        factor = *percent / 100 + 1;
    else if (m_codigoOperador == QStringLiteral("45"))
        factor = (100 - *percent) / 100;
    else
        factor = *percent / 100;
    // The factor is carried at the precision a person would write it down with.
    const std::optional<double> rounded = m_numbers.toNumber(m_numbers.toText(factor));
    if (!rounded)
        return std::nullopt;
    return finiteOrNothing(*total * *rounded);
}

std::optional<QString> AddingEngine::keyCodeOf(const QString& op)
{
    if (op == QStringLiteral("+"))
        return QStringLiteral("43");
    if (op == QStringLiteral("-"))
        return QStringLiteral("45");
    if (op == QStringLiteral("*"))
        return QStringLiteral("42");
    if (op == QStringLiteral("/"))
        return QStringLiteral("47");
    return std::nullopt;
}
