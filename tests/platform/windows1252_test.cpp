#include "platform/windows1252.h"

#include "support/printers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Each character's code point, so that a failure shows which one came out wrong.
std::vector<char32_t> codePoints(const QString& text)
{
    std::vector<char32_t> points;
    for (const char32_t point : text.toUcs4())
        points.push_back(point);
    return points;
}

} // namespace

// A file the user edited on both systems mixes them inside one line, even inside one value: every
// whole UTF-8 sequence is its character, every byte outside one is the code page's. A stray byte
// costs one character, never the letters around it.
TEST(Windows1252Decoding, EachByteOutsideAUtf8SequenceIsTheCodePagesAndNothingElseChanges)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    const std::vector<Case> cases = {
        {"UTF-8 throughout", "5,00 \xC3\x97 caf\xC3\xA9\r\n", u"5,00 × café\r\n"_qs},
        {"Windows-1252 throughout", "5,00 \xD7 caf\xE9 \x80\r\n", u"5,00 × café €\r\n"_qs},
        {"one stray byte in a UTF-8 line", "5,00 \xC3\x97 caf\xC3\xA9 \xFF\r\n", u"5,00 × café ÿ\r\n"_qs},
        {"UTF-8 and Windows-1252 in one line", "12,00 \xC3\x97 \xF7", u"12,00 × ÷"_qs},
        {"Windows-1252 right before a sequence", "\xE9\xC3\xA9\xE9", u"ééé"_qs},
        {"lead byte followed by a code-page letter", "S\xE3o Jos\xE9", u"São José"_qs},
        {"sequence cut by the end", "x \xC3", u"x Ã"_qs},
        {"sequence cut by a line break", "x \xE2\x82\r\n", u"x â‚\r\n"_qs},
        {"overlong form", "\xC0\xAF", u"À¯"_qs},
        {"encoded surrogate", "\xED\xA0\x80", u"í\u00A0€"_qs},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"ô\u0090€€"_qs},
        {"four-byte sequence", "\xF0\x9F\x98\x80 ok", QString::fromUcs4(U"\U0001F600 ok")},
        {"the five empty places", "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"_qs},
        {"continuation byte alone",
         "a\x80"
         "b\xBF",
         u"a€b¿"_qs},
        {"byte order mark stays a character",
         "\xEF\xBB\xBF"
         "a\xEF\xBB\xBF\xE9",
         u"\uFEFFa\uFEFFé"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString decoded = Windows1252::decodeUtf8OrCodePage(c.bytes);
        EXPECT_EQ(codePoints(decoded), codePoints(c.text)) << "as text: " << decoded.toStdString();
    }
}
