#include "mainwindow/deskutilities.h"

#include "mainwindow/mainwindownames.h"
#include "platform/appvalues.h"
#include "platform/messagetable.h"
#include "platform/urlopener.h"
#include "support/fakeprogramlauncher.h"
#include "support/fakes.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace
{

class RecordingUrlOpener : public UrlOpener
{
public:
    bool openUrl(const QUrl& url) override
    {
        opened << url.toString(QUrl::FullyEncoded);
        return succeeds;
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
    DeskUtilities utilities{{values, messages, boxes, clipboard, launcher, urls}};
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

TEST_F(DeskUtilitiesTest, TipsAndAbout_OpenTheSiteOfTheLanguageOnlyOnYesAndStepAsideOnlyWhenItOpened)
{
    struct Case {
        const char* name;
        bool about;
        quint8 language;
        MessageBoxes::Answer answer;
        bool opens;
        QString expectedSite; // empty: nothing opened
        bool expectedMinimize;
    };
    using A = MessageBoxes::Answer;
    const Case cases[] = {
        {"tips, No", false, 2, A::No, true, {}, false},
        {"about, No", true, 1, A::No, true, {}, false},
        {"tips in Portuguese", false, 1, A::Yes, true, DeskUtilities::kSitePortuguese, true},
        {"about in English", true, 2, A::Yes, true, DeskUtilities::kSiteInternational, true},
        {"tips in Spanish", false, 3, A::Yes, true, DeskUtilities::kSiteInternational, true},
        {"about in French", true, 4, A::Yes, true, DeskUtilities::kSiteInternational, true},
        {"no browser", false, 2, A::Yes, false, DeskUtilities::kSiteInternational, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values.Idioma = c.language;
        boxes.shown.clear();
        boxes.answers = {c.answer};
        urls.opened.clear();
        urls.succeeds = c.opens;

        const bool minimize = c.about ? utilities.mnuCalc_Click() : utilities.mnuAjuda_Click();

        EXPECT_EQ(minimize, c.expectedMinimize);
        ASSERT_FALSE(boxes.shown.isEmpty());
        const QString question =
            messages.TextoRecurso(c.about ? MainWindowNames::kAbout : MainWindowNames::kTips);
        EXPECT_EQ(boxes.shown[0].text, question);
        EXPECT_EQ(boxes.shown[0].buttons, MessageBoxes::Buttons::YesNo);
        EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Information);
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral(" Quorvela  -  9.0.") + QString::number(QVL_REVISION));
        EXPECT_EQ(urls.opened, c.expectedSite.isEmpty() ? QStringList() : QStringList{c.expectedSite});
        if (c.answer == A::Yes && !c.opens) {
            ASSERT_EQ(boxes.shown.size(), 2);
            EXPECT_EQ(boxes.shown[1].text, messages.TextoRecurso(MainWindowNames::kBrowserFailed));
            EXPECT_EQ(boxes.shown[1].icon, MessageBoxes::Icon::Exclamation);
        } else {
            EXPECT_EQ(boxes.shown.size(), 1);
        }
    }
}

TEST_F(DeskUtilitiesTest, MailAndReviewPage_OpenTheirLinksOrSayWhatFailed)
{
    const QString mail = QStringLiteral("mailto:support@quorvela.example?subject=Quorvela%209.0.") +
                         QString::number(QVL_REVISION);
    struct Case {
        const char* name;
        bool review;
        bool opens;
        QString expectedLink;
        QString expectedMessage; // empty: none
    };
    const Case cases[] = {
        {"mail", false, true, mail, {}},
        {"mail without a mail program", false, false, mail,
         QStringLiteral("Error while attempting to open e-mail program to send a message "
                        "to:\r\n\r\nsupport@quorvela.example")},
        {"review page", true, true, DeskUtilities::kReviewPage, {}},
        {"review page without a browser", true, false, DeskUtilities::kReviewPage,
         QStringLiteral("Error while attempting to open your browser")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        urls.opened.clear();
        urls.succeeds = c.opens;

        const bool minimize = c.review ? utilities.mnuOpiniao_Click() : utilities.mnuEmail_Click();

        EXPECT_EQ(minimize, c.opens);
        EXPECT_EQ(urls.opened, QStringList{c.expectedLink});
        if (c.expectedMessage.isEmpty()) {
            EXPECT_TRUE(boxes.shown.isEmpty());
        } else {
            ASSERT_EQ(boxes.shown.size(), 1);
            EXPECT_EQ(boxes.shown[0].text, c.expectedMessage);
            EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Exclamation);
        }
    }
}

} // namespace
