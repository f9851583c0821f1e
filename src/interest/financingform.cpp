/*
 * Holds the financing window's box texts, the chkVista tick and the two marks, and runs each box's
 * rule whenever its text changes through setText, which calls changed and may write further boxes,
 * so one edit can ripple through several. A change to any input box clears the calculated mark.
 * cmdCalcular_Click writes the solver's results with the progress mark set, so the instalment and
 * the rate do not empty each other. The capitalisation tools and the window's close append blocks
 * to the calculator's tape through CalculatorPort, and Form_QueryUnload, guarded by m_unloaded,
 * does so at most once. Every message box, input box and note runs through ownPrompt, which counts
 * it as open while it is up.
 */
#include "interest/financingform.h"

#include "core/calculatorport.h"
#include "interest/capitalization.h"
#include "interest/capitalizationblock.h"
#include "interest/instalmentplanblock.h"
#include "interest/interestmessages.h"
#include "interest/promissorynoterequests.h"
#include "interest/shortdate.h"
#include "platform/appvalues.h"
#include "platform/clock.h"
#include "platform/messagetable.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace
{

// Both bounds are told in Portuguese whatever the language: the due day only exists in
// frmJuro2, which only Portuguese users see, and the count's text never had another row.
const QString kBadCountText = QStringLiteral("Digite a quantidade de parcelas entre 01 e 250");
// Shown by Command1_Click when the notes are asked for before a successful calculation.
const QString kFinishFirstText = QStringLiteral(
    "Primeiro termine o c\u00E1lculo para depois solicitar impress\u00E3o das promiss\u00F3rias.");

// Key codes as the ASCII values that keyAscii carries.
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kComma = 44;
constexpr int kFullStop = 46;

bool isDigit(int key)
{
    return key >= '0' && key <= '9';
}

bool isSeparator(int key)
{
    return key == kComma || key == kFullStop;
}

} // namespace

// The list follows the enum's order and is built on first use, then shared by every caller.
const QList<FinancingForm::Box>& FinancingForm::allBoxes()
{
    static const QList<Box> boxes = {
        Box::txtValVista, Box::txtValPrest, Box::txtParcelas, Box::txtDias,   Box::txtJuroAp,
        Box::txtJuroTot,  Box::txtValFinal, Box::txt1Parcela, Box::txtDiaVct, Box::txtData1Parcela};
    return boxes;
}

QString FinancingForm::name(Box box)
{
    switch (box) {
    case Box::txtValVista:
        return QStringLiteral("txtValVista");
    case Box::txtValPrest:
        return QStringLiteral("txtValPrest");
    case Box::txtParcelas:
        return QStringLiteral("txtParcelas");
    case Box::txtDias:
        return QStringLiteral("txtDias");
    case Box::txtJuroAp:
        return QStringLiteral("txtJuroAp");
    case Box::txtJuroTot:
        return QStringLiteral("txtJuroTot");
    case Box::txtValFinal:
        return QStringLiteral("txtValFinal");
    case Box::txt1Parcela:
        return QStringLiteral("txt1Parcela");
    case Box::txtDiaVct:
        return QStringLiteral("txtDiaVct");
    case Box::txtData1Parcela:
        return QStringLiteral("txtData1Parcela");
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return {};
}

// m_services holds references, so the services it names must outlive the form.
FinancingForm::FinancingForm(FinancingVariant variant, const FinancingFormServices& services)
    : m_variant(variant), m_services(services), m_numbers(services.numbers)
{
}

QString FinancingForm::caption() const
{
    return m_services.messages.TextoRecurso(InterestMessages::kWindowCaption);
}

// Resets every piece of state, m_unloaded included, so a reused form behaves as a fresh window and
// a later close can put its plan on the tape again.
void FinancingForm::Form_Load()
{
    m_boxes = FinancingBoxes{};
    m_data1Parcela.clear();
    m_chkVista = false;
    m_calculado.clear();
    m_progresso.clear();
    m_datasVencimento.clear();
    m_unloaded = false;
    // The box was just emptied, so "30" differs and changed(txtDias) runs: later is true, chkVista
    // stays unticked, and txtData1Parcela becomes today plus 30 days.
    if (m_variant == FinancingVariant::Juro2) {
        // Through the rule, which shows the first instalment's date.
        setText(Box::txtDias, QStringLiteral("30"));
    } else {
        m_boxes.txtDias = QStringLiteral("30"); // the design's text: no rule runs for it
    }
}

// Storage of each box; txtData1Parcela lives in m_data1Parcela, outside FinancingBoxes, so boxes()
// never carries it.
QString& FinancingForm::slot(Box box)
{
    switch (box) {
    case Box::txtValVista:
        return m_boxes.txtValVista;
    case Box::txtValPrest:
        return m_boxes.txtValPrest;
    case Box::txtParcelas:
        return m_boxes.txtParcelas;
    case Box::txtDias:
        return m_boxes.txtDias;
    case Box::txtJuroAp:
        return m_boxes.txtJuroAp;
    case Box::txtJuroTot:
        return m_boxes.txtJuroTot;
    case Box::txtValFinal:
        return m_boxes.txtValFinal;
    case Box::txt1Parcela:
        return m_boxes.txt1Parcela;
    case Box::txtDiaVct:
        return m_boxes.txtDiaVct;
    case Box::txtData1Parcela:
        return m_data1Parcela;
    }
    // Callers must pass one of the listed boxes.
    Q_UNREACHABLE();
}

QString FinancingForm::text(Box box) const
{
    // slot() is non-const only because it hands out a writable reference; text() returns a copy,
    // so nothing is changed here.
    return const_cast<FinancingForm*>(this)->slot(box);
}

// Input boxes are the ones the user types; a change to any of them clears the calculated mark,
// while the results and the shown date do not.
bool FinancingForm::isInput(Box box)
{
    switch (box) {
    case Box::txtValVista:
    case Box::txtValPrest:
    case Box::txtParcelas:
    case Box::txtDias:
    case Box::txtJuroAp:
    case Box::txt1Parcela:
    case Box::txtDiaVct:
        return true;
    case Box::txtJuroTot:
    case Box::txtValFinal:
    case Box::txtData1Parcela:
        return false;
    }
    return false;
}

void FinancingForm::setText(Box box, const QString& text)
{
    QString& current = slot(box);
    // An equal text also ends a chain of rules once a box already holds what is being written.
    if (current == text)
        return; // no change, no rule
    current = text;
    changed(box);
}

void FinancingForm::changed(Box box)
{
    // Cleared before the rule runs, so even a change a rule makes invalidates the last
    // calculation.
    if (isInput(box))
        m_calculado.clear();
    switch (box) {
    case Box::txtValPrest:
        // The instalment and the rate are alternatives: a positive one empties the other, except
        // while a calculation writes both.
        if (m_progresso.isEmpty() && m_numbers.moneyValue(m_boxes.txtValPrest) > 0)
            setText(Box::txtJuroAp, QString());
        break;
    case Box::txtJuroAp:
        if (m_progresso.isEmpty() && m_numbers.moneyValue(m_boxes.txtJuroAp) > 0)
            setText(Box::txtValPrest, QString());
        break;
    case Box::txtParcelas:
        // A count of 251 shows the message and empties the box; text that is no number, and any
        // value up to 250, zero and negatives included, stays.
        boundedCount(box, kMaxCount, kBadCountText);
        break;
    case Box::txtDiaVct:
        boundedCount(box, kMaxDueDay, m_services.messages.TextoRecurso(InterestMessages::kBadDueDay));
        break;
    case Box::txtDias: {
        const QString days = m_boxes.txtDias;
        // Example: "0" gives later false, so chkVista is ticked; "30" or an empty box gives true
        // and unticks it.
        const bool later = NumberText::leadingValue(days) != 0 || days.isEmpty();
        setChkVista(!later);
        if (m_variant == FinancingVariant::Juro2) {
            const QDate today = m_services.clock.today();
            if (!later) {
                // Paid at once: the first instalment falls today.
                setText(Box::txtData1Parcela, dateText(today));
            } else if (const std::optional<double> count = m_numbers.number(m_boxes.txtDias)) {
                // An empty box gives no date: the last one stays.
                if (std::abs(*count) < 1e6)
                    setText(Box::txtData1Parcela, dateText(today.addDays(std::llround(*count))));
            }
        }
        break;
    }
    case Box::txtValFinal: {
        // A final amount, typed or written by a calculation, recomputes the total interest; when
        // the solver gives none, the total keeps its text.
        InstalmentSolver solver(m_services.numbers, m_variant);
        if (const std::optional<QString> interest =
                solver.totalInterest(m_boxes.txtValVista, m_boxes.txtValFinal))
            setText(Box::txtJuroTot, *interest);
        break;
    }
    case Box::txtValVista:
    case Box::txt1Parcela:
    case Box::txtJuroTot:
    case Box::txtData1Parcela:
        break;
    }
}

void FinancingForm::boundedCount(Box box, int bound, const QString& message)
{
    // An empty or unreadable box gives no number and is left alone.
    const std::optional<double> count = m_numbers.number(text(box));
    if (!count || *count <= bound)
        return;
    tell(message, MessageBoxes::Icon::Critical);
    setText(box, QString());
}

QString FinancingForm::dateText(const QDate& date) const
{
    return ShortDate::formatLong(date, m_services.values.FormatoData);
}

void FinancingForm::setChkVista(bool ticked)
{
    // An unchanged tick runs nothing, so txtDias and chkVista can call each other without looping:
    // ticking writes "0", whose rule ticks again and stops here.
    if (m_chkVista == ticked)
        return;
    m_chkVista = ticked;
    // chkVista_Click: ticking means paid at once; unticking leaves the days as they are.
    if (ticked && m_boxes.txtDias != QLatin1String("0"))
        setText(Box::txtDias, QStringLiteral("0"));
}

// ---- Keys and focus -------------------------------------------------------------------------------

FinancingForm::WindowKey FinancingForm::Form_KeyPress(int keyAscii) const
{
    // Either separator key becomes the configured decimal separator, so a full stop typed under a
    // comma setting arrives as a comma.
    if (isSeparator(keyAscii))
        return {m_services.values.SepDecimal == QLatin1String(",") ? kComma : kFullStop, KeyAction::None};
    if (isDigit(keyAscii) || keyAscii == kBackspace)
        return {keyAscii, KeyAction::None};
    if (keyAscii == kEscape)
        return {keyAscii, KeyAction::Close};
    if (keyAscii == kEnter)
        return {keyAscii, KeyAction::NextControl};
    return {0, KeyAction::None}; // no letter, sign or blank reaches a box
}

int FinancingForm::maxLength(Box box)
{
    switch (box) {
    case Box::txtValVista:
    case Box::txtValPrest:
    case Box::txt1Parcela:
        // Money boxes take 20 characters, the count 3 digits (its change rule then checks the
        // bound of 250), days and due day 2.
        return 20;
    case Box::txtParcelas:
        return 3;
    case Box::txtDias:
    case Box::txtDiaVct:
        return 2;
    case Box::txtJuroAp:
    case Box::txtJuroTot:
    case Box::txtValFinal:
    case Box::txtData1Parcela:
        return 0; // no limit
    }
    return 0;
}

int FinancingForm::boxKeyPress(Box box, int keyAscii, const QString& text, int selectionLength) const
{
    // 0 means the window's filter dropped the key; backspace always passes, even at the length
    // limit.
    if (keyAscii == 0 || keyAscii == kBackspace)
        return keyAscii;
    if (isSeparator(keyAscii)) {
        switch (box) {
        case Box::txtValVista:
        case Box::txtValPrest:
        case Box::txtJuroAp:
        case Box::txt1Parcela:
            // One separator per number.
            if (text.contains(m_services.values.SepDecimal))
                return 0;
            break;
        case Box::txtParcelas:
        case Box::txtDias:
        case Box::txtDiaVct:
            return 0; // whole numbers only
        default:
            break;
        }
    }
    const int limit = maxLength(box);
    // Only printable characters count, and the selection is replaced. Example: txtParcelas holding
    // "120" with nothing selected drops a fourth digit; with two characters selected, 3 - 2 = 1 is
    // below 3 and the digit goes in.
    if (limit > 0 && keyAscii >= ' ' && text.size() - selectionLength >= limit)
        return 0;
    return keyAscii;
}

int FinancingForm::focusSelection(Box box)
{
    switch (box) {
    case Box::txtValVista:
    case Box::txtValPrest:
    case Box::txtJuroAp:
    case Box::txt1Parcela:
        // 200 reaches past any typed money text (20 characters), so the whole text is selected.
        return 200;
    case Box::txtDiaVct:
        return 50;
    case Box::txtDias:
        return 3;
    case Box::txtParcelas:
        // Of a three-digit count the first two: a digit typed next replaces them.
        return 2;
    case Box::txtJuroTot:
    case Box::txtValFinal:
    case Box::txtData1Parcela:
        return 0;
    }
    return 0;
}

void FinancingForm::lostFocus(Box box)
{
    switch (box) {
    case Box::txtValVista:
        // The value financed is always reformatted as money, even when empty or zero.
        setText(box, m_numbers.money(text(box)));
        break;
    case Box::txtValPrest:
    case Box::txt1Parcela:
        // Only a non-zero value is reformatted, so an empty instalment stays empty (sought) and an
        // empty first instalment stays "as the others".
        if (m_numbers.moneyValue(text(box)) != 0)
            setText(box, m_numbers.money(text(box)));
        break;
    default:
        break;
    }
}

void FinancingForm::txtValPrest_KeyDown()
{
    // A first instalment that only repeats the instalment is forgotten once the instalment is
    // edited; one the user typed stays.
    if (m_variant == FinancingVariant::Juro2 && m_boxes.txtValPrest == m_boxes.txt1Parcela)
        setText(Box::txt1Parcela, QString());
}

void FinancingForm::cmdAjuda_Click()
{
    tell(m_services.messages.TextoRecurso(InterestMessages::kHelp), MessageBoxes::Icon::Information);
}

template <typename F> auto FinancingForm::ownPrompt(F&& show) -> decltype(show())
{
    // Nested prompts add up, and the destructor of Closed takes the count back down even when
    // show() throws, so promptOpen() falls once the last prompt is gone.
    ++m_promptsOpen;
    struct Closed {
        int& open;
        ~Closed() { --open; }
    } closed{m_promptsOpen};
    return show();
}

void FinancingForm::tell(const QString& text, MessageBoxes::Icon icon)
{
    ownPrompt([&] { return m_services.boxes.show(text, MessageBoxes::Buttons::Ok, icon, caption()); });
}

// ---- Buttons ----------------------------------------------------------------------------------------

InstalmentSolver::Focus FinancingForm::cmdCalcular_Click()
{
    const InstalmentSolver solver(m_services.numbers, m_variant);
    // The results come back as new texts in r.boxes; the form's boxes change only through the
    // setText calls below, so every change rule runs.
    const InstalmentSolver::Result r = solver.calculate(m_boxes, m_services.clock.today());
    // Without new dates the previous calculation's dates stay for the notes.
    if (r.datasVencimento)
        m_datasVencimento = *r.datasVencimento;

    // The results are written with the mark set, so the rate and the instalment do not empty
    // each other; the other rules run as for any change.
    const QString markBefore = m_progresso;
    m_progresso = QStringLiteral("1");
    const FinancingBoxes& b = r.boxes;
    // The final amount is written before the total, so the total that txtValFinal's rule computes
    // is then replaced by the solver's own total.
    setText(Box::txtValVista, b.txtValVista);
    setText(Box::txtParcelas, b.txtParcelas);
    setText(Box::txtDias, b.txtDias);
    setText(Box::txtDiaVct, b.txtDiaVct);
    setText(Box::txtValPrest, b.txtValPrest);
    setText(Box::txtJuroAp, b.txtJuroAp);
    setText(Box::txt1Parcela, b.txt1Parcela);
    setText(Box::txtValFinal, b.txtValFinal);
    setText(Box::txtJuroTot, b.txtJuroTot);
    // The solver decides what the mark becomes afterwards: restored, left at "1", or cleared.
    switch (r.progressMark) {
    case InstalmentSolver::Mark::Untouched:
        m_progresso = markBefore;
        break;
    case InstalmentSolver::Mark::LeftSet:
        break;
    case InstalmentSolver::Mark::Cleared:
        m_progresso.clear();
        break;
    }
    // Set only after all the writes: each setText of an input box cleared m_calculado, so an
    // earlier "ok" would be lost.
    if (r.calculated)
        m_calculado = QStringLiteral("ok");

    if (r.message) {
        const MessageBoxes::Icon icon = r.icon == InstalmentSolver::Icon::Stop
                                            ? MessageBoxes::Icon::Critical
                                            : MessageBoxes::Icon::Exclamation;
        tell(m_services.messages.TextoRecurso(*r.message), icon);
    }
    return r.focus;
}

FinancingForm::After FinancingForm::cmdCapitalizar_Click()
{
    return capitalize(true);
}

FinancingForm::After FinancingForm::cmdDescontar_Click()
{
    return capitalize(false);
}

FinancingForm::After FinancingForm::capitalize(bool savings)
{
    using namespace InterestMessages;
    using Tool = Capitalization::Tool;
    const Tool tool = savings ? Tool::Savings : Tool::ChequeDiscount;
    const MessageTable& messages = m_services.messages;
    const Capitalization capitalization(m_services.numbers, m_services.values.FormatoData);
    const QString title = messages.TextoRecurso(savings ? kSavingsTitle : kDiscountTitle);
    // Each question counts as the window's own prompt, so the window stays while it is open.
    auto ask = [&](const QString& prompt, const QString& defaultText) {
        return ownPrompt([&] { return m_services.boxes.inputBox(prompt, title, defaultText); });
    };
    auto invalid = [&] {
        tell(messages.TextoRecurso(kInvalidData), MessageBoxes::Icon::Critical);
        return After::Stay;
    };

    Capitalization::Inputs inputs;
    // Each answer is checked before the next question; any refusal shows the invalid-data message
    // and keeps the window open.
    const std::optional<QString> value = capitalization.readAmount(
        ask(messages.TextoRecurso(savings ? kAskSavingsValue : kAskChequeValue), QStringLiteral("0")));
    if (!value)
        return invalid();
    const std::optional<QString> rate =
        capitalization.readAmount(ask(messages.TextoRecurso(kAskRate), QStringLiteral("0")));
    if (!rate)
        return invalid();
    const QDate today = m_services.clock.today();
    const std::optional<QDate> start = capitalization.readStart(
        ask(messages.TextoRecurso(kAskStartDate), capitalization.startDefault(today)));
    if (!start)
        return invalid();
    // The largest number of days depends on the tool and is shown in the question.
    const QString limit = QString::number(Capitalization::dayLimit(tool));
    const std::optional<QString> days = capitalization.readDays(
        ask(messages.TextoRecurso(kAskEndDateOrDays, limit), QString()), *start, tool);
    if (!days)
        return invalid();

    inputs.value = *value;
    inputs.rate = *rate;
    inputs.start = *start;
    inputs.days = *days;
    const std::optional<Capitalization::Outcome> outcome =
        savings ? capitalization.savings(inputs) : capitalization.discount(inputs);
    if (!outcome)
        return invalid();

    CalculatorPort& calculator = m_services.calculator;
    // A result that reads as no number is spelt out as zero.
    const QString words = calculator.ConverterExtenso(m_numbers.number(outcome->result).value_or(0.0), true);
    tell(messages.TextoRecurso(savings ? kSavingsResult : kDiscountResult, outcome->result, words),
         MessageBoxes::Icon::Information);

    const CapitalizationBlock block(messages, m_services.values, m_services.numbers, m_variant);
    const QString lines =
        block.build(outcome->initial, inputs.rate, inputs.days, outcome->final, inputs.start);
    // The full-tape question may come up: the window stays while it is open.
    ownPrompt([&] {
        calculator.appendToolBlock(lines);
        return 0;
    });
    // The window closes with the block: a plan calculated before goes on after it, and the
    // entry shows this tool's result last.
    Form_QueryUnload();
    calculator.setEntry(outcome->result);
    return After::Close;
}

void FinancingForm::Command1_Click()
{
    // Outside frmJuro2, or without a notes service, the button does nothing.
    if (!notesOffered())
        return;
    if (m_calculado.isEmpty()) {
        ownPrompt([&] {
            return m_services.boxes.show(kFinishFirstText, MessageBoxes::Buttons::Ok,
                                         MessageBoxes::Icon::Exclamation, caption());
        });
        return;
    }
    const double count = m_numbers.number(m_boxes.txtParcelas).value_or(0.0);
    // The count is clamped to 0 to 32767 and rounded; a non-finite value gives no notes. Example:
    // 2.6 gives 3 notes.
    const int notes =
        std::isfinite(count) ? static_cast<int>(std::nearbyint(std::clamp(count, 0.0, 32767.0))) : 0;
    for (int i = 1; i <= notes; ++i) {
        // Note 1 carries the first instalment's value, every later note the fixed instalment.
        const QString& box = i == 1 ? m_boxes.txt1Parcela : m_boxes.txtValPrest;
        const QString words =
            m_services.calculator.ConverterExtenso(m_numbers.number(box).value_or(0.0), true);
        // An empty spelled-out text ends the run: no further notes are shown.
        if (words.isEmpty())
            break;
        PromissoryNoteRequest note;
        // The dates are indexed by instalment number, so note i reads element i; a list too short
        // gives a null date.
        note.Vencimento = i < m_datasVencimento.size() ? m_datasVencimento[i] : QDate();
        note.txtValor = QStringLiteral("***") + m_numbers.money(box);
        note.Tag = QStringLiteral("(") + words + QStringLiteral(")");
        ownPrompt([&] {
            m_services.notes->showNote(note);
            return 0;
        });
        // The window may have closed while the note was up (the end of the run closes both):
        // no further note opens over a calculator that is gone.
        if (m_unloaded)
            break;
    }
}

void FinancingForm::Form_QueryUnload()
{
    // Marked closed even when nothing was calculated, so the notes loop in Command1_Click stops
    // either way.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Without a successful calculation nothing goes onto the tape and the entry is left alone.
    if (m_calculado.isEmpty())
        return;
    const InstalmentPlanBlock block(m_services.messages, m_services.values, m_services.numbers, m_variant);
    const QString plan = block.build(m_boxes, m_services.clock.today());
    CalculatorPort& calculator = m_services.calculator;
    ownPrompt([&] {
        calculator.appendToolBlock(plan);
        return 0;
    });
    // The final amount goes into the entry only after the plan is on the tape.
    calculator.setEntry(m_boxes.txtValFinal);
}
