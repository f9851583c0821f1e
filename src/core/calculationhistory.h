#pragma once

#include <QList>
#include <QString>

#include <optional>

// Undo and redo of the open calculation. A step is recorded with the total and the pending
// operator it started from; a step taken back leaves a redo entry with the value of its tape
// line and the operator that was pending after it. Each list holds whole entries, so no clear
// can leave a total without its operator.
class CalculationHistory
{
public:
    struct Step {
        QString total;
        QString pendingOperator;
    };
    struct Redo {
        QString value;
        QString pendingOperator;
    };

    bool canUndo() const { return !m_steps.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }

    // A new step, typed or replayed. It uses up the newest redo entry only: the older ones stay
    // to be replayed, across a total too, until clear() empties them. A step that closes the
    // calculation (its counter back at zero) leaves nothing to undo: undo never reaches behind a
    // total. record is false for a step that is counted but not recorded (the window hidden).
    void stepTaken(const Step& step, bool record, bool closesCalculation);
    // The newest step, taken off; nothing when there is none.
    std::optional<Step> takeStep();
    void addRedo(const Redo& redo) { m_redo.append(redo); }
    // The newest redo entry, left in place: replaying it records a step, which uses it up.
    std::optional<Redo> newestRedo() const;
    void clear();

private:
    QList<Step> m_steps;
    QList<Redo> m_redo;
};
