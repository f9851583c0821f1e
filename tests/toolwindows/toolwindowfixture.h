#pragma once

#include "platform/appvalues.h"
#include "platform/messagetable.h"
#include "platform/settingsstore.h"
#include "support/fakeservices.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// The services of a tool window on fakes, in Portuguese with the decimal comma and the
// thousands point, over a settings file of the test's own.
class ToolWindowFixture : public testing::Test
{
protected:
    ToolWindowFixture()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        values.Idioma = 1;
        values.SepDecimal = QStringLiteral(",");
        settings = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("QVL.ini")));
        messages = std::make_unique<MessageTable>(values);
        fakes = std::make_unique<FakeServices>(*settings, values, *messages);
    }
    ~ToolWindowFixture() override { QLocale::setDefault(QLocale::c()); }

    template <typename T = QLineEdit> static T* child(QWidget& window, const QString& name)
    {
        T* found = window.findChild<T*>(name);
        EXPECT_NE(nullptr, found) << name.toStdString();
        return found;
    }

    QTemporaryDir dir;
    AppValues values;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<MessageTable> messages;
    std::unique_ptr<FakeServices> fakes;
};
