/*
 * Holds the rule-of-three window's state apart from its widgets: the six rows' texts and enabled
 * flags, the answer arrows, which buttons are enabled, and one pending focus request. Setters and
 * event handlers update that state. changed() is emitted before every message box and at the end
 * of each long action. cmdCalcular_Click runs RuleOfThree's check, asks one Yes/No/Cancel question
 * per row and stores the result. The two example handlers script the same steps with a message
 * before each, and printout places the texts on one page.
 */
#include "tools/ruleofthreeform.h"

#include "platform/appvalues.h"
#include "platform/failurereasons.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "platform/printdocument.h"

#include <QFont>

namespace
{

using Answer = MessageBoxes::Answer;
using Buttons = MessageBoxes::Buttons;
using Icon = MessageBoxes::Icon;

constexpr int kLanguageFrench = 4;

// The window is laid out in twips; the page is measured in millimetres.
double millimetres(int twips)
{
    // 1440 twips make an inch of 25.4 mm, so 360 twips are 6.35 mm.
    return twips * 25.4 / 1440.0;
}

} // namespace

RuleOfThreeForm::RuleOfThreeForm(const MessageTable& messages, const AppValues& values,
                                 const NumberText& numbers, MessageBoxes& boxes, PrintTarget& printer,
                                 QObject* parent)
    : QObject(parent), m_messages(messages), m_numbers(numbers), m_boxes(boxes), m_printer(printer),
      m_rule(numbers)
{
    m_captions.cmdCalcular = messages.TextoRecurso(kCaptionCalcular);
    // In Qt captions "&" makes the next character the access key, so the two example buttons get 1
    // and 2.
    m_captions.cmdExemplo = messages.TextoRecurso(kCaptionExemplo) + QStringLiteral(" &1");
    m_captions.cmdExemplo2 = messages.TextoRecurso(kCaptionExemplo) + QStringLiteral(" &2");
    m_captions.cmdImprimir = messages.TextoRecurso(kCaptionImprimir);
    m_captions.window = messages.TextoRecurso(kCaptionWindow);
    m_captions.lblDados = messages.TextoRecurso(kCaptionDados);
    m_captions.lblQtd = messages.TextoRecurso(kCaptionQtd);
    m_captions.lblDescricao = messages.TextoRecurso(kCaptionDescricao);
    m_captions.lblEncontrar = messages.TextoRecurso(kCaptionEncontrar);
    // This caption is not taken from the message table: language 4 gets "I&nconnue" and every
    // other language "I&ncógnita".
    m_captions.lblIncognita =
        values.Idioma == kLanguageFrench ? QStringLiteral("I&nconnue") : QStringLiteral("I&ncógnita");
    // Only the first row can be typed into when the window opens.
    m_rows[0].baseEnabled = true;
}

RuleOfThreeForm::Focus RuleOfThreeForm::takeFocus()
{
    // Handing the request over resets it, so each focus request is acted on only once.
    return std::exchange(m_focus, Focus{});
}

RuleOfThree::Rows RuleOfThreeForm::rows() const
{
    RuleOfThree::Rows data;
    for (int i = 0; i < kRowCount; ++i)
        data[i] = m_rows[i].data;
    return data;
}

void RuleOfThreeForm::setBaseValue(int i, const QString& text)
{
    m_rows.at(i).data.baseValue = text;
}

void RuleOfThreeForm::setDescription(int i, const QString& text)
{
    RowState& row = m_rows.at(i);
    // An unchanged text returns before the base value is cleaned up or any row is opened or
    // closed.
    if (row.data.description == text)
        return;
    row.data.description = text;

    if (!m_numbers.isNumeric(row.data.baseValue))
        row.data.baseValue.clear();
    const std::optional<double> base = m_numbers.toNumber(row.data.baseValue);
    // A base value of zero, or a number without its description, closes the rows below; an
    // empty base value does not, so a description typed before its value opens the next row.
    const bool active = !(base && (*base == 0 || text.isEmpty()));
    if (i + 1 < kRowCount)
        m_rows[i + 1].baseEnabled = active;
    row.data.newValueEnabled = active;
    row.optionEnabled = active;
    if (active) {
        row.data.mirror = text;
    } else {
        // Emptying a closed row's new value also arms Calcular if that value held text.
        setNewValue(i, QString());
        row.data.mirror.clear();
    }
}

void RuleOfThreeForm::setNewValue(int i, const QString& text)
{
    RowState& row = m_rows.at(i);
    if (row.data.newValue == text)
        return;
    row.data.newValue = text;
    // Any new value that is emptied, the unknown's old result included, enables Calcular and
    // disables Imprimir.
    if (text.isEmpty())
        armCalculate();
}

QChar RuleOfThreeForm::filterValueKey(const QString& boxText, QChar typed, QChar decimalSymbol)
{
    // Either decimal key becomes the locale's symbol and is refused once the box has one. With
    // ",": "3" plus "." gives ",", but "3,5" plus "." gives an empty QChar, meaning the key is
    // dropped.
    if (typed == u',' || typed == u'.') {
        if (boxText.contains(decimalSymbol))
            return {};
        return decimalSymbol == u',' ? QChar(u',') : QChar(u'.');
    }
    if (typed >= u'0' && typed <= u'9')
        return typed;
    return {};
}

void RuleOfThreeForm::armCalculate()
{
    m_calcularEnabled = true;
    m_imprimirEnabled = false;
}

void RuleOfThreeForm::txtValor2_KeyUp(int i)
{
    // A new-value box left empty becomes the unknown; typing into it unmarks it.
    if (m_rows.at(i).data.newValue.isEmpty())
        setUnknown(i);
    else
        m_rows[i].data.unknown = false;
    armCalculate();
}

void RuleOfThreeForm::keyPressed(int key)
{
    m_keysDown.insert(key);
}

void RuleOfThreeForm::buttonKeyed()
{
    // Clearing every recorded press means the release that follows a button's action finds nothing
    // and is ignored.
    m_keysDown.clear();
}

bool RuleOfThreeForm::keyReleased(int key, int newValueRow)
{
    // A press the window never saw went to a message box, or made a button act.
    if (!m_keysDown.remove(key) || newValueRow < 0)
        return false;
    txtValor2_KeyUp(newValueRow);
    return true;
}

void RuleOfThreeForm::setUnknown(int i)
{
    // optInc_Click runs only when the row was not already the unknown, so marking the same row
    // again keeps the stored answers.
    const bool wasSet = m_rows.at(i).data.unknown;
    for (RowState& row : m_rows)
        row.data.unknown = false;
    m_rows[i].data.unknown = true;
    if (!wasSet)
        optInc_Click(i);
}

void RuleOfThreeForm::optInc_Click(int)
{
    // Once an unknown is chosen the base data stay as they are until the window closes.
    for (RowState& row : m_rows)
        row.baseEnabled = false;
    // With this cleared, the next Calcular asks every question again.
    m_answersKept = false;
    m_calcularEnabled = true;
}

void RuleOfThreeForm::optInc_MouseUp(int i)
{
    // Clicking the unknown row's option empties its box, which also arms Calcular when the box
    // held a result.
    if (m_rows.at(i).data.unknown)
        setNewValue(i, QString());
}

MessageBoxes::Answer RuleOfThreeForm::say(int group, Buttons buttons, Icon icon, const QString& a1,
                                          const QString& a2)
{
    // changed is emitted first so the window can show the current state before the box appears.
    emit changed();
    return m_boxes.show(m_messages.TextoRecurso(group, a1, a2), buttons, icon, m_captions.window);
}

void RuleOfThreeForm::cmdCalcular_Click()
{
    const RuleOfThree::Check check = m_rule.check(rows());
    if (!check.ok()) {
        say(check.messageGroup, Buttons::Ok, Icon::Exclamation);
        if (check.focus == RuleOfThree::Focus::BaseValue)
            m_focus = {Control::txtValor, check.focusRow};
        else if (check.focus == RuleOfThree::Focus::NewValue)
            m_focus = {Control::txtValor2, check.focusRow};
        return;
    }

    const int unknown = check.unknownRow;
    for (const int i : RuleOfThree::rowsTakingPart(rows())) {
        RowState& row = m_rows[i];
        // The unknown gets no question; its stored answer and its arrow are cleared.
        if (i == unknown) {
            row.data.direct = false;
            row.arrow = Arrow::None;
        } else if (!m_answersKept) {
            const QPair<QString, QString> subjects = RuleOfThree::questionSubjects(rows(), i, unknown);
            const Answer answer = say(RuleOfThree::kQuestion, Buttons::YesNoCancel, Icon::Question,
                                      subjects.first, subjects.second);
            if (answer == Answer::Yes) {
                row.arrow = Arrow::Up;
                row.data.direct = true;
            } else if (answer == Answer::No) {
                row.arrow = Arrow::Down;
                row.data.direct = false;
            } else {
                // Cancel stops before solving. Arrows from earlier answers stay, and m_answersKept
                // is still false, so the next Calcular asks every question again.
                say(RuleOfThree::kCancelled, Buttons::Ok, Icon::Exclamation);
                return;
            }
        }
        // Only the first pass changes anything; later calls find the box already empty and return
        // early.
        setNewValue(unknown, QString());
    }

    // No result (a product of zero below the line, or beyond what the box carries) leaves the
    // unknown's box empty; the calculation still counts as done.
    setNewValue(unknown, m_rule.resultText(rows(), unknown));
    m_calcularEnabled = false;
    m_imprimirEnabled = true;
    // Kept answers let the next Calcular solve without questions until an unknown is chosen again
    // through optInc_Click.
    m_answersKept = true;
    m_focus = {Control::txtValor2, unknown};
    emit changed();
}

bool RuleOfThreeForm::cmdImprimir_Click()
{
    const PrintTarget::Result result = m_printer.print(printout());
    if (!result.printed) {
        QString text = m_messages.TextoRecurso(kPrinterFailed);
        if (!result.error.isEmpty())
            text += QStringLiteral("\n\n") + FailureReasons::inLanguage(m_messages, result.error);
        // The failure text is put together here rather than taken from one message group, so it
        // goes to the boxes directly, with changed emitted first as say does.
        emit changed();
        m_boxes.show(text, Buttons::Ok, Icon::Critical, m_captions.window);
        return false;
    }
    say(kSentToPrinter, Buttons::Ok, Icon::Information);
    return true;
}

void RuleOfThreeForm::cmdExemplo_Click()
{
    for (int i = 0; i < kRowCount; ++i) {
        setBaseValue(i, QString());
        setDescription(i, QString());
        setNewValue(i, QString());
        // With its base value empty, setDescription leaves a row open, and it returns early when
        // the description was already empty, so the new-value box and the mirror are closed here
        // by hand.
        m_rows[i].data.newValueEnabled = false;
        m_rows[i].data.mirror.clear();
    }
    emit moveToLeftEdge();

    // Eight carpenters, five days, six hours a day, twelve closets.
    const char* const baseValues[] = {"8", "5", "6", "12"};
    // Each base value is set before its description, so setDescription sees a positive number with
    // text and opens the next row.
    for (int i = 0; i < 4; ++i) {
        say(kFirstExampleStep + i, Buttons::Ok, Icon::Information);
        setBaseValue(i, QString::fromLatin1(baseValues[i]));
        setDescription(i, m_messages.TextoRecurso(kFirstDescription + i));
    }
    say(kFirstExampleStep + 4, Buttons::Ok, Icon::Question);

    // How many closets do five carpenters build in ten days of eight hours?
    const char* const newValues[] = {"5", "10", "8"};
    for (int i = 0; i < 3; ++i) {
        say(kFirstExampleStep + 5 + i, Buttons::Ok, Icon::Information);
        setNewValue(i, QString::fromLatin1(newValues[i]));
    }
    // setUnknown calls optInc_Click only for a row not yet the unknown, so the extra call locks
    // the base data and drops kept answers in every case.
    setUnknown(3);
    optInc_Click(3);
    m_calcularEnabled = true;
    say(kFirstExampleStep + 8, Buttons::Ok, Icon::Exclamation);

    m_exemploEnabled = false;
    m_exemplo2Enabled = true;
    m_focus = {Control::cmdCalcular, -1};
    emit changed();
}

void RuleOfThreeForm::cmdExemplo2_Click()
{
    // The first example's base values and descriptions stay; only the new values are replaced.
    for (int i = 0; i < kRowCount; ++i)
        setNewValue(i, QString());
    emit moveToLeftEdge();

    // How many hours a day do three carpenters need in twelve days for eighteen closets?
    say(kSecondExampleStep, Buttons::Ok, Icon::Question);
    const std::pair<int, const char*> newValues[] = {{0, "3"}, {1, "12"}, {3, "18"}};
    for (int step = 0; step < 3; ++step) {
        say(kSecondExampleStep + 1 + step, Buttons::Ok, Icon::Information);
        setNewValue(newValues[step].first, QString::fromLatin1(newValues[step].second));
    }
    // Answered No, No, Yes, this solves as (8*5*6*18)/(3*12*12) = 4320/432 = 10 hours a day.
    setUnknown(2);
    optInc_Click(2);
    m_calcularEnabled = true;
    say(kSecondExampleStep + 4, Buttons::Ok, Icon::Exclamation);

    m_exemplo2Enabled = false;
    m_focus = {Control::cmdCalcular, -1};
    emit changed();
}

PrintDocument RuleOfThreeForm::printout() const
{
    // Strips the "&" access-key markers and surrounding blanks; lblDados and lblEncontrar are put
    // as they are.
    auto plain = [](QString caption) { return caption.remove(u'&').trimmed(); };
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    QFont heading = font;
    heading.setPointSizeF(14.25);

    PrintDocument::Page page;
    // Empty texts are skipped, so empty boxes and rows without an arrow add nothing to the page.
    auto put = [&page](int left, int top, const QString& text, const QFont& with) {
        if (!text.isEmpty())
            page.texts.push_back({QPointF(millimetres(left), millimetres(top)), text, with});
    };
    put(120, 0, plain(m_captions.window), font);
    put(3390, 360, m_captions.lblDados, heading);
    put(150, 780, plain(m_captions.lblQtd), font);
    put(1440, 780, plain(m_captions.lblDescricao), font);
    put(3420, 3120, m_captions.lblEncontrar, heading);
    put(150, 3600, plain(m_captions.lblQtd), font);
    put(1440, 3600, plain(m_captions.lblDescricao), font);
    put(4440, 3600, plain(m_captions.lblIncognita), font);
    for (int i = 0; i < kRowCount; ++i) {
        const RowState& row = m_rows[i];
        // Rows are 330 twips apart, so row 2's new value goes at 3840 + 660 = 4500 twips, 79.375
        // mm down.
        const int upper = 1020 + 330 * i;
        const int lower = 3840 + 330 * i;
        put(180, upper, row.data.baseValue, font);
        put(1470, upper, row.data.description, font);
        // Up follows a Yes answer and down a No; Arrow::None prints nothing.
        put(5010, upper,
            row.arrow == Arrow::Up     ? QStringLiteral("↑")
            : row.arrow == Arrow::Down ? QStringLiteral("↓")
                                       : QString(),
            font);
        put(180, lower, row.data.newValue, font);
        put(1470, lower, row.data.mirror, font);
        // "(X)" marks the unknown's row in the lower section.
        put(5010, lower, row.data.unknown ? QStringLiteral("(X)") : QString(), font);
    }
    PrintDocument document(plain(m_captions.window));
    document.addPage(std::move(page));
    return document;
}
