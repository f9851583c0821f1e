#include "interest/steprun.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{

// A decimal of at most 15 significant digits: mantissa × 10^exponent.
struct Decimal15 {
    qint64 mantissa = 0;
    int exponent = 0;
};

constexpr qint64 kFifteenDigits = 1000000000000000; // 10^15
// Doubling stops here; no value of 15 digits is further away in steps.
constexpr qint64 kMostSteps = qint64(1) << 52;

qint64 powerOfTen(int k)
{
    qint64 p = 1;
    for (int i = 0; i < k; ++i)
        p *= 10;
    return p;
}

// The double nearest to mantissa × 10^exponent, as reading its text would give it.
double decimalValue(qint64 mantissa, int exponent)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%llde%d", static_cast<long long>(mantissa), exponent);
    return std::strtod(buf, nullptr);
}

// The decimal that the plain text of value shows (15 significant digits), when value is exactly
// the double of that decimal, as every value read back from a plain text is; nullopt otherwise.
std::optional<Decimal15> exactDecimal(double value)
{
    if (value == 0.0)
        return Decimal15{};
    if (!std::isfinite(value))
        return std::nullopt;
    char buf[40];
    const int len = std::snprintf(buf, sizeof buf, "%.14e", value);
    if (len <= 0 || len >= static_cast<int>(sizeof buf))
        return std::nullopt;
    Decimal15 d;
    bool negative = false;
    int pos = 0;
    for (; pos < len && buf[pos] != 'e'; ++pos) {
        if (buf[pos] == '-')
            negative = true;
        else if (buf[pos] >= '0' && buf[pos] <= '9')
            d.mantissa = d.mantissa * 10 + (buf[pos] - '0');
    }
    if (pos >= len)
        return std::nullopt;
    d.exponent = std::atoi(buf + pos + 1) - 14;
    while (d.mantissa != 0 && d.mantissa % 10 == 0) {
        d.mantissa /= 10;
        ++d.exponent;
    }
    if (negative)
        d.mantissa = -d.mantissa;
    if (decimalValue(d.mantissa, d.exponent) != value)
        return std::nullopt;
    return d;
}

qint64 magnitude(qint64 v)
{
    return v < 0 ? -v : v;
}

} // namespace

StepRun::StepRun(const InterestNumbers& numbers, Look look, Countable countable)
    : m_numbers(numbers), m_look(std::move(look)), m_countable(std::move(countable))
{
}

std::optional<int> StepRun::nextRow(int rowCount, int stage, double look)
{
    const int last = rowCount - 1;
    if (stage == 0 && look > 0)
        return 0;
    for (int j = 1; j < last; ++j) {
        const bool crossed = (j % 2 == 1) ? look < 0 : look > 0;
        if (stage <= j && crossed)
            return j;
    }
    if (look < 0)
        return last;
    return std::nullopt;
}

bool StepRun::rowGoesOn(int rowCount, int row, double look)
{
    const std::optional<int> again = nextRow(rowCount, row, look);
    return again && *again == row;
}

std::optional<double> StepRun::lookAt(double value)
{
    ++m_looks;
    return m_look(value);
}

std::optional<double> StepRun::singleStep(double value, double step)
{
    const double next = value + step;
    if (!std::isfinite(next))
        return std::nullopt;
    const std::optional<double> written = m_numbers.number(m_numbers.plain(next));
    // A step too small to change the value would repeat for ever.
    if (!written || *written == value)
        return std::nullopt;
    return written;
}

// Counts whole runs of passes from value, where the arithmetic is exact: value and step as
// integers of their finer unit. Ended: the condition stopped holding (end says where); Moved:
// value and its look moved on by the passes counted, and the next pass is run on its own.
StepRun::Counted StepRun::countPasses(double& value, double& valueLook, qint64 stepMantissa, int stepExponent,
                                      const Holds& holds, End& end)
{
    const std::optional<Decimal15> here = exactDecimal(value);
    if (!here)
        return Counted::Moved;
    const int k = stepExponent;
    const int unit = here->mantissa == 0 ? k : std::min(here->exponent, k);
    const int valueShift = here->exponent - unit;
    const int stepShift = k - unit;
    const qint64 limit = kFifteenDigits;
    // The value in units: beyond 15 digits it is not exact, and no run is counted.
    const bool valueFits = valueShift <= 15 && magnitude(here->mantissa) < powerOfTen(15 - valueShift);
    const qint64 a = valueFits ? here->mantissa * powerOfTen(valueShift) : limit;
    const qint64 sigma = stepShift < 15 ? stepMantissa * powerOfTen(stepShift) : limit;
    const qint64 twoSteps = 2 * magnitude(sigma);
    const bool towardZero = a != 0 && ((a > 0) != (sigma > 0));
    // Passes 0..j are exact: every value fits 15 digits and keeps two steps from zero,
    // where the sum would lose digits to cancellation.
    auto fits = [&](qint64 j) {
        if (j > 2 * limit / magnitude(sigma))
            return false;
        const qint64 n = a + j * sigma;
        if (n >= limit || n <= -limit)
            return false;
        return !(towardZero && (a > 0 ? n < twoSteps : n > -twoSteps));
    };
    auto at = [&](qint64 j) { return decimalValue(a + j * sigma, unit); };
    if (sigma < limit && sigma > -limit && fits(0)) {
        bool failed = false;
        double lastLook = 0.0;
        auto goesOn = [&](qint64 j) {
            if (!fits(j) || !m_countable(at(j)))
                return false;
            const std::optional<double> look = lookAt(at(j));
            if (!look) {
                failed = true;
                return false;
            }
            lastLook = *look;
            return holds(*look);
        };
        // The condition holds on an unbroken run of passes. The looks of the first two
        // passes guess its end (over a run the look is close to a straight line); from
        // there the gap doubles until the run has ended, and is halved back to its last
        // pass.
        qint64 lo = 0;
        double loLook = valueLook;
        qint64 hi = 1;
        if (goesOn(1)) {
            lo = 1;
            loLook = lastLook;
            bool bounded = false;
            const double fall = valueLook - lastLook;
            const double guess = fall != 0.0 ? lastLook / fall : 0.0;
            if (guess >= 1.0 && guess < static_cast<double>(kMostSteps)) {
                const qint64 ahead = static_cast<qint64>(guess);
                if (goesOn(lo + ahead)) {
                    lo += ahead;
                    loLook = lastLook;
                } else {
                    hi = lo + ahead;
                    bounded = true;
                }
            }
            for (qint64 gap = 1; !bounded && !failed; gap *= 2) {
                if (gap >= kMostSteps)
                    return Counted::Failed;
                hi = lo + gap;
                if (!goesOn(hi))
                    break;
                lo = hi;
                loLook = lastLook;
            }
        }
        if (failed)
            return Counted::Failed;
        while (hi - lo > 1) {
            const qint64 mid = lo + (hi - lo) / 2;
            if (goesOn(mid)) {
                lo = mid;
                loLook = lastLook;
            } else if (failed) {
                return Counted::Failed;
            } else {
                hi = mid;
            }
        }
        if (fits(lo + 1) && m_countable(at(lo + 1))) {
            // Exact up to the pass where the condition stops holding.
            const double stop = at(lo + 1);
            const std::optional<double> look = lookAt(stop);
            if (!look)
                return Counted::Failed;
            end.value = stop;
            end.look = *look;
            end.steps += lo + 1;
            return Counted::Ended;
        }
        value = at(lo);
        valueLook = loLook;
        end.steps += lo;
    }
    return Counted::Moved;
}

std::optional<StepRun::End> StepRun::run(double start, double startLook, double step, const Holds& holds)
{
    const std::optional<Decimal15> stepDecimal = exactDecimal(step);
    const bool powerStep = stepDecimal && magnitude(stepDecimal->mantissa) == 1;

    End end;
    double value = start;
    double valueLook = startLook;
    for (;;) {
        // The condition holds at value: the next pass moves it. First count whole runs of passes
        // where the arithmetic is exact.
        if (powerStep && m_countable(value)) {
            switch (countPasses(value, valueLook, stepDecimal->mantissa, stepDecimal->exponent, holds, end)) {
            case Counted::Ended:
                return end;
            case Counted::Failed:
                return std::nullopt;
            case Counted::Moved:
                break;
            }
        }

        // One pass at a time: where the plain text rounds, near zero, or where the run of the
        // condition is not known to be unbroken.
        if (++m_singleSteps > kMaxSingleSteps)
            return std::nullopt;
        const std::optional<double> next = singleStep(value, step);
        if (!next)
            return std::nullopt;
        value = *next;
        ++end.steps;
        const std::optional<double> look = lookAt(value);
        if (!look)
            return std::nullopt;
        if (!holds(*look)) {
            end.value = value;
            end.look = *look;
            return end;
        }
        valueLook = *look;
    }
}
