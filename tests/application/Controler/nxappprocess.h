#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace NxTest {

// A TCP client of the program's remote port on loopback: its descriptor, -1 when refused. A
// receive window of window bytes when given, set before the connection so that the window
// announced is that small.
inline int connectLoopback(unsigned short port, int window = 0)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (window > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A command-line tool's standard output, trimmed (nxsim, jq).
inline QString runTool(QString const& program, QStringList const& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(10000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

#if defined(NX_INSTALL_FACTORY_PROFILES) && defined(NX_FACTORY_PROFILES_DIR)
// The factory monitoring profiles of the build installed into an instrument root, by the same
// script scripts/run installs them with.
inline bool installFactoryProfiles(QString const& root)
{
    QProcess install;
    install.start(QStringLiteral(NX_INSTALL_FACTORY_PROFILES), {QStringLiteral(NX_FACTORY_PROFILES_DIR), root});
    return install.waitForFinished(30000) && install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0;
}
#endif

// Whether the board manager is on this test's bus, seen through a connection of its own: the
// process's default one stays on the first bus it met.
inline bool boardManagerOnTestBus()
{
    const QString name = QStringLiteral("nx_app_process_test_bus");
    bool up = false;
    {
        QDBusConnection bus =
            QDBusConnection::connectToBus(QString::fromLocal8Bit(qgetenv("DBUS_SYSTEM_BUS_ADDRESS")), name);
        up = bus.isConnected() &&
             bus.interface()->isServiceRegistered(QStringLiteral("com.tervane.Lumetra2.BoardManager"));
    }
    QDBusConnection::disconnectFromBus(name);
    return up;
}

// One of the instrument's programs run offscreen. Its log is its standard output; standard
// error is drained beside it, so the program never blocks on a full pipe.
class AppProcess {
public:
    // How a program still running at the end of the test is ended: killed, as a power cut
    // would, or asked to terminate first.
    enum class Ending { Kill, Terminate };

    explicit AppProcess(QString const& path, Ending ending = Ending::Terminate, int readWaitMs = 10)
        : m_ending(ending), m_readWaitMs(readWaitMs)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(path, QStringList());
        m_process.waitForStarted(10000);
    }
    AppProcess(AppProcess const&) = delete;
    AppProcess& operator=(AppProcess const&) = delete;
    ~AppProcess()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        if (m_ending == Ending::Terminate) {
            m_process.terminate();
            if (m_process.waitForFinished(30000))
                return;
        }
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // Everything printed on standard output so far.
    QString output()
    {
        m_process.waitForReadyRead(m_readWaitMs);
        m_seen += QString::fromLocal8Bit(m_process.readAllStandardOutput());
        m_errors += QString::fromLocal8Bit(m_process.readAllStandardError());
        return m_seen;
    }
    // The remote-control port the program announces once it listens; 0 until then. The
    // listening thread says it when it has bound, which may come after "start-up done".
    unsigned short remotePort()
    {
        static const QRegularExpression listening(QStringLiteral("remote control listening on TCP port (\\d+)"));
        const QRegularExpressionMatch found = listening.match(output());
        return found.hasMatch() ? static_cast<unsigned short>(found.captured(1).toUInt()) : 0;
    }
    // Everything printed on standard error so far.
    QString errors()
    {
        output();
        return m_errors;
    }
    // Ends the program in order; what it printed on standard error.
    QString stop()
    {
        terminate();
        return errors();
    }
    void terminate()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(30000);
        }
    }
    // Both channels, their last characters when a tail is given, for a failure's message.
    std::string report(int outputTail = -1, int errorTail = -1)
    {
        output();
        return (m_seen.right(outputTail) + QStringLiteral("\n--- standard error ---\n") + m_errors.right(errorTail))
            .toStdString();
    }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    QString m_seen;
    QString m_errors;
    Ending m_ending;
    int m_readWaitMs;
};

} // namespace NxTest
