#pragma once

#include <algorithm>
#include <chrono>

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
// The urgent mark and the two data bytes of an event are sent one after the other,
// so under load the mark can be seen first: wait until both are there.
inline bool urgentWithin(int fd, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        pollfd p{fd, POLLPRI | POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int wait = int(std::max<long long>(0, left.count()));
        if (::poll(&p, 1, wait) != 1 || !(p.revents & POLLPRI))
            return false;
        if (p.revents & POLLIN)
            return true;
        if (wait == 0)
            return false;
        pollfd data{fd, POLLIN, 0}; // the mark is there; the bytes follow
        if (::poll(&data, 1, wait) == 1)
            return true;
    }
}

inline bool urgentNow(int fd)
{
    return urgentWithin(fd, 0);
}

// Each test gets a private instrument root, and so a fresh board.
class BoardTest : public NxTest::InstrumentRootTest {};

} // namespace NxSimTest
