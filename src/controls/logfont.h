#pragma once

#include <QString>
#include <QtGlobal>

// A font as the system describes it: height in device pixels (negative: the character height,
// positive: the cell height, 0: the default), weight 100 to 900 (400 normal, 700 bold).
struct LogFont {
    int height = 0;
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    quint8 charSet = 0;
    QString faceName;
};
