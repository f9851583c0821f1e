/*
 * Lays out a list of menu actions over as many stacked QMenuBar lines as the widget's width needs,
 * creating lines on demand and hiding the empty ones. relayout is the one place that hands menus
 * to lines. Action changes, setting a style, resizes, font and style changes all reset
 * m_laidOutWidth and call it. A Hold defers relayout while it exists, and one pending pass runs
 * when the last Hold goes. m_relaying and m_styling keep the events that its own restyling raises
 * from feeding back into relayout.
 */
#include "mainwindow/wrappingmenubar.h"

#include <QAction>
#include <QEvent>
#include <QMenuBar>
#include <QResizeEvent>
#include <QVBoxLayout>

WrappingMenuBar::WrappingMenuBar(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void WrappingMenuBar::setMenus(const QList<QAction*>& menuActions)
{
    m_menus = menuActions;
    // A change to an action's text or visibility can change line widths, so each change forces a
    // new layout.
    for (QAction* a : m_menus)
        connect(a, &QAction::changed, this, [this] {
            // -1 never equals a real width, so relayout cannot skip the pass.
            m_laidOutWidth = -1;
            relayout();
        });
    m_laidOutWidth = -1;
    relayout();
}

int WrappingMenuBar::lineCount() const
{
    int n = 0;
    for (QMenuBar* line : m_lines)
        n += line->actions().isEmpty() ? 0 : 1;
    return n;
}

QMenuBar* WrappingMenuBar::lineHolding(QAction* menuAction) const
{
    for (QMenuBar* line : m_lines) {
        if (line->actions().contains(menuAction))
            return line;
    }
    return nullptr;
}

void WrappingMenuBar::setLineStyle(QStyle* style)
{
    m_lineStyle = style;
    for (QMenuBar* line : m_lines)
        styleLine(line);
    m_laidOutWidth = -1;
    relayout();
}

QMenuBar* WrappingMenuBar::newLine()
{
    auto* line = new QMenuBar(this);
    // The menus are drawn inside this widget and not handed to a platform-wide menu bar.
    line->setNativeMenuBar(false);
    styleLine(line);
    // The filter catches the line's own style changes; see eventFilter.
    line->installEventFilter(this);
    m_layout->addWidget(line);
    m_lines << line;
    return line;
}

// Titles drawn by another style measure themselves; the padding is for Qt's own.
void WrappingMenuBar::styleLine(QMenuBar* line)
{
    // The flag is saved and restored so that nested calls leave it as the outer call set it.
    // eventFilter ignores the style changes raised while it is set.
    const bool wasStyling = m_styling;
    m_styling = true;
    if (m_lineStyle) {
        line->setStyleSheet(QString());
        line->setStyle(m_lineStyle.data());
        line->ensurePolished();
    } else {
        line->setStyle(nullptr);
        line->setStyleSheet(QStringLiteral("QMenuBar::item { padding: 2px 3px; }"));
    }
    m_styling = wasStyling;
}

WrappingMenuBar::Hold::Hold(WrappingMenuBar* bar) : m_bar(bar)
{
    if (m_bar)
        ++m_bar->m_holds;
}

WrappingMenuBar::Hold::~Hold()
{
    // Only the last Hold to go runs the pass, and only when a relayout was asked for in the
    // meantime.
    if (!m_bar || --m_bar->m_holds > 0 || !m_bar->m_heldRelayout)
        return;
    m_bar->m_heldRelayout = false;
    m_bar->relayout();
}

// Fills each line with as many menus as fit the width, in order; a line holds at least one.
void WrappingMenuBar::relayout()
{
    if (m_relaying)
        return;
    if (m_holds > 0) {
        m_heldRelayout = true;
        return;
    }
    // Before the widget has a width, 10000 is assumed, so all menus fit on one line.
    const int available = width() > 0 ? width() : 10000;
    if (available == m_laidOutWidth)
        return;
    m_relaying = true;
    m_laidOutWidth = available;
    // Lines are emptied but kept, to be reused in order.
    for (QMenuBar* line : m_lines)
        line->clear();
    int lineIndex = 0;
    QMenuBar* line = nullptr;
    for (QAction* menu : m_menus) {
        if (!menu->isVisible())
            continue;
        if (!line)
            line = lineIndex < m_lines.size() ? m_lines[lineIndex] : newLine();
        line->addAction(menu);
        // Each menu is added and then measured. With 200 available, File+Edit measuring 150, and
        // View taking the line to 230, View moves to a new line. A lone menu wider than the space
        // stays where it is.
        if (line->actions().size() > 1 && line->sizeHint().width() > available) {
            line->removeAction(menu);
            ++lineIndex;
            line = lineIndex < m_lines.size() ? m_lines[lineIndex] : newLine();
            line->addAction(menu);
        }
    }
    for (QMenuBar* l : m_lines)
        l->setVisible(!l->actions().isEmpty());
    m_relaying = false;
    // Tells the parent layout that the height may have changed with the number of lines.
    updateGeometry();
}

QSize WrappingMenuBar::sizeHint() const
{
    int height = 0;
    int width = 0;
    for (QMenuBar* line : m_lines) {
        if (line->actions().isEmpty())
            continue;
        height += line->sizeHint().height();
        width = std::max(width, line->sizeHint().width());
    }
    return {width, height};
}

QSize WrappingMenuBar::minimumSizeHint() const
{
    // A zero minimum width lets the bar narrow; the menus wrap instead.
    return {0, sizeHint().height()};
}

void WrappingMenuBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only a change of width can move menus between lines.
    if (event->size().width() != event->oldSize().width())
        relayout();
}

// A line whose style says its titles' sizes changed may no longer hold the menus it did. A line
// whose style was taken away (the menu control going) means new lines keep Qt's own too.
bool WrappingMenuBar::eventFilter(QObject* watched, QEvent* event)
{
    auto* line = qobject_cast<QMenuBar*>(watched);
    if (event->type() == QEvent::StyleChange && !m_relaying && !m_styling && m_lines.contains(line)) {
        // The style was replaced from outside, so all lines, and the lines made later, go back to
        // the toolkit's own style with padding.
        if (m_lineStyle && line->style() != m_lineStyle.data()) {
            m_lineStyle = nullptr;
            for (QMenuBar* each : m_lines)
                styleLine(each);
        }
        m_laidOutWidth = -1;
        relayout();
    }
    return QWidget::eventFilter(watched, event);
}

bool WrappingMenuBar::event(QEvent* event)
{
    // New fonts or styles change title widths, so the cached width no longer says the layout fits.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_laidOutWidth = -1;
        relayout();
    }
    return QWidget::event(event);
}
