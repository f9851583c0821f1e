#pragma once

#include <QHash>
#include <QString>

struct AppValues;

// The program's message table: every user-visible message and most captions, addressed by
// id = group * 10 + language digit (1 Portuguese, 2 English, 3 Spanish, 4 French).
// The built-in table is resources/messages.tsv, compiled in as a Qt resource.
class MessageTable
{
public:
    // The built-in table; the language is read from values.Idioma at every lookup.
    explicit MessageTable(const AppValues& values);
    // A table read from text in the resource file's format (for tests and tools).
    MessageTable(const AppValues& values, const QString& tableText);

    // The stored text of one id, placeholders as U+008D, U+017D, U+008F and "|" unexpanded;
    // empty when the table has no such id.
    QString raw(int id) const;
    bool contains(int id) const;
    QList<int> ids() const;

    // The message of group in the current language: each "|" becomes CR LF, then the first
    // U+008D, U+017D and U+008F (in that order, once each) are replaced by a1, a2 and a3.
    QString TextoRecurso(int group, const QString& a1 = {}, const QString& a2 = {},
                         const QString& a3 = {}) const;

    // Parses the resource format; malformed lines are reported through errors when given.
    static QHash<int, QString> parse(const QString& tableText, QStringList* errors = nullptr);

private:
    const AppValues& m_values;
    QHash<int, QString> m_texts;
};
