/*
 * Base fixture for the document window tests. It sets a Brazilian Portuguese default locale and
 * language 1, puts the settings file in a temporary directory, and wires the fakes bundle to it.
 * chequeServices assembles a cheque's service set around a chosen print target. activate shows a
 * window and waits until it is active, so expectations about focus run against a window that has
 * settled.
 */
#pragma once

#include "documentwindows/frmcheque.h"
#include "platform/settingsstore.h"
#include "support/fakeservices.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// The document windows over the services bundle's fakes, in Portuguese, on 15 March 2024, with
// their own settings and no payees yet.
class DocumentWindowFixture : public ::testing::Test
{
protected:
    // settings is built from dir, and fakes from settings, values and messages; the declaration
    // order readies each of these first.
    DocumentWindowFixture()
        : settings(dir.filePath(QStringLiteral("QVL.ini"))), fakes(settings, values, messages)
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        values.Idioma = 1;
        values.DuasLinhas = QStringLiteral("\r\n\r\n");
        // Removing the payee file makes each test start with no payees.
        QFile::remove(fakes.payees.path());
    }
    // The default locale is process-wide; putting C back keeps it from reaching other tests.
    ~DocumentWindowFixture() override { QLocale::setDefault(QLocale::c()); }

    frmCheque::Services chequeServices(PrintTarget& target)
    {
        return {{settings, messages, fakes.boxes, numbers, fakes.clock},
                values,
                fakes.files,
                FileSystem::local(),
                fakes.payees,
                fakes.printers,
                target};
    }

    static void activate(QWidget* widget)
    {
        widget->show();
        widget->activateWindow();
        // A window that never becomes active fails the test here rather than in a later focus
        // check.
        EXPECT_TRUE(QTest::qWaitForWindowActive(widget));
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    SettingsStore settings;
    AppValues values;
    MessageTable messages{values};
    NumberText numbers{u',', u'.'};
    FakeServices fakes;
};
