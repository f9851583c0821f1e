#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimer>

#include <functional>
#include <optional>

class CalculatorModel;
class Clipboard;
class Clock;
class MessageBoxes;
class MessageTable;

// Adds the numbers the user copies in other programs to the running calculation (see
// ClipboardReading for how a copied text is read). It follows the clipboard's change signal
// while it runs (the main window starts it when it is activated) and the option is on.
//
// Nothing is added twice: while a box is open (its own message, or the question whether to clear
// a full tape) a change waits until the box has closed; what this program put on the clipboard
// itself is never read; and a clipboard manager that puts back the text the monitor has just
// emptied from the clipboard does not make it count again. Content a password manager marks as
// secret is never read at all.
class ClipboardMonitor : public QObject
{
    Q_OBJECT
public:
    // "Invalid selection!": a second column that holds no number.
    static constexpr int kInvalidSelectionGroup = 20;
    // How long after the monitor emptied the clipboard the same text coming back counts as a
    // clipboard manager's refill rather than a new copy.
    static constexpr int kRefillWindowMs = 2000;
    // How soon a change that came while a box was open is looked at again.
    static constexpr int kBusyRetryMs = 250;

    ClipboardMonitor(CalculatorModel& model, Clipboard& clipboard, MessageBoxes& boxes,
                     const MessageTable& messages, Clock& clock, QObject* parent = nullptr);

    // The option: the check mark of the monitor's menu item.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

    // The option switched by the user: the clipboard is emptied, so that what it holds now is not
    // taken for a new copy.
    void mnuMonit_Click(bool on);

    // Starts following the clipboard, with one look at it now; stop() ends that.
    void start();
    void stop() { m_running = false; }
    bool running() const { return m_running; }

    // The tape box's selected text (with CR LF), when something is selected.
    void setTapeSelection(std::function<std::optional<QString>()> selection)
    {
        m_tapeSelection = std::move(selection);
    }
    // True while a modal box or dialog of the program is open.
    void setBusyTest(std::function<bool()> busy) { m_busy = std::move(busy); }

    // One look at the clipboard: what each change of it runs.
    void check();

Q_SIGNALS:
    // The user copied from the tape itself: the focus goes back to the entry box.
    void entryFocusRequested();

private:
    void runOnce();
    void emptyClipboard(const QStringList& texts);
    bool busy() const { return m_busy && m_busy(); }

    CalculatorModel& m_model;
    Clipboard& m_clipboard;
    MessageBoxes& m_boxes;
    const MessageTable& m_messages;
    Clock& m_clock;
    std::function<std::optional<QString>()> m_tapeSelection;
    std::function<bool()> m_busy;
    QTimer m_retry;

    bool m_enabled = true;
    bool m_running = false;
    bool m_inRun = false;
    bool m_pending = false;
    // The texts the monitor emptied from the clipboard last, and when.
    QStringList m_emptied;
    QTime m_emptiedAt;
};
