/*
 * Keeps Qt's own qtbase catalogue on the running application in step with the program's language
 * code. Each change removes any installed catalogue first; codes 1, 3 and 4 then load Portuguese,
 * Spanish or French from Qt's translations folder, and a failed load leaves none installed.
 */
#include "adapters/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

QtTranslations::~QtTranslations()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
}

void QtTranslations::useLanguage(int idioma)
{
    if (m_installed) {
        QCoreApplication::removeTranslator(&m_translator);
        m_installed = false;
    }
    QLocale::Language language = QLocale::English;
    switch (idioma) {
    case 1:
        language = QLocale::Portuguese;
        break;
    case 3:
        language = QLocale::Spanish;
        break;
    case 4:
        language = QLocale::French;
        break;
    default:
        // English and unknown codes stay without a catalogue.
        return;
    }
    // QLocale(Portuguese) is Brazil's, whose catalogue is the one shipped (qtbase_pt_BR).
    if (m_translator.load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        m_installed = QCoreApplication::installTranslator(&m_translator);
}
