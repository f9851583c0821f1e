#include "adapters/x11hotkey.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#ifdef QVL_HAVE_X11
#include <X11/Xlib.h>
#include <X11/keysym.h>
#endif

struct X11HotKey::Connection {
#ifdef QVL_HAVE_X11
    Display* display = nullptr;
    int keycode = 0;
    QSocketNotifier* notifier = nullptr;
    // Opened by prepare() for the next grab; it holds no grab yet.
    Display* spare = nullptr;
    int spareKeycode = 0;
#endif
};

#ifdef QVL_HAVE_X11
namespace
{

// The grab is per exact modifier state: take it with and without NumLock and CapsLock on, or
// the key would stop working whenever one of those is lit.
const unsigned int kLockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

int (*g_previousHandler)(Display*, XErrorEvent*) = nullptr;
bool g_grabRefused = false;

int noteRefusal(Display*, XErrorEvent* error)
{
    if (error->error_code == BadAccess)
        g_grabRefused = true;
    return 0;
}

} // namespace
#endif

X11HotKey::X11HotKey(QObject* parent) : QObject(parent), m_x(std::make_unique<Connection>())
{
}

X11HotKey::~X11HotKey()
{
    release();
#ifdef QVL_HAVE_X11
    if (m_x->spare)
        XCloseDisplay(m_x->spare);
#endif
}

// Opening a connection to the X server and reading its keyboard map are most of a grab's time.
void X11HotKey::prepare()
{
#ifdef QVL_HAVE_X11
    if (m_x->display || m_x->spare || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    m_x->spare = display;
    m_x->spareKeycode = XKeysymToKeycode(display, XK_c);
#endif
}

bool X11HotKey::grab(std::function<void()> activated)
{
#ifdef QVL_HAVE_X11
    release();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    const bool prepared = m_x->spare != nullptr;
    Display* display = prepared ? m_x->spare : XOpenDisplay(nullptr);
    if (!display)
        return false;
    const int keycode = prepared ? m_x->spareKeycode : XKeysymToKeycode(display, XK_c);
    m_x->spare = nullptr;
    if (keycode == 0) {
        XCloseDisplay(display);
        return false;
    }
    const Window root = DefaultRootWindow(display);
    // Nothing may be left queued when the error handler goes in. A prepared connection has sent
    // nothing since its keyboard map came back.
    if (!prepared)
        XSync(display, False);
    g_grabRefused = false;
    g_previousHandler = XSetErrorHandler(noteRefusal);
    for (unsigned int lock : kLockVariants)
        XGrabKey(display, keycode, ControlMask | ShiftMask | lock, root, True, GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    XSetErrorHandler(g_previousHandler);
    if (g_grabRefused) {
        // Another program holds Ctrl+Shift+C: leave it to that program.
        for (unsigned int lock : kLockVariants)
            XUngrabKey(display, keycode, ControlMask | ShiftMask | lock, root);
        XCloseDisplay(display);
        return false;
    }
    m_x->display = display;
    m_x->keycode = keycode;
    m_x->notifier = new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read, this);
    connect(m_x->notifier, &QSocketNotifier::activated, this, &X11HotKey::readEvents);
    m_activated = std::move(activated);
    return true;
#else
    Q_UNUSED(activated);
    return false;
#endif
}

void X11HotKey::readEvents()
{
#ifdef QVL_HAVE_X11
    if (!m_x->display)
        return;
    bool pressed = false;
    while (XPending(m_x->display) > 0) {
        XEvent event;
        XNextEvent(m_x->display, &event);
        if (event.type == KeyPress && static_cast<int>(event.xkey.keycode) == m_x->keycode)
            pressed = true;
    }
    if (pressed && m_activated)
        m_activated();
#endif
}

void X11HotKey::release()
{
#ifdef QVL_HAVE_X11
    if (!m_x->display)
        return;
    delete m_x->notifier;
    m_x->notifier = nullptr;
    const Window root = DefaultRootWindow(m_x->display);
    for (unsigned int lock : kLockVariants)
        XUngrabKey(m_x->display, m_x->keycode, ControlMask | ShiftMask | lock, root);
    XCloseDisplay(m_x->display);
    m_x->display = nullptr;
#endif
    m_activated = nullptr;
}
