/*
 * Turns the properties page's size boxes and depth choice into changes to the list.
 * PropertyPage_SelectionChanged binds the list and fills the boxes. Typing, presets and depth
 * picks only edit the page's own state and its changed flag, and ask first when a preset or a
 * lower depth would affect existing images. PropertyPage_ApplyChanges reads the boxes as numbers
 * in the user's locale and writes size and depth to the list. On a size change it rebuilds the
 * images by saving them to an in-memory buffer and loading them back. Until a list is bound, the
 * click and apply handlers return at once.
 */
#include "imagelist/editor/imagelistsizemodel.h"

#include "imagelist/editor/imagelisteditornames.h"
#include "imagelist/imagelisthandle.h"
#include "imagelist/msaveicon.h"
#include "imagelist/qornimagelist.h"
#include "platform/messageboxes.h"
#include "platform/numbertext.h"

#include <QBuffer>
#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>

using namespace ImageListEditorNames;

namespace
{

// A size the list and its file can hold: a whole number from 1 up, whose images still fit a
// record of the file.
std::optional<qint32> iconSize(const QString& text, const NumberText& numbers)
{
    // An empty result means the text is not a number at all.
    const auto value = numbers.toNumber(text);
    if (!value)
        return std::nullopt;
    // Rounds to the nearest whole number, so "16.4" gives 16 and "0.4" gives 0, which is refused.
    // The bounds are checked on the double so the cast below cannot overflow.
    const double whole = std::nearbyint(*value);
    if (whole < 1 || whole > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(whole);
}

} // namespace

ImageListSizeModel::ImageListSizeModel(MessageBoxes& boxes) : m_boxes(boxes)
{
}

void ImageListSizeModel::showListSizes()
{
    m_iconSize[0] = QString::number(m_list->IconSizeX());
    m_iconSize[1] = QString::number(m_list->IconSizeY());
}

void ImageListSizeModel::PropertyPage_SelectionChanged(qornImageList& list)
{
    m_list = &list;
    showListSizes();
    // Finds the entry whose bits equal the list's depth. When none matches, m_depthIndex keeps
    // what it held before (-1 on a fresh model), and applying then leaves the depth alone.
    for (int index = 0; index < int(kDepths.size()); ++index) {
        if (kDepths[std::size_t(index)].bits == list.ColourDepth()) {
            // The page's own filling: nothing was lowered by the user, so nothing is asked.
            m_depthIndex = index;
            m_previousDepthIndex = index;
            break;
        }
    }
    // Freshly filled from the list, the page has nothing to apply.
    m_changed = false;
}

void ImageListSizeModel::txtIconSize_Change(int index, const QString& text)
{
    m_iconSize[std::size_t(index)] = text;
    m_changed = true;
}

void ImageListSizeModel::cmdSize_Click(int index)
{
    if (!m_list)
        return;
    // The question compares the preset with the list's own size, not the boxes. A 16 x 16 list
    // with images asks on the 32 preset but not on the 16 preset.
    const qint32 size = kPresetSizes[std::size_t(index)];
    if (m_list->ImageCount() != 0 && (m_list->IconSizeX() != size || m_list->IconSizeY() != size) &&
        m_boxes.show(kDistortQuestion, MessageBoxes::Buttons::YesNo, MessageBoxes::Icon::Question) ==
            MessageBoxes::Answer::No)
        return;
    // Only the boxes change; the list keeps its size until the page is applied.
    m_iconSize = {QString::number(size), QString::number(size)};
    m_changed = true;
}

void ImageListSizeModel::cboColourDepth_Click(int index)
{
    if (!m_list)
        return;
    // Entries run from fewer bits to more, so a smaller index is a lowering, such as True Colour
    // (4) to 256 colour (2). A refusal puts the last accepted index back, leaves the changed flag
    // as it was, and the view's refresh resets the list.
    if (index < m_previousDepthIndex && m_list->ImageCount() > 0 &&
        m_boxes.show(kDecreaseDepth, MessageBoxes::Buttons::YesNo, MessageBoxes::Icon::Question) ==
            MessageBoxes::Answer::No) {
        m_depthIndex = m_previousDepthIndex;
        return;
    }
    m_depthIndex = index;
    m_changed = true;
    m_previousDepthIndex = index;
}

bool ImageListSizeModel::PropertyPage_ApplyChanges()
{
    if (!m_list)
        return false;
    // The boxes are read as the user would type numbers in the current locale.
    const NumberText numbers = NumberText::fromLocale(QLocale());
    const auto width = iconSize(m_iconSize[0], numbers);
    const auto height = iconSize(m_iconSize[1], numbers);
    // Beyond what a record of the file can hold the images could never be saved.
    if (!width || !height || !mSaveIcon::recordSize(*width, *height, 1)) {
        m_boxes.show(kInvalidSize, MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information);
        return false;
    }
    // The old settings are kept so that a failed rebuild can put them back.
    const qint32 oldWidth = m_list->IconSizeX();
    const qint32 oldHeight = m_list->IconSizeY();
    const qint32 oldDepth = m_list->ColourDepth();
    const bool sizeChanged = oldWidth != *width || oldHeight != *height;
    // A refusal writes nothing, including the depth. The boxes go back to the list's sizes, but
    // the page stays marked changed.
    if (sizeChanged && m_list->ImageCount() > 0 &&
        m_boxes.show(kDistortApply, MessageBoxes::Buttons::YesNo, MessageBoxes::Icon::Question) ==
            MessageBoxes::Answer::No) {
        showListSizes();
        m_changed = true;
        return false;
    }
    // Size and depth are written before the rebuild, so the images load back under the new
    // settings.
    m_list->setIconSizeX(*width);
    m_list->setIconSizeY(*height);
    if (m_depthIndex >= 0)
        m_list->setColourDepth(kDepths[std::size_t(m_depthIndex)].bits);
    // A change of depth alone rebuilds nothing here.
    if (sizeChanged && !rebuildAtNewSize(oldWidth, oldHeight, oldDepth)) {
        showListSizes();
        return false;
    }
    // The boxes now show the sizes as written, so a typed "016" shows as 16.
    showListSizes();
    m_changed = false;
    if (listChanged)
        listChanged();
    return true;
}

// The images go through their file form, which every list can read back at any size. All of
// them come back at the new size, or the list returns to its old size with its old images.
bool ImageListSizeModel::rebuildAtNewSize(qint32 oldWidth, qint32 oldHeight, qint32 oldDepth)
{
    const int count = m_list->ImageCount();
    // With no images, clearing is enough for the list to take its new size.
    if (count == 0) {
        m_list->Clear();
        return true;
    }
    QBuffer saved;
    saved.open(QIODevice::ReadWrite);
    QString reason;
    // The save still reads the old images. The list is then cleared and the buffer rewound so the
    // load starts at its beginning. Success also needs exactly as many images back as before.
    if (m_list->SaveToDevice(saved)) {
        m_list->Clear();
        saved.seek(0);
        if (m_list->LoadFromDevice(saved) && m_list->ImageCount() == count)
            return true;
    }
    // An empty reason falls back to the general message below.
    reason = m_list->lastError() ? m_list->lastError()->description : QString();
    m_list->setIconSizeX(oldWidth);
    m_list->setIconSizeY(oldHeight);
    m_list->setColourDepth(oldDepth);
    // If the list still holds all its old images at the old size (for example, the save failed
    // before any clearing), it is left alone. Otherwise it is reloaded from the buffer under the
    // restored settings.
    const ImageListHandle* handle = m_list->hIml();
    const bool untouched = handle && handle->imageCount() == count && handle->width() == oldWidth &&
                           handle->height() == oldHeight;
    if (!untouched) {
        m_list->Clear();
        saved.seek(0);
        m_list->LoadFromDevice(saved);
    }
    m_boxes.show(QStringLiteral("The images could not be rebuilt at the new size; the image list keeps "
                                "its old size.\r\n\r\n%1")
                     .arg(reason.isEmpty() ? QStringLiteral("Not every image could be rebuilt.") : reason),
                 MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information);
    return false;
}
