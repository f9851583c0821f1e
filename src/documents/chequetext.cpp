/*
 * Stateless helpers, apart from two cached filler strings, that the window and the printing code
 * call to check amounts, lay out the words, find payees and build the printed pages.
 */
#include "documents/chequetext.h"

namespace ChequeText
{

namespace
{

// Asterisks that fill what the words leave of each line's box.
const QString& fillerA()
{
    // The result is 69 characters: one asterisk followed by 34 blank-asterisk pairs.
    static const QString text = [] {
        QString s = QStringLiteral("*");
        for (int i = 1; i < 35; ++i)
            s += QStringLiteral(" *");
        return s;
    }();
    return text;
}

const QString& fillerB()
{
    static const QString text = QStringLiteral(" *").repeated(37);
    return text;
}

} // namespace

bool amountAccepted(double amount)
{
    // Both ends are included, so 0.01 is accepted and 0.009 is not.
    return amount >= kMinimumAmount && amount <= kMaximumAmount;
}

WordLines splitWords(const QString& tag)
{
    return splitWords(tag, kFirstLineLength);
}

WordLines splitWords(const QString& tag, int firstLineLength)
{
    WordLines lines{tag.left(firstLineLength), tag.mid(firstLineLength)};
    // A tag of up to 69 characters stays whole on line1, and line2 gets only its filler. For a
    // longer tag whose last blank in the first 69 characters is at index 60, line1 keeps
    // characters 0 to 60, blank included, and line2 starts at 61.
    if (tag.size() > firstLineLength) {
        const qsizetype blank = lines.line1.lastIndexOf(u' ');
        // Without a blank the words break where the line ends, rather than emptying it.
        if (blank >= 0) {
            lines.line2 = tag.mid(blank + 1);
            lines.line1 = tag.left(blank + 1);
        }
    }
    lines.line1 += fillerA();
    lines.line2 += fillerB();
    return lines;
}

int payeeMatch(const QStringList& entries, const QString& typed)
{
    const QString wanted = typed.toUpper();
    for (int i = 0; i < entries.size(); ++i) {
        // An empty typed text matches the first entry, since every entry begins with it.
        if (entries.at(i).left(wanted.size()) == wanted)
            return i;
    }
    return -1;
}

PrintDocument printDocument(const QString& title, const std::vector<PrintedField>& fields, int copies)
{
    // Form pixels are 1/96 inch, so a field 96 pixels from the left prints 25.4 mm in.
    constexpr double kMillimetresPerPixel = 25.4 / 96.0;
    PrintDocument document(title);
    PrintDocument::Page page;
    for (const PrintedField& field : fields) {
        if (field.text.trimmed().isEmpty())
            continue;
        page.texts.push_back({QPointF(field.left * kMillimetresPerPixel, field.top * kMillimetresPerPixel),
                              field.text, field.font,
                              field.width < 0 ? -1.0 : field.width * kMillimetresPerPixel});
    }
    for (int copy = 0; copy < copies; ++copy)
        document.addPage(page);
    return document;
}

} // namespace ChequeText
