#pragma once

#include <QByteArray>

#include <cstdint>

namespace NxTest {

// The relay's side for the tests: a loopback listener taking one instrument connection,
// reading and writing whole records of the relay.
class RelayServer {
public:
    // On the loopback port given, any free one with 0.
    explicit RelayServer(uint16_t port = 0);
    ~RelayServer();
    RelayServer(const RelayServer&) = delete;
    RelayServer& operator=(const RelayServer&) = delete;

    uint16_t port() const { return m_port; }
    // Accepts the instrument; false when nobody came within timeoutMs.
    bool accept(int timeoutMs = 5000);
    int connection() const { return m_connection; }

    // Reads exactly count bytes (empty when the connection ended or timeoutMs passed).
    QByteArray read(int count, int timeoutMs = 5000);
    // Reads one whole record by its length field.
    QByteArray readRecord(int timeoutMs = 5000);
    // Whether nothing arrives within timeoutMs (the peer may also have closed).
    bool quiet(int timeoutMs);
    bool write(QByteArray const& bytes);
    void closeConnection();

private:
    int m_listener = -1;
    int m_connection = -1;
    uint16_t m_port = 0;
};

// A request record of the relay: encrypted under key (16 bytes) unless key is empty.
QByteArray relayRequest(QByteArray const& text, uint32_t source, uint32_t destination, QByteArray const& key);
// Decrypts with openssl (an independent cipher); empty when it refuses.
QByteArray opensslDecrypt(QByteArray const& cipher, QByteArray const& key, QByteArray const& iv);

} // namespace NxTest
