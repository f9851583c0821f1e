#include "controls/popmenustyle.h"

#include "colors/olecolor.h"
#include "controls/menumessages.h"
#include "controls/windowmessageevent.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace
{

QString withoutShortcut(const QString& text)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? text : text.left(tab);
}

// The action an option stands for while the menu lays itself out: the first item whose caption
// is the option's (separators all measure alike).
QAction* actionOf(const QStyleOptionMenuItem& option, const QMenu& menu)
{
    const QString caption = withoutShortcut(option.text);
    const bool separator = option.menuItemType == QStyleOptionMenuItem::Separator;
    for (QAction* action : menu.actions()) {
        if (!action->isVisible() || action->isSeparator() != separator)
            continue;
        if (separator || withoutShortcut(action->text()) == caption)
            return action;
    }
    return nullptr;
}

quintptr identifierOf(QAction* action)
{
    if (action == nullptr)
        return 0;
    return action->menu() ? reinterpret_cast<quintptr>(action->menu()) : reinterpret_cast<quintptr>(action);
}

// The shortcut column Qt adds beside every menu on its own, the widest shortcut as Qt measures
// it. The items here carry their shortcut in their own width already.
int qtShortcutColumn(const QMenu& menu)
{
    const QFontMetrics metrics(menu.font());
    int width = 0;
    for (QAction* action : menu.actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        const QString text = action->text();
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (tab >= 0)
            width = std::max(width, metrics.horizontalAdvance(text.mid(tab + 1)));
        else if (!action->shortcut().isEmpty())
            width = std::max(
                width, metrics.horizontalAdvance(action->shortcut().toString(QKeySequence::NativeText)));
    }
    return width;
}

} // namespace

PopMenuStyle::PopMenuStyle(QObject* window) : m_window(window)
{
}

QSize PopMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                     const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const auto* menu = qobject_cast<const QMenu*>(widget);
    if (type == CT_MenuItem && item && menu && m_window) {
        MenuMessages::MeasureItemStruct record;
        record.itemId = identifierOf(actionOf(*item, *menu));
        if (record.itemId != 0 && WindowMessageEvent::send(m_window.data(), MenuMessages::WM_MEASUREITEM(), 0,
                                                           reinterpret_cast<qintptr>(&record)) != 0)
            // An empty size would drop the item (a separator narrower than the shortcuts).
            return {std::max(1, record.itemWidth - qtShortcutColumn(*menu)), record.itemHeight};
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void PopMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    auto* menu = qobject_cast<QMenu*>(const_cast<QWidget*>(widget));
    if (element == CE_MenuItem && item && menu && m_window) {
        MenuMessages::DrawItemStruct record;
        record.itemId = identifierOf(menu->actionAt(item->rect.center()));
        record.itemState = (item->state & State_Selected) ? MenuMessages::kOdsSelected : 0;
        record.menu = menu;
        record.target = painter;
        record.rect = item->rect;
        if (record.itemId != 0 && WindowMessageEvent::send(m_window.data(), MenuMessages::WM_DRAWITEM(), 0,
                                                           reinterpret_cast<qintptr>(&record)) != 0) {
            // The arrow of an item that opens a submenu is the menu's, as it is on an owner-drawn
            // item elsewhere.
            if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
                QStyleOption arrow(*option);
                const int size = item->rect.height() / 2;
                arrow.rect = QRect(item->rect.right() - size - 4,
                                   item->rect.top() + (item->rect.height() - size) / 2, size, size);
                QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
            }
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void PopMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (element == PE_PanelMenu && qobject_cast<const QMenu*>(widget)) {
        painter->fillRect(option->rect, QColor(toQRgb(m_background)));
        painter->setPen(QColor(toQRgb(m_frame)));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        return;
    }
    if (element == PE_FrameMenu && qobject_cast<const QMenu*>(widget)) {
        painter->setPen(QColor(toQRgb(m_frame)));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int PopMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_MenuPanelWidth:
        return 1;
    case PM_MenuHMargin:
        return 1;
    case PM_MenuVMargin:
        return 2;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}
