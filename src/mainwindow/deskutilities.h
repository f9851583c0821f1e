#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct AppValues;
class Clipboard;
class MessageBoxes;
class MessageTable;
class ProgramLauncher;
class UrlOpener;

// The main window's menu items that reach outside the calculator: another main window, the
// desktop's calculator, and help: the tips, the about message, the manual installed with the
// program (where the site used to be, so that help works offline), a mail to support and the
// review page. The window steps aside (minimizes) once a browser or mail program has opened,
// which the desktop may tell a moment after the item returns; when nothing opened, the item says
// so instead and the window stays. When what was taken as opened fails after all, the window comes
// back and says so. The addresses are the start-up values'.
class DeskUtilities
{
public:
    // Minimizes the window (aside) or brings it back and to the front (not aside).
    using StepAside = std::function<void(bool aside)>;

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
    void mnuAjuda_Click(const StepAside& stepAside);
    void mnuCalc_Click(const StepAside& stepAside);
    void mnuEmail_Click(const StepAside& stepAside);
    void mnuOpiniao_Click(const StepAside& stepAside);

private:
    void offerSite(int message, const StepAside& stepAside); // aka mnuAjuda_Click, mnuCalc_Click
    // Opens target, then steps aside when it opened, or shows the message (with address as its
    // argument) when it did not, coming back first when it had stepped aside.
    void open(const QString& target, const StepAside& stepAside, int failedMessage,
              const QString& address = {});
    // Shows the message with the exclamation icon; the window stays.
    static void tell(const Services& services, int message, const QString& argument = {});

    Services m_services;
};
