#pragma once

#include "platform/numbertext.h"

#include <QString>

#include <optional>

// The memory keys' register, kept as the plain text the keypad frame's caption shows; empty
// when nothing is stored. The caption is red once a sum turns negative, blue otherwise.
class MemoryRegister
{
public:
    explicit MemoryRegister(const NumberText& numbers) : m_numbers(numbers) {}

    const QString& text() const { return m_text; }
    bool shownRed() const { return m_red; }

    // Empties the register; the caption's colour stays as the last sum left it.
    void clear() { m_text.clear(); }
    // Memory plus (sign 1) or minus (sign -1) with the value shown. A shown value or a stored
    // one that is no number, or a sum that overflows, leaves the register as it was.
    void add(int sign, std::optional<double> shown);

private:
    const NumberText& m_numbers;
    QString m_text;
    bool m_red = false;
};
