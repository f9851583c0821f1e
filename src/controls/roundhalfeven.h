#pragma once

#include <cmath>

// Rounds to the nearest whole number with halves to the even neighbour, the rounding the
// button's gradients, greys and font sizes were designed with (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Explicit so that it never depends on the floating-point rounding mode.
inline long long roundHalfEven(double value)
{
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return static_cast<long long>(whole);
}
