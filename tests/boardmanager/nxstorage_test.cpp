/*
 * Feeds simulated kernel uevents to the storage adaptor and its watcher thread and checks which Qt
 * signals come out. Messages go out through NxSim::Uevents::broadcast, are decoded by the watcher
 * and end up in the spies of the fixture. Because this is asynchronous, a batch is closed by a
 * sentinel message, and the spies are compared only after its signal has been seen. The
 * NxSdcardThread tests use the watcher without the adaptor's signals: how it stops, how it ends
 * without a socket, and whose messages it accepts.
 */
#include "boardmanager/Device/nxstorage.h"

#include "nxfaccess.h"
#include "nxsimuevents.h"
#include "nxtestroot.h"
#include "nxuevent.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <linux/netlink.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// The bytes of a literal, NULs included.
template <std::size_t N> std::string storageTestBytes(const char (&text)[N])
{
    // N includes the NUL that ends the literal, so N - 1 drops that one and keeps the inner ones.
    // Building the string from a plain pointer would stop at the first NUL and lose the fields
    // behind the header.
    return std::string(text, N - 1);
}

const std::string c_storageTestSdPath = "/devices/platform/soc/ff704000.dwmmc0/mmc_host/mmc0/mmc0:aaaa/block/mmcblk0";
const std::string c_storageTestUsbPath = "/devices/platform/soc/ffb40000.usb/usb1/1-1/1-1:1.0/host0/block/sda";
// Announces a key removal: once it is seen, every message sent before has been handled.
const std::string c_storageTestSentinel = storageTestBytes("remove@/devices/sentinel/sda/sda1\0ACTION=remove\0");

// An adaptor watching the board of a private root, and spies on its three signals.
class NxStorageEvents : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        m_storage = std::make_unique<NxStorage>(&m_device);
        m_mount = std::make_unique<QSignalSpy>(m_storage.get(), &NxStorage::deviceChangedMountState);
        m_sd = std::make_unique<QSignalSpy>(m_storage.get(), &NxStorage::sdcardPresence);
        m_usb = std::make_unique<QSignalSpy>(m_storage.get(), &NxStorage::usbKeyPresence);
    }
    // Sends the messages, then the sentinel, and waits for the sentinel's signal.
    void sendAndSettle(const std::vector<std::string>& messages)
    {
        // Counted before sending, so a removal signal left in the spy by an earlier batch cannot
        // pass for the sentinel's.
        const int before = m_usb->count();
        for (const std::string& m : messages)
            NxSim::Uevents::broadcast(m);
        NxSim::Uevents::broadcast(c_storageTestSentinel);
        // The cases announce no key removal: the first one seen is the sentinel's.
        const auto arrived = [&] { return m_usb->count() > before && !m_usb->last().at(0).toBool(); };
        // A key insertion only makes the loop go round again; 5 seconds without any key signal end
        // it.
        while (!arrived() && m_usb->wait(5000)) {
        }
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // checks still run.
        ASSERT_TRUE(arrived()) << "the sentinel did not arrive";
        // The sentinel's own signal is taken out again, so the caller sees only what its messages
        // caused.
        m_usb->removeLast();
    }
    std::vector<std::pair<QString, bool>> mounts() const
    {
        std::vector<std::pair<QString, bool>> out;
        for (const QList<QVariant>& args : *m_mount)
            out.emplace_back(args.at(0).toString(), args.at(1).toBool());
        return out;
    }
    static std::vector<bool> presence(const QSignalSpy& spy)
    {
        std::vector<bool> out;
        for (const QList<QVariant>& args : spy)
            out.push_back(args.at(0).toBool());
        return out;
    }
    // Declared first and so destroyed last: the spies go first, then the adaptor, which leaves its
    // parent's child list before m_device could delete it a second time.
    QObject m_device;
    std::unique_ptr<NxStorage> m_storage;
    std::unique_ptr<QSignalSpy> m_mount, m_sd, m_usb;
};

TEST_F(NxStorageEvents, KernelHeadersBecomePresenceSignals)
{
    using Mounts = std::vector<std::pair<QString, bool>>;
    const QString sd = QStringLiteral("SD");
    // Each case lists the exact contents expected in the three spies. An SD partition gives a
    // mount signal and a presence signal, a key only a presence signal. Names must match to the
    // end: mmcblk0p1 and sda1 count, while mmcblk0p2, mmcblk0p10, sdb1 and the bare disk mmcblk0
    // stay silent. So do a change action, a text without the action@path header and an empty
    // message.
    const struct {
        std::string message;
        Mounts mounts;
        std::vector<bool> sdcard;
        std::vector<bool> usbKey;
    } cases[] = {
        {"add@" + c_storageTestSdPath + storageTestBytes("/mmcblk0p1\0ACTION=add\0SUBSYSTEM=block\0"),
         {{sd, true}},
         {true},
         {}},
        {"remove@" + c_storageTestSdPath + storageTestBytes("/mmcblk0p1\0ACTION=remove\0"), {{sd, false}}, {false}, {}},
        {"change@" + c_storageTestSdPath + storageTestBytes("/mmcblk0p1\0ACTION=change\0"), {}, {}, {}},
        {"add@" + c_storageTestUsbPath + storageTestBytes("/sda1\0ACTION=add\0"), {}, {}, {true}},
        {"add@" + c_storageTestSdPath + storageTestBytes("/mmcblk0p2\0ACTION=add\0"), {}, {}, {}},
        {storageTestBytes("add@/devices/platform/soc/usb/block/sdb/sdb1\0ACTION=add\0"), {}, {}, {}},
        {"add@" + c_storageTestSdPath + storageTestBytes("/mmcblk0p10\0ACTION=add\0"), {}, {}, {}},
        {"add@" + c_storageTestSdPath + storageTestBytes("\0ACTION=add\0"), {}, {}, {}},
        {storageTestBytes("ACTION=add\0DEVNAME=mmcblk0p1\0"), {}, {}, {}},
        {"", {}, {}, {}},
    };
    for (const auto& c : cases) {
        // The spies keep collecting over the whole test, so each case has to start with empty
        // ones.
        m_mount->clear();
        m_sd->clear();
        m_usb->clear();
        sendAndSettle({c.message});
        EXPECT_EQ(mounts(), c.mounts) << c.message;
        EXPECT_EQ(presence(*m_sd), c.sdcard) << c.message;
        EXPECT_EQ(presence(*m_usb), c.usbKey) << c.message;
    }
}

TEST_F(NxStorageEvents, TheHeaderIsOnlyWhatWasReceived)
{
    // The second message, without its NUL, is shorter than the first: what the first
    // left in the buffer must not complete it into "remove@/devices/sd/mmcblk0p1".
    const std::string shortMessage = "remove@/devices/sd";
    // The run of x is as long as shortMessage, 18 characters, so the old "/mmcblk0p1" would lie
    // directly behind the second message in a reused buffer.
    sendAndSettle({std::string(shortMessage.size(), 'x') + storageTestBytes("/mmcblk0p1\0"), shortMessage});
    EXPECT_TRUE(mounts().empty());
    EXPECT_EQ(m_sd->count(), 0);
    // The header has 16 characters. A length of 14 ends it at "add@/x/mmcblk0", and the "p1" that
    // still follows in memory must not be read.
    EXPECT_EQ(NxSdcardThread::decode("add@/x/mmcblk0p1", 14), NxSdcardThread::Event::None);
    EXPECT_EQ(NxSdcardThread::decode("add@/x/mmcblk0p1", 16), NxSdcardThread::Event::SdcardAdded);
}

TEST_F(NxStorageEvents, TheBoardsMediaAnnounceThemselves)
{
    // No message is written by hand here: changing the simulated media has to produce the uevents.
    // The eMMC is changed too and must not show up in the spies.
    NxSim::Media::setInserted(STORAGE_SD, false);
    NxSim::Media::setInserted(STORAGE_USB, true);
    NxSim::Media::setInserted(STORAGE_EMMC, false);
    // An empty batch still sends the sentinel, so this waits until the three changes above have
    // been handled.
    sendAndSettle({});
    EXPECT_EQ(mounts(), (std::vector<std::pair<QString, bool>>{{QStringLiteral("SD"), false}}));
    EXPECT_EQ(presence(*m_sd), std::vector<bool>{false});
    EXPECT_EQ(presence(*m_usb), std::vector<bool>{true});
}

TEST_F(NxStorageEvents, UnmountTellsAbsentOnlyWhenItWorked)
{
    // Names are compared exactly, so the lower-case "sd" and the unknown "CARD" are reported as
    // not mounted.
    EXPECT_TRUE(m_storage->isMounted(QStringLiteral("SD")));
    EXPECT_FALSE(m_storage->isMounted(QStringLiteral("USB")));
    EXPECT_FALSE(m_storage->isMounted(QStringLiteral("CARD")));
    EXPECT_FALSE(m_storage->isMounted(QStringLiteral("sd")));

    // No key: the unmount fails and nothing is announced.
    m_storage->umount(QStringLiteral("USB"), QDBusMessage());
    m_storage->umount(QStringLiteral("usb"), QDBusMessage());
    EXPECT_EQ(m_mount->count(), 0);
    EXPECT_EQ(m_usb->count(), 0);

    m_storage->umount(QStringLiteral("SD"), QDBusMessage());
    // Asked from a separate NxFaccess, so the announcement is checked against the state of the
    // board as well.
    EXPECT_FALSE(NxFaccess().isMounted(STORAGE_SD));
    // Nothing waits between the call and this check, so umount has to emit its signals before it
    // returns.
    EXPECT_EQ(mounts(), (std::vector<std::pair<QString, bool>>{{QStringLiteral("SD"), false}}));
    EXPECT_EQ(presence(*m_sd), std::vector<bool>{false});
    EXPECT_EQ(m_usb->count(), 0);
}

TEST(NxSdcardThread, StopWakesTheWatcher)
{
    NxTest::InstrumentRoot root;
    NxSdcardThread watcher;
    QSignalSpy started(&watcher, &QThread::started);
    watcher.start();
    // The thread may be up before the wait begins, and wait() sees only later signals, so the
    // count is looked at first.
    ASSERT_TRUE(started.count() > 0 || started.wait(5000));
    EXPECT_TRUE(watcher.isRunning());
    watcher.stop();
    // A watcher still blocked on its socket would let the 5 seconds run out and return false.
    EXPECT_TRUE(watcher.wait(5000));

    // A watcher that never ran, and an adaptor built and destroyed at once.
    NxSdcardThread idle;
    idle.stop();
    QObject device;
    {
        NxStorage storage(&device);
    }
}

TEST(NxSdcardThread, WithoutASocketTheWatcherEndsAtOnce)
{
    // With -1 as the socket there is nothing to listen on, so the thread has to finish by itself;
    // stop() is not called.
    NxSdcardThread watcher(-1, nullptr);
    watcher.start();
    EXPECT_TRUE(watcher.wait(5000));
}

// Opens a bound uevent socket and stores its port id in portId. On failure it returns -1, leaves
// portId untouched and closes what it had opened. The caller closes the descriptor.
int storageTestNetlinkSocket(unsigned* portId)
{
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
    if (fd < 0)
        return -1;
    sockaddr_nl addr{};
    addr.nl_family = AF_NETLINK;
    socklen_t length = sizeof addr;
    // Binding with port id 0 lets the kernel pick a free one, so two such sockets fit in one
    // process; getsockname reads back the id picked.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
        ::close(fd);
        return -1;
    }
    *portId = addr.nl_pid;
    return fd;
}

TEST(NxSdcardThread, OnlyTheKernelIsHeard)
{
    NxTest::InstrumentRoot root;
    const std::string message = storageTestBytes("add@/devices/x/mmcblk0/mmcblk0p1\0ACTION=add\0");
    char buffer[4096];

    // On the simulated line a process of our own account stands for the kernel.
    const int line = NxUevent::openSocket();
    ASSERT_GE(line, 0);
    NxSim::Uevents::broadcast(message);
    // The length counts the NULs between and after the fields, not just the header.
    EXPECT_EQ(NxSdcardThread::receiveFromKernel(line, buffer, sizeof buffer), long(message.size()));
    EXPECT_EQ(NxSdcardThread::decode(buffer, message.size()), NxSdcardThread::Event::SdcardAdded);
    ::close(line);

    // On netlink, another process's message (its port id is not 0) is taken and dropped.
    unsigned receiverPort = 0, senderPort = 0;
    const int receiver = storageTestNetlinkSocket(&receiverPort);
    const int sender = storageTestNetlinkSocket(&senderPort);
    // Some systems refuse these sockets; whichever one was opened is closed before the rest is
    // skipped.
    if (receiver < 0 || sender < 0) {
        if (receiver >= 0)
            ::close(receiver);
        if (sender >= 0)
            ::close(sender);
        GTEST_SKIP() << "no netlink uevent sockets here";
    }
    sockaddr_nl to{};
    to.nl_family = AF_NETLINK;
    // Sent straight to the receiver's port id, so neither socket has to join a multicast group.
    to.nl_pid = receiverPort;
    ASSERT_EQ(::sendto(sender, message.data(), message.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
              ssize_t(message.size()));
    // Waits for the arrival, so that the 0 below means a dropped message and not one still on its
    // way.
    pollfd p{receiver, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 5000), 1);
    EXPECT_EQ(NxSdcardThread::receiveFromKernel(receiver, buffer, sizeof buffer), 0);
    p.revents = 0;
    // A message left in the queue would keep the socket readable, and a loop polling it would
    // never rest.
    EXPECT_EQ(::poll(&p, 1, 0), 0) << "the message was not taken off the socket";
    ::close(sender);
    ::close(receiver);
}

} // namespace
