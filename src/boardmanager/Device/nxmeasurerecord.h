#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// The calibration record at offset 0 of the measure-board EEPROM: the CRC of the
// shared record form, then the site (16 bits), the adjustment and next adjustment
// dates (32 bits each) and the 296 coefficients (32 bits each), all big-endian.
class NxMeasureRecord {
public:
    static constexpr int M_coefficientCount = 296;
    static constexpr int M_size = 2 + 2 + 4 + 4 + M_coefficientCount * 4;

    // The four payload keys, in record order.
    static const QStringList& payloadKeys();
    static bool hasPayloadKeys(const QVariantMap& map);

    // The coefficient value as a list: a D-Bus array is unpacked element by element,
    // a list is taken as it is, anything else gives the list it converts to (or none).
    static QVariantList coefficients(const QVariant& value);
    // A map that can be stored: the four keys and exactly 296 coefficients.
    static bool isWritable(const QVariantMap& map);

    // Map of a record read from the EEPROM: {"CRC": false} when its CRC or size is
    // wrong, otherwise "CRC" true, the site (int), the dates (uint) and the
    // coefficients (list of uint, in record order).
    static QVariantMap decode(const QByteArray& record);
    // The 1196-byte record of a writable map ("CRC" is computed, other keys ignored).
    static QByteArray encode(const QVariantMap& map);

    NxMeasureRecord() = delete;
};
