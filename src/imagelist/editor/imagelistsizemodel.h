#pragma once

#include <QString>

#include <array>
#include <functional>

class MessageBoxes;
class qornImageList;

// What the properties page does, without a window: the icon size boxes and the colour depth
// list are edited here, and reach the list only when the page is applied. A change of size
// rebuilds the images at the new size in memory; when not every image can be rebuilt the old
// list is kept as it was.
class ImageListSizeModel
{
public:
    struct Depth {
        const char* text;
        int bits; // the list's ColourDepth
    };
    static constexpr std::array<Depth, 6> kDepths{{{"(Default)", 0},
                                                   {"16 colour (4 bit)", 4},
                                                   {"256 colour (8 bit)", 8},
                                                   {"65,000 colours (16 bit)", 16},
                                                   {"True Colour (24 bit)", 24},
                                                   {"Excessive (32 bit)", 32}}};
    static constexpr std::array<int, 5> kPresetSizes{16, 24, 32, 48, 72};

    explicit ImageListSizeModel(MessageBoxes& boxes);

    // The list the page works on (the host's selection); shows its size and depth.
    void PropertyPage_SelectionChanged(qornImageList& list);
    // The user typed in size box index (0 width, 1 height).
    void txtIconSize_Change(int index, const QString& text);
    // A preset size button, index 0 .. 4.
    void cmdSize_Click(int index);
    // The user picked item index of the colour depth list.
    void cboColourDepth_Click(int index);
    // Writes the boxes to the list; false when nothing was written.
    bool PropertyPage_ApplyChanges();

    QString iconSizeText(int index) const { return m_iconSize[std::size_t(index)]; }
    int colourDepthIndex() const { return m_depthIndex; }
    // The page's changed flag: applying is due.
    bool changed() const { return m_changed; }

    // Called whenever applying changed the list.
    std::function<void()> listChanged;

private:
    // The boxes show the list's own sizes, not marking the page changed.
    void showListSizes();
    bool rebuildAtNewSize(qint32 oldWidth, qint32 oldHeight, qint32 oldDepth);

    MessageBoxes& m_boxes;
    qornImageList* m_list = nullptr;
    std::array<QString, 2> m_iconSize;
    int m_depthIndex = -1;
    // The list index last accepted; the one a refused lowering returns to.
    int m_previousDepthIndex = 0;
    bool m_changed = false;
};
