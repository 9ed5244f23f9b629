/*
 * Answers connman's requests for Wi-Fi credentials. setCredentials stores the pair and refills the
 * counter; RequestInput then checks the sender, spends a try and fills in the mandatory fields. A
 * refusal goes out as an explicit error reply, and the empty map returned after it is not sent.
 */
#include "boardmanager/Network/nxconnmanagent.h"

#include "boardmanager/Network/nxconnman.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>

namespace {

const QString c_agentCanceled = QStringLiteral("net.connman.Agent.Error.Canceled");

void agentSendError(const QDBusMessage& call, const QString& name)
{
    if (call.type() != QDBusMessage::MethodCallMessage)
        return;
    // Keeps Qt from sending the slot's return value as a second reply to the same call.
    call.setDelayedReply(true);
    QDBusConnection::systemBus().send(call.createErrorReply(name, QString()));
}

// Only connman itself may have the credentials.
bool agentCallerIsConnman(const QDBusMessage& call)
{
    QDBusConnectionInterface* bus = QDBusConnection::systemBus().interface();
    if (!bus || call.service().isEmpty())
        return false;
    // The sender is known by its unique bus name, so it is compared with the unique name that
    // currently owns connman's.
    const QDBusReply<QString> owner = bus->serviceOwner(NxConnman::SERVICE);
    return owner.isValid() && owner.value() == call.service();
}

} // namespace

NxConnmanAgent::NxConnmanAgent(QObject* object) : NxBmAdaptor(object) {}

NxConnmanAgent::~NxConnmanAgent() = default;

void NxConnmanAgent::setCredentials(const QString& user, const QString& passphrase)
{
    m_user = user;
    m_passphrase = passphrase;
    m_tries = ALLOWANCE;
}

void NxConnmanAgent::ReportError(const QDBusObjectPath& service, const QString& error, const QDBusMessage& call)
{
    Q_UNUSED(service)
    Q_UNUSED(error)
    agentSendError(call, QStringLiteral("net.connman.Agent.Error.Retry"));
}

QVariantMap NxConnmanAgent::RequestInput(const QDBusObjectPath& service, const QVariantMap& fields,
                                         const QDBusMessage& call)
{
    Q_UNUSED(service)
    if (!agentCallerIsConnman(call)) {
        agentSendError(call, c_agentCanceled);
        return QVariantMap();
    }
    // Counted down before the test: from 3, the first two requests see 2 and 1 and are answered,
    // the third sees 0 and is cancelled. Before the first setCredentials the counter is 0, so a
    // request is cancelled at once.
    --m_tries;
    if (m_tries <= 0) {
        agentSendError(call, c_agentCanceled);
        return QVariantMap();
    }
    QVariantMap answers;
    const struct {
        const char* input;
        const QString* value;
    } inputs[] = {{"Passphrase", &m_passphrase}, {"Identity", &m_user}, {"Username", &m_user}};
    for (const auto& input : inputs) {
        const QString name = QString::fromLatin1(input.input);
        if (!fields.contains(name))
            continue;
        const QVariantMap description = NxConnman::dictionary(fields.value(name));
        if (description.value(QStringLiteral("Requirement")).toString() == QLatin1String("mandatory"))
            answers.insert(name, *input.value);
    }
    return answers;
}
