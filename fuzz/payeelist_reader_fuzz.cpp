// The cheque's payee list as read from favorecidos.txt: any bytes give names, never a crash or
// a hang. Every name is one line (no line feed in it), there is one name for every line ending
// and one more for a last line left without its ending, and a name stored again is stored as
// itself.
//
// Input: the bytes of the file.

#include "fuzzsupport.h"

#include "documents/payeelist.h"

#include <QStringList>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList names = PayeeList::lines(bytes);

    // A last line without its ending is a name too, unless nothing but a carriage return.
    const qsizetype endings = bytes.count('\n');
    QByteArray last = bytes.mid(bytes.lastIndexOf('\n') + 1);
    if (last.endsWith('\r'))
        last.chop(1);
    const qsizetype expected = endings + (last.isEmpty() ? 0 : 1);
    fuzzCheck(names.size() == expected, "one name for every line", QString::number(names.size()));
    for (const QString& name : names) {
        fuzzCheck(!name.contains(u'\n'), "every name is one line", name);
        const QString stored = PayeeList::oneLine(name);
        fuzzCheck(!stored.contains(u'\n') && !stored.contains(u'\r'), "a name is stored on one line", stored);
        fuzzCheck(PayeeList::oneLine(stored) == stored, "a stored name is stored again as itself", stored);
    }
    return 0;
}

std::vector<QByteArray> qvlFuzzSeeds()
{
    return {
        "",
        "MARIA SOUZA\n",
        "ALFA\r\nBETA\r\n",
        "ALFA\nBETA",
        "\n\n\n",
        "JOÃO DA SILVA\nJOSÉ\n",
        "A\rB\n",
        "\xEF\xBB\xBFMARIA\n",
        "\xff\xfe\x00M\x00A\n",
    };
}
