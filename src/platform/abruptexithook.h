#pragma once

#include <functional>

// A last save for a run that a library ends by calling exit() on its own, as Qt does when the
// X connection breaks (the display's server died or the session's connection was cut). Such an
// end runs no event loop and no destructor of ours, only the process's exit handlers: there
// this hook calls its function once. The function must not show or draw anything; the display
// may be gone.
//
// While the hook lives it is armed; an ordinary end destroys it first and nothing runs. One
// hook at a time per process.
class AbruptExitHook
{
public:
    explicit AbruptExitHook(std::function<void()> lastSave);
    ~AbruptExitHook();

    AbruptExitHook(const AbruptExitHook&) = delete;
    AbruptExitHook& operator=(const AbruptExitHook&) = delete;

    // What the process's exit handler calls; public so tests need not end their process.
    static void runArmed();
};
