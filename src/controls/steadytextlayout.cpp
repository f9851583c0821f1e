#include "controls/steadytextlayout.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>

namespace
{

// Past this many new lines (a whole tape put in at once) the box is repainted whole.
constexpr int kMostNewBlocks = 64;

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
