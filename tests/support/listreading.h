#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

// A drop-down list as a screen reader reads it: the caption is the label the list is labelled
// by, or its name where no label stands beside it; the chosen item is then its name, or else its
// text.
struct ListReading {
    QString caption;
    QString chosen;
};

inline ListReading readList(QWidget* list)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    if (!face)
        return {};
    const QString name = face->text(QAccessible::Name);
    const auto labels = face->relations(QAccessible::Label);
    if (!labels.isEmpty() && labels.first().first)
        return {labels.first().first->text(QAccessible::Name), name};
    QAccessibleTextInterface* text = face->textInterface();
    return {name, text ? text->text(0, text->characterCount()) : QString()};
}
