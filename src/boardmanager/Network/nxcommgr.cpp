/*
 * Builds the three adaptors and reads connman's lists for them. A read checks that connman is
 * there, calls its Manager and decodes the reply; a find fetches a whole list and searches it by
 * path. An empty result can therefore mean a failed read as well as no match.
 */
#include "boardmanager/Network/nxcommgr.h"

#include "boardmanager/Network/nxconnman.h"

#include <QDBusMetaType>

namespace {

QList<ConnmanObject> comMgrList(const QString& method)
{
    if (NxConnman::presence().isValid())
        return {};
    // The adaptor members are built before the NxComMgr constructor body runs, so the types are
    // registered here too, ahead of the cast that needs them.
    NxComMgr::registerTypes();
    const QDBusMessage reply = NxConnman::call(QStringLiteral("/"), QStringLiteral("net.connman.Manager"), method);
    // The signature check ensures one argument of the expected shape before at(0) and the cast.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("a(oa{sv})"))
        return {};
    return qdbus_cast<QList<ConnmanObject>>(reply.arguments().at(0));
}

ConnmanObject comMgrFind(const QList<ConnmanObject>& objects, const QString& path)
{
    for (const ConnmanObject& object : objects)
        if (object.path.path() == path)
            return object;
    return ConnmanObject();
}

} // namespace

NxComMgr::NxComMgr(QObject* object) : QObject(object), m_ethernet(object), m_wifi(object), m_wifiAp(object)
{
    registerTypes();
}

// Members go in reverse order: the access point, the Wi-Fi station, the wired network.
NxComMgr::~NxComMgr() = default;

void NxComMgr::registerTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<ConnmanObject>();
        qDBusRegisterMetaType<QList<ConnmanObject>>();
        qDBusRegisterMetaType<InterfaceList>();
        qDBusRegisterMetaType<ManagedObjectList>();
        return true;
    }();
    Q_UNUSED(registered)
}

QList<ConnmanObject> NxComMgr::getServices()
{
    return comMgrList(QStringLiteral("GetServices"));
}

QList<ConnmanObject> NxComMgr::getTechnologies()
{
    return comMgrList(QStringLiteral("GetTechnologies"));
}

ConnmanObject NxComMgr::findServiceByPath(const QString& path)
{
    return comMgrFind(getServices(), path);
}

ConnmanObject NxComMgr::findTechnologyByPath(const QString& path)
{
    return comMgrFind(getTechnologies(), path);
}
