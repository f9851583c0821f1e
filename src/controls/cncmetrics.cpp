/*
 * Turns the desktop's fonts into LogFont descriptions and back into QFonts. GetMetrics fills six
 * description slots through the reader, by default readApplicationFont. FontHandle makes and keeps
 * one QFont per slot on first request, while BoldenedFontHandle and Font build a new one on each
 * call. ClearUp, which GetMetrics also runs, drops the kept fonts, so pointers from FontHandle are
 * only good until then.
 */
#include "controls/cncmetrics.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPaintDevice>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace
{

constexpr int kFontCount = 6;

bool validNumber(int number)
{
    return number >= 1 && number <= kFontCount;
}

// The height is stored as negative pixels. A pixel-sized font gives its own size; a point-sized
// one is converted at the primary screen's dots per inch, or 96 without a screen. For example, 9
// points at 96 gives -12.
LogFont describe(const QFont& font)
{
    LogFont description;
    if (font.pixelSize() > 0) {
        description.height = -font.pixelSize();
    } else {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        description.height = -static_cast<int>(std::lround(font.pointSizeF() * dpi / 72.0));
    }
    description.weight = font.weight();
    description.italic = font.italic();
    description.underline = font.underline();
    description.strikeOut = font.strikeOut();
    description.faceName = font.family();
    return description;
}

std::optional<LogFont> readApplicationFont(int number)
{
    switch (number) {
    case 1:
        return describe(QApplication::font("QAbstractItemView"));
    case 2:
        return describe(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    case 3:
        return describe(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont));
    case 4:
        return describe(QApplication::font("QMenu"));
    case 5:
        return describe(QApplication::font("QStatusBar"));
    case 6:
        return describe(QApplication::font("QMessageBox"));
    default:
        return std::nullopt;
    }
}

} // namespace

cNCMetrics::cNCMetrics(Reader reader) : m_reader(reader ? std::move(reader) : Reader(readApplicationFont))
{
}

bool cNCMetrics::GetMetrics()
{
    // Dropping the kept fonts first means the next FontHandle builds from the new descriptions.
    ClearUp();
    // The window-part fonts first, the icon title font only when they were read.
    bool read = true;
    // The loop stops at the first number the reader fails on; slots already read keep their new
    // values, and the rest keep their old ones.
    for (int number = 2; number <= kFontCount && read; ++number) {
        const auto description = m_reader(number);
        if (description)
            m_descriptions[number - 1] = *description;
        else
            read = false;
    }
    if (!read)
        return false;
    const auto icon = m_reader(1);
    if (!icon)
        return false;
    m_descriptions[0] = *icon;
    return true;
}

std::optional<LogFont> cNCMetrics::description(int eFontNum) const
{
    if (!validNumber(eFontNum))
        return std::nullopt;
    return m_descriptions[eFontNum - 1];
}

QFont cNCMetrics::fontFromDescription(const LogFont& description)
{
    QFont font;
    // An empty face name or a zero height leaves QFont's default family or size, and a weight of 0
    // or less leaves its default weight; other weights are clamped to 1..1000.
    if (!description.faceName.isEmpty())
        font.setFamily(description.faceName);
    if (description.height != 0)
        font.setPixelSize(std::abs(description.height));
    if (description.weight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(description.weight, 1, 1000)));
    font.setItalic(description.italic);
    font.setUnderline(description.underline);
    font.setStrikeOut(description.strikeOut);
    return font;
}

const QFont* cNCMetrics::FontHandle(int eFontNum)
{
    if (!validNumber(eFontNum))
        return nullptr;
    auto& slot = m_fonts[eFontNum - 1];
    // Built only on the first request for the slot; the same pointer is returned until ClearUp.
    if (!slot)
        slot = std::make_unique<QFont>(fontFromDescription(m_descriptions[eFontNum - 1]));
    return slot.get();
}

QFont cNCMetrics::BoldenedFontHandle(int eFontNum) const
{
    LogFont description = validNumber(eFontNum) ? m_descriptions[eFontNum - 1] : LogFont{};
    description.weight = description.weight >= 700 ? 900 : 700;
    return fontFromDescription(description);
}

QFont cNCMetrics::Font(const QPaintDevice* lHDC, int eFontNum) const
{
    const LogFont description = validNumber(eFontNum) ? m_descriptions[eFontNum - 1] : LogFont{};
    QFont font;
    if (!description.faceName.isEmpty())
        font.setFamily(description.faceName);
    double size = 8.0;
    if (description.height > 0) {
        size = description.height;
    } else if (description.height < 0) {
        const int dpi = lHDC && lHDC->logicalDpiY() > 0 ? lHDC->logicalDpiY() : 96;
        // Height -12 at 96 dots per inch gives 12 * 72 / 96 = 9 points; without a device, or with
        // no dots per inch, 96 is used.
        size = std::abs(description.height * 72.0 / dpi);
    }
    font.setPointSizeF(size);
    font.setItalic(description.italic);
    font.setUnderline(description.underline);
    font.setStrikeOut(description.strikeOut);
    font.setBold(description.weight > 400);
    return font;
}

void cNCMetrics::ClearUp()
{
    for (auto& font : m_fonts)
        font.reset();
}
