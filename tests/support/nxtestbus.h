#pragma once

#include <QByteArray>
#include <QString>

namespace NxTest {

// A private dbus-daemon standing in for the system bus, with DBUS_SYSTEM_BUS_ADDRESS
// pointed at it for the object's lifetime. Qt keeps its first system-bus connection for
// the whole process, so every instance of one test process shares one daemon, started by
// the first and stopped when the process ends; each test's own processes leave it as they end.
// Create it before the process first touches QDBusConnection::systemBus(); made in the main
// thread, the first instance opens that connection and lets Qt start delivering its messages.
class PrivateSystemBus {
public:
    PrivateSystemBus();
    ~PrivateSystemBus();
    PrivateSystemBus(const PrivateSystemBus&) = delete;
    PrivateSystemBus& operator=(const PrivateSystemBus&) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }
    QString address() const { return m_address; }

private:
    QString m_address;
    QByteArray m_previous;
    bool m_hadPrevious;
};

} // namespace NxTest
