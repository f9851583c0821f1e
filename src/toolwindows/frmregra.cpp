/*
 * The rule-of-three window: a modal dialog with upper rows (base value, description, arrow
 * picture), lower rows (new value, the copied description, the unknown's option), four flat
 * buttons, two headings and a question picture. Every user edit, option click, key and access key
 * goes to RuleOfThreeForm. showForm then copies the form's state back into the controls with
 * signals blocked, so the copy does not report itself to the form again. Button handlers follow
 * one order: the form acts, showForm redraws, applyFocus moves the focus to where the form asks.
 * The constructor must build the controls before it installs the filters and connects the arrays.
 */
#include "toolwindows/frmregra.h"

#include "controls/accesskey.h"
#include "controls/optiongroup.h"
#include "controls/selectonfocus.h"
#include "controls/xpbutton.h"
#include "platform/accessiblenames.h"
#include "platform/fontkind.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "platform/options.h"
#include "services/services.h"
#include "toolwindows/twipslayout.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

namespace
{

using TwipsLayout::arrayName;
using TwipsLayout::label;
using TwipsLayout::px;

// The answer's picture: a black arrow, up for a quantity that grows with the unknown, down for
// one that shrinks as it grows. Drawn at the screen's pixel ratio, so it stays sharp on a screen
// scaled up.
QPixmap arrow(bool up, qreal ratio)
{
    // The pixmap has ratio times as many device pixels but is still drawn in 16x16 logical units;
    // at ratio 1.5 it is 24x24 device pixels.
    QPixmap pixmap(QSize(16, 16) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Tip at (8,1), the head's base along y = 8 from x 1 to 15, and the shaft between x 5.5 and
    // 10.5 down to y = 15.
    QPolygonF shape{{8, 1}, {15, 8}, {10.5, 8}, {10.5, 15}, {5.5, 15}, {5.5, 8}, {1, 8}};
    // Mirrors each y about the middle: the tip (8,1) becomes (8,15) and the shaft's end at 15
    // becomes 1.
    if (!up) {
        for (QPointF& point : shape)
            point.setY(16 - point.y());
    }
    painter.drawPolygon(shape);
    return pixmap;
}

// The question's picture: a white question mark on a blue disc, drawn from shapes at the
// screen's pixel ratio. The style's own picture is a small bitmap that a screen scaled up blurs.
QPixmap questionMark(qreal ratio)
{
    QPixmap pixmap(QSize(32, 32) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre sits up and left of the disc's centre (16,16), so that side is
    // lighter.
    QRadialGradient disc(QPointF(12, 10), 20);
    disc.setColorAt(0, QColor(96, 160, 240));
    disc.setColorAt(1, QColor(16, 64, 176));
    painter.setPen(QPen(QColor(8, 40, 120), 1));
    painter.setBrush(disc);
    // Inset by 1.5 so the 1-pixel outline stays inside the 32x32 picture.
    painter.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    QPainterPath mark;
    QFont font = FontKind::font(QStringLiteral("Verdana"));
    font.setPixelSize(22);
    font.setBold(true);
    // addText puts the glyph on a baseline at y 0, so it lies above the origin; the next lines
    // move its bounding box's centre to (16,16), whatever the font's metrics.
    mark.addText(0, 0, font, QStringLiteral("?"));
    const QRectF bounds = mark.boundingRect();
    mark.translate(16 - bounds.center().x(), 16 - bounds.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(mark);
    return pixmap;
}

// Every button gets the same design size, 1065 by 345 twips, and the button's own font with Tahoma
// applied; fitCaptions may widen it later.
XPButton* flatButton(const char* name, int left, int top, QWidget* parent)
{
    auto* button = new XPButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    QFont font = button->Font();
    FontKind::apply(font, QStringLiteral("Tahoma"));
    button->setFont(font);
    button->setGeometry(px(left), px(top), px(1065), px(345));
    return button;
}

// The height is always 285 twips; maxLength caps what can be typed, 10 characters for values and
// 25 for descriptions here.
QLineEdit* box(const QString& name, int maxLength, bool rightAligned, int left, int top, int width,
               QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    if (rightAligned)
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setGeometry(px(left), px(top), px(width), px(285));
    return edit;
}

void setText(QLineEdit* edit, const QString& text)
{
    // Writes only a changed text, so an unchanged box keeps its cursor and selection while
    // showForm redraws it.
    if (edit->text() != text) {
        // Blocks textChanged and the other signals, so the copy from the form does not look like a
        // change to anyone listening.
        const QSignalBlocker quiet(edit);
        edit->setText(text);
    }
}

} // namespace

frmRegra::frmRegra(const Services& services, PrintTarget& printer, QWidget* owner)
    : QDialog(owner),
      m_form(services.messages, services.values, services.numbers, services.boxes, printer, this),
      m_options(services.options), m_messages(services.messages)
{
    setObjectName(QStringLiteral("frmRegra"));
    setModal(true);
    // The option to stay on top of other windows holds for the tool windows too.
    if (m_options.flag(Options::Key::Visivel))
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    QFont font = FontKind::font(QStringLiteral("Tahoma"), 8.25);
    font.setBold(true);
    setFont(font);
    // px turns twips into pixels; the size is fixed, so the layout below never needs to reflow.
    setFixedSize(px(5385), px(5685));
    setWindowTitle(m_form.captions().window);
    // Must come before the loops below, which find every child and connect the row arrays that
    // buildControls fills.
    buildControls();

    const QChar decimalSymbol = services.numbers.decimalSymbol();
    // Every child is filtered, so keys, access keys and mouse releases reach eventFilter whichever
    // control has them.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // Every box selects its whole text as the focus arrives, however it arrives.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        SelectOnFocus::install(edit, SelectOnFocus::Arrival::Any, SelectOnFocus::Click::Selects);
    for (int i = 0; i < RuleOfThreeForm::kRowCount; ++i) {
        // textEdited comes only from the user's typing, not from setText, so showForm's copies do
        // not feed back; the redraw follows because one edit can change other rows or buttons.
        connect(m_txtValor[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            m_form.setBaseValue(i, text);
            showForm();
        });
        connect(m_txtCond[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            m_form.setDescription(i, text);
            showForm();
        });
        connect(m_txtValor2[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            m_form.setNewValue(i, text);
            showForm();
        });
        // toggled also fires for the option being unchecked; only a newly set option that the form
        // does not already hold as unknown is reported.
        connect(m_optInc[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_form.row(i).data.unknown) {
                m_form.setUnknown(i);
                showForm();
            }
        });
    }
    // Read once from the number settings; keyPress puts this symbol in place of a typed "," or
    // ".".
    m_decimalSymbol = decimalSymbol;
    connect(m_cmdCalcular, &XPButton::Click, this, &frmRegra::cmdCalcular_Click);
    connect(m_cmdImprimir, &XPButton::Click, this, &frmRegra::cmdImprimir_Click);
    connect(m_cmdExemplo, &XPButton::Click, this, &frmRegra::cmdExemplo_Click);
    connect(m_cmdExemplo2, &XPButton::Click, this, &frmRegra::cmdExemplo2_Click);
    // The form can also announce changes of its own, which redraw the window the same way.
    connect(&m_form, &RuleOfThreeForm::changed, this, &frmRegra::showForm);
    connect(&m_form, &RuleOfThreeForm::moveToLeftEdge, this, &frmRegra::moveToLeftEdge);
    // Fills the controls from the form's starting state before the window is first shown.
    showForm();
}

void frmRegra::buildControls()
{
    const RuleOfThreeForm::Captions& captions = m_form.captions();
    QFont heading = FontKind::font(QStringLiteral("Tahoma"), 14.25);
    heading.setBold(true);

    // Created in the tab order, so Tab and Enter walk the window as its user expects.
    QLabel* lblDados = label(QStringLiteral("lblDados"), captions.lblDados, 3390, 60, this);
    lblDados->setFont(heading);
    // Resized after the larger font so its width fits the heading; fitCaptions measures that
    // width.
    lblDados->adjustSize();
    QLabel* lblQtd0 = label(QStringLiteral("lblQtd(0)"), captions.lblQtd, 150, 420, this);
    QLabel* lblDescricao0 = label(QStringLiteral("lblDescricao(0)"), captions.lblDescricao, 1440, 420, this);
    for (int i = 0; i < RuleOfThreeForm::kRowCount; ++i) {
        // Rows stand 330 twips apart: row i starts at 660 + 330·i, so row 2 starts at 1320 twips.
        m_txtValor[i] = box(arrayName("txtValor", i), 10, true, 120, 660 + 330 * i, 1065, this);
        m_txtCond[i] = box(arrayName("txtCond", i), 25, false, 1410, 660 + 330 * i, 3435, this);
        m_imgVal[i] = new QLabel(this);
        m_imgVal[i]->setObjectName(arrayName("imgVal", i));
        // 16x16 pixels, not twips, the logical size of the arrow pixmaps.
        m_imgVal[i]->setGeometry(px(5010), px(690 + 330 * i), 16, 16);
    }
    // A caption's access key moves the focus to its buddy, here the first row's box.
    lblQtd0->setBuddy(m_txtValor[0]);
    lblDescricao0->setBuddy(m_txtCond[0]);

    m_cmdCalcular = flatButton("cmdCalcular", 120, 2730, this);
    m_cmdImprimir = flatButton("cmdImprimir", 1440, 2730, this);
    QLabel* lblEncontrar = label(QStringLiteral("lblEncontrar"), captions.lblEncontrar, 3420, 2760, this);
    lblEncontrar->setFont(heading);
    lblEncontrar->adjustSize();
    QLabel* lblQtd1 = label(QStringLiteral("lblQtd(1)"), captions.lblQtd, 150, 3240, this);
    QLabel* lblDescricao1 = label(QStringLiteral("lblDescricao(1)"), captions.lblDescricao, 1440, 3240, this);
    QLabel* lblIncognita = label(QStringLiteral("lblIncognita"), captions.lblIncognita, 4440, 3240, this);
    auto* options = new OptionGroup(this);
    for (int i = 0; i < RuleOfThreeForm::kRowCount; ++i) {
        m_txtValor2[i] = box(arrayName("txtValor2", i), 10, true, 120, 3480 + 330 * i, 1065, this);
        m_txtCond2[i] = box(arrayName("txtCond2", i), 25, false, 1410, 3480 + 330 * i, 3435, this);
        // Never editable: showForm fills it with the form's copy of the upper description.
        m_txtCond2[i]->setEnabled(false);
        m_optInc[i] = new QRadioButton(this);
        m_optInc[i]->setObjectName(arrayName("optInc", i));
        // The form keeps at most one set, and can clear them all.
        options->addButton(m_optInc[i]);
        // Four pixels added to the twips size, so the radio indicator is not clipped.
        m_optInc[i]->setGeometry(px(5010), px(3510 + 330 * i), px(225) + 4, px(195) + 4);
    }
    lblQtd1->setBuddy(m_txtValor2[0]);
    lblDescricao1->setBuddy(m_txtCond2[0]);
    lblIncognita->setBuddy(m_optInc[0]);

    m_cmdExemplo = flatButton("cmdExemplo", 120, 30, this);
    m_cmdExemplo2 = flatButton("cmdExemplo2", 1440, 30, this);
    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    // The question mark from the style's icon at the screen's pixel ratio, not a small picture
    // scaled up.
    image1->setPixmap(questionMark(devicePixelRatioF()));
    // 32x32 pixels, the logical size of questionMark's picture.
    image1->setGeometry(px(2820), px(30), 32, 32);

    // Runs after every control exists, since it links them all.
    chainTabOrder();
    nameRows(captions);
    image1->setAccessibleName(m_messages.TextoRecurso(AccessibleNames::kExamples));

    m_cmdCalcular->setCaption(captions.cmdCalcular);
    m_cmdExemplo->setCaption(captions.cmdExemplo);
    m_cmdExemplo2->setCaption(captions.cmdExemplo2);
    m_cmdImprimir->setCaption(captions.cmdImprimir);

    // Last, because it measures the captions set just above and the headings' sizes.
    fitCaptions(lblDados, lblEncontrar, image1);
}

// The tab order: the upper rows, the lower rows, the buttons, the options, the examples.
void frmRegra::chainTabOrder()
{
    QWidget* previous = nullptr;
    // Links each control after the one before it; the first call only records the start of the
    // chain.
    auto chain = [&previous](QWidget* next) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    };
    for (int i = 0; i < RuleOfThreeForm::kRowCount; ++i) {
        chain(m_txtValor[i]);
        chain(m_txtCond[i]);
    }
    for (int i = 0; i < RuleOfThreeForm::kRowCount; ++i) {
        chain(m_txtValor2[i]);
        chain(m_txtCond2[i]);
    }
    chain(m_cmdCalcular);
    chain(m_cmdImprimir);
    // Each of the options, in row order.
    for (QRadioButton* option : m_optInc)
        chain(option);
    chain(m_cmdExemplo);
    chain(m_cmdExemplo2);
}

void frmRegra::nameRows(const RuleOfThreeForm::Captions& captions)
{
    // Only the first row has its column captions beside it; a screen reader names every row by
    // its column and number, the row's option by the caption above the options.
    auto rowName = [this](const QString& column, int row) {
        // The access-key marker is removed so a screen reader does not speak it; rows are numbered
        // from 1.
        return m_messages.TextoRecurso(AccessibleNames::kRow, AccessKey::stripped(column),
                                       QString::number(row + 1));
    };
    for (int i = 0; i < RuleOfThreeForm::kRowCount; ++i) {
        m_txtValor[i]->setAccessibleName(rowName(captions.lblQtd, i));
        m_txtCond[i]->setAccessibleName(rowName(captions.lblDescricao, i));
        m_txtValor2[i]->setAccessibleName(rowName(captions.lblQtd, i));
        m_txtCond2[i]->setAccessibleName(rowName(captions.lblDescricao, i));
        m_optInc[i]->setAccessibleName(rowName(captions.lblIncognita, i));
    }
}

void frmRegra::fitCaptions(QLabel* dataHeading, QLabel* findHeading, QLabel* picture)
{
    // The desktop's fonts may run wider than the ones the window was drawn with: a caption keeps
    // to one line and a heading stays inside the window. The first button of each pair widens
    // to its right, the second as far as the picture or heading beside it allows.
    for (const auto& [first, second] :
         {std::pair{m_cmdExemplo, m_cmdExemplo2}, std::pair{m_cmdCalcular, m_cmdImprimir}}) {
        // The caption's width without '&' plus a 16-pixel margin, never less than the button
        // already has.
        auto wanted = [](XPButton* button) {
            QString caption = button->Caption();
            caption.remove(u'&');
            return std::max(button->width(), QFontMetrics(button->Font()).horizontalAdvance(caption) + 16);
        };
        // Both buttons of a pair get the larger wanted width, capped at 1375 twips; wanted 71 and
        // 90 pixels give both 90 when that is under the cap.
        const int width = std::min(std::max(wanted(first), wanted(second)), px(1375));
        first->resize(width, first->height());
        // The second sits 3 pixels right of the first, at the same width.
        second->setGeometry(first->x() + width + 3, second->y(), width, second->height());
    }
    // The picture moves right only when the second example button reaches it, keeping a 6-pixel
    // gap.
    picture->move(std::max(picture->x(), m_cmdExemplo2->geometry().right() + 6), picture->y());
    // Each heading's leftmost edge: the data heading 4 pixels past the picture, the find heading 6
    // past the print button.
    const std::pair<QLabel*, int> headings[] = {{dataHeading, picture->geometry().right() + 4},
                                                {findHeading, m_cmdImprimir->geometry().right() + 6}};
    for (const auto& [heading, leftmost] : headings) {
        // The right limit leaves a 120-twip margin inside the window.
        const int right = width() - px(120);
        QFont font = heading->font();
        // Shrinks by half a point while it is too wide and the size is above 9; from 14.25 the
        // sizes go 13.75, 13.25, … down to 8.75 at most.
        while (leftmost + heading->width() > right && font.pointSizeF() > 9) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
            heading->setFont(font);
            heading->adjustSize();
        }
        // Still too wide, it moves left until its right edge meets the limit, but never left of
        // its leftmost edge.
        if (heading->x() + heading->width() > right)
            heading->move(std::max(leftmost, right - heading->width()), heading->y());
    }
}

void frmRegra::showForm()
{
    // Built once per redraw and shared by all rows.
    const QPixmap up = arrow(true, devicePixelRatioF());
    const QPixmap down = arrow(false, devicePixelRatioF());
    for (int i = 0; i < RuleOfThreeForm::kRowCount; ++i) {
        const RuleOfThreeForm::RowState& row = m_form.row(i);
        setText(m_txtValor[i], row.data.baseValue);
        setText(m_txtCond[i], row.data.description);
        setText(m_txtValor2[i], row.data.newValue);
        setText(m_txtCond2[i], row.data.mirror);
        // Both upper boxes of a row lock and unlock together.
        m_txtValor[i]->setEnabled(row.baseEnabled);
        m_txtCond[i]->setEnabled(row.baseEnabled);
        m_txtValor2[i]->setEnabled(row.data.newValueEnabled);
        m_optInc[i]->setEnabled(row.optionEnabled);
        {
            // Without the blocker, setChecked would fire toggled and call setUnknown back on the
            // form.
            const QSignalBlocker quiet(m_optInc[i]);
            m_optInc[i]->setChecked(row.data.unknown);
        }
        // None clears the picture, so a row without a direction shows nothing.
        switch (row.arrow) {
        case RuleOfThreeForm::Arrow::Up:
            m_imgVal[i]->setPixmap(up);
            break;
        case RuleOfThreeForm::Arrow::Down:
            m_imgVal[i]->setPixmap(down);
            break;
        case RuleOfThreeForm::Arrow::None:
            m_imgVal[i]->clear();
            break;
        }
        // The arrow says how the row varies; a screen reader says it in words.
        m_imgVal[i]->setAccessibleName(
            row.arrow == RuleOfThreeForm::Arrow::None
                ? QString()
                : m_messages.TextoRecurso(row.arrow == RuleOfThreeForm::Arrow::Up
                                              ? AccessibleNames::kDirectlyProportional
                                              : AccessibleNames::kInverselyProportional));
    }
    // The buttons' enabled states come from the form at each redraw.
    m_cmdCalcular->setEnabled(m_form.calcularEnabled());
    m_cmdImprimir->setEnabled(m_form.imprimirEnabled());
    m_cmdExemplo->setEnabled(m_form.exemploEnabled());
    m_cmdExemplo2->setEnabled(m_form.exemplo2Enabled());
}

void frmRegra::applyFocus()
{
    // The form names the control and, for the row boxes, the row to focus.
    const RuleOfThreeForm::Focus focus = m_form.takeFocus();
    QWidget* target = nullptr;
    switch (focus.control) {
    case RuleOfThreeForm::Control::txtValor:
        // at() throws std::out_of_range for a row outside the array.
        target = m_txtValor.at(focus.row);
        break;
    case RuleOfThreeForm::Control::txtValor2:
        target = m_txtValor2.at(focus.row);
        break;
    case RuleOfThreeForm::Control::cmdCalcular:
        target = m_cmdCalcular;
        break;
    case RuleOfThreeForm::Control::None:
        break;
    }
    // A locked box cannot take the focus: it stays where it was.
    if (target && target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
}

void frmRegra::cmdCalcular_Click()
{
    // The redraw comes before the focus, since applyFocus checks the enabled states that showForm
    // has just set.
    m_form.cmdCalcular_Click();
    showForm();
    applyFocus();
}

void frmRegra::cmdImprimir_Click()
{
    // A false result closes the window the same way Esc does.
    if (!m_form.cmdImprimir_Click()) {
        reject();
        return;
    }
    showForm();
}

void frmRegra::cmdExemplo_Click()
{
    m_form.cmdExemplo_Click();
    showForm();
    applyFocus();
}

void frmRegra::cmdExemplo2_Click()
{
    m_form.cmdExemplo2_Click();
    showForm();
    applyFocus();
}

void frmRegra::moveToLeftEdge()
{
    // Falls back to the primary screen, and to x 0 with no screen; only the x changes.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int left = screen ? screen->availableGeometry().left() : 0;
    move(left, y());
}

void frmRegra::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centring and the first focus happen on the first showing only; later showings keep the
    // window where it was.
    if (m_shown)
        return;
    m_shown = true;
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    if (m_txtValor[0]->isEnabled())
        m_txtValor[0]->setFocus(Qt::OtherFocusReason);
}

bool frmRegra::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The form hears only the first press of a held key; keyPress below still sees the
        // repeats.
        if (!key->isAutoRepeat())
            m_form.keyPressed(key->key());
        // A key that keyPress handles goes no further.
        if (keyPress(watched, key))
            return true;
        break;
    }
    case QEvent::Shortcut:
        // A button's access key: the button acts on it now, before the keys come up wherever the
        // focus has gone meanwhile. A caption's access key only moves the focus.
        if (qobject_cast<XPButton*>(watched))
            m_form.buttonKeyed();
        break;
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat())
            break;
        // The row of the new-value box the key came up in, or -1 anywhere else; the form's answer
        // says whether to redraw.
        const auto box = std::find(m_txtValor2.begin(), m_txtValor2.end(), watched);
        const int row = box == m_txtValor2.end() ? -1 : int(box - m_txtValor2.begin());
        if (m_form.keyReleased(key->key(), row))
            showForm();
        break;
    }
    case QEvent::MouseButtonRelease:
        // Only an enabled option's release counts; a locked one takes no click.
        for (int i = 0; i < RuleOfThreeForm::kRowCount; ++i) {
            if (watched == m_optInc[i] && m_optInc[i]->isEnabled()) {
                // After the option has taken the click: a set option empties its new value.
                QTimer::singleShot(0, this, [this, i] {
                    m_form.optInc_MouseUp(i);
                    showForm();
                });
            }
        }
        break;
    default:
        break;
    }
    // Nothing here swallows an event except keyPress; the rest goes on to its widget.
    return QDialog::eventFilter(watched, event);
}

bool frmRegra::keyPress(QObject* watched, QKeyEvent* event)
{
    switch (event->key()) {
    // Enter moves on like Tab and never reaches the box.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        break;
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const bool valueBox =
        edit && (std::find(m_txtValor.begin(), m_txtValor.end(), edit) != m_txtValor.end() ||
                 std::find(m_txtValor2.begin(), m_txtValor2.end(), edit) != m_txtValor2.end());
    // Only a single printable character typed in a value box is filtered.
    if (!valueBox || event->text().size() != 1 || !event->text().at(0).isPrint())
        return false; // Backspace, Delete, the arrows and shortcuts go their way
    // Ctrl and Alt combinations go on as shortcuts.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QChar typed = event->text().at(0);
    // A null result drops the key, the same character lets it through, and another character
    // replaces it.
    const QChar taken = RuleOfThreeForm::filterValueKey(edit->text(), typed, m_decimalSymbol);
    if (taken.isNull())
        return true;
    if (taken != typed) {
        // Types the decimal symbol in place of the "," or "." pressed, as an edit of the user's.
        QKeyEvent translated(QEvent::KeyPress, event->key(), event->modifiers(), QString(taken));
        QApplication::sendEvent(edit, &translated);
        return true;
    }
    return false;
}
