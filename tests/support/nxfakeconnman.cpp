// nxfakeconnman: a scripted stand-in for connman on a private system bus. It owns
// "net.connman" and answers the Manager's "GetServices", "GetTechnologies",
// "RegisterAgent" and "UnregisterAgent", the technologies' "SetProperty", "AsyncScan"
// and "Scan", the services' "SetProperty", "Connect" and "Remove", and sends their
// signals. Connecting to a "psk" service asks the registered agent for the passphrase
// ("RequestInput") and reports a wrong one ("ReportError") as connman does. Tests
// script it and read the calls it saw on "com.tervane.NxTest.FakeConnman" at "/nxtest".

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <cstdio>

namespace {

const QString c_manager = QStringLiteral("net.connman.Manager");
const QString c_technology = QStringLiteral("net.connman.Technology");
const QString c_service = QStringLiteral("net.connman.Service");
// Used twice: as the interface of the control calls and as a second bus name that main claims
// beside "net.connman".
const QString c_control = QStringLiteral("com.tervane.NxTest.FakeConnman");
const QString c_controlPath = QStringLiteral("/nxtest");
const QString c_agentInterface = QStringLiteral("net.connman.Agent");
// An agent asks for another round by answering ReportError with this D-Bus error; askPassphrase
// compares the error name with it.
const QString c_agentRetry = QStringLiteral("net.connman.Agent.Error.Retry");

// The fake's own form of a listed object, marshalled independently of the service's code.
struct FakeObject {
    QDBusObjectPath path;
    QVariantMap properties;
};

// Writes one (oa{sv}) structure, so a QList of these goes out as the a(oa{sv}) of GetServices and
// ServicesChanged. Without the structure calls, path and properties would be loose values.
QDBusArgument& operator<<(QDBusArgument& argument, const FakeObject& object)
{
    argument.beginStructure();
    argument << object.path << object.properties;
    argument.endStructure();
    return argument;
}

// Must read the members in the order in which they are written above. qDBusRegisterMetaType needs
// both operators, although incoming values are taken apart by plainArgument.
const QDBusArgument& operator>>(const QDBusArgument& argument, FakeObject& object)
{
    argument.beginStructure();
    argument >> object.path >> object.properties;
    argument.endStructure();
    return argument;
}

} // namespace

// This macro has to stand at global scope, so the unnamed namespace is closed before it and opened
// again after it.
Q_DECLARE_METATYPE(FakeObject)

namespace {

// Plain values from what the bus delivered: nested dictionaries become maps, arrays lists.
QVariant plain(const QVariant& value);

// Reads the one value at the argument's cursor and moves past it, calling itself for what a
// container holds. An a{sv} entry "Type" with a variant "psk" gives the map entry "Type": "psk",
// the variant's wrapper gone.
QVariant plainArgument(const QDBusArgument& argument)
{
    switch (argument.currentType()) {
    case QDBusArgument::BasicType:
        // Goes through plain because a basic value may be an object path, which is to come out as
        // a string.
        return plain(argument.asVariant());
    case QDBusArgument::VariantType:
        return plain(argument.asVariant().value<QDBusVariant>().variant());
    case QDBusArgument::MapType: {
        QVariantMap map;
        argument.beginMap();
        while (!argument.atEnd()) {
            argument.beginMapEntry();
            // Key and value come from the same cursor, so they are read in two statements to fix
            // their order.
            const QVariant key = plainArgument(argument);
            const QVariant value = plainArgument(argument);
            argument.endMapEntry();
            map.insert(key.toString(), value);
        }
        argument.endMap();
        return map;
    }
    case QDBusArgument::ArrayType: {
        // The signature is taken before beginArray, while the cursor still stands on the array
        // itself. String arrays stay QStringList, even when empty, so they go out again as "as"
        // and not as an array of variants.
        const bool strings = argument.currentSignature() == QLatin1String("as");
        QVariantList list;
        argument.beginArray();
        while (!argument.atEnd())
            list << plainArgument(argument);
        argument.endArray();
        if (strings) {
            QStringList texts;
            for (const QVariant& v : list)
                texts << v.toString();
            return texts;
        }
        return list;
    }
    case QDBusArgument::StructureType: {
        QVariantList list;
        argument.beginStructure();
        while (!argument.atEnd())
            list << plainArgument(argument);
        argument.endStructure();
        return list;
    }
    default:
        return QVariant();
    }
}

// Peels D-Bus wrappers until a plain Qt value is left; other values pass unchanged. Object paths
// become strings, the form that find and the keys of refusals, stalls and passphrases work with.
QVariant plain(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QDBusArgument>())
        return plainArgument(value.value<QDBusArgument>());
    if (value.userType() == qMetaTypeId<QDBusVariant>())
        return plain(value.value<QDBusVariant>().variant());
    if (value.userType() == qMetaTypeId<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value;
}

// Compact, key-sorted text of a value for the call log.
QString rendered(const QVariant& value)
{
    const QJsonValue json = QJsonValue::fromVariant(value);
    // The value is wrapped in a one-element array because a JSON document has an array or object
    // at its root. True becomes "[true]", and cutting the first and last character leaves "true".
    const QByteArray text = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

// One object serves every path on the connection. Control calls from a test fill its lists and
// scripted faults; calls meant for connman are logged, checked against those faults and then
// served from the same lists. Everything runs on the event loop, and agent calls finish later
// through callbacks that hold this object, so it must live as long as the loop.
class FakeConnman : public QDBusVirtualObject {
public:
    explicit FakeConnman(QDBusConnection bus) : m_bus(bus) {}

    QString introspect(const QString&) const override { return QString(); }

    // The order of the checks matters: control calls leave before the log is written, so a test
    // does not see its own calls there, while refused, stalled and unknown calls are logged. True
    // means the call is dealt with, even when no reply was sent; false leaves the message to
    // QtDBus.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        if (message.type() != QDBusMessage::MethodCallMessage)
            return false;
        if (message.path() == c_controlPath && message.interface() == c_control)
            return control(message);
        QString call = message.member() + QLatin1Char(' ') + message.path();
        const QVariantList args = message.arguments();
        // Property writes carry name and value into the log, as in "SetProperty
        // /net/connman/technology/wifi Powered true"; other calls show just method and path.
        if (message.member() == QLatin1String("SetProperty") && args.size() == 2)
            call += QLatin1Char(' ') + args.at(0).toString() + QLatin1Char(' ') + rendered(plain(args.at(1)));
        m_calls << call;

        const QString member = message.member();
        const QString key = message.path() + QLatin1Char('|') + member;
        // Goes by method name alone, on whatever path or interface, and comes before refusals and
        // stalls.
        if (m_unknown.contains(member))
            return unknownMethod(message);
        // SetProperty is left out because its refusals and stalls are keyed by the property's
        // name, checked further down once the object is found. Other calls use keys such as
        // "/|GetServices". Where a key has both, the refusal wins.
        if (member != QLatin1String("SetProperty")) {
            const auto refusal = m_refusals.constFind(key);
            if (refusal != m_refusals.constEnd())
                return error(message, refusal->first, refusal->second);
            // Never answered, and nothing happens.
            if (m_stalls.contains(key))
                return true;
        }

        if (message.path() == QLatin1String("/") && message.interface() == c_manager) {
            if (member == QLatin1String("GetServices"))
                return reply(message, {QVariant::fromValue(m_services)});
            if (member == QLatin1String("GetTechnologies"))
                return reply(message, {QVariant::fromValue(m_technologies)});
            // The signature is checked before args.at(0) is touched, since reading past the end of
            // the list is not allowed. A call with other arguments falls through to UnknownMethod.
            if (member == QLatin1String("RegisterAgent") && message.signature() == QLatin1String("o"))
                return registerAgent(message, plain(args.at(0)).toString());
            if (member == QLatin1String("UnregisterAgent") && message.signature() == QLatin1String("o"))
                return unregisterAgent(message, plain(args.at(0)).toString());
        }
        if (message.interface() == c_technology &&
            (member == QLatin1String("AsyncScan") || member == QLatin1String("Scan"))) {
            // Both kinds of scan act alike and need a known technology; its properties, such as
            // "Powered", are not looked at.
            if (!find(m_technologies, message.path()))
                return noObject(message);
            // The networks in range appear, and connman says so.
            for (const FakeObject& found : m_scanResults)
                upsert(m_services, found.path.path(), found.properties);
            // A scan uses up the prepared results. The services stay listed, and a further scan
            // adds nothing until AddScanResult is called again.
            m_scanResults.clear();
            // The reply is sent before the signal, so the caller has its scan answered before it
            // hears of the new list.
            reply(message, {});
            emitServicesChanged();
            return true;
        }
        if (message.interface() == c_service && member == QLatin1String("Connect"))
            return connectService(message);
        // The service stays in the list and goes back to "idle" without its "Error"; no signal is
        // sent for this.
        if (message.interface() == c_service && member == QLatin1String("Remove")) {
            FakeObject* object = find(m_services, message.path());
            if (!object)
                return noObject(message);
            object->properties.insert(QStringLiteral("State"), QStringLiteral("idle"));
            object->properties.remove(QStringLiteral("Error"));
            return reply(message, {});
        }
        if (message.member() == QLatin1String("SetProperty") && message.signature() == QLatin1String("sv")) {
            // The interface, not the path, picks the list. A service path called with the
            // technology interface is therefore answered UnknownObject.
            const bool isTechnology = message.interface() == c_technology;
            if (!isTechnology && message.interface() != c_service)
                return unknownMethod(message);
            QList<FakeObject>& objects = isTechnology ? m_technologies : m_services;
            FakeObject* object = find(objects, message.path());
            if (!object)
                return noObject(message);
            const QString name = args.at(0).toString();
            // Here the key is path and property, such as "/net/connman/technology/wifi|Powered",
            // filled by the control call Refuse.
            const auto refusal = m_refusals.constFind(message.path() + QLatin1Char('|') + name);
            if (refusal != m_refusals.constEnd())
                return error(message, refusal->first, refusal->second);
            // Never answered: the caller's own time-out ends the call.
            if (m_stalls.contains(message.path() + QLatin1Char('|') + name))
                return true;
            // Services take any property name, technologies just this one. The test comes after
            // refusals and stalls, so a scripted fault on another technology property is answered
            // first.
            if (isTechnology && name != QLatin1String("Powered"))
                return error(message, QStringLiteral("net.connman.Error.InvalidProperty"),
                             QStringLiteral("Invalid property"));
            const QVariant value = plain(args.at(1));
            // Compared before the insert, which would make the two equal. A property not yet there
            // reads as an invalid value and so counts as changed; setting "Powered" to true when
            // it is true gives a reply and no signal.
            const bool changed = object->properties.value(name) != value;
            object->properties.insert(name, value);
            reply(message, {});
            // connman tells its clients of every change it makes.
            if (changed)
                emitPropertyChanged(message.path(), message.interface(), name, value);
            return true;
        }
        return unknownMethod(message);
    }

private:
    // Returns a pointer into the list itself, so callers change the stored object. It holds until
    // the list is next added to or removed from; fetch it again after that. Null when the path is
    // not listed.
    static FakeObject* find(QList<FakeObject>& objects, const QString& path)
    {
        for (FakeObject& object : objects)
            if (object.path.path() == path)
                return &object;
        return nullptr;
    }

    // Returns true so that a handler can end with it. It also works long after handleMessage has
    // returned, because a kept copy of the call still names its sender and serial.
    bool reply(const QDBusMessage& message, const QVariantList& args)
    {
        m_bus.send(message.createReply(args));
        return true;
    }
    bool error(const QDBusMessage& message, const QString& name, const QString& text)
    {
        m_bus.send(message.createErrorReply(name, text));
        return true;
    }
    bool noObject(const QDBusMessage& message)
    {
        return error(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
                     QStringLiteral("No such object"));
    }
    bool unknownMethod(const QDBusMessage& message)
    {
        return error(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                     QStringLiteral("Unknown method %1").arg(message.member()));
    }

    void emitPropertyChanged(const QString& path, const QString& interface, const QString& name, const QVariant& value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, QStringLiteral("PropertyChanged"));
        // The QDBusVariant wrapper gives the signal its "sv" signature; without it the value would
        // go out under its own type.
        signal << name << QVariant::fromValue(QDBusVariant(value));
        m_bus.send(signal);
    }

    void emitServicesChanged()
    {
        QDBusMessage signal =
            QDBusMessage::createSignal(QStringLiteral("/"), c_manager, QStringLiteral("ServicesChanged"));
        // Sends the whole list each time. The second argument, connman's list of removed paths, is
        // always empty, so a removed service shows only by its absence from the first. The typed
        // empty list keeps the signature "ao".
        signal << QVariant::fromValue(m_services) << QVariant::fromValue(QList<QDBusObjectPath>());
        m_bus.send(signal);
    }

    // Sets a service property and tells of it, as connman does.
    void changeService(const QString& path, const QString& name, const QVariant& value)
    {
        // A path no longer listed is passed over quietly: a test may remove the service while the
        // agent is still being asked. Unlike SetProperty, this signals even when the value stays
        // the same.
        if (FakeObject* object = find(m_services, path)) {
            object->properties.insert(name, value);
            emitPropertyChanged(path, c_service, name, value);
        }
    }

    bool registerAgent(const QDBusMessage& message, const QString& path)
    {
        // There is room for one agent. A second registration is refused, even from the same
        // client, until the first is taken back.
        if (!m_agentOwner.isEmpty())
            return error(message, QStringLiteral("net.connman.Error.AlreadyExists"), QStringLiteral("Already exists"));
        // For a received call, service() is the sender's unique bus name, which is where callAgent
        // later sends its calls.
        m_agentOwner = message.service();
        m_agentPath = path;
        return reply(message, {});
    }
    bool unregisterAgent(const QDBusMessage& message, const QString& path)
    {
        // Both the sender and the path must match the registration. With no agent registered the
        // owner is empty and matches no sender.
        if (m_agentOwner != message.service() || m_agentPath != path)
            return error(message, QStringLiteral("net.connman.Error.NotRegistered"), QStringLiteral("Not registered"));
        m_agentOwner.clear();
        m_agentPath.clear();
        return reply(message, {});
    }

    // A call to the registered agent; done(error name or "", reply arguments).
    template <typename Done> void callAgent(const QString& method, const QVariantList& args, Done done)
    {
        // With no agent, done runs at once, inside this call; otherwise it runs later from the
        // event loop. Callers must cope with both.
        if (m_agentOwner.isEmpty()) {
            done(QStringLiteral("net.connman.Error.NoAgent"), QVariantList());
            return;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(m_agentOwner, m_agentPath, c_agentInterface, method);
        call.setArguments(args);
        // Asynchronous, so other calls are still served while the agent decides. After 10000 ms
        // without an answer the call ends as an error, and done gets that error's name.
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 10000));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [watcher, done] {
            const QDBusMessage answer = watcher->reply();
            // The watcher is sending this very signal, so it is deleted later from the event loop
            // and not here.
            watcher->deleteLater();
            done(answer.type() == QDBusMessage::ErrorMessage ? answer.errorName() : QString(), answer.arguments());
        });
    }

    static QVariantMap passphraseRequest()
    {
        return {
            {QStringLiteral("Passphrase"), QVariantMap{{QStringLiteral("Type"), QStringLiteral("psk")},
                                                       {QStringLiteral("Requirement"), QStringLiteral("mandatory")}}}};
    }

    // Connect is answered once the outcome is known: at once for a service without "psk",
    // otherwise after the agent's rounds. Until then the caller's call stays open.
    bool connectService(const QDBusMessage& message)
    {
        FakeObject* object = find(m_services, message.path());
        if (!object)
            return noObject(message);
        const QString path = message.path();
        const QStringList security = object->properties.value(QStringLiteral("Security")).toStringList();
        // Clients hear of "association" before the agent is asked, so they see the attempt begin.
        changeService(path, QStringLiteral("State"), QStringLiteral("association"));
        if (!security.contains(QStringLiteral("psk"))) {
            connected(message);
            return true;
        }
        askPassphrase(message);
        return true;
    }

    // Asks the agent until it gives the service's passphrase, reporting every wrong one;
    // the connection fails when the agent does not ask to retry.
    void askPassphrase(const QDBusMessage& connect)
    {
        const QString path = connect.path();
        // The callback outlives this function, so it holds the Connect message and the path by
        // value; the message is needed for the late reply.
        callAgent(QStringLiteral("RequestInput"), {QVariant::fromValue(QDBusObjectPath(path)), passphraseRequest()},
                  [this, connect, path](const QString& failed, const QVariantList& answer) {
                      // Logged when the agent has answered, not when it is asked, as "RequestInput
                      // PATH -> answered" or with the error's name in the last place.
                      m_calls << QStringLiteral("RequestInput %1 -> %2")
                                     .arg(path, failed.isEmpty() ? QStringLiteral("answered") : failed);
                      if (!failed.isEmpty()) {
                          failedKey(connect);
                          return;
                      }
                      const QVariantMap answers = plain(answer.value(0)).toMap();
                      // Both lookups give an empty text when nothing is found. A "psk" service
                      // without a SetPassphrase thus connects on an answer that carries no
                      // passphrase.
                      if (answers.value(QStringLiteral("Passphrase")).toString() == m_passphrases.value(path)) {
                          connected(connect);
                          return;
                      }
                      callAgent(QStringLiteral("ReportError"),
                                {QVariant::fromValue(QDBusObjectPath(path)), QStringLiteral("invalid-key")},
                                [this, connect, path](const QString& reportAnswer, const QVariantList&) {
                                    m_calls
                                        << QStringLiteral("ReportError %1 invalid-key -> %2").arg(path, reportAnswer);
                                    // Retry arrives as an error, so a normal return from
                                    // ReportError, with its empty name, ends the attempt. Each
                                    // retry asks anew; if the agent has unregistered by then, the
                                    // next request fails with NoAgent and the connection with it.
                                    if (reportAnswer == c_agentRetry)
                                        askPassphrase(connect);
                                    else
                                        failedKey(connect);
                                });
                  });
    }

    void connected(const QDBusMessage& connect)
    {
        // The state and the list go out before the reply, so a client whose Connect returns has
        // already been sent "ready".
        changeService(connect.path(), QStringLiteral("State"), QStringLiteral("ready"));
        emitServicesChanged();
        reply(connect, {});
    }
    void failedKey(const QDBusMessage& connect)
    {
        // "Error" is set before "State", so a client that acts on "failure" already has the
        // reason. Every failure ends as invalid-key, also a missing agent, a time-out or a
        // cancelled request.
        changeService(connect.path(), QStringLiteral("Error"), QStringLiteral("invalid-key"));
        changeService(connect.path(), QStringLiteral("State"), QStringLiteral("failure"));
        emitServicesChanged();
        error(connect, QStringLiteral("net.connman.Error.InvalidKey"), QStringLiteral("Invalid key"));
    }

    // AddTechnology(s type, a{sv}), AddService(o, a{sv}), RemoveService(o),
    // SetProperty(o, s, v, b emit), EmitServicesChanged(), Refuse(o, s property, s error, s text),
    // Refuse also takes a method name in place of the property: calls of it on that object.
    // Stall(o, s property or method): "SetProperty" of it, or calls of it, are never answered,
    // Unknown(s method): every call of it is answered UnknownMethod,
    // AddScanResult(o, a{sv}): a service that the next scan lists,
    // SetPassphrase(o, s): the passphrase that connects that service,
    // AskAgent(o service, a{sv} fields) -> (s error, a{sv} answers),
    // ReportToAgent(o service, s error) -> s error: the agent's answer,
    // Calls() -> as, ClearCalls().
    bool control(const QDBusMessage& message)
    {
        const QString member = message.member();
        const QVariantList args = message.arguments();
        // Where arguments are read, the exact signature is matched first, so args.at is in range;
        // a call with the wrong types is answered UnknownMethod.
        const QString signature = message.signature();
        if (member == QLatin1String("AddTechnology") && signature == QLatin1String("sa{sv}")) {
            // A technology is added by the last part of its path: "wifi" becomes
            // "/net/connman/technology/wifi". Services are added by their full path.
            const QString path = QStringLiteral("/net/connman/technology/") + args.at(0).toString();
            upsert(m_technologies, path, plain(args.at(1)).toMap());
            return reply(message, {});
        }
        if (member == QLatin1String("AddService") && signature == QLatin1String("oa{sv}")) {
            // Adding sends no signal. A test that wants clients to notice calls
            // EmitServicesChanged afterwards; the same holds for RemoveService.
            upsert(m_services, plain(args.at(0)).toString(), plain(args.at(1)).toMap());
            return reply(message, {});
        }
        if (member == QLatin1String("RemoveService") && signature == QLatin1String("o")) {
            const QString path = plain(args.at(0)).toString();
            // The index steps back after a removal because the next service moves into the freed
            // place. With the match at 0, i becomes -1 and then 0 again, so that service is looked
            // at too.
            for (int i = 0; i < m_services.size(); ++i)
                if (m_services.at(i).path.path() == path)
                    m_services.removeAt(i--);
            return reply(message, {});
        }
        if (member == QLatin1String("SetProperty") && signature == QLatin1String("osvb")) {
            const QString path = plain(args.at(0)).toString();
            // A control call names no connman interface, so the path's beginning decides which
            // list is meant.
            const bool isTechnology = path.startsWith(QLatin1String("/net/connman/technology/"));
            FakeObject* object = find(isTechnology ? m_technologies : m_services, path);
            if (!object)
                return error(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"), path);
            const QString name = args.at(1).toString();
            const QVariant value = plain(args.at(2));
            // Set directly, past refusals, stalls and the "Powered" rule. With the last argument
            // false the value changes silently; with true the signal is sent even if the value was
            // the same.
            object->properties.insert(name, value);
            if (args.at(3).toBool())
                emitPropertyChanged(path, isTechnology ? c_technology : c_service, name, value);
            return reply(message, {});
        }
        if (member == QLatin1String("EmitServicesChanged")) {
            emitServicesChanged();
            return reply(message, {});
        }
        if (member == QLatin1String("Unknown") && signature == QLatin1String("s")) {
            m_unknown.insert(args.at(0).toString());
            return reply(message, {});
        }
        if (member == QLatin1String("AddScanResult") && signature == QLatin1String("oa{sv}")) {
            upsert(m_scanResults, plain(args.at(0)).toString(), plain(args.at(1)).toMap());
            return reply(message, {});
        }
        if (member == QLatin1String("SetPassphrase") && signature == QLatin1String("os")) {
            m_passphrases.insert(plain(args.at(0)).toString(), args.at(1).toString());
            return reply(message, {});
        }
        if (member == QLatin1String("AskAgent") && signature == QLatin1String("oa{sv}")) {
            // The service path is passed on as it came, so it stays an object path on the wire;
            // plain would turn it into a string. The fields are unwrapped to a map, which goes out
            // as a{sv}.
            callAgent(QStringLiteral("RequestInput"), {args.at(0), plain(args.at(1)).toMap()},
                      [this, message](const QString& failed, const QVariantList& answer) {
                          // The test's call is answered once the agent has answered. On an error
                          // the map is empty, so the reply has both its values either way.
                          reply(message, {failed, plain(answer.value(0)).toMap()});
                      });
            return true;
        }
        if (member == QLatin1String("ReportToAgent") && signature == QLatin1String("os")) {
            callAgent(QStringLiteral("ReportError"), {args.at(0), args.at(1)},
                      [this, message](const QString& failed, const QVariantList&) { reply(message, {failed}); });
            return true;
        }
        if (member == QLatin1String("Refuse") && signature == QLatin1String("osss")) {
            const QString key = plain(args.at(0)).toString() + QLatin1Char('|') + args.at(1).toString();
            // An empty error name takes the refusal back. Refusing again with the same key
            // replaces the earlier error and text.
            if (args.at(2).toString().isEmpty())
                m_refusals.remove(key);
            else
                m_refusals.insert(key, qMakePair(args.at(2).toString(), args.at(3).toString()));
            return reply(message, {});
        }
        if (member == QLatin1String("Stall") && signature == QLatin1String("os")) {
            // Stalls, like the methods named by Unknown, cannot be taken back; they last until the
            // process ends.
            m_stalls.insert(plain(args.at(0)).toString() + QLatin1Char('|') + args.at(1).toString());
            return reply(message, {});
        }
        if (member == QLatin1String("Calls"))
            return reply(message, {m_calls});
        if (member == QLatin1String("ClearCalls")) {
            m_calls.clear();
            return reply(message, {});
        }
        return unknownMethod(message);
    }

    // Replaces the whole property map and does not merge: a property missing from the new map is
    // gone. A known path keeps its place in the list, a new one goes to the end.
    static void upsert(QList<FakeObject>& objects, const QString& path, const QVariantMap& properties)
    {
        if (FakeObject* object = find(objects, path)) {
            object->properties = properties;
            return;
        }
        objects.append(FakeObject{QDBusObjectPath(path), properties});
    }

    QDBusConnection m_bus;
    QList<FakeObject> m_technologies;
    QList<FakeObject> m_services;
    // Path and property or method, joined by "|", to the error name and text to answer with.
    QMap<QString, QPair<QString, QString>> m_refusals;
    QSet<QString> m_stalls;
    QSet<QString> m_unknown;
    QList<FakeObject> m_scanResults;
    QMap<QString, QString> m_passphrases;
    // Unique bus name of the agent's client; empty means that no agent is registered.
    QString m_agentOwner;
    QString m_agentPath;
    // Connman calls in order of arrival, mixed with the outcomes of agent rounds; grows until
    // ClearCalls.
    QStringList m_calls;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // These types must be known to QtDBus before the first reply or signal carries them, or it
    // cannot marshal the lists.
    qDBusRegisterMetaType<FakeObject>();
    qDBusRegisterMetaType<QList<FakeObject>>();
    qDBusRegisterMetaType<QList<QDBusObjectPath>>();
    // The system bus address can be set with DBUS_SYSTEM_BUS_ADDRESS, which is how a private bus
    // is reached.
    QDBusConnection bus = QDBusConnection::systemBus();
    FakeConnman fake(bus);
    // The object is in place before the names are claimed, so a client that sees "net.connman"
    // appear can call it at once. SubPath brings calls for every path below "/" to the same
    // object.
    if (!bus.registerVirtualObject(QStringLiteral("/"), &fake, QDBusConnection::SubPath) ||
        !bus.registerService(QStringLiteral("net.connman")) || !bus.registerService(c_control)) {
        std::fprintf(stderr, "nxfakeconnman: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    // Printed once both names are held, so whoever started the program can wait for this line. The
    // flush matters because output to a pipe is buffered.
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
