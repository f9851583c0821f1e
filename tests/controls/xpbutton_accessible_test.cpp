#include "buttonrecorder.h"

#include "controls/xpbutton.h"
#include "controls/xpbuttonaccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// A 60 x 40 button in a frame titled like the keypad's, which shows the memory as its title.
class ButtonAccessibleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XPButtonAccessible::install();
        frame.setTitle(QStringLiteral("-765,5"));
        frame.resize(200, 100);
        button = new XPButton(&frame);
        button->setTextMeasurer(std::make_shared<FixedTextMeasurer>(30, 12));
        button->setCursorProbe(std::make_shared<FakeCursorProbe>());
        button->setGeometry(10, 20, 60, 40);
        recorder = std::make_unique<ButtonRecorder>(*button);
    }

    QAccessibleInterface* face() const { return QAccessible::queryAccessibleInterface(button); }

    QGroupBox frame;
    XPButton* button = nullptr;
    std::unique_ptr<ButtonRecorder> recorder;
};

} // namespace

// The name is the name given, or else the caption as it reads; never the title of the frame
// around the button (the keypad's frame shows the memory there).
TEST_F(ButtonAccessibleTest, NameIsTheGivenNameOrTheCaptionAsItReads)
{
    struct Case {
        const char* caption;
        const char* given;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"&Calcular", "", "Calcular"}, {"Salvar && Sair", "", "Salvar & Sair"},
        {"&&Juros", "", "&Juros"},     {"A&", "", "A&"},
        {"EN TER", "", "EN TER"},      {"", "", ""},
        {"+", "Plus", "Plus"},         {"MR", "Memory recall", "Memory recall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        button->setCaption(QString::fromUtf8(c.caption));
        button->setAccessibleName(QString::fromUtf8(c.given));
        QAccessibleInterface* iface = face();
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Button);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), c.name);
    }
}

TEST_F(ButtonAccessibleTest, DescriptionIsTheTooltipAndTheAccessKeyIsItsShortcut)
{
    button->setCaption(QStringLiteral("&Calcular"));
    button->setToolTip(QStringLiteral(" Positive/Negative "));
    EXPECT_EQ(face()->text(QAccessible::Description).toStdString(), "Positive/Negative");
    EXPECT_EQ(face()->text(QAccessible::Accelerator),
              QKeySequence(QStringLiteral("Alt+C")).toString(QKeySequence::NativeText));
    ASSERT_NE(face()->actionInterface(), nullptr);
    EXPECT_EQ(face()->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList{face()->text(QAccessible::Accelerator)});
    button->setAccessibleDescription(QStringLiteral("Adds"));
    EXPECT_EQ(face()->text(QAccessible::Description).toStdString(), "Adds");
}

// Pressing through the screen reader is a left click: the same events, in the same order, as
// the mouse gives; a disabled button offers no action and raises nothing.
TEST_F(ButtonAccessibleTest, PressActionRaisesWhatALeftClickRaises)
{
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const QPoint middle = button->outline().boundingRect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, middle);
    const QStringList clicked = recorder->events;
    ASSERT_TRUE(clicked.contains(QStringLiteral("Click")))
        << clicked.join(QStringLiteral(" | ")).toStdString();
    recorder->events.clear();

    QAccessibleActionInterface* actions = face()->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(recorder->events, clicked);
    EXPECT_FALSE(face()->state().pressed) << "the pressed look must end with the press";

    recorder->events.clear();
    button->setEnabled(false);
    EXPECT_TRUE(face()->state().disabled);
    EXPECT_TRUE(actions->actionNames().isEmpty());
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(recorder->events.isEmpty()) << recorder->events.join(QStringLiteral(" | ")).toStdString();
}

// Two-state buttons are checkable and read checked while down; a plain button set to true
// reads pressed.
TEST_F(ButtonAccessibleTest, StateFollowsValueFocusAndTwoStateBehaviour)
{
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));

    EXPECT_FALSE(face()->state().checkable);
    EXPECT_FALSE(face()->state().pressed);
    button->setValue(true);
    EXPECT_TRUE(face()->state().pressed);
    button->setValue(false);

    button->setCheckBoxBehaviour(true);
    EXPECT_TRUE(face()->state().checkable);
    face()->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(button->Value());
    EXPECT_TRUE(face()->state().checked);
    EXPECT_TRUE(face()->state().pressed);

    button->setFocusPolicy(Qt::StrongFocus);
    QApplication::setActiveWindow(&frame);
    button->setFocus();
    EXPECT_TRUE(face()->state().focusable);
    EXPECT_TRUE(face()->state().focused);
}
