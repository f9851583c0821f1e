#pragma once

#include <QAccessibleWidget>

class QComboBox;

// What a screen reader sees of a drop-down list: a combo box named by the name its window gave
// it (the caption beside it), whose value is the item it shows. Qt's own interface on Linux
// names the list by its value instead ("01, combo box"), leaving the caption to a label the list
// may not have; a list with no name given keeps that.
class ComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit ComboBoxAccessible(QComboBox* combo);

    // Makes every drop-down list of the program answer through this interface. Safe to call more
    // than once.
    static void install();

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox* comboBox() const;
};
