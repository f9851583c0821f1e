#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>

class XPButton;

// What a screen reader sees of a flat button: a push button (a toggle button when it keeps its
// state) named by the name its window gave it or else by its caption without the "&", described
// by its tooltip, with the press action, which does what a click of the left mouse button does.
class XPButtonAccessible : public QAccessibleWidget
{
public:
    explicit XPButtonAccessible(XPButton* button);

    // Makes every flat button of the program answer through this interface. Safe to call more
    // than once.
    static void install();

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    XPButton* button() const;
};
