#include "nxtestbus.h"

namespace NxTest {

PrivateSystemBus::PrivateSystemBus()
    : m_previous(qgetenv("DBUS_SYSTEM_BUS_ADDRESS")), m_hadPrevious(qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS"))
{
    const QString socket = m_dir.path() + QStringLiteral("/system_bus_socket");
    m_daemon.setProgram(QStringLiteral("dbus-daemon"));
    m_daemon.setArguments({QStringLiteral("--config-file=" NX_TEST_DBUS_CONFIG),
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
