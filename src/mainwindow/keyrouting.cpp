/*
 * Turns plain facts about a key into a routing decision: noteKey classifies keys while tape notes
 * are typed, and route picks the path for other keys once the window's key down has run.
 */
#include "mainwindow/keyrouting.h"

namespace
{

constexpr int kKeyEscape = 27;
constexpr int kVkEnd = 35;
constexpr int kVkDown = 40;

} // namespace

KeyRouting::NoteKey KeyRouting::noteKey(const NoteKeyFacts& key)
{
    // Checked first, so a key that types a character is never treated as Delete or paste.
    if (key.keyAscii)
        return *key.keyAscii == kKeyEscape ? NoteKey::Nothing : NoteKey::Type;
    if (key.deleteKey && !key.modifiers)
        return NoteKey::Delete;
    if (key.paste)
        return NoteKey::Paste;
    if (key.deleteKey || key.cutOrPaste)
        return NoteKey::Swallow;
    return NoteKey::BoxOwn;
}

KeyRouting::Route KeyRouting::route(Box box, int keyCode, bool hasCharacter)
{
    // End, Home and the arrows.
    if (box == Box::Entry && keyCode >= kVkEnd && keyCode <= kVkDown)
        return Route::ToTape;
    if (!hasCharacter)
        return box == Box::Entry ? Route::EntryOwn : Route::TapeOwn;
    return box == Box::Tape ? Route::TapeThenEntry : Route::Typed;
}
