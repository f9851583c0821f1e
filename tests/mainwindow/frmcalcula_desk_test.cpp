#include "windowfixture.h"

#include "support/fakeprogramlauncher.h"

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

    FakeProgramLauncher programs;
    FakeUrlOpener links;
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
