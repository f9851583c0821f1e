#pragma once

#include <QList>
#include <QPointer>
#include <QStyle>
#include <QWidget>

class QAction;
class QMenuBar;
class QVBoxLayout;

// A menu bar that wraps onto more lines when the window is too narrow for all its menus, as the
// desktop's menus of old did, instead of hiding menus behind an extension button. The menus are
// owned elsewhere; each line is a plain QMenuBar showing some of their titles.
class WrappingMenuBar : public QWidget
{
    Q_OBJECT
public:
    explicit WrappingMenuBar(QWidget* parent = nullptr);

    // The top-level menus, in order (their menuAction()s).
    void setMenus(const QList<QAction*>& menuActions);
    int lineCount() const;
    const QList<QAction*>& menus() const { return m_menus; }
    // The line showing a menu's title; nullptr while the menu is hidden.
    QMenuBar* lineHolding(QAction* menuAction) const;
    // The style that draws the titles on every line (the menu control's, when it draws them);
    // nullptr for Qt's own.
    void setLineStyle(QStyle* style);

    // Keeps the lines as they are while many titles change at once (a new language): they are laid
    // out once, when the last hold ends, instead of once per title.
    class Hold
    {
    public:
        explicit Hold(WrappingMenuBar* bar);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        QPointer<WrappingMenuBar> m_bar;
    };

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    QMenuBar* newLine();
    void styleLine(QMenuBar* line);

    QList<QAction*> m_menus;
    QList<QMenuBar*> m_lines;
    QVBoxLayout* m_layout;
    QPointer<QStyle> m_lineStyle;
    int m_laidOutWidth = -1;
    bool m_relaying = false;
    bool m_styling = false;
    int m_holds = 0;
    bool m_heldRelayout = false;
};
