#include "nxappprocess.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "nxtestbus.h"
#include "nxtestroot.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include "nxtestwait.h"

#include <algorithm>
#include <atomic>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <thread>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

// Two remote channels of the running instrument at once: a TCP client on the remote port and a
// USB host on the serial gadget (a pseudo-terminal pair made by socat, as on a desk), each
// answered on its own channel, neither held by the other.
namespace {

const std::string c_channelsNoError = "0,No error \n\r";
constexpr int CHANNELS_STARTUP_WAIT_MS = 90000;

class ChannelsProgram : public NxTest::AppProcess {
public:
    explicit ChannelsProgram(QString const& path) : AppProcess(path, Ending::Terminate, 1) {}
    std::string report() { return AppProcess::report(6000, 3000); }
};

// One end of a channel: a TCP client or the USB host's side of the serial line. What arrives
// is kept; answers are the pieces ended by "\n\r".
class ChannelsPeer {
public:
    explicit ChannelsPeer(int fd) : m_fd(fd) {}
    ~ChannelsPeer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ChannelsPeer(ChannelsPeer const&) = delete;
    ChannelsPeer& operator=(ChannelsPeer const&) = delete;

    // A TCP client of the port, with a small receive window when given.
    static std::unique_ptr<ChannelsPeer> tcp(unsigned short port, int window = 0)
    {
        const int fd = NxTest::connectLoopback(port, window);
        return fd >= 0 ? std::make_unique<ChannelsPeer>(fd) : nullptr;
    }
    static std::unique_ptr<ChannelsPeer> serial(QString const& path)
    {
        const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        return fd >= 0 ? std::make_unique<ChannelsPeer>(fd) : nullptr;
    }

    int fd() const { return m_fd; }
    // Everything written within ms, the peer reading as slowly as it does; false when not.
    bool sendWithin(std::string const& bytes, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        const int flags = ::fcntl(m_fd, F_GETFL);
        ::fcntl(m_fd, F_SETFL, flags | O_NONBLOCK);
        size_t done = 0;
        while (done < bytes.size() && timer.elapsed() < ms) {
            pollfd p{m_fd, POLLOUT, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
            if (n > 0)
                done += size_t(n);
            else if (n < 0 && errno != EAGAIN && errno != EINTR)
                break;
        }
        ::fcntl(m_fd, F_SETFL, flags);
        return done == bytes.size();
    }
    // The end of what this client sends; it still reads.
    void shutdownWrite() { ::shutdown(m_fd, SHUT_WR); }
    // Reads until the instrument closes the connection or ms have passed; true when it closed.
    bool closedWithin(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0 && !take())
                return true;
        }
        return false;
    }
    bool send(std::string const& text)
    {
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(m_fd, text.data() + done, text.size() - done);
            if (n <= 0)
                return false;
            done += size_t(n);
        }
        return true;
    }
    // Takes what has arrived; false once the peer has closed.
    bool take()
    {
        char buffer[65536];
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        m_in.append(buffer, size_t(n));
        if (m_quickAck) {
            const int on = 1;
            ::setsockopt(m_fd, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
        }
        return true;
    }
    // Every answer acknowledged as it comes, not with the next request: the instrument waits
    // for the acknowledgement of each answer before it reads on.
    void acknowledgeAtOnce()
    {
        m_quickAck = true;
        const int on = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
    }
    size_t answers() const
    {
        size_t count = 0;
        for (size_t at = m_in.find("\n\r"); at != std::string::npos; at = m_in.find("\n\r", at + 2))
            ++count;
        return count;
    }
    // The answers received, in order; what follows the last one stays.
    std::vector<std::string> takeAnswers()
    {
        std::vector<std::string> out;
        size_t at = 0;
        for (size_t end = m_in.find("\n\r"); end != std::string::npos; end = m_in.find("\n\r", at)) {
            out.push_back(m_in.substr(at, end + 2 - at));
            at = end + 2;
        }
        m_in.erase(0, at);
        return out;
    }
    std::string const& pending() const { return m_in; }

private:
    int m_fd;
    std::string m_in;
    bool m_quickAck = false;
};

class NxAppRemoteChannelsTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        for (const char* dir : {"/tmp/SD", "/tmp/USB", "/tmp/User_part", "/opt", "/dev"})
            m_root.makeDir(dir);
        ASSERT_TRUE(NxTest::installFactoryProfiles(m_root.root()));
        m_bus = std::make_unique<NxTest::PrivateSystemBus>();
        ASSERT_TRUE(m_bus->isRunning());
        m_manager = std::make_unique<ChannelsProgram>(QStringLiteral(NX_BOARDMANAGER_BIN));
        ASSERT_TRUE(NxTest::waitFor(NxTest::boardManagerOnTestBus));
        // The USB host and its cable: the gadget is there before the instrument starts, so
        // it is opened at once.
        const QString gadget = m_root.host("/dev/ttyGS0");
        const QString hostSide = m_root.host("/host-tty");
        m_socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + gadget,
                                                QStringLiteral("pty,raw,echo=0,link=") + hostSide});
        ASSERT_TRUE(m_socat.waitForStarted(10000)) << "socat is needed (scripts/setup installs it)";
        ASSERT_TRUE(NxTest::waitFor([&] { return QFileInfo::exists(gadget) && QFileInfo::exists(hostSide); }, 10000));
        m_usb = ChannelsPeer::serial(hostSide);
        ASSERT_TRUE(m_usb);

        startApp();
    }
    // The instrument, served on both channels.
    void startApp()
    {
        m_app = std::make_unique<ChannelsProgram>(QStringLiteral(NX_APP_BIN));
        ASSERT_TRUE(
            NxTest::waitFor([&] { return m_app->output().contains("start-up done") && m_app->remotePort() != 0; },
                            CHANNELS_STARTUP_WAIT_MS))
            << m_app->report();
        m_port = m_app->remotePort();
        // The identity as the instrument answers it, and the USB channel open.
        m_tcp = ChannelsPeer::tcp(m_port);
        ASSERT_TRUE(m_tcp);
        ASSERT_TRUE(m_tcp->send("*IDN?\n"));
        ASSERT_TRUE(until(1, 0, 10000)) << m_app->report();
        m_idn = m_tcp->takeAnswers().front();
        ASSERT_TRUE(m_usb->send("SYST:ERR?\n"));
        ASSERT_TRUE(until(0, 1, 10000)) << m_app->report();
        ASSERT_EQ(m_usb->takeAnswers(), std::vector<std::string>{c_channelsNoError});
    }
    void TearDown() override
    {
        m_tcp.reset();
        m_usb.reset();
        if (m_app) {
            const QString errors = m_app->stop();
            EXPECT_FALSE(errors.contains("ERROR: AddressSanitizer") || errors.contains("ERROR: LeakSanitizer") ||
                         errors.contains("runtime error:"))
                << errors.right(4000).toStdString();
        }
        m_app.reset();
        if (m_socat.state() != QProcess::NotRunning) {
            m_socat.terminate();
            m_socat.waitForFinished(5000);
        }
        m_manager.reset();
        m_bus.reset();
    }

    // Reads both channels until the TCP client holds tcpAnswers answers and the USB host
    // usbAnswers, or ms have passed; the program's output is drained meanwhile.
    bool until(size_t tcpAnswers, size_t usbAnswers, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            const bool done = (m_tcp == nullptr || m_tcp->answers() >= tcpAnswers) && m_usb->answers() >= usbAnswers;
            if (done || timer.elapsed() >= ms)
                return done;
            pollfd p[2] = {{m_usb->fd(), POLLIN, 0}, {m_tcp ? m_tcp->fd() : -1, POLLIN, 0}};
            if (::poll(p, 2, 20) > 0) {
                if (p[0].revents & POLLIN)
                    m_usb->take();
                if (p[1].revents & (POLLIN | POLLHUP))
                    m_tcp->take();
            }
            m_app->output();
        }
    }
    // The TCP client leaves, and the instrument has ended its session.
    void leaveTcp()
    {
        const int ended = m_app->output().count("remote client disconnected");
        m_tcp.reset();
        ASSERT_TRUE(NxTest::waitFor([&] { return m_app->output().count("remote client disconnected") > ended; }, 5000))
            << m_app->report();
    }
    // A new TCP client served within ms (one that the instrument closes at once, as it does
    // until the previous client's session has ended, is tried again): its identity answered.
    // With a receive window of window bytes when given.
    bool servedWithin(int ms, int window = 0)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            m_tcp = ChannelsPeer::tcp(m_port, window);
            if (!m_tcp || !m_tcp->send("*IDN?\n"))
                return false;
            bool closed = false;
            while (!closed && m_tcp->answers() == 0 && timer.elapsed() < ms) {
                pollfd p{m_tcp->fd(), POLLIN, 0};
                closed = ::poll(&p, 1, 20) > 0 && !m_tcp->take();
                m_app->output();
            }
            if (m_tcp->answers() > 0) {
                EXPECT_EQ(m_tcp->takeAnswers(), std::vector<std::string>{m_idn});
                return true;
            }
            m_tcp.reset();
        }
        return false;
    }
    // The file of the card once it holds content, or what it holds after ms.
    std::string cardFileWithin(QString const& name, std::string const& content, int ms)
    {
        std::string held;
        NxTest::waitFor(
            [&] {
                QFile file(m_root.host(QStringLiteral("/tmp/SD/") + name));
                held = file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<none>");
                m_app->output();
                return held == content;
            },
            ms);
        return held;
    }
    // Nothing more arrives on either channel within ms.
    void expectNothingMore(int ms)
    {
        until(size_t(-1), size_t(-1), ms);
        EXPECT_EQ(m_tcp ? m_tcp->pending() : std::string(), "");
        EXPECT_EQ(m_usb->pending(), "");
    }

    std::unique_ptr<NxTest::PrivateSystemBus> m_bus;
    std::unique_ptr<ChannelsProgram> m_manager;
    QProcess m_socat;
    std::unique_ptr<ChannelsProgram> m_app;
    unsigned short m_port = 0;
    std::unique_ptr<ChannelsPeer> m_tcp;
    std::unique_ptr<ChannelsPeer> m_usb;
    std::string m_idn;
};

// A person types a query on the serial line, one character at a time, while a script polls the
// identity over TCP between every two characters: the poll is answered each time, and the
// typed query once it is whole, each on its own channel.
TEST_F(NxAppRemoteChannelsTest, AQueryTypedOnTheSerialLineBesideATcpPollIsAnsweredOnEach)
{
    const std::string typed = "SYST:ERR?\n";
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (const char c : typed) {
            ASSERT_TRUE(m_usb->send(std::string(1, c)));
            ASSERT_TRUE(m_tcp->send("*IDN?\n"));
            ASSERT_TRUE(until(1, 0, 5000)) << "the poll beside \"" << c << "\" went unanswered";
            EXPECT_EQ(m_tcp->takeAnswers(), std::vector<std::string>{m_idn});
        }
        ASSERT_TRUE(until(0, 1, 5000));
        EXPECT_EQ(m_usb->takeAnswers(), std::vector<std::string>{c_channelsNoError});
    }
    expectNothingMore(300);
}

// Whole lines as fast as both peers send them, the TCP client a few lines ahead of its answers
// and its stream cut inside lines, as a stream is: every answer arrives, right, on the channel
// that asked, and nothing else.
TEST_F(NxAppRemoteChannelsTest, WholeLinesSentFastOnBothChannelsAreEachAnsweredOnTheirOwn)
{
    // Each USB answer leaves with a pause of its own: fewer lines there.
    constexpr size_t TCP_LINES = 2000;
    constexpr size_t USB_LINES = 40;
    constexpr size_t AHEAD = 8;
    const std::string line = "*IDN?\n";
    std::string tcpLines;
    for (size_t i = 0; i < TCP_LINES; ++i)
        tcpLines += line;
    const int on = 1;
    ::setsockopt(m_tcp->fd(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    m_tcp->acknowledgeAtOnce();
    constexpr size_t PIECE = 64;
    const size_t pieces = (tcpLines.size() + PIECE - 1) / PIECE;
    size_t usbSent = 0;
    std::vector<std::string> tcp;
    std::vector<std::string> usb;
    for (size_t i = 0; i < pieces; ++i) {
        ASSERT_TRUE(m_tcp->send(tcpLines.substr(i * PIECE, PIECE)));
        if (i % (pieces / USB_LINES) == 0 && usbSent < USB_LINES) {
            ASSERT_TRUE(m_usb->send("SYST:ERR?\n"));
            ++usbSent;
        }
        const size_t whole = std::min(tcpLines.size(), (i + 1) * PIECE) / line.size();
        ASSERT_TRUE(until(whole > tcp.size() + AHEAD ? whole - tcp.size() - AHEAD : 0, 0, 5000))
            << tcp.size() << " TCP answers after " << whole << " lines";
        for (std::string& answer : m_tcp->takeAnswers())
            tcp.push_back(std::move(answer));
    }
    ASSERT_EQ(usbSent, USB_LINES);
    ASSERT_TRUE(until(TCP_LINES - tcp.size(), USB_LINES, 10000))
        << tcp.size() + m_tcp->answers() << " TCP and " << m_usb->answers() << " USB answers";
    for (std::string& answer : m_tcp->takeAnswers())
        tcp.push_back(std::move(answer));
    usb = m_usb->takeAnswers();
    EXPECT_EQ(tcp, std::vector<std::string>(TCP_LINES, m_idn));
    EXPECT_EQ(usb, std::vector<std::string>(USB_LINES, c_channelsNoError));
    expectNothingMore(300);
}

// A TCP client with the smallest receive window queues a thousand queries and reads nothing.
// While its window still takes answers, and once it is shut, the USB host is answered within
// about the stall bound each time it asks; the client is dropped at the first answer it takes
// nothing of within the bound, and the next TCP client is served at once.
TEST_F(NxAppRemoteChannelsTest, AStalledTcpClientIsDroppedAtTheFirstAnswerItTakesNothingOf)
{
    const int STALL_BOUND_MS = int(NxControlPanel::NxTcpSendMessage::STALL_BOUND.count());
    const QString stallText = QString(NxControlPanel::NxTcpSendMessage::STALL_TEXT);
    // The previous client's session has ended before the stalled one is served.
    leaveTcp();
    ASSERT_TRUE(servedWithin(5000, 1)) << m_app->report();
    std::unique_ptr<ChannelsPeer> stalled = std::move(m_tcp);
    std::string queries;
    for (int i = 0; i < 1000; ++i)
        queries += "*IDN?\n";
    ASSERT_TRUE(stalled->send(queries));

    const auto dropped = [&] { return m_app->output().contains(stallText); };
    QElapsedTimer stall;
    stall.start();
    int asked = 0;
    while (!dropped() && stall.elapsed() < 20000) {
        QElapsedTimer waited;
        waited.start();
        ASSERT_TRUE(m_usb->send("SYST:ERR?\n"));
        ASSERT_TRUE(until(0, 1, 4 * STALL_BOUND_MS)) << m_app->report();
        EXPECT_LT(waited.elapsed(), STALL_BOUND_MS + 1500) << "asked " << asked << " times";
        EXPECT_EQ(m_usb->takeAnswers(), std::vector<std::string>{c_channelsNoError});
        ++asked;
    }
    ASSERT_TRUE(dropped()) << m_app->report();
    EXPECT_GT(asked, 1);

    // The next client is served at once.
    QElapsedTimer served;
    served.start();
    ASSERT_TRUE(NxTest::waitFor([&] { return m_app->output().count("remote client disconnected") >= 2; }, 3000));
    ASSERT_TRUE(servedWithin(3000)) << m_app->report();
    EXPECT_LT(served.elapsed(), 2000);
}

// Uploads whose block ends the message, no line end after it, of a few bytes, a thousand and
// nearly a ring: each is written whole while its client stays connected and sends nothing more,
// after a TCP client has closed its sending side, and on the serial line; the queue is clear.
TEST_F(NxAppRemoteChannelsTest, AnUploadCompleteByItsBlockIsKeptWithNoLineEndAfterIt)
{
    enum class Way { TcpOpen, TcpHalfClosed, Usb };
    const struct {
        const char* name;
        Way way;
    } ways[] = {{"tcp-open", Way::TcpOpen}, {"tcp-half-closed", Way::TcpHalfClosed}, {"usb", Way::Usb}};
    for (const size_t size : {size_t(5), size_t(1000), size_t(16000)}) {
        // Every byte value but CR and LF.
        std::string data(size, '\0');
        for (size_t i = 0; i < size; ++i) {
            const char c = char((i * 131 + 7) & 0xff);
            data[i] = c == '\n' || c == '\r' ? 'x' : c;
        }
        const std::string digits = std::to_string(size);
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.name) + " " + digits);
            const QString name = QStringLiteral("up-%1-%2.bin").arg(way.name).arg(size);
            const std::string upload =
                "MMEM:DATA \"" + name.toStdString() + "\",#" + std::to_string(digits.size()) + digits + data;
            ChannelsPeer* peer = way.way == Way::Usb ? m_usb.get() : m_tcp.get();
            if (way.way == Way::TcpHalfClosed) {
                leaveTcp();
                ASSERT_TRUE(servedWithin(5000)) << m_app->report();
                peer = m_tcp.get();
            }
            ASSERT_TRUE(peer->send(upload));
            if (way.way == Way::TcpHalfClosed) {
                peer->shutdownWrite();
                EXPECT_TRUE(peer->closedWithin(5000)) << m_app->report();
                EXPECT_EQ(peer->pending(), "");
            }
            const std::string kept = cardFileWithin(name, data, 5000);
            EXPECT_TRUE(kept == data) << kept.size() << " bytes kept of " << data.size() << "\n" << m_app->report();
            if (way.way == Way::TcpHalfClosed) {
                m_tcp.reset();
                ASSERT_TRUE(servedWithin(5000)) << m_app->report();
            }
            ASSERT_TRUE(peer == m_usb.get() ? m_usb->send("SYST:ERR?\n") : m_tcp->send("SYST:ERR?\n"));
            ASSERT_TRUE(peer == m_usb.get() ? until(0, 1, 5000) : until(1, 0, 5000));
            EXPECT_EQ(peer == m_usb.get() ? m_usb->takeAnswers() : m_tcp->takeAnswers(),
                      std::vector<std::string>{c_channelsNoError});
        }
    }
    expectNothingMore(300);
}

// A megabyte of bytes that make no command, NULs or lone CRs, is taken as fast as the ring
// goes: a TCP client that sends one and leaves holds the channel no longer than a few seconds,
// and the USB host that sends one is answered as soon after it.
TEST_F(NxAppRemoteChannelsTest, AFloodOfBytesThatMakeNoCommandIsTakenAtOnce)
{
    constexpr int FEW_SECONDS_MS = 5000;
    for (const char flood : {'\0', '\r'}) {
        SCOPED_TRACE(int(flood));
        const std::string bytes(1024 * 1024, flood);
        leaveTcp();
        ASSERT_TRUE(servedWithin(FEW_SECONDS_MS)) << m_app->report();
        std::unique_ptr<ChannelsPeer> flooding = std::move(m_tcp);
        EXPECT_TRUE(flooding->sendWithin(bytes + "*IDN?\n", FEW_SECONDS_MS)) << m_app->report();
        flooding.reset();
        QElapsedTimer left;
        left.start();
        EXPECT_TRUE(servedWithin(FEW_SECONDS_MS)) << m_app->report();
        EXPECT_LT(left.elapsed(), FEW_SECONDS_MS);

        QElapsedTimer asked;
        asked.start();
        EXPECT_TRUE(m_usb->sendWithin(bytes + "SYST:ERR?\n", FEW_SECONDS_MS)) << m_app->report();
        ASSERT_TRUE(until(0, 1, FEW_SECONDS_MS)) << m_app->report();
        EXPECT_LT(asked.elapsed(), FEW_SECONDS_MS);
        EXPECT_EQ(m_usb->takeAnswers(), std::vector<std::string>{c_channelsNoError});
    }
    expectNothingMore(300);
}

// Lines left unfinished on one channel, each ended for the parser only by a later line end: a
// NUL after a refused header, a NUL in a text, a number in the "#" form of a block header with
// the next line begun, and an upload whose file name is refused. The other channel is answered meanwhile each time; the
// held line, once ended, is run as it was sent, its answer on its own channel.
TEST_F(NxAppRemoteChannelsTest, ALineLeftUnfinishedOnOneChannelHoldsNotTheOther)
{
    const std::string nul(1, '\0');
    const struct {
        const char* name;
        std::string left;
        std::string rest;
        std::vector<std::string> errors;
        bool answered; // the held line is a query
    } cases[] = {
        {"refused header, NUL", "FOO" + nul, "\n", {"-113,Undefined header\n\r"}, false},
        {"text cut by a NUL", "\"abc" + nul, "\n", {"-101,Invalid character\n\r"}, false},
        // The number its length makes; its bytes are no query, and what follows is no parameter.
        {"a block where a number goes, a line end in it", "*ESE #15\n*IDN", "?\n", {"-101,Invalid character\n\r"}, false},
        // A file name takes no '#': refused, its line read to its end, its block with it.
        {"a name with #, then a block",
         "MMEM:DATA \"a#2999.txt\",#15hello",
         "\n",
         {"-151,Invalid string data\n\r"},
         false},
    };
    for (const auto& c : cases) {
        for (const bool onTcp : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (onTcp ? " on TCP" : " on USB"));
            ChannelsPeer& held = onTcp ? *m_tcp : *m_usb;
            ChannelsPeer& other = onTcp ? *m_usb : *m_tcp;
            ASSERT_TRUE(held.send(c.left));
            for (int round = 0; round < 3; ++round) {
                QElapsedTimer asked;
                asked.start();
                ASSERT_TRUE(other.send("*IDN?\n"));
                ASSERT_TRUE(onTcp ? until(0, 1, 5000) : until(1, 0, 5000)) << m_app->report();
                EXPECT_LT(asked.elapsed(), 3000);
                EXPECT_EQ(other.takeAnswers(), std::vector<std::string>{m_idn});
            }
            // Its end, and a query after it: once that is answered, the line has run.
            ASSERT_TRUE(held.send(c.rest + "*IDN?\n"));
            const size_t answers = c.answered ? 2 : 1;
            ASSERT_TRUE(onTcp ? until(answers, 0, 5000) : until(0, answers, 5000)) << m_app->report();
            EXPECT_EQ(held.takeAnswers(), std::vector<std::string>(answers, m_idn));
            std::vector<std::string> errors;
            for (int i = 0; i < 4; ++i) {
                ASSERT_TRUE(m_tcp->send("SYST:ERR?\n"));
                ASSERT_TRUE(until(1, 0, 5000)) << m_app->report();
                const std::vector<std::string> answer = m_tcp->takeAnswers();
                ASSERT_EQ(answer.size(), 1u);
                if (answer.front() == c_channelsNoError)
                    break;
                errors.push_back(answer.front());
            }
            EXPECT_EQ(errors, c.errors);
            EXPECT_EQ(m_usb->pending(), "");
        }
    }
    ASSERT_TRUE(m_tcp->send("*ESE 0\n"));
    expectNothingMore(300);
}

// Errors before a block, the block holding lines that would run as commands: an unknown header,
// a file name refused, a suffix, a parameter refused, a text where none goes. None of its lines runs, on either channel:
// the event status enable stays, the other file stays, and the queue holds the error of the
// command alone. A block where a number goes is that number, its length, and its lines are
// not run either.
TEST_F(NxAppRemoteChannelsTest, NoLineOfABlockRunsAfterAnErrorBeforeIt)
{
    const std::string lines = "\n*ESE 60\nMMEM:DEL \"keep.txt\"\n*ESE 60;MMEM:DEL \"keep.txt\"\n";
    const std::string digits = std::to_string(lines.size());
    const std::string block = "#" + std::to_string(digits.size()) + digits + lines;
    const std::string stored = std::to_string(lines.size()) + "\n\r";
    const struct {
        const char* name;
        std::string before;
        std::string error;
        std::string enable = "4\n\r";
    } cases[] = {
        {"unknown header", "FOO ", "-113,Undefined header\n\r"},
        {"unknown header, no blank", "FOO", "-113,Undefined header\n\r"},
        {"name with a blank", "MMEM:DATA \"my notes.txt\",", "-151,Invalid string data\n\r"},
        {"name with # ( and ,", "MMEM:DATA \"a#1(2,3.txt\",", "-151,Invalid string data\n\r"},
        {"name beyond ASCII", "MMEM:DATA \"caf\xc3\xa9.txt\",", "-151,Invalid string data\n\r"},
        {"name over 128 characters", "MMEM:DATA \"" + std::string(130, 'a') + "\",", "-154,String data too long\n\r"},
        {"header suffix", "MMEM:DATA2 \"a.txt\",", "-114,Header suffix out of range\n\r"},
        {"unit suffix", "SYST:DATE 2026 s,1,1,", "-138,Suffix not allowed\n\r"},
        {"a parameter too many", "SYST:DATE 2026,13,1,", "-108,Parameter not allowed\n\r"},
        {"a block where a number goes", "*ESE ", c_channelsNoError, stored},
        // Refused on a text's opening quote: the text is passed over whole, its closing quote
        // opening nothing.
        {"a text where a command begins", "\"a\",", "-101,Invalid character\n\r"},
        {"a text after ':'", ":\"a\",", "-101,Invalid character\n\r"},
        {"a text where a number goes", "*ESE \"x\",", "-104,Data type error\n\r"},
        {"a text where the block goes", "MMEM:DATA \"a.txt\",\"b.txt\",", "-104,Data type error\n\r"},
        {"a text among numbers", "SYST:DATE \"2026\",1,", "-104,Data type error\n\r"},
    };
    const QString keep = QStringLiteral("keep.txt");
    m_root.writeFile(QStringLiteral("/tmp/SD/keep.txt"), "kept");
    for (const bool onTcp : {true, false}) {
        ChannelsPeer& peer = onTcp ? *m_tcp : *m_usb;
        const auto ask = [&](std::string const& text) {
            EXPECT_TRUE(peer.send(text));
            EXPECT_TRUE(onTcp ? until(1, 0, 5000) : until(0, 1, 5000)) << m_app->report();
            const std::vector<std::string> answers = peer.takeAnswers();
            return answers.size() == 1 ? answers.front() : "<" + std::to_string(answers.size()) + " answers>";
        };
        ASSERT_EQ(ask("*ESE 4;*ESE?\n"), "4\n\r");
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (onTcp ? " on TCP" : " on USB"));
            EXPECT_EQ(ask("*ESE 4;" + c.before + block + "\n*ESE?\n"), c.enable);
            EXPECT_EQ(cardFileWithin(keep, "kept", 0), "kept");
            EXPECT_EQ(ask("SYST:ERR?\n"), c.error);
            EXPECT_EQ(ask("SYST:ERR?\n"), c_channelsNoError);
        }
    }
    // The lines themselves run, outside a block.
    ASSERT_TRUE(m_tcp->send(lines));
    EXPECT_EQ(cardFileWithin(keep, "<none>", 5000), "<none>");
    ASSERT_TRUE(m_tcp->send("*ESE?\n"));
    ASSERT_TRUE(until(1, 0, 5000));
    EXPECT_EQ(m_tcp->takeAnswers(), std::vector<std::string>{"60\n\r"});
    ASSERT_TRUE(m_tcp->send("*ESE 0\n"));
    expectNothingMore(300);
}

// Uploads sent whole by a client that then resets its connection, by closing with an answer
// unread or with a zero linger: each is written whole, an older file of the name replaced,
// and the queue is clear.
TEST_F(NxAppRemoteChannelsTest, AnUploadSentWholeIsKeptWhenItsClientResetsTheConnection)
{
    enum class Reset { UnreadAnswer, ZeroLinger };
    for (const size_t size : {size_t(1000), size_t(30000), size_t(100000)}) {
        for (const Reset reset : {Reset::UnreadAnswer, Reset::ZeroLinger}) {
            const bool unread = reset == Reset::UnreadAnswer;
            SCOPED_TRACE(std::to_string(size) + (unread ? " unread answer" : " zero linger"));
            std::string data(size, '\0');
            for (size_t i = 0; i < size; ++i)
                data[i] = char((i * 131 + size) & 0xff);
            const QString name = QStringLiteral("reset-%1-%2.bin").arg(size).arg(unread ? "unread" : "linger");
            m_root.writeFile(QStringLiteral("/tmp/SD/") + name, "older");
            leaveTcp();
            ASSERT_TRUE(servedWithin(5000)) << m_app->report();
            std::unique_ptr<ChannelsPeer> client = std::move(m_tcp);
            const std::string digits = std::to_string(size);
            ASSERT_TRUE(client->send("*IDN?\n"));
            ASSERT_TRUE(client->sendWithin(
                "MMEM:DATA \"" + name.toStdString() + "\",#" + std::to_string(digits.size()) + digits + data, 5000));
            // Every byte has left the client and been acknowledged: an abortive close drops
            // only what is still queued on the client's side.
            ASSERT_TRUE(NxTest::waitFor(
                [&] {
                    int queued = -1;
                    return ::ioctl(client->fd(), SIOCOUTQ, &queued) == 0 && queued == 0;
                },
                5000));
            if (unread) {
                // The answer waits unread in the client's queue: its close is a reset.
                pollfd p{client->fd(), POLLIN, 0};
                ASSERT_EQ(::poll(&p, 1, 5000), 1);
            } else {
                const linger zero{1, 0};
                ::setsockopt(client->fd(), SOL_SOCKET, SO_LINGER, &zero, sizeof zero);
            }
            client.reset();
            const std::string kept = cardFileWithin(name, data, 5000);
            EXPECT_TRUE(kept == data) << kept.size() << " bytes kept of " << data.size() << "\n" << m_app->report();
            ASSERT_TRUE(servedWithin(5000)) << m_app->report();
            ASSERT_TRUE(m_tcp->send("SYST:ERR?\n"));
            ASSERT_TRUE(until(1, 0, 5000));
            EXPECT_EQ(m_tcp->takeAnswers(), std::vector<std::string>{c_channelsNoError});
        }
    }
    expectNothingMore(300);
}

// A TCP client of a small receive buffer asks the identity again and again and reads nothing:
// its buffer fills with small answers and takes a few more bytes now and then. It is dropped
// within about the stall bound of its buffer's filling, and the next client is served then.
TEST_F(NxAppRemoteChannelsTest, AClientStalledOnSmallAnswersIsDroppedWithinTheBound)
{
    const int STALL_BOUND_MS = int(NxControlPanel::NxTcpSendMessage::STALL_BOUND.count());
    const QString stallText = QString(NxControlPanel::NxTcpSendMessage::STALL_TEXT);
    leaveTcp();
    ASSERT_TRUE(servedWithin(5000, 4096)) << m_app->report();
    std::unique_ptr<ChannelsPeer> stalled = std::move(m_tcp);
    std::string queries;
    for (int i = 0; i < 200000; ++i)
        queries += "*IDN?\n";
    const auto dropped = [&] { return m_app->output().contains(stallText); };
    ::fcntl(stalled->fd(), F_SETFL, ::fcntl(stalled->fd(), F_GETFL) | O_NONBLOCK);
    QElapsedTimer timer;
    timer.start();
    size_t sent = 0;
    while (!dropped() && timer.elapsed() < 20000) {
        const ssize_t n = ::send(stalled->fd(), queries.data() + sent, queries.size() - sent, MSG_NOSIGNAL);
        if (n > 0)
            sent += size_t(n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
        pollfd p{stalled->fd(), POLLOUT, 0};
        ::poll(&p, 1, 10);
    }
    ASSERT_TRUE(NxTest::waitFor(dropped, 20000)) << m_app->report();
    EXPECT_LT(timer.elapsed(), 2 * STALL_BOUND_MS + 1000) << sent << " bytes of queries sent";
    stalled.reset();
    QElapsedTimer served;
    served.start();
    ASSERT_TRUE(servedWithin(5000)) << m_app->report();
    EXPECT_LT(served.elapsed(), 2000);
}

// Queries sent two or sixteen at a time, the client reading as it likes (its acknowledgements
// delayed): they are answered at about the rate of queries sent one at a time, every answer
// right.
TEST_F(NxAppRemoteChannelsTest, QueriesSentSeveralAtATimeAreAnsweredAtTheLockStepRate)
{
    constexpr int ANSWERS = 320;
    const auto run = [&](int perSend) {
        std::string queries;
        for (int i = 0; i < perSend; ++i)
            queries += "*IDN?\n";
        QElapsedTimer timer;
        timer.start();
        for (int done = 0; done < ANSWERS; done += perSend) {
            EXPECT_TRUE(m_tcp->send(queries));
            EXPECT_TRUE(until(size_t(perSend), 0, 5000)) << m_app->report();
            EXPECT_EQ(m_tcp->takeAnswers(), std::vector<std::string>(size_t(perSend), m_idn));
        }
        return timer.elapsed();
    };
    const qint64 lockStep = run(1);
    for (const int perSend : {2, 16}) {
        SCOPED_TRACE(perSend);
        const qint64 pipelined = run(perSend);
        // Each answer but the last of a send no longer waits out a delayed acknowledgement
        // (some 40 ms): 320 of them would take seconds.
        EXPECT_LT(pipelined, 3 * lockStep + 1000) << "lock step " << lockStep << " ms";
    }
    expectNothingMore(300);
}

// An upload under way when the instrument is switched off (the power key: its ordered stop),
// its client still connected, on TCP and on the serial line: the file stays as it was, byte for
// byte, nothing is left beside it, and the log says why.
TEST_F(NxAppRemoteChannelsTest, AnUploadCutByThePowerKeyLeavesItsFileAsItWas)
{
    std::string old(5000, '\0');
    for (size_t i = 0; i < old.size(); ++i)
        old[i] = char((i * 7 + 3) & 0xff);
    const struct {
        const char* name;
        bool usb;
        size_t size;
        size_t sent;
    } cuts[] = {{"tcp", false, 100000, 20000}, {"usb", true, 100000, 20000}, {"tcp, a megabyte", false, 1 << 20, 600000}};
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.name);
        if (!m_app)
            startApp();
        if (HasFatalFailure())
            return;
        m_root.writeFile(QStringLiteral("/tmp/SD/victim.bin"), QByteArray::fromStdString(old));
        std::string data(cut.sent, '\0');
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = char((i * 131 + 11) & 0xff);
        const std::string digits = std::to_string(cut.size);
        ChannelsPeer& peer = cut.usb ? *m_usb : *m_tcp;
        ASSERT_TRUE(peer.sendWithin(
            "MMEM:DATA \"victim.bin\",#" + std::to_string(digits.size()) + digits + data, 20000));
        // The upload is under way: its pieces go beside the file.
        const QDir card(m_root.host(QStringLiteral("/tmp/SD")));
        const auto entries = [&] { return card.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name); };
        ASSERT_TRUE(NxTest::waitFor([&] { return entries().size() == 2; }, 10000)) << m_app->report();
        // The bytes sent have all been taken.
        ASSERT_TRUE(NxTest::waitFor(
            [&] {
                int queued = -1;
                return cut.usb || (::ioctl(peer.fd(), SIOCOUTQ, &queued) == 0 && queued == 0);
            },
            10000));
        const QString errors = m_app->stop();
        EXPECT_FALSE(errors.contains("ERROR: AddressSanitizer") || errors.contains("runtime error:"))
            << errors.right(4000).toStdString();
        const std::string kept = cardFileWithin(QStringLiteral("victim.bin"), old, 0);
        EXPECT_TRUE(kept == old) << kept.size() << " bytes, not the old file's " << old.size();
        EXPECT_EQ(entries(), QStringList{"victim.bin"});
        EXPECT_TRUE(m_app->output().contains("victim.bin left as it was: its upload was cut")) << m_app->report();
        m_tcp.reset();
        m_app.reset();
    }
    startApp();
}

// The power-off while a trend and a transient record and the USB host reads a large file
// answer: by a stop signal while it reads as fast as it can, by the power key (its question
// answered yes) while it reads slowly. The instrument ends within seconds, each recording with
// its stop document and its data files closed, and the board counts the power-off.
TEST_F(NxAppRemoteChannelsTest, ThePowerOffDuringAUsbFileAnswerClosesEveryRecordingInSeconds)
{
    const auto nxsim = [](QStringList const& arguments) {
        return NxTest::runTool(QStringLiteral(NX_SIM_TOOL), arguments);
    };
    {
        QFile big(m_root.host("/tmp/SD/big.bin"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        const QByteArray piece(1 << 20, 'b');
        for (int i = 0; i < 8; ++i)
            big.write(piece);
    }
    const std::string ask = "MMEM:DATA? \"big.bin\"\n";
    struct Row {
        const char* name;
        bool powerKey;
        int bytesPerRead; // each read waits 20 ms for the next: a slow host takes a few kB a second
    } const rows[] = {{"stop signal, USB host reading fast", false, 65536}, {"power key, USB host reading slowly", true, 64}};
    constexpr int ENDS_WITHIN_MS = 5000;
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        if (!m_app)
            startApp();
        if (HasFatalFailure())
            return;
        const int shutdowns = nxsim({"get", "power", "shutdowns"}).toInt();
        // The first start-up's message of a sudden power loss holds the keys: Enter answers it.
        ASSERT_TRUE(m_tcp->send("TEST:KEY:PRESSED ENTER\nTEST:KEY:RELEASED ENTER\n"
                                "CONT:TREND:STATE QUICK\nCONT:TRANS:STATE QUICK\nSYST:ERR?\n"));
        ASSERT_TRUE(until(1, 0, 10000)) << m_app->report();
        ASSERT_EQ(m_tcp->takeAnswers(), std::vector<std::string>{c_channelsNoError});
        for (const char* kind : {"TREND", "TRANS"}) {
            const std::string query = std::string("CONT:") + kind + ":STATE?\n";
            ASSERT_TRUE(NxTest::waitFor(
                [&] {
                    m_tcp->send(query);
                    until(1, 0, 2000);
                    const std::vector<std::string> answers = m_tcp->takeAnswers();
                    return !answers.empty() && answers.back() == "RECORDING\n\r";
                },
                30000))
                << kind << m_app->report();
        }
        // Each campaign is on the card, its first data file open.
        const auto cardHolds = [this](QString const& suffix) {
            QDirIterator it(m_root.host("/tmp/SD/6103"), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                if (it.next().endsWith(suffix))
                    return true;
            return false;
        };
        for (const char* suffix : {"_start.trs", "_start.tss", ".trd~"})
            ASSERT_TRUE(NxTest::waitFor([&] { return cardHolds(QString::fromLatin1(suffix)); }, 30000))
                << suffix << m_app->report();
        ASSERT_TRUE(m_usb->send(ask));
        std::atomic<bool> reading{true};
        std::atomic<long long> received{0};
        std::thread host([&] {
            std::vector<char> buffer(size_t(row.bytesPerRead));
            while (reading) {
                pollfd p{m_usb->fd(), POLLIN, 0};
                ::poll(&p, 1, 20);
                const ssize_t n = (p.revents & POLLIN) ? ::read(m_usb->fd(), buffer.data(), buffer.size()) : 0;
                if (n < 0)
                    break;
                received += n;
            }
        });
        // The answer is under way.
        EXPECT_TRUE(NxTest::waitFor([&] { return received > 4096; }, 10000)) << m_app->report();
        QElapsedTimer timer;
        timer.start();
        if (!row.powerKey) {
            m_app->process().terminate();
        } else {
            nxsim({"key", "tap", "26"});
            // The question about the running recordings: yes (soft key 8) until the power-off.
            for (int i = 0; i < 10 && !m_app->output().contains("profile 0 saved"); ++i) {
                nxsim({"key", "tap", "9"});
                NxTest::waitFor([&] { return m_app->output().contains("profile 0 saved"); }, 1000);
            }
        }
        const bool ended = m_app->process().waitForFinished(ENDS_WITHIN_MS + 30000);
        const qint64 took = timer.elapsed();
        reading = false;
        host.join();
        ASSERT_TRUE(ended) << m_app->report();
        EXPECT_LT(took, ENDS_WITHIN_MS) << m_app->report();
        EXPECT_EQ(m_app->process().exitCode(), 0);
        EXPECT_LT(received.load(), 8LL << 20) << "the whole file went before the power-off";
        EXPECT_FALSE(m_app->errors().contains("did not end")) << m_app->report();
        QStringList stops;
        QStringList open;
        QStringList files;
        QDirIterator it(m_root.host("/tmp/SD/6103"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files << path.mid(m_root.host("/tmp/SD/6103").size());
            if (path.endsWith("_stop.trs") || path.endsWith("_stop.tss"))
                stops << QFileInfo(path).suffix();
            if (path.endsWith("~") || path.endsWith(".tmp"))
                open << path;
        }
        stops.sort();
        EXPECT_EQ(stops, (QStringList{"trs", "tss"})) << files.join(' ').toStdString() << m_app->report();
        EXPECT_TRUE(open.isEmpty()) << open.join(' ').toStdString();
        EXPECT_EQ(nxsim({"get", "power", "shutdowns"}).toInt(), shutdowns + 1);
        QDir(m_root.host("/tmp/SD/6103")).removeRecursively();
        m_tcp.reset();
        m_app.reset();
    }
}

} // namespace

// A client of a small receive window reading a large answer slowly, its window opening only
// now and then, takes it whole and is answered again; the same client once it stops reading is
// dropped within the stall bound, and the log says it was given up for taking nothing.
TEST_F(NxAppRemoteChannelsTest, ASlowReaderTakesALargeAnswerWholeAndOneThatStopsIsDropped)
{
    using NxControlPanel::NxTcpSendMessage;
    constexpr int RATE = 1500; // bytes a second
    std::string content;
    for (int i = 0; content.size() < 24000; ++i)
        content += "line " + std::to_string(i) + " of a file read slowly\n";
    {
        QFile file(m_root.host("/tmp/SD/slow.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), qint64(content.size()));
    }
    const std::string block =
        "#" + std::to_string(std::to_string(content.size()).size()) + std::to_string(content.size()) + content;
    leaveTcp();
    ASSERT_TRUE(servedWithin(5000, 4096)) << m_app->report();
    const int dropsBefore = m_app->output().count(QString(NxTcpSendMessage::STALL_TEXT));

    // Halfway through it asks again: that answer waits behind the rest of the file, which the
    // client takes a window at a time, seconds apart.
    ASSERT_TRUE(m_tcp->send("MMEM:DATA? \"slow.txt\"\n"));
    QElapsedTimer timer;
    timer.start();
    std::string got;
    const size_t whole = block.size() + 2 + m_idn.size();
    bool asked = false;
    while (got.size() < whole && timer.elapsed() < 60000) {
        if (!asked && got.size() > block.size() / 2) {
            ASSERT_TRUE(m_tcp->send("*IDN?\n"));
            asked = true;
        }
        const size_t allowed = size_t(timer.elapsed() * RATE / 1000);
        if (allowed > got.size()) {
            char buffer[512];
            const ssize_t n =
                ::recv(m_tcp->fd(), buffer, std::min(sizeof buffer, allowed - got.size()), MSG_DONTWAIT);
            if (n == 0)
                break;
            if (n > 0)
                got.append(buffer, size_t(n));
        }
        ::poll(nullptr, 0, 20);
        m_app->output();
    }
    ASSERT_EQ(got.size(), whole) << m_app->report();
    EXPECT_TRUE(got == block + "\n\r" + m_idn) << "the answers arrived changed";
    EXPECT_EQ(m_app->output().count(QString(NxTcpSendMessage::STALL_TEXT)), dropsBefore);

    // Now it reads nothing of the same answer and asks on: its window stays shut, and it is
    // given up at the first answer that finds it has taken nothing for the bound.
    ASSERT_TRUE(m_tcp->send("MMEM:DATA? \"slow.txt\"\n*IDN?\n*IDN?\n*IDN?\n*IDN?\n"));
    QElapsedTimer stall;
    stall.start();
    ASSERT_TRUE(NxTest::waitFor(
        [&] { return m_app->output().count(QString(NxTcpSendMessage::STALL_TEXT)) > dropsBefore; },
        int(4 * NxTcpSendMessage::STALL_BOUND.count())))
        << m_app->report();
    EXPECT_LT(stall.elapsed(), (NxTcpSendMessage::STALL_BOUND + NxTcpSendMessage::DRAIN_TIME).count() + 1500);
    m_tcp.reset();
    ASSERT_TRUE(servedWithin(5000)) << m_app->report();
}
