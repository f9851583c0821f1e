/*
 * Builds the properties page's widgets at fixed places and forwards each user action to
 * ImageListSizeModel, then emits edited. refresh copies the model back into the widgets with their
 * signals blocked, so showing a value never calls a handler again. Typing does not refresh, so the
 * box being typed in is left alone; preset and depth clicks do refresh, because the model may
 * change or refuse them.
 */
#include "imagelist/editor/ppgcontrol.h"

#include "imagelist/editor/editorgeometry.h"
#include "imagelist/editor/imagelisteditornames.h"
#include "imagelist/editor/imagelistsizemodel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using namespace ImageListEditorNames;
using EditorGeometry::place;

ppgControl::ppgControl(ImageListSizeModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(kPpgControl);
    EditorGeometry::setPageFont(*this);
    // Sizes and places are in the page's own units, converted to pixels by EditorGeometry.
    setMinimumSize(EditorGeometry::px(5790), EditorGeometry::px(3600));

    auto* lblIconSize = new QLabel(QStringLiteral("Icon &Size:"), this);
    place(lblIconSize, 60, 600);
    auto* lblX = new QLabel(QStringLiteral("&X"), this);
    place(lblX, 60, 900);
    auto* lblY = new QLabel(QStringLiteral("&Y"), this);
    place(lblY, 1080, 900);
    const int lefts[2] = {240, 1260};
    for (int i = 0; i < 2; ++i) {
        m_txtIconSize[i] = new QLineEdit(this);
        m_txtIconSize[i]->setObjectName(kTxtIconSize + QString::number(i));
        place(m_txtIconSize[i], lefts[i], 840, 720, 330);
        // textEdited fires only on user edits, never on setText, so refresh cannot loop back here.
        connect(m_txtIconSize[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            m_model.txtIconSize_Change(i, text);
            emit edited();
        });
    }
    lblIconSize->setBuddy(m_txtIconSize[0]);
    lblX->setBuddy(m_txtIconSize[0]);
    lblY->setBuddy(m_txtIconSize[1]);

    const char* captions[5] = {"&16 x 16", "&24 x 24", "&32 x 32", "&48 x 48", "&72 x 72"};
    const char* tips[5] = {"16 x 16 Image List", "24 x 24 Image List", "32 x 32 Image list",
                           "48 x 48 Image List", "72 x 72 Image List"};
    for (int i = 0; i < 5; ++i) {
        m_cmdSize[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        m_cmdSize[i]->setObjectName(kCmdSize + QString::number(i));
        m_cmdSize[i]->setToolTip(QString::fromLatin1(tips[i]));
        place(m_cmdSize[i], 60 + 900 * i, 1260, 855, 315);
        connect(m_cmdSize[i], &QPushButton::clicked, this, [this, i] {
            m_model.cmdSize_Click(i);
            refresh();
            emit edited();
        });
    }

    auto* lblColourDepth = new QLabel(QStringLiteral("&Colour Depth:"), this);
    place(lblColourDepth, 60, 1800);
    m_cboColourDepth = new QComboBox(this);
    m_cboColourDepth->setObjectName(kCboColourDepth);
    for (const auto& depth : ImageListSizeModel::kDepths)
        m_cboColourDepth->addItem(QString::fromLatin1(depth.text), depth.bits);
    place(m_cboColourDepth, 60, 2040, 2715, 330);
    lblColourDepth->setBuddy(m_cboColourDepth);
    // activated fires on every user pick, even of the same item. The refresh is needed because a
    // refused lowering puts the model's index back.
    connect(m_cboColourDepth, &QComboBox::activated, this, [this](int index) {
        m_model.cboColourDepth_Click(index);
        refresh();
        emit edited();
    });
}

void ppgControl::refresh()
{
    for (int i = 0; i < 2; ++i) {
        // Text is set only when it differs, so the cursor in a box being typed in is not
        // disturbed.
        if (m_txtIconSize[i]->text() != m_model.iconSizeText(i)) {
            const QSignalBlocker blocker(m_txtIconSize[i]);
            m_txtIconSize[i]->setText(m_model.iconSizeText(i));
        }
    }
    const QSignalBlocker blocker(m_cboColourDepth);
    // An index of -1 leaves the list with no current item.
    m_cboColourDepth->setCurrentIndex(m_model.colourDepthIndex());
}
