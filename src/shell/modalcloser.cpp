#include "shell/modalcloser.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

ModalCloser::ModalCloser(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
    closeAll();
}

ModalCloser::~ModalCloser()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void ModalCloser::closeAll()
{
    // A menu closes at once; one that a closing menu opens is closed in its turn, within bounds.
    for (int round = 0; round < 64; ++round) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            popup->hide();
    }
    // Each dialog's own event loop ends when it is next back in it: boxes over boxes all return,
    // the innermost first, as the stack unwinds.
    QList<QPointer<QWidget>> modal;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isModal())
            modal.append(window);
    }
    for (const QPointer<QWidget>& window : modal) {
        if (window && !m_closing.contains(window))
            closeAsByTitleBar(window);
    }
}

// The window's own close-down runs, as when the user closes it; a question it asks is closed
// while it waits, and the close-down goes on with that answer. A window that still refuses to
// close (a box with Yes and No has nothing for its title bar) is ended all the same.
void ModalCloser::closeAsByTitleBar(QWidget* window)
{
    const QPointer<QWidget> closing(window);
    m_closing.append(closing);
    window->close();
    m_closing.removeOne(closing);
    if (!closing || !closing->isVisible())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(closing.data()))
        dialog->done(QDialog::Rejected);
    else
        closing->hide();
}

// A box is shown before its event loop runs, and a dialog closed before that would leave its
// loop running with nothing to end it: the closing waits until the loop takes its events.
bool ModalCloser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && (widget->isModal() || widget->windowType() == Qt::Popup))
            QTimer::singleShot(0, this, &ModalCloser::closeAll);
    }
    return false;
}
