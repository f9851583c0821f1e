#pragma once

#include "platform/filesystem.h"

#include <cerrno>
#include <optional>

// The local disk, made to fail the way a full or broken one does: writes stop once
// spaceLeft bytes have gone in (the last one short, the next one ENOSPC, as the system does),
// and sync, close or rename can each be made to fail with a chosen error.
class FailingFileSystem : public FileSystem
{
public:
    std::optional<qint64> spaceLeft; // none: no limit
    int syncError = 0;
    int closeError = 0;
    int renameError = 0;

    int open(const QByteArray& path, int flags, mode_t mode) override
    {
        return local().open(path, flags, mode);
    }
    ssize_t write(int fd, const char* data, size_t size) override
    {
        if (spaceLeft) {
            if (*spaceLeft <= 0) {
                errno = ENOSPC;
                return -1;
            }
            size = std::min<size_t>(size, size_t(*spaceLeft));
        }
        const ssize_t n = local().write(fd, data, size);
        if (spaceLeft && n > 0)
            *spaceLeft -= n;
        return n;
    }
    int fsync(int fd) override { return fail(syncError) ? -1 : local().fsync(fd); }
    int ftruncate(int fd, off_t length) override { return local().ftruncate(fd, length); }
    int close(int fd) override
    {
        const int closed = local().close(fd);
        return fail(closeError) ? -1 : closed;
    }
    int rename(const QByteArray& from, const QByteArray& to) override
    {
        return fail(renameError) ? -1 : local().rename(from, to);
    }

private:
    static bool fail(int error)
    {
        if (!error)
            return false;
        errno = error;
        return true;
    }
};
