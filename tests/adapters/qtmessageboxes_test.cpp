#include "adapters/qtmessageboxes.h"

#include <QApplication>
#include <QMessageBox>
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

#include "support/textfit.h"

#include <QInputDialog>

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
    };
    QtMessageBoxes boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int titleRoom = -1;
        int titleNeeds = 0;
        std::vector<std::string> cut;
        QTimer::singleShot(0, [&] {
            QTest::qWait(50);
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            QFont bold = dialog->font();
            bold.setBold(true);
            // The title bar keeps about three squares of its height for its buttons and one for
            // its icon.
            const int bar = QFontMetrics(bold).height() + 12;
            titleNeeds = QFontMetrics(bold).horizontalAdvance(c.title);
            titleRoom = dialog->width() - 4 * bar;
            cut = TextFit::faults(*dialog);
            dialog->reject();
        });
        if (c.box)
            boxes.show(c.prompt, MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Critical, c.title);
        else
            boxes.inputBox(c.prompt, c.title);
        ASSERT_NE(titleRoom, -1) << "nothing came up";
        EXPECT_GE(titleRoom, titleNeeds) << "the window manager shortens the title";
        EXPECT_EQ(cut, std::vector<std::string>{});
    }
}

} // namespace
