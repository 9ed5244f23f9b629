#pragma once

#include "nxtestroot.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <poll.h>

namespace NxSimTest {

struct ToolResult {
    int exitCode = -1;
    QString out;
};

// Runs the nxsim tool as a second process on the board of the current instrument root.
inline ToolResult nxsim(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(NX_SIM_TOOL), args);
    ToolResult r;
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    return r;
}

// Priority data on a descriptor within a bounded wait (an event from another process
// arrives through the board's FIFO and a thread, so it is not instantaneous).
inline bool urgentWithin(int fd, int timeoutMs)
{
    pollfd p{fd, POLLPRI, 0};
    return ::poll(&p, 1, timeoutMs) == 1 && (p.revents & POLLPRI);
}

inline bool urgentNow(int fd)
{
    return urgentWithin(fd, 0);
}

// Each test gets a private instrument root, and so a fresh board.
class BoardTest : public NxTest::InstrumentRootTest {};

} // namespace NxSimTest
