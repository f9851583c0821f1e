// Longer key sequences: chains of operators, repeated and replaced operators, percent after each
// operator, the sign and backspace keys in the middle of a calculation, worked out by hand.
#include "enginefixture.h"

namespace
{

// One key sequence with the whole state expected after it: the format code given to reset, the
// tape lines, and the display, total and counter fields.
struct ChainCase {
    const char* name;
    int format;
    const char* keys;
    QStringList lines; // below the date header
    QString display;
    QString total;
    QString counter;
};

class ChainTest : public EngineTest
{
protected:
    // Resets the engine to the case's format, types the keys and compares all four results; the
    // counter is "000" when the calculation is closed and "001" while one item is pending.
    void check(const ChainCase& c)
    {
        SCOPED_TRACE(c.name);
        reset(c.format);
        type(c.keys);
        EXPECT_EQ(lines(), c.lines);
        EXPECT_EQ(model->display(), c.display);
        EXPECT_EQ(model->total(), c.total);
        EXPECT_EQ(model->counter(), c.counter);
    }
};

// Traced chains: after "5+3=", "*2=" starts a new block with the total 8 as its first item (8 × 2
// = 16). A repeated operator uses the shown value twice, so 7 - 7 = 0, 7 × 7 = 49 and 8 ÷ 8 = 1. A
// zero divisor prints no item, and "5=" with no operator only closes the tape.
TEST_F(ChainTest, OperatorChainsAndRepeatedEquals)
{
    // After a block with a result the total field reads "0", but after a bare close it reads
    // "0,00", and the cases expect each form as it is.
    const QList<ChainCase> cases = {
        {"times after a total continues with it",
         0,
         "5+3=*2=",
         {op("5,00", "+"), op("3,00", "="), count("002"), totalLine("8,00"), end(), op("8,00", "×"),
          op("2,00", "="), count("002"), totalLine("16,00"), end()},
         "16,00",
         "0",
         "000"},
        {"minus then equals after a total closes with the total alone",
         0,
         "5+3=-=",
         {op("5,00", "+"), op("3,00", "="), count("002"), totalLine("8,00"), end(), op("8,00", "="),
          count("001"), totalLine("8,00"), end()},
         "8,00",
         "0",
         "000"},
        {"equals right after times totals the first value",
         0,
         "5*=",
         {op("5,00", "="), count("001"), totalLine("5,00"), end()},
         "5,00",
         "0",
         "000"},
        {"minus twice subtracts the value from itself",
         0,
         "7--=",
         {op("7,00", "-"), op("7,00", "="), count("002"), totalLine("0,00"), end()},
         "0,00",
         "0",
         "000"},
        {"times twice squares",
         0,
         "7**=",
         {op("7,00", "×"), op("7,00", "="), count("002"), totalLine("49,00"), end()},
         "49,00",
         "0",
         "000"},
        {"divide twice gives one",
         0,
         "8//=",
         {op("8,00", "÷"), op("8,00", "="), count("002"), totalLine("1,00"), end()},
         "1,00",
         "0",
         "000"},
        {"a typed zero divisor is no item",
         0,
         "10/0=",
         {op("10,00", "="), count("001"), totalLine("10,00"), end()},
         "10,00",
         "0",
         "000"},
        {"equals with a value and no operator only closes the tape", 0, "5=", {end()}, "0,00", "0,00", "000"},
        {"three equals close twice",
         0,
         "5+3===",
         {op("5,00", "+"), op("3,00", "="), count("002"), totalLine("8,00"), end(), end(), end()},
         "0,00",
         "0,00",
         "000"},
        {"fixed point: digits are cents through a whole chain",
         1,
         "12345+1-=",
         {op("123,45", "+"), op("0,01", "="), count("002"), totalLine("123,46"), end()},
         "123,46",
         "0",
         "000"},
        {"fixed point: an operator after a total keeps the total's size",
         1,
         "150+=+100=",
         {op("1,50", "="), count("001"), totalLine("1,50"), end(), op("1,50", "+"), op("1,00", "="),
          count("002"), totalLine("2,50"), end()},
         "2,50",
         "0",
         "000"},
        {"numerical format: whole totals without separator",
         2,
         "1234+0,5=",
         {op("1.234", "+"), op("0,5", "="), count("002"), totalLine("1.234,5"), end()},
         "1.234,5",
         "0",
         "000"},
    };
    for (const ChainCase& c : cases)
        check(c);
}

// Traced percents: "80-12,5%" takes 12,5 % of 80, which is 10, and gives 70. "100+100*10%" runs to
// 200, and under "×" the percent gives the share alone, 20. A percent closes the block, so a
// following "=" only adds another end line. A percent right after an operator or after a total
// writes nothing.
TEST_F(ChainTest, PercentAfterEveryOperatorAndItsResets)
{
    const QList<ChainCase> cases = {
        {"percent straight after an operator writes nothing",
         0,
         "200+%",
         {op("200,00", "+")},
         "200,00",
         "200,00",
         "001"},
        {"percent after a total has no total to take it of",
         0,
         "200+=10%",
         {op("200,00", "="), count("001"), totalLine("200,00"), end()},
         "0,00",
         "0",
         "000"},
        {"equals after a percent only closes the block once more",
         0,
         "200+10%=",
         {op("200,00", "+"), op("10,00", "%"), count("002"), totalLine("220,00"), end(), end()},
         "0,00",
         "0,00",
         "000"},
        {"a fractional percent after minus",
         0,
         "80-12,5%",
         {op("80,00", "-"), op("12,50", "%"), count("002"), totalLine("70,00"), end()},
         "70,00",
         "0",
         "000"},
        {"percent of a running total after two steps",
         0,
         "100+100*10%",
         {op("100,00", "+"), op("100,00", "×"), op("10,00", "%"), count("003"), totalLine("20,00"), end()},
         "20,00",
         "0",
         "000"},
        {"percent in the numerical format",
         2,
         "50+12,5%",
         {op("50", "+"), op("12,5", "%"), count("002"), totalLine("56,25"), end()},
         "56,25",
         "0",
         "000"},
        {"percent in fixed point reads the cents typed",
         1,
         "20000+1000%",
         {op("200,00", "+"), op("10,00", "%"), count("002"), totalLine("220,00"), end()},
         "220,00",
         "0",
         "000"},
    };
    for (const ChainCase& c : cases)
        check(c);
}

// The sign key pressed while "+" is pending turns the fresh entry into "-0", so the next digit
// enters -3, and 5 + (-3) = 2.
TEST_F(EngineTest, SignKeyWhileAnOperatorIsPendingNegatesTheNextValue)
{
    type("5+");
    model->chkNeg_MouseUp();
    EXPECT_EQ(model->entry(), QStringLiteral("-0"));
    type("3=");
    EXPECT_EQ(lines(),
              (QStringList{op("5,00", "+"), op("-3,00", "="), count("002"), totalLine("2,00"), end()}));
}

// Backspace ("\b") edges: a minus left alone falls back to "0", and removing the last decimal
// digit leaves the comma in the entry. In format 1, removing the comma as well brings the entry
// back to cents, so "12" shows 0,12, while format 2 shows exactly the digits left.
TEST_F(EngineTest, BackspaceEdges)
{
    struct Case {
        int format;
        const char* keys;
        QString entry;
        QString display;
    };
    const QList<Case> cases = {
        {0, "-5\b\b", "0", "0,00"}, // a lone minus is no number
        {0, "12,5\b", "12,", "12,00"}, {0, "0,5\b", "0,", "0,00"},     {1, "123\b", "12", "0,12"},
        {1, "12,5\b\b", "12", "0,12"}, {2, "12,05\b", "12,0", "12,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("format %1, keys %2").arg(c.format).arg(c.keys).toStdString());
        reset(c.format);
        type(c.keys);
        EXPECT_EQ(model->entry(), c.entry);
        EXPECT_EQ(model->display(), c.display);
    }
}

} // namespace
