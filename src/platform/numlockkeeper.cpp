#include "platform/numlockkeeper.h"

#include "platform/appvalues.h"
#include "platform/keyboardleds.h"

void NumLockKeeper::LigarNumLock(bool optionOn)
{
    if (!optionOn)
        return;
    const std::optional<bool> on = m_leds.numLockOn();
    if (!on || *on)
        return;
    // NumLockLigado tells the main window's key-down handler that the next NumLock press is ours
    // and must not close the calculation; it is set before the key can arrive.
    const bool markBefore = m_values.NumLockLigado;
    m_values.NumLockLigado = true;
    const bool switched = m_leds.switchNumLockOn();
    // When no key press is delivered the mark would wait for the user's own next NumLock press
    // and swallow it, so the NumLock key could never give a total; no press, no mark.
    if (!switched || !m_leds.switchSendsKeyPress())
        m_values.NumLockLigado = markBefore;
}
