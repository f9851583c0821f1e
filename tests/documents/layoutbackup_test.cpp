/*
 * Checks how cheque layouts are written to and read back from a Windows registry script.
 * ChequeLayoutBackup works over the settings store, Portuguese messages, recording message boxes,
 * a scripted file picker and a file system whose free space can be limited. LayoutBackup::bytes
 * builds the script and LayoutBackup::read parses it. Writes are compared byte for byte, and
 * failed writes must show a message and leave the old file as it was. Reads get a list of altered
 * files, each of which must be refused with no setting changed. The Windows-1252 codec the
 * script's text passes through is checked last.
 */
#include "documentfixture.h"

#include "documents/chequelayoutbackup.h"
#include "documents/layoutbackup.h"
#include "platform/appvalues.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "platform/settingsstore.h"
#include "platform/windows1252.h"
#include "support/failingfilesystem.h"
#include "support/scopedenvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{

// Returns a marker instead of an empty array, so that a missing file shows up plainly in a failed
// comparison.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// ASSERT_* may only stand in a function returning void, so this helper returns nothing; a failed
// assertion ends only the helper, not the calling test.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The lines of a block after its "Banco" line, with the design places.
QByteArray designPlaces()
{
    // Each block holds these fourteen design values in this order, joined by CR LF. The last one
    // has no line end because the next block's blank line or the file's closing CR LF supplies it.
    return "\"lblValorT\"=\"10\"\r\n"
           "\"lblValorL\"=\"454\"\r\n"
           "\"lblExtenso1T\"=\"38\"\r\n"
           "\"lblExtenso1L\"=\"68\"\r\n"
           "\"lblExtenso2T\"=\"62\"\r\n"
           "\"lblExtenso2L\"=\"8\"\r\n"
           "\"txtFavorecidoT\"=\"86\"\r\n"
           "\"txtFavorecidoL\"=\"18\"\r\n"
           "\"txtCidadeT\"=\"112\"\r\n"
           "\"txtCidadeL\"=\"262\"\r\n"
           "\"lblDiaL\"=\"444\"\r\n"
           "\"lblM\xEAsL\"=\"480\"\r\n"
           "\"lblAnoL\"=\"580\"\r\n"
           "\"chkAno\"=\"0\"";
}

class Backup : public testing::Test
{
protected:
    Backup()
    {
        // Idioma 1 selects the Portuguese texts that the assertions compare against.
        values.Idioma = 1;
        values.CaminhoApp = dir.path() + QLatin1Char('/');
    }

    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Members are built in declaration order, so dir must come before settings, which uses its
    // path, and values before messages, which is built from it.
    QTemporaryDir dir;
    SettingsStore settings{dir.path() + QStringLiteral("/QVL.ini")};
    // The comma is the decimal sign and the dot the group sign, which is why a width of 10200,5
    // counts as a number.
    NumberText numbers{u',', u'.'};
    AppValues values;
    MessageTable messages{values};
    RecordingBoxes boxes;
    ScriptedFilePicker files;
    FailingFileSystem disk;
    ChequeLayoutBackup backup{settings, messages, boxes, files, values, numbers, disk};
};

TEST_F(Backup, FileIsTheRegistryScriptByteForByte)
{
    // The name carries quotes, a backslash and a non-ASCII letter to show escaping and the code
    // page. lblValorW is stored only to show that widths are left out.
    settings.SaveSetting(u"Cheque"_qs, u"Banco"_qs, QStringLiteral("CAIXA \"ECONÔMICA\" C:\\X"));
    settings.SaveSetting(u"Cheque"_qs, u"Height"_qs, u"6000"_qs);
    settings.SaveSetting(u"Cheque"_qs, u"txtCidadeT"_qs, u"120"_qs);
    settings.SaveSetting(u"Cheque"_qs, u"lblValorW"_qs, u"300"_qs); // widths are not backed up
    settings.SaveSetting(u"Cheque8"_qs, u"Banco"_qs, QStringLiteral("€URO Ł"));
    settings.SaveSetting(u"Cheque8"_qs, u"chkAno"_qs, u"1"_qs);

    // The expected file is the REGEDIT4 header, then for slots 0 to 8 a blank line, the section
    // header and the block. The section suffix is empty for slot 0 and the slot number otherwise.
    QByteArray expected = "REGEDIT4";
    for (int slot = 0; slot < 9; ++slot) {
        const QByteArray suffix = slot == 0 ? QByteArray() : QByteArray::number(slot);
        expected += "\r\n\r\n[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\QVL\\Cheque" +
                    suffix + "]\r\n";
        QByteArray places = designPlaces();
        if (slot == 0) {
            // Slot 0 shows its stored Height of 6000 instead of the 6150 passed in. Its name has
            // each quote and backslash escaped by a backslash.
            expected += "\"Height\"=\"6000\"\r\n\"Width\"=\"10200\"\r\n"
                        "\"Banco\"=\"CAIXA \\\"ECON\xD4MICA\\\" C:\\\\X\"\r\n";
            places.replace("\"txtCidadeT\"=\"112\"", "\"txtCidadeT\"=\"120\"");
        } else if (slot == 8) {
            // Ł has no Windows-1252 byte and becomes ?. Slot 8's stored chkAno of 1 replaces the
            // design 0.
            expected += "\"Height\"=\"6150\"\r\n\"Width\"=\"10200\"\r\n\"Banco\"=\"\x80URO ?\"\r\n";
            places.replace("\"chkAno\"=\"0\"", "\"chkAno\"=\"1\"");
        } else {
            // A slot with no saved name gets Modelo followed by slot + 1, so slot 3 is written as
            // Modelo 4.
            expected += "\"Height\"=\"6150\"\r\n\"Width\"=\"10200\"\r\n\"Banco\"=\"Modelo " +
                        QByteArray::number(slot + 1) + "\"\r\n";
        }
        expected += places;
    }
    expected += "\r\n";

    const QString target = path("BackupCheques.reg");
    ASSERT_TRUE(backup.writeBackup(target, u"6150"_qs, u"10200"_qs));
    const QByteArray written = fileBytes(target);
    EXPECT_EQ(written, expected);
    // Each of the nine blocks adds 19 CR LF: two before its header, one after it, three for
    // Height, Width and Banco, and thirteen between the fourteen design values. With the closing
    // one that makes 9 × 19 + 1 = 172, and an equal LF count means there is no bare LF.
    EXPECT_EQ(written.count("\r\n"), 172) << "nineteen lines per model after the first";
    EXPECT_EQ(written.count('\n'), 172) << "every line ends in CR LF";

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Information);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(
        QStringLiteral("Backup das configurações concluído com sucesso!\r\n\r\n")));
    EXPECT_TRUE(boxes.shown[0].text.endsWith(QStringLiteral("\r\n") + target));
}

TEST_F(Backup, SaveDialogProposesTheFileAndACancelWritesNothing)
{
    ScopedEnvironment env;
    const QString home = dir.filePath(u"home"_qs);
    ASSERT_TRUE(QDir().mkpath(home + u"/Documents"_qs));
    env.set("HOME", QFile::encodeName(home));
    env.set("XDG_CONFIG_HOME", QFile::encodeName(home + u"/.config"_qs));
    // The picker has no answer yet, so the dialog ends as a cancel: false, no message and no .reg
    // file in the folder.
    EXPECT_FALSE(backup.cmdBackup_Click(u"1"_qs, u"2"_qs));
    ASSERT_EQ(files.requests.size(), 1u);
    const FileDialogRequest& r = files.requests[0];
    EXPECT_FALSE(r.open);
    EXPECT_EQ(r.fileName, QStringLiteral("BackupCheques.reg"));
    EXPECT_EQ(r.folder, home + u"/Documents/"_qs) << "the user's documents, not the hidden data folder";
    EXPECT_EQ(r.title, QStringLiteral(" Salvar BACKUP das configurações dos cheques"));
    EXPECT_EQ(r.nameFilters, QStringList{QStringLiteral("Registro do Windows (*.reg)")});
    EXPECT_TRUE(r.overwritePrompt);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(QDir(dir.path()).entryList({u"*.reg"_qs}).isEmpty());

    // An existing file is replaced whole.
    files.answer = path("old.reg");
    // A 10000-byte file, much longer than any backup, shows that no old bytes survive past the end
    // of the new content.
    writeBytes(files.answer, QByteArray(10000, 'x'));
    ASSERT_TRUE(backup.cmdBackup_Click(u"1"_qs, u"2"_qs));
    EXPECT_EQ(fileBytes(files.answer), LayoutBackup::bytes(settings, u"1"_qs, u"2"_qs));
}

TEST_F(Backup, FileThatCannotBeWrittenIsReportedWithTheReason)
{
    // Using a regular file as a folder in the path makes the target impossible to create.
    writeBytes(path("plain"), "not a folder");
    const QString target = path("plain") + QStringLiteral("/BackupCheques.reg");
    EXPECT_FALSE(backup.writeBackup(target, u"1"_qs, u"2"_qs));
    ASSERT_EQ(boxes.shown.size(), 1u);
    const QString text = boxes.shown[0].text;
    EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Critical);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Não foi possível gravar o backup em ") + target))
        << text.toStdString();
    // The system's reason follows the blank line after the message. Its wording depends on the
    // platform, so the test only checks that it is there.
    const QString reason = text.section(QStringLiteral("\r\n\r\n"), 1);
    EXPECT_FALSE(reason.trimmed().isEmpty()) << text.toStdString();
    EXPECT_EQ(fileBytes(path("plain")), QByteArray("not a folder"));
}

TEST_F(Backup, FullDiskKeepsTheOldBackupAndSaysWhy)
{
    const QString target = path("BackupCheques.reg");
    writeBytes(target, "the backup of last week");
    // Only 100 bytes are left, fewer than a backup needs, so the write fails partway.
    disk.spaceLeft = 100;
    EXPECT_FALSE(backup.writeBackup(target, u"1"_qs, u"2"_qs));
    EXPECT_EQ(fileBytes(target), QByteArray("the backup of last week"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Não foi possível gravar o backup em ") + target +
                                       QStringLiteral(":\r\n\r\nNão há espaço livre no disco"));
    // With hidden files listed too, the old backup is the only file, so no partly written copy
    // stays beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("BackupCheques.reg")})
        << "no half-written file is left beside it";
}

TEST_F(Backup, ReadingBackRestoresNamesPlacesAndYearButNotWidthsOrTheSpareField)
{
    // Slot 3 gets values unlike the design, which are all changed after the backup. The width and
    // the spare field are set as well, and the backup does not hold them.
    settings.SaveSetting(u"Cheque3"_qs, u"Banco"_qs, QStringLiteral("BRADESCO \"X\" \\ Ç"));
    settings.SaveSetting(u"Cheque3"_qs, u"lblValorL"_qs, u"470"_qs);
    settings.SaveSetting(u"Cheque3"_qs, u"chkAno"_qs, u"1"_qs);
    const QString target = path("b.reg");
    ASSERT_TRUE(backup.writeBackup(target, u"6150"_qs, u"10200,5"_qs));

    settings.SaveSetting(u"Cheque3"_qs, u"Banco"_qs, u"OUTRO"_qs);
    settings.SaveSetting(u"Cheque3"_qs, u"lblValorL"_qs, u"1"_qs);
    settings.SaveSetting(u"Cheque3"_qs, u"chkAno"_qs, u"0"_qs);
    settings.SaveSetting(u"Cheque3"_qs, u"lblValorW"_qs, u"99"_qs);
    settings.SaveSetting(u"Cheque3"_qs, u"txtReservaT"_qs, u"77"_qs);
    boxes.shown.clear();

    files.answer = target;
    // The restore asks for an existing file to open and rewrites every slot. Cheque7 gets the
    // Modelo 8 held in the backup, while lblValorW and txtReservaT keep 99 and 77.
    ASSERT_TRUE(backup.cmdRestaurar_Click());
    EXPECT_TRUE(files.requests.back().open);
    EXPECT_TRUE(files.requests.back().fileMustExist);
    EXPECT_EQ(settings.GetSetting(u"Cheque3"_qs, u"Banco"_qs, {}), QStringLiteral("BRADESCO \"X\" \\ Ç"));
    EXPECT_EQ(settings.GetSetting(u"Cheque3"_qs, u"lblValorL"_qs, {}), QStringLiteral("470"));
    EXPECT_EQ(settings.GetSetting(u"Cheque3"_qs, u"chkAno"_qs, {}), QStringLiteral("1"));
    EXPECT_EQ(settings.GetSetting(u"Cheque7"_qs, u"Banco"_qs, {}), QStringLiteral("Modelo 8"));
    EXPECT_EQ(settings.GetSetting(u"Cheque"_qs, u"Width"_qs, {}), QStringLiteral("10200,5"));
    EXPECT_EQ(settings.GetSetting(u"Cheque3"_qs, u"lblValorW"_qs, {}), QStringLiteral("99"));
    EXPECT_EQ(settings.GetSetting(u"Cheque3"_qs, u"txtReservaT"_qs, {}), QStringLiteral("77"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Information);

    // Saved again through a Linux editor, with LF line ends, it still reads.
    QByteArray lf = fileBytes(target);
    // Every CR LF becomes a bare LF.
    lf.replace("\r\n", "\n");
    EXPECT_TRUE(LayoutBackup::read(lf, numbers).has_value());
}

TEST_F(Backup, AChangedFileIsRejectedWholeAndNothingChanges)
{
    // A backup of a fresh store must read; each case below changes it in one way.
    const QByteArray good = LayoutBackup::bytes(settings, u"6150"_qs, u"10200"_qs);
    ASSERT_TRUE(LayoutBackup::read(good, numbers).has_value());
    const QByteArray cheque1 = "[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\QVL\\Cheque1]";
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const auto replaced = [&](const QByteArray& from, const QByteArray& to) {
        QByteArray b = good;
        b.replace(from, to);
        return b;
    };
    // The cases touch the header, the hive, the section names and their count, the keys, the value
    // form and its escapes, the line ends, the code page and the size. good.mid(10) drops the
    // header with its CR LF, and good.mid(8) drops the header alone.
    const std::vector<Case> cases = {
        {"another key in a model", replaced("\"chkAno\"=\"0\"", "\"chkAno\"=\"0\"\r\n\"Senha\"=\"x\"")},
        {"another section",
         replaced(cheque1, "[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\QVL\\Configura]")},
        {"another hive",
         replaced(cheque1, "[HKEY_LOCAL_MACHINE\\Software\\VB and VBA Program Settings\\QVL\\Cheque1]")},
        {"a tenth model", replaced(cheque1, cheque1.left(cheque1.size() - 2) + "9]")},
        {"a deleted section", replaced(cheque1, "[-" + cheque1.mid(1))},
        {"no header", good.mid(10)},
        {"the newer header", "Windows Registry Editor Version 5.00" + good.mid(8)},
        {"a number value", replaced("\"lblValorT\"=\"10\"", "\"lblValorT\"=dword:0000000a")},
        {"a deleted value", replaced("\"lblValorT\"=\"10\"", "\"lblValorT\"=-")},
        {"a position that is no number", replaced("\"lblValorT\"=\"10\"", "\"lblValorT\"=\"abc\"")},
        {"a year option of 2", replaced("\"chkAno\"=\"0\"", "\"chkAno\"=\"2\"")},
        {"an unknown escape", replaced("\"Banco\"=\"Modelo 2\"", "\"Banco\"=\"Modelo\\n2\"")},
        {"text after the value", replaced("\"Banco\"=\"Modelo 2\"", "\"Banco\"=\"Modelo 2\" x")},
        {"an unclosed value", replaced("\"Banco\"=\"Modelo 2\"", "\"Banco\"=\"Modelo 2")},
        {"a lone carriage return", replaced("\"Banco\"=\"Modelo 2\"", "\"Banco\"=\"Modelo\r2\"")},
        {"a byte without a character", replaced("\"Banco\"=\"Modelo 2\"", "\"Banco\"=\"Modelo \x81\"")},
        {"a value before any section", "REGEDIT4\r\n\"Banco\"=\"X\"\r\n" + good.mid(10)},
        {"the header alone", "REGEDIT4\r\n"},
        {"an empty file", ""},
        {"too large", good + QByteArray(LayoutBackup::kMaxBytes, '\n')},
    };

    // Cheque1 holds a name unlike the backup's and is synced first, so any partial restore would
    // show in that value or in the settings file's bytes.
    settings.SaveSetting(u"Cheque1"_qs, u"Banco"_qs, u"MEU"_qs);
    ASSERT_TRUE(settings.sync());
    const QByteArray settingsBefore = fileBytes(settings.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(LayoutBackup::read(c.bytes, numbers).has_value());
        const QString target = path("changed.reg");
        writeBytes(target, c.bytes);
        boxes.shown.clear();
        // A rejection is all or nothing: one critical message, and the settings file is unchanged
        // byte for byte after a sync.
        EXPECT_FALSE(backup.restoreFrom(target));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Dados inválidos! Operação cancelada."));
        EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Critical);
        EXPECT_EQ(settings.GetSetting(u"Cheque1"_qs, u"Banco"_qs, {}), QStringLiteral("MEU"));
        settings.sync();
        EXPECT_EQ(fileBytes(settings.path()), settingsBefore);
    }
}

// Picked in the file dialog by mistake: a FIFO would hold the restore for ever, a device would
// never end. Both are refused at once, as any file that is no backup is.
TEST_F(Backup, ABackupThatIsNoPlainFileIsRefusedWithoutWaiting)
{
    const QString fifo = path("fifo.reg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = path("zero.reg");
    // QFile::link makes a symbolic link, so the path looks like a .reg file but reads the device.
    ASSERT_TRUE(QFile::link(u"/dev/zero"_qs, zero));
    for (const QString& target : {fifo, zero}) {
        SCOPED_TRACE(target.toStdString());
        boxes.shown.clear();
        EXPECT_FALSE(backup.restoreFrom(target));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Dados inválidos! Operação cancelada."));
    }
}

TEST(Windows1252Codec, MapsTheHighRowBothWaysAndRefusesItsGaps)
{
    // Mixes ASCII, Latin-1 letters and characters of the 0x80 to 0x9F row, where the code page
    // differs from Latin-1. All of it must decode back to the same text.
    const QString text = QStringLiteral("aÇê€…ŸÿŠ");
    const QByteArray bytes = Windows1252::encode(text);
    EXPECT_EQ(bytes, QByteArray("a\xC7\xEA\x80\x85\x9F\xFF\x8A"));
    EXPECT_EQ(Windows1252::decode(bytes), std::optional<QString>(text));
    // Each character without a byte becomes one ?, even the emoji that takes two UTF-16 units.
    EXPECT_EQ(Windows1252::encode(QStringLiteral("Ł😀")), QByteArray("??"));
    // These five bytes have no character in the code page, so decoding any of them yields no text.
    for (const char gap : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'})
        EXPECT_FALSE(Windows1252::decode(QByteArray(1, gap)).has_value()) << int(uchar(gap));
}

} // namespace
