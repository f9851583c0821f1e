#pragma once

#include <QCursor>

// The buttons' own pointer: a 32 x 32 two-colour hand with the index finger pointing up,
// hot spot at the finger tip (10, 1).
class HandCursor
{
public:
    static QCursor cursor();
};
