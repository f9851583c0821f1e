// Edit mode of the tape box: notes typed after a closed calculation and the block end line that
// closes them, and keys typed on the tape outside edit mode.
#include "tapefixture.h"

namespace
{

class TapeEditTest : public TapeTest
{
protected:
    // "5 + 3 =": the closed block every note below follows.
    QStringList closedBlock() const
    {
        // Rows as lines() returns them for "5+3=", with no header row (the new-day test below gets
        // only its note and block end). The count row reads "002" for the two values entered, and
        // the total row holds 5 + 3.
        return {op("5,00", "+"), op("3,00", "="), count("002"), totalLine("8,00"), end()};
    }
};

// mnuEditar_Click toggles edit mode. Each toggle emits tapeEditModeChanged with the new state, so
// the spy's last argument is true after the first click and false after the second.
TEST_F(TapeEditTest, NoteIsClosedByABlockEndLineWhenEditModeEnds)
{
    type("5+3=");
    // The spy is made after the calculation is typed, so the count of 1 covers only the click that
    // opens edit mode.
    QSignalSpy modeChanges(model.get(), &CalculatorModel::tapeEditModeChanged);
    model->mnuEditar_Click();
    ASSERT_TRUE(model->tapeEditMode());
    ASSERT_EQ(modeChanges.count(), 1);
    EXPECT_TRUE(modeChanges.last().at(0).toBool());

    // Digits and double quotes are swallowed.
    typeNote("Paid 2 cash\n\"ok\"");
    // The clipboard is set while edit mode is open. The model records it in ultimoClipboard, yet
    // no row of it reaches the tape.
    clipboard.setText(QStringLiteral("Paid"));
    model->mnuEditar_Click();

    EXPECT_FALSE(model->tapeEditMode());
    EXPECT_FALSE(modeChanges.last().at(0).toBool());
    // Each note row is written between a leading and a trailing blank. The swallowed "2" leaves
    // its two blanks, giving " Paid  cash ", and the quoted line becomes " ok ". A single block
    // end row closes both notes.
    const QStringList notes = {QStringLiteral(" Paid  cash "), QStringLiteral(" ok "), end()};
    EXPECT_EQ(lines(), closedBlock() + notes);
    EXPECT_EQ(model->ultimoClipboard(), QStringLiteral("Paid")) << "text copied while editing is not added";
    // The closed block has already reset the total to "0" and the counter to "000", and writing
    // notes leaves both there.
    EXPECT_EQ(model->total(), QStringLiteral("0")) << "notes never move the total";
    EXPECT_EQ(model->counter(), QStringLiteral("000"));

    // The next calculation starts below the notes as usual.
    type("2+");
    // After the block end row, "2+" opens a new calculation: its row comes last and the total
    // starts from 2.
    EXPECT_EQ(lines().last(), op("2,00", "+"));
    EXPECT_EQ(model->total(), QStringLiteral("2,00"));
}

TEST_F(TapeEditTest, EditModeEndsTheSameWayWhenTheTapeLosesTheFocus)
{
    struct Case {
        const char* name;
        const char* note;
        QStringList added;
    };
    // Each case adds exactly the block end row, or one note and the block end row. A note with a
    // trailing blank and a note ending in Enter both give " late ", with neither a doubled blank
    // nor an empty row.
    const std::vector<Case> cases = {
        {"nothing typed", "", {end()}},
        {"a note ending in a blank", "late ", {QStringLiteral(" late "), end()}},
        {"a note ending with Enter", "late\n", {QStringLiteral(" late "), end()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tape is reset for each case, so no case sees the rows of the one before.
        resetTape();
        type("5+3=");
        model->mnuEditar_Click();
        typeNote(c.note);
        model->txtFita_LostFocus();
        EXPECT_FALSE(model->tapeEditMode());
        EXPECT_EQ(lines(), closedBlock() + c.added);
        // Nothing left to end.
        model->txtFita_LostFocus();
        EXPECT_EQ(lines(), closedBlock() + c.added);
    }
}

// Two overlong lines are typed: 32 letters, then 26. Each is cut to its first 24 characters.
TEST_F(TapeEditTest, EachNoteLineTakesAtMostTwentyFourCharacters)
{
    type("5+3=");
    model->mnuEditar_Click();
    // While editing, the length limit is the current tape length plus 24, which leaves room for
    // one note row.
    EXPECT_EQ(model->tapeMaxLength(), model->tape().size() + 24);
    typeNote("abcdefghijklmnopqrstuvwxyzABCDEF\nABCDEFGHIJKLMNOPQRSTUVWXYZ");
    model->mnuEditar_Click();

    const QStringList notes = {QStringLiteral(" abcdefghijklmnopqrstuvwx "),
                               QStringLiteral(" ABCDEFGHIJKLMNOPQRSTUVWX "), end()};
    EXPECT_EQ(lines(), closedBlock() + notes);
    // Index 5 is the first note, just after the five rows of the closed block. Its 24 characters
    // plus two blanks give 26.
    EXPECT_EQ(lines().at(5).size(), 26) << "a full note line is as wide as a tape line";
    // Once edit mode ends, the limit goes back to 0.
    EXPECT_EQ(model->tapeMaxLength(), 0);
}

TEST_F(TapeEditTest, TypingReplacesTheSelectionAndBackspaceTakesALineBreakWhole)
{
    type("5+3=");
    model->mnuEditar_Click();
    typeNote("note\nmore");
    // note is the offset of the blank before "note", so note + 1 is its "n".
    const int note = at(" note");

    // "note" selected and typed over.
    EXPECT_EQ(model->typeInTape('x', note + 1, 4), std::optional<int>(note + 2));
    // Backspace at the start of the next line joins the lines.
    const int more = at(" more");
    // Key 8 at the start of " more" removes the preceding CR LF as one unit, so the caret moves
    // back 2. The " x " row and " more" then join as " x  more ".
    EXPECT_EQ(model->typeInTape(8, more, 0), std::optional<int>(more - 2));
    // A digit changes nothing, not even the caret.
    EXPECT_EQ(model->typeInTape('7', more, 0), std::nullopt);
    model->mnuEditar_Click();

    const QStringList notes = {QStringLiteral(" x  more "), end()};
    EXPECT_EQ(lines(), closedBlock() + notes);
}

// deleteInTape takes a selection start and length, and returns the caret afterwards or nullopt
// when nothing changed.
TEST_F(TapeEditTest, DeleteRemovesTheSelectionOrTheCharacterAfterTheCaret)
{
    type("5+3=");
    model->mnuEditar_Click();
    typeNote("note\nmore");
    const int note = at(" note");

    // "ot" selected and deleted, then the "e" after the caret.
    EXPECT_EQ(model->deleteInTape(note + 2, 2), std::optional<int>(note + 2));
    EXPECT_EQ(model->deleteInTape(note + 2, 0), std::optional<int>(note + 2));
    // At the end of the first note's line a line break goes whole, joining the lines.
    const int lineEnd = at(" \r\n more");
    // lineEnd is the trailing blank of the first note row, so lineEnd + 1 is its CR. Deleting
    // there removes CR and LF together.
    EXPECT_EQ(model->deleteInTape(lineEnd + 1, 0), std::optional<int>(lineEnd + 1));
    // Nothing after the caret, nothing deleted.
    EXPECT_EQ(model->deleteInTape(int(model->tape().size()), 0), std::nullopt);
    model->mnuEditar_Click();

    const QStringList notes = {QStringLiteral(" n  more "), end()};
    EXPECT_EQ(lines(), closedBlock() + notes);
    // After edit mode ends, even a 5-character delete from offset 0 is refused.
    EXPECT_EQ(model->deleteInTape(0, 5), std::nullopt) << "a locked tape loses nothing";
    EXPECT_EQ(lines(), closedBlock() + notes);
}

// With "5+3" still open, editing is refused with an exclamation box and the tape is left as it
// was.
TEST_F(TapeEditTest, EditModeWaitsForTheOpenCalculationToBeFinished)
{
    type("5+3");
    const QString tape = model->tape();
    model->mnuEditar_Click();

    EXPECT_FALSE(model->tapeEditMode());
    ASSERT_EQ(tapeBoxes.shown.size(), 1);
    EXPECT_EQ(tapeBoxes.shown[0].text, QStringLiteral("You can only edit or change calculation list after "
                                                      "finishing the current calculation."));
    EXPECT_EQ(tapeBoxes.shown[0].icon, MessageBoxes::Icon::Exclamation);
    EXPECT_EQ(model->tape(), tape);
    EXPECT_EQ(model->typeInTape('a', 0, 0), std::nullopt) << "a locked tape takes no typing";
}

// The "7" is typed after the total but before the edit toggle. Only the later "+" writes its row,
// which lands below the block end row that closed the empty note.
TEST_F(TapeEditTest, ValueTypedBeforeEditingIsAppliedOnlyByItsOwnLine)
{
    type("5+3=");
    type("7");
    model->mnuEditar_Click();
    EXPECT_EQ(model->total(), QStringLiteral("0")) << "opening a note is no step";
    EXPECT_EQ(model->counter(), QStringLiteral("000"));
    model->mnuEditar_Click();

    type("+");
    // The end row comes from the empty note. The 7,00 row then opens a calculation counted "001".
    const QStringList after = {end(), op("7,00", "+")};
    EXPECT_EQ(lines(), closedBlock() + after);
    EXPECT_EQ(model->total(), QStringLiteral("7,00"));
    EXPECT_EQ(model->counter(), QStringLiteral("001"));
}

// On a tape holding only the new-day header, edit mode opens at once, because no calculation is
// open.
TEST_F(TapeEditTest, NewDayHeaderCanTakeANoteAtOnce)
{
    model->mnuEditar_Click();
    ASSERT_TRUE(model->tapeEditMode());
    typeNote("rent");
    model->mnuEditar_Click();
    EXPECT_EQ(lines(), (QStringList{QStringLiteral(" rent "), end()}));
}

// While the tape is locked, a key pressed on it is consumed. The model emits entryFocusRequested
// once and lets the entry take the key, never the tape.
TEST_F(TapeEditTest, KeysTypedOnTheLockedTapeGoToTheEntry)
{
    struct Case {
        const char* name;
        int key;
        QString entry;
        int selLength;
    };
    // After "2+5" the entry holds "5". A digit replaces it with "7" rather than appending to give
    // "57". A comma or a period each give "0,". A letter leaves "5" with its single character
    // selected.
    const std::vector<Case> cases = {
        {"a digit", '7', QStringLiteral("7"), 0},
        {"a comma", ',', QStringLiteral("0,"), 0},
        {"a period", '.', QStringLiteral("0,"), 0},
        {"a letter", 'a', QStringLiteral("5"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetTape();
        type("2+5");
        QSignalSpy focus(model.get(), &CalculatorModel::entryFocusRequested);
        EXPECT_TRUE(model->txtFita_KeyPress(c.key).wasConsumed());
        EXPECT_EQ(focus.count(), 1);
        EXPECT_EQ(model->entry(), c.entry);
        EXPECT_EQ(model->entryBox().selLength(), c.selLength);
        EXPECT_EQ(lines(), QStringList{op("2,00", "+")}) << "the tape is not typed on";
    }
}

} // namespace
