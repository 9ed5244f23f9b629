// A stand-in relay on 127.0.0.1 for trying the instrument's relay channel by hand: it waits
// for the instrument, accepts its authentication, relays one request and prints the answer.
//   nxtestrelay <port> [request]   (the relay settings of NX root's /opt/relay.ini)
// With "-" as the request it follows a script on its standard input instead, one step a line,
// printing every record the instrument sends and acknowledging each e-mail record:
//   request SRC DST TEXT   a request (TEXT and a line end) from requester SRC to DST
//   cut SRC DST BYTES TEXT the first BYTES bytes of such a request only
//   rest                   the rest of the request cut last
//   chunk SRC DST N M TEXT chunk N of M of a request from SRC to DST: TEXT only, "\n" in it a
//                          line end (a message may go on in the next chunk or request)
//   flood N SRC TEXT       N such requests at once, from SRC, SRC+2, ... each to its SRC+1
//   bytes SRC DST TEXT     a request of TEXT alone, "\n", "\r", "\t" and "\0" in it a line
//                          end, a carriage return, a tab and a NUL
//   block SRC DST SIZE TEXT a request of TEXT so escaped, repeated to SIZE bytes
//   refuse-mail            the next e-mail record is refused (NACK) instead
//   sleep MS               a pause
//   wait N                 until N answers or acknowledgements have come (60 s at most)
//   close                  the connection ends
//   reconnect              the connection ends; the next one the instrument opens is taken (10
//                          minutes at most) and authenticated, and the script goes on on it
#include "controlpanel/iofromhrx.h"
#include "controlpanel/nxhrxsettings.h"
#include "nxtestrelayserver.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sys/socket.h>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

namespace {

using namespace NxControlPanel;

std::mutex o_l_printMutex;
std::mutex o_l_writeMutex;

// Whole records from both threads, never interleaved.
void put(NxTest::RelayServer& server, QByteArray const& bytes)
{
    std::lock_guard<std::mutex> lock(o_l_writeMutex);
    server.write(bytes);
}

void say(std::string const& line)
{
    std::lock_guard<std::mutex> lock(o_l_printMutex);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Prints what the instrument sends until the connection ends; e-mail records are acknowledged.
void listen(NxTest::RelayServer& server, QByteArray const& key, std::atomic<int>& answered,
            std::atomic<bool>& refuseMail)
{
    for (;;) {
        const QByteArray record = server.readRecord(600000);
        if (record.isEmpty()) {
            say("connection ended");
            return;
        }
        const uint32_t type = hrxGet32(record.constData());
        if (type == HRX_ACK || type == HRX_NACK) {
            say(std::string(type == HRX_ACK ? "ack " : "nack ") + std::to_string(hrxGet32(record.constData() + 8)));
            ++answered;
        } else if (type == HRX_HEARTBEAT) {
            say("heartbeat");
        } else if (type >= HRX_MAIL_HEADER && type <= HRX_MAIL_SEND) {
            const bool refuse = refuseMail.exchange(false);
            put(server, hrxShortRecord(refuse ? HRX_NACK : HRX_ACK, 1));
            say("mail record " + std::to_string(type) + (refuse ? " refused" : " acknowledged"));
            if (type == HRX_MAIL_SEND && !refuse)
                say("mail recorded");
        } else if (type == HRX_REQUEST && record.size() >= 52) {
            QByteArray message;
            if (!hrxDecryptPayload(key, reinterpret_cast<const unsigned char*>(record.constData()) + 36,
                                   record.mid(52), &message)
                || message.size() < 8) {
                say("answer not readable");
            } else {
                say("answer " + std::to_string(hrxGet32(record.constData() + 8)) + "/"
                    + std::to_string(hrxGet32(record.constData() + 12)) + ": "
                    + message.mid(8).trimmed().toStdString());
            }
            ++answered;
        } else {
            say("record of type " + std::to_string(type));
        }
    }
}

// The text of a step with its escapes: "\n", "\r", "\t", "\0".
QByteArray escaped(std::string const& text)
{
    QByteArray bytes = QByteArray::fromStdString(text);
    bytes.replace("\\n", "\n");
    bytes.replace("\\r", "\r");
    bytes.replace("\\t", "\t");
    bytes.replace("\\0", QByteArray(1, '\0'));
    return bytes;
}

// Takes the instrument's connection and its authentication; the key of its payloads, empty when
// it did not authenticate.
QByteArray authenticate(NxTest::RelayServer& server)
{
    if (!server.accept(600000)) {
        std::fprintf(stderr, "no instrument came\n");
        return QByteArray();
    }
    const QByteArray auth = server.read(HRX_AUTH_RECORD_SIZE, 30000);
    if (auth.size() != HRX_AUTH_RECORD_SIZE || hrxGet32(auth.constData()) != HRX_AUTHENTICATION) {
        std::fprintf(stderr, "no authentication record\n");
        return QByteArray();
    }
    // The key text travels in clear; the relay derives the same key from it.
    const QByteArray keyText = auth.mid(36, HRX_KEY_TEXT_FIELD).split('\0').front();
    const QByteArray key = hrxPayloadKey(keyText, NxHrxSettings::load());
    QByteArray plain;
    if (!hrxDecryptPayload(key, reinterpret_cast<const unsigned char*>(auth.constData()) + 56, auth.mid(72), &plain)) {
        std::fprintf(stderr, "authentication block not readable with the relay settings\n");
        return QByteArray();
    }
    std::printf("instrument authenticated (%d-byte block)\n", plain.size());
    std::fflush(stdout);
    QByteArray welcome(16, '\0');
    hrxPut32(welcome, 0, HRX_AUTHENTICATED);
    hrxPut32(welcome, 4, 16);
    hrxPut32(welcome, 12, 1);
    server.write(welcome);
    return key;
}

int script(NxTest::RelayServer& server, QByteArray key)
{
    std::atomic<int> answered{0};
    std::atomic<bool> refuseMail{false};
    auto listener = std::make_unique<std::thread>([&, key] { listen(server, key, answered, refuseMail); });
    QByteArray rest;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string step;
        in >> step;
        if (step == "request" || step == "cut") {
            uint32_t source = 0, destination = 0;
            long bytes = -1;
            in >> source >> destination;
            if (step == "cut")
                in >> bytes;
            std::string text;
            std::getline(in >> std::ws, text);
            QByteArray record = NxTest::relayRequest(QByteArray::fromStdString(text) + "\n", source, destination, key);
            if (bytes >= 0) {
                rest = record.mid(int(bytes));
                record = record.left(int(bytes));
            }
            put(server, record);
            say("sent " + step + " " + std::to_string(source) + "->" + std::to_string(destination));
        } else if (step == "chunk") {
            uint32_t source = 0, destination = 0, number = 0, count = 0;
            in >> source >> destination >> number >> count;
            std::string text;
            std::getline(in >> std::ws, text);
            QByteArray bytes = QByteArray::fromStdString(text);
            bytes.replace("\\n", "\n");
            QByteArray record = NxTest::relayRequest(bytes, source, destination, key);
            hrxPut32(record, 28, number);
            hrxPut32(record, 32, count);
            put(server, record);
            say("sent chunk " + std::to_string(number) + "/" + std::to_string(count) + " " + std::to_string(source)
                + "->" + std::to_string(destination));
        } else if (step == "flood") {
            long count = 0;
            uint32_t source = 0;
            in >> count >> source;
            std::string text;
            std::getline(in >> std::ws, text);
            QByteArray records;
            for (long i = 0; i < count; ++i, source += 2)
                records += NxTest::relayRequest(QByteArray::fromStdString(text) + "\n", source, source + 1, key);
            put(server, records);
            say("sent flood of " + std::to_string(count));
        } else if (step == "bytes" || step == "block") {
            uint32_t source = 0, destination = 0;
            long size = -1;
            in >> source >> destination;
            if (step == "block")
                in >> size;
            std::string text;
            std::getline(in >> std::ws, text);
            const QByteArray piece = escaped(text);
            QByteArray bytes = piece;
            if (size >= 0) {
                bytes.clear();
                bytes.reserve(int(size));
                while (bytes.size() < size && !piece.isEmpty())
                    bytes += piece;
                bytes.truncate(int(size));
            }
            put(server, NxTest::relayRequest(bytes, source, destination, key));
            say("sent " + step + " of " + std::to_string(bytes.size()) + " " + std::to_string(source) + "->"
                + std::to_string(destination));
        } else if (step == "reconnect") {
            ::shutdown(server.connection(), SHUT_RDWR);
            listener->join();
            server.closeConnection();
            key = authenticate(server);
            if (key.isEmpty())
                return 1;
            say("connected again");
            listener = std::make_unique<std::thread>([&, key] { listen(server, key, answered, refuseMail); });
        } else if (step == "rest") {
            put(server, rest);
            rest.clear();
        } else if (step == "refuse-mail") {
            refuseMail = true;
        } else if (step == "sleep") {
            long ms = 0;
            in >> ms;
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        } else if (step == "wait") {
            int count = 0;
            in >> count;
            for (int i = 0; i < 600 && answered < count; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } else if (step == "close") {
            ::shutdown(server.connection(), SHUT_RDWR);
        }
    }
    ::shutdown(server.connection(), SHUT_RDWR);
    listener->join();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: nxtestrelay <port> [request | -]\n");
        return 2;
    }
    const bool scripted = argc > 2 && std::string(argv[2]) == "-";
    const QByteArray request = QByteArray(argc > 2 ? argv[2] : "*IDN?") + "\n";
    NxTest::RelayServer server(uint16_t(std::atoi(argv[1])));
    std::printf("relay listening on 127.0.0.1:%u\n", server.port());
    std::fflush(stdout);
    const QByteArray key = authenticate(server);
    if (key.isEmpty())
        return 1;
    if (scripted)
        return script(server, key);
    server.write(NxTest::relayRequest(request, 11, 12, key));
    for (;;) {
        const QByteArray record = server.readRecord(60000);
        if (record.isEmpty()) {
            std::fprintf(stderr, "connection ended without an answer\n");
            return 1;
        }
        const uint32_t type = hrxGet32(record.constData());
        if (type == HRX_ACK) {
            std::printf("acknowledged, no answer\n");
            return 0;
        }
        if (type != HRX_REQUEST || record.size() < 52)
            continue;
        QByteArray message;
        if (!hrxDecryptPayload(key, reinterpret_cast<const unsigned char*>(record.constData()) + 36, record.mid(52),
                               &message)
            || message.size() < 8) {
            std::fprintf(stderr, "answer not readable\n");
            return 1;
        }
        const std::string text = message.mid(8).toStdString();
        std::printf("answer: %s\n", text.c_str());
        return 0;
    }
}
