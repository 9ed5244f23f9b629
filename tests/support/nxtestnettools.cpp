#include "nxtestnettools.h"

#include "nxhostpath.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NxTest {

namespace {

bool netToolsWriteScript(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return false;
    file.close();
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

NetworkStandIns::NetworkStandIns() : m_previousPath(qgetenv("PATH"))
{
    m_scriptDir = NxPlatform::hostPath(QStringLiteral("/usr/share/redpine"));
    if (!m_bin.isValid() || !QDir().mkpath(m_scriptDir))
        return;
    // Records its mode beside itself; waits for one line of the hold pipe when there is one.
    const QByteArray coex =
        "#!/bin/sh\n"
        "dir=$(dirname \"$0\")\n"
        "echo \"$1\" >> \"$dir/switch_coex_mode.log\"\n"
        "if [ -p \"$dir/switch_coex_mode.hold\" ]; then read _ < \"$dir/switch_coex_mode.hold\"; fi\n"
        "echo \"$1\" >> \"$dir/switch_coex_mode.ended\"\n"
        "exit 0\n";
    const QByteArray pidof = "#!/bin/sh\n"
                             "f=\"$(dirname \"$0\")/pidof.$1\"\n"
                             "if [ -f \"$f\" ]; then exit \"$(cat \"$f\")\"; fi\n"
                             "exit 1\n";
    if (!netToolsWriteScript(m_scriptDir + QStringLiteral("/switch_coex_mode.sh"), coex) ||
        !netToolsWriteScript(m_bin.filePath(QStringLiteral("pidof")), pidof))
        return;
    qputenv("PATH", QFile::encodeName(m_bin.path()) + ":" + m_previousPath);
    m_ready = true;
}

NetworkStandIns::~NetworkStandIns()
{
    if (m_holdFd >= 0)
        ::close(m_holdFd);
    qputenv("PATH", m_previousPath);
}

QStringList NetworkStandIns::coexModes() const
{
    QFile log(m_scriptDir + QStringLiteral("/switch_coex_mode.log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int NetworkStandIns::coexRunsEnded() const
{
    QFile ended(m_scriptDir + QStringLiteral("/switch_coex_mode.ended"));
    return ended.open(QIODevice::ReadOnly) ? ended.readAll().count('\n') : 0;
}

bool NetworkStandIns::holdCoexScript()
{
    const QByteArray fifo = QFile::encodeName(m_scriptDir + QStringLiteral("/switch_coex_mode.hold"));
    if (::mkfifo(fifo.constData(), 0600) != 0)
        return false;
    // Read and write: the open does not wait for a reader, and the pipe keeps what is
    // written until a run reads it.
    m_holdFd = ::open(fifo.constData(), O_RDWR | O_CLOEXEC);
    return m_holdFd >= 0;
}

bool NetworkStandIns::releaseCoexScript()
{
    return m_holdFd >= 0 && ::write(m_holdFd, "go\n", 3) == 3;
}

bool NetworkStandIns::removeCoexScript()
{
    return QFile::remove(m_scriptDir + QStringLiteral("/switch_coex_mode.sh"));
}

bool NetworkStandIns::setPidofExit(const QString& name, int code)
{
    QFile file(m_bin.filePath(QStringLiteral("pidof.") + name));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(QByteArray::number(code)) > 0;
}

} // namespace NxTest
