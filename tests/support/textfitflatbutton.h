#pragma once

#include "controls/xpbutton.h"
#include "support/textfit.h"

namespace TextFit
{

// The caption of a flat button where the button draws it: broken at spaces, within its face
// less a border of 1 at the top, bottom and left and of 7 at the right, beside its picture.
inline std::optional<ShownText> flatButtonText(const QWidget* widget)
{
    auto* button = qobject_cast<const XPButton*>(widget);
    if (!button)
        return std::nullopt;
    if (button->Caption().trimmed().isEmpty())
        return std::nullopt;
    const int picture = button->PictureNormal().isNull() ? 0 : button->PictureNormal().width() + 4;
    QRect room = button->rect().adjusted(1, 1, -8, -1);
    if (button->PicturePosition() == 0 || button->PicturePosition() == 1)
        room.setWidth(room.width() - picture);
    const QString text = plain(button->Caption());
    const QSize size = measure(text, button->Font(), room.width(), true);
    return placed(button, text, room, size, Qt::AlignCenter);
}

} // namespace TextFit
