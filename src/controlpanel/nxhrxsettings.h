#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace NxControlPanel {

// Values the relay service and the instrument share: the relay hosts and ports, the fixed
// texts around the key text and the fallback key text. They live in "/opt/relay.ini", kept
// owner-only since they protect the payload key; members missing from it take the defaults.
class NxHrxSettings {
public:
    NxHrxSettings();

    // The instrument path of the settings file and its host form.
    static QString instrumentFile();
    static QString hostFile();

    // Reads the file; the defaults when it is missing, and for any member it lacks or holds
    // badly. A file others can read is made owner-only.
    static NxHrxSettings load();
    // Writes the file in one step, owner-only; false on failure.
    bool save() const;

    // The settings the relay uses: loaded once, until reset() (the next use loads again).
    static NxHrxSettings current();
    static void reset();

    // Hosts in the order of brands other than brand 1, which tries them in reverse.
    QStringList hosts;
    std::vector<uint16_t> ports;
    QByteArray keyPrefix;
    QByteArray keySuffix;
    QByteArray fallbackText;
};

} // namespace NxControlPanel
