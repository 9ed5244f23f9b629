#include "boardmanager/Device/nxidentityrecord.h"

#include <QDataStream>
#include <gtest/gtest.h>

namespace {

QVariantMap sampleMap()
{
    return {{QStringLiteral("Subsidiary"), 1},
            {QStringLiteral("Fabrication"), 2},
            {QStringLiteral("Brand"), 1},
            {QStringLiteral("Type"), 4},
            {QStringLiteral("Model"), QStringLiteral("6103")},
            {QStringLiteral("SerialNumber"), QStringLiteral("SN123456")},
            {QStringLiteral("WarrantyNumber"), QStringLiteral("W12345678")},
            {QStringLiteral("TroubleshootingTag"), 5},
            {QStringLiteral("RelaunchTag"), 6},
            {QStringLiteral("FirstPassTag"), 7},
            {QStringLiteral("HrxInstrumentPassword"), QStringLiteral("975319753197531975319753197531")},
            {QStringLiteral("HrxSessionPassword"), QStringLiteral("8642086420864208")}};
}

// Record with a correct CRC in front of the payload.
QByteArray withCrc(const QByteArray& payload)
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out << NxIdentityRecord::calculateCrc16(payload);
    return record + payload;
}

TEST(NxIdentityRecord, Crc16Arc)
{
    EXPECT_EQ(NxIdentityRecord::calculateCrc16("123456789"), 0xBB3D);
    EXPECT_EQ(NxIdentityRecord::calculateCrc16(QByteArray()), 0);
    EXPECT_EQ(NxIdentityRecord::calculateCrc16(QByteArray(72, '\0')), 0);
    EXPECT_EQ(NxIdentityRecord::calculateCrc16("A"), 0x30C0);
    EXPECT_NE(NxIdentityRecord::calculateCrc16("12345678"), NxIdentityRecord::calculateCrc16("12345679"));
}

TEST(NxIdentityRecord, EncodesTheFieldsAtTheirOffsets)
{
    const QByteArray record = NxIdentityRecord::encode(sampleMap());
    ASSERT_EQ(record.size(), 74);
    const quint16 crc = NxIdentityRecord::calculateCrc16(record.mid(2));
    EXPECT_EQ(static_cast<quint8>(record[0]), crc >> 8);
    EXPECT_EQ(static_cast<quint8>(record[1]), crc & 0xFF);
    EXPECT_EQ(record.mid(2, 4), QByteArray("\x01\x02\x01\x04", 4));
    EXPECT_EQ(record.mid(6, 2), QByteArray("\x61\x03", 2));
    EXPECT_EQ(record.mid(8, 8), QByteArray("SN123456"));
    EXPECT_EQ(record.mid(16, 9), QByteArray("W12345678"));
    EXPECT_EQ(record.mid(25, 3), QByteArray("\x05\x06\x07", 3));
    EXPECT_EQ(record.mid(28, 30), QByteArray("975319753197531975319753197531"));
    EXPECT_EQ(record.mid(58, 16), QByteArray("8642086420864208"));
}

TEST(NxIdentityRecord, ConvertsValuesAsTheyArrive)
{
    const struct {
        const char* key;
        QVariant value;
        int offset;
        QByteArray stored;
    } cases[] = {
        {"SerialNumber", QStringLiteral("AB12"), 8, QByteArray("AB12----")},
        {"SerialNumber", QStringLiteral("0123456789"), 8, QByteArray("01234567")},
        {"WarrantyNumber", QStringLiteral("123"), 16, QByteArray("123------")},
        {"HrxInstrumentPassword", QStringLiteral("short"), 28, QByteArray("short") + QByteArray(25, '\0')},
        {"HrxSessionPassword", QStringLiteral("01234567890123456789"), 58, QByteArray("0123456789012345")},
        {"Brand", 257, 4, QByteArray("\x01", 1)},
        {"Brand", 3.0, 4, QByteArray("\x03", 1)},
        {"Subsidiary", QStringLiteral("not a number"), 2, QByteArray("\x00", 1)},
        {"Model", QStringLiteral("6107"), 6, QByteArray("\x61\x07", 2)},
        {"Model", QStringLiteral("zz"), 6, QByteArray("\x00\x00", 2)},
        {"Model", QStringLiteral("123456"), 6, QByteArray("\x00\x00", 2)},
    };
    for (const auto& c : cases) {
        QVariantMap map = sampleMap();
        map.insert(QString::fromLatin1(c.key), c.value);
        const QByteArray record = NxIdentityRecord::encode(map);
        EXPECT_EQ(record.mid(c.offset, c.stored.size()), c.stored) << c.key << " " << c.value.toString().toStdString();
    }
}

TEST(NxIdentityRecord, DecodesAGoodRecord)
{
    const QVariantMap map = NxIdentityRecord::decode(NxIdentityRecord::encode(sampleMap()));
    EXPECT_EQ(map.size(), 13);
    EXPECT_EQ(map.value(QStringLiteral("CRC")), QVariant(true));
    EXPECT_EQ(map.value(QStringLiteral("Brand")), QVariant(1));
    EXPECT_EQ(map.value(QStringLiteral("Type")).type(), QVariant::Int);
    EXPECT_EQ(map.value(QStringLiteral("Model")), QVariant(QStringLiteral("6103")));
    EXPECT_EQ(map.value(QStringLiteral("SerialNumber")), QVariant(QByteArray("SN123456")));
    EXPECT_EQ(map.value(QStringLiteral("FirstPassTag")), QVariant(7));
    EXPECT_EQ(map.value(QStringLiteral("HrxSessionPassword")), QVariant(QByteArray("8642086420864208")));
}

TEST(NxIdentityRecord, AllZeroIsAValidRecordOfZeros)
{
    const QVariantMap map = NxIdentityRecord::decode(QByteArray(74, '\0'));
    EXPECT_EQ(map.value(QStringLiteral("CRC")), QVariant(true));
    EXPECT_EQ(map.value(QStringLiteral("Model")), QVariant(QStringLiteral("0")));
    EXPECT_EQ(map.value(QStringLiteral("Subsidiary")), QVariant(0));
    EXPECT_EQ(map.value(QStringLiteral("HrxInstrumentPassword")), QVariant(QByteArray(30, '\0')));
}

TEST(NxIdentityRecord, BadRecordsGiveOnlyAFalseCrc)
{
    QByteArray spoiled = NxIdentityRecord::encode(sampleMap());
    spoiled[40] = static_cast<char>(spoiled[40] ^ 0x01);
    QByteArray invalidated = NxIdentityRecord::encode(sampleMap());
    invalidated[0] = invalidated[1] = 0;
    const QByteArray records[] = {QByteArray(74, '\xFF'), spoiled, invalidated, QByteArray(73, '\0'), QByteArray()};
    for (const QByteArray& record : records) {
        const QVariantMap map = NxIdentityRecord::decode(record);
        EXPECT_EQ(map, (QVariantMap{{QStringLiteral("CRC"), false}})) << record.toHex().toStdString();
    }
}

TEST(NxIdentityRecord, ModelTextIsLowerCaseHexWithoutLeadingZeros)
{
    QByteArray payload(72, '\0');
    payload[4] = '\x0A';
    payload[5] = '\xBC';
    EXPECT_EQ(NxIdentityRecord::decode(withCrc(payload)).value(QStringLiteral("Model")),
              QVariant(QStringLiteral("abc")));
    EXPECT_EQ(NxIdentityRecord::modelCode(QStringLiteral("6101")), 0x6101);
    EXPECT_EQ(NxIdentityRecord::modelCode(QStringLiteral("ffff")), 0xFFFF);
    EXPECT_EQ(NxIdentityRecord::modelCode(QStringLiteral("10000")), 0);
    EXPECT_EQ(NxIdentityRecord::modelCode(QVariant()), 0);
}

TEST(NxIdentityRecord, KeyCheckAndCredentialRemoval)
{
    QVariantMap map = sampleMap();
    EXPECT_TRUE(NxIdentityRecord::hasPayloadKeys(map));
    for (const QString& key : NxIdentityRecord::payloadKeys()) {
        QVariantMap lacking = map;
        lacking.remove(key);
        EXPECT_FALSE(NxIdentityRecord::hasPayloadKeys(lacking)) << key.toStdString();
    }
    map.insert(QStringLiteral("CRC"), true);
    const QVariantMap shown = NxIdentityRecord::withoutCredentials(map);
    EXPECT_EQ(shown.size(), 11);
    EXPECT_FALSE(shown.contains(QStringLiteral("HrxInstrumentPassword")));
    EXPECT_FALSE(shown.contains(QStringLiteral("HrxSessionPassword")));
    EXPECT_EQ(shown.value(QStringLiteral("WarrantyNumber")), map.value(QStringLiteral("WarrantyNumber")));
}

} // namespace
