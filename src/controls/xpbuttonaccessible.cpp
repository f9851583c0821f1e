/*
 * Exposes XPButton to Qt's accessibility framework. install registers a factory that Qt calls with
 * each object's class name, and for an XPButton it returns an XPButtonAccessible wrapping it. The
 * interface answers name, description, accelerator and state queries from the button's caption,
 * tooltip, access key, Enabled, Value and DisplayAsDefault. It routes the press and toggle actions
 * to clickAsMouse, so a press from an assistive tool raises the same events as a mouse click.
 */
#include "controls/xpbuttonaccessible.h"

#include "controls/accesskey.h"
#include "controls/xpbutton.h"

#include <QKeySequence>

namespace
{

QAccessibleInterface* flatButtonFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("XPButton")) {
        // The cast confirms the object really is an XPButton; any other object with that class
        // name gets no interface here.
        if (auto* button = qobject_cast<XPButton*>(object))
            return new XPButtonAccessible(button);
    }
    return nullptr;
}

} // namespace

XPButtonAccessible::XPButtonAccessible(XPButton* button) : QAccessibleWidget(button, QAccessible::Button)
{
    addControllingSignal(QStringLiteral("Click()"));
}

void XPButtonAccessible::install()
{
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(&flatButtonFactory);
}

XPButton* XPButtonAccessible::button() const
{
    return static_cast<XPButton*>(widget());
}

QString XPButtonAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        // Only a name given on purpose or the caption: never a title of the frame around the
        // button, which the keypad's frame uses to show the memory.
        const QString given = widget()->accessibleName();
        return given.isEmpty() ? AccessKey::stripped(button()->Caption()) : given;
    }
    case QAccessible::Description: {
        const QString given = widget()->accessibleDescription();
        return given.isEmpty() ? widget()->toolTip().simplified() : given;
    }
    case QAccessible::Accelerator: {
        const std::optional<QChar> key = button()->accessKey();
        if (!key)
            return {};
        return QKeySequence(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key->toUpper().unicode())))
            .toString(QKeySequence::NativeText);
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State XPButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const XPButton* b = button();
    s.disabled = !b->Enabled();
    s.focusable = b->focusPolicy() != Qt::NoFocus && b->Enabled();
    s.focused = b->hasFocus();
    if (b->CheckBoxBehaviour()) {
        s.checkable = true;
        s.checked = b->Value();
    }
    // A plain button whose Value is true is reported as pressed, as well as one that is held down.
    s.pressed = b->Value() || b->shownPressed();
    s.defaultButton = b->DisplayAsDefault();
    return s;
}

QStringList XPButtonAccessible::actionNames() const
{
    if (!button()->Enabled())
        return {};
    return {pressAction()};
}

void XPButtonAccessible::doAction(const QString& actionName)
{
    // Toggle is accepted even though only press is listed, and both click the same way.
    if (actionName == pressAction() || actionName == toggleAction())
        button()->clickAsMouse();
}

QStringList XPButtonAccessible::keyBindingsForAction(const QString& actionName) const
{
    const QString accelerator = text(QAccessible::Accelerator);
    // Only press has a binding, and only when the caption has an access key.
    if (actionName != pressAction() || accelerator.isEmpty())
        return {};
    return {accelerator};
}
