#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "controlpanel/nxcontrolpanel.h"
#include "controlpanel/nxscopeadmin.h"
#include "nxbmtesthelpers.h"
#include "nxfakeboardmanager.h"
#include "nxtestbus.h"
#include "nxtestlog.h"
#include "nxtestroot.h"
#include "nxtestwait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace NxControlPanel {

namespace {

std::string scopeTestRequest(const std::string& fields, unsigned char first = 0x01, unsigned char command = 1)
{
    std::string datagram(reinterpret_cast<const char*>(tc_g_scopeAdminHeader), SCOPE_ADMIN_HEADER_SIZE);
    datagram[0] = static_cast<char>(first);
    datagram += static_cast<char>(command);
    return datagram + fields;
}

const std::string c_scopeHeader(reinterpret_cast<const char*>(tc_g_scopeAdminHeader), SCOPE_ADMIN_HEADER_SIZE);

// The fields of an answer: the header, 0x01, then texts each followed by ","; empty when the
// datagram is not formed so.
std::vector<std::string> scopeTestFields(const std::string& answer)
{
    if (answer.size() < 12 || answer.compare(0, 11, c_scopeHeader) != 0 || answer[11] != 0x01 ||
        answer.back() != ',')
        return {};
    std::vector<std::string> fields;
    size_t start = 12;
    for (size_t comma; (comma = answer.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(answer.substr(start, comma - start));
    return fields;
}

const std::vector<std::string> c_noInterface = {"+", "6103", "000000001", "1.21", "+", "+", "+",
                                                "+", "+", "+",    "+",         "+",    "+"};
const std::vector<std::string> c_ethernet = {"00-11-22-33-44-55", "6103", "000000001", "1.21", "0", "192.168.1.10",
                                             "255.255.255.0",     "192.168.1.1", "+", "+", "+", "+", "+"};

// A PC program of the local network, on loopback.
class ScopeTestClient {
public:
    explicit ScopeTestClient(unsigned short port) : m_port(port)
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof(local));
    }
    ~ScopeTestClient() { ::close(m_fd); }
    ScopeTestClient(const ScopeTestClient&) = delete;
    ScopeTestClient& operator=(const ScopeTestClient&) = delete;

    bool send(const std::string& datagram)
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(m_port);
        return ::sendto(m_fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)) ==
               ssize_t(datagram.size());
    }
    // The next datagram, empty when none came within the time.
    std::string receive(int timeoutMs = 5000)
    {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return {};
        char buffer[2048];
        const ssize_t n = ::recv(m_fd, buffer, sizeof(buffer), 0);
        return n > 0 ? std::string(buffer, size_t(n)) : std::string();
    }
    std::vector<std::string> ask(const std::string& datagram)
    {
        send(datagram);
        return scopeTestFields(receive());
    }
    // A datagram is ignored: a broadcast identify sent after it from another socket is
    // answered, and nothing came here before (the responder takes datagrams in order and
    // loopback delivers as it sends).
    bool ignored(const std::string& datagram)
    {
        ScopeTestClient other(m_port);
        send(datagram);
        other.send(scopeTestRequest("+"));
        return !scopeTestFields(other.receive()).empty() && receive(0).empty();
    }

private:
    int m_fd = -1;
    unsigned short m_port;
};

using NxConfigure = std::function<void(NxConf::NxConfiguration&)>;

void scopeTestConfigure(const NxConfigure& change)
{
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    change(*configuration);
}

void scopeTestEthernet(NxConf::NxConfiguration& c)
{
    NxConf::NxConfTcpIp* e = c.ethernet(false);
    e->setEnable(true);
    e->setDhcp(false);
    e->setIpAddr("192.168.1.10");
    e->setNetmask("255.255.255.0");
    e->setGateway("192.168.1.1");
}

void scopeTestWap(NxConf::NxConfiguration& c)
{
    NxConf::NxConfTcpIp* w = c.wap(false);
    w->setEnable(true);
    w->setDhcp(false);
    w->setIpAddr("10.0.0.1");
    w->setNetmask("255.0.0.0");
    w->setGateway("10.0.0.254");
}

} // namespace

// The responder on 127.0.0.1 with the device context's stand-in service on the private bus.
class ScopeAdminTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning());
        m_fake = std::make_unique<NxTest::FakeBoardManager>();
        ASSERT_TRUE(m_fake->ready());
        m_fake->with([](NxTest::FakeBoardState& s) {
            s.identity = {{"CRC", true}, {"Model", "6103"}, {"WarrantyNumber", "000000001"}};
        });
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    void TearDown() override
    {
        endScopeAdmin();
        m_fake.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    std::unique_ptr<ScopeTestClient> start()
    {
        NxScopeAdminConfig config;
        config.port = 0;
        config.bindAddress = "127.0.0.1";
        EXPECT_EQ(startScopeAdmin(config), 0);
        EXPECT_TRUE(NxTest::waitFor([] { return scopeAdminPort() != 0; }, 5000));
        return std::make_unique<ScopeTestClient>(scopeAdminPort());
    }
    std::unique_ptr<ScopeTestClient> restart()
    {
        endScopeAdmin();
        return start();
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxTest::FakeBoardManager> m_fake;
};

TEST_F(ScopeAdminTest, BroadcastIdentifyIsAnsweredWithThirteenFields)
{
    auto client = start();
    client->send(scopeTestRequest("+"));
    const std::string answer = client->receive();
    EXPECT_EQ(answer, c_scopeHeader + "\x01" "+,6103,000000001,1.21,+,+,+,+,+,+,+,+,+,");
    EXPECT_EQ(scopeTestFields(answer), c_noInterface);
    // "+" and anything after it address every instrument; a C string's terminator is no part
    // of a field.
    EXPECT_EQ(client->ask(scopeTestRequest("+all,x")), c_noInterface);
    EXPECT_EQ(client->ask(scopeTestRequest(std::string("+\0", 2))), c_noInterface);
}

TEST_F(ScopeAdminTest, TargetedRequestsAndTheRememberedAddress)
{
    scopeTestConfigure(scopeTestEthernet);
    auto client = start();
    const std::string mine = scopeTestRequest("00-11-22-33-44-55");
    // Nothing remembered yet: a request naming our address is ignored; the broadcast answered
    // after it makes the address known.
    EXPECT_TRUE(client->ignored(mine));
    EXPECT_EQ(client->ask(mine), c_ethernet);
    // The empty target is ours while nothing is remembered.
    client = restart();
    EXPECT_EQ(client->ask(scopeTestRequest("")), c_ethernet);
    // Remembered now, with "-" separators only, exactly.
    EXPECT_EQ(client->ask(mine), c_ethernet);
    EXPECT_TRUE(client->ignored(scopeTestRequest("")));
    EXPECT_TRUE(client->ignored(scopeTestRequest("00:11:22:33:44:55")));
    EXPECT_TRUE(client->ignored(scopeTestRequest("00-11-22-33-44-5a")));
    EXPECT_TRUE(client->ignored(scopeTestRequest("00-11-22-33-44-55x")));
    EXPECT_EQ(client->ask(scopeTestRequest("00-11-22-33-44-55,more,fields")), c_ethernet);

    // No interface: "+" for the address and the settings, the remembered text stays.
    scopeTestConfigure([](NxConf::NxConfiguration& c) { c.ethernet(false)->setEnable(false); });
    EXPECT_EQ(client->ask(scopeTestRequest("+")), c_noInterface);
    EXPECT_EQ(client->ask(mine), c_noInterface);
}

TEST_F(ScopeAdminTest, InterfaceChoice)
{
    struct Case {
        const char* name;
        NxConfigure configure;
        std::vector<std::string> fields;
    };
    const std::vector<std::string> wap = {"66-77-88-99-AA-BB", "6103", "000000001", "1.21", "0", "10.0.0.1",
                                          "255.0.0.0",         "10.0.0.254", "+", "+", "+", "+", "+"};
    std::vector<std::string> dhcp = c_ethernet;
    dhcp[4] = "1";
    dhcp[5] = "172.16.0.5";
    dhcp[6] = "255.255.0.0";
    dhcp[7] = "172.16.0.1";
    std::vector<std::string> station = wap;
    station[5] = "192.168.4.20";
    station[6] = "255.255.255.0";
    station[7] = "";
    const std::vector<Case> cases = {
        {"nothing enabled", [](NxConf::NxConfiguration&) {}, c_noInterface},
        {"Ethernet before the access point",
         [](NxConf::NxConfiguration& c) {
             scopeTestWap(c);
             scopeTestEthernet(c);
         },
         c_ethernet},
        {"the access point before the station",
         [](NxConf::NxConfiguration& c) {
             scopeTestWap(c);
             c.wifi(false)->setEnable(true);
         },
         wap},
        {"the station alone, no gateway",
         [](NxConf::NxConfiguration& c) {
             NxConf::NxConfTcpIp* w = c.wifi(false);
             w->setEnable(true);
             w->setDhcp(false);
             w->setIpAddr("192.168.4.20");
             w->setNetmask("255.255.255.0");
             w->setGateway("");
         },
         station},
        {"DHCP: the obtained settings",
         [](NxConf::NxConfiguration& c) {
             scopeTestEthernet(c);
             c.ethernet(false)->setDhcp(true);
             c.ethernet(false)->setAutoIpConfig(NxTools::IpConfigured, "172.16.0.5", "255.255.0.0", "172.16.0.1");
         },
         dhcp},
    };
    auto client = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        scopeTestConfigure(c.configure);
        EXPECT_EQ(client->ask(scopeTestRequest("+")), c.fields);
    }
}

TEST_F(ScopeAdminTest, DatagramsThatAreNotRequests)
{
    std::string wrongHeader = scopeTestRequest("+");
    wrongHeader[3] = 'N';
    const std::string eleven = c_scopeHeader;
    struct Case {
        const char* name;
        std::string datagram;
    };
    const std::vector<Case> cases = {
        {"wrong header", wrongHeader},
        {"command 2", scopeTestRequest("+", 0x01, 2)},
        {"command 0", scopeTestRequest("+", 0x01, 0)},
        {"a first field of 32 characters", scopeTestRequest("+" + std::string(31, 'a'))},
        {"a later field of 32 characters", scopeTestRequest("+,b," + std::string(32, 'c'))},
        {"the header alone, 11 bytes", eleven},
        {"empty", ""},
        {"one byte", "\x01"},
    };
    auto client = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(client->ignored(c.datagram));
    }
    // Accepted: a first byte other than 0x01, 31-character fields, an over-long field after
    // the twentieth; the answer still begins with 0x01.
    client->send(scopeTestRequest("+", 0x00));
    EXPECT_EQ(client->receive().substr(0, 12), c_scopeHeader + "\x01");
    EXPECT_EQ(client->ask(scopeTestRequest("+" + std::string(30, 'a') + "," + std::string(31, 'b'))), c_noInterface);
    std::string twenty = "+";
    for (int i = 1; i < 20; ++i)
        twenty += ",f";
    EXPECT_EQ(client->ask(scopeTestRequest(twenty + "," + std::string(40, 'x'))), c_noInterface);
    // Only 300 bytes are read: a field that grows too long past them is not seen.
    std::string full = "+";
    for (int i = 0; i < 8; ++i)
        full += "," + std::string(31, 'a');
    full += "," + std::string(80, 'b');
    ASSERT_GT(scopeTestRequest(full).size(), SCOPE_ADMIN_DATAGRAM_SIZE);
    EXPECT_EQ(client->ask(scopeTestRequest(full)), c_noInterface);
    EXPECT_TRUE(client->ignored(scopeTestRequest("+,a," + std::string(SCOPE_ADMIN_DATAGRAM_SIZE, 'q'))));
}

TEST_F(ScopeAdminTest, IdentityIsReadOnceAtStart)
{
    m_fake->with([](NxTest::FakeBoardState& s) {
        s.identity = {{"CRC", false}};
        s.software.remove("NxApp");
    });
    auto client = start();
    std::vector<std::string> blank = c_noInterface;
    blank[1] = blank[2] = blank[3] = "+";
    EXPECT_EQ(client->ask(scopeTestRequest("+")), blank);
    // A later record is seen at the next start only.
    m_fake->with([](NxTest::FakeBoardState& s) {
        s.identity = {{"CRC", true}, {"Model", "6101"}, {"WarrantyNumber", "W7"}};
        s.software.insert("NxApp", "1.22");
    });
    EXPECT_EQ(client->ask(scopeTestRequest("+")), blank);
    client = restart();
    std::vector<std::string> fresh = c_noInterface;
    fresh[1] = "6101";
    fresh[2] = "W7";
    fresh[3] = "1.22";
    EXPECT_EQ(client->ask(scopeTestRequest("+")), fresh);
}

TEST_F(ScopeAdminTest, AnswerThatWouldNotFitIsNotSentAndLoggedOnce)
{
    NxTest::LogLines log("NxScopeAdmin");
    // 268 bytes without an interface, 326 with Ethernet's.
    const std::string model(220, 'M');
    m_fake->with([&](NxTest::FakeBoardState& s) {
        s.identity = {{"CRC", true}, {"Model", QString::fromStdString(model)}, {"WarrantyNumber", "000000001"}};
    });
    scopeTestConfigure(scopeTestEthernet);
    auto client = start();
    for (int i = 0; i < 3; ++i)
        client->send(scopeTestRequest("+"));
    // Each has read the settings once its MAC address has been asked for.
    ASSERT_TRUE(NxTest::waitFor([&] { return m_fake->state().hardwareInfos == 3; }, 5000));
    scopeTestConfigure([](NxConf::NxConfiguration& c) { c.ethernet(false)->setEnable(false); });
    client->send(scopeTestRequest("+"));
    const std::string answer = client->receive();
    EXPECT_EQ(answer.size(), 268u);
    std::vector<std::string> fields = c_noInterface;
    fields[1] = model;
    EXPECT_EQ(scopeTestFields(answer), fields);
    EXPECT_EQ(client->receive(0), "");
    EXPECT_EQ(log.count("too long"), 1);
}

TEST_F(ScopeAdminTest, ResponderThreadIsNamedAndEndsWhenAsked)
{
    auto client = start();
    const auto running = [] {
        const QDir tasks(QStringLiteral("/proc/self/task"));
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "scopeAdmin")
                return true;
        }
        return false;
    };
    EXPECT_TRUE(running());
    EXPECT_EQ(startScopeAdmin(), -1);
    endScopeAdmin();
    EXPECT_FALSE(running());
    EXPECT_EQ(scopeAdminPort(), 0);
}

TEST(ScopeAdminConfig, DefaultsAndEnvironment)
{
    const QByteArray port = qgetenv("NX_DISCOVERY_PORT");
    const QByteArray address = qgetenv("NX_SCPI_ADDRESS");
    qunsetenv("NX_DISCOVERY_PORT");
    qunsetenv("NX_SCPI_ADDRESS");
    EXPECT_EQ(NxScopeAdminConfig::fromEnvironment().port, 50000);
    EXPECT_EQ(NxScopeAdminConfig::fromEnvironment().bindAddress, "");
    qputenv("NX_DISCOVERY_PORT", "0");
    qputenv("NX_SCPI_ADDRESS", "127.0.0.1");
    EXPECT_EQ(NxScopeAdminConfig::fromEnvironment().port, 0);
    EXPECT_EQ(NxScopeAdminConfig::fromEnvironment().bindAddress, "127.0.0.1");
    qputenv("NX_DISCOVERY_PORT", "70000");
    EXPECT_EQ(NxScopeAdminConfig::fromEnvironment().port, 50000);
    qputenv("NX_DISCOVERY_PORT", port);
    qputenv("NX_SCPI_ADDRESS", address);
}

// The identity of the real board manager, over the simulated board.
class ScopeAdminOnBoardManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        NxBmTest::makeDefaultProfile(m_root);
    }
    void TearDown() override
    {
        endScopeAdmin();
        m_service.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    std::vector<std::string> identify()
    {
        m_service = std::make_unique<NxBmTest::ServiceProcess>();
        EXPECT_TRUE(NxBmTest::waitForService());
        NxScopeAdminConfig config;
        config.port = 0;
        config.bindAddress = "127.0.0.1";
        EXPECT_EQ(startScopeAdmin(config), 0);
        EXPECT_TRUE(NxTest::waitFor([] { return scopeAdminPort() != 0; }, 5000));
        ScopeTestClient client(scopeAdminPort());
        return client.ask(scopeTestRequest("+"));
    }
    static bool nxsim(QStringList const& arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral(NX_SIM_TOOL), arguments);
        return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxBmTest::ServiceProcess> m_service;
};

TEST_F(ScopeAdminOnBoardManager, FactoryRecordAndTheInstalledApplicationsVersion)
{
    // The board manager asks the installed application for its version.
    const QString app = m_root.writeFile("/opt/NxApp", "#!/bin/sh\necho 1.21\n");
    ASSERT_TRUE(QFile::setPermissions(app, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const std::vector<std::string> fields = identify();
    ASSERT_EQ(fields.size(), 13u);
    EXPECT_EQ(fields[1], "6103");
    EXPECT_EQ(fields[2], "000000001");
    EXPECT_EQ(fields[3], "1.21");
}

TEST_F(ScopeAdminOnBoardManager, ErasedRecordGivesPlusForModelAndWarranty)
{
    ASSERT_TRUE(nxsim({"eeprom", "erase", "0"}));
    const std::vector<std::string> fields = identify();
    ASSERT_EQ(fields.size(), 13u);
    EXPECT_EQ(fields[1], "+");
    EXPECT_EQ(fields[2], "+");
    // Nothing installed at /opt/NxApp: no version either.
    EXPECT_EQ(fields[3], "+");
}

// Started and ended by the interpreter, with the rest of the remote control.
TEST(ScopeAdminInInterpreter, StartedWithTheTransportsAndEndedWithTheInterpreter)
{
    NxTest::PrivateSystemBus bus;
    NxTest::InstrumentRoot root;
    root.makeDir("/tmp");
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    {
        NxControlPanelOptions options;
        options.tcp.ports = {0};
        options.tcp.bindAddress = "127.0.0.1";
        EXPECT_EQ(options.discovery.port, 0) << "the tests' environment";
        EXPECT_EQ(options.discovery.bindAddress, "127.0.0.1");
        NxControlPanelThread interpreter(nullptr, nullptr, options);
        interpreter.start();
        g_semSyncControlPanel.acquire();
        ASSERT_TRUE(NxTest::waitFor([] { return scopeAdminPort() != 0; }, 5000));
        ScopeTestClient client(scopeAdminPort());
        EXPECT_EQ(client.ask(scopeTestRequest("+")).size(), 13u);
    }
    EXPECT_EQ(scopeAdminPort(), 0);
    {
        NxControlPanelOptions options;
        options.tcp.ports = {0};
        options.tcp.bindAddress = "127.0.0.1";
        options.startDiscovery = false;
        NxControlPanelThread interpreter(nullptr, nullptr, options);
        interpreter.start();
        g_semSyncControlPanel.acquire();
        ASSERT_TRUE(NxTest::waitFor([] { return scpiTcpPort() != 0; }, 5000));
        EXPECT_EQ(scopeAdminPort(), 0);
    }
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
}

// The pure part, where no socket can reach: the own socket's check.
TEST(ScopeAdminFromItself, OwnAddressAndPortOnly)
{
    in_addr lan{};
    inet_pton(AF_INET, "192.168.1.10", &lan);
    const auto sender = [](const char* address, unsigned short port) {
        sockaddr_in s{};
        s.sin_family = AF_INET;
        inet_pton(AF_INET, address, &s.sin_addr);
        s.sin_port = htons(port);
        return s;
    };
    struct Case {
        const char* address;
        unsigned short port;
        bool itself;
    };
    for (const Case& c : {Case{"192.168.1.10", 50000, true}, Case{"127.0.0.1", 50000, true},
                          Case{"127.0.1.1", 50000, true}, Case{"192.168.1.10", 50001, false},
                          Case{"192.168.1.11", 50000, false}, Case{"127.0.0.1", 40000, false}}) {
        SCOPED_TRACE(std::string(c.address) + ":" + std::to_string(c.port));
        EXPECT_EQ(scopeAdminFromItself(sender(c.address, c.port), 50000, {lan}), c.itself);
    }
}

} // namespace NxControlPanel
