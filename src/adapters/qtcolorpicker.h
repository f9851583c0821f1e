#pragma once

#include "platform/colorpicker.h"

// The colour dialog through QColorDialog (Qt's own, which has the custom colour boxes).
class QtColorPicker : public ColorPicker
{
public:
    std::optional<QColor> pickColor(const QColor& initial, CustomColors& customColors,
                                    QWidget* owner) override;
};
