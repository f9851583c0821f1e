#include "windowfixture.h"

#include <QImage>
#include <QScrollBar>

#include <map>
#include <string>

namespace
{

// A window loaded and made ready while the banner shows is shown later; on the screen it must be
// the window a plain showing gives, whatever the options and the saved tape.
class WindowPreparedAheadTest : public WindowFixture
{
protected:
    struct Look {
        // Each named widget's place in the window, its size and whether it shows.
        std::map<std::string, std::string> widgets;
        QImage picture;
        int tapeScroll = -1;
    };

    Look showAndLook(bool preparedAhead)
    {
        load();
        if (preparedAhead)
            window->prepareToShow();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        Look look;
        // Where a hidden widget would be is nothing on the screen.
        auto describe = [](const QRect& r, bool visible) {
            if (!visible)
                return std::string("hidden");
            return QStringLiteral("%1,%2 %3x%4")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .toStdString();
        };
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->objectName().isEmpty())
                look.widgets[widget->objectName().toStdString()] = describe(
                    QRect(widget->mapTo(window.get(), QPoint()), widget->size()), widget->isVisible());
        }
        look.widgets["(window)"] = describe(window->geometry(), true);
        look.picture = window->grab().toImage();
        look.tapeScroll = child<QPlainTextEdit>(QStringLiteral("txtFita"))->verticalScrollBar()->value();
        window->unload();
        window.reset();
        return look;
    }
};

TEST_F(WindowPreparedAheadTest, ShowsExactlyAsAWindowShownPlainly)
{
    QString longTape = dateHeader(QStringLiteral("12/12/2026"));
    for (int i = 0; i < 120; ++i)
        longTape += tapeLine(QString::number(i) + QStringLiteral(",25"), QStringLiteral(" +"));
    const struct {
        const char* name;
        std::function<void()> arrange;
    } cases[] = {
        {"no options, no tape", [] {}},
        {"a long saved tape",
         [&] {
             QString error;
             ASSERT_TRUE(TapeStateFile::write(
                 statePath(),
                 recordOf({today(), longTape, QStringLiteral("3.025,00"), QStringLiteral("+"),
                           QStringLiteral("0"), QStringLiteral("3.025,00"), QStringLiteral("120")}),
                 &error));
         }},
        {"large letters", [this] { setting(QStringLiteral("Letrona"), QStringLiteral("True")); }},
        {"keypad hidden", [this] { setting(QStringLiteral("Oculte"), QStringLiteral("True")); }},
        {"stored height", [this] { setting(QStringLiteral("CalcHeight"), QStringLiteral("7200")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const Look plain = showAndLook(false);
        const Look prepared = showAndLook(true);
        for (const auto& [name, shown] : plain.widgets) {
            const auto other = prepared.widgets.find(name);
            EXPECT_EQ(other == prepared.widgets.end() ? std::string("(missing)") : other->second, shown)
                << name;
        }
        EXPECT_EQ(prepared.widgets.size(), plain.widgets.size());
        EXPECT_EQ(prepared.tapeScroll, plain.tapeScroll);
        EXPECT_TRUE(prepared.picture == plain.picture) << "the windows' pictures differ";
    }
}

// Made ready ahead, every widget of the window has been told its size and place (the keypad has
// drawn its buttons then), also those the first layouts moved again: the showing has none left
// to tell.
TEST_F(WindowPreparedAheadTest, LeavesNoSizeOrPlaceForTheShowingToTell)
{
    setting(QStringLiteral("Letrona"), QStringLiteral("True"));
    load();
    window->prepareToShow();
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.append(window.get());
    QStringList pending;
    for (const QWidget* widget : widgets) {
        if (widget->isWindow() && widget != window.get())
            continue; // the menus: windows of their own, sized when they open
        if (widget->testAttribute(Qt::WA_PendingResizeEvent) ||
            widget->testAttribute(Qt::WA_PendingMoveEvent))
            pending << widget->objectName() + QLatin1Char(' ') +
                           QLatin1String(widget->metaObject()->className());
    }
    EXPECT_TRUE(pending.isEmpty()) << pending.join(QStringLiteral(", ")).toStdString();
}

} // namespace
