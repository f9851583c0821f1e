/*
 * Hands the measuring and drawing of menu items and menu bar titles to the window as
 * WM_MEASUREITEM and WM_DRAWITEM records, sent through WindowMessageEvent, and falls back to the
 * proxied style whenever the window is gone, no action matches or the window answers zero. Each
 * item is named by the identifier menuItemIdentifier derives from its action, so the window's
 * reply concerns that one item. Submenu panels and frames are painted in m_background and m_frame,
 * and bars get zero margins so titles sit edge to edge. Polished widgets are kept in m_widgets so
 * that remeasureMenuBars can make bars measure again and releaseWidgets can hand every widget back
 * to the application style.
 */
#include "controls/popmenustyle.h"

#include "colors/olecolor.h"
#include "colors/systemcolors.h"
#include "controls/menumessages.h"
#include "controls/windowmessageevent.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace
{

QString withoutShortcut(const QString& text)
{
    // Only the part before the first tab is kept, so "Abrir\tCtrl+O" gives "Abrir"; text without a
    // tab is returned whole.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? text : text.left(tab);
}

// The action an option stands for while the menu or bar lays itself out: the first item whose
// caption is the option's (separators all measure alike).
QAction* actionOf(const QStyleOptionMenuItem& option, const QWidget& menu)
{
    const QString caption = withoutShortcut(option.text);
    const bool separator = option.menuItemType == QStyleOptionMenuItem::Separator;
    // Invisible actions are skipped and a separator only matches a separator, so two visible items
    // with the same caption both resolve to the first of them.
    for (QAction* action : menu.actions()) {
        if (!action->isVisible() || action->isSeparator() != separator)
            continue;
        if (separator || withoutShortcut(action->text()) == caption)
            return action;
    }
    return nullptr;
}

quintptr menuItemIdentifier(QAction* action)
{
    if (action == nullptr)
        return 0;
    // An item that opens a submenu is named by its QMenu's address, any other by its action's; no
    // action gives 0, which the callers treat as no item.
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
        // The text after the first tab wins over the action's shortcut; for "Abrir\tCtrl+O" the
        // width of "Ctrl+O" is taken.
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
    const auto* bar = qobject_cast<const QMenuBar*>(widget);
    // Only menu and bar item sizes go to the window, and only while the window object still
    // exists.
    if ((type == CT_MenuItem || type == CT_MenuBarItem) && item && (menu || bar) && m_window) {
        MenuMessages::MeasureItemStruct record;
        record.itemId = menuItemIdentifier(actionOf(*item, *widget));
        // A nonzero reply means the window filled in the record; zero leaves the size to the
        // proxied style.
        if (record.itemId != 0 && WindowMessageEvent::send(m_window.data(), MenuMessages::WM_MEASUREITEM(), 0,
                                                           reinterpret_cast<qintptr>(&record)) != 0) {
            // The room for the submenu arrow is added; with itemWidth 120, m_itemRoom 12 and a 40
            // pixel shortcut column, a bar title gets 132 and a menu item 92, since the menu adds
            // its 40 back.
            const int width = record.itemWidth + m_itemRoom;
            if (bar != nullptr)
                return {width, record.itemHeight};
            // An empty size would drop the item (a separator narrower than the shortcuts).
            return {std::max(1, width - qtShortcutColumn(*menu)), record.itemHeight};
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void PopMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    auto* bar = qobject_cast<QMenuBar*>(const_cast<QWidget*>(widget));
    if (element == CE_MenuBarEmptyArea && bar != nullptr) {
        // The bar's empty part takes the system button face colour, or 0xC0C0C0 when none is
        // known.
        painter->fillRect(option->rect,
                          QColor(toQRgb(SystemColors::rgb(kColorButtonFace).value_or(0xC0C0C0))));
        return;
    }
    if (element == CE_MenuBarItem && item && bar && m_window) {
        MenuMessages::DrawItemStruct record;
        // The title is found by the action under its rectangle's centre, not by caption; the
        // sunken state is tested first so an open menu's title reads as selected, not hot.
        record.itemId = menuItemIdentifier(bar->actionAt(item->rect.center()));
        // Pressed while its menu is open, hot while the pointer or the keyboard is on it.
        if (item->state & State_Sunken)
            record.itemState = MenuMessages::kOdsSelected;
        else if (item->state & State_Selected)
            record.itemState = MenuMessages::kOdsHotlight;
        record.menu = bar;
        record.target = painter;
        record.rect = item->rect;
        if (record.itemId != 0 && WindowMessageEvent::send(m_window.data(), MenuMessages::WM_DRAWITEM(), 0,
                                                           reinterpret_cast<qintptr>(&record)) != 0)
            return;
    }
    auto* menu = qobject_cast<QMenu*>(const_cast<QWidget*>(widget));
    if (element == CE_MenuItem && item && menu && m_window) {
        MenuMessages::DrawItemStruct record;
        record.itemId = menuItemIdentifier(menu->actionAt(item->rect.center()));
        // Menu items know only selected or plain; the hot state is for bar titles.
        record.itemState = (item->state & State_Selected) ? MenuMessages::kOdsSelected : 0;
        record.menu = menu;
        record.target = painter;
        record.rect = item->rect;
        if (record.itemId != 0 && WindowMessageEvent::send(m_window.data(), MenuMessages::WM_DRAWITEM(), 0,
                                                           reinterpret_cast<qintptr>(&record)) != 0) {
            // The arrow of an item that opens a submenu is the menu's, as it is on an owner-drawn
            // item elsewhere, in the room kept at the item's right end.
            if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
                // The arrow square is centred in the right-end room; for a 200 wide, 22 high item
                // with room 12, size is min(12, 11) = 11, at x 188 and 5 below the top.
                QStyleOption arrow(*option);
                const int room = std::max(m_itemRoom, 1);
                const int size = std::max(1, std::min(room, item->rect.height() / 2));
                arrow.rect = QRect(item->rect.right() + 1 - room + (room - size) / 2,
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
        // The frame is drawn one pixel in from the right and bottom so the pen stays inside the
        // rectangle, matching the panel width of 1 given below.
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
    // A bar's titles lie edge to edge, from its left end, as the owner-drawn items measure them.
    if (qobject_cast<const QMenuBar*>(widget)) {
        switch (metric) {
        case PM_MenuBarPanelWidth:
        case PM_MenuBarItemSpacing:
        case PM_MenuBarHMargin:
        case PM_MenuBarVMargin:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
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

void PopMenuStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // Destroyed widgets are pruned before adding, and a widget polished twice is listed once.
    m_widgets.removeIf([](const QPointer<QWidget>& known) { return known.isNull(); });
    if (!m_widgets.contains(widget))
        m_widgets.append(widget);
}

void PopMenuStyle::unpolish(QWidget* widget)
{
    m_widgets.removeAll(widget);
    QProxyStyle::unpolish(widget);
}

void PopMenuStyle::remeasureMenuBars()
{
    // A copy is walked, so changes to m_widgets while a StyleChange event is handled don't disturb
    // the loop.
    for (const QPointer<QWidget>& widget : QList<QPointer<QWidget>>(m_widgets)) {
        // Widgets that have since been given another style, and anything that is not a bar, are
        // left alone.
        if (!widget || widget->style() != this || !qobject_cast<QMenuBar*>(widget.data()))
            continue;
        // What a bar does when its style changes: it forgets its titles' sizes.
        QEvent changed(QEvent::StyleChange);
        QCoreApplication::sendEvent(widget.data(), &changed);
    }
}

void PopMenuStyle::releaseWidgets()
{
    // The list is copied and cleared first, because setStyle unpolishes each widget and unpolish
    // removes it from m_widgets; setStyle(nullptr) puts the application style back.
    const QList<QPointer<QWidget>> widgets = m_widgets;
    m_widgets.clear();
    for (const QPointer<QWidget>& widget : widgets)
        if (widget && widget->style() == this)
            widget->setStyle(nullptr);
}
