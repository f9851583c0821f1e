#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QSettings>
#include <QString>

// The text of the settings file: INI as QSettings has always written it, so files of earlier
// versions read the same and a file written here reads in any INI reader. Every value is read
// as text and nothing else: a value spelled "@Variant(...)" or "@DateTime(...)" stays those
// characters, where QSettings' own INI reader would decode binary data out of it (a hand-made
// file could make that decoding ask for gigabytes and end the program at start-up).
class SettingsIniFormat
{
public:
    // Setting name ("section/key", or "key" for the [General] section) to value.
    using Map = QMap<QString, QString>;

    // The QSettings format reading and writing with parse() and render(); registered once.
    static QSettings::Format format();

    // The settings of an INI text. false when some line could not be read (a section header
    // without "]", a line that is neither a comment nor "key=value"): the settings that could
    // be read are in map all the same, and the store keeps them.
    static bool parse(QByteArrayView text, Map& map);
    // The INI text of the settings: [General] first, then the sections in name order.
    static QByteArray render(const Map& map);
};
