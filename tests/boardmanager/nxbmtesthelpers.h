/*
 * Gives the board manager tests their common ground: a default profile on disk, a look at the
 * current-user link, a wait for the D-Bus name, a recorder for Qt messages and a guard around the
 * real program. A test prepares the bus and the instrument root first, then starts ServiceProcess,
 * since the child takes its environment at that moment, and calls waitForService() before talking
 * to it.
 */
#pragma once

#include "nxtestroot.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <mutex>

namespace NxBmTest {

inline const QString c_service = QStringLiteral("com.tervane.Lumetra2.BoardManager");

// A default profile with a hidden file, a sub-folder and a hidden sub-folder.
inline void makeDefaultProfile(const NxTest::InstrumentRoot& root)
{
    root.writeFile(QStringLiteral("/tmp/User_part/default_user_profile/Profile.up"), "{}");
    root.writeFile(QStringLiteral("/tmp/User_part/default_user_profile/.state"), "0");
    root.writeFile(QStringLiteral("/tmp/User_part/default_user_profile/Conf/Display.json"), "{}");
    root.writeFile(QStringLiteral("/tmp/User_part/default_user_profile/.cache/x"), "x");
}

// Instrument-path target of the current-user link, "" when there is no link.
inline QString linkTarget(const NxTest::InstrumentRoot& root)
{
    const QFileInfo link(root.host(QStringLiteral("/tmp/User_part/system")));
    if (!link.isSymLink())
        return QString();
    QString target = link.symLinkTarget();
    // The link holds a host path. With a root of /tmp/r, the target
    // /tmp/r/tmp/User_part/user1_profile becomes /tmp/User_part/user1_profile; a target outside
    // the root is returned whole.
    if (target.startsWith(root.root()))
        target.remove(0, root.root().size());
    return target;
}

// Waits, without sleeping, until the name has an owner on the system bus or the
// timeout passes.
inline bool waitForService(int timeoutMs = 10000)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.interface()->isServiceRegistered(c_service))
        return true;
    QDBusServiceWatcher watcher(c_service, bus, QDBusServiceWatcher::WatchForRegistration);
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    // The name may have appeared between the first look and the watcher's start, in which case no
    // signal would come and the loop would run until the timeout. The last look decides the
    // result, whichever of the two ended the loop.
    if (!bus.interface()->isServiceRegistered(c_service))
        loop.exec();
    return bus.interface()->isServiceRegistered(c_service);
}

// Debug lines written, from any thread, while it lives.
class DebugLines {
public:
    DebugLines()
    {
        // Qt's handler is a plain function, so the lines are static and shared by all objects; a
        // new recorder empties them. Holding the lock makes messages from other threads wait until
        // the setup is done.
        std::lock_guard<std::mutex> lock(s_mutex);
        s_lines.clear();
        m_previous = qInstallMessageHandler(&DebugLines::record);
    }
    ~DebugLines() { qInstallMessageHandler(m_previous); }
    DebugLines(const DebugLines&) = delete;
    DebugLines& operator=(const DebugLines&) = delete;
    QStringList lines() const
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_lines;
    }
    bool contains(const QString& line) const { return lines().contains(line); }

private:
    // The type is ignored, so warnings are kept along with debug lines, and nothing is passed on
    // to the previous handler.
    static void record(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_lines << text;
    }
    inline static std::mutex s_mutex;
    inline static QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// The real NxBoardManager program, with the test's instrument root and bus.
class ServiceProcess {
public:
    explicit ServiceProcess(const QStringList& arguments = {})
    {
        m_process.setProgram(QStringLiteral(NX_BOARDMANAGER_BIN));
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        m_process.waitForStarted(5000);
    }
    ~ServiceProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            // SIGTERM gives the program 3 s to end by itself before it is killed; the last wait
            // collects the killed process.
            if (!m_process.waitForFinished(3000))
                m_process.kill();
            m_process.waitForFinished(1000);
        }
    }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
};

} // namespace NxBmTest
