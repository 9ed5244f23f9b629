/*
 * Sends command text to a control panel interpreter over a real loopback connection and compares
 * the answers byte for byte. One fixture runs the instrument's own command tree; the other runs a
 * six-entry tree whose handlers refuse, read part of a block, count their runs or queue requests
 * for the GUI side. A receiver on the test's side logs those requests and hands each a result. It
 * finds its log through a global, which must be set before a session starts and stay valid until
 * that session is gone.
 */
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "controlpanel/fctobl.h"
#include "controlpanel/header.h"
#include "controlpanel/io.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "controlpanel/paramg.h"
#include "controlpanel/params.h"
#include "controlpanel/tringbuffer.h"
#include "nxcpsession.h"
#include "nxtestbus.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QFile>
#include <QProcess>

#include <cstring>

#include <vector>

namespace {

using NxCpTest::Session;
using NxControlPanel::NxControlPanelOptions;

const std::string c_noError = "0,No error \n\r";
// *IDN? where no board manager answers and no version list is known.
const std::string c_anonymousIdn = ",unknowned,unknowned\n\r";

// Uses the host's local zone, so the expected text follows whatever zone the test runs in.
// "%H,%M,%S\n\r" fills 10 of the 32 characters.
std::string localParts(std::time_t t, const char* format)
{
    std::tm parts{};
    localtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof(text), format, &parts);
    return text;
}

// The instrument's command tree over loopback, with a private bus where no board manager runs.
class InterpreterOnLoopback : public ::testing::Test {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    void TearDown() override { Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr); }

    std::unique_ptr<Session> start()
    {
        NxControlPanelOptions options;
        options.clock = m_clock;
        auto session = std::make_unique<Session>(options);
        EXPECT_TRUE(session->connected());
        return session;
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::shared_ptr<NxCpTest::CommandsClock> m_clock = std::make_shared<NxCpTest::CommandsClock>(1709814896);
};

struct ByteCase {
    const char* name;
    std::string sent;
    std::string answered;
};

TEST_F(InterpreterOnLoopback, MessagesAnswerByteForByte)
{
    const std::string time = localParts(1709814896, "%H,%M,%S\n\r");
    // A trailing SYST:ERR? shows which error the row queued. A header after ; is looked up at the
    // level of the command before it, so *IDN? after SYST:ERR? is undefined until a leading :
    // returns to the root. Reading *ESR? empties it: 128 at the start, then 0, and *STB? falls
    // from 96 to 0. After *OPC it reads 129, that 128 plus 1. In the *ESE2 row the 0 shows that
    // the refused 8 left the mask alone.
    const std::vector<ByteCase> cases = {
        {"answered once, the LF after CR an empty message", "*IDN?\r\nSYST:ERR?\n", c_anonymousIdn + c_noError},
        {"reset then identity", "*RST;*IDN?\nSYST:ERR?\n", c_anonymousIdn + c_noError},
        {"common command under SYSTem", "SYST:ERR?;*IDN?\nSYST:ERR?\n", c_noError + "-113,Undefined header\n\r"},
        {"back to the root", "SYST:ERR?;:*IDN?\n", c_noError + c_anonymousIdn},
        {"message ending with ;", "SYST:TIME?;\nSYST:ERR?\n", time + "-101,Invalid character\n\r"},
        {"pure header level", "CONTrol\nSYST:ERR?\n", "-113,Undefined header\n\r"},
        {"leaf followed by :", "CONT:ICP:XX\nSYST:ERR?\n", "-103,Invalid separator\n\r"},
        {"missing parameter", "*ESE\nSYST:ERR?\n", "-109,Missing parameter\n\r"},
        {"parameter not allowed", "*CLS 1\nSYST:ERR?\n", "-108,Parameter not allowed\n\r"},
        {"blank then LF", "*IDN? \nSYST:ERR?\n", c_anonymousIdn + c_noError},
        {"blank then CR", "*IDN? \r\nSYST:ERR?\n", "-108,Parameter not allowed\n\r"},
        {"undefined header, rest of line dropped", "FOO;*IDN?\nSYST:ERR?\nSYST:ERR?\n",
         "-113,Undefined header\n\r" + c_noError},
        {"status at start", "*STB?\n*ESR?\n*ESR?\n*STB?\n", "96\n\r128\n\r0\n\r0\n\r"},
        {"HELP of an unknown directory", "HELP FOO\nSYST:ERR?\n", "-141,Invalid character data\n\r"},
        {"no 30 February", "SYST:DATE 2024,2,30\nSYST:ERR?\n", "-224,Illegal parameter value\n\r"},
        {"no hour 24", "SYST:TIME 24,0,0\nSYST:ERR?\n", "-224,Illegal parameter value\n\r"},
        {"suffix on SYSTem:TIME", "SYST:TIME2 10,0,0\nSYST:ERR?\n", "-114,Header suffix out of range\n\r"},
        {"suffix on *ESE", "*ESE 0\n*ESE2 8\n*ESE?\nSYST:ERR?\n", "0\n\r-114,Header suffix out of range\n\r"},
        {"enable masks", "*ESE #H20;*ESE?\n*SRE 3;*SRE?\n", "32\n\r3\n\r"},
        {"operation complete", "*OPC\n*ESR?\n*OPC?\n", "129\n\r1\n\r"},
        {"clear", "FOO\n*CLS\nSYST:ERR?\n*STB?\n", c_noError + "0\n\r"},
        {"blanks before a command", "  *STB?\n", "96\n\r"},
        {"numbers after a keyword past the ten levels", "SYST-1-1-1-1-1-1-1-1-1-1-1:ERR?\nSYST:ERR?\n",
         "-113,Undefined header\n\r"},
        {"lower case and long forms", "system:error:next?\n", c_noError},
        {"set form of a query", "SYST:ERR\nSYST:ERR?\n", "-101,Invalid character\n\r"},
        {"a factory command outside a service session", "CAL:STEP 3\nSYST:ERR?\n", "-200,Execution error\n\r"},
    };
    for (const ByteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session per row, because queued errors, status and masks would otherwise carry
        // over; the status row needs the start value 128.
        auto session = start();
        EXPECT_EQ(session->ask(c.sent, c.answered.size()), c.answered);
        // The read above is sized by the expected text, so surplus answers would pass it unseen;
        // this catches them.
        EXPECT_EQ(session->extra(), "");
    }
}

TEST_F(InterpreterOnLoopback, OneShotClientsAreAnsweredBeforeTheSessionEnds)
{
    // A client that closes its sending side after its commands still reads: every command it
    // sent is answered, then the session ends. An unfinished last message is not run.
    struct Case {
        const char* name;
        std::string sent;
        std::string answered;
    } const cases[] = {
        {"one command", "*IDN?\n", c_anonymousIdn},
        {"several", "*ESE 4\n*ESE?\nSYST:ERR?\n*IDN?\n", "4\n\r" + c_noError + c_anonymousIdn},
        {"the last one unfinished", "*IDN?\n*ESE?", c_anonymousIdn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session(NxControlPanelOptions{}, false);
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(session.port());
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
        ASSERT_EQ(::send(fd, c.sent.data(), c.sent.size(), MSG_NOSIGNAL), ssize_t(c.sent.size()));
        // Ends the sending direction only: the server meets the end of its input while answers can
        // still come back.
        ASSERT_EQ(::shutdown(fd, SHUT_WR), 0);
        std::string received;
        char buffer[256];
        pollfd p{fd, POLLIN, 0};
        // Until the server closes: the whole answer, then the end of the stream.
        bool closed = false;
        // Each wait is limited to 5 s. A timeout leaves closed false, so a server that answers but
        // keeps the connection open fails the check below.
        while (!closed && ::poll(&p, 1, 5000) > 0) {
            const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            closed = n <= 0;
            if (n > 0)
                received.append(buffer, size_t(n));
        }
        ::close(fd);
        EXPECT_TRUE(closed);
        EXPECT_EQ(received, c.answered);
    }
}

TEST_F(InterpreterOnLoopback, NetcatWithItsInputAtItsEndGetsTheAnswer)
{
    Session session(NxControlPanelOptions{}, false);
    QProcess nc;
    // -q 2 keeps nc running for up to two seconds after its input ends, time for the answer to
    // arrive.
    nc.start(QStringLiteral("nc"), {QStringLiteral("-q"), QStringLiteral("2"), QStringLiteral("127.0.0.1"),
                                    QString::number(session.port())});
    ASSERT_TRUE(nc.waitForStarted(5000)) << "nc (netcat) is a peer of the instrument";
    nc.write("*IDN?\n");
    nc.closeWriteChannel();
    ASSERT_TRUE(nc.waitForFinished(10000));
    EXPECT_EQ(nc.readAllStandardOutput().toStdString(), c_anonymousIdn);
}

TEST_F(InterpreterOnLoopback, HelpTexts)
{
    auto session = start();
    const std::string directory = session->ask("HELP\n", 275);
    ASSERT_EQ(directory.size(), 275u);
    EXPECT_EQ(directory.rfind("Type 'HELP directory-entry'", 0), 0u);
    EXPECT_EQ(directory.substr(directory.size() - 8), "SYSTem\n\r");
    EXPECT_EQ(session->extra(), "");
    EXPECT_EQ(session->ask("HELP?\n", 275), directory);

    // The length of this listing is not known here, so an error query goes behind it: its answer
    // marks the end and shows that HELP queued nothing.
    session->send("HELP MEAS\nSYST:ERR?\n");
    std::string lines = session->receive(4096, 300);
    ASSERT_GE(lines.size(), c_noError.size());
    EXPECT_EQ(lines.substr(lines.size() - c_noError.size()), c_noError);
    // Cut off before counting, or its own "\n\r" would make seven lines of six.
    lines.erase(lines.size() - c_noError.size());
    size_t count = 0;
    for (size_t at = lines.find("\n\r"); at != std::string::npos; at = lines.find("\n\r", at + 2))
        ++count;
    EXPECT_EQ(count, 6u);
    EXPECT_EQ(lines.rfind("MEASurement:[STANDard] \"ALL|ACF|", 0), 0u);
    EXPECT_NE(lines.find("MEASurement:WAVEform \"ALL|ASAMPLES|VSAMPLES|USAMPLES\",<[0]|1>]\n\r"), std::string::npos);
    EXPECT_EQ(session->ask("HELP SYST\n", 0).size(), 0u);
    EXPECT_NE(session->receive(4096, 300).find("SYSTem:PASSword:STATe?\n\r"), std::string::npos);
}

TEST_F(InterpreterOnLoopback, SelfTestWaitsThreeSecondsOnTheCommandsClock)
{
    auto session = start();
    EXPECT_EQ(session->ask("*TST?\n", 3), "1\n\r");
    EXPECT_EQ(m_clock->slept(), std::chrono::seconds(3));
}

// ---- the state machine on a small tree ----------------------------------------------------

// What the GUI side saw of the hand-over.
struct HandOverLog {
    std::vector<std::pair<int, int>> requests;
    std::vector<int> pendingAtRequest; // bytes the client had unread then
    std::vector<int> results;          // answered per request, in order
    Session* session = nullptr;
};

// event() follows this without a null check, so it has to point at a log for as long as a session
// can post.
HandOverLog* g_handOverLog = nullptr;
int g_blockRuns = 0;

class HandOverReceiver : public QObject {
public:
    // Logs a request and answers it. Each event of the control panel type must end in one
    // semP_controlPanel() call, which carries the result back to the interpreter; other events go
    // to QObject.
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        auto* request = static_cast<Nx::NxEvent*>(e);
        HandOverLog& log = *g_handOverLog;
        EXPECT_EQ(request->name(), QStringLiteral("CONTROL_PANEL"));
        EXPECT_EQ(request->mode(), Nx::MODE_CONTROL_PANEL);
        // Taken before the append, so n is this request's index in results. With {26, 0} the first
        // gets 26, the second 0, and later ones 0 by default.
        const size_t n = log.requests.size();
        log.requests.emplace_back(request->first(), request->second());
        log.pendingAtRequest.push_back(log.session != nullptr ? log.session->pending() : -1);
        NxControlPanel::semP_controlPanel(n < log.results.size() ? log.results[n] : 0);
        return true;
    }
};

int treeTwice(NxControlPanel::indic*, char*, QVector<NxControlPanel::NxCpRequest>* requests,
              NxControlPanel::NxTcpSendMessage* sender)
{
    requests->append(NxControlPanel::NxCpRequest(7, 1, nullptr));
    requests->append(NxControlPanel::NxCpRequest(7, 2, nullptr));
    return sender->putMessage("twice\n\r", 7);
}

int treeRefuse(NxControlPanel::indic*, char*, QVector<NxControlPanel::NxCpRequest>*, NxControlPanel::NxTcpSendMessage*)
{
    // Returns before touching its parameter, so a block sent with the command is still unread and
    // has to be dropped by the interpreter.
    return NxControlPanel::ERR_SETTINGS_CONFLICT;
}

// Reads two bytes of its block and answers them.
int treeRead(NxControlPanel::indic*, char*, QVector<NxControlPanel::NxCpRequest>*,
             NxControlPanel::NxTcpSendMessage* sender)
{
    char two[2];
    int read = 0;
    // read receives the count delivered, and that count, not 2, is what gets sent. Further bytes
    // stay in the block for the interpreter to drop.
    NxControlPanel::getParameterValue(3, two, 2, &read, 0);
    sender->putMessage(two, read);
    return sender->putMessage("\n\r", 2);
}

int treeService(NxControlPanel::indic*, char*, QVector<NxControlPanel::NxCpRequest>*,
                NxControlPanel::NxTcpSendMessage* sender)
{
    ++g_blockRuns;
    return sender->putMessage("ran\n\r", 5);
}

int treeErr(NxControlPanel::indic*, char*, QVector<NxControlPanel::NxCpRequest>*,
            NxControlPanel::NxTcpSendMessage* sender)
{
    const char* text = NxControlPanel::MessageErreur[NxControlPanel::memerr(2, 0)];
    return sender->putMessage(text, int(std::strlen(text)));
}

const NxControlPanel::node* smallTree()
{
    using NxControlPanel::entry;
    // The third and fourth numbers of a row are both the length of its name. The closing 1 on serv
    // restricts it to service sessions, as its test shows.
    static const entry entries[] = {
        {1, 1, 4, 4, "*opc", NxControlPanel::Opc, nullptr, nullptr, 0},
        {0, 1, 3, 3, "err", treeErr, nullptr, nullptr, 0},
        {1, 0, 4, 4, "read", treeRead, "o", nullptr, 0},
        {1, 0, 6, 6, "refuse", treeRefuse, "o", nullptr, 0},
        {1, 0, 4, 4, "serv", treeService, "o", nullptr, 1},
        {1, 0, 5, 5, "twice", treeTwice, nullptr, nullptr, 0},
    };
    // 6 has to equal the number of rows above. Both objects are static because the session keeps
    // working on the tree after this function returns.
    static const NxControlPanel::node root = {6, entries, -1};
    return &root;
}

class InterpreterOnSmallTree : public ::testing::Test {
protected:
    void SetUp() override { g_handOverLog = &m_log; }
    void TearDown() override
    {
        // The session goes first: while it lives, its requests can still reach the receiver, which
        // writes into the log.
        m_session.reset();
        g_handOverLog = nullptr;
    }
    // make_unique builds the new session before the assignment releases an old one, so a test that
    // wants a second session resets m_session beforehand.
    Session& start()
    {
        NxControlPanelOptions options;
        options.root = smallTree();
        options.receiver = &m_receiver;
        m_session = std::make_unique<Session>(options);
        m_log.session = m_session.get();
        EXPECT_TRUE(m_session->connected());
        return *m_session;
    }

    NxTest::InstrumentRoot m_root;
    HandOverLog m_log;
    HandOverReceiver m_receiver;
    std::unique_ptr<Session> m_session;
};

TEST_F(InterpreterOnSmallTree, RequestsHandedOverInOrderAndAnsweredAfterBoth)
{
    Session& session = start();
    EXPECT_EQ(session.ask("twice\n", 7), "twice\n\r");
    ASSERT_EQ(m_log.requests.size(), 2u);
    EXPECT_EQ(m_log.requests[0], std::make_pair(7, 1));
    EXPECT_EQ(m_log.requests[1], std::make_pair(7, 2));
    // 0 unread bytes at both requests: the text the handler gave to the sender is held back until
    // the GUI side has answered the two.
    EXPECT_EQ(m_log.pendingAtRequest, (std::vector<int>{0, 0}));
    EXPECT_EQ(session.ask("twice;*opc?\n", 10), "twice\n\r1\n\r");
    EXPECT_EQ(m_log.requests.size(), 4u);
}

TEST_F(InterpreterOnSmallTree, GuiErrorIsQueuedBeforeTheNextCommand)
{
    // 26 for the first request comes out as -224, ahead of the :err? in the same message. The 0
    // for the second queues nothing, so the later err? finds no error.
    m_log.results = {26, 0};
    Session& session = start();
    EXPECT_EQ(session.ask("twice;:err?\n", 7 + 30), "twice\n\r-224,Illegal parameter value\n\r");
    EXPECT_EQ(session.ask("err?\n", c_noError.size()), c_noError);
}

TEST_F(InterpreterOnSmallTree, BlockBytesNeverRunAsCommands)
{
    Session& session = start();
    // Refused before reading: the whole block goes; its "err?" would answer otherwise.
    EXPECT_EQ(session.ask("refuse #15err?\nerr?\n", 24), "-221,Settings conflict\n\r");
    // "#15" announces one length digit and 5 bytes, here "err?" with its LF. Had they run, they
    // would have fetched the -221 and the next err? would add "No error": the 24 bytes would still
    // match, and only this check would fail.
    EXPECT_EQ(session.extra(), "");
    // Partly read: the rest goes.
    EXPECT_EQ(session.ask("read #17aberr?\nerr?\n", 4 + c_noError.size()), "ab\n\r" + c_noError);
    // The block holds 7 bytes: the handler takes "ab" and the five of "err?\n" are dropped.
    EXPECT_EQ(session.extra(), "");
}

TEST_F(InterpreterOnSmallTree, ServiceEntryRunsOnlyInAServiceSession)
{
    Session& session = start();
    g_blockRuns = 0;
    EXPECT_EQ(session.ask("serv #14err?\nerr?\n", 22), "-200,Execution error\n\r");
    EXPECT_EQ(session.extra(), "");
    EXPECT_EQ(g_blockRuns, 0);

    // The file is looked for under the private root and takes effect on the open session: no
    // reconnect is needed before serv runs.
    m_root.writeFile(QStringLiteral("/opt/service-mode"), "");
    EXPECT_EQ(session.ask("serv #14err?\nerr?\n", 5 + c_noError.size()), "ran\n\r" + c_noError);
    EXPECT_EQ(g_blockRuns, 1);
}

TEST_F(InterpreterOnSmallTree, NextClientStartsAFreshMessage)
{
    // None of these messages is complete, so unread is the full length each time: "read #15\n" has
    // 9 characters, and its LF is the first of the 5 block bytes, not the message's end.
    struct Case {
        const char* name;
        std::string left; // what the first client sent before leaving
        long unread;      // of it, what the interpreter had not taken then
    };
    // A message is taken once it is whole (its block with it), or once its client has sent
    // its last byte; a line end inside a block ends nothing.
    const Case cases[] = {
        {"inside the block its handler reads", "read #15\n", 9},
        {"inside the block's rest", "read #15\nab", 11},
        {"inside a refused block", "refuse #15\ne", 12},
        {"inside a header", "twi", 3},
        {"a command without its end", "twice", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.requests.clear();
        Session& session = start();
        const unsigned long arrivals = NxControlPanel::charArrivals();
        ASSERT_TRUE(session.send(c.left));
        // Every byte the first client sent has arrived, and what makes a line has been taken.
        ASSERT_TRUE(NxTest::waitFor(
            [&] {
                return NxControlPanel::charArrivals() != arrivals && NxControlPanel::fifoLan_id.NBytes() == c.unread;
            },
            5000));
        // A second client meets the same interpreter. Remains of the first would run into its
        // err?, "twi" making "twierr?", and change the answer.
        ASSERT_TRUE(session.reconnect());
        EXPECT_EQ(session.ask("err?\n", c_noError.size()), c_noError);
        EXPECT_EQ(session.extra(), "");
        EXPECT_TRUE(m_log.requests.empty());
        // And the session goes on as any other.
        EXPECT_EQ(session.ask("read #12xy\n", 4), "xy\n\r");
        m_session.reset();
    }
}

TEST_F(InterpreterOnSmallTree, EndsWhileWaitingForCharacters)
{
    start();
    EXPECT_EQ(m_session->ask("twice\n", 7), "twice\n\r");
    // Half a message: the interpreter finishes it with end-of-line characters and stops.
    m_session->send("twi");
    // The check is that this returns: a session that cannot stop in the middle of a message would
    // hang here.
    m_session.reset();
    SUCCEED();
}

} // namespace
