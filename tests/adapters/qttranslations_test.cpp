#include "adapters/qttranslations.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{

QString buttonText(QDialogButtonBox::StandardButton which)
{
    QDialogButtonBox box(which);
    return box.button(which)->text();
}

// The buttons of the boxes speak the program's language, whatever the desktop's, and change
// with it; back in English the catalogue is gone again.
TEST(QtTranslationsTest, BoxButtonsFollowTheChosenLanguage)
{
    QtTranslations translations;
    struct Case {
        int idioma;
        const char* cancel;
        const char* no;
    };
    const std::vector<Case> cases = {
        {1, "Cancelar", "&N\u00e3o"}, {3, "Cancelar", "&No"},       {4, "Annuler", "&Non"},
        {2, "Cancel", "&No"},         {1, "Cancelar", "&N\u00e3o"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.idioma);
        translations.useLanguage(c.idioma);
        EXPECT_EQ(translations.installed(), c.idioma != 2);
        EXPECT_EQ(buttonText(QDialogButtonBox::Cancel).toStdString(), c.cancel);
        EXPECT_EQ(buttonText(QDialogButtonBox::No).toStdString(), c.no);
    }
}

} // namespace
