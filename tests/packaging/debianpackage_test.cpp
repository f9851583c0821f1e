// The Debian package `make deb` builds: its dependencies found from the libraries the programs
// link, its files where the installation puts them, and no error from lintian.
#include "packaging/installation.h"
#include "support/requiredtools.h"

#include <QDirIterator>
#include <QStandardPaths>

namespace
{

TEST(DebianPackage, BuildsWithItsDependenciesAndPassesLintian)
{
    ASSERT_TRUE(toolsPresent({"dpkg-shlibdeps", "dpkg-deb", "lintian"}, "dpkg-dev, lintian"));
    QTemporaryDir out;
    QString said;
    ASSERT_EQ(Installation::run(
                  QVL_CPACK, {"-G", "DEB", "--config", QVL_BUILD_DIR "/CPackConfig.cmake", "-B", out.path()},
                  &said, QProcessEnvironment::systemEnvironment(), 300000),
              0)
        << said.toStdString();
    const QStringList packages = QDir(out.path()).entryList({"quorvela_*.deb"}, QDir::Files);
    ASSERT_EQ(packages.size(), 1) << said.toStdString();
    const QString deb = QDir(out.path()).filePath(packages.first());

    QString depends;
    ASSERT_EQ(Installation::run("dpkg-deb", {"-f", deb, "Depends"}, &depends), 0) << depends.toStdString();
    for (const char* package : {"libqt6widgets6", "libqt6gui6", "libqt6core6", "libc6", "qt6-qpa-plugins"})
        EXPECT_TRUE(depends.contains(QLatin1String(package)))
            << package << " not in: " << depends.toStdString();

    QString contents;
    ASSERT_EQ(Installation::run("dpkg-deb", {"-c", deb}, &contents), 0) << contents.toStdString();
    for (const char* file :
         {"./usr/bin/quorvela", "./usr/bin/qil-editor", "./usr/lib/quorvela/libquorvela-app.so",
          "./usr/lib/quorvela/libquorvela-printing.so", "./usr/share/applications/quorvela.desktop",
          "./usr/share/metainfo/org.quorvela.Quorvela.metainfo.xml",
          "./usr/share/icons/hicolor/48x48/apps/quorvela.png", "./usr/share/doc/quorvela/manual.html",
          "./usr/share/man/man1/quorvela.1.gz"})
        EXPECT_TRUE(contents.contains(QLatin1String(file))) << file << " not in the package";

    QString lintian;
    const int code = Installation::run("lintian", {"--fail-on", "error", "--allow-root", deb}, &lintian,
                                       QProcessEnvironment::systemEnvironment(), 300000);
    EXPECT_EQ(code, 0) << lintian.toStdString();
    EXPECT_FALSE(lintian.contains(QLatin1String("\nE: ")) || lintian.startsWith(QLatin1String("E: ")))
        << lintian.toStdString();
}

} // namespace
