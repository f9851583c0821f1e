#include "controls/comboboxaccessible.h"

#include <QAccessible>
#include <QComboBox>
#include <gtest/gtest.h>

namespace
{

// A drop-down list reads as a combo box named by the name its window gave it, its value the item
// it shows; a list given no name keeps being named by its value.
TEST(ComboBoxAccessible, NamedByTheGivenNameValuedByTheItemShown)
{
    ComboBoxAccessible::install();
    struct Case {
        const char* name;
        QString given;
        QString expectedName;
    };
    const std::vector<Case> cases = {
        {"named by its caption", QStringLiteral("Qtd. de cópias:"), QStringLiteral("Qtd. de cópias:")},
        {"no name given", QString(), QStringLiteral("02")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox list;
        list.addItems({QStringLiteral("01"), QStringLiteral("02")});
        list.setCurrentIndex(1);
        list.setAccessibleName(c.given);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&list);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::ComboBox);
        EXPECT_EQ(face->text(QAccessible::Name), c.expectedName);
        EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("02"));
        EXPECT_EQ(face->childCount(), 1);
        ASSERT_NE(face->child(0), nullptr);
        EXPECT_EQ(face->indexOfChild(face->child(0)), 0);
        EXPECT_TRUE(
            face->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    }
}

} // namespace
