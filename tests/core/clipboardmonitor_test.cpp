// The clipboard monitor on a real calculator: what copies in other programs do to the tape, and
// the cases in which nothing may be added, or nothing added twice.
#include "core/clipboardmonitor.h"
#include "core/tapeline.h"
#include "enginefixture.h"

#include <QTest>

#include <functional>

namespace
{

// Boxes that can play something happening while they are open.
class BusyBoxes : public FakeMessageBoxes
{
public:
    Answer show(const QString& text, Buttons buttons, Icon icon, const QString& title) override
    {
        if (whileOpen)
            std::exchange(whileOpen, nullptr)();
        return FakeMessageBoxes::show(text, buttons, icon, title);
    }
    std::function<void()> whileOpen;
};

class ClipboardMonitorTest : public EngineTest
{
protected:
    ClipboardMonitorTest()
        : monitorMessages(
              values,
              QStringLiteral("4\t2\tCalculation's list is full.||Do you want to erase all the calculations "
                             "of the list?\n"
                             "20\t2\tInvalid selection!||Select one or two columns that contain numbers.\n"))
    {
        model =
            std::make_unique<CalculatorModel>(values, monitorMessages, numbers, clipboard, busyBoxes, clock);
        model->mnuNumeral_Click(0);
        model->mnuLimpar_Click();
        monitor = std::make_unique<ClipboardMonitor>(*model, clipboard, busyBoxes, monitorMessages, clock);
        monitor->start();
    }

    MessageTable monitorMessages;
    BusyBoxes busyBoxes;
    std::unique_ptr<ClipboardMonitor> monitor;
};

TEST_F(ClipboardMonitorTest, CopiedNumbersReachTheTape)
{
    struct Case {
        const char* name;
        QString copied;
        QStringList lines;
        QString clipboardAfter;
    };
    const QList<Case> cases = {
        {"a single number is added, the clipboard emptied, no total", "12,50", {op("12,50", "+")}, ""},
        {"a column is added and totalled; the total lands on the clipboard",
         "10\n20\n30",
         {op("10,00", "+"), op("20,00", "+"), op("30,00", "="), count("003"), totalLine("60,00"), end()},
         "60,00"},
        {"two columns: the products are added and handed back as a list",
         "2\t12,50\r\n3\t4,00\r\n",
         {op("25,00", "+"), op("12,00", "="), count("002"), totalLine("37,00"), end()},
         "25,00\n12,00\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->mnuLimpar_Click();
        model->setUltimoClipboard(QString());
        clipboard.copyFromOtherProgram(c.copied);
        EXPECT_EQ(lines(), c.lines);
        EXPECT_EQ(clipboard.text(), c.clipboardAfter);
    }
}

TEST_F(ClipboardMonitorTest, EnterAddsWhenEnterIsTheAddKey)
{
    model->setEnterAdds(true);
    clipboard.copyFromOtherProgram(QStringLiteral("4"));
    clipboard.copyFromOtherProgram(QStringLiteral("6"));
    EXPECT_EQ(lines(), (QStringList{op("4,00", "+"), op("6,00", "+")}));
    EXPECT_EQ(model->total(), QStringLiteral("10,00"));
}

TEST_F(ClipboardMonitorTest, NothingIsAddedTwice)
{
    // The program's own total on the clipboard is not read back.
    clipboard.copyFromOtherProgram(QStringLiteral("1\n2"));
    const QStringList afterTotal = lines();
    clipboard.setText(clipboard.text());
    EXPECT_EQ(lines(), afterTotal);

    // A clipboard manager puts back the number the monitor has just emptied from the clipboard.
    clipboard.copyFromOtherProgram(QStringLiteral("5"));
    ASSERT_EQ(clipboard.text(), QString());
    clipboard.copyFromOtherProgram(QStringLiteral("5"));
    EXPECT_EQ(lines().size(), afterTotal.size() + 1);

    // Copying the same amount again later is a new copy.
    clock.time = clock.time.addSecs(5);
    clipboard.copyFromOtherProgram(QStringLiteral("5"));
    EXPECT_EQ(lines().size(), afterTotal.size() + 2);
}

TEST_F(ClipboardMonitorTest, SecretsAndStoppedMonitorAddNothing)
{
    clipboard.copyFromOtherProgram(QStringLiteral("1234"), {QLatin1String(Clipboard::kPasswordManagerHint)});
    monitor->setEnabled(false);
    clipboard.copyFromOtherProgram(QStringLiteral("66"));
    monitor->setEnabled(true);
    monitor->stop();
    clipboard.copyFromOtherProgram(QStringLiteral("55"));
    EXPECT_TRUE(lines().isEmpty()) << lines().join(u'|').toStdString();

    // Started again (the window is active again), it takes what was copied meanwhile.
    monitor->start();
    EXPECT_EQ(lines(), QStringList{op("55,00", "+")});
}

TEST_F(ClipboardMonitorTest, InvalidSelection_WarnsOnceAndEmptiesTheClipboard)
{
    const QString copied = QStringLiteral("2\t3\n1\t2\t3");
    // While the message is open the copying program sets the same text again.
    busyBoxes.whileOpen = [this, copied] { clipboard.copyFromOtherProgram(copied); };
    clipboard.copyFromOtherProgram(copied);
    EXPECT_EQ(clipboard.text(), QString());
    // A clipboard manager puts the emptied text back.
    clipboard.copyFromOtherProgram(copied);

    ASSERT_EQ(busyBoxes.shown.size(), 1);
    EXPECT_EQ(busyBoxes.shown.first().text,
              QStringLiteral("Invalid selection!\r\n\r\nSelect one or two columns that contain numbers."));
    EXPECT_EQ(busyBoxes.shown.first().icon, MessageBoxes::Icon::Exclamation);
    // The line before the bad one was added once, and no total was made.
    EXPECT_EQ(lines(), QStringList{op("6,00", "+")});
}

TEST_F(ClipboardMonitorTest, CopyWhileTheFullTapeQuestionIsOpen_IsAddedOnceAfterIt)
{
    model->appendTapeBlock(QString(TapeLine::kFullLength, u'x') + QStringLiteral("\r\n"));
    busyBoxes.answers = {MessageBoxes::Answer::No};
    busyBoxes.whileOpen = [this] { clipboard.copyFromOtherProgram(QStringLiteral("9")); };
    clipboard.copyFromOtherProgram(QStringLiteral("1\n2"));

    ASSERT_EQ(busyBoxes.shown.size(), 1);
    const QStringList all = lines();
    EXPECT_EQ(all.mid(all.size() - 5),
              (QStringList{op("2,00", "="), count("002"), totalLine("3,00"), end(), op("9,00", "+")}));
    EXPECT_EQ(all.count(op("9,00", "+")), 1);
}

TEST_F(ClipboardMonitorTest, ChangeWhileAnotherBoxIsOpen_WaitsForIt)
{
    bool boxOpen = true;
    monitor->setBusyTest([&boxOpen] { return boxOpen; });
    clipboard.copyFromOtherProgram(QStringLiteral("8"));
    EXPECT_TRUE(lines().isEmpty());
    boxOpen = false;
    EXPECT_TRUE(QTest::qWaitFor([this] { return !lines().isEmpty(); }, 2000));
    EXPECT_EQ(lines(), QStringList{op("8,00", "+")});
}

TEST_F(ClipboardMonitorTest, CopyFromTheTape_OnlyMovesTheFocus)
{
    clipboard.copyFromOtherProgram(QStringLiteral("3\n4"));
    const QString selected = model->tape().mid(28, 56);
    monitor->setTapeSelection([selected] { return std::optional<QString>(selected); });
    int focusRequests = 0;
    QObject::connect(monitor.get(), &ClipboardMonitor::entryFocusRequested,
                     [&focusRequests] { ++focusRequests; });
    const QStringList before = lines();

    QString copied = selected;
    copied.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    clipboard.copyFromOtherProgram(copied);
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(focusRequests, 1);
    EXPECT_EQ(model->ultimoClipboard(), copied);
}

TEST_F(ClipboardMonitorTest, TimeMode_CopiedTimeIsAddedAsATime)
{
    model->mnuTempo_Click();
    clipboard.copyFromOtherProgram(QStringLiteral("01:30:45"));
    clipboard.copyFromOtherProgram(QStringLiteral("00:29:15"));
    EXPECT_EQ(lines(), (QStringList{end(), op("01:30:45", "+"), op("00:29:15", "+")}));
    EXPECT_EQ(model->timeDisplay(), QStringLiteral("02:00:00"));
    EXPECT_EQ(clipboard.text(), QString());
    // A clipboard manager puts back the time as it was copied, not as it was read.
    clipboard.copyFromOtherProgram(QStringLiteral("00:29:15"));
    EXPECT_EQ(model->timeDisplay(), QStringLiteral("02:00:00"));
}

} // namespace
