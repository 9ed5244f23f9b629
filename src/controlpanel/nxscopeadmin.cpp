/*
 * Runs one background thread that answers discovery datagrams on a UDP socket. startScopeAdmin
 * creates the single responder; its thread reads the identity, binds the socket and then loops
 * over receive, check and answer, leaving the protocol itself to scopeAdminAddressed and
 * scopeAdminAnswer. The interface settings are read again for each answer, the identity is not.
 * endScopeAdmin destroys the responder, which sets the quit flag, shuts the socket down and joins
 * the thread. Two locks are used: scopeInstanceMutex for the one instance, and the responder's
 * m_mutex for what its thread shares with callers.
 */
#include "controlpanel/nxscopeadmin.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "controlpanel/nxcptransportthread.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ifaddrs.h>
#include <mutex>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace NxControlPanel {

namespace {

const auto scopeLogger = NX_LOGGER("NxScopeAdmin");

constexpr unsigned short SCOPE_DEFAULT_PORT = 50000;
constexpr auto SCOPE_RECEIVE_RETRY = std::chrono::milliseconds(100);

// A missing key yields an empty text just as an empty value does, so both become "+".
std::string scopeText(const QMap<QString, QVariant>& map, const char* key)
{
    const QString value = map.value(QLatin1String(key)).toString();
    return value.isEmpty() ? std::string("+") : value.toStdString();
}

// Read once: a value the board manager did not have then stays "+" until the next start.
NxScopeAdminIdentity scopeReadIdentity()
{
    // The fields start as "+", so a query that fails leaves its part of the identity at that
    // value.
    NxScopeAdminIdentity identity;
    QMap<QString, QVariant> record;
    if (NxCtx::NxContextDevice::GetEepromIdentity(record)) {
        identity.model = scopeText(record, "Model");
        identity.warranty = scopeText(record, "WarrantyNumber");
    }
    QMap<QString, QVariant> versions;
    if (NxCtx::NxContextDevice::GetSoftwareVersions(versions))
        identity.version = scopeText(versions, "NxApp");
    return identity;
}

// Ethernet first, then the access point, then the Wi-Fi station. The settings are copied
// under the configuration lock; the MAC address is asked of the board manager after it.
NxScopeAdminInterface scopeReadInterface()
{
    NxScopeAdminInterface network;
    bool ethernet = false;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        const NxConf::NxConfTcpIp* chosen = nullptr;
        if (configuration->ethernet(false)->enable()) {
            chosen = configuration->ethernet(false);
            ethernet = true;
        } else if (configuration->wap(false)->enable()) {
            chosen = configuration->wap(false);
        } else if (configuration->wifi(false)->enable()) {
            chosen = configuration->wifi(false);
        }
        if (chosen == nullptr)
            return network;
        network.active = true;
        network.dhcp = chosen->dhcp();
        network.address = chosen->ipAddr().toStdString();
        network.netmask = chosen->netmask().toStdString();
        network.gateway = chosen->gateway().toStdString();
    }
    // The access point and the station both report the Wi-Fi address; only Ethernet has its own.
    const QString mac =
        ethernet ? NxCtx::NxContextDevice::GetMacNetworkEthernet() : NxCtx::NxContextDevice::GetMacNetworkWifi();
    network.mac = mac.toStdString();
    return network;
}

// Gives an empty list when the system cannot list its interfaces; scopeAdminFromItself then still
// recognises loopback senders.
std::vector<in_addr> scopeLocalAddresses()
{
    std::vector<in_addr> addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return addresses;
    // An interface without an address has a null ifa_addr, so the pointer is tested before its
    // family is read.
    for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next)
        if (a->ifa_addr != nullptr && a->ifa_addr->sa_family == AF_INET)
            addresses.push_back(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr);
    freeifaddrs(list);
    return addresses;
}

// The discovery responder: one thread, one UDP socket.
class NxScopeAdminResponder {
public:
    explicit NxScopeAdminResponder(const NxScopeAdminConfig& config) : m_config(config)
    {
        // waitUnlessQuit uses the clock without a null test, so one must be set here.
        if (!m_config.clock)
            m_config.clock = NxControlPanelClock::system();
    }
    ~NxScopeAdminResponder();
    // The thread holds a pointer to this object, so it must be neither copied nor moved.
    NxScopeAdminResponder(const NxScopeAdminResponder&) = delete;
    NxScopeAdminResponder& operator=(const NxScopeAdminResponder&) = delete;

    int start();
    unsigned short port();

private:
    static void* scopeAdmin(void* self);
    int openSocket();
    void serve();
    bool quitting();
    void waitUnlessQuit(std::chrono::microseconds duration);

    NxScopeAdminConfig m_config;
    // Guards m_quit, m_fd and m_port. m_thread and m_started are used by start and the destructor
    // only and need no lock.
    std::mutex m_mutex;
    std::condition_variable m_quitCond;
    bool m_quit = false;
    // Open only between openSocket and the end of serve, -1 otherwise.
    int m_fd = -1;
    unsigned short m_port = 0;
    pthread_t m_thread{};
    bool m_started = false;
};

NxScopeAdminResponder::~NxScopeAdminResponder()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        m_quitCond.notify_all();
        // Wakes the receive: from now on it returns at once.
        if (m_fd >= 0)
            ::shutdown(m_fd, SHUT_RDWR);
    }
    // Joined after the lock is released: the thread takes the same mutex in quitting and at the
    // end of serve, and would never finish if it were still held here.
    if (m_started)
        pthread_join(m_thread, nullptr);
}

// A result of 0 means that the thread was started, not that the port is bound: binding happens
// later on the thread, and a failure there shows only in the log and as port 0.
int NxScopeAdminResponder::start()
{
    m_started = startTransportThread(&m_thread, &NxScopeAdminResponder::scopeAdmin, this);
    if (!m_started)
        NX_ERROR(scopeLogger, "cannot start the discovery responder thread");
    return m_started ? 0 : -1;
}

unsigned short NxScopeAdminResponder::port()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_port;
}

void* NxScopeAdminResponder::scopeAdmin(void* self)
{
    setTransportThreadName("scopeAdmin");
    static_cast<NxScopeAdminResponder*>(self)->serve();
    return nullptr;
}

bool NxScopeAdminResponder::quitting()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_quit;
}

void NxScopeAdminResponder::waitUnlessQuit(std::chrono::microseconds duration)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto end = m_config.clock->now() + duration;
    // A condition variable may wake early, so the remaining time is worked out again on each turn
    // until the end is reached or quit is set.
    while (!m_quit) {
        const auto now = m_config.clock->now();
        if (now >= end)
            return;
        m_config.clock->waitFor(m_quitCond, lock, std::chrono::duration_cast<std::chrono::microseconds>(end - now));
    }
}

int NxScopeAdminResponder::openSocket()
{
    in_addr address{};
    address.s_addr = htonl(INADDR_ANY);
    // inet_pton returns 1 only for a valid dotted address. Text it rejects ends the responder
    // instead of falling back to every local address.
    if (!m_config.bindAddress.empty() && inet_pton(AF_INET, m_config.bindAddress.c_str(), &address) != 1) {
        NX_WARN(scopeLogger, "discovery: invalid local address \"{}\"", m_config.bindAddress);
        return -1;
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr = address;
    local.sin_port = htons(m_config.port);
    socklen_t length = sizeof(local);
    // getsockname replaces the requested port with the one really bound, which matters when port 0
    // left the choice to the system.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        NX_WARN(scopeLogger, "discovery: UDP port {} not available: {}", m_config.port, std::strerror(errno));
        ::close(fd);
        return -1;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Quit may be set before the socket exists. The destructor then found m_fd at -1 and had
    // nothing to shut down, so without this test the thread would block in its receive and the
    // join would wait for it.
    if (m_quit) {
        ::close(fd);
        return -1;
    }
    m_fd = fd;
    m_port = ntohs(local.sin_port);
    return fd;
}

void NxScopeAdminResponder::serve()
{
    const NxScopeAdminIdentity identity = scopeReadIdentity();
    const int fd = openSocket();
    if (fd < 0)
        return;
    NX_INFO(scopeLogger, "discovery responder on UDP port {}", port());
    const unsigned short ownPort = port();
    // Carries the MAC text from one answer to the check of the next request. It belongs to this
    // thread alone and is lost when the thread ends.
    std::string rememberedMac;
    bool tooLongLogged = false;
    unsigned char buffer[SCOPE_ADMIN_DATAGRAM_SIZE];
    for (;;) {
        sockaddr_in sender{};
        socklen_t senderLength = sizeof(sender);
        const ssize_t n =
            ::recvfrom(fd, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&sender), &senderLength);
        // Tested before the result is looked at, because a receive woken by the shutdown may
        // report an error or zero bytes.
        if (quitting())
            break;
        if (n < 0) {
            // A failing socket is not read in a busy loop.
            if (errno != EINTR)
                waitUnlessQuit(SCOPE_RECEIVE_RETRY);
            continue;
        }
        // The tests run from cheap to costly: the local addresses are listed only for a datagram
        // that is addressed to this instrument.
        if (senderLength != sizeof(sender) || sender.sin_family != AF_INET ||
            !scopeAdminAddressed(buffer, static_cast<size_t>(n), rememberedMac) ||
            scopeAdminFromItself(sender, ownPort, scopeLocalAddresses()))
            continue;
        const NxScopeAdminReply reply =
            scopeAdminAnswer(buffer, static_cast<size_t>(n), identity, scopeReadInterface(), rememberedMac);
        // Logged once per thread, since the same identity would give the same warning at each
        // request.
        if (reply.kind == NxScopeAdminReply::TOO_LONG) {
            if (!tooLongLogged)
                NX_WARN(scopeLogger, "discovery: the identity is too long for an answer of {} bytes: not answered",
                        SCOPE_ADMIN_DATAGRAM_SIZE);
            tooLongLogged = true;
            continue;
        }
        if (reply.kind == NxScopeAdminReply::ANSWER)
            ::sendto(fd, reply.datagram.data(), reply.datagram.size(), 0, reinterpret_cast<sockaddr*>(&sender),
                     senderLength);
    }
    // Closing and resetting m_fd under the lock keeps the destructor from shutting down a
    // descriptor number that has since been given to another file.
    std::lock_guard<std::mutex> lock(m_mutex);
    ::close(m_fd);
    m_fd = -1;
    m_port = 0;
}

// Must be held for each use of scopeInstance, including the calls made through the pointer.
std::mutex scopeInstanceMutex;

std::unique_ptr<NxScopeAdminResponder>& scopeInstance()
{
    static std::unique_ptr<NxScopeAdminResponder> instance;
    return instance;
}

} // namespace

NxScopeAdminConfig NxScopeAdminConfig::fromEnvironment()
{
    NxScopeAdminConfig config;
    config.port = SCOPE_DEFAULT_PORT;
    if (const char* value = std::getenv("NX_DISCOVERY_PORT")) {
        char* end = nullptr;
        const long port = std::strtol(value, &end, 10);
        // The whole text must be a number: "50001" is taken, "50001x" stops at the "x" and an
        // empty text has no digits, so both keep the default. A number too large for long is
        // clamped by strtol and fails the range test.
        if (end != value && *end == '\0' && port >= 0 && port <= 65535)
            config.port = static_cast<unsigned short>(port);
        else
            NX_WARN(scopeLogger, "NX_DISCOVERY_PORT \"{}\" is not a port: ignored", value);
    }
    if (const char* value = std::getenv("NX_SCPI_ADDRESS"))
        config.bindAddress = value;
    config.clock = NxControlPanelClock::system();
    return config;
}

int startScopeAdmin()
{
    return startScopeAdmin(NxScopeAdminConfig::fromEnvironment());
}

int startScopeAdmin(const NxScopeAdminConfig& config)
{
    std::lock_guard<std::mutex> lock(scopeInstanceMutex);
    if (scopeInstance())
        return -1;
    auto responder = std::make_unique<NxScopeAdminResponder>(config);
    // A responder whose thread did not start is destroyed here without a join, as m_started is
    // false.
    if (responder->start() != 0)
        return -1;
    scopeInstance() = std::move(responder);
    return 0;
}

void endScopeAdmin()
{
    std::lock_guard<std::mutex> lock(scopeInstanceMutex);
    // The lock is held through the join, so a start made meanwhile waits until the old socket is
    // closed. The thread never takes this lock, so the join can finish. Without an instance
    // nothing happens.
    scopeInstance().reset();
}

unsigned short scopeAdminPort()
{
    std::lock_guard<std::mutex> lock(scopeInstanceMutex);
    return scopeInstance() ? scopeInstance()->port() : 0;
}

} // namespace NxControlPanel
