#include "controlpanel/iofromusbacm.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxhrxsendmessage.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "nxcpsession.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include "nxcpstepclock.h"
#include "nxtestwait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace NxControlPanel {

namespace {

std::string sendTestStaging()
{
    QFile file(QString::fromStdString(NxTcpSendMessage::stagingPath()));
    if (!file.open(QIODevice::ReadOnly))
        return "<none>";
    return file.readAll().toStdString();
}

std::string sendTestReceive(int fd, int timeoutMs = 2000)
{
    std::string received;
    char buffer[65536];
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, timeoutMs) > 0) {
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (n <= 0)
            break;
        received.append(buffer, static_cast<size_t>(n));
        timeoutMs = 50;
    }
    return received;
}

// A TCP connection on loopback: the server's side and the peer's, the peer's segments and
// receive buffer as given (0 leaves the system's), the server's send buffer too.
bool sendTestTcpPair(int& server, int& peer, int peerSegment = 0, int peerBuffer = 0, int serverBuffer = 0)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener);
        return false;
    }
    peer = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (peerSegment > 0)
        ::setsockopt(peer, IPPROTO_TCP, TCP_MAXSEG, &peerSegment, sizeof peerSegment);
    if (peerBuffer > 0)
        ::setsockopt(peer, SOL_SOCKET, SO_RCVBUF, &peerBuffer, sizeof peerBuffer);
    const bool connected = ::connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    server = connected ? ::accept(listener, nullptr, nullptr) : -1;
    ::close(listener);
    if (server >= 0 && serverBuffer > 0)
        ::setsockopt(server, SOL_SOCKET, SO_SNDBUF, &serverBuffer, sizeof serverBuffer);
    return server >= 0;
}

// What the peer of a socket has received, read or not.
long long sendTestQueued(int fd)
{
    int queued = 0;
    return ::ioctl(fd, FIONREAD, &queued) == 0 ? queued : 0;
}

} // namespace

class NxTcpSendMessageTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        m_root.makeDir("/tmp");
        meminit();
    }
    void TearDown() override
    {
        m_writer.closeScpiResponseFile();
        NxTcpSendMessage::DeleteScpiResponseFile();
    }
    std::string write(const std::function<void(NxTcpSendMessage&)>& body)
    {
        EXPECT_GE(m_writer.createScpiResponseFile(), 0);
        body(m_writer);
        m_writer.closeScpiResponseFile();
        return sendTestStaging();
    }
    NxTcpSendMessage m_writer;
};

TEST_F(NxTcpSendMessageTest, StagingFileIsOwnerOnlyAndEmptiedAtEachCreate)
{
    const QString path = m_root.writeFile("/tmp/messagesFromScpi", "old answer");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
    ASSERT_GE(m_writer.createScpiResponseFile(), 0);
    struct stat st {};
    ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(m_writer.putMessage("1\n\r", 3), 0);
    m_writer.closeScpiResponseFile();
    EXPECT_EQ(sendTestStaging(), "1\n\r");
    EXPECT_EQ(m_writer.putMessage("x", 1), ERR_EXECUTION);
    NxTcpSendMessage::DeleteScpiResponseFile();
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(NxTcpSendMessageTest, LinksAtTheStagingPathAreRefused)
{
    const QString victim = m_root.writeFile("/victim", "keep me");
    const QString staging = QString::fromStdString(NxTcpSendMessage::stagingPath());
    ASSERT_TRUE(QFile::link(victim, staging));
    EXPECT_LT(m_writer.createScpiResponseFile(), 0);
    EXPECT_EQ(m_writer.putMessage("x", 1), ERR_EXECUTION);
    QFile::remove(staging);

    ASSERT_EQ(::link(victim.toLocal8Bit().constData(), staging.toLocal8Bit().constData()), 0);
    EXPECT_LT(m_writer.createScpiResponseFile(), 0);
    QFile::remove(staging);

    ASSERT_EQ(::mkfifo(staging.toLocal8Bit().constData(), 0600), 0);
    EXPECT_LT(m_writer.createScpiResponseFile(), 0);
    QFile::remove(staging);

    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep me"));

    // Nor is a planted link sent.
    ASSERT_TRUE(QFile::link(victim, staging));
    int sv[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    m_writer.setResponseSocket(sv[0]);
    EXPECT_EQ(m_writer.sendMessageToClient(), 0);
    EXPECT_EQ(sendTestReceive(sv[1], 100), "");
    ::close(sv[0]);
    ::close(sv[1]);
}

// The staging file is kept open between commands and written only through it: whatever is put at
// its path meanwhile is never written, and the answers still go out.
TEST_F(NxTcpSendMessageTest, AThingPutAtTheKeptStagingPathIsNeverWritten)
{
    EXPECT_EQ(write([](NxTcpSendMessage& w) { w.putMessage("first\n\r", 7); }), "first\n\r");
    const QString victim = m_root.writeFile("/victim", "keep me");
    const QString staging = QString::fromStdString(NxTcpSendMessage::stagingPath());
    ASSERT_TRUE(QFile::remove(staging));
    ASSERT_TRUE(QFile::link(victim, staging));
    ASSERT_GE(m_writer.createScpiResponseFile(), 0);
    EXPECT_EQ(m_writer.putMessage("second\n\r", 8), 0);
    m_writer.closeScpiResponseFile();
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep me"));

    int sv[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    m_writer.setResponseSocket(sv[0]);
    std::string received;
    std::thread reader([&] { received = sendTestReceive(sv[1]); });
    m_writer.sendMessageToClient();
    reader.join();
    EXPECT_EQ(received, "second\n\r");
    ::close(sv[0]);
    ::close(sv[1]);
    QFile::remove(staging);
}

TEST_F(NxTcpSendMessageTest, BlockHeadersAndByteArrays)
{
    struct Case {
        int length;
        const char* header;
        int result;
    };
    const Case cases[] = {{123, "#3123", 0},       {5, "#15", 0},
                          {0, "#10", 0},           {999999999, "#9999999999", 0},
                          {-1, "", ERR_EXECUTION}, {1000000000, "", ERR_EXECUTION}};
    for (const Case& c : cases) {
        int result = -1;
        EXPECT_EQ(write([&](NxTcpSendMessage& w) { result = w.entete_INT(3, c.length); }), c.header);
        EXPECT_EQ(result, c.result) << c.length;
    }
    EXPECT_EQ(write([](NxTcpSendMessage& w) { EXPECT_EQ(w.entete_INT(2, 10), 0); }), "");

    const char bytes[] = {0, 10, static_cast<char>(255)};
    EXPECT_EQ(write([&](NxTcpSendMessage& w) { EXPECT_EQ(w.putParameterValue(0, bytes, 3, "\n\r"), 3); }),
              "0,10,255,\n\r");
    EXPECT_EQ(write([&](NxTcpSendMessage& w) { w.putParameterValue(1, bytes, 3, nullptr); }), "#H00,#H0A,#HFF,");
    EXPECT_EQ(write([&](NxTcpSendMessage& w) { w.putParameterValue(2, bytes + 1, 1, nullptr); }), "#B00001010,");
    EXPECT_EQ(write([&](NxTcpSendMessage& w) { w.putParameterValue(3, bytes, 3, nullptr); }), std::string(bytes, 3));

    // Long arrays go out in chunks, every value whole.
    const std::string many(1000, static_cast<char>(200));
    std::string expected;
    for (int i = 0; i < 1000; ++i)
        expected += "200,";
    EXPECT_EQ(write([&](NxTcpSendMessage& w) { w.putParameterValue(0, many.data(), 1000, nullptr); }), expected);

    // Without a staging file the text chunks fail.
    EXPECT_EQ(m_writer.putParameterValue(0, bytes, 3, nullptr), -1);
}

TEST_F(NxTcpSendMessageTest, MessageAvailableBitOnlyWhileWriting)
{
    write([](NxTcpSendMessage& w) { w.putMessage("abc", 3); });
    EXPECT_EQ(memsbr(2, 0, 0) & SBR_MESSAGE_AVAILABLE, 0);
}

TEST_F(NxTcpSendMessageTest, AnswerGoesToTheChannelSocketInChunks)
{
    std::string answer;
    for (int i = 0; i < 40000; ++i)
        answer += static_cast<char>('a' + i % 26);
    write([&](NxTcpSendMessage& w) { w.putMessage(answer.data(), static_cast<int>(answer.size())); });
    int sv[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    m_writer.setResponseSocket(sv[0]);
    std::string received;
    std::thread reader([&] { received = sendTestReceive(sv[1]); });
    const int result = m_writer.sendMessageToClient();
    reader.join();
    EXPECT_EQ(received, answer);
    EXPECT_TRUE(result == 1 || result == 10);

    // The session of another socket ending leaves this one's answers alone.
    m_writer.releaseResponseSocket(sv[0] + 100);
    std::string again;
    std::thread second([&] { again = sendTestReceive(sv[1]); });
    m_writer.sendMessageToClient();
    second.join();
    EXPECT_EQ(again, answer);

    m_writer.releaseResponseSocket(sv[0]);
    EXPECT_EQ(m_writer.sendMessageToClient(), 0);
    EXPECT_EQ(sendTestReceive(sv[1], 100), "");
    ::close(sv[0]);
    ::close(sv[1]);
}

TEST_F(NxTcpSendMessageTest, FailedSendStopsAnswersUntilTheNextClient)
{
    write([](NxTcpSendMessage& w) { w.putMessage("answer\n\r", 8); });
    int gone[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, gone), 0);
    ::close(gone[1]);
    m_writer.setResponseSocket(gone[0]);
    EXPECT_EQ(m_writer.sendMessageToClient(), 0);
    ::close(gone[0]);

    // Another channel's writer keeps its own permission.
    NxTcpSendMessage otherChannel;
    int sv[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    otherChannel.setResponseSocket(sv[0]);
    std::string received;
    std::thread reader([&] { received = sendTestReceive(sv[1]); });
    EXPECT_EQ(otherChannel.sendMessageToClient(), 1);
    reader.join();
    EXPECT_EQ(received, "answer\n\r");

    m_writer.setResponseSocket(sv[0]);
    EXPECT_EQ(m_writer.sendMessageToClient(), 0);
    EXPECT_EQ(sendTestReceive(sv[1], 100), "");
    m_writer.allowResponses();
    std::thread again([&] { received = sendTestReceive(sv[1]); });
    EXPECT_EQ(m_writer.sendMessageToClient(), 1);
    again.join();
    EXPECT_EQ(received, "answer\n\r");
    ::close(sv[0]);
    ::close(sv[1]);
}

// An answer that could not be staged whole goes out on no channel, not even the part that was
// staged; the staging error says why until the next answer begins, which is whole again.
TEST_F(NxTcpSendMessageTest, AnAnswerNotStagedWholeGoesOutOnNoChannel)
{
    const std::string answer(40000, 'a');
    const QString staging = QString::fromStdString(NxTcpSendMessage::stagingPath());
    NxTcpSendMessage* const writers[] = {&m_writer, NxUsbAcmSendMessage::GetInstance()};
    for (NxTcpSendMessage* writer : writers) {
        SCOPED_TRACE(writer == &m_writer ? "TCP" : "USB");
        int sv[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
        writer->allowResponses();
        writer->setResponseSocket(sv[0]);
        ASSERT_GE(writer->createScpiResponseFile(), 0);
        {
            NxCpTest::FileSizeLimit full(10000);
            EXPECT_EQ(writer->putMessage(answer.data(), int(answer.size())), ERR_EXECUTION);
        }
        // Nothing put after the loss makes the answer whole.
        EXPECT_EQ(writer->putMessage("\n\r", 2), ERR_EXECUTION);
        writer->closeScpiResponseFile();
        EXPECT_EQ(NxTcpSendMessage::stagingError(), ERR_OUT_OF_MEMORY);
        EXPECT_EQ(writer->sendMessageToClient(), 0);
        EXPECT_EQ(sendTestReceive(sv[1], 100), "");
        // Its room is given back.
        EXPECT_EQ(QFileInfo(staging).size(), 0);

        ASSERT_GE(writer->createScpiResponseFile(), 0);
        EXPECT_EQ(NxTcpSendMessage::stagingError(), ERR_NONE);
        EXPECT_EQ(writer->putMessage("ok\n\r", 4), ERR_NONE);
        writer->closeScpiResponseFile();
        std::string received;
        std::thread reader([&] { received = sendTestReceive(sv[1]); });
        EXPECT_EQ(writer->sendMessageToClient(), 1);
        reader.join();
        EXPECT_EQ(received, "ok\n\r");
        writer->releaseResponseSocket(sv[0]);
        ::close(sv[0]);
        ::close(sv[1]);
    }
}

// A staging file that cannot be made: what a command puts is lost whole, and says why.
TEST_F(NxTcpSendMessageTest, AStagingFileThatCannotBeMadeLosesTheAnswerAndSaysWhy)
{
    NxTcpSendMessage::DeleteScpiResponseFile();
    const QString staging = QString::fromStdString(NxTcpSendMessage::stagingPath());
    ASSERT_TRUE(QDir().mkdir(staging));
    EXPECT_LT(m_writer.createScpiResponseFile(), 0);
    // Nothing to stage, nothing lost.
    EXPECT_EQ(NxTcpSendMessage::stagingError(), ERR_NONE);
    EXPECT_EQ(m_writer.putMessage("x", 1), ERR_EXECUTION);
    EXPECT_EQ(NxTcpSendMessage::stagingError(), ERR_DEVICE_SPECIFIC);
    m_writer.closeScpiResponseFile();
    // A command that ended in an error before its handler ran staged nothing.
    NxTcpSendMessage::dropStagedAnswer();
    EXPECT_EQ(NxTcpSendMessage::stagingError(), ERR_NONE);
    ASSERT_TRUE(QDir().rmdir(staging));
}

TEST_F(NxTcpSendMessageTest, NoStagingFileSendsNothing)
{
    int sv[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    m_writer.setResponseSocket(sv[0]);
    NxTcpSendMessage::DeleteScpiResponseFile();
    EXPECT_EQ(m_writer.sendMessageToClient(), 0);
    EXPECT_EQ(sendTestReceive(sv[1], 100), "");
    ::close(sv[0]);
    ::close(sv[1]);
}

// A peer that takes no byte of an answer within the stall bound is dropped at that answer, so
// that no channel waits on it answer after answer: its connection ends and it is answered no
// more, counted from the last byte it took over the answers in between. One that reads is kept.
TEST_F(NxTcpSendMessageTest, APeerThatTakesNothingOfAnAnswerWithinTheBoundIsDropped)
{
    struct Case {
        const char* name;
        bool reads;
        int result;
    };
    for (const Case& c : {Case{"reading peer", true, 1}, Case{"stalled peer", false, 10}}) {
        SCOPED_TRACE(c.name);
        auto clock = std::make_shared<NxCpTest::StepClock>();
        m_writer.setClock(clock);
        m_writer.allowResponses();
        write([](NxTcpSendMessage& w) { w.putMessage("answer\n\r", 8); });
        int sv[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
        m_writer.setResponseSocket(sv[0]);
        int result = -1;
        std::thread send([&] { result = m_writer.sendMessageToClient(); });
        // The answer has left and its drain waits on the clock.
        const bool draining = clock->waitSleep(std::chrono::microseconds(10));
        if (c.reads) {
            EXPECT_EQ(sendTestReceive(sv[1]), "answer\n\r");
            clock->release();
        } else {
            // Each drain's time over, the next command is read; the peer is given up at the answer
            // whose drain reaches the bound since it last took a byte, not before.
            const int answers = int(NxTcpSendMessage::STALL_BOUND / NxTcpSendMessage::DRAIN_TIME);
            size_t sleeps = 1;
            for (int answer = 1; answer < answers; ++answer) {
                clock->advance(NxTcpSendMessage::DRAIN_TIME);
                send.join();
                EXPECT_EQ(result, 10);
                char byte = 0;
                EXPECT_EQ(::recv(sv[1], &byte, 1, MSG_PEEK | MSG_DONTWAIT), 1) << "dropped at answer " << answer;
                send = std::thread([&] { result = m_writer.sendMessageToClient(); });
                EXPECT_TRUE(clock->waitSleep(std::chrono::microseconds(10), ++sleeps));
            }
            clock->advance(NxTcpSendMessage::DRAIN_TIME - std::chrono::milliseconds(1));
            EXPECT_TRUE(clock->waitSleep(std::chrono::microseconds(10), ++sleeps));
            clock->advance(std::chrono::milliseconds(1));
        }
        send.join();
        ASSERT_TRUE(draining);
        EXPECT_EQ(result, c.result);

        // The answers reached the peer's side either way; a dropped peer then meets the end.
        if (!c.reads) {
            std::string all;
            for (int i = 0; i < int(NxTcpSendMessage::STALL_BOUND / NxTcpSendMessage::DRAIN_TIME); ++i)
                all += "answer\n\r";
            EXPECT_EQ(sendTestReceive(sv[1]), all);
        }
        char byte = 0;
        EXPECT_EQ(::recv(sv[1], &byte, 1, MSG_DONTWAIT), c.reads ? -1 : 0);
        std::string next;
        std::thread reader([&] { next = sendTestReceive(sv[1], 200); });
        clock->release();
        m_writer.sendMessageToClient();
        reader.join();
        EXPECT_EQ(next, c.reads ? "answer\n\r" : "");

        m_writer.releaseResponseSocket(sv[0]);
        m_writer.setClock(nullptr);
        ::close(sv[0]);
        ::close(sv[1]);
    }
}

// A TCP peer of a small window that takes a large answer a window at a time, the time moving
// on by nearly the bound between any two of its takes, is kept through the sending and the
// drain, and takes the answer whole: only a peer that takes nothing at all for the bound is
// given up, however little it takes each time.
TEST_F(NxTcpSendMessageTest, ATcpPeerThatTakesSomethingWithinEachBoundIsKeptHoweverSlowly)
{
    auto clock = std::make_shared<NxCpTest::StepClock>();
    m_writer.setClock(clock);
    m_writer.allowResponses();
    std::string answer;
    for (int i = 0; answer.size() < 200000; ++i)
        answer += std::to_string(i) + ",";
    write([&](NxTcpSendMessage& w) { w.putMessage(answer.data(), int(answer.size())); });

    int server = -1;
    int peer = -1;
    ASSERT_TRUE(sendTestTcpPair(server, peer, 0, 4096));
    const auto acknowledged = [server] {
        long long taken = 0;
        EXPECT_TRUE(NxControlPanel::transportPeerTaken(server, taken));
        return taken;
    };

    m_writer.setResponseSocket(server);
    int result = -1;
    std::thread send([&] { result = m_writer.sendMessageToClient(); });
    std::string got;
    int takes = 0;
    while (got.size() < answer.size()) {
        pollfd p{peer, POLLIN, 0};
        ASSERT_GT(::poll(&p, 1, 5000), 0) << got.size() << " bytes taken";
        const long long before = acknowledged();
        char buffer[8192];
        const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
        ASSERT_GT(n, 0);
        got.append(buffer, size_t(n));
        ++takes;
        // The sender's side has seen its window open before the time moves on.
        if (got.size() < answer.size())
            ASSERT_TRUE(NxTest::waitFor([&] { return acknowledged() > before; }, 5000)) << got.size();
        clock->advance(NxTcpSendMessage::STALL_BOUND - std::chrono::milliseconds(1));
    }
    clock->release();
    send.join();
    // Drained, or let go after the drain's time once it took more: never given up.
    EXPECT_TRUE(result == 1 || result == 10) << result;
    EXPECT_TRUE(got == answer) << got.size() << " of " << answer.size() << " bytes";
    EXPECT_GT(takes, 10);
    // Still its client: the next answer reaches it.
    std::thread next([&] { EXPECT_NE(m_writer.sendMessageToClient(), 0); });
    std::string again;
    while (again.size() < answer.size()) {
        char buffer[65536];
        const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        again.append(buffer, size_t(n));
    }
    next.join();
    EXPECT_EQ(again.size(), answer.size());
    m_writer.releaseResponseSocket(server);
    m_writer.setClock(nullptr);
    ::close(server);
    ::close(peer);
}

// A TCP peer of Ethernet-sized segments and the system's receive buffer shows nothing of its
// reading until it has read most of what its buffer holds: its window then opens at once,
// seconds apart for a slow reader. The time moving as the peer reads at its rate, a reader of 10
// or 20 kB a second takes a large answer whole and is answered again; one of 5 kB a second, or
// one that stops, is given up, not before a reader of the least rate kept would have read what
// it holds, and within five bounds. A peer of a small buffer is kept reading 1.5 kB a second and
// given up at the bound once it stops.
TEST_F(NxTcpSendMessageTest, ATcpPeerIsGivenUpOnlyWhenItReadsSlowerThanItsBufferAllows)
{
    using std::chrono::microseconds;
    using std::chrono::milliseconds;
    const milliseconds bound = NxTcpSendMessage::STALL_BOUND;
    const long long leastRate = NxPeerTake::HOLD_PER_BOUND * 1000 / bound.count(); // bytes a second
    struct Case {
        const char* name;
        int segment;    // the peer's, 0 the system's
        int buffer;     // the peer's receive buffer, 0 the system's
        long long rate; // bytes a second the peer reads, 0 none
        size_t size;    // of the answer
        bool kept;
    };
    const Case cases[] = {
        {"1448-byte segments, 20 kB/s", 1448, 0, 20000, 200000, true},
        {"1448-byte segments, 10 kB/s", 1448, 0, 10000, 200000, true},
        {"1448-byte segments, 5 kB/s", 1448, 0, 5000, 200000, false},
        {"1448-byte segments, stopped", 1448, 0, 0, 200000, false},
        {"4 KB buffer, 1.5 kB/s", 0, 4096, 1500, 16000, true},
        {"4 KB buffer, stopped", 0, 4096, 0, 60000, false},
    };
    constexpr long long PIECE = 16384;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clock = std::make_shared<NxCpTest::StepClock>();
        m_writer.setClock(clock);
        m_writer.allowResponses();
        std::string answer;
        for (int i = 0; answer.size() < c.size; ++i)
            answer += std::to_string(i) + ",";
        write([&](NxTcpSendMessage& w) { w.putMessage(answer.data(), int(answer.size())); });
        int server = -1;
        int peer = -1;
        // A small send buffer of ours: the send waits on the peer's window, as a long answer's does.
        ASSERT_TRUE(sendTestTcpPair(server, peer, c.segment, c.buffer, 16384));
        m_writer.setResponseSocket(server);
        std::atomic<int> result{-1};
        std::thread send([&] { result = m_writer.sendMessageToClient(); });

        std::string got;
        long long received = 0; // what reached the peer, read or not
        long long held = 0;     // what it held unread when its window last let bytes in
        auto arrival = clock->now();
        // Bytes that reached the peer since it was last asked: the time stands still until its
        // window has let in what it will (a segment it dropped comes again within an RTO).
        const auto arrived = [&] {
            bool any = false;
            for (int still = 0; still < 5; ++still) {
                const long long now = static_cast<long long>(got.size()) + sendTestQueued(peer);
                if (now > received) {
                    received = now;
                    held = now - static_cast<long long>(got.size());
                    arrival = clock->now();
                    any = true;
                    still = 0;
                }
                if (!any)
                    break;
                std::this_thread::sleep_for(milliseconds(30));
            }
            return any;
        };
        // Each step of the time is looked at by the sender (it looks every 20 ms while it waits).
        const auto step = [&](microseconds duration) {
            clock->advance(duration);
            std::this_thread::sleep_for(milliseconds(30));
        };
        const microseconds longestStep = c.rate > 0 ? microseconds(PIECE * 1000000 / c.rate) : milliseconds(1000);
        QElapsedTimer real;
        real.start();
        while (got.size() < answer.size() && result.load() != 0 && real.elapsed() < 20000 &&
               clock->now() - arrival < 10 * bound) {
            arrived();
            if (c.rate == 0) {
                step(milliseconds(1000));
                continue;
            }
            char buffer[PIECE];
            const ssize_t n = ::recv(peer, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                got.append(buffer, size_t(n));
                step(microseconds(n * 1000000 / c.rate));
            } else {
                pollfd p{peer, POLLIN, 0};
                ::poll(&p, 1, 50);
            }
        }
        const int during = result.load();
        const auto quiet = clock->now() - arrival;
        clock->release();
        send.join();
        write([](NxTcpSendMessage& w) { w.putMessage("next\n\r", 6); });
        if (c.kept) {
            EXPECT_NE(during, 0) << "given up after " << got.size() << " bytes";
            EXPECT_TRUE(got == answer) << got.size() << " of " << answer.size() << " bytes";
            EXPECT_TRUE(result == 1 || result == 10) << result;
            // Still its client: the next answer reaches it.
            EXPECT_EQ(m_writer.sendMessageToClient(), 1);
            const std::string next = sendTestReceive(peer);
            EXPECT_TRUE(next == "next\n\r") << next.size() << " bytes";
        } else {
            EXPECT_EQ(during, 0) << "kept, " << got.size() << " bytes read";
            EXPECT_GE(quiet + longestStep, std::max<microseconds>(bound, microseconds(held * 1000000 / leastRate)))
                << held << " bytes held";
            EXPECT_LE(quiet, 5 * bound + longestStep);
            // Given up: answered no more.
            EXPECT_EQ(m_writer.sendMessageToClient(), 0);
        }
        m_writer.releaseResponseSocket(server);
        m_writer.setClock(nullptr);
        ::close(server);
        ::close(peer);
    }
}

TEST_F(NxTcpSendMessageTest, ADirectAnswerFollowsWhatWasStagedAndIsNeverStagedItself)
{
    int sv[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    ASSERT_GE(m_writer.createScpiResponseFile(), 0);
    EXPECT_EQ(m_writer.putMessage("before;", 7), 0);
    EXPECT_FALSE(m_writer.beginDirectAnswer()); // no peer yet
    m_writer.setResponseSocket(sv[0]);
    ASSERT_TRUE(m_writer.beginDirectAnswer());
    EXPECT_EQ(sendTestReceive(sv[1], 100), "before;");
    EXPECT_EQ(m_writer.putMessage("block;", 6), 0);
    EXPECT_EQ(sendTestReceive(sv[1], 100), "block;");
    EXPECT_EQ(sendTestStaging(), "");
    m_writer.endDirectAnswer();
    EXPECT_EQ(m_writer.putMessage("after", 5), 0);
    m_writer.closeScpiResponseFile();
    std::string received;
    std::thread reader([&] { received = sendTestReceive(sv[1]); });
    m_writer.sendMessageToClient();
    reader.join();
    EXPECT_EQ(received, "after");

    // Closing the answer at the end of a command ends a direct answer left open.
    ASSERT_GE(m_writer.createScpiResponseFile(), 0);
    ASSERT_TRUE(m_writer.beginDirectAnswer());
    m_writer.closeScpiResponseFile();
    EXPECT_EQ(m_writer.putMessage("late", 4), ERR_EXECUTION);
    EXPECT_EQ(sendTestReceive(sv[1], 100), "");
    ::close(sv[0]);
    ::close(sv[1]);
}

TEST_F(NxTcpSendMessageTest, ADirectAnswerToAPeerThatLeftFailsAndStopsAnswersUntilTheNextClient)
{
    int gone[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, gone), 0);
    ::close(gone[1]);
    ASSERT_GE(m_writer.createScpiResponseFile(), 0);
    m_writer.setResponseSocket(gone[0]);
    ASSERT_TRUE(m_writer.beginDirectAnswer());
    const std::string piece(15000, 'p');
    EXPECT_EQ(m_writer.putMessage(piece.data(), int(piece.size())), ERR_EXECUTION);
    EXPECT_EQ(m_writer.putMessage("\n\r", 2), ERR_EXECUTION);
    m_writer.endDirectAnswer();
    EXPECT_FALSE(m_writer.beginDirectAnswer());
    m_writer.allowResponses();
    EXPECT_TRUE(m_writer.beginDirectAnswer());
    m_writer.endDirectAnswer();
    ::close(gone[0]);
}

// The transport accepts the next client before the failure of a send to the last one is seen.
TEST_F(NxTcpSendMessageTest, AFailureSeenAfterTheNextClientCameLeavesItsAnswersAlone)
{
    int gone[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, gone), 0);
    ::close(gone[1]);
    ASSERT_GE(m_writer.createScpiResponseFile(), 0);
    m_writer.setResponseSocket(gone[0]);
    ASSERT_TRUE(m_writer.beginDirectAnswer());
    m_writer.releaseResponseSocket(gone[0]);
    m_writer.allowResponses();
    const std::string piece(15000, 'p');
    EXPECT_EQ(m_writer.putMessage(piece.data(), int(piece.size())), ERR_EXECUTION);
    m_writer.endDirectAnswer();
    EXPECT_EQ(m_writer.putMessage("next\n\r", 6), 0);
    m_writer.closeScpiResponseFile();
    ::close(gone[0]);

    int sv[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    m_writer.setResponseSocket(sv[0]);
    std::string received;
    std::thread reader([&] { received = sendTestReceive(sv[1]); });
    EXPECT_EQ(m_writer.sendMessageToClient(), 1);
    reader.join();
    EXPECT_EQ(received, "next\n\r");
    ::close(sv[0]);
    ::close(sv[1]);
}

// The USB writer paces its answers and the relay's encrypts them: both only send staged ones.
TEST_F(NxTcpSendMessageTest, ChannelsThatSendOnlyStagedAnswersRefuseDirectOnes)
{
    int sv[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    // The USB writer streams long answers too (its own tests); the relay writer only those
    // whose length is announced, since its records carry it.
    NxTcpSendMessage* const writers[] = {NxHrxSendMessage::GetInstance()};
    for (NxTcpSendMessage* writer : writers) {
        writer->setResponseSocket(sv[0]);
        EXPECT_FALSE(writer->beginDirectAnswer());
        writer->releaseResponseSocket(sv[0]);
    }
    EXPECT_EQ(sendTestReceive(sv[1], 100), "");
    ::close(sv[0]);
    ::close(sv[1]);
}

} // namespace NxControlPanel

namespace NxControlPanel {

namespace {

// Answers of one client, each a run of labelled tokens ("<c1:a2:000017>"), so a byte lost,
// moved or sent to another client shows where it went.
std::string restTestAnswer(int client, int answer, int tokens)
{
    std::string text;
    char token[32];
    for (int i = 0; i < tokens; ++i) {
        std::snprintf(token, sizeof token, "<c%d:a%d:%06d>", client, answer, i);
        text += token;
    }
    return text;
}

// Reads the peer on a thread of its own once let go, keeping all it got.
class RestTestReader {
public:
    explicit RestTestReader(int fd) : m_fd(fd), m_thread([this] { run(); }) {}
    ~RestTestReader()
    {
        m_quit = true;
        m_thread.join();
    }
    void read() { m_reading = true; }
    std::string got(size_t count, int timeoutMs = 10000)
    {
        NxTest::waitFor([&] { return size() >= count; }, timeoutMs);
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_got;
    }
    size_t size()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_got.size();
    }

private:
    void run()
    {
        char buffer[4096];
        while (!m_quit) {
            if (!m_reading) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n <= 0)
                continue;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_got.append(buffer, size_t(n));
        }
    }
    const int m_fd;
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_reading{false};
    std::mutex m_mutex;
    std::string m_got;
    std::thread m_thread;
};

// Holds the rest's thread where it has found its queue empty, until let go.
struct RestTestSeam {
    std::mutex mutex;
    std::condition_variable cond;
    bool armed = false;
    bool held = false;
    bool released = false;
    void arm()
    {
        std::lock_guard<std::mutex> lock(mutex);
        armed = true;
    }
    void hold()
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!armed)
            return;
        armed = false;
        held = true;
        cond.notify_all();
        cond.wait_for(lock, std::chrono::seconds(5), [this] { return released; });
    }
    bool waitHeld()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return cond.wait_for(lock, std::chrono::seconds(10), [this] { return held; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        cond.notify_all();
    }
};

} // namespace

// The rest of an answer ends (its thread has found its queue empty) just as the interpreter
// sends the client's next answers: held there, every answer still reaches its client whole and
// in order, and nothing of one client's reaches the next one's, whose own answer then forms a
// rest of its own.
TEST_F(NxTcpSendMessageTest, AnAnswersRestEndingAsTheNextAnswersComeLosesReordersAndMisdirectsNothing)
{
    auto clock = std::make_shared<NxCpTest::StepClock>();
    m_writer.setClock(clock);
    m_writer.keepAnswerRests(true);
    RestTestSeam seam;
    m_writer.setRestIdleSeam([&] { seam.hold(); });
    const auto answer = [&](const std::string& text) {
        write([&](NxTcpSendMessage& w) { w.putMessage(text.data(), int(text.size())); });
        return m_writer.sendMessageToClient();
    };
    // The interpreter sends on its own thread, the drain's time passed on the clock once the
    // peer's buffers are full.
    const auto answerPastTheDrain = [&](int peer, const std::string& text) {
        int result = -1;
        std::thread send([&] { result = answer(text); });
        EXPECT_TRUE(NxTest::waitFor([&] { return sendTestQueued(peer) > 0; }, 5000));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        clock->advance(NxTcpSendMessage::DRAIN_TIME);
        send.join();
        return result;
    };

    int serverA = -1;
    int peerA = -1;
    ASSERT_TRUE(sendTestTcpPair(serverA, peerA, 0, 4096, 4096));
    m_writer.allowResponses();
    m_writer.setResponseSocket(serverA);
    RestTestReader readerA(peerA);
    const std::string first = restTestAnswer(1, 1, 20000);
    EXPECT_EQ(answerPastTheDrain(peerA, first), 10) << "its rest goes with the writer's thread";
    // From here the interpreter's drains pass at once (the time stands still).
    clock->release();
    seam.arm();
    readerA.read();
    ASSERT_TRUE(seam.waitHeld());
    // Held where it found its queue empty: the answers that follow are not left to it.
    const std::string second = restTestAnswer(1, 2, 40);
    const std::string third = restTestAnswer(1, 3, 40);
    std::thread interpreter([&] {
        answer(second);
        answer(third);
    });
    const std::string expectedA = first + second + third;
    EXPECT_TRUE(readerA.got(expectedA.size(), 3000) == expectedA) << "got " << readerA.size() << " of " << expectedA.size();
    seam.release();
    interpreter.join();
    EXPECT_TRUE(readerA.got(expectedA.size() + 1, 300) == expectedA) << "got " << readerA.size();

    // A leaves; B comes, and its own large answer forms a rest.
    m_writer.releaseResponseSocket(serverA);
    m_writer.cutAnswerRests();
    clock = std::make_shared<NxCpTest::StepClock>();
    m_writer.setClock(clock);
    int serverB = -1;
    int peerB = -1;
    ASSERT_TRUE(sendTestTcpPair(serverB, peerB, 0, 4096, 4096));
    m_writer.allowResponses();
    m_writer.setResponseSocket(serverB);
    RestTestReader readerB(peerB);
    const std::string forB = restTestAnswer(2, 1, 20000);
    EXPECT_EQ(answerPastTheDrain(peerB, forB), 10);
    readerB.read();
    EXPECT_TRUE(readerB.got(forB.size()) == forB) << "got " << readerB.size() << " of " << forB.size();
    EXPECT_EQ(readerB.got(forB.size() + 1, 300).find("<c1"), std::string::npos);
    clock->release();
    m_writer.keepAnswerRests(false);
    m_writer.releaseResponseSocket(serverB);
    m_writer.setClock(nullptr);
    for (int fd : {serverA, peerA, serverB, peerB})
        ::close(fd);
}

} // namespace NxControlPanel

namespace NxControlPanel {

// The rest of a long answer cannot be kept (its file cannot be made beside the staging file,
// the folder gone or full): the client, sent part of a block, is given up, so that it sees its
// connection end instead of waiting without end for the rest of the block.
TEST_F(NxTcpSendMessageTest, ARestThatCannotBeKeptEndsTheConnection)
{
    auto clock = std::make_shared<NxCpTest::StepClock>();
    m_writer.setClock(clock);
    m_writer.keepAnswerRests(true);
    int server = -1;
    int peer = -1;
    ASSERT_TRUE(sendTestTcpPair(server, peer, 0, 4096, 4096));
    m_writer.allowResponses();
    m_writer.setResponseSocket(server);
    const std::string text(400000, 'x');
    write([&](NxTcpSendMessage& w) { w.putMessage(text.data(), int(text.size())); });
    // The staging file stays open; its folder goes.
    const std::string folder = m_root.host("/tmp").toStdString();
    ASSERT_EQ(::rename(folder.c_str(), (folder + "-gone").c_str()), 0);
    int result = -1;
    std::thread send([&] { result = m_writer.sendMessageToClient(); });
    EXPECT_TRUE(NxTest::waitFor([&] { return sendTestQueued(peer) > 0; }, 5000));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    clock->advance(NxTcpSendMessage::DRAIN_TIME);
    send.join();
    clock->release();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_writer.answersRefused());
    // The peer reads what it was sent, then the connection's end.
    std::string got;
    bool ended = false;
    char buffer[4096];
    NxTest::waitFor([&] {
        pollfd p{peer, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            return false;
        const ssize_t n = ::recv(peer, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0)
            got.append(buffer, size_t(n));
        ended = n == 0 || (n < 0 && errno != EAGAIN);
        return ended;
    }, 3000);
    EXPECT_TRUE(ended) << "the peer waits for the rest of its answer, " << got.size() << " bytes read";
    EXPECT_LT(got.size(), text.size());
    ASSERT_EQ(::rename((folder + "-gone").c_str(), folder.c_str()), 0);
    m_writer.keepAnswerRests(false);
    m_writer.releaseResponseSocket(server);
    m_writer.setClock(nullptr);
    ::close(server);
    ::close(peer);
}

} // namespace NxControlPanel

namespace NxControlPanel {

// The interpreter waits for room in a full rest (the client takes nothing, the time stands
// still) when the instrument powers off: the wait ends at once, not at the drain's time, and
// the client's session with it.
TEST_F(NxTcpSendMessageTest, APowerOffEndsTheWaitForRoomInAFullRest)
{
    auto clock = std::make_shared<NxCpTest::StepClock>();
    m_writer.setClock(clock);
    m_writer.keepAnswerRests(true);
    int server = -1;
    int peer = -1;
    ASSERT_TRUE(sendTestTcpPair(server, peer, 0, 4096, 4096));
    m_writer.allowResponses();
    m_writer.setResponseSocket(server);
    const auto answer = [&](const std::string& text) {
        write([&](NxTcpSendMessage& w) { w.putMessage(text.data(), int(text.size())); });
        return m_writer.sendMessageToClient();
    };
    int first = -1;
    std::thread send([&] { first = answer(std::string(400000, 'a')); });
    EXPECT_TRUE(NxTest::waitFor([&] { return sendTestQueued(peer) > 0; }, 5000));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    clock->advance(NxTcpSendMessage::DRAIN_TIME);
    send.join();
    ASSERT_EQ(first, 10);
    // Pieces of memory until the rest holds its most, and one more that waits for room.
    std::atomic<bool> done{false};
    std::thread interpreter([&] {
        for (int i = 0; i <= NxAnswerRest::MOST_BYTES / NxAnswerRest::PART_BYTES; ++i)
            answer(std::string(size_t(NxAnswerRest::PART_BYTES), 'b'));
        done = true;
    });
    EXPECT_FALSE(NxTest::waitFor([&] { return done.load(); }, 300)) << "the last piece found room";
    closeCharacters();
    EXPECT_TRUE(NxTest::waitFor([&] { return done.load(); }, 1000)) << "the interpreter waits out the client";
    // Its session ends with it: the rest of its message is not run.
    EXPECT_TRUE(m_writer.answersRefused());
    clock->advance(NxTcpSendMessage::DRAIN_TIME);
    interpreter.join();
    openCharacters();
    clock->release();
    m_writer.keepAnswerRests(false);
    m_writer.releaseResponseSocket(server);
    m_writer.setClock(nullptr);
    ::close(server);
    ::close(peer);
}

} // namespace NxControlPanel
