/*
 * Tests PopMenu, which records the items of a window's menu bar and menus as numbered item
 * records, measures and owner-draws them, and answers menu messages and desktop-setting changes.
 * The fixture fixes everything the drawing depends on: an application palette of distinct colours,
 * a text measurer with fixed widths, a display depth read through a lambda, one font metric, the
 * office look, a fixed own background and a one-icon image list. capture() must run before records
 * exist. measure() and draw() then turn a name into an index, the index into an item identifier,
 * and call MedeItemMenu or DesenhaItemMenu with it. Pixels are read back as BGR values and
 * compared as &HBBGGRR strings.
 */
#include "colors/olecolor.h"
#include "controlbase/propertybag.h"
#include "controls/desktopsettingswatch.h"
#include "controls/menumessages.h"
#include "controls/popmenu.h"
#include "controls/textmeasurer.h"
#include "controls/windowmessageevent.h"
#include "imagelist/imagelisthandle.h"
#include "pixelchecks.h"

#include "../support/printers.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QSignalSpy>
#include <QStyle>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace
{

// Widths as drawn, not as counted: a "W" is 12 pixels, every other character 5 (or as set), one
// more each in bold; every line is 13 high (or as set).
class DrawnWidthMeasurer : public TextMeasurer
{
public:
    // Width is the sum of 12 for each "W" and character for every other character, plus 1 per
    // character when the font is bold; height is always line. For example, "WWWWW" is 60 and
    // "&Português" is 10 × 5 = 50, with the ampersand counted. An empty caption is 0 by 0. Any
    // other property of the font is ignored.
    QSize measure(const QString& caption, const QFont& font, int) const override
    {
        if (caption.isEmpty())
            return {0, 0};
        int width = 0;
        for (QChar c : caption)
            width += (c == QLatin1Char('W') ? 12 : character) + (font.bold() ? 1 : 0);
        return {width, line};
    }
    // Public so a test can change the metrics after the capture;
    // SettingsChangeMeasuresAndColoursTheMenusAgain sets 6 and 24.
    int character = 5;
    int line = 13;
};

// The room kept beside every item: twice the average character of the alphabet, 51 letters of
// 5 and one "W" of 12: (267 / 26 + 1) / 2 = 5.
constexpr int kRoom = 10;

// The system colours every drawing reads, each distinct, so a pixel tells which one it is.
constexpr quint32 kMenu = 0xC0C0C0;       // 4
constexpr quint32 kWindow = 0xF0F0F0;     // 5
constexpr quint32 kHighlight = 0x6A240A;  // 13
constexpr quint32 kButtonFace = 0xD0D8E0; // 15
constexpr quint32 kShadow = 0x808080;     // 16
constexpr quint32 kLight = 0xF8F8F8;      // 20
// Differs from kWindow, so a pixel tells the control's own background apart from the palette's
// Base colour.
constexpr quint32 kBackground = 0xFFFFFF; // the windows' menu background
constexpr quint32 kRed = 0x0000FF;        // the test icon

// Goes through toQRgb so the palette holds exactly the values that fromQRgb turns back into these
// constants.
QColor colour(quint32 bgr)
{
    return QColor(toQRgb(bgr));
}

// A window with a hidden menu bar of one menu, "mnuFile", its items named as the windows name
// them, and a menu control over it with fixed fonts, widths, depth and palette.
class PopMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved so TearDown can restore the application palette for tests that run later.
        m_saved = QApplication::palette();
        QPalette palette = m_saved;
        // Only the Active group is set; the drawings read these roles.
        palette.setColor(QPalette::Active, QPalette::Window, colour(kMenu));
        palette.setColor(QPalette::Active, QPalette::Base, colour(kWindow));
        palette.setColor(QPalette::Active, QPalette::WindowText, colour(0x000000));
        palette.setColor(QPalette::Active, QPalette::Highlight, colour(kHighlight));
        palette.setColor(QPalette::Active, QPalette::HighlightedText, colour(0xFFFFFF));
        palette.setColor(QPalette::Active, QPalette::Button, colour(kButtonFace));
        palette.setColor(QPalette::Active, QPalette::Dark, colour(kShadow));
        palette.setColor(QPalette::Active, QPalette::Light, colour(kLight));
        QApplication::setPalette(palette);

        // The bar and the menu are children of window, so they are destroyed with it. The object
        // names are the keys that MenuIndex and the setters look up.
        bar = new QMenuBar(&window);
        file = new QMenu(&window);
        file->setObjectName(QStringLiteral("mnuFile"));
        file->setTitle(QStringLiteral("&File"));
        bar->addMenu(file);
        add(QStringLiteral("mnuOpen"), QStringLiteral("&Open"), QStringLiteral("Ctrl+O"));
        add(QStringLiteral("mnuWide"), QStringLiteral("WWWWW"));      // 60 wide, 5 characters
        add(QStringLiteral("mnuLong"), QStringLiteral("&Português")); // 50 wide, 10 characters
        // The separator gets a name so it is recorded and found by name like any other item.
        file->addSeparator()->setObjectName(QStringLiteral("mnux1"));
        add(QStringLiteral("mnuNumeral(0)"), QStringLiteral("0.00"))->setCheckable(true);
        add(QStringLiteral("mnuNumeral(1)"), QStringLiteral("0.000"))->setCheckable(true);
        add(QStringLiteral("mnuSalvar"), QStringLiteral("&Save"), QStringLiteral("Ctrl+Shift+S"));
        // The submenu's item is recorded right after the item that opens the submenu, as
        // CapturesDepthFirstByNameAndKeysReachTheirItems expects.
        sub = file->addMenu(QStringLiteral("&More"));
        sub->setObjectName(QStringLiteral("mnuMore"));
        auto* inner = sub->addAction(QStringLiteral("&Inner"));
        inner->setObjectName(QStringLiteral("mnuInner"));

        // The lambda reads the fixture's bar pointer each time it is called, not once here.
        control = std::make_unique<PopMenu>(&window, [this] { return bar; });
        control->setTextMeasurer(&measurer);
        // Tests that change depth call MuitasCores(true) afterwards, before drawing.
        control->setDisplayDepth([this] { return depth; });
        // Ignores its argument and always gives a font of height -11 and weight 400, so the
        // metrics do not depend on the desktop.
        control->setMetrics([](int) {
            LogFont font;
            font.height = -11;
            font.weight = 400;
            return std::optional<LogFont>(font);
        });
        control->setOfficeXpStyle(true);
        // Both fore colours are black (0) and the background is kBackground, so the drawings here
        // do not depend on the desktop's colours.
        control->setActiveMenuForeColor(0);
        control->setInActiveMenuForeColor(0);
        control->setMenuBackgroundColor(kBackground);

        // A 16 by 16 list with the mask flag added to 32. The single red image goes in with no
        // mask colour and becomes index 0, the index the tests give to setItemIcon.
        icons = ImageListHandle::create(16, 16, 32 + ImageListHandle::kMaskFlag);
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(toQRgb(kRed));
        icons->addMasked(red, std::nullopt);
        control->setImageList(icons.get());
    }

    void TearDown() override
    {
        // The control goes first, while the window, the menus and the image list it refers to
        // still exist, and before the saved palette comes back.
        control.reset();
        QApplication::setPalette(m_saved);
    }

    // Appends to mnuFile; the shortcut is set only when one is given.
    QAction* add(const QString& name, const QString& caption, const QString& shortcut = {})
    {
        auto* action = file->addAction(caption);
        action->setObjectName(name);
        if (!shortcut.isEmpty())
            action->setShortcut(QKeySequence(shortcut));
        return action;
    }

    // start(true) switches owner drawing on before SubClassMenu records the window's menus. With
    // start(false), SwitchedOffItCapturesNothingAndLeavesQtsStyle shows that nothing is recorded.
    void capture()
    {
        control->start(true);
        control->SubClassMenu(&window);
    }

    // Searches all descendants of the window by object name. For mnuMore the tests fall back to
    // sub->menuAction() when this returns nullptr.
    QAction* action(const QString& name) { return window.findChild<QAction*>(name); }

    // MenuIndex turns the name into a 1-based record index, and MedeItemMenu fills width and
    // height through its references for that record's identifier.
    std::pair<int, int> measure(const QString& name)
    {
        int width = 0;
        int height = 0;
        control->MedeItemMenu(control->item(control->MenuIndex(name)).identifier, width, height);
        return {width, height};
    }

    // The item drawn alone on a surface of its own size, 150 wide (the surface one wider).
    // ratio is the pixels per point of the screen the item is drawn for.
    QImage draw(const QString& name, bool highlighted = false, int width = 150, int ratio = 1)
    {
        // A highlighted item is drawn with only the selected state bit set.
        return drawInState(name, highlighted ? MenuMessages::kOdsSelected : 0, width, ratio);
    }

    QImage drawInState(const QString& name, int state, int width, int ratio = 1)
    {
        // MenuIndex gives -1 for an unknown name and indexes start at 1, so anything below 1 means
        // the name was not recorded.
        const int index = control->MenuIndex(name);
        EXPECT_GT(index, 0) << name.toStdString();
        const int height = measure(name).second;
        // The image is in device pixels, (width + 1) × ratio by (height + 1) × ratio. The pixel
        // ratio lets the control paint in points, and the magenta fill shows any pixel the control
        // leaves unpainted.
        QImage image((width + 1) * ratio, (height + 1) * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        MenuMessages::DrawItemStruct record;
        record.itemId = control->item(index).identifier;
        record.itemState = state;
        record.target = &painter;
        // The item is drawn at the origin, at the given width and the height it measures to.
        record.rect = QRect(0, 0, width, height);
        control->DesenhaItemMenu(record, index);
        painter.end();
        return image;
    }

    QWidget window;
    QMenuBar* bar = nullptr;
    QMenu* file = nullptr;
    QMenu* sub = nullptr;
    DrawnWidthMeasurer measurer;
    int depth = 32;
    std::unique_ptr<ImageListHandle> icons;
    std::unique_ptr<PopMenu> control;

private:
    QPalette m_saved;
};

// Turns the pixel back into the BGR form used by the colour constants.
quint32 at(const QImage& image, int x, int y)
{
    return fromQRgb(image.pixel(x, y));
}

} // namespace

// Only the lowercase command line "debugar" switches owner drawing off; "Debugar" and "systray" do
// not. An instance mark other than "1", or MenuXP off, also switches it off.
TEST(PopMenuSwitch, OwnerDrawsOnlyWithoutDebugarSecondWindowOrMenuXPOff)
{
    struct Case {
        const char* commandLine;
        const char* instanceMark;
        bool menuXP;
        bool expected;
    };
    const std::vector<Case> cases{
        {"", "1", true, true},  {"debugar", "1", true, false}, {"Debugar", "1", true, true},
        {"", "2", true, false}, {"", "1", false, false},       {"systray", "1", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.commandLine) + " / " + c.instanceMark + (c.menuXP ? " / MenuXP" : ""));
        EXPECT_EQ(PopMenu::ownerDrawingWanted(QString::fromLatin1(c.commandLine),
                                              QString::fromLatin1(c.instanceMark), c.menuXP),
                  c.expected);
    }
}

// When switched off, SubClassMenu records nothing and the menu keeps the application's style, so
// the style is replaced only when capturing.
TEST_F(PopMenuTest, SwitchedOffItCapturesNothingAndLeavesQtsStyle)
{
    control->start(false);
    control->SubClassMenu(&window);
    EXPECT_EQ(control->count(), 0);
    EXPECT_EQ(file->style(), QApplication::style());
}

// Records are numbered from 1 and listed depth first. Record 4, "&Português", stores its access
// key as "P", and a separator's caption is "-". Keys: a name must match exactly and with the same
// case; a numeric string or an integer is taken as an index; 0 and count + 1 are out of range and
// give -1.
TEST_F(PopMenuTest, CapturesDepthFirstByNameAndKeysReachTheirItems)
{
    capture();
    // The bar's menu, its items, the submenu's own item right after the item that opens it.
    const QStringList expected{"mnuFile",       "mnuOpen",       "mnuWide",   "mnuLong", "mnux1",
                               "mnuNumeral(0)", "mnuNumeral(1)", "mnuSalvar", "mnuMore", "mnuInner"};
    QStringList names;
    for (int i = 1; i <= control->count(); ++i)
        names << control->item(i).name;
    EXPECT_EQ(names, expected);
    EXPECT_EQ(control->item(2).shortcutText,
              QKeySequence(QStringLiteral("Ctrl+O")).toString(QKeySequence::NativeText));
    EXPECT_EQ(control->item(4).accelerator, QStringLiteral("P"));
    EXPECT_EQ(control->item(5).caption, QStringLiteral("-"));

    struct KeyCase {
        QVariant key;
        int index;
    };
    const std::vector<KeyCase> keys{
        {QStringLiteral("mnuNumeral(0)"), 6},
        {QStringLiteral("mnuNumeral"), -1},
        {QStringLiteral("mnunumeral(0)"), -1},
        {QStringLiteral("2"), 2},
        {0, -1},
        {control->count() + 1, -1},
        {3, 3},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key.toString().toStdString());
        EXPECT_EQ(control->MenuIndex(k.key), k.index);
    }

    control->setItemIcon(QStringLiteral("mnuLong"), 7);
    control->setItemRadio(QStringLiteral("mnuNumeral(1)"), false); // the value is not looked at
    control->setMenuDefault(QStringLiteral("mnuOpen"), true);
    control->setItemIcon(QStringLiteral("mnuNowhere"), 9); // changes nothing
    EXPECT_EQ(control->ItemIcon(QStringLiteral("mnuLong")), 7);
    EXPECT_EQ(control->ItemIcon(QStringLiteral("mnuWide")), -1);
    // An unknown name reads as 0, while a recorded item without an icon reads as -1.
    EXPECT_EQ(control->ItemIcon(QStringLiteral("mnuNowhere")), 0);
    EXPECT_TRUE(control->ItemRadio(QStringLiteral("mnuNumeral(1)")));
    EXPECT_FALSE(control->ItemRadio(QStringLiteral("mnuNumeral(0)")));
    EXPECT_TRUE(control->MenuDefault(QStringLiteral("mnuOpen")));
    EXPECT_FALSE(control->MenuDefault(QStringLiteral("mnuWide")));
    // Confirms that the icon 9 given to the unknown name reached no record.
    for (int i = 1; i <= control->count(); ++i)
        EXPECT_NE(control->item(i).icon, 9) << i;
}

// Items added at run time (the alarms) take no name from their neighbours, and capturing again
// records nothing twice and reports each pick once.
TEST_F(PopMenuTest, CapturingAgainRecordsNothingTwiceAndNamesStayWithTheirItems)
{
    // The alarm action is inserted before mnuOpen after the first capture. Two more captures add
    // only its record, and each record keeps its own caption instead of taking its neighbour's.
    capture();
    const int before = control->count();
    auto* added = new QAction(QStringLiteral("&Alarm"), file);
    added->setObjectName(QStringLiteral("mnuAlarme(1)"));
    file->insertAction(action(QStringLiteral("mnuOpen")), added);
    control->SubClassMenu(&window);
    control->SubClassMenu(&window);
    EXPECT_EQ(control->count(), before + 1);
    EXPECT_EQ(control->item(control->MenuIndex(QStringLiteral("mnuOpen"))).caption, QStringLiteral("&Open"));
    EXPECT_EQ(control->item(control->MenuIndex(QStringLiteral("mnuAlarme(1)"))).caption,
              QStringLiteral("&Alarm"));

    // Triggering the action emits Click exactly once, with the item's 1-based record index.
    QSignalSpy clicks(control.get(), &PopMenu::Click);
    action(QStringLiteral("mnuSalvar"))->trigger();
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), control->MenuIndex(QStringLiteral("mnuSalvar")));
}

// Across two hovers and one aboutToShow, only one highlight, one exit and one popup are reported.
// The highlight carries mnuWide's index and the popup carries mnuMore's.
TEST_F(PopMenuTest, MenuMessagesRaiseTheEventsAndFindAccessKeys)
{
    capture();
    QSignalSpy highlights(control.get(), &PopMenu::ItemHighlight);
    QSignalSpy exits(control.get(), &PopMenu::MenuExit);
    QSignalSpy popups(control.get(), &PopMenu::InitPopupMenu);
    emit file->hovered(action(QStringLiteral("mnuWide")));
    emit file->hovered(sub->menuAction());
    emit sub->aboutToShow();
    ASSERT_EQ(highlights.count(), 1);
    EXPECT_EQ(highlights.at(0).at(0).toInt(), control->MenuIndex(QStringLiteral("mnuWide")));
    EXPECT_EQ(exits.count(), 1);
    ASSERT_EQ(popups.count(), 1);
    EXPECT_EQ(popups.at(0).at(0).toInt(), control->MenuIndex(QStringLiteral("mnuMore")));

    struct CharCase {
        char16_t letter;
        qintptr answer;
    };
    // mnuLong's position among mnuFile's actions counts from 0, with the separator included.
    const qsizetype portuguese = file->actions().indexOf(action(QStringLiteral("mnuLong")));
    // Both cases of the access key P give the same answer built from that position, and a letter
    // no item uses gives 0.
    const std::vector<CharCase> cases{{u'p', 0x20000 + portuguese}, {u'P', 0x20000 + portuguese}, {u'z', 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(QChar(c.letter)).toStdString());
        // The menu's pointer goes with the character as the message's last argument.
        EXPECT_EQ(WindowMessageEvent::send(&window, MenuMessages::WM_MENUCHAR(), c.letter, qintptr(file)),
                  c.answer);
    }
}

// A menu item's width is 32, plus the widest caption as drawn (60), plus 1, the 8 gap and the
// widest shortcut, plus 16. Office items are 24 high and classic items 22; a separator is 32 wide
// and 3 high in the office look, 8 in the classic. mnuInner, alone in its menu with no shortcut,
// is 32 + 30 + 16, "&Inner" being 6 × 5.
TEST_F(PopMenuTest, EverySubmenuItemAsksForTheWidthOfTheWidestDrawnLine)
{
    struct Case {
        const char* name;
        bool office;
        int width;
        int height;
    };
    // Widest caption: "WWWWW" as drawn, 60, not "&Português", the longest by count (50); widest
    // shortcut: "Ctrl+Shift+S".
    const int shortcut =
        measurer
            .measure(QKeySequence(QStringLiteral("Ctrl+Shift+S")).toString(QKeySequence::NativeText), QFont(),
                     0)
            .width();
    const int item = 32 + 60 + 1 + 8 + shortcut + 16; // 8: the gap before the shortcuts
    const std::vector<Case> cases{
        {"mnuOpen", true, item, 24},          {"mnuWide", true, item, 24},  {"mnux1", true, 32, 3},
        {"mnuOpen", false, item, 22},         {"mnuWide", false, item, 22}, {"mnux1", false, 32, 8},
        {"mnuInner", true, 32 + 30 + 16, 24},
    };
    capture();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.office ? " office" : " classic"));
        // Only the look changes between cases, without another capture, and measure reads the
        // current look.
        control->setOfficeXpStyle(c.office);
        const auto [width, height] = measure(QString::fromLatin1(c.name));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
    // Where the shortcut column starts: after the fixed part, the widest caption, 1 and the gap,
    // plus 4.
    EXPECT_EQ(control->item(control->MenuIndex(QStringLiteral("mnuOpen"))).width, 32 + 60 + 1 + 8 + 4);

    // A bold default item is measured in bold.
    control->setMenuDefault(QStringLiteral("mnuInner"), true);
    // In bold each of the 6 characters is 6 wide, so the caption becomes 36.
    EXPECT_EQ(measure(QStringLiteral("mnuInner")).first, 32 + 36 + 16);
}

// The menu's size hint is the measured item width, plus kRoom, plus the panel width and horizontal
// margin on both sides. So the style adds no shortcut column of its own.
TEST_F(PopMenuTest, QtAddsNoSecondShortcutColumn)
{
    capture();
    // The measurer ignores the font except for bold, so widths stay as in the other tests.
    control->setFont(QApplication::font());
    const int item = measure(QStringLiteral("mnuOpen")).first;
    const QStyle* style = file->style();
    const int frame = 2 * (style->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, file) +
                           style->pixelMetric(QStyle::PM_MenuHMargin, nullptr, file));
    EXPECT_EQ(file->sizeHint().width(), item + kRoom + frame);
    // Narrower than the shortcut column, a separator still takes its own height.
    file->ensurePolished();
    (void)file->sizeHint();
    EXPECT_EQ(file->actionGeometry(action(QStringLiteral("mnux1"))).height(), 3);
}

// MisturaCor takes a weight out of 255 for the first colour: 255 gives the first colour, 0 the
// second, and 128 of white over black gives 0x808080. ClareiaCor turns white into 0xCCCCCC, keeps
// black and turns 0x808080 into 0x9A9A9A.
TEST(PopMenuColours, MixAndTintAsTheMenusUseThem)
{
    struct Case {
        const char* what;
        quint32 actual;
        quint32 expected;
    };
    // A control with no window and an empty bar getter is enough for ClareiaCor, a member
    // function; MisturaCor is static.
    PopMenu control(nullptr, {});
    const std::vector<Case> cases{
        {"white over black, 255", PopMenu::MisturaCor(0xFFFFFF, 0x000000, 255), 0xFFFFFF},
        {"white over black, 0", PopMenu::MisturaCor(0xFFFFFF, 0x000000, 0), 0x000000},
        {"white over black, 128", PopMenu::MisturaCor(0xFFFFFF, 0x000000, 128), 0x808080},
        {"highlight 80 over white", PopMenu::MisturaCor(0x6A240A, 0xFFFFFF, 80), 0xD0BAB2},
        {"white darkened", control.ClareiaCor(0xFFFFFF), 0xCCCCCC},
        {"black stays black", control.ClareiaCor(0x000000), 0x000000},
        {"grey lightened", control.ClareiaCor(0x808080), 0x9A9A9A},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hex(c.actual), hex(c.expected));
    }
}

TEST_F(PopMenuTest, DrawsTheIconColumnSelectionMarksAndSeparatorInBothLooks)
{
    capture();
    // Gives mnuWide the red icon, makes mnuNumeral(1) a radio item and checks both numeral items.
    control->setItemIcon(QStringLiteral("mnuWide"), 0);
    control->setItemRadio(QStringLiteral("mnuNumeral(1)"), true);
    action(QStringLiteral("mnuNumeral(0)"))->setChecked(true);
    action(QStringLiteral("mnuNumeral(1)"))->setChecked(true);
    // The icon column is half the own background and half the button face. The selection is the
    // highlight at 80 of 255 over the background, and a mark box is the highlight at 40 over the
    // column.
    const quint32 column = PopMenu::MisturaCor(kBackground, kButtonFace, 128);
    const quint32 selection = PopMenu::MisturaCor(kHighlight, kBackground, 80);
    const quint32 box = PopMenu::MisturaCor(kHighlight, column, 40);
    // Classic items are 22 high, their mark box (1, 1)-(20, 21). Office items are 24 high: the column runs 26
    // wide, the mark box spans (1, 1)-(22, 23), its centre at (11, 12); the icon sits at (4, 5)-(19, 20).
    struct Probe {
        int x;
        int y;
        quint32 colour;
        const char* what;
    };
    struct Case {
        const char* name;
        const char* item;
        bool office;
        bool highlighted;
        int depth;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases{
        {"office, plain item",
         "mnuOpen",
         true,
         false,
         32,
         {{24, 12, column, "icon column"},
          {140, 12, kBackground, "background"},
          {2, 2, kHighlight, "frame of the empty mark box"},
          {11, 12, box, "inside of the mark box"}}},
        {"office, selected item",
         "mnuOpen",
         true,
         true,
         32,
         {{140, 12, selection, "selection"},
          {147, 12, kHighlight, "selection frame"},
          {1, 12, kHighlight, "selection frame, left"},
          {148, 12, kBackground, "outside the selection"}}},
        {"office, icon",
         "mnuWide",
         true,
         false,
         32,
         {{4, 5, kRed, "icon"}, {19, 20, kRed, "icon"}, {20, 21, column, "beside the icon"}}},
        {"office, selected icon raised over its shadow",
         "mnuWide",
         true,
         true,
         32,
         {{3, 4, kRed, "icon, one up and left"},
          {19, 20, kShadow, "shadow, one down and right"},
          {18, 19, kRed, "icon"}}},
        {"office, check mark",
         "mnuNumeral(0)",
         true,
         false,
         32,
         {{14, 10, 0x000000, "check mark"}, {13, 14, box, "no dot"}}},
        {"office, radio mark",
         "mnuNumeral(1)",
         true,
         false,
         32,
         {{11, 12, 0x000000, "dot"}, {13, 14, 0x000000, "dot"}, {14, 10, box, "no check mark"}}},
        {"office, separator",
         "mnux1",
         true,
         false,
         32,
         {{40, 1, kShadow, "line"}, {40, 0, kBackground, "above the line"}, {10, 1, column, "column"}}},
        {"office, 256 colours: dotted column",
         "mnuOpen",
         true,
         false,
         8,
         {{24, 12, kLight, "even pixel"}, {25, 12, kBackground, "odd pixel"}}},
        {"classic, selected item",
         "mnuOpen",
         false,
         true,
         32,
         {{140, 12, kHighlight, "selection bar"}, {0, 12, kHighlight, "bar from the left edge"}}},
        {"classic, plain item",
         "mnuOpen",
         false,
         false,
         32,
         {{140, 12, kBackground, "background"},
          {1, 1, kShadow, "sunken box, top left"},
          {20, 12, kLight, "sunken box, right"},
          {12, 21, kLight, "sunken box, bottom"},
          {11, 12, 0xCCCCCC, "box lightened from the background"}}},
        {"classic, separator",
         "mnux1",
         false,
         false,
         32,
         {{20, 3, kShadow, "etched top"}, {20, 4, kLight, "etched bottom"}, {5, 3, kBackground, "margin"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        control->setOfficeXpStyle(c.office);
        depth = c.depth;
        // Called after every change of depth so the next drawing uses it; the 8-bit case draws the
        // dotted column.
        control->MuitasCores(true);
        const QImage image = draw(QString::fromLatin1(c.item), c.highlighted);
        for (const auto& p : c.probes) {
            SCOPED_TRACE(
                QStringLiteral("%1 at (%2, %3)").arg(QLatin1String(p.what)).arg(p.x).arg(p.y).toStdString());
            // Comparing hex strings makes a failure print both colours as &HBBGGRR.
            EXPECT_EQ(hex(at(image, p.x, p.y)), hex(p.colour));
        }
    }
}

// Disabled items, icons in every state and checked items with icons: greys, pressed-in texts and
// icons, and which pieces a selection leaves out.
TEST_F(PopMenuTest, DrawsDisabledItemsAndIconsInEveryStateInBothLooks)
{
    capture();
    control->setFont(QApplication::font());
    constexpr quint32 kFore = 0x0000A0;
    // A distinct inactive fore colour, so disabled captions and marks can be told by their colour.
    control->setInActiveMenuForeColor(kFore);
    control->setItemIcon(QStringLiteral("mnuWide"), 0);
    control->setItemIcon(QStringLiteral("mnuNumeral(1)"), 0);
    action(QStringLiteral("mnuNumeral(0)"))->setChecked(true);
    action(QStringLiteral("mnuNumeral(1)"))->setChecked(true);
    const quint32 column = PopMenu::MisturaCor(kBackground, kButtonFace, 128);
    const quint32 selection = PopMenu::MisturaCor(kHighlight, kBackground, 80);
    const quint32 box = PopMenu::MisturaCor(kHighlight, column, 40);
    // What a disabled caption shows on the control's own background.
    const quint32 faded = PopMenu::MisturaCor(kFore, kBackground, 128); // on the control's own background
    // Office items are 24 high, their mark box (1, 1)-(22, 23) and icon (4, 5)-(19, 20); classic
    // items 22 high, their box (1, 1)-(20, 21) and icon (3, 4)-(18, 19). Captions start at 32 or 24.
    struct Probe {
        int x;
        int y;
        quint32 colour;
        const char* what;
    };
    struct Case {
        const char* name;
        const char* item;
        bool office;
        bool ownBackground; // else the desktop's menu colour, kMenu in the classic look
        bool disabled;
        bool highlighted;
        std::vector<Probe> probes;
        // Colours the caption is written in, and colours it must not show: the texts are smoothed, so
        // only the access key's underline is sure to show a colour unmixed.
        std::vector<quint32> captionInk;
        std::vector<quint32> captionNoInk;
    };
    const std::vector<Case> cases{
        {"office, disabled item on its own background, selection left out",
         "mnuOpen",
         true,
         true,
         true,
         true,
         {{140, 12, kBackground, "no selection"}, {11, 12, column, "the box unfilled, as when selected"}},
         {faded},
         {kLight, kShadow}},
        {"classic, disabled item on the desktop's colours: pressed in",
         "mnuOpen",
         false,
         false,
         true,
         false,
         {{140, 12, kMenu, "background"}},
         {kShadow, kLight},
         {}},
        {"classic, disabled item on its own background: flat",
         "mnuOpen",
         false,
         true,
         true,
         false,
         {},
         {faded},
         {kLight}},
        {"office, disabled icon: pressed in, one colour",
         "mnuWide",
         true,
         true,
         true,
         false,
         {{4, 5, kShadow, "icon in shadow"},
          {19, 20, kShadow, "icon in shadow, over its highlight"},
          {20, 21, kLight, "highlight one down and right"},
          {21, 21, column, "past it"}},
         {faded},
         {}},
        {"office, disabled icon when selected: no raising",
         "mnuWide",
         true,
         true,
         true,
         true,
         {{4, 5, kShadow, "icon in place"},
          {3, 4, column, "nothing up and left"},
          {140, 12, kBackground, "no selection"}},
         {},
         {}},
        {"classic, selected icon raised in its box, the selection beside it",
         "mnuWide",
         false,
         true,
         false,
         true,
         {{1, 1, kLight, "raised box, top left"},
          {20, 12, kShadow, "raised box, right"},
          {12, 21, kShadow, "raised box, bottom"},
          {3, 4, kRed, "icon"},
          {0, 12, kBackground, "selection starts past the box"},
          {22, 12, kHighlight, "selection"}},
         {},
         {}},
        {"office, checked icon in its framed box",
         "mnuNumeral(1)",
         true,
         true,
         false,
         false,
         {{2, 2, kHighlight, "box frame"}, {3, 3, box, "inside the box"}, {4, 5, kRed, "icon"}},
         {},
         {}},
        {"office, checked icon selected: framed, not raised",
         "mnuNumeral(1)",
         true,
         true,
         false,
         true,
         {{2, 2, kHighlight, "box frame"}, {4, 5, kRed, "icon in place"}, {140, 12, selection, "selection"}},
         {},
         {}},
        {"office, checked icon disabled",
         "mnuNumeral(1)",
         true,
         true,
         true,
         false,
         {{2, 2, kHighlight, "box frame"}, {4, 5, kShadow, "icon in shadow"}, {20, 21, kLight, "highlight"}},
         {},
         {}},
        {"office, disabled check mark",
         "mnuNumeral(0)",
         true,
         true,
         true,
         false,
         {{14, 10, faded, "check mark"}, {5, 5, box, "inside the box"}},
         {},
         {}},
        {"classic, disabled check mark on the desktop's colours",
         "mnuNumeral(0)",
         false,
         false,
         true,
         false,
         {{13, 9, kShadow, "check mark"}, {1, 1, kShadow, "sunken box"}},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        control->setOfficeXpStyle(c.office);
        // kNoColor makes the item use the desktop's menu colour, kMenu in the classic look.
        control->setMenuBackgroundColor(c.ownBackground ? kBackground : kNoColor);
        QAction* item = action(QString::fromLatin1(c.item));
        // The item is disabled only for this drawing, so later cases start from an enabled action.
        item->setEnabled(!c.disabled);
        const QImage image = draw(QString::fromLatin1(c.item), c.highlighted);
        item->setEnabled(true);
        for (const auto& p : c.probes) {
            SCOPED_TRACE(
                QStringLiteral("%1 at (%2, %3)").arg(QLatin1String(p.what)).arg(p.x).arg(p.y).toStdString());
            EXPECT_EQ(hex(at(image, p.x, p.y)), hex(p.colour));
        }
        // Counts pixels of exactly the wanted colour in the caption area, columns 23 to 99,
        // leaving out the top and bottom rows.
        auto inks = [&](quint32 wanted) {
            int count = 0;
            for (int y = 1; y < image.height() - 1; ++y)
                for (int x = 23; x < 100; ++x)
                    count += at(image, x, y) == wanted ? 1 : 0;
            return count;
        };
        for (quint32 ink : c.captionInk)
            EXPECT_GT(inks(ink), 0) << "the caption in " << hex(ink);
        for (quint32 ink : c.captionNoInk)
            EXPECT_EQ(inks(ink), 0) << "the caption in " << hex(ink);
    }
}

// Dark pixels, grey below 96, are counted in columns 40 to 99, where the caption lies. A bold
// default item must show more of them than the plain drawing.
TEST_F(PopMenuTest, DefaultItemIsDrawnBold)
{
    capture();
    control->setFont(QApplication::font());
    auto inked = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 40; x < 100; ++x)
                count += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
        return count;
    };
    const int plain = inked(draw(QStringLiteral("mnuWide")));
    control->setMenuDefault(QStringLiteral("mnuWide"), true);
    const int bold = inked(draw(QStringLiteral("mnuWide")));
    EXPECT_GT(plain, 0);
    EXPECT_GT(bold, plain);
}

// On a screen scaled to twice its size an item is drawn at the screen's pixels: every frame, tint,
// dotted pattern, icon and pressed-in icon covers the two by two pixels of its point, in the
// places it has on a plain screen, while the caption's letters have edges finer than a point.
TEST_F(PopMenuTest, OnAScreenScaledUpItemsAreDrawnAtTheScreensPixels)
{
    capture();
    control->setFont(QApplication::font());
    control->setItemIcon(QStringLiteral("mnuWide"), 0);
    control->setItemIcon(QStringLiteral("mnuLong"), 0);
    action(QStringLiteral("mnuLong"))->setEnabled(false);
    // Each pixel of this small picture has its own colour, so a pattern drawn at the wrong scale
    // shows.
    QImage stripes(3, 2, QImage::Format_RGB32);
    for (int x = 0; x < 3; ++x) {
        stripes.setPixel(x, 0, toQRgb(0x112233 * (x + 1)));
        stripes.setPixel(x, 1, toQRgb(0x445566 + x));
    }
    struct Case {
        const char* name;
        const char* item;
        bool office;
        bool highlighted;
        int depth;
        bool picture;
        bool caption; // whether the item writes a caption
    };
    const std::vector<Case> cases{
        {"office, plain item with its empty mark box", "mnuOpen", true, false, 32, false, true},
        {"office, selected item", "mnuOpen", true, true, 32, false, true},
        {"office, selected icon raised over its shadow", "mnuWide", true, true, 32, false, true},
        {"office, disabled icon pressed in", "mnuLong", true, false, 32, false, true},
        {"office, 256 colours: dotted column and selection", "mnuOpen", true, true, 8, false, true},
        {"office, separator", "mnux1", true, false, 32, false, false},
        {"classic, selected icon in its raised box", "mnuWide", false, true, 32, false, true},
        {"classic, 256 colours: dotted mark box", "mnuOpen", false, false, 8, false, true},
        {"classic, separator on a background picture", "mnux1", false, false, 32, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        control->setOfficeXpStyle(c.office);
        control->setBackgroundPicture(c.picture ? stripes : QImage());
        depth = c.depth;
        control->MuitasCores(true);
        const QString item = QString::fromLatin1(c.item);
        const QImage plain = draw(item, c.highlighted);
        // The same item at two device pixels per point. Both images are one point wider and taller
        // than the item, so the scaled one is exactly twice the plain size.
        const QImage scaled = draw(item, c.highlighted, 150, 2);
        ASSERT_EQ(scaled.size(), plain.size() * 2);
        const int height = measure(item).second;
        // Captions start past the mark box; the last eight points hold no text either.
        const int captionLeft = height + 2;
        // Outside the caption, each 2 by 2 square must be one colour equal to the plain pixel.
        // Inside it, at least one uneven square shows that the letters were drawn at the screen's
        // pixels rather than scaled up.
        const auto outsideCaption = [&](int x) { return !c.caption || x < captionLeft || x >= 150 - 8; };
        int mismatches = 0;
        int sharpSquares = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const QRgb square[] = {scaled.pixel(2 * x, 2 * y), scaled.pixel(2 * x + 1, 2 * y),
                                       scaled.pixel(2 * x, 2 * y + 1), scaled.pixel(2 * x + 1, 2 * y + 1)};
                const bool even =
                    std::all_of(std::begin(square), std::end(square), [&](QRgb p) { return p == square[0]; });
                if (outsideCaption(x)) {
                    if (!even || square[0] != plain.pixel(x, y)) {
                        // Every mismatch is counted but only the first five are reported, so one
                        // wrong drawing does not flood the output.
                        if (++mismatches <= 5)
                            ADD_FAILURE() << "point (" << x << ", " << y << ") is "
                                          << hex(fromQRgb(plain.pixel(x, y))) << " on a plain screen";
                    }
                } else if (!even) {
                    ++sharpSquares;
                }
            }
        EXPECT_EQ(mismatches, 0);
        if (c.caption)
            EXPECT_GT(sharpSquares, 0) << "the caption is a picture of one pixel per point scaled up";
    }
}

// The picture is one pixel wide and two high. Drawing the item with its top at 0 or at 1 must
// still give row 2 the first colour and row 3 the second, so the pattern follows the menu's rows
// rather than the item's top.
TEST_F(PopMenuTest, BackgroundPictureRunsOnAcrossItems)
{
    capture();
    control->setOfficeXpStyle(false);
    QImage stripes(1, 2, QImage::Format_RGB32);
    stripes.setPixel(0, 0, toQRgb(0x112233));
    stripes.setPixel(0, 1, toQRgb(0x445566));
    control->setBackgroundPicture(stripes);
    const int index = control->MenuIndex(QStringLiteral("mnuOpen"));
    for (int top : {0, 1}) {
        SCOPED_TRACE(top);
        // The image is not filled; only the two probed pixels inside the item matter.
        QImage image(150, 40, QImage::Format_RGB32);
        QPainter painter(&image);
        MenuMessages::DrawItemStruct record;
        record.itemId = control->item(index).identifier;
        record.target = &painter;
        record.rect = QRect(0, top, 150, 22);
        control->DesenhaItemMenu(record, index);
        painter.end();
        // Row y of the menu shows picture row y mod 2, wherever the item begins.
        EXPECT_EQ(hex(at(image, 140, 2)), hex(0x112233));
        EXPECT_EQ(hex(at(image, 140, 3)), hex(0x445566));
    }
}

// Beside every item the menu keeps the room the desktop's menus keep beside owner-drawn items,
// and an item that opens a submenu has its arrow there, clear of the widest caption.
TEST_F(PopMenuTest, EveryItemHasRoomForTheSubmenuArrow)
{
    capture();
    file->ensurePolished();
    // Sized to its hint so render draws every item and the geometries are settled.
    file->resize(file->sizeHint());
    struct Case {
        const char* name;
        QAction* action;
    };
    const std::vector<Case> cases{{"mnuOpen", action(QStringLiteral("mnuOpen"))},
                                  {"mnuWide", action(QStringLiteral("mnuWide"))},
                                  {"mnux1", action(QStringLiteral("mnux1"))},
                                  {"mnuMore", sub->menuAction()}};
    const int item = measure(QStringLiteral("mnuOpen")).first;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every kind of item, plain, separator and submenu, is the measured item width plus kRoom
        // wide.
        EXPECT_EQ(file->actionGeometry(c.action).width(), item + kRoom);
    }

    QImage shot(file->size(), QImage::Format_RGB32);
    shot.fill(Qt::magenta);
    file->render(&shot);
    const QRect more = file->actionGeometry(sub->menuAction());
    auto inked = [&](int from, int to) {
        int count = 0;
        for (int y = more.top(); y <= more.bottom(); ++y)
            for (int x = from; x <= to; ++x)
                count += qGray(shot.pixel(x, y)) < 160 ? 1 : 0;
        return count;
    };
    // The submenu's arrow lies in the last kRoom columns, and the six columns just before them
    // hold no dark pixel.
    EXPECT_GT(inked(more.right() + 1 - kRoom, more.right()), 0) << "the arrow, in the room";
    EXPECT_EQ(inked(more.right() - kRoom - 6, more.right() - kRoom), 0) << "nothing just before it";
}

TEST_F(PopMenuTest, MenuBarTitlesMeasureAsTheirCaptionsAndLieEdgeToEdge)
{
    auto* help = new QMenu(&window);
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->setTitle(QStringLiteral("&Help"));
    bar->addMenu(help);
    auto* blank = new QMenu(&window);
    blank->setObjectName(QStringLiteral("mnuBlank"));
    blank->setTitle(QStringLiteral(" "));
    bar->addMenu(blank);
    capture();
    struct Case {
        const char* name;
        bool office;
        int icon;
        int width;
    };
    // "&File" and "&Help" are 25 wide here; the bar is as high as the font's line and 6.
    const std::vector<Case> cases{
        {"mnuFile", true, -1, 25 + 2},      {"mnuFile", false, -1, 25 + 2}, {"mnuFile", true, 0, 18 + 25 + 2},
        {"mnuHelp", false, 0, 18 + 25 + 2}, {"mnuBlank", true, -1, 4},      {"mnuBlank", false, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.office ? " office" : " classic") +
                     (c.icon >= 0 ? " icon" : ""));
        control->setOfficeXpStyle(c.office);
        control->setItemIcon(QString::fromLatin1(c.name), c.icon);
        const auto [width, height] = measure(QString::fromLatin1(c.name));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, 19);
    }

    // A bar that shows the titles (as the window's wrapping lines do) lays them out as measured,
    // with the room beside each.
    control->setItemIcon(QStringLiteral("mnuFile"), -1);
    control->setItemIcon(QStringLiteral("mnuHelp"), -1);
    // A second, non-native bar shares the two menus' actions and gets the control's bar style.
    // Titles lie edge to edge, each 27 + kRoom wide.
    QMenuBar line;
    line.setNativeMenuBar(false);
    line.resize(400, 40);
    line.addAction(file->menuAction());
    line.addAction(help->menuAction());
    line.setStyle(control->menuBarStyle());
    line.ensurePolished();
    EXPECT_EQ(line.actionGeometry(file->menuAction()), QRect(0, 0, 27 + kRoom, 19));
    EXPECT_EQ(line.actionGeometry(help->menuAction()), QRect(27 + kRoom, 0, 27 + kRoom, 19));

    // A title given a new caption is measured again on every bar that shows it.
    PopMenu::ItemChange recaption;
    recaption.caption = QStringLiteral("&Arquivo");
    control->ReplaceItem(QStringLiteral("mnuFile"), recaption);
    // "&Arquivo" is 8 × 5 = 40, so the title grows to 40 + 2 + kRoom, and mnuHelp moves right by
    // the same amount.
    EXPECT_EQ(line.actionGeometry(file->menuAction()).width(), 40 + 2 + kRoom);
    EXPECT_EQ(line.actionGeometry(help->menuAction()).left(), 40 + 2 + kRoom);
}

TEST_F(PopMenuTest, DrawsMenuBarTitlesHotAndPressedInBothLooks)
{
    capture();
    control->setFont(QApplication::font());
    const quint32 selection = PopMenu::MisturaCor(kHighlight, kBackground, 80);
    // The pressed title's shadow on its right side fades by halving the weight of black over the
    // button face: 128, 64, 32.
    auto fade = [](int weight) { return PopMenu::MisturaCor(0x000000, kButtonFace, weight); };
    // The title is 60 wide and 19 high; its frame rectangle runs from (2, 1) to (59, 18).
    struct Probe {
        int x;
        int y;
        quint32 colour;
        const char* what;
    };
    struct Case {
        const char* name;
        bool office;
        int state;
        int depth;
        std::vector<Probe> probes;
    };
    const int hot = MenuMessages::kOdsHotlight;
    const int pressed = MenuMessages::kOdsSelected;
    const std::vector<Case> cases{
        {"office, plain",
         true,
         0,
         32,
         {{1, 10, kButtonFace, "left"}, {4, 3, kButtonFace, "inside"}, {59, 10, kButtonFace, "right"}}},
        {"office, hot",
         true,
         hot,
         32,
         {{2, 1, kHighlight, "frame, top left"},
          {59, 10, kHighlight, "frame, right"},
          {20, 18, kHighlight, "frame, bottom"},
          {4, 3, selection, "tinted inside"},
          {1, 10, kButtonFace, "outside"},
          {60, 10, kButtonFace, "past the frame"}}},
        {"office, pressed",
         true,
         pressed,
         32,
         {{0, 10, kShadow, "left line"},
          {20, 1, kShadow, "top line"},
          {57, 10, kShadow, "right line"},
          {20, 18, kButtonFace, "open at the bottom"},
          {4, 3, kButtonFace, "inside"},
          {58, 10, fade(128), "shadow"},
          {58, 4, kButtonFace, "shadow starts lower"},
          {59, 10, fade(64), "shadow, fading"},
          {59, 5, kButtonFace, "lower still"},
          {60, 10, fade(32), "shadow, faintest"},
          {60, 6, kButtonFace, "lowest"}}},
        {"office, pressed, 256 colours",
         true,
         pressed,
         8,
         {{20, 1, kShadow, "sunken, top"},
          {2, 10, kShadow, "sunken, left"},
          {59, 10, kLight, "sunken, right"}}},
        {"classic, hot",
         false,
         hot,
         32,
         {{20, 1, kLight, "raised, top"},
          {2, 10, kLight, "raised, left"},
          {20, 18, kShadow, "raised, bottom"},
          {59, 10, kShadow, "raised, right"},
          {4, 3, kButtonFace, "inside"}}},
        {"classic, pressed",
         false,
         pressed,
         32,
         {{20, 1, kShadow, "sunken, top"},
          {2, 10, kShadow, "sunken, left"},
          {20, 18, kLight, "sunken, bottom"},
          {59, 10, kLight, "sunken, right"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        control->setOfficeXpStyle(c.office);
        depth = c.depth;
        control->MuitasCores(true);
        // The bar title is drawn 60 wide in the given state bits; its height comes from measure.
        const QImage image = drawInState(QStringLiteral("mnuFile"), c.state, 60);
        for (const auto& p : c.probes) {
            SCOPED_TRACE(
                QStringLiteral("%1 at (%2, %3)").arg(QLatin1String(p.what)).arg(p.x).arg(p.y).toStdString());
            EXPECT_EQ(hex(at(image, p.x, p.y)), hex(p.colour));
        }
        // Dark pixels inside the frame show that the caption is written in every state.
        int ink = 0;
        for (int y = 2; y < 18; ++y)
            for (int x = 7; x < 57; ++x)
                ink += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
        EXPECT_GT(ink, 0) << "the caption";
    }
}

TEST_F(PopMenuTest, ReplaceItemChangesTheRecordAndKeepsTheItemsPlace)
{
    capture();
    const QList<QAction*> before = file->actions();
    // The second-to-last item of its menu.
    const QString save = QStringLiteral("mnuSalvar");
    PopMenu::ItemChange change;
    // The tab splits the text into caption and shortcut text. With no "&", the access key stays
    // empty.
    change.caption = QStringLiteral("WWWWWWWW\tF2");
    change.helpText = QStringLiteral("Saves");
    change.itemData = 7;
    change.icon = 3;
    change.checked = true;
    change.enabled = false;
    control->ReplaceItem(save, change);
    const DadosItemMenu& record = control->item(control->MenuIndex(save));
    EXPECT_EQ(record.caption, QStringLiteral("WWWWWWWW"));
    EXPECT_EQ(record.shortcutText, QStringLiteral("F2"));
    EXPECT_EQ(record.accelerator, QString());
    EXPECT_EQ(record.helpText, QStringLiteral("Saves"));
    EXPECT_EQ(record.itemData, 7);
    EXPECT_EQ(record.icon, 3);
    EXPECT_TRUE(record.checked);
    EXPECT_FALSE(record.enabled);
    // ReplaceItem changes only the record; the QAction's checked and enabled states and the order
    // of the menu's actions stay as they were.
    EXPECT_FALSE(action(save)->isChecked()) << "the menu keeps the item's own state";
    EXPECT_TRUE(action(save)->isEnabled());
    EXPECT_EQ(file->actions(), before);

    // The last item stays last; nothing given changes nothing; an unknown key does nothing.
    control->ReplaceItem(control->MenuIndex(QStringLiteral("mnuMore")));
    PopMenu::ItemChange elsewhere;
    elsewhere.caption = QStringLiteral("x");
    // An unknown name changes no record and no action.
    control->ReplaceItem(QStringLiteral("mnuNowhere"), elsewhere);
    EXPECT_EQ(file->actions(), before);
    EXPECT_EQ(control->item(control->MenuIndex(QStringLiteral("mnuMore"))).caption, QStringLiteral("&More"));

    // The menu measures its items again: the new caption is the widest, and "Ctrl+O" now the
    // widest shortcut.
    const int shortcut =
        measurer
            .measure(QKeySequence(QStringLiteral("Ctrl+O")).toString(QKeySequence::NativeText), QFont(), 0)
            .width();
    file->ensurePolished();
    // The new caption is 8 × 12 = 96, and "Ctrl+O" is now the widest shortcut since F2 replaced
    // mnuSalvar's.
    EXPECT_EQ(file->actionGeometry(action(QStringLiteral("mnuOpen"))).width(),
              32 + 96 + 1 + 8 + shortcut + 16 + kRoom);
}

// The window changes its actions after the capture (an alarm rings, a language menu checks
// another item): the drawn menu follows without a second capture, and an open menu measures the
// new caption at once.
TEST_F(PopMenuTest, LaterChangesOfTheActionsReachTheirRecords)
{
    capture();
    // The menu is opened so the checks also cover an open menu laying itself out again; it is
    // hidden at the end.
    file->popup(QPoint(0, 0));
    ASSERT_TRUE(file->isVisible());
    struct Case {
        const char* name;
        std::function<void(QAction*)> change;
        const char* caption;
        bool checked;
        bool enabled;
    };
    // Each action change (text, checkable with checked, disabled, submenu title) reaches its
    // record without another capture and without adding a record.
    const std::vector<Case> cases{
        {"mnuOpen", [](QAction* a) { a->setText(QStringLiteral("WWWWWWWW")); }, "WWWWWWWW", false, true},
        {"mnuWide",
         [](QAction* a) {
             a->setCheckable(true);
             a->setChecked(true);
         },
         "WWWWW", true, true},
        {"mnuSalvar", [](QAction* a) { a->setEnabled(false); }, "&Save", false, false},
        {"mnuMore", [this](QAction*) { sub->setTitle(QStringLiteral("&Less")); }, "&Less", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const int before = control->count();
        QAction* target = action(name);
        // mnuMore is not found as a QAction by that name, so the submenu's own action is changed
        // instead.
        if (target == nullptr)
            target = sub->menuAction();
        c.change(target);
        EXPECT_EQ(control->count(), before) << "nothing recorded twice";
        const DadosItemMenu& record = control->item(control->MenuIndex(name));
        EXPECT_EQ(record.caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(record.checked, c.checked);
        EXPECT_EQ(record.enabled, c.enabled);
    }
    // The open menu is as wide as the new widest caption.
    EXPECT_EQ(file->actionGeometry(action(QStringLiteral("mnuWide"))).width(),
              file->actionGeometry(action(QStringLiteral("mnuOpen"))).width());
    // The open menu's items are as wide as the new widest measured line plus kRoom.
    const int widest = measure(QStringLiteral("mnuOpen")).first;
    EXPECT_EQ(file->actionGeometry(action(QStringLiteral("mnuOpen"))).width(), widest + kRoom);

    // A caption given through ReplaceItem stays until the action itself changes its text.
    PopMenu::ItemChange change;
    change.caption = QStringLiteral("Given");
    control->ReplaceItem(QStringLiteral("mnuSalvar"), change);
    // Changing only the enabled state leaves the caption given through ReplaceItem in place,
    // because the action's text does not change.
    action(QStringLiteral("mnuSalvar"))->setEnabled(true);
    EXPECT_EQ(control->item(control->MenuIndex(QStringLiteral("mnuSalvar"))).caption,
              QStringLiteral("Given"));
    file->hide();
}

// A shortcut or an icon the window gives an action later, with its caption unchanged, shows in
// the drawn menu as a new caption does: the shortcut column takes the new text (an open menu
// makes room for it), and the action's own icon is drawn where the image list gives none.
TEST_F(PopMenuTest, LaterShortcutsAndIconsAloneReachTheDrawnItems)
{
    capture();
    file->popup(QPoint(0, 0));
    ASSERT_TRUE(file->isVisible());
    struct Case {
        const char* name;
        const char* shortcut;
    };
    const std::vector<Case> cases{
        {"mnuWide", "Ctrl+W"},                // none before
        {"mnuOpen", "Ctrl+Shift+Alt+PgDown"}, // another, longer than any before
        {"mnuSalvar", ""},                    // taken away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QKeySequence keys(QString::fromLatin1(c.shortcut));
        action(QString::fromLatin1(c.name))->setShortcut(keys);
        // An empty key sequence gives an empty shortcut text, which takes the old shortcut away.
        EXPECT_EQ(control->item(control->MenuIndex(QString::fromLatin1(c.name))).shortcutText,
                  keys.toString(QKeySequence::NativeText));
    }
    EXPECT_EQ(file->actionGeometry(action(QStringLiteral("mnuOpen"))).width(),
              measure(QStringLiteral("mnuOpen")).first + kRoom)
        << "the open menu is as wide as its new widest line";
    file->hide();

    // The centre of the mark box, where the icon is drawn.
    const int h = measure(QStringLiteral("mnuLong")).second;
    const QPoint middle(h / 2, h / 2);
    // Precondition: the item shows no green before the action gets its icon.
    ASSERT_NE(draw(QStringLiteral("mnuLong")).pixelColor(middle), QColor(Qt::green));
    QPixmap green(16, 16);
    green.fill(Qt::green);
    action(QStringLiteral("mnuLong"))->setIcon(QIcon(green));
    EXPECT_EQ(draw(QStringLiteral("mnuLong")).pixelColor(middle), QColor(Qt::green));
    // When selected, the icon is drawn one pixel up and to the left.
    EXPECT_EQ(draw(QStringLiteral("mnuLong"), true).pixelColor(middle + QPoint(-1, -1)), QColor(Qt::green))
        << "lifted when selected, as the image list's icons are";
    // An icon from the image list stays the one drawn.
    control->setItemIcon(QStringLiteral("mnuLong"), 0);
    // Once the image list gives an icon, that icon is drawn instead of the action's own.
    EXPECT_EQ(at(draw(QStringLiteral("mnuLong")), middle.x(), middle.y()), kRed);
}

// Six properties are written in a fixed order. The background colour that was never set is stored
// as -1 and reads back as the office look's window colour. Writing the loaded control again gives
// the same value for every key.
TEST(PopMenuProperties, EveryPropertySurvivesAWriteAndARead)
{
    PopMenu original(nullptr, {});
    original.setOfficeXpStyle(true);
    original.setActiveMenuForeColor(0x123456);
    // A system colour reference survives the round trip as a reference and is not turned into its
    // current colour.
    original.setInActiveMenuForeColor(systemColor(7));
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    original.setBackgroundPicture(picture);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    original.setFont(font);

    PropertyBag bag;
    original.WriteProperties(bag);
    EXPECT_EQ(bag.names(), (QStringList{"OfficeXpStyle", "ActiveMenuForeColor", "InActiveMenuForeColor",
                                        "MenuBackgroundColor", "BackgroundPicture", "Font"}));
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("MenuBackgroundColor")).toInt(), -1)
        << "the system's colour is stored as -1";

    PopMenu loaded(nullptr, {});
    loaded.ReadProperties(bag);
    EXPECT_TRUE(loaded.OfficeXpStyle());
    EXPECT_EQ(hex(loaded.ActiveMenuForeColor()), hex(0x123456));
    EXPECT_EQ(loaded.InActiveMenuForeColor(), systemColor(7)) << "a system colour stays a reference";
    EXPECT_EQ(loaded.MenuBackgroundColor(), systemColor(5)) << "-1: the window colour in the office look";
    EXPECT_EQ(loaded.BackgroundPicture(), picture);
    ASSERT_TRUE(loaded.Font().has_value());
    EXPECT_EQ(*loaded.Font(), font);

    PropertyBag again;
    loaded.WriteProperties(again);
    for (const QString& key : bag.names()) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(again.ReadProperty(key), bag.ReadProperty(key));
    }
}

// Reading an empty bag resets every property to its default instead of keeping the values set
// before: the classic look, system colours, no picture and no font.
TEST(PopMenuProperties, MissingEntriesTakeTheirDefaults)
{
    PopMenu control(nullptr, {});
    control.setOfficeXpStyle(true);
    control.setMenuBackgroundColor(0x00FF00);
    control.setBackgroundPicture(QImage(2, 2, QImage::Format_RGB32));
    control.setFont(QFont(QStringLiteral("Tahoma")));
    control.ReadProperties(PropertyBag());
    EXPECT_FALSE(control.OfficeXpStyle());
    EXPECT_EQ(control.ActiveMenuForeColor(), systemColor(14)) << "highlighted text in the classic look";
    EXPECT_EQ(control.InActiveMenuForeColor(), systemColor(7));
    EXPECT_EQ(control.MenuBackgroundColor(), systemColor(4)) << "the menu colour in the classic look";
    EXPECT_TRUE(control.BackgroundPicture().isNull());
    EXPECT_FALSE(control.Font().has_value()) << "no font given, none kept";
}

// When the desktop's fonts or colours change, the menus measure every item again, the bars
// their titles, and the panels take the new colours.
TEST_F(PopMenuTest, SettingsChangeMeasuresAndColoursTheMenusAgain)
{
    // With no own background, the menu panel follows the desktop's window colour, which is changed
    // below.
    control->setMenuBackgroundColor(kNoColor); // the desktop's window colour
    capture();
    QMenuBar line;
    line.setNativeMenuBar(false);
    line.resize(400, 40);
    line.addAction(file->menuAction());
    line.setStyle(control->menuBarStyle());
    line.ensurePolished();
    file->ensurePolished();
    QAction* open = action(QStringLiteral("mnuOpen"));
    const int widthBefore = file->actionGeometry(open).width();
    EXPECT_EQ(file->actionGeometry(open).height(), 24);
    EXPECT_EQ(line.actionGeometry(file->menuAction()).height(), 19);

    // Wider characters, a taller line and a new Base colour stand in for a desktop settings
    // change. WM_WININICHANGE makes the control report WinIniChange once and measure everything
    // again.
    measurer.character = 6;
    measurer.line = 24;
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Active, QPalette::Base, colour(0xE0F0D0));
    QApplication::setPalette(palette);
    QSignalSpy changes(control.get(), &PopMenu::WinIniChange);
    WindowMessageEvent::send(&window, MenuMessages::WM_WININICHANGE());
    EXPECT_EQ(changes.count(), 1);

    // A line of 24 makes items of 30, 32 in the office look, and a bar of 30; the alphabet is now
    // 318 wide, so the room is 2 * ((318 / 26 + 1) / 2) = 12.
    EXPECT_EQ(control->itemHeight(), 30);
    EXPECT_EQ(file->actionGeometry(open).height(), 32);
    EXPECT_EQ(file->actionGeometry(open).width(), measure(QStringLiteral("mnuOpen")).first + 12);
    EXPECT_NE(file->actionGeometry(open).width(), widthBefore);
    // "&File" is 5 × 6 = 30, plus 2 plus the new room of 12; the bar is 30 high.
    EXPECT_EQ(line.actionGeometry(file->menuAction()), QRect(0, 0, 5 * 6 + 2 + 12, 30));

    file->resize(file->sizeHint());
    QImage shot(file->size(), QImage::Format_RGB32);
    shot.fill(Qt::magenta);
    file->render(&shot);
    // A panel pixel shows the new window colour, so the menu took the new palette.
    EXPECT_EQ(hex(at(shot, 5, 1)), hex(0xE0F0D0)) << "the panel in the new window colour";
}

// DesktopSettingsWatch turns palette, font and theme changes into one WinIniChange each. settle
// waits at most 20 × 50 ms for the expected count, then processes events so any extra change would
// be counted too.
TEST_F(PopMenuTest, DesktopChangesReachTheWindowOnceEach)
{
    capture();
    QSignalSpy changes(control.get(), &PopMenu::WinIniChange);
    DesktopSettingsWatch watch(&window);
    auto settle = [&](int expected) {
        for (int i = 0; i < 20 && changes.count() < expected; ++i)
            changes.wait(50);
        QCoreApplication::processEvents();
        EXPECT_EQ(changes.count(), expected);
    };

    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Active, QPalette::Base, colour(0x102030));
    QApplication::setPalette(palette);
    // Checked right after setPalette: the change is reported later, not at once.
    EXPECT_EQ(changes.count(), 0) << "not while the change is still going round";
    settle(1);

    const QFont saved = QApplication::font();
    QFont larger = saved;
    larger.setPointSizeF(saved.pointSizeF() + 3);
    QApplication::setFont(larger);
    settle(2);
    // Restoring the font is a change of its own and is reported again.
    QApplication::setFont(saved);
    settle(3);

    // The theme changes for each window at once: one message.
    QWidget other;
    // The same theme event sent to two windows is reported once.
    QEvent theme(QEvent::ThemeChange);
    QCoreApplication::sendEvent(&window, &theme);
    QCoreApplication::sendEvent(&other, &theme);
    settle(4);
}
