#pragma once

#include <QString>

namespace NxConf {

// Checks of texts that the settings hand to the network tools and the relay.
class NxNetworkText {
public:
    // Four decimal parts 0..255 separated by dots, no leading zeros beyond "0".
    static bool isIpv4(QString const& text);
    // Host name of letters, digits and inner hyphens (labels of 1..63, 253 in all), or an IPv4 literal.
    static bool isHost(QString const& text);
    // WPA2 pass phrase: 8 to 63 printable ASCII characters, or 64 hexadecimal digits.
    static bool isWpaPassphrase(QString const& text);
    // SSID: 1 to 32 UTF-8 bytes without control characters.
    static bool isSsid(QString const& text);
    // One e-mail address: local@domain, no control characters, spaces, "," or ";".
    static bool isEmailAddress(QString const& text);
};

} // namespace NxConf
