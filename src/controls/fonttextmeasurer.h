#pragma once

#include "controls/textmeasurer.h"

#include <QHash>

// Measures with the font's real metrics. A caption measured once with a font and a width is
// known from then on: menus and buttons measure the same captions at every showing and every
// layout. forget() drops what is known, for when the desktop's fonts may have changed.
class FontTextMeasurer : public TextMeasurer
{
public:
    QSize measure(const QString& caption, const QFont& font, int width) const override;
    void forget() const { m_known.clear(); }

private:
    struct Key {
        QString caption;
        QFont font;
        int width = 0;
        bool operator==(const Key& other) const
        {
            return width == other.width && caption == other.caption && font == other.font;
        }
    };
    friend size_t qHash(const Key& key, size_t seed = 0)
    {
        return qHashMulti(seed, key.caption, key.font, key.width);
    }

    mutable QHash<Key, QSize> m_known;
};
