// The tape state record reader (calc1.fita, calc2.fita): any bytes give a restored state or a
// refusal, never a crash, a hang or a read past the data; a restored state written back reads
// the same and is written byte for byte the same again.
//
// Input: the first byte picks the user's number symbols, the rest is the file.

#include "fuzzsupport.h"

#include "core/tapestatefile.h"
#include "platform/numbertext.h"

#include <QStringList>

#include <cstdint>
#include <iterator>
#include <utility>

namespace
{

// Symbols the totals and counters of a record are read with: the common locales, one whose
// group symbol is a space, one with an apostrophe.
const NumberText kNumbers[] = {
    NumberText(u',', u'.'),          NumberText(u'.', u','), NumberText(u',', QChar(0x202F)),
    NumberText(u'.', QChar(0x2019)), NumberText(u',', u' '), NumberText(u'.', u'.'),
};

QString describe(const TapeState& s)
{
    return QStringList{s.date, s.tape, s.total, s.pendingOperator, s.entry, s.display, s.counter}.join(
        QStringLiteral(" | "));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const NumberText& numbers = kNumbers[data[0] % std::size(kNumbers)];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const TapeStateFile::ReadResult result = TapeStateFile::decode(bytes, numbers);
    using Status = TapeStateFile::Status;
    if (result.status != Status::Ok) {
        fuzzCheck(result.state == TapeState{}, "a refused record restores nothing", describe(result.state));
        fuzzCheck((result.status == Status::Missing) == bytes.trimmed().isEmpty(),
                  "only blank bytes count as a missing record");
        return 0;
    }

    const TapeState& state = result.state;
    fuzzCheck(numbers.isNumeric(state.total) && numbers.isNumeric(state.counter),
              "a restored state has a numeric total and counter", describe(state));

    const QByteArray written = TapeStateFile::encode(state);
    const TapeStateFile::ReadResult again = TapeStateFile::decode(written, numbers);
    fuzzCheck(again.status == Status::Ok, "a restored state written back reads", QString::fromUtf8(written));
    fuzzCheck(again.state == state, "a restored state written back reads the same",
              describe(state) + QStringLiteral("\n") + describe(again.state));
    fuzzCheck(TapeStateFile::encode(again.state) == written, "a restored state is written the same again",
              QString::fromUtf8(written));
    return 0;
}

std::vector<QByteArray> qvlFuzzSeeds()
{
    std::vector<QByteArray> records;

    // Records as the program writes them: a long tape with the operators' marks, a quote typed
    // into the tape, an empty tape.
    TapeState longTape{QStringLiteral("12/12/2026"), {},
                       QStringLiteral("1.234,50"),   QStringLiteral("*"),
                       QStringLiteral("0"),          QStringLiteral("1.234,50"),
                       QStringLiteral("007")};
    for (int i = 0; i < 40; ++i)
        longTape.tape += (QString::number(i) + QStringLiteral(",50")).rightJustified(24) +
                         (i % 2 ? QStringLiteral(" ×\r\n") : QStringLiteral(" ÷\r\n"));
    records.push_back(TapeStateFile::encode(longTape));
    records.push_back(TapeStateFile::encode(
        {QStringLiteral("12/12/2026"), QStringLiteral("note \"urgent\", pay\r\n\""), QStringLiteral("10,00"),
         QStringLiteral("+"), QStringLiteral("0"), QStringLiteral("10,00"), QStringLiteral("001")}));
    records.push_back(TapeStateFile::encode({QStringLiteral("01/02/2027"),
                                             {},
                                             QStringLiteral("0"),
                                             {},
                                             QStringLiteral("0"),
                                             QStringLiteral("0,"),
                                             QStringLiteral("000")}));
    records.push_back(TapeStateFile::encode(
        {QStringLiteral("02/01/2027"), QStringLiteral("       1,234.5 +\r\n"), QStringLiteral("-1,234.5"),
         QStringLiteral("T"), QStringLiteral("12.5e3"), QStringLiteral("-1,234.5"), QStringLiteral("012")}));

    // Records written by hand or by older versions, and the damaged ones people have sent in.
    const char* const handMade[] = {
        "\"11/12/2026\",\"       5 +\r\n\",\"5\",\"\",\"0\",\"5\",\"001\"\r\n",
        "\"11/12/2026\",\"       5 +\r\n\",\"5\",\"\",\"0\",\"5\",\"001\"\n",
        "\"11/12/2026\",\"       5 +\r\n\",\"5\",\"\",\"0\",\"5\",\"001\"",
        "\"a\",\"b\",\"1\",\"+\",\"0\",\"1\"\r\n",
        "\"a\",\"b\",\"1\",\"+\",\"0\",\"1\",\"001\",\"x\"\r\n",
        "\"a\",\"b\",\"1\",\"+\",\"0\",\"1\",\"abc\"\r\n",
        "\"a\",\"b\",\"x1\",\"+\",\"0\",\"1\",\"001\"\r\n",
        "\"a\",\"b,\"1\",\"+\",\"0\",\"1\",\"001\r\n",
        "PK\x03\x04 not a tape",
        "\r\n",
        "\xEF\xBB\xBF\"a\",\"b\",\"1\",\"+\",\"0\",\"1\",\"001\"\r\n",
        "\"a\",\"\xC3\x28\xFF\",\"1\",\"+\",\"0\",\"1\",\"001\"\r\n",
        "\"a\",\"b\",\"1\",\"+\",\"0\",\"1\",\"001\"\r\n\"a\",\"b\",\"1\",\"+\",\"0\",\"1\",\"001\"\r\n",
    };
    return seedsUnderEachPick(std::move(records), handMade);
}
