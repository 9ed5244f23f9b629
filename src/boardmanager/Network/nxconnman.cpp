/*
 * Wraps the bus traffic with connman. The presence check goes to the bus daemon, call and send
 * refuse a malformed path before anything is sent, and dictionary unpacks the nested maps found in
 * replies. Failures come back as values to be tested: an error object, an error reply, false or an
 * empty map.
 */
#include "boardmanager/Network/nxconnman.h"

#include <QDBusArgument>
#include <QDBusConnection>

const QString NxConnman::SERVICE = QStringLiteral("net.connman");
const QString NxConnman::TECHNOLOGY_PREFIX = QStringLiteral("/net/connman/technology/");

QDBusError NxConnman::presence()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return bus.lastError();
    // The bus daemon answers this question itself, so a busy connman does not delay it.
    QDBusMessage ask =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
    ask << SERVICE;
    const QDBusMessage reply = bus.call(ask, QDBus::Block, CALL_TIMEOUT_MS);
    // A default QDBusError is not valid, so isValid() on the result means that connman is absent.
    return reply.type() == QDBusMessage::ErrorMessage ? QDBusError(reply) : QDBusError();
}

QDBusMessage NxConnman::call(const QString& path, const QString& interface, const QString& method,
                             const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(SERVICE, path, interface, method);
    // Answered locally in the form of a bus error, so callers need only one check.
    if (!isObjectPath(path)) {
        return message.createErrorReply(QDBusError::InvalidObjectPath,
                                        QStringLiteral("Invalid object path: \"%1\"").arg(path));
    }
    message.setArguments(arguments);
    return QDBusConnection::systemBus().call(message, QDBus::Block, CALL_TIMEOUT_MS);
}

bool NxConnman::send(const QString& path, const QString& interface, const QString& method)
{
    if (!isObjectPath(path))
        return false;
    return QDBusConnection::systemBus().send(QDBusMessage::createMethodCall(SERVICE, path, interface, method));
}

bool NxConnman::isObjectPath(const QString& path)
{
    if (path == QLatin1String("/"))
        return true;
    if (!path.startsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('/')))
        return false;
    // Starts as a null character, which lets the leading slash through. "/a/b" passes; "/a//b"
    // fails at the second slash in a row and "/a-b" at the dash.
    QChar previous;
    for (const QChar c : path) {
        const ushort u = c.unicode();
        const bool element = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
        if (!element && (u != '/' || previous == QLatin1Char('/')))
            return false;
        previous = c;
    }
    return true;
}

QVariantMap NxConnman::dictionary(const QVariant& value)
{
    if (value.userType() == QMetaType::QVariantMap)
        return value.toMap();
    if (value.userType() != qMetaTypeId<QDBusArgument>())
        return QVariantMap();
    // A copy, so that the value itself can still be relayed unread.
    const QDBusArgument argument = value.value<QDBusArgument>();
    // Only a{sv} is extracted; a map with another value type gives an empty result.
    if (argument.currentType() != QDBusArgument::MapType || argument.currentSignature() != QLatin1String("a{sv}"))
        return QVariantMap();
    QVariantMap map;
    argument >> map;
    return map;
}
