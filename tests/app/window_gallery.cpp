// Pictures of every window of the program in each language, in normal and large letters, and of
// the main window, a menu, the interest windows, the cheque and the note under a dark desktop,
// for a person to look at (docs/shoot-windows.sh):
//   window_gallery <folder>
// One picture per window and letter size, the four languages side by side.
#include "app/programwindows.h"
#include "documentwindows/frmimp.h"
#include "support/contrast.h"
#include "support/readabletexts.h"

#include <QMenuBar>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <map>

namespace
{

using namespace ProgramWindows;

// The four languages' pictures of one window side by side, each under its language's name.
QImage sideBySide(const std::vector<std::pair<QString, QImage>>& shots)
{
    constexpr int kGap = 12;
    constexpr int kCaption = 20;
    int width = kGap;
    int height = 0;
    for (const auto& shot : shots) {
        width += shot.second.width() + kGap;
        height = std::max(height, shot.second.height());
    }
    QImage sheet(width, height + kCaption + 2 * kGap, QImage::Format_RGB32);
    sheet.fill(QColor(96, 96, 96));
    QPainter painter(&sheet);
    painter.setPen(Qt::white);
    int left = kGap;
    for (const auto& [caption, picture] : shots) {
        painter.drawText(QRect(left, kGap / 2, picture.width(), kCaption), Qt::AlignLeft | Qt::AlignVCenter,
                         caption);
        painter.drawImage(left, kGap + kCaption, picture);
        left += picture.width() + kGap;
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_gallery <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QStringList languages = {QStringLiteral("Português"), QStringLiteral("English"),
                                   QStringLiteral("Español"), QStringLiteral("Français")};
    // window name and letter size -> the languages' pictures
    std::map<QString, std::vector<std::pair<QString, QImage>>> sheets;
    // A window that never showed gives no picture to trust: the run fails.
    bool written = true;
    auto exposed = [&written](QWidget* window, const char* what) {
        if (!QTest::qWaitForWindowExposed(window)) {
            std::fprintf(stderr, "%s never showed\n", what);
            written = false;
        }
    };
    for (const Look& look : kLooks) {
        const QString size = look.large ? QStringLiteral("large") : QStringLiteral("normal");
        const QString language = languages.value(look.language - 1);
        ProgramRun run(look);
        QApplication::processEvents();
        sheets[QStringLiteral("main-") + size].push_back({language, run.window->grab().toImage()});
        for (const Tool& tool : ProgramWindows::tools()) {
            eachModalWindow([&] { tool.open(run); },
                            [&](QDialog& dialog) {
                                QApplication::processEvents();
                                const QString name = QString::fromLatin1(tool.name) + QLatin1Char('-') +
                                                     dialog.objectName().toLower() + QLatin1Char('-') + size;
                                sheets[name].push_back({language, dialog.grab().toImage()});
                                return closingCode(dialog);
                            });
        }
        frmImp choice(*run.settings, run.fakes->printers, run.fakes->boxes);
        choice.show();
        exposed(&choice, "the printer choice");
        sheets[QStringLiteral("printer-choice-") + size].push_back({language, choice.grab().toImage()});
    }
    // A window that shows the same in every language (the documents speak Portuguese only) or
    // in both letter sizes is pictured once.
    auto merged = [](const std::vector<std::pair<QString, QImage>>& shots) {
        std::vector<std::pair<QString, QImage>> distinct;
        for (const auto& [caption, picture] : shots) {
            auto same = std::find_if(distinct.begin(), distinct.end(),
                                     [&](const auto& other) { return other.second == picture; });
            if (same == distinct.end())
                distinct.push_back({caption, picture});
            else
                same->first += QStringLiteral(", ") + caption;
        }
        return distinct;
    };
    for (auto& [name, shots] : sheets) {
        shots = merged(shots);
        if (name.endsWith(QStringLiteral("-large"))) {
            const auto normal = sheets.find(name.chopped(6) + QStringLiteral("-normal"));
            if (normal != sheets.end() && merged(normal->second).size() == shots.size() &&
                std::equal(shots.begin(), shots.end(), merged(normal->second).begin(),
                           [](const auto& a, const auto& b) { return a.second == b.second; }))
                continue;
        }
        const QString path = folder + QStringLiteral("/windows-") + name + QStringLiteral(".png");
        written = sideBySide(shots).save(path) && written;
        std::printf("%s\n", qPrintable(path));
    }

    // The main window and its first menu, opened, under a dark desktop.
    QApplication::setPalette(Contrast::darkPalette());
    {
        ProgramRun run(kLooks.front());
        // The window shows its menus on lines of its own menu widget.
        QWidget* bar = run.window->menuWidget();
        QMenu* menu = bar->findChildren<QMenuBar*>().first()->actions().first()->menu();
        menu->popup(run.window->mapToGlobal(QPoint(0, bar->height())));
        exposed(menu, "the first menu");
        QApplication::processEvents();
        const QString path = folder + QStringLiteral("/windows-dark-desktop.png");
        written = sideBySide({{QStringLiteral("main window"), run.window->grab().toImage()},
                              {QStringLiteral("menu"), menu->grab().toImage()}})
                      .save(path) &&
                  written;
        std::printf("%s\n", qPrintable(path));
        menu->hide();

        // The interest windows with an answer, the cheque and the note with their fields filled.
        for (FinancingVariant variant : {FinancingVariant::Juro, FinancingVariant::Juro2}) {
            FinancingWindow window(variant, run.fakes->services, run.window->port(), nullptr,
                                   run.window.get());
            window.show();
            exposed(&window, "the interest window");
            calculateLoan(window);
            QApplication::processEvents();
            const QString picture = folder + QStringLiteral("/windows-dark-interest-") +
                                    window.objectName().toLower() + QStringLiteral(".png");
            written = sideBySide({{window.objectName(), window.grab().toImage()}}).save(picture) && written;
            std::printf("%s\n", qPrintable(picture));
            window.close();
        }
        for (const Tool& tool : ProgramWindows::tools()) {
            const QString name = QString::fromLatin1(tool.name);
            if (name != QStringLiteral("cheque") && name != QStringLiteral("promissory-note"))
                continue;
            eachModalWindow(
                [&] { tool.open(run); },
                [&](QDialog& dialog) {
                    ReadableTexts::fillEmptyBoxes(dialog, QStringLiteral("Quorvela"));
                    QApplication::processEvents();
                    const QString picture =
                        folder + QStringLiteral("/windows-dark-") + name + QStringLiteral(".png");
                    written =
                        sideBySide({{dialog.objectName(), dialog.grab().toImage()}}).save(picture) && written;
                    std::printf("%s\n", qPrintable(picture));
                    return closingCode(dialog);
                });
        }
    }
    return written ? 0 : 1;
}
