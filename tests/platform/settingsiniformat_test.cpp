/*
 * These tests check that SettingsIniFormat and SettingsStore agree with QSettings' IniFormat in
 * both directions, on the same list of settings. They also check that values spelling QSettings'
 * binary marks stay plain text and are never decoded. Hand-written text must parse as an INI
 * reader would, with a flag for lines that did not read, and render followed by parse must give
 * back the same map. A line that does not read must cost no other setting when the store writes
 * the file again. The fixture gives each test its own temporary folder and a helper that puts raw
 * bytes into it.
 */
#include "platform/settingsiniformat.h"
#include "platform/settingsstore.h"
#include "support/printers.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

class SettingsIniFormatTest : public testing::Test
{
protected:
    // Writes the bytes exactly as given, so each test controls every byte the reader sees. A
    // failed open is recorded as a test failure, but the path is still returned and the test goes
    // on.
    QString writeFile(const char* name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // QTemporaryDir removes the folder and its files when the fixture is destroyed, so no test
    // sees another's files.
    QTemporaryDir m_dir;
};

// Settings a user or an older version may have in the file; none of the names holds "/" or "%",
// which the store encodes before QSettings sees them.
struct Stored {
    const char* name;
    QString section;
    QString key;
    QString value;
};

// Both round-trip tests walk this same list and join section and key with "/", so each direction
// checks identical names and values.
std::vector<Stored> storedSettings()
{
    return {
        {"plain", "Configura", "Formato", "3"},
        {"blanks in the key", "Cheque", "Nome do Favorecido", "Ana Maria"},
        {"backslashes in the section", "Registro\\HKEY_CURRENT_USER\\Software\\Quorvela\\Run", "Quorvex",
         "/usr/bin/quorvela systray"},
        {"section named General", "General", "x", "1"},
        {"accented key and value", "Configura", "Açúcar €", QString::fromUtf8("ção € \xF0\x9D\x84\x9E")},
        {"comma", "Configura", "UltimoArq", "a, b"},
        {"semicolon and equals", "Configura", "semi", "a;b=c"},
        {"blanks around", "Configura", "blanks", "  lead and trail  "},
        {"line breaks and tab", "Configura", "lines", "one\r\ntwo\tthree"},
        {"quotes and backslashes", "Configura", "quotes", "\"C:\\Meus Documentos\\\" 'x'"},
        {"control characters before hex digits", "Configura", "ctl",
         QString::fromUtf16(u"\x01"
                            "A\0"
                            "7b")},
        {"starts with @", "Configura", "at", "@Variant(\\0\\0\\0\\x7f)"},
        {"empty", "Configura", "empty", ""},
    };
}

TEST_F(SettingsIniFormatTest, FileWrittenByQtsIniFormat_ReadsTheSame)
{
    const QString path = m_dir.filePath("old.ini");
    {
        // The scope ends before the store opens the file. Destroying the QSettings object writes
        // its changes to disk, so the store reads the full file.
        QSettings old(path, QSettings::IniFormat);
        for (const Stored& s : storedSettings())
            old.setValue(s.section + u'/' + s.key, s.value);
    }
    SettingsStore store(path);
    for (const Stored& s : storedSettings()) {
        SCOPED_TRACE(s.name);
        // The "missing" default tells an absent setting apart from the "empty" case, whose stored
        // value is "".
        EXPECT_EQ(store.GetSetting(s.section, s.key, "missing"), s.value);
    }
}

TEST_F(SettingsIniFormatTest, FileWrittenHere_ReadsTheSameInQtsIniFormat)
{
    SettingsIniFormat::Map map;
    for (const Stored& s : storedSettings())
        map.insert(s.section + u'/' + s.key, s.value);
    const QString path = writeFile("new.ini", SettingsIniFormat::render(map));
    QSettings reader(path, QSettings::IniFormat);
    for (const Stored& s : storedSettings()) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(reader.value(s.section + u'/' + s.key, "missing").toString(), s.value);
    }
}

// A settings file found by fuzzing: QSettings' own reader decoded the "@Variant" as binary data
// whose length asked for 26 GB, which ended the program before its window opened.
TEST_F(SettingsIniFormatTest, ValueSpellingBinaryData_IsReadAsTextAndNeverDecoded)
{
    const QString path =
        writeFile("hostile.ini", "[Configura]\n"
                                 "CalcTop=@Variant(\\0\\0\\0\\x\t2\\0\\0\\0\\x5)\n"
                                 "CalcLeft2=@DateTime(\\0\\0\\0\\x10\\0\\x1\\xff\\xff\\xff\\xff)\n"
                                 "Letrona=@I 3 4)\n");
    SettingsStore store(path);
    // The length 19 is given because the expected text holds NULs, which would otherwise end the
    // literal early. The escapes are decoded as in any value, while the "@Variant(" mark stays as
    // text.
    EXPECT_EQ(store.GetSetting("Configura", "CalcTop", ""),
              QString::fromUtf16(u"@Variant(\0\0\0\t2\0\0\0\x05)", 19));
    EXPECT_TRUE(store.GetSetting("Configura", "CalcLeft2", "").startsWith("@DateTime("));
    // The text is no number, so getInt falls back to the default of 99. For the same reason,
    // getBool below keeps its default of true.
    EXPECT_EQ(store.getInt("Configura", "CalcTop", 99), 99);
    EXPECT_EQ(store.getBool("Configura", "Letrona", true), true);
}

TEST_F(SettingsIniFormatTest, HandWrittenText_ReadsAsAnIniReaderWould)
{
    struct Case {
        const char* name;
        QByteArray text;
        SettingsIniFormat::Map expected;
        // This is the result parse is expected to return: false when any line was skipped. The map
        // still holds every line that did read.
        bool readable;
    };
    const std::vector<Case> cases = {
        {"comments and blank lines",
         "; note\n\n[Configura]\r\nCor=2 ; blue\r\n  Sons = 1  \n",
         {{"Configura/Cor", "2"}, {"Configura/Sons", "1"}},
         true},
        {"byte order mark and [General]",
         "\xEF\xBB\xBF"
         "a=1\n[general]\nb=2\n[%General]\nc=3\n",
         {{"a", "1"}, {"b", "2"}, {"General/c", "3"}},
         true},
        {"quoted value over two lines", "[S]\nk=\"one\ntwo; three\"\n", {{"S/k", "one\ntwo; three"}}, true},
        {"unquoted list", "[S]\nk=a ,b,  c\n", {{"S/k", "a, b, c"}}, true},
        {"escapes", "[S]\nk=\\x41\\102\\t\\q\\\\\n", {{"S/k", "AB\t\\"}}, true},
        {"doubled @ and the missing mark", "[S]\nk=@@x\nm=1\nm=@Invalid()\n", {{"S/k", "@x"}}, true},
        {"escaped names", "[a%20b%U00E9\\c]\nk%3D=1\n", {{QString::fromUtf8("a bé/c/k="), "1"}}, true},
        {"later value wins", "[S]\nk=1\n[S]\nk=2\n", {{"S/k", "2"}}, true},
        {"section without end", "[S\nk=1\n", {{"S/k", "1"}}, false},
        {"line without equals", "[S]\nnot a setting\nk=1\n", {{"S/k", "1"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsIniFormat::Map map;
        EXPECT_EQ(SettingsIniFormat::parse(c.text, map), c.readable);
        // The map is compared even when parse returns false, so partial results must still be
        // right.
        EXPECT_EQ(map, c.expected);
    }
}

TEST_F(SettingsIniFormatTest, WrittenText_ReadsBackWholeAndTheSame)
{
    struct Case {
        const char* name;
        SettingsIniFormat::Map map;
    };
    const std::vector<Case> cases = {
        // Found by fuzzing: a key "/" was written as a backslash, which escaped the "=" after it.
        {"key that is a slash", {{"Configura//", "1"}, {"Configura/a/", "2"}}},
        {"empty section and key", {{"/", "x"}, {"", "y"}}},
        {"section named General", {{"General/k", "1"}, {"gENERAL/k", "2"}, {"k", "3"}}},
        {"texts that look like marks", {{"S/a", "@Invalid()"}, {"S/b", "@@"}, {"S/c", "a, b"}, {"S/d", " "}}},
        // Found by fuzzing: a U+FEFF where a piece of the value starts was taken for a byte order mark.
        {"U+FEFF in a value",
         {{"S/k", QString::fromUtf16(u"\xFEFF"
                                     "x")},
          {"S/m", QString::fromUtf16(u"a\0\xFEFF", 3)}}},
        {"codes before hex digits",
         {{"S/k", QString::fromUtf16(u"\0"
                                     "7\x01"
                                     "f\xd800"
                                     "a",
                                     6)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each map must survive render followed by parse unchanged. On failure, the rendered text
        // is printed to show how it was spelled.
        const QByteArray text = SettingsIniFormat::render(c.map);
        SettingsIniFormat::Map again;
        EXPECT_TRUE(SettingsIniFormat::parse(text, again)) << text.toStdString();
        EXPECT_EQ(again, c.map) << text.toStdString();
    }
}

TEST_F(SettingsIniFormatTest, LineThatDoesNotRead_LosesNoOtherSetting)
{
    // The unreadable line sits between the two settings, so Sons is read only if parsing continues
    // past it.
    const QString path = writeFile("typed.ini", "[Configura]\nCor=2\nsomething a person typed\nSons=1\n");
    SettingsStore store(path);
    EXPECT_EQ(store.GetSetting("Configura", "Cor", ""), "2");
    EXPECT_EQ(store.GetSetting("Configura", "Sons", ""), "1");
    // The change forces a rewrite. The second store, reading fresh from disk, proves Sons outlived
    // the line that did not read.
    store.SaveSetting("Configura", "Cor", "3");
    QString error;
    EXPECT_TRUE(store.sync(&error)) << error.toStdString();
    SettingsStore reread(path);
    EXPECT_EQ(reread.GetSetting("Configura", "Cor", ""), "3");
    EXPECT_EQ(reread.GetSetting("Configura", "Sons", ""), "1");
}

} // namespace
