#pragma once

#include "support/layoutfonts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QWidget>

#include <functional>

#include <optional>
#include <string>
#include <vector>

// Finds the texts of a window that do not fit where they are drawn: a caption, label, check box,
// option or button text measured with its widget's own font that is wider or taller than the
// room its widget gives it, that leaves a frame around it, or that runs into another text.
namespace TextFit
{

struct ShownText {
    const QWidget* widget;
    QString text;
    QRect room;  // where the widget may draw the text, in its own coordinates
    QRect drawn; // where the text is drawn, in the widget's coordinates
    bool fits;
};

inline QString plain(const QString& text)
{
    QString shown = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    shown.remove(QLatin1Char('&'));
    shown.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return shown;
}

// The size of text in font, broken into lines at spaces when wrap is on and the room is narrow.
inline QSize measure(const QString& text, const QFont& font, int width, bool wrap)
{
    const QFontMetrics metrics(font);
    const int flags = Qt::TextShowMnemonic | (wrap ? Qt::TextWordWrap : 0);
    return metrics.boundingRect(QRect(0, 0, wrap ? qMax(width, 1) : 100000, 100000), flags, text).size();
}

inline ShownText placed(const QWidget* widget, const QString& text, const QRect& room, const QSize& size,
                        Qt::Alignment alignment)
{
    const QRect drawn = QStyle::alignedRect(widget->layoutDirection(), alignment, size, room);
    return {widget, text, room, drawn, size.width() <= room.width() && size.height() <= room.height()};
}

inline std::optional<ShownText> shownText(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return std::nullopt;
        QRect room = label->contentsRect();
        const int margin = label->margin();
        room.adjust(margin, margin, -margin, -margin);
        const QString text = plain(label->text());
        const QSize size = measure(text, label->font(), room.width(), label->wordWrap());
        return placed(label, text, room, size, label->alignment());
    }
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)) {
        auto* button = static_cast<const QAbstractButton*>(widget);
        if (button->text().isEmpty())
            return std::nullopt;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool check = qobject_cast<const QCheckBox*>(widget) != nullptr;
        const QRect room = button->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
        const QString text = plain(button->text());
        // The style draws the text one pixel in and wants one pixel of room after it.
        QSize size = measure(text, button->font(), room.width(), false);
        size.rwidth() += 2;
        return placed(button, text, room, size, Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (auto* button = qobject_cast<const QPushButton*>(widget)) {
        if (button->text().isEmpty())
            return std::nullopt;
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        QRect room = button->rect().adjusted(margin / 2, 2, -margin / 2, -2);
        if (!button->icon().isNull())
            room.setLeft(room.left() + button->iconSize().width() + 4);
        const QString text = plain(button->text());
        const QSize size = measure(text, button->font(), room.width(), false);
        return placed(button, text, room, size, Qt::AlignCenter);
    }
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) {
        if (group->title().isEmpty())
            return std::nullopt;
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        option.textAlignment = group->alignment();
        const QRect label =
            group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        const QString text = plain(group->title());
        const QRect room = group->rect();
        const QSize size = measure(text, group->font(), room.width(), false);
        const QRect drawn(label.topLeft(), size);
        return ShownText{group, text, room, drawn, room.contains(drawn)};
    }
    return std::nullopt;
}

// Where a child may show anything inside its parent: a frame keeps its border and a group box
// its title for itself.
inline QRect innerRoom(const QWidget* parent)
{
    if (auto* frame = qobject_cast<const QFrame*>(parent))
        return frame->contentsRect();
    if (auto* group = qobject_cast<const QGroupBox*>(parent))
        return group->contentsRect();
    return parent->rect();
}

// Every text of window that is cut or runs into another, one line each naming the widget, the
// text and what is wrong; empty when every text reads whole.
// A way to read the text of a control of the program's own, or nothing for another control.
using OwnControls = std::function<std::optional<ShownText>(const QWidget*)>;

inline std::vector<std::string> faults(const QWidget& window, const OwnControls& own = {})
{
    std::vector<std::string> found;
    // Measured in other fonts than the windows were laid out for, a fit proves nothing.
    if (const testing::AssertionResult fonts = LayoutFonts::present(); !fonts)
        found.push_back(fonts.message());
    std::vector<std::pair<ShownText, QRect>> onWindow;
    const auto name = [](const QWidget* widget) {
        const QString own = widget->objectName().isEmpty()
                                ? QString::fromLatin1(widget->metaObject()->className())
                                : widget->objectName();
        return own.toStdString();
    };
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || widget->width() <= 0)
            continue;
        std::optional<ShownText> shown = own ? own(widget) : std::nullopt;
        if (!shown)
            shown = shownText(widget);
        if (!shown)
            continue;
        const std::string what = name(widget) + " \"" + shown->text.toStdString() + "\"";
        if (!shown->fits) {
            const QSize size = shown->drawn.size();
            found.push_back(what + " needs " + std::to_string(size.width()) + "x" +
                            std::to_string(size.height()) + " and has " +
                            std::to_string(shown->room.width()) + "x" + std::to_string(shown->room.height()));
        }
        // The part of the text its widget shows must stay inside every parent up to the window.
        QRect visible = shown->drawn & widget->rect();
        const QWidget* child = widget;
        for (const QWidget* parent = widget->parentWidget(); parent && child != &window;
             child = parent, parent = parent->parentWidget()) {
            visible.translate(child->pos());
            const QRect room = innerRoom(parent);
            if (!room.contains(visible)) {
                found.push_back(what + " is cut by " + name(parent));
                break;
            }
            visible &= room;
        }
        onWindow.push_back(
            {*shown, QRect(widget->mapTo(&window, shown->drawn.topLeft()), shown->drawn.size())});
    }
    for (std::size_t i = 0; i < onWindow.size(); ++i) {
        for (std::size_t j = i + 1; j < onWindow.size(); ++j) {
            const QWidget* a = onWindow[i].first.widget;
            const QWidget* b = onWindow[j].first.widget;
            if (a->isAncestorOf(b) || b->isAncestorOf(a) || a->window() != b->window())
                continue;
            if (onWindow[i].second.intersects(onWindow[j].second))
                found.push_back(name(a) + " \"" + onWindow[i].first.text.toStdString() + "\" runs into " +
                                name(b) + " \"" + onWindow[j].first.text.toStdString() + "\"");
        }
    }
    return found;
}

} // namespace TextFit
