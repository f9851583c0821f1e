#include "controls/steadyscrollbar.h"

#include <QStyleOptionSlider>

SteadyScrollBar::SteadyScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
}

SteadyScrollBar::Look SteadyScrollBar::look() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {option.rect,
            option.state,
            option.direction,
            option.activeSubControls,
            style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            option.sliderValue == option.minimum,
            option.sliderValue == option.maximum,
            option.minimum == option.maximum};
}

void SteadyScrollBar::sliderChange(SliderChange change)
{
    // A bar that fades in and out on changes (a transient style's) is left to do so.
    if (change == SliderOrientationChange || !m_hasPainted ||
        style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this)) {
        QScrollBar::sliderChange(change);
        return;
    }
    if (look() == m_painted)
        return;
    if (change == SliderValueChange) {
        QScrollBar::sliderChange(change);
        return;
    }
    // A new range or page is followed by the value that goes with it (a new line, then the
    // view scrolled to it): in between, the slider stands a pixel off or seems to leave the
    // end. Looked at again once the whole change is made.
    if (!m_checkPending) {
        m_checkPending = true;
        QMetaObject::invokeMethod(this, &SteadyScrollBar::repaintIfChanged, Qt::QueuedConnection);
    }
}

void SteadyScrollBar::repaintIfChanged()
{
    m_checkPending = false;
    if (!(look() == m_painted))
        update();
}

void SteadyScrollBar::paintEvent(QPaintEvent* event)
{
    m_painted = look();
    m_hasPainted = true;
    QScrollBar::paintEvent(event);
}
