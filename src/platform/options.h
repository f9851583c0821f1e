#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <optional>

class SettingsStore;

// The user's options, the state of record for every window that shows or changes them: loaded
// once from the settings store, saved to it the moment one changes (or, for the few the main
// window keeps until it closes, when it closes), and signalled, so the menus (and the options
// dialog) only bind to it. A check mark is never read back as state.
//
// A stored text that does not convert reads as the option's default, as a missing one does.
class Options : public QObject
{
    Q_OBJECT
public:
    enum class Key {
        Formato,      // number-format menu index
        Cor,          // colour scheme "1".."4"
        CalcHeight,   // window height, twips; no default: the designed height
        CalcTop,      // window top, twips
        CalcLeft2,    // window left, twips; no default: beside the screen's right edge
        Letrona,      // large letters
        Sons,         // key sounds "1".."3"
        Instrumento,  // the MIDI instrument of the key sounds
        FicarSystray, // stay in the tray when closed
        CalcEnter,    // "+" is Enter
        Visivel,      // always on top
        Backup,       // back the tape up when it is cleared
        NumLock2,     // keep NumLock on
        Monitor,      // the clipboard monitor
        MenuXP,       // owner-drawn menus
        Oculte,       // keypad hidden
        Idiomas2,     // the language chosen in the menu "1".."4"; "0": the desktop's
        Porta,        // the port the tape was last printed to straight
        UltimoArq,    // the last tape file saved
        UltimoPath,   // its folder; no default: the program's folder
        Segur,        // the protection of the desktop's settings
        ImpDispo,     // the printer chosen for the documents; "": the desktop's default
    };
    enum class Type { Flag, Number, Text };
    struct Setting {
        Key key;
        const char* section;
        const char* name;
        Type type;
        const char* defaultText; // nullptr: no default (the caller keeps what it has)
        // False: a change is kept until the first main window closes and saves it (save());
        // a second window, which saves nothing, leaves the stored value as it was.
        bool savedAtOnce;
    };
    static constexpr int kCount = int(Key::ImpDispo) + 1;

    // The one table of the options: section, key, type and default of each.
    static const std::array<Setting, kCount>& table();
    static const Setting& setting(Key key) { return table()[std::size_t(key)]; }

    explicit Options(SettingsStore& store, QObject* parent = nullptr);

    // Reads every option from the store; the start of the run calls it once.
    void load();

    // True when the store held a text for the option (one that may not convert).
    bool isStored(Key key) const { return m_texts[std::size_t(key)].has_value(); }
    // The stored text, or the default ("" for none).
    QString text(Key key) const;
    bool flag(Key key) const;
    // nullopt only for an option without a default that is missing or does not convert.
    std::optional<int> number(Key key) const;

    // Each changes the option when it differs from its state, saves it when it is one saved at
    // once, then signals it.
    void setText(Key key, const QString& text);
    void setFlag(Key key, bool value);
    void setNumber(Key key, int value);
    // Writes the option's state (its default when it has none stored) to the store.
    void save(Key key);

Q_SIGNALS:
    void changed(Options::Key key);

private:
    SettingsStore& m_store;
    std::array<std::optional<QString>, kCount> m_texts;
};
