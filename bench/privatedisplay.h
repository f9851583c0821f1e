#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// A private X server for a whole benchmark run; it stays as it is when the last program leaves
// it. name() is empty when Xvfb did not start.
class PrivateDisplay
{
public:
    PrivateDisplay()
    {
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!m_server.waitForStarted(10000) || !m_server.waitForReadyRead(10000))
            return;
        m_name = QByteArray(":") + m_server.readLine().trimmed();
    }
    ~PrivateDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    const QByteArray& name() const { return m_name; }

private:
    QProcess m_server;
    QByteArray m_name;
};
