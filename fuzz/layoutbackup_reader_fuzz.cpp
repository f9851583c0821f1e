// The reader of the cheque layouts' backup (BackupCheques.reg), a file the user picks: any bytes
// are either refused whole or give values of our own sections and keys only; accepted values
// written back as a backup read the same, and that backup is written byte for byte the same again.
//
// Input: the first byte picks the user's number symbols, the rest is the file.

#include "fuzzsupport.h"

#include "documents/layoutbackup.h"
#include "platform/numbertext.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace
{

// The first byte, taken modulo 4, picks one of these symbol pairs: the decimal symbol first, then
// the grouping symbol. The third groups with a narrow no-break space, and the last uses '.' for
// both.
const NumberText kNumbers[] = {
    NumberText(u',', u'.'),
    NumberText(u'.', u','),
    NumberText(u',', QChar(0x202F)),
    NumberText(u'.', u'.'),
};

using Store = QHash<QString, QString>; // "section\nkey" -> value

// Joins section and key with a line feed, so "Cheque" and "Banco" share the slot "Cheque\nBanco".
QString slotKey(const QString& section, const QString& key)
{
    return section + QLatin1Char('\n') + key;
}

// QHash::insert replaces, so when a section and key come twice, the later value is the one kept.
Store storeOf(const std::vector<LayoutBackup::Value>& values)
{
    Store store;
    for (const LayoutBackup::Value& v : values)
        store.insert(slotKey(v.section, v.key), v.value);
    return store;
}

// Writes a backup through LayoutBackup::bytes, answering each of its lookups with the stored value
// or, when the slot is empty, the fallback it offers. The two fixed texts are passed as they
// stand.
QByteArray written(const Store& store)
{
    return LayoutBackup::bytes(
        [&store](const QString& section, const QString& key, const QString& fallback) {
            return store.value(slotKey(section, key), fallback);
        },
        QStringLiteral("6150"), QStringLiteral("10200"));
}

// Slot 0 gives "Cheque" and slots 1 to 8 give "Cheque1" to "Cheque8", nine names in all, compared
// with case.
bool knownSection(const QString& section)
{
    for (int slot = 0; slot < 9; ++slot) {
        if (section == QStringLiteral("Cheque") + (slot == 0 ? QString() : QString::number(slot)))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without the first byte there is no pick of number symbols.
    if (size == 0)
        return 0;
    const NumberText& numbers = kNumbers[data[0] % std::size(kNumbers)];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const auto values = LayoutBackup::read(bytes, numbers);
    // A refused file has nothing to keep, so refusing is always allowed.
    if (!values)
        return 0;
    fuzzCheck(!values->empty(), "an accepted backup holds values");
    for (const LayoutBackup::Value& v : *values) {
        fuzzCheck(knownSection(v.section), "only the nine cheque sections are accepted", v.section);
        fuzzCheck(std::find(LayoutBackup::keys().begin(), LayoutBackup::keys().end(), v.key) !=
                      LayoutBackup::keys().end(),
                  "only the known keys are accepted", v.key);
        for (const QChar c : v.value)
            fuzzCheck(c.category() != QChar::Other_Control, "no control character reaches a value", v.value);
    }

    // The round trip compares the values, not the first file's bytes: the input may spell things
    // by hand in ways the writer never does.
    const Store store = storeOf(*values);
    const QByteArray first = written(store);
    const auto again = LayoutBackup::read(first, numbers);
    fuzzCheck(again.has_value(), "accepted values written back read", QString::fromLatin1(first));
    const Store reread = storeOf(*again);
    // Only the slots of the first read are compared. Any further values the rewritten file gives
    // are held to account by writing it once more below.
    for (auto it = store.cbegin(); it != store.cend(); ++it)
        fuzzCheck(reread.value(it.key()) == it.value(), "accepted values written back read the same",
                  it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" / ") +
                      reread.value(it.key()));
    // The backup must be a fixed point: writing what it reads as gives the same bytes.
    fuzzCheck(written(reread) == first, "a restored backup is written the same again",
              QString::fromLatin1(first));
    return 0;
}

std::vector<QByteArray> qvlFuzzSeeds()
{
    std::vector<QByteArray> files;
    Store store;
    // An empty store gives a backup made of fallbacks only.
    files.push_back(written(store));
    // Quotes, a backslash, an accented letter and a euro sign put the writer's escaping and
    // encoding through the reader.
    store.insert(slotKey(QStringLiteral("Cheque"), QStringLiteral("Banco")),
                 QStringLiteral("CAIXA \"ECONÔMICA\" C:\\X €"));
    store.insert(slotKey(QStringLiteral("Cheque3"), QStringLiteral("lblValorL")), QStringLiteral("12,5"));
    store.insert(slotKey(QStringLiteral("Cheque8"), QStringLiteral("chkAno")), QStringLiteral("1"));
    const QByteArray named = written(store);
    files.push_back(named);
    // The same file with bare line feeds, as another editor might save it.
    QByteArray lf = named;
    lf.replace("\r\n", "\n");
    files.push_back(lf);

    // Near misses: what a hand edit or another program's file looks like.
    const char* const handMade[] = {
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\QVL\\Cheque1]\r\n"
        "\"Banco\"=\"X\"\r\n\"lblValorT\"=\"10\"\r\n",
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\QVL\\Configura]\r\n"
        "\"Banco\"=\"X\"\r\n",
        "REGEDIT4\r\n\r\n[hkey_current_user\\software\\vb and vba program settings\\qvl\\cheque2]\r\n"
        "\"BANCO\"=\"a\\\\b\\\"c\"\r\n\"chkano\"=\"2\"\r\n",
        "REGEDIT4\r\n\"Banco\"=\"X\"\r\n",
        "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\QVL\\Cheque]\r\n"
        "\"lblValorT\"=dword:0000000a\r\n\"Height\"=-\r\n",
        "Windows Registry Editor Version 5.00\r\n\r\n",
        "REGEDIT4\r\n",
    };
    // Each file and hand-made text goes in under picks 0 and 1 only; the other symbol pairs are
    // reached by mutating the first byte.
    return seedsUnderEachPick(std::move(files), handMade);
}
