#pragma once

#include "controlpanel/iofromhrx.h"
#include "controlpanel/nxhrxsendmessage.h"
#include "controlpanel/nxhrxsettings.h"
#include "nxtestrelayserver.h"
#include "nxtestwait.h"

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace NxCpTest {

// The relay's end of a request loop run on a socket pair beside the interpreter: the relay
// connecting again when its requesters' sessions are kept, or a relay of its own (what earlier
// connections' requesters owe forgotten).
class RelayPeer {
public:
    enum Sessions { FRESH_SESSIONS, KEPT_SESSIONS };
    explicit RelayPeer(Sessions sessions = FRESH_SESSIONS)
    {
        if (sessions == FRESH_SESSIONS)
            NxControlPanel::setHrxSessions(nullptr);
        NxControlPanel::NxHrxSendMessage::GetInstance()->setResponseAllowed(true);
        m_ok = ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_pair) == 0;
        if (m_ok)
            m_loop = std::thread([this] {
                NxControlPanel::hrxRequestWorker(m_pair[0], 1);
                m_ended = true;
            });
    }
    ~RelayPeer()
    {
        NxControlPanel::l_g_socket = 0;
        if (!m_ok)
            return;
        ::shutdown(m_pair[1], SHUT_WR);
        m_loop.join();
        ::close(m_pair[0]);
        ::close(m_pair[1]);
    }
    RelayPeer(const RelayPeer&) = delete;
    RelayPeer& operator=(const RelayPeer&) = delete;
    bool ok() const { return m_ok; }
    int instrument() const { return m_pair[0]; }
    int relay() const { return m_pair[1]; }
    bool send(QByteArray const& bytes)
    {
        return ::send(m_pair[1], bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }
    bool request(QByteArray const& text, uint32_t source, uint32_t destination)
    {
        return send(NxTest::relayRequest(text, source, destination, QByteArray()));
    }
    // One whole record; empty when none came within the time.
    QByteArray record(int timeoutMs = 5000)
    {
        const QByteArray header = read(8, timeoutMs);
        if (header.size() != 8)
            return QByteArray();
        const uint32_t length = NxControlPanel::hrxGet32(header.constData() + 4);
        return length < 8 ? header : header + read(int(length - 8), timeoutMs);
    }
    // The relay leaves (how is the caller's: a shutdown of either side); its loop's end is
    // waited for while the calling thread's events are served, the records sent meanwhile kept.
    bool awaitEnd(int timeoutMs = 10000)
    {
        return NxTest::waitFor(
            [this] {
                takeAvailable();
                return m_ended.load();
            },
            timeoutMs);
    }
    // The whole records come so far, without waiting.
    QByteArray takeAvailable()
    {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(m_pair[1], buffer, sizeof buffer, MSG_DONTWAIT);
            if (n <= 0)
                break;
            m_taken.append(buffer, int(n));
        }
        return m_taken;
    }
    // Takes the first whole record of what takeAvailable kept; empty when none is whole.
    QByteArray nextKept()
    {
        if (m_taken.size() < 8)
            return QByteArray();
        const uint32_t length = std::max<uint32_t>(8, NxControlPanel::hrxGet32(m_taken.constData() + 4));
        if (uint32_t(m_taken.size()) < length)
            return QByteArray();
        const QByteArray record = m_taken.left(int(length));
        m_taken.remove(0, int(length));
        return record;
    }
    // What a record told its requester, and to whom: the answer, "ACK" or "NACK".
    static std::pair<uint32_t, QByteArray> told(QByteArray const& record)
    {
        if (record.size() < 16)
            return {0, QByteArray()};
        const uint32_t type = NxControlPanel::hrxGet32(record.constData());
        if (type == NxControlPanel::HRX_ACK || type == NxControlPanel::HRX_NACK)
            return {NxControlPanel::hrxGet32(record.constData() + 8), type == NxControlPanel::HRX_ACK ? "ACK" : "NACK"};
        return {NxControlPanel::hrxGet32(record.constData() + 12), answer(record)};
    }
    // A response record's answer text.
    static QByteArray answer(QByteArray const& record)
    {
        using namespace NxControlPanel;
        const QByteArray key =
            hrxPayloadKey(NxHrxSendMessage::GetInstance()->warrantyNumber().toLocal8Bit(), NxHrxSettings::current());
        QByteArray message;
        if (record.size() < 52
            || !hrxDecryptPayload(key, reinterpret_cast<const unsigned char*>(record.constData()) + 36, record.mid(52),
                                  &message))
            return QByteArray();
        return message.mid(8);
    }

private:
    QByteArray read(int count, int timeoutMs)
    {
        QByteArray out = m_taken.left(count);
        m_taken.remove(0, out.size());
        while (out.size() < count) {
            pollfd p{m_pair[1], POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0)
                break;
            char buffer[65536];
            const ssize_t n = ::recv(m_pair[1], buffer, size_t(std::min<int>(count - out.size(), sizeof buffer)), 0);
            if (n <= 0)
                break;
            out.append(buffer, int(n));
        }
        return out;
    }

    int m_pair[2] = {-1, -1};
    bool m_ok = false;
    std::atomic<bool> m_ended{false};
    std::thread m_loop;
    QByteArray m_taken;
};

} // namespace NxCpTest
