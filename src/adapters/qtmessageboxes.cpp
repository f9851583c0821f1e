#include "adapters/qtmessageboxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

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

} // namespace

MessageBoxes::Answer QtMessageBoxes::show(const QString& text, Buttons buttons, Icon icon,
                                          const QString& title)
{
    QMessageBox box(boxIcon(icon), dialogTitle(title), dialogText(text), boxButtons(buttons),
                    QApplication::activeWindow());
    if (buttons == Buttons::YesNoDefaultNo) {
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    }
    switch (box.exec()) {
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

QString QtMessageBoxes::inputBox(const QString& prompt, const QString& title,
                                 const QString& defaultText)
{
    bool accepted = false;
    const QString answer = QInputDialog::getText(QApplication::activeWindow(), dialogTitle(title),
                                                 dialogText(prompt), QLineEdit::Normal, defaultText,
                                                 &accepted);
    return accepted ? answer : QString();
}
