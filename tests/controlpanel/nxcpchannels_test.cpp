// The interpreter with its real rings, its TCP channel on loopback and its USB channel on a
// pseudo-terminal, on a command table of its own: whatever bytes come on either channel, every
// whole message is run once and answered on its own channel, and nothing else is.
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "controlpanel/fctmmem.h"
#include "controlpanel/io.h"
#include "controlpanel/nxanswerrest.h"
#include "controlpanel/iofromhrx.h"
#include "controlpanel/iofromusbacm.h"
#include "controlpanel/nxhrxsendmessage.h"
#include "controlpanel/nxhrxsettings.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "controlpanel/paramg.h"
#include "controlpanel/params.h"
#include "controlpanel/tringbuffer.h"
#include "nxcpsession.h"
#include "nxcpstepclock.h"
#include "nxcprelaypeer.h"
#include "nxcptestsupport.h"
#include "nxcpusbpty.h"
#include "nxhostpath.h"
#include "nxtestlog.h"
#include "nxtestrelayserver.h"
#include "nxtestroot.h"
#include "nxtestseed.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <linux/sockios.h>
#include <future>
#include <mutex>
#include <netinet/tcp.h>
#include <poll.h>
#include <random>
#include <set>
#include <string>
#include <sys/ioctl.h>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What the table's handlers ran, by channel: ids of whole commands, of cut blocks.
struct ChannelsRuns {
    std::mutex mutex;
    std::vector<std::pair<int, long>> echoes; // channel, id
    std::vector<std::pair<int, long>> cut;    // channel, id of a block its client left inside
    std::vector<long> settings;
};
ChannelsRuns g_runs;

int channelOf(NxControlPanel::NxTcpSendMessage* sender)
{
    return sender == NxControlPanel::NxUsbAcmSendMessage::GetInstance() ? NxControlPanel::CHANNEL_USB
                                                                        : NxControlPanel::CHANNEL_TCP;
}

uint32_t channelsHash(const char* data, size_t size, uint32_t hash = 2166136261u)
{
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ uint8_t(data[i])) * 16777619u;
    return hash;
}

std::string blockAnswer(long id, size_t size, uint32_t hash)
{
    return "B" + std::to_string(id) + ":" + std::to_string(size) + ":" + std::to_string(hash) + "\n\r";
}

// "BLK id,#..." answers its block's length and hash, read in pieces as an upload is.
int chBlock(NxControlPanel::indic*, char* mass, QVector<NxControlPanel::NxCpRequest>*,
            NxControlPanel::NxTcpSendMessage* sender)
{
    const long id = NxControlPanel::paramAt(mass, 0).value.integer;
    const int length = NxControlPanel::paramAt(mass, 1).value.integer;
    uint32_t hash = 2166136261u;
    int done = 0;
    char piece[4096];
    while (done < length) {
        int read = 0;
        const int rc = NxControlPanel::getParameterValue(3, piece, std::min(length - done, int(sizeof piece)), &read, 0);
        hash = channelsHash(piece, size_t(read), hash);
        done += read;
        if (rc != NxControlPanel::ERR_NONE) {
            std::lock_guard<std::mutex> lock(g_runs.mutex);
            g_runs.cut.emplace_back(channelOf(sender), id);
            return rc;
        }
    }
    {
        std::lock_guard<std::mutex> lock(g_runs.mutex);
        g_runs.echoes.emplace_back(channelOf(sender), id);
    }
    const std::string answer = blockAnswer(id, size_t(length), hash);
    return sender->putMessage(answer.data(), int(answer.size()));
}

// The card's file of each channel's uploads.
std::string uploadPath(int channel)
{
    return NxPlatform::hostPath("/tmp/SD/walk" + std::to_string(channel) + ".bin");
}

// "UP id,#..." replaces its channel's file on the card with its block, as an upload does, and
// answers "U<id>:<length>".
int chUp(NxControlPanel::indic*, char* mass, QVector<NxControlPanel::NxCpRequest>*,
         NxControlPanel::NxTcpSendMessage* sender)
{
    const long id = NxControlPanel::paramAt(mass, 0).value.integer;
    const int length = NxControlPanel::paramAt(mass, 1).value.integer;
    const int channel = channelOf(sender);
    std::string path = uploadPath(channel);
    const int rc = NxControlPanel::file_receive(path.data(), length);
    {
        std::lock_guard<std::mutex> lock(g_runs.mutex);
        (rc == NxControlPanel::ERR_NONE ? g_runs.echoes : g_runs.cut).emplace_back(channel, id);
    }
    if (rc != NxControlPanel::ERR_NONE)
        return rc;
    const std::string answer = "U" + std::to_string(id) + ":" + std::to_string(length) + "\n\r";
    return sender->putMessage(answer.data(), int(answer.size()));
}

// "ECHO id" answers "E<id>".
int chEcho(NxControlPanel::indic*, char* mass, QVector<NxControlPanel::NxCpRequest>*,
           NxControlPanel::NxTcpSendMessage* sender)
{
    const long id = NxControlPanel::paramAt(mass, 0).value.integer;
    {
        std::lock_guard<std::mutex> lock(g_runs.mutex);
        g_runs.echoes.emplace_back(channelOf(sender), id);
    }
    const std::string answer = "E" + std::to_string(id) + "\n\r";
    return sender->putMessage(answer.data(), int(answer.size()));
}

// "HUGE" answers 16 MB, sent as it is made: a client that reads none of it stalls.
int chHuge(NxControlPanel::indic*, char*, QVector<NxControlPanel::NxCpRequest>*,
           NxControlPanel::NxTcpSendMessage* sender)
{
    const bool direct = sender->beginDirectAnswer(16 << 20);
    const std::string piece(1 << 16, 'h');
    int rc = NxControlPanel::ERR_NONE;
    for (int i = 0; i < 256 && rc == NxControlPanel::ERR_NONE; ++i)
        rc = sender->putMessage(piece.data(), int(piece.size()));
    if (direct)
        sender->endDirectAnswer();
    return rc;
}

// "FILE" answers the card's big.bin as a block, as a file read from the card is.
int chFile(NxControlPanel::indic*, char*, QVector<NxControlPanel::NxCpRequest>*,
           NxControlPanel::NxTcpSendMessage* sender)
{
    std::string path = NxPlatform::hostPath(std::string("/tmp/SD/big.bin"));
    return NxControlPanel::file_send(path.data(), sender);
}

// "HOLD" answers once the test lets it go.
struct ChannelsHold {
    std::mutex mutex;
    std::condition_variable cond;
    bool entered = false;
    bool released = false;
};
ChannelsHold g_hold;

int chHold(NxControlPanel::indic*, char*, QVector<NxControlPanel::NxCpRequest>*,
           NxControlPanel::NxTcpSendMessage* sender)
{
    {
        std::unique_lock<std::mutex> lock(g_hold.mutex);
        g_hold.entered = true;
        g_hold.cond.notify_all();
        g_hold.cond.wait(lock, [] { return g_hold.released; });
    }
    return sender->putMessage("held\n\r", 6);
}

// "TEXT id,\"text\"" answers "T<id>:<text>".
int chText(NxControlPanel::indic*, char* mass, QVector<NxControlPanel::NxCpRequest>*,
           NxControlPanel::NxTcpSendMessage* sender)
{
    const long id = NxControlPanel::paramAt(mass, 0).value.integer;
    {
        std::lock_guard<std::mutex> lock(g_runs.mutex);
        g_runs.echoes.emplace_back(channelOf(sender), id);
    }
    const std::string answer =
        "T" + std::to_string(id) + ":" + std::string(NxControlPanel::paramAt(mass, 1).value.text) + "\n\r";
    return sender->putMessage(answer.data(), int(answer.size()));
}

// "SET n": a setting, answered by nothing.
int chSet(NxControlPanel::indic*, char* mass, QVector<NxControlPanel::NxCpRequest>*, NxControlPanel::NxTcpSendMessage*)
{
    std::lock_guard<std::mutex> lock(g_runs.mutex);
    g_runs.settings.push_back(NxControlPanel::paramAt(mass, 0).value.integer);
    return NxControlPanel::ERR_NONE;
}

// "DEL \"name\"" deletes the card's file of that name, as a deletion does.
int chDel(NxControlPanel::indic*, char* mass, QVector<NxControlPanel::NxCpRequest>*, NxControlPanel::NxTcpSendMessage*)
{
    const std::string name = NxControlPanel::paramAt(mass, 0).value.text;
    if (name.empty() || name.find('/') != std::string::npos)
        return NxControlPanel::ERR_NONE;
    QFile::remove(QString::fromStdString(NxPlatform::hostPath("/tmp/SD/" + name)));
    return NxControlPanel::ERR_NONE;
}

const NxControlPanel::node* channelsTree()
{
    using NxControlPanel::entry;
    static const entry entries[] = {
        {1, 0, 3, 3, "blk", chBlock, "do", nullptr, 0},    {1, 0, 3, 3, "del", chDel, "l", nullptr, 0},
        {1, 0, 4, 4, "echo", chEcho, "d", nullptr, 0},
        {1, 0, 4, 4, "file", chFile, nullptr, nullptr, 0}, {1, 0, 4, 4, "hold", chHold, nullptr, nullptr, 0},
        {1, 0, 4, 4, "huge", chHuge, nullptr, nullptr, 0}, {1, 0, 3, 3, "set", chSet, "d", nullptr, 0},
        {1, 0, 4, 4, "text", chText, "dl", nullptr, 0},    {1, 0, 2, 2, "up", chUp, "do", nullptr, 0},
    };
    static const NxControlPanel::node root = {9, entries, -1};
    return &root;
}

class InterpreterChannels : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root.makeDir("/dev");
        m_root.makeDir("/tmp/SD");
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        std::lock_guard<std::mutex> lock(g_runs.mutex);
        g_runs.echoes.clear();
        g_runs.cut.clear();
        g_runs.settings.clear();
    }
    void TearDown() override
    {
        if (m_tcpClock)
            m_tcpClock->release();
        m_session.reset();
        m_host.reset();
        NxControlPanel::NxTcpSendMessage::setStallBound(NxControlPanel::NxTcpSendMessage::STALL_BOUND);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    void start(std::shared_ptr<NxControlPanel::NxControlPanelClock> tcpClock,
               std::shared_ptr<NxControlPanel::NxControlPanelClock> usbClock)
    {
        m_host = std::make_unique<NxCpTest::UsbPty>(m_root.host("/dev/ttyGS0").toStdString());
        ASSERT_TRUE(m_host->ready());
        NxControlPanel::NxControlPanelOptions options;
        options.root = channelsTree();
        options.startDiscovery = false;
        options.tcp.clock = std::move(tcpClock);
        options.usb.devicePath = m_root.host("/dev/ttyGS0").toStdString();
        options.usb.clock = std::move(usbClock);
        m_session = std::make_unique<NxCpTest::Session>(options);
        ASSERT_TRUE(m_session->connected());
        // The serial line is served once its worker runs.
        ASSERT_TRUE(m_host->send("ECHO 0\n"));
        ASSERT_EQ(m_host->receive(4), "E0\n\r");
        std::lock_guard<std::mutex> lock(g_runs.mutex);
        g_runs.echoes.clear();
    }

    NxTest::InstrumentRoot m_root;
    std::shared_ptr<NxCpTest::StepClock> m_tcpClock;
    std::unique_ptr<NxCpTest::UsbPty> m_host;
    std::unique_ptr<NxCpTest::Session> m_session;
};

// A client given up for reading none of an answer takes its queued lines with it: the next one
// is never run, not even while its worker has yet to see the connection end (here it waits on
// a full ring, its clock stopped).
TEST_F(InterpreterChannels, AGivenUpClientsQueuedLinesAreNeverRun)
{
    m_tcpClock = std::make_shared<NxCpTest::StepClock>();
    start(m_tcpClock, nullptr);
    NxControlPanel::NxTcpSendMessage::setStallBound(300ms);
    const int window = 4096;
    ASSERT_EQ(::setsockopt(m_session->fd(), SOL_SOCKET, SO_RCVBUF, &window, sizeof window), 0);
    std::string queued = "HUGE\n";
    while (queued.size() < size_t(2 * NxControlPanel::RING_SIZE))
        queued += "SET 7\n";
    ASSERT_TRUE(m_session->send(queued));
    ASSERT_TRUE(m_tcpClock->waitSleep(1ms)) << "the ring is full";
    // Given up once it took nothing for the bound of the TCP channel's time: the USB host is
    // answered, twice, so that the TCP channel has had its turn in between, and nothing of
    // the TCP client's ran.
    for (const std::string id : {"1", "2"}) {
        ASSERT_TRUE(m_host->send("ECHO " + id + "\n"));
        std::string answer;
        for (int step = 0; answer.size() < 4 && step < 250; ++step) {
            m_tcpClock->advance(NxControlPanel::NxTcpSendMessage::stallBound() / 4);
            answer += m_host->receive(4 - answer.size(), 20);
        }
        EXPECT_EQ(answer, "E" + id + "\n\r");
    }
    {
        std::lock_guard<std::mutex> lock(g_runs.mutex);
        EXPECT_TRUE(g_runs.settings.empty()) << g_runs.settings.size() << " lines run for a client given up";
    }
    m_tcpClock->release();
    ASSERT_TRUE(m_session->reconnect());
    ASSERT_TRUE(m_session->send("SET 9\nECHO 3\n"));
    EXPECT_EQ(m_session->receive(4), "E3\n\r");
    std::lock_guard<std::mutex> lock(g_runs.mutex);
    EXPECT_EQ(g_runs.settings, std::vector<long>{9});
}

// A client that has gone before its answer is sent (the answer meets a reset connection) holds
// no other channel: the serial line is answered at once, not after the stall bound.
TEST_F(InterpreterChannels, AClientGoneBeforeItsAnswerHoldsNoOtherChannel)
{
    start(nullptr, nullptr);
    {
        std::lock_guard<std::mutex> lock(g_hold.mutex);
        g_hold.entered = false;
        g_hold.released = false;
    }
    ASSERT_TRUE(m_session->send("HOLD\n"));
    {
        std::unique_lock<std::mutex> lock(g_hold.mutex);
        ASSERT_TRUE(g_hold.cond.wait_for(lock, 5s, [] { return g_hold.entered; }));
    }
    // Gone for good: it reads nothing more, and the answer it is sent is refused.
    ::shutdown(m_session->fd(), SHUT_RDWR);
    QElapsedTimer asked;
    asked.start();
    ASSERT_TRUE(m_host->send("ECHO 1\n"));
    {
        std::lock_guard<std::mutex> lock(g_hold.mutex);
        g_hold.released = true;
        g_hold.cond.notify_all();
    }
    EXPECT_EQ(m_host->receive(4, 5000), "E1\n\r");
    EXPECT_LT(asked.elapsed(), NxControlPanel::NxTcpSendMessage::STALL_BOUND.count() / 2);
    ASSERT_TRUE(m_session->reconnect());
    EXPECT_EQ(m_session->ask("ECHO 2\n", 4), "E2\n\r");
}

// An answer larger than the kernels hold, which the TCP client does not take, holds the other
// channels no longer than the drain's time: the serial line is answered while the rest waits on
// the client, whose next line waits for the answer to have gone whole. A client that stopped
// reading is still given up once it took nothing for its allowance, its next line never run; one
// that reads on takes the answer whole, then the answer of its next line (or of the next command
// of the same message, which runs meanwhile).
TEST_F(InterpreterChannels, AnAnswerTheTcpClientLeavesUntakenHoldsTheOtherChannelsOnlyForTheDrainsTime)
{
    using NxControlPanel::NxTcpSendMessage;
    std::string content(size_t(8) << 20, '\0');
    std::mt19937 random(7);
    for (char& byte : content)
        byte = char(random());
    {
        QFile big(m_root.host("/tmp/SD/big.bin"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_EQ(big.write(content.data(), qint64(content.size())), qint64(content.size()));
    }
    const std::string block = "#7" + std::to_string(content.size()) + content;
    const std::string end = "\n\r";
    // A command after the answer's in the same message runs meanwhile, answered behind it.
    const struct {
        const char* name;
        bool reads;
        const char* lines;
        bool sameMessage;
    } cases[] = {
        {"stopped", false, "FILE\nECHO 2\n", false},
        {"reads on", true, "FILE\nECHO 2\n", false},
        {"reads on, next command in the same message", true, "FILE;ECHO 2\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool reads = c.reads;
        NxTest::LogLines log("NxTcpSendMessage");
        m_tcpClock = std::make_shared<NxCpTest::StepClock>();
        start(m_tcpClock, nullptr);
        ASSERT_TRUE(m_session->send(c.lines));
        ASSERT_TRUE(NxTest::waitFor(
            [&] {
                int queued = 0;
                return ::ioctl(m_session->fd(), FIONREAD, &queued) == 0 && queued > 0;
            },
            5000))
            << "the answer has begun";
        m_tcpClock->advance(NxTcpSendMessage::DRAIN_TIME);
        QElapsedTimer asked;
        asked.start();
        ASSERT_TRUE(m_host->send("ECHO 1\n"));
        EXPECT_EQ(m_host->receive(4, 3000), "E1\n\r");
        EXPECT_LT(asked.elapsed(), 3000);
        const auto ranOnTcp = [] {
            std::lock_guard<std::mutex> lock(g_runs.mutex);
            return std::count(g_runs.echoes.begin(), g_runs.echoes.end(), std::make_pair(NxControlPanel::CHANNEL_TCP, 2L));
        };
        if (c.sameMessage)
            EXPECT_TRUE(NxTest::waitFor([&] { return ranOnTcp() == 1; }, 3000));
        else
            EXPECT_EQ(ranOnTcp(), 0) << "the client's next line waits for its answer";
        if (!reads) {
            // Nothing taken: given up at its allowance, not before.
            const auto step = NxTcpSendMessage::STALL_BOUND / 4;
            auto waited = NxTcpSendMessage::DRAIN_TIME;
            while (log.count(NxTcpSendMessage::STALL_TEXT) == 0 && waited < 6 * NxTcpSendMessage::STALL_BOUND) {
                m_tcpClock->advance(step);
                waited += step;
                std::this_thread::sleep_for(30ms);
            }
            EXPECT_EQ(log.count(NxTcpSendMessage::STALL_TEXT), 1);
            EXPECT_GE(waited, NxTcpSendMessage::STALL_BOUND);
            // What it held is all it gets; its next line never runs, and the serial line is served.
            const std::string got = m_session->receive(block.size() + end.size() + 4, 1000);
            EXPECT_LT(got.size(), block.size());
            EXPECT_TRUE(block.compare(0, got.size(), got) == 0);
            ASSERT_TRUE(m_host->send("ECHO 3\n"));
            EXPECT_EQ(m_host->receive(4, 3000), "E3\n\r");
            EXPECT_EQ(ranOnTcp(), 0);
        } else {
            const std::string got = m_session->receive(block.size() + end.size() + 4, 10000);
            EXPECT_EQ(got.size(), block.size() + end.size() + 4);
            EXPECT_TRUE(got.compare(0, block.size(), block) == 0) << "the answer whole";
            EXPECT_EQ(got.substr(block.size()), end + "E2\n\r");
            EXPECT_EQ(log.count(NxTcpSendMessage::STALL_TEXT), 0);
        }
        m_tcpClock->release();
        m_session.reset();
        m_host.reset();
        std::lock_guard<std::mutex> lock(g_runs.mutex);
        g_runs.echoes.clear();
    }
}

// A client given up for its silence inside a message, while the rest of an answer before is still
// going out to it, loses that rest with its connection: the channel is not held for it, and the
// next client is answered at once.
TEST_F(InterpreterChannels, AClientGivenUpInsideAMessageTakesItsAnswersRestWithIt)
{
    using NxControlPanel::NxTcpSendMessage;
    NxTcpSendMessage::setStallBound(2500ms);
    {
        QFile big(m_root.host("/tmp/SD/big.bin"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_EQ(big.write(QByteArray(8 << 20, 'b')), qint64(8 << 20));
    }
    m_tcpClock = std::make_shared<NxCpTest::StepClock>();
    start(m_tcpClock, nullptr);
    // The block after the answer is never finished; the full ring lets the message begin.
    const std::string head = "FILE;BLK 1,#520000";
    ASSERT_TRUE(m_session->send(head + std::string(size_t(NxControlPanel::RING_SIZE - 1) - head.size(), 'x')));
    ASSERT_TRUE(NxTest::waitFor(
        [&] {
            int queued = 0;
            return ::ioctl(m_session->fd(), FIONREAD, &queued) == 0 && queued > 0;
        },
        5000));
    m_tcpClock->advance(NxTcpSendMessage::DRAIN_TIME);
    // Let go after the bound of silence inside its block (real time): its block is cut.
    ASSERT_TRUE(NxTest::waitFor(
        [] {
            std::lock_guard<std::mutex> lock(g_runs.mutex);
            return !g_runs.cut.empty();
        },
        10000));
    // Its program still holds the connection, reading nothing.
    const int kept = ::dup(m_session->fd());
    ASSERT_TRUE(m_session->reconnect());
    ASSERT_TRUE(m_session->send("ECHO 5\n"));
    EXPECT_EQ(m_session->receive(4, 3000), "E5\n\r");
    ::close(kept);
}

// A client given up while its command runs takes that command's answer with it: the next client,
// whose line waits meanwhile, is answered its own line only.
TEST_F(InterpreterChannels, TheAnswerOfAClientGivenUpGoesToNoOtherClient)
{
    start(nullptr, nullptr);
    {
        std::lock_guard<std::mutex> lock(g_hold.mutex);
        g_hold.entered = false;
        g_hold.released = false;
    }
    ASSERT_TRUE(m_session->send("HOLD\n"));
    {
        std::unique_lock<std::mutex> lock(g_hold.mutex);
        ASSERT_TRUE(g_hold.cond.wait_for(lock, 5s, [] { return g_hold.entered; }));
    }
    // Given up, as its writer gives up a client that stopped reading, and gone.
    NxControlPanel::dropChannelSession(NxControlPanel::CHANNEL_TCP);
    ASSERT_TRUE(m_session->reconnect());
    ASSERT_TRUE(m_session->send("ECHO 1\n"));
    ASSERT_TRUE(NxTest::waitFor([] { return NxControlPanel::fifoLan_id.NBytes() > 0; }, 5000));
    {
        std::lock_guard<std::mutex> lock(g_hold.mutex);
        g_hold.released = true;
        g_hold.cond.notify_all();
    }
    EXPECT_EQ(m_session->receive(4), "E1\n\r");
    EXPECT_EQ(m_session->extra(), "");
}

// A USB host that queues its queries with no pause, the serial line never empty, locks no TCP
// client out: each one that comes is served, and each that leaves lets the next one in, at once.
TEST_F(InterpreterChannels, AUsbHostPollingWithNoPauseLocksNoTcpClientOut)
{
    // The serial line's answers pass their pauses at once.
    start(nullptr, std::make_shared<NxCpTest::FakeClock>());
    std::atomic<bool> stop{false};
    std::atomic<long> usbAnswers{0};
    const int host = m_host->master();
    std::thread writer([&] {
        const std::string polls = "ECHO 1\nECHO 1\nECHO 1\nECHO 1\n";
        while (!stop.load()) {
            pollfd p{host, POLLOUT, 0};
            if (::poll(&p, 1, 10) > 0 && ::write(host, polls.data(), polls.size()) < 0)
                break;
        }
    });
    std::thread reader([&] {
        char buffer[4096];
        std::string in;
        while (!stop.load()) {
            pollfd p{host, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0)
                continue;
            const ssize_t n = ::read(host, buffer, sizeof buffer);
            if (n <= 0)
                break;
            in.append(buffer, size_t(n));
            for (size_t end; (end = in.find("\n\r")) != std::string::npos; in.erase(0, end + 2))
                ++usbAnswers;
        }
    });
    // The host stops however the test ends.
    struct Joiner {
        std::atomic<bool>& stop;
        std::thread& writer;
        std::thread& reader;
        ~Joiner()
        {
            stop.store(true);
            writer.join();
            reader.join();
        }
    } joiner{stop, writer, reader};
    EXPECT_TRUE(NxTest::waitFor([&] { return usbAnswers.load() > 100; }, 5000));
    EXPECT_TRUE(NxTest::waitFor([] { return NxControlPanel::fifoUsb_id.HoldsMessage(); }, 5000));
    for (int client = 0; client < 5; ++client) {
        SCOPED_TRACE(client);
        QElapsedTimer served;
        served.start();
        // The one before has left: its session ends at once, and the next one is let in.
        if (client > 0) {
            ASSERT_TRUE(m_session->reconnect());
        }
        const std::string id = std::to_string(100 + client);
        ASSERT_TRUE(m_session->send("ECHO " + id + "\n"));
        EXPECT_EQ(m_session->receive(6, 1000), "E" + id + "\n\r");
        EXPECT_LT(served.elapsed(), 1000);
    }
    const long before = usbAnswers.load();
    EXPECT_TRUE(NxTest::waitFor([&] { return usbAnswers.load() > before; }, 5000)) << "the host is still served";
}

// A client quiet inside a message it made the interpreter wait on (a line that filled the ring,
// a block streaming) holds the other channels no longer than the stall bound: it is let go, its
// message not run, and the serial line is answered again. A line that never fills the ring waits
// as long as it takes, holding no one.
TEST_F(InterpreterChannels, AClientQuietInsideAMessageTheInterpreterWaitsOnIsLetGoAfterTheStallBound)
{
    NxControlPanel::NxTcpSendMessage::setStallBound(500ms);
    start(nullptr, std::make_shared<NxCpTest::FakeClock>());
    const struct {
        const char* name;
        std::string sent;
    } cases[] = {
        {"a line that filled the ring", "ECHO 7" + std::string(size_t(NxControlPanel::RING_SIZE + 100), ' ')},
        {"a block streaming", "BLK 8,#520000" + std::string(17000, 'b')},
        // Cut while the length was being read: the block announced is the lost message's own.
        {"a block's plain length ending where the ring is full",
         "UP" + std::string(size_t(NxControlPanel::RING_SIZE - 1) - 10, ' ') + "5,100000"},
    };
    int asked = 0;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_session->send(c.sent));
        // The instrument has taken all of it.
        const int fd = m_session->fd();
        ASSERT_TRUE(NxTest::waitFor(
            [fd] {
                int queued = -1;
                return ::ioctl(fd, SIOCOUTQ, &queued) == 0 && queued == 0 && NxControlPanel::fifoLan_id.NBytes() == 0;
            },
            5000));
        const std::string id = std::to_string(++asked);
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(m_host->send("ECHO " + id + "\n"));
        EXPECT_EQ(m_host->receive(id.size() + 3, 5000), "E" + id + "\n\r");
        EXPECT_LT(timer.elapsed(), 3000);
        // Let go: the connection is closed, and what it sends then is never run.
        char probe;
        pollfd p{m_session->fd(), POLLIN, 0};
        EXPECT_TRUE(::poll(&p, 1, 2000) > 0 && ::recv(m_session->fd(), &probe, 1, 0) <= 0);
        m_session->send("\nECHO 9\n");
        ASSERT_TRUE(m_session->reconnect());
        EXPECT_EQ(m_session->ask("ECHO 10\n", 5), "E10\n\r");
    }
    {
        std::lock_guard<std::mutex> lock(g_runs.mutex);
        for (auto const& run : g_runs.echoes)
            EXPECT_TRUE(run.second != 7 && run.second != 8 && run.second != 9) << run.second;
        EXPECT_EQ(g_runs.cut, (std::vector<std::pair<int, long>>{{NxControlPanel::CHANNEL_TCP, 8}}));
    }
    // Typed by hand: it waits, the serial line is served meanwhile, and it runs once it ends.
    ASSERT_TRUE(m_session->send("ECHO 11"));
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(m_host->send("ECHO 12\n"));
    EXPECT_EQ(m_host->receive(5, 5000), "E12\n\r");
    EXPECT_LT(timer.elapsed(), 400);
    EXPECT_EQ(m_session->extra(800), "");
    EXPECT_EQ(m_session->ask("\n", 5), "E11\n\r");
}

// A USB host quiet inside a message it made the interpreter wait on (a block streaming, a text or
// a line that filled the ring) is let go the same way. A serial line cannot tell it so: it goes
// on with that message, at once or after a pause of its own, and everything up to the message's
// end (the block's bytes counted, the text up to its closing quote, the line up to its end) is
// dropped, however long it pauses; what it sends after is answered at once. A pause just under
// the bound keeps the message: it runs whole.
TEST_F(InterpreterChannels, WhatAUsbHostSendsOfAMessageCutOffIsNeverRunAndItsNextLineIsAnswered)
{
    const auto bound = 500ms;
    NxControlPanel::NxTcpSendMessage::setStallBound(bound);
    NxTest::LogLines usbLog("NxScpiUsb");
    start(nullptr, std::make_shared<NxCpTest::FakeClock>());
    const std::string oldFile = "the old file\n";
    // A block whose lines would run if its bytes were read as commands.
    std::string data;
    while (data.size() < 100000)
        data += "\nECHO 77\n" + std::string(30, 'x');
    data.resize(100000);
    const std::string ring(size_t(NxControlPanel::RING_SIZE + 100), ' ');
    // An upload whose header ends exactly where the ring is full.
    const auto headerFillingTheRing = [](std::string const& header) {
        const std::string tail = "5," + header;
        return "UP" + std::string(size_t(NxControlPanel::RING_SIZE - 1) - 2 - tail.size(), ' ') + tail;
    };
    enum What { BLOCK, TEXT, LINE };
    const struct {
        const char* name;
        What what;
        std::string head;   // sent first: the interpreter waits for its rest
        std::string first;  // the rest, sent after the cut ...
        std::string second; // ... and after a pause past the bound (none: in one go)
        bool under;         // the pause stays under the bound: the message runs whole
    } cases[] = {
        {"a block, its rest after the cut", BLOCK, "UP 5,#6100000" + data.substr(0, 20000), data.substr(20000) + "\n", "",
         false},
        {"a block, its rest in two parts a pause apart", BLOCK, "UP 5,#6100000" + data.substr(0, 20000),
         data.substr(20000, 40000), data.substr(60000) + "\n", false},
        {"a text, its end after the cut", TEXT, "TEXT 5,\"" + std::string(17000, 'a'), "ECHO 77;\";ECHO 78\n", "", false},
        {"a text, its end after a second pause", TEXT, "TEXT 5,\"" + std::string(17000, 'a'), std::string(3000, 'a'),
         "ECHO 77;\";ECHO 78\n", false},
        {"a line, its end after the cut", LINE, "ECHO 5" + ring, "ECHO 77\n", "", false},
        {"a line, its end after a second pause", LINE, "ECHO 5" + ring, std::string(5000, ' '), "ECHO 77\n", false},
        {"a block paused under the bound", BLOCK, "UP 5,#6100000" + data.substr(0, 20000), data.substr(20000) + "\n", "",
         true},
        {"a line paused under the bound", LINE, "ECHO 5" + ring, "\n", "", true},
        // The ring filled right at a block's header: the block is still to come whole, and the
        // message ends with it, so the host's next line right after it is answered.
        {"a block cut right after its header", BLOCK, headerFillingTheRing("#6100000"), data, "", false},
        {"a block of a plain length cut right after it", BLOCK, headerFillingTheRing("100000"), ";" + data, "",
         false},
        {"a block of a \"#H\" length cut right after it", BLOCK, headerFillingTheRing("#H186A0"), ";" + data, "",
         false},
    };
    int drops = 0;
    int asked = 10;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        m_root.writeFile("/tmp/SD/walk1.bin", QByteArray::fromStdString(oldFile));
        {
            std::lock_guard<std::mutex> lock(g_runs.mutex);
            g_runs.echoes.clear();
            g_runs.cut.clear();
        }
        ASSERT_TRUE(m_host->send(c.head));
        if (c.under) {
            std::this_thread::sleep_for(bound / 2);
        } else {
            ASSERT_TRUE(NxTest::waitFor([&] { return usbLog.count("inside its message: dropped") == drops + 1; }, 5000));
            ++drops;
            // The host pauses past the bound before it goes on: nothing of it begins a message.
            std::this_thread::sleep_for(bound * 3 / 2);
        }
        ASSERT_TRUE(m_host->send(c.first));
        if (!c.second.empty()) {
            std::this_thread::sleep_for(bound * 3 / 2);
            ASSERT_TRUE(m_host->send(c.second));
        }
        const std::string id = std::to_string(++asked);
        ASSERT_TRUE(m_host->send("ECHO " + id + "\n"));
        std::string expected = "E" + id + "\n\r";
        if (c.under)
            expected = (c.what == BLOCK ? "U5:100000\n\r" : "E5\n\r") + expected;
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(m_host->receive(expected.size(), 5000), expected);
        EXPECT_LT(timer.elapsed(), 2000);
        EXPECT_EQ(m_host->receive(1, 300), "");
        {
            std::lock_guard<std::mutex> lock(g_runs.mutex);
            for (auto const& run : g_runs.echoes) {
                EXPECT_NE(run.second, 77);
                EXPECT_NE(run.second, 78);
                EXPECT_TRUE(c.under || run.second != 5);
            }
        }
        QFile file(QString::fromStdString(uploadPath(NxControlPanel::CHANNEL_USB)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().toStdString() == (c.under && c.what == BLOCK ? data : oldFile));
    }
    EXPECT_EQ(usbLog.count("USB serial device open"), 1) << "the device is kept open";
    EXPECT_EQ(NxControlPanel::fifoUsb_id.NBytes(), 0);
}

// A relay request whose message the interpreter waits for the rest of (a line that filled the
// ring, more chunks of the request announced) holds the other channels no longer than the stall
// bound: its message is dropped, the connection kept, what the requester still sends of it is
// dropped and its next message runs.
TEST_F(InterpreterChannels, ARelayRequestLeftUnfinishedHoldsTheOthersNoLongerThanTheStallBound)
{
    NxControlPanel::NxTcpSendMessage::setStallBound(500ms);
    NxTest::LogLines relayLog("NxHrx");
    start(nullptr, std::make_shared<NxCpTest::FakeClock>());
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    std::thread relay([fd = pair[0]] { NxControlPanel::hrxRequestWorker(fd, 1); });
    // The relay's side takes what the instrument sends back.
    std::thread drain([fd = pair[1]] {
        char buffer[4096];
        while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
        }
    });
    const auto push = [&](QByteArray const& text, uint32_t count) {
        QByteArray record = NxTest::relayRequest(text, 1, 2, QByteArray());
        NxControlPanel::hrxPut32(record, 32, count);
        return ::send(pair[1], record.constData(), size_t(record.size()), MSG_NOSIGNAL) == record.size();
    };
    EXPECT_TRUE(push("ECHO 5" + QByteArray(NxControlPanel::RING_SIZE + 100, ' '), 2));
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(m_host->send("ECHO 1\n"));
    EXPECT_EQ(m_host->receive(4, 5000), "E1\n\r");
    EXPECT_LT(timer.elapsed(), 3000);
    // Once its message is dropped (until then the next request would go on with it).
    EXPECT_TRUE(NxTest::waitFor([&] { return relayLog.count("inside its") >= 1; }, 5000));
    // What the requester still sends of that line is dropped up to its end; its next line runs.
    EXPECT_TRUE(push("ECHO 6\n", 1));
    EXPECT_TRUE(push("ECHO 7\n", 1));
    const auto ran = [](long id) {
        std::lock_guard<std::mutex> lock(g_runs.mutex);
        return std::any_of(g_runs.echoes.begin(), g_runs.echoes.end(),
                           [id](auto const& run) { return run.second == id; });
    };
    EXPECT_TRUE(NxTest::waitFor([&] { return ran(7); }, 5000));
    EXPECT_FALSE(ran(5));
    EXPECT_FALSE(ran(6));
    ::shutdown(pair[1], SHUT_WR);
    relay.join();
    ::shutdown(pair[0], SHUT_RDWR);
    drain.join();
    ::close(pair[0]);
    ::close(pair[1]);
}

using NxCpTest::RelayPeer;

// The interpreter kept inside a command of the serial line until release().
struct SerialHold {
    explicit SerialHold(NxCpTest::UsbPty& host) : m_host(host)
    {
        {
            std::lock_guard<std::mutex> lock(g_hold.mutex);
            g_hold.entered = false;
            g_hold.released = false;
        }
        held = m_host.send("HOLD\n");
        std::unique_lock<std::mutex> lock(g_hold.mutex);
        held = held && g_hold.cond.wait_for(lock, 5s, [] { return g_hold.entered; });
    }
    ~SerialHold() { release(); }
    std::string release()
    {
        if (m_released)
            return std::string();
        m_released = true;
        {
            std::lock_guard<std::mutex> lock(g_hold.mutex);
            g_hold.released = true;
            g_hold.cond.notify_all();
        }
        return m_host.receive(6, 5000);
    }
    bool held = false;

private:
    NxCpTest::UsbPty& m_host;
    bool m_released = false;
};

namespace {

// One chunk of a relay request: number of count.
QByteArray relayChunk(QByteArray const& text, uint32_t source, uint32_t number, uint32_t count)
{
    QByteArray record = NxTest::relayRequest(text, source, source + 1, QByteArray());
    NxControlPanel::hrxPut32(record, 28, number);
    NxControlPanel::hrxPut32(record, 32, count);
    return record;
}

} // namespace

// Each relay requester's bytes make its own messages: a message spread over its chunks or its
// requests runs whole, another requester's chunk between is answered at once and never joined to
// it; a request that leaves its message unfinished is acknowledged (the last chunk of it); a
// requester that sends nothing for the stall bound inside its message has it dropped (a NACK
// says so) and what it still sends of it is dropped too (a NACK for each request of it), never
// run. A pause just under the bound keeps the message.
TEST_F(InterpreterChannels, EachRelayRequestersBytesMakeItsOwnMessagesAndACutMessagesRestNeverRuns)
{
    start(nullptr, nullptr);
    const auto bound = 400ms;
    NxControlPanel::NxTcpSendMessage::setStallBound(bound);
    NxTest::LogLines relayLog("NxHrx");
    RelayPeer relay;
    ASSERT_TRUE(relay.ok());
    QByteArray bigBlock;
    while (bigBlock.size() < 20000)
        bigBlock += "\nECHO 77\n" + QByteArray(30, 'y');
    bigBlock.resize(20000);
    const struct {
        const char* name;
        std::vector<std::pair<QByteArray, std::chrono::milliseconds>> records; // each after a pause
        std::vector<std::pair<uint32_t, QByteArray>> told;
    } cases[] = {
        {"another requester's chunk between",
         {{relayChunk("TEXT 1,\"ab", 31, 1, 2), 0ms},
          {relayChunk("ECHO 33\n", 33, 1, 1), 0ms},
          {relayChunk("cd\"\n", 31, 2, 2), 0ms}},
         {{33, "E33\n\r"}, {31, "T1:abcd\n\r"}}},
        {"a message over two requests",
         {{relayChunk("TEXT 2,\"ef", 41, 1, 1), 0ms}, {relayChunk("gh\"\n", 41, 1, 1), 0ms}},
         {{41, "ACK"}, {41, "T2:efgh\n\r"}}},
        {"a gap just under the bound between chunks",
         {{relayChunk("TEXT 3,\"ij", 51, 1, 2), 0ms}, {relayChunk("kl\"\n", 51, 2, 2), bound / 3}},
         {{51, "T3:ijkl\n\r"}}},
        {"a gap past the bound between chunks, a text cut",
         {{relayChunk("TEXT 4,\"mn", 61, 1, 2), 0ms},
          {relayChunk("ECHO 77;\";ECHO 78\n", 61, 2, 2), bound * 2},
          {relayChunk("ECHO 62\n", 61, 1, 1), 0ms}},
         {{61, "NACK"}, {61, "NACK"}, {61, "E62\n\r"}}},
        // The block ends the message: a command right after it, no line end between, is the next.
        {"a gap past the bound inside a block",
         {{relayChunk("BLK 5,#240\nECHO 77\n", 71, 1, 2), 0ms},
          {relayChunk("\nECHO 78\n" + QByteArray(22, 'x') + "ECHO 73\n", 71, 2, 2), bound * 2},
          {relayChunk("ECHO 72\n", 71, 1, 1), 0ms}},
         {{71, "NACK"}, {71, "NACK"}, {71, "E73\n\r"}, {71, "E72\n\r"}}},
        {"a gap just under the bound between two requests",
         {{relayChunk("TEXT 3,\"op", 53, 1, 1), 0ms}, {relayChunk("qr\"\n", 53, 1, 1), bound / 3}},
         {{53, "ACK"}, {53, "T3:opqr\n\r"}}},
        {"a gap past the bound between two requests",
         {{relayChunk("TEXT 4,\"st", 63, 1, 1), 0ms},
          {relayChunk("ECHO 77;\";ECHO 78\n", 63, 1, 1), bound * 2},
          {relayChunk("ECHO 64\n", 63, 1, 1), 0ms}},
         {{63, "ACK"}, {63, "NACK"}, {63, "NACK"}, {63, "E64\n\r"}}},
        // Longer than the ring and cut by a gap: its last bytes and line end are its rest.
        {"a gap past the bound inside a block longer than the ring",
         {{relayChunk("BLK 9,#520000" + bigBlock.left(17000), 91, 1, 1), 0ms},
          {relayChunk(bigBlock.mid(17000) + "\n", 91, 1, 1), bound * 2},
          {relayChunk("ECHO 92\n", 91, 1, 1), 0ms}},
         {{91, "ACK"}, {91, "NACK"}, {91, "NACK"}, {91, "E92\n\r"}}},
        // Whole, though longer than the ring: another requester's next request runs at once.
        {"a block longer than the ring ending its request",
         {{relayChunk("BLK 6,#520000" + bigBlock, 81, 1, 1), 0ms}, {relayChunk("ECHO 83\n", 83, 1, 1), 0ms}},
         {{81, QByteArray::fromStdString(blockAnswer(6, bigBlock.size(), channelsHash(bigBlock.constData(),
                                                                                  size_t(bigBlock.size()))))},
          {83, "E83\n\r"}}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        const int drops = relayLog.count("inside its message: dropped");
        const bool nacked = std::any_of(c.told.begin(), c.told.end(), [](auto const& t) { return t.second == "NACK"; });
        {
            std::lock_guard<std::mutex> lock(g_runs.mutex);
            g_runs.echoes.clear();
        }
        for (auto const& r : c.records) {
            std::this_thread::sleep_for(r.second);
            ASSERT_TRUE(relay.send(r.first));
        }
        std::vector<std::pair<uint32_t, QByteArray>> told;
        for (size_t i = 0; i < c.told.size(); ++i)
            told.push_back(RelayPeer::told(relay.record(3000)));
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(relay.record(300), QByteArray()) << "nothing more told";
        EXPECT_TRUE(nacked || relayLog.count("inside its message: dropped") == drops) << "a whole message dropped";
        std::lock_guard<std::mutex> lock(g_runs.mutex);
        for (auto const& run : g_runs.echoes)
            EXPECT_TRUE((run.second < 4 || run.second > 5) && run.second != 9) << run.second;
        EXPECT_TRUE(std::none_of(g_runs.echoes.begin(), g_runs.echoes.end(),
                                 [](auto const& run) { return run.second >= 77 && run.second <= 79; }));
    }
}

// An upload cut off, whatever spells its block's length (a plain number with a point, with
// leading zeros and a line end after it, "#H", "#B", '#'), before the interpreter began it or
// after, by the USB host's being given up or its quiet or by a relay requester's gap: none of
// the block's lines runs, the upload's file stays as it was, and a command sent right after the
// block's last byte, no line end between, is answered as on an uncut path.
TEST_F(InterpreterChannels, ACutUploadsBlockNeverRunsWhateverSpellsItsLength)
{
    using NxControlPanel::NxTcpSendMessage;
    using NxControlPanel::NxUsbAcmSendMessage;
    const auto bound = 300ms;
    NxTcpSendMessage::setStallBound(bound);
    NxTest::LogLines usbLog("NxScpiUsb");
    start(nullptr, std::make_shared<NxCpTest::FakeClock>());
    m_root.writeFile("/tmp/SD/big.bin", QByteArray(1 << 20, 'b'));
    RelayPeer relay;
    ASSERT_TRUE(relay.ok());
    const std::string oldFile = "the old file\n";
    std::string data;
    while (data.size() < 100000)
        data += "\nECHO 77\n" + std::string(30, 'x');
    data.resize(100000);
    const char* const lengths[] = {"100000.X", "000000000000100000\n", "#H186A0;", "#B11000011010100000\r", "#6100000"};
    enum Path { USB_GIVEN_UP, USB_QUIET, RELAY_GAP, RELAY_GAP_BEGUN };
    const char* const pathNames[] = {"the USB host given up before it began", "the USB host quiet inside it",
                                     "a relay gap before it began", "a relay gap inside it"};
    int gaveUp = 0;
    int quiets = 0;
    int asked = 10;
    uint32_t source = 201;
    for (const Path path : {USB_GIVEN_UP, USB_QUIET, RELAY_GAP, RELAY_GAP_BEGUN}) {
        // As the handlers here tell them: the USB host, or another channel.
        const int channel = path == USB_GIVEN_UP || path == USB_QUIET ? NxControlPanel::CHANNEL_USB
                                                                       : NxControlPanel::CHANNEL_TCP;
        // Begun: the ring filled by it, the interpreter waits for the rest.
        const size_t cut = path == USB_QUIET || path == RELAY_GAP_BEGUN ? 20000 : 40;
        for (const char* length : lengths) {
            // Begun, the plain and "#H" spellings (the time the table takes is bounded; every
            // spelling is cut before it began).
            if (cut > 40 && (length[0] == '#' && length[1] != 'H'))
                continue;
            SCOPED_TRACE(std::string(pathNames[path]) + ", the length \"" + length + "\"");
            m_root.writeFile("/tmp/SD/walk" + QString::number(channel) + ".bin", QByteArray::fromStdString(oldFile));
            {
                std::lock_guard<std::mutex> lock(g_runs.mutex);
                g_runs.echoes.clear();
            }
            const std::string head = "UP 5," + std::string(length) + data.substr(0, cut);
            const std::string id = std::to_string(++asked);
            const std::string rest = data.substr(cut) + "ECHO " + id + "\n";
            const std::string answer = "E" + id + "\n\r";
            switch (path) {
            case USB_GIVEN_UP:
                ASSERT_TRUE(m_host->send("FILE\n" + head));
                ++gaveUp;
                ASSERT_TRUE(
                    NxTest::waitFor([&] { return usbLog.count(NxUsbAcmSendMessage::STALL_TEXT) == gaveUp; }, 10000));
                ASSERT_TRUE(
                    NxTest::waitFor([&] { return usbLog.count("its next bytes begin a session") == gaveUp; }, 10000));
                ::tcflush(m_host->master(), TCIFLUSH);
                ASSERT_TRUE(m_host->send(rest));
                EXPECT_EQ(m_host->receive(answer.size(), 5000), answer);
                break;
            case USB_QUIET:
                ASSERT_TRUE(m_host->send(head));
                ++quiets;
                ASSERT_TRUE(
                    NxTest::waitFor([&] { return usbLog.count("inside its message: dropped") == quiets; }, 5000));
                ASSERT_TRUE(m_host->send(rest));
                EXPECT_EQ(m_host->receive(answer.size(), 5000), answer);
                break;
            case RELAY_GAP:
            case RELAY_GAP_BEGUN:
                ++source;
                ASSERT_TRUE(relay.send(relayChunk(QByteArray::fromStdString(head), source, 1, 1)));
                EXPECT_EQ(RelayPeer::told(relay.record(5000)), std::make_pair(source, QByteArray("ACK")))
                    << "its request leaves the message unfinished";
                EXPECT_EQ(RelayPeer::told(relay.record(5000)), std::make_pair(source, QByteArray("NACK")))
                    << "the message dropped at its requester's quiet";
                ASSERT_TRUE(relay.send(relayChunk(QByteArray::fromStdString(rest), source, 1, 1)));
                EXPECT_EQ(RelayPeer::told(relay.record(5000)), std::make_pair(source, QByteArray("NACK")))
                    << "the request carrying the dropped message's rest";
                EXPECT_EQ(RelayPeer::told(relay.record(5000)), std::make_pair(source, QByteArray::fromStdString(answer)));
                EXPECT_EQ(relay.record(100), QByteArray()) << "nothing more told";
                break;
            }
            {
                std::lock_guard<std::mutex> lock(g_runs.mutex);
                EXPECT_EQ(g_runs.echoes, (std::vector<std::pair<int, long>>{{channel, asked}}));
            }
            QFile file(QString::fromStdString(uploadPath(channel)));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll().toStdString(), oldFile);
        }
    }
}

// A relay that stops sending while one requester's message is open: the others' whole requests
// behind it are still answered, and the open message is dropped (refused), none of it run.
TEST_F(InterpreterChannels, ARelayLeavingInsideARequestersMessageStillAnswersTheOthers)
{
    start(nullptr, nullptr);
    RelayPeer relay;
    ASSERT_TRUE(relay.ok());
    ASSERT_TRUE(relay.send(relayChunk("TEXT 9,\"ab", 91, 1, 2)));
    ASSERT_TRUE(relay.send(relayChunk("ECHO 93\n", 93, 1, 1)));
    ASSERT_EQ(::shutdown(relay.relay(), SHUT_WR), 0);
    std::vector<std::pair<uint32_t, QByteArray>> told;
    for (int i = 0; i < 2; ++i)
        told.push_back(RelayPeer::told(relay.record(3000)));
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (std::vector<std::pair<uint32_t, QByteArray>>{{91, "NACK"}, {93, "E93\n\r"}}));
    std::lock_guard<std::mutex> lock(g_runs.mutex);
    EXPECT_TRUE(std::none_of(g_runs.echoes.begin(), g_runs.echoes.end(), [](auto const& run) { return run.second == 9; }));
}

// A relay muted by a send of its own that failed (a refused mail record) has its answers back
// with the next TCP answer that goes out, which shares the permission, not only at a heartbeat.
TEST_F(InterpreterChannels, ARelayMutedByAFailedSendAnswersAgainAfterTheNextTcpAnswer)
{
    start(nullptr, nullptr);
    RelayPeer relay;
    ASSERT_TRUE(relay.ok());
    NxControlPanel::NxHrxSendMessage::GetInstance()->setResponseAllowed(false);
    ASSERT_TRUE(relay.request("ECHO 81\n", 81, 82));
    EXPECT_EQ(relay.record(500), QByteArray()) << "muted until the permission comes back";
    EXPECT_EQ(m_session->ask("ECHO 83\n", 5), "E83\n\r");
    ASSERT_TRUE(relay.request("ECHO 85\n", 85, 86));
    EXPECT_EQ(RelayPeer::told(relay.record(3000)), std::make_pair(uint32_t(85), QByteArray("E85\n\r")));
}

// Relay requests that arrive while the interpreter is busy with another channel's message are
// each answered to their own requester, however long the answers wait (either side of the stall
// bound) and however many queue behind the first, more than the ring holds included.
TEST_F(InterpreterChannels, EveryRelayAnswerGoesToItsOwnRequesterHoweverLongItWaits)
{
    start(nullptr, nullptr);
    const auto bound = 60ms;
    NxControlPanel::NxTcpSendMessage::setStallBound(bound);
    RelayPeer relay;
    ASSERT_TRUE(relay.ok());
    const std::chrono::milliseconds holds[] = {0ms, bound / 2, bound + 30ms, 4 * bound};
    const int counts[] = {1, 2, 3, 180};
    uint32_t next = 11;
    for (const auto hold : holds) {
        for (const int count : counts) {
            SCOPED_TRACE("held " + std::to_string(hold.count()) + " ms, " + std::to_string(count) + " requests");
            SerialHold busy(*m_host);
            ASSERT_TRUE(busy.held);
            std::vector<uint32_t> sources;
            for (int i = 0; i < count; ++i, next += 2) {
                sources.push_back(next);
                // Padded so that 180 of them are more than the ring holds.
                const QByteArray text = "ECHO " + QByteArray::number(next) + QByteArray(100, ' ') + "\n";
                ASSERT_TRUE(relay.request(text, next, next + 1));
            }
            std::this_thread::sleep_for(hold);
            ASSERT_EQ(busy.release(), "held\n\r");
            for (const uint32_t source : sources) {
                const QByteArray record = relay.record();
                ASSERT_GT(record.size(), 52) << "no answer for " << source;
                EXPECT_EQ(RelayPeer::answer(record), "E" + QByteArray::number(source) + "\n\r");
                EXPECT_EQ(NxControlPanel::hrxGet32(record.constData() + 8), source + 1) << source;
                EXPECT_EQ(NxControlPanel::hrxGet32(record.constData() + 12), source) << source;
            }
        }
    }
}

// An e-mail sent while relay requests wait for a busy interpreter is acknowledged record by
// record meanwhile and completes; the waiting requests are then answered to their own
// requesters, and so are later ones.
TEST_F(InterpreterChannels, AMailSentWhileRelayRequestsWaitCompletesAndLaterRequestsAreAnswered)
{
    start(nullptr, nullptr);
    NxControlPanel::NxTcpSendMessage::setStallBound(3000ms);
    NxControlPanel::NxHrxTimings timings;
    timings.ack = 1000ms;
    NxControlPanel::setHrxTimings(timings);
    NxTest::LogLines mailLog("NxHrxSendMessage");
    RelayPeer relay;
    ASSERT_TRUE(relay.ok());
    NxControlPanel::l_g_socket = relay.instrument();
    SerialHold busy(*m_host);
    ASSERT_TRUE(busy.held);
    ASSERT_TRUE(relay.request("ECHO 11\n", 11, 12));
    ASSERT_TRUE(relay.request("ECHO 13\n", 13, 14));
    std::promise<bool> outcome;
    ASSERT_EQ(NxControlPanel::NxHrxSendMessage::sendEmail("Test email", "Test OK", "ops@example.com",
                                                          [&outcome](bool sent) { outcome.set_value(sent); }),
              0);
    std::vector<uint32_t> types;
    for (int i = 0; i < 4; ++i) {
        const QByteArray record = relay.record(3000);
        ASSERT_GE(record.size(), 12) << "mail record " << i + 1;
        types.push_back(NxControlPanel::hrxGet32(record.constData()));
        ASSERT_TRUE(relay.send(NxControlPanel::hrxShortRecord(NxControlPanel::HRX_ACK, 1)));
    }
    EXPECT_EQ(types, (std::vector<uint32_t>{8, 9, 10, 11}));
    auto sent = outcome.get_future();
    ASSERT_EQ(sent.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(sent.get());
    EXPECT_EQ(mailLog.count("relay: mail sent"), 1);
    ASSERT_EQ(busy.release(), "held\n\r");
    for (const uint32_t source : {11u, 13u}) {
        const QByteArray record = relay.record();
        ASSERT_GT(record.size(), 52) << source;
        EXPECT_EQ(RelayPeer::answer(record), "E" + QByteArray::number(source) + "\n\r");
        EXPECT_EQ(NxControlPanel::hrxGet32(record.constData() + 8), source + 1);
        EXPECT_EQ(NxControlPanel::hrxGet32(record.constData() + 12), source);
    }
    ASSERT_TRUE(relay.request("ECHO 15\n", 15, 16));
    const QByteArray later = relay.record();
    EXPECT_EQ(RelayPeer::answer(later), "E15\n\r");
    EXPECT_EQ(NxControlPanel::hrxGet32(later.constData() + 12), 15u);
    QThreadPool::globalInstance()->waitForDone();
    NxControlPanel::setHrxTimings(NxControlPanel::NxHrxTimings());
}



// The records the relay should get next, in order: each answer (or, for an empty answer, the ACK)
// with its own requester's identifiers.
struct RelayExpected {
    uint32_t source;
    QByteArray answer; // empty: an ACK
};
void expectRelayRecords(RelayPeer& relay, std::vector<RelayExpected> const& expected)
{
    for (RelayExpected const& e : expected) {
        const QByteArray record = relay.record();
        ASSERT_GE(record.size(), 12) << "nothing for " << e.source;
        const uint32_t type = NxControlPanel::hrxGet32(record.constData());
        if (e.answer.isEmpty()) {
            EXPECT_EQ(type, NxControlPanel::HRX_ACK) << e.source;
            EXPECT_EQ(NxControlPanel::hrxGet32(record.constData() + 8), e.source);
            continue;
        }
        ASSERT_EQ(type, NxControlPanel::HRX_REQUEST) << e.source;
        EXPECT_EQ(RelayPeer::answer(record), e.answer) << e.source;
        EXPECT_EQ(NxControlPanel::hrxGet32(record.constData() + 8), e.source + 1) << e.source;
        EXPECT_EQ(NxControlPanel::hrxGet32(record.constData() + 12), e.source) << e.source;
    }
}

// "ECHO id" padded with blanks to size bytes, its line end included.
QByteArray paddedEcho(uint32_t id, int size)
{
    const QByteArray text = "ECHO " + QByteArray::number(id);
    return text + QByteArray(std::max(0, size - text.size() - 1), ' ') + "\n";
}

QByteArray echoed(uint32_t id)
{
    return "E" + QByteArray::number(id) + "\n\r";
}

// Requests that exactly fill the ring, leave it one byte short or go one past, followed by one
// answered by nothing and by one that straddles the ring's end or fills what is left of it: each
// answer, and the ACK of the empty one, go to their own requesters.
TEST_F(InterpreterChannels, RelayRequestsFillingOrStraddlingTheRingAreAnsweredToTheirOwnRequesters)
{
    start(nullptr, nullptr);
    RelayPeer relay;
    ASSERT_TRUE(relay.ok());
    const int ring = NxControlPanel::RING_SIZE - 1; // what the ring holds
    uint32_t next = 101;
    for (const int first : {ring - 1, ring, ring + 1, 2 * ring + 1, 100}) {
        for (const int third : {std::max(ring - first - 6, 12), std::max(ring - first - 5, 13), 40}) {
            SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(third) + " bytes");
            SerialHold busy(*m_host);
            ASSERT_TRUE(busy.held);
            const uint32_t a = next, b = next + 2, c = next + 4, d = next + 6;
            next += 8;
            ASSERT_TRUE(relay.request(paddedEcho(a, first), a, a + 1));
            ASSERT_TRUE(relay.request("SET 1\n", b, b + 1)); // 6 bytes
            ASSERT_TRUE(relay.request(paddedEcho(c, third), c, c + 1));
            ASSERT_TRUE(relay.request("ECHO " + QByteArray::number(d) + "\n", d, d + 1));
            ASSERT_EQ(busy.release(), "held\n\r");
            expectRelayRecords(relay, {{a, echoed(a)}, {b, {}}, {c, echoed(c)}, {d, echoed(d)}});
        }
    }
}

// A relay that stops sending (its side of the connection shut) after more requests than the ring
// holds, while the interpreter is busy, still gets every answer: the requests it sent whole are
// not dropped for having waited outside the ring.
TEST_F(InterpreterChannels, ARelayThatStopsSendingGetsTheAnswersOfEveryWholeRequest)
{
    start(nullptr, nullptr);
    RelayPeer relay;
    ASSERT_TRUE(relay.ok());
    SerialHold busy(*m_host);
    ASSERT_TRUE(busy.held);
    std::vector<RelayExpected> expected;
    for (uint32_t source = 301; source < 301 + 2 * 200; source += 2) {
        ASSERT_TRUE(relay.request(paddedEcho(source, 120), source, source + 1));
        expected.push_back({source, echoed(source)});
    }
    ASSERT_EQ(::shutdown(relay.relay(), SHUT_WR), 0);
    // Its end seen by the loop before the interpreter takes anything.
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(busy.release(), "held\n\r");
    expectRelayRecords(relay, expected);
}

// Generated rounds of relay requests of every kind (answered, answered by nothing, two messages,
// of any size up to several rings), some queued behind a busy interpreter, while TCP clients are
// answered in between: the relay gets exactly its answers, in order, each to its own requester.
TEST_F(InterpreterChannels, GeneratedRelayRequestsAmongOtherClientsAreEachAnsweredToTheirOwnRequester)
{
    const NxTest::TestSeed seed("relay rounds", "NX_RELAY_SEED", "relay_seed", std::random_device{}());
    std::mt19937 random(seed.value());
    start(nullptr, nullptr);
    RelayPeer relay;
    ASSERT_TRUE(relay.ok());
    const int ring = NxControlPanel::RING_SIZE - 1;
    uint32_t next = 1001;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::unique_ptr<SerialHold> busy;
        if (random() % 2 == 0) {
            busy = std::make_unique<SerialHold>(*m_host);
            ASSERT_TRUE(busy->held);
        }
        std::vector<RelayExpected> expected;
        const int count = 1 + int(random() % 40);
        for (int i = 0; i < count; ++i, next += 2) {
            QByteArray text;
            switch (random() % 4) {
            case 0: // answered by nothing
                text = "SET " + QByteArray::number(next) + "\n";
                expected.push_back({next, {}});
                break;
            case 1: // two messages, two answers
                text = "ECHO " + QByteArray::number(next) + "\nECHO " + QByteArray::number(next) + "\n";
                expected.push_back({next, echoed(next)});
                expected.push_back({next, echoed(next)});
                break;
            default: { // any size, the ring's own edges likely
                const int sizes[] = {8, 100, ring - 1, ring, ring + 1, 3 * ring};
                const int size = random() % 3 == 0 ? sizes[random() % 6] : 8 + int(random() % 2000);
                text = paddedEcho(next, size);
                expected.push_back({next, echoed(next)});
            }
            }
            ASSERT_TRUE(relay.request(text, next, next + 1));
        }
        std::thread tcp([this, round] {
            for (int i = 0; i < 3; ++i) {
                const std::string id = std::to_string(round * 10 + i);
                EXPECT_EQ(m_session->ask("ECHO " + id + "\n", id.size() + 3), "E" + id + "\n\r");
            }
        });
        if (busy)
            ASSERT_EQ(busy->release(), "held\n\r");
        expectRelayRecords(relay, expected);
        tcp.join();
    }
    EXPECT_TRUE(relay.record(50).isEmpty()) << "no answer twice";
}

// ---- the seeded walk -------------------------------------------------------------------------

// One end of a channel: bytes queued are written as the channel takes them, never blocking.
struct WalkPeer {
    int fd = -1;
    std::string out;      // queued, not written yet
    std::string in;       // answers received, not matched yet
    std::string message;  // the rest of the message being sent
    std::string begun;    // what of it is queued
    bool whole = true;    // the message is whole
    bool asks = false;    // the message being sent has an answer
    std::vector<std::string> expected;
    size_t answered = 0;
};

bool walkFlush(WalkPeer& peer)
{
    bool moved = false;
    while (!peer.out.empty()) {
        const ssize_t n = ::send(peer.fd, peer.out.data(), peer.out.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        const ssize_t w = n >= 0 || errno != ENOTSOCK ? n : ::write(peer.fd, peer.out.data(), peer.out.size());
        if (w <= 0)
            break;
        peer.out.erase(0, size_t(w));
        moved = true;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(peer.fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        peer.in.append(buffer, size_t(n));
        moved = true;
        // Acknowledged at once: the instrument waits for it before it reads on.
        const int on = 1;
        ::setsockopt(peer.fd, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
    }
    // Answers in order, each the next one expected.
    for (size_t end; (end = peer.in.find("\n\r")) != std::string::npos;) {
        const std::string answer = peer.in.substr(0, end + 2);
        peer.in.erase(0, end + 2);
        EXPECT_LT(peer.answered, peer.expected.size()) << "unasked: " << answer;
        if (peer.answered < peer.expected.size()) {
            EXPECT_EQ(answer, peer.expected[peer.answered]);
        }
        ++peer.answered;
    }
    return moved;
}

// A message begun by the channel (a line end, a NUL, or a ring's worth of it there) waits for
// the rest of it: while one is queued, no peer waits for its answers.
bool walkMayHaveBegun(WalkPeer const& peer)
{
    return !peer.whole && (peer.begun.find_first_of(std::string("\r\n\0", 3)) != std::string::npos ||
                           peer.begun.size() >= size_t(NxControlPanel::RING_SIZE - 1));
}

// Interleavings, on TCP and USB at once, of whole lines, lines typed a byte at a time, blocks
// of any bytes with and without a line end after them, floods of NULs and of CRs, long lines,
// and TCP clients leaving in the middle of a line or of a block: every whole command is run
// once and answered, right, on its own channel, each peer waiting no longer than the stall
// bound for its answers; what a client left unfinished is never run.
TEST_F(InterpreterChannels, WhateverBytesComeEveryWholeMessageIsAnsweredOnItsOwnChannel)
{
    const NxTest::TestSeed seed("channel walk", "NX_CHANNELS_SEED", "channels_seed", std::random_device{}());
    NxTest::LogLines serverLog("NxScpiTcpServer");
    NxTest::LogLines writerLog("NxTcpSendMessage");
    std::mt19937 random(seed.value());
    // The serial line's answers pass their pauses at once.
    start(nullptr, std::make_shared<NxCpTest::FakeClock>());
    WalkPeer peers[2];
    peers[0].fd = m_session->fd();
    peers[1].fd = m_host->master();
    for (WalkPeer& peer : peers)
        ::fcntl(peer.fd, F_SETFL, ::fcntl(peer.fd, F_GETFL) | O_NONBLOCK);
    // What each channel's file on the card holds: its last whole upload, whatever was cut since.
    std::string cards[2] = {"<none>", "<none>"};
    const auto cardFile = [](int channel) {
        QFile f(QString::fromStdString(uploadPath(channel)));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<none>");
    };
    // Nothing beside a channel's file: no fragment of an upload cut.
    const auto besideCard = [](int channel) {
        const QStringList names =
            QDir(QString::fromStdString(NxPlatform::hostPath(std::string("/tmp/SD"))))
                .entryList({".walk" + QString::number(channel) + ".bin.*"}, QDir::Files | QDir::Hidden | QDir::System);
        return names.join(",").toStdString();
    };
    std::set<long> leftUnfinished;
    // The numbers blocks' lengths made where a number goes: echoed, though no id.
    std::set<long> blockNumbers;
    std::set<long> mustRun; // sent whole by a client that then reset its connection
    long nextId = 1;
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const auto bytes = [&](size_t n) {
        std::string out(n, '\0');
        for (char& c : out)
            c = char(random());
        return out;
    };
    const auto pump = [&] {
        bool moved = false;
        for (WalkPeer& peer : peers)
            moved = walkFlush(peer) || moved;
        if (!moved) {
            pollfd p[2] = {{peers[0].fd, POLLIN, 0}, {peers[1].fd, POLLIN, 0}};
            ::poll(p, 2, 1);
        }
    };
    // Waits until the peer has the answer of every whole message it sent; false after the stall
    // bound.
    const auto answered = [&](WalkPeer& peer) {
        const size_t asked = peer.expected.size() - (!peer.whole && peer.asks ? 1 : 0);
        QElapsedTimer timer;
        timer.start();
        while (peer.answered < asked || !peer.out.empty()) {
            if (timer.elapsed() > NxControlPanel::NxTcpSendMessage::STALL_BOUND.count())
                return false;
            pump();
        }
        return true;
    };
    // Where each channel stands, for a failure.
    const auto state = [&] {
        std::string text;
        for (int i = 0; i < 2; ++i) {
            WalkPeer const& peer = peers[i];
            NxControlPanel::TRingBuffer const& ring = i == 0 ? NxControlPanel::fifoLan_id : NxControlPanel::fifoUsb_id;
            text += std::string(i == 0 ? "TCP" : "USB") + ": " + std::to_string(peer.answered) + " of " +
                    std::to_string(peer.expected.size()) + " answered, " + std::to_string(peer.out.size()) +
                    " bytes unwritten, " + (peer.whole ? "between messages" : "in a message") + ", ring " +
                    std::to_string(ring.NBytes()) + (ring.HoldsMessage() ? " holding one" : "") + ", begun \"" +
                    peer.begun.substr(0, 40) + "\"; ";
        }
        char probe;
        const ssize_t n = ::recv(peers[0].fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
        text += "TCP socket " + std::string(n == 0 ? "closed" : n < 0 && errno != EAGAIN ? std::strerror(errno) : "open");
        for (auto const& line : serverLog.all())
            text += "\n  " + line;
        for (auto const& line : writerLog.all())
            text += "\n  " + line;
        return text;
    };
    const auto newMessage = [&](WalkPeer& peer, bool tcp) {
        const long id = nextId++;
        peer.begun.clear();
        peer.asks = true;
        switch (pick(tcp ? 8 : 7) == 2 ? 8 + pick(3) : pick(tcp ? 8 : 7)) {
        case 0:
        case 1:
            // Ended by LF, CR and LF, or NUL.
            peer.message = (pick(4) == 0 ? "  echo " : "ECHO ") + std::to_string(id) + (pick(3) == 0 ? "\r\n" : "\n");
            if (pick(5) == 0)
                peer.message.back() = '\0';
            peer.expected.push_back("E" + std::to_string(id) + "\n\r");
            break;
        case 2: {
            // The id as a "#H" number.
            char hex[16];
            std::snprintf(hex, sizeof hex, "%lX", id);
            peer.message = "ECHO #H" + std::string(hex) + "\n";
            peer.expected.push_back("E" + std::to_string(id) + "\n\r");
            break;
        }
        case 3:
        case 4: {
            const bool upload = pick(3) == 0;
            const std::string data = bytes(size_t(pick(4) == 0 ? pick(upload ? 30000 : 6000) : pick(40)));
            const std::string digits = std::to_string(data.size());
            peer.message =
                (upload ? "UP " : "BLK ") + std::to_string(id) + ",#" + std::to_string(digits.size()) + digits + data;
            if (pick(2) == 0)
                peer.message += "\n";
            if (upload) {
                peer.expected.push_back("U" + std::to_string(id) + ":" + std::to_string(data.size()) + "\n\r");
                cards[&peer == &peers[0] ? 0 : 1] = data;
            } else {
                peer.expected.push_back(blockAnswer(id, data.size(), channelsHash(data.data(), data.size())));
            }
            break;
        }
        case 8: {
            // A block where a number goes, lines that would answer in it: the number its
            // length makes, the block taken whole, none of its lines run.
            std::string data = bytes(size_t(pick(3) == 0 ? pick(3000) : pick(40)));
            for (size_t at = size_t(pick(8)); at + 9 < data.size(); at += size_t(9 + pick(30)))
                data.replace(at, 9, "\nECHO 1\n");
            const std::string digits = std::to_string(data.size());
            peer.message = "ECHO #" + std::to_string(digits.size()) + digits + data + (pick(2) == 0 ? "\n" : "\r\n");
            peer.expected.push_back("E" + digits + "\n\r");
            blockNumbers.insert(long(data.size()));
            break;
        }
        case 9: {
            // A quoted text, '#' and digits in it or not: one with '#' is refused, and its
            // line ends where it does all the same.
            const bool hash = pick(2) == 0;
            const std::string text =
                hash ? "Lot #" + std::to_string(pick(4)) + std::to_string(id) : "lot " + std::to_string(id);
            peer.message = "TEXT " + std::to_string(id) + ",\"" + text + "\"\n";
            if (hash)
                peer.asks = false;
            else
                peer.expected.push_back("T" + std::to_string(id) + ":" + text + "\n\r");
            break;
        }
        case 10:
            // A refused header, ended by a NUL; its block, if any, taken whole, a NUL in it.
            peer.message = "FOO" + (pick(2) == 0 ? " #15E" + std::string(1, '\0') + "1\nx" : std::string()) +
                           std::string(1, '\0');
            peer.asks = false;
            break;
        case 5:
            // A flood that makes no command.
            peer.message = std::string(size_t(1 + pick(pick(3) == 0 ? 40000 : 300)), pick(2) == 0 ? '\0' : '\r');
            peer.asks = false;
            break;
        case 6:
            // A line longer than the ring.
            peer.message = std::string(size_t(NxControlPanel::RING_SIZE + pick(4000)), ' ') + "ECHO " +
                           std::to_string(id) + "\n";
            peer.expected.push_back("E" + std::to_string(id) + "\n\r");
            break;
        case 7: {
            // The client leaves in the middle of a line or of a block, once both peers have
            // their answers (the serial line's would wait for its host meanwhile).
            ASSERT_TRUE(answered(peers[0]) && answered(peers[1])) << "answers before the client leaves: " << state();
            if (pick(3) == 0) {
                // It sends a whole line and a whole upload and resets the connection, their
                // answers read or not: both run all the same.
                const long upload = nextId++;
                const std::string data = bytes(size_t(pick(2) == 0 ? pick(40000) : pick(40)));
                const std::string digits = std::to_string(data.size());
                peer.out = "ECHO " + std::to_string(id) + "\nBLK " + std::to_string(upload) + ",#" +
                           std::to_string(digits.size()) + digits + data;
                peer.expected.push_back("E" + std::to_string(id) + "\n\r");
                peer.expected.push_back(blockAnswer(upload, data.size(), channelsHash(data.data(), data.size())));
                mustRun.insert(id);
                mustRun.insert(upload);
                QElapsedTimer flushing;
                flushing.start();
                const auto queued = [&] {
                    int n = -1;
                    return ::ioctl(peer.fd, SIOCOUTQ, &n) == 0 ? n : -1;
                };
                while ((!peer.out.empty() || queued() != 0) && flushing.elapsed() < 5000)
                    pump();
                const linger zero{1, 0};
                ::setsockopt(peer.fd, SOL_SOCKET, SO_LINGER, &zero, sizeof zero);
            } else {
                // A line, a block, or an upload below or above the ring's size, cut anywhere.
                const int what = pick(4);
                const std::string whole = what == 0   ? "ECHO " + std::to_string(id) + "\n"
                                          : what == 1 ? "BLK " + std::to_string(id) + ",#3999" + bytes(999)
                                          : what == 2 ? "UP " + std::to_string(id) + ",#3999" + bytes(999)
                                                      : "UP " + std::to_string(id) + ",#540000" +
                                                            bytes(size_t(NxControlPanel::RING_SIZE) * 2);
                peer.out = whole.substr(0, size_t(1 + pick(int(whole.size()) - 1)));
                leftUnfinished.insert(id);
                QElapsedTimer flushing;
                flushing.start();
                while (!peer.out.empty() && flushing.elapsed() < 5000)
                    pump();
            }
            // The next client, tried again while the instrument closes it at once (the
            // session before it may have ended before its worker ever ran).
            bool served = false;
            for (int attempt = 0; attempt < 20 && !served; ++attempt) {
                ASSERT_TRUE(m_session->reconnect());
                const long first = nextId++;
                const std::string echo = "ECHO " + std::to_string(first) + "\n";
                const std::string answer = "E" + std::to_string(first) + "\n\r";
                served = m_session->send(echo) && m_session->receive(answer.size(), 2000) == answer;
            }
            ASSERT_TRUE(served) << state();
            // The session has ended: the card holds what it held before the unfinished message.
            EXPECT_TRUE(cardFile(0) == cards[0]) << "the TCP channel's file changed by a client that left";
            EXPECT_EQ(besideCard(0), "");
            peer = WalkPeer{};
            peer.fd = m_session->fd();
            ::fcntl(peer.fd, F_SETFL, ::fcntl(peer.fd, F_GETFL) | O_NONBLOCK);
            return;
        }
        }
        peer.whole = false;
    };

    constexpr int STEPS = 400;
    for (int step = 0; step < STEPS && !HasFatalFailure(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int c = pick(2);
        WalkPeer& peer = peers[c];
        const bool othersQuiet = !walkMayHaveBegun(peers[1 - c]);
        if (peer.whole) {
            // A peer waits for its answers now and then, once no message of the other channel
            // that may have begun waits for the rest of its bytes.
            if (othersQuiet && pick(4) == 0) {
                ASSERT_TRUE(answered(peer)) << (c == 0 ? "TCP" : "USB") << " unanswered for the stall bound: " << state();
                continue;
            }
            newMessage(peer, c == 0 && othersQuiet);
            if (HasFatalFailure())
                return;
            if (peer.message.empty())
                continue;
        }
        // The next piece: a byte, as typed, a few, or the rest.
        const size_t left = peer.message.size();
        const int how = pick(3);
        const size_t piece = how == 0 ? 1 : how == 1 ? size_t(1 + pick(int(std::min<size_t>(left, 64)))) : left;
        peer.out += peer.message.substr(0, piece);
        peer.begun += peer.message.substr(0, piece);
        peer.message.erase(0, piece);
        peer.whole = peer.message.empty();
        pump();
    }
    for (WalkPeer& peer : peers) {
        if (!peer.whole) {
            peer.out += peer.message;
            peer.message.clear();
            peer.whole = true;
        }
    }
    for (WalkPeer& peer : peers)
        EXPECT_TRUE(answered(peer)) << "answers missing: " << state();
    // Nothing more comes.
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < 100)
        pump();
    for (WalkPeer& peer : peers)
        EXPECT_EQ(peer.answered, peer.expected.size());
    for (int channel = 0; channel < 2; ++channel) {
        EXPECT_TRUE(cardFile(channel) == cards[channel]) << channel;
        EXPECT_EQ(besideCard(channel), "") << channel;
    }
    std::lock_guard<std::mutex> lock(g_runs.mutex);
    for (auto const& run : g_runs.echoes)
        EXPECT_TRUE(leftUnfinished.count(run.second) == 0 || blockNumbers.count(run.second) == 1)
            << "left unfinished, yet run: " << run.second;
    // Only a block its client left inside is cut.
    for (auto const& run : g_runs.cut)
        EXPECT_EQ(leftUnfinished.count(run.second), 1u) << "cut, yet sent whole: " << run.second;
    for (auto const& run : g_runs.echoes)
        mustRun.erase(run.second);
    EXPECT_TRUE(mustRun.empty()) << mustRun.size() << " commands sent whole before a reset never ran, the first "
                                 << (mustRun.empty() ? 0 : *mustRun.begin());
}

} // namespace

namespace {

int channelsOpenDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

} // namespace

// One message of many file queries from a client that takes little of its answers: the rest
// kept for it stays within its bounds (descriptors counted here), the interpreter waits for
// room no longer than the drain's time, and then gives the client up, so the USB host is
// answered; nothing of the client's message runs after that.
TEST_F(InterpreterChannels, AMessageOfManyFileQueriesBehindASlowReaderKeepsItsRestBoundedAndHoldsNoOtherChannel)
{
    using NxControlPanel::NxAnswerRest;
    using NxControlPanel::NxTcpSendMessage;
    {
        QFile big(m_root.host("/tmp/SD/big.bin"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_EQ(big.write(QByteArray(8 << 20, 'b')), qint64(8 << 20));
    }
    NxTest::LogLines log("NxTcpSendMessage");
    m_tcpClock = std::make_shared<NxCpTest::StepClock>();
    start(m_tcpClock, nullptr);
    const int before = channelsOpenDescriptors();
    std::string message;
    for (int i = 0; i < 300; ++i)
        message += "FILE;";
    ASSERT_TRUE(m_session->send(message + "ECHO 9\n"));
    ASSERT_TRUE(NxTest::waitFor(
        [&] {
            int queued = 0;
            return ::ioctl(m_session->fd(), FIONREAD, &queued) == 0 && queued > 0;
        },
        5000));
    m_tcpClock->advance(NxTcpSendMessage::DRAIN_TIME);
    // The rest fills to its bound, the interpreter waiting for room.
    int most = 0;
    int still = 0;
    for (int last = -1; still < 10; std::this_thread::sleep_for(20ms)) {
        const int now = channelsOpenDescriptors();
        most = std::max(most, now);
        still = now == last ? still + 1 : 0;
        last = now;
    }
    EXPECT_LE(most - before, NxAnswerRest::MOST_FILES + 4);
    EXPECT_EQ(log.count(NxTcpSendMessage::FULL_TEXT), 0) << "not before the drain's time";
    m_tcpClock->advance(NxTcpSendMessage::DRAIN_TIME);
    EXPECT_TRUE(NxTest::waitFor([&] { return log.count(NxTcpSendMessage::FULL_TEXT) == 1; }, 5000));
    ASSERT_TRUE(m_host->send("ECHO 1\n"));
    EXPECT_EQ(m_host->receive(4, 3000), "E1\n\r");
    EXPECT_LE(channelsOpenDescriptors() - before, 4);
    std::lock_guard<std::mutex> lock(g_runs.mutex);
    EXPECT_EQ(std::count(g_runs.echoes.begin(), g_runs.echoes.end(), std::make_pair(NxControlPanel::CHANNEL_TCP, 9L)),
              0);
}

// A USB host that stops reading with many answers owed is given up at its first answer that
// waits the stall bound: what it queued is not run, and the cut answer in the line is thrown
// away; meanwhile, while it goes on writing, the TCP client is answered at once, and once it has
// been quiet for the bound the host is a new one, answered cleanly.
TEST_F(InterpreterChannels, AUsbHostThatStopsReadingIsGivenUpAndTheNextHostIsAnsweredCleanly)
{
    using NxControlPanel::NxTcpSendMessage;
    using NxControlPanel::NxUsbAcmSendMessage;
    const auto bound = 1500ms;
    NxTcpSendMessage::setStallBound(bound);
    NxTest::LogLines log("NxScpiUsb");
    start(nullptr, std::make_shared<NxCpTest::FakeClock>());
    {
        QFile big(m_root.host("/tmp/SD/big.bin"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_EQ(big.write(QByteArray(1 << 20, 'b')), qint64(1 << 20));
    }
    std::string queued = "FILE\n";
    for (int i = 0; i < 200; ++i)
        queued += "ECHO 7\n";
    ASSERT_TRUE(m_host->send(queued));
    const bool gaveUp = NxTest::waitFor([&] { return log.count(NxUsbAcmSendMessage::STALL_TEXT) == 1; }, 10000);
    ASSERT_TRUE(gaveUp);
    // It goes on writing and reads nothing: the TCP client is not held by it.
    std::atomic<bool> stop{false};
    std::thread writing([&] {
        while (!stop.load()) {
            m_host->send("ECHO 1\n");
            std::this_thread::sleep_for(100ms);
        }
    });
    QElapsedTimer asked;
    asked.start();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_session->ask("ECHO 2\n", 4), "E2\n\r");
    EXPECT_LT(asked.elapsed(), bound.count()) << "five queries, not one a bound";
    stop = true;
    writing.join();
    {
        std::lock_guard<std::mutex> lock(g_runs.mutex);
        const auto ranOnUsb = [&](long id) {
            return std::count(g_runs.echoes.begin(), g_runs.echoes.end(), std::make_pair(NxControlPanel::CHANNEL_USB, id));
        };
        EXPECT_EQ(ranOnUsb(7), 0) << "what it queued behind the answer it did not take";
        EXPECT_EQ(ranOnUsb(1), 0) << "nothing it sent while given up runs";
    }
    // Quiet for the bound, then a new host, which clears what its own side holds as a program
    // opening the port does: nothing of the answer cut then comes before its own, nor after.
    EXPECT_TRUE(NxTest::waitFor([&] { return log.count("its next bytes begin a session") == 1; }, 10000));
    ::tcflush(m_host->master(), TCIFLUSH);
    ASSERT_TRUE(m_host->send("ECHO 3\n"));
    const std::string got = m_host->receive(4, 3000);
    EXPECT_EQ(got, "E3\n\r");
    EXPECT_EQ(m_host->receive(1, 200), "");
    EXPECT_EQ(log.count(NxUsbAcmSendMessage::STALL_TEXT), 1);
}

// A USB host given up for reading nothing while it is inside a message still owes the rest of
// that message, however it goes on: what it sends of it while given up is discarded, and what it
// sends of it after its quiet (a block's bytes counted, a text to its closing quote and its line
// to its end) is dropped too, never run; its next line is answered, once. Between messages its
// next line is its first after the quiet: nothing of it is swallowed.
TEST_F(InterpreterChannels, AUsbHostGivenUpInsideAMessageHasNoneOfItsRestRunAfterItsQuiet)
{
    using NxControlPanel::NxTcpSendMessage;
    using NxControlPanel::NxUsbAcmSendMessage;
    NxTcpSendMessage::setStallBound(500ms);
    NxTest::LogLines log("NxScpiUsb");
    start(nullptr, std::make_shared<NxCpTest::FakeClock>());
    m_root.writeFile("/tmp/SD/big.bin", QByteArray(1 << 20, 'b'));
    const std::string oldFile = "the old file\n";
    // A block whose lines delete the victim if its bytes are read as commands.
    std::string data;
    while (data.size() < 100000)
        data += "\nDEL \"victim.txt\"\nECHO 77\n" + std::string(20, 'x');
    data.resize(100000);
    const struct {
        const char* name;
        std::string head;   // sent behind the query whose answer it never reads, all taken
        std::string during; // sent while it is given up
        std::string rest;   // sent after its quiet: the end of the message it was in
    } cases[] = {
        {"inside an upload's block", "UP 5,#6100000" + data.substr(0, 4000), data.substr(4000, 30000),
         data.substr(34000) + "\n"},
        // Past the ring and the worker's read: the block's next bytes still wait in the line
        // when it is given up, and are counted as they are discarded.
        {"inside an upload's block still in the line", "UP 5,#6100000" + data.substr(0, 20000),
         data.substr(20000, 30000), data.substr(50000) + "\n"},
        {"inside a text", "TEXT 5,\"" + std::string(3000, 'a'), std::string(5000, 'a'),
         "DEL \"victim.txt\";ECHO 77;\"\n"},
        {"between messages", "", "ECHO 77\n", ""},
    };
    int gaveUp = 0;
    int asked = 10;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        m_root.writeFile("/tmp/SD/walk1.bin", QByteArray::fromStdString(oldFile));
        m_root.writeFile("/tmp/SD/victim.txt", "the victim\n");
        {
            std::lock_guard<std::mutex> lock(g_runs.mutex);
            g_runs.echoes.clear();
            g_runs.cut.clear();
        }
        ASSERT_TRUE(m_host->send("FILE\n" + c.head));
        ++gaveUp;
        ASSERT_TRUE(NxTest::waitFor([&] { return log.count(NxUsbAcmSendMessage::STALL_TEXT) == gaveUp; }, 10000));
        // Once refused, what it had left in the line is gone: from here on every byte it sends is read.
        ASSERT_TRUE(NxTest::waitFor([] { return NxUsbAcmSendMessage::GetInstance()->answersRefused(); }, 5000));
        ASSERT_TRUE(m_host->send(c.during));
        ASSERT_TRUE(NxTest::waitFor([&] { return log.count("its next bytes begin a session") == gaveUp; }, 10000));
        // Its side's unread bytes (the answer cut) go, as a program opening the port clears them.
        ::tcflush(m_host->master(), TCIFLUSH);
        const std::string id = std::to_string(++asked);
        ASSERT_TRUE(m_host->send(c.rest + "ECHO " + id + "\n"));
        EXPECT_EQ(m_host->receive(id.size() + 3, 3000), "E" + id + "\n\r");
        EXPECT_EQ(m_host->receive(1, 300), "");
        EXPECT_TRUE(QFile::exists(m_root.host("/tmp/SD/victim.txt"))) << "a line of the message's rest ran";
        QFile file(QString::fromStdString(uploadPath(NxControlPanel::CHANNEL_USB)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), oldFile);
        std::lock_guard<std::mutex> lock(g_runs.mutex);
        EXPECT_EQ(g_runs.echoes, (std::vector<std::pair<int, long>>{{NxControlPanel::CHANNEL_USB, asked}}));
        EXPECT_TRUE(g_runs.cut.empty());
    }
}

// A USB host given up while its unfinished message fills the ring (the interpreter writing it the
// answer it does not read meanwhile) is heard again once it has been quiet for the bound counted
// from the give-up, not from when its worker could next look at it: a line it sends one and a half
// bounds after the give-up, behind the rest of the message it was in, is answered.
TEST_F(InterpreterChannels, AUsbHostGivenUpWhileItsMessageFillsTheRingIsHeardOnceQuietForTheBoundFromTheGiveUp)
{
    using NxControlPanel::NxTcpSendMessage;
    using NxControlPanel::NxUsbAcmSendMessage;
    const auto bound = 600ms;
    NxTcpSendMessage::setStallBound(bound);
    NxTest::LogLines log("NxScpiUsb");
    start(nullptr, std::make_shared<NxCpTest::FakeClock>());
    m_root.writeFile("/tmp/SD/big.bin", QByteArray(1 << 20, 'b'));
    // All of it read off the line by the worker, the ring full, the last of its read still to put.
    ASSERT_TRUE(m_host->send("FILE\nTEXT 5,\"" + std::string(NxControlPanel::RING_SIZE + 300, 'a')));
    ASSERT_TRUE(NxTest::waitFor([&] { return log.count(NxUsbAcmSendMessage::STALL_TEXT) == 1; }, 10000));
    QElapsedTimer since;
    since.start();
    std::this_thread::sleep_for(bound * 3 / 2);
    ::tcflush(m_host->master(), TCIFLUSH);
    ASSERT_TRUE(m_host->send("aa\"\nECHO 9\n"));
    EXPECT_EQ(m_host->receive(4, int(bound.count())), "E9\n\r") << "heard " << since.elapsed() << " ms after its give-up";
    std::lock_guard<std::mutex> lock(g_runs.mutex);
    EXPECT_EQ(g_runs.echoes, (std::vector<std::pair<int, long>>{{NxControlPanel::CHANNEL_USB, 9}}));
}

// A USB host given up while the line still holds the head of an upload it goes on sending: the
// head is followed as it is discarded, so the block's rest, sent after the quiet, is dropped to
// its end (none of its lines runs) and the host's next line after it is answered.
TEST_F(InterpreterChannels, AUsbHostGivenUpWithAnUploadsHeadInTheLineOwesItsBlockToItsEnd)
{
    using NxControlPanel::NxTcpSendMessage;
    using NxControlPanel::NxUsbAcmSendMessage;
    NxTcpSendMessage::setStallBound(1500ms);
    NxTest::LogLines log("NxScpiUsb");
    start(nullptr, std::make_shared<NxCpTest::FakeClock>());
    {
        QFile big(m_root.host("/tmp/SD/big.bin"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_EQ(big.write(QByteArray(1 << 20, 'b')), qint64(1 << 20));
    }
    // Beyond what the ring and the reader hold while the answer waits: the head is in the line.
    std::string queued = "FILE\n";
    while (queued.size() < size_t(NxControlPanel::RING_SIZE) + 1500)
        queued += "ECHO 7\n";
    std::string block;
    while (block.size() < 60000)
        block += "ECHO 9\n";
    const std::string head = "BLK 5,#5" + std::to_string(block.size());
    const size_t before = 2100; // of the block, sent with the head
    std::thread writing([&] { m_host->send(queued + head + block.substr(0, before)); });
    const bool gaveUp = NxTest::waitFor([&] { return log.count(NxUsbAcmSendMessage::STALL_TEXT) == 1; }, 10000);
    writing.join();
    ASSERT_TRUE(gaveUp);
    ASSERT_TRUE(NxTest::waitFor([&] { return log.count("its next bytes begin a session") == 1; }, 10000));
    ::tcflush(m_host->master(), TCIFLUSH);
    ASSERT_TRUE(m_host->send(block.substr(before) + "\nECHO 3\n"));
    EXPECT_EQ(m_host->receive(4, 3000), "E3\n\r");
    std::lock_guard<std::mutex> lock(g_runs.mutex);
    const auto ranOnUsb = [&](long id) {
        return std::count(g_runs.echoes.begin(), g_runs.echoes.end(), std::make_pair(NxControlPanel::CHANNEL_USB, id));
    };
    EXPECT_EQ(ranOnUsb(9), 0) << "lines of the block's rest run as commands";
    EXPECT_EQ(ranOnUsb(7), 0);
    EXPECT_EQ(ranOnUsb(5), 0);
}

// A relay that stops reading with many answers owed is given up at the first that waits the
// stall bound: its connection is dropped, the TCP client is answered meanwhile, and the next
// connection's first record is the answer to its own request.
TEST_F(InterpreterChannels, ARelayThatStopsReadingIsGivenUpAndTheNextConnectionIsAnsweredCleanly)
{
    using NxControlPanel::NxTcpSendMessage;
    NxTcpSendMessage::setStallBound(1000ms);
    {
        QFile big(m_root.host("/tmp/SD/big.bin"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_EQ(big.write(QByteArray(2 << 20, 'b')), qint64(2 << 20));
    }
    NxTest::LogLines log("NxHrxSendMessage");
    start(nullptr, nullptr);
    {
        RelayPeer relay;
        ASSERT_TRUE(relay.ok());
        for (uint32_t source = 11; source < 31; source += 2)
            ASSERT_TRUE(relay.request("FILE\n", source, source + 1));
        ASSERT_TRUE(NxTest::waitFor([&] { return log.count("relay took no byte for") == 1; }, 10000));
        QElapsedTimer asked;
        asked.start();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(m_session->ask("ECHO 2\n", 4), "E2\n\r");
        EXPECT_LT(asked.elapsed(), 1000);
        EXPECT_TRUE(relay.awaitEnd()) << "its connection dropped";
    }
    RelayPeer next;
    ASSERT_TRUE(next.ok());
    ASSERT_TRUE(next.request("ECHO 4\n", 41, 42));
    const QByteArray record = next.record();
    EXPECT_EQ(NxControlPanel::hrxGet32(record.constData() + 8), 42u);
    EXPECT_EQ(RelayPeer::answer(record), QByteArray("E4\n\r"));
    EXPECT_EQ(log.count("relay took no byte for"), 1);
}

// As README says, the other channels wait on a USB or relay answer as long as its host or
// relay takes it: a TCP query sent while a slow reader takes a large answer is answered only once
// most of that answer has been taken, and the slow reader, taking something within each stall
// bound, keeps its session and gets its answer whole.
TEST_F(InterpreterChannels, TheOtherChannelsWaitOnAUsbOrRelayAnswerAsLongAsItsReaderTakesIt)
{
    using NxControlPanel::NxTcpSendMessage;
    NxTcpSendMessage::setStallBound(1000ms);
    const int size = 1 << 20;
    {
        QFile big(m_root.host("/tmp/SD/big.bin"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_EQ(big.write(QByteArray(size, 'b')), qint64(size));
    }
    // Each reader takes 64 KB every 20 ms; what it took so far is counted.
    struct Case {
        const char* name;
        bool relay;
    };
    for (const Case& c : {Case{"USB host", false}, Case{"relay", true}}) {
        SCOPED_TRACE(c.name);
        start(nullptr, std::make_shared<NxCpTest::FakeClock>());
        std::unique_ptr<RelayPeer> relay;
        if (c.relay) {
            relay = std::make_unique<RelayPeer>();
            ASSERT_TRUE(relay->ok());
            ASSERT_TRUE(relay->request("FILE\n", 5, 6));
        } else {
            ASSERT_TRUE(m_host->send("FILE\n"));
        }
        const int fd = c.relay ? relay->relay() : m_host->master();
        std::atomic<long> taken{0};
        std::atomic<bool> stop{false};
        std::thread reader([&] {
            char buffer[65536];
            while (!stop.load()) {
                for (long tick = 0; tick < long(sizeof buffer);) {
                    pollfd p{fd, POLLIN, 0};
                    const ssize_t n = ::poll(&p, 1, 0) > 0 ? ::read(fd, buffer, sizeof buffer - size_t(tick)) : 0;
                    if (n <= 0)
                        break;
                    tick += n;
                    taken += n;
                }
                std::this_thread::sleep_for(20ms);
            }
        });
        ASSERT_TRUE(NxTest::waitFor([&] { return taken.load() > 0; }, 5000));
        ASSERT_TRUE(m_session->send("ECHO 2\n"));
        EXPECT_EQ(m_session->receive(4, 20000), "E2\n\r");
        EXPECT_GE(taken.load(), size / 2) << "answered while the slow reader had taken " << taken.load();
        EXPECT_TRUE(NxTest::waitFor([&] { return taken.load() >= size; }, 20000)) << "its answer whole";
        stop = true;
        reader.join();
        relay.reset();
        m_session.reset();
        m_host.reset();
    }
}
