#pragma once

#include <QColor>

#include <array>
#include <optional>

class QWidget;

// Shows the colour dialog and returns the user's choice.
class ColorPicker
{
public:
    using CustomColors = std::array<QColor, 16>;

    virtual ~ColorPicker() = default;
    // The chosen colour; nullopt when the user cancelled. customColors are shown in the dialog's
    // custom colour boxes and come back with whatever the user put there.
    virtual std::optional<QColor> pickColor(const QColor& initial, CustomColors& customColors,
                                            QWidget* owner) = 0;
};
