// The entry box and the display under each number format, and the format menu.
#include "enginefixture.h"

#include <QTemporaryDir>

namespace
{

// One typing case: the format code, the keys typed, and the expected entry box text and display.
struct TypingCase {
    int format;
    const char* keys;
    QString entry;
    QString display;
};

// Format 0 keeps at most six decimals and twelve whole digits, and pads the display to two
// decimals unless more were typed. Format 1 reads digits without a comma as cents ("123" gives
// 1,23) but reads them plainly once a comma is typed. Format 2 shows only the decimals typed.
// Formats 10 to 80 give one to eight decimals and stop typing there, so "1,25" in format 10 keeps
// "1,2".
TEST_F(EngineTest, DisplayFollowsTheEntryInEveryFormat)
{
    const QList<TypingCase> cases = {
        {0, "12", "12", "12,00"},
        {0, "12,", "12,", "12,00"},
        {0, "12,5", "12,5", "12,50"},
        {0, "12,500", "12,500", "12,500"},
        {0, "1234567", "1234567", "1.234.567,00"},
        {0, "0,1234567", "0,123456", "0,123456"},
        {0, "1234567890123", "123456789012", "123.456.789.012,00"},
        {0, ",", "0,", "0,00"},
        {0, ",5", "0,5", "0,50"},
        {1, "1", "1", "0,01"},
        {1, "12", "12", "0,12"},
        {1, "123", "123", "1,23"},
        {1, "1234", "1234", "12,34"},
        {1, "12345", "12345", "123,45"},
        {1, "1234567", "1234567", "12.345,67"},
        {1, "12,5", "12,5", "12,50"},
        {1, "100", "100", "1,00"},
        {1, "00", "00", "0,00"},
        {1, "1234567890123", "123456789012", "1.234.567.890,12"},
        {1, "-123", "-0123", "-1,23"},
        {1, ",", "0,", "0,00"},
        {1, "12,345", "12,345", "12,345"},
        {0, "-1,125", "-01,125", "-1,125"},
        {2, "0,0000015", "0,000001", "0,000001"},
        {2, "1234567,5", "1234567,5", "1.234.567,5"},
        {2, "12,50", "12,50", "12,50"},
        {2, "12,", "12,", "12"},
        {2, "12,0", "12,0", "12,0"},
        {2, "12,05", "12,05", "12,05"},
        {2, "1234", "1234", "1.234"},
        {10, "2,5", "2,5", "2,5"},
        {10, "1,25", "1,2", "1,2"},
        {10, "1234", "1234", "1.234,0"},
        {20, "2,5", "2,5", "2,50"},
        {20, "2,555", "2,55", "2,55"},
        {20, "123456789012,999", "123456789012,99", "123.456.789.012,99"},
        {30, "2,5", "2,5", "2,500"},
        {40, "2,5", "2,5", "2,5000"},
        {50, "2,5", "2,5", "2,50000"},
        {60, "2,5", "2,5", "2,500000"},
        {70, "2,5", "2,5", "2,5000000"},
        {80, "2,5", "2,5", "2,50000000"},
        {80, "0,123456789", "0,12345678", "0,12345678"},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("format %1, keys %2").arg(c.format).arg(c.keys).toStdString());
        reset(c.format);
        type(c.keys);
        EXPECT_EQ(model->entry(), c.entry);
        EXPECT_EQ(model->display(), c.display);
    }
}

struct FormatTotalCase {
    int format;
    const char* keys;
    QString cleared; // the display after clearing
    QString total;   // the total of keys
};

// Each format shows a cleared zero its own way and rounds 10 ÷ 3 to its decimals, while formats 0,
// 1 and 2 give six decimals. Format 1 types "1000/300" because its digits are cents, so the sum is
// 10,00 ÷ 3,00.
TEST_F(EngineTest, EveryFormatRoundsTheTotalAndShowsZeroItsWay)
{
    const QList<FormatTotalCase> cases = {
        {0, "10/3=", "0,00", "3,333333"},
        {1, "1000/300=", "0,00", "3,333333"},
        {2, "10/3=", "0", "3,333333"},
        {10, "10/3=", "0,0", "3,3"},
        {20, "10/3=", "0,00", "3,33"},
        {30, "10/3=", "0,000", "3,333"},
        {40, "10/3=", "0,0000", "3,3333"},
        {50, "10/3=", "0,00000", "3,33333"},
        {60, "10/3=", "0,000000", "3,333333"},
        {70, "10/3=", "0,0000000", "3,3333333"},
        {80, "10/3=", "0,00000000", "3,33333333"},
    };
    for (const FormatTotalCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("format %1").arg(c.format).toStdString());
        reset(c.format);
        EXPECT_EQ(model->display(), c.cleared);
        EXPECT_EQ(model->total(), c.cleared);
        type(c.keys);
        EXPECT_EQ(clipboard.text(), c.total);
        // Index 3 is the total line, after the two item lines and the count line; the clipboard
        // gets the same total when "=" is pressed.
        EXPECT_EQ(lines().at(3), totalLine(c.total.toUtf8().constData()));
    }
}

// Format 20 stops typing at two decimals, and the box's maxLength of 5 is the length of "12,34".
// setEntryText writes past that limit.
TEST_F(EngineTest, TypingStopsAtTheFormatsDecimalsButProgramWritesDoNot)
{
    reset(20);
    type("12,345");
    EXPECT_EQ(model->entry(), QStringLiteral("12,34"));
    EXPECT_EQ(model->entryBox().maxLength(), 5);
    model->setEntryText(QStringLiteral("1,23456"));
    EXPECT_EQ(model->entry(), QStringLiteral("1,23456")) << "the limit holds typing only";
}

// An unreadable entry becomes a zero that is selected in full (start 0, length 1), so the next
// digit replaces it and does not append to it.
TEST_F(EngineTest, UnreadableEntryBecomesASelectedZero)
{
    reset();
    type("5");
    model->setEntryText(QStringLiteral("abc"));
    EXPECT_EQ(model->entry(), QStringLiteral("0"));
    EXPECT_EQ(model->entryBox().selStart(), 0);
    EXPECT_EQ(model->entryBox().selLength(), 1);
    type("7");
    EXPECT_EQ(model->entry(), QStringLiteral("7")) << "the next digit replaces the zero";
}

// Switching to format 30 (three decimals, "#,##0.000") redraws the display at once, but the total
// keeps "100,00" until the next step. Then "=" gives 100 + 1234,5 = 1.334,500.
TEST_F(EngineTest, FormatChoiceReformatsTheDisplayNotTheTotal)
{
    model->mnuLimpar_Click();
    type("100+1234,5");
    EXPECT_EQ(model->display(), QStringLiteral("1.234,50"));
    model->mnuNumeral_Click(30);
    EXPECT_EQ(model->display(), QStringLiteral("1.234,500"));
    EXPECT_EQ(model->total(), QStringLiteral("100,00")) << "the total takes the format at its next step";
    EXPECT_EQ(model->formatoNumero(), QStringLiteral("#,##0.000"));
    type("=");
    EXPECT_EQ(clipboard.text(), QStringLiteral("1.334,500"));
}

// Copy puts the display text on the clipboard and keeps it in ultimoClipboard. In time mode it
// copies the time display instead of a number.
TEST_F(EngineTest, CopyPutsTheDisplayOnTheClipboardAndRemembersIt)
{
    reset();
    type("1234,5");
    model->mnuCopiar_Click();
    EXPECT_EQ(clipboard.text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(model->ultimoClipboard(), QStringLiteral("1.234,50"));

    model->mnuTempo_Click();
    type("13000");
    model->mnuCopiar_Click();
    EXPECT_EQ(clipboard.text(), QStringLiteral("01:30:00")) << "time mode copies the time display";
}

} // namespace
