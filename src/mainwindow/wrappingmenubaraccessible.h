#pragma once

#include <QAccessibleWidget>
#include <QHash>

class QAction;
class WrappingMenuBar;

// What a screen reader sees of the menu bar that wraps: one menu bar holding every menu that is
// offered, in order, however many lines show their titles. The lines themselves, which share
// the same menus, are left out, so each menu is met once.
class WrappingMenuBarAccessible : public QAccessibleWidget
{
public:
    explicit WrappingMenuBarAccessible(WrappingMenuBar* bar);
    ~WrappingMenuBarAccessible() override;

    // Makes every wrapping menu bar of the program answer through this interface.
    static void install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    WrappingMenuBar* bar() const;
    QList<QAction*> offered() const;

    // The menus' titles by their ids, made when first asked for and kept while the bar lives.
    QAccessibleInterface* title(QAction* menuAction) const;
    mutable QHash<QAction*, QAccessible::Id> m_titles;
};
