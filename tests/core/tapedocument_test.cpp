/*
 * Tests TapeDocument, the editable text of the tape. wordAt finds the word under a position.
 * typed, deleted and pasted turn a key or clipboard text into an Edit that the caller applies with
 * replace, and an empty optional means the input is refused. notesClosing and noteLineStart give
 * the text that ends or starts a note, and searchStart with find walk a search through the text.
 * The tests apply each Edit themselves and then check both the text and the caret the Edit names.
 */
#include "core/tapedocument.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace
{

const QString kTape = QStringLiteral(" 15/03/2024 ==============\r\n                  100,00 +\r\n");

TEST(TapeDocument, WordAtAPositionIsTheRunBetweenBlanksAndBreaks)
{
    TapeDocument tape;
    tape.setText(kTape);
    struct Case {
        const char* name;
        int position;
        std::optional<QString> word;
    };
    // value is the index of the "1" of "100,00"; starting at 20 skips the date's "15". The offsets
    // are traced from it: value+6 is just past "100,00" and still gives that word, value+7 is on
    // "+", and value-2 falls among the leading blanks.
    const int value = static_cast<int>(kTape.indexOf(u'1', 20));
    const std::vector<Case> cases = {
        {"inside the date", 3, QStringLiteral("15/03/2024")},
        {"just past the value", value + 6, QStringLiteral("100,00")},
        {"on the marker", value + 7, QStringLiteral("+")},
        {"between blanks", value - 2, std::nullopt},
        {"at the very end", static_cast<int>(kTape.size()), std::nullopt},
        {"before the start", -1, std::nullopt},
        {"past the end", static_cast<int>(kTape.size()) + 1, std::nullopt},
    };
    // A position at the end of the text, right after its final break, and positions outside the
    // text give no word rather than an error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TapeDocument::Word> word = tape.wordAt(c.position);
        ASSERT_EQ(word.has_value(), c.word.has_value());
        if (word) {
            EXPECT_EQ(word->text, *c.word);
        }
    }
}

TEST(TapeDocument, TypingAndDeletingTakeALineBreakAsOneAndKeepTheNoteWidth)
{
    struct Case {
        const char* name;
        bool del;
        int key;
        int selStart;
        int selLength;
        std::optional<QString> after;
        int caret;
    };
    // In "ab\r\ncd" the break fills positions 2 and 3, so a backspace (key 8) at 4 or a delete at
    // 2 removes both characters and leaves the caret at 2. Key 9 is a control key and is refused.
    // A selection of 40 from 5 is cut down to the one character left.
    const QString text = QStringLiteral("ab\r\ncd");
    const std::vector<Case> cases = {
        {"backspace after a break", false, 8, 4, 0, QStringLiteral("abcd"), 2},
        {"backspace a selection", false, 8, 0, 2, QStringLiteral("\r\ncd"), 0},
        {"backspace at the start", false, 8, 0, 0, std::nullopt, 0},
        {"type over a selection", false, 'x', 4, 2, QStringLiteral("ab\r\nx"), 5},
        {"control key", false, 9, 0, 0, std::nullopt, 0},
        {"delete before a break", true, 0, 2, 0, QStringLiteral("abcd"), 2},
        {"delete at the end", true, 0, 6, 0, std::nullopt, 0},
        {"selection clamped", true, 0, 5, 40, QStringLiteral("ab\r\nc"), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TapeDocument tape;
        tape.setText(text);
        // When del is set, the case's key is not used; the Edit's caret is where the cursor lands
        // after replace.
        const std::optional<TapeDocument::Edit> edit =
            c.del ? tape.deleted(c.selStart, c.selLength) : tape.typed(c.key, c.selStart, c.selLength);
        ASSERT_EQ(edit.has_value(), c.after.has_value());
        if (!edit)
            continue;
        tape.replace(edit->start, edit->length, edit->text);
        EXPECT_EQ(tape.text(), *c.after);
        EXPECT_EQ(edit->caret, c.caret);
    }

    TapeDocument tape;
    // The text ends with the block-end line and the blank that starts a note. allowNoteLine lets
    // typing begin there; after kNoteWidth characters the line refuses more until liftLimit
    // removes the limit.
    tape.setText(QStringLiteral(" =========================\r\n "));
    tape.allowNoteLine();
    for (int i = 0; i < TapeDocument::kNoteWidth; ++i)
        tape.replace(tape.text().size(), 0, u"n");
    EXPECT_FALSE(tape.typed('x', static_cast<int>(tape.text().size()), 0)) << "a note line is full at 24";
    tape.liftLimit();
    EXPECT_TRUE(tape.typed('x', static_cast<int>(tape.text().size()), 0));
}

// Pasting in a note takes the text as typing would: no digits, no double quotes, one line, and
// only as much as the note line still holds.
TEST(TapeDocument, PastedTextIsTakenAsTypedNotes)
{
    struct Case {
        const char* name;
        QString pasted;
        int selStart;
        int selLength;
        std::optional<QString> after; // the note line after the paste
    };
    const QString closed = QStringLiteral(" =========================\r\n ");
    const int end = int(closed.size());
    // Each expected note line replaces the last blank of closed, so the check joins
    // closed.left(end - 1) with it. In the width case, 24 letters follow the blank, and "over a
    // selection" overwrites the blank itself.
    const std::vector<Case> cases = {
        {"plain words", QStringLiteral("pay rent"), end, 0, QStringLiteral(" pay rent")},
        {"digits and quotes left out", QStringLiteral("pay \"12\" of 3,50"), end, 0,
         QStringLiteral(" pay  of ,")},
        {"line breaks and tabs as blanks", QStringLiteral("a\r\nb\nc\td\u2028e"), end, 0,
         QStringLiteral(" a b c d e")},
        {"cut at the note's width", QStringLiteral("abcdefghijklmnopqrstuvwxyzABC"), end, 0,
         QStringLiteral(" abcdefghijklmnopqrstuvwx")},
        {"over a selection", QStringLiteral("xy"), end - 1, 1, QStringLiteral("xy")},
        {"nothing left to paste", QStringLiteral("2024\"\""), end, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TapeDocument tape;
        tape.setText(closed);
        tape.allowNoteLine();
        const std::optional<TapeDocument::Edit> edit = tape.pasted(c.pasted, c.selStart, c.selLength);
        ASSERT_EQ(edit.has_value(), c.after.has_value());
        if (!edit)
            continue;
        tape.replace(edit->start, edit->length, edit->text);
        EXPECT_EQ(tape.text(), closed.left(end - 1) + *c.after);
        EXPECT_EQ(edit->caret, int(tape.text().size()));
    }
}

TEST(TapeDocument, NotesCloseOnAFreshLineWithTheBlockEndLine)
{
    struct Case {
        const char* tape;
        const char* closing;
    };
    // The closing depends on how the note ends. After a word it adds a blank, a break and the
    // block-end line. After a trailing blank it adds only the break and the line. On a fresh line
    // whose blank already stands there, it adds only the rest of the block-end line.
    const std::vector<Case> cases = {
        {" note", " \r\n =========================\r\n"},
        {" note ", "\r\n =========================\r\n"},
        {" note \r\n ", "=========================\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tape);
        TapeDocument tape;
        tape.setText(QString::fromLatin1(c.tape));
        EXPECT_EQ(tape.notesClosing(), QString::fromLatin1(c.closing));
    }
    TapeDocument tape;
    tape.setText(QStringLiteral(" note"));
    // After " note", a new note line starts with a blank, a break and the new line's own leading
    // blank.
    EXPECT_EQ(tape.noteLineStart(), QStringLiteral(" \r\n "));
}

TEST(TapeDocument, FindStartsAtTheTopForANewTextAndGoesOnForTheSameOne)
{
    TapeDocument tape;
    tape.setText(QStringLiteral("Rent 100\r\nrent 200\r\n"));
    tape.setTextoLocalizar(QStringLiteral("RENT"));
    // searchStart takes the previous search text and the caret. A text that differs from the one
    // set starts again at 0 whatever the caret; the same text goes on one past the caret, so 0
    // gives 1; a start beyond the tape is clamped to its size.
    EXPECT_EQ(tape.searchStart(QString(), 12), 0);
    EXPECT_EQ(tape.find(0), 0);
    EXPECT_EQ(tape.searchStart(QStringLiteral("RENT"), 0), 1);
    // find ignores case and looks from the given start on, so from 1 the next match is the "rent"
    // at 10, and from 11 there is none.
    EXPECT_EQ(tape.find(1), 10);
    EXPECT_FALSE(tape.find(11).has_value());
    EXPECT_EQ(tape.searchStart(QStringLiteral("RENT"), 500), tape.text().size()) << "clamped to the tape";
}

} // namespace
