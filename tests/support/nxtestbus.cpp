#include "nxtestbus.h"
#include "nxtiedprocess.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace NxTest {

namespace {

// The daemon of this test process; never destroyed, ended at exit.
struct SharedBusDaemon {
    QTemporaryDir* dir = nullptr;
    QProcess* daemon = nullptr;
    QString address;
    qint64 pid = 0;
    bool delivering = false;
};

SharedBusDaemon& sharedBusDaemon()
{
    static SharedBusDaemon shared;
    return shared;
}

void stopSharedBusDaemon()
{
    SharedBusDaemon& shared = sharedBusDaemon();
    // A daemon that ended early may have been reaped already: its pid is not ours any more.
    if (shared.pid > 0 && shared.daemon && shared.daemon->state() != QProcess::NotRunning) {
        ::kill(pid_t(shared.pid), SIGTERM);
        ::waitpid(pid_t(shared.pid), nullptr, 0);
    }
    if (shared.dir)
        shared.dir->remove();
}

QString startSharedBusDaemon()
{
    SharedBusDaemon& shared = sharedBusDaemon();
    if (shared.daemon)
        return shared.daemon->state() == QProcess::Running ? shared.address : QString();
    shared.dir = new QTemporaryDir;
    shared.daemon = new TiedProcess;
    const QString socket = shared.dir->path() + QStringLiteral("/system_bus_socket");
    // The bus's rules name the account running the test.
    QFile templ(QStringLiteral(NX_TEST_DBUS_CONFIG));
    if (!templ.open(QIODevice::ReadOnly))
        return QString();
    const passwd* pw = ::getpwuid(::geteuid());
    QByteArray config = templ.readAll();
    config.replace("@NX_BUS_USER@", pw ? QByteArray(pw->pw_name) : QByteArray::number(uint(::geteuid())));
    const QString configPath = shared.dir->path() + QStringLiteral("/bus.conf");
    QFile out(configPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(config) != config.size())
        return QString();
    out.close();
    shared.daemon->setProgram(QStringLiteral("dbus-daemon"));
    shared.daemon->setArguments({QStringLiteral("--config-file=") + configPath,
                                 QStringLiteral("--address=unix:path=") + socket, QStringLiteral("--nofork"),
                                 QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    shared.daemon->start();
    if (!shared.daemon->waitForStarted(5000))
        return QString();
    shared.pid = shared.daemon->processId();
    std::atexit(stopSharedBusDaemon);
    while (!shared.daemon->canReadLine() && shared.daemon->waitForReadyRead(5000)) {
    }
    shared.address = QString::fromLocal8Bit(shared.daemon->readLine()).trimmed();
    return shared.address;
}

// Qt holds back every message of a system-bus connection opened in the main thread until
// that thread's event loop has run once. A case that never runs it would leave the bus's
// announcements of its own services to be replayed, stale, in a later case that does: the
// connection is opened and its delivery released before the first case uses it.
void releaseSharedBusDelivery()
{
    SharedBusDaemon& shared = sharedBusDaemon();
    QCoreApplication* app = QCoreApplication::instance();
    if (shared.delivering || !app || QThread::currentThread() != app->thread())
        return;
    if (!QDBusConnection::systemBus().isConnected())
        return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    shared.delivering = true;
}

} // namespace

PrivateSystemBus::PrivateSystemBus()
    : m_previous(qgetenv("DBUS_SYSTEM_BUS_ADDRESS")),
      m_hadPrevious(qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS"))
{
    m_address = startSharedBusDaemon();
    if (m_address.isEmpty())
        return;
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.toLocal8Bit());
    releaseSharedBusDelivery();
}

PrivateSystemBus::~PrivateSystemBus()
{
    if (m_hadPrevious)
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_previous);
    else
        qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

} // namespace NxTest
