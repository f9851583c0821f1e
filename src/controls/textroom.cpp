/*
 * Grows controls whose text no longer fits them, after measuring what each text needs. needed()
 * gives the size for labels, XPButtons, check boxes, radio buttons and push buttons, and nothing
 * for other widgets or empty captions. makeRoom() walks a parent's visible child widgets and tries
 * to grow each one into free space inside the parent's room. For an XPButton that cannot widen, it
 * tries wrapping the caption into taller lines instead. The controls that still cannot grow are
 * returned.
 */
#include "controls/textroom.h"

#include "controls/xpbutton.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocumentFragment>

namespace
{

QString shownText(const QString& text)
{
    // Rich text is reduced to plain text; "&&" is parked as \x01 while lone access-key markers are
    // removed, so "Save && &Close" shows as "Save & Close".
    QString shown = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    shown.remove(QLatin1Char('&'));
    shown.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return shown;
}

QSize lineSize(const QString& text, const QFont& font)
{
    // The rectangle is far larger than any caption, so the size is that of the unwrapped text.
    return QFontMetrics(font).boundingRect(QRect(0, 0, 100000, 100000), Qt::TextShowMnemonic, text).size();
}

// Where a child may stand in parent: a frame keeps its border, a group box its title.
QRect roomOf(const QWidget& parent)
{
    if (auto* frame = qobject_cast<const QFrame*>(&parent))
        return frame->contentsRect();
    if (auto* group = qobject_cast<const QGroupBox*>(&parent))
        return group->contentsRect();
    return parent.rect();
}

bool freeFor(const QWidget& control, const QRect& place, const QRect& room)
{
    // A place that leaves the parent's room is never taken.
    if (!room.contains(place))
        return false;
    const QRect before = control.geometry();
    for (const QObject* object : control.parentWidget()->children()) {
        auto* other = qobject_cast<const QWidget*>(object);
        if (!other || other == &control || other->isWindow() || !other->isVisibleTo(control.parentWidget()))
            continue;
        const QRect taken = other->geometry();
        // A control it stood on already (a label over its box) keeps standing there.
        if (taken.intersects(place) && !taken.intersects(before))
            return false;
    }
    return true;
}

// The first place, of those a control can grow to by extra width and height, that is free.
std::optional<QRect> grown(const QWidget& control, int extraWidth, int extraHeight, const QRect& room)
{
    const QRect now = control.geometry();
    // A negative extra counts as zero, so a control that needs only more height keeps its width.
    const int w = std::max(extraWidth, 0);
    const int h = std::max(extraHeight, 0);
    // Each direction is tried growing right or down first, then left or up, then evenly both ways,
    // rows before columns: with w 10 and h 4, the first place reaches 10 further right and 4
    // further down.
    QList<int> lefts = {0, w, w / 2};
    QList<int> tops = {0, h, h / 2};
    for (int up : tops) {
        for (int left : lefts) {
            const QRect place = now.adjusted(-left, -up, w - left, h - up);
            if (freeFor(control, place, room))
                return place;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QSize> TextRoom::needed(const QWidget& control)
{
    if (auto* label = qobject_cast<const QLabel*>(&control)) {
        // A label with no text, or one showing a picture, gives nothing.
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return std::nullopt;
        const QSize text = lineSize(shownText(label->text()), label->font());
        const QRect inner = label->contentsRect();
        const int margin = 2 * label->margin();
        // A wrapped label is no wider than its text needs, within its current contents width, and
        // as tall as heightForWidth gives for its current width.
        if (label->wordWrap())
            return QSize(std::min(text.width(), inner.width()) + control.width() - inner.width() + margin,
                         label->heightForWidth(control.width()));
        // Otherwise the size is the text plus the label's frame (its size minus the contents
        // rectangle) plus the margin on both sides.
        return text +
               QSize(control.width() - inner.width() + margin, control.height() - inner.height() + margin);
    }
    if (auto* button = qobject_cast<const XPButton*>(&control)) {
        if (button->Caption().trimmed().isEmpty())
            return std::nullopt;
        const QSize text = lineSize(shownText(button->Caption()), button->Font());
        // A picture adds its width plus 4 only when PicturePosition is 0 or 1; at other positions
        // it adds no width.
        const int picture = button->PictureNormal().isNull() || button->PicturePosition() > 1
                                ? 0
                                : button->PictureNormal().width() + 4;
        // The caption stands inside a border of 1 at the top, bottom and left and of 7 at the right.
        return QSize(text.width() + 9 + picture, text.height() + 2);
    }
    if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control)) {
        auto* button = static_cast<const QAbstractButton*>(&control);
        if (button->text().isEmpty())
            return std::nullopt;
        const QSize hint = button->sizeHint();
        // Width comes from the style's size hint plus 2; height is the text's own height, and at
        // least 1.
        return QSize(hint.width() + 2,
                     std::max(lineSize(shownText(button->text()), button->font()).height(), 1));
    }
    if (auto* button = qobject_cast<const QPushButton*>(&control)) {
        if (button->text().isEmpty())
            return std::nullopt;
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const QSize text = lineSize(shownText(button->text()), button->font());
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        // The style's button margin is added once to the width, and an icon adds its width plus 4.
        return QSize(text.width() + margin + icon, text.height() + 4);
    }
    return std::nullopt;
}

QList<QWidget*> TextRoom::makeRoom(QWidget& parent)
{
    QList<QWidget*> unfitted;
    const QRect room = roomOf(parent);
    for (QObject* object : parent.children()) {
        auto* control = qobject_cast<QWidget*>(object);
        if (!control || control->isWindow() || !control->isVisibleTo(&parent))
            continue;
        const std::optional<QSize> wanted = needed(*control);
        if (!wanted)
            continue;
        const int extraWidth = wanted->width() - control->width();
        const int extraHeight = wanted->height() - control->height();
        // Controls that already fit are left alone; no control is ever shrunk here.
        if (extraWidth <= 0 && extraHeight <= 0)
            continue;
        if (const std::optional<QRect> place = grown(*control, extraWidth, extraHeight, room)) {
            control->setGeometry(*place);
            continue;
        }
        // A flat button's caption may break into lines: as tall as its lines need instead.
        if (auto* button = qobject_cast<XPButton*>(control); button && extraWidth > 0) {
            const QFontMetrics metrics(button->Font());
            const QRect lines =
                metrics.boundingRect(QRect(0, 0, button->width() - 9, 100000),
                                     Qt::TextWordWrap | Qt::TextShowMnemonic, shownText(button->Caption()));
            if (lines.width() <= button->width() - 9) {
                if (const std::optional<QRect> place =
                        grown(*control, 0, lines.height() + 2 - button->height(), room)) {
                    control->setGeometry(*place);
                    continue;
                }
            }
        }
        // The control keeps its geometry, and the caller decides what to do with it.
        unfitted.append(control);
    }
    return unfitted;
}
