#pragma once

#include "controlpanel/iofromhrx.h"
#include "controlpanel/nxtcpsendmessage.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace NxControlPanel {

// Waits of the relay channel; tests shorten them.
struct NxHrxTimings {
    std::chrono::milliseconds silence{180000}; // quiet connection: a heartbeat goes out
    std::chrono::milliseconds ack{5000};       // an e-mail record's acknowledgement
    std::chrono::milliseconds slotShort{60000}; // send slot for an acknowledgement or a mail
    std::chrono::milliseconds slotAnswer{300000}; // send slot for an answer
    // The time of the request loop: its heartbeats and its requesters' quiet inside a message
    // (nullptr: the system clock).
    std::shared_ptr<NxControlPanelClock> clock;
};
NxHrxTimings hrxTimings();
void setHrxTimings(NxHrxTimings const& timings);

// Writer of the relay channel: answers go back encrypted in records of the relay, over the
// connection of the relay thread. One sender at a time owns the connection (the send slot),
// so records of an answer, a mail or a heartbeat never interleave.
class NxHrxSendMessage : public NxTcpSendMessage {
public:
    static NxHrxSendMessage* GetInstance();

    // The key text the payload key comes from: the warranty number, or the fallback.
    QString warrantyNumber() const;
    // Reads the warranty number of the EEPROM identity, the fallback when it has none.
    void computeEncryptKeyFromWarrantyNumber();
    // Sets the key text as computeEncryptKeyFromWarrantyNumber does.
    void setKeyText(QString const& text);

    // Takes the send slot, waiting up to the duration; false when still busy.
    bool prepareObjectToSendMessage(std::chrono::milliseconds wait);
    void setMessageSent();

    // A heartbeat when the slot is free at once; false when busy or the send failed.
    bool sendHeartbeat(int socket, unsigned int identifier);
    // ACK (ok) or NACK with the identifier to the response socket.
    void sendAck(bool ok, unsigned int identifier);
    // An ACK (ok) or NACK with the identifier on the socket when the slot is free at once; false,
    // nothing sent, when it is busy.
    bool sendNotice(int socket, bool ok, unsigned int identifier);
    int sendMessageToClient() override;
    // A long answer of announced bytes goes out as it is made, one encrypted record each time
    // a record's worth has been put, holding the send slot until endDirectAnswer.
    bool beginDirectAnswer(long long announced = -1) override;
    void endDirectAnswer() override;
    int putMessage(const void* data, int length) override;

    // Subject, body, recipient: 0 when the mail is on its way, -1 when no relay connection
    // is up to take it. After a 0, done (when given) learns on the mail's thread whether the
    // relay acknowledged the whole mail.
    static int sendEmail(QString const& subject, QString const& body, QString const& recipient,
                         std::function<void(bool sent)> done = {});
    bool sendEmailThread(QString const& subject, QString const& body, QString const& recipient);

    // The relay's own answer socket and permission.
    void setHrxResponseSocket(int fd);
    int hrxResponseSocket() const;
    void releaseHrxResponseSocket(int fd);
    void setResponseAllowed(bool allowed);
    bool responseAllowed() const;

private:
    NxHrxSendMessage() : NxTcpSendMessage(CHANNEL_HRX) {}
    // Sends the whole buffer on fd; true when every byte went.
    static bool sendAll(int fd, const char* data, size_t length);
    void sendAckTo(int fd, bool ok, unsigned int identifier);
    // Where the answer of the command being answered goes: the request its last byte came from.
    NxHrxReply replyNow() const;

    mutable std::mutex m_keyMutex;
    QString m_keyText;
    std::mutex m_slotMutex;
    std::condition_variable m_slotCond;
    bool m_slotTaken = false;
    // Sends the buffered part of the answer made as it goes as its next record; false when
    // the relay did not take it.
    bool sendDirectRecord();

    mutable std::mutex m_responseMutex;
    int m_responseFd = 0;

    // The answer sent as it is made (interpreter thread only).
    bool m_direct = false;
    bool m_directFailed = false;
    bool m_answeredDirectly = false;
    int m_directSocket = 0;
    uint32_t m_directTotal = 0;
    uint32_t m_directCount = 0;
    uint32_t m_directNumber = 0;
    uint32_t m_directSent = 0;
    uint32_t m_directSource = 0;
    uint32_t m_directDestination = 0;
    QByteArray m_directKey;
    QByteArray m_directBuffer;
};

} // namespace NxControlPanel
