#pragma once

#include <optional>

class Options;

// What the first main window writes to the options when it closes: the options it keeps until
// then, and its own place and size unless it is minimized (a minimized window's place is no
// place to come back to).
class ClosingOptions
{
public:
    struct Shape {
        int left = 0;   // twips
        int top = 0;    // twips
        int height = 0; // twips
        bool large = false;
    };

    // idioma: the language in use (1 to 4); shape: nothing while the window is minimized.
    static void save(Options& options, int idioma, const std::optional<Shape>& shape);
};
