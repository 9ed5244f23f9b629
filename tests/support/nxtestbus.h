#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace NxTest {

// A private dbus-daemon standing in for the system bus: started by the constructor,
// DBUS_SYSTEM_BUS_ADDRESS pointed at it, stopped by the destructor.
// Create it before the process first touches QDBusConnection::systemBus().
class PrivateSystemBus {
public:
    PrivateSystemBus();
    ~PrivateSystemBus();
    PrivateSystemBus(const PrivateSystemBus&) = delete;
    PrivateSystemBus& operator=(const PrivateSystemBus&) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }
    QString address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QByteArray m_previous;
    bool m_hadPrevious;
};

} // namespace NxTest
