/*
 * Writes and reads a ConnmanObject as the D-Bus structure (oa{sv}). Both operators take path and
 * properties in the same order, which the signature fixes.
 */
#include "boardmanager/Network/connmanobject.h"

#include <QDBusVariant>

QDBusArgument& operator<<(QDBusArgument& argument, const ConnmanObject& object)
{
    argument.beginStructure();
    argument << object.path;
    argument.beginMap(QVariant::String, qMetaTypeId<QDBusVariant>());
    for (auto it = object.properties.constBegin(); it != object.properties.constEnd(); ++it) {
        argument.beginMapEntry();
        // The wrapper gives each value the wire type v announced by beginMap.
        argument << it.key() << QDBusVariant(it.value());
        argument.endMapEntry();
    }
    argument.endMap();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ConnmanObject& object)
{
    argument.beginStructure();
    argument >> object.path;
    argument.beginMap();
    // The target may be a reused object; properties of an earlier read must not survive.
    object.properties.clear();
    while (!argument.atEnd()) {
        QString name;
        QDBusVariant value;
        argument.beginMapEntry();
        argument >> name >> value;
        argument.endMapEntry();
        object.properties.insert(name, value.variant());
    }
    argument.endMap();
    argument.endStructure();
    return argument;
}
