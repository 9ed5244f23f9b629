#pragma once

#include <QDBusError>
#include <QDBusMessage>
#include <QString>
#include <QVariantList>

// Blocking calls to connman on the system bus. Every call is bounded: the board manager
// serves all its clients on one thread, which must not hang for the bus's 25 s default.
class NxConnman {
public:
    static constexpr int CALL_TIMEOUT_MS = 5000;
    static const QString SERVICE;
    static const QString TECHNOLOGY_PREFIX;

    // An invalid error when connman owns its name on the system bus; the bus's error otherwise.
    static QDBusError presence();
    // One method call; an error reply when connman is absent or does not answer in time.
    static QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                             const QVariantList& arguments = QVariantList());
    // The same call sent without waiting for its reply; false when it cannot be sent.
    static bool send(const QString& path, const QString& interface, const QString& method);
    // A D-Bus object path: "/" or "/" separated non-empty elements of [A-Za-z0-9_].
    static bool isObjectPath(const QString& path);
    // A nested dictionary as the bus delivers it (or already a map) read into a map; empty otherwise.
    static QVariantMap dictionary(const QVariant& value);

    NxConnman() = delete;
};
