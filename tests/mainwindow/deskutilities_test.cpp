/*
 * Tests the desk utilities' menu actions against fakes: message boxes that record what they show
 * and answer from a queue, a clipboard, a program launcher with chosen installed and failing
 * programs, and a URL opener that records each link and reports the success it is told to. Each
 * test runs a table of cases, resets the fakes it reads before each one, and checks what was
 * started or opened, the boxes shown in order, and whether the caller was asked to step aside
 * through the callback it passes.
 */
#include "mainwindow/deskutilities.h"

#include "mainwindow/mainwindownames.h"
#include "platform/appvalues.h"
#include "platform/messagetable.h"
#include "platform/urlopener.h"
#include "support/fakeprogramlauncher.h"
#include "support/fakes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace
{

// Records each URL fully encoded, so expectations compare exact text, and calls done at once with
// the chosen result, before openUrl returns.
class RecordingUrlOpener : public UrlOpener
{
public:
    void openUrl(const QUrl& url, Done done) override
    {
        opened << url.toString(QUrl::FullyEncoded);
        done(succeeds);
    }
    QStringList opened;
    bool succeeds = true;
};

class DeskUtilitiesTest : public testing::Test
{
protected:
    AppValues values;
    MessageTable messages{values};
    FakeMessageBoxes boxes;
    FakeClipboard clipboard;
    FakeProgramLauncher launcher;
    RecordingUrlOpener urls;
    // Built from the members above, which are declared first and so already exist when it is
    // constructed.
    DeskUtilities utilities{{values, messages, boxes, clipboard, launcher, urls}};

    // The manual pages as installed, and the addresses a build was given.
    QTemporaryDir manualFolder;
    // makePage needs manualFolder, declared just above, so these initializers run once the folder
    // exists; each page is a small file holding a bare HTML document.
    QString manualPt = makePage(QStringLiteral("manual.pt.html"));
    QString manualEn = makePage(QStringLiteral("manual.html"));

    void SetUp() override
    {
        values.manualPortuguese = manualPt;
        values.manualInternational = manualEn;
        // Cases that need a build without these addresses clear them again.
        values.reviewPage = QStringLiteral("https://reviews.test/quorvela");
        values.supportAddress = QStringLiteral("ajuda@quorvela.test");
    }

    QString makePage(const QString& name)
    {
        QFile page(manualFolder.filePath(name));
        // EXPECT rather than ASSERT, since gtest's fatal assertions only work in functions
        // returning void and this one returns the path.
        EXPECT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html></html>");
        return page.fileName();
    }
    // The same encoding the opener records, so a page's expected link matches exactly; a local
    // path becomes a file URL.
    static QString fileUrl(const QString& path)
    {
        return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    }
};

TEST_F(DeskUtilitiesTest, AnotherWindow_StartsThisProgramWithOneWordAndOnlyFromTheFirstWindow)
{
    struct Case {
        const char* name;
        QString instanceMark;
        bool timeMode;
        QStringList expectedArguments; // empty: nothing started
    };
    const Case cases[] = {
        {"first window", QStringLiteral("1"), false, {QStringLiteral("outra")}},
        {"first window in time mode", QStringLiteral("1"), true, {QStringLiteral("outratempo")}},
        {"second window", QStringLiteral("2"), false, {}},
        {"second window in time mode", QStringLiteral("2"), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launcher.started.clear();
        values.instanceMark = c.instanceMark;
        // The clipboard is filled each time so the case shows whether the action cleared it:
        // starting a window empties it, while refusing leaves 12,50.
        clipboard.setText(QStringLiteral("12,50"));

        utilities.mnuOutra_Click(c.timeMode);

        if (c.expectedArguments.isEmpty()) {
            EXPECT_TRUE(launcher.started.isEmpty());
            EXPECT_EQ(clipboard.text(), QStringLiteral("12,50"));
        } else {
            ASSERT_EQ(launcher.started.size(), 1);
            EXPECT_EQ(launcher.started[0].program, launcher.ownProgram());
            EXPECT_EQ(launcher.started[0].arguments, c.expectedArguments);
            EXPECT_EQ(clipboard.text(), QString());
        }
        EXPECT_TRUE(boxes.shown.isEmpty()) << "starting another window never reports an error";
    }
}

TEST_F(DeskUtilitiesTest, DesktopCalculator_StartsTheFirstInstalledOneOrSaysNoneWasFound)
{
    struct Case {
        const char* name;
        QHash<QString, QString> installed;
        QSet<QString> failing;
        QString expectedProgram; // empty: the message
    };
    // installed maps a program name to its path; the cases show the search order, GNOME's
    // calculator before KDE's and kcalc before xcalc, and that a program which fails to start is
    // passed over for the next.
    const Case cases[] = {
        {"none installed", {}, {}, {}},
        {"only X's own",
         {{QStringLiteral("xcalc"), QStringLiteral("/usr/bin/xcalc")}},
         {},
         QStringLiteral("/usr/bin/xcalc")},
        {"GNOME's before KDE's",
         {{QStringLiteral("kcalc"), QStringLiteral("/usr/bin/kcalc")},
          {QStringLiteral("gnome-calculator"), QStringLiteral("/usr/bin/gnome-calculator")}},
         {},
         QStringLiteral("/usr/bin/gnome-calculator")},
        {"the first one does not start",
         {{QStringLiteral("kcalc"), QStringLiteral("/usr/bin/kcalc")},
          {QStringLiteral("xcalc"), QStringLiteral("/usr/bin/xcalc")}},
         {QStringLiteral("/usr/bin/kcalc")},
         QStringLiteral("/usr/bin/xcalc")},
        {"the only one does not start",
         {{QStringLiteral("galculator"), QStringLiteral("/usr/bin/galculator")}},
         {QStringLiteral("/usr/bin/galculator")},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launcher.installed = c.installed;
        launcher.failing = c.failing;
        launcher.started.clear();
        boxes.shown.clear();

        utilities.mnuWindows_Click();

        // The last start is checked, since started may also hold attempts made before it.
        if (c.expectedProgram.isEmpty()) {
            ASSERT_EQ(boxes.shown.size(), 1);
            EXPECT_EQ(boxes.shown[0].text, QStringLiteral("The system calculator was not found"));
            EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Critical);
        } else {
            ASSERT_FALSE(launcher.started.isEmpty());
            EXPECT_EQ(launcher.started.last().program, c.expectedProgram);
            EXPECT_EQ(launcher.started.last().arguments, QStringList());
            EXPECT_TRUE(boxes.shown.isEmpty());
        }
    }
}

TEST_F(DeskUtilitiesTest, TipsAndAbout_OpenTheManualOfTheLanguageOnlyOnYesAndStepAsideOnlyWhenItOpened)
{
    struct Case {
        const char* name;
        bool about;
        quint8 language;
        MessageBoxes::Answer answer;
        bool opens;
        bool installed;       // the manual lies beside the program
        QString expectedPage; // empty: nothing opened
        bool expectedMinimize;
        int expectedMessage; // after the question; 0: none
    };
    using A = MessageBoxes::Answer;
    const QString pt = fileUrl(manualPt);
    const QString en = fileUrl(manualEn);
    // Language 1 gets manual.pt.html and 2, 3 and 4 all get manual.html. No opens nothing and
    // shows no second box; a failed open gives the browser message without stepping aside; a
    // manual not installed opens nothing and gives kNoManual.
    const Case cases[] = {
        {"tips, No", false, 2, A::No, true, true, {}, false, 0},
        {"about, No", true, 1, A::No, true, true, {}, false, 0},
        {"tips in Portuguese", false, 1, A::Yes, true, true, pt, true, 0},
        {"about in English", true, 2, A::Yes, true, true, en, true, 0},
        {"tips in Spanish", false, 3, A::Yes, true, true, en, true, 0},
        {"about in French", true, 4, A::Yes, true, true, en, true, 0},
        {"no browser", false, 2, A::Yes, false, true, en, false, MainWindowNames::kBrowserFailed},
        {"manual not installed", true, 1, A::Yes, true, false, {}, false, MainWindowNames::kNoManual},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values.Idioma = c.language;
        // An empty path stands for a manual that is not installed.
        values.manualPortuguese = c.installed ? manualPt : QString();
        values.manualInternational = c.installed ? manualEn : QString();
        boxes.shown.clear();
        boxes.answers = {c.answer};
        urls.opened.clear();
        urls.succeeds = c.opens;

        bool minimize = false;
        // The action reports through this callback whether the main window should step aside; it
        // is expected true only after a page really opened.
        const auto stepAside = [&minimize](bool aside) { minimize = aside; };
        // mnuCalc_Click is the about item and mnuAjuda_Click the tips item; both first ask a
        // Yes/No question with the information icon.
        c.about ? utilities.mnuCalc_Click(stepAside) : utilities.mnuAjuda_Click(stepAside);

        EXPECT_EQ(minimize, c.expectedMinimize);
        ASSERT_FALSE(boxes.shown.isEmpty());
        const QString question =
            messages.TextoRecurso(c.about ? MainWindowNames::kAbout : MainWindowNames::kTips);
        EXPECT_EQ(boxes.shown[0].text, question);
        EXPECT_EQ(boxes.shown[0].buttons, MessageBoxes::Buttons::YesNo);
        EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Information);
        // The title joins the program name with version 9.0 and the build's revision number; the
        // next check ties the same title to QVL_VERSION, so both must agree.
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral(" Quorvela  -  9.0.") + QString::number(QVL_REVISION));
        // The version the titles show is the one of the package, the metainfo and the manual pages.
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral(" Quorvela  -  " QVL_VERSION));
        EXPECT_EQ(urls.opened, c.expectedPage.isEmpty() ? QStringList() : QStringList{c.expectedPage});
        if (c.expectedMessage != 0) {
            ASSERT_EQ(boxes.shown.size(), 2);
            EXPECT_EQ(boxes.shown[1].text, messages.TextoRecurso(c.expectedMessage));
            EXPECT_EQ(boxes.shown[1].icon, MessageBoxes::Icon::Exclamation);
        } else {
            EXPECT_EQ(boxes.shown.size(), 1);
        }
    }
}

TEST_F(DeskUtilitiesTest, MailAndReviewPage_OpenTheirLinksOrSayWhatFailed)
{
    // The subject's space is written as %20, since links are compared in the opener's fully
    // encoded form.
    const QString mail =
        QStringLiteral("mailto:ajuda@quorvela.test?subject=Quorvela%209.0.") + QString::number(QVL_REVISION);
    const QString review = QStringLiteral("https://reviews.test/quorvela");
    struct Case {
        const char* name;
        bool review;
        bool opens;
        bool configured;         // the build was given the address
        QString expectedLink;    // empty: nothing opened
        QString expectedMessage; // empty: none
    };
    const Case cases[] = {
        {"mail", false, true, true, mail, {}},
        {"mail without a mail program", false, false, true, mail,
         QStringLiteral("Error while attempting to open e-mail program to send a message "
                        "to:\r\n\r\najuda@quorvela.test")},
        {"no support address in this build",
         false,
         true,
         false,
         {},
         QStringLiteral("This copy of Quorvela was built without a support e-mail address.")},
        {"review page", true, true, true, review, {}},
        {"review page without a browser", true, false, true, review,
         QStringLiteral("Error while attempting to open your browser")},
        {"no review page in this build",
         true,
         true,
         false,
         {},
         QStringLiteral("This copy of Quorvela was built without the address of a review page.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        urls.opened.clear();
        urls.succeeds = c.opens;
        // An unconfigured case clears both addresses, so nothing is opened and the box says the
        // build lacks the address.
        values.reviewPage = c.configured ? review : QString();
        values.supportAddress = c.configured ? QStringLiteral("ajuda@quorvela.test") : QString();

        bool minimize = false;
        const auto stepAside = [&minimize](bool aside) { minimize = aside; };
        c.review ? utilities.mnuOpiniao_Click(stepAside) : utilities.mnuEmail_Click(stepAside);

        // The main window steps aside only when a link was configured and opened; a failed open or
        // a missing address leaves it in place.
        EXPECT_EQ(minimize, c.opens && c.configured);
        EXPECT_EQ(urls.opened, c.expectedLink.isEmpty() ? QStringList() : QStringList{c.expectedLink});
        if (c.expectedMessage.isEmpty()) {
            EXPECT_TRUE(boxes.shown.isEmpty());
        } else {
            ASSERT_EQ(boxes.shown.size(), 1);
            EXPECT_EQ(boxes.shown[0].text, c.expectedMessage);
            // Every failure here uses the exclamation icon, while a missing desktop calculator
            // above uses the critical one.
            EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Exclamation);
        }
    }
}

} // namespace
