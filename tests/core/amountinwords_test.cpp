/*
 * Checks AmountInWords, which writes an amount in Portuguese words with the currency chosen from
 * the language id in AppValues. The amount can come from a double or from display text read with a
 * NumberText's decimal and grouping symbols. The fixture owns the AppValues and a
 * FakeMessageBoxes, and words() builds converters over both, so the tests can change IdLingua
 * after building a converter and inspect every box shown. Invalid input returns an empty string
 * and records one fixed exclamation box. copyForClipboard adds a parenthesised clipboard text and
 * a confirmation message.
 */
#include "core/amountinwords.h"

#include "platform/appvalues.h"
#include "platform/messageboxes.h"
#include "platform/numbertext.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{

constexpr quint16 kBrazil = 0x0416;
constexpr quint16 kPortugal = 0x0816;
// kUnitedStates is expected to give euros like kPortugal, so among these three ids only kBrazil
// gives reais.
constexpr quint16 kUnitedStates = 0x0409;

// A Brazilian user by default: comma for decimals, point for thousands, reais.
class AmountInWordsTest : public ::testing::Test
{
protected:
    // Brazil by default, so every case that does not set IdLingua expects reais and centavos.
    AmountInWordsTest() { m_values.IdLingua = kBrazil; }

    // The first NumberText symbol is the decimal sign and the second the grouping sign, as the
    // swapped english case below shows.
    AmountInWords words(const NumberText& numberText = NumberText(u',', u'.'))
    {
        return AmountInWords(m_values, numberText, m_boxes);
    }

    AppValues m_values;
    FakeMessageBoxes m_boxes;
};

// Converts to std::string so gtest prints readable mismatches; toStdString yields UTF-8, which
// matches the accented literals in the expectations.
std::string text(const QString& s)
{
    return s.toStdString();
}

// The joining rules traced: each group is tied by "E", and "DE" comes before the currency only
// when millions or billions end the amount. So 1000000 gives "UM MILHÃO DE REAIS" but 1000001
// gives "UM MILHÃO E UM REAIS". A lone hundred is "CEM", while 101 becomes "CENTO E UM".
TEST_F(AmountInWordsTest, WritesAmountsInReaisWithPortugueseJoiningRules)
{
    struct Case {
        double value;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {0.01, "UM CENTAVO"},
        {0.50, "CINQUENTA CENTAVOS"},
        {0.05, "CINCO CENTAVOS"},
        {0.10, "DEZ CENTAVOS"},
        {1, "UM REAL"},
        {1.01, "UM REAL E UM CENTAVO"},
        {2, "DOIS REAIS"},
        {16, "DEZESSEIS REAIS"},
        {21, "VINTE E UM REAIS"},
        {100, "CEM REAIS"},
        {101, "CENTO E UM REAIS"},
        {110, "CENTO E DEZ REAIS"},
        {115, "CENTO E QUINZE REAIS"},
        {200, "DUZENTOS REAIS"},
        {1000, "UM MIL REAIS"},
        {1100, "UM MIL E CEM REAIS"},
        {2345, "DOIS MIL E TREZENTOS E QUARENTA E CINCO REAIS"},
        {3000, "TRÊS MIL REAIS"},
        {1000000, "UM MILHÃO DE REAIS"},
        {1000001, "UM MILHÃO E UM REAIS"},
        {1000100, "UM MILHÃO E CEM REAIS"},
        {1001000, "UM MILHÃO E UM MIL REAIS"},
        {1000000.01, "UM MILHÃO DE REAIS E UM CENTAVO"},
        {2000000.50, "DOIS MILHÕES DE REAIS E CINQUENTA CENTAVOS"},
        {1000000000, "UM BILHÃO DE REAIS"},
        {2000000000, "DOIS BILHÕES DE REAIS"},
        {1000001000, "UM BILHÃO E UM MIL REAIS"},
        {1002000000, "UM BILHÃO E DOIS MILHÕES DE REAIS"},
        {999999999999.99,
         "NOVECENTOS E NOVENTA E NOVE BILHÕES E NOVECENTOS E NOVENTA E NOVE MILHÕES E NOVECENTOS E "
         "NOVENTA E NOVE MIL E NOVECENTOS E NOVENTA E NOVE REAIS E NOVENTA E NOVE CENTAVOS"},
        // Rounded to cents as the user reads the value, halves away from zero.
        {0.014, "UM CENTAVO"},
        {0.015, "DOIS CENTAVOS"},
        {1.005, "UM REAL E UM CENTAVO"},
    };
    // One converter for all cases, because a conversion keeps no state from the previous one.
    const AmountInWords converter = words();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << std::to_string(c.value));
        EXPECT_EQ(text(converter.ConverterExtenso(c.value, true)), c.expected);
    }
    // Valid amounts must not show any box.
    EXPECT_TRUE(m_boxes.shown.empty());
}

// Text input is read in the given NumberText's symbols, with grouping optional and blanks around
// the number ignored. The same amount typed with english symbols gives the same words.
TEST_F(AmountInWordsTest, ReadsTextInTheUsersLocaleDigitForDigit)
{
    struct Case {
        const char* name;
        NumberText numberText;
        const char* value;
        const char* expected;
    };
    const NumberText brazil(u',', u'.');
    const NumberText english(u'.', u',');
    const std::vector<Case> cases = {
        {"largest amount grouped", brazil, "999.999.999.999,99",
         "NOVECENTOS E NOVENTA E NOVE BILHÕES E NOVECENTOS E NOVENTA E NOVE MILHÕES E NOVECENTOS E "
         "NOVENTA E NOVE MIL E NOVECENTOS E NOVENTA E NOVE REAIS E NOVENTA E NOVE CENTAVOS"},
        {"largest amount plain", brazil, "999999999999,99",
         "NOVECENTOS E NOVENTA E NOVE BILHÕES E NOVECENTOS E NOVENTA E NOVE MILHÕES E NOVECENTOS E "
         "NOVENTA E NOVE MIL E NOVECENTOS E NOVENTA E NOVE REAIS E NOVENTA E NOVE CENTAVOS"},
        {"digits that a double would blur", brazil, "123.456.789.012,34",
         "CENTO E VINTE E TRÊS BILHÕES E QUATROCENTOS E CINQUENTA E SEIS MILHÕES E SETECENTOS E "
         "OITENTA E NOVE MIL E DOZE REAIS E TRINTA E QUATRO CENTAVOS"},
        {"smallest amount", brazil, "0,01", "UM CENTAVO"},
        {"display with blanks", brazil, "  1.234,50 ",
         "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA CENTAVOS"},
        {"english symbols", english, "1,234.50",
         "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA CENTAVOS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new converter for each case, because the NumberText is passed when the converter is
        // built.
        EXPECT_EQ(text(words(c.numberText).ConverterExtenso(QString::fromUtf8(c.value), true)), c.expected);
    }
    EXPECT_TRUE(m_boxes.shown.empty());
}

TEST_F(AmountInWordsTest, RejectsValuesOutOfRangeOrNotNumbersWithTheFixedMessage)
{
    const AmountInWords converter = words();
    struct NumberCase {
        const char* name;
        double value;
    };
    const std::vector<NumberCase> numbers = {
        {"below a cent", 0.009},
        {"zero", 0},
        {"negative cent", -0.01},
        {"negative", -1},
        {"a trillion", 1000000000000},
        {"just above the largest", 999999999999.995},
        {"not a number", std::numeric_limits<double>::quiet_NaN()},
        {"infinite", std::numeric_limits<double>::infinity()},
    };
    for (const NumberCase& c : numbers) {
        SCOPED_TRACE(c.name);
        // Cleared before each case so the size check counts only this conversion's box; ASSERT_EQ
        // keeps front() from reading an empty list.
        m_boxes.shown.clear();
        EXPECT_EQ(text(converter.ConverterExtenso(c.value, true)), "");
        ASSERT_EQ(m_boxes.shown.size(), 1);
        EXPECT_EQ(text(m_boxes.shown.front().text), "Dados inválidos para se converter por extenso");
        EXPECT_EQ(m_boxes.shown.front().buttons, MessageBoxes::Buttons::Ok);
        EXPECT_EQ(m_boxes.shown.front().icon, MessageBoxes::Icon::Exclamation);
    }

    // Text refusals include a time display, an empty string, letters and two decimal commas, and
    // each is refused even when the currency flag is false.
    const std::vector<const char*> texts = {"0,009", "-5",   "1.000.000.000.000", "12:30:00", "",
                                            "abc",   "1,2,3"};
    for (const char* value : texts) {
        SCOPED_TRACE(value);
        m_boxes.shown.clear();
        EXPECT_EQ(text(converter.ConverterExtenso(QString::fromUtf8(value), false)), "");
        ASSERT_EQ(m_boxes.shown.size(), 1);
        EXPECT_EQ(text(m_boxes.shown.front().text), "Dados inválidos para se converter por extenso");
        EXPECT_EQ(m_boxes.shown.front().buttons, MessageBoxes::Buttons::Ok);
        EXPECT_EQ(m_boxes.shown.front().icon, MessageBoxes::Icon::Exclamation);
    }
}

// With the flag false only "REAIS" and "CENTAVOS" are dropped, and "DE" and the cents connector
// stay. So 15.50 leaves two blanks where the currency stood and still ends in one blank.
TEST_F(AmountInWordsTest, WithoutCurrencyLeavesOutOnlyTheCurrencyWordsAndEndsInABlank)
{
    struct Case {
        double value;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {15, "QUINZE "},
        {2004, "DOIS MIL E QUATRO "},
        {1, "UM "},
        {0.01, "UM "},
        {1000000, "UM MILHÃO DE "},
        // The cents connector stays, blank on either side.
        {15.50, "QUINZE  E CINQUENTA "},
    };
    const AmountInWords converter = words();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << std::to_string(c.value));
        EXPECT_EQ(text(converter.ConverterExtenso(c.value, false)), c.expected);
    }
}

// The language id is read at each conversion, and only its low three hex digits decide. So 0x1416
// ends like kBrazil and gives reais, while 0x0016 gives euros.
TEST_F(AmountInWordsTest, CurrencyFollowsTheLanguageIdAtEveryCall)
{
    struct Case {
        quint16 languageId;
        double value;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {kPortugal, 1.01, "UM EURO E UM CÊNTIMO"},
        {kPortugal, 0.01, "UM CÊNTIMO"},
        {kPortugal, 2000000.50, "DOIS MILHÕES DE EUROS E CINQUENTA CÊNTIMOS"},
        {kUnitedStates, 21.30, "VINTE E UM EUROS E TRINTA CÊNTIMOS"},
        {kBrazil, 1.01, "UM REAL E UM CENTAVO"},
        // Only the last three hexadecimal digits count.
        {0x1416, 2, "DOIS REAIS"},
        {0x0016, 2, "DOIS EUROS"},
    };
    // One converter throughout: the language id is read when converting, not when built.
    const AmountInWords converter = words();
    for (const Case& c : cases) {
        // std::hex makes the trace show the id in the same form as the constants.
        SCOPED_TRACE(testing::Message() << "language id 0x" << std::hex << c.languageId);
        m_values.IdLingua = c.languageId;
        EXPECT_EQ(text(converter.ConverterExtenso(c.value, true)), c.expected);
    }
}

// Display text gives the same number words whichever currency is picked; only the currency and
// cent names change.
TEST_F(AmountInWordsTest, SameWordsInEitherCurrencyForDisplayTexts)
{
    struct Case {
        const char* display;
        const char* reais;
        const char* euros;
    };
    const std::vector<Case> cases = {
        {"1.000.000,00", "UM MILHÃO DE REAIS", "UM MILHÃO DE EUROS"},
        {"1.001.000,00", "UM MILHÃO E UM MIL REAIS", "UM MILHÃO E UM MIL EUROS"},
        {"100,00", "CEM REAIS", "CEM EUROS"},
        {"101", "CENTO E UM REAIS", "CENTO E UM EUROS"},
        {"0,01", "UM CENTAVO", "UM CÊNTIMO"},
        {"1,00", "UM REAL", "UM EURO"},
        {"21,21", "VINTE E UM REAIS E VINTE E UM CENTAVOS", "VINTE E UM EUROS E VINTE E UM CÊNTIMOS"},
        {"1.000.000.000,01", "UM BILHÃO DE REAIS E UM CENTAVO", "UM BILHÃO DE EUROS E UM CÊNTIMO"},
    };
    const AmountInWords converter = words();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        m_values.IdLingua = kBrazil;
        EXPECT_EQ(text(converter.ConverterExtenso(QString::fromUtf8(c.display), true)), c.reais);
        m_values.IdLingua = kPortugal;
        EXPECT_EQ(text(converter.ConverterExtenso(QString::fromUtf8(c.display), true)), c.euros);
    }
    EXPECT_TRUE(m_boxes.shown.empty());
}

// copyForClipboard returns the words in parentheses for the clipboard. The message starts with "$
// " and the amount reformatted to two decimals ("1.234,5" becomes "1.234,50"), followed by the
// words and a fixed notice, with CR-LF pairs between the parts.
TEST_F(AmountInWordsTest, ClipboardCopyPutsTheWordsInParenthesesAndConfirmsWithTheAmount)
{
    const AmountInWords converter = words();
    const std::optional<AmountInWords::ClipboardCopy> copy =
        converter.copyForClipboard(QStringLiteral("1.234,5"));
    ASSERT_TRUE(copy.has_value());
    const std::string inWords = "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA CENTAVOS";
    EXPECT_EQ(text(copy->clipboardText), "(" + inWords + ")");
    EXPECT_EQ(text(copy->message), "$ 1.234,50\r\n\r\n" + inWords +
                                       "\r\n\r\nValor por extenso colocado na Área de Transferência.\r"
                                       "(Use colar: Ctrl+V)");
    EXPECT_TRUE(m_boxes.shown.empty());

    // Time mode shows hh:mm:ss on the display: refused once, and nothing to copy.
    EXPECT_FALSE(converter.copyForClipboard(QStringLiteral("12:30:00")).has_value());
    // A time display gives no copy and shows one box, which is the only box this test expects.
    EXPECT_EQ(m_boxes.shown.size(), 1);
}

} // namespace
