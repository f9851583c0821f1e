#pragma once

#include <QString>
#include <QStringList>

struct AppValues;
class Clipboard;
class MessageBoxes;
class MessageTable;
class ProgramLauncher;
class UrlOpener;

// The main window's menu items that reach outside the calculator: another main window, the
// desktop's calculator, and help: the tips, the about message, the web site, a mail to support
// and the review page. Each answers whether the window should now step aside (minimize): it
// does when a browser or mail program has opened.
class DeskUtilities
{
public:
    struct Services {
        const AppValues& values;
        const MessageTable& messages;
        MessageBoxes& boxes;
        Clipboard& clipboard;
        ProgramLauncher& launcher;
        UrlOpener& urls;
    };

    // The product's web site in Portuguese and for every other language, its review page on a
    // download site, and the support address.
    static const QString kSitePortuguese;
    static const QString kSiteInternational;
    static const QString kReviewPage;
    static const QString kSupportAddress;

    // The desktops' calculators in the order they are looked for; the first one installed starts.
    static const QStringList& desktopCalculators();

    // "9.0." and the program's revision, shown in titles and in the mail's subject.
    static QString versionText();
    // The mail to support, with the product and version as its subject.
    static QString supportMailLink();

    explicit DeskUtilities(const Services& services) : m_services(services) {}

    // Starts this program again as a second main window ("outra"), in time mode ("outratempo")
    // when the calculator is in it, and clears the clipboard; a second window does nothing.
    void mnuOutra_Click(bool timeMode);
    // Starts the desktop's calculator, or says that none is installed.
    void mnuWindows_Click();
    bool mnuAjuda_Click();
    bool mnuCalc_Click();
    bool mnuEmail_Click();
    bool mnuOpiniao_Click();

private:
    bool offerSite(int message); // aka mnuAjuda_Click, mnuCalc_Click
    bool open(const QString& target);

    Services m_services;
};
