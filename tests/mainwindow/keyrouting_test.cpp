/*
 * Table-driven checks of KeyRouting's two functions. noteKey decides what a key does to a note in
 * tape edit mode. route decides where a key pressed in the entry or in the tape box goes. Each
 * case gives a name, the inputs and the expected result, and SCOPED_TRACE labels any failure with
 * the case's name.
 */
#include "mainwindow/keyrouting.h"

#include <gtest/gtest.h>

namespace
{

using Box = KeyRouting::Box;
using Route = KeyRouting::Route;
using NoteKey = KeyRouting::NoteKey;

TEST(KeyRouting, NotesTakeCharactersAndDeleteAndLeaveCutAndPasteToTheMenus)
{
    struct Case {
        const char* name;
        KeyRouting::NoteKeyFacts facts;
        NoteKey expected;
    };
    // The facts are set by position, the first being an optional character code. Cases give four
    // or five values, and any field left out takes its default value.
    const std::vector<Case> cases = {
        {"a letter", {int('a'), false, false, false}, NoteKey::Type},
        {"Enter", {13, false, false, false}, NoteKey::Type},
        {"Esc", {27, false, false, false}, NoteKey::Nothing},
        {"Delete", {std::nullopt, true, false, false}, NoteKey::Delete},
        {"Shift+Delete (cut)", {std::nullopt, true, true, true}, NoteKey::Swallow},
        {"Shift+Insert (paste)", {std::nullopt, false, true, true, true}, NoteKey::Paste},
        {"Ctrl+X", {std::nullopt, false, true, true, false}, NoteKey::Swallow},
        {"an arrow", {std::nullopt, false, false, false}, NoteKey::BoxOwn},
        {"Ctrl+C", {std::nullopt, false, true, false}, NoteKey::BoxOwn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyRouting::noteKey(c.facts), c.expected);
    }
}

TEST(KeyRouting, KeysGoToTheCalculatorAndNavigationFromTheEntryMovesToTheTape)
{
    struct Case {
        const char* name;
        Box box;
        int keyCode;
        bool character;
        Route expected;
    };
    // The character flag separates typed characters from other keys. A digit pressed in the entry
    // is just typed, while the same digit in the tape goes to the tape and then the entry;
    // navigation keys in the entry move to the tape.
    const std::vector<Case> cases = {
        {"digit in the entry", Box::Entry, '5', true, Route::Typed},
        {"digit in the tape", Box::Tape, '5', true, Route::TapeThenEntry},
        {"End in the entry", Box::Entry, 35, false, Route::ToTape},
        {"Down in the entry", Box::Entry, 40, false, Route::ToTape},
        {"Page Up in the entry", Box::Entry, 33, false, Route::EntryOwn},
        {"Down in the tape", Box::Tape, 40, false, Route::TapeOwn},
        {"F5 in the entry", Box::Entry, 116, false, Route::EntryOwn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyRouting::route(c.box, c.keyCode, c.character), c.expected);
    }
}

} // namespace
