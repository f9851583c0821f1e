#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The tape's text and what the tape box does to it by itself: edit mode with its typed notes,
// the word under a double click, and find. Positions are indices into text(), where a line
// break counts as its two characters CR LF.
class TapeDocument
{
public:
    // Characters a note line may take after each Enter.
    static constexpr int kNoteWidth = 24;

    const QString& text() const { return m_text; }
    // The n-th character from the end (1 is the last); nothing on a shorter tape.
    std::optional<QChar> charFromEnd(int n) const;

    void setText(QString text) { m_text = std::move(text); }
    // Most writes only change the tape's end: done in place, a long tape is not copied per key.
    // False when nothing changed.
    bool editEnd(int chop, QStringView suffix);
    void replace(qsizetype start, qsizetype length, QStringView text);

    // Edit mode: the box is unlocked and takes typed notes, each line within maxLength().
    bool locked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    // The most characters the box takes from typing in edit mode; 0 for no limit.
    int maxLength() const { return m_maxLength; }
    // Room for one more note line of kNoteWidth characters from the tape's end; 0 lifts it.
    void allowNoteLine() { m_maxLength = static_cast<int>(m_text.size()) + kNoteWidth; }
    void liftLimit() { m_maxLength = 0; }
    // What starts a new note line at the tape's end, and what closes the notes (a block end
    // line begun on a fresh line).
    QString noteLineStart() const;
    QString notesClosing() const;

    // An edit of the box's selection (start and length in tape positions) as the box makes it.
    struct Edit {
        qsizetype start = 0;
        qsizetype length = 0;
        QString text;
        int caret = 0; // where the caret goes afterwards
    };
    // A typed character or Backspace (8): Backspace deletes the selection or the character
    // before the caret (a line break as one, as the box shows it); a character replaces the
    // selection within maxLength(). Nothing when the key changes nothing.
    std::optional<Edit> typed(int keyAscii, int selStart, int selLength) const;
    // Text pasted in edit mode, as if its characters were typed: digits and double quotes are
    // left out as typing leaves them, line breaks, tabs and other control characters become one
    // blank each (a note stays on its line), and only what fits within maxLength() is taken.
    // Nothing when none of it is left.
    std::optional<Edit> pasted(const QString& text, int selStart, int selLength) const;
    // Delete: the selection, or the character after the caret (a line break as one).
    std::optional<Edit> deleted(int selStart, int selLength) const;

    // The word at a position: a run of characters between blanks and line breaks; a position
    // just past a word's last character still means that word.
    struct Word {
        qsizetype start = 0;
        QString text;
    };
    std::optional<Word> wordAt(int position) const;

    // The last search text; empty once the box has lost the focus.
    const QString& textoLocalizar() const { return m_textoLocalizar; }
    void setTextoLocalizar(const QString& text) { m_textoLocalizar = text; }
    // Where to look for text from, the caret being at caret: a new text from the tape's first
    // character, the same text again from just after the occurrence selected.
    qsizetype searchStart(const QString& previous, int caret) const;
    // The next occurrence of the search text from position from, ignoring case.
    std::optional<qsizetype> find(qsizetype from) const;

private:
    QString m_text;
    bool m_locked = true;
    int m_maxLength = 0;
    QString m_textoLocalizar;
};
