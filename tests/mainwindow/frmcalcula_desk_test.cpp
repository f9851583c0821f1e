#include "windowfixture.h"

#include "adapters/desktopurlopener.h"
#include "mainwindow/mainwindownames.h"
#include "mainwindow/tapeoutput.h"
#include "support/fakeprogramlauncher.h"
#include "support/standinopener.h"

#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

namespace
{

// The menu items that reach outside the calculator, in the window.
class WindowDeskTest : public WindowFixture
{
protected:
    WindowDeskTest()
    {
        launcher = &programs;
        urls = &links;
    }

    // A manual, a review page, a support address and a backup, so that every link leads somewhere.
    void giveEveryLinkATarget()
    {
        QFile manual(manualFolder.filePath(QStringLiteral("manual.html")));
        ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
        manual.close();
        values.manualPortuguese = manual.fileName();
        values.manualInternational = manual.fileName();
        values.reviewPage = QStringLiteral("https://reviews.test/quorvela");
        values.supportAddress = QStringLiteral("ajuda@quorvela.test");
        QFile backup(CalculatorModel::backupFilePath(values));
        ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
        backup.close();
    }

    FakeProgramLauncher programs;
    FakeUrlOpener links;
    QTemporaryDir manualFolder;
};

TEST_F(WindowDeskTest, AnotherWindowStartsFromTheMenuAndTheCounterInTheCalculatorsMode)
{
    struct Case {
        const char* name;
        QString instanceMark;
        bool timeMode;
        bool fromCounter;
        QStringList expected; // empty: nothing started
    };
    const Case cases[] = {
        {"menu", QStringLiteral("1"), false, false, {QStringLiteral("outra")}},
        {"menu in time mode", QStringLiteral("1"), true, false, {QStringLiteral("outratempo")}},
        {"double click on the counter", QStringLiteral("1"), false, true, {QStringLiteral("outra")}},
        {"second window", QStringLiteral("2"), false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values.instanceMark = c.instanceMark;
        programs.started.clear();
        open();
        if (c.timeMode)
            item(QStringLiteral("mnuTempo"))->trigger();
        if (c.fromCounter)
            QTest::mouseDClick(child<QLabel>(QStringLiteral("lblVisor(1)")), Qt::LeftButton);
        else
            item(QStringLiteral("mnuOutra"))->trigger();
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(programs.started.isEmpty());
        } else {
            ASSERT_EQ(programs.started.size(), 1);
            EXPECT_EQ(programs.started[0].program, programs.ownProgram());
            EXPECT_EQ(programs.started[0].arguments, c.expected);
        }
        window->unload();
    }
}

TEST_F(WindowDeskTest, HelpOpensTheSiteOnYesAndTheWindowStepsAsideOnlyWhenItOpened)
{
    // The manual installed with the program and the addresses a build was given.
    QTemporaryDir manualFolder;
    QFile manual(manualFolder.filePath(QStringLiteral("manual.html")));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.close();
    values.manualInternational = manual.fileName();
    values.reviewPage = QStringLiteral("https://reviews.test/quorvela");
    values.supportAddress = QStringLiteral("ajuda@quorvela.test");
    struct Case {
        const char* name;
        const char* item;
        MessageBoxes::Answer answer;
        bool opens;
        int links;
        bool minimized;
    };
    using A = MessageBoxes::Answer;
    const Case cases[] = {
        {"tips, No", "mnuAjuda", A::No, true, 0, false},
        {"about, Yes", "mnuCalc", A::Yes, true, 1, true},
        {"about, Yes, no browser", "mnuCalc", A::Yes, false, 1, false},
        {"mail", "mnuEmail", A::Yes, true, 1, true},
        {"review page without a browser", "mnuOpiniao", A::Yes, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        boxes.answers = {c.answer};
        links.opened.clear();
        links.succeeds = c.opens;
        item(QString::fromLatin1(c.item))->trigger();
        EXPECT_EQ(links.opened.size(), c.links);
        EXPECT_EQ(window->isMinimized(), c.minimized);
        window->unload();
    }
}

// The desktop may answer after the item has returned: the window steps aside only then, and
// stays when the answer is that nothing opened.
TEST_F(WindowDeskTest, TheWindowWaitsForTheDesktopsAnswer)
{
    values.reviewPage = QStringLiteral("https://reviews.test/quorvela");
    links.answersLater = true;
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "opened" : "not opened");
        open();
        boxes.shown.clear();
        item(QStringLiteral("mnuOpiniao"))->trigger();
        ASSERT_EQ(links.waiting.size(), 1);
        EXPECT_FALSE(window->isMinimized()) << "before the desktop answered";
        EXPECT_TRUE(boxes.shown.isEmpty());
        links.answer(opens);
        EXPECT_EQ(window->isMinimized(), opens);
        EXPECT_EQ(boxes.texts(), opens
                                     ? QStringList()
                                     : QStringList{messages->TextoRecurso(MainWindowNames::kBrowserFailed)});
        window->unload();
    }
}

// Through the desktop's own opener: the window steps aside when the opener ended well; an opener
// that gave up, or none at all, is told in the user's language and the window stays.
TEST_F(WindowDeskTest, EveryLinkThroughTheDesktopsOpener_StepsAsideOnlyWhenItOpened)
{
    ASSERT_NO_FATAL_FAILURE(giveEveryLinkATarget());
    DesktopUrlOpener desktop;
    urls = &desktop;
    struct Case {
        const char* name;
        const char* item;
        const char* opener; // the stand-in's commands; null: no opener on the search path
        int language;
        int message; // shown when nothing opened; 0: the window steps aside
        QString argument;
    };
    const QString backupPath = QDir::toNativeSeparators(CalculatorModel::backupFilePath(values));
    const Case cases[] = {
        {"tips, opened", "mnuAjuda", "exit 0", 2, 0, {}},
        {"tips, no browser set", "mnuAjuda", "exit 3", 4, MainWindowNames::kBrowserFailed, {}},
        {"about, no opener", "mnuCalc", nullptr, 3, MainWindowNames::kBrowserFailed, {}},
        {"mail, no mail program", "mnuEmail", "exit 3", 1, MainWindowNames::kMailFailed,
         QStringLiteral("ajuda@quorvela.test")},
        {"review page, no browser set", "mnuOpiniao", "exit 3", 2, MainWindowNames::kBrowserFailed, {}},
        {"review page, opened", "mnuOpiniao", "exit 0", 2, 0, {}},
        {"backup, no viewer", "mnuMostraBack", "exit 3", 4, TapeOutput::kBackupNotOpenedGroup, backupPath},
        {"backup, opened", "mnuMostraBack", "exit 0", 2, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInOpener standIn;
        if (c.opener)
            ASSERT_TRUE(standIn.install(QString::fromLatin1(c.opener)));
        else
            standIn.remove();
        values.Idioma = c.language;
        open();
        boxes.shown.clear();
        boxes.answers = {MessageBoxes::Answer::Yes}; // to the tips' and the about's question
        const bool asks = QByteArray(c.item) == "mnuAjuda" || QByteArray(c.item) == "mnuCalc";
        const qsizetype questions = asks ? 1 : 0;
        item(QString::fromLatin1(c.item))->trigger();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window->isMinimized() || boxes.shown.size() > questions; }, 30000))
            << "the desktop never answered";
        if (c.message == 0) {
            EXPECT_TRUE(window->isMinimized());
            EXPECT_EQ(boxes.shown.size(), questions)
                << boxes.texts().join(QStringLiteral(" | ")).toStdString();
        } else {
            EXPECT_FALSE(window->isMinimized());
            ASSERT_EQ(boxes.shown.size(), questions + 1);
            EXPECT_EQ(boxes.shown.last().text, messages->TextoRecurso(c.message, c.argument));
        }
        window->unload();
    }
}

// An opener still running at the patience's end counts as opened and the window steps aside; if
// it then ends in failure after all, the window comes back and tells it in the user's language,
// as it would have at once. One that ends well later changes nothing. The stand-in waits for the
// test's word after the window stepped aside, so the late end is certain to come late.
TEST_F(WindowDeskTest, AnOpenerThatFailsAfterTheWindowSteppedAside_BringsTheWindowBackToSaySo)
{
    ASSERT_NO_FATAL_FAILURE(giveEveryLinkATarget());
    DesktopUrlOpener desktop(std::chrono::milliseconds(200));
    urls = &desktop;
    struct Case {
        const char* name;
        const char* item;
        const char* end; // how the stand-in ends once the test lets it
        int language;
        int message; // shown late; 0: none, the window stays aside
        QString argument;
        bool closedFirst = false; // the window is gone before the opener ends
    };
    const QString backupPath = QDir::toNativeSeparators(CalculatorModel::backupFilePath(values));
    const Case cases[] = {
        {"tips, no browser after all", "mnuAjuda", "exit 3", 1, MainWindowNames::kBrowserFailed, {}},
        {"about, killed", "mnuCalc", "kill -KILL $$", 2, MainWindowNames::kBrowserFailed, {}},
        {"mail, no mail program after all", "mnuEmail", "exit 3", 3, MainWindowNames::kMailFailed,
         QStringLiteral("ajuda@quorvela.test")},
        {"review page, no browser after all", "mnuOpiniao", "exit 3", 4, MainWindowNames::kBrowserFailed, {}},
        {"backup, no viewer after all", "mnuMostraBack", "exit 3", 2, TapeOutput::kBackupNotOpenedGroup,
         backupPath},
        {"tips, ends well", "mnuAjuda", "exit 0", 3, 0, {}},
        {"backup, ends well", "mnuMostraBack", "exit 0", 4, 0, {}},
        {"backup, window closed first", "mnuMostraBack", "exit 3", 1, 0, {}, true},
        {"review page, window closed first",
         "mnuOpiniao",
         "exit 3",
         1,
         MainWindowNames::kBrowserFailed,
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInOpener standIn;
        const QString go = standIn.asked() + QStringLiteral(".go");
        ASSERT_TRUE(standIn.install(QStringLiteral("while [ ! -e '%1' ]; do sleep 0.05; done\n").arg(go) +
                                    QString::fromLatin1(c.end)));
        values.Idioma = c.language;
        open();
        boxes.answers = {MessageBoxes::Answer::Yes}; // to the tips' and the about's question
        item(QString::fromLatin1(c.item))->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isMinimized(); }, 30000))
            << "the window did not step aside while the opener ran";
        boxes.shown.clear();
        if (c.closedFirst)
            window.reset();
        QFile signal(go);
        ASSERT_TRUE(signal.open(QIODevice::WriteOnly));
        ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.running() == 0; }, 30000))
            << "the opener never ended";
        if (window)
            EXPECT_EQ(window->isMinimized(), c.message == 0);
        if (c.message == 0) {
            EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
        } else {
            ASSERT_EQ(boxes.shown.size(), 1);
            EXPECT_EQ(boxes.shown[0].text, messages->TextoRecurso(c.message, c.argument));
        }
        if (window)
            window->unload();
    }
}

TEST_F(WindowDeskTest, TheItemsStayOffWithoutTheirServices)
{
    launcher = nullptr;
    urls = nullptr;
    load();
    for (const char* name : {"mnuOutra", "mnuWindows", "mnuAjuda", "mnuCalc", "mnuEmail", "mnuOpiniao"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(item(QString::fromLatin1(name))->isEnabled());
    }
}

} // namespace
