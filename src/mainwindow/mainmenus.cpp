/*
 * Builds the main window's menu bar in code: the constructor creates every menu, submenu and item
 * in display order, records each in a hash by objectName, and sets the captions that never change.
 * applyCaptions later fills the language-dependent captions by looking each captionTable row up in
 * those same hashes. Each item's triggered signal becomes picked(name), with any check mark put
 * back to its state before the click. The static tables use the same names the constructor sets,
 * so a name changed in one place is only found if it changes everywhere.
 */
#include "mainwindow/mainmenus.h"

#include "platform/messagetable.h"
#include "platform/numbertext.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace
{

// Pairs an objectName with a UTF-8 caption; the name may belong to an item or to a menu, and the
// constructor tries items first.
struct FixedCaption {
    const char* control;
    const char* caption;
};

// Captions that are the same in every language.
const FixedCaption kFixedCaptions[] = {
    {"mnu9", "?"},
    {"mnuPortuguese", "&Português"},
    {"mnuEnglish", "&English"},
    {"mnuSpanish", "E&spañol"},
    {"mnuFrench", "&Français"},
    {"mnuBeep", "&Beep, Beep..."},
    {"mnuXP", "Office &XP menu"},
    // Offered in Portuguese only, so captioned in Portuguese only.
    {"mnuConverte", "Converter &Pesos e Medidas"},
    {"mnuExtenso", "Copiar o Visor por &Extenso"},
    {"mnuCheque", "Preencher C&heque"},
    {"mnuPromissoria", "Nota Promi&ssória"},
    {"mnuOpiniao", "&Deixar sua Opinião na Internet"},
};

} // namespace

const QList<MainMenus::CaptionRow>& MainMenus::captionTable()
{
    // Built once, on the first call. Array items are written in the form arrayName produces, such
    // as "mnuImprimir(0)", so they match the objectNames the constructor gave them; group is the
    // message number passed to TextoRecurso.
    static const QList<CaptionRow> table = {
        {"mnu1", 88},
        {"mnuOutra", 89},
        {"mnuWindows", 90},
        {"mnuData", 91},
        {"mnuTempo", 92},
        {"mnuJuro", 93},
        {"mnuCopiar", 94},
        {"mnuUndo", 217},
        {"mnuRedo", 219},
        {"mnuUtil", 83},
        {"mnuFita", 96},
        {"mnuEditar", 97},
        {"mnuLocalizar", 98},
        {"mnuLimpar", 99},
        {"mnuMostraBack", 169},
        {"mnuBackup", 170},
        {"mnuImprimir(0)", 100},
        {"mnuImprimir(1)", 101},
        {"mnuImprimir(2)", 102},
        {"mnuConfig", 103},
        {"mnuOcultar", 104},
        {"mnuFicar", 105},
        {"mnuMonit", 106},
        {"mnuVisivel", 107},
        {"mnuForm", 108},
        {"mnuNumeral(0)", 109},
        {"mnuNumeral(1)", 110},
        {"mnuNumeral(2)", 111},
        {"mnuEsquema", 112},
        {"mnuCor1", 113},
        {"mnuCor2", 114},
        {"mnuCor3", 115},
        {"mnuCor4", 116},
        {"mnuSomEscolher", 117},
        {"mnuSemSom", 118},
        {"mnuSom", 120},
        {"mnuIdioma", 121},
        {"mnu4", 122},
        {"mnuEnter", 123},
        {"mnuIgual", 124},
        {"mnuAjuda", 125},
        {"mnuCalc", 126},
        {"mnuEmail", 128},
        {"mnuAgrupar", 174},
        {"mnuMatricial", 175},
        {"mnuRegra", 177},
        {"mnuSalvar", 208, true},
        {"mnuGrande", 214},
        {"mnuNumLock", 216},
    };
    return table;
}

OwnerDrawnMenus::Marks MainMenus::officeMarks()
{
    OwnerDrawnMenus::Marks marks;
    // Image numbers run from 1 to 44 with 34 unused; mnuSomEscolher and mnuBeep share image 22.
    const std::pair<const char*, int> icons[] = {
        {"mnuOutra", 1},        {"mnuWindows", 2},      {"mnuData", 3},         {"mnuTempo", 4},
        {"mnuJuro", 5},         {"mnuRegra", 6},        {"mnuCopiar", 7},       {"mnuExtenso", 8},
        {"mnuCheque", 9},       {"mnuPromissoria", 10}, {"mnuUtil", 11},        {"mnuFita", 12},
        {"mnuEditar", 13},      {"mnuLocalizar", 14},   {"mnuAgrupar", 15},     {"mnuLimpar", 16},
        {"mnuBackup", 17},      {"mnuMostraBack", 18},  {"mnuImprimir(0)", 19}, {"mnuImprimir(1)", 20},
        {"mnuImprimir(2)", 21}, {"mnuSomEscolher", 22}, {"mnuBeep", 22},        {"mnuSemSom", 23},
        {"mnuSom", 24},         {"mnuIdioma", 25},      {"mnuPortuguese", 26},  {"mnuEnglish", 27},
        {"mnuSpanish", 28},     {"mnu4", 29},           {"mnuEnter", 30},       {"mnuIgual", 31},
        {"mnuAjuda", 32},       {"mnuCalc", 33},        {"mnuEmail", 35},       {"mnuOpiniao", 36},
        {"mnuForm", 37},        {"mnuEsquema", 38},     {"mnuMatricial", 39},   {"mnuSalvar", 40},
        {"mnuConverte", 41},    {"mnuUndo", 42},        {"mnuRedo", 43},        {"mnuFrench", 44},
    };
    for (const auto& [name, image] : icons)
        marks.icons.append({QString::fromLatin1(name), image});
    // Every group of which exactly one item is checked: number formats, colour schemes,
    // languages and the Enter key.
    for (int index : numeralIndexes())
        marks.radios.append(arrayName("mnuNumeral", index));
    // The number-format items come from numeralIndexes above, so the radio list always matches the
    // submenu the constructor builds from the same list.
    for (const char* name : {"mnuCor1", "mnuCor2", "mnuCor3", "mnuCor4", "mnuPortuguese", "mnuEnglish",
                             "mnuSpanish", "mnuFrench", "mnuEnter", "mnuIgual"})
        marks.radios.append(QString::fromLatin1(name));
    return marks;
}

const QStringList& MainMenus::portugueseOnlyItems()
{
    static const QStringList names = {QStringLiteral("mnuCheque"), QStringLiteral("mnuPromissoria"),
                                      QStringLiteral("mnuExtenso"), QStringLiteral("mnuOpiniao"),
                                      QStringLiteral("mnuConverte")};
    return names;
}

const QList<int>& MainMenus::numeralIndexes()
{
    // 0, 1 and 2 are the first three formats; 10 to 80, in steps of 10, are the fixed-decimals
    // items. The constructor puts a separator before 10, and applyCaptions walks 10..80 in the
    // same steps.
    static const QList<int> indexes = {0, 1, 2, 10, 20, 30, 40, 50, 60, 70, 80};
    return indexes;
}

QString MainMenus::arrayName(const char* name, int index)
{
    // The two args fill %1 then %2, so ("mnuImprimir", 2) gives "mnuImprimir(2)".
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Parenting to the bar makes the bar own this object, along with every menu and action created
// below.
MainMenus::MainMenus(QMenuBar* bar) : QObject(bar)
{
    // The calculator menu.
    QMenu* calc = addMenu(bar, "mnu1");
    addItem(calc, QStringLiteral("mnuOutra"), QStringLiteral("F6"));
    addItem(calc, QStringLiteral("mnuWindows"), QStringLiteral("F7"));
    calc->addSeparator();
    // Checkable but unchecked at the start; items with no fifth argument all start unchecked.
    addItem(calc, QStringLiteral("mnuTempo"), {}, true);
    addItem(calc, QStringLiteral("mnuData"));
    addItem(calc, QStringLiteral("mnuJuro"));
    addItem(calc, QStringLiteral("mnuRegra"));
    calc->addSeparator();
    addItem(calc, QStringLiteral("mnuCopiar"));
    addItem(calc, QStringLiteral("mnuExtenso"), QStringLiteral("Ctrl+E"));
    addItem(calc, QStringLiteral("mnuCheque"));
    addItem(calc, QStringLiteral("mnuPromissoria"));
    addItem(calc, QStringLiteral("mnuConverte"));
    calc->addSeparator();
    addItem(calc, QStringLiteral("mnuUndo"), QStringLiteral("Ctrl+Z"));
    addItem(calc, QStringLiteral("mnuRedo"), QStringLiteral("Ctrl+R"));
    calc->addSeparator();
    addItem(calc, QStringLiteral("mnuUtil"));

    // The tape menu.
    QMenu* tape = addMenu(bar, "mnuFita");
    addItem(tape, QStringLiteral("mnuEditar"), QStringLiteral("F2"), true);
    addItem(tape, QStringLiteral("mnuLocalizar"), QStringLiteral("F3"));
    addItem(tape, QStringLiteral("mnuAgrupar"), QStringLiteral("Ctrl+A"));
    addItem(tape, QStringLiteral("mnuSalvar"), QStringLiteral("Ctrl+V"));
    addItem(tape, QStringLiteral("mnuLimpar"), QStringLiteral("Ctrl+L"));
    tape->addSeparator();
    // One of the few items that start checked, together with mnuFicar, mnuMonit, mnuCor1,
    // mnuSemSom and mnuIgual.
    addItem(tape, QStringLiteral("mnuBackup"), {}, true, true);
    addItem(tape, QStringLiteral("mnuMostraBack"), QStringLiteral("Ctrl+K"));
    tape->addSeparator();
    addItem(tape, arrayName("mnuImprimir", 0), QStringLiteral("Ctrl+P"));
    addItem(tape, arrayName("mnuImprimir", 1), QStringLiteral("Ctrl+M"));
    addItem(tape, arrayName("mnuImprimir", 2), QStringLiteral("Ctrl+G"));
    addItem(tape, QStringLiteral("mnuMatricial"), QStringLiteral("Ctrl+Y"));

    // The options menu, in its designed order and with its designed check marks.
    QMenu* config = addMenu(bar, "mnuConfig");
    addItem(config, QStringLiteral("mnuOcultar"), {}, true);
    addItem(config, QStringLiteral("mnuGrande"), {}, true);
    addItem(config, QStringLiteral("mnuFicar"), {}, true, true);
    addItem(config, QStringLiteral("mnuNumLock"), {}, true);
    addItem(config, QStringLiteral("mnuXP"), {}, true);
    addItem(config, QStringLiteral("mnuMonit"), {}, true, true);
    addItem(config, QStringLiteral("mnuVisivel"), {}, true);
    // This separator gets an objectName but is not entered in m_items or m_menus, so item() and
    // menu() never return it.
    config->addSeparator()->setObjectName(QStringLiteral("mnux4"));
    QMenu* form = addSubmenu(config, "mnuForm");
    for (int index : numeralIndexes()) {
        // Splits the three general formats from the fixed-decimals ones.
        if (index == 10)
            form->addSeparator();
        addItem(form, arrayName("mnuNumeral", index), {}, true);
    }
    QMenu* scheme = addSubmenu(config, "mnuEsquema");
    addItem(scheme, QStringLiteral("mnuCor1"), {}, true, true);
    addItem(scheme, QStringLiteral("mnuCor2"), {}, true);
    addItem(scheme, QStringLiteral("mnuCor3"), {}, true);
    addItem(scheme, QStringLiteral("mnuCor4"), {}, true);
    QMenu* sound = addSubmenu(config, "mnuSomEscolher");
    addItem(sound, QStringLiteral("mnuSemSom"), {}, true, true);
    addItem(sound, QStringLiteral("mnuBeep"), QStringLiteral("Ctrl+B"), true);
    addItem(sound, QStringLiteral("mnuSom"), QStringLiteral("Ctrl+S"), true);
    QMenu* language = addSubmenu(config, "mnuIdioma");
    // No language item starts checked; its mark is left to later setChecked calls.
    addItem(language, QStringLiteral("mnuPortuguese"), {}, true);
    addItem(language, QStringLiteral("mnuEnglish"), {}, true);
    addItem(language, QStringLiteral("mnuSpanish"), {}, true);
    addItem(language, QStringLiteral("mnuFrench"), {}, true);
    QMenu* enterKey = addSubmenu(config, "mnu4");
    addItem(enterKey, QStringLiteral("mnuEnter"), {}, true);
    addItem(enterKey, QStringLiteral("mnuIgual"), {}, true, true);

    // The help menu.
    QMenu* help = addMenu(bar, "mnu9");
    addItem(help, QStringLiteral("mnuAjuda"), QStringLiteral("F1"));
    addItem(help, QStringLiteral("mnuCalc"), QStringLiteral("F11"));
    addItem(help, QStringLiteral("mnuEmail"));
    addItem(help, QStringLiteral("mnuOpiniao"));

    // Runs after every item and menu exists, because item() and menu() only find registered names.
    // "mnu9" names a menu, so its title becomes "?"; a name found in neither hash is skipped.
    for (const FixedCaption& fixed : kFixedCaptions) {
        const QString name = QString::fromLatin1(fixed.control);
        if (QAction* a = item(name))
            a->setText(QString::fromUtf8(fixed.caption));
        else if (QMenu* m = menu(name))
            m->setTitle(QString::fromUtf8(fixed.caption));
    }
}

QMenu* MainMenus::addMenu(QMenuBar* bar, const char* name)
{
    // Parented to the bar, which deletes it. insert replaces an earlier entry under the same name,
    // so a duplicate name would leave only the last menu reachable.
    auto* m = new QMenu(bar);
    m->setObjectName(QString::fromLatin1(name));
    bar->addMenu(m);
    m_menus.insert(m->objectName(), m);
    return m;
}

QMenu* MainMenus::addSubmenu(QMenu* parent, const char* name)
{
    // Same as addMenu, but nested in parent, which owns it.
    auto* m = new QMenu(parent);
    m->setObjectName(QString::fromLatin1(name));
    parent->addMenu(m);
    m_menus.insert(m->objectName(), m);
    return m;
}

QAction* MainMenus::addItem(QMenu* menu, const QString& name, const QString& shortcut, bool checkable,
                            bool checked)
{
    // The menu owns the action; m_items only holds a pointer to it.
    auto* a = new QAction(menu);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        // The text form is parsed by QKeySequence, so "Ctrl+E" means Control with E.
        a->setShortcut(QKeySequence(shortcut));
        // The shortcuts work wherever the focus is in the window, also in the hidden entry box.
        a->setShortcutContext(Qt::WindowShortcut);
    }
    // Checkable is set before checked, as only checkable actions can be checked.
    a->setCheckable(checkable);
    a->setChecked(checked);
    menu->addAction(a);
    // Keyed by the full name, so array items are found as "mnuNumeral(10)" and not as
    // "mnuNumeral".
    m_items.insert(name, a);
    // a and name are captured by value, and this is the context object, so the connection ends
    // when this object is destroyed.
    connect(a, &QAction::triggered, this, [this, a, name] {
        // Qt has already flipped the mark; put it back so the handler sees the state the user saw.
        if (a->isCheckable())
            a->setChecked(!a->isChecked());
        // For an unchecked mnuBeep, Qt checks it on the click, the lambda unchecks it again, and
        // the handler still reads isChecked("mnuBeep") as false.
        emit picked(name);
    });
    return a;
}

bool MainMenus::isChecked(const QString& name) const
{
    // An unknown name gives nullptr, so the result is false, not a crash.
    const QAction* a = item(name);
    return a && a->isChecked();
}

void MainMenus::setChecked(const QString& name, bool checked)
{
    // Unknown names are ignored. setChecked does not emit triggered, so this never sends picked.
    if (QAction* a = item(name))
        a->setChecked(checked);
}

void MainMenus::applyCaptions(const MessageTable& messages, const NumberText& numbers)
{
    // The rows hold both items and menus; like the constructor, items are looked up first and menu
    // titles second.
    for (const CaptionRow& row : captionTable()) {
        QString caption = messages.TextoRecurso(row.group);
        // Only mnuSalvar's row sets prefixAmpersand.
        if (row.prefixAmpersand)
            caption.prepend(QLatin1Char('&'));
        const QString name = QString::fromLatin1(row.control);
        if (QAction* a = item(name))
            a->setText(caption);
        else if (QMenu* m = menu(name))
            m->setTitle(caption);
    }
    // Zero with one to eight decimals, in the program's decimal symbol.
    QString pattern = QStringLiteral("0.");
    // One zero is added per step, so index 10 gets "0.0", 20 gets "0.00", up to 80 with
    // "0.00000000"; format renders 0.0 with that pattern.
    for (int index = 10; index <= 80; index += 10) {
        pattern += QLatin1Char('0');
        if (QAction* a = item(arrayName("mnuNumeral", index)))
            a->setText(numbers.format(0.0, pattern));
    }
}
