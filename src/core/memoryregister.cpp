/*
 * Adds the signed shown value to the stored text, starting from it when empty; the colour then
 * follows whether the kept text has a minus sign.
 */
#include "core/memoryregister.h"

void MemoryRegister::add(int sign, std::optional<double> shown)
{
    if (shown) {
        if (m_text.isEmpty()) {
            m_text = m_numbers.toText(*shown * sign);
        } else if (const std::optional<double> stored = m_numbers.toNumber(m_text)) {
            if (const std::optional<double> sum = finiteOrNothing(*stored + sign * *shown))
                m_text = m_numbers.toText(*sum);
        }
    }
    m_red = m_text.contains(u'-');
}
