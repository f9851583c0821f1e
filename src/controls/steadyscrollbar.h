#pragma once

#include <QRect>
#include <QScrollBar>
#include <QStyle>

// A scroll bar that repaints only when what it shows changes. A plain one repaints for every
// change of its range, page or value, even when the slider stays on the same pixels: on a tape
// of thousands of lines each new line moves the slider by a fraction of a pixel, and a styled
// scroll bar costs more to paint than the rest of the keystroke.
class SteadyScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit SteadyScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the style draws from: the bar's own state, where the slider stands, and whether it
    // stands at either end (some styles grey out the arrow there).
    struct Look {
        QRect rect;
        QStyle::State state;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QStyle::SubControls activeSubControls;
        QRect slider;
        bool atMinimum = false;
        bool atMaximum = false;
        bool empty = false;
        bool operator==(const Look&) const = default;
    };

    Look look() const;
    void repaintIfChanged();

    Look m_painted;
    bool m_hasPainted = false;
    bool m_checkPending = false;
};
