#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// The pictures of an animated cursor file (RIFF "ACON"): one per step of the animation, in the
// order it plays them (its "seq " list when it has one, else its frames in order). Frames are
// icon or cursor files of their own. Empty for a file that is not an animated cursor, or when a
// step names a frame that is not there or cannot be read.
class AniCursor
{
public:
    static QList<QImage> steps(const QByteArray& file);
};
