#include "documents/selectionband.h"

#include <cmath>
#include <limits>

namespace
{

// Every sum of the touch test is rounded to single precision before it is compared, so that
// the edges fall where the stored single-precision layouts put them.
float single(double value)
{
    return static_cast<float>(value);
}

// The anchor is a 16-bit whole pixel, halves going to the even neighbour; a press too far out
// to fit keeps the anchor it had.
void roundAnchor(double value, qint16& anchor)
{
    const double whole = std::nearbyint(value);
    if (std::isfinite(whole) && whole >= std::numeric_limits<qint16>::min() &&
        whole <= std::numeric_limits<qint16>::max())
        anchor = static_cast<qint16>(whole);
}

// One axis of the stretch: behind the anchor the far edge stays and the near edge follows the
// pointer; otherwise the near edge stays. A size that would come out negative is refused.
void stretchAxis(float pointer, qint16 anchor, float& start, float& size)
{
    if (pointer < anchor) {
        const float grown = single(double(size) + double(start) - double(pointer));
        if (grown < 0)
            return;
        size = grown;
        start = pointer;
    } else {
        const float grown = single(double(pointer) - double(start));
        if (grown < 0)
            return;
        size = grown;
    }
}

} // namespace

void SelectionBand::press(QPointF point)
{
    m_top = single(point.y());
    m_left = single(point.x());
    m_width = 0;
    m_height = 0;
    roundAnchor(point.x(), m_xInicial);
    roundAnchor(point.y(), m_yInicial);
    m_visible = true;
}

void SelectionBand::stretch(QPointF point)
{
    stretchAxis(single(point.x()), m_xInicial, m_left, m_width);
    stretchAxis(single(point.y()), m_yInicial, m_top, m_height);
}

void SelectionBand::release()
{
    m_visible = false;
    m_top = 0;
    m_height = 0;
}

bool SelectionBand::touches(float bandLeft, float bandTop, float bandWidth, float bandHeight,
                            const DocumentField& lead, float spanRight)
{
    const bool level = single(double(lead.top) + double(lead.height)) >= bandTop &&
                       single(double(bandTop) + double(bandHeight) - double(lead.top)) > 0;
    // A group whose lead reaches further right than its last field still counts as beside a
    // band that starts between the two right edges.
    const bool beside = spanRight >= bandLeft
                            ? single(double(bandLeft) + double(bandWidth) - double(lead.left)) > 0
                            : single(double(lead.left) + double(lead.width) - double(bandLeft)) > 0;
    return level && beside;
}
