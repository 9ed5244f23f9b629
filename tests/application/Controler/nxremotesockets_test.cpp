#include "Context/Network/nxremotesockets.h"
#include "Controler/nxstartup.h"
#include "controlpanel/iofromtcpip.h"
#include "nxappprocess.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

// Waits are not slept: the server listens again at once after a stop.
class NxInstantClock : public NxControlPanel::NxControlPanelClock {
public:
    void sleepFor(std::chrono::microseconds) override { std::this_thread::yield(); }
};

unsigned short remoteSocketsListeningPort()
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (NxControlPanel::scpiTcpPort() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return NxControlPanel::scpiTcpPort();
}


// True when the server ended the connection within the time (closed, or reset while
// still waiting to be served).
bool remoteSocketsClosedByPeer(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return false;
    char c;
    return ::recv(fd, &c, 1, MSG_DONTWAIT) <= 0;
}

class NxRemoteSocketsTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override { m_root.makeDir("/tmp"); }
    void TearDown() override
    {
        NxControlPanel::endScpiOverTcp();
        NxCtx::NxRemoteSockets::install({});
    }
};

// A network context that loses its interface closes the remote client through what the
// start-up installed: the TCP server's session ends.
TEST_F(NxRemoteSocketsTest, TheInstalledHookEndsTheTcpSession)
{
    NxControlPanel::NxScpiTcpConfig config;
    config.ports = {0};
    config.bindAddress = "127.0.0.1";
    config.clock = std::make_shared<NxInstantClock>();
    ASSERT_EQ(NxControlPanel::startScpiOverTcp(config), 0);
    const unsigned short port = remoteSocketsListeningPort();
    ASSERT_NE(port, 0);
    const int client = NxTest::connectLoopback(port);
    ASSERT_GE(client, 0);

    // Nothing is installed yet: nothing happens to the client.
    NxCtx::NxRemoteSockets::stopAll();
    EXPECT_FALSE(remoteSocketsClosedByPeer(client, 200));

    NxControler::installRemoteSockets();
    NxCtx::NxRemoteSockets::stopAll();
    EXPECT_TRUE(remoteSocketsClosedByPeer(client, 5000));
    ::close(client);
}

} // namespace
