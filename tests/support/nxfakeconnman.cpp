// nxfakeconnman: a scripted stand-in for connman on a private system bus. It owns
// "net.connman" and answers the Manager's "GetServices" and "GetTechnologies", the
// technologies' and services' "SetProperty", and sends their signals. Tests script it
// and read the calls it saw on "com.tervane.NxTest.FakeConnman" at "/nxtest".

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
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
const QString c_control = QStringLiteral("com.tervane.NxTest.FakeConnman");
const QString c_controlPath = QStringLiteral("/nxtest");

// The fake's own form of a listed object, marshalled independently of the service's code.
struct FakeObject {
    QDBusObjectPath path;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const FakeObject& object)
{
    argument.beginStructure();
    argument << object.path << object.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, FakeObject& object)
{
    argument.beginStructure();
    argument >> object.path >> object.properties;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(FakeObject)

namespace {

// Plain values from what the bus delivered: nested dictionaries become maps, arrays lists.
QVariant plain(const QVariant& value);

QVariant plainArgument(const QDBusArgument& argument)
{
    switch (argument.currentType()) {
    case QDBusArgument::BasicType:
        return plain(argument.asVariant());
    case QDBusArgument::VariantType:
        return plain(argument.asVariant().value<QDBusVariant>().variant());
    case QDBusArgument::MapType: {
        QVariantMap map;
        argument.beginMap();
        while (!argument.atEnd()) {
            argument.beginMapEntry();
            const QVariant key = plainArgument(argument);
            const QVariant value = plainArgument(argument);
            argument.endMapEntry();
            map.insert(key.toString(), value);
        }
        argument.endMap();
        return map;
    }
    case QDBusArgument::ArrayType: {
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
    const QByteArray text = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

class FakeConnman : public QDBusVirtualObject {
public:
    explicit FakeConnman(QDBusConnection bus) : m_bus(bus) {}

    QString introspect(const QString&) const override { return QString(); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        if (message.type() != QDBusMessage::MethodCallMessage)
            return false;
        if (message.path() == c_controlPath && message.interface() == c_control)
            return control(message);
        QString call = message.member() + QLatin1Char(' ') + message.path();
        const QVariantList args = message.arguments();
        if (message.member() == QLatin1String("SetProperty") && args.size() == 2)
            call += QLatin1Char(' ') + args.at(0).toString() + QLatin1Char(' ') + rendered(plain(args.at(1)));
        m_calls << call;

        if (message.path() == QLatin1String("/") && message.interface() == c_manager) {
            if (message.member() == QLatin1String("GetServices"))
                return reply(message, {QVariant::fromValue(m_services)});
            if (message.member() == QLatin1String("GetTechnologies"))
                return reply(message, {QVariant::fromValue(m_technologies)});
        }
        if (message.member() == QLatin1String("SetProperty") && message.signature() == QLatin1String("sv")) {
            const bool isTechnology = message.interface() == c_technology;
            if (!isTechnology && message.interface() != c_service)
                return unknownMethod(message);
            QList<FakeObject>& objects = isTechnology ? m_technologies : m_services;
            FakeObject* object = find(objects, message.path());
            if (!object)
                return error(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
                             QStringLiteral("No such object"));
            const QString name = args.at(0).toString();
            const auto refusal = m_refusals.constFind(message.path() + QLatin1Char('|') + name);
            if (refusal != m_refusals.constEnd())
                return error(message, refusal->first, refusal->second);
            // Never answered: the caller's own time-out ends the call.
            if (m_stalls.contains(message.path() + QLatin1Char('|') + name))
                return true;
            if (isTechnology && name != QLatin1String("Powered"))
                return error(message, QStringLiteral("net.connman.Error.InvalidProperty"),
                             QStringLiteral("Invalid property"));
            const QVariant value = plain(args.at(1));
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
    static FakeObject* find(QList<FakeObject>& objects, const QString& path)
    {
        for (FakeObject& object : objects)
            if (object.path.path() == path)
                return &object;
        return nullptr;
    }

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
    bool unknownMethod(const QDBusMessage& message)
    {
        return error(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                     QStringLiteral("Unknown method %1").arg(message.member()));
    }

    void emitPropertyChanged(const QString& path, const QString& interface, const QString& name, const QVariant& value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, QStringLiteral("PropertyChanged"));
        signal << name << QVariant::fromValue(QDBusVariant(value));
        m_bus.send(signal);
    }

    // AddTechnology(s type, a{sv}), AddService(o, a{sv}), RemoveService(o),
    // SetProperty(o, s, v, b emit), EmitServicesChanged(), Refuse(o, s property, s error, s text),
    // Stall(o, s property): "SetProperty" of it is never answered,
    // Calls() -> as, ClearCalls().
    bool control(const QDBusMessage& message)
    {
        const QString member = message.member();
        const QVariantList args = message.arguments();
        const QString signature = message.signature();
        if (member == QLatin1String("AddTechnology") && signature == QLatin1String("sa{sv}")) {
            const QString path = QStringLiteral("/net/connman/technology/") + args.at(0).toString();
            upsert(m_technologies, path, plain(args.at(1)).toMap());
            return reply(message, {});
        }
        if (member == QLatin1String("AddService") && signature == QLatin1String("oa{sv}")) {
            upsert(m_services, plain(args.at(0)).toString(), plain(args.at(1)).toMap());
            return reply(message, {});
        }
        if (member == QLatin1String("RemoveService") && signature == QLatin1String("o")) {
            const QString path = plain(args.at(0)).toString();
            for (int i = 0; i < m_services.size(); ++i)
                if (m_services.at(i).path.path() == path)
                    m_services.removeAt(i--);
            return reply(message, {});
        }
        if (member == QLatin1String("SetProperty") && signature == QLatin1String("osvb")) {
            const QString path = plain(args.at(0)).toString();
            const bool isTechnology = path.startsWith(QLatin1String("/net/connman/technology/"));
            FakeObject* object = find(isTechnology ? m_technologies : m_services, path);
            if (!object)
                return error(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"), path);
            const QString name = args.at(1).toString();
            const QVariant value = plain(args.at(2));
            object->properties.insert(name, value);
            if (args.at(3).toBool())
                emitPropertyChanged(path, isTechnology ? c_technology : c_service, name, value);
            return reply(message, {});
        }
        if (member == QLatin1String("EmitServicesChanged")) {
            QDBusMessage signal =
                QDBusMessage::createSignal(QStringLiteral("/"), c_manager, QStringLiteral("ServicesChanged"));
            signal << QVariant::fromValue(m_services) << QVariant::fromValue(QList<QDBusObjectPath>());
            m_bus.send(signal);
            return reply(message, {});
        }
        if (member == QLatin1String("Refuse") && signature == QLatin1String("osss")) {
            const QString key = plain(args.at(0)).toString() + QLatin1Char('|') + args.at(1).toString();
            if (args.at(2).toString().isEmpty())
                m_refusals.remove(key);
            else
                m_refusals.insert(key, qMakePair(args.at(2).toString(), args.at(3).toString()));
            return reply(message, {});
        }
        if (member == QLatin1String("Stall") && signature == QLatin1String("os")) {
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
    QMap<QString, QPair<QString, QString>> m_refusals;
    QSet<QString> m_stalls;
    QStringList m_calls;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    qDBusRegisterMetaType<FakeObject>();
    qDBusRegisterMetaType<QList<FakeObject>>();
    qDBusRegisterMetaType<QList<QDBusObjectPath>>();
    QDBusConnection bus = QDBusConnection::systemBus();
    FakeConnman fake(bus);
    if (!bus.registerVirtualObject(QStringLiteral("/"), &fake, QDBusConnection::SubPath) ||
        !bus.registerService(QStringLiteral("net.connman")) || !bus.registerService(c_control)) {
        std::fprintf(stderr, "nxfakeconnman: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
