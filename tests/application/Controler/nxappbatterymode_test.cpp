// The charging mode of the running instrument: NxApp and the board manager on a private bus
// and instrument root; recordings started and keys pressed over the remote port, the charger
// and the power key through nxsim; the stop documents read back from the card with jq.
#include "nxappprocess.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxtestwait.h"

#include <QDirIterator>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace {

QString batteryTool(QString const& program, QStringList const& arguments)
{
    return NxTest::runTool(program, arguments);
}

class BatteryProgram : public NxTest::AppProcess {
public:
    explicit BatteryProgram(QString const& path) : AppProcess(path) {}
    std::string report() { return AppProcess::report(4000, 2000); }
};

// One-shot remote client: the commands, then the answers until the server ends the session.
std::string batteryAsk(unsigned short port, std::string const& commands)
{
    const int fd = NxTest::connectLoopback(port);
    std::string answer;
    if (fd >= 0 &&
        ::send(fd, commands.data(), commands.size(), MSG_NOSIGNAL) == ssize_t(commands.size()) &&
        ::shutdown(fd, SHUT_WR) == 0) {
        char buffer[4096];
        pollfd p{fd, POLLIN, 0};
        for (ssize_t n = 1; n > 0 && ::poll(&p, 1, 10000) > 0;) {
            n = ::recv(fd, buffer, sizeof(buffer), 0);
            if (n > 0)
                answer.append(buffer, size_t(n));
        }
    }
    if (fd >= 0)
        ::close(fd);
    return answer;
}

class NxAppBatteryModeTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        for (const char* dir : {"/tmp/SD", "/tmp/USB", "/tmp/User_part", "/opt"})
            m_root.makeDir(dir);
        m_bus = std::make_unique<NxTest::PrivateSystemBus>();
        ASSERT_TRUE(m_bus->isRunning());
        m_manager = std::make_unique<BatteryProgram>(QStringLiteral(NX_BOARDMANAGER_BIN));
        ASSERT_TRUE(NxTest::waitFor(NxTest::boardManagerOnTestBus));
    }
    void TearDown() override
    {
        m_manager.reset();
        m_bus.reset();
    }
    // The document of the card's campaign of that kind whose name ends so, empty while there
    // is none.
    QString campaignDocument(QString const& folder, QString const& suffix) const
    {
        QDirIterator it(m_root.host(QStringLiteral("/tmp/SD/6103/") + folder), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(suffix))
                return path;
        }
        return QString();
    }

    std::unique_ptr<NxTest::PrivateSystemBus> m_bus;
    std::unique_ptr<BatteryProgram> m_manager;
};

TEST_F(NxAppBatteryModeTest, ThePowerKeyOnTheChargerStopsEachRunningKindWithItsStopDocument)
{
    BatteryProgram app(QStringLiteral(NX_APP_BIN));
    ASSERT_TRUE(
        NxTest::waitFor([&] { return app.output().contains("start-up done") && app.remotePort() != 0; }, 90000))
        << app.report();
    const unsigned short port = app.remotePort();
    // The first start-up shows the sudden power loss: Enter answers it.
    batteryAsk(port, "TEST:KEY:PRESSED ENTER\nTEST:KEY:RELEASED ENTER\n");

    struct Kind {
        const char* command;
        const char* folder;
        const char* startSuffix;
        const char* stopSuffix;
    } const kinds[] = {{"TREND", "Trend", "_start.trs", "_stop.trs"}, {"TRANS", "Transient", "_start.tss", "_stop.tss"}};
    for (Kind const& k : kinds)
        EXPECT_EQ(batteryAsk(port, std::string("CONT:") + k.command + ":STATE QUICK\nSYST:ERR?\n"),
                  "0,No error \n\r")
            << k.command;
    for (Kind const& k : kinds) {
        const std::string query = std::string("CONT:") + k.command + ":STATE?\n";
        ASSERT_TRUE(NxTest::waitFor([&] { return batteryAsk(port, query) == "RECORDING\n\r"; }, 30000))
            << k.command << app.report();
        // Its campaign is on the card.
        ASSERT_TRUE(NxTest::waitFor(
            [&] { return !campaignDocument(QString::fromLatin1(k.folder), QString::fromLatin1(k.startSuffix)).isEmpty(); },
            30000))
            << k.command << app.report();
    }

    // On the charger, the power key (confirmed with Yes, soft key 8) gives the charging mode
    // instead of the power-off: every running kind stops by hand.
    batteryTool(QStringLiteral(NX_SIM_TOOL), {"charger", "on"});
    const int released = app.output().count(QStringLiteral("key released"));
    batteryTool(QStringLiteral(NX_SIM_TOOL), {"key", "tap", "26"});
    ASSERT_TRUE(NxTest::waitFor([&] { return app.output().count(QStringLiteral("key released")) > released; }))
        << app.report();
    // The question about the running recordings comes on the screen, which says nothing in the
    // log: Yes (soft key 8) until the stops are asked.
    bool asked = false;
    for (int i = 0; i < 10 && !asked; ++i) {
        batteryAsk(port, "TEST:KEY:PRESSED SK8\nTEST:KEY:RELEASED SK8\n");
        asked = NxTest::waitFor([&] { return app.output().contains("stop asked, stop type 2"); }, 2000);
    }
    ASSERT_TRUE(asked) << app.report();
    for (Kind const& k : kinds) {
        QString stop;
        ASSERT_TRUE(NxTest::waitFor(
            [&] {
                stop = campaignDocument(QString::fromLatin1(k.folder), QString::fromLatin1(k.stopSuffix));
                return !stop.isEmpty() &&
                       batteryTool(QStringLiteral("jq"), {"-r", ".StatusStop.Value", stop}) == QStringLiteral("Manual");
            },
            30000))
            << k.command << " " << batteryTool(QStringLiteral("jq"), {"-c", ".StatusStop", stop}).toStdString()
            << " files: " << batteryTool(QStringLiteral("find"), {m_root.host(QStringLiteral("/tmp")), QStringLiteral("-name"), QStringLiteral("*_st*")}).toStdString();
        // The stop document is written before the last files close: WAIT STOP until they have.
        const std::string state = std::string("CONT:") + k.command + ":STATE?\n";
        EXPECT_TRUE(NxTest::waitFor([&] { return batteryAsk(port, state) == "STOP\n\r"; }, 30000))
            << k.command << " " << batteryAsk(port, state);
    }
    batteryTool(QStringLiteral(NX_SIM_TOOL), {"charger", "off"});
}

} // namespace
