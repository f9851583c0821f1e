// Writes the manual page installed with the program:
//   make_manual <language> <title> <output.html> <text.md>...
// The texts are read as UTF-8 and follow one another on the page.
#include "manualpage.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: make_manual <language> <title> <output.html> <text.md>...\n");
        return 2;
    }
    QStringList texts;
    for (int i = 4; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "make_manual: %s: %s\n", argv[i], qPrintable(file.errorString()));
            return 1;
        }
        texts << QString::fromUtf8(file.readAll());
    }
    QSaveFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(ManualPage::html(QString::fromUtf8(argv[1]), QString::fromUtf8(argv[2]), texts).toUtf8()) <
            0 ||
        !out.commit()) {
        std::fprintf(stderr, "make_manual: %s: %s\n", argv[3], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
