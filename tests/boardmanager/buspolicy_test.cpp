/*
 * Checks who may own the board manager's D-Bus name by starting a real dbus-daemon that loads the
 * policy file and then asking it for the name. Each test builds a bus with the account to put into
 * the policy, requires a non-empty address as proof that the daemon came up, and then calls
 * canOwnTheName(). The request is made by the account running the test, so a policy for that
 * account has to grant it and one for "nobody" has to refuse it.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A private bus whose only restriction is the board manager's policy file, with
// the owner account replaced by `owner`.
class PolicyBus {
public:
    explicit PolicyBus(const QByteArray& owner)
    {
        QFile source(QStringLiteral(NX_BOARDMANAGER_POLICY));
        if (!source.open(QIODevice::ReadOnly))
            return;
        QByteArray policy = source.readAll();
        // The match is textual: an attribute written exactly as user="root", with double quotes,
        // gets the new account, and other rules stay as they are.
        policy.replace("user=\"root\"", "user=\"" + owner + "\"");
        QFile included(m_dir.filePath(QStringLiteral("policy.conf")));
        included.open(QIODevice::WriteOnly);
        included.write(policy);
        included.close();

        QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
        config.open(QIODevice::WriteOnly);
        // Later D-Bus rules override earlier ones of the same context, so the include stands after
        // the open defaults and its rules take effect. The --address option passed below replaces
        // the listen address given here.
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                     " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                     "<busconfig><type>system</type><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth>\n"
                     "<policy context=\"default\"><allow user=\"*\"/><allow own=\"*\"/>"
                     "<allow send_type=\"method_call\"/><allow send_type=\"signal\"/>"
                     "<allow send_type=\"method_return\"/><allow send_type=\"error\"/>"
                     "<allow receive_type=\"method_call\"/><allow receive_type=\"signal\"/>"
                     "<allow receive_type=\"method_return\"/><allow receive_type=\"error\"/></policy>\n"
                     "<include>" +
                     included.fileName().toLocal8Bit() + "</include></busconfig>\n");
        config.close();

        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + config.fileName(),
                        QStringLiteral("--address=unix:path=") + m_dir.filePath(QStringLiteral("socket")),
                        QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                        QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000))
            return;
        // The daemon prints its address once it listens, so a full line means that clients can
        // connect. If nothing comes for 5 s or the process ends, the loop stops and the address
        // stays empty.
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {
        }
        m_address = QString::fromLocal8Bit(m_daemon.readLine()).trimmed();
    }
    ~PolicyBus()
    {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(3000))
            m_daemon.kill();
    }
    // Asks for the name with a client of its own, as the service would.
    bool canOwnTheName()
    {
        QProcess client;
        // Flag 4 asks not to be queued behind a present owner. A refusal by the policy comes back
        // as an error reply, which makes dbus-send exit with a non-zero code.
        client.start(QStringLiteral("dbus-send"),
                     {QStringLiteral("--bus=") + m_address, QStringLiteral("--print-reply"),
                      QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                      QStringLiteral("org.freedesktop.DBus.RequestName"),
                      QStringLiteral("string:com.tervane.Lumetra2.BoardManager"), QStringLiteral("uint32:4")});
        if (!client.waitForFinished(10000))
            return false;
        // Reply "uint32 1": primary owner.
        return client.exitCode() == 0 && client.readAllStandardOutput().contains("uint32 1");
    }
    QString address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};

QByteArray currentUser()
{
    return ::geteuid() == 0 ? QByteArray("root") : qgetenv("USER");
}

TEST(BoardManagerBusPolicy, TheOwnerAccountMayOwnTheName)
{
    PolicyBus bus(currentUser());
    ASSERT_FALSE(bus.address().isEmpty());
    EXPECT_TRUE(bus.canOwnTheName());
}

TEST(BoardManagerBusPolicy, NoOtherAccountMayOwnTheName)
{
    PolicyBus bus("nobody");
    ASSERT_FALSE(bus.address().isEmpty());
    EXPECT_FALSE(bus.canOwnTheName());
}

} // namespace
