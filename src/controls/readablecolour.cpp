/*
 * Picks text colours that stay readable on a given background, with readability measured as the
 * contrast ratio of two relative luminances. on() lightens a colour toward white in tenths until
 * it reaches 4.5:1, but only against a dark background; faded() mixes a text toward its background
 * as far as that ratio still allows; fixColours() writes the text, its faded form and the
 * background into a widget's palette.
 */
#include "controls/readablecolour.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

double ReadableColour::contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& colour) {
        auto channel = [](double value) {
            // Each sRGB channel is linearised: values up to 0.03928 scale down linearly, and
            // larger ones follow a power of 2.4.
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 keeps the ratio finite for black: black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableColour::on(const QColor& colour, const QColor& background)
{
    constexpr double kReadable = 4.5;
    // A background counts as light when black contrasts with it at least as well as white does,
    // and then the colour stays exactly as given.
    if (contrast(background, Qt::black) >= contrast(background, Qt::white))
        return colour;
    QColor shown = colour;
    // Each step mixes a further tenth toward white and stops once the ratio is reached; by step 10
    // the colour is pure white, which is kept even if it still falls short.
    for (int step = 1; step <= 10 && contrast(shown, background) < kReadable; ++step) {
        const double t = step / 10.0;
        shown = QColor::fromRgbF(float(colour.redF() + (1 - colour.redF()) * t),
                                 float(colour.greenF() + (1 - colour.greenF()) * t),
                                 float(colour.blueF() + (1 - colour.blueF()) * t));
    }
    return shown;
}

QColor ReadableColour::faded(const QColor& text, const QColor& background)
{
    constexpr double kReadable = 4.5;
    // The mix starts at 0.6 toward the background and backs off toward 0.1, so the first readable
    // mix is the faintest one tried; if none reads, the text stays unfaded.
    for (int step = 6; step > 0; --step) {
        const double t = step / 10.0;
        const QColor mixed =
            QColor::fromRgbF(float(text.redF() + (background.redF() - text.redF()) * t),
                             float(text.greenF() + (background.greenF() - text.greenF()) * t),
                             float(text.blueF() + (background.blueF() - text.blueF()) * t));
        if (contrast(mixed, background) >= kReadable)
            return mixed;
    }
    return text;
}

void ReadableColour::fixColours(QWidget* widget, const QColor& background, const QColor& text)
{
    // Only the roles the widget fills and writes with: a box's frame keeps the desktop's shades.
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), background);
    palette.setColor(widget->foregroundRole(), text);
    // Only the disabled state gets the faded text; the other states keep the full text colour.
    palette.setColor(QPalette::Disabled, widget->foregroundRole(), faded(text, background));
    widget->setPalette(palette);
}
