/*
 * Builds the unit converter dialog and keeps it in step with its UnitConverterForm. Edits of the
 * value box and moves in the unit list go into the form. showResults then copies the form's unit,
 * captions and values back onto the list and the four result rows, widening them to fit. An event
 * filter on every child sees each key and focus change first. It filters typed characters, turns
 * Enter into a move or a copy, and closes the dialog on Escape. It also picks the first unit when
 * the list takes the focus and regroups the value when its box loses the focus.
 */
#include "toolwindows/frmconverte.h"

#include "controls/accesskey.h"
#include "controls/readablecolour.h"
#include "controls/selectonfocus.h"
#include "platform/numbertext.h"
#include "platform/options.h"
#include "services/services.h"
#include "toolwindows/twipslayout.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

namespace
{

using TwipsLayout::arrayName;
using TwipsLayout::label;
using TwipsLayout::px;

// Design measures of the result boxes, the frame and the window. When showResults widens these, it
// keeps the gaps they leave to the right of the boxes and to the right of the frame.
constexpr int kResultLeft = 120;
constexpr int kResultWidth = 3225;
constexpr int kFrameLeft = 3630;
constexpr int kFrameWidth = 3465;
constexpr int kWindowWidth = 7200;

} // namespace

frmConverte::frmConverte(const Services& services, QWidget* owner)
    : QDialog(owner), m_form(services.numbers, services.clipboard, services.boxes),
      m_numbers(services.numbers), m_options(services.options)
{
    setObjectName(QStringLiteral("frmConverte"));
    setModal(true);
    // The dialog stays on top of other windows when the program's Visivel option is set, as
    // frmData does.
    if (m_options.flag(Options::Key::Visivel))
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setWindowTitle(UnitConverterForm::caption());
    setFixedSize(px(kWindowWidth), px(5700));
    buildControls();
    // Every child is filtered, so keys reach keyPress before the control with the focus. This has
    // to come after buildControls, which creates the children.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        SelectOnFocus::install(edit, SelectOnFocus::Arrival::Any, SelectOnFocus::Click::Selects);

    // textChanged also fires for the program's own writes, such as the regrouping on focus loss;
    // setValue ignores a text that has not changed.
    connect(m_txtValor1, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_form.setValue(text);
        showResults();
    });
    connect(m_lstTipo, &QListWidget::currentRowChanged, this, [this](int row) {
        m_form.selectUnit(row);
        showResults();
    });
    // No unit is chosen yet, so this clears the captions and hides the result boxes.
    showResults();
}

void frmConverte::buildControls()
{
    // Created in the tab order: the value, the list, then each row's caption before its box.
    QLabel* valueCaption =
        label(QStringLiteral("Label1(0)"), QStringLiteral("&Valor a ser convertido:"), 180, 150, this);
    m_txtValor1 = new QLineEdit(this);
    m_txtValor1->setObjectName(QStringLiteral("txtValor1"));
    m_txtValor1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_txtValor1->setMaxLength(20);
    m_txtValor1->setGeometry(px(3720), px(150), px(3225), px(405));
    ReadableColour::fixColours(m_txtValor1, Qt::white);
    valueCaption->setBuddy(m_txtValor1);
    label(QStringLiteral("Label1(1)"), QStringLiteral("Selecione na lista abaixo"), 180, 630, this);
    QLabel* listCaption =
        label(QStringLiteral("Label1(3)"), QStringLiteral("Dados de &Origem:"), 180, 960, this);
    m_lstTipo = new QListWidget(this);
    m_lstTipo->setObjectName(QStringLiteral("lstTipo"));
    m_lstTipo->addItems(UnitConverter::units());
    m_lstTipo->setGeometry(px(150), px(1380), px(3105), px(4140));
    // No row is current at first, so no unit is chosen until the list takes the focus and
    // lstTipo_GotFocus picks the first one.
    m_lstTipo->setCurrentRow(-1);
    listCaption->setBuddy(m_lstTipo);
    // A list, unlike a box, does not take its name from its caption's buddy.
    m_lstTipo->setAccessibleName(AccessKey::stripped(listCaption->text()));

    m_frame = new QGroupBox(QStringLiteral("&Resultado: (=)"), this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setGeometry(px(kFrameLeft), px(630), px(kFrameWidth), px(4875));
    auto* tip = new QLabel(QStringLiteral("Dê \"ENTER\" sobre o resultado para copia-lo com texto e número"),
                           m_frame);
    tip->setObjectName(QStringLiteral("Label1(6)"));
    tip->setWordWrap(true);
    tip->setGeometry(px(150), px(420), px(3195), px(630));
    for (int i = 0; i < 4; ++i) {
        m_lblResult[i] = label(arrayName("lblResult", i), QString(), 150, 1110 + 870 * i, m_frame);
        m_txtResult[i] = new QLineEdit(m_frame);
        m_txtResult[i]->setObjectName(arrayName("txtResult", i));
        m_txtResult[i]->setReadOnly(true);
        m_txtResult[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_txtResult[i]->setGeometry(px(kResultLeft), px(1440 + 870 * i), px(kResultWidth), px(405));
        ReadableColour::fixColours(m_txtResult[i], QColor(192, 255, 255));
        // Hidden until showResults gives the row a value.
        m_txtResult[i]->hide();
        m_lblResult[i]->setBuddy(m_txtResult[i]);
    }
    // The tab order runs from the value box to the list and then down the result boxes, skipping
    // the labels.
    setTabOrder(m_txtValor1, m_lstTipo);
    setTabOrder(m_lstTipo, m_txtResult[0]);
    for (int i = 1; i < 4; ++i)
        setTabOrder(m_txtResult[i - 1], m_txtResult[i]);
}

void frmConverte::showResults()
{
    {
        // Blocked so that setting the list to the form's unit does not emit currentRowChanged and
        // run selectUnit again from inside showResults.
        const QSignalBlocker quiet(m_lstTipo);
        if (m_lstTipo->currentRow() != m_form.unit())
            m_lstTipo->setCurrentRow(m_form.unit());
    }
    const QList<UnitConverter::Result>& results = m_form.results();
    // A result never shows cut off: the boxes, and with them the frame and the window, widen to
    // the widest one.
    int boxWidth = px(kResultWidth);
    for (int i = 0; i < 4; ++i) {
        const QString caption = i < results.size() ? results[i].caption : QString();
        const QString value = i < results.size() ? results[i].value : QString();
        m_lblResult[i]->setText(caption);
        m_lblResult[i]->adjustSize();
        // Written only when the value differs, so an unchanged box keeps its cursor and selection.
        if (m_txtResult[i]->text() != value)
            m_txtResult[i]->setText(value);
        m_txtResult[i]->setVisible(!value.isEmpty());
        const QFontMetrics metrics(m_txtResult[i]->font());
        // The width needed is the text's advance plus two average character widths and a fixed 12.
        const int needed = metrics.horizontalAdvance(value) + 2 * metrics.averageCharWidth() + 12;
        boxWidth = std::max(boxWidth, needed);
    }
    for (QLineEdit* result : m_txtResult)
        result->resize(boxWidth, result->height());
    // The frame grows by as much as the boxes grew, keeping the gap right of the boxes at 3465 −
    // 120 − 3225 = 120 design units. The window likewise keeps 7200 − 3630 − 3465 = 105 units
    // right of the frame. Neither shrinks below its design width.
    const int frameWidth =
        std::max(px(kFrameWidth), px(kResultLeft) + boxWidth + px(kFrameWidth - kResultLeft - kResultWidth));
    m_frame->resize(frameWidth, m_frame->height());
    setFixedSize(
        std::max(px(kWindowWidth), px(kFrameLeft) + frameWidth + px(kWindowWidth - kFrameLeft - kFrameWidth)),
        height());
}

void frmConverte::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The value box takes the focus each time the dialog is shown.
    m_txtValor1->setFocus(Qt::OtherFocusReason);
}

bool frmConverte::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // A key that keyPress consumed goes no further. Every other event, including an unconsumed
        // key, still passes to QDialog::eventFilter.
        if (keyPress(watched, static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::FocusIn:
        // If no unit is chosen when the list takes the focus, the form picks the first one, and
        // showResults moves the list to it.
        if (watched == m_lstTipo) {
            m_form.lstTipo_GotFocus();
            showResults();
        }
        break;
    case QEvent::FocusOut:
        if (watched == m_txtValor1) {
            // Grouped as the results are; the change converts again.
            m_form.txtValor1_LostFocus();
            // Written only when the grouping changed the text; the textChanged this emits converts
            // again.
            if (m_txtValor1->text() != m_form.value())
                m_txtValor1->setText(m_form.value());
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

bool frmConverte::keyPress(QObject* watched, QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Escape closes the dialog from any control.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    for (int i = 0; i < 4; ++i) {
        if (watched == m_txtResult[i] && enter) {
            // Enter on a result row copies it; the key is consumed even when there was nothing to
            // copy.
            m_form.txtResult_KeyPress(i);
            return true;
        }
    }
    if (enter) {
        // Enter on any other control, the list included, moves to the next control as Tab does.
        focusNextChild();
        return true;
    }
    if (watched != m_txtValor1 || event->text().size() != 1 || !event->text().at(0).isPrint())
        return false; // Backspace, Delete, the arrows and shortcuts go their way
    // Ctrl and Alt combinations pass, so shortcuts and access keys still work from the value box.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Returns true, swallowing the key, for any character acceptsValueKey refuses, such as a
    // letter or a second decimal symbol.
    return !UnitConverterForm::acceptsValueKey(m_txtValor1->text(), event->text().at(0),
                                               m_numbers.decimalSymbol());
}
