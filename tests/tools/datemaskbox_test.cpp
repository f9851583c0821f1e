/*
 * Checks DateMaskBox, a ten-place date box whose digits sit in fixed places between separators.
 * Each case sets a text, a cursor and a selection, replays the keys and compares the resulting
 * text and cursor. The cases pin three rules: a digit never overwrites a separator, Backspace and
 * Delete clear from the removed digit to the end back to the mask, and text that is too short
 * becomes the mask with the box's own separator.
 */
#include "tools/datemaskbox.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace
{

// Keys as the user presses them: a digit types, B is Backspace, D is Delete.
void press(DateMaskBox& box, const char* keys)
{
    // Any character other than B or D is passed to typeDigit as a Latin-1 character.
    for (const char* k = keys; *k; ++k) {
        if (*k == 'B')
            box.backspace();
        else if (*k == 'D')
            box.deleteForward();
        else
            box.typeDigit(QChar::fromLatin1(*k));
    }
}

// The text, cursor and selection are set before the keys; cursor 0 with a selection of 10 covers
// the whole box.
struct EditCase {
    const char* name;
    QString text;
    int cursor;
    int selection;
    const char* keys;
    QString expectedText;
    int expectedCursor;
};

TEST(DateMaskBox, Keys_EditOnePlaceAndPutTheMaskBack)
{
    const std::vector<EditCase> cases = {
        {"a digit over the whole box replaces only the first place", u"12/05/2003"_s, 0, 10, "3",
         u"32/05/2003"_s, 1},
        {"the second digit of the day steps over the separator", u"12/05/2003"_s, 1, 0, "5", u"15/05/2003"_s,
         3},
        {"a digit just before a separator lands after it", u"12/05/2003"_s, 2, 0, "1", u"12/15/2003"_s, 4},
        {"a whole date typed over the mask", u"__/__/____"_s, 0, 0, "15032024", u"15/03/2024"_s, 10},
        {"Backspace after a separator takes the digit before it and the rest", u"12/05/2003"_s, 3, 0, "B",
         u"1_/__/____"_s, 1},
        {"Delete after a separator takes the digit after it and the rest", u"12/05/2003"_s, 3, 0, "D",
         u"12/__/____"_s, 3},
        {"Delete just before a separator takes the digit after it", u"12/05/2003"_s, 2, 0, "D",
         u"12/__/____"_s, 3},
        {"Backspace at the start changes nothing", u"12/05/2003"_s, 0, 0, "B", u"12/05/2003"_s, 0},
        {"Backspace after the first digit empties the box", u"12/05/2003"_s, 1, 0, "B", u"__/__/____"_s, 0},
        {"Backspace over the whole box empties it", u"12/05/2003"_s, 0, 10, "B", u"__/__/____"_s, 0},
        {"a digit at the end of a full box is refused", u"12/05/2003"_s, 10, 0, "7", u"12/05/2003"_s, 10},
        {"typing on after Backspace fills the places again", u"12/05/2003"_s, 3, 0, "B2", u"12/__/____"_s, 3},
    };
    // A new box for each case, so no text or cursor carries over between cases.
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        DateMaskBox box(u'/');
        box.setText(c.text);
        box.setCursor(c.cursor, c.selection);
        press(box, c.keys);
        EXPECT_EQ(box.text(), c.expectedText);
        EXPECT_EQ(box.cursor(), c.expectedCursor);
    }
}

TEST(DateMaskBox, SetText_ShortTextBecomesTheMaskWithTheLocaleSeparator)
{
    // Dot separator: the empty text becomes the dotted mask with the cursor at 0, and 3112 fills
    // the day and month, leaving the cursor at 6, just past the second separator.
    DateMaskBox box(u'.');
    box.setText(QString());
    EXPECT_EQ(box.text(), u"__.__.____"_s);
    EXPECT_EQ(box.cursor(), 0);
    press(box, "3112");
    EXPECT_EQ(box.text(), u"31.12.____"_s);
    EXPECT_EQ(box.cursor(), 6);
}

} // namespace
