// The instrument's stop while a remote channel is busy with a peer: whatever the peer reads,
// fast, slowly or not at all, the channel's work ends at once and the interpreter with it.
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "controlpanel/fctmmem.h"
#include "controlpanel/io.h"
#include "controlpanel/iofromusbacm.h"
#include "controlpanel/nxcontrolpanel.h"
#include "controlpanel/nxhrxsendmessage.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "nxcpsession.h"
#include "nxcpusbpty.h"
#include "nxtestbus.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>

namespace NxControlPanel {

namespace {

using namespace std::chrono_literals;

// Far beyond what a stop may take: a writer still waiting on its peer at the stop would be
// seen waiting this long.
constexpr auto STOP_TEST_STALL = 30s;
// Less than the time a TCP answer is waited for at most once sent (its drain).
constexpr auto STOP_WITHIN = 1500ms;

// Pauses of the USB writer that pass at once; the held one says so and waits until the test
// has given the stop, so that the stop comes in the middle of an answer.
class StopHoldClock : public NxControlPanelClock {
public:
    explicit StopHoldClock(int held) : m_held(held) {}
    void sleepFor(std::chrono::microseconds duration) override
    {
        if (duration != NxUsbAcmSendMessage::PAUSE) {
            NxControlPanelClock::sleepFor(duration);
            return;
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        if (++m_pauses != m_held)
            return;
        m_reached = true;
        m_cond.notify_all();
        m_cond.wait_for(lock, 10s, [this] { return m_stopGiven; });
    }
    bool waitHeld()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cond.wait_for(lock, 10s, [this] { return m_reached; });
    }
    void stopGiven()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopGiven = true;
        m_cond.notify_all();
    }

private:
    const int m_held;
    std::mutex m_mutex;
    std::condition_variable m_cond;
    int m_pauses = 0;
    bool m_reached = false;
    bool m_stopGiven = false;
};

class StopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root.makeDir("/tmp/SD");
        m_root.makeDir("/dev");
        NxTcpSendMessage::setStallBound(std::chrono::duration_cast<std::chrono::milliseconds>(STOP_TEST_STALL));
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    void TearDown() override
    {
        openCharacters();
        NxTcpSendMessage::setStallBound(NxTcpSendMessage::STALL_BOUND);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }

    NxTest::InstrumentRoot m_root;
};

// The writers' own waits on a peer that takes nothing, its buffer full: the USB writer's on a
// pipe, the TCP writer's and the relay's (an answer sent record by record as it is made) on a
// stream socket. The stop ends each at once; without it they would wait for the stall bound.
TEST_F(StopTest, AWriterWaitingOnAPeerThatTakesNothingEndsAtTheStop)
{
    enum class Writer { Usb, Tcp, Relay };
    struct Row {
        const char* name;
        Writer writer;
    } const rows[] = {{"usb", Writer::Usb}, {"tcp", Writer::Tcp}, {"relay", Writer::Relay}};
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        const bool usb = row.writer == Writer::Usb;
        int fds[2] = {-1, -1};
        if (usb)
            ASSERT_EQ(::pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
        else
            ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        const int reader = usb ? fds[0] : fds[1];
        const int writer = usb ? fds[1] : fds[0];
        const std::string answer(4 << 20, 'a');
        auto clock = std::make_shared<StopHoldClock>(0);
        std::atomic<int> failure{0};
        auto sent = std::async(std::launch::async, [&] {
            bool whole = false;
            if (row.writer == Writer::Usb) {
                whole = NxUsbAcmSendMessage::writePaced(writer, answer.data(), answer.size(), *clock);
            } else if (row.writer == Writer::Tcp) {
                whole = NxTcpSendMessage::sendBounded(writer, answer.data(), answer.size());
            } else {
                NxHrxSendMessage* relay = NxHrxSendMessage::GetInstance();
                relay->setKeyText(QStringLiteral("STOPTEST1"));
                relay->setResponseAllowed(true);
                relay->setHrxResponseSocket(writer);
                relay->createScpiResponseFile();
                whole = relay->beginDirectAnswer((long long)answer.size()) &&
                        relay->putMessage(answer.data(), int(answer.size())) == 0;
                failure = errno;
                relay->endDirectAnswer();
                // As the interpreter ends a command answered directly; the cut send muted the
                // relay's answers, which the next test finds allowed, as at the start.
                relay->sendMessageToClient();
                relay->setResponseAllowed(true);
                relay->closeScpiResponseFile();
                relay->releaseHrxResponseSocket(writer);
                return whole;
            }
            failure = errno;
            return whole;
        });
        // The peer's buffer is full: what the writer has not written waits for it.
        const auto full = [&] {
            int unread = 0;
            ::ioctl(reader, FIONREAD, &unread);
            int before = -1;
            while (before != unread) {
                before = unread;
                pollfd p{writer, POLLOUT, 0};
                if (::poll(&p, 1, 100) > 0)
                    return false;
                ::ioctl(reader, FIONREAD, &unread);
            }
            return unread > 0;
        };
        ASSERT_TRUE(NxTest::waitFor(full, 10000));
        QElapsedTimer timer;
        timer.start();
        closeCharacters();
        const bool ended = sent.wait_for(STOP_WITHIN) == std::future_status::ready;
        EXPECT_TRUE(ended) << "the writer still waits on its peer " << timer.elapsed() << " ms after the stop";
        // A writer that still waits is let finish: the peer takes everything.
        for (char buffer[65536]; sent.wait_for(0s) != std::future_status::ready;) {
            pollfd p{reader, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0)
                (void)!::read(reader, buffer, sizeof buffer);
        }
        EXPECT_FALSE(sent.get());
        ::close(reader);
        if (ended && row.writer != Writer::Relay)
            EXPECT_EQ(failure.load(), ECANCELED);
        ::close(writer);
        openCharacters();
    }
}

// An interpreter with its TCP and USB channels, a file answer under way on one of them: the
// stop ends the interpreter within moments, and the peer gets nothing more of the answer
// after it, whether it reads as fast as it can or takes nothing more.
class StopInterpreterTest : public StopTest {
protected:
    void SetUp() override
    {
        StopTest::SetUp();
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
        NxControlPanel::o_g_currentDirectory = "/";
        m_file = QByteArray(3 << 20, '\0');
        for (int i = 0; i < m_file.size(); ++i)
            m_file[i] = char(i * 7 % 251);
        m_root.writeFile("/tmp/SD/big.bin", m_file);
        m_host = std::make_unique<NxCpTest::UsbPty>(m_root.host("/dev/ttyGS0").toStdString());
        ASSERT_TRUE(m_host->ready());
    }
    void TearDown() override
    {
        m_session.reset();
        m_host.reset();
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
        StopTest::TearDown();
    }
    void start(std::shared_ptr<NxControlPanelClock> usbClock)
    {
        NxControlPanelOptions options;
        options.startDiscovery = false;
        options.usb.devicePath = m_root.host("/dev/ttyGS0").toStdString();
        options.usb.clock = std::move(usbClock);
        m_session = std::make_unique<NxCpTest::Session>(options);
        ASSERT_TRUE(m_session->connected());
    }
    std::string head() const { return "#7" + std::to_string(m_file.size()); }
    // The interpreter and its channels end; how long it took.
    qint64 endSession()
    {
        QElapsedTimer timer;
        timer.start();
        m_session->end();
        return timer.elapsed();
    }

    NxTest::PrivateSystemBus m_bus;
    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
    QByteArray m_file;
    std::unique_ptr<NxCpTest::UsbPty> m_host;
    std::unique_ptr<NxCpTest::Session> m_session;
};

TEST_F(StopInterpreterTest, AUsbFileAnswerUnderWayEndsAtTheStopReadFastOrNotAtAll)
{
    constexpr int HELD_PAUSE = 40;
    for (const bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "read fast" : "taking nothing more");
        auto clock = std::make_shared<StopHoldClock>(HELD_PAUSE);
        start(clock);
        ASSERT_TRUE(m_host->send("MMEM:DATA? \"big.bin\"\n"));
        std::atomic<bool> reading{true};
        std::atomic<long long> received{0};
        std::thread host([&] {
            char buffer[65536];
            while (reading) {
                pollfd p{m_host->master(), POLLIN, 0};
                if (::poll(&p, 1, 20) <= 0)
                    continue;
                const ssize_t n = ::read(m_host->master(), buffer, sizeof buffer);
                if (n <= 0)
                    break;
                received += n;
            }
        });
        const bool held = clock->waitHeld();
        if (!fast) {
            reading = false;
            host.join();
        }
        m_session->thread().endWork();
        clock->stopGiven();
        const qint64 took = endSession();
        reading = false;
        if (host.joinable())
            host.join();
        ASSERT_TRUE(held);
        EXPECT_LT(took, std::chrono::milliseconds(STOP_WITHIN).count());
        // At the held pause at most that many pieces had been written.
        EXPECT_LE(received.load(), (long long)HELD_PAUSE * NxUsbAcmSendMessage::CHUNK)
            << "the answer went on after the stop";
        m_host = std::make_unique<NxCpTest::UsbPty>(m_root.host("/dev/ttyGS0").toStdString());
    }
}

TEST_F(StopInterpreterTest, ATcpFileAnswerItsClientTakesNothingOfEndsAtTheStop)
{
    NxControlPanelOptions options;
    options.startDiscovery = false;
    options.startUsb = false;
    m_session = std::make_unique<NxCpTest::Session>(options, false);
    // A small window, set before the connection: the answer soon waits for the client.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int window = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(m_session->port());
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    const std::string ask = "MMEM:DATA? \"big.bin\"\n";
    ASSERT_EQ(::send(fd, ask.data(), ask.size(), MSG_NOSIGNAL), ssize_t(ask.size()));
    std::string got(head().size(), '\0');
    ASSERT_EQ(::recv(fd, &got[0], got.size(), MSG_WAITALL), ssize_t(got.size()));
    EXPECT_EQ(got, head());
    const qint64 took = endSession();
    EXPECT_LT(took, std::chrono::milliseconds(STOP_WITHIN).count());
    ::close(fd);
}

} // namespace

} // namespace NxControlPanel
