#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

// Reads a PDF back with poppler's pdftotext, as a user's viewer would show it.
namespace PdfText
{

struct Word {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points from the page's top-left corner
    int page = 0;                                  // from 1
};

// The text of the PDF with its layout kept; an error text starting with "pdftotext:" when the
// tool is missing or failed.
inline QString layoutText(const QString& pdf, int firstPage = 0, int lastPage = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (firstPage > 0)
        args << QStringLiteral("-f") << QString::number(firstPage);
    if (lastPage > 0)
        args << QStringLiteral("-l") << QString::number(lastPage);
    args << pdf << QStringLiteral("-");
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), args);
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return QStringLiteral("pdftotext: ") + tool.errorString() +
               QString::fromLocal8Bit(tool.readAllStandardError());
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Every word with its box, page by page.
inline std::vector<Word> words(const QString& pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<Word> found;
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return found;
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    static const QRegularExpression pageOrWord(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    int page = 0;
    for (auto it = pageOrWord.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        found.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble(), page});
    }
    return found;
}

} // namespace PdfText
