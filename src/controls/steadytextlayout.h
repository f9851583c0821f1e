#pragma once

#include <QPlainTextDocumentLayout>

class QPlainTextEdit;

// A plain text layout that repaints only the lines an edit at the document's end touched. The
// plain layout repaints the whole box for any edit that adds a line ending in a line break,
// which is what writing a line on the tape is: on a box of thousands of lines, laying out and
// painting every visible line again cost more than the rest of the keystroke. Edits elsewhere,
// and ones that remove lines, repaint as the plain layout does. The lines written last keep
// their shaped text, so a new line is shaped once, not again for the caret and the paint.
class SteadyTextLayout : public QPlainTextDocumentLayout
{
    Q_OBJECT

public:
    explicit SteadyTextLayout(QTextDocument* document);

    // Gives the box a new, empty document laid out by a SteadyTextLayout, set up as the box
    // sets up its own (font, paint device).
    static void install(QPlainTextEdit& box);

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    int m_blockCount;
};
