#pragma once

#include <QString>

// The per-user base folders of the desktop (XDG base directories). A variable that is unset,
// empty or not an absolute path is ignored, as the desktop's own programs ignore it.
class XdgFolders
{
public:
    // $HOME, else the home folder of the user's account (a session started without HOME still
    // has one); no trailing "/".
    static QString home();
    // $XDG_CONFIG_HOME, else ~/.config; no trailing "/".
    static QString configHome();
    // $XDG_DATA_HOME, else ~/.local/share; no trailing "/".
    static QString dataHome();
    // Where a user keeps files of their own: the desktop's documents folder (XDG_DOCUMENTS_DIR
    // of user-dirs.dirs) when it exists, else home(); no trailing "/". The data folders above
    // are hidden, no place for a file the user saves.
    static QString documents();
};
