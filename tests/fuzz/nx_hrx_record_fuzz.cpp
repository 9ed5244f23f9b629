// Feeds an arbitrary byte stream, as a relay would send it, into the relay's request loop
// over a socket pair: the loop must read no record beyond its length, never crash, and end
// when the stream ends.
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "controlpanel/arbre.h"
#include "controlpanel/iofromhrx.h"
#include "controlpanel/nxhrxsendmessage.h"
#include "controlpanel/tringbuffer.h"

#include <QString>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <thread>

// The connection set-up's device and screen calls, which the request loop never makes: the
// target links the relay's sources without the context family.
bool NxCtx::NxContextDevice::GetEepromIdentity(QMap<QString, QVariant>&)
{
    return false;
}
NxCtx::NxBrand NxCtx::NxContextDevice::GetBrand()
{
    return NxCtx::NxBrand(NxCtx::BRAND_MAKER);
}
void NxCtx::NxContextConfiguration::setHrxConnectionState(NxHrxConnectionState) {}

// The keyword tree the interpreter's sources name: one of no command (the request loop is
// fuzzed, not the interpreter).
const NxControlPanel::node* NxControlPanel::tree()
{
    static const node root = {0, nullptr, -1};
    return &root;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace NxControlPanel;
    // What fits the socket buffer at once, so the stream is written before the loop runs.
    size = std::min<size_t>(size, 65536);
    NxHrxSendMessage::GetInstance()->setKeyText(QStringLiteral("000000001"));
    NxHrxSendMessage::GetInstance()->setResponseAllowed(true);
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        std::abort();
    int buffer = 1 << 20;
    ::setsockopt(pair[1], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    // The relay's side drains what the loop answers (NACKs, heartbeats).
    std::thread drain([fd = pair[1]] {
        char piece[4096];
        while (::recv(fd, piece, sizeof piece, 0) > 0) {
        }
    });
    std::thread feed([fd = pair[1], data, size] {
        size_t sent = 0;
        while (sent < size) {
            const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += size_t(n);
        }
        ::shutdown(fd, SHUT_WR);
    });
    // Each input a relay of its own: no requester owes anything of an earlier one's.
    setHrxSessions(nullptr);
    // The interpreter's side empties the ring, so a full ring never holds the loop.
    std::thread loop([fd = pair[0]] { hrxRequestWorker(fd, 1); });
    feed.join();
    char text[4096];
    while (loop.joinable()) {
        while (fifoHrx_id.Get(text, sizeof text) > 0) {
        }
        // The loop ends with the stream; join once it has left.
        loop.join();
    }
    ::shutdown(pair[0], SHUT_RDWR);
    drain.join();
    while (fifoHrx_id.Get(text, sizeof text) > 0) {
    }
    NxHrxSendMessage::GetInstance()->setHrxResponseSocket(0);
    ::close(pair[0]);
    ::close(pair[1]);
    return 0;
}
