#include "boardmanager/Device/nxversion.h"

#include "boardmanager/Device/nxidentityrecord.h"
#include "boardmanager/Device/nxmeasurerecord.h"
#include "nxboardrev.h"
#include "nxdefaultadjustment.h"
#include "nxsimboard.h"
#include "nxsimeeprom.h"
#include "nxtestroot.h"

#include <QDataStream>
#include <QDateTime>
#include <gtest/gtest.h>

namespace {

QVariantMap sampleIdentityMap()
{
    return {{QStringLiteral("Subsidiary"), 3},
            {QStringLiteral("Fabrication"), 4},
            {QStringLiteral("Brand"), 1},
            {QStringLiteral("Type"), 2},
            {QStringLiteral("Model"), QStringLiteral("6107")},
            {QStringLiteral("SerialNumber"), QStringLiteral("AB12")},
            {QStringLiteral("WarrantyNumber"), QStringLiteral("W00000042")},
            {QStringLiteral("TroubleshootingTag"), 0},
            {QStringLiteral("RelaunchTag"), 1},
            {QStringLiteral("FirstPassTag"), 2},
            {QStringLiteral("HrxInstrumentPassword"), QStringLiteral("975319753197531975319753197531")},
            {QStringLiteral("HrxSessionPassword"), QStringLiteral("86420")},
            {QStringLiteral("Extra"), QStringLiteral("ignored")}};
}

QByteArray image(int eeprom, unsigned length = 74, unsigned offset = 0)
{
    QByteArray bytes(static_cast<int>(length), '\0');
    EXPECT_TRUE(NxSim::Eeprom::read(eeprom, offset, length, bytes.data()));
    return bytes;
}

void putImage(int eeprom, const QByteArray& bytes)
{
    NxSim::Eeprom::setWriteEnabled(true);
    ASSERT_TRUE(NxSim::Eeprom::write(eeprom, 0, static_cast<unsigned>(bytes.size()), bytes.constData()));
    NxSim::Eeprom::setWriteEnabled(false);
}

QVariantMap calibrationMapOf(int count = 296)
{
    QVariantList coefficients;
    for (int i = 0; i < count; ++i)
        coefficients.append(1000 + i);
    return {{QStringLiteral("AdjustementSite"), 65536 + 9},
            {QStringLiteral("AdjustementDate"), qint64(1700000000)},
            {QStringLiteral("NextAdjustementDate"), 0u},
            {QStringLiteral("AdjustementCoefficients"), coefficients}};
}

class NxVersionTest : public NxTest::InstrumentRootTest {
protected:
    QObject m_object;
    NxVersion m_version{&m_object};
    const QVariantMap m_invalid{{QStringLiteral("CRC"), false}};
};

TEST_F(NxVersionTest, ReadsTheRecordOnceAndHandsBrandAndModelToTheBoard)
{
    QVariantMap map = sampleIdentityMap();
    putImage(0, NxIdentityRecord::encode(map));
    const QVariantMap first = m_version.identityRecord();
    EXPECT_EQ(first.size(), 13);
    EXPECT_EQ(first.value(QStringLiteral("CRC")), QVariant(true));
    EXPECT_EQ(first.value(QStringLiteral("Model")), QVariant(QStringLiteral("6107")));
    EXPECT_EQ(first.value(QStringLiteral("SerialNumber")), QVariant(QByteArray("AB12----")));
    NxBoardRev board;
    EXPECT_EQ(board.getBrand(), BRAND_BRELCO);
    EXPECT_EQ(board.getModel(), MODEL_6107);

    // Later reads come from the cache, not from the EEPROM.
    NxSim::Eeprom::erase(0);
    EXPECT_EQ(m_version.identityRecord(), first);
}

TEST_F(NxVersionTest, AnUnknownModelKeepsItsTextAndTellsTheBoardUnknown)
{
    QVariantMap map = sampleIdentityMap();
    map.insert(QStringLiteral("Model"), QStringLiteral("1234"));
    putImage(0, NxIdentityRecord::encode(map));
    EXPECT_EQ(m_version.identityRecord().value(QStringLiteral("Model")), QVariant(QStringLiteral("1234")));
    EXPECT_EQ(NxBoardRev().getModel(), MODEL_UNKNOWN);
}

TEST_F(NxVersionTest, AFailedFirstReadStaysUntilAWriteOrInvalidation)
{
    NxSim::Eeprom::erase(0);
    EXPECT_EQ(m_version.identityRecord(), m_invalid);
    putImage(0, NxIdentityRecord::encode(sampleIdentityMap()));
    EXPECT_EQ(m_version.identityRecord(), m_invalid);
    m_version.invalidateEepromsContent(QDBusMessage());
    EXPECT_EQ(m_version.identityRecord(), m_invalid);
}

TEST_F(NxVersionTest, AnUnreachableEepromReadsInvalid)
{
    NxSim::Eeprom::setUnreachable(0, true);
    EXPECT_EQ(m_version.identityRecord(), m_invalid);
}

TEST_F(NxVersionTest, WritingStoresTheRecordAndCachesItsStoredForm)
{
    NxSim::Eeprom::erase(0);
    m_version.setEepromInstrument(sampleIdentityMap(), QDBusMessage());
    const QByteArray stored = image(0, 80);
    EXPECT_EQ(stored.left(74), NxIdentityRecord::encode(sampleIdentityMap()));
    EXPECT_EQ(stored.mid(74), QByteArray(6, '\xFF'));
    EXPECT_FALSE(NxSim::Eeprom::writeEnabled());

    NxSim::Eeprom::setUnreachable(0, true);
    const QVariantMap cached = m_version.identityRecord();
    EXPECT_EQ(cached, NxIdentityRecord::decode(stored.left(74)));
    EXPECT_EQ(cached.value(QStringLiteral("HrxSessionPassword")), QVariant(QByteArray("86420") + QByteArray(11, '\0')));
    EXPECT_FALSE(cached.contains(QStringLiteral("Extra")));
}

TEST_F(NxVersionTest, AMissingKeyWritesNothingAndEmptiesTheCache)
{
    const QByteArray before = image(0);
    EXPECT_EQ(m_version.identityRecord().value(QStringLiteral("CRC")), QVariant(true));
    QVariantMap map = sampleIdentityMap();
    map.remove(QStringLiteral("HrxSessionPassword"));
    m_version.setEepromInstrument(map, QDBusMessage());
    EXPECT_EQ(image(0), before);
    NxSim::Eeprom::erase(0);
    EXPECT_EQ(m_version.identityRecord(), m_invalid);
}

TEST_F(NxVersionTest, FailedWritesNeverLeaveAValidLookingCache)
{
    const struct {
        const char* what;
        std::function<void()> breakIt;
    } cases[] = {
        {"write enable", [] { NxSim::Board::instance().setInt("eeprom", "fail_write_enable", 1); }},
        {"write", [] { NxSim::Eeprom::setUnreachable(0, true); }},
    };
    for (const auto& c : cases) {
        NxTest::InstrumentRoot root;
        QObject object;
        NxVersion version(&object);
        NxSim::Eeprom::erase(0);
        c.breakIt();
        version.setEepromInstrument(sampleIdentityMap(), QDBusMessage());
        NxSim::Board::instance().setInt("eeprom", "fail_write_enable", 0);
        NxSim::Eeprom::setUnreachable(0, false);
        // The cache was emptied: the next read sees the EEPROM as it is.
        EXPECT_EQ(version.identityRecord(), m_invalid) << c.what;
        EXPECT_EQ(image(0), QByteArray(74, '\xFF')) << c.what;
    }
}

TEST_F(NxVersionTest, InvalidationSpoilsBothRecords)
{
    putImage(1, QByteArray(8, '\x5A'));
    EXPECT_EQ(m_version.identityRecord().value(QStringLiteral("CRC")), QVariant(true));
    const QByteArray payload = image(0).mid(2);
    m_version.invalidateEepromsContent(QDBusMessage());
    EXPECT_EQ(image(0).left(2), QByteArray(2, '\0'));
    EXPECT_EQ(image(0).mid(2), payload);
    EXPECT_EQ(image(1, 8), QByteArray(2, '\0') + QByteArray(6, '\x5A'));
    EXPECT_FALSE(NxSim::Eeprom::writeEnabled());
    EXPECT_EQ(m_version.identityRecord(), m_invalid);
}

TEST_F(NxVersionTest, InvalidationGoesOnWhenTheMeasureBoardFails)
{
    NxSim::Eeprom::setUnreachable(1, true);
    m_version.invalidateEepromsContent(QDBusMessage());
    EXPECT_EQ(image(0).left(2), QByteArray(2, '\0'));
    EXPECT_FALSE(NxSim::Eeprom::writeEnabled());
}

TEST_F(NxVersionTest, AFreshMeasureBoardLeavesTheFactoryCalibrated)
{
    const qint64 before = NxSim::Board::instance().boardTimeNs() / 1000000000;
    const QVariantMap read = m_version.getEepromMesure();
    ASSERT_EQ(read.value(QStringLiteral("CRC")), QVariant(true));
    EXPECT_EQ(read.value(QStringLiteral("AdjustementSite")), QVariant(int(NxSim::Eeprom::CALIBRATION_SITE)));
    const qint64 date = read.value(QStringLiteral("AdjustementDate")).toLongLong();
    EXPECT_GE(date, before);
    EXPECT_LE(date, before + 60);
    const QDateTime adjusted = QDateTime::fromSecsSinceEpoch(date, Qt::UTC);
    EXPECT_EQ(read.value(QStringLiteral("NextAdjustementDate")).toLongLong(), adjusted.addYears(1).toSecsSinceEpoch());
    const QVariantList coefficients = read.value(QStringLiteral("AdjustementCoefficients")).toList();
    ASSERT_EQ(coefficients.size(), NxMeasureRecord::M_coefficientCount);
    const auto defaults = NxPlatform::defaultAdjustmentCoefficients();
    for (int i = 0; i < coefficients.size(); ++i)
        ASSERT_EQ(coefficients[i], QVariant(uint(defaults[size_t(i)]))) << i;
    EXPECT_EQ(coefficients[137], QVariant(72090u));
    EXPECT_EQ(coefficients[0], QVariant(0u));

    // An erased board reads as blank once the cache is emptied.
    ASSERT_TRUE(NxSim::Eeprom::erase(1));
    NxVersion fresh(&m_object);
    EXPECT_EQ(fresh.getEepromMesure(), m_invalid);
}

TEST_F(NxVersionTest, ABlankMeasureBoardReadsInvalidUntilWritten)
{
    ASSERT_TRUE(NxSim::Eeprom::erase(1));
    EXPECT_EQ(m_version.getEepromMesure(), m_invalid);
    // The failed first read stays until a write or an invalidation.
    putImage(1, NxMeasureRecord::encode(calibrationMapOf()));
    EXPECT_EQ(m_version.getEepromMesure(), m_invalid);
    m_version.invalidateEepromsContent(QDBusMessage());
    putImage(1, NxMeasureRecord::encode(calibrationMapOf()));
    const QVariantMap read = m_version.getEepromMesure();
    EXPECT_EQ(read.value(QStringLiteral("CRC")), QVariant(true));
    EXPECT_EQ(read.value(QStringLiteral("AdjustementSite")), QVariant(9));
    EXPECT_EQ(read.value(QStringLiteral("AdjustementCoefficients")).toList().value(295), QVariant(1295u));
}

TEST_F(NxVersionTest, AnUnreachableMeasureBoardReadsInvalid)
{
    putImage(1, NxMeasureRecord::encode(calibrationMapOf()));
    NxSim::Eeprom::setUnreachable(1, true);
    EXPECT_EQ(m_version.getEepromMesure(), m_invalid);
}

TEST_F(NxVersionTest, WritingTheCalibrationStoresItAndCachesItsStoredForm)
{
    m_version.setEepromMesure(calibrationMapOf(), QDBusMessage());
    const QByteArray stored = image(1, 1200);
    EXPECT_EQ(stored.left(1196), NxMeasureRecord::encode(calibrationMapOf()));
    EXPECT_EQ(stored.mid(1196), QByteArray(4, '\xFF'));
    EXPECT_FALSE(NxSim::Eeprom::writeEnabled());
    // The identity record is not touched.
    EXPECT_EQ(m_version.identityRecord().value(QStringLiteral("CRC")), QVariant(true));

    NxSim::Eeprom::setUnreachable(1, true);
    EXPECT_EQ(m_version.getEepromMesure(), NxMeasureRecord::decode(stored.left(1196)));
}

TEST_F(NxVersionTest, ARefusedOrFailedCalibrationWriteLeavesNothingValidLooking)
{
    const struct {
        const char* what;
        QVariantMap map;
        std::function<void()> breakIt;
    } cases[] = {
        {"missing date",
         [] {
             QVariantMap m = calibrationMapOf();
             m.remove(QStringLiteral("NextAdjustementDate"));
             return m;
         }(),
         [] {}},
        {"295 coefficients", calibrationMapOf(295), [] {}},
        {"297 coefficients", calibrationMapOf(297), [] {}},
        {"write enable", calibrationMapOf(), [] { NxSim::Board::instance().setInt("eeprom", "fail_write_enable", 1); }},
        {"write", calibrationMapOf(), [] { NxSim::Eeprom::setUnreachable(1, true); }},
    };
    for (const auto& c : cases) {
        NxTest::InstrumentRoot root;
        ASSERT_TRUE(NxSim::Eeprom::erase(1)) << c.what;
        QObject object;
        NxVersion version(&object);
        c.breakIt();
        version.setEepromMesure(c.map, QDBusMessage());
        NxSim::Board::instance().setInt("eeprom", "fail_write_enable", 0);
        NxSim::Eeprom::setUnreachable(1, false);
        EXPECT_FALSE(NxSim::Eeprom::writeEnabled()) << c.what;
        EXPECT_EQ(image(1, 1196), QByteArray(1196, '\xFF')) << c.what;
        // The cache was emptied: the next read sees the EEPROM as it is.
        EXPECT_EQ(version.getEepromMesure(), m_invalid) << c.what;
    }
}

TEST_F(NxVersionTest, InvalidationEmptiesTheCalibrationCache)
{
    m_version.setEepromMesure(calibrationMapOf(), QDBusMessage());
    EXPECT_EQ(m_version.getEepromMesure().value(QStringLiteral("CRC")), QVariant(true));
    const QByteArray payload = image(1, 1196).mid(2);
    m_version.invalidateEepromsContent(QDBusMessage());
    EXPECT_EQ(image(1, 1196), QByteArray(2, '\0') + payload);
    EXPECT_EQ(m_version.getEepromMesure(), m_invalid);
}

TEST(NxVersionCredentials, OnlyTrustedAccountsReadThem)
{
    EXPECT_TRUE(NxVersion::isTrustedUid(0));
    EXPECT_FALSE(NxVersion::isTrustedUid(65534));
    EXPECT_FALSE(NxVersion::isTrustedUid(4000000));
    EXPECT_EQ(NxVersion::calculateCrc16("123456789"), 0xBB3D);
}

} // namespace
