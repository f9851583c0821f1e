#pragma once

#include "support/printers.h"

#include <QAccessible>
#include <QComboBox>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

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

// What a list of a window must read: its caption and the item it shows, and after the choice of
// item next, the same caption with that item.
struct ListExpectation {
    QStringView name;
    QString caption;
    QString shown;
    int next;
    QString nextShown;
};

inline void expectListsRead(const QWidget& window, const std::vector<ListExpectation>& lists)
{
    for (const ListExpectation& l : lists) {
        SCOPED_TRACE(l.name.toString().toStdString());
        auto* list = window.findChild<QComboBox*>(l.name.toString());
        ASSERT_NE(list, nullptr);
        ListReading read = readList(list);
        EXPECT_EQ(read.caption, l.caption);
        EXPECT_EQ(read.chosen, l.shown);
        list->setCurrentIndex(l.next);
        read = readList(list);
        EXPECT_EQ(read.caption, l.caption);
        EXPECT_EQ(read.chosen, l.nextShown);
    }
}
