/*
 * Gives the widget whose accessible class name is frmCalcula its own window interface, installed
 * as a factory by install(). Its accessible children are the window's direct child widgets with
 * windows, menus, focus frames and a hidden menu bar left out. childCount, child and indexOfChild
 * each rebuild that same list, so their counts and indexes agree.
 */
#include "mainwindow/calculatorwindowaccessible.h"

#include <QFocusFrame>
#include <QMenu>
#include <QMenuBar>

namespace
{

QAccessibleInterface* calculatorWindowFactory(const QString& className, QObject* object)
{
    // Returning null for any other class leaves the object to Qt's other factories and built-in
    // interfaces.
    if (className == QLatin1String("frmCalcula") && object && object->isWidgetType())
        return new CalculatorWindowAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

CalculatorWindowAccessible::CalculatorWindowAccessible(QWidget* window)
    : QAccessibleWidget(window, QAccessible::Window)
{
}

void CalculatorWindowAccessible::install()
{
    QAccessible::installFactory(&calculatorWindowFactory);
}

// The child widgets Qt offers of a window (no windows, menus or focus frames), less a menu bar
// the window never shows.
QList<QWidget*> CalculatorWindowAccessible::offered() const
{
    QList<QWidget*> children;
    for (QObject* object : widget()->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || qobject_cast<QMenu*>(child) || qobject_cast<QFocusFrame*>(child))
            continue;
        if (qobject_cast<QMenuBar*>(child) && child->isHidden())
            continue;
        children << child;
    }
    return children;
}

int CalculatorWindowAccessible::childCount() const
{
    return int(offered().size());
}

QAccessibleInterface* CalculatorWindowAccessible::child(int index) const
{
    const QList<QWidget*> children = offered();
    // An index outside the list gives null rather than an interface.
    if (index < 0 || index >= children.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int CalculatorWindowAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || !child->object() || !child->object()->isWidgetType())
        return -1;
    // A widget that is not among the offered children, such as a hidden menu bar, gives -1.
    return int(offered().indexOf(static_cast<QWidget*>(child->object())));
}
