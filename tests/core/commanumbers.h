#pragma once

#include "platform/numbertext.h"

#include <QString>

// The numbers of the core's tests are written the Brazilian way: a decimal comma and a thousands
// dot.
inline const NumberText kComma(u',', u'.');
inline const QString kSep = QStringLiteral(",");
