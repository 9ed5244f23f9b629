/*
 * Maps the numeric error codes to D-Bus error names and sends them as error replies on the system
 * bus. A numeric code is first turned into its name, then both ways of replying share the same
 * sending step.
 */
#include "boardmanager/Core/error.h"

#include "tools/DBus/nxboardmanagerservice.h"

#include <QDBusConnection>

namespace {
QString errorPrefix()
{
    // A function rather than another static string, so the names below do not depend on the order
    // in which static objects are built.
    return QStringLiteral(NX_BOARDMANAGER_ERROR_PREFIX);
}
} // namespace

const QString Error::m_none = errorPrefix() + QStringLiteral("None");
const QString Error::m_undefined = errorPrefix() + QStringLiteral("Undefined");
const QString Error::m_invalidArgument = errorPrefix() + QStringLiteral("InvalidArguments");
const QString Error::m_serviceUnreachable = errorPrefix() + QStringLiteral("ServiceUnrechable");
const QString Error::m_process = errorPrefix() + QStringLiteral("Process");
const QString Error::m_read = errorPrefix() + QStringLiteral("Read");
const QString Error::m_write = errorPrefix() + QStringLiteral("Write");
const QString Error::m_configuration = errorPrefix() + QStringLiteral("Configuration");
const QString Error::m_initialisation = errorPrefix() + QStringLiteral("Initialisation");

QString Error::errorName(int code)
{
    switch (code) {
    case None:
        return m_none;
    case InvalidArguments:
        return m_invalidArgument;
    case ServiceUnrechable:
        return m_serviceUnreachable;
    case Process:
        return m_process;
    case Read:
        return m_read;
    case Write:
        return m_write;
    case Configuration:
        return m_configuration;
    case Initialisation:
        return m_initialisation;
    // Any code without a case of its own still gets a valid name, so a reply never goes out with
    // an empty one.
    default:
        return m_undefined;
    }
}

void Error::sendErrorReply(int code, const QString& text, const QDBusMessage& call)
{
    sendNamedErrorReply(errorName(code), text, call);
}

void Error::sendNamedErrorReply(const QString& name, const QString& text, const QDBusMessage& call)
{
    // Only a method call has a caller waiting for an answer; for a signal, a reply or a
    // default-built message nothing is sent.
    if (call.type() != QDBusMessage::MethodCallMessage)
        return;
    // Tells QtDBus not to send its automatic reply when the called slot returns; without it the
    // caller would be answered a second time.
    call.setDelayedReply(true);
    QDBusConnection::systemBus().send(call.createErrorReply(name, text));
}
