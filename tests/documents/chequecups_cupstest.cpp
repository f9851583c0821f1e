// One cheque through a real CUPS scheduler of the test's own: printed by the program's print
// target onto the scheduler's PDF queue, and read back with its texts.
#include "adapters/qtprinttarget.h"
#include "documents/chequetext.h"
#include "shell/privatecups.h"

namespace
{

using ChequeThroughCups = PrivateCups;

TEST_F(ChequeThroughCups, OneChequeComesBackWithItsTexts)
{
    ASSERT_NO_FATAL_FAILURE(requirePdfQueue());
    ASSERT_NO_FATAL_FAILURE(startScheduler());
    // This program prints through the private scheduler alone; nothing here has asked CUPS
    // anything before, so its client library picks the variable up.
    qputenv("CUPS_SERVER", extraEnvironment.value(QStringLiteral("CUPS_SERVER")).toLocal8Bit());

    QFont courier(QStringLiteral("Courier"));
    courier.setPointSizeF(11);
    const std::vector<ChequeText::PrintedField> fields = {
        {QStringLiteral("***1.234,56 "), courier, 520, 16, QStringLiteral("txtValor")},
        {QStringLiteral("(UM MIL E DUZENTOS REAIS)"), courier, 110, 58, QStringLiteral("txtExtenso1")},
        {QStringLiteral("MARIA SOUZA"), courier, 40, 110, QStringLiteral("txtFavorecido")},
        {QStringLiteral("GOIANIA - GO"), courier, 300, 150, QStringLiteral("txtCidade")},
    };
    QtPrintTarget target;
    const PrintTarget::Result result =
        target.print(ChequeText::printDocument(QStringLiteral("Cheque"), fields, 1), queue);
    ASSERT_TRUE(result.printed) << result.error.toStdString();

    QString text;
    ASSERT_NO_FATAL_FAILURE(readPrintedPdf(QStringLiteral("GOIANIA"), text));
    for (const auto& field : fields)
        EXPECT_TRUE(text.contains(field.text.trimmed())) << field.text.toStdString() << " not in:\n"
                                                         << text.toStdString();
}

} // namespace
