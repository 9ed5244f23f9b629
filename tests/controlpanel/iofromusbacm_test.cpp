#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "controlpanel/fctmmem.h"
#include "controlpanel/io.h"
#include "controlpanel/iofromusbacm.h"
#include "controlpanel/tringbuffer.h"
#include "nxcpsession.h"
#include "nxcpstepclock.h"
#include "nxcpusbpty.h"
#include "nxtestbus.h"
#include "nxtestlog.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace NxControlPanel {

namespace {

using namespace std::chrono_literals;

// The USB-connected reports of the configuration, in order. The worker thread may still report
// while the test ends (its pty closing), so the reports live as long as the connection's slot.
class UsbTestStates {
public:
    UsbTestStates() : m_shared(std::make_shared<Shared>())
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        std::shared_ptr<Shared> shared = m_shared;
        m_connection = QObject::connect(configuration.get(),
                                        &NxConf::NxConfigurationWithoutMonitorMgnt::usbConnectedSignal, [shared](bool on) {
                                            std::lock_guard<std::mutex> lock(shared->mutex);
                                            shared->states.push_back(on);
                                            shared->cond.notify_all();
                                        });
    }
    ~UsbTestStates() { QObject::disconnect(m_connection); }
    UsbTestStates(const UsbTestStates&) = delete;
    UsbTestStates& operator=(const UsbTestStates&) = delete;

    // The reports once there are count of them (or after 5 s).
    std::vector<bool> after(size_t count)
    {
        std::unique_lock<std::mutex> lock(m_shared->mutex);
        m_shared->cond.wait_for(lock, 5s, [&] { return m_shared->states.size() >= count; });
        return m_shared->states;
    }

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable cond;
        std::vector<bool> states;
    };
    QMetaObject::Connection m_connection;
    std::shared_ptr<Shared> m_shared;
};

bool usbTestThreadRuns(const std::string& name)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed().toStdString() == name)
            return true;
    }
    return false;
}

bool usbTestWaitThread(const std::string& name, bool running)
{
    return NxTest::waitFor([&] { return usbTestThreadRuns(name) == running; }, 5000);
}

// What the interpreter would read of the USB ring.
std::string usbTestTake(size_t count)
{
    std::string taken;
    while (taken.size() < count) {
        {
            std::unique_lock<std::mutex> lock(o_g_charInFifoMutex);
            if (!o_g_charInFifoCond.wait_for(lock, 5s, [] { return fifoUsb_id.NBytes() > 0; }))
                break;
        }
        unsigned char buffer[4096];
        int n = 0;
        GetCharacter(buffer, static_cast<int>(std::min(sizeof(buffer), count - taken.size())), &n);
        taken.append(reinterpret_cast<char*>(buffer), static_cast<size_t>(n));
    }
    return taken;
}

// A clock whose sleeps pass at once; each sleep first lets the test look at the channel.
class UsbTestPauseClock : public NxControlPanelClock {
public:
    explicit UsbTestPauseClock(std::function<void()> atPause) : m_atPause(std::move(atPause)) {}
    void sleepFor(std::chrono::microseconds duration) override
    {
        m_pauses.push_back(duration);
        m_atPause();
    }
    std::vector<std::chrono::microseconds> m_pauses;

private:
    std::function<void()> m_atPause;
};

void usbTestStage(const std::string& answer)
{
    NxTcpSendMessage* writer = NxUsbAcmSendMessage::GetInstance();
    ASSERT_GE(writer->createScpiResponseFile(), 0);
    ASSERT_EQ(writer->putMessage(answer.data(), static_cast<int>(answer.size())), 0);
    writer->closeScpiResponseFile();
}

} // namespace

// The channel on its own: the test reads the ring as the interpreter would.
class IoFromUsbAcmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root.makeDir("/tmp");
        m_root.makeDir("/dev");
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        fifoUsb_id.Clear();
        fifoLan_id.Clear();
    }
    void TearDown() override
    {
        m_clock->release();
        endScpiOverUsb();
        fifoUsb_id.Clear();
        NxTcpSendMessage::DeleteScpiResponseFile();
        po_g_responseToScpiRequests = nullptr;
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    std::string device() const { return m_root.host("/dev/ttyGS0").toStdString(); }
    void start()
    {
        NxScpiUsbConfig config;
        config.devicePath = device();
        config.clock = m_clock;
        ASSERT_EQ(startScpiOverUsb(config), 0);
    }

    NxTest::InstrumentRoot m_root;
    std::shared_ptr<NxCpTest::StepClock> m_clock = std::make_shared<NxCpTest::StepClock>();
};

TEST_F(IoFromUsbAcmTest, DefaultDeviceIsTheGadgetUnderTheInstrumentRoot)
{
    EXPECT_EQ(NxScpiUsbConfig::defaults().devicePath, device());
}

TEST_F(IoFromUsbAcmTest, BytesOfTheHostReachTheRingAndTheUsbWriterAnswers)
{
    NxCpTest::UsbPty host(device());
    ASSERT_TRUE(host.ready());
    start();
    ASSERT_TRUE(usbTestWaitThread("tScpiUsb1", true));
    ASSERT_TRUE(host.send("*IDN?\n"));
    EXPECT_EQ(usbTestTake(6), "*IDN?\n");
    EXPECT_EQ(po_g_responseToScpiRequests, NxUsbAcmSendMessage::GetInstance());
}

TEST_F(IoFromUsbAcmTest, ConnectedOnlyOnceTheHostHasSpoken)
{
    UsbTestStates states;
    NxCpTest::UsbPty host(device());
    ASSERT_TRUE(host.ready());
    start();
    // Open but silent: not in use.
    ASSERT_TRUE(usbTestWaitThread("tScpiUsb1", true));
    EXPECT_TRUE(states.after(0).empty());
    ASSERT_TRUE(host.send("*STB?\n"));
    EXPECT_EQ(usbTestTake(6), "*STB?\n");
    EXPECT_EQ(states.after(1), std::vector<bool>({true}));
    // Later bytes report nothing more.
    ASSERT_TRUE(host.send("*STB?\n"));
    EXPECT_EQ(usbTestTake(6), "*STB?\n");
    EXPECT_EQ(states.after(1), std::vector<bool>({true}));
}

TEST_F(IoFromUsbAcmTest, UnplugEndsTheWorkerAndTheDeviceIsReopenedAfterFiveSeconds)
{
    UsbTestStates states;
    auto host = std::make_unique<NxCpTest::UsbPty>(device());
    ASSERT_TRUE(host->ready());
    start();
    ASSERT_TRUE(host->send("A\n"));
    EXPECT_EQ(usbTestTake(2), "A\n");

    host->unplug();
    EXPECT_EQ(states.after(2), std::vector<bool>({true, false}));
    ASSERT_TRUE(usbTestWaitThread("tScpiUsb1", false));
    // The manager waits 5 s before the next open; the host is back meanwhile.
    ASSERT_TRUE(m_clock->waitSleep(5s));
    host = std::make_unique<NxCpTest::UsbPty>(device());
    ASSERT_TRUE(host->ready());
    EXPECT_FALSE(usbTestThreadRuns("tScpiUsb2"));
    m_clock->advance(4999ms);
    EXPECT_FALSE(usbTestThreadRuns("tScpiUsb2"));
    m_clock->advance(1ms);
    ASSERT_TRUE(usbTestWaitThread("tScpiUsb2", true));
    ASSERT_TRUE(host->send("B\n"));
    EXPECT_EQ(usbTestTake(2), "B\n");
    EXPECT_EQ(states.after(3), std::vector<bool>({true, false, true}));
}

TEST_F(IoFromUsbAcmTest, MissingDeviceIsTriedEveryFiveSecondsSilently)
{
    NxTest::LogLines log("NxScpiUsb");
    start();
    for (size_t round = 1; round <= 3; ++round) {
        ASSERT_TRUE(m_clock->waitSleep(5s, round)) << round;
        m_clock->advance(5s);
    }
    ASSERT_TRUE(m_clock->waitSleep(5s, 4));
    EXPECT_EQ(m_clock->slept(), std::vector<std::chrono::microseconds>(4, 5s));
    EXPECT_TRUE(log.all().empty());

    // Something that is not a character device is not served either.
    ASSERT_FALSE(m_root.writeFile("/dev/ttyGS0", "*RST\n").isEmpty());
    m_clock->advance(5s);
    ASSERT_TRUE(m_clock->waitSleep(5s, 5));
    EXPECT_FALSE(usbTestThreadRuns("tScpiUsb1"));
    EXPECT_EQ(fifoUsb_id.NBytes(), 0);

    NxCpTest::UsbPty host(device());
    ASSERT_TRUE(host.ready());
    m_clock->advance(5s);
    ASSERT_TRUE(usbTestWaitThread("tScpiUsb1", true));
    ASSERT_TRUE(host.send("C\n"));
    EXPECT_EQ(usbTestTake(2), "C\n");
}

TEST_F(IoFromUsbAcmTest, FullRingIsRetriedEveryMillisecondWithoutLoss)
{
    NxCpTest::UsbPty host(device());
    ASSERT_TRUE(host.ready());
    start();
    // One byte more than the ring holds: the worker waits 1 ms, then puts the rest.
    const std::string bytes(RING_SIZE, 'x');
    ASSERT_TRUE(host.send(bytes));
    ASSERT_TRUE(m_clock->waitSleep(1ms));
    EXPECT_EQ(fifoUsb_id.NBytes(), RING_SIZE - 1);
    EXPECT_EQ(usbTestTake(RING_SIZE - 1), bytes.substr(1));
    m_clock->advance(1ms);
    EXPECT_EQ(usbTestTake(1), "x");
}

// The writer on its own: each write is one record of a packet socket, so that its size is seen.
TEST(UsbAcmSendMessage, LongAnswerLeavesInChunksOf4096With20MillisecondsAfterEach)
{
    NxTest::InstrumentRoot root;
    root.makeDir("/tmp");
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair), 0);
    std::vector<size_t> writesSeen; // records waiting at each pause
    std::string received;
    auto clock = std::make_shared<UsbTestPauseClock>([&] {
        char buffer[8192];
        size_t records = 0;
        for (ssize_t n; (n = ::recv(pair[1], buffer, sizeof(buffer), MSG_DONTWAIT)) > 0; ++records) {
            writesSeen.push_back(size_t(n));
            received.append(buffer, size_t(n));
        }
        EXPECT_EQ(records, 1u) << "one write before each pause";
    });
    std::string answer;
    for (int i = 0; i < 10000; ++i)
        answer += char('a' + i % 26);
    usbTestStage(answer);

    NxUsbAcmSendMessage* writer = NxUsbAcmSendMessage::GetInstance();
    writer->setClock(clock);
    writer->setResponseSocket(pair[0]);
    EXPECT_EQ(writer->sendMessageToClient(), 1);
    writer->releaseResponseSocket(pair[0]);
    writer->setClock(nullptr);

    EXPECT_EQ(writesSeen, std::vector<size_t>({4096, 4096, 1808}));
    EXPECT_EQ(clock->m_pauses, std::vector<std::chrono::microseconds>(3, 20ms));
    EXPECT_EQ(received, answer);
    ::close(pair[0]);
    ::close(pair[1]);
    NxTcpSendMessage::DeleteScpiResponseFile();
}

TEST(UsbAcmSendMessage, FailedWriteDropsTheRestAndNothingWithoutAnswerFile)
{
    NxTest::InstrumentRoot root;
    root.makeDir("/tmp");
    root.makeDir("/dev");
    NxCpTest::UsbPty host(root.host("/dev/ttyGS0").toStdString());
    ASSERT_TRUE(host.ready());
    auto clock = std::make_shared<UsbTestPauseClock>([] {});
    NxUsbAcmSendMessage* writer = NxUsbAcmSendMessage::GetInstance();
    writer->setClock(clock);
    writer->setResponseSocket(host.slave());

    // No staging file: nothing is sent.
    NxTcpSendMessage::DeleteScpiResponseFile();
    EXPECT_EQ(writer->sendMessageToClient(), 0);
    EXPECT_EQ(host.receive(1, 50), "");

    // The host has gone: the first write fails and the rest is not tried.
    usbTestStage(std::string(10000, 'z'));
    host.unplug();
    EXPECT_EQ(writer->sendMessageToClient(), 0);
    EXPECT_TRUE(clock->m_pauses.empty());

    writer->releaseResponseSocket(host.slave());
    writer->setClock(nullptr);
    NxTcpSendMessage::DeleteScpiResponseFile();
}

// The channel behind the interpreter, beside the TCP channel.
class UsbInterpreterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root.makeDir("/dev");
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_host = std::make_unique<NxCpTest::UsbPty>(m_root.host("/dev/ttyGS0").toStdString());
        ASSERT_TRUE(m_host->ready());
        NxControlPanelOptions options;
        options.startDiscovery = false;
        options.usb.devicePath = m_root.host("/dev/ttyGS0").toStdString();
        m_session = std::make_unique<NxCpTest::Session>(options);
        ASSERT_TRUE(m_session->connected());
        ASSERT_TRUE(usbTestWaitThread("tScpiUsb1", true));
    }
    void TearDown() override
    {
        m_session.reset();
        m_host.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxCpTest::UsbPty> m_host;
    std::unique_ptr<NxCpTest::Session> m_session;
};

// *IDN? where no board manager answers and no version list is known.
const std::string c_usbAnonymousIdn = ",unknowned,unknowned\n\r";
const std::string c_usbNoError = "0,No error \n\r";

TEST_F(UsbInterpreterTest, IdentityIsAnsweredOnTheDevice)
{
    UsbTestStates states;
    ASSERT_TRUE(m_host->send("*IDN?\n"));
    EXPECT_EQ(m_host->receive(c_usbAnonymousIdn.size()), c_usbAnonymousIdn);
    EXPECT_EQ(states.after(1), std::vector<bool>({true}));
    EXPECT_EQ(m_session->extra(), "");
}

TEST_F(UsbInterpreterTest, TcpAndUsbClientsInterleavedEachGetTheirOwnAnswers)
{
    std::string tcpExpected;
    std::string usbExpected;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(m_session->send("*IDN?\n"));
        ASSERT_TRUE(m_host->send("SYST:ERR?\n"));
        tcpExpected += c_usbAnonymousIdn;
        usbExpected += c_usbNoError;
    }
    EXPECT_EQ(m_host->receive(usbExpected.size()), usbExpected);
    EXPECT_EQ(m_session->receive(tcpExpected.size()), tcpExpected);
    EXPECT_EQ(m_session->extra(), "");
    EXPECT_EQ(m_host->receive(1, 100), "");
}

// A line still being typed on one channel holds no other; lines queued on one channel give the
// other its turn after each of them, and every answer goes to the channel that asked.
TEST_F(UsbInterpreterTest, ChannelsAreServedALineEachInTurnAndAPartLineHoldsNone)
{
    // Typed on the serial line, a character at a time, while TCP asks between them.
    for (const char c : std::string("SYST:ERR?\n")) {
        ASSERT_TRUE(m_host->send(std::string(1, c)));
        EXPECT_EQ(m_session->ask("*IDN?\n", c_usbAnonymousIdn.size()), c_usbAnonymousIdn) << c;
    }
    EXPECT_EQ(m_host->receive(c_usbNoError.size()), c_usbNoError);

    // Two hundred lines queued on TCP: the USB host is answered long before the last of them.
    constexpr int QUEUED = 200;
    std::string queued;
    for (int i = 0; i < QUEUED; ++i)
        queued += "*IDN?\n";
    ASSERT_TRUE(m_session->send(queued));
    ASSERT_TRUE(m_host->send("SYST:ERR?\n"));
    EXPECT_EQ(m_host->receive(c_usbNoError.size(), 2000), c_usbNoError);
    std::string answers;
    for (int i = 0; i < QUEUED; ++i)
        answers += c_usbAnonymousIdn;
    EXPECT_EQ(m_session->receive(answers.size(), 20000), answers);
    EXPECT_EQ(m_session->extra(), "");
    EXPECT_EQ(m_host->receive(1, 100), "");
}

TEST_F(UsbInterpreterTest, MessageCutByTheUnplugIsNotRun)
{
    struct Case {
        const char* name;
        bool unplugged;
        std::string answer;
    };
    for (const Case& c : {Case{"whole message runs", false, "32\n\r"}, Case{"cut message", true, "0\n\r"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_session->send("*ESE 0\n*ESE?\n"));
        ASSERT_EQ(m_session->receive(3), "0\n\r");
        if (!m_host) {
            m_host = std::make_unique<NxCpTest::UsbPty>(m_root.host("/dev/ttyGS0").toStdString());
            ASSERT_TRUE(m_host->ready());
        }
        const unsigned long arrivals = charArrivals();
        ASSERT_TRUE(m_host->send(c.unplugged ? "*ESE 32" : "*ESE 32\n"));
        // Its bytes are all there before the host goes: the whole line read, the cut one
        // waiting for its end.
        const long left = c.unplugged ? 7 : 0;
        ASSERT_TRUE(NxTest::waitFor([&] { return charArrivals() != arrivals && fifoUsb_id.NBytes() == left; }, 5000));
        if (c.unplugged) {
            m_host.reset();
            ASSERT_TRUE(usbTestWaitThread("tScpiUsb1", false));
        }
        EXPECT_EQ(m_session->ask("*ESE?\n", c.answer.size()), c.answer);
        EXPECT_EQ(m_session->extra(), "");
    }
}

TEST_F(UsbInterpreterTest, AStalledTcpReaderIsDroppedWhileTheUsbHostIsAnswered)
{
    m_root.makeDir("/tmp/SD");
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
    auto* storage = NxWriterReaderStorage::NxStorageManager::start();
    NxControlPanel::o_g_currentDirectory = "/";
    const QByteArray file(16 * 1024 * 1024, 'd');
    m_root.writeFile("/tmp/SD/large.bin", file);
    const std::chrono::milliseconds bound(400);
    NxTcpSendMessage::setStallBound(bound);

    // The TCP client asks for the file and never reads it.
    const int window = 4096;
    ASSERT_EQ(::setsockopt(m_session->fd(), SOL_SOCKET, SO_RCVBUF, &window, sizeof(window)), 0);
    ASSERT_TRUE(m_session->send("MMEM:DATA? \"large.bin\"\n"));
    // The USB host asks meanwhile: answered once the TCP peer has been given up, not later.
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(m_host->send("*IDN?\n"));
    EXPECT_EQ(m_host->receive(c_usbAnonymousIdn.size(), 5000), c_usbAnonymousIdn);
    const auto waited = std::chrono::steady_clock::now() - asked;
    EXPECT_LT(waited, bound + std::chrono::seconds(1));

    // The stalled client's session has ended without it reading anything: its worker is gone.
    EXPECT_TRUE(usbTestWaitThread("tScpiTcp1", false));
    // And the next TCP client is served.
    ASSERT_TRUE(m_session->reconnect());
    EXPECT_EQ(m_session->ask("*IDN?\n", c_usbAnonymousIdn.size()), c_usbAnonymousIdn);

    NxTcpSendMessage::setStallBound(NxTcpSendMessage::STALL_BOUND);
    NxWriterReaderStorage::NxStorageManager::stop(storage);
    Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
}

TEST_F(UsbInterpreterTest, ALargeDownloadIsStreamedPacedWithoutStagingTheFile)
{
    m_root.makeDir("/tmp/SD");
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
    auto* storage = NxWriterReaderStorage::NxStorageManager::start();
    NxControlPanel::o_g_currentDirectory = "/";
    QByteArray file(300 * 1024, '\0');
    for (int i = 0; i < file.size(); ++i)
        file[i] = char(i * 7 % 251);
    m_root.writeFile("/tmp/SD/long.bin", file);

    ASSERT_TRUE(m_host->send("MMEM:DATA? \"long.bin\"\n"));
    const std::string head = "#6" + std::to_string(file.size());
    EXPECT_EQ(m_host->receive(head.size()), head);
    // On its way: the answer is not waiting whole in the staging file.
    EXPECT_LT(QFileInfo(QString::fromStdString(NxTcpSendMessage::stagingPath())).size(), qint64(64 * 1024));
    const std::string body = m_host->receive(size_t(file.size()) + 2, 5000);
    ASSERT_EQ(body.size(), size_t(file.size()) + 2);
    EXPECT_TRUE(body.compare(0, size_t(file.size()), file.constData(), size_t(file.size())) == 0);
    EXPECT_EQ(body.substr(size_t(file.size())), "\n\r");
    ASSERT_TRUE(m_host->send("SYST:ERR?\n"));
    EXPECT_EQ(m_host->receive(c_usbNoError.size()), c_usbNoError);

    NxWriterReaderStorage::NxStorageManager::stop(storage);
    Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
}

} // namespace NxControlPanel
