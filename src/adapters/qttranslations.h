#pragma once

#include "platform/uilanguage.h"

#include <QTranslator>

// Qt's own translations (the qtbase catalogues of the system's Qt), installed on the running
// application for the program's language. English needs none: the texts are written in it.
class QtTranslations : public UiLanguage
{
public:
    QtTranslations() = default;
    ~QtTranslations() override;

    void useLanguage(int idioma) override;
    // Whether a catalogue is installed now.
    bool installed() const { return m_installed; }

private:
    QTranslator m_translator;
    bool m_installed = false;
};
