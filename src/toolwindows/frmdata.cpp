/*
 * Builds the date calculator dialog over its DateForm, carrying every user action into the form
 * and the form's answers back onto the controls. Each handler follows the same order. The form
 * acts first, then showForm copies its date boxes, counts, weekdays, leap days and button states
 * onto the window. The messages the form returned are shown next, and the focus then goes where
 * the form asked. The controls are placed from design measures in twips, and everything is doubled
 * when the Letrona option is set. Escape, closing the window, or another window of the program
 * taking the activation unloads it once, adding the form's summary to the calculator's tape.
 */
#include "toolwindows/frmdata.h"

#include "controls/accesskey.h"
#include "controls/readablecolour.h"
#include "controls/selectonfocus.h"
#include "controls/textroom.h"
#include "controls/xpbutton.h"
#include "core/calculatorport.h"
#include "platform/appvalues.h"
#include "platform/clock.h"
#include "platform/fontkind.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "platform/numlockkeeper.h"
#include "platform/options.h"
#include "services/services.h"
#include "toolwindows/focusreportingedit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace
{

using Button = DateCalculator::Button;
using Count = DateForm::Count;

const QColor kLightCyan(192, 255, 255);
const QColor kBlue(0, 0, 255);
constexpr double kDesignFont = 8.25;
constexpr int kDesignWidth = 3285;
constexpr int kDesignHeight = 3240;
// Maximum lengths of the count boxes, in the order of kCountNames and of the Count each index is
// cast to.
constexpr int kMaxCounts[] = {3, 4, 5, 7};
const char* const kCountNames[] = {"txtAnos", "txtMeses", "txtSemanas", "txtDias"};

// Character codes as the handlers take them: keyPress turns each key into one of these, or into
// its typed character, before handling it.
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kCopy = 3; // Ctrl+C copies and changes nothing

// Divides by frmData::kTwipsPerPixel and rounds to the nearest whole pixel, with halves rounded
// away from zero.
int pixels(double twips)
{
    return int(std::lround(twips / frmData::kTwipsPerPixel));
}

QFont tahoma(double points, bool bold)
{
    QFont font = FontKind::font(QStringLiteral("Tahoma"), points);
    font.setBold(bold);
    return font;
}

// Filling the background lets the colours show on labels too, which paint no background of their
// own.
void paint(QWidget* widget, const QColor& background, const QColor& text)
{
    ReadableColour::fixColours(widget, background, text);
    widget->setAutoFillBackground(true);
}

// A framed, centred label on light cyan, used for the texts the form computes.
QLabel* boxedLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    paint(label, kLightCyan, Qt::black);
    return label;
}

} // namespace

frmData::frmData(const Services& services, CalculatorPort& calculator, QWidget* owner)
    : QDialog(owner),
      m_form(DateCalculator(DateText(services.values.FormatoData, DateText::separatorOf(QLocale())),
                            services.numbers),
             QLocale()),
      m_calculator(calculator), m_messages(services.messages), m_boxes(services.boxes),
      m_values(services.values), m_options(services.options), m_numLock(services.numLock)
{
    setObjectName(QStringLiteral("frmData"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The option to stay on top of other windows holds for the tool windows too.
    if (m_options.flag(Options::Key::Visivel))
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Bold Tahoma at the design size for the whole window; the labels and buttons that differ set
    // their own fonts.
    setFont(tahoma(kDesignFont, true));

    // The order matters. The controls exist before the form loads today's date, and the captions
    // are set before showForm. Every control is placed at scale 1 before the window takes its
    // design size.
    buildControls();
    m_form.Form_Load(services.clock.today());
    applyCaptions();
    showForm();
    placeControls(1.0);
    m_designSize = QSize(pixels(kDesignWidth), pixels(kDesignHeight));
    setFixedSize(m_designSize);

    // With large letters the window and every control are doubled, and the window is centred on
    // the screen.
    if (m_options.flag(Options::Key::Letrona))
        AjustarTamanho();
    else if (owner)
        move(owner->pos()); // the two windows share their top-left corner
    // The places were drawn for narrower letters: a caption that does not fit grows into the
    // room beside it, in the window's size.
    TextRoom::makeRoom(*this);

    // The filters go on after every child exists, so each control's keys pass through keyPress
    // first.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // Any other window of the program taking the activation closes this one; see
    // focusWindowChanged.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &frmData::focusWindowChanged);
}

frmData::~frmData()
{
    // The boxes lose the focus while the dialog below this class takes them down: nothing of
    // this class may run by then.
    disconnect(qApp, &QGuiApplication::focusWindowChanged, this, nullptr);
    for (FocusReportingEdit* edit : m_txtData) {
        edit->gotFocus = nullptr;
        edit->lostFocus = nullptr;
    }
    for (FocusReportingEdit* edit : m_counts)
        edit->gotFocus = nullptr;
    for (QWidget* child : findChildren<QWidget*>())
        child->removeEventFilter(this);
}

void frmData::buildControls()
{
    m_lblHoje = boxedLabel("lblHoje", this);
    m_lblHoje->setFont(tahoma(kDesignFont, false));
    paint(m_lblHoje, kLightCyan, kBlue);

    auto dateBox = [this](int index) {
        auto* edit = new FocusReportingEdit(this);
        edit->setObjectName(QStringLiteral("txtData(%1)").arg(index));
        // As long as the form's mask, so the box never holds more than DateMaskBox does.
        edit->setMaxLength(DateMaskBox::kLength);
        edit->setAlignment(Qt::AlignCenter);
        // No context menu, so paste, cut and undo are closed to the mouse just as keyPress closes
        // them to the keys.
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setToolTip(m_values.FormatoData);
        paint(edit, Qt::white, Qt::black);
        edit->gotFocus = [this, index](Qt::FocusReason reason) {
            // The window coming back to the front, or a popup closing, returns the focus without
            // the user moving it. Those arrivals, and any during unloading, change nothing.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || m_unloading)
                return;
            m_form.dateGotFocus(index);
            showForm();
        };
        edit->lostFocus = [this, index](Qt::FocusReason reason) { dateLostFocus(index, reason); };
        return edit;
    };
    for (int i = 0; i < 2; ++i) {
        m_lblDat[i] = new QLabel(this);
        m_lblDat[i]->setObjectName(QStringLiteral("lblDat(%1)").arg(i));
        m_txtData[i] = dateBox(i);
        m_lblDat[i]->setBuddy(m_txtData[i]);
        m_lblData[i] = boxedLabel(i == 0 ? "lblData(0)" : "lblData(1)", this);
    }
    for (int i = 0; i < 5; ++i) {
        auto* button = new XPButton(this);
        button->setObjectName(QStringLiteral("cmdCalcula(%1)").arg(i));
        button->setFont(tahoma(kDesignFont, false));
        connect(button, &XPButton::Click, this, [this, i] { cmdCalcula_Click(i); });
        m_cmdCalcula[i] = button;
    }
    for (int i = 0; i < 4; ++i) {
        auto* edit = new FocusReportingEdit(this);
        edit->setObjectName(QString::fromLatin1(kCountNames[i]));
        edit->setMaxLength(kMaxCounts[i]);
        edit->setAlignment(Qt::AlignCenter);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        paint(edit, Qt::white, Qt::black);
        // The box is selected when the user moves into it; a click only places the caret.
        SelectOnFocus::install(edit, SelectOnFocus::Arrival::UsersMove, SelectOnFocus::Click::PlacesCaret);
        // textEdited, unlike textChanged, fires only for the user's edits, so showForm writing the
        // count back does not set it again.
        connect(edit, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { m_form.setCount(Count(i), text); });
        m_counts[i] = edit;
    }
    m_lblBis = new QLabel(this);
    m_lblBis->setObjectName(QStringLiteral("lblBis"));
    m_lblBis->setFont(tahoma(kDesignFont, false));
    m_lblBis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblBissextos = boxedLabel("lblBissextos", this);

    // The design place of each control in twips, with its font size. placeControls reads the
    // trailing flags: a label that sizes to its caption takes its caption's size instead of the
    // drawn one, and a right-aligned label keeps its right edge.
    m_placed = {
        {m_lblHoje, 30, 30, 3240, 495, kDesignFont},
        {m_cmdCalcula[4], 1470, 1170, 1605, 285, kDesignFont},
        {m_counts[0], 210, 2070, 465, 285, kDesignFont},
        {m_counts[1], 210, 2370, 525, 285, kDesignFont},
        {m_counts[2], 210, 2670, 645, 285, kDesignFont},
        {m_counts[3], 1530, 2070, 855, 285, kDesignFont},
        {m_lblBis, 2895, 2430, 120, 195, kDesignFont, true, true},
        {m_lblBissextos, 2580, 2670, 435, 285, kDesignFont},
        {m_lblDat[0], 240, 660, 135, 195, kDesignFont, true},
        {m_lblData[0], 1470, 870, 1605, 285, kDesignFont},
        {m_txtData[0], 210, 870, 1185, 285, kDesignFont},
        {m_lblDat[1], 240, 1260, 135, 195, kDesignFont, true},
        {m_lblData[1], 1470, 1470, 1605, 285, kDesignFont},
        {m_txtData[1], 210, 1470, 1185, 285, kDesignFont},
        {m_cmdCalcula[0], 720, 2070, 645, 285, kDesignFont},
        {m_cmdCalcula[1], 780, 2370, 765, 285, kDesignFont},
        {m_cmdCalcula[2], 900, 2670, 975, 285, kDesignFont},
        {m_cmdCalcula[3], 2430, 2070, 645, 285, kDesignFont},
    };

    // Labels take no focus; the boxes and buttons are walked in this order.
    const QList<QWidget*> order = {m_txtData[0],    m_txtData[1],    m_cmdCalcula[4], m_counts[0],
                                   m_counts[1],     m_counts[2],     m_counts[3],     m_cmdCalcula[0],
                                   m_cmdCalcula[1], m_cmdCalcula[2], m_cmdCalcula[3]};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmData::applyCaptions()
{
    setWindowTitle(m_messages.TextoRecurso(DateForm::kWindowCaption));
    m_lblHoje->setText(m_form.headerText(m_messages.TextoRecurso(DateForm::kToday)));
    m_lblDat[0]->setText(m_messages.TextoRecurso(DateForm::kInitialCaption));
    m_lblDat[1]->setText(m_messages.TextoRecurso(DateForm::kFinalCaption));
    for (int i = 0; i < 4; ++i) {
        m_cmdCalcula[i]->setCaption(m_messages.TextoRecurso(DateForm::kFirstUnitCaption + i));
        // Each count box has its unit's button beside it and no caption of its own.
        m_counts[i]->setAccessibleName(AccessKey::stripped(m_cmdCalcula[i]->Caption()));
    }
    m_cmdCalcula[4]->setCaption(m_messages.TextoRecurso(DateForm::kFinalDateCaption));
    m_lblBis->setText(m_messages.TextoRecurso(DateForm::kLeapCaption));
}

void frmData::placeControls(double scale)
{
    for (const Placed& p : m_placed) {
        QFont font = p.widget->font();
        font.setPointSizeF(p.fontSize * scale);
        // Flat buttons take the design numbers themselves, scaled, through their own setters;
        // every other widget is placed in pixels.
        if (auto* button = qobject_cast<XPButton*>(p.widget)) {
            button->setFont(font);
            button->setLeft(float(p.left * scale));
            button->setTop(float(p.top * scale));
            button->setWidth(float(p.width * scale));
            button->setHeight(float(p.height * scale));
            continue;
        }
        p.widget->setFont(font);
        // A label that sizes to its caption keeps only its drawn top and one edge. lblBis is drawn
        // from 2895 over 120, so it keeps its right edge at pixels(3015) and grows leftward.
        if (p.sizesToCaption) {
            p.widget->adjustSize();
            // A right-aligned label grows to the left: its right edge stays where it was drawn.
            const int left = p.rightAligned ? pixels(p.left + p.width) - p.widget->width() : pixels(p.left);
            p.widget->move(left, pixels(p.top));
        } else {
            p.widget->setGeometry(pixels(p.left), pixels(p.top), pixels(p.width), pixels(p.height));
        }
    }
}

void frmData::AjustarTamanho()
{
    // The height grows by 1.9 while every other measure doubles.
    setFixedSize(m_designSize.width() * 2, int(std::lround(m_designSize.height() * 1.9)));
    // From here on the label is left-aligned and is placed by its left edge, no longer kept at its
    // right edge.
    m_lblBis->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (const Placed& p : m_placed) {
        if (auto* button = qobject_cast<XPButton*>(p.widget)) {
            // A flat button's font size is a whole number: 8.25 points read as 8 and become 16.
            button->setTop(button->Top() * 2);
            button->setLeft(button->Left() * 2);
            button->setWidth(button->Width() * 2);
            button->setHeight(button->Height() * 2);
            button->setFontSize(qint16(button->FontSize() * 2));
            continue;
        }
        QFont font = p.widget->font();
        font.setPointSizeF(font.pointSizeF() * 2);
        p.widget->setFont(font);
        // Each control is doubled from where it stands now, after placeControls and before the
        // constructor's TextRoom::makeRoom.
        const QRect place = p.widget->geometry();
        if (p.sizesToCaption) {
            p.widget->adjustSize();
            p.widget->move(place.left() * 2, place.top() * 2);
        } else {
            p.widget->setGeometry(place.left() * 2, place.top() * 2, place.width() * 2, place.height() * 2);
        }
    }
    // Centred on the whole screen geometry; with no screen, the window stays where it is.
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        move(area.left() + area.width() / 2 - width() / 2, area.top() + area.height() / 2 - height() / 2);
    }
}

void frmData::showForm()
{
    for (int i = 0; i < 2; ++i) {
        const DateMaskBox& box = m_form.dateBox(i);
        FocusReportingEdit* edit = m_txtData[i];
        // The text is written only when it differs, but the cursor and selection are always set
        // from the form.
        if (edit->text() != box.text())
            edit->setText(box.text());
        if (box.selection() > 0)
            edit->setSelection(box.cursor(), box.selection());
        else
            edit->setCursorPosition(box.cursor());
        m_lblData[i]->setText(m_form.weekday(i));
    }
    for (int i = 0; i < 4; ++i) {
        const QString text = m_form.count(Count(i));
        if (m_counts[i]->text() != text)
            m_counts[i]->setText(text);
    }
    // The four unit buttons and the final-date button are never enabled at the same time.
    const bool units = m_form.unitButtonsEnabled();
    for (int i = 0; i < 4; ++i)
        m_cmdCalcula[i]->setEnabled(units);
    m_cmdCalcula[4]->setEnabled(!units);
    m_lblBissextos->setText(m_form.leapDays());
    const bool leap = m_form.leapDaysShown();
    m_lblBissextos->setVisible(leap);
    m_lblBis->setVisible(leap);
}

void frmData::showMessages(const QList<int>& groups)
{
    if (groups.isEmpty())
        return;
    // While the boxes are up, a date box losing the focus and the activation moving to a message
    // box both do nothing.
    m_reporting = true;
    for (const int group : groups)
        m_boxes.show(m_messages.TextoRecurso(group), MessageBoxes::Buttons::Ok,
                     MessageBoxes::Icon::Exclamation, windowTitle());
    m_reporting = false;
}

void frmData::applyFocus(DateCalculator::Focus focus)
{
    using Focus = DateCalculator::Focus;
    switch (focus) {
    case Focus::Unchanged:
        return;
    case Focus::InitialDate:
        m_txtData[DateForm::kInitial]->setFocus(Qt::OtherFocusReason);
        return;
    case Focus::FinalDate:
        m_txtData[DateForm::kFinal]->setFocus(Qt::OtherFocusReason);
        return;
    case Focus::Years:
        m_counts[0]->setFocus(Qt::OtherFocusReason);
        // The years box holds at most three characters, so this selects all of it.
        m_counts[0]->setSelection(0, 3);
        return;
    }
}

void frmData::cmdCalcula_Click(int index)
{
    if (m_unloading)
        return;
    const DateCalculator::Outcome outcome = m_form.click(Button(index));
    // The window shows the new values before the first message box waits, and the focus moves only
    // after the last one.
    showForm();
    showMessages(outcome.messages);
    applyFocus(outcome.focus);
}

// Leaving a date box checks it at once; a wrong date is told once the focus has settled where
// the user moved it, and the box then takes the focus back. The box's own message and the
// focus it moves do not check anything again.
void frmData::dateLostFocus(int index, Qt::FocusReason reason)
{
    // A focus loss to another window's activation or to a popup, or one during unloading or
    // reporting, is not a move by the user and checks nothing.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || m_unloading || m_reporting)
        return;
    const DateCalculator::Outcome outcome = m_form.dateLostFocus(index);
    showForm();
    if (outcome.messages.isEmpty())
        return;
    // Set until the deferred call runs, so the focus settling elsewhere, or another box losing it
    // in the meantime, checks nothing.
    m_reporting = true;
    // Runs after the focus has arrived where the user moved it; the outcome is copied into the
    // call.
    QTimer::singleShot(0, this, [this, outcome] {
        m_reporting = false;
        if (m_unloading)
            return;
        showMessages(outcome.messages);
        applyFocus(outcome.focus);
    });
}

void frmData::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first showing focuses the initial date, and m_activated also lets
    // focusWindowChanged start acting.
    if (!m_activated) {
        m_activated = true;
        m_txtData[DateForm::kInitial]->setFocus(Qt::OtherFocusReason);
    }
}

void frmData::closeEvent(QCloseEvent* event)
{
    // Every way out, closing included, runs the same unload once.
    unload();
    event->accept();
}

void frmData::unload()
{
    if (m_unloading)
        return;
    // Set first, so the message boxes and focus changes below cannot re-enter unload, and every
    // handler that checks the flag stops.
    m_unloading = true;
    const DateCalculator::Summary summary = m_form.Form_Unload(m_values.Idioma);
    showForm();
    showMessages(summary.messages);
    // The tape takes the summary only when the form produced one.
    if (!summary.tapeBlock.isEmpty())
        m_calculator.appendToTape(summary.tapeBlock);
    QDialog::done(QDialog::Accepted);
    // The main window takes the focus back, when it can.
    if (QWidget* owner = parentWidget(); owner && owner->isVisible())
        owner->activateWindow();
}

// Another window of the program took the activation: the window closes, unless it is one of
// its own boxes or the focus only left the program.
void frmData::focusWindowChanged(QWindow* window)
{
    if (!m_activated || m_unloading || m_reporting || !isVisible())
        return;
    // A null window means the program itself lost the activation; popups and tooltips are only
    // passing.
    if (!window || !window->isVisible() || window->type() == Qt::Popup || window->type() == Qt::ToolTip)
        return;
    // The dialog's own window, or any window whose chain of transient parents leads to it (such as
    // its message boxes), counts as its own.
    for (QWindow* w = window; w; w = w->transientParent()) {
        if (w == windowHandle())
            return;
    }
    unload();
}

int frmData::dateIndex(QObject* watched) const
{
    for (int i = 0; i < 2; ++i) {
        if (watched == m_txtData[i])
            return i;
    }
    return -1;
}

int frmData::countIndex(QObject* watched) const
{
    for (int i = 0; i < 4; ++i) {
        if (watched == m_counts[i])
            return i;
    }
    return -1;
}

bool frmData::eventFilter(QObject* watched, QEvent* event)
{
    // Every key press is decided by keyPress alone and never reaches the base filter.
    if (event->type() == QEvent::KeyPress)
        return keyPress(watched, static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Each real release, but not the repeats of a held key, calls LigarNumLock with the
        // NumLock2 option.
        if (!key->isAutoRepeat() && !m_unloading)
            m_numLock.LigarNumLock(m_options.flag(Options::Key::NumLock2));
    }
    return QDialog::eventFilter(watched, event);
}

bool frmData::keyPress(QObject* watched, QKeyEvent* event)
{
    // While unloading, every key is swallowed.
    if (m_unloading)
        return true;
    // Nothing reaches a box but what the keys below type: no paste, cut or undo past them.
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
        event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return true;

    const int date = dateIndex(watched);
    // Hands the form the box's selection, or its caret with length zero, before an edit, since the
    // user may have moved it with the mouse or the arrows.
    auto syncCursor = [this, date] {
        FocusReportingEdit* edit = m_txtData[date];
        const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        m_form.setDateCursor(date, start, int(edit->selectedText().size()));
    };

    int keyAscii = 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        keyAscii = kEnter;
        break;
    case Qt::Key_Escape:
        keyAscii = kEscape;
        break;
    case Qt::Key_Backspace:
        keyAscii = kBackspace;
        break;
    // Tab and Shift+Tab go to Qt, which moves the focus.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    case Qt::Key_Delete:
        // Delete in a date box is done by the form; on any other control it goes to that control.
        if (date >= 0) {
            syncCursor();
            m_form.deleteInDate(date);
            showForm();
            return true;
        }
        return false;
    default:
        if (event->text().size() != 1)
            return false; // arrows, Home, End, function keys: the box moves its cursor
        keyAscii = event->text().at(0).unicode();
        break;
    }

    if (keyAscii == kEscape) {
        unload();
        return true;
    }
    if (keyAscii == kEnter) {
        focusNextChild();
        return true;
    }
    // Ctrl+C passes to a box, so its text can still be copied.
    if (keyAscii == kCopy && qobject_cast<QLineEdit*>(watched))
        return false;
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (!digit && keyAscii != kBackspace) {
        // A flat button is still pressed with Space; every other character is dropped.
        return !(keyAscii == ' ' && qobject_cast<XPButton*>(watched));
    }

    // Digits and Backspace in a date box are edited by the form, never by the box itself.
    if (date >= 0) {
        syncCursor();
        if (digit)
            m_form.typeInDate(date, QChar(keyAscii));
        else
            m_form.backspaceInDate(date);
        showForm();
        return true;
    }
    // In a count box the form sees the key first and the box still types it, after which
    // textEdited sets the count.
    if (countIndex(watched) >= 0) {
        m_form.countKeyPress(keyAscii);
        showForm();
    }
    // Digits and Backspace on any other control are passed on to it.
    return false;
}
