/*
 * Builds the images page and routes most actions through run, which calls the model, refreshes the
 * widgets and emits edited. refresh mirrors the model into the widgets with signals blocked.
 * paintEvent draws the strip from the model's cells and images at the model's fixed page pixels,
 * and mouse presses go to the model in the same page coordinates. Key typing only tells the model
 * and emits edited, without a refresh, and the set-keys box only updates the model's flag.
 */
#include "imagelist/editor/ppgimages.h"

#include "colors/translatecolor.h"
#include "imagelist/editor/editorgeometry.h"
#include "imagelist/editor/imagelisteditornames.h"
#include "imagelist/editor/imagelistimagesmodel.h"
#include "imagelist/imagelisthandle.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <qdrawutil.h>

#include <algorithm>

using namespace ImageListEditorNames;
using EditorGeometry::place;

namespace
{

// A sunken panel grouping widgets; they are placed in the frame's own coordinates.
QFrame* frame(QWidget* parent, int left, int top, int width, int height)
{
    auto* box = new QFrame(parent);
    box->setFrameShape(QFrame::StyledPanel);
    box->setFrameShadow(QFrame::Sunken);
    place(box, left, top, width, height);
    return box;
}

// Every page button shares the same size, 1035 by 315 page units.
QPushButton* button(QWidget* parent, const QString& name, const char* caption, const char* tip, int left,
                    int top)
{
    auto* cmd = new QPushButton(QString::fromLatin1(caption), parent);
    cmd->setObjectName(name);
    cmd->setToolTip(QString::fromLatin1(tip));
    place(cmd, left, top, 1035, 315);
    return cmd;
}

QColor colourOf(OleColor colour)
{
    // The model's colour goes through TranslateColor and toQRgb to become the colour the swatch is
    // filled with.
    return QColor::fromRgb(toQRgb(quint32(mDeclares::TranslateColor(colour))));
}

} // namespace

ppgImages::ppgImages(ImageListImagesModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(kPpgImages);
    EditorGeometry::setPageFont(*this);
    setMinimumSize(EditorGeometry::px(5790), EditorGeometry::px(4650));

    // Children of this frame are placed relative to it, not to the page.
    QFrame* fraTransparentColour = frame(this, 60, 0, 5655, 2055);
    auto* lblBitmapColour =
        new QLabel(QStringLiteral("Bitmap &Transparent Colour (set before adding bitmaps or GIFs):"),
                   fraTransparentColour);
    place(lblBitmapColour, 120, 180);
    const char* options[2] = {"&Set Automatically from Top-Left Pixel of Image", "Use Co&lour:"};
    for (int i = 0; i < 2; ++i) {
        m_optTransparentColour[i] = new QRadioButton(QString::fromLatin1(options[i]), fraTransparentColour);
        m_optTransparentColour[i]->setObjectName(kOptTransparentColour + QString::number(i));
        place(m_optTransparentColour[i], 180, 420 + 240 * i);
        connect(m_optTransparentColour[i], &QRadioButton::clicked, this,
                [this, i] { run([&] { m_model.optTransparentColour_Click(i); }); });
    }
    lblBitmapColour->setBuddy(m_optTransparentColour[0]);
    const char* components[3] = {"Re&d:", "&Green:", "&Blue:"};
    for (int i = 0; i < 3; ++i) {
        m_lblRGB[i] = new QLabel(QString::fromLatin1(components[i]), fraTransparentColour);
        place(m_lblRGB[i], 480, 960 + 300 * i);
        m_txtRGB[i] = new QLineEdit(fraTransparentColour);
        m_txtRGB[i]->setObjectName(kTxtRGB + QString::number(i));
        place(m_txtRGB[i], 1080, 900 + 300 * i, 795, 285);
        m_lblRGB[i]->setBuddy(m_txtRGB[i]);
        connect(m_txtRGB[i], &QLineEdit::textEdited, this,
                [this, i](const QString& text) { run([&] { m_model.txtRGB_Change(i, text); }); });
    }
    m_lblColor = new QLabel(fraTransparentColour);
    m_lblColor->setObjectName(kLblColor);
    m_lblColor->setFrameShape(QFrame::Box);
    // Without automatic background filling, the Window colour set in refresh would not show as the
    // swatch.
    m_lblColor->setAutoFillBackground(true);
    place(m_lblColor, 1980, 900, 1155, 915);
    m_cmdPickColour =
        button(fraTransparentColour, kCmdPickColour, "&Pick...", "Choose Transparent Colour", 3180, 900);
    connect(m_cmdPickColour, &QPushButton::clicked, this,
            [this] { run([&] { m_model.cmdPickColour_Click(this); }); });

    QFrame* fraCurrent = frame(this, 60, 2040, 5655, 915);
    auto* lblItemIndex = new QLabel(QStringLiteral("I&ndex:"), fraCurrent);
    place(lblItemIndex, 120, 240);
    m_txtIndex = new QLineEdit(fraCurrent);
    m_txtIndex->setObjectName(kTxtIndex);
    // The index is shown but cannot be typed in; it changes only through the model.
    m_txtIndex->setReadOnly(true);
    m_txtIndex->setBackgroundRole(QPalette::Button);
    place(m_txtIndex, 720, 180, 1215, 315);
    lblItemIndex->setBuddy(m_txtIndex);
    m_cmdBack = new QToolButton(fraCurrent);
    m_cmdBack->setObjectName(kCmdBack);
    m_cmdBack->setArrowType(Qt::LeftArrow);
    m_cmdBack->setToolTip(QStringLiteral("Select Previous Icon"));
    place(m_cmdBack, 2040, 180, 315, 315);
    connect(m_cmdBack, &QToolButton::clicked, this, [this] { run([&] { m_model.cmdBack_Click(); }); });
    m_cmdNext = new QToolButton(fraCurrent);
    m_cmdNext->setObjectName(kCmdNext);
    m_cmdNext->setArrowType(Qt::RightArrow);
    m_cmdNext->setToolTip(QStringLiteral("Select Next Icon"));
    place(m_cmdNext, 2355, 180, 315, 315);
    connect(m_cmdNext, &QToolButton::clicked, this, [this] { run([&] { m_model.cmdNext_Click(); }); });
    auto* lblItemKey = new QLabel(QStringLiteral("&Key:"), fraCurrent);
    place(lblItemKey, 2820, 240);
    m_txtKey = new QLineEdit(fraCurrent);
    m_txtKey->setObjectName(kTxtKey);
    place(m_txtKey, 3240, 180, 2175, 345);
    lblItemKey->setBuddy(m_txtKey);
    connect(m_txtKey, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model.txtKey_Change(text);
        emit edited();
    });
    m_chkSetKeys = new QCheckBox(QStringLiteral("&Set Keys from Filename(s)"), fraCurrent);
    m_chkSetKeys->setObjectName(kChkSetKeys);
    place(m_chkSetKeys, 3240, 600);
    // Its caption runs wider in the desktop's letters than where it was drawn: the box moves left
    // under the key's label, into the free part of the row, rather than being cut by its frame.
    const int overflow = m_chkSetKeys->geometry().right() - fraCurrent->contentsRect().right();
    // For example, a right edge at 5500 against a contents edge at 5400 moves the box 100 pixels
    // left, but never past the frame's left contents edge.
    if (overflow > 0)
        m_chkSetKeys->move(std::max(fraCurrent->contentsRect().left(), m_chkSetKeys->x() - overflow),
                           m_chkSetKeys->y());
    // refresh never sets this box, so toggled comes only from the user. It emits no edited and
    // needs no refresh, since only a flag changes.
    connect(m_chkSetKeys, &QCheckBox::toggled, this,
            [this](bool checked) { m_model.chkSetKeys_Click(checked); });

    m_hscScroll = new QScrollBar(Qt::Horizontal, this);
    m_hscScroll->setObjectName(kHscScroll);
    place(m_hscScroll, 90, 3840, 5610, 195);
    // setValue in refresh would also fire this, which is why refresh blocks the bar's signals.
    connect(m_hscScroll, &QScrollBar::valueChanged, this,
            [this](int value) { run([&] { m_model.hscScroll_Change(value); }); });

    m_cmdAdd = button(this, kCmdAdd, "&Add...", "Add One or More Images", 120, 4260);
    // The page is passed as owner of the file dialog.
    connect(m_cmdAdd, &QPushButton::clicked, this, [this] { run([&] { m_model.cmdAdd_Click(this); }); });
    m_cmdRemove = button(this, kCmdRemove, "&Remove...", "Remove Selected Image", 1200, 4260);
    connect(m_cmdRemove, &QPushButton::clicked, this, [this] { run([&] { m_model.cmdRemove_Click(); }); });
    m_cmdMoveDown = button(this, kCmdMoveDown, "<<", "Move Selected Image Back", 2340, 4260);
    connect(m_cmdMoveDown, &QPushButton::clicked, this,
            [this] { run([&] { m_model.cmdMoveDown_Click(); }); });
    m_cmdMoveUp = button(this, kCmdMoveUp, ">>", "Move Selected Image Forward", 3420, 4260);
    connect(m_cmdMoveUp, &QPushButton::clicked, this, [this] { run([&] { m_model.cmdMoveUp_Click(); }); });
    m_cmdClear = button(this, kCmdClear, "&Clear...", "Clear the Image List", 4680, 4260);
    connect(m_cmdClear, &QPushButton::clicked, this, [this] { run([&] { m_model.cmdClear_Click(); }); });

    // Shows the model's starting state, such as the automatic colour option and the 0, 255, 255
    // boxes.
    refresh();
}

template <typename Handler> void ppgImages::run(Handler handler)
{
    // The handler runs first so refresh reads its outcome; edited comes last so listeners see the
    // updated page.
    handler();
    refresh();
    emit edited();
}

void ppgImages::refresh()
{
    const bool automatic = m_model.automaticColour();
    // Radio buttons under one parent are exclusive, so checking one unchecks the other.
    m_optTransparentColour[automatic ? 0 : 1]->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        if (m_txtRGB[i]->text() != m_model.rgbText(i)) {
            const QSignalBlocker blocker(m_txtRGB[i]);
            m_txtRGB[i]->setText(m_model.rgbText(i));
        }
        // Read-only rather than disabled keeps the automatic values readable.
        m_txtRGB[i]->setReadOnly(automatic);
        // A read-only box stands on the button face and still shows its value in the face's own
        // text colour, which reads on it on a light desktop and a dark one alike.
        QPalette boxPalette = palette();
        if (automatic) {
            boxPalette.setColor(QPalette::Base, palette().color(QPalette::Button));
            boxPalette.setColor(QPalette::Text, palette().color(QPalette::ButtonText));
        }
        m_txtRGB[i]->setPalette(boxPalette);
        // The caption of a value that does not apply is greyed as the desktop greys it.
        m_lblRGB[i]->setEnabled(!automatic);
    }
    QPalette swatch = m_lblColor->palette();
    swatch.setColor(QPalette::Window, colourOf(m_model.swatchColour()));
    m_lblColor->setPalette(swatch);
    m_cmdPickColour->setEnabled(!automatic);

    m_txtIndex->setText(m_model.indexText());
    m_txtIndex->setEnabled(m_model.imageBoxesEnabled());
    // While the user is typing a key, the box is not overwritten with the model's key text.
    if (!m_model.keyBeingEdited() && m_txtKey->text() != m_model.keyText()) {
        const QSignalBlocker blocker(m_txtKey);
        m_txtKey->setText(m_model.keyText());
    }
    m_txtKey->setEnabled(m_model.imageBoxesEnabled());
    m_cmdBack->setEnabled(m_model.backEnabled());
    m_cmdNext->setEnabled(m_model.nextEnabled());
    // Moving forward is possible exactly when there is a next image, and moving back exactly when
    // there is a previous one.
    m_cmdMoveUp->setEnabled(m_model.nextEnabled());
    m_cmdMoveDown->setEnabled(m_model.backEnabled());
    m_cmdRemove->setEnabled(m_model.removeEnabled());

    {
        // setRange may clamp the value, so both range and value are set with signals blocked to
        // keep hscScroll_Change from firing. Visibility is set outside the block.
        const QSignalBlocker blocker(m_hscScroll);
        m_hscScroll->setRange(0, m_model.scrollMax());
        m_hscScroll->setSingleStep(m_model.scrollStep());
        m_hscScroll->setPageStep(8 * m_model.scrollStep());
        m_hscScroll->setValue(m_model.scrollValue());
    }
    m_hscScroll->setVisible(m_model.scrollShown());
    update();
}

void ppgImages::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect strip = m_model.stripRect();
    painter.fillRect(strip, palette().color(QPalette::Base));
    qDrawWinPanel(&painter, strip, palette(), true);
    const QRect inner = m_model.innerRect();
    // Clipping to the inner area cuts cells scrolled partly out at the strip's edge.
    painter.setClipRect(inner);
    const auto* handle = m_model.images();
    for (const auto& cell : m_model.cells()) {
        // Without images, only the selection frames are drawn.
        if (handle)
            handle->draw(painter, cell.image, cell.x, cell.y);
        if (cell.selected)
            qDrawWinPanel(&painter,
                          QRect(cell.x - 2, inner.top(), m_model.iconWidth() + 4, m_model.iconHeight() + 4),
                          palette(), false);
    }
}

void ppgImages::mousePressEvent(QMouseEvent* event)
{
    // Any button press is passed on, at the rounded page position.
    const QPoint at = event->position().toPoint();
    run([&] { m_model.PropertyPage_MouseDown(at.x(), at.y()); });
}
