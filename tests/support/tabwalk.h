#pragma once

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

// One stop of a window's Tab order as a screen reader hears it.
struct TabStop {
    QPointer<QWidget> widget;
    QString objectName;
    QString name;
    QAccessible::Role role = QAccessible::NoRole;
};

// Presses Tab from the focused control until the focus comes back to it (or the window loses
// it), writing down each control the focus stops on.
inline std::vector<TabStop> walkTabOrder(QWidget& window, int most = 80)
{
    std::vector<TabStop> stops;
    QWidget* first = QApplication::focusWidget();
    if (!first || first->window() != &window)
        return stops;
    QWidget* at = first;
    for (int i = 0; i < most && at; ++i) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(at);
        stops.push_back({at, at->objectName(), face ? face->text(QAccessible::Name) : QString(),
                         face ? face->role() : QAccessible::NoRole});
        QTest::keyClick(at, Qt::Key_Tab);
        QApplication::processEvents();
        at = QApplication::focusWidget();
        if (at == first || !at || at->window() != &window)
            break;
    }
    return stops;
}

// "txtData(0) 'Initial date' | cmdCalcula(0) '' ...": each stop's object name and spoken name.
inline std::string describeStops(const std::vector<TabStop>& stops)
{
    QStringList parts;
    for (const TabStop& stop : stops)
        parts << QStringLiteral("%1 '%2'").arg(stop.objectName, stop.name);
    return parts.join(QStringLiteral(" | ")).toStdString();
}

// The stops a screen reader would read as nothing: no name, or a role that says nothing.
inline std::string unnamedStops(const std::vector<TabStop>& stops)
{
    QStringList parts;
    for (const TabStop& stop : stops) {
        if (stop.name.trimmed().isEmpty() || stop.role == QAccessible::NoRole ||
            stop.role == QAccessible::Client)
            parts << stop.objectName;
    }
    return parts.join(QStringLiteral(", ")).toStdString();
}
