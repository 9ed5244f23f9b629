#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVariantMap>

// Form shared by the two EEPROM records: a big-endian CRC-16/ARC of the rest of
// the record at offsets 0-1, then the big-endian payload.
class NxEepromRecord {
public:
    static constexpr int M_crcSize = 2;

    // CRC-16/ARC (polynomial 0x8005 reflected, initial 0, no final xor).
    static quint16 calculateCrc16(const QByteArray& bytes);

    // The payload with its CRC in front, high byte first.
    static QByteArray withCrc(const QByteArray& payload);
    // True when the record is `size` bytes long and its stored CRC matches the rest.
    static bool crcMatches(const QByteArray& record, int size);

    // True when the map holds every one of the keys.
    static bool hasKeys(const QVariantMap& map, const QStringList& keys);
    // Low 32 bits of a number or numeric text; 0 when the value is not one.
    static quint32 low32(const QVariant& value);

    NxEepromRecord() = delete;
};
