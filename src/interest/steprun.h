#pragma once

#include "interest/interestnumbers.h"

#include <functional>
#include <optional>

// One stage of the staged step search that the financing solver and the cheque discount share:
// from a value at which the stage's condition holds, the search adds the stage's step (a power
// of ten, either sign), writes the sum back as its plain text (15 significant digits) and looks
// again, until the condition no longer holds.
//
// A value far from the answer used to take hundreds of thousands of such passes, each running
// the whole loan. Here the passes are counted instead of run: while adding the step is exact
// decimal arithmetic (the sum fits 15 significant digits and nothing cancels), the value after
// j steps is the start plus j steps, and because the condition holds on an unbroken run of
// values from the start, the number of repeats is found by doubling and then halving j. Where
// the arithmetic is not exact (the plain text rounds the sum, or the value is about to cross
// zero), or where the caller cannot promise the unbroken run, the passes are run one at a time
// as before, so the values and the end are always those that running every pass would give.
class StepRun
{
public:
    // The balance (or difference) the search looks at for a value; nullopt when it cannot be
    // computed (an overflow), which ends the search with an error.
    using Look = std::function<std::optional<double>(double value)>;
    // Whether the stage goes on at a look.
    using Holds = std::function<bool(double look)>;
    // Whether the condition is known to hold on an unbroken run of values around this one, so
    // that whole runs of passes may be counted rather than run.
    using Countable = std::function<bool(double value)>;

    struct End {
        double value = 0.0; // where the condition stopped holding
        double look = 0.0;  // the look at that value
        qint64 steps = 0;   // passes that moved the value
    };

    // Passes run one at a time are bounded: only a search that has no answer comes near it.
    static constexpr int kMaxSingleSteps = 20000;

    StepRun(const InterestNumbers& numbers, Look look, Countable countable);

    // The stage rule of a step table of rowCount rows: the row whose step the search takes next
    // at stage with this look, or nullopt when the search has ended. Stage 0 runs only while
    // nothing later has; each later stage takes over when the look has crossed zero and never
    // hands back; the last stage runs while the look is negative.
    static std::optional<int> nextRow(int rowCount, int stage, double look);
    // Whether row, once taken, is taken again at this look.
    static bool rowGoesOn(int rowCount, int row, double look);

    // Runs the stage from start, where the condition already holds (startLook is the look
    // there). nullopt when the search cannot end: a step that does not move the value, a look
    // that fails, or the bound above.
    std::optional<End> run(double start, double startLook, double step, const Holds& holds);

    // Looks actually computed so far.
    int looks() const { return m_looks; }

private:
    enum class Counted { Ended, Failed, Moved };

    Counted countPasses(double& value, double& valueLook, qint64 stepMantissa, int stepExponent,
                        const Holds& holds, End& end);
    std::optional<double> lookAt(double value);
    // The step from value one pass on, through its plain text; nullopt when it does not move.
    std::optional<double> singleStep(double value, double step);

    const InterestNumbers& m_numbers;
    Look m_look;
    Countable m_countable;
    int m_looks = 0;
    int m_singleSteps = 0;
};
