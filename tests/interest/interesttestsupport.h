#pragma once

#include "platform/appvalues.h"
#include "platform/messagetable.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// The day the interest tests take for today: the first of a month, so due dates fall on both
// short and long months.
inline const QDate kToday(2026, 3, 1);

// The message rows the interest blocks put on the tape, as the table file holds them.
inline const QString kInterestTapeRows =
    QStringLiteral("# group\tlanguage\ttext\n"
                   "150\t1\t  à vista\n150\t2\t  in cash\n150\t3\ten dinero\n150\t4\t comptant\n"
                   "154\t1\tVALOR INICIAL \n154\t2\tINITIAL VALUE \n"
                   "155\t1\tQTD.PARCELAS \n155\t2\tNUMBER OF INSTALLMENTS \n"
                   "156\t1\tVLR.PARCELA \n156\t2\tINSTALLMENT VALUE \n"
                   "157\t1\tJURO a.m. \n157\t2\tMONTHLY INTEREST RATE \n"
                   "158\t1\tJURO TOTAL \n158\t2\tTOTAL INTEREST AMOUNT \n"
                   "159\t1\tVALOR FINAL \n159\t2\tFINAL AMOUNT \n"
                   "160\t1\tQTD.DIAS \n160\t2\tNUMBER OF DAYS \n");

inline AppValues interestValues(int idioma)
{
    AppValues values;
    values.Idioma = static_cast<quint8>(idioma);
    values.FormatoData = QStringLiteral("dd/mm/yyyy");
    values.SepDecimal = idioma == 2 ? QStringLiteral(".") : QStringLiteral(",");
    return values;
}

// Compares tape text line by line, so a failure names the line and shows both versions, and
// checks that every line but the empty ones is 26 characters and CR LF like the tape's own.
inline void expectTape(const QString& actual, const QStringList& expectedLines)
{
    const QString expected = expectedLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const QStringList actualLines = actual.split(QStringLiteral("\r\n"));
    const QStringList wanted = expected.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < std::max(actualLines.size(), wanted.size()); ++i) {
        const QString a = i < actualLines.size() ? actualLines[i] : QStringLiteral("<missing>");
        const QString w = i < wanted.size() ? wanted[i] : QStringLiteral("<none>");
        EXPECT_EQ(a.toStdString(), w.toStdString()) << "tape line " << i + 1;
    }
    EXPECT_TRUE(actual.endsWith(QStringLiteral("\r\n"))) << "the tape ends with CR LF";
    for (const QString& line : actualLines.mid(0, actualLines.size() - 1)) {
        if (!line.isEmpty()) {
            EXPECT_EQ(line.size() + 2, 28) << "line \"" << line.toStdString() << "\"";
        }
    }
}
