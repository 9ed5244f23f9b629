#pragma once

#include "controlpanel/nxhrxsettings.h"

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace NxControlPanel {

// Relay payloads: AES-128-CBC with PKCS #7 padding under the MD5 of prefix, key text and
// suffix. The key text travels in clear, so the key rests on the prefix and suffix alone.
constexpr int HRX_KEY_SIZE = 16;
constexpr int HRX_IV_SIZE = 16;

// The 16-byte payload key for the key text.
QByteArray hrxPayloadKey(QByteArray const& keyText, NxHrxSettings const& settings);
// Room the cipher text of length bytes takes: the next multiple of 16, a whole block more
// when length already is one.
unsigned int hrxCipherLength(unsigned int length);

// Encrypts length bytes of data in place under the key of keyText with a fresh vector
// written to iv; the caller reserves hrxCipherLength(length) bytes. Returns that length.
unsigned int encryptPayload(unsigned char* data, unsigned int length, const char* keyText, unsigned char* iv);

// Decrypts a payload with the key and vector; false (out emptied) on a length that is not a
// multiple of 16 or a bad padding, as a foreign key gives.
bool hrxDecryptPayload(QByteArray const& key, const unsigned char* iv, QByteArray const& cipher, QByteArray* out);

// Little-endian fields of the relay's records.
void hrxPut32(QByteArray& record, int offset, uint32_t value);
uint32_t hrxGet32(const char* data);

// Record types of the relay.
constexpr uint32_t HRX_NACK = 0;
constexpr uint32_t HRX_ACK = 1;
constexpr uint32_t HRX_MAIL_HEADER = 8;
constexpr uint32_t HRX_MAIL_RECIPIENT = 9;
constexpr uint32_t HRX_MAIL_BODY = 10;
constexpr uint32_t HRX_MAIL_SEND = 11;
constexpr uint32_t HRX_AUTHENTICATION = 0x1000;
constexpr uint32_t HRX_AUTHENTICATED = 0x1001;
constexpr uint32_t HRX_REQUEST = 0x1100;
constexpr uint32_t HRX_HEARTBEAT = 0xFFFFFFFF;
constexpr int HRX_AUTH_RECORD_SIZE = 184;
constexpr int HRX_REQUEST_HEADER = 52;
constexpr int HRX_RESPONSE_HEADER = 60;
constexpr unsigned int HRX_CHUNK = 1000000;
constexpr int HRX_KEY_TEXT_FIELD = 20;
constexpr int HRX_PASSWORD_FIELD = 32;

// Short records: heartbeat, ACK, NACK.
QByteArray hrxShortRecord(uint32_t type, uint32_t identifier);
// One response record carrying chunk number (from 1) of count, of a staging file of total
// bytes, encrypted under keyText.
QByteArray hrxResponseRecord(QByteArray const& chunk, uint32_t total, uint32_t number, uint32_t count,
                             uint32_t destination, uint32_t source, const char* keyText);
// The four records of a mail: header, recipient, body, send.
QByteArray hrxMailHeader(QByteArray const& subject, QByteArray const& recipient);
QByteArray hrxMailText(uint32_t type, QByteArray const& text);
QByteArray hrxMailSend();

// The addresses and password of the authentication block.
struct NxHrxAuthData {
    QByteArray keyText;
    uint32_t address = 0; // network order, as the three below
    uint32_t gateway = 0;
    uint32_t netmask = 0;
    uint32_t localPort = 0;
    QByteArray password;
};
// The 184-byte authentication record; empty when the key text or password overflow
// their fields.
QByteArray hrxAuthenticationRecord(NxHrxAuthData const& data);
// Dotted text to network order; 255.255.255.255 when unparsable.
uint32_t hrxAddress(QString const& dotted);

// Descriptor of the authenticated relay connection, 0 when there is none.
extern std::atomic<int> l_g_socket;
// The identifiers of the last request pushed into the relay ring.
extern std::atomic<uint32_t> l_g_replySrcIndex;
extern std::atomic<uint32_t> l_g_replyDestIndex;

// Where the answer of one relay request goes: its requester's identifiers and its connection.
struct NxHrxReply {
    uint32_t source = 1;
    uint32_t destination = 1;
    int socket = 0;
};
// The request loop's side: the request whose first byte is byte `from` of the relay ring's put
// order (TRingBuffer::PutCount before its first Put) is answered to reply.
void hrxNoteRequest(long long from, NxHrxReply const& reply);
// The sender's side: the reply of the request the interpreter took its last relay byte from,
// however many requests were put after it; false (reply unchanged) when no request noted holds
// that byte.
bool hrxReplyOfLastByte(NxHrxReply* reply);

// The acknowledgement rendezvous: the request loop posts ACK (1) or NACK (2); a sender
// arms it before writing a record, then waits: 1, 2, or 3 after the ack wait.
extern std::mutex o_g_waitForAckMutex;
extern std::condition_variable o_g_waitForAckMutexCond;
extern int o_g_ackStatus;
void hrxArmAck();
int waitForAckFromHrxServer();

class NxHrxSessions;
// The relay's requesters of the process, each a session past every connection (NxHrxSessions),
// and who owed a rest at the last power-off.
std::shared_ptr<NxHrxSessions> hrxSessions();
// Another set of them (a test's); nullptr: a fresh one over the relay ring, the relay's
// connection and the relay's clock, no requester owing anything.
void setHrxSessions(std::shared_ptr<NxHrxSessions> sessions);

// The connection thread's body (argument: the configuration context).
void* hrxWorker(void* configuration);
// Authenticates on a connected socket; true with the connection identifier.
bool hrxAuthentification(int socket, unsigned int* identifier);
// Serves the connection until it ends.
void hrxRequestWorker(long socket, unsigned int identifier);

} // namespace NxControlPanel
