// Installing and packaging build the two programs, their module and their files only: they
// install no package that only the tests need, and configure without the tests and benchmarks,
// which then need neither GoogleTest nor the benchmark library.
#include "packaging/installation.h"
#include "support/requiredtools.h"

namespace
{

TEST(ProgramsBuild, InstallAndPackageNeedNoTestPackagesAndBuildNoTests)
{
    ASSERT_TRUE(toolsPresent({"make", "ninja"}, "make, ninja-build"));
    QTemporaryDir work;
    // Packages only the tests, benchmarks and fuzzing use.
    const QStringList testPackages = {"libgtest-dev", "libbenchmark-dev", "xvfb",    "openbox",
                                      "cups-daemon",  "stress-ng",        "lintian", "libclang-rt-14-dev"};
    struct Case {
        const char* target;
        bool tests; // the tests' packages installed and the tests built
    };
    const std::vector<Case> cases = {{"install", false}, {"deb", false}, {"test-fast", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        QString plan;
        ASSERT_EQ(Installation::run("make",
                                    {"-n", "-C", QVL_SOURCE_DIR, c.target, "BUILD=" + work.filePath("b"),
                                     "DESTDIR=" + work.filePath("d")},
                                    &plan),
                  0)
            << plan.toStdString();
        for (const QString& package : testPackages)
            EXPECT_EQ(plan.contains(package), c.tests) << package.toStdString() << "\n" << plan.toStdString();
        EXPECT_TRUE(plan.contains(c.tests ? "-DQVL_TESTS=ON" : "-DQVL_TESTS=OFF")) << plan.toStdString();
        EXPECT_TRUE(plan.contains("fonts-liberation2")) << "the fonts the windows need come along";
    }

    // Configured so, the build has no test program and finds neither GoogleTest nor benchmark.
    QString said;
    ASSERT_EQ(Installation::run(QVL_CMAKE,
                                {"-S", QVL_SOURCE_DIR, "-B", work.filePath("b"), "-G", "Ninja",
                                 "-DCMAKE_BUILD_TYPE=Release", "-DQVL_TESTS=OFF",
                                 "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON",
                                 "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"},
                                &said, QProcessEnvironment::systemEnvironment(), 300000),
              0)
        << said.toStdString();
    QString targets;
    ASSERT_EQ(Installation::run("ninja", {"-C", work.filePath("b"), "-t", "targets", "all"}, &targets), 0)
        << targets.toStdString();
    for (const char* program : {"bin/quorvela:", "bin/qil-editor:", "bin/libquorvela-printing.so:"})
        EXPECT_TRUE(targets.contains(QLatin1String(program))) << program;
    for (const char* program : {"bin/core_tests:", "bin/packaging_tests:", "bin/core_bench:"})
        EXPECT_FALSE(targets.contains(QLatin1String(program))) << program;
}

} // namespace
