#include "controls/comboboxaccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace
{

QAccessibleInterface* namedComboBoxFactory(const QString& className, QObject* object)
{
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
    return static_cast<QComboBox*>(widget());
}

QString ComboBoxAccessible::text(QAccessible::Text t) const
{
    const QComboBox* combo = comboBox();
    const QString shown =
        combo->isEditable() && combo->lineEdit() ? combo->lineEdit()->text() : combo->currentText();
    switch (t) {
    case QAccessible::Name: {
        const QString given = combo->accessibleName();
        return given.isEmpty() ? shown : given;
    }
    case QAccessible::Value:
        return shown;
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
    if (index == 0 && combo->view())
        return QAccessible::queryAccessibleInterface(combo->view());
    if (index == (combo->view() ? 1 : 0) && combo->isEditable() && combo->lineEdit())
        return QAccessible::queryAccessibleInterface(combo->lineEdit());
    return nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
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
    if (combo->view() && combo->view()->isVisible())
        combo->hidePopup();
    else
        combo->showPopup();
}
