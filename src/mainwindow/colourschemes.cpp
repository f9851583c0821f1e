/*
 * Maps a scheme number to its colours, reads a stored scheme setting and steps the keypad's cycle.
 * All three are lookups on their argument alone, with no shared state.
 */
#include "mainwindow/colourschemes.h"

std::optional<ColourSchemes::Scheme> ColourSchemes::scheme(int number)
{
    // Fields go in declaration order: buttonFace, window, frame, tape, operators, labels.
    switch (number) {
    case 1:
        return Scheme{true,
                      std::nullopt,
                      std::nullopt,
                      QColor(255, 255, 255),
                      QColor(255, 255, 255),
                      QColor(192, 255, 255)};
    case 2:
        return Scheme{false,        std::nullopt,         std::nullopt, QColor(255, 192, 128),
                      std::nullopt, QColor(255, 224, 192)};
    case 3:
        return Scheme{false,
                      QColor(255, 255, 0),
                      QColor(192, 255, 192),
                      QColor(192, 255, 192),
                      QColor(128, 255, 255),
                      QColor(128, 255, 128)};
    case 4:
        return Scheme{false,
                      QColor(255, 192, 255),
                      QColor(255, 128, 255),
                      QColor(255, 255, 192),
                      QColor(255, 192, 128),
                      QColor(255, 255, 255)};
    default:
        return std::nullopt;
    }
}

std::optional<int> ColourSchemes::stored(const QString& setting)
{
    // Exactly one character from '1' to '4' is accepted, so "12", " 1" and "0" all give nothing.
    if (setting.size() != 1 || setting.at(0) < u'1' || setting.at(0) > u'4')
        return std::nullopt;
    // The character's code less that of '0' gives its digit; for example, '3' gives 3.
    return setting.at(0).unicode() - u'0';
}

int ColourSchemes::next(const QString& stored)
{
    // Compared as whole text, so "01" or "1 " falls through to 1 like any unknown setting.
    if (stored == QLatin1String("1"))
        return 2;
    if (stored == QLatin1String("2"))
        return 4;
    if (stored == QLatin1String("4"))
        return 3;
    return 1;
}
