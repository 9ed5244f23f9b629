#include "boardmanager/Core/nxboardmanagerprocess.h"

#include "boardmanager/Core/nxusermgr.h"
#include "boardmanager/Device/nxdevicemgr.h"
#include "boardmanager/Network/nxcommgr.h"
#include "tools/DBus/nxboardmanagerservice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusReply>
#include <QObject>
#include <QtDebug>

#include <csignal>
#include <unistd.h>

namespace NxBoardManagerProcess {

void sig_handler(int signum)
{
    if (signum != SIGCHLD)
        return;
    static const char line[] = "signal SIGCHLD received\n";
    const ssize_t written = ::write(STDOUT_FILENO, line, sizeof(line) - 1);
    (void)written;
}

namespace {
bool installChildHandler()
{
    // Installed before any child exists, so Qt's own child handling chains to it.
    struct sigaction action {};
    action.sa_handler = sig_handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    return ::sigaction(SIGCHLD, &action, nullptr) == 0;
}
} // namespace

int run(int argc, char* argv[])
{
    if (!installChildHandler())
        qDebug() << "Can't catch SIGCHLD signal";

    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tervane"));
    QCoreApplication::setApplicationName(QStringLiteral("NxBoardManager"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.06"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Board manager of the Lumetra2."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);

    // Holders live for the whole run and are never torn down.
    auto* configObject = new QObject;
    auto* deviceObject = new QObject;
    auto* comObject = new QObject;
    new NxUserMgr(configObject);
    new NxDeviceMgr(deviceObject);
    new NxComMgr(comObject);

    QDBusConnection bus = QDBusConnection::systemBus();
    const QString service = QStringLiteral(NX_BOARDMANAGER_SERVICE);
    if (!bus.isConnected()) {
        qCritical().noquote() << "NxBoardManager: cannot connect to the system bus:" << bus.lastError().message();
        return 1;
    }
    // Asked without queueing: a name already owned is refused at once, and said so.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> registered = bus.interface()->registerService(
        service, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!registered.isValid()) {
        qCritical().noquote() << "NxBoardManager: the name" << service
                              << "could not be requested on the system bus:" << registered.error().message();
        return 1;
    }
    if (registered.value() != QDBusConnectionInterface::ServiceRegistered) {
        const QDBusReply<uint> owner = bus.interface()->servicePid(service);
        qCritical().noquote() << "NxBoardManager: the name" << service << "is already taken on the system bus"
                              << (owner.isValid() ? QStringLiteral("by process %1").arg(owner.value())
                                                  : QStringLiteral("by another process"))
                              << "(is another NxBoardManager running?)";
        return 1;
    }
    const auto options = QDBusConnection::ExportAdaptors;
    bus.registerObject(QString::fromLatin1(NxBoardManagerService::M_configPath), configObject, options);
    bus.registerObject(QString::fromLatin1(NxBoardManagerService::M_comPath), comObject, options);
    bus.registerObject(QString::fromLatin1(NxBoardManagerService::M_devicePath), deviceObject, options);
    return app.exec();
}

} // namespace NxBoardManagerProcess
