#include "documents/backgroundpicture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <vector>

namespace
{

// The note's picture is read from whatever stands under its name. A picture is read; anything
// else leaves the note without one at once: a FIFO would block the print for ever, a device
// would never end.
TEST(BackgroundPicture, OnlyAPlainFileOfAPicturesSizeIsRead)
{
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        bool picture;
    };
    const std::vector<Case> cases = {
        {"a picture",
         [](const QString& p) {
             QImage image(8, 4, QImage::Format_RGB32);
             image.fill(Qt::red);
             ASSERT_TRUE(image.save(p, "BMP"));
         },
         true},
        {"a FIFO", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
         false},
        {"a link to a FIFO",
         [](const QString& p) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(p + QStringLiteral(".fifo")).constData(), 0600), 0);
             ASSERT_TRUE(QFile::link(p + QStringLiteral(".fifo"), p));
         },
         false},
        {"a link to an endless device",
         [](const QString& p) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p)); }, false},
        {"larger than any form's picture",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             ASSERT_TRUE(f.resize(BackgroundPicture::kMaxBytes + 1));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        c.make(dir.filePath(QStringLiteral("imagem.bmp")));
        const QImage picture = BackgroundPicture::load(dir.path());
        EXPECT_EQ(!picture.isNull(), c.picture);
        if (c.picture) {
            EXPECT_EQ(picture.size(), QSize(8, 4));
        }
    }
}

} // namespace
