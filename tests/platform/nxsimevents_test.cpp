#include "nxsimfpga.h"
#include "nxsimtestsupport.h"
#include "nxsocmanager.h"

#include <cerrno>
#include <csignal>
#include <string>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr unsigned KEY_EVENTS_BIT = 23;
constexpr int KEY_EVENTS_PAIRS = 1000;

class KeyEventsTest : public NxSimTest::BoardTest {};

// Every press and release made by another process wakes a poller written as the
// application's (POLLPRI, then a 2-byte read, then the key register) exactly once.
TEST_F(KeyEventsTest, ThousandPressReleasePairsFromAnotherProcessAreEachSeen)
{
    const int fd = NxSocManager::getSoCEventHandler(EVENT_KEYBOARD);
    ASSERT_GE(fd, 0);
    ASSERT_NE(NxSim::Fpga::current(), nullptr);
    // The other process is the real nxsim, fed one change per byte; it is exec'd at once,
    // since a forked child of this threaded process may not allocate.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const std::string bit = std::to_string(KEY_EVENTS_BIT);
    const char* argv[] = {NX_SIM_TOOL, "key", "script", bit.c_str(), nullptr};
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(go[0], STDIN_FILENO);
        ::close(go[0]);
        ::close(go[1]);
        ::execv(NX_SIM_TOOL, const_cast<char* const*>(argv));
        ::_exit(127);
    }
    ::close(go[0]);

    int seen = 0, eagain = 0, pending = 0;
    for (int i = 0; i < 2 * KEY_EVENTS_PAIRS; ++i) {
        ASSERT_EQ(::write(go[1], i % 2 == 0 ? "p" : "r", 1), 1);
        pollfd p{fd, POLLPRI, 0};
        if (::poll(&p, 1, 5000) != 1 || !(p.revents & POLLPRI))
            break;
        char buf[2];
        if (::read(fd, buf, sizeof buf) < 0 && errno == EAGAIN)
            ++eagain;
        unsigned keys = 0;
        ASSERT_EQ(NxSocManager::getSoCRegister(0x600, &keys), 0);
        const bool down = (keys >> KEY_EVENTS_BIT) & 1u;
        ASSERT_EQ(down, i % 2 == 0) << "change " << i;
        pollfd after{fd, POLLPRI, 0};
        if (::poll(&after, 1, 0) == 1)
            ++pending; // a second wake for one change
        ++seen;
    }
    ::close(go[1]);
    int status = 0;
    if (seen < 2 * KEY_EVENTS_PAIRS)
        ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(seen, 2 * KEY_EVENTS_PAIRS);
    EXPECT_EQ(eagain, 0);
    EXPECT_EQ(pending, 0);
    if (seen == 2 * KEY_EVENTS_PAIRS) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

// A byte left by a read that came between the two halves of an event does not shift
// the next one: its 2-byte read still starts at the urgent byte.
TEST_F(KeyEventsTest, AReadBetweenTheTwoHalvesOfAnEventDoesNotShiftTheNext)
{
    const int fd = NxSocManager::getSoCEventHandler(EVENT_KEYBOARD);
    ASSERT_GE(fd, 0);
    ASSERT_NE(NxSim::Fpga::current(), nullptr);
    for (int i = 0; i < 200; ++i) {
        NxSim::Fpga::current()->setKey(KEY_EVENTS_BIT, i % 2 == 0);
        pollfd p{fd, POLLPRI, 0};
        ASSERT_EQ(::poll(&p, 1, 5000), 1) << i;
        // Read as early as possible, often before the data byte is there.
        char buf[2];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        ASSERT_GE(n, 1) << i;
        EXPECT_EQ(buf[0], '1') << i;
    }
}

} // namespace
