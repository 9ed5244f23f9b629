#pragma once

#include <algorithm>
#include <chrono>

#include "nxtestroot.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <thread>

namespace NxSimTest {

struct ToolResult {
    int exitCode = -1;
    QString out;
    QString err;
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
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// Priority data on a descriptor within a bounded wait (an event from another process
// arrives through the board's FIFO and a thread, so it is not instantaneous). The urgent
// byte and the data byte of an event come in two sends: once the mark is seen, wait
// (within the same bound) for the second byte, so that the test's read takes both.
inline bool urgentWithin(int fd, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd p{fd, POLLPRI, 0};
    if (::poll(&p, 1, timeoutMs) != 1 || !(p.revents & POLLPRI))
        return false;
    int pending = 0;
    while (::ioctl(fd, FIONREAD, &pending) == 0 && pending < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return true;
}

inline bool urgentNow(int fd)
{
    return urgentWithin(fd, 0);
}

// Each test gets a private instrument root, and so a fresh board.
class BoardTest : public NxTest::InstrumentRootTest {};

} // namespace NxSimTest
