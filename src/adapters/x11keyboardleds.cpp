/*
 * Reads and locks NumLock over one X connection of its own. open() decides once, on first call,
 * and m_tried keeps that outcome, so available(), numLockOn() and switchNumLockOn() all share
 * m_display and m_numLockMask, and a failed open is not tried again.
 */
#include "adapters/x11keyboardleds.h"

#include <QGuiApplication>

#ifdef QVL_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#endif

X11KeyboardLeds::X11KeyboardLeds() = default;

X11KeyboardLeds::~X11KeyboardLeds()
{
#ifdef QVL_HAVE_X11
    if (m_display)
        XCloseDisplay(static_cast<Display*>(m_display));
#endif
}

// The connection is our own, opened on first use and only when the program itself shows on
// X11: under Wayland a DISPLAY may still point at Xwayland, whose NumLock is not the user's.
bool X11KeyboardLeds::open()
{
    if (m_tried)
        return m_display != nullptr;
    m_tried = true;
#ifdef QVL_HAVE_X11
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    // XkbQueryExtension fails when the server has no usable XKB extension; the display is then
    // closed.
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return false;
    }
    // NumLock's modifier bit depends on the keymap; zero means no modifier carries it, leaving
    // nothing to read or lock.
    m_numLockMask = XkbKeysymToModifiers(display, XK_Num_Lock);
    if (m_numLockMask == 0) {
        XCloseDisplay(display);
        return false;
    }
    m_display = display;
    return true;
#else
    return false;
#endif
}

bool X11KeyboardLeds::available()
{
    return open();
}

std::optional<bool> X11KeyboardLeds::numLockOn()
{
    if (!open())
        return std::nullopt;
#ifdef QVL_HAVE_X11
    XkbStateRec state{};
    if (XkbGetState(static_cast<Display*>(m_display), XkbUseCoreKbd, &state) != Success)
        return std::nullopt;
    // Only the locked modifiers count here, not latched or held ones.
    return (state.locked_mods & m_numLockMask) != 0;
#else
    return std::nullopt;
#endif
}

bool X11KeyboardLeds::switchNumLockOn()
{
    if (!open())
        return false;
#ifdef QVL_HAVE_X11
    Display* display = static_cast<Display*>(m_display);
    if (!XkbLockModifiers(display, XkbUseCoreKbd, m_numLockMask, m_numLockMask))
        return false;
    // The request would otherwise wait in the output buffer, since nothing else on this private
    // connection flushes it.
    XFlush(display);
    return true;
#else
    return false;
#endif
}
