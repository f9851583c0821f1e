#include "app/programwindows.h"
#include "shell/modalcloser.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

using namespace ProgramWindows;

// How a window open over the main window is closed: by the user at its title bar, or by the end
// of the run (a logout, a kill), which closes whatever is open.
enum class Closing { TitleBar, RunEnding };

// What the program keeps once the window has closed: the settings file as written, and the tape.
struct Kept {
    QString settings;
    QString tape;
};

// Opens the tool in a run of its own and, once it is up, gives it a size of the user's and
// closes it; an interest window has a loan calculated first, whose plan its close puts on the
// tape. A window the closing leaves up is closed in the end, so that the test fails, not hangs.
Kept keptAfter(const Tool& tool, Closing closing)
{
    ProgramRun run(kLooks[0]);
    EXPECT_TRUE(run.exposed);
    std::unique_ptr<ModalCloser> closer;
    QObject timers;
    bool came = false;
    QTimer::singleShot(0, &timers, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window)
            return;
        came = true;
        window->resize(window->size() + QSize(30, 20));
        if (auto* interest = qobject_cast<FinancingWindow*>(window))
            calculateLoan(*interest);
        if (closing == Closing::TitleBar)
            window->close();
        else
            closer = std::make_unique<ModalCloser>();
    });
    bool leftOpen = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            leftOpen = true;
            dialog->done(QDialog::Rejected);
        }
    });
    guard.start(10000);
    tool.open(run);
    closer.reset();
    EXPECT_TRUE(came) << "the window did not come up";
    EXPECT_FALSE(leftOpen) << "the window stayed up until the test closed it";

    EXPECT_TRUE(run.settings->sync());
    QFile file(run.settings->path());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QString settings = QString::fromUtf8(file.readAll());
    settings.replace(run.dir.path(), QStringLiteral("<folder>"));
    return {settings, run.window->model().tape()};
}

// The end of a run closes each window as its title bar does: the window's own close-down runs,
// and what it keeps (its size and the note's month style in the settings, an interest plan on
// the tape) is kept the same.
TEST(ForcedClose, TheRunsEndKeepsWhatEachWindowKeepsAtATitleBarClose)
{
    for (const Tool& tool : ProgramWindows::tools()) {
        SCOPED_TRACE(tool.name);
        const Kept byTitleBar = keptAfter(tool, Closing::TitleBar);
        const Kept byRunEnding = keptAfter(tool, Closing::RunEnding);
        EXPECT_EQ(byRunEnding.settings, byTitleBar.settings);
        EXPECT_EQ(byRunEnding.tape, byTitleBar.tape);
    }
}

} // namespace
