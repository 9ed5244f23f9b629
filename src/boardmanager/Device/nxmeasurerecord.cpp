#include "boardmanager/Device/nxmeasurerecord.h"

#include "boardmanager/Device/nxeepromrecord.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QDataStream>
#include <QIODevice>

namespace {
const QString c_measureCrc = QStringLiteral("CRC");
const QString c_site = QStringLiteral("AdjustementSite");
const QString c_date = QStringLiteral("AdjustementDate");
const QString c_nextDate = QStringLiteral("NextAdjustementDate");
const QString c_coefficients = QStringLiteral("AdjustementCoefficients");

// An element of a D-Bus array of variants still wrapped in its variant.
QVariant unwrapped(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QDBusVariant>())
        return value.value<QDBusVariant>().variant();
    return value;
}

// Elements of a received D-Bus array of numbers or variants; empty for anything else.
QVariantList unpacked(const QDBusArgument& argument)
{
    QVariantList list;
    if (argument.currentType() != QDBusArgument::ArrayType)
        return list;
    const QString signature = argument.currentSignature();
    static const QString c_elements = QStringLiteral("vybnqiuxt");
    if (signature.size() != 2 || !c_elements.contains(signature.at(1)))
        return list;
    argument.beginArray();
    while (!argument.atEnd())
        list.append(unwrapped(argument.asVariant()));
    argument.endArray();
    return list;
}
} // namespace

const QStringList& NxMeasureRecord::payloadKeys()
{
    static const QStringList keys = {c_site, c_date, c_nextDate, c_coefficients};
    return keys;
}

bool NxMeasureRecord::hasPayloadKeys(const QVariantMap& map)
{
    return NxEepromRecord::hasKeys(map, payloadKeys());
}

QVariantList NxMeasureRecord::coefficients(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QDBusArgument>())
        return unpacked(value.value<QDBusArgument>());
    QVariantList list = value.canConvert<QVariantList>() ? value.toList() : QVariantList();
    for (QVariant& element : list)
        element = unwrapped(element);
    return list;
}

bool NxMeasureRecord::isWritable(const QVariantMap& map)
{
    return hasPayloadKeys(map) && coefficients(map.value(c_coefficients)).size() == M_coefficientCount;
}

QVariantMap NxMeasureRecord::decode(const QByteArray& record)
{
    QVariantMap map;
    map.insert(c_measureCrc, false);
    if (!NxEepromRecord::crcMatches(record, M_size))
        return map;
    QDataStream in(record);
    in.skipRawData(NxEepromRecord::M_crcSize);
    quint16 site = 0;
    quint32 date = 0;
    quint32 nextDate = 0;
    in >> site >> date >> nextDate;
    QVariantList list;
    list.reserve(M_coefficientCount);
    while (!in.atEnd()) {
        quint32 coefficient = 0;
        in >> coefficient;
        list.append(uint(coefficient));
    }
    map.insert(c_measureCrc, true);
    map.insert(c_site, int(site));
    map.insert(c_date, uint(date));
    map.insert(c_nextDate, uint(nextDate));
    map.insert(c_coefficients, list);
    return map;
}

QByteArray NxMeasureRecord::encode(const QVariantMap& map)
{
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << static_cast<quint16>(NxEepromRecord::low32(map.value(c_site)) & 0xFFFFu)
            << NxEepromRecord::low32(map.value(c_date)) << NxEepromRecord::low32(map.value(c_nextDate));
        const QVariantList list = coefficients(map.value(c_coefficients));
        for (int i = 0; i < M_coefficientCount; ++i)
            out << (i < list.size() ? NxEepromRecord::low32(list.at(i)) : quint32(0));
    }
    return NxEepromRecord::withCrc(payload);
}
