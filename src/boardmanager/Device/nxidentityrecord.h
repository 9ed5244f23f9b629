#pragma once

#include "boardmanager/Device/nxeepromrecord.h"

#include <QByteArray>
#include <QStringList>
#include <QVariantMap>

// The instrument identity record at offset 0 of the main-board EEPROM: a
// big-endian CRC-16/ARC of the rest, then the 72-byte big-endian payload.
class NxIdentityRecord {
public:
    static constexpr int M_crcSize = NxEepromRecord::M_crcSize;
    static constexpr int M_size = 74;

    // The CRC of the shared record form.
    static quint16 calculateCrc16(const QByteArray& bytes);

    // The twelve payload keys, in record order.
    static const QStringList& payloadKeys();
    static bool hasPayloadKeys(const QVariantMap& map);

    // Map of a record read from the EEPROM: {"CRC": false} when its CRC or size
    // is wrong, otherwise "CRC" true and the twelve fields.
    static QVariantMap decode(const QByteArray& record);
    // The 74-byte record of a map holding the payload keys ("CRC" is computed).
    static QByteArray encode(const QVariantMap& map);

    // Model text ("6103") to its code; 0 when not a 16-bit hexadecimal number.
    static quint16 modelCode(const QVariant& model);

    // The relay credentials, which only trusted callers may read.
    static const QStringList& credentialKeys();
    static QVariantMap withoutCredentials(QVariantMap map);

    NxIdentityRecord() = delete;
};
