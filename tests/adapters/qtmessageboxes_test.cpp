#include "adapters/qtmessageboxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// Plays a user who presses a key as soon as the box is up. A box that never shows would hang
// the test, so after a few seconds every box is closed.
void pressWhenShown(Qt::Key key)
{
    auto* timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, key, ticks] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            QTest::keyClick(box, key);
            return;
        }
        if (++*ticks > 250) {
            timer->stop();
            timer->deleteLater();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w))
                    b->done(QMessageBox::Cancel);
        }
    });
    timer->start(20);
}

// The window a box stands over can go while the box waits (the start's banner closes itself
// at the end of its time); the box goes with it and counts as closed, never freed twice.
TEST(QtMessageBoxes, WindowThatGoesWhileItsBoxWaitsTakesTheBoxAlong)
{
    struct Case {
        MessageBoxes::Buttons buttons;
        MessageBoxes::Answer answer;
    };
    for (const Case& c : {Case{MessageBoxes::Buttons::Ok, MessageBoxes::Answer::Ok},
                          Case{MessageBoxes::Buttons::YesNo, MessageBoxes::Answer::No},
                          Case{MessageBoxes::Buttons::OkCancel, MessageBoxes::Answer::Cancel}}) {
        SCOPED_TRACE(int(c.buttons));
        auto* window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QPointer<QWidget> watched = window;
        QTimer::singleShot(100, window, [window] { window->close(); });
        QtMessageBoxes boxes;
        EXPECT_EQ(boxes.show(QStringLiteral("The data folder cannot be written."), c.buttons,
                             MessageBoxes::Icon::Critical),
                  c.answer);
        EXPECT_TRUE(watched.isNull());
    }
}

TEST(QtMessageBoxes, EnterAndEscapeAnswerTheBoxsDefaultChoice)
{
    using B = MessageBoxes::Buttons;
    using A = MessageBoxes::Answer;
    struct Case {
        const char* name;
        B buttons;
        Qt::Key key;
        A expected;
    };
    const std::vector<Case> cases = {
        {"yes/no, Enter", B::YesNo, Qt::Key_Return, A::Yes},
        {"yes/no defaulting to no, Enter", B::YesNoDefaultNo, Qt::Key_Return, A::No},
        {"yes/no defaulting to no, Escape", B::YesNoDefaultNo, Qt::Key_Escape, A::No},
    };
    QtMessageBoxes boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pressWhenShown(c.key);
        const QString question = QStringLiteral("Erase the list anyway?");
        EXPECT_EQ(boxes.show(question, c.buttons, MessageBoxes::Icon::Exclamation), c.expected);
    }
}

} // namespace
