#pragma once

#include "colors/olecolor.h"
#include "controls/flatbuttonpalette.h"

#include <QFont>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

class CursorProbe;
class PropertyBag;
class TextMeasurer;

// Quorvela's own push button, used for the keypad and most dialog buttons: drawn flat with a
// top-to-bottom shade, lit while the pointer is over it, shown pressed while a mouse button or
// the space bar holds it down, optionally with a picture beside the caption, and optionally a
// two-state button that stays down while Value is true.
//
// It paints into an image of its own with whole-pixel fills, lines and single pixels (surface()),
// so each look is exact; the widget shows that image with its corners cut. Each look is drawn
// once and kept while the properties it was drawn with stand: a keypad key pressed and released
// shows drawings already made. Its events are the
// signals below, named as the rest of the program knows them; Button is 1 left, 2 right,
// 4 middle; Shift 1 Shift, 2 Ctrl, 4 Alt; X and Y in pixels. A disabled button raises none.
// Left(), Top(), Width() and Height() are in twips, 15 to the pixel.
class XPButton : public QWidget
{
    Q_OBJECT

public:
    explicit XPButton(QWidget* parent = nullptr);
    ~XPButton() override;

    // Caption measuring and the pointer poll, replaceable so that tests need neither the fonts
    // installed nor a real pointer. Null restores the real one.
    void setTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);
    void setCursorProbe(std::shared_ptr<const CursorProbe> probe);

    // What the container tells the button: false while a window is being designed (then setting
    // BackColor or ForeColor also sets BackOver or ForeOver); whether it shows this button as its
    // default button (drawn with the focus border).
    bool UserMode() const { return m_userMode; }
    void setUserMode(bool userMode) { m_userMode = userMode; }
    bool DisplayAsDefault() const { return m_displayAsDefault; }
    void setDisplayAsDefault(bool displayAsDefault);

    OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor color);
    OleColor BackOver() const { return m_backOver; }
    void setBackOver(OleColor color);
    OleColor ForeColor() const { return m_foreColor; }
    void setForeColor(OleColor color);
    OleColor ForeOver() const { return m_foreOver; }
    void setForeOver(OleColor color);
    OleColor MaskColor() const { return m_maskColor; }
    void setMaskColor(OleColor color);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);

    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    QFont Font() const { return m_font; }
    void setFont(const QFont& font);
    bool FontBold() const { return m_font.bold(); }
    void setFontBold(bool bold);
    bool FontItalic() const { return m_font.italic(); }
    void setFontItalic(bool italic);
    bool FontUnderline() const { return m_font.underline(); }
    void setFontUnderline(bool underline);
    // Whole points, halves to even: a font of 8.25 points reads 8, one of 10.5 reads 10.
    qint16 FontSize() const;
    void setFontSize(qint16 points);
    QString FontName() const { return m_font.family(); }
    void setFontName(const QString& name);

    bool ShowFocusRect() const { return m_showFocusRect; }
    void setShowFocusRect(bool show);
    bool SoftBevel() const { return m_softBevel; }
    void setSoftBevel(bool soft);

    QImage PictureNormal() const { return m_pictureNormal; }
    void setPictureNormal(const QImage& picture);
    QImage PictureOver() const { return m_pictureOver; }
    void setPictureOver(const QImage& picture);
    // 0 left of the caption, 1 right, 2 above, 3 below, 4 centred under it.
    qint32 PicturePosition() const { return m_picturePosition; }
    void setPicturePosition(qint32 position);
    bool UseMaskColor() const { return m_useMaskColor; }
    void setUseMaskColor(bool use);
    // 0 none, 1 raised, 2 sunken, 3 and 4 a shadow below right.
    qint32 SpecialEffect() const { return m_specialEffect; }
    void setSpecialEffect(qint32 effect);

    bool CheckBoxBehaviour() const { return m_checkBoxBehaviour; }
    void setCheckBoxBehaviour(bool twoState);
    // Setting a different value redraws at once: a plain button pressed for true and normal for
    // false, a two-state button down while true. Setting the same value does nothing. It never
    // raises Click or MouseUp.
    bool Value() const { return m_value; }
    void setValue(bool value);

    // Shown pressed now: held down by the mouse or the space bar, or a two-state button down.
    bool shownPressed() const { return m_drawnState == 2; }
    // A click of the left mouse button in the middle of the button, with every event a real one
    // raises, for whoever presses the button without a mouse (a screen reader's press action).
    void clickAsMouse();

    QWidget* hWnd() { return this; }

    float Left() const;
    void setLeft(float twips);
    float Top() const;
    void setTop(float twips);
    float Width() const;
    void setWidth(float twips);
    float Height() const;
    void setHeight(float twips);

    // Stops all drawing until Refresh.
    void DisableRefresh();
    // Recomputes colours and layout, allows drawing again and redraws.
    void Refresh();

    // A button newly placed on a window: white face, black caption, blue caption under the
    // pointer, Verdana, the caption taken from objectName(). The constructor starts from these.
    void InitProperties();
    // A button loaded with its window: reads every property, keeping a property whose entry
    // cannot be read as its type. Draws nothing by itself.
    void ReadProperties(const PropertyBag& bag);
    // Writes every property, in a fixed order, under the keys "TX", "ENAB", "FONT", "FOCUSR",
    // "BCOL", "BCOLO", "FCOL", "FCOLO", "MCOL", "PICN", "PICH", "UMCOL", "SOFT", "PICPOS", "FX",
    // "HAND", "CHECK", "VALUE".
    void WriteProperties(PropertyBag& bag) const;

    // The drawing as it stands, one pixel per client pixel.
    const QImage& surface() const { return m_surface; }
    // Where the caption is drawn (normal and pressed) and where the picture stands.
    QRect textRect() const;
    QRect pressedTextRect() const;
    QPoint pictureOrigin() const { return {m_pictureX, m_pictureY}; }
    std::optional<QChar> accessKey() const { return m_accessKey; }
    // The outline with three pixels cut at each corner.
    QRegion outline() const { return m_region; }

signals:
    void Click();
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void KeyPress(int character);
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);
    void MouseOver();
    void MOUSEOUT();
    // A persisted property changed, named by its key ("BCOL", "TX", "VALUE", ...), so that the
    // window holding the button knows to store it again.
    void propertyChanged(const QString& key);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // A rectangle by its edges, right and bottom excluded.
    struct Area {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        Area moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
        bool operator==(const Area&) const = default;
    };

    // Everything a drawing reads besides the look asked for. The looks kept were all drawn with
    // one set of these; any difference drops them.
    struct LookInputs {
        int width = 0;
        int height = 0;
        FlatButtonPalette palette;
        OleColor backColor = 0;
        OleColor backOver = 0;
        OleColor foreColor = 0;
        OleColor foreOver = 0;
        OleColor maskColor = 0;
        bool softBevel = false;
        bool enabled = true;
        QString caption;
        QFont font;
        Area textArea;
        Area pressedTextArea;
        qint32 specialEffect = 0;
        bool showFocusRect = false;
        qint64 picture = 0;
        int pictureWidth = 0;
        int pictureHeight = 0;
        int pictureX = 0;
        int pictureY = 0;
        bool useMaskColor = false;
        int layoutPosition = 0;
        qreal pixelRatio = 1.0;
        bool operator==(const LookInputs&) const = default;
    };
    // The look asked for, with the caption colour the surface held before it (a pressed look
    // keeps it).
    struct LookKey {
        int state = 0;
        bool hover = false;
        bool hasFocus = false;
        bool displayAsDefault = false;
        quint32 textColorBefore = 0;
        bool operator==(const LookKey&) const = default;
    };
    struct DrawnLook {
        LookKey key;
        QImage image;
        quint32 textColorAfter = 0;
    };

    // Input (the order of each is the order the program relies on).
    void pressWith(int button, int shift, float x, float y);
    void clickFromRuntime();
    void pointerGone();
    void pollPointer();

    // Drawing.
    void DesenhaBotao(int state, bool force);
    LookInputs lookInputs() const;
    bool showKeptLook(const LookKey& key);
    void keepLook(const LookKey& key);
    void drawLook(int state);
    void redrawCurrent();
    void CalculaCores();
    quint32 AjustaCor(quint32 color, int delta) const;
    void CalculaAreaTexto();
    void PosicionaFigura();
    void MedeFigura();
    QRegion CriaRegiao() const;
    void DefineTeclaAcesso();
    void drawNormalLook();
    void drawPressedLook();
    void drawDisabledLook();
    void drawCommonFrame();
    void DesenhaTexto(int state);
    void DesenhaEfeitoTexto(const Area& area);
    void drawCaption(const Area& area, quint32 color);
    // On a screen scaled up the captions are kept apart from the surface and written over it.
    // A blank surface of the button's size at the pixels of the screen it is on.
    void makeSurface();
    void DesenhaFigura(int state);
    void DesenhaEfeitoFigura(int offset);
    void DesenhaFiguraMascara(int x, int y, quint32 solid, bool grey, bool faded);
    int layoutPosition() const;
    void applyEnabledToWindow();
    void showPointer();
    void notify(const char* key);

    std::shared_ptr<const TextMeasurer> m_measurer;
    std::shared_ptr<const CursorProbe> m_probe;
    bool m_userMode = true;
    bool m_displayAsDefault = false;

    // Properties.
    OleColor m_backColor = 0;
    OleColor m_backOver = 0;
    OleColor m_foreColor = 0;
    OleColor m_foreOver = 0;
    OleColor m_maskColor = 0;
    QString m_caption;
    bool m_enabled = true;
    QFont m_font;
    bool m_showFocusRect = false;
    bool m_softBevel = false;
    QImage m_pictureNormal;
    QImage m_pictureOver;
    qint32 m_picturePosition = 0;
    bool m_useMaskColor = false;
    qint32 m_specialEffect = 0;
    bool m_checkBoxBehaviour = false;
    bool m_value = false;
    bool m_handFlag = false;

    // State.
    int m_pressedButton = 0;
    int m_lastKey = 0;
    bool m_hasFocus = false;
    bool m_hover = false;
    int m_drawnState = 0;
    QString m_drawnCaption;
    bool m_redraw = true;
    bool m_shown = false;
    bool m_releaseEndsDoubleClick = false;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    std::optional<QChar> m_accessKey;
    int m_shortcutId = 0;
    QTimer m_overTimer;

    // Drawing state.
    FlatButtonPalette m_palette;
    quint32 m_surfaceTextColor = 0; // the caption colour the surface holds from the last drawing
    QImage m_surface;
    QRegion m_region;
    Area m_textArea;
    Area m_pressedTextArea;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    int m_pictureX = 0;
    int m_pictureY = 0;
    int m_lastTextState = 0;
    LookInputs m_keptInputs;
    std::vector<DrawnLook> m_keptLooks;
};
