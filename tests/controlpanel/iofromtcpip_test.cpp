#include "controlpanel/iofromtcpip.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "nxcptestsupport.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace NxControlPanel {

namespace {

int tcpTestConnect(unsigned short port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True when the server closed the connection within the time.
bool tcpTestClosedByPeer(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return false;
    char c;
    return ::recv(fd, &c, 1, MSG_DONTWAIT) == 0;
}

std::string tcpTestReceive(int fd, size_t count)
{
    std::string received;
    char buffer[4096];
    pollfd p{fd, POLLIN, 0};
    while (received.size() < count && ::poll(&p, 1, 5000) > 0) {
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0)
            break;
        received.append(buffer, static_cast<size_t>(n));
    }
    return received;
}

bool tcpTestSendAll(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Names of this process's threads.
std::vector<std::string> tcpTestThreadNames()
{
    std::vector<std::string> names;
    QDir tasks("/proc/self/task");
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + "/comm"));
        if (comm.open(QIODevice::ReadOnly))
            names.push_back(comm.readAll().trimmed().toStdString());
    }
    return names;
}

std::string tcpTestTake(size_t count)
{
    std::string taken;
    while (taken.size() < count && NxCpTest::waitRingBytes(1)) {
        unsigned char buffer[4096];
        int n = 0;
        GetCharacter(buffer, static_cast<int>(std::min(sizeof(buffer), count - taken.size())), &n);
        taken.append(reinterpret_cast<char*>(buffer), static_cast<size_t>(n));
    }
    return taken;
}

} // namespace

class IoFromTcpIpTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        m_root.makeDir("/tmp");
        fifoLan_id.Clear();
        m_clock = std::make_shared<NxCpTest::FakeClock>();
    }
    void TearDown() override
    {
        endScpiOverTcp();
        fifoLan_id.Clear();
        NxTcpSendMessage::DeleteScpiResponseFile();
        po_g_responseToScpiRequests = nullptr;
    }
    unsigned short startOn(std::vector<unsigned short> ports)
    {
        NxScpiTcpConfig config;
        config.ports = std::move(ports);
        config.bindAddress = "127.0.0.1";
        config.clock = m_clock;
        EXPECT_EQ(startScpiOverTcp(config), 0);
        return waitListening();
    }
    static unsigned short waitListening()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (scpiTcpPort() == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::yield();
        return scpiTcpPort();
    }
    // Connects until the server serves the client (the previous session may still be ending).
    static int connectServed(unsigned short port)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            const int fd = tcpTestConnect(port);
            if (fd >= 0 && !tcpTestClosedByPeer(fd, 100))
                return fd;
            if (fd >= 0)
                ::close(fd);
        }
        return -1;
    }
    static void answer(const std::string& text)
    {
        NxTcpSendMessage* writer = NxTcpSendMessage::GetInstance();
        ASSERT_GE(writer->createScpiResponseFile(), 0);
        writer->putMessage(text.data(), static_cast<int>(text.size()));
        writer->closeScpiResponseFile();
        writer->sendMessageToClient();
    }
    std::shared_ptr<NxCpTest::FakeClock> m_clock;
};

TEST_F(IoFromTcpIpTest, SecondClientIsClosedAndTheFirstServed)
{
    const unsigned short port = startOn({0});
    ASSERT_NE(port, 0);
    const int first = connectServed(port);
    ASSERT_GE(first, 0);
    ASSERT_TRUE(tcpTestSendAll(first, "*IDN?\n"));
    EXPECT_EQ(tcpTestTake(6), "*IDN?\n");
    EXPECT_EQ(po_g_responseToScpiRequests, NxTcpSendMessage::GetInstance());
    const std::vector<std::string> names = tcpTestThreadNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "scpiRequestMana"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "tScpiTcp1"), names.end());

    const int second = tcpTestConnect(port);
    ASSERT_GE(second, 0);
    EXPECT_TRUE(tcpTestClosedByPeer(second, 5000));
    ::close(second);

    ASSERT_TRUE(tcpTestSendAll(first, "SYST:ERR?\n"));
    EXPECT_EQ(tcpTestTake(10), "SYST:ERR?\n");
    answer("0,No error \n\r");
    EXPECT_EQ(tcpTestReceive(first, 13), "0,No error \n\r");
    ::close(first);
}

TEST_F(IoFromTcpIpTest, NextClientIsServedAfterTheFirstLeaves)
{
    const unsigned short port = startOn({0});
    ASSERT_NE(port, 0);
    const int first = connectServed(port);
    ASSERT_GE(first, 0);
    ASSERT_TRUE(tcpTestSendAll(first, "A\n"));
    EXPECT_EQ(tcpTestTake(2), "A\n");
    ::close(first);

    const int next = connectServed(port);
    ASSERT_GE(next, 0);
    ASSERT_TRUE(tcpTestSendAll(next, "B\n"));
    EXPECT_EQ(tcpTestTake(2), "B\n");
    answer("1\n\r");
    EXPECT_EQ(tcpTestReceive(next, 3), "1\n\r");
    ::close(next);
}

TEST_F(IoFromTcpIpTest, CommandLongerThanTheRingArrivesWhole)
{
    const unsigned short port = startOn({0});
    const int client = connectServed(port);
    ASSERT_GE(client, 0);
    std::string command;
    for (int i = 0; i < 20000; ++i)
        command += static_cast<char>(i % 251);
    ASSERT_TRUE(tcpTestSendAll(client, command));
    EXPECT_EQ(tcpTestTake(command.size()), command);
    ::close(client);
}

TEST_F(IoFromTcpIpTest, TakenFirstPortGivesTheSecond)
{
    const int blocker = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(blocker, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
    ASSERT_EQ(::listen(blocker, 1), 0);
    socklen_t length = sizeof(a);
    ::getsockname(blocker, reinterpret_cast<sockaddr*>(&a), &length);
    const unsigned short taken = ntohs(a.sin_port);

    const unsigned short port = startOn({taken, 0});
    EXPECT_NE(port, 0);
    EXPECT_NE(port, taken);
    const int client = connectServed(port);
    ASSERT_GE(client, 0);
    ASSERT_TRUE(tcpTestSendAll(client, "x\n"));
    EXPECT_EQ(tcpTestTake(2), "x\n");
    ::close(client);
    ::close(blocker);
}

TEST_F(IoFromTcpIpTest, StopEndsTheSessionAndListeningResumes)
{
    const unsigned short port = startOn({0});
    const int client = connectServed(port);
    ASSERT_GE(client, 0);
    ASSERT_TRUE(tcpTestSendAll(client, "A\n"));
    EXPECT_EQ(tcpTestTake(2), "A\n");

    stopScpiOverTcp();
    EXPECT_TRUE(tcpTestClosedByPeer(client, 5000));
    ::close(client);
    const unsigned short again = waitListening();
    ASSERT_NE(again, 0);
    // Listening starts again only after the 5 s pause.
    EXPECT_GE(m_clock->longSleeps(), std::chrono::seconds(5));
    const int next = connectServed(again);
    ASSERT_GE(next, 0);
    ASSERT_TRUE(tcpTestSendAll(next, "B\n"));
    EXPECT_EQ(tcpTestTake(2), "B\n");
    answer("ok\n\r");
    EXPECT_EQ(tcpTestReceive(next, 4), "ok\n\r");
    ::close(next);
}

TEST_F(IoFromTcpIpTest, StopEndsAWorkerWaitingOnAFullRingAndDropsItsBytes)
{
    const unsigned short port = startOn({0});
    const int client = connectServed(port);
    ASSERT_GE(client, 0);
    ASSERT_TRUE(tcpTestSendAll(client, std::string(20000, 'q')));
    ASSERT_TRUE(NxCpTest::waitRingBytes(RING_SIZE - 1));

    stopScpiOverTcp();
    // The worker has left: what it delivered is not the next client's beginning.
    EXPECT_EQ(fifoLan_id.NBytes(), 0);
    EXPECT_TRUE(tcpTestClosedByPeer(client, 5000));
    ::close(client);

    const int next = connectServed(waitListening());
    ASSERT_GE(next, 0);
    ASSERT_TRUE(tcpTestSendAll(next, "N\n"));
    EXPECT_EQ(tcpTestTake(2), "N\n");
    ::close(next);
}

TEST_F(IoFromTcpIpTest, DepartedClientsUnreadBytesAreDropped)
{
    const unsigned short port = startOn({0});
    const int first = connectServed(port);
    ASSERT_GE(first, 0);
    ASSERT_TRUE(tcpTestSendAll(first, "SYST:"));
    ASSERT_TRUE(NxCpTest::waitRingBytes(5));
    ::close(first);

    const int next = connectServed(port);
    ASSERT_GE(next, 0);
    ASSERT_TRUE(tcpTestSendAll(next, "*IDN?\n"));
    EXPECT_EQ(tcpTestTake(6), "*IDN?\n");
    ::close(next);
}

TEST_F(IoFromTcpIpTest, EnvironmentChoosesPortAndAddress)
{
    qputenv("NX_SCPI_PORT", "0");
    qputenv("NX_SCPI_ADDRESS", "127.0.0.1");
    const NxScpiTcpConfig config = NxScpiTcpConfig::fromEnvironment();
    EXPECT_EQ(config.ports, std::vector<unsigned short>{0});
    EXPECT_EQ(config.bindAddress, "127.0.0.1");
    EXPECT_EQ(startScpiOverTcp(), 0);
    EXPECT_EQ(startScpiOverTcp(), -1);
    const unsigned short port = waitListening();
    ASSERT_NE(port, 0);
    const int client = connectServed(port);
    EXPECT_GE(client, 0);
    ::close(client);
    qputenv("NX_SCPI_PORT", "many");
    EXPECT_EQ(NxScpiTcpConfig::fromEnvironment().ports, (std::vector<unsigned short>{23, 50000}));
    qunsetenv("NX_SCPI_PORT");
    qunsetenv("NX_SCPI_ADDRESS");
    EXPECT_EQ(NxScpiTcpConfig::fromEnvironment().ports, (std::vector<unsigned short>{23, 50000}));
    // The later tests' servers stay on loopback.
    qputenv("NX_SCPI_PORT", "0");
    qputenv("NX_SCPI_ADDRESS", "127.0.0.1");
}

} // namespace NxControlPanel
