#pragma once

#include <optional>

// Where a key pressed in the main window goes: to the notes being typed on the tape, to the
// calculator (the window's key down first, then its key press), or to the box's own handling.
class KeyRouting
{
public:
    enum class Box { Entry, Tape };

    // A key in the tape box while notes are typed: the keys belong to the box, not to the
    // calculator.
    enum class NoteKey {
        Type,    // a character (or Backspace, Enter) typed into the notes
        Nothing, // Esc: taken, does nothing
        Delete,  // Delete: the text is the calculator's, so the deleting is done there
        Paste,   // paste: the clipboard's text typed as a note would be
        Swallow, // cut, Delete with a modifier: their keys belong to the menus
        BoxOwn,  // caret moves, selection, copying: the box does them itself
    };
    struct NoteKeyFacts {
        std::optional<int> keyAscii;
        bool deleteKey = false;
        bool modifiers = false;
        bool cutOrPaste = false;
        bool paste = false;
    };
    static NoteKey noteKey(const NoteKeyFacts& key);

    // A key after the window's key down has seen it.
    enum class Route {
        ToTape,        // a navigation key in the entry moves on to the tape
        EntryOwn,      // no character: the entry takes it, and nothing else happens
        TapeOwn,       // no character: the tape box keeps its own navigation and copying
        TapeThenEntry, // the window's key press, then the tape box's, which hands it to the entry
        Typed,         // typed into the entry: the window's key press, then the entry's
    };
    static Route route(Box box, int keyCode, bool hasCharacter);
};
