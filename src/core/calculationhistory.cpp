/*
 * Keeps undo steps and redo entries as two stacks. stepTaken() appends a step, drops only the
 * newest redo and empties the steps when a calculation closes, so takeStep() and newestRedo()
 * always read from the end.
 */
#include "core/calculationhistory.h"

void CalculationHistory::stepTaken(const Step& step, bool record, bool closesCalculation)
{
    if (record)
        m_steps.append(step);
    if (!m_redo.isEmpty())
        m_redo.removeLast();
    if (closesCalculation)
        m_steps.clear();
}

std::optional<CalculationHistory::Step> CalculationHistory::takeStep()
{
    if (m_steps.isEmpty())
        return std::nullopt;
    return m_steps.takeLast();
}

std::optional<CalculationHistory::Redo> CalculationHistory::newestRedo() const
{
    if (m_redo.isEmpty())
        return std::nullopt;
    return m_redo.last();
}

void CalculationHistory::clear()
{
    m_steps.clear();
    m_redo.clear();
}
