/*
 * Checks how XPButton saves itself to a PropertyBag with WriteProperties and restores itself with
 * ReadProperties. One test round-trips every property through two bags and compares key order and
 * values. Others cover defaults for absent keys, entries of the wrong type, the defaults of a new
 * button, and the propertyChanged notice each persisted setter raises. PaletteGuard fixes two
 * palette colours for the length of a test, so defaults taken from the palette are known.
 */
#include "buttonrecorder.h"

#include "controlbase/propertybag.h"
#include "controls/xpbutton.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

// The order in which WriteProperties writes keys, as bag.names() returns them. HAND is the one key
// whose saved value depends on whether the button was newly placed or loaded.
const QStringList kKeysInOrder{
    QStringLiteral("TX"),    QStringLiteral("ENAB"),   QStringLiteral("FONT"), QStringLiteral("FOCUSR"),
    QStringLiteral("BCOL"),  QStringLiteral("BCOLO"),  QStringLiteral("FCOL"), QStringLiteral("FCOLO"),
    QStringLiteral("MCOL"),  QStringLiteral("PICN"),   QStringLiteral("PICH"), QStringLiteral("UMCOL"),
    QStringLiteral("SOFT"),  QStringLiteral("PICPOS"), QStringLiteral("FX"),   QStringLiteral("HAND"),
    QStringLiteral("CHECK"), QStringLiteral("VALUE"),
};

// Button face and button text fixed, so the defaults of a bag without colours are known.
class PaletteGuard
{
public:
    // Saves the whole application palette and sets only the active button and button-text colours.
    // The destructor restores the saved palette, so the change lasts only as long as the guard.
    PaletteGuard() : m_saved(QApplication::palette())
    {
        QPalette palette = m_saved;
        palette.setColor(QPalette::Active, QPalette::Button, QColor(0xD4, 0xD0, 0xC8));
        palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(0x10, 0x20, 0x30));
        QApplication::setPalette(palette);
    }
    ~PaletteGuard() { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

} // namespace

TEST(ButtonPropertyBag, EveryPropertySurvivesAWriteAndARead)
{
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QImage over(5, 5, QImage::Format_RGB32);
    over.fill(Qt::yellow);

    // Properties get values unlike a new button's defaults, so a key that ReadProperties ignored
    // would show up as a mismatch below.
    XPButton original;
    original.setCaption(QStringLiteral("&Calcular"));
    original.setEnabled(false);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    original.setFont(font);
    original.setShowFocusRect(false);
    original.setBackColor(systemColor(kColorButtonFace));
    original.setBackOver(0x00C0FF);
    original.setForeColor(0x123456);
    original.setForeOver(0x654321);
    original.setMaskColor(0xFF00FF);
    original.setPictureNormal(picture);
    original.setPictureOver(over);
    original.setUseMaskColor(false);
    original.setSoftBevel(true);
    original.setPicturePosition(3);
    original.setSpecialEffect(2);
    original.setCheckBoxBehaviour(true);
    original.setValue(true);

    PropertyBag bag;
    original.WriteProperties(bag);
    EXPECT_EQ(bag.names(), kKeysInOrder);
    EXPECT_TRUE(bag.ReadProperty(QStringLiteral("HAND")).toBool()) << "a newly placed button";
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("BCOL")).toInt(), -2147483633)
        << "system colours stay references";

    XPButton loaded;
    // Loading must also set derived state: the access key taken from the caption and the widget's
    // own enabled flag.
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.Caption(), QStringLiteral("&Calcular"));
    EXPECT_EQ(loaded.accessKey(), QChar('c'));
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_FALSE(loaded.QWidget::isEnabled());
    EXPECT_EQ(loaded.Font(), font);
    EXPECT_FALSE(loaded.ShowFocusRect());
    EXPECT_EQ(loaded.BackColor(), systemColor(kColorButtonFace));
    EXPECT_EQ(loaded.BackOver(), 0x00C0FFu);
    EXPECT_EQ(loaded.ForeColor(), 0x123456u);
    EXPECT_EQ(loaded.ForeOver(), 0x654321u);
    EXPECT_EQ(loaded.MaskColor(), 0xFF00FFu);
    EXPECT_EQ(loaded.PictureNormal(), picture);
    EXPECT_EQ(loaded.PictureOver(), over);
    EXPECT_FALSE(loaded.UseMaskColor());
    EXPECT_TRUE(loaded.SoftBevel());
    EXPECT_EQ(loaded.PicturePosition(), 3);
    EXPECT_EQ(loaded.SpecialEffect(), 2);
    EXPECT_TRUE(loaded.CheckBoxBehaviour());
    EXPECT_TRUE(loaded.Value());

    PropertyBag again;
    loaded.WriteProperties(again);
    EXPECT_EQ(again.names(), kKeysInOrder);
    EXPECT_FALSE(again.ReadProperty(QStringLiteral("HAND")).toBool()) << "a loaded button saves HAND false";
    // Each key but HAND must come out of the second write exactly as in the first, so a save, load
    // and save changes nothing.
    for (const QString& key : kKeysInOrder) {
        if (key == QLatin1String("HAND"))
            continue;
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(again.ReadProperty(key), bag.ReadProperty(key));
    }
}

TEST(ButtonPropertyBag, MissingKeysTakeTheirDefaults)
{
    // The guard sets the button face to D4 D0 C8 as red, green, blue; the property keeps red in
    // the low byte, giving 0xC8D0D4. The text colour 10 20 30 likewise becomes 0x302010.
    PaletteGuard palette;
    XPButton button;
    // A caption set before reading is cleared, because an absent TX means the empty default, not
    // the old caption.
    button.setCaption(QStringLiteral("old"));
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("FCOL"), 0x0000FF);
    button.ReadProperties(bag);

    EXPECT_EQ(button.Caption(), QString());
    EXPECT_TRUE(button.Enabled());
    EXPECT_TRUE(button.ShowFocusRect());
    EXPECT_EQ(button.BackColor(), 0xC8D0D4u) << "the button face colour as it is now, as a plain colour";
    EXPECT_EQ(button.BackOver(), 0xC8D0D4u) << "BackOver follows BackColor";
    EXPECT_EQ(button.ForeColor(), 0x0000FFu);
    EXPECT_EQ(button.ForeOver(), 0x0000FFu) << "ForeOver follows ForeColor";
    EXPECT_EQ(button.MaskColor(), 0xC0C0C0u);
    EXPECT_TRUE(button.PictureNormal().isNull());
    EXPECT_TRUE(button.UseMaskColor());
    EXPECT_FALSE(button.SoftBevel());
    EXPECT_EQ(button.PicturePosition(), 0);
    EXPECT_EQ(button.SpecialEffect(), 0);
    EXPECT_FALSE(button.CheckBoxBehaviour());
    EXPECT_FALSE(button.Value());

    // A second bag without FCOL shows ForeColor falling back to the palette's button text colour
    // while the guard is still alive.
    PropertyBag empty;
    XPButton withText;
    empty.WriteProperty(QStringLiteral("TX"), QStringLiteral("x"));
    withText.ReadProperties(empty);
    EXPECT_EQ(withText.ForeColor(), 0x302010u) << "the button text colour";
}

TEST(ButtonPropertyBag, EntryOfTheWrongKindLeavesThePropertyAsItWas)
{
    XPButton button;
    button.setBackColor(0x010203);
    button.setSpecialEffect(1);
    button.setSoftBevel(true);
    PropertyBag bag;
    // Entries that cannot be read as the property's type are skipped, leaving the values set
    // above. Text that does read as the type is converted: "True" as a boolean, and " 2 " with its
    // spaces as the number 2.
    bag.WriteProperty(QStringLiteral("BCOL"), QStringLiteral("not a colour"));
    bag.WriteProperty(QStringLiteral("FX"), QStringLiteral("raised"));
    bag.WriteProperty(QStringLiteral("SOFT"), QVariant::fromValue(QImage()));
    bag.WriteProperty(QStringLiteral("CHECK"), QStringLiteral("True"));
    bag.WriteProperty(QStringLiteral("PICPOS"), QStringLiteral(" 2 "));
    button.ReadProperties(bag);
    EXPECT_EQ(button.BackColor(), 0x010203u);
    EXPECT_EQ(button.SpecialEffect(), 1);
    EXPECT_TRUE(button.SoftBevel());
    EXPECT_TRUE(button.CheckBoxBehaviour()) << "text that reads as the type is taken";
    EXPECT_EQ(button.PicturePosition(), 2);
}

TEST(ButtonPropertyBag, NewButtonStartsWithTheDesignDefaults)
{
    // A button made in code starts with these colours and font name, unlike the palette-based
    // colours ReadProperties falls back to for absent keys.
    XPButton button;
    EXPECT_EQ(button.BackColor(), 0xFFFFFFu);
    EXPECT_EQ(button.BackOver(), 0xFFFFFFu);
    EXPECT_EQ(button.ForeColor(), 0x000000u);
    EXPECT_EQ(button.ForeOver(), 0xFF0000u);
    EXPECT_EQ(button.MaskColor(), 0xC0C0C0u);
    EXPECT_EQ(button.FontName(), QStringLiteral("Verdana"));
    EXPECT_TRUE(button.Enabled());
    EXPECT_TRUE(button.ShowFocusRect());
    EXPECT_TRUE(button.UseMaskColor());
}

TEST(ButtonPropertyBag, EachPersistedPropertyAnnouncesItsKey)
{
    struct Case {
        const char* key;
        std::function<void(XPButton&)> set;
    };
    // Each setter, called once on a fresh button, must raise exactly one propertyChanged carrying
    // the key its setting is saved under. A null picture or a default QFont still raises it.
    const std::vector<Case> cases{
        {"BCOL", [](XPButton& b) { b.setBackColor(1); }},
        {"BCOLO", [](XPButton& b) { b.setBackOver(1); }},
        {"FCOL", [](XPButton& b) { b.setForeColor(1); }},
        {"FCOLO", [](XPButton& b) { b.setForeOver(1); }},
        {"MCOL", [](XPButton& b) { b.setMaskColor(1); }},
        {"TX", [](XPButton& b) { b.setCaption(QStringLiteral("a")); }},
        {"ENAB", [](XPButton& b) { b.setEnabled(false); }},
        {"FONT", [](XPButton& b) { b.setFont(QFont()); }},
        {"FOCUSR", [](XPButton& b) { b.setShowFocusRect(false); }},
        {"SOFT", [](XPButton& b) { b.setSoftBevel(true); }},
        {"PICN", [](XPButton& b) { b.setPictureNormal(QImage()); }},
        {"PICH", [](XPButton& b) { b.setPictureOver(QImage()); }},
        {"PICPOS", [](XPButton& b) { b.setPicturePosition(1); }},
        {"UMCOL", [](XPButton& b) { b.setUseMaskColor(false); }},
        {"FX", [](XPButton& b) { b.setSpecialEffect(1); }},
        {"CHECK", [](XPButton& b) { b.setCheckBoxBehaviour(true); }},
        {"VALUE", [](XPButton& b) { b.setValue(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        XPButton button;
        QStringList notices;
        QObject::connect(&button, &XPButton::propertyChanged, [&](const QString& key) { notices << key; });
        c.set(button);
        EXPECT_EQ(notices, QStringList{QString::fromLatin1(c.key)});
    }
    XPButton button;
    QStringList notices;
    QObject::connect(&button, &XPButton::propertyChanged, [&](const QString& key) { notices << key; });
    // Font size and boldness change the font but raise no notice of their own.
    button.setFontSize(12);
    button.setFontBold(true);
    EXPECT_TRUE(notices.isEmpty()) << "font details are not announced";
}
