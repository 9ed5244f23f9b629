/*
 * Points standard output at a pipe around one direct call of the handler, so no signal is really
 * raised and the output can be compared as text.
 */
#include "boardmanager/Core/nxboardmanagerprocess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// What the handler writes on standard output for one signal number.
std::string outputFor(int signum)
{
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(fds[1], STDOUT_FILENO);
    NxBoardManagerProcess::sig_handler(signum);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(fds[1]);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    char buffer[128];
    const ssize_t n = ::read(fds[0], buffer, sizeof(buffer));
    ::close(fds[0]);
    // Both write ends are closed by now, so an empty pipe reads as 0 bytes and gives "".
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

TEST(NxBoardManagerSigHandler, WritesOneLineForSigchldOnly)
{
    EXPECT_EQ(outputFor(SIGCHLD), "signal SIGCHLD received\n");
    EXPECT_EQ(outputFor(SIGUSR1), "");
    EXPECT_EQ(outputFor(SIGTERM), "");
}

} // namespace
