// The bytes a roll printer gets for the characters its code page lacks.
#include "core/tapeprintout.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Whatever a line holds, the printer gets one byte or none per character, never "?": columns
// stay where the tape has them, and no sign appears that the tape never had.
TEST(TapePrintout, PortBytes_StandInForWhatTheCodePageLacks)
{
    struct Case {
        const char* name;
        QString line;
        QByteArray bytes;
    };
    const std::vector<Case> cases{
        {"figure and ideographic spaces are blanks", QStringLiteral("1\u20072\u30003"), "1 2 3\r\n"},
        {"the no-break space is the code page's own", QStringLiteral("1\u00A0953"),
         "1\xA0"
         "953\r\n"},
        {"a character beyond the first plane is one blank, not two", QStringLiteral("a\U0001F600b"),
         "a b\r\n"},
        {"a mark on a letter that has no precomposed form goes", QStringLiteral("q\u0307r"), "qr\r\n"},
        {"a letter of another script is a blank", QStringLiteral("x\u0416y"), "x y\r\n"},
        {"a control of the second set is a blank, not a printer command", QStringLiteral("a\u009Bb"),
         "a b\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TapePrintout::portBytes(c.line), c.bytes);
    }
}

} // namespace
