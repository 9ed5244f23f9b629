#include "boardmanager/Device/nxeepromrecord.h"

#include "tools/Crc/nxcrc16.h"

#include <QDataStream>
#include <QIODevice>

#include <cmath>

quint16 NxEepromRecord::calculateCrc16(const QByteArray& bytes)
{
    return NxTools::NxCrc::NxCrc16::calculate(bytes.constData(), std::size_t(qMin(bytes.size(), 0xFFFF)));
}

QByteArray NxEepromRecord::withCrc(const QByteArray& payload)
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out << calculateCrc16(payload);
    out.writeRawData(payload.constData(), payload.size());
    return record;
}

bool NxEepromRecord::crcMatches(const QByteArray& record, int size)
{
    if (record.size() != size || size < M_crcSize)
        return false;
    const quint16 stored =
        static_cast<quint16>((static_cast<quint8>(record.at(0)) << 8) | static_cast<quint8>(record.at(1)));
    return stored == calculateCrc16(record.mid(M_crcSize));
}

bool NxEepromRecord::hasKeys(const QVariantMap& map, const QStringList& keys)
{
    for (const QString& key : keys) {
        if (!map.contains(key))
            return false;
    }
    return true;
}

quint32 NxEepromRecord::low32(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Numbers of a JSON text arrive as doubles; out of range is no number.
        const double d = std::round(value.toDouble());
        if (!std::isfinite(d) || d <= -9.2e18 || d >= 9.2e18)
            return 0;
        return static_cast<quint32>(static_cast<quint64>(static_cast<qint64>(d)));
    }
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return static_cast<quint32>(value.toULongLong());
    default:
        break;
    }
    bool ok = false;
    const qlonglong signedValue = value.toLongLong(&ok);
    if (ok)
        return static_cast<quint32>(static_cast<quint64>(signedValue));
    const qulonglong unsignedValue = value.toULongLong(&ok);
    return ok ? static_cast<quint32>(unsignedValue) : 0;
}
