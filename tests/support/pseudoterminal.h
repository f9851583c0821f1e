/*
 * Opens a pseudo-terminal whose other side stands in as a printer port, and collects whatever the
 * code under test writes to that port.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

// The controlling side of a pseudo-terminal; its other side is the "printer port".
class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        // The port name is filled in only when all three calls succeed; otherwise port() stays
        // empty.
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
            m_port = QString::fromLocal8Bit(::ptsname(m_master));
    }
    ~PseudoTerminal()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    const QString& port() const { return m_port; }

    // What reached the line so far.
    QByteArray received()
    {
        QByteArray all;
        char buffer[4096];
        for (;;) {
            pollfd ready{m_master, POLLIN, 0};
            // Reading stops after 200 ms with nothing new, so the result is what arrived before
            // the first such pause. O_NONBLOCK keeps read from blocking.
            if (::poll(&ready, 1, 200) <= 0)
                break;
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            all.append(buffer, n);
        }
        return all;
    }

private:
    int m_master = -1;
    QString m_port;
};
