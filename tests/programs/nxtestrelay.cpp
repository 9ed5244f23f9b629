// A stand-in relay on 127.0.0.1 for trying the instrument's relay channel by hand: it waits
// for the instrument, accepts its authentication, relays one request and prints the answer.
//   nxtestrelay <port> [request]   (the relay settings of NX root's /opt/relay.ini)
#include "controlpanel/iofromhrx.h"
#include "controlpanel/nxhrxsettings.h"
#include "nxtestrelayserver.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    using namespace NxControlPanel;
    if (argc < 2) {
        std::fprintf(stderr, "usage: nxtestrelay <port> [request]\n");
        return 2;
    }
    const QByteArray request = QByteArray(argc > 2 ? argv[2] : "*IDN?") + "\n";
    NxTest::RelayServer server(uint16_t(std::atoi(argv[1])));
    std::printf("relay listening on 127.0.0.1:%u\n", server.port());
    std::fflush(stdout);
    if (!server.accept(600000)) {
        std::fprintf(stderr, "no instrument came\n");
        return 1;
    }
    const QByteArray auth = server.read(HRX_AUTH_RECORD_SIZE, 30000);
    if (auth.size() != HRX_AUTH_RECORD_SIZE || hrxGet32(auth.constData()) != HRX_AUTHENTICATION) {
        std::fprintf(stderr, "no authentication record\n");
        return 1;
    }
    // The key text travels in clear; the relay derives the same key from it.
    const QByteArray keyText = auth.mid(36, HRX_KEY_TEXT_FIELD).split('\0').front();
    const QByteArray key = hrxPayloadKey(keyText, NxHrxSettings::load());
    QByteArray plain;
    if (!hrxDecryptPayload(key, reinterpret_cast<const unsigned char*>(auth.constData()) + 56, auth.mid(72), &plain)) {
        std::fprintf(stderr, "authentication block not readable with the relay settings\n");
        return 1;
    }
    std::printf("instrument authenticated (%d-byte block)\n", plain.size());
    QByteArray welcome(16, '\0');
    hrxPut32(welcome, 0, HRX_AUTHENTICATED);
    hrxPut32(welcome, 4, 16);
    hrxPut32(welcome, 12, 1);
    server.write(welcome);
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
