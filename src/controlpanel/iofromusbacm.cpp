#include "controlpanel/iofromusbacm.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "controlpanel/io.h"
#include "controlpanel/nxcptransportthread.h"
#include "controlpanel/tringbuffer.h"
#include "nxhostpath.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace NxControlPanel {

// The descriptor of the open serial device, -1 while it is closed.
std::atomic<int> l_g_usbFd{-1};

namespace {

const auto usbLogger = NX_LOGGER("NxScpiUsb");

constexpr const char* USB_DEVICE = "/dev/ttyGS0";
constexpr int USB_READ_SIZE = 1000;
constexpr auto USB_RING_RETRY = std::chrono::milliseconds(1);
constexpr auto USB_REOPEN_DELAY = std::chrono::seconds(5);
// How often an answer waiting for the host to take it looks whether the instrument stops.
constexpr auto USB_TAKE_LOOK = std::chrono::milliseconds(20);

// The USB channel: a manager keeping the device open and one worker reading it.
class NxScpiUsbChannel {
public:
    explicit NxScpiUsbChannel(const NxScpiUsbConfig& config);
    ~NxScpiUsbChannel();
    NxScpiUsbChannel(const NxScpiUsbChannel&) = delete;
    NxScpiUsbChannel& operator=(const NxScpiUsbChannel&) = delete;

    int start();

private:
    static void* scpiRequestManagerUsb(void* self);
    static void* scpiRequestWorkerOverUsb(void* self);
    void manage();
    int openDevice() const;
    void work();
    // Reads and discards until the host has been quiet for the stall bound since the time given
    // (its give-up) or since its last byte after it, following the messages discarded; false
    // when the line or the channel ends meanwhile.
    bool dropUntilQuiet(int fd, NxMessageFollower& messages, std::chrono::steady_clock::time_point since);
    bool quitting();
    // Waits on the clock; false when the channel is told to end meanwhile.
    bool waitUnlessQuit(std::chrono::microseconds duration);

    NxScpiUsbConfig m_config;
    NxUsbAcmSendMessage* m_writer;
    std::mutex m_mutex;
    std::condition_variable m_quitCond;
    bool m_quit = false;
    // Its reading end becomes readable when the channel ends: the worker's poll returns.
    int m_wake[2] = {-1, -1};
    pthread_t m_managerThread{};
    bool m_managerStarted = false;
    int m_workerCounter = 0;
};

// The header bar shows whether a host talks on USB.
void usbReportConnected(bool connected)
{
    if (!Nx::NxLocatorMt<NxConf::NxConfiguration>::isProvided())
        return;
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    configuration->setUsbConnected(connected);
}

NxScpiUsbChannel::NxScpiUsbChannel(const NxScpiUsbConfig& config)
    : m_config(config), m_writer(NxUsbAcmSendMessage::GetInstance())
{
    if (!m_config.clock)
        m_config.clock = NxControlPanelClock::system();
    if (m_config.devicePath.empty())
        m_config.devicePath = NxScpiUsbConfig::defaults().devicePath;
    m_writer->setClock(m_config.clock);
}

NxScpiUsbChannel::~NxScpiUsbChannel()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        m_quitCond.notify_all();
    }
    if (m_wake[1] >= 0) {
        const char byte = 1;
        while (::write(m_wake[1], &byte, 1) < 0 && errno == EINTR) {
        }
    }
    if (m_managerStarted)
        pthread_join(m_managerThread, nullptr);
    for (int& fd : m_wake) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    m_writer->setClock(nullptr);
}

int NxScpiUsbChannel::start()
{
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        NX_ERROR(usbLogger, "remote control over USB not started: {}", std::strerror(errno));
        return -1;
    }
    m_managerStarted = startTransportThread(&m_managerThread, &NxScpiUsbChannel::scpiRequestManagerUsb, this);
    if (!m_managerStarted)
        NX_ERROR(usbLogger, "cannot start the USB serial manager thread");
    return m_managerStarted ? 0 : -1;
}

void* NxScpiUsbChannel::scpiRequestManagerUsb(void* self)
{
    setTransportThreadName("scpiRequestManagerUsb");
    static_cast<NxScpiUsbChannel*>(self)->manage();
    return nullptr;
}

void* NxScpiUsbChannel::scpiRequestWorkerOverUsb(void* self)
{
    static_cast<NxScpiUsbChannel*>(self)->work();
    return nullptr;
}

bool NxScpiUsbChannel::quitting()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_quit;
}

bool NxScpiUsbChannel::waitUnlessQuit(std::chrono::microseconds duration)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto end = m_config.clock->now() + duration;
    while (!m_quit) {
        const auto now = m_config.clock->now();
        if (now >= end)
            return true;
        m_config.clock->waitFor(m_quitCond, lock, std::chrono::duration_cast<std::chrono::microseconds>(end - now));
    }
    return false;
}

int NxScpiUsbChannel::openDevice() const
{
    // Opened without waiting (a device waiting for its carrier, or anything else planted at
    // the path, would hold the manager), and kept so: the worker reads only what poll said is
    // there, and a write to a host that reads no more waits no longer than the stall bound.
    // Only a character device is served: the bytes of a file would be run as commands every 5 s.
    const int fd = ::open(m_config.devicePath.c_str(), O_RDWR | O_NOCTTY | O_SYNC | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void NxScpiUsbChannel::manage()
{
    do {
        // A missing device is the usual case while no host is attached: retried silently.
        const int fd = openDevice();
        if (fd < 0)
            continue;
        if (quitting()) {
            ::close(fd);
            break;
        }
        l_g_usbFd.store(fd);
        m_workerCounter = (m_workerCounter + 1) % 100;
        m_writer->allowResponses();
        pthread_t worker{};
        if (!startTransportThread(&worker, &NxScpiUsbChannel::scpiRequestWorkerOverUsb, this)) {
            NX_ERROR(usbLogger, "cannot start a USB serial worker");
            l_g_usbFd.store(-1);
            ::close(fd);
            continue;
        }
        pthread_join(worker, nullptr);
    } while (waitUnlessQuit(USB_REOPEN_DELAY));
}

void NxScpiUsbChannel::work()
{
    const int fd = l_g_usbFd.load();
    const int number = m_workerCounter;
    setTransportThreadName("tScpiUsb" + std::to_string(number));
    NX_INFO(usbLogger, "USB serial device open (tScpiUsb{})", number);
    beginChannelSession(CHANNEL_USB);
    // Before its first byte goes into the ring: the interpreter may take it at once, and
    // its answer would have nowhere to go.
    m_writer->setResponseSocket(fd);
    bool talking = false;
    char buffer[USB_READ_SIZE];
    bool open = true;
    while (open) {
        if (m_writer->answersRefused()) {
            // Given up for reading nothing: what it still sends belongs to no session until it
            // has been quiet for the bound since; then its next bytes begin one. The quiet counts
            // from the give-up, however late the worker sees it (its message filling the ring,
            // its line quiet meanwhile).
            NxMessageFollower rest = takeChannelRest(CHANNEL_USB);
            if (!dropUntilQuiet(fd, rest, m_writer->givenUpAt()))
                break;
            NX_INFO(usbLogger, "USB host quiet for {} ms: its next bytes begin a session",
                    NxTcpSendMessage::stallBound().count());
            // The message it was in the middle of, if any, is still dropped up to its end.
            resumeChannelSession(CHANNEL_USB, rest);
            m_writer->allowResponses();
            continue;
        }
        pollfd p[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        const int ready = ::poll(p, 2, static_cast<int>(NxTcpSendMessage::stallBound().count()));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // Given up while it waited: its bytes are read by the quiet above.
        if (m_writer->answersRefused())
            continue;
        if (ready == 0) {
            // A host that holds every channel, the interpreter waiting for the rest of its
            // message, is let go. A serial line cannot tell it so: it goes on with that message,
            // whose rest (a block's bytes counted, a text and a line up to their ends) is dropped
            // as it comes, and what it sends after it is read as its next messages.
            if (stallChannelSession(CHANNEL_USB)) {
                NX_WARN(usbLogger, "USB host sent nothing for {} ms inside its message: dropped, and its rest with it",
                        NxTcpSendMessage::stallBound().count());
                continueChannelSession(CHANNEL_USB);
            }
            continue;
        }
        if (p[1].revents != 0)
            break;
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break;
        if (!talking) {
            talking = true;
            usbReportConnected(true);
        }
        long put = fifoUsb_id.Put(buffer, n);
        signalCharInFifo();
        while (put < n) {
            // The device is not read while the ring is full; no byte is dropped.
            if (quitting() || transportPeerGone(fd)) {
                open = false;
                break;
            }
            m_config.clock->sleepFor(USB_RING_RETRY);
            put += fifoUsb_id.Put(buffer + put, n - put);
            signalCharInFifo();
        }
    }
    m_writer->releaseResponseSocket(fd);
    // A message the host had half sent is not run, nor the beginning of the next host's.
    endChannelSession(CHANNEL_USB);
    usbReportConnected(false);
    l_g_usbFd.store(-1);
    ::close(fd);
    NX_INFO(usbLogger, "USB serial device closed (tScpiUsb{})", number);
}

bool NxScpiUsbChannel::dropUntilQuiet(int fd, NxMessageFollower& messages, std::chrono::steady_clock::time_point since)
{
    using Steady = std::chrono::steady_clock;
    char buffer[USB_READ_SIZE];
    auto quietEnd = since + NxTcpSendMessage::stallBound();
    for (;;) {
        const auto now = Steady::now();
        if (now >= quietEnd)
            return true;
        pollfd p[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(quietEnd - now) + std::chrono::milliseconds(1);
        const int ready = ::poll(p, 2, static_cast<int>(left.count()));
        if (ready == 0)
            continue;
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (p[1].revents != 0)
            return false;
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return false;
        for (long at = 0; at < n;)
            at += messages.follow(buffer + at, n - at);
        quietEnd = Steady::now() + NxTcpSendMessage::stallBound();
    }
}

std::mutex usbInstanceMutex;

// Made after the writer, so it goes before it at exit: its threads still use the writer.
std::unique_ptr<NxScpiUsbChannel>& usbInstance()
{
    NxUsbAcmSendMessage::GetInstance();
    static std::unique_ptr<NxScpiUsbChannel> instance;
    return instance;
}

} // namespace

NxScpiUsbConfig NxScpiUsbConfig::defaults()
{
    NxScpiUsbConfig config;
    config.devicePath = NxPlatform::hostPath(std::string(USB_DEVICE));
    config.clock = NxControlPanelClock::system();
    return config;
}

NxUsbAcmSendMessage* NxUsbAcmSendMessage::GetInstance()
{
    static NxUsbAcmSendMessage o_c_usbAcmSendMessage;
    return &o_c_usbAcmSendMessage;
}

bool NxUsbAcmSendMessage::writePaced(int fd, const char* data, size_t length, NxControlPanelClock& pauses)
{
    // The host's taking is waited for in slices, so that the instrument's stop ends the answer
    // at once, whatever the host reads.
    using Steady = std::chrono::steady_clock;
    auto since = Steady::now();
    for (size_t done = 0; done < length;) {
        if (charactersClosed()) {
            errno = ECANCELED;
            return false;
        }
        pollfd p{fd, POLLOUT, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(USB_TAKE_LOOK.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            if (Steady::now() - since < stallBound())
                continue;
            errno = ETIMEDOUT; // the host took nothing for the whole bound
            return false;
        }
        const ssize_t w =
            ready > 0 ? ::write(fd, data + done, std::min(length - done, static_cast<size_t>(CHUNK))) : -1;
        if (w < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (w <= 0)
            return false;
        done += size_t(w);
        since = Steady::now();
        pauses.sleepFor(PAUSE);
    }
    return true;
}

bool NxUsbAcmSendMessage::sendPiece(int fd, const char* data, size_t length)
{
    return writePaced(fd, data, length, *clock());
}

void NxUsbAcmSendMessage::abandonAnswer(int fd, unsigned long client)
{
    if (errno == ECANCELED) {
        NX_INFO(usbLogger, "USB answer cut: the instrument powers off");
        return;
    }
    if (errno != ETIMEDOUT) {
        NX_WARN(usbLogger, "USB answer abandoned: {}", std::strerror(errno));
        return;
    }
    NX_WARN(usbLogger, "{}{} ms: given up, what it sent and was sent meanwhile discarded", STALL_TEXT,
            stallBound().count());
    m_givenUpAt.store(std::chrono::steady_clock::now().time_since_epoch().count());
    // The cut answer waiting in the line is no one's beginning. What the host queued is read
    // and discarded by the worker, which follows it: a message under way keeps owing its rest.
    ::tcflush(fd, TCOFLUSH);
    refuseResponses(client, true);
}

std::chrono::steady_clock::time_point NxUsbAcmSendMessage::givenUpAt() const
{
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(m_givenUpAt.load()));
}

int NxUsbAcmSendMessage::sendMessageToClient()
{
    unsigned long client = 0;
    const int deviceFd = duplicateResponseSocket(&client);
    if (deviceFd < 0)
        return 0;
    const long long size = stagedLength();
    if (size < 0) {
        ::close(deviceFd);
        return 0;
    }
    const std::shared_ptr<NxControlPanelClock> pauses = clock();
    char chunk[CHUNK];
    bool sent = true;
    long long done = 0;
    while (sent && done < size) {
        const long long n = readStaged(done, chunk, sizeof(chunk));
        if (n <= 0) {
            sent = n == 0;
            break;
        }
        done += n;
        sent = writePaced(deviceFd, chunk, size_t(n), *pauses);
    }
    if (!sent)
        abandonAnswer(deviceFd, client);
    ::close(deviceFd);
    return sent ? 1 : 0;
}

int startScpiOverUsb()
{
    return startScpiOverUsb(NxScpiUsbConfig::defaults());
}

int startScpiOverUsb(const NxScpiUsbConfig& config)
{
    std::lock_guard<std::mutex> lock(usbInstanceMutex);
    if (usbInstance())
        return -1;
    setChannelSender(CHANNEL_USB, NxUsbAcmSendMessage::GetInstance());
    auto channel = std::make_unique<NxScpiUsbChannel>(config);
    if (channel->start() != 0)
        return -1;
    usbInstance() = std::move(channel);
    return 0;
}

void endScpiOverUsb()
{
    std::lock_guard<std::mutex> lock(usbInstanceMutex);
    usbInstance().reset();
}

} // namespace NxControlPanel
