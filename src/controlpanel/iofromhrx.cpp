#include "controlpanel/iofromhrx.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxsecret.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "controlpanel/io.h"
#include "controlpanel/nxcontrolpanelclock.h"
#include "controlpanel/nxhrxsessions.h"
#include "controlpanel/nxhrxsendmessage.h"
#include "controlpanel/tringbuffer.h"
#include "nxhostpath.h"
#include "tools/AtomicFile/nxatomicfile.h"

#include <QFile>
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
// Requests are commands: one longer than this is not held whole but read piece by piece through
// its requester's session as refused, nothing of it run.
constexpr uint32_t HRX_MAX_REQUEST_PAYLOAD = 16u * 1024 * 1024;
// How often a connection with something waiting looks for room or for its turn to tell.
constexpr auto HRX_BACKLOG_RETRY = std::chrono::milliseconds(1);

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

void hrxPostAck(int status)
{
    {
        std::lock_guard<std::mutex> lock(o_g_waitForAckMutex);
        o_g_ackStatus = status;
    }
    o_g_waitForAckMutexCond.notify_all();
}

// The program message of a request's payload, piece by piece: its 8-byte header (length,
// reserved) read off, and no byte past the length it says (nor past the payload).
class NxHrxMessageText {
public:
    // The text among the plain bytes given.
    QByteArray take(const char* data, long count)
    {
        QByteArray text;
        long at = 0;
        if (m_header.size() < 8) {
            const long head = std::min<long>(count, 8 - m_header.size());
            m_header.append(data, int(head));
            at = head;
            if (m_header.size() == 8)
                m_left = std::max<long long>(0, (long long)hrxGet32(m_header.constData()) - 8);
        }
        const long piece = long(std::min<long long>(count - at, m_left));
        if (piece > 0) {
            text.append(data + at, int(piece));
            m_left -= piece;
        }
        return text;
    }
    // The header came whole and says a length of at least itself.
    bool wellFormed() const { return m_header.size() == 8 && hrxGet32(m_header.constData()) >= 8; }

private:
    QByteArray m_header;
    long long m_left = 0;
};

// AES-128-CBC decryption of a payload piece by piece, its padding checked at its end.
class NxHrxPieceDecryption {
public:
    NxHrxPieceDecryption(QByteArray const& key, const unsigned char* iv)
        : m_cipher(reinterpret_cast<const CryptoPP::byte*>(key.constData()), size_t(key.size()), iv)
    {
    }
    // The plain bytes of the next whole blocks; the last block is held back until the end.
    QByteArray feed(const char* data, long count)
    {
        const long whole = count - count % 16;
        QByteArray plain(int(whole), '\0');
        m_cipher.ProcessData(reinterpret_cast<CryptoPP::byte*>(plain.data()),
                             reinterpret_cast<const CryptoPP::byte*>(data), size_t(whole));
        plain.prepend(m_held);
        m_held = plain.right(16);
        plain.chop(m_held.size());
        return plain;
    }
    // The last block without its padding; false when the padding is not one (another key).
    bool finish(QByteArray* last) const
    {
        last->clear();
        if (m_held.size() != 16)
            return false;
        const int pad = static_cast<unsigned char>(m_held[15]);
        if (pad < 1 || pad > 16)
            return false;
        for (int i = 16 - pad; i < 16; ++i) {
            if (static_cast<unsigned char>(m_held[i]) != pad)
                return false;
        }
        *last = m_held.left(16 - pad);
        return true;
    }
    // What was held back, for a payload cut short: its padding never came.
    QByteArray held() const { return m_held; }

private:
    CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption m_cipher;
    QByteArray m_held;
};

// The relay channel as the requesters' sessions see it: the relay ring and the interpreter.
class NxHrxRingChannel : public NxHrxChannel {
public:
    const node* grammar() const override { return fifoHrx_id.Grammar(); }
    long held() const override { return fifoHrx_id.NBytes(); }
    long capacity() const override { return RING_SIZE - 1; }
    long put(const char* data, long count, NxHrxReply const& reply, bool first) override
    {
        if (first) {
            // Its reply is set before the interpreter can take a byte of it, and stays its own
            // however many requests follow it.
            l_g_replySrcIndex = reply.source;
            l_g_replyDestIndex = reply.destination;
            NxHrxSendMessage::GetInstance()->setHrxResponseSocket(reply.socket);
            hrxNoteRequest(fifoHrx_id.PutCount(), reply);
        }
        const long stored = fifoHrx_id.Put(data, count);
        if (stored > 0)
            signalCharInFifo();
        return stored;
    }
    long long putCount() const override { return fifoHrx_id.PutCount(); }
    NxRequestEnd requestEnd() override { return endChannelRequest(CHANNEL_HRX); }
    NxMessageFollower takeRest() override { return takeChannelRest(CHANNEL_HRX); }
    long long done() const override { return channelMessagesDone(CHANNEL_HRX); }
    bool stopped() const override { return charactersClosed(); }
    unsigned long stops() const override { return charactersClosings(); }
};

// The requesters' ACKs and NACKs, on the connection of the moment.
class NxHrxConnectionTeller : public NxHrxTeller {
public:
    bool tell(bool ok, uint32_t identifier) override
    {
        return NxHrxSendMessage::GetInstance()->sendNotice(m_socket.load(), ok, identifier);
    }
    void setSocket(int socket) { m_socket = socket; }

private:
    std::atomic<int> m_socket{0};
};

std::shared_ptr<NxHrxConnectionTeller> hrxTeller()
{
    static const auto teller = std::make_shared<NxHrxConnectionTeller>();
    return teller;
}

// The time of the relay's requesters: that of the relay's timings, as they are set.
class NxHrxTimingsClock : public NxControlPanelClock {
public:
    TimePoint now() const override
    {
        const std::shared_ptr<NxControlPanelClock> clock = hrxTimings().clock;
        return clock ? clock->now() : NxControlPanelClock::system()->now();
    }
};

// Who owes a rest, across the power-off: one source identifier a line on the user partition.
class NxHrxRestFile : public NxHrxRestStore {
public:
    std::vector<uint32_t> load() override
    {
        std::vector<uint32_t> sources;
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return sources;
        for (QByteArray const& line : file.readAll().split('\n')) {
            bool ok = false;
            const uint32_t source = line.trimmed().toUInt(&ok);
            if (ok)
                sources.push_back(source);
        }
        return sources;
    }
    void save(std::vector<uint32_t> const& sources) override
    {
        QByteArray text;
        for (const uint32_t source : sources)
            text += QByteArray::number(source) + '\n';
        if (sources.empty() && !QFile::exists(path()))
            return;
        if (!NxFileSystem::NxAtomicFile::write(path(), text, 0600))
            NX_WARN(hrxLogger(), "relay: who owes a rest not kept for the next start: {}", std::strerror(errno));
    }

private:
    static QString path() { return NxPlatform::hostPath(QStringLiteral("/tmp/User_part/relayRestsOwed")); }
};

std::mutex o_l_sessionsMutex;
std::shared_ptr<NxHrxSessions> o_l_sessions;

// The process's own (kept: who owes across the power-off), or a fresh one owing nothing.
std::shared_ptr<NxHrxSessions> hrxOwnSessions(bool kept)
{
    return std::make_shared<NxHrxSessions>(std::make_shared<NxHrxRingChannel>(), hrxTeller(),
                                           std::make_shared<NxHrxTimingsClock>(), NxHrxBounds(),
                                           kept ? std::make_shared<NxHrxRestFile>() : nullptr);
}

// One relay connection's records: heartbeats, acknowledgements and requests, each request read
// piece by piece through its requester's session. The connection is read on whatever the
// interpreter does: what waits for it waits in the sessions, and a refusal for the send slot, so
// an e-mail's acknowledgements are always read as they come.
class NxHrxReader {
public:
    NxHrxReader(int socket, unsigned int identifier, NxHrxSessions& sessions,
                std::shared_ptr<NxControlPanelClock> clock)
        : m_socket(socket), m_identifier(identifier), m_sessions(sessions), m_clock(std::move(clock))
    {
    }
    void serve();
    // After the connection's end: what it sent whole still goes to the interpreter as it makes
    // room, until the deadline (a relay that only stopped sending still reads its answers).
    void finish(NxControlPanelClock& clock, NxControlPanelClock::TimePoint end);

private:
    // As hrxReadFull, what waits going on meanwhile.
    long readFull(char* data, long count);
    // Reads and drops count bytes in pieces; false when the connection ended first.
    bool discard(uint64_t count);
    // A request record's payload of length bytes, after its vector.
    void request(NxHrxReply const& reply, bool encrypted, bool lastChunk, const unsigned char* iv, uint32_t length);
    // One longer than the bound: read piece by piece as refused.
    void refusedRequest(NxHrxReply const& reply, bool encrypted, bool lastChunk, const unsigned char* iv,
                        uint32_t length);
    void pieces(NxHrxMessageText& text, QByteArray const& plain);

    const int m_socket;
    const unsigned int m_identifier;
    NxHrxSessions& m_sessions;
    const std::shared_ptr<NxControlPanelClock> m_clock;
    QByteArray m_key;
};

void NxHrxReader::finish(NxControlPanelClock& clock, NxControlPanelClock::TimePoint end)
{
    // A message left open will not be finished: the others' whole requests go on.
    m_sessions.connectionClosing();
    for (m_sessions.service(); m_sessions.waiting() && !charactersClosed() && clock.now() < end;
         m_sessions.service())
        std::this_thread::sleep_for(HRX_BACKLOG_RETRY);
}

long NxHrxReader::readFull(char* data, long count)
{
    long got = 0;
    while (got < count) {
        if (m_sessions.waiting()) {
            m_sessions.service();
            pollfd p{m_socket, POLLIN, 0};
            if (m_sessions.waiting() && ::poll(&p, 1, int(HRX_BACKLOG_RETRY.count())) == 0)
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

void NxHrxReader::pieces(NxHrxMessageText& text, QByteArray const& plain)
{
    for (int at = 0; at < plain.size(); at += HRX_RECEIVE_PIECE) {
        const QByteArray piece = text.take(plain.constData() + at, std::min(HRX_RECEIVE_PIECE, plain.size() - at));
        m_sessions.requestPiece(piece.constData(), piece.size());
    }
}

void NxHrxReader::request(NxHrxReply const& reply, bool encrypted, bool lastChunk, const unsigned char* iv,
                          uint32_t length)
{
    if (length > HRX_MAX_REQUEST_PAYLOAD) {
        refusedRequest(reply, encrypted, lastChunk, iv, length);
        return;
    }
    QByteArray payload(int(length), '\0');
    const long got = readFull(payload.data(), payload.size());
    NxHrxMessageText text;
    if (got != payload.size()) {
        // Cut by the connection's end: nothing of it runs, and what came of it is read as if it
        // ran (its whole blocks, when encrypted: their padding never came).
        NX_INFO(hrxLogger(), "relay: request from {} cut short by the connection's end: refused", reply.source);
        payload.truncate(int(std::max(got, 0L)));
        m_sessions.requestBegins(reply, true);
        m_sessions.requestRefused();
        if (encrypted) {
            NxHrxPieceDecryption cipher(m_key, iv);
            pieces(text, cipher.feed(payload.constData(), payload.size()) + cipher.held());
        } else {
            pieces(text, payload);
        }
        m_sessions.requestEnds();
        return;
    }
    QByteArray message;
    if (!encrypted) {
        message = payload;
    } else if (!hrxDecryptPayload(m_key, iv, payload, &message)) {
        NX_INFO(hrxLogger(), "relay: request of {} bytes not decrypted, refused", payload.size());
        m_sessions.requestBegins(reply, lastChunk);
        m_sessions.requestEnds(false);
        return;
    }
    m_sessions.requestBegins(reply, lastChunk);
    text.take(message.constData(), std::min(8, message.size()));
    if (!text.wellFormed())
        m_sessions.requestRefused(); // shorter than its own header: no program message in it
    else
        pieces(text, message.mid(8));
    m_sessions.requestEnds();
}

void NxHrxReader::refusedRequest(NxHrxReply const& reply, bool encrypted, bool lastChunk, const unsigned char* iv,
                                 uint32_t length)
{
    NX_WARN(hrxLogger(), "relay: request of {} bytes from {} longer than {}: refused, read as if it ran", length,
            reply.source, HRX_MAX_REQUEST_PAYLOAD);
    m_sessions.requestBegins(reply, lastChunk);
    m_sessions.requestRefused();
    if (encrypted && length % 16 != 0) {
        discard(length);
        m_sessions.requestEnds(false);
        return;
    }
    std::unique_ptr<NxHrxPieceDecryption> cipher =
        encrypted ? std::make_unique<NxHrxPieceDecryption>(m_key, iv) : nullptr;
    NxHrxMessageText text;
    char piece[HRX_RECEIVE_PIECE];
    for (uint64_t left = length; left > 0;) {
        const long want = long(std::min<uint64_t>(left, sizeof piece));
        const long got = readFull(piece, want);
        if (got != want) {
            m_sessions.requestEnds();
            return;
        }
        left -= uint64_t(want);
        pieces(text, cipher ? cipher->feed(piece, want) : QByteArray(piece, want));
    }
    QByteArray last;
    if (cipher && !cipher->finish(&last)) {
        m_sessions.requestEnds(false);
        return;
    }
    pieces(text, last);
    m_sessions.requestEnds();
}

void NxHrxReader::serve()
{
    m_key = hrxPayloadKey(NxHrxSendMessage::GetInstance()->warrantyNumber().toUtf8(), NxHrxSettings::current());
    NxHrxSendMessage* const sender = NxHrxSendMessage::GetInstance();
    auto heard = m_clock->now();
    for (;;) {
        const auto due = m_sessions.service();
        if (m_sessions.backedUp()) {
            // Told first, read after: what the requesters are owed stays bounded.
            std::this_thread::sleep_for(HRX_BACKLOG_RETRY);
            continue;
        }
        // Woken when a requester's quiet inside its message reaches the stall bound too.
        const auto now = m_clock->now();
        const auto silence = hrxTimings().silence;
        const auto until = [now](NxControlPanelClock::TimePoint at) {
            return at == NxControlPanelClock::TimePoint::max()
                       ? std::chrono::milliseconds::max()
                       : std::chrono::duration_cast<std::chrono::milliseconds>(at - now);
        };
        auto wait = std::min(until(heard + silence), until(due));
        wait = std::max(std::chrono::milliseconds(0), wait);
        if (m_sessions.waiting())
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
        NxHrxReply reply;
        reply.source = hrxGet32(fields);
        reply.destination = hrxGet32(fields + 4);
        reply.socket = m_socket;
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
        request(reply, encrypted, lastChunk, iv, length - ivOffset - HRX_IV_SIZE);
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

std::shared_ptr<NxHrxSessions> hrxSessions()
{
    std::lock_guard<std::mutex> lock(o_l_sessionsMutex);
    if (!o_l_sessions)
        o_l_sessions = hrxOwnSessions(true);
    return o_l_sessions;
}

void setHrxSessions(std::shared_ptr<NxHrxSessions> sessions)
{
    std::lock_guard<std::mutex> lock(o_l_sessionsMutex);
    o_l_sessions = sessions ? std::move(sessions) : hrxOwnSessions(false);
}

void hrxRequestWorker(long socketLong, unsigned int identifier)
{
    const int socket = int(socketLong);
    // The ring's own session per connection; what a requester left unfinished is its own, kept
    // past the connection by its session.
    beginChannelSession(CHANNEL_HRX);
    const std::shared_ptr<NxHrxSessions> sessions = hrxSessions();
    hrxTeller()->setSocket(socket);
    sessions->connectionBegins();
    const std::shared_ptr<NxControlPanelClock> quiet = hrxTimings().clock;
    NxHrxReader reader(socket, identifier, *sessions, quiet ? quiet : NxControlPanelClock::system());
    reader.serve();
    // Its whole requests are answered first (bounded: the answers may have nowhere to go).
    const auto clock = NxControlPanelClock::system();
    const auto end = clock->now() + HRX_END_BOUND;
    reader.finish(*clock, end);
    waitChannelAnswered(CHANNEL_HRX, *clock, [&] { return clock->now() >= end; });
    // What waited for those answers is told before the connection goes.
    sessions->service();
    sessions->connectionEnded();
    hrxTeller()->setSocket(0);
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
