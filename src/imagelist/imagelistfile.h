#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// The image list file, little-endian:
//   magic 0x5745E456, version, N, N bytes of icon records, L, L bytes of key text.
// A file that does not start with the magic number is the older form, which starts with N and
// counts as version 0. The key text holds each image's key followed by byte 255, then one more
// byte 255. Bytes after the key text are not read.
class ImageListFile
{
public:
    static constexpr quint32 kMagic = 0x5745E456;

    struct Contents {
        qint32 version = 0;
        QByteArray records;
        QByteArray keyText;
    };

    struct ReadResult {
        Contents contents;
        int error = 0; // a run-time error number; 0 when the file was read
    };

    // Reads the parts of a file from the device's current position. Every length is checked
    // against the data that is there before anything is read into memory: a file that ends
    // before its lengths say gives error 62, a byte count below 1 error 9, a negative key text
    // length error 321.
    static ReadResult read(QIODevice& device);

    // Writes the file with magic number; false when the device refused a byte.
    static bool write(QIODevice& device, const Contents& contents);
};
