#include "controlpanel/iofromhrx.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxsecret.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "controlpanel/io.h"
#include "controlpanel/nxcontrolpanelclock.h"
#include "controlpanel/nxhrxrequester.h"
#include "controlpanel/nxhrxsendmessage.h"
#include "controlpanel/tringbuffer.h"

#include <QHostAddress>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md5.h>

#include <cstring>
#include <string>

namespace NxControlPanel {

QByteArray hrxPayloadKey(QByteArray const& keyText, NxHrxSettings const& settings)
{
    const QByteArray material = settings.keyPrefix + keyText + settings.keySuffix;
    QByteArray digest(CryptoPP::Weak::MD5::DIGESTSIZE, '\0');
    CryptoPP::Weak::MD5().CalculateDigest(reinterpret_cast<CryptoPP::byte*>(digest.data()),
                                          reinterpret_cast<const CryptoPP::byte*>(material.constData()),
                                          size_t(material.size()));
    return digest;
}

unsigned int hrxCipherLength(unsigned int length)
{
    return (length / 16 + 1) * 16;
}

unsigned int encryptPayload(unsigned char* data, unsigned int length, const char* keyText, unsigned char* iv)
{
    // A fresh vector from the system's random source for every payload.
    NxConf::NxSecret::randomBlock(iv, HRX_IV_SIZE);
    const QByteArray key = hrxPayloadKey(QByteArray(keyText), NxHrxSettings::current());
    CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption cipher(reinterpret_cast<const CryptoPP::byte*>(key.constData()),
                                                         size_t(key.size()), iv);
    // PKCS #7 padding, then the blocks encrypted where they are: no copy of a chunk.
    const unsigned int total = hrxCipherLength(length);
    std::memset(data + length, int(total - length), total - length);
    cipher.ProcessData(data, data, total);
    return total;
}

bool hrxDecryptPayload(QByteArray const& key, const unsigned char* iv, QByteArray const& cipherText, QByteArray* out)
{
    out->clear();
    try {
        CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption cipher(reinterpret_cast<const CryptoPP::byte*>(key.constData()),
                                                             size_t(key.size()), iv);
        std::string plain;
        CryptoPP::StreamTransformationFilter filter(cipher, new CryptoPP::StringSink(plain));
        // In pieces, as the receive buffer delivers them.
        const int piece = 10000;
        for (int at = 0; at < cipherText.size(); at += piece)
            filter.Put(reinterpret_cast<const CryptoPP::byte*>(cipherText.constData()) + at,
                       size_t(std::min(piece, int(cipherText.size()) - at)));
        filter.MessageEnd();
        *out = QByteArray(plain.data(), int(plain.size()));
        return true;
    } catch (CryptoPP::Exception const&) {
        return false;
    }
}

void hrxPut32(QByteArray& record, int offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        record[offset + i] = char((value >> (8 * i)) & 0xff);
}

uint32_t hrxGet32(const char* data)
{
    const auto* b = reinterpret_cast<const unsigned char*>(data);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

std::atomic<int> l_g_socket{0};
std::atomic<uint32_t> l_g_replySrcIndex{1};
std::atomic<uint32_t> l_g_replyDestIndex{1};
std::mutex o_g_waitForAckMutex;
std::condition_variable o_g_waitForAckMutexCond;
int o_g_ackStatus = 0;

namespace {

const log4cplus::Logger& hrxLogger()
{
    static const auto l = NX_LOGGER("NxHrx");
    return l;
}

constexpr int HRX_RECEIVE_PIECE = 10000;
// How long a connection's end waits for the answers of its whole requests.
constexpr auto HRX_END_BOUND = std::chrono::seconds(5);
// Requests are commands: beyond this a record is skipped rather than held in memory.
constexpr uint32_t HRX_MAX_REQUEST_PAYLOAD = 16u * 1024 * 1024;

// Reads count bytes unless the peer ends or fails first; the count read.
long hrxReadFull(int fd, char* data, long count)
{
    long got = 0;
    while (got < count) {
        const ssize_t n = ::recv(fd, data + got, size_t(count - got), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    return got;
}

// Requests are queued for the interpreter up to these bounds; beyond, a request is refused.
constexpr size_t HRX_BACKLOG_BYTES = HRX_MAX_REQUEST_PAYLOAD;
constexpr size_t HRX_BACKLOG_REQUESTS = 4096;
// How often a connection with requests or refusals waiting looks for room for them.
constexpr auto HRX_BACKLOG_RETRY = std::chrono::milliseconds(1);

void hrxPostAck(int status)
{
    {
        std::lock_guard<std::mutex> lock(o_g_waitForAckMutex);
        o_g_ackStatus = status;
    }
    o_g_waitForAckMutexCond.notify_all();
}

// Requesters with an unfinished message of their own, at most: beyond, a request that would
// leave one more is refused, and what it leaves unfinished is still owed (dropped as it comes), as
// every rest of a message cut off is, never forgotten while it is owed. The rests owed are small;
// beyond their own bound a rest cannot be kept, and from then on every requester new to the
// connection is refused whatever it sends (it may be the one that owes it).
constexpr size_t HRX_MAX_OPEN = 256;
constexpr size_t HRX_MAX_REQUESTERS = 16384;

// The requests of one connection, until it ends. The connection is read on, whatever the
// interpreter does: whole messages the ring has no room for wait here, in the order they came,
// pushed as the interpreter makes room, and a refusal waits for the send slot, so an e-mail's
// acknowledgements are always read as they come. Each requester's unfinished message waits in
// its own session, in no one else's way.
class NxHrxReader {
public:
    NxHrxReader(int socket, unsigned int identifier, std::shared_ptr<NxControlPanelClock> clock)
        : m_socket(socket), m_identifier(identifier), m_clock(std::move(clock))
    {
    }
    ~NxHrxReader()
    {
        reportRefused();
        if (!m_backlog.empty())
            NX_INFO(hrxLogger(), "relay: connection ended, {} request(s) never reached the interpreter",
                    m_backlog.size());
    }
    void serve();
    // After the connection's end: what it sent whole still goes to the interpreter as it makes
    // room, until the deadline (a relay that only stopped sending still reads its answers).
    void finish(NxControlPanelClock& clock, NxControlPanelClock::TimePoint end);

private:
    struct Pending {
        QByteArray text;
        NxHrxReply reply;
        long at = 0;          // bytes of it put
        bool stream = false;  // the start of its requester's long message
    };
    bool waiting() const;
    // Once the interpreter has reached where the bytes put last end: false until then.
    bool endRequest();
    // What waits goes as far as it can, without waiting.
    void flush();
    // As hrxReadFull, what waits going on meanwhile.
    long readFull(char* data, long count);
    // Reads and drops count bytes in pieces; false when the connection ended first.
    bool discard(uint64_t count);
    void queueRequest(QByteArray const& text, NxHrxReply const& reply, bool lastChunk);
    void queueTaken(NxHrxRequester::Taken const& taken, NxHrxReply const& reply);
    // A requester's request refused (a NACK): nothing of it runs, and what it leaves unfinished
    // is owed.
    void refuse(uint32_t source, QByteArray const& text);
    // A new requester with something held or owed, while there is room for it.
    void keep(uint32_t source, NxHrxRequester const& requester);
    void tell(bool ok, uint32_t source) { m_notices.emplace_back(ok, source); }
    // A run of refusals is logged at its start and its end, not once a request: a relay that
    // floods does not flood the log.
    void reportRefused();
    // Requesters quiet inside a message for the stall bound have it dropped (all of them once
    // the connection has ended); the next such deadline.
    NxControlPanelClock::TimePoint cutQuiet(NxControlPanelClock::TimePoint now, bool connectionEnded = false);
    // The channel's message of the long message's requester ended, rest saying what is still to
    // come of it (between messages: nothing): that goes to its requester.
    void keepRest(uint32_t source, NxMessageFollower const& rest);
    // A long message not yet the ring's is dropped (a NACK), and what is still to come of it is
    // owed; true. False when the ring had begun it: the interpreter is let reach where its bytes
    // end.
    bool dropLong(uint32_t source, NxHrxRequester& requester);
    // After any change to a requester: its place among those inside a message or with bytes
    // waiting follows it, and an idle one leaves the table.
    void forget(uint32_t source);
    size_t openRequesters() const { return m_inside.size(); }
    // Bytes waiting for the interpreter: the queue's and every requester's long message's.
    size_t heldBytes() const;

    const int m_socket;
    const unsigned int m_identifier;
    const std::shared_ptr<NxControlPanelClock> m_clock;
    std::deque<Pending> m_backlog;
    size_t m_backlogBytes = 0;
    // ACK (true) or NACK, by requester, in order.
    std::deque<std::pair<bool, uint32_t>> m_notices;
    size_t m_refusedRun = 0; // requests refused since the queue last took one
    std::map<uint32_t, NxHrxRequester> m_requesters;
    // Of them, those inside a message (bounded) and those with bytes of a long message waiting:
    // the table is walked for neither.
    std::set<uint32_t> m_inside;
    std::set<uint32_t> m_streamed;
    // The requester whose long message the ring holds unfinished: only its bytes go in meanwhile.
    bool m_owned = false;
    uint32_t m_owner = 0;
    // The owner went quiet inside it: nothing more goes in until the interpreter has reached
    // where its bytes end.
    bool m_ending = false;
    // A requester's rest owed could not be kept (no room): who sends it is not known any more.
    bool m_restForgotten = false;
};

bool NxHrxReader::waiting() const
{
    if (!m_backlog.empty() || !m_notices.empty() || m_ending)
        return true;
    if (!m_owned)
        return false;
    const auto found = m_requesters.find(m_owner);
    return found != m_requesters.end() && !found->second.streamBytes().isEmpty();
}

size_t NxHrxReader::heldBytes() const
{
    size_t held = m_backlogBytes;
    for (const uint32_t source : m_streamed)
        held += size_t(m_requesters.at(source).streamBytes().size());
    return held;
}

void NxHrxReader::forget(uint32_t source)
{
    const auto found = m_requesters.find(source);
    const bool known = found != m_requesters.end();
    if (known && (found->second.open() || found->second.streaming()))
        m_inside.insert(source);
    else
        m_inside.erase(source);
    if (known && !found->second.streamBytes().isEmpty())
        m_streamed.insert(source);
    else
        m_streamed.erase(source);
    // Once a rest could not be kept, those kept stay known: gone, they would be new ones.
    if (known && found->second.idle() && !(m_owned && m_owner == source) && !m_restForgotten)
        m_requesters.erase(found);
}

void NxHrxReader::keepRest(uint32_t source, NxMessageFollower const& rest)
{
    m_owned = false;
    const auto found = m_requesters.find(source);
    if (found == m_requesters.end())
        return;
    const NxHrxRequester::Taken after = found->second.cutStream(&rest);
    queueTaken(after, found->second.reply());
    forget(source);
}

NxControlPanelClock::TimePoint NxHrxReader::cutQuiet(NxControlPanelClock::TimePoint now, bool connectionEnded)
{
    const auto bound = NxTcpSendMessage::stallBound();
    auto next = NxControlPanelClock::TimePoint::max();
    // Long messages whose bytes pile up faster than the interpreter takes them are cut too: one
    // beyond the queue's bound by itself, and the others' while all waiting is beyond it.
    size_t held = heldBytes();
    const std::vector<uint32_t> inside(m_inside.begin(), m_inside.end());
    for (const uint32_t source : inside) {
        NxHrxRequester& requester = m_requesters.at(source);
        const bool owner = m_owned && m_owner == source;
        if (m_ending && owner)
            continue;
        const size_t own = size_t(requester.streamBytes().size());
        const bool overflowing =
            requester.streaming() && (own > HRX_BACKLOG_BYTES || (!owner && own > 0 && held > HRX_BACKLOG_BYTES));
        if (!connectionEnded && !overflowing && now - requester.heard() < bound) {
            next = std::min(next, requester.heard() + bound);
            continue;
        }
        if (overflowing)
            NX_WARN(hrxLogger(), "relay: requester {} sends its message faster than it is read: dropped", source);
        else if (!connectionEnded)
            NX_WARN(hrxLogger(), "relay: requester {} sent nothing for {} ms inside its message: dropped", source,
                    bound.count());
        if (requester.open()) {
            requester.cut();
            tell(false, source);
        } else if (owner) {
            // The ring holds it: the interpreter is let reach where its bytes end.
            m_ending = true;
        } else if (dropLong(source, requester)) {
            held -= std::min(held, own);
        }
        forget(source);
    }
    return next;
}

bool NxHrxReader::dropLong(uint32_t source, NxHrxRequester& requester)
{
    const auto queued = std::find_if(m_backlog.begin(), m_backlog.end(), [source](Pending const& p) {
        return p.stream && p.reply.source == source;
    });
    if (queued != m_backlog.end() && queued->at > 0) {
        // Begun in the ring: the rest of its start waits as the rest of its bytes do.
        requester.streamBytes().prepend(queued->text.mid(int(queued->at)));
        m_backlogBytes -= size_t(queued->text.size());
        m_backlog.erase(queued);
        m_owned = true;
        m_owner = source;
        m_ending = true;
        return false;
    }
    if (queued != m_backlog.end()) {
        m_backlogBytes -= size_t(queued->text.size());
        m_backlog.erase(queued);
    }
    queueTaken(requester.cutStream(nullptr), requester.reply());
    tell(false, source);
    return true;
}

bool NxHrxReader::endRequest()
{
    const NxRequestEnd end = endChannelRequest(CHANNEL_HRX);
    if (end == REQUEST_PENDING)
        return false;
    m_ending = false;
    const uint32_t source = m_owner;
    // The interpreter is past every byte put: where the grammar's reading of them stands is what
    // is left of its requester's long message. Inside it when the message was cut, or lost by the
    // instrument's stop while its rest waited here.
    const NxMessageFollower rest = takeChannelRest(CHANNEL_HRX);
    keepRest(source, rest);
    if (end == REQUEST_CUT || !rest.between()) {
        // Nothing of it ran: what its requester still sends of it is dropped as it comes, and
        // the others' bytes begin messages of their own.
        NX_INFO(hrxLogger(), "relay: message from {} left unfinished: dropped", source);
        tell(false, source);
    }
    return true;
}

void NxHrxReader::finish(NxControlPanelClock& clock, NxControlPanelClock::TimePoint end)
{
    // A message left open will not be finished: the others' whole requests go on.
    for (cutQuiet(m_clock->now(), true), flush(); waiting() && !charactersClosed() && clock.now() < end;
         cutQuiet(m_clock->now(), true), flush())
        std::this_thread::sleep_for(HRX_BACKLOG_RETRY);
}

void NxHrxReader::flush()
{
    NxHrxSendMessage* const sender = NxHrxSendMessage::GetInstance();
    const auto tellAll = [&] {
        while (!m_notices.empty() && sender->sendNotice(m_socket, m_notices.front().first, m_notices.front().second))
            m_notices.pop_front();
    };
    const auto announce = [&](NxHrxReply const& reply) {
        // Its reply is set before the interpreter can take a byte of it, and stays its own
        // however many requests follow it.
        l_g_replySrcIndex = reply.source;
        l_g_replyDestIndex = reply.destination;
        sender->setHrxResponseSocket(m_socket);
        hrxNoteRequest(fifoHrx_id.PutCount(), reply);
    };
    tellAll();
    for (;;) {
        if (m_ending && !endRequest())
            return;
        tellAll();
        // The ring's session ended by itself (the instrument's stop): its rest is the long
        // message's, and nothing half put goes on.
        if (fifoHrx_id.RestPending()) {
            if (m_owned) {
                keepRest(m_owner, fifoHrx_id.TakeRest());
            } else {
                fifoHrx_id.ForgetRest();
                if (!m_backlog.empty() && m_backlog.front().at > 0) {
                    m_backlogBytes -= size_t(m_backlog.front().text.size());
                    m_backlog.pop_front();
                }
            }
        }
        if (m_owned) {
            // Until its long message ends, the ring is its requester's.
            const auto found = m_requesters.find(m_owner);
            if (found == m_requesters.end()) {
                m_owned = false;
                continue;
            }
            QByteArray& bytes = found->second.streamBytes();
            if (bytes.isEmpty()) {
                if (found->second.streaming())
                    return;
                m_owned = false;
                forget(m_owner);
                continue;
            }
            if (fifoHrx_id.NBytes() >= RING_SIZE - 1)
                return;
            announce(found->second.reply());
            const long stored = fifoHrx_id.Put(bytes.constData(), bytes.size());
            if (stored <= 0)
                return;
            bytes.remove(0, int(stored));
            signalCharInFifo();
            continue;
        }
        if (m_backlog.empty())
            return;
        Pending& pending = m_backlog.front();
        if (pending.at == 0) {
            if (fifoHrx_id.NBytes() >= RING_SIZE - 1)
                return;
            announce(pending.reply);
        }
        const long stored = fifoHrx_id.Put(pending.text.constData() + pending.at, pending.text.size() - pending.at);
        if (stored <= 0)
            return;
        pending.at += stored;
        signalCharInFifo();
        if (pending.at < pending.text.size())
            return;
        if (pending.stream) {
            m_owned = true;
            m_owner = pending.reply.source;
        }
        m_backlogBytes -= size_t(pending.text.size());
        m_backlog.pop_front();
    }
}

long NxHrxReader::readFull(char* data, long count)
{
    long got = 0;
    while (got < count) {
        if (waiting()) {
            flush();
            pollfd p{m_socket, POLLIN, 0};
            if (waiting() && ::poll(&p, 1, int(HRX_BACKLOG_RETRY.count())) == 0)
                continue;
        }
        const ssize_t n = ::recv(m_socket, data + got, size_t(count - got), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    return got;
}

bool NxHrxReader::discard(uint64_t count)
{
    char piece[HRX_RECEIVE_PIECE];
    while (count > 0) {
        const long want = long(std::min<uint64_t>(count, sizeof piece));
        if (readFull(piece, want) != want)
            return false;
        count -= uint64_t(want);
    }
    return true;
}

void NxHrxReader::queueTaken(NxHrxRequester::Taken const& taken, NxHrxReply const& reply)
{
    for (const QByteArray* part : {&taken.whole, &taken.stream}) {
        if (part->isEmpty())
            continue;
        Pending pending;
        pending.text = *part;
        pending.reply = reply;
        pending.stream = part == &taken.stream;
        m_backlogBytes += size_t(part->size());
        m_backlog.push_back(std::move(pending));
    }
}

void NxHrxReader::queueRequest(QByteArray const& text, NxHrxReply const& reply, bool lastChunk)
{
    const uint32_t source = reply.source;
    const auto known = m_requesters.find(source);
    // A long message's bytes wait beside the queue (bounded in cutQuiet and below).
    const bool isKnown = known != m_requesters.end();
    const bool streaming = isKnown && known->second.streaming();
    // What waits of the requesters' long messages counts with the queue.
    const size_t held = streaming ? 0 : heldBytes();
    const bool full = !streaming && held > 0
                      && (m_backlog.size() >= HRX_BACKLOG_REQUESTS || held + size_t(text.size()) > HRX_BACKLOG_BYTES);
    if (full) {
        if (m_refusedRun++ == 0)
            NX_WARN(hrxLogger(), "relay: {} requests wait for the interpreter, request from {} refused",
                    m_backlog.size(), source);
        refuse(source, text);
        return;
    }
    // A long message waiting behind the ring's may not take the waiting beyond the queue's bound:
    // it is dropped, and what the request carries of it with it.
    if (streaming && !(m_owned && m_owner == source) && heldBytes() + size_t(text.size()) > HRX_BACKLOG_BYTES) {
        NX_WARN(hrxLogger(), "relay: requester {} sends its message faster than it is read: dropped", source);
        if (dropLong(source, known->second)) {
            known->second.refuse(text);
            forget(source);
            return;
        }
    }
    // Once a rest could not be kept, a requester new to the connection may be its owner.
    if (!isKnown && m_restForgotten) {
        if (m_refusedRun++ == 0)
            NX_WARN(hrxLogger(), "relay: requester {} new while a rest owed could not be kept: refused", source);
        tell(false, source);
        return;
    }
    NxHrxRequester requester = isKnown ? known->second : NxHrxRequester();
    const bool wasOpen = requester.open() || requester.streaming();
    const NxHrxRequester::Taken taken = requester.take(text, reply, m_clock->now());
    const bool opens = !wasOpen && (requester.open() || requester.streaming());
    const bool noRoom = !isKnown && !requester.idle() && m_requesters.size() >= HRX_MAX_REQUESTERS;
    if (noRoom || (opens && openRequesters() >= HRX_MAX_OPEN)) {
        NX_WARN(hrxLogger(), "relay: {} requesters inside a message, request from {} refused", openRequesters(),
                source);
        refuse(source, text);
        return;
    }
    reportRefused();
    queueTaken(taken, reply);
    if (taken.dropped) {
        NX_INFO(hrxLogger(), "relay: request from {} carries the rest of a message dropped: not run", source);
        tell(false, source);
    } else if (!taken.ended && lastChunk) {
        // Taken, its message still to be finished.
        tell(true, source);
    }
    if (isKnown)
        known->second = requester;
    else if (!requester.idle())
        keep(source, requester);
    forget(source);
    flush();
}

void NxHrxReader::keep(uint32_t source, NxHrxRequester const& requester)
{
    if (m_requesters.size() < HRX_MAX_REQUESTERS) {
        m_requesters.emplace(source, requester);
        return;
    }
    // No room to keep what it owes: no requester new to the connection is taken from now on.
    if (!m_restForgotten)
        NX_WARN(hrxLogger(), "relay: {} requesters kept, requester {} not: no new requester taken any more",
                m_requesters.size(), source);
    m_restForgotten = true;
}

void NxHrxReader::refuse(uint32_t source, QByteArray const& text)
{
    // Nothing of the request runs; what it leaves unfinished is owed, dropped as it comes.
    const auto known = m_requesters.find(source);
    if (known != m_requesters.end()) {
        known->second.refuse(text);
        forget(source);
    } else {
        NxHrxRequester owed;
        owed.refuse(text);
        if (!owed.idle())
            keep(source, owed);
    }
    tell(false, source);
}

void NxHrxReader::reportRefused()
{
    if (m_refusedRun > 1)
        NX_WARN(hrxLogger(), "relay: {} requests refused in a row, the queue full", m_refusedRun);
    m_refusedRun = 0;
}

void NxHrxReader::serve()
{
    const QByteArray key =
        hrxPayloadKey(NxHrxSendMessage::GetInstance()->warrantyNumber().toUtf8(), NxHrxSettings::current());
    NxHrxSendMessage* const sender = NxHrxSendMessage::GetInstance();
    auto heard = m_clock->now();
    for (;;) {
        const auto quietAt = cutQuiet(m_clock->now());
        flush();
        // Woken when a requester's quiet inside its message reaches the stall bound too.
        const auto now = m_clock->now();
        const auto silence = hrxTimings().silence;
        const auto until = [now](NxControlPanelClock::TimePoint at) {
            return at == NxControlPanelClock::TimePoint::max()
                       ? std::chrono::milliseconds::max()
                       : std::chrono::duration_cast<std::chrono::milliseconds>(at - now);
        };
        auto wait = std::min(until(heard + silence), until(quietAt));
        wait = std::max(std::chrono::milliseconds(0), wait);
        if (waiting())
            wait = std::min(wait, HRX_BACKLOG_RETRY);
        wait = std::min(wait, std::chrono::milliseconds(INT_MAX));
        pollfd p{m_socket, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(wait.count()));
        if (ready == 0) {
            const auto at = m_clock->now();
            if (at - heard >= silence) {
                sender->sendHeartbeat(m_socket, m_identifier);
                heard = at;
            }
            continue;
        }
        heard = m_clock->now();
        char header[8];
        const long got = readFull(header, 8);
        if (got == 0)
            return;
        if (got != 8)
            continue;
        const uint32_t type = hrxGet32(header);
        const uint32_t length = hrxGet32(header + 4);
        if (length < 8) {
            NX_WARN(hrxLogger(), "relay: record of length {} ends the connection", length);
            return;
        }
        const uint64_t rest = uint64_t(length) - 8;
        if (type == HRX_ACK || type == HRX_NACK) {
            if (!discard(rest))
                continue;
            hrxPostAck(type == HRX_ACK ? 1 : 2);
            continue;
        }
        if (type != HRX_REQUEST && type != 0x1002 && type != 0x1003) {
            discard(rest);
            continue;
        }
        if (length < uint32_t(HRX_REQUEST_HEADER)) {
            discard(rest);
            continue;
        }
        char fields[12];
        if (readFull(fields, 12) != 12)
            continue;
        const uint32_t source = hrxGet32(fields);
        const uint32_t destination = hrxGet32(fields + 4);
        const uint32_t ivOffset = hrxGet32(fields + 8);
        // The marker block runs from offset 20 to the vector; it must fit the record and
        // the receive buffer.
        if (ivOffset < 24 || ivOffset - 20 > uint32_t(HRX_RECEIVE_PIECE) || uint64_t(ivOffset) + 16 > length) {
            discard(uint64_t(length) - 20);
            continue;
        }
        QByteArray marker(int(ivOffset - 20), '\0');
        if (readFull(marker.data(), marker.size()) != marker.size())
            continue;
        if (type != HRX_REQUEST) {
            discard(uint64_t(length) - ivOffset);
            continue;
        }
        const bool encrypted = std::memcmp(marker.constData(), "SAS", 4) == 0;
        // Chunk number and count: more chunks of the same request may follow this one.
        const bool lastChunk =
            marker.size() < 16 || hrxGet32(marker.constData() + 8) >= hrxGet32(marker.constData() + 12);
        unsigned char iv[HRX_IV_SIZE];
        if (readFull(reinterpret_cast<char*>(iv), HRX_IV_SIZE) != HRX_IV_SIZE)
            continue;
        const uint32_t payloadLength = length - ivOffset - HRX_IV_SIZE;
        if (payloadLength > HRX_MAX_REQUEST_PAYLOAD) {
            NX_WARN(hrxLogger(), "relay: request of {} bytes skipped", payloadLength);
            discard(payloadLength);
            continue;
        }
        QByteArray payload(int(payloadLength), '\0');
        // A request cut short (the connection ended inside it) is no request.
        if (readFull(payload.data(), payload.size()) != payload.size())
            continue;
        QByteArray message;
        if (encrypted) {
            if (!hrxDecryptPayload(key, iv, payload, &message)) {
                NX_INFO(hrxLogger(), "relay: request of {} bytes not decrypted, refused", payload.size());
                tell(false, 0);
                continue;
            }
        } else {
            message = payload;
        }
        if (message.size() < 8)
            continue;
        const uint32_t messageLength = hrxGet32(message.constData());
        if (messageLength < 8)
            continue;
        const QByteArray text = message.mid(8, int(std::min<uint32_t>(messageLength, uint32_t(message.size())) - 8));
        if (text.isEmpty()) {
            // Nothing to run: taken, as a command without an answer is.
            if (lastChunk)
                tell(true, source);
            continue;
        }
        NxHrxReply reply;
        reply.source = source;
        reply.destination = destination;
        reply.socket = m_socket;
        queueRequest(text, reply, lastChunk);
    }
}

// The requests put into the relay ring, by the put offset of their first byte (increasing).
struct NxHrxNoted {
    long long from;
    NxHrxReply reply;
};
std::mutex o_l_notedMutex;
std::deque<NxHrxNoted> o_l_noted;

// Under o_l_notedMutex: the requests before the one holding byte `last` are behind the
// interpreter for good.
void hrxPruneNotedLocked(long long last)
{
    while (o_l_noted.size() > 1 && o_l_noted[1].from <= last)
        o_l_noted.pop_front();
}

} // namespace

void hrxNoteRequest(long long from, NxHrxReply const& reply)
{
    std::lock_guard<std::mutex> lock(o_l_notedMutex);
    hrxPruneNotedLocked(fifoHrx_id.TakenCount() - 1);
    o_l_noted.push_back({from, reply});
}

bool hrxReplyOfLastByte(NxHrxReply* reply)
{
    const long long last = fifoHrx_id.TakenCount() - 1;
    std::lock_guard<std::mutex> lock(o_l_notedMutex);
    hrxPruneNotedLocked(last);
    if (o_l_noted.empty() || o_l_noted.front().from > last)
        return false;
    *reply = o_l_noted.front().reply;
    return true;
}

QByteArray hrxShortRecord(uint32_t type, uint32_t identifier)
{
    const char* text = type == HRX_HEARTBEAT ? "hello" : type == HRX_ACK ? "ACK" : "NACK";
    const int textLength = int(std::strlen(text));
    QByteArray record(16, '\0');
    hrxPut32(record, 0, type);
    hrxPut32(record, 4, uint32_t(16 + textLength));
    hrxPut32(record, 8, identifier);
    hrxPut32(record, 12, uint32_t(textLength));
    record.append(text, textLength);
    return record;
}

QByteArray hrxResponseRecord(QByteArray const& chunk, uint32_t total, uint32_t number, uint32_t count,
                             uint32_t destination, uint32_t source, const char* keyText)
{
    const unsigned int message = unsigned(chunk.size()) + 8;
    const unsigned int cipher = hrxCipherLength(message);
    QByteArray record(int(52 + cipher), '\0');
    hrxPut32(record, 0, HRX_REQUEST);
    hrxPut32(record, 4, uint32_t(record.size()));
    hrxPut32(record, 8, destination);
    hrxPut32(record, 12, source);
    hrxPut32(record, 16, 36);
    std::memcpy(record.data() + 20, "SAS", 4);
    hrxPut32(record, 24, total);
    hrxPut32(record, 28, number);
    hrxPut32(record, 32, count);
    hrxPut32(record, 52, message);
    hrxPut32(record, 56, 0);
    std::memcpy(record.data() + 60, chunk.constData(), size_t(chunk.size()));
    encryptPayload(reinterpret_cast<unsigned char*>(record.data()) + 52, message, keyText,
                   reinterpret_cast<unsigned char*>(record.data()) + 36);
    return record;
}

namespace {

// Each UTF-8 byte as one big-endian 16-bit unit.
QByteArray hrxWide(QByteArray const& bytes)
{
    QByteArray out(bytes.size() * 2, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        out[2 * i + 1] = bytes[i];
    return out;
}

// The longest prefix of at most limit bytes that ends on a character boundary.
QByteArray hrxCutUtf8(QByteArray const& text, int limit)
{
    if (text.size() <= limit)
        return text;
    int end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.left(end);
}

} // namespace

QByteArray hrxMailHeader(QByteArray const& subject, QByteArray const& recipient)
{
    QByteArray record(332, '\0');
    hrxPut32(record, 0, HRX_MAIL_HEADER);
    hrxPut32(record, 4, 332);
    hrxPut32(record, 8, 320);
    const QByteArray to = recipient.left(64);
    std::memcpy(record.data() + 12, to.constData(), size_t(to.size()));
    const QByteArray units = hrxWide(hrxCutUtf8(subject, 128));
    std::memcpy(record.data() + 76, units.constData(), size_t(units.size()));
    return record;
}

QByteArray hrxMailText(uint32_t type, QByteArray const& text)
{
    QByteArray record(12, '\0');
    hrxPut32(record, 0, type);
    hrxPut32(record, 4, uint32_t(12 + 2 * text.size()));
    hrxPut32(record, 8, uint32_t(2 * text.size()));
    return record + hrxWide(text);
}

QByteArray hrxMailSend()
{
    QByteArray record(12, '\0');
    hrxPut32(record, 0, HRX_MAIL_SEND);
    hrxPut32(record, 4, 16);
    hrxPut32(record, 8, 4);
    return record + QByteArray("send");
}

uint32_t hrxAddress(QString const& dotted)
{
    in_addr address{};
    if (::inet_pton(AF_INET, dotted.trimmed().toLatin1().constData(), &address) != 1)
        return 0xFFFFFFFFu;
    return address.s_addr;
}

QByteArray hrxAuthenticationRecord(NxHrxAuthData const& data)
{
    if (data.keyText.size() > HRX_KEY_TEXT_FIELD || data.password.size() > HRX_PASSWORD_FIELD)
        return QByteArray();
    QByteArray record(HRX_AUTH_RECORD_SIZE, '\0');
    hrxPut32(record, 0, HRX_AUTHENTICATION);
    hrxPut32(record, 4, HRX_AUTH_RECORD_SIZE);
    hrxPut32(record, 8, 2);
    hrxPut32(record, 12, 0);
    hrxPut32(record, 16, 56);
    std::memcpy(record.data() + 20, "SAS", 4);
    hrxPut32(record, 28, 1);
    hrxPut32(record, 32, 1);
    std::memcpy(record.data() + 36, data.keyText.constData(), size_t(data.keyText.size()));
    char* block = record.data() + 72;
    QByteArray plain(96, '\0');
    hrxPut32(plain, 0, 96);
    // Network order: the bytes as they are in memory.
    const auto putRaw = [&plain](int offset, uint32_t value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (int i = 0; i < 4; ++i)
            plain[offset + i] = char(bytes[i]);
    };
    putRaw(8, data.address);
    putRaw(24, data.gateway);
    putRaw(40, data.netmask);
    hrxPut32(plain, 56, data.localPort);
    std::memcpy(plain.data() + 60, data.password.constData(), size_t(data.password.size()));
    hrxPut32(plain, 92, HRX_CHUNK);
    std::memcpy(block, plain.constData(), 96);
    const QByteArray keyText = data.keyText;
    encryptPayload(reinterpret_cast<unsigned char*>(block), 96, keyText.constData(),
                   reinterpret_cast<unsigned char*>(record.data()) + 56);
    return record;
}

void hrxArmAck()
{
    std::lock_guard<std::mutex> lock(o_g_waitForAckMutex);
    o_g_ackStatus = 0;
}

int waitForAckFromHrxServer()
{
    std::unique_lock<std::mutex> lock(o_g_waitForAckMutex);
    const auto deadline = std::chrono::steady_clock::now() + hrxTimings().ack;
    if (!o_g_waitForAckMutexCond.wait_until(lock, deadline, [] { return o_g_ackStatus != 0; }))
        return 3;
    return o_g_ackStatus;
}

bool hrxAuthentification(int socket, unsigned int* identifier)
{
    NxHrxAuthData data;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfTcpIp const* face = configuration->wifi(false)->enable()
                                              ? static_cast<NxConf::NxConfTcpIp const*>(configuration->wifi(false))
                                              : configuration->ethernet(false);
        if (!face->enable()) {
            NX_INFO(hrxLogger(), "relay: no station interface enabled, no attempt");
            return false;
        }
        data.address = hrxAddress(face->ipAddr());
        data.gateway = hrxAddress(face->gateway());
        data.netmask = hrxAddress(face->netmask());
        data.password = configuration->hrx(false)->devicePassword().toLocal8Bit();
    }
    data.keyText = NxHrxSendMessage::GetInstance()->warrantyNumber().toLocal8Bit();
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) == 0 && local.sin_family == AF_INET)
        data.localPort = ntohs(local.sin_port);
    const QByteArray record = hrxAuthenticationRecord(data);
    if (record.isEmpty()) {
        NX_WARN(hrxLogger(), "relay: key text or device password too long for the relay, no attempt");
        return false;
    }
    if (::send(socket, record.constData(), size_t(record.size()), MSG_NOSIGNAL) != record.size()) {
        NxHrxSendMessage::GetInstance()->setResponseAllowed(false);
        return false;
    }
    // The answer is read by its own length (at most 132 bytes), so a request the relay
    // sends right behind it stays whole for the loop.
    char answer[132];
    if (hrxReadFull(socket, answer, 8) != 8 || hrxGet32(answer) != HRX_AUTHENTICATED)
        return false;
    const uint32_t answerLength = std::min<uint32_t>(hrxGet32(answer + 4), sizeof answer);
    if (answerLength < 16 || hrxReadFull(socket, answer + 8, long(answerLength) - 8) != long(answerLength) - 8)
        return false;
    *identifier = hrxGet32(answer + 12);
    return true;
}

void hrxRequestWorker(long socketLong, unsigned int identifier)
{
    const int socket = int(socketLong);
    // One session per connection: what one left unfinished is not the next one's beginning.
    beginChannelSession(CHANNEL_HRX);
    const std::shared_ptr<NxControlPanelClock> quiet = hrxTimings().clock;
    NxHrxReader reader(socket, identifier, quiet ? quiet : NxControlPanelClock::system());
    reader.serve();
    // Its whole requests are answered first (bounded: the answers may have nowhere to go).
    const auto clock = NxControlPanelClock::system();
    const auto end = clock->now() + HRX_END_BOUND;
    reader.finish(*clock, end);
    waitChannelAnswered(CHANNEL_HRX, *clock, [&] { return clock->now() >= end; });
    NxHrxSendMessage::GetInstance()->releaseHrxResponseSocket(socket);
    endChannelSession(CHANNEL_HRX);
    // The connection's requests answer to nobody any more.
    std::lock_guard<std::mutex> lock(o_l_notedMutex);
    o_l_noted.clear();
}

void* hrxWorker(void* argument)
{
    auto* context = static_cast<NxCtx::NxContextConfiguration*>(argument);
    const auto report = [context](NxCtx::NxHrxConnectionState state) {
        if (context != nullptr)
            context->setHrxConnectionState(state);
    };
    const NxHrxSettings settings = NxHrxSettings::current();
    QStringList hosts = settings.hosts;
    if (NxCtx::NxContextDevice::GetBrand() == NxCtx::BRAND_SECOND)
        std::reverse(hosts.begin(), hosts.end());
    bool authenticated = false;
    for (QString const& host : hosts) {
        for (const uint16_t port : settings.ports) {
            if (authenticated)
                break;
            addrinfo hints{};
            hints.ai_family = AF_INET;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* found = nullptr;
            if (::getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &found) != 0 || found == nullptr)
                continue;
            sockaddr_in address = *reinterpret_cast<sockaddr_in*>(found->ai_addr);
            ::freeaddrinfo(found);
            address.sin_port = htons(port);
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0)
                continue;
            unsigned int identifier = 0;
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
                && hrxAuthentification(fd, &identifier)) {
                NX_INFO(hrxLogger(), "relay: connected on port {}", port);
                report(NxCtx::HRX_CONNECTED);
                l_g_socket = fd;
                NxHrxSendMessage::GetInstance()->setResponseAllowed(true);
                hrxRequestWorker(fd, identifier);
                authenticated = true;
            }
            l_g_socket = 0;
            NxHrxSendMessage::GetInstance()->releaseHrxResponseSocket(fd);
            ::close(fd);
            report(NxCtx::HRX_DISCONNECTED);
        }
    }
    if (!authenticated)
        report(NxCtx::HRX_CONNECTION_FAILED);
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->hrx(false)->setEnable(false);
    }
    return nullptr;
}

} // namespace NxControlPanel
