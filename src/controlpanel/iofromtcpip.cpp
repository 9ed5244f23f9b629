#include "controlpanel/iofromtcpip.h"

#include "Common/nxlog.h"
#include "controlpanel/io.h"
#include "controlpanel/nxcptransportthread.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "controlpanel/tringbuffer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace NxControlPanel {

namespace {

const auto tcpLogger = NX_LOGGER("NxScpiTcpServer");

constexpr unsigned short DEFAULT_PORTS[] = {23, 50000};
constexpr int READ_SIZE = 1000;
constexpr auto RING_RETRY = std::chrono::milliseconds(1);
constexpr auto RELISTEN_DELAY = std::chrono::seconds(5);
constexpr auto QUIT_POLL = std::chrono::milliseconds(100);
// A worker leaves within a ring retry of being told to; this only bounds a stuck one.
constexpr auto SESSION_END_BOUND = std::chrono::seconds(2);

struct NxTcpSession {
    int fd;
    std::atomic<bool> ended{false};
};

// The TCP channel: a server thread accepting one client at a time and its client worker.
class NxScpiTcpServer {
public:
    explicit NxScpiTcpServer(const NxScpiTcpConfig& config);
    ~NxScpiTcpServer();

    int start();
    void stop();
    unsigned short port() const;

private:
    static void* serverEntry(void* self);
    static void* workerEntry(void* self);
    static bool startThread(pthread_t* thread, void* (*entry)(void*), void* self);
    void serve();
    int openListeningSocket();
    void acceptClients(int listenFd);
    void work();
    void sleepUnlessQuit(std::chrono::microseconds duration);

    NxScpiTcpConfig m_config;
    NxTcpSendMessage* m_writer;
    mutable std::mutex m_mutex; // the sessions and the listening socket
    std::condition_variable m_sessionEnded;
    std::shared_ptr<NxTcpSession> m_session; // at most one connected client
    int m_listenFd = -1;
    unsigned short m_port = 0;
    bool m_quit = false;
    pthread_t m_serverThread{};
    bool m_serverStarted = false;
    pthread_t m_workerThread{};
    bool m_workerJoinable = false;
    int m_workerCounter = 0;
};

void tcpSetThreadName(const std::string& name)
{
    setTransportThreadName(name);
}

NxScpiTcpServer::NxScpiTcpServer(const NxScpiTcpConfig& config)
    : m_config(config), m_writer(NxTcpSendMessage::GetInstance())
{
    if (!m_config.clock)
        m_config.clock = NxControlPanelClock::system();
    m_writer->setClock(m_config.clock);
    m_writer->keepAnswerRests(true);
}

NxScpiTcpServer::~NxScpiTcpServer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    stop();
    if (m_serverStarted)
        pthread_join(m_serverThread, nullptr);
    if (m_workerJoinable)
        pthread_join(m_workerThread, nullptr);
    m_writer->keepAnswerRests(false);
    m_writer->setClock(nullptr);
}

bool NxScpiTcpServer::startThread(pthread_t* thread, void* (*entry)(void*), void* self)
{
    return startTransportThread(thread, entry, self);
}

int NxScpiTcpServer::start()
{
    m_serverStarted = startThread(&m_serverThread, &NxScpiTcpServer::serverEntry, this);
    if (!m_serverStarted)
        NX_ERROR(tcpLogger, "cannot start the TCP server thread");
    return m_serverStarted ? 0 : -1;
}

void* NxScpiTcpServer::serverEntry(void* self)
{
    tcpSetThreadName("scpiRequestManager");
    static_cast<NxScpiTcpServer*>(self)->serve();
    return nullptr;
}

void* NxScpiTcpServer::workerEntry(void* self)
{
    static_cast<NxScpiTcpServer*>(self)->work();
    return nullptr;
}

unsigned short NxScpiTcpServer::port() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_port;
}

void NxScpiTcpServer::sleepUnlessQuit(std::chrono::microseconds duration)
{
    const auto end = m_config.clock->now() + duration;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_quit)
                return;
        }
        const auto now = m_config.clock->now();
        if (now >= end)
            return;
        m_config.clock->sleepFor(std::min(std::chrono::duration_cast<std::chrono::microseconds>(end - now),
                                          std::chrono::duration_cast<std::chrono::microseconds>(QUIT_POLL)));
    }
}

int NxScpiTcpServer::openListeningSocket()
{
    in_addr address{};
    address.s_addr = htonl(INADDR_ANY);
    if (!m_config.bindAddress.empty() && inet_pton(AF_INET, m_config.bindAddress.c_str(), &address) != 1) {
        NX_ERROR(tcpLogger, "remote control: invalid listening address \"{}\"", m_config.bindAddress);
        return -1;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        NX_ERROR(tcpLogger, "remote control: no socket: {}", std::strerror(errno));
        return -1;
    }
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    for (const unsigned short port : m_config.ports) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr = address;
        local.sin_port = htons(port);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0) {
            NX_WARN(tcpLogger, "remote control: port {} not available: {}", port, std::strerror(errno));
            continue;
        }
        if (::listen(fd, 1) != 0)
            break;
        socklen_t length = sizeof(local);
        getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
        NX_INFO(tcpLogger, "remote control listening on TCP port {}", ntohs(local.sin_port));
        std::lock_guard<std::mutex> lock(m_mutex);
        m_port = ntohs(local.sin_port);
        return fd;
    }
    ::close(fd);
    return -1;
}

void NxScpiTcpServer::serve()
{
    for (;;) {
        const int listenFd = openListeningSocket();
        if (listenFd < 0) {
            NX_ERROR(tcpLogger, "remote control over TCP unavailable: no port could be bound");
            std::lock_guard<std::mutex> lock(m_mutex);
            m_port = 0;
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_quit) {
                ::close(listenFd);
                m_port = 0;
                return;
            }
            m_listenFd = listenFd;
        }
        acceptClients(listenFd);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ::close(listenFd);
            m_listenFd = -1;
            m_port = 0;
            if (m_quit)
                return;
        }
        sleepUnlessQuit(RELISTEN_DELAY);
    }
}

void NxScpiTcpServer::acceptClients(int listenFd)
{
    for (;;) {
        const int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_session || m_quit) {
            ::close(client);
            continue;
        }
        // The previous worker has left the list: only its thread's end is awaited.
        if (m_workerJoinable)
            pthread_join(m_workerThread, nullptr);
        m_workerJoinable = false;
        // An answer leaves in several sends: without this, each one after the first waits
        // for the peer's delayed acknowledgement of the one before (some 40 ms each).
        const int on = 1;
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        m_session = std::make_shared<NxTcpSession>();
        m_session->fd = client;
        m_workerCounter = (m_workerCounter + 1) % 100;
        m_writer->allowResponses();
        m_workerJoinable = startThread(&m_workerThread, &NxScpiTcpServer::workerEntry, this);
        if (!m_workerJoinable) {
            NX_ERROR(tcpLogger, "cannot start a TCP client worker");
            ::close(client);
            m_session.reset();
        }
    }
}

void NxScpiTcpServer::work()
{
    std::shared_ptr<NxTcpSession> session;
    int number = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        session = m_session;
        number = m_workerCounter;
    }
    tcpSetThreadName("tScpiTcp" + std::to_string(number));
    const int fd = session->fd;
    NX_INFO(tcpLogger, "remote client connected (tScpiTcp{})", number);
    beginChannelSession(CHANNEL_TCP);
    // Before its first byte goes into the ring: the interpreter may take it at once, and
    // its answer would have nowhere to go.
    m_writer->setResponseSocket(fd);
    char buffer[READ_SIZE];
    bool open = true;
    while (open) {
        // A client that holds every channel, the interpreter waiting for the rest of its
        // message, is let go once it has sent nothing for the stall bound.
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(NxTcpSendMessage::stallBound().count()));
        if (ready == 0) {
            if (stallChannelSession(CHANNEL_TCP)) {
                NX_WARN(tcpLogger, "remote client sent nothing for {} ms inside its message: dropped",
                        NxTcpSendMessage::stallBound().count());
                break;
            }
            continue;
        }
        const ssize_t n = ready < 0 ? -1 : ::recv(fd, buffer, sizeof(buffer), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The client has closed its sending side: it may still read, as a one-shot client
            // (nc, a here-document) does. Or it has reset the connection (it closed with
            // answers unread): every byte it sent before is read first. Either way what it
            // sent whole is run before the session ends; only stopping the server cuts it.
            waitChannelAnswered(CHANNEL_TCP, *m_config.clock, [&] { return session->ended.load(); });
            // Its last answer may still be going out.
            m_writer->waitAnswerRests([&] { return session->ended.load(); });
            break;
        }
        long put = fifoLan_id.Put(buffer, n);
        signalCharInFifo();
        while (put < n) {
            // The socket is not read while the ring is full; the session may end meanwhile.
            // A client that has closed or reset its connection still has every byte it sent
            // run.
            if (session->ended.load()) {
                open = false;
                break;
            }
            m_config.clock->sleepFor(RING_RETRY);
            put += fifoLan_id.Put(buffer + put, n - put);
            signalCharInFifo();
        }
    }
    m_writer->releaseResponseSocket(fd);
    // The connection ends here, though the writer's thread holds it for an answer's rest.
    m_writer->cutAnswerRests();
    // What the client left unread, or half sent, is not the next client's beginning.
    endChannelSession(CHANNEL_TCP);
    NX_INFO(tcpLogger, "remote client disconnected (tScpiTcp{})", number);
    std::lock_guard<std::mutex> lock(m_mutex);
    ::close(fd);
    m_session.reset();
    m_sessionEnded.notify_all();
}

void NxScpiTcpServer::stop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_listenFd < 0 && !m_session)
        return;
    if (m_session) {
        m_session->ended.store(true);
        ::shutdown(m_session->fd, SHUT_RDWR);
        if (!m_sessionEnded.wait_for(lock, SESSION_END_BOUND, [this] { return !m_session; }))
            NX_WARN(tcpLogger, "remote client worker did not end in time");
    }
    if (m_listenFd >= 0) {
        ::shutdown(m_listenFd, SHUT_RDWR);
        m_port = 0;
    }
}

std::mutex tcpInstanceMutex;

// Made after the writer, so it goes before it at exit: its threads still use the writer.
std::unique_ptr<NxScpiTcpServer>& tcpInstance()
{
    NxTcpSendMessage::GetInstance();
    static std::unique_ptr<NxScpiTcpServer> instance;
    return instance;
}

} // namespace

NxScpiTcpConfig NxScpiTcpConfig::fromEnvironment()
{
    NxScpiTcpConfig config;
    config.ports.assign(std::begin(DEFAULT_PORTS), std::end(DEFAULT_PORTS));
    if (const char* value = std::getenv("NX_SCPI_PORT")) {
        char* end = nullptr;
        const long port = std::strtol(value, &end, 10);
        if (end != value && *end == '\0' && port >= 0 && port <= 65535)
            config.ports = {static_cast<unsigned short>(port)};
        else
            NX_WARN(tcpLogger, "NX_SCPI_PORT \"{}\" is not a port: ignored", value);
    }
    if (const char* value = std::getenv("NX_SCPI_ADDRESS"))
        config.bindAddress = value;
    config.clock = NxControlPanelClock::system();
    return config;
}

int startScpiOverTcp()
{
    return startScpiOverTcp(NxScpiTcpConfig::fromEnvironment());
}

int startScpiOverTcp(const NxScpiTcpConfig& config)
{
    std::lock_guard<std::mutex> lock(tcpInstanceMutex);
    if (tcpInstance())
        return -1;
    auto server = std::make_unique<NxScpiTcpServer>(config);
    if (server->start() != 0)
        return -1;
    tcpInstance() = std::move(server);
    return 0;
}

void stopScpiOverTcp()
{
    std::lock_guard<std::mutex> lock(tcpInstanceMutex);
    if (tcpInstance())
        tcpInstance()->stop();
}

void endScpiOverTcp()
{
    std::lock_guard<std::mutex> lock(tcpInstanceMutex);
    tcpInstance().reset();
}

unsigned short scpiTcpPort()
{
    std::lock_guard<std::mutex> lock(tcpInstanceMutex);
    return tcpInstance() ? tcpInstance()->port() : 0;
}

} // namespace NxControlPanel
