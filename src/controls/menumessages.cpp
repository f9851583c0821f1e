/*
 * Hands out the numbers of the menu messages: each is registered with WindowMessageEvent on its
 * first use and then kept in its own static, so later calls for the same message give the same
 * number.
 */
#include "controls/menumessages.h"

#include "controls/windowmessageevent.h"

namespace MenuMessages
{

namespace
{

// A zero number counts as not yet registered, so registration is tried again until it yields a
// non-zero number.
int registered(int& number)
{
    if (number == 0)
        number = WindowMessageEvent::registerMessage();
    return number;
}

} // namespace

int WM_MENUSELECT()
{
    static int number = 0;
    return registered(number);
}

int WM_MEASUREITEM()
{
    static int number = 0;
    return registered(number);
}

int WM_DRAWITEM()
{
    static int number = 0;
    return registered(number);
}

int WM_COMMAND()
{
    static int number = 0;
    return registered(number);
}

int WM_MENUCHAR()
{
    static int number = 0;
    return registered(number);
}

int WM_INITMENUPOPUP()
{
    static int number = 0;
    return registered(number);
}

int WM_WININICHANGE()
{
    static int number = 0;
    return registered(number);
}

} // namespace MenuMessages
