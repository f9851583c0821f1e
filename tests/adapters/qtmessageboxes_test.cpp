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

// Plays a user who acts on the box as soon as it is up. A box that never shows would hang
// the test, so after a few seconds every box is closed.
template <typename Act> void answerWhenShown(Act act)
{
    auto* timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, ticks] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(box);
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

void pressWhenShown(Qt::Key key)
{
    answerWhenShown([key](QMessageBox* box) { QTest::keyClick(box, key); });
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

// Every button of every set the adapter offers, clicked, answers its own choice; the OK of an
// OK/Cancel box once read as Cancel and stopped the serial printing of the tape for good.
TEST(QtMessageBoxes, EachButtonOfEachSetAnswersItsOwnChoice)
{
    using B = MessageBoxes::Buttons;
    using A = MessageBoxes::Answer;
    struct Case {
        const char* name;
        B buttons;
        QMessageBox::StandardButton clicked;
        A expected;
    };
    const std::vector<Case> cases = {
        {"ok, OK", B::Ok, QMessageBox::Ok, A::Ok},
        {"ok/cancel, OK", B::OkCancel, QMessageBox::Ok, A::Ok},
        {"ok/cancel, Cancel", B::OkCancel, QMessageBox::Cancel, A::Cancel},
        {"yes/no, Yes", B::YesNo, QMessageBox::Yes, A::Yes},
        {"yes/no, No", B::YesNo, QMessageBox::No, A::No},
        {"yes/no/cancel, Yes", B::YesNoCancel, QMessageBox::Yes, A::Yes},
        {"yes/no/cancel, No", B::YesNoCancel, QMessageBox::No, A::No},
        {"yes/no/cancel, Cancel", B::YesNoCancel, QMessageBox::Cancel, A::Cancel},
        {"yes/no defaulting to no, Yes", B::YesNoDefaultNo, QMessageBox::Yes, A::Yes},
        {"yes/no defaulting to no, No", B::YesNoDefaultNo, QMessageBox::No, A::No},
    };
    QtMessageBoxes boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clicked = std::make_shared<bool>(false);
        answerWhenShown([c, clicked](QMessageBox* box) {
            if (QAbstractButton* button = box->button(c.clicked)) {
                *clicked = true;
                QTest::mouseClick(button, Qt::LeftButton);
            } else {
                box->done(-1);
            }
        });
        const A answer = boxes.show(QStringLiteral("Paper ready?"), c.buttons, MessageBoxes::Icon::Question);
        EXPECT_TRUE(*clicked) << "the box has no such button";
        EXPECT_EQ(answer, c.expected);
    }
}

// Escape closes a box as its way out: Cancel where there is one, otherwise No, and the lone OK of
// an information box.
TEST(QtMessageBoxes, EscapeAnswersTheWayOutOfEachSet)
{
    using B = MessageBoxes::Buttons;
    using A = MessageBoxes::Answer;
    struct Case {
        const char* name;
        B buttons;
        A expected;
    };
    const std::vector<Case> cases = {
        {"ok", B::Ok, A::Ok},
        {"ok/cancel", B::OkCancel, A::Cancel},
        {"yes/no", B::YesNo, A::No},
        {"yes/no/cancel", B::YesNoCancel, A::Cancel},
        {"yes/no defaulting to no", B::YesNoDefaultNo, A::No},
    };
    QtMessageBoxes boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pressWhenShown(Qt::Key_Escape);
        EXPECT_EQ(boxes.show(QStringLiteral("Paper ready?"), c.buttons, MessageBoxes::Icon::None),
                  c.expected);
    }
}

} // namespace

#include "support/textfit.h"

#include <QInputDialog>
#include <QLabel>

namespace
{

// The prompts and boxes with the longest titles and texts, as the program shows them in each
// language.
TEST(QtMessageBoxes, APromptOrBoxShowsItsWholeTitleAndText)
{
    struct Case {
        const char* name;
        QString title;
        QString prompt;
        bool box = false; // a message box, not a prompt
    };
    const QString shutdown = QStringLiteral(
        "ATTENTION : Utilisez cette fonction avec prudence, car l'ordinateur sera éteint à l'heure saisie. "
        "Si des fichiers sont ouverts sans avoir été enregistrés, vous pourriez perdre vos dernières "
        "modifications.\r\n\r\nSaisissez l'heure :");
    const std::vector<Case> cases = {
        {"savings, Portuguese", QStringLiteral(" Capitalizar Juro"), QStringLiteral("Capital inicial:")},
        {"savings, English", QStringLiteral(" Capitalize Interest Rate"), QStringLiteral("Amount:")},
        {"savings, French", QStringLiteral(" Capitaliser les intérêts"), QStringLiteral("Montant :")},
        {"shutdown, French", QStringLiteral("Quorvela"), shutdown},
        {"box, French", QStringLiteral(" Capitaliser les intérêts"), QStringLiteral("Données invalides"),
         true},
        {"box under a title wider than its text", QStringLiteral(" Calcular Juro Capitalizado"),
         QStringLiteral("Dados inválidos! Operação cancelada."), true},
    };
    QtMessageBoxes boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int titleRoom = -1;
        int titleNeeds = 0;
        std::vector<std::string> cut;
        int unpainted = -1;
        QTimer::singleShot(0, [&] {
            QDialog* dialog = nullptr;
            if (!QTest::qWaitFor([&] {
                    dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                    return dialog && dialog->isVisible();
                }))
                return;
            QFont bold = dialog->font();
            bold.setBold(true);
            // The title bar keeps about three squares of its height for its buttons and one for
            // its icon.
            const int bar = QFontMetrics(bold).height() + 12;
            titleNeeds = QFontMetrics(bold).horizontalAdvance(c.title);
            titleRoom = dialog->width() - 4 * bar;
            cut = TextFit::faults(*dialog);
            if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                label && label->sizeHint().width() > label->width())
                cut.push_back("the text needs " + std::to_string(label->sizeHint().width()) +
                              " pixels, has " + std::to_string(label->width()));
            // Along the right edge, beside the text, a box shows its own background.
            if (!c.box) {
                unpainted = 0;
                dialog->reject();
                return;
            }
            const QImage shown = dialog->grab().toImage();
            const QColor background = dialog->palette().color(QPalette::Window);
            unpainted = 0;
            for (int x = shown.width() - 15; x < shown.width(); ++x) {
                if (shown.pixelColor(x, shown.height() / 2) != background)
                    ++unpainted;
            }
            dialog->reject();
        });
        if (c.box)
            boxes.show(c.prompt, MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Critical, c.title);
        else
            boxes.inputBox(c.prompt, c.title);
        ASSERT_NE(titleRoom, -1) << "nothing came up";
        EXPECT_GE(titleRoom, titleNeeds) << "the window manager shortens the title";
        EXPECT_EQ(cut, std::vector<std::string>{});
        EXPECT_EQ(unpainted, 0) << "pixels of the right edge not in the background colour";
    }
}

// Between one prompt going and the next box coming no window may be active yet: the box still
// stands over the window under it, so that window, kept on top, never covers the box's text.
TEST(QtMessageBoxes, ABoxStandsOverTheModalWindowEvenWhenNoWindowIsActive)
{
    struct Case {
        const char* name;
        bool ownerActive;
    };
    const std::vector<Case> cases = {{"the owner active", true}, {"no window active", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog owner;
        owner.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        owner.setModal(true);
        owner.show();
        owner.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
        if (!c.ownerActive)
            QApplication::setActiveWindow(nullptr);
        const QWidget* standsOver = nullptr;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            QMessageBox* box = nullptr;
            shown = QTest::qWaitFor([&] {
                box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                return box && box->isVisible();
            });
            if (!box)
                return;
            standsOver = box->parentWidget();
            box->reject();
        });
        QtMessageBoxes boxes;
        boxes.show(QStringLiteral("Dados inválidos! Operação cancelada."), MessageBoxes::Buttons::Ok,
                   MessageBoxes::Icon::Critical, QStringLiteral(" Calcular Juro Capitalizado"));
        ASSERT_TRUE(shown) << "the box never showed";
        EXPECT_EQ(standsOver, &owner);
    }
}

} // namespace
