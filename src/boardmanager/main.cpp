#include <QCoreApplication>
#include <QDBusConnection>
#include <cstdio>

// Board-manager service on the system bus.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (!QDBusConnection::systemBus().isConnected()) {
        std::fprintf(stderr, "NxBoardManager: no system bus\n");
        return 1;
    }
    if (!QDBusConnection::systemBus().registerService(QStringLiteral("com.tervane.Lumetra2.BoardManager"))) {
        std::fprintf(stderr, "NxBoardManager: service name taken\n");
        return 1;
    }
    return app.exec();
}
