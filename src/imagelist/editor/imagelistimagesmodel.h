#pragma once

#include "colors/olecolor.h"

#include <QRect>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <vector>

class CommonDialog;
class ImageListHandle;
class MessageBoxes;
class QWidget;
class qornImageList;

// What the images page does, without a window: every add, move, removal, clear and key edit
// acts on the list at once. The page's strip of images lies at fixed pixel places of the page;
// DrawImages works out what it shows, the window paints it.
class ImageListImagesModel
{
public:
    // The strip's outer frame in page pixels (left, top, right, bottom, edges included).
    static constexpr int kStripLeft = 4;
    static constexpr int kStripTop = 205;
    static constexpr int kStripRight = 381;
    static constexpr int kStripBottom = 271;
    // The transparent colour the colour boxes hold at start (cyan).
    static constexpr OleColor kStartColour = 0xFFFF00;

    // One image drawn in the strip, at (x, y) of the page.
    struct Cell {
        int image; // 0-based
        int x;
        int y;
        bool selected;
    };

    ImageListImagesModel(MessageBoxes& boxes, CommonDialog& dialogs);

    void PropertyPage_SelectionChanged(qornImageList& list);
    void PropertyPage_ApplyChanges();
    // A press of any mouse button at (x, y) of the page.
    void PropertyPage_MouseDown(int x, int y);
    void cmdBack_Click();
    void cmdNext_Click();
    void cmdMoveDown_Click();
    void cmdMoveUp_Click();
    void cmdRemove_Click();
    void cmdClear_Click();
    void cmdAdd_Click(QWidget* owner = nullptr);
    // Adds the files of a file dialog's answer: one full path, or the folder and the names
    // separated by "\0".
    void addFiles(const QString& dialogResult);
    void hscScroll_Change(int value);
    // The user typed in the key box.
    void txtKey_Change(const QString& text);
    void txtRGB_Change(int index, const QString& text);
    // 0: the colour of each bitmap's top left pixel; 1: the colour of the boxes.
    void optTransparentColour_Click(int index);
    void cmdPickColour_Click(QWidget* owner = nullptr);
    void chkSetKeys_Click(bool checked) { m_setKeys = checked; }

    // A colour box's text as a colour component 0 .. 255.
    static int ColourComponent(const QString& text);

    // The images the strip draws from; nullptr when there are none.
    const ImageListHandle* images() const;
    int selectedIndex() const { return m_selectedIndex; }
    QRect stripRect() const
    {
        return QRect(QPoint(kStripLeft, kStripTop), QPoint(kStripRight, kStripBottom));
    }
    QRect innerRect() const;
    const std::vector<Cell>& cells() const { return m_cells; }
    int iconWidth() const { return m_cx; }
    int iconHeight() const { return m_cy; }
    bool scrollShown() const { return m_scrollShown; }
    int scrollValue() const { return m_scrollValue; }
    int scrollMax() const { return m_scrollMax; }
    int scrollStep() const { return m_cx + 2; }
    QString indexText() const { return m_indexText; }
    QString keyText() const { return m_keyText; }
    bool imageBoxesEnabled() const { return m_imageBoxesEnabled; }
    bool keyBeingEdited() const { return m_keyChanged; }
    bool backEnabled() const { return m_backEnabled; }
    bool nextEnabled() const { return m_nextEnabled; }
    bool removeEnabled() const { return m_removeEnabled; }
    bool automaticColour() const { return m_automatic; }
    QString rgbText(int index) const { return m_rgb[std::size_t(index)]; }
    OleColor swatchColour() const { return m_swatch; }
    bool setKeys() const { return m_setKeys; }
    bool changed() const { return m_changed; }

    // Called whenever the page changed the list.
    std::function<void()> listChanged;

private:
    QString GetUniqueKey(const QString& base, int& counter); // aka GetUniqueKey
    bool AddAnimatedCursor(const QString& file, int position, const QString& key);
    void EnsureVisible(int direction);
    void CommitKey();
    void ShowTransparentColour();
    void DrawImages();
    // Adds one file by its kind; false when it gave no image.
    void addFile(const QString& file, const QString& folder, OleColor colour);
    void touched();

    MessageBoxes& m_boxes;
    CommonDialog& m_dialogs;
    qornImageList* m_list = nullptr;
    int m_selectedIndex = 0;
    std::vector<Cell> m_cells;
    int m_cx = 16;
    int m_cy = 16;
    bool m_scrollShown = false;
    int m_scrollValue = 0;
    int m_scrollMax = 0;
    QString m_indexText;
    QString m_keyText;
    bool m_keyChanged = false;
    bool m_imageBoxesEnabled = false;
    bool m_backEnabled = false;
    bool m_nextEnabled = false;
    bool m_removeEnabled = false;
    bool m_automatic = true;
    std::array<QString, 3> m_rgb{QStringLiteral("0"), QStringLiteral("255"), QStringLiteral("255")};
    OleColor m_swatch = systemColor(kColorButtonFace);
    bool m_setKeys = false;
    bool m_changed = false;
};
