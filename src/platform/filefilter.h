#pragma once

#include <QString>
#include <QStringList>

// The file-type list of the Open and Save dialogs, written as the program has always written it:
// description and pattern pairs separated by "|" (a ":" separates too), several patterns of one
// pair joined by ";": "Icon Files (*.ICO)|*.ICO|Cursor Files (*.CUR;*.ANI)|*.CUR;*.ANI;".
class FileFilter
{
public:
    // The list as Qt name filters: "Icon Files (*.ICO)", "Cursor Files (*.CUR *.ANI)".
    // An empty part ends the list; a description without its pattern is dropped; "*.*" (every
    // file) becomes "*", since a name without a dot has no extension here.
    static QStringList toNameFilters(const QString& filter);
    // The patterns of one pattern text: split at ";" and blanks, "*.*" read as "*".
    static QStringList patterns(const QString& patternText);
};
