#include "controls/steadytextlayout.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace
{

// Past this many new lines (a whole tape put in at once) the box is repainted whole.
constexpr int kMostNewBlocks = 64;
// The newest lines keep their shaped text, laid out once for the layout, the caret and the
// paint alike; a box shows fewer lines than this.
constexpr int kShapedBlocks = 48;

// Drops what a line's layout keeps of its shaped text: setting formats is the public way to
// make a QTextLayout start afresh. The line is laid out again when it is next needed.
void dropShapedText(const QTextBlock& block)
{
    QTextLayout* layout = block.layout();
    if (!layout || !layout->cacheEnabled())
        return;
    layout->setCacheEnabled(false);
    layout->setFormats({QTextLayout::FormatRange{0, 0, QTextCharFormat()}});
    layout->clearFormats();
}

} // namespace

SteadyTextLayout::SteadyTextLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document), m_blockCount(document->blockCount())
{
}

void SteadyTextLayout::install(QPlainTextEdit& box)
{
    auto* document = new QTextDocument(&box);
    auto* layout = new SteadyTextLayout(document);
    layout->setPaintDevice(box.viewport());
    document->setDocumentLayout(layout);
    document->setDefaultFont(box.font());
    box.setDocument(document);
}

void SteadyTextLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument* doc = document();
    const int newBlocks = doc->blockCount() - m_blockCount;
    m_blockCount = doc->blockCount();
    // Nothing after the new text but the document's closing paragraph.
    const bool atEnd = from + charsAdded >= doc->characterCount() - 1;
    if (newBlocks <= 0 || newBlocks > kMostNewBlocks || !atEnd) {
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
        return;
    }
    for (QTextBlock block = doc->findBlock(from); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
    const int firstShaped = m_blockCount - kShapedBlocks;
    for (int number = std::max(0, firstShaped - newBlocks); number < firstShaped; ++number)
        dropShapedText(doc->findBlockByNumber(number));
    {
        // The plain layout would ask for the whole box; the blocks from the edit on are all
        // that changed, and nothing follows them.
        const QSignalBlocker quiet(this);
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }
    emit documentSizeChanged(documentSize());
    for (QTextBlock block = doc->findBlock(from); block.isValid(); block = block.next())
        emit updateBlock(block);
}
