#include "shell/modalcloser.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

// What a termination meets: the boxes and dialogs the program opens, each with its own event
// loop, and the tray's menu. A box with Yes and No has no button for its title bar's close: it
// refuses a plain close.
struct ModalOpener {
    const char* what;
    std::function<void()> run; // returns when its event loop ends
};

std::vector<ModalOpener> modalOpeners()
{
    return {
        {"a box with OK",
         [] {
             QMessageBox box(QMessageBox::Warning, QStringLiteral("Quorvela"), QStringLiteral("ok"),
                             QMessageBox::Ok);
             box.exec();
         }},
        {"a question with Yes and No",
         [] {
             QMessageBox box(QMessageBox::Question, QStringLiteral("Quorvela"), QStringLiteral("yes?"),
                             QMessageBox::Yes | QMessageBox::No);
             box.exec();
         }},
        {"an input dialog",
         [] {
             QInputDialog dialog;
             dialog.exec();
         }},
        {"a progress dialog",
         [] {
             QProgressDialog dialog;
             dialog.setMinimumDuration(0);
             dialog.exec();
         }},
        {"a popup menu",
         [] {
             QMenu menu;
             menu.addAction(QStringLiteral("Sair"));
             menu.exec(QPoint(10, 10));
         }},
    };
}

// A window with a close-down of its own, as the program's windows have: closing, it asks a
// question (one with Yes and No, which refuses a plain close) and then notes that it ran. One
// that refuses to close all the same stands for a close-down that goes wrong.
class WindowWithCloseDown : public QDialog
{
public:
    explicit WindowWithCloseDown(bool refuses) : m_refuses(refuses) {}

    bool closedDown = false;
    bool stayedWhileAsking = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (m_asking) {
            event->ignore();
            return;
        }
        m_asking = true;
        QMessageBox question(QMessageBox::Question, QStringLiteral("Quorvela"), QStringLiteral("save?"),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.exec();
        m_asking = false;
        stayedWhileAsking = isVisible();
        closedDown = true;
        event->setAccepted(!m_refuses);
    }

private:
    const bool m_refuses;
    bool m_asking = false;
};

// Whatever the closer leaves open is closed after a while all the same, so that a failing test
// ends: the test then fails on what was left.
class ModalClosing : public testing::Test
{
protected:
    bool leftOpen = false;
    std::unique_ptr<QTimer> watchdog = std::make_unique<QTimer>();

    void SetUp() override
    {
        watchdog->setSingleShot(true);
        watchdog->setInterval(10000);
        QObject::connect(watchdog.get(), &QTimer::timeout, [this] {
            leftOpen = true;
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->hide();
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
                    dialog->done(QDialog::Rejected);
            }
        });
        watchdog->start();
    }

    // Opens openers[index] and, from inside its event loop, the next; inside the last, `inside`.
    void openNested(const std::vector<ModalOpener>& openers, size_t index,
                    const std::function<void()>& inside, std::vector<std::string>& returned)
    {
        QTimer::singleShot(0, [&, index] {
            if (index + 1 < openers.size())
                openNested(openers, index + 1, inside, returned);
            else
                inside();
        });
        openers[index].run();
        returned.push_back(openers[index].what);
    }
};

TEST_F(ModalClosing, EveryBoxOpenNowClosesTheInnermostFirst)
{
    const std::vector<ModalOpener> openers = modalOpeners();
    std::vector<std::string> returned;
    std::unique_ptr<ModalCloser> closer;
    openNested(
        openers, 0, [&] { closer = std::make_unique<ModalCloser>(); }, returned);

    EXPECT_FALSE(leftOpen) << "a box waited until the test closed it";
    std::vector<std::string> innermostFirst;
    for (auto it = openers.rbegin(); it != openers.rend(); ++it)
        innermostFirst.push_back(it->what);
    EXPECT_EQ(returned, innermostFirst);
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
}

// A dialog closes as by its title bar: its own close-down runs, the question that asks is closed
// in its turn, and the window stays until its close-down is through. One that refuses to close
// is ended all the same.
TEST_F(ModalClosing, ADialogRunsItsCloseDownWhoseQuestionClosesInItsTurn)
{
    struct Case {
        const char* what;
        bool refuses;
    };
    for (const Case& c :
         std::vector<Case>{{"a window that then closes", false}, {"a window that refuses", true}}) {
        SCOPED_TRACE(c.what);
        WindowWithCloseDown window(c.refuses);
        std::unique_ptr<ModalCloser> closer;
        QTimer::singleShot(0, [&] { closer = std::make_unique<ModalCloser>(); });
        window.exec();

        EXPECT_FALSE(leftOpen) << "a window or its question waited until the test closed it";
        EXPECT_TRUE(window.closedDown) << "the window was ended without its close-down";
        EXPECT_TRUE(window.stayedWhileAsking) << "the window went while its close-down asked";
        EXPECT_FALSE(window.isVisible());
        leftOpen = false;
        watchdog->start();
    }
}

TEST_F(ModalClosing, BoxesOpenedLaterCloseWhileTheCloserLivesAndWaitAgainAfter)
{
    auto closer = std::make_unique<ModalCloser>();
    for (const ModalOpener& opener : modalOpeners()) {
        SCOPED_TRACE(opener.what);
        opener.run();
        EXPECT_FALSE(leftOpen) << "the box waited until the test closed it";
        leftOpen = false;
        watchdog->start();
    }

    // Its time is over: a box waits for its answer again.
    closer.reset();
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        // Whatever was queued to close it has had its turn.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        stillOpen = box && box->isVisible();
        if (box)
            box->done(QMessageBox::Ok);
    });
    modalOpeners()[0].run();
    EXPECT_TRUE(stillOpen) << "a box closed without its answer after the closer went";
}

} // namespace
