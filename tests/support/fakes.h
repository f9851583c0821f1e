#pragma once

#include "platform/appendfile.h"
#include "platform/appvalues.h"
#include "platform/beeper.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/colorpicker.h"
#include "platform/desktoplockdown.h"
#include "platform/filepicker.h"
#include "platform/hotkey.h"
#include "platform/keyboardleds.h"
#include "platform/messageboxes.h"
#include "platform/notificationarea.h"
#include "platform/portwriter.h"
#include "platform/powermanager.h"
#include "platform/printdocument.h"
#include "platform/printerlist.h"
#include "platform/printtarget.h"
#include "platform/uilanguage.h"
#include "platform/urlopener.h"
#include "support/printers.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUrl>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The backup file as the calculator sees it: records what is appended, or fails with a reason.
class FakeAppendFile : public AppendFile
{
public:
    QString path() const override { return QStringLiteral("/home/ana/.local/share/Quorvela/calcula.txt"); }

    Result append(const QByteArray& bytes) override
    {
        ++calls;
        if (!failure.isEmpty())
            return {false, 0, failure};
        contents += bytes;
        return {true, sizeBefore + contents.size(), {}};
    }

    QByteArray contents;
    qint64 sizeBefore = 0; // what the file held before the test wrote to it
    QString failure;       // when set, every write fails with this reason
    int calls = 0;
};

// Stand-ins for the clipboard and the clock that tests set and read directly.
// The clipboard signals a change as the desktop's does, for this program's writes too;
// copyFromOtherProgram() plays a copy made elsewhere.
class FakeClipboard : public Clipboard
{
public:
    QString text() const override { return m_text; }
    void setText(const QString& text) override
    {
        m_text = text;
        m_formats = QStringList{QStringLiteral("text/plain")};
        m_ours = true;
        emit changed();
    }
    void clear() override
    {
        m_text.clear();
        m_formats.clear();
        m_ours = false;
        emit changed();
    }
    bool ownedByUs() const override { return m_ours; }
    QStringList formats() const override { return m_formats; }

    void copyFromOtherProgram(const QString& text, const QStringList& extraFormats = {})
    {
        m_text = text;
        m_formats = QStringList{QStringLiteral("text/plain")} + extraFormats;
        m_ours = false;
        emit changed();
    }

private:
    QString m_text;
    QStringList m_formats;
    bool m_ours = false;
};

class FakeClock : public Clock
{
public:
    FakeClock(QDate today, QTime now) : date(today), time(now) {}

    QDate today() const override { return date; }
    QTime now() const override { return time; }

    QDate date;
    QTime time;
};

// Records every box, input boxes included (with OkCancel and no icon), and answers from a
// script: the scripted answers first, then `answer`; the scripted inputs first, then `input`.
class FakeMessageBoxes : public MessageBoxes
{
public:
    struct Shown {
        QString text;
        Buttons buttons;
        Icon icon;
        QString title;
        QString defaultText; // what an input box offered
    };

    Answer show(const QString& text, Buttons buttons, Icon icon, const QString& title = {}) override
    {
        shown.append({text, buttons, icon, title, {}});
        if (whileShown)
            whileShown();
        return answers.isEmpty() ? answer : answers.takeFirst();
    }
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText = {}) override
    {
        shown.append({prompt, Buttons::OkCancel, Icon::None, title, defaultText});
        return inputs.isEmpty() ? input : inputs.takeFirst();
    }

    // The texts of the boxes shown so far, in order.
    QStringList texts() const
    {
        QStringList all;
        for (const Shown& s : shown)
            all.append(s.text);
        return all;
    }

    // What happens elsewhere while the box waits for the user (a signal, a timer).
    std::function<void()> whileShown;
    QList<Shown> shown;
    QList<Answer> answers;
    Answer answer = Answer::Ok;
    QStringList inputs;
    QString input;
};

// NumLock as a test sets it; counts reads and switches. When told the start-up values, it notes
// the NumLock mark as it stood while switching (the key handler sees the mark then).
class FakeKeyboardLeds : public KeyboardLeds
{
public:
    FakeKeyboardLeds() = default;
    explicit FakeKeyboardLeds(const AppValues& values) : m_values(&values) {}

    std::optional<bool> numLockOn() override
    {
        ++reads;
        return state;
    }
    bool switchNumLockOn() override
    {
        ++switches;
        if (m_values)
            markWhileSwitching = m_values->NumLockLigado;
        if (switchWorks)
            state = true;
        return switchWorks;
    }
    bool switchSendsKeyPress() const override { return sendsKeyPress; }

    std::optional<bool> state = false;
    bool switchWorks = true;
    bool sendsKeyPress = false;
    int reads = 0;
    int switches = 0;
    std::optional<bool> markWhileSwitching;

private:
    const AppValues* m_values = nullptr;
};

// Ctrl+Shift+C that a test presses by calling `callback`.
class FakeHotKey : public HotKey
{
public:
    bool grab(std::function<void()> activated) override
    {
        callback = std::move(activated);
        ++grabs;
        return true;
    }
    void release() override { callback = nullptr; }

    std::function<void()> callback;
    int grabs = 0;
};

// Counts the desktop's beeps.
// A desktop's per-user locks held in memory; without `present` the desktop has none.
class FakeDesktopLockdown : public DesktopLockdown
{
public:
    bool available() override
    {
        ++asked;
        return present;
    }
    bool hasKey(const QString&) override { return present; }
    std::optional<bool> userValue(const QString& key) override { return values.value(key); }
    std::optional<QString> setUserValue(const QString& key, std::optional<bool> value) override
    {
        if (!present)
            return QStringLiteral("no locks here");
        values[key] = value;
        return std::nullopt;
    }
    bool present = false;
    int asked = 0;
    QHash<QString, std::optional<bool>> values;
};

class FakeBeeper : public Beeper
{
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

// Records the addresses handed to the desktop.
class FakeUrlOpener : public UrlOpener
{
public:
    void openUrl(const QUrl& url, Done done) override
    {
        opened << url;
        if (answersLater)
            waiting << std::move(done);
        else
            tell(std::move(done), succeeds);
    }
    // Answers the oldest address still waiting, as a desktop opener that ends later.
    void answer(bool opens) { tell(waiting.takeFirst(), opens); }
    // The oldest address answered as opened fails after all, as an opener that was still running
    // when it was taken as opened and then ends in failure.
    void failAfterAll() { takenAsOpened.takeFirst()(false); }

    QList<QUrl> opened;
    bool succeeds = true;
    bool answersLater = false; // the desktop answers when the test calls answer()
    QList<Done> waiting;
    QList<Done> takenAsOpened; // answered as opened; failAfterAll() can still take that back

private:
    void tell(Done done, bool opens)
    {
        done(opens);
        if (opens)
            takenAsOpened << std::move(done);
    }
};

// Records each language the toolkit's texts were asked to follow.
class FakeUiLanguage : public UiLanguage
{
public:
    void useLanguage(int idioma) override { used.push_back(idioma); }
    std::vector<int> used;
};

// Keeps the last request and answers `answer` (nullopt: the user cancelled).
class FakeFilePicker : public FilePicker
{
public:
    std::optional<QStringList> pickFiles(const FileDialogRequest& r) override
    {
        ++calls;
        request = r;
        return answer;
    }
    std::optional<QStringList> answer;
    FileDialogRequest request;
    int calls = 0;
};

// Keeps what the dialog was shown, can play the user editing one custom box, answers `answer`.
class FakeColorPicker : public ColorPicker
{
public:
    std::optional<QColor> pickColor(const QColor& initial, CustomColors& customColors, QWidget*) override
    {
        shownInitial = initial;
        shownBoxes = customColors;
        if (editBox)
            customColors[std::size_t(editBox->first)] = editBox->second;
        return answer;
    }
    std::optional<QColor> answer;
    std::optional<std::pair<int, QColor>> editBox;
    QColor shownInitial;
    CustomColors shownBoxes;
};

// Keeps every document printed and the printer it went to; answers `result`.
class FakePrintTarget : public PrintTarget
{
public:
    Result print(const PrintDocument& document, const QString& printerName = {}) override
    {
        documents.push_back(document);
        printers.append(printerName);
        if (whilePrinting)
            whilePrinting();
        return result;
    }
    // The lines and point size of the flowing text of the last document.
    QStringList lastLines() const
    {
        const auto* flow =
            documents.empty() ? nullptr : std::get_if<PrintDocument::Flow>(&documents.back().parts().at(0));
        return flow ? flow->lines : QStringList();
    }
    int lastPointSize() const
    {
        const auto* flow =
            documents.empty() ? nullptr : std::get_if<PrintDocument::Flow>(&documents.back().parts().at(0));
        return flow ? flow->font.pointSize() : 0;
    }

    std::vector<PrintDocument> documents;
    QStringList printers;
    Result result{true, {}};
    std::function<void()> whilePrinting;
};

// The installed printers a test sets.
class FakePrinterList : public PrinterList
{
public:
    std::vector<Printer> printers() const override { return installed; }
    std::vector<Printer> installed;
};

// A printer port that keeps what it is sent; `openError` makes every opening fail. Given a real
// `device` (a pseudo-terminal that nobody reads), it passes everything on to it as well, and runs
// `whileStalled` each time the device keeps a write waiting, before the caller's own work in
// that wait: a test ends the print's window or run just when the printer takes nothing.
class FakePortWriter : public PortWriter
{
public:
    QString devicePath(const QString& port) const override
    {
        return device ? device->devicePath(port) : QStringLiteral("/dev/fake-") + port;
    }
    std::optional<QString> open(const QString& port) override
    {
        if (openError)
            return openError;
        opened.append(port);
        return device ? device->open(port) : std::nullopt;
    }
    Result write(const QByteArray& bytes, const std::function<bool()>& whileWaiting) override
    {
        sent += bytes;
        ++writes;
        if (whileWriting)
            whileWriting(writes);
        if (!device)
            return {};
        lastResult = device->write(bytes, [this, &whileWaiting] {
            ++waits;
            if (whileStalled)
                whileStalled();
            return !whileWaiting || whileWaiting();
        });
        return lastResult;
    }
    void close() override
    {
        ++closes;
        if (device)
            device->close();
    }

    // What happens elsewhere while the printer takes a line (the user, a second start); told
    // how many lines were written so far.
    std::function<void(int)> whileWriting;
    int writes = 0;
    std::optional<QString> openError;
    QStringList opened;
    QByteArray sent;
    int closes = 0;
    PortWriter* device = nullptr;
    std::function<void()> whileStalled;
    int waits = 0;
    Result lastResult; // the device's answer to the last write
};

// A write's outcome as words, its reason beside a failure.
inline void PrintTo(const PortWriter::Result& result, std::ostream* out)
{
    static const char* const outcomes[] = {"written", "cancelled", "failed"};
    *out << outcomes[int(result.outcome)];
    if (!result.error.isEmpty())
        *out << ": " << result.error.toStdString();
}

// Says whether the desktop has a notification area; none, as on the offscreen platform, unless
// a test says so.
class FakeNotificationArea : public NotificationArea
{
public:
    bool available() const override { return present; }
    bool present = false;
};

// Counts the power-offs asked for and answers `answer`; onCall runs at each, so a test can note
// the order of things. The real power manager is never reached from a test.
class FakePowerManager : public PowerManager
{
public:
    Result powerOff() override
    {
        ++calls;
        if (onCall)
            onCall();
        return answer;
    }
    int calls = 0;
    Result answer;
    std::function<void()> onCall;
};
