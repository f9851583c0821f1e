#include "controls/comboboxaccessible.h"

#include "support/listreading.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{

// A list reads as a combo box whose caption and chosen item can both be read: with a caption
// beside it, named by the item it shows and labelled by the caption; with nothing beside it,
// named by the name its window gave it, its text the item shown; showing nothing, named by its
// caption all the same.
TEST(ComboBoxAccessible, CaptionAndChosenItemCanBothBeRead)
{
    ComboBoxAccessible::install();
    struct Case {
        const char* name;
        QString caption; // written beside the list
        QString given;   // the name its window gives it
        int current;
        QString expectedName;
        QString expectedText;
        bool labelled;
    };
    const std::vector<Case> cases = {
        {"caption beside it", QStringLiteral("Qtd. de &cópias:"), QString(), 1, QStringLiteral("02"),
         QStringLiteral("02"), true},
        {"nothing beside it", QString(), QStringLiteral("Modelo"), 1, QStringLiteral("Modelo"),
         QStringLiteral("02"), false},
        {"caption beside it, nothing chosen", QStringLiteral("Impressora"), QString(), -1,
         QStringLiteral("Impressora"), QString(), true},
        {"neither", QString(), QString(), 0, QStringLiteral("01"), QStringLiteral("01"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* list = new QComboBox(&window);
        list->addItems({QStringLiteral("01"), QStringLiteral("02")});
        list->setCurrentIndex(c.current);
        list->setAccessibleName(c.given);
        if (!c.caption.isEmpty())
            (new QLabel(c.caption, &window))->setBuddy(list);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::ComboBox);
        EXPECT_EQ(face->text(QAccessible::Name), c.expectedName);
        EXPECT_EQ(face->text(QAccessible::Value), c.expectedText);
        ASSERT_NE(face->textInterface(), nullptr);
        EXPECT_EQ(face->textInterface()->characterCount(), c.expectedText.size());
        EXPECT_EQ(face->textInterface()->text(0, -1), c.expectedText);
        const auto labels = face->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), c.labelled ? 1 : 0);
        if (c.labelled)
            EXPECT_EQ(labels.first().first->text(QAccessible::Name), QString(c.caption).remove(u'&'));
        EXPECT_EQ(face->childCount(), 1);
        ASSERT_NE(face->child(0), nullptr);
        EXPECT_EQ(face->indexOfChild(face->child(0)), 0);
        EXPECT_TRUE(
            face->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    }
}

// The list reads the item it shows after each new choice, whole or in the parts a screen reader
// asks for, parts beyond the item reading as nothing.
TEST(ComboBoxAccessible, TheTextFollowsTheChoiceAndReadsInParts)
{
    ComboBoxAccessible::install();
    QWidget window;
    auto* model = new QComboBox(&window);
    model->addItems({QStringLiteral("Modelo 1"), QStringLiteral("Modelo 12")});
    model->setAccessibleName(QStringLiteral("Modelo"));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(model)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(readList(model).chosen, QStringLiteral("Modelo 1"));
    model->setCurrentIndex(1);
    EXPECT_EQ(readList(model).caption, QStringLiteral("Modelo"));
    EXPECT_EQ(readList(model).chosen, QStringLiteral("Modelo 12"));
    struct Case {
        int start;
        int end;
        QString expected;
    };
    const std::vector<Case> cases = {
        {0, 6, QStringLiteral("Modelo")}, {7, -1, QStringLiteral("12")}, {7, 99, QStringLiteral("12")},
        {-3, 2, QStringLiteral("Mo")},    {20, 30, QString()},           {5, 2, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1..%2").arg(c.start).arg(c.end).toStdString());
        EXPECT_EQ(text->text(c.start, c.end), c.expected);
    }
}

} // namespace
