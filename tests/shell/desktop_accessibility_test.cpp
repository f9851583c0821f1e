#include "desktoprun.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <gtest/gtest.h>

#include <functional>

// The objects whose names the program tells the accessibility bus have changed, by path.
class NameChanges : public QObject
{
    Q_OBJECT
public:
    QStringList seen;

public slots:
    void propertyChange(const QDBusMessage& message)
    {
        const QVariantList args = message.arguments();
        if (args.value(0).toString() == QLatin1String("accessible-name"))
            seen << message.path();
    }
};

namespace
{

// One object on the accessibility bus: the bus name of the program that offers it and its path.
struct Node {
    QString service;
    QString path;
};

// The program on a desktop of its own, read the way a screen reader reads it: a private session
// bus, the accessibility bus that at-spi2-core's launcher starts on it, and the program told to
// offer itself there.
class AccessibilityRun : public DesktopRun
{
protected:
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("qvl-a11y"));
        QDBusConnection::disconnectFromBus(QStringLiteral("qvl-session"));
        DesktopRun::TearDown();
    }

    QProcess* launchOnBus(const QString& program, const QStringList& args, const QProcessEnvironment& extra)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = environment();
        env.insert(extra);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_sessionAddress);
        p->setProcessEnvironment(env);
        p->start(program, args);
        EXPECT_TRUE(p->waitForStarted(5000)) << program.toStdString() << " could not be started";
        started.push_back(std::move(p));
        return started.back().get();
    }

    // The desktop, the buses, and on them the program with its accessibility on, its main window
    // settled: its application's node and its main window's.
    void startProgramOnBus(Node* app, std::optional<Node>* main)
    {
        ASSERT_NO_FATAL_FAILURE(startDesktop());
        ASSERT_NO_FATAL_FAILURE(startBuses());
        QProcessEnvironment program;
        program.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        launchOnBus(QStringLiteral(QVL_BIN_DIR "/quorvela"), {}, program);
        ASSERT_FALSE(settledMainWindow().isEmpty());
        *app = application();
        ASSERT_FALSE(app->path.isEmpty());
        *main = find(*app, [&](const Node& n) { return role(n) == QLatin1String("frame"); });
        ASSERT_TRUE(main->has_value()) << "no main window on the bus";
    }

    // A window opened by pressing its menu item through the bus: it becomes the active window
    // (its title holds `title`) and its dialog node is on the bus.
    void openFromMenu(const Node& app, const Node& main, const char* item, const char* title,
                      std::optional<Node>* dialog)
    {
        const std::optional<Node> menuItem =
            find(main, [&](const Node& n) { return name(n) == QLatin1String(item); });
        ASSERT_TRUE(menuItem.has_value()) << "no menu item " << item;
        press(*menuItem);
        ASSERT_TRUE(waitFor([&] { return activeName().contains(QLatin1String(title)); }))
            << title << " never showed; the active window is " << activeName().toStdString();
        ASSERT_TRUE(waitFor([&] {
            *dialog = find(app, [&](const Node& n) { return role(n) == QLatin1String("dialog"); });
            return dialog->has_value();
        })) << title
            << " is not on the bus";
    }

    // The private session bus and, on it, the accessibility bus.
    void startBuses()
    {
        QProcess* session =
            launch(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                   QStringLiteral("--print-address=1")});
        ASSERT_TRUE(waitFor([&] {
            session->waitForReadyRead(50);
            return session->canReadLine() || session->state() == QProcess::NotRunning;
        })) << "the session bus never said its address";
        m_sessionAddress = QString::fromLatin1(session->readLine()).trimmed();
        ASSERT_FALSE(m_sessionAddress.isEmpty());
        launchOnBus(QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
                    {QStringLiteral("--launch-immediately")}, {});

        QDBusConnection bus = QDBusConnection::connectToBus(m_sessionAddress, QStringLiteral("qvl-session"));
        ASSERT_TRUE(bus.isConnected()) << bus.lastError().message().toStdString();
        QString address;
        ASSERT_TRUE(waitFor([&] {
            const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
            address = reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString()
                                                                 : QString();
            return !address.isEmpty();
        })) << "the accessibility bus never came up";
        m_a11y = QDBusConnection::connectToBus(address, QStringLiteral("qvl-a11y"));
        ASSERT_TRUE(m_a11y.isConnected()) << m_a11y.lastError().message().toStdString();
    }

    QDBusMessage call(const Node& node, const QString& interface, const QString& method,
                      const QVariantList& args = {}) const
    {
        QDBusMessage m = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
        m.setArguments(args);
        return m_a11y.call(m, QDBus::Block, 5000);
    }

    QVariant property(const Node& node, const char* name) const
    {
        const QDBusMessage reply =
            call(node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                 {QStringLiteral("org.a11y.atspi.Accessible"), QString::fromLatin1(name)});
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    QString name(const Node& node) const { return property(node, "Name").toString(); }
    QString description(const Node& node) const { return property(node, "Description").toString(); }
    QString role(const Node& node) const
    {
        return call(node, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRoleName"))
            .arguments()
            .value(0)
            .toString();
    }
    // A state of the first word: ATSPI_STATE_CHECKED is bit 4, ATSPI_STATE_FOCUSED bit 12.
    bool inState(const Node& node, int bit) const
    {
        const QDBusMessage reply =
            call(node, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetState"));
        QList<uint> words;
        reply.arguments().value(0).value<QDBusArgument>() >> words;
        return !words.isEmpty() && (words.first() & (1u << bit));
    }
    bool focused(const Node& node) const { return inState(node, 12); }
    bool checked(const Node& node) const { return inState(node, 4); }
    // The whole text of an object that offers text.
    QString text(const Node& node) const
    {
        const QDBusMessage reply =
            call(node, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {0, -1});
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString() : QString();
    }
    // The objects node is labelled by (ATSPI_RELATION_LABELLED_BY).
    QList<Node> labelledBy(const Node& node) const
    {
        constexpr uint kLabelledBy = 2;
        const QDBusMessage reply =
            call(node, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRelationSet"));
        QList<Node> found;
        if (reply.type() != QDBusMessage::ReplyMessage)
            return found;
        const QDBusArgument arg = reply.arguments().value(0).value<QDBusArgument>();
        arg.beginArray();
        while (!arg.atEnd()) {
            uint type = 0;
            arg.beginStructure();
            arg >> type;
            arg.beginArray();
            while (!arg.atEnd()) {
                QString service;
                QDBusObjectPath path;
                arg.beginStructure();
                arg >> service >> path;
                arg.endStructure();
                if (type == kLabelledBy)
                    found.push_back({service, path.path()});
            }
            arg.endArray();
            arg.endStructure();
        }
        arg.endArray();
        return found;
    }
    // A list as a screen reader reads it, "caption = item": its caption is the label it is
    // labelled by, or else its name; its chosen item is then its name, or else its text.
    QString readList(const Node& list) const
    {
        const QList<Node> labels = labelledBy(list);
        if (!labels.isEmpty())
            return name(labels.first()) + QStringLiteral(" = ") + name(list);
        return name(list) + QStringLiteral(" = ") + text(list);
    }

    QList<Node> children(const Node& node) const
    {
        const QDBusMessage reply =
            call(node, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildren"));
        QList<Node> found;
        if (reply.type() != QDBusMessage::ReplyMessage)
            return found;
        const QDBusArgument arg = reply.arguments().value(0).value<QDBusArgument>();
        arg.beginArray();
        while (!arg.atEnd()) {
            QString service;
            QDBusObjectPath path;
            arg.beginStructure();
            arg >> service >> path;
            arg.endStructure();
            found.push_back({service, path.path()});
        }
        arg.endArray();
        return found;
    }

    // Every object below node, depth first, until visit says stop.
    void walk(const Node& node, const std::function<bool(const Node&)>& visit, int depth = 0) const
    {
        if (depth > 12 || !visit(node))
            return;
        for (const Node& child : children(node))
            walk(child, visit, depth + 1);
    }
    std::optional<Node> find(const Node& from, const std::function<bool(const Node&)>& wanted) const
    {
        std::optional<Node> found;
        walk(from, [&](const Node& n) {
            if (!found && wanted(n))
                found = n;
            return !found;
        });
        return found;
    }

    // The program's root, once it has offered itself to the registry.
    Node application()
    {
        const Node registry{QStringLiteral("org.a11y.atspi.Registry"),
                            QStringLiteral("/org/a11y/atspi/accessible/root")};
        Node app;
        EXPECT_TRUE(waitFor(
            [&] {
                for (const Node& each : children(registry)) {
                    if (name(each) == QLatin1String("Quorvela")) {
                        app = each;
                        return true;
                    }
                }
                return false;
            },
            60000))
            << "the program never appeared on the accessibility bus";
        return app;
    }

    bool press(const Node& node) const
    {
        const QDBusMessage reply =
            call(node, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {0});
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    // Asks the program, through the registry as a screen reader does, to tell each name change;
    // a list tells its new item as a name change to those who also listen to value changes.
    void listenToNameChanges()
    {
        const Node registry{QStringLiteral("org.a11y.atspi.Registry"),
                            QStringLiteral("/org/a11y/atspi/registry")};
        for (const char* event :
             {"object:property-change:accessible-name", "object:property-change:accessible-value"})
            call(registry, QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"),
                 {QString::fromLatin1(event)});
        m_a11y.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                       QStringLiteral("PropertyChange"), &m_names, SLOT(propertyChange(QDBusMessage)));
    }

    QString m_sessionAddress;
    QDBusConnection m_a11y{QString()};
    NameChanges m_names;
};

} // namespace

// A screen reader's user calculates with the keypad keys found by their names, hears the result
// on the display, meets the menus once, opens the date window from its menu and walks it with
// Tab, hearing a name at every stop.
TEST_F(AccessibilityRun, KeysByNameDisplayMenusAndTheDateWindowsTabOrder)
{
    makeUserFolders();
    Node app;
    std::optional<Node> main;
    ASSERT_NO_FATAL_FAILURE(startProgramOnBus(&app, &main));

    listenToNameChanges();

    // Keys by name.
    auto keyNamed = [&](const char* keyName) {
        return find(*main, [&](const Node& n) {
            return name(n) == QLatin1String(keyName) && role(n) == QLatin1String("push button");
        });
    };
    for (const char* keyName : {"1", "2", "Plus", "3", "Equals"}) {
        SCOPED_TRACE(keyName);
        const std::optional<Node> found = keyNamed(keyName);
        ASSERT_TRUE(found.has_value()) << "no key named " << keyName;
        EXPECT_TRUE(press(*found));
    }
    const std::optional<Node> display =
        find(*main, [&](const Node& n) { return description(n) == QLatin1String("Display"); });
    ASSERT_TRUE(display.has_value()) << "no control described as the display";
    EXPECT_TRUE(waitFor([&] { return name(*display).startsWith(QLatin1String("15")); }, 5000))
        << "the display reads " << name(*display).toStdString();
    // The new value is told, not only there to be read.
    m_names.seen.clear();
    ASSERT_TRUE(press(*keyNamed("Plus")));
    EXPECT_TRUE(waitFor(
        [&] {
            QCoreApplication::processEvents();
            return m_names.seen.contains(display->path);
        },
        5000))
        << "told: " << m_names.seen.join(" | ").toStdString();

    // The menus once: one menu bar in the whole window.
    int menuBars = 0;
    walk(*main, [&](const Node& n) {
        if (role(n) == QLatin1String("menu bar"))
            ++menuBars;
        // Below the keypad and the tape there is no menu bar to look for.
        return role(n) != QLatin1String("push button") && role(n) != QLatin1String("text");
    });
    EXPECT_EQ(menuBars, 1);

    // The date window from its menu item, pressed through the bus.
    std::optional<Node> dialog;
    ASSERT_NO_FATAL_FAILURE(openFromMenu(app, *main, "Date Calculator", "Calculate Date", &dialog));

    QStringList heard;
    QStringList unnamed;
    QString before; // the stop Tab has just left
    for (int i = 0; i < 14; ++i) {
        std::optional<Node> focus;
        ASSERT_TRUE(waitFor(
            [&] {
                focus = find(*dialog, [&](const Node& n) { return n.path != dialog->path && focused(n); });
                return focus.has_value() && focus->path != before;
            },
            5000))
            << (focus ? "the focus stayed where it was" : "nothing has the focus") << " after "
            << heard.join(" | ").toStdString();
        const QString spoken = name(*focus);
        heard << spoken;
        if (spoken.trimmed().isEmpty())
            unnamed << role(*focus);
        before = focus->path;
        key("Tab");
    }
    EXPECT_TRUE(unnamed.isEmpty()) << "unnamed stops: " << unnamed.join(", ").toStdString() << "; heard "
                                   << heard.join(" | ").toStdString();
    // The dates, the counts, the units' buttons, and round to the first date again.
    const QStringList round = {"Initial Date", "Final Date", "Years", "Months", "Weeks",       "Days",
                               "Years",        "Months",     "Weeks", "Days",   "Initial Date"};
    EXPECT_EQ(heard.mid(0, round.size()), round) << heard.join(" | ").toStdString();
}

// A screen reader's user opens the cheque from its menu and hears each list's caption and the
// item it shows ("Qtd. de cópias:" with "01", "Modelo" with "Modelo 1"), and a new choice as it
// is made; Tab reads the cheque as it stands: the amount first, the payee, the city and the date
// on their line.
TEST_F(AccessibilityRun, TheChequesListsTellTheirCaptionsAndItemsAndTabReadsItInOrder)
{
    ASSERT_NO_FATAL_FAILURE(prepareDocumentsRun());
    Node app;
    std::optional<Node> main;
    ASSERT_NO_FATAL_FAILURE(startProgramOnBus(&app, &main));
    listenToNameChanges();

    std::optional<Node> dialog;
    ASSERT_NO_FATAL_FAILURE(openFromMenu(app, *main, "Preencher Cheque", "Imprimir Cheque Banc", &dialog));

    QStringList lists;
    std::optional<Node> copies;
    walk(*dialog, [&](const Node& n) {
        const QString r = role(n);
        if (r == QLatin1String("combo box")) {
            lists << readList(n);
            if (lists.last().startsWith(QStringLiteral("Qtd. de cópias:")))
                copies = n;
        }
        return r != QLatin1String("combo box") && r != QLatin1String("text");
    });
    lists.sort();
    EXPECT_EQ(lists.join(" | ").toStdString(), "Modelo = Modelo 1 | Qtd. de cópias: = 01");
    ASSERT_TRUE(copies.has_value()) << "no list of copies on the bus";

    // The focus starts on the payee; Tab goes on through the line of the city and the date, the
    // controls below the cheque row by row, and round by the help button in the top left corner
    // to the amount at the top. The payee list speaks only while it is shown.
    QStringList heard;
    QString before;
    for (int i = 0; i < 30 && (heard.size() < 2 || heard.first() != heard.last()); ++i) {
        std::optional<Node> focus;
        const bool moved = waitFor(
            [&] {
                focus = find(*dialog, [&](const Node& n) { return n.path != dialog->path && focused(n); });
                return focus.has_value() && focus->path != before;
            },
            5000);
        ASSERT_TRUE(moved && focus.has_value())
            << "nothing has the focus after " << heard.join(" | ").toStdString();
        if (name(*focus) != QLatin1String("Lista dos favorecidos"))
            heard << name(*focus);
        before = focus->path;
        key("Tab");
    }
    const QStringList round = {"Favorecido",
                               "Cidade",
                               "Dia",
                               "Mês",
                               "Ano",
                               "Campo reserva",
                               "Selecionar Impressora",
                               "Fonte em Negrito",
                               "Backup",
                               "Modelo",
                               "Imprimir",
                               "01",
                               "Usar 4 dígitos para o ANO",
                               "Restaurar",
                               "Ajustar Campos no Cheque  (mover)",
                               "Ajuda [F1]",
                               "Valor",
                               "Valor por extenso, linha 1",
                               "Valor por extenso, linha 2",
                               "Favorecido"};
    EXPECT_EQ(heard.join(" | ").toStdString(), round.join(" | ").toStdString());

    // On to the copies, where the arrow down picks two: the list tells it and reads it.
    bool onCopies = false;
    for (int i = 0; i < 30 && !onCopies; ++i) {
        std::optional<Node> focus;
        ASSERT_TRUE(waitFor(
            [&] {
                focus = find(*dialog, [&](const Node& n) { return n.path != dialog->path && focused(n); });
                return focus.has_value() && focus->path != before;
            },
            5000))
            << "the focus stayed where it was";
        onCopies = focus->path == copies->path;
        before = focus->path;
        if (!onCopies)
            key("Tab");
    }
    ASSERT_TRUE(onCopies) << "Tab never reached the copies";
    m_names.seen.clear();
    key("Down");
    EXPECT_TRUE(waitFor(
        [&] {
            QCoreApplication::processEvents();
            return m_names.seen.contains(copies->path);
        },
        5000))
        << "told: " << m_names.seen.join(" | ").toStdString();
    EXPECT_EQ(readList(*copies).toStdString(), "Qtd. de cópias: = 02");
}

// A screen reader's user opens the rule of three and hears the unknown's options as radio
// buttons, the checked one told as checked; choosing another moves the check.
TEST_F(AccessibilityRun, TheRuleOfThreesUnknownReadsAsRadioButtonsWithTheCheckedOneTold)
{
    makeUserFolders();
    Node app;
    std::optional<Node> main;
    ASSERT_NO_FATAL_FAILURE(startProgramOnBus(&app, &main));
    std::optional<Node> dialog;
    ASSERT_NO_FATAL_FAILURE(
        openFromMenu(app, *main, "Calculate Rule of Three", "Rule of Three Calculation", &dialog));

    // Two rows of data, typed where the focus starts, open the options of both.
    for (const char* typed : {"8", "Return", "a", "Return", "4", "Return", "b"})
        key(QString::fromLatin1(typed));

    auto options = [&] {
        QList<Node> found;
        walk(*dialog, [&](const Node& n) {
            if (role(n) == QLatin1String("radio button"))
                found << n;
            return true;
        });
        return found;
    };
    auto checkedNames = [&] {
        QStringList names;
        for (const Node& n : options()) {
            if (checked(n))
                names << name(n);
        }
        return names.join(" | ");
    };
    const QList<Node> found = options();
    QStringList names;
    for (const Node& n : found)
        names << name(n);
    EXPECT_EQ(names.join(" | ").toStdString(), "Incógnita, row 1 | Incógnita, row 2 | Incógnita, row 3 | "
                                               "Incógnita, row 4 | Incógnita, row 5 | Incógnita, row 6");
    EXPECT_EQ(checkedNames().toStdString(), "");
    ASSERT_EQ(found.size(), 6);

    // ATSPI_STATE_ENABLED, bit 8: the typing has reached the window.
    ASSERT_TRUE(waitFor([&] { return inState(found[1], 8); }, 5000)) << "the second option never opened";
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(press(found[row]));
        const QString expected = name(found[row]);
        EXPECT_TRUE(waitFor([&] { return checkedNames() == expected; }, 5000))
            << "checked: " << checkedNames().toStdString();
    }
}

#include "desktop_accessibility_test.moc"
