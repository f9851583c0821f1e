#pragma once

// The language of the toolkit's own texts: the buttons of message, input, file and colour boxes
// ("Cancel", "Yes", "No"). It follows the language the user chose in the program, not the
// desktop's, and changes whenever that choice changes.
class UiLanguage
{
public:
    virtual ~UiLanguage() = default;
    // idioma: the language digit (1 Portuguese, 2 English, 3 Spanish, 4 French).
    virtual void useLanguage(int idioma) = 0;
};
