#include "documentwindows/documentwindow.h"

#include "controls/xpbutton.h"
#include "documents/documentsession.h"
#include "documentwindows/documentformwidget.h"
#include "documentwindows/printcontrols.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <utility>

namespace
{

// The surface, telling its window when it has shown the form's state.
class Surface : public DocumentFormWidget
{
public:
    Surface(FormTable table, DocumentWindowServices services, QWidget* parent)
        : DocumentFormWidget(std::move(table), services, parent)
    {
    }
    std::function<void()> afterSync;

protected:
    void syncOwnControls() override
    {
        if (afterSync)
            afterSync();
    }
};

} // namespace

DocumentWindow::DocumentWindow(FormTable table, DocumentWindowServices services, QWidget* owner)
    : QDialog(owner), m_services(services)
{
    auto* surface = new Surface(std::move(table), services, this);
    surface->afterSync = [this] {
        syncOwnControls();
        if (m_print)
            m_print->keepHidden();
    };
    m_surface = surface;
    setModal(true);
    // Kept above the others like the main window when the user asked for that.
    if (services.settings
            .GetSetting(QStringLiteral("Configura"), QStringLiteral("Visivel"), QStringLiteral("True"))
            .compare(QStringLiteral("False"), Qt::CaseInsensitive) != 0)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    connect(m_surface->cmdHelp(), &XPButton::Click, this, &DocumentWindow::cmdHelp_Click);
}

DocumentWindow::~DocumentWindow() = default;

void DocumentWindow::buildPrintControls(const PrinterList& printers)
{
    m_print = std::make_unique<PrintControls>(
        m_surface, this, session(), PrintControls::Services{m_services.settings, printers, m_services.boxes});
}

QComboBox* DocumentWindow::lstCopias() const
{
    return m_print->lstCopias();
}

QCheckBox* DocumentWindow::chkNegrito() const
{
    return m_print->chkNegrito();
}

XPButton* DocumentWindow::cmdConf() const
{
    return m_print->cmdConf();
}

XPButton* DocumentWindow::cmdImprimir() const
{
    return m_print->cmdImprimir();
}

void DocumentWindow::cmdConf_Click()
{
    m_print->cmdConf_Click();
}

QSize DocumentWindow::sizeTwips() const
{
    return size() * kTwipsPerPixel;
}

void DocumentWindow::resizeTwips(QSize twips)
{
    resize(std::max(1, twips.width() / kTwipsPerPixel), std::max(1, twips.height() / kTwipsPerPixel));
}

void DocumentWindow::cmdHelp_Click()
{
    session().cmdHelp_Click();
}

void DocumentWindow::unload(bool focusToOwner)
{
    if (m_unloaded || session().unloading())
        return;
    Form_Unload();
    if (!session().Form_Unload(sizeTwips()))
        return;
    m_unloaded = true;
    done(QDialog::Accepted);
    if (QWidget* owner = parentWidget(); owner && focusToOwner)
        owner->activateWindow();
}

bool DocumentWindow::enterKey(QObject*)
{
    focusNextChild();
    return false;
}

void DocumentWindow::reject()
{
    unload();
}

void DocumentWindow::closeEvent(QCloseEvent* event)
{
    unload();
    // While the unload asks its question the window stays; once it has run the window goes.
    if (m_unloaded)
        event->accept();
    else
        event->ignore();
}

void DocumentWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_watching) {
        m_watching = true;
        watchKeys(this);
    }
    Form_Activate();
}

void DocumentWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_surface->setGeometry(rect());
    Form_Resize();
    // The controls along the bottom have moved with the window's height.
    m_surface->orderTabs();
}

void DocumentWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || m_unloaded)
        return;
    if (isActiveWindow()) {
        Form_Activate();
        return;
    }
    // Where the focus went is known once it has settled.
    QTimer::singleShot(0, this, [window = QPointer<DocumentWindow>(this)] {
        if (window)
            window->Form_Deactivate();
    });
}

void DocumentWindow::Form_Deactivate()
{
    if (m_unloaded || !session().Form_Deactivate())
        return;
    const QWidget* active = QApplication::activeWindow();
    if (!active || !takesOver(active->windowHandle()))
        return;
    // The window that took over keeps the focus: the form's owner does not take it back.
    unload(false);
}

// A form closes when another window of the program takes over, not when the user only turns to
// another program: what was typed into it would be lost for a glance elsewhere.
bool DocumentWindow::takesOver(const QWindow* window) const
{
    if (!window || !window->isVisible())
        return false;
    // A list's drop-down or a tip is part of the control that opened it.
    if (window->type() == Qt::Popup || window->type() == Qt::ToolTip || QApplication::activePopupWidget())
        return false;
    // The form itself, or a box or dialog it opened over itself.
    const QWindow* form = windowHandle();
    if (window == form || (form && form->isAncestorOf(window, QWindow::IncludeTransients)))
        return false;
    return !blocks(window);
}

// While a modal form is up the windows it blocks take no input, even when the desktop hands one
// of them the focus (a click on the window under the form): they take nothing over.
bool DocumentWindow::blocks(const QWindow* window) const
{
    if (windowModality() == Qt::NonModal)
        return false;
    for (const QWidget* under = parentWidget(); under; under = under->parentWidget()) {
        if (under->window()->windowHandle() == window)
            return true;
    }
    if (windowModality() == Qt::WindowModal)
        return false;
    // Over the whole program, only a window that went modal above the form is free of it.
    const QWindow* top = QGuiApplication::modalWindow();
    return !top || top == windowHandle() ||
           (top != window && !top->isAncestorOf(window, QWindow::IncludeTransients));
}

void DocumentWindow::watchKeys(QWidget* widget)
{
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool DocumentWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A key a control leaves alone travels on to its parents, which are watched too: the form
    // sees it once, at the control that has the focus.
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    QWidget* focus = QApplication::focusWidget();
    if (!isKey || watched != (focus ? static_cast<QObject*>(focus) : static_cast<QObject*>(this)))
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && !m_unloaded) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && !key->isAutoRepeat())
            m_helpKeyDown = true;
        int ascii = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            ascii = DocumentSession::kEnter;
        else if (key->key() == Qt::Key_Escape)
            ascii = DocumentSession::kEscape;
        switch (DocumentSession::Form_KeyPress(ascii)) {
        case DocumentSession::KeyAction::NextControl:
            if (enterKey(watched))
                return true;
            break;
        case DocumentSession::KeyAction::Unload:
            unload();
            return true;
        case DocumentSession::KeyAction::None:
            break;
        }
    } else if (event->type() == QEvent::KeyRelease && !m_unloaded) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only an F1 pressed here: the release of one pressed in another window or box, before
        // the focus came here, was that window's.
        if (key->key() == Qt::Key_F1 && !key->isAutoRepeat() && std::exchange(m_helpKeyDown, false) &&
            DocumentSession::showsHelp(DocumentSession::kF1)) {
            cmdHelp_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
