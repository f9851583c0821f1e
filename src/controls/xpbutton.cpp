/*
 * A self-drawn button whose properties are saved to and loaded from a property bag under short
 * keys. It re-emits mouse and key input as signals using VirtualKeys numbers and raises Click on a
 * left release inside it, on a space release, or on its Alt access key. Setters store a value,
 * recompute derived state (CalculaCores, CalculaAreaTexto, MedeFigura), redraw through
 * DesenhaBotao into the off-screen image m_surface that paintEvent copies, and emit
 * propertyChanged. Hover starts on a move over the button and ends through a timer that polls a
 * CursorProbe or through the leave event. Each signal emit is followed by a QPointer check,
 * because a handler may delete the button.
 */
#include "controls/xpbutton.h"

#include "colors/systemcolors.h"
#include "controlbase/propertybag.h"
#include "controls/accesskey.h"
#include "controls/fonttextmeasurer.h"
#include "controls/handcursor.h"
#include "controls/propertyvalues.h"
#include "controls/roundhalfeven.h"
#include "controls/screencursorprobe.h"
#include "controls/virtualkeys.h"

#include <QAccessible>
#include <QFontInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QShortcutEvent>

#include <cmath>
#include <limits>

namespace
{

// Used by Left, Top, Width and Height: an x of 100 pixels reads as 1500 twips.
constexpr int kTwipsPerPixel = 15;
// Key numbers as VirtualKeys::keyCode reports them: space and the four arrows.
constexpr int kSpace = 32;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
// Button values as VirtualKeys::mouseButtons reports them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

using PropertyValues::assignIf;
using PropertyValues::readBool;
using PropertyValues::readColor;
using PropertyValues::readFont;
using PropertyValues::readInt32;
using PropertyValues::readPicture;
using PropertyValues::readString;

} // namespace

XPButton::XPButton(QWidget* parent)
    : QWidget(parent), m_measurer(std::make_shared<FontTextMeasurer>()),
      m_probe(std::make_shared<ScreenCursorProbe>())
{
    setFocusPolicy(Qt::StrongFocus);
    // Tracking is needed so that moves with no button held reach mouseMoveEvent and can start the
    // hover look.
    setMouseTracking(true);
    // paintEvent covers the whole widget with m_surface, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_overTimer.setObjectName(QStringLiteral("OverTimer"));
    // Polling interval in milliseconds while the button is hovered. The timer starts on the first
    // move over the button and stops in pointerGone.
    m_overTimer.setInterval(3);
    connect(&m_overTimer, &QTimer::timeout, this, &XPButton::pollPointer);
    m_redraw = true;
    // Runs last, once the timer and the helpers exist, because it measures text and applies the
    // enabled state to the widget.
    InitProperties();
}

XPButton::~XPButton()
{
    m_redraw = false;
}

void XPButton::setTextMeasurer(std::shared_ptr<const TextMeasurer> measurer)
{
    // A null measurer falls back to the font-based one. The text area is recomputed because
    // measurements can change with the measurer.
    m_measurer = measurer ? std::move(measurer) : std::make_shared<FontTextMeasurer>();
    CalculaAreaTexto();
    redrawCurrent();
}

void XPButton::setCursorProbe(std::shared_ptr<const CursorProbe> probe)
{
    // A null probe falls back to the screen probe. Nothing is redrawn, since only pollPointer uses
    // the probe.
    m_probe = probe ? std::move(probe) : std::make_shared<ScreenCursorProbe>();
}

void XPButton::setDisplayAsDefault(bool displayAsDefault)
{
    m_displayAsDefault = displayAsDefault;
    redrawCurrent();
}

void XPButton::notify(const char* key)
{
    emit propertyChanged(QString::fromLatin1(key));
}

void XPButton::redrawCurrent()
{
    // Redraws in the last drawn state, so a property change does not switch a pressed button back
    // to its normal look.
    DesenhaBotao(m_drawnState, true);
}

// ---- properties ----------------------------------------------------------------------------

void XPButton::setBackColor(OleColor color)
{
    m_backColor = color;
    // Outside user mode, setting the back colour also sets the hover colour, so the two stay equal
    // until BackOver is set on its own.
    if (!m_userMode)
        m_backOver = color;
    CalculaCores();
    redrawCurrent();
    notify("BCOL");
}

void XPButton::setBackOver(OleColor color)
{
    m_backOver = color;
    CalculaCores();
    redrawCurrent();
    notify("BCOLO");
}

void XPButton::setForeColor(OleColor color)
{
    m_foreColor = color;
    if (!m_userMode)
        m_foreOver = color;
    // The text colour for the surface is derived here and in the loaders. The other colours come
    // from CalculaCores.
    m_surfaceTextColor = FlatButtonPalette::ConverteCor(color);
    CalculaCores();
    redrawCurrent();
    notify("FCOL");
}

void XPButton::setForeOver(OleColor color)
{
    m_foreOver = color;
    CalculaCores();
    redrawCurrent();
    notify("FCOLO");
}

void XPButton::setMaskColor(OleColor color)
{
    m_maskColor = color;
    CalculaCores();
    redrawCurrent();
    notify("MCOL");
}

void XPButton::setCaption(const QString& caption)
{
    m_caption = caption;
    // The access key is derived from the caption and grabbed again before the text area is
    // measured and drawn.
    DefineTeclaAcesso();
    CalculaAreaTexto();
    DesenhaBotao(0, true);
    // The event is raised only when no explicit accessible name is set, because an explicit name
    // does not change with the caption.
    if (accessibleName().isEmpty()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    notify("TX");
}

void XPButton::setEnabled(bool enabled)
{
    // Every input handler tests m_enabled, and the QWidget state follows it through
    // applyEnabledToWindow.
    m_enabled = enabled;
    DesenhaBotao(0, true);
    // Passed to the window at once, shown or not, so that a button disabled before it was
    // first shown takes no input either.
    applyEnabledToWindow();
    notify("ENAB");
}

void XPButton::applyEnabledToWindow()
{
    QWidget::setEnabled(m_enabled);
    // Called after the widget state changes because it reads m_enabled to choose the pointer.
    showPointer();
}

void XPButton::setFont(const QFont& font)
{
    m_font = font;
    CalculaAreaTexto();
    DesenhaBotao(0, true);
    notify("FONT");
}

void XPButton::setFontBold(bool bold)
{
    m_font.setBold(bold);
    CalculaAreaTexto();
    DesenhaBotao(0, true);
}

void XPButton::setFontItalic(bool italic)
{
    m_font.setItalic(italic);
    CalculaAreaTexto();
    DesenhaBotao(0, true);
}

void XPButton::setFontUnderline(bool underline)
{
    m_font.setUnderline(underline);
    CalculaAreaTexto();
    DesenhaBotao(0, true);
}

qint16 XPButton::FontSize() const
{
    // Qt gives a non-positive point size for a font set in pixels, and the size is then read from
    // QFontInfo. Rounding is half to even: 10.5 becomes 10 and 11.5 becomes 12.
    double points = m_font.pointSizeF();
    if (points <= 0)
        points = QFontInfo(m_font).pointSizeF();
    return static_cast<qint16>(roundHalfEven(points));
}

void XPButton::setFontSize(qint16 points)
{
    // The window lays its keys out again at every resize: the size they have changes nothing.
    if (points > 0 && m_font.pointSize() == points)
        return;
    // A zero or negative size leaves the font unchanged but still remeasures and redraws.
    if (points > 0)
        m_font.setPointSize(points);
    CalculaAreaTexto();
    DesenhaBotao(0, true);
}

void XPButton::setFontName(const QString& name)
{
    m_font.setFamily(name);
    CalculaAreaTexto();
    DesenhaBotao(0, true);
}

void XPButton::setShowFocusRect(bool show)
{
    m_showFocusRect = show;
    redrawCurrent();
    notify("FOCUSR");
}

void XPButton::setSoftBevel(bool soft)
{
    m_softBevel = soft;
    CalculaCores();
    redrawCurrent();
    notify("SOFT");
}

void XPButton::setPictureNormal(const QImage& picture)
{
    m_pictureNormal = picture;
    // The picture is measured before the text area, because the text is placed around it.
    MedeFigura();
    CalculaAreaTexto();
    redrawCurrent();
    notify("PICN");
}

void XPButton::setPictureOver(const QImage& picture)
{
    m_pictureOver = picture;
    // Redraws only while m_hover is set.
    if (m_hover)
        redrawCurrent();
    notify("PICH");
}

void XPButton::setPicturePosition(qint32 position)
{
    m_picturePosition = position;
    notify("PICPOS");
    CalculaAreaTexto();
    redrawCurrent();
}

void XPButton::setUseMaskColor(bool use)
{
    m_useMaskColor = use;
    // The mask colour is only redrawn for when a normal picture exists.
    if (!m_pictureNormal.isNull())
        redrawCurrent();
    notify("UMCOL");
}

void XPButton::setSpecialEffect(qint32 effect)
{
    m_specialEffect = effect;
    redrawCurrent();
    notify("FX");
}

void XPButton::setCheckBoxBehaviour(bool twoState)
{
    m_checkBoxBehaviour = twoState;
    redrawCurrent();
    notify("CHECK");
}

void XPButton::setValue(bool value)
{
    // An unchanged value emits neither an accessibility event nor propertyChanged.
    if (value == m_value)
        return;
    m_value = value;
    // A two-state button redraws its normal state in full. Otherwise the value is shown as the
    // pressed look (state 2) or the normal one.
    if (m_checkBoxBehaviour)
        DesenhaBotao(0, true);
    else
        DesenhaBotao(value ? 2 : 0, false);
    {
        QAccessible::State changes;
        changes.pressed = true;
        // pressed is always reported as changed, while checked is reported only in two-state mode.
        changes.checked = m_checkBoxBehaviour;
        QAccessibleStateChangeEvent changed(this, changes);
        QAccessible::updateAccessibility(&changed);
    }
    notify("VALUE");
}

float XPButton::Left() const
{
    return static_cast<float>(x() * kTwipsPerPixel);
}

void XPButton::setLeft(float twips)
{
    // Twips become pixels with half-to-even rounding: 1520 / 15 = 101.3 gives 101, and 1522.5 / 15
    // = 101.5 gives 102.
    move(static_cast<int>(roundHalfEven(twips / kTwipsPerPixel)), y());
}

float XPButton::Top() const
{
    return static_cast<float>(y() * kTwipsPerPixel);
}

void XPButton::setTop(float twips)
{
    move(x(), static_cast<int>(roundHalfEven(twips / kTwipsPerPixel)));
}

float XPButton::Width() const
{
    return static_cast<float>(width() * kTwipsPerPixel);
}

void XPButton::setWidth(float twips)
{
    resize(static_cast<int>(roundHalfEven(twips / kTwipsPerPixel)), height());
}

float XPButton::Height() const
{
    return static_cast<float>(height() * kTwipsPerPixel);
}

void XPButton::setHeight(float twips)
{
    resize(width(), static_cast<int>(roundHalfEven(twips / kTwipsPerPixel)));
}

void XPButton::DisableRefresh()
{
    // Refresh undoes this: it recomputes colours and the text area, then sets m_redraw and redraws
    // in the current state.
    m_redraw = false;
}

void XPButton::Refresh()
{
    CalculaCores();
    CalculaAreaTexto();
    m_redraw = true;
    redrawCurrent();
}

// ---- persistence ---------------------------------------------------------------------------

void XPButton::InitProperties()
{
    // The caption defaults to the object name, and the font keeps the widget font except for its
    // family.
    m_caption = objectName();
    m_enabled = true;
    QFont font = QWidget::font();
    font.setFamily(QStringLiteral("Verdana"));
    m_font = font;
    m_showFocusRect = true;
    // Defaults for a newly placed button. ReadProperties replaces them with system colours when a
    // bag is loaded.
    m_backColor = 0xFFFFFF;
    m_backOver = 0xFFFFFF;
    m_foreColor = 0x000000;
    m_foreOver = 0xFF0000;
    m_maskColor = 0xC0C0C0;
    m_pictureNormal = QImage();
    m_pictureOver = QImage();
    m_useMaskColor = true;
    m_softBevel = false;
    m_picturePosition = 0;
    m_specialEffect = 0;
    m_checkBoxBehaviour = false;
    m_value = false;
    m_surfaceTextColor = FlatButtonPalette::ConverteCor(m_foreColor);
    // The picture is measured before the text area, and the access key is grabbed from the caption
    // just set.
    MedeFigura();
    DefineTeclaAcesso();
    CalculaCores();
    CalculaAreaTexto();
    // Marks a newly placed button. ReadProperties clears it, so a button that was saved and loaded
    // writes false.
    m_handFlag = true;
    applyEnabledToWindow();
}

void XPButton::ReadProperties(const PropertyBag& bag)
{
    auto read = [&](const char* key, const QVariant& defaultValue) {
        return bag.ReadProperty(QString::fromLatin1(key), defaultValue);
    };
    // System button colours are the defaults for missing keys, falling back to white face and
    // black text when they are not available.
    const quint32 buttonFace = SystemColors::rgb(kColorButtonFace).value_or(0xFFFFFF);
    const quint32 buttonText = SystemColors::rgb(kColorButtonText).value_or(0x000000);

    assignIf(m_caption, readString(read("TX", QString())));
    assignIf(m_enabled, readBool(read("ENAB", true)));
    assignIf(m_font, readFont(read("FONT", QVariant::fromValue(m_font))));
    assignIf(m_showFocusRect, readBool(read("FOCUSR", true)));
    assignIf(m_backColor, readColor(read("BCOL", static_cast<qint32>(buttonFace))));
    // The hover defaults are the colours just read, so a bag without BCOLO or FCOLO hovers in the
    // same colours.
    assignIf(m_backOver, readColor(read("BCOLO", static_cast<qint32>(m_backColor))));
    assignIf(m_foreColor, readColor(read("FCOL", static_cast<qint32>(buttonText))));
    m_surfaceTextColor = FlatButtonPalette::ConverteCor(m_foreColor);
    assignIf(m_foreOver, readColor(read("FCOLO", static_cast<qint32>(m_foreColor))));
    assignIf(m_maskColor, readColor(read("MCOL", static_cast<qint32>(0xC0C0C0))));
    assignIf(m_pictureNormal, readPicture(read("PICN", QVariant())));
    assignIf(m_pictureOver, readPicture(read("PICH", QVariant())));
    assignIf(m_useMaskColor, readBool(read("UMCOL", true)));
    assignIf(m_softBevel, readBool(read("SOFT", false)));
    assignIf(m_picturePosition, readInt32(read("PICPOS", 0)));
    assignIf(m_specialEffect, readInt32(read("FX", 0)));
    assignIf(m_checkBoxBehaviour, readBool(read("CHECK", false)));
    assignIf(m_value, readBool(read("VALUE", false)));
    // "HAND" is written but never read: only a newly placed button carries it.
    m_handFlag = false;

    // Derived state is rebuilt only after every key is read, with the picture measured before the
    // text area and the enabled state applied last.
    MedeFigura();
    CalculaAreaTexto();
    DefineTeclaAcesso();
    CalculaCores();
    applyEnabledToWindow();
}

void XPButton::WriteProperties(PropertyBag& bag) const
{
    auto write = [&](const char* key, const QVariant& value) {
        bag.WriteProperty(QString::fromLatin1(key), value);
    };
    // Writes every key ReadProperties reads, plus HAND. Colours are written as qint32, the type
    // the loader's defaults use.
    write("TX", m_caption);
    write("ENAB", m_enabled);
    write("FONT", QVariant::fromValue(m_font));
    write("FOCUSR", m_showFocusRect);
    write("BCOL", static_cast<qint32>(m_backColor));
    write("BCOLO", static_cast<qint32>(m_backOver));
    write("FCOL", static_cast<qint32>(m_foreColor));
    write("FCOLO", static_cast<qint32>(m_foreOver));
    write("MCOL", static_cast<qint32>(m_maskColor));
    write("PICN", QVariant::fromValue(m_pictureNormal));
    write("PICH", QVariant::fromValue(m_pictureOver));
    write("UMCOL", m_useMaskColor);
    write("SOFT", m_softBevel);
    write("PICPOS", m_picturePosition);
    write("FX", m_specialEffect);
    write("HAND", m_handFlag);
    write("CHECK", m_checkBoxBehaviour);
    write("VALUE", m_value);
}

// ---- lifecycle -----------------------------------------------------------------------------

bool XPButton::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        // The id comes from grabShortcut in DefineTeclaAcesso. The event is consumed even when the
        // button is disabled, so Alt with that key does nothing else. m_pressedButton is set
        // because clickFromRuntime requires a left press.
        if (m_shortcutId != 0 && shortcut->shortcutId() == m_shortcutId) {
            if (m_enabled) {
                m_pressedButton = kLeftButton;
                clickFromRuntime();
            }
            return true;
        }
    }
    return QWidget::event(event);
}

void XPButton::changeEvent(QEvent* event)
{
    // Someone switched the widget itself on or off through QWidget: keep Enabled in step.
    if (event->type() == QEvent::EnabledChange) {
        // WA_ForceDisabled is set only when the widget itself is disabled, so a disabled parent
        // leaves Enabled alone. After setEnabled both flags match, which stops the exchange.
        const bool widgetEnabled = !testAttribute(Qt::WA_ForceDisabled);
        if (widgetEnabled != m_enabled)
            setEnabled(widgetEnabled);
    }
    QWidget::changeEvent(event);
}

void XPButton::paintEvent(QPaintEvent* /*event*/)
{
    // A button moved to a screen of another scale draws its look again at that screen's pixels.
    if (!m_surface.isNull() && m_surface.devicePixelRatio() != devicePixelRatioF()) {
        makeSurface();
        DesenhaBotao(m_drawnState, true);
    }
    // Only the surface is painted. Everything visible was drawn into it by DesenhaBotao.
    QPainter painter(this);
    if (!m_surface.isNull())
        painter.drawImage(0, 0, m_surface);
}

void XPButton::makeSurface()
{
    // Frames and edges cover whole points; the caption is written at the screen's pixels.
    const qreal ratio = devicePixelRatioF();
    // Negative sizes count as 0. An 80-point width at ratio 1.5 gives 120 pixels.
    const auto pixels = [ratio](int points) { return qRound(std::max(points, 0) * ratio); };
    m_surface = QImage(pixels(m_clientWidth), pixels(m_clientHeight), QImage::Format_RGB32);
    m_surface.setDevicePixelRatio(ratio);
    // A zero-sized widget gives a null image, which is left unfilled.
    if (!m_surface.isNull())
        m_surface.fill(Qt::white);
}

void XPButton::resizeEvent(QResizeEvent* event)
{
    m_clientWidth = width();
    m_clientHeight = height();
    makeSurface();
    CalculaAreaTexto();
    // An empty region means the whole rectangle. Otherwise the mask shapes both hit-testing by the
    // platform and the visible outline.
    m_region = CriaRegiao();
    if (m_region.isEmpty())
        clearMask();
    else
        setMask(m_region);
    // Nothing is drawn at zero height.
    if (m_clientHeight != 0)
        DesenhaBotao(0, true);
    QWidget::resizeEvent(event);
}

void XPButton::showEvent(QShowEvent* event)
{
    // Showing turns drawing back on and redraws in the normal state. hideEvent turns drawing off
    // again.
    m_redraw = true;
    m_shown = true;
    DesenhaBotao(0, true);
    showPointer();
    QWidget::showEvent(event);
}

// The hand over an enabled button, the desktop's pointer over a disabled one. The hand is the
// only pointer a button sets itself, so one that has a pointer set has the hand.
void XPButton::showPointer()
{
    if (!m_enabled)
        unsetCursor();
    else if (!testAttribute(Qt::WA_SetCursor))
        setCursor(HandCursor::cursor());
}

void XPButton::hideEvent(QHideEvent* event)
{
    m_redraw = false;
    QWidget::hideEvent(event);
}

// ---- mouse ---------------------------------------------------------------------------------

void XPButton::pressWith(int button, int shift, float x, float y)
{
    // A MouseDown handler may delete the button. In that case no member is touched afterwards.
    const QPointer<XPButton> alive(this);
    emit MouseDown(button, shift, x, y);
    if (!alive)
        return;
    m_pressedButton = button;
    // The right button raises MouseDown but keeps the normal look.
    if (button != kRightButton)
        DesenhaBotao(2, false);
}

void XPButton::mousePressEvent(QMouseEvent* event)
{
    if (!m_enabled)
        return;
    // A new press clears the flag, so only the release that follows a double-click press skips
    // Click.
    m_releaseEndsDoubleClick = false;
    const QPointF at = event->position();
    pressWith(VirtualKeys::mouseButtons(event->button()), VirtualKeys::shiftState(event->modifiers()),
              static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void XPButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_enabled)
        return;
    const int button = VirtualKeys::mouseButtons(event->button());
    if (button != kLeftButton) {
        // Only the left button double-clicks; any other second press is a press.
        mousePressEvent(event);
        return;
    }
    // The second press of a double click: a press at (0, 0) without Shift, and no Click when
    // it is released, so a double click gives two presses and one Click.
    m_releaseEndsDoubleClick = true;
    // The second press counts only when the first press was also left.
    if (m_pressedButton == kLeftButton)
        pressWith(kLeftButton, 0, 0.0f, 0.0f);
}

void XPButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_enabled)
        return;
    const int buttons = VirtualKeys::mouseButtons(event->buttons());
    const QPointF at = event->position();
    const QPointer<XPButton> alive(this);
    emit MouseMove(buttons, VirtualKeys::shiftState(event->modifiers()), static_cast<float>(at.x()),
                   static_cast<float>(at.y()));
    // Any held mask that includes right or middle is at least 2 (left with right is 3), and no
    // hover or pressed look is drawn for it.
    if (!alive || buttons >= kRightButton)
        return;
    // When the button has a shaped region, only points inside that region count as over it.
    const bool over = m_region.isEmpty() ? rect().contains(at.toPoint()) : m_region.contains(at.toPoint());
    if (!over) {
        DesenhaBotao(0, false); // the left button dragged outside: normal look, still held
        return;
    }
    // The first buttonless move over the button starts polling and raises MouseOver once.
    // MouseOver is not raised again until m_hover is cleared.
    if (buttons == 0 && !m_hover) {
        m_overTimer.start();
        m_hover = true;
        DesenhaBotao(0, true);
        emit MouseOver();
    } else if (buttons == kLeftButton) {
        // Pressed look in the hover colours; the flag is left off so that the next move with
        // no button raises MouseOver again.
        m_hover = true;
        DesenhaBotao(2, false);
        m_hover = false;
    }
}

void XPButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_enabled)
        return;
    const int button = VirtualKeys::mouseButtons(event->button());
    const QPointF at = event->position();
    const QPointer<XPButton> alive(this);
    emit MouseUp(button, VirtualKeys::shiftState(event->modifiers()), static_cast<float>(at.x()),
                 static_cast<float>(at.y()));
    if (!alive)
        return;
    if (button != kRightButton)
        DesenhaBotao(0, false);
    // The flag is read and cleared before the hit test, so it affects only this one release.
    const bool endsDoubleClick = m_releaseEndsDoubleClick;
    m_releaseEndsDoubleClick = false;
    const bool inside = m_region.isEmpty() ? rect().contains(at.toPoint()) : m_region.contains(at.toPoint());
    // Click requires the left button released inside the shape, and not as the end of a double
    // click.
    if (button == kLeftButton && inside && !endsDoubleClick)
        clickFromRuntime();
}

// Sends a real press and release at the centre of the shape's bounds, so MouseDown, MouseUp and
// Click run exactly as for a user click.
void XPButton::clickAsMouse()
{
    if (!m_enabled)
        return;
    const QRect inside = m_region.isEmpty() ? rect() : m_region.boundingRect();
    const QPointF at = inside.center();
    const QPointF global = mapToGlobal(at);
    const QPointer<XPButton> alive(this);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &press);
    if (!alive)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &release);
}

void XPButton::clickFromRuntime()
{
    // The shortcut path sets m_pressedButton before calling this. A two-state button toggles Value
    // before Click is emitted.
    if (m_pressedButton != kLeftButton || !m_enabled)
        return;
    if (m_checkBoxBehaviour)
        setValue(!m_value);
    DesenhaBotao(0, true);
    // Paints at once, so the normal look is on screen before Click handlers run.
    repaint();
    emit Click();
}

void XPButton::pollPointer()
{
    // Hover ends as soon as the button is disabled or the probe no longer finds the pointer over
    // it.
    if (!m_enabled || !m_probe->isOver(*this))
        pointerGone();
}

void XPButton::leaveEvent(QEvent* event)
{
    // Some desktops do not let us ask where the pointer is; the leave notice ends the hover
    // look there, and earlier than the poll everywhere else.
    if (m_overTimer.isActive())
        pointerGone();
    QWidget::leaveEvent(event);
}

void XPButton::pointerGone()
{
    // MOUSEOUT is emitted only for an enabled button, although the hover look is always cleared.
    m_overTimer.stop();
    m_hover = false;
    DesenhaBotao(0, true);
    if (m_enabled)
        emit MOUSEOUT();
}

// ---- keyboard and focus --------------------------------------------------------------------

void XPButton::keyPressEvent(QKeyEvent* event)
{
    if (!m_enabled) {
        // Ignored, so a disabled button passes keys on to its parent.
        event->ignore();
        return;
    }
    const int code = VirtualKeys::keyCode(*event);
    const QPointer<XPButton> alive(this);
    emit KeyDown(code, VirtualKeys::shiftState(event->modifiers()));
    if (!alive)
        return;
    // Saved for keyReleaseEvent, which clicks only when the last key pressed was space.
    m_lastKey = code;
    bool used = true;
    switch (code) {
    case kSpace:
        DesenhaBotao(2, false);
        break;
    case kLeft:
    case kUp:
        // Arrows move focus like a button group: left and up go to the previous control, right and
        // down to the next.
        focusNextPrevChild(false);
        break;
    case kRight:
    case kDown:
        focusNextPrevChild(true);
        break;
    default:
        used = false;
        break;
    }
    const QString text = event->text();
    // With Alt held, the key is treated as an access key and KeyPress is not emitted.
    if (!text.isEmpty() && !(event->modifiers() & Qt::AltModifier)) {
        emit KeyPress(text.at(0).unicode());
        if (!alive)
            return;
    }
    // Keys the button does nothing with go on to the window, which may act on them (Esc, Enter).
    event->setAccepted(used);
}

void XPButton::keyReleaseEvent(QKeyEvent* event)
{
    // The platform repeats a held key as press-release pairs; only the real release counts,
    // so holding the space bar gives one Click.
    if (!m_enabled || event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    const int code = VirtualKeys::keyCode(*event);
    const QPointer<XPButton> alive(this);
    emit KeyUp(code, VirtualKeys::shiftState(event->modifiers()));
    if (!alive)
        return;
    // A space release after some other key was pressed does not click. Arrow releases are accepted
    // to match their presses.
    if (code != kSpace || m_lastKey != kSpace) {
        event->setAccepted(code == kLeft || code == kUp || code == kRight || code == kDown);
        return;
    }
    if (m_checkBoxBehaviour)
        setValue(!m_value);
    DesenhaBotao(0, false);
    repaint();
    emit Click();
}

void XPButton::focusInEvent(QFocusEvent* event)
{
    m_hasFocus = true;
    redrawCurrent();
    QWidget::focusInEvent(event);
}

void XPButton::focusOutEvent(QFocusEvent* event)
{
    m_hasFocus = false;
    redrawCurrent();
    QWidget::focusOutEvent(event);
}

void XPButton::DefineTeclaAcesso()
{
    // The previous grab is released first, so a changed caption leaves only one active shortcut.
    if (m_shortcutId != 0) {
        releaseShortcut(m_shortcutId);
        m_shortcutId = 0;
    }
    m_accessKey = AccessKey::fromCaption(m_caption);
    if (m_accessKey) {
        // The key is uppercased because Qt key values for letters equal their uppercase codes: 'a'
        // becomes Key_A, bound with Alt.
        const auto key = static_cast<Qt::Key>(m_accessKey->toUpper().unicode());
        m_shortcutId = grabShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, key)));
    }
}
