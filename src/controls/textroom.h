#pragma once

#include <QList>
#include <QSize>

#include <optional>

class QWidget;

// The windows are placed by absolute geometry made for narrower fonts than a Linux desktop has,
// and in four languages whose texts differ in length. TextRoom lets a control whose text does not
// fit grow into the free room beside it (to the right, to the left, or both, then down or up for
// a caption that breaks into lines), never over another control nor out of its parent, so every
// text reads whole while the window keeps its order, its size and its fonts.
class TextRoom
{
public:
    // The size control needs to show its whole text on one line; nothing for a control without
    // a text of its own (or one TextRoom does not know).
    static std::optional<QSize> needed(const QWidget& control);
    // Grows each visible child of parent (not deeper) whose text does not fit, where there is
    // room. Returns the controls it could not give room.
    static QList<QWidget*> makeRoom(QWidget& parent);
};
