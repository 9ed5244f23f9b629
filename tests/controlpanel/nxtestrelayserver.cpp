/*
 * Plays the relay's end of a real TCP connection on loopback, builds a request record to send
 * through it, and decrypts data with the openssl program. The constructor already listens, so
 * port() can be handed to the client before accept() takes its connection; reads and writes then
 * work on that one connection. A record carries its total length in its second 32-bit word, which
 * readRecord() relies on and relayRequest() fills in. Failed reads and writes come back as an
 * empty array or false.
 */
#include "nxtestrelayserver.h"

#include "controlpanel/iofromhrx.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QFile>

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace NxTest {

RelayServer::RelayServer(uint16_t port)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const int reuse = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 4);
    // Overwrites address with what was really bound; with port 0 this is how the number picked by
    // the system becomes known.
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
}

RelayServer::~RelayServer()
{
    closeConnection();
    if (m_listener >= 0)
        ::close(m_listener);
}

bool RelayServer::accept(int timeoutMs)
{
    pollfd p{m_listener, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return false;
    m_connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    return m_connection >= 0;
}

QByteArray RelayServer::read(int count, int timeoutMs)
{
    QByteArray out;
    // timeoutMs bounds each wait, not the whole read, and bytes already received are lost when a
    // later wait fails.
    while (out.size() < count) {
        pollfd p{m_connection, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return QByteArray();
        char buffer[65536];
        // Asks for no more than is still wanted, so the start of a following record stays in the
        // socket.
        const ssize_t n = ::recv(m_connection, buffer, size_t(std::min<int>(count - out.size(), sizeof buffer)), 0);
        if (n <= 0)
            return QByteArray();
        out.append(buffer, int(n));
    }
    return out;
}

QByteArray RelayServer::readRecord(int timeoutMs)
{
    const QByteArray header = read(8, timeoutMs);
    if (header.size() != 8)
        return QByteArray();
    // The length counts the whole record, these 8 bytes included: 52 leaves 44 to read.
    const uint32_t length = NxControlPanel::hrxGet32(header.constData() + 4);
    if (length < 8)
        return header;
    const QByteArray rest = read(int(length - 8), timeoutMs);
    return rest.size() == int(length - 8) ? header + rest : QByteArray();
}

bool RelayServer::quiet(int timeoutMs)
{
    pollfd p{m_connection, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) == 0)
        return true;
    char c;
    // Peeking leaves the byte for the next read(); 0 means the peer closed its side, which counts
    // as quiet.
    return ::recv(m_connection, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

bool RelayServer::write(QByteArray const& bytes)
{
    return ::send(m_connection, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
}

void RelayServer::closeConnection()
{
    if (m_connection >= 0)
        ::close(m_connection);
    m_connection = -1;
}

QByteArray relayRequest(QByteArray const& text, uint32_t source, uint32_t destination, QByteArray const& key)
{
    QByteArray message(8, '\0');
    // The inner length includes its own 8 byte header: a text of 6 bytes gives 14.
    NxControlPanel::hrxPut32(message, 0, uint32_t(8 + text.size()));
    message += text;
    QByteArray iv(16, '\0');
    for (int i = 0; i < 16; ++i)
        iv[i] = char(0x30 + i);
    QByteArray payload = message;
    if (!key.isEmpty()) {
        std::string out;
        CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption cipher(reinterpret_cast<const CryptoPP::byte*>(key.constData()),
                                                             16, reinterpret_cast<const CryptoPP::byte*>(iv.constData()));
        // The source pumps everything through in its constructor and owns the filter and sink, so
        // out is complete after this statement. Padding fills the last cipher block: 14 bytes
        // become 16.
        CryptoPP::StringSource(reinterpret_cast<const CryptoPP::byte*>(message.constData()), size_t(message.size()), true,
                               new CryptoPP::StreamTransformationFilter(cipher, new CryptoPP::StringSink(out)));
        payload = QByteArray(out.data(), int(out.size()));
    }
    QByteArray record(36, '\0');
    NxControlPanel::hrxPut32(record, 0, NxControlPanel::HRX_REQUEST);
    // 52 is the 36 byte header plus the 16 byte iv, which is sent even without a key; a 16 byte
    // payload gives 68.
    NxControlPanel::hrxPut32(record, 4, uint32_t(52 + payload.size()));
    NxControlPanel::hrxPut32(record, 8, source);
    NxControlPanel::hrxPut32(record, 12, destination);
    NxControlPanel::hrxPut32(record, 16, 36);
    if (!key.isEmpty())
        std::memcpy(record.data() + 20, "SAS", 4);
    // The length before padding, 14 in the example above, not the size of the payload sent.
    NxControlPanel::hrxPut32(record, 24, uint32_t(message.size()));
    NxControlPanel::hrxPut32(record, 28, 1);
    NxControlPanel::hrxPut32(record, 32, 1);
    return record + iv + payload;
}

QByteArray opensslDecrypt(QByteArray const& cipher, QByteArray const& key, QByteArray const& iv)
{
    QTemporaryDir dir;
    QFile in(dir.filePath(QStringLiteral("in")));
    in.open(QIODevice::WriteOnly);
    in.write(cipher);
    // Closing flushes the bytes to disk before the other process opens the file.
    in.close();
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-aes-128-cbc"), QStringLiteral("-K"),
                   QString::fromLatin1(key.toHex()), QStringLiteral("-iv"), QString::fromLatin1(iv.toHex()),
                   QStringLiteral("-in"), in.fileName()});
    if (!openssl.waitForFinished(10000) || openssl.exitCode() != 0)
        return QByteArray();
    return openssl.readAllStandardOutput();
}

} // namespace NxTest
