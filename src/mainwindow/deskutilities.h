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
// desktop's calculator, and help: the tips, the about message, the manual installed with the
// program (where the site used to be, so that help works offline), a mail to support and the
// review page. Each answers whether the window should now step aside (minimize): it does when a
// browser or mail program has opened. The addresses are the start-up values'.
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

    // The desktops' calculators in the order they are looked for; the first one installed starts.
    static const QStringList& desktopCalculators();

    // "9.0." and the program's revision, shown in titles and in the mail's subject.
    static QString versionText();
    // The mail to the support address, with the product and version as its subject.
    static QString supportMailLink(const QString& address);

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
    // Shows the message with the exclamation icon; the window stays (false).
    bool tell(int message);

    Services m_services;
};
