/*
 * Stores the language number as text, saves four kept options including it, and then, only when a
 * shape is given, writes the window's place, height and large flag and saves that flag.
 */
#include "mainwindow/closingoptions.h"

#include "platform/options.h"

#include <QString>

void ClosingOptions::save(Options& options, int idioma, const std::optional<Shape>& shape)
{
    options.setText(Options::Key::Idiomas2, QString::number(idioma));
    for (Options::Key key :
         {Options::Key::CalcEnter, Options::Key::Oculte, Options::Key::Backup, Options::Key::Idiomas2})
        options.save(key);
    // Without a shape, the place stored earlier stays as it was.
    if (!shape)
        return;
    options.setNumber(Options::Key::CalcHeight, shape->height);
    options.setNumber(Options::Key::CalcTop, shape->top);
    options.setNumber(Options::Key::CalcLeft2, shape->left);
    options.setFlag(Options::Key::Letrona, shape->large);
    options.save(Options::Key::Letrona);
}
