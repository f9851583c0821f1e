/*
 * Gives screen readers one menu bar for the wrapping bar, whose children are the titles of the
 * menus now visible, in order, whatever line shows them. A factory installed once builds the bar's
 * interface for each WrappingMenuBar. That interface makes a title interface per menu action when
 * first asked, registers it in Qt's accessibility cache and keeps its id. When the bar's interface
 * goes, it deletes the titles the cache still holds. Titles read their position, focus and state
 * from the line that holds their action at that moment, so they follow a rewrap without being
 * rebuilt.
 */
#include "mainwindow/wrappingmenubaraccessible.h"

#include "controls/accesskey.h"
#include "mainwindow/wrappingmenubar.h"

#include <QAccessibleActionInterface>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

namespace
{

// A menu's title on the bar: a menu item whose one child is the menu it opens.
class MenuTitleAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    MenuTitleAccessible(WrappingMenuBar* bar, QAction* action) : m_bar(bar), m_action(action) {}

    // Both pointers are guarded, so once the bar or the action is deleted the title reports itself
    // invalid and reads neither.
    bool isValid() const override { return m_bar && m_action; }
    // No object of its own: the menu's action also stands on the lines, whose items are Qt's.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_bar.data());
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The menu the title opens is its only child; an action without a menu has none.
    int childCount() const override { return menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && menu() ? QAccessible::queryAccessibleInterface(menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && menu() && child->object() == menu() ? 0 : -1;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
            return AccessKey::stripped(m_action->text());
        // When the caption has an access key, it is offered as Alt plus that key in the platform's
        // wording. Upper-casing makes the character's code match Qt's key code for letters, so a
        // key 'f' becomes Alt+F.
        case QAccessible::Accelerator: {
            const std::optional<QChar> key = AccessKey::fromCaption(m_action->text());
            if (!key)
                return {};
            return QKeySequence(
                       QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key->toUpper().unicode())))
                .toString(QKeySequence::NativeText);
        }
        // The tooltip is given only when it says more than the name, so a reader does not speak
        // the same words twice.
        case QAccessible::Description:
            return m_action->toolTip() == AccessKey::stripped(m_action->text()) ? QString()
                                                                                : m_action->toolTip();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        // Screen coordinates: the action's place on its line is mapped from the line to the
        // screen. A menu that no line shows has an empty rectangle.
        QMenuBar* line = isValid() ? m_bar->lineHolding(m_action) : nullptr;
        if (!line)
            return {};
        const QRect r = line->actionGeometry(m_action);
        return QRect(line->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        QMenuBar* line = m_bar->lineHolding(m_action);
        // A title counts as invisible when no line shows it or its line is hidden. It counts as
        // focused while its line has it as the active action.
        s.invisible = !line || !line->isVisible();
        s.disabled = !m_action->isEnabled();
        s.focusable = !s.disabled;
        s.hasPopup = menu() != nullptr;
        s.expanded = menu() && menu()->isVisible();
        s.focused = line && line->activeAction() == m_action;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override
    {
        return isValid() && m_action->isEnabled() ? QStringList{showMenuAction()} : QStringList();
    }
    void doAction(const QString& actionName) override
    {
        // The show-menu and press actions both make the title its line's active action. A disabled
        // action, an unknown name or a menu no line shows does nothing.
        if (!isValid() || !m_action->isEnabled() ||
            (actionName != showMenuAction() && actionName != pressAction()))
            return;
        if (QMenuBar* line = m_bar->lineHolding(m_action))
            line->setActiveAction(m_action);
    }
    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        const QString key = text(QAccessible::Accelerator);
        return actionName == showMenuAction() && !key.isEmpty() ? QStringList{key} : QStringList();
    }

private:
    QMenu* menu() const { return m_action ? m_action->menu() : nullptr; }

    QPointer<WrappingMenuBar> m_bar;
    QPointer<QAction> m_action;
};

// Qt asks each installed factory by class name. Anything other than a WrappingMenuBar gets
// nullptr, so Qt turns to its other factories and its own interfaces.
QAccessibleInterface* wrappingMenuBarFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("WrappingMenuBar")) {
        if (auto* bar = qobject_cast<WrappingMenuBar*>(object))
            return new WrappingMenuBarAccessible(bar);
    }
    return nullptr;
}

} // namespace

WrappingMenuBarAccessible::WrappingMenuBarAccessible(WrappingMenuBar* bar)
    : QAccessibleWidget(bar, QAccessible::MenuBar)
{
}

WrappingMenuBarAccessible::~WrappingMenuBarAccessible()
{
    // By id: a title the cache has already let go of is not touched again.
    for (const QAccessible::Id id : std::as_const(m_titles)) {
        if (QAccessible::accessibleInterface(id))
            QAccessible::deleteAccessibleInterface(id);
    }
}

void WrappingMenuBarAccessible::install()
{
    QAccessible::installFactory(&wrappingMenuBarFactory);
}

WrappingMenuBar* WrappingMenuBarAccessible::bar() const
{
    return static_cast<WrappingMenuBar*>(widget());
}

// The menus offered now: a hidden menu (one not given in the chosen language) is not met.
QList<QAction*> WrappingMenuBarAccessible::offered() const
{
    QList<QAction*> shown;
    for (QAction* menu : bar()->menus()) {
        if (menu->isVisible())
            shown << menu;
    }
    return shown;
}

int WrappingMenuBarAccessible::childCount() const
{
    // Only menus visible now are counted, so indexes skip hidden ones: with menus A, hidden B and
    // C, C is child 1.
    return int(offered().size());
}

QAccessibleInterface* WrappingMenuBarAccessible::child(int index) const
{
    const QList<QAction*> menus = offered();
    if (index < 0 || index >= menus.size())
        return nullptr;
    return title(menus.at(index));
}

QAccessibleInterface* WrappingMenuBarAccessible::title(QAction* menuAction) const
{
    // A title made earlier is reused while the cache still holds its id. Otherwise a new one is
    // made and registered, so Qt owns it and the stored id finds it later.
    if (QAccessibleInterface* made = QAccessible::accessibleInterface(m_titles.value(menuAction)))
        return made;
    auto* made = new MenuTitleAccessible(bar(), menuAction);
    m_titles.insert(menuAction, QAccessible::registerAccessibleInterface(made));
    return made;
}

int WrappingMenuBarAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const QList<QAction*> menus = offered();
    for (qsizetype i = 0; i < menus.size(); ++i) {
        // Only titles already made can be the child asked about; the contains check keeps a menu
        // with no title yet from being looked up.
        if (m_titles.contains(menus.at(i)) &&
            QAccessible::accessibleInterface(m_titles.value(menus.at(i))) == child)
            return int(i);
    }
    return -1;
}

QAccessibleInterface* WrappingMenuBarAccessible::childAt(int x, int y) const
{
    // x and y are screen coordinates, compared with each title's global rectangle; the first title
    // holding the point wins.
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface* title = child(i);
        if (title->rect().contains(x, y))
            return title;
    }
    return nullptr;
}

QAccessibleInterface* WrappingMenuBarAccessible::focusChild() const
{
    const QList<QAction*> menus = offered();
    // The focused title is the one its line shows as active. The loop index matches child()
    // because both walk offered().
    for (int i = 0; i < menus.size(); ++i) {
        QMenuBar* line = bar()->lineHolding(menus.at(i));
        if (line && line->activeAction() == menus.at(i))
            return child(i);
    }
    return nullptr;
}
