#include "boardmanager/Device/nxeepromrecord.h"
#include "boardmanager/Device/nxmeasurerecord.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const QString c_site = QStringLiteral("AdjustementSite");
const QString c_date = QStringLiteral("AdjustementDate");
const QString c_nextDate = QStringLiteral("NextAdjustementDate");
const QString c_coefficients = QStringLiteral("AdjustementCoefficients");

QVariantList coefficientList(int count = 296)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(uint(i) * 0x01010101u + 7u);
    return list;
}

QVariantMap sampleMeasureMap()
{
    return {{c_site, 0x1234},
            {c_date, 0xA1B2C3D4u},
            {c_nextDate, 1700000000u},
            {c_coefficients, coefficientList()},
            {QStringLiteral("CRC"), true},
            {QStringLiteral("Extra"), QStringLiteral("ignored")}};
}

quint32 wordAt(const QByteArray& record, int offset)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<quint8>(record.at(offset + i));
    return value;
}

TEST(NxMeasureRecord, EncodesTheFieldsBigEndianAtTheirOffsets)
{
    const QByteArray record = NxMeasureRecord::encode(sampleMeasureMap());
    ASSERT_EQ(record.size(), 1196);
    const quint16 crc = NxEepromRecord::calculateCrc16(record.mid(2));
    EXPECT_EQ(static_cast<quint8>(record[0]), crc >> 8);
    EXPECT_EQ(static_cast<quint8>(record[1]), crc & 0xFF);
    EXPECT_EQ(record.mid(2, 2), QByteArray("\x12\x34", 2));
    EXPECT_EQ(record.mid(4, 4), QByteArray("\xA1\xB2\xC3\xD4", 4));
    EXPECT_EQ(wordAt(record, 8), 1700000000u);
    const QVariantList list = coefficientList();
    for (int i = 0; i < 296; ++i)
        ASSERT_EQ(wordAt(record, 12 + 4 * i), list.at(i).toUInt()) << i;
}

TEST(NxMeasureRecord, RoundTripGivesTheStoredTypesInRecordOrder)
{
    const QVariantMap map = NxMeasureRecord::decode(NxMeasureRecord::encode(sampleMeasureMap()));
    EXPECT_EQ(map.size(), 5);
    EXPECT_EQ(map.value(QStringLiteral("CRC")), QVariant(true));
    EXPECT_EQ(map.value(c_site), QVariant(0x1234));
    EXPECT_EQ(map.value(c_site).userType(), QMetaType::Int);
    EXPECT_EQ(map.value(c_date), QVariant(0xA1B2C3D4u));
    EXPECT_EQ(map.value(c_nextDate).userType(), QMetaType::UInt);
    const QVariantList list = map.value(c_coefficients).toList();
    EXPECT_EQ(list, coefficientList());
    for (const QVariant& v : list)
        ASSERT_EQ(v.userType(), QMetaType::UInt);
}

TEST(NxMeasureRecord, ValuesAreCutToTheirWidths)
{
    const struct {
        const char* what;
        QString key;
        QVariant value;
        QVariant stored;
    } cases[] = {
        {"site 65536", c_site, 65536, 0},
        {"site 65535", c_site, 65535, 65535},
        {"date as 64 bits", c_date, qlonglong((1LL << 32) + 7), 7u},
        {"date as a JSON number", c_date, 1600000000.0, 1600000000u},
        {"date of -1", c_date, -1, 0xFFFFFFFFu},
        {"date as text", c_nextDate, QStringLiteral("42"), 42u},
        {"date not a number", c_nextDate, QStringLiteral("soon"), 0u},
        {"date not finite", c_nextDate, std::numeric_limits<double>::infinity(), 0u},
    };
    for (const auto& c : cases) {
        QVariantMap map = sampleMeasureMap();
        map.insert(c.key, c.value);
        EXPECT_EQ(NxMeasureRecord::decode(NxMeasureRecord::encode(map)).value(c.key), c.stored) << c.what;
    }
    QVariantMap map = sampleMeasureMap();
    QVariantList list = coefficientList();
    list[0] = qulonglong(0x1FFFFFFFFull);
    list[1] = QStringLiteral("x");
    list[295] = 3.0;
    map.insert(c_coefficients, list);
    const QVariantList stored = NxMeasureRecord::decode(NxMeasureRecord::encode(map)).value(c_coefficients).toList();
    EXPECT_EQ(stored.value(0), QVariant(0xFFFFFFFFu));
    EXPECT_EQ(stored.value(1), QVariant(0u));
    EXPECT_EQ(stored.value(295), QVariant(3u));
}

TEST(NxMeasureRecord, OnlyACompleteMapOf296CoefficientsIsWritable)
{
    EXPECT_TRUE(NxMeasureRecord::isWritable(sampleMeasureMap()));
    for (const QString& key : NxMeasureRecord::payloadKeys()) {
        QVariantMap map = sampleMeasureMap();
        map.remove(key);
        EXPECT_FALSE(NxMeasureRecord::isWritable(map)) << key.toStdString();
    }
    const struct {
        const char* what;
        QVariant coefficients;
    } cases[] = {
        {"295", coefficientList(295)},       {"297", coefficientList(297)}, {"none", QVariantList()}, {"a number", 5},
        {"a text", QStringLiteral("1,2,3")},
    };
    for (const auto& c : cases) {
        QVariantMap map = sampleMeasureMap();
        map.insert(c_coefficients, c.coefficients);
        EXPECT_FALSE(NxMeasureRecord::isWritable(map)) << c.what;
    }
}

TEST(NxMeasureRecord, DecodingChecksTheCrcAndTheSize)
{
    const QVariantMap invalid{{QStringLiteral("CRC"), false}};
    EXPECT_EQ(NxMeasureRecord::decode(QByteArray(1196, '\xFF')), invalid);
    QByteArray record = NxMeasureRecord::encode(sampleMeasureMap());
    EXPECT_EQ(NxMeasureRecord::decode(record.left(1195)), invalid);
    EXPECT_EQ(NxMeasureRecord::decode(record + '\0'), invalid);
    record[600] = static_cast<char>(record[600] ^ 0x01);
    EXPECT_EQ(NxMeasureRecord::decode(record), invalid);

    // All zero bytes: CRC 0 over zero bytes, a valid record of zeros.
    const QVariantMap zero = NxMeasureRecord::decode(QByteArray(1196, '\0'));
    EXPECT_EQ(zero.value(QStringLiteral("CRC")), QVariant(true));
    EXPECT_EQ(zero.value(c_site), QVariant(0));
    EXPECT_EQ(zero.value(c_date), QVariant(0u));
    EXPECT_EQ(zero.value(c_nextDate), QVariant(0u));
    const QVariantList coefficients = zero.value(c_coefficients).toList();
    ASSERT_EQ(coefficients.size(), 296);
    for (const QVariant& v : coefficients)
        ASSERT_EQ(v, QVariant(0u));
}

TEST(NxEepromRecord, SharedRecordForm)
{
    EXPECT_EQ(NxEepromRecord::calculateCrc16("123456789"), 0xBB3D);
    const QByteArray record = NxEepromRecord::withCrc("123456789");
    EXPECT_EQ(record, QByteArray("\xBB\x3D") + "123456789");
    EXPECT_TRUE(NxEepromRecord::crcMatches(record, 11));
    EXPECT_FALSE(NxEepromRecord::crcMatches(record, 12));
    EXPECT_FALSE(NxEepromRecord::crcMatches(QByteArray(1, '\0'), 1));
}

} // namespace
