#pragma once

#include <QAccessibleWidget>

// What a screen reader sees of the main window: its controls, without the menu bar it keeps
// hidden as the source of the menus; the menus are met on the bar of lines that shows them.
class CalculatorWindowAccessible : public QAccessibleWidget
{
public:
    explicit CalculatorWindowAccessible(QWidget* window);

    // Makes the main window answer through this interface.
    static void install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QList<QWidget*> offered() const;
};
