#include "platform/abruptexithook.h"

#include <cstdlib>

namespace
{

// The exit handler is the process's, so the armed function is too.
std::function<void()>* g_armed = nullptr;
bool g_registered = false;

extern "C" void onExit()
{
    AbruptExitHook::runArmed();
}

} // namespace

AbruptExitHook::AbruptExitHook(std::function<void()> lastSave)
{
    delete g_armed;
    g_armed = new std::function<void()>(std::move(lastSave));
    if (!g_registered)
        g_registered = std::atexit(onExit) == 0;
}

AbruptExitHook::~AbruptExitHook()
{
    delete g_armed;
    g_armed = nullptr;
}

void AbruptExitHook::runArmed()
{
    // Taken out first: a second exit from inside the save must not run it again.
    std::function<void()>* armed = g_armed;
    g_armed = nullptr;
    if (armed && *armed)
        (*armed)();
    delete armed;
}
