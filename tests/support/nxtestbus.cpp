#include "nxtestbus.h"

#include <QFile>
#include <pwd.h>
#include <unistd.h>

namespace NxTest {

PrivateSystemBus::PrivateSystemBus()
    : m_previous(qgetenv("DBUS_SYSTEM_BUS_ADDRESS")), m_hadPrevious(qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS"))
{
    const QString socket = m_dir.path() + QStringLiteral("/system_bus_socket");
    // The bus's rules name the account running the test.
    QFile templ(QStringLiteral(NX_TEST_DBUS_CONFIG));
    if (!templ.open(QIODevice::ReadOnly))
        return;
    const passwd* pw = ::getpwuid(::geteuid());
    QByteArray config = templ.readAll();
    config.replace("@NX_BUS_USER@", pw ? QByteArray(pw->pw_name) : QByteArray::number(uint(::geteuid())));
    const QString configPath = m_dir.path() + QStringLiteral("/bus.conf");
    QFile out(configPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(config) != config.size())
        return;
    out.close();
    m_daemon.setProgram(QStringLiteral("dbus-daemon"));
    m_daemon.setArguments({QStringLiteral("--config-file=") + configPath,
                           QStringLiteral("--address=unix:path=") + socket, QStringLiteral("--nofork"),
                           QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    m_daemon.start();
    if (!m_daemon.waitForStarted(5000))
        return;
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {
    }
    m_address = QString::fromLocal8Bit(m_daemon.readLine()).trimmed();
    if (!m_address.isEmpty())
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.toLocal8Bit());
}

PrivateSystemBus::~PrivateSystemBus()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(3000))
            m_daemon.kill();
        m_daemon.waitForFinished(1000);
    }
    if (m_hadPrevious)
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_previous);
    else
        qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

} // namespace NxTest
