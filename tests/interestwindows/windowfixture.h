/*
 * Builds the financing window for tests on the fakes of a FakeServices bundle, with a settings
 * file in the fixture's own temporary folder, and drives it as a user does, through focus and key
 * presses. The constructor loads the fake options from that file and copies the inherited clock's
 * date into the fake clock. open() must be called before box, shown, typeInto, control or
 * calculateLoan, since each of them goes through the window it creates.
 */
#pragma once

#include "interest/financingfixture.h"
#include "interestwindows/financingbox.h"
#include "interestwindows/financingwindow.h"
#include "platform/settingsstore.h"
#include "support/fakeservices.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The financing window on the services bundle's fakes and a calculator reached through its
// port, with its own settings file.
class WindowFixture : public FinancingFixture
{
protected:
    // settings needs dir's path and fakes needs settings; members are built in declaration order,
    // dir then settings then fakes, and that order is what these initializers rely on.
    explicit WindowFixture(int idioma = 2, const char* formatoData = "dd/mm/yyyy")
        : FinancingFixture(idioma, formatoData), settings(dir.filePath(QStringLiteral("QVL.ini"))),
          fakes(settings, values, *messages)
    {
        fakes.options.load();
        fakes.clock.date = clock.date;
    }

    // Releases the window first, before the fakes, settings and the base fixture's port it was
    // given.
    ~WindowFixture() override { window.reset(); }

    // A second call replaces the earlier window; processEvents lets the show and activation be
    // handled before the test types into it.
    FinancingWindow& open(FinancingVariant variant, PromissoryNoteRequests* withNotes = nullptr)
    {
        window = std::make_unique<FinancingWindow>(variant, fakes.services, *port, withNotes, nullptr);
        window->show();
        window->activateWindow();
        QApplication::processEvents();
        return *window;
    }

    FinancingBox* box(FinancingForm::Box which) const { return window->box(which); }
    QString shown(FinancingForm::Box which) const { return box(which)->text(); }

    void typeInto(FinancingForm::Box which, const char* text)
    {
        // The box gets focus with the tab reason, as when a user tabs into it, before the keys are
        // sent.
        box(which)->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box(which), QString::fromLatin1(text));
    }

    template <typename T = QWidget> T* control(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    // A loan typed into the window and calculated, as a user does it.
    void calculateLoan(const char* value, const char* count, const char* rate)
    {
        typeInto(FinancingForm::Box::txtValVista, value);
        typeInto(FinancingForm::Box::txtParcelas, count);
        typeInto(FinancingForm::Box::txtJuroAp, rate);
        // Space presses a focused button, so the calculation is started from the keyboard too.
        QWidget* calculate = control("cmdCalcular");
        calculate->setFocus(Qt::TabFocusReason);
        QTest::keyClick(calculate, Qt::Key_Space);
    }

    QTemporaryDir dir;
    SettingsStore settings;
    FakeServices fakes;
    std::unique_ptr<FinancingWindow> window;
};
