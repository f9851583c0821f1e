/*
 * Runs one look at the clipboard for each change. check guards against re-entry and against open
 * boxes. runOnce gives the copied text to ClipboardReading, types each entry it returns into the
 * model, and then finishes the way the reading says: empty the clipboard, warn, or total with "=".
 * emptyClipboard records what it removed and when, so that text coming back soon after is ignored.
 * m_pending and the single-shot m_retry carry forward a change that arrived during a run or while
 * a box was open.
 */
#include "core/clipboardmonitor.h"

#include "core/calculatormodel.h"
#include "core/clipboardreading.h"
#include "core/keycharacters.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"

ClipboardMonitor::ClipboardMonitor(CalculatorModel& model, Clipboard& clipboard, MessageBoxes& boxes,
                                   const MessageTable& messages, Clock& clock, QObject* parent)
    : QObject(parent), m_model(model), m_clipboard(clipboard), m_boxes(boxes), m_messages(messages),
      m_clock(clock)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(kBusyRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &ClipboardMonitor::check);
    connect(&m_clipboard, &Clipboard::changed, this, &ClipboardMonitor::check);
}

void ClipboardMonitor::mnuMonit_Click(bool on)
{
    const QString held = m_clipboard.text();
    // The text held now is recorded as emptied, so a clipboard manager that puts it back within
    // kRefillWindowMs is not added as a new copy.
    emptyClipboard({held});
    m_enabled = on;
}

void ClipboardMonitor::start()
{
    m_running = true;
    check();
}

void ClipboardMonitor::check()
{
    if (!m_running || !m_enabled)
        return;
    // A change that arrives during a run only sets m_pending; the loop below runs again for it.
    // The timer is started only when a box is open and no run is active.
    if (m_inRun || busy()) {
        // Looked at once the run or the box is over.
        m_pending = true;
        if (!m_inRun)
            m_retry.start();
        return;
    }
    m_inRun = true;
    do {
        m_pending = false;
        runOnce();
    } while (m_pending && m_running && m_enabled && !busy());
    m_inRun = false;
    // The loop stopped while a change was still waiting, either because a box opened or the
    // monitor was stopped or disabled, so the retry timer looks again later.
    if (m_pending)
        m_retry.start();
}

void ClipboardMonitor::runOnce()
{
    // What the program put there itself (a total, the amount in words) is never added.
    if (m_clipboard.ownedByUs())
        return;
    if (m_clipboard.formats().contains(QLatin1String(Clipboard::kPasswordManagerHint)))
        return;

    m_model.setListaClipboard(QString());
    const QString copied = m_clipboard.text();
    // The record is dropped at the first non-empty text, so it excuses one refill only. A negative
    // difference, as when the clock passes midnight, does not count as a refill.
    if (!m_emptied.isEmpty() && !copied.isEmpty()) {
        const int since = m_emptiedAt.msecsTo(m_clock.now());
        const bool refill = m_emptied.contains(copied) && since >= 0 && since < kRefillWindowMs;
        m_emptied.clear();
        if (refill)
            return;
    }

    ClipboardContext context;
    context.lastSeen = m_model.ultimoClipboard();
    context.numberFormat = m_model.formatoNumero();
    context.timeMode = m_model.timeMode();
    context.tapeEditMode = m_model.tapeEditMode();
    if (m_tapeSelection)
        context.tapeSelection = m_tapeSelection();
    const ClipboardReading reading = ClipboardReading::read(copied, context, m_model.numbers());

    if (reading.rewrittenText) {
        m_clipboard.clear();
        m_clipboard.setText(*reading.rewrittenText);
    }
    const QString shown = reading.rewrittenText.value_or(copied);

    if (reading.end == ClipboardReading::End::CopiedFromTape) {
        m_model.setUltimoClipboard(*reading.lastSeen);
        emit entryFocusRequested();
        return;
    }

    for (const QString& entry : reading.entries) {
        // Each entry is typed as a user would type it: the 22-character width is set, the whole
        // entry is selected so it gets replaced, Enter or "+" applies it, and the key is shown
        // released again.
        m_model.setEntryMaxLength(ClipboardReading::kEntryWidth);
        m_model.setEntryText(entry);
        m_model.SelecionarEntrada();
        m_model.Form_KeyPress(m_model.enterAdds() ? KeyCharacters::kEnter : KeyCharacters::kPlus);
        m_model.setKeyValue(QStringLiteral("chkMais"), false);
    }
    if (reading.lastSeen)
        m_model.setUltimoClipboard(*reading.lastSeen);

    switch (reading.end) {
    case ClipboardReading::End::ClearClipboard:
        // Both the copied text and the rewritten one are recorded, because a clipboard manager may
        // restore either of them.
        emptyClipboard({copied, shown});
        break;
    case ClipboardReading::End::InvalidSelection:
        m_boxes.show(m_messages.TextoRecurso(kInvalidSelectionGroup), MessageBoxes::Buttons::Ok,
                     MessageBoxes::Icon::Exclamation);
        emptyClipboard({copied, shown});
        break;
    case ClipboardReading::End::Total: {
        // The clipboard's current text becomes the last one seen, so this same copy is not added
        // again.
        m_model.setUltimoClipboard(m_clipboard.text());
        m_model.setListaClipboard(reading.products);
        m_model.Form_KeyPress(KeyCharacters::kEquals);
        m_model.setKeyValue(QStringLiteral("chkIgual"), false);
        break;
    }
    case ClipboardReading::End::Nothing:
    case ClipboardReading::End::CopiedFromTape:
        break;
    }
}

void ClipboardMonitor::emptyClipboard(const QStringList& texts)
{
    m_clipboard.clear();
    // A clipboard manager puts back what was emptied (or what was copied before a time was
    // rewritten); that is no new copy.
    m_emptied = texts;
    m_emptiedAt = m_clock.now();
}
