#pragma once

#include "core/entrybox.h"

// What the calculator made of a character typed on the keyboard: it either consumed the key, or
// passes a character on for the box that has the focus to type (a letter of the laptop's
// embedded keypad passes on as its digit, Enter as "=" or as the adding Enter), together with
// the entry box as the key left it, text and selection.
class KeyOutcome
{
public:
    static KeyOutcome consumed(const EntryBox& entry) { return KeyOutcome(0, entry); }
    static KeyOutcome passedOn(int character, const EntryBox& entry) { return KeyOutcome(character, entry); }

    bool wasConsumed() const { return m_character == 0; }
    // The character passed on; 0 once the key was consumed.
    int character() const { return m_character; }
    const EntryBox& entry() const { return m_entry; }

private:
    KeyOutcome(int character, const EntryBox& entry) : m_character(character), m_entry(entry) {}

    int m_character;
    EntryBox m_entry;
};
