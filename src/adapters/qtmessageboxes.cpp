#include "adapters/qtmessageboxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

namespace
{

// The line breaks of the message table are CR LF; a dialog wants plain line feeds.
QString dialogText(const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return plain;
}

QString dialogTitle(const QString& title)
{
    return title.isEmpty() ? QStringLiteral("Quorvela") : title;
}

QMessageBox::Icon boxIcon(MessageBoxes::Icon icon)
{
    switch (icon) {
    case MessageBoxes::Icon::Information:
        return QMessageBox::Information;
    case MessageBoxes::Icon::Exclamation:
        return QMessageBox::Warning;
    case MessageBoxes::Icon::Question:
        return QMessageBox::Question;
    case MessageBoxes::Icon::Critical:
        return QMessageBox::Critical;
    case MessageBoxes::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(MessageBoxes::Buttons buttons)
{
    switch (buttons) {
    case MessageBoxes::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBoxes::Buttons::YesNo:
    case MessageBoxes::Buttons::YesNoDefaultNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageBoxes::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageBoxes::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// A window manager shortens a title wider than its window ("Capit… ar Juro"): a box is made wide
// enough for its whole title in the title bar's bold letters, beside the bar's icon and its three
// buttons (about a square of the bar's height each), within the screen.
int widthForTitle(const QDialog& dialog)
{
    QFont titleFont = dialog.font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int bar = metrics.height() + 12;
    int wanted = metrics.horizontalAdvance(dialog.windowTitle()) + 4 * bar + 24;
    if (const QScreen* screen = dialog.screen())
        wanted = qMin(wanted, screen->availableGeometry().width());
    return wanted;
}

// An input dialog lays itself out anew as it shows, over any minimum set before: the minimum is
// set as it shows.
class TitleWidener : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && event->type() == QEvent::Show) {
            const int wanted = widthForTitle(*dialog);
            if (dialog->width() < wanted) {
                dialog->setMinimumWidth(wanted);
                dialog->resize(wanted, dialog->height());
            }
        }
        return false;
    }
};

void widenForTitle(QInputDialog& dialog)
{
    dialog.installEventFilter(new TitleWidener(&dialog));
}

// A message box sets its own fixed size from its layout, whatever its minimum: a row as wide as
// the title under its texts holds it open.
void widenForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    const int inner = widthForTitle(box) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(inner, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                  1, grid->columnCount());
}

// The window a box or prompt stands over. Between one prompt going and the next box coming the
// desktop may not yet have handed the focus back to the window under them, and then no window is
// active: the box stands over the topmost modal window. A box that stands over nothing is stacked
// as a window of its own, under any window kept on top, which then covers part of it.
QWidget* ownerWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return QApplication::activeModalWidget();
}

} // namespace

MessageBoxes::Answer QtMessageBoxes::show(const QString& text, Buttons buttons, Icon icon,
                                          const QString& title)
{
    // On the heap, watched: the window the box stands over may close and go while the box
    // waits (the banner at the end of its time), and takes its children with it.
    QPointer<QMessageBox> box = new QMessageBox(boxIcon(icon), dialogTitle(title), dialogText(text),
                                                boxButtons(buttons), ownerWindow());
    if (buttons == Buttons::YesNoDefaultNo) {
        box->setDefaultButton(QMessageBox::No);
        box->setEscapeButton(QMessageBox::No);
    }
    widenForTitle(*box);
    const int chosen = box->exec();
    delete box.data();
    switch (chosen) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        break;
    }
    // Closing a box that has no Cancel button counts as its only or last choice.
    if (buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo)
        return Answer::No;
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

QString QtMessageBoxes::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    // On the heap and watched, as a box is: its window may go while it waits.
    QPointer<QInputDialog> dialog = new QInputDialog(ownerWindow());
    dialog->setWindowTitle(dialogTitle(title));
    dialog->setLabelText(dialogText(prompt));
    dialog->setTextEchoMode(QLineEdit::Normal);
    dialog->setTextValue(defaultText);
    // A long warning above the box is broken into lines rather than run off the screen.
    if (auto* label = dialog->findChild<QLabel*>()) {
        const int readable = QFontMetrics(label->font()).averageCharWidth() * 70;
        if (label->sizeHint().width() > readable) {
            label->setWordWrap(true);
            label->setMinimumWidth(readable);
        }
    }
    widenForTitle(*dialog);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const QString answer = accepted && dialog ? dialog->textValue() : QString();
    delete dialog.data();
    return answer;
}
