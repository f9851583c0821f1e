#include "platform/messagetable.h"

#include "platform/appvalues.h"

#include <QFile>
#include <QStringList>
#include <QtDebug>

#include <algorithm>
#include <array>

// The resource lives in this static library; nothing references its object file, so the linker would
// drop it unless it is registered by hand. Q_INIT_RESOURCE must be used outside any namespace.
static void initMessageResource()
{
    Q_INIT_RESOURCE(resources);
}

namespace
{

constexpr QChar kFirstArgument(0x008D);
constexpr QChar kSecondArgument(0x017D);
constexpr QChar kThirdArgument(0x008F);
constexpr int kPortugueseDigit = 1;
constexpr int kLastGroup = 999;

// The document forms and the menu items that open them have only a Portuguese text. Their callers
// always show what they get, so an empty box in the other languages helps nobody: they get Portuguese.
constexpr std::array<int, 9> kPortugueseOnlyGroups = {900, 944, 947, 948, 971, 972, 973, 974, 999};

bool isPortugueseOnly(int group)
{
    return std::find(kPortugueseOnlyGroups.begin(), kPortugueseOnlyGroups.end(), group) !=
           kPortugueseOnlyGroups.end();
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Turns the visible escapes of the file into the characters they stand for. An unknown or cut-short
// escape is a typing slip in the table: it is described in problem rather than guessed at.
QString unescape(QStringView text, QString* problem)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (i + 1 >= text.size()) {
            *problem = QStringLiteral("backslash at the end of the text");
            return {};
        }
        const QChar kind = text[++i];
        if (kind == u'\\') {
            out += u'\\';
        } else if (kind == u't') {
            out += u'\t';
        } else if (kind == u'u') {
            if (i + 4 >= text.size()) {
                *problem = QStringLiteral("\\u escape without four hexadecimal digits");
                return {};
            }
            int code = 0;
            for (int k = 1; k <= 4; ++k) {
                const int v = hexValue(text[i + k]);
                if (v < 0) {
                    *problem = QStringLiteral("\\u escape without four hexadecimal digits");
                    return {};
                }
                code = code * 16 + v;
            }
            if (QChar::isSurrogate(char32_t(code))) {
                *problem = QStringLiteral("\\u escape names half of a surrogate pair");
                return {};
            }
            out += QChar(char16_t(code));
            i += 4;
        } else {
            *problem = QStringLiteral("unknown escape \\%1").arg(kind);
            return {};
        }
    }
    return out;
}

bool parseNumber(QStringView field, int low, int high, int* value)
{
    if (field.isEmpty())
        return false;
    for (const QChar c : field) {
        if (c < u'0' || c > u'9')
            return false;
    }
    bool ok = false;
    const int v = field.toInt(&ok);
    if (!ok || v < low || v > high)
        return false;
    *value = v;
    return true;
}

void replaceFirst(QString& text, QChar mark, const QString& argument)
{
    const qsizetype at = text.indexOf(mark);
    if (at >= 0)
        text.replace(at, 1, argument);
}

} // namespace

MessageTable::MessageTable(const AppValues& values) : m_values(values)
{
    initMessageResource();
    QFile file(QStringLiteral(":/messages.tsv"));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("MessageTable: the built-in message table cannot be read; every message will be empty");
        return;
    }
    QStringList errors;
    m_texts = parse(QString::fromUtf8(file.readAll()), &errors);
    for (const QString& e : std::as_const(errors))
        qWarning("MessageTable: %s", qUtf8Printable(e));
}

MessageTable::MessageTable(const AppValues& values, const QString& tableText)
    : m_values(values), m_texts(parse(tableText))
{
}

QString MessageTable::raw(int id) const
{
    return m_texts.value(id);
}

bool MessageTable::contains(int id) const
{
    return m_texts.contains(id);
}

QList<int> MessageTable::ids() const
{
    QList<int> all = m_texts.keys();
    std::sort(all.begin(), all.end());
    return all;
}

QString MessageTable::TextoRecurso(int group, const QString& a1, const QString& a2, const QString& a3) const
{
    // A digit outside 1..4 (a hand-edited language setting) would otherwise reach the next group's
    // rows: group 43 with digit 12 is id 442, a row of group 44.
    const int digit = m_values.Idioma;
    if (group < 0 || group > kLastGroup)
        return {};
    auto row = m_texts.constEnd();
    if (digit >= 1 && digit <= 4)
        row = m_texts.constFind(group * 10 + digit);
    if (row == m_texts.constEnd() && isPortugueseOnly(group))
        row = m_texts.constFind(group * 10 + kPortugueseDigit);
    if (row == m_texts.constEnd())
        return {};

    QString text = row.value();

    // The order matters and is relied upon: line breaks first, so a "|" inside an argument survives;
    // each later placeholder is searched in the text as it stands after the earlier insertions.
    text.replace(u'|', QStringLiteral("\r\n"));
    replaceFirst(text, kFirstArgument, a1);
    replaceFirst(text, kSecondArgument, a2);
    replaceFirst(text, kThirdArgument, a3);
    return text;
}

QHash<int, QString> MessageTable::parse(const QString& tableText, QStringList* errors)
{
    QHash<int, QString> texts;
    auto report = [errors](qsizetype lineNumber, const QString& what) {
        if (errors)
            errors->append(QStringLiteral("line %1: %2").arg(lineNumber).arg(what));
    };

    const QList<QStringView> lines = QStringView(tableText).split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QStringView line = lines[n];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;

        const QList<QStringView> fields = line.split(u'\t');
        if (fields.size() != 3) {
            report(n + 1, QStringLiteral("expected group, language digit and text separated by two tabs, "
                                         "found %1 field(s)")
                              .arg(fields.size()));
            continue;
        }
        int group = 0;
        int digit = 0;
        if (!parseNumber(fields[0], 1, kLastGroup, &group)) {
            report(
                n + 1,
                QStringLiteral("group \"%1\" is not a number from 1 to %2").arg(fields[0]).arg(kLastGroup));
            continue;
        }
        if (fields[1].size() != 1 || !parseNumber(fields[1], 1, 4, &digit)) {
            report(n + 1, QStringLiteral("language \"%1\" is not a digit from 1 to 4").arg(fields[1]));
            continue;
        }
        QString problem;
        QString text = unescape(fields[2], &problem);
        if (!problem.isEmpty()) {
            report(n + 1, problem);
            continue;
        }
        const int id = group * 10 + digit;
        if (texts.contains(id)) {
            report(n + 1, QStringLiteral("id %1 (group %2, language %3) appears twice; the first row is kept")
                              .arg(id)
                              .arg(group)
                              .arg(digit));
            continue;
        }
        texts.insert(id, text);
    }
    return texts;
}
