/*
 * Fills, lays out and prints a promissory note. Form_Load takes the due date, amount and tag from
 * the hand-off and restores the next number, the kept texts, the bold option and the month style
 * from the note's section. Form_Activate splits the tag into the two lines of the amount in words.
 * print upper-cases some texts, saves the number and the kept texts, builds a page measured in
 * millimetres and sends it to the stored printer, and then reports the result. The month style has
 * no field of its own: it is read from the length of txtMes, where two characters mean numeric.
 */
#include "documents/promissorynote.h"

#include "core/amountinwords.h"
#include "documents/documentform.h"
#include "documents/documentmessages.h"
#include "documents/documentnames.h"
#include "documents/printerchoice.h"
#include "platform/appvalues.h"
#include "platform/failurereasons.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "platform/printtarget.h"
#include "platform/settingsstore.h"

#include <QDir>

using namespace DocumentNames;

namespace
{

// The texts a note keeps for the next one: field, key, and the field's design text.
struct KeptText {
    QStringView field;
    QStringView key;
    const char16_t* design;
    bool capitals; // written in capitals when printed
};

// Each design text is the fallback when nothing is stored, and fields marked for capitals are
// upper-cased by prepareToPrint before they are printed and saved.
const KeptText kKeptTexts[] = {
    {txtPagarei, u"Pagarei", u"pagarei", false},
    {txtCredor, u"Credor", u"NOME DA EMPRESA/PESSOA CREDORA", true},
    {txtCredor2, u"Credor2", u"CPF/CGC DO CREDOR", false},
    {txtCidade, u"Cidade", u"GOIÂNIA - GO", true},
    {txtEmitente, u"Emitente", u"NOME DO EMITENTE", true},
    {txtEmitente2, u"Emitente2", u"CPF/CGC DO EMITENTE", false},
    {txtEndereco, u"Endereço", u"ENDEREÇO DO EMITENTE", true},
};

// The month style a note shows when nothing is stored: the month's name.
constexpr QStringView kDefaultMonthStyle = u"3";

// 23 asterisks with a blank between each two: what the due date in words leaves of its line.
const QString& noteFiller()
{
    // The text is built once, on the first call: one asterisk plus 22 " *" pieces make 23
    // asterisks in 45 characters.
    static const QString text = [] {
        QString s = QStringLiteral("*");
        for (int i = 1; i < 23; ++i)
            s += QStringLiteral(" *");
        return s;
    }();
    return text;
}

QString yearOfTwoDigits(const QDate& date)
{
    // Only the last two digits are kept and padded with zeros, so a year ending in 07 gives "07".
    return QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

PromissoryNote::PromissoryNote(DocumentForm& form, Services services) : m_form(form), m_services(services)
{
}

QString PromissoryNote::setting(QStringView key, const QString& fallback) const
{
    return m_services.settings.GetSetting(sectionPromissoria.toString(), key.toString(), fallback);
}

void PromissoryNote::Form_Load(const NoteHandOff& handOff)
{
    // The note takes the last stored number plus one; stored text that is not a number is shown
    // unchanged.
    m_form.field(txtNumero).text = nextNumber(setting(keyNumero, QStringLiteral("0")), m_services.numbers);
    for (const KeptText& kept : kKeptTexts)
        m_form.field(kept.field).text = setting(kept.key, QString::fromUtf16(kept.design));
    // Any nonzero leading value counts as bold and is normalised to 1.
    m_chkNegrito = NumberText::leadingValue(setting(keyNegrito, QStringLiteral("0"))) != 0 ? 1 : 0;

    m_dueDate = handOff.Vencimento;
    m_tag = handOff.Tag;
    m_form.field(txtValor).text = handOff.txtValor;
    m_form.field(txtDia).text = m_dueDate.toString(QStringLiteral("dd"));
    // The default "3" is not 2, so a note with no stored style shows the month's name.
    showDueDate(numericStyle(setting(keyTipoMes, kDefaultMonthStyle.toString())));
    m_form.field(txtAosDias).text = dueDateInWords(m_dueDate, m_services.words, m_services.locale);
}

void PromissoryNote::Form_Activate()
{
    const ChequeText::WordLines lines = ChequeText::splitWords(m_tag, kFirstLineLength);
    m_form.field(txtExtenso1).text = lines.line1;
    m_form.field(txtExtenso2).text = lines.line2;
}

void PromissoryNote::showDueDate(bool numeric)
{
    if (numeric) {
        m_form.field(txtMes).text = m_dueDate.toString(QStringLiteral("MM"));
        m_form.field(txtAno).text = yearOfTwoDigits(m_dueDate);
    } else {
        m_form.field(txtMes).text = m_services.locale.monthName(m_dueDate.month(), QLocale::LongFormat);
        // In the name style the year is shown with four digits, padded with zeros.
        m_form.field(txtAno).text = QStringLiteral("%1").arg(m_dueDate.year(), 4, 10, QLatin1Char('0'));
    }
}

bool PromissoryNote::numericMonth() const
{
    // The style is inferred from the text alone, and "MM" always has two characters.
    return m_form.field(txtMes).text.size() == 2;
}

void PromissoryNote::toggleDueDate()
{
    // Switching to the name style gives the month and year fixed widths; switching to numeric
    // gives both the day's width.
    if (numericMonth()) {
        showDueDate(false);
        m_form.field(txtMes).width = kMonthNameWidth;
        m_form.field(txtAno).width = kYearWidth;
    } else {
        showDueDate(true);
        const float dayWidth = m_form.field(txtDia).width;
        m_form.field(txtMes).width = dayWidth;
        m_form.field(txtAno).width = dayWidth;
    }
    m_form.setLayoutUnsaved(true);
}

QFont PromissoryNote::fieldFont(QStringView field) const
{
    QFont font(QStringLiteral("Courier"));
    font.setPointSize(10);
    // txtReserva always stays in plain Courier, whatever the bold option.
    if (field != txtReserva && m_chkNegrito) {
        font.setFamily(QStringLiteral("Courier New"));
        font.setBold(true);
    }
    return font;
}

QSize PromissoryNote::storedSize(QSize current) const
{
    // toInt gives 0 for text that is not a number, so that case, like a zero or negative value,
    // keeps the current size.
    const int height = setting(keyHeight, QString::number(current.height())).toInt();
    const int width = setting(keyWidth, QString::number(current.width())).toInt();
    return QSize(width > 0 ? width : current.width(), height > 0 ? height : current.height());
}

void PromissoryNote::storeOnUnload(QSize size)
{
    const QString section = sectionPromissoria.toString();
    m_services.settings.SaveSetting(section, keyHeight.toString(), QString::number(size.height()));
    m_services.settings.SaveSetting(section, keyWidth.toString(), QString::number(size.width()));
    storeMonthStyle();
}

void PromissoryNote::storeMonthStyle()
{
    // The style stored is the length of txtMes: "2" for numeric, while a five-letter month name
    // stores "5", which numericStyle reads as the name style.
    m_services.settings.SaveSetting(sectionPromissoria.toString(), keyTipoMes.toString(),
                                    QString::number(m_form.field(txtMes).text.size()));
}

void PromissoryNote::prepareToPrint()
{
    for (const KeptText& kept : kKeptTexts) {
        // The form fields themselves are upper-cased, so the texts saved by print are in capitals
        // too.
        if (kept.capitals)
            m_form.field(kept.field).text = m_form.field(kept.field).text.toUpper();
    }
    m_form.LimpaSelecao();
}

bool PromissoryNote::print(int copies, const QImage& background, const QString& caption)
{
    prepareToPrint();

    const QString section = sectionPromissoria.toString();
    SettingsStore& settings = m_services.settings;
    const QString number = m_form.field(txtNumero).text;
    // The number is saved before the print is tried, so the next note counts on from this one
    // whether or not printing succeeds.
    settings.SaveSetting(section, keyNumero.toString(), number);
    for (const KeptText& kept : kKeptTexts)
        settings.SaveSetting(section, kept.key.toString(), m_form.field(kept.field).text);
    settings.SaveSetting(section, keyNegrito.toString(), QString::number(m_chkNegrito));
    QString unsavedReason;
    // The sync result is held back: its message is shown only after a successful print.
    const bool saved = settings.sync(&unsavedReason);

    std::vector<ChequeText::PrintedField> fields;
    for (int i = 0; i < m_form.fieldCount(); ++i) {
        const DocumentField& f = m_form.field(i);
        // Each text ends where its box ends, on paper as on the screen.
        fields.push_back({f.text, fieldFont(f.name), f.left, f.top, f.name, std::max(0.0, double(f.width))});
    }
    // An empty name sends the document to the default printer.
    const QString printer = PrinterChoice::printerForPrinting(settings, m_services.printers);
    const PrintTarget::Result printed = m_services.target.print(
        printDocument(caption.trimmed(), fields, std::clamp(copies, 1, kCopies), background), printer);
    // A failed print returns here, before any word about the number not being saved.
    if (!printed.printed) {
        QString text = m_services.messages.TextoRecurso(DocumentMessages::kPrinterNotAnswering);
        if (!printed.error.isEmpty())
            text += QStringLiteral("\n\n") + FailureReasons::inLanguage(m_services.messages, printed.error);
        m_services.boxes.show(text, MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Critical, caption);
        return false;
    }
    m_services.boxes.show(m_services.messages.TextoRecurso(DocumentMessages::kSentToPrinter),
                          MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information);
    if (!saved) {
        m_services.boxes.show(
            m_services.messages.TextoRecurso(DocumentMessages::kNoteNumberNotSaved, number,
                                             QDir::toNativeSeparators(settings.path()),
                                             FailureReasons::inLanguage(m_services.messages, unsavedReason)),
            MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Critical, caption);
    }
    return true;
}

QString PromissoryNote::nextNumber(const QString& saved, const NumberText& numbers)
{
    const std::optional<double> value = numbers.toNumber(saved);
    if (!value)
        return saved;
    // With the pattern "00000", a stored 41 becomes "00042".
    return numbers.format(*value + 1, u"00000");
}

QString PromissoryNote::dueDateInWords(const QDate& date, const AmountInWords& words, const QLocale& locale)
{
    // The first day of the month has its own wording; any other day is its number in words
    // followed by "DIAS DO MÊS DE ".
    const QString day = date.day() == 1 ? QStringLiteral("PRIMEIRO DIA DO MÊS DE ")
                                        : words.ConverterExtenso(double(date.day()), false) +
                                              QStringLiteral("DIAS DO MÊS DE ");
    return day + locale.monthName(date.month(), QLocale::LongFormat).toUpper() +
           QStringLiteral(" DO ANO DE ") + words.ConverterExtenso(double(date.year()), false) + noteFiller();
}

bool PromissoryNote::numericStyle(const QString& stored)
{
    // Only a leading value of 2 means numeric, so "3", "5" or an empty setting all give the
    // month's name.
    return NumberText::leadingValue(stored) == 2;
}

bool PromissoryNote::screenTooNarrow(int screenWidthPixels)
{
    return screenWidthPixels < kNarrowestScreen;
}

PrintDocument PromissoryNote::printDocument(const QString& title,
                                            const std::vector<ChequeText::PrintedField>& fields, int copies,
                                            const QImage& background)
{
    // At 96 pixels and 25.4 mm to the inch, a field at 454 pixels lands at about 120.1 mm.
    constexpr double kMillimetresPerPixel = 25.4 / 96.0;
    PrintDocument document(title);
    PrintDocument::Page page;
    if (!background.isNull()) {
        page.background = background;
        page.backgroundArea = QRectF(0, 0, background.width() * kMillimetresPerPixel,
                                     background.height() * kMillimetresPerPixel);
    }
    for (const ChequeText::PrintedField& field : fields) {
        // Blank texts put nothing on the page.
        if (field.text.trimmed().isEmpty())
            continue;
        // A negative width is passed on as -1 rather than scaled; all other widths are scaled like
        // the positions.
        page.texts.push_back({QPointF(field.left * kMillimetresPerPixel, field.top * kMillimetresPerPixel),
                              field.text, field.font,
                              field.width < 0 ? -1.0 : field.width * kMillimetresPerPixel});
    }
    // Each copy is the same page added once more.
    for (int copy = 0; copy < copies; ++copy)
        document.addPage(page);
    return document;
}

QString PromissoryNote::helpText(const MessageTable& messages, const AppValues& values)
{
    const QStringList parts = {
        messages.TextoRecurso(DocumentMessages::kLayoutTips),
        QStringLiteral(
            "- Para mudar a data de vencimento entre extenso e númerico, dê clique duplo sobre o dia, "
            "mês ou ano."),
        QStringLiteral("NOVIDADE:"),
        QStringLiteral(
            "- Se desejar imprimir a promissória com uma imagem de fundo, basta salvar uma imagem "
            "qualquer com o nome de IMAGEM.bmp (formato bitmap do Windows) dentro da seguinte pasta:"),
        QDir::toNativeSeparators(values.CaminhoApp),
    };
    // The parts are joined with the application's DuasLinhas separator.
    return parts.join(values.DuasLinhas);
}
