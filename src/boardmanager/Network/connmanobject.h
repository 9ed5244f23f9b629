/*
 * Declares the value types for connman's object lists, with the stream operators and metatype
 * declarations that NxComMgr::registerTypes relies on.
 */
#pragma once

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QVariantMap>

// One connman object as its Manager lists it: (oa{sv}).
struct ConnmanObject {
    QDBusObjectPath path;
    QVariantMap properties;
};

// On the bus these two nest as a{sa{sv}} and a{oa{sa{sv}}}.
typedef QMap<QString, QVariantMap> InterfaceList;
typedef QMap<QDBusObjectPath, InterfaceList> ManagedObjectList;

QDBusArgument& operator<<(QDBusArgument& argument, const ConnmanObject& object);
const QDBusArgument& operator>>(const QDBusArgument& argument, ConnmanObject& object);

Q_DECLARE_METATYPE(ConnmanObject)
Q_DECLARE_METATYPE(InterfaceList)
Q_DECLARE_METATYPE(ManagedObjectList)
