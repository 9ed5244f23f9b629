#include "boardmanager/Device/nxidentityrecord.h"

#include "boardmanager/Device/nxeepromrecord.h"

#include <QDataStream>
#include <QIODevice>

namespace {
const QString c_crc = QStringLiteral("CRC");

quint8 byteOf(const QVariant& value)
{
    return static_cast<quint8>(value.toUInt() & 0xFFu);
}

// Text bytes padded with `pad` and cut to `width`.
QByteArray fixedWidth(const QVariant& value, int width, const QByteArray& pad)
{
    QByteArray bytes = value.toByteArray() + pad;
    bytes.resize(width);
    return bytes;
}

QByteArray zeroPadded(const QVariant& value, int width)
{
    const QByteArray bytes = value.toByteArray().left(width);
    return bytes + QByteArray(width - bytes.size(), '\0');
}

QByteArray readBytes(QDataStream& in, int size)
{
    QByteArray bytes(size, '\0');
    in.readRawData(bytes.data(), size);
    return bytes;
}

int readByte(QDataStream& in)
{
    quint8 v = 0;
    in >> v;
    return v;
}
} // namespace

quint16 NxIdentityRecord::calculateCrc16(const QByteArray& bytes)
{
    return NxEepromRecord::calculateCrc16(bytes);
}

const QStringList& NxIdentityRecord::payloadKeys()
{
    static const QStringList keys = {QStringLiteral("Subsidiary"),
                                     QStringLiteral("Fabrication"),
                                     QStringLiteral("Brand"),
                                     QStringLiteral("Type"),
                                     QStringLiteral("Model"),
                                     QStringLiteral("SerialNumber"),
                                     QStringLiteral("WarrantyNumber"),
                                     QStringLiteral("TroubleshootingTag"),
                                     QStringLiteral("RelaunchTag"),
                                     QStringLiteral("FirstPassTag"),
                                     QStringLiteral("HrxInstrumentPassword"),
                                     QStringLiteral("HrxSessionPassword")};
    return keys;
}

const QStringList& NxIdentityRecord::credentialKeys()
{
    static const QStringList keys = {QStringLiteral("HrxInstrumentPassword"), QStringLiteral("HrxSessionPassword")};
    return keys;
}

bool NxIdentityRecord::hasPayloadKeys(const QVariantMap& map)
{
    return NxEepromRecord::hasKeys(map, payloadKeys());
}

quint16 NxIdentityRecord::modelCode(const QVariant& model)
{
    bool ok = false;
    const uint code = model.toString().toUInt(&ok, 16);
    return (ok && code <= 0xFFFFu) ? static_cast<quint16>(code) : 0;
}

QVariantMap NxIdentityRecord::decode(const QByteArray& record)
{
    QVariantMap map;
    map.insert(c_crc, false);
    if (!NxEepromRecord::crcMatches(record, M_size))
        return map;
    QDataStream in(record);
    in.skipRawData(M_crcSize);

    map.insert(c_crc, true);
    map.insert(QStringLiteral("Subsidiary"), readByte(in));
    map.insert(QStringLiteral("Fabrication"), readByte(in));
    map.insert(QStringLiteral("Brand"), readByte(in));
    map.insert(QStringLiteral("Type"), readByte(in));
    quint16 model = 0;
    in >> model;
    map.insert(QStringLiteral("Model"), QString::number(model, 16));
    map.insert(QStringLiteral("SerialNumber"), readBytes(in, 8));
    map.insert(QStringLiteral("WarrantyNumber"), readBytes(in, 9));
    map.insert(QStringLiteral("TroubleshootingTag"), readByte(in));
    map.insert(QStringLiteral("RelaunchTag"), readByte(in));
    map.insert(QStringLiteral("FirstPassTag"), readByte(in));
    map.insert(QStringLiteral("HrxInstrumentPassword"), readBytes(in, 30));
    map.insert(QStringLiteral("HrxSessionPassword"), readBytes(in, 16));
    return map;
}

QByteArray NxIdentityRecord::encode(const QVariantMap& map)
{
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << byteOf(map.value(QStringLiteral("Subsidiary"))) << byteOf(map.value(QStringLiteral("Fabrication")))
            << byteOf(map.value(QStringLiteral("Brand"))) << byteOf(map.value(QStringLiteral("Type")))
            << modelCode(map.value(QStringLiteral("Model")));
        const QByteArray serial = fixedWidth(map.value(QStringLiteral("SerialNumber")), 8, "--------");
        const QByteArray warranty = fixedWidth(map.value(QStringLiteral("WarrantyNumber")), 9, "---------");
        out.writeRawData(serial.constData(), serial.size());
        out.writeRawData(warranty.constData(), warranty.size());
        out << byteOf(map.value(QStringLiteral("TroubleshootingTag")))
            << byteOf(map.value(QStringLiteral("RelaunchTag"))) << byteOf(map.value(QStringLiteral("FirstPassTag")));
        const QByteArray instrument = zeroPadded(map.value(QStringLiteral("HrxInstrumentPassword")), 30);
        const QByteArray session = zeroPadded(map.value(QStringLiteral("HrxSessionPassword")), 16);
        out.writeRawData(instrument.constData(), instrument.size());
        out.writeRawData(session.constData(), session.size());
    }
    return NxEepromRecord::withCrc(payload);
}

QVariantMap NxIdentityRecord::withoutCredentials(QVariantMap map)
{
    for (const QString& key : credentialKeys())
        map.remove(key);
    return map;
}
