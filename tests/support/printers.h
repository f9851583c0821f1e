#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds these by argument-dependent lookup, so every failure that involves Qt text
// shows the text itself (quoted, one list item a line) instead of a byte dump. Optionals of
// them print through GoogleTest's own optional printer, which calls these for the value.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << "{\n";
    for (const QString& item : list)
        *out << "  \"" << item.toStdString() << "\"\n";
    *out << "}";
}

inline void PrintTo(const QColor& color, std::ostream* out)
{
    *out << (color.isValid() ? color.name().toStdString() : std::string("invalid colour"));
}

inline void PrintTo(const QUrl& url, std::ostream* out)
{
    *out << url.toString().toStdString();
}
QT_END_NAMESPACE

// A log of events on one line, " | " between them, so that an order that differs reads at once.
inline std::string joined(const QStringList& list)
{
    return list.join(QStringLiteral(" | ")).toStdString();
}
