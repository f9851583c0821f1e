/*
 * Gives a QComboBox an accessible interface that also answers as read-only text. install registers
 * a factory that Qt asks for an object's interface; the factory hands back a ComboBoxAccessible
 * for combo boxes. Name, value and text all come from shown: the typed text of an editable list,
 * or the current item otherwise. The children are the drop-down view and the line edit, and the
 * actions open or close the drop-down.
 */
#include "controls/comboboxaccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace
{

QAccessibleInterface* namedComboBoxFactory(const QString& className, QObject* object)
{
    // Any other class name, or an object that is not a QComboBox, gets nullptr, so Qt goes on to
    // its other factories and its own interfaces.
    if (className == QLatin1String("QComboBox")) {
        if (auto* combo = qobject_cast<QComboBox*>(object))
            return new ComboBoxAccessible(combo);
    }
    return nullptr;
}

} // namespace

ComboBoxAccessible::ComboBoxAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox)
{
}

void ComboBoxAccessible::install()
{
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(&namedComboBoxFactory);
}

QComboBox* ComboBoxAccessible::comboBox() const
{
    // The widget was given to the constructor as a QComboBox, so the cast holds.
    return static_cast<QComboBox*>(widget());
}

void* ComboBoxAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString ComboBoxAccessible::shown() const
{
    const QComboBox* combo = comboBox();
    return combo->isEditable() && combo->lineEdit() ? combo->lineEdit()->text() : combo->currentText();
}

QString ComboBoxAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        const QString given = comboBox()->accessibleName();
        if (!given.isEmpty())
            return given;
        const QString item = shown();
        // A list showing nothing is still named, by its caption.
        return item.isEmpty() ? QAccessibleWidget::text(t) : item;
    }
    case QAccessible::Value:
        return shown();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State ComboBoxAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    const QAbstractItemView* view = comboBox()->view();
    s.expanded = view && view->isVisible();
    s.editable = comboBox()->isEditable();
    return s;
}

// The items, as Qt's own interface offers them: the list that drops down, and the typing box of
// a list one may type into.
int ComboBoxAccessible::childCount() const
{
    const QComboBox* combo = comboBox();
    return (combo->view() ? 1 : 0) + (combo->isEditable() && combo->lineEdit() ? 1 : 0);
}

QAccessibleInterface* ComboBoxAccessible::child(int index) const
{
    QComboBox* combo = comboBox();
    // The view comes first; an editable list without a view gives its line edit index 0.
    if (index == 0 && combo->view())
        return QAccessible::queryAccessibleInterface(combo->view());
    if (index == (combo->view() ? 1 : 0) && combo->isEditable() && combo->lineEdit())
        return QAccessible::queryAccessibleInterface(combo->lineEdit());
    return nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Relies on queryAccessibleInterface giving back the same interface for the same widget, so
    // that pointers can be compared.
    for (int i = 0; i < childCount(); ++i) {
        if (this->child(i) == child)
            return i;
    }
    return -1;
}

QStringList ComboBoxAccessible::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void ComboBoxAccessible::doAction(const QString& actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    QComboBox* combo = comboBox();
    // Both action names do the same thing: close the drop-down when it is showing, and open it
    // otherwise.
    if (combo->view() && combo->view()->isVisible())
        combo->hidePopup();
    else
        combo->showPopup();
}

// There is never a selection: both offsets are 0.
void ComboBoxAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int ComboBoxAccessible::selectionCount() const
{
    return 0;
}

void ComboBoxAccessible::addSelection(int, int)
{
}

void ComboBoxAccessible::removeSelection(int)
{
}

void ComboBoxAccessible::setSelection(int, int, int)
{
}

// The cursor is always at 0, and setting it has no effect.
int ComboBoxAccessible::cursorPosition() const
{
    return 0;
}

void ComboBoxAccessible::setCursorPosition(int)
{
}

QString ComboBoxAccessible::text(int startOffset, int endOffset) const
{
    const QString item = shown();
    // Offsets are clamped to the item, and a negative end means up to the end. For the item
    // "Blue", (1, -1) gives "lue" and (3, 1) gives an empty string.
    const qsizetype start = std::clamp<qsizetype>(startOffset, 0, item.size());
    const qsizetype end = endOffset < 0 ? item.size() : std::clamp<qsizetype>(endOffset, start, item.size());
    return item.mid(start, end - start);
}

int ComboBoxAccessible::characterCount() const
{
    return int(shown().size());
}

QRect ComboBoxAccessible::characterRect(int) const
{
    return {};
}

int ComboBoxAccessible::offsetAtPoint(const QPoint&) const
{
    return -1;
}

void ComboBoxAccessible::scrollToSubstring(int, int)
{
}

QString ComboBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One run without attributes over the whole item.
    *startOffset = offset < 0 ? -1 : 0;
    *endOffset = offset < 0 ? -1 : characterCount();
    return {};
}
