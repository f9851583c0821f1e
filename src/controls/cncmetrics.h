#pragma once

#include "controls/logfont.h"

#include <QFont>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QPaintDevice;

// The desktop's fonts for window parts, the menu font above all: descriptions read on
// GetMetrics, fonts made from them on first request and kept until ClearUp.
// Font numbers: 1 icon titles, 2 captions, 3 small captions, 4 menus, 5 status bar, 6 messages.
class cNCMetrics
{
public:
    // Reads the description of one font number; nullopt when it cannot be read.
    using Reader = std::function<std::optional<LogFont>(int fontNumber)>;

    // Without a reader the descriptions come from the application's fonts.
    explicit cNCMetrics(Reader reader = {});

    // Reloads every description; true only when all were read.
    bool GetMetrics();
    // The font of that number, made once and kept by this object; nullptr outside 1..6.
    const QFont* FontHandle(int eFontNum);
    // A new bold font from that number's description: weight 900 when it is 700 or more,
    // otherwise 700. Owned by the caller.
    QFont BoldenedFontHandle(int eFontNum) const;
    // The description converted for a surface: size in points (8 for height 0; a positive height
    // is taken as points as it stands; a negative one is converted with the surface's
    // vertical pixels per inch), bold when the weight is above 400.
    QFont Font(const QPaintDevice* lHDC, int eFontNum) const;
    // Forgets the kept fonts, so that they are made again from fresh descriptions.
    void ClearUp();

    std::optional<LogFont> description(int eFontNum) const;

    // The font a description stands for.
    static QFont fontFromDescription(const LogFont& description);

private:
    Reader m_reader;
    std::array<LogFont, 6> m_descriptions{};
    std::array<std::unique_ptr<QFont>, 6> m_fonts{};
};
