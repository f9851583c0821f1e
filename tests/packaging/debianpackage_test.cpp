// The Debian package `make deb` builds: its dependencies found from the libraries the programs
// link and the fonts the windows are laid out for, no maintainer scripts, its files where the
// installation puts them, and lintian saying nothing the accepted list does not give a reason for.
#include "packaging/installation.h"
#include "support/requiredtools.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <iostream>
#include <map>

namespace
{

// The tags of packaging/lintian-accepted.txt ("tag: reason" a line, '#' comments), each with
// its reason; a tag without one is reported in *faults.
std::map<QString, QString> acceptedTags(QStringList* faults)
{
    std::map<QString, QString> accepted;
    QFile file(QStringLiteral(QVL_SOURCE_DIR "/packaging/lintian-accepted.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        *faults << "packaging/lintian-accepted.txt cannot be read";
        return accepted;
    }
    for (const QString& raw : QString::fromUtf8(file.readAll()).split('\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype colon = line.indexOf(':');
        const QString tag = line.left(colon).trimmed();
        const QString reason = colon < 0 ? QString() : line.mid(colon + 1).trimmed();
        if (tag.isEmpty() || reason.isEmpty())
            *faults << "accepted without a reason: " + line;
        accepted[tag] = reason;
    }
    return accepted;
}

class DebianPackage : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_out = new QTemporaryDir;
        s_built =
            Installation::run(
                QVL_CPACK, {"-G", "DEB", "--config", QVL_BUILD_DIR "/CPackConfig.cmake", "-B", s_out->path()},
                &s_log, QProcessEnvironment::systemEnvironment(), 300000) == 0;
    }
    static void TearDownTestSuite()
    {
        delete s_out;
        s_out = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(toolsPresent({"dpkg-shlibdeps", "dpkg-deb", "lintian"}, "dpkg-dev, lintian"));
        ASSERT_TRUE(s_built) << s_log.toStdString();
        const QStringList packages = QDir(s_out->path()).entryList({"quorvela_*.deb"}, QDir::Files);
        ASSERT_EQ(packages.size(), 1) << s_log.toStdString();
        deb = QDir(s_out->path()).filePath(packages.first());
    }

    QString field(const QString& name) const
    {
        QString value;
        EXPECT_EQ(Installation::run("dpkg-deb", {"-f", deb, name}, &value), 0) << value.toStdString();
        return value.trimmed();
    }

    QString deb;
    static inline QTemporaryDir* s_out = nullptr;
    static inline QString s_log;
    static inline bool s_built = false;
};

TEST_F(DebianPackage, DependsOnItsLibrariesAndFontsAndNothingItDoesNotUse)
{
    const QString depends = field("Depends");
    const QStringList packages = depends.split(QRegularExpression("\\s*[,|]\\s*"));
    const auto names = [&packages](const QString& package) {
        return std::any_of(packages.begin(), packages.end(), [&package](const QString& entry) {
            return entry == package || entry.startsWith(package + ' ');
        });
    };
    struct Case {
        const char* package;
        bool needed;
    };
    const std::vector<Case> cases = {
        {"libqt6widgets6", true},
        {"libqt6gui6", true},
        {"libqt6core6", true},
        {"libc6", true},
        {"qt6-qpa-plugins", true},
        // The printing module asks CUPS whether it took each job.
        {"libcups2", true},
        // The faces the windows are laid out for: without them captions are cut.
        {"fonts-dejavu-core", true},
        {"fonts-dejavu-extra", true},
        {"fonts-liberation2", true},
        // Named on Qt's link line, but nothing of them is used.
        {"libglx0", false},
        {"libopengl0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(c.package), c.needed) << c.package << " in: " << depends.toStdString();
    EXPECT_EQ(field("Version"), QStringLiteral(QVL_VERSION "-1"));
}

TEST_F(DebianPackage, HoldsItsFilesAndNoMaintainerScripts)
{
    QString contents;
    ASSERT_EQ(Installation::run("dpkg-deb", {"-c", deb}, &contents), 0) << contents.toStdString();
    for (const char* file :
         {"./usr/bin/quorvela", "./usr/bin/qil-editor", "./usr/lib/quorvela/libquorvela-app.so",
          "./usr/lib/quorvela/libquorvela-printing.so", "./usr/share/applications/quorvela.desktop",
          "./usr/share/metainfo/org.quorvela.Quorvela.metainfo.xml",
          "./usr/share/icons/hicolor/48x48/apps/quorvela.png", "./usr/share/doc/quorvela/manual.html",
          "./usr/share/man/man1/quorvela.1.gz"})
        EXPECT_TRUE(contents.contains(QLatin1String(file))) << file << " not in the package";

    // The only library is the program's private module: ldconfig has nothing to do with it, and
    // a postrm would leave the removed package behind until purged.
    QTemporaryDir control;
    QString said;
    ASSERT_EQ(Installation::run("dpkg-deb", {"-e", deb, control.filePath("DEBIAN")}, &said), 0)
        << said.toStdString();
    for (const char* script : {"preinst", "postinst", "prerm", "postrm", "triggers"})
        EXPECT_FALSE(QFileInfo::exists(control.filePath(QStringLiteral("DEBIAN/") + script)))
            << script << " in the package";

    // The manual pages name the manual where the package puts it.
    QString page;
    ASSERT_EQ(Installation::run("sh",
                                {"-c", "dpkg-deb --fsys-tarfile '" + deb +
                                           "' | tar -xOf - ./usr/share/man/man1/quorvela.1.gz | gzip -dc"},
                                &page),
              0)
        << page.toStdString();
    EXPECT_TRUE(page.contains("\n.I /usr/share/doc/quorvela/manual.html\n")) << page.toStdString();
}

TEST_F(DebianPackage, LintianSaysNothingTheAcceptedListGivesNoReasonFor)
{
    QStringList faults;
    const std::map<QString, QString> accepted = acceptedTags(&faults);
    QString lintian;
    const int code = Installation::run(
        "lintian", {"--allow-root", "--display-info", "--tag-display-limit", "0", "--fail-on", "none", deb},
        &lintian, QProcessEnvironment::systemEnvironment(), 300000);
    ASSERT_EQ(code, 0) << lintian.toStdString();
    // Everything lintian said is shown, accepted or not.
    std::cout << lintian.toStdString();
    static const QRegularExpression tagLine(
        QStringLiteral("^([EWIXP]): quorvela(?: [a-z]+)?: ([a-z0-9+.-]+)"));
    for (const QString& line : lintian.split('\n')) {
        const QRegularExpressionMatch match = tagLine.match(line);
        // A sanitizer or Debug build goes without the hardening flags; its package is checked for
        // everything else, and the Release build's for those too.
        const bool unhardenedBuild =
            !QVL_HARDENED && match.captured(2).startsWith(QLatin1String("hardening-"));
        if (match.hasMatch() && accepted.find(match.captured(2)) == accepted.end() && !unhardenedBuild)
            faults << line;
        else if (!match.hasMatch() && QRegularExpression("^[EW]: ").match(line).hasMatch())
            faults << "not understood: " + line;
    }
    EXPECT_EQ(faults, QStringList{}) << "lintian said:\n" << lintian.toStdString();
}

} // namespace
