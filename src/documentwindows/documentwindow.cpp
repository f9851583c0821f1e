#include "documentwindows/documentwindow.h"

#include "controls/xpbutton.h"
#include "documents/documentsession.h"
#include "documentwindows/documentformwidget.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <functional>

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
    surface->afterSync = [this] { syncOwnControls(); };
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

bool DocumentWindow::ownWindowActive() const
{
    if (QApplication::activePopupWidget())
        return true;
    // The form is modal: a modal box above it is one it opened.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this)
        return true;
    for (const QWidget* w = QApplication::activeWindow(); w; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

void DocumentWindow::Form_Deactivate()
{
    // A form closes when another window of the program takes over, not when the user only
    // turns to another program: what was typed into it would be lost for a glance elsewhere.
    if (!QApplication::activeWindow())
        return;
    if (m_unloaded || isActiveWindow() || ownWindowActive() || !session().Form_Deactivate())
        return;
    unload();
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
        if (key->key() == Qt::Key_F1 && !key->isAutoRepeat() &&
            DocumentSession::showsHelp(DocumentSession::kF1)) {
            cmdHelp_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
