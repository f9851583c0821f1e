/*
 * Writes and reads the backup of the cheque layout models as registry-export text. The file holds
 * one block per model slot: a bracketed section line followed by "key"="value" lines for a fixed
 * key list. text builds the file from a lookup, bytes encodes it as Windows-1252, and read turns
 * such bytes back into section, key and value triples. read refuses the whole file at the first
 * line it cannot place.
 */
#include "documents/layoutbackup.h"

#include "documents/documentnames.h"
#include "documents/layoutmodels.h"
#include "platform/numbertext.h"
#include "platform/settingsstore.h"
#include "platform/windows1252.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace
{

const QString kHeader = QStringLiteral("REGEDIT4");
const QString kCrLf = QStringLiteral("\r\n");
const QString kKeyPrefix = QStringLiteral("[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\QVL\\");

struct BlockKey {
    QString key;
    QString fallback; // empty: taken from the caller (Height, Width) or from the slot (Banco)
};

// The fixed key list in file order: the window size, the model name, the cheque's Top and Left
// keys with their design defaults, and the year-digit flag. Widths and the reserve field are not
// part of a block.
const std::vector<BlockKey>& blockKeys()
{
    static const std::vector<BlockKey> keys = {
        {DocumentNames::keyHeight.toString(), {}},
        {DocumentNames::keyWidth.toString(), {}},
        {DocumentNames::keyBanco.toString(), {}},
        {QStringLiteral("lblValorT"), QStringLiteral("10")},
        {QStringLiteral("lblValorL"), QStringLiteral("454")},
        {QStringLiteral("lblExtenso1T"), QStringLiteral("38")},
        {QStringLiteral("lblExtenso1L"), QStringLiteral("68")},
        {QStringLiteral("lblExtenso2T"), QStringLiteral("62")},
        {QStringLiteral("lblExtenso2L"), QStringLiteral("8")},
        {QStringLiteral("txtFavorecidoT"), QStringLiteral("86")},
        {QStringLiteral("txtFavorecidoL"), QStringLiteral("18")},
        {QStringLiteral("txtCidadeT"), QStringLiteral("112")},
        {QStringLiteral("txtCidadeL"), QStringLiteral("262")},
        {QStringLiteral("lblDiaL"), QStringLiteral("444")},
        {QStringLiteral("lblMêsL"), QStringLiteral("480")},
        {QStringLiteral("lblAnoL"), QStringLiteral("580")},
        {DocumentNames::keyChkAno.toString(), QStringLiteral("0")},
    };
    return keys;
}

QString sectionName(int slot)
{
    return DocumentNames::sectionCheque.toString() + LayoutModels::suffix(slot);
}

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

// Inside a value a backslash and a double quote are escaped. Control characters cannot stand
// in a value line at all: they would end it, and with it the block it belongs to.
QString escaped(const QString& value)
{
    QString out;
    out.reserve(value.size() + 4);
    for (const QChar c : value) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'"')
            out += QStringLiteral("\\\"");
        else if (!isControl(c))
            out += c;
    }
    return out;
}

// One value line: "key"="value", the value unescaped; false when the line is anything else.
bool parseValueLine(QStringView line, QString& key, QString& value)
{
    // Five characters is the shortest line that can pass: two quotes, an equals sign and two
    // quotes, which is an empty key. The read then refuses that key because it matches no known
    // key.
    if (line.size() < 5 || line.front() != u'"')
        return false;
    const qsizetype keyEnd = line.indexOf(u'"', 1);
    if (keyEnd < 0)
        return false;
    key = line.mid(1, keyEnd - 1).toString();
    // A key may hold no backslash, since keys are written unescaped.
    if (key.contains(u'\\'))
        return false;
    qsizetype i = keyEnd + 1;
    if (i + 1 >= line.size() || line[i] != u'=' || line[i + 1] != u'"')
        return false;
    i += 2;
    value.clear();
    while (i < line.size()) {
        const QChar c = line[i];
        if (c == u'"')
            return i + 1 == line.size(); // nothing may follow the closing quote
        // Only a doubled backslash and a backslash before a quote are escapes; any other backslash
        // sequence rejects the line. For example, the value text a\"b yields a"b.
        if (c == u'\\') {
            if (i + 1 >= line.size() || (line[i + 1] != u'\\' && line[i + 1] != u'"'))
                return false;
            value += line[i + 1];
            i += 2;
            continue;
        }
        value += c;
        ++i;
    }
    return false; // no closing quote
}

bool fitsSingle(const QString& text, const NumberText& numbers)
{
    const std::optional<double> number = numbers.toNumber(text);
    // The number must fit a single-precision float; a larger magnitude is refused even when the
    // text parses.
    return number && std::fabs(*number) <= double(std::numeric_limits<float>::max());
}

bool acceptableValue(const QString& key, const QString& value, const NumberText& numbers)
{
    // Banco is the model name and takes any text; chkAno must be exactly 0 or 1.
    if (key == DocumentNames::keyBanco)
        return true;
    if (key == DocumentNames::keyChkAno)
        return value == u"0" || value == u"1";
    return fitsSingle(value, numbers);
}

} // namespace

QString LayoutBackup::defaultFileName()
{
    return QStringLiteral("BackupCheques.reg");
}

QString LayoutBackup::sectionLine(int slot)
{
    return kKeyPrefix + sectionName(slot) + QLatin1Char(']');
}

const std::vector<QString>& LayoutBackup::keys()
{
    // Built once from blockKeys, in the same order.
    static const std::vector<QString> names = [] {
        std::vector<QString> out;
        for (const BlockKey& k : blockKeys())
            out.push_back(k.key);
        return out;
    }();
    return names;
}

QString LayoutBackup::text(const SettingsStore& settings, const QString& height, const QString& width)
{
    return text([&settings](const QString& section, const QString& key,
                            const QString& fallback) { return settings.GetSetting(section, key, fallback); },
                height, width);
}

QString LayoutBackup::text(const Lookup& lookup, const QString& height, const QString& width)
{
    QString out = kHeader;
    for (int slot = 0; slot < LayoutModels::kSlots; ++slot) {
        const QString section = sectionName(slot);
        // An empty line comes before each section line, so blocks are separated by one blank line
        // after the header and between models.
        out += kCrLf + kCrLf + sectionLine(slot) + kCrLf;
        QStringList lines;
        for (const BlockKey& k : blockKeys()) {
            // Height and Width fall back to the caller's size, and Banco falls back to "Modelo "
            // plus the slot counted from one, so slot 0 gets "Modelo 1".
            QString fallback = k.fallback;
            if (k.key == DocumentNames::keyHeight)
                fallback = height;
            else if (k.key == DocumentNames::keyWidth)
                fallback = width;
            else if (k.key == DocumentNames::keyBanco)
                fallback = QStringLiteral("Modelo ") + QString::number(slot + 1);
            const QString value = lookup(section, k.key, fallback);
            lines << QLatin1Char('"') + k.key + QStringLiteral("\"=\"") + escaped(value) + QLatin1Char('"');
        }
        out += lines.join(kCrLf);
    }
    // The last line ends in CR LF too; read skips the empty line this leaves after the split.
    return out + kCrLf;
}

QByteArray LayoutBackup::bytes(const SettingsStore& settings, const QString& height, const QString& width)
{
    return Windows1252::encode(text(settings, height, width));
}

QByteArray LayoutBackup::bytes(const Lookup& lookup, const QString& height, const QString& width)
{
    return Windows1252::encode(text(lookup, height, width));
}

std::optional<std::vector<LayoutBackup::Value>> LayoutBackup::read(const QByteArray& bytes,
                                                                   const NumberText& numbers)
{
    // The size limit is checked before any decoding.
    if (bytes.size() > kMaxBytes)
        return std::nullopt;
    const std::optional<QString> decoded = Windows1252::decode(bytes);
    if (!decoded)
        return std::nullopt;

    // Lines end in CR LF as written; a file passed through a Linux editor ends them in LF.
    QString content = *decoded;
    // A CR left on its own after this replacement is a control character, so the check below
    // refuses the file.
    content.replace(kCrLf, QStringLiteral("\n"));
    const QStringList lines = content.split(QLatin1Char('\n'));

    if (lines.isEmpty() || lines.front() != kHeader)
        return std::nullopt;

    std::vector<Value> values;
    QString section;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QString& line = lines.at(n);
        if (line.isEmpty())
            continue;
        for (const QChar c : line) {
            if (isControl(c))
                return std::nullopt;
        }
        // A section line must match one slot's line exactly, case aside; an unknown section
        // refuses the file.
        if (line.front() == u'[') {
            section.clear();
            for (int slot = 0; slot < LayoutModels::kSlots; ++slot) {
                // Registry names are matched without regard to case.
                if (line.compare(sectionLine(slot), Qt::CaseInsensitive) == 0)
                    section = sectionName(slot);
            }
            if (section.isEmpty())
                return std::nullopt;
            continue;
        }
        // A value line that comes before any section line refuses the file.
        if (section.isEmpty())
            return std::nullopt;
        QString key;
        QString value;
        if (!parseValueLine(line, key, value))
            return std::nullopt;
        QString known;
        // The key is kept in its spelling from keys(), whatever case the file used.
        for (const QString& name : keys()) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                known = name;
        }
        if (known.isEmpty() || !acceptableValue(known, value, numbers))
            return std::nullopt;
        // Repeated keys are kept in file order, because nothing here drops duplicates.
        values.push_back({section, known, value});
    }
    // A file with a header but no value lines counts as a failed read.
    if (values.empty())
        return std::nullopt;
    return values;
}
