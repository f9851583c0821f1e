#pragma once

#include <functional>

// A system-wide key combination that brings a window to the front from anywhere on the desktop
// (the main window's Ctrl+Shift+C). Grabbing keys globally is up to the desktop: the real one
// needs a desktop portal or the X server's grab; NoHotKey stands in where there is none.
class HotKey
{
public:
    virtual ~HotKey() = default;

    // Asks for Ctrl+Shift+C; pressed anywhere it calls activated. False when the desktop
    // did not give it (another program holds it, or no grab is possible here).
    virtual bool grab(std::function<void()> activated) = 0;
    // Gets ready for a later grab (a connection to the desktop, the key's code) while there is time
    // to spare; grabs nothing and tells no one.
    virtual void prepare() {}
    virtual void release() = 0;
};
