#include "platform/settingsiniformat.h"

#include "platform/windows1252.h"

#include <QIODevice>
#include <QList>
#include <QStringDecoder>
#include <QStringList>

#include <optional>
#include <utility>

namespace
{

// ---- Reading ----------------------------------------------------------------------------

bool isLineSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isOctal(char c)
{
    return c >= '0' && c <= '7';
}

// One logical line from pos on: blank lines and comment lines (";" first) are skipped; a quoted
// part and a backslash-escaped line break continue the line; ";" outside quotes starts a comment
// that ends it. equals is the first "=" outside quotes, -1 when none.
struct IniLine {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype equals = -1;
};

bool nextLine(QByteArrayView data, qsizetype& pos, IniLine& line)
{
    const qsizetype n = data.size();
    qsizetype start = pos;
    while (start < n && isLineSpace(data[start]))
        ++start;
    qsizetype equals = -1;
    bool inQuotes = false;
    qsizetype i = start;
    while (i < n) {
        const char c = data[i++];
        if (c == '=') {
            if (!inQuotes && equals < 0)
                equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < n) {
                const char escaped = data[i++];
                if (i < n && ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            if (i == start + 1) {
                while (i < n && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < n && isLineSpace(data[i]))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    line = {start, i - start, equals};
    return line.length > 0;
}

// UTF-8 as it stands: a U+FEFF inside a name or a value is a character like any other, where
// QString::fromUtf8 would drop it at the start of every piece decoded. A value the user typed
// in an editor of the other system's code page ("Goi\xe2nia") is read in that code page, so that
// the next write keeps its accents instead of writing U+FFFD for them.
QString fromUtf8(QByteArrayView bytes)
{
    return Windows1252::decodeUtf8OrCodePage(bytes);
}

// A section or key name: UTF-8, "\" for "/", "%XX" and "%UXXXX" for any other character.
QString unescapeName(QByteArrayView raw)
{
    const QString text = fromUtf8(raw);
    QString name;
    name.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\\') {
            name += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i + 1 >= text.size()) {
            name += c;
            ++i;
            continue;
        }
        const bool wide = text[i + 1] == u'U';
        const qsizetype first = wide ? i + 2 : i + 1;
        const int digits = wide ? 4 : 2;
        bool ok = false;
        const ushort code =
            first + digits <= text.size() ? QStringView(text).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            name += u'%';
            ++i;
            continue;
        }
        name += QChar(code);
        i = first + digits;
    }
    return name;
}

// What a value of the file says, as QSettings has always read it: blanks around it dropped,
// quoted parts kept as they are, C escapes ("\n", "\x41", "\101"), and commas outside quotes
// separating a list, which reads as its items joined by ", ".
struct ValueText {
    QStringList items;
    bool isList = false;
};

ValueText unescapeValue(QByteArrayView raw)
{
    ValueText result;
    QString current;
    bool inQuotes = false;
    bool currentQuoted = false;
    qsizetype chopLimit = 0; // blanks before this index came from escapes and stay
    bool cutShort = false;   // the text ended inside an escape
    const qsizetype n = raw.size();
    qsizetype i = 0;

    auto skipBlanks = [&] {
        while (i < n && (raw[i] == ' ' || raw[i] == '\t'))
            ++i;
        chopLimit = current.size();
    };
    auto chopBlanks = [&] {
        while (current.size() > chopLimit && (current.back() == u' ' || current.back() == u'\t'))
            current.chop(1);
    };

    skipBlanks();
    while (i < n && !cutShort) {
        const char c = raw[i];
        if (c == '\\') {
            if (++i >= n) {
                cutShort = true;
                break;
            }
            const char e = raw[i++];
            switch (e) {
            case 'a':
                current += u'\a';
                break;
            case 'b':
                current += u'\b';
                break;
            case 'f':
                current += u'\f';
                break;
            case 'n':
                current += u'\n';
                break;
            case 'r':
                current += u'\r';
                break;
            case 't':
                current += u'\t';
                break;
            case 'v':
                current += u'\v';
                break;
            case '"':
            case '?':
            case '\'':
            case '\\':
                current += QLatin1Char(e);
                break;
            case 'x':
                if (i >= n) {
                    cutShort = true;
                    break;
                }
                if (hexDigitValue(raw[i]) >= 0) {
                    char16_t code = 0;
                    while (i < n && hexDigitValue(raw[i]) >= 0)
                        code = char16_t(code * 16 + hexDigitValue(raw[i++]));
                    current += QChar(code);
                    cutShort = i >= n;
                }
                break;
            case '\n':
            case '\r':
                // A line continued: the break goes, with its other half.
                if (i < n && (raw[i] == '\n' || raw[i] == '\r') && raw[i] != e)
                    ++i;
                break;
            default:
                if (isOctal(e)) {
                    char16_t code = char16_t(e - '0');
                    while (i < n && isOctal(raw[i]))
                        code = char16_t(code * 8 + (raw[i++] - '0'));
                    current += QChar(code);
                    cutShort = i >= n;
                }
                // Any other escaped character is dropped with its backslash.
                break;
            }
            chopLimit = current.size();
        } else if (c == '"') {
            ++i;
            currentQuoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
        } else if (c == ',' && !inQuotes) {
            if (!currentQuoted)
                chopBlanks();
            result.isList = true;
            result.items << current;
            current.clear();
            currentQuoted = false;
            ++i;
            skipBlanks();
        } else {
            qsizetype j = i + 1;
            while (j < n && raw[j] != '\\' && raw[j] != '"' && raw[j] != ',')
                ++j;
            current += fromUtf8(raw.sliced(i, j - i));
            i = j;
        }
    }
    if (!cutShort && !currentQuoted)
        chopBlanks();
    result.items << current;
    return result;
}

// "@@..." is how a text starting with "@" is written; every other "@" text is read as it
// stands. "@Invalid()" is the mark of a value that is not there.
std::optional<QString> valueOf(const ValueText& value)
{
    auto text = [](const QString& item) -> std::optional<QString> {
        if (item.startsWith(QLatin1String("@@")))
            return item.sliced(1);
        if (item == QLatin1String("@Invalid()"))
            return std::nullopt;
        return item;
    };
    if (!value.isList)
        return text(value.items.front());
    QStringList items;
    for (const QString& item : value.items)
        items << text(item).value_or(QString());
    return items.join(QLatin1String(", "));
}

// ---- Writing ----------------------------------------------------------------------------

constexpr char kHex[] = "0123456789ABCDEF";

// "/" (a step into a subgroup) is written "%2F", which every INI reader takes for "/" too; the
// other spelling, a backslash, would escape an "=" that follows it.
void appendEscapedName(QByteArray& out, const QString& name)
{
    for (const QChar qc : name) {
        const char16_t c = qc.unicode();
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
            c == u'-' || c == u'.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += kHex[c / 16];
            out += kHex[c % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHex[(c >> shift) & 0xF];
        }
    }
}

bool isHexDigit(char16_t c)
{
    return c < 0x80 && hexDigitValue(char(c)) >= 0;
}

void appendEscapedValue(QByteArray& out, const QString& value)
{
    const QString text = value.startsWith(u'@') ? QLatin1Char('@') + value : value;
    const qsizetype start = out.size();
    bool needsQuotes = false;
    bool escapeHexDigit = false; // the previous escape would swallow a following hex digit
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u';' || c == u',' || c == u'=')
            needsQuotes = true;
        if (escapeHexDigit && isHexDigit(c)) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeHexDigit = false;
        switch (c) {
        case u'\0':
            out += "\\0";
            escapeHexDigit = true;
            break;
        case u'\a':
            out += "\\a";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\v':
            out += "\\v";
            break;
        case u'"':
        case u'\\':
            out += '\\';
            out += char(c);
            break;
        default: {
            const bool pairStart =
                QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            if (c <= 0x1F || (QChar::isSurrogate(c) && !pairStart)) {
                // A lone surrogate has no UTF-8 form: it is written as its code.
                out += "\\x" + QByteArray::number(c, 16);
                escapeHexDigit = true;
            } else if (pairStart) {
                out += QStringView(text).sliced(i, 2).toUtf8();
                ++i;
            } else if (c < 0x80) {
                out += char(c);
            } else {
                out += QStringView(text).sliced(i, 1).toUtf8();
            }
        }
        }
    }
    if (needsQuotes || (out.size() > start && (out[start] == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// A line that does not read is no setting: the others are kept, and the next write leaves it
// out, as QSettings' own reader did. (Refusing the whole file would lose every setting in it.)
bool readSettings(QIODevice& device, QSettings::SettingsMap& settings)
{
    SettingsIniFormat::Map map;
    SettingsIniFormat::parse(device.readAll(), map);
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        settings.insert(it.key(), it.value());
    return true;
}

bool writeSettings(QIODevice& device, const QSettings::SettingsMap& settings)
{
    SettingsIniFormat::Map map;
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        map.insert(it.key(), it.value().toString());
    const QByteArray text = SettingsIniFormat::render(map);
    return device.write(text) == text.size();
}

} // namespace

QSettings::Format SettingsIniFormat::format()
{
    static const QSettings::Format registered =
        QSettings::registerFormat(QStringLiteral("ini"), readSettings, writeSettings, Qt::CaseSensitive);
    return registered;
}

bool SettingsIniFormat::parse(QByteArrayView text, Map& map)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    bool ok = true;
    QString prefix; // "section/", empty in [General]
    qsizetype pos = 0;
    IniLine line;
    while (nextLine(text, pos, line)) {
        const QByteArrayView content = text.sliced(line.start, line.length);
        if (content.startsWith('[')) {
            qsizetype close = content.indexOf(']');
            if (close < 0) {
                ok = false;
                close = content.size();
            }
            const QByteArrayView section = content.sliced(1, close - 1).trimmed();
            if (section.compare("general", Qt::CaseInsensitive) == 0)
                prefix.clear();
            else if (section.compare("%general", Qt::CaseInsensitive) == 0)
                prefix = QString::fromLatin1(section.sliced(1)) + u'/';
            else
                prefix = unescapeName(section) + u'/';
            continue;
        }
        if (line.equals < 0) {
            ok = false;
            continue;
        }
        const qsizetype equals = line.equals - line.start;
        const QString name = prefix + unescapeName(content.first(equals).trimmed());
        if (const std::optional<QString> value = valueOf(unescapeValue(content.sliced(equals + 1))))
            map.insert(name, *value);
        else
            map.remove(name);
    }
    return ok;
}

QByteArray SettingsIniFormat::render(const Map& map)
{
    // Section name to its keys and values; a name without "/" is in [General].
    QMap<QString, QList<std::pair<QString, QString>>> sections;
    QList<std::pair<QString, QString>> general;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        if (slash < 0)
            general.append({it.key(), it.value()});
        else
            sections[it.key().left(slash)].append({it.key().sliced(slash + 1), it.value()});
    }

    QByteArray out;
    auto writeSection = [&out](const QByteArray& header, const QList<std::pair<QString, QString>>& entries) {
        if (!out.isEmpty())
            out += '\n';
        out += header + '\n';
        for (const auto& [key, value] : entries) {
            appendEscapedName(out, key);
            out += '=';
            appendEscapedValue(out, value);
            out += '\n';
        }
    };
    if (!general.isEmpty())
        writeSection("[General]", general);
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        QByteArray name;
        appendEscapedName(name, it.key());
        // A section really named "General" is told from the keys without a section by a "%".
        const bool general = name.compare("general", Qt::CaseInsensitive) == 0;
        writeSection((general ? "[%" : "[") + name + ']', it.value());
    }
    return out;
}
