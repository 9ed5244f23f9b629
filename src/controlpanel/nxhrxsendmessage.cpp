#include "controlpanel/nxhrxsendmessage.h"

#include "Common/nxlog.h"
#include "Context/Device/nxcontextdevice.h"
#include "controlpanel/iofromhrx.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxhrxsettings.h"

#include <QMap>
#include <QThreadPool>
#include <QVariant>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>

namespace NxControlPanel {

namespace {

const log4cplus::Logger& hrxSendLogger()
{
    static const auto l = NX_LOGGER("NxHrxSendMessage");
    return l;
}

std::mutex o_l_hrxTimingsMutex;
NxHrxTimings o_l_hrxTimings;

} // namespace

NxHrxTimings hrxTimings()
{
    std::lock_guard<std::mutex> lock(o_l_hrxTimingsMutex);
    return o_l_hrxTimings;
}

void setHrxTimings(NxHrxTimings const& timings)
{
    std::lock_guard<std::mutex> lock(o_l_hrxTimingsMutex);
    o_l_hrxTimings = timings;
}

NxHrxSendMessage* NxHrxSendMessage::GetInstance()
{
    static NxHrxSendMessage o_c_hrxSendMessage;
    return &o_c_hrxSendMessage;
}

QString NxHrxSendMessage::warrantyNumber() const
{
    std::lock_guard<std::mutex> lock(m_keyMutex);
    return m_keyText;
}

void NxHrxSendMessage::setKeyText(QString const& text)
{
    std::lock_guard<std::mutex> lock(m_keyMutex);
    m_keyText = text;
}

void NxHrxSendMessage::computeEncryptKeyFromWarrantyNumber()
{
    QMap<QString, QVariant> identity;
    NxCtx::NxContextDevice::GetEepromIdentity(identity);
    const auto found = identity.constFind(QStringLiteral("WarrantyNumber"));
    if (found != identity.constEnd() && !found.value().toString().isEmpty()) {
        setKeyText(found.value().toString());
        return;
    }
    const long seconds = long(clock()->wallTime() % 100);
    setKeyText(QString::fromLatin1(NxHrxSettings::current().fallbackText)
               + QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0')));
    NX_INFO(hrxSendLogger(), "relay: no warranty number in the identity, fallback key text");
}

bool NxHrxSendMessage::prepareObjectToSendMessage(std::chrono::milliseconds wait)
{
    std::unique_lock<std::mutex> lock(m_slotMutex);
    if (!m_slotTaken) {
        m_slotTaken = true;
        return true;
    }
    if (wait.count() <= 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    if (!m_slotCond.wait_until(lock, deadline, [this] { return !m_slotTaken; }))
        return false;
    m_slotTaken = true;
    return true;
}

void NxHrxSendMessage::setMessageSent()
{
    {
        std::lock_guard<std::mutex> lock(m_slotMutex);
        m_slotTaken = false;
    }
    m_slotCond.notify_one();
}

bool NxHrxSendMessage::sendAll(int fd, const char* data, size_t length)
{
    if (sendBounded(fd, data, length))
        return true;
    if (errno == ETIMEDOUT) {
        NX_WARN(hrxSendLogger(), "relay took no byte for {} ms: connection dropped", stallBound().count());
        // The relay thread sees its connection end and connects again.
        ::shutdown(fd, SHUT_RDWR);
    }
    return false;
}

bool NxHrxSendMessage::sendHeartbeat(int socket, unsigned int identifier)
{
    if (!prepareObjectToSendMessage(std::chrono::milliseconds(0)))
        return false;
    const QByteArray record = hrxShortRecord(HRX_HEARTBEAT, identifier);
    const bool sent = sendAll(socket, record.constData(), size_t(record.size()));
    setMessageSent();
    setResponseAllowed(sent);
    return sent;
}

bool NxHrxSendMessage::sendNotice(int socket, bool ok, unsigned int identifier)
{
    if (!prepareObjectToSendMessage(std::chrono::milliseconds(0)))
        return false;
    const QByteArray record = hrxShortRecord(ok ? HRX_ACK : HRX_NACK, identifier);
    // At the instrument's stop nothing is waited for, but what the stop refuses is still told
    // when the connection takes it at once.
    const bool sent = socket > 0
                      && (sendAll(socket, record.constData(), size_t(record.size()))
                          || (errno == ECANCELED
                              && ::send(socket, record.constData(), size_t(record.size()), MSG_NOSIGNAL | MSG_DONTWAIT)
                                     == record.size()));
    setMessageSent();
    setResponseAllowed(sent);
    return true;
}

void NxHrxSendMessage::sendAck(bool ok, unsigned int identifier)
{
    sendAckTo(hrxResponseSocket(), ok, identifier);
}

void NxHrxSendMessage::sendAckTo(int fd, bool ok, unsigned int identifier)
{
    if (!prepareObjectToSendMessage(hrxTimings().slotShort))
        return;
    const QByteArray record = hrxShortRecord(ok ? HRX_ACK : HRX_NACK, identifier);
    const bool sent = fd > 0 && sendAll(fd, record.constData(), size_t(record.size()));
    setMessageSent();
    setResponseAllowed(sent);
}

NxHrxReply NxHrxSendMessage::replyNow() const
{
    NxHrxReply reply;
    reply.source = l_g_replySrcIndex;
    reply.destination = l_g_replyDestIndex;
    reply.socket = hrxResponseSocket();
    hrxReplyOfLastByte(&reply);
    return reply;
}

bool NxHrxSendMessage::beginDirectAnswer(long long announced)
{
    if (m_direct)
        return true;
    if (announced < 0 || !responseAllowed())
        return false;
    const long long staged = std::max(stagedLength(), 0LL);
    if (staged + announced > (long long)UINT32_MAX || staged > (long long)HRX_CHUNK)
        return false; // no record can say so long an answer
    if (!prepareObjectToSendMessage(hrxTimings().slotAnswer))
        return false; // staged, and refused at the end as any answer then
    // What the command staged before goes first, in the first record.
    m_directBuffer.resize(int(staged));
    int got = 0;
    while (got < int(staged)) {
        const long long n = readStaged(got, m_directBuffer.data() + got, staged - got);
        if (n <= 0)
            break;
        got += int(n);
    }
    m_directBuffer.truncate(got);
    emptyStagedAnswer(); // nothing of it is sent twice
    m_direct = true;
    m_directFailed = false;
    const NxHrxReply reply = replyNow();
    m_directSocket = reply.socket;
    m_directTotal = uint32_t(m_directBuffer.size() + announced);
    m_directCount = uint32_t((m_directTotal + HRX_CHUNK - 1) / HRX_CHUNK);
    m_directNumber = 0;
    m_directSent = 0;
    m_directSource = reply.source;
    m_directDestination = reply.destination;
    m_directKey = warrantyNumber().toLocal8Bit();
    return true;
}

bool NxHrxSendMessage::sendDirectRecord()
{
    ++m_directNumber;
    m_directSent += uint32_t(m_directBuffer.size());
    const QByteArray record = hrxResponseRecord(m_directBuffer, m_directTotal, m_directNumber, m_directCount,
                                                m_directDestination, m_directSource, m_directKey.constData());
    m_directBuffer.clear();
    const bool sent = m_directSocket > 0 && sendAll(m_directSocket, record.constData(), size_t(record.size()));
    setResponseAllowed(sent);
    return sent;
}

int NxHrxSendMessage::putMessage(const void* data, int length)
{
    if (!m_direct)
        return NxTcpSendMessage::putMessage(data, length);
    if (length < 0 || (data == nullptr && length > 0) || m_directFailed)
        return ERR_EXECUTION;
    const char* bytes = static_cast<const char*>(data);
    while (length > 0) {
        const int room = int(HRX_CHUNK) - m_directBuffer.size();
        const int take = std::min(room, length);
        m_directBuffer.append(bytes, take);
        bytes += take;
        length -= take;
        if (m_directBuffer.size() == int(HRX_CHUNK) && !sendDirectRecord()) {
            NX_WARN(hrxSendLogger(), "relay answer abandoned after {} records", m_directNumber);
            m_directFailed = true;
            return ERR_EXECUTION;
        }
    }
    return ERR_NONE;
}

void NxHrxSendMessage::endDirectAnswer()
{
    NxTcpSendMessage::endDirectAnswer();
    if (!m_direct)
        return;
    m_direct = false;
    if (!m_directFailed && (!m_directBuffer.isEmpty() || m_directNumber == 0))
        m_directFailed = !sendDirectRecord();
    if (!m_directFailed && m_directSent != m_directTotal)
        NX_WARN(hrxSendLogger(), "relay answer of {} bytes announced ended after {}", m_directTotal, m_directSent);
    m_directBuffer.clear();
    m_answeredDirectly = true;
    setMessageSent();
}

int NxHrxSendMessage::sendMessageToClient()
{
    // Answered as it was made: what the command may have staged after it goes as an answer
    // of its own; nothing more to acknowledge.
    if (m_answeredDirectly) {
        m_answeredDirectly = false;
        const long long after = std::max(stagedLength(), 0LL);
        if (after == 0)
            return m_directFailed ? 0 : 1;
    }
    if (!responseAllowed())
        return 0;
    const NxHrxReply reply = replyNow();
    const uint32_t source = reply.source;
    const uint32_t destination = reply.destination;
    const long long size = stagedLength();
    if (size <= 0) {
        // An answer that could not be staged is lost, not absent: the requester is told so.
        sendAckTo(reply.socket, stagingError() == ERR_NONE, source);
        return 0;
    }
    if (!prepareObjectToSendMessage(hrxTimings().slotAnswer)) {
        sendAckTo(reply.socket, false, source);
        return 0;
    }
    const QByteArray keyText = warrantyNumber().toLocal8Bit();
    const uint32_t count = uint32_t((size + HRX_CHUNK - 1) / HRX_CHUNK);
    const int fd = reply.socket;
    int result = 1;
    long long left = size;
    for (uint32_t number = 1; number <= count; ++number) {
        const int chunkSize = int(std::min<long long>(HRX_CHUNK, left));
        QByteArray chunk(chunkSize, '\0');
        int got = 0;
        while (got < chunkSize) {
            const long long n = readStaged(size - left + got, chunk.data() + got, chunkSize - got);
            if (n <= 0)
                break;
            got += int(n);
        }
        chunk.truncate(got);
        left -= chunkSize;
        const QByteArray record = hrxResponseRecord(chunk, uint32_t(size), number, count, destination, source,
                                                    keyText.constData());
        const bool sent = fd > 0 && sendAll(fd, record.constData(), size_t(record.size()));
        setResponseAllowed(sent);
        if (!sent) {
            result = 0;
            break;
        }
    }
    setMessageSent();
    return result;
}

int NxHrxSendMessage::sendEmail(QString const& subject, QString const& body, QString const& recipient,
                                std::function<void(bool sent)> done)
{
    if (l_g_socket <= 0)
        return -1;
    QThreadPool::globalInstance()->start([subject, body, recipient, done] {
        const bool sent = GetInstance()->sendEmailThread(subject, body, recipient);
        if (done)
            done(sent);
    });
    return 0;
}

bool NxHrxSendMessage::sendEmailThread(QString const& subject, QString const& body, QString const& recipient)
{
    const int fd = l_g_socket;
    if (fd <= 0) {
        NX_WARN(hrxSendLogger(), "relay: connection gone, mail not sent");
        return false;
    }
    const QByteArray to = recipient.toUtf8();
    const QByteArray records[] = {hrxMailHeader(subject.toUtf8(), to), hrxMailText(HRX_MAIL_RECIPIENT, to),
                                  hrxMailText(HRX_MAIL_BODY, body.toUtf8()), hrxMailSend()};
    if (!prepareObjectToSendMessage(hrxTimings().slotShort)) {
        setResponseAllowed(false);
        NX_WARN(hrxSendLogger(), "relay: connection busy, mail not sent");
        return false;
    }
    bool acknowledged = true;
    int step = 0;
    for (QByteArray const& record : records) {
        ++step;
        // Armed before the write: an acknowledgement racing the wait is not lost.
        hrxArmAck();
        if (!sendAll(fd, record.constData(), size_t(record.size())) || waitForAckFromHrxServer() != 1) {
            acknowledged = false;
            break;
        }
    }
    setResponseAllowed(acknowledged);
    setMessageSent();
    if (acknowledged)
        NX_INFO(hrxSendLogger(), "relay: mail sent");
    else
        NX_WARN(hrxSendLogger(), "relay: mail stopped at record {} of 4", step);
    return acknowledged;
}

void NxHrxSendMessage::setHrxResponseSocket(int fd)
{
    std::lock_guard<std::mutex> lock(m_responseMutex);
    m_responseFd = fd;
}

int NxHrxSendMessage::hrxResponseSocket() const
{
    std::lock_guard<std::mutex> lock(m_responseMutex);
    return m_responseFd;
}

void NxHrxSendMessage::releaseHrxResponseSocket(int fd)
{
    std::lock_guard<std::mutex> lock(m_responseMutex);
    if (m_responseFd == fd)
        m_responseFd = 0;
}

void NxHrxSendMessage::setResponseAllowed(bool allowed)
{
    relayAnswersAllowed().store(allowed);
}

bool NxHrxSendMessage::responseAllowed() const
{
    return relayAnswersAllowed().load();
}

} // namespace NxControlPanel
