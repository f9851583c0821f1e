// How the clipboard monitor reads a copied text: which values it enters and how the run ends,
// for the shapes of text people copy from spreadsheets, mails and the tape itself.
#include "core/clipboardreading.h"
#include "enginefixture.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace
{

using End = ClipboardReading::End;

const QString kFloating = QStringLiteral("#,##0.00####");

struct ReadingCase {
    const char* name;
    QString copied;
    QStringList entries;
    End end;
    QString products = {};
    bool timeMode = false;
    QString lastSeen = {};
};

void expectReading(const ReadingCase& c, const NumberText& numbers)
{
    SCOPED_TRACE(c.name);
    ClipboardContext context;
    context.numberFormat = kFloating;
    context.timeMode = c.timeMode;
    context.lastSeen = c.lastSeen;
    const ClipboardReading reading = ClipboardReading::read(c.copied, context, numbers);
    EXPECT_EQ(reading.entries, c.entries);
    EXPECT_EQ(int(reading.end), int(c.end));
    EXPECT_EQ(reading.products, c.products);
}

TEST(ClipboardReading, CommaLocale_NumbersColumnsAndProducts)
{
    const NumberText numbers(u',', u'.');
    const QList<ReadingCase> cases = {
        {"a single number is added and leaves no total", "12,50", {"12,50"}, End::ClearClipboard},
        {"blanks and a line end around a single number", " 7\r\n", {"7,00"}, End::ClearClipboard},
        {"a column with CR LF", "10\r\n20\r\n30", {"10,00", "20,00", "30,00"}, End::Total},
        {"a column with LF, as Linux programs copy it",
         "10\n20\n30\n",
         {"10,00", "20,00", "30,00"},
         End::Total},
        {"a column with lone CRs", "10\r20\r30", {"10,00", "20,00", "30,00"}, End::Total},
        {"two tab-separated columns are multiplied line by line",
         "2\t12,50\r\n3\t4,00",
         {"25,00", "12,00"},
         End::Total,
         "25,00\n12,00\n"},
        {"the same two columns with LF",
         "2\t12,50\n3\t4,00\n",
         {"25,00", "12,00"},
         End::Total,
         "25,00\n12,00\n"},
        {"three columns on the first line", "1\t2\t3", {}, End::InvalidSelection},
        {"three columns further down keep the lines before",
         "2\t3\n1\t2\t3",
         {"6,00"},
         End::InvalidSelection,
         "6,00\n"},
        {"a line ending in a word", "2\tabc", {}, End::Nothing},
        {"the number at the end of a text line", "Total: 1.234,56", {"1.234,56"}, End::Total},
        {"columns only when the selection starts with a number", "Item\t2\t3,00", {"3,00"}, End::Total},
        {"the last of several numbers on a line", "Qty 3 5", {"5,00"}, End::Total},
        {"an amount in words", "(CEM REAIS)", {}, End::Nothing},
        {"text without a number", "no number here", {}, End::Nothing},
        {"a zero is not added", "0", {}, End::Nothing},
        {"zeros and empty lines in a column are passed over", "5\n0\n\n7", {"5,00", "7,00"}, End::Total},
        {"a decimal comma", "1,5", {"1,50"}, End::ClearClipboard},
        {"a number in a foreign grouping is no number", "1.23", {}, End::Nothing},
        {"a value longer than the entry is cut, with no group symbol left dangling",
         "1234567890123456789,5",
         {"1.234.567.890.123.460"},
         End::ClearClipboard},
        {"the text dealt with last is not read again", "12,50", {}, End::Nothing, {}, false, "12,50"},
        {"the same value written otherwise counts as dealt with",
         "12,5",
         {},
         End::Nothing,
         {},
         false,
         "12,50"},
        {"a time is read as its digits in time mode",
         "01:30:45",
         {"13.045,00"},
         End::ClearClipboard,
         {},
         true},
        {"the time a total put there is not read again", "013045", {}, End::Nothing, {}, true, "01:30:45"},
    };
    for (const ReadingCase& c : cases)
        expectReading(c, numbers);
}

TEST(ClipboardReading, DotLocale_ReadsOnlyItsOwnNumbers)
{
    const NumberText numbers(u'.', u',');
    const QList<ReadingCase> cases = {
        {"0,5 is no number where the decimal symbol is a dot", "0,5", {}, End::Nothing},
        {"nor is 12,50", "12,50", {}, End::Nothing},
        {"a comma before a leading zero group", "0,500", {}, End::Nothing},
        {"grouped thousands with decimals", "1,234.5", {"1,234.50"}, End::ClearClipboard},
        {"a column of this locale's numbers", "0.5\n1,000\n", {"0.50", "1,000.00"}, End::Total},
        {"a second column of another locale", "2\t0,5", {}, End::InvalidSelection},
    };
    for (const ReadingCase& c : cases)
        expectReading(c, numbers);
}

// Each locale's own group symbol, as the locale writes it and as people type it: the whole
// amount is read, never only the digits after its last group symbol ("1 234,56" read as 234,56
// would add a plainly wrong amount). A value cut to the entry box never ends in a group symbol.
TEST(ClipboardReading, EachLocalesGroupSymbol_ReadsTheWholeAmount)
{
    const QString narrow(QChar(0x202F));  // fr_FR
    const QString noBreak(QChar(0x00A0)); // cs_CZ
    const QString quote(QChar(0x2019));   // de_CH
    struct LocaleCase {
        const char* locale;
        QString copied;
        QStringList entries;
        End end;
    };
    const std::vector<LocaleCase> cases = {
        {"fr_FR", "1" + narrow + "234,56", {"1" + narrow + "234,56"}, End::ClearClipboard},
        {"fr_FR", "Total : 1" + noBreak + "234,56", {"1" + narrow + "234,56"}, End::Total},
        {"fr_FR",
         "1 234,56\n2" + narrow + "000" + narrow + "000,5\n",
         {"1" + narrow + "234,56", "2" + narrow + "000" + narrow + "000,50"},
         End::Total},
        {"fr_FR", "2\t1" + narrow + "000,00", {"2" + narrow + "000,00"}, End::Total},
        {"fr_FR",
         "1234567890123456789,5",
         {"1" + narrow + "234" + narrow + "567" + narrow + "890" + narrow + "123" + narrow + "460"},
         End::ClearClipboard},
        {"cs_CZ", "Celkem: 1" + noBreak + "234,56", {"1" + noBreak + "234,56"}, End::Total},
        {"cs_CZ",
         "12" + noBreak + "345\r\n6" + noBreak + "789,1",
         {"12" + noBreak + "345,00", "6" + noBreak + "789,10"},
         End::Total},
        {"de_CH", "1'234.56", {"1" + quote + "234.56"}, End::ClearClipboard},
        {"de_CH", "Total: 1" + quote + "234.56", {"1" + quote + "234.56"}, End::Total},
        {"de_CH", "1'000\n2'500.25\n", {"1" + quote + "000.00", "2" + quote + "500.25"}, End::Total},
        {"de_CH",
         "1234567890123456789.5",
         {"1" + quote + "234" + quote + "567" + quote + "890" + quote + "123" + quote + "460"},
         End::ClearClipboard},
        {"pt_BR", "Total: 1.234,56", {"1.234,56"}, End::Total},
        {"en_US", "Total: 1,234.56", {"1,234.56"}, End::Total},
        {"en_US", "1,234,567.5\n0.25", {"1,234,567.50", "0.25"}, End::Total},
        {"en_US", "1234567890123456789.5", {"1,234,567,890,123,460"}, End::ClearClipboard},
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + ": " + c.copied.toStdString());
        const NumberText numbers = NumberText::fromLocale(QLocale(QString::fromLatin1(c.locale)));
        ClipboardContext context;
        context.numberFormat = kFloating;
        const ClipboardReading reading = ClipboardReading::read(c.copied, context, numbers);
        EXPECT_EQ(reading.entries, c.entries);
        EXPECT_EQ(int(reading.end), int(c.end));
    }
}

// Long copies: a line of blanks and digits reads as its last number as a short one does, and a
// copy past the longest read is left alone rather than entered number by number.
TEST(ClipboardReading, LongCopies_ReadAsShortOnesUpToTheBoundAndAreLeftAloneBeyond)
{
    const NumberText numbers{u',', u'.'};
    const QString longLine = QStringLiteral("1 ").repeated(2000) + QStringLiteral("5");
    const std::vector<ReadingCase> cases = {
        {"a long line of blanks and digits", longLine, {QStringLiteral("5,00")}, End::Total},
        {"a long line of them, then a column",
         longLine + QStringLiteral("\r\n7"),
         {QStringLiteral("5,00"), QStringLiteral("7,00")},
         End::Total},
        {"past the longest copy read",
         QStringLiteral("1\n").repeated(ClipboardReading::kMaxCopiedLength / 2 + 1),
         {},
         End::Nothing},
    };
    for (const ReadingCase& c : cases)
        expectReading(c, numbers);
}

// The processor time this thread spent on one reading of copied, in nanoseconds: unlike the
// clock on the wall, it does not grow while other programs have the processor.
qint64 readingCost(const QString& copied, const NumberText& numbers)
{
    ClipboardContext context;
    context.numberFormat = kFloating;
    timespec before{};
    timespec after{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
    const ClipboardReading reading = ClipboardReading::read(copied, context, numbers);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
    EXPECT_EQ(reading.entries, QStringList{QStringLiteral("5,00")});
    return (after.tv_sec - before.tv_sec) * 1000000000LL + (after.tv_nsec - before.tv_nsec);
}

// The worst copy under the bound: one line of blanks and digits as long as the longest copy read.
// Read from its end, within the longest number, it costs about what going through it once costs;
// read word by word from its front, each time to its end, it costs its length squared, minutes
// for the longest. Each copy four times longer than the last may cost at most eight times four
// as much more than the shortest (a machine's noise only ever adds time, so the best of three
// tries counts); a reading that is not linear fails at the first length where it shows, in a
// fraction of a second.
TEST(ClipboardReading, TheLongestLineCostsInProportionToItsLength)
{
    const NumberText numbers{u',', u'.'};
    auto line = [](qsizetype length) {
        return QStringLiteral("1 ").repeated(length / 2 - 1) + QStringLiteral("5");
    };
    constexpr qsizetype kShortest = 1024;
    constexpr qint64 kSlack = 8;
    const QString shortest = line(kShortest);
    qint64 base = std::numeric_limits<qint64>::max();
    for (int attempt = 0; attempt < 5; ++attempt)
        base = std::min(base, readingCost(shortest, numbers));
    for (qsizetype length = kShortest * 4; length <= ClipboardReading::kMaxCopiedLength; length *= 4) {
        SCOPED_TRACE(length);
        const QString copied = line(length);
        ASSERT_LE(copied.size(), ClipboardReading::kMaxCopiedLength);
        const qint64 allowed = base * (length / kShortest) * kSlack;
        qint64 best = std::numeric_limits<qint64>::max();
        for (int attempt = 0; attempt < 3 && best > allowed; ++attempt)
            best = std::min(best, readingCost(copied, numbers));
        ASSERT_LE(best, allowed) << "a copy of " << length << " characters took " << best / 1000
                                 << " us, one of " << kShortest << " took " << base / 1000 << " us";
    }
}

TEST(ClipboardReading, TimeModeRewritesTheCopiedTime)
{
    const NumberText numbers(u',', u'.');
    ClipboardContext context;
    context.numberFormat = kFloating;
    context.timeMode = true;
    EXPECT_EQ(ClipboardReading::read(QStringLiteral("01:30:45"), context, numbers).rewrittenText,
              std::optional<QString>(QStringLiteral("013045")));
    // A number and a column stay as they are.
    EXPECT_EQ(ClipboardReading::read(QStringLiteral("12"), context, numbers).rewrittenText, std::nullopt);
    EXPECT_EQ(ClipboardReading::read(QStringLiteral("1:00\n2:00"), context, numbers).rewrittenText,
              std::nullopt);
}

TEST(ClipboardReading, WhatTheUserCopiedFromTheTapeOnlyMovesTheFocus)
{
    const NumberText numbers(u',', u'.');
    ClipboardContext context;
    context.numberFormat = kFloating;
    context.tapeSelection = QStringLiteral("                   10,00 +\r\n                   20,00 =");
    // The desktop hands the selection over with LF.
    const QString copied = QStringLiteral("                   10,00 +\n                   20,00 =");
    const ClipboardReading reading = ClipboardReading::read(copied, context, numbers);
    EXPECT_EQ(int(reading.end), int(End::CopiedFromTape));
    EXPECT_TRUE(reading.entries.isEmpty());
    EXPECT_EQ(reading.lastSeen, std::optional<QString>(copied));

    context.tapeSelection.reset();
    context.tapeEditMode = true;
    EXPECT_EQ(int(ClipboardReading::read(QStringLiteral("5"), context, numbers).end), int(End::Nothing));
}

} // namespace
