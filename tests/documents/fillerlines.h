#pragma once

#include <QString>

// The lines of asterisks that fill the rest of the amount in words on a cheque or a note, so that
// nothing can be written in after it.
inline const QString kFillerA =
    QStringLiteral("* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *");
inline const QString kFillerB =
    QStringLiteral(" * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *");
