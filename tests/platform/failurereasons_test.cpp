/*
 * Checks that FailureReasons::inLanguage rewrites a failure reason into the language picked by
 * AppValues::Idioma. In these cases 1 is Portuguese, 2 English, 3 Spanish and 4 French. Reasons
 * built from the program's own English templates, the C-locale system error texts, and "prefix:
 * system text" forms are all recognised, and any prefix is kept unchanged. A system error with no
 * entry in the table becomes a sentence carrying its number, and the original words go to the Qt
 * log. Reasons not recognised, including empty ones, are returned as they came.
 */
#include "platform/failurereasons.h"

#include "platform/appvalues.h"
#include "platform/messagetable.h"

#include "support/printers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <locale.h>

namespace
{

// Gives the C-locale strerror text, so the input is the system's untranslated words whatever the
// test machine's locale is.
QString systemWords(int error)
{
    const locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    // The words are copied into the QString before freelocale, because POSIX does not require the
    // returned text to outlive the locale it came from.
    const QString words = QString::fromLocal8Bit(strerror_l(error, plain));
    freelocale(plain);
    return words;
}

// A reason given in this program's English words or the system's reaches the user in the
// language of the messages around it; only a reason nobody knows stays as it came.
TEST(FailureReasons, TellEachKnownReasonInTheUsersLanguage)
{
    struct Case {
        const char* name;
        QString reason;
        int language;
        QString expected;
    };
    // The English cases show that a system text keeps its own words unless the table rewrites it,
    // as it does for ELOOP. Unknown error numbers are always replaced, even in English.
    const std::vector<Case> cases{
        {"no default printer, Portuguese", FailureReasons::kNoDefaultPrinter, 1,
         QStringLiteral("Nenhuma impressora padrão está configurada.")},
        {"no default printer, French", FailureReasons::kNoDefaultPrinter, 4,
         QStringLiteral("Aucune imprimante par défaut n'est configurée.")},
        {"a named printer, Spanish", FailureReasons::kPrinterNotSetUp.arg(QStringLiteral("Sala 2")), 3,
         QStringLiteral("La impresora \"Sala 2\" no está configurada.")},
        {"a queue that turns jobs away, French",
         FailureReasons::kPrinterNotAccepting.arg(QStringLiteral("Sala 2")), 4,
         QStringLiteral("L'imprimante « Sala 2 » n'accepte pas de documents pour le moment.")},
        {"a print server that refused for its own reason, Spanish", FailureReasons::kPrintServerRefused, 3,
         QStringLiteral("El servidor de impresión rechazó el documento (el motivo, en palabras del servidor, "
                        "va al registro de la sesión).")},
        {"a port that stays silent, Portuguese", FailureReasons::kPortSilent.arg(5), 1,
         QStringLiteral("A impressora não recebeu nada durante 5 segundos.")},
        {"printing missing, with the system's reason after it, French",
         FailureReasons::kPrintingMissing.arg(QStringLiteral("libfoo.so: cannot open")), 4,
         QStringLiteral("L'impression n'est pas disponible : libfoo.so: cannot open")},
        {"a full disk, Portuguese", systemWords(ENOSPC), 1, QStringLiteral("Não há espaço livre no disco")},
        {"no permission, Spanish", systemWords(EACCES), 3, QStringLiteral("Permiso denegado")},
        {"a missing device, French", systemWords(ENXIO), 4, QStringLiteral("Le périphérique est absent")},
        {"a full disk, English keeps the system's words", systemWords(ENOSPC), 2,
         QStringLiteral("No space left on device")},
        {"no sound font, Portuguese", FailureReasons::kNoSoundFont.arg(QStringLiteral("/x.sf2")), 1,
         QStringLiteral("Não há banco de sons em /x.sf2.")},
        {"a desktop lock an administrator fixed, Spanish",
         FailureReasons::kLockdownFixed.arg(QStringLiteral("disable-print-setup")), 3,
         QStringLiteral("El escritorio no permite cambiar disable-print-setup (un administrador lo fijó).")},
        {"a loop of links, Portuguese", systemWords(ELOOP), 1,
         QStringLiteral("O nome é uma cadeia de links que volta a si mesma.")},
        {"a loop of links, English", systemWords(ELOOP), 2,
         QStringLiteral("The name is a chain of links that leads back to itself.")},
        {"a file larger than the program reads back, French",
         FailureReasons::kLargerThanRead.arg(QStringLiteral("16 MiB")), 4,
         QStringLiteral(
             "Le fichier contiendrait plus de 16 MiB, plus que ce que Quorvela relit à son prochain "
             "démarrage.")},
        {"an error number the table lacks, French: its number", systemWords(EFBIG), 4,
         QStringLiteral(
             "Le système a signalé l'erreur numéro %1 (sa description, dans les mots du système, va "
             "dans le journal de la session).")
             .arg(EFBIG)},
        {"an error number the table lacks, English: its number too", systemWords(ENAMETOOLONG), 2,
         QStringLiteral(
             "The system reported error number %1 (its description, in the system's words, goes to "
             "the session's log).")
             .arg(ENAMETOOLONG)},
        {"a path with the system's words after it, Spanish",
         QStringLiteral("/run/user/1000/quorvela: ") + systemWords(EACCES), 3,
         QStringLiteral("/run/user/1000/quorvela: Permiso denegado")},
        {"a path with an error number the table lacks, Portuguese",
         QStringLiteral("/tmp/a: b: ") + systemWords(EMFILE), 1,
         QStringLiteral("/tmp/a: b: O sistema informou o erro número %1 (a descrição dele, nas palavras do "
                        "sistema, vai para o registro da sessão).")
             .arg(EMFILE)},
        {"a path with words not the system's stays as it came", QStringLiteral("/tmp/a: not here"), 4,
         QStringLiteral("/tmp/a: not here")},
        {"an unknown reason stays as it came", QStringLiteral("Something odd happened."), 1,
         QStringLiteral("Something odd happened.")},
        {"no reason stays none", QString(), 1, QString()},
    };
    // The message table is built once. Changing Idioma in the loop switches the language of later
    // calls, so the table must read the language at each lookup.
    AppValues values;
    const MessageTable messages(values);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values.Idioma = c.language;
        EXPECT_EQ(FailureReasons::inLanguage(messages, c.reason), c.expected);
    }
}

// The system's words that are not told to the user are kept for whoever reads the log.
TEST(FailureReasons, SystemWordsNotToldGoToTheLog)
{
    // The handler has to be a lambda without captures to convert to QtMessageHandler, so the list
    // it fills is static and is cleared here in case earlier messages are still in it.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; });
    AppValues values;
    values.Idioma = 4;
    const MessageTable messages(values);
    const QString told = FailureReasons::inLanguage(messages, systemWords(EFBIG));
    // The previous handler is restored before any assertion, so a failure report is not swallowed
    // into the list.
    qInstallMessageHandler(previous);
    EXPECT_FALSE(told.contains(systemWords(EFBIG))) << told.toStdString();
    // The system's words must appear in exactly one logged message, neither dropped nor logged
    // twice.
    EXPECT_EQ(logged.filter(systemWords(EFBIG)).size(), 1) << logged.join(u'\n').toStdString();
}

} // namespace
