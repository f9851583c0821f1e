#pragma once

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

// What the program prints, independent of the printer: pages of text pieces, each drawn with
// its font at its place, and runs of lines that flow down the page at the left margin and on
// to as many pages as they need (the printer decides where a page is full).
//
// Positions are millimetres from the top-left corner of the page's printable area, to the top
// of the text.
class PrintDocument
{
public:
    struct Text {
        QPointF position;
        QString text;
        QFont font;
    };
    struct Page {
        std::vector<Text> texts;
        // A picture under the texts (a printed form's background), drawn into its area, in
        // millimetres like the texts; none when null.
        QImage background;
        QRectF backgroundArea;
    };
    struct Flow {
        QStringList lines;
        QFont font;
    };
    using Part = std::variant<Page, Flow>;

    explicit PrintDocument(QString title = {}) : m_title(std::move(title)) {}

    // The job's name in the printer's queue.
    const QString& title() const { return m_title; }

    // Each part starts on a new page.
    void addPage(Page page) { m_parts.emplace_back(std::move(page)); }
    void addFlow(QStringList lines, QFont font)
    {
        m_parts.emplace_back(Flow{std::move(lines), std::move(font)});
    }
    const std::vector<Part>& parts() const { return m_parts; }

private:
    QString m_title;
    std::vector<Part> m_parts;
};
