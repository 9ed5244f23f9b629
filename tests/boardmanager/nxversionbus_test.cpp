#include "boardmanager/Device/nxidentityrecord.h"
#include "boardmanager/Device/nxmeasurerecord.h"
#include "nxbmtesthelpers.h"
#include "nxhostpath.h"
#include "nxsimboard.h"
#include "nxsimeeprom.h"
#include "nxtestbus.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QString c_version = QStringLiteral("com.tervane.Lumetra2.BoardManager.Version");

QVariantMap blankMap()
{
    return {{QStringLiteral("Subsidiary"), 1},
            {QStringLiteral("Fabrication"), 1},
            {QStringLiteral("Brand"), 0},
            {QStringLiteral("Type"), 2},
            {QStringLiteral("Model"), QStringLiteral("6101")},
            {QStringLiteral("SerialNumber"), QStringLiteral("12345678")},
            {QStringLiteral("WarrantyNumber"), QStringLiteral("123456789")},
            {QStringLiteral("TroubleshootingTag"), 0},
            {QStringLiteral("RelaunchTag"), 0},
            {QStringLiteral("FirstPassTag"), 0},
            {QStringLiteral("HrxInstrumentPassword"), QStringLiteral("975319753197531975319753197531")},
            {QStringLiteral("HrxSessionPassword"), QStringLiteral("8642086420864208")}};
}

// As NxApp sends a blank record: ints in a list of variants, the date as 64 bits.
QVariantMap calibrationMap()
{
    QVariantList coefficients;
    for (int i = 0; i < 296; ++i)
        coefficients.append(i * 1000 + 1);
    return {{QStringLiteral("AdjustementSite"), 65535},
            {QStringLiteral("AdjustementDate"), qint64(1750000000)},
            {QStringLiteral("NextAdjustementDate"), 0u},
            {QStringLiteral("AdjustementCoefficients"), coefficients}};
}

QByteArray measureImage()
{
    QByteArray stored(1196, '\0');
    EXPECT_TRUE(NxSim::Eeprom::read(1, 0, 1196, stored.data()));
    return stored;
}

// The real service on a private bus, over a board prepared by `prepare`.
class ServiceOnBoard {
public:
    explicit ServiceOnBoard(const std::function<void()>& prepare = {})
    {
        NxBmTest::makeDefaultProfile(m_root);
        if (prepare)
            prepare();
        m_service = std::make_unique<NxBmTest::ServiceProcess>();
        m_ready = m_bus.isRunning() && NxBmTest::waitForService();
    }
    bool ready() const { return m_ready; }
    QDBusMessage call(const QString& method, const QVariantList& args = {},
                      const QString& path = QStringLiteral("/NxDeviceMgr"), const QString& interface = c_version)
    {
        QDBusMessage msg = QDBusMessage::createMethodCall(NxBmTest::c_service, path, interface, method);
        msg.setArguments(args);
        return QDBusConnection::systemBus().call(msg, QDBus::Block, 10000);
    }
    void restart()
    {
        m_service.reset();
        m_service = std::make_unique<NxBmTest::ServiceProcess>();
        m_ready = NxBmTest::waitForService();
    }
    QVariantMap getMap(const QString& method = QStringLiteral("getEepromInstrument"))
    {
        const QDBusMessage reply = call(method);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return qdbus_cast<QVariantMap>(reply.arguments().value(0));
    }

private:
    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxBmTest::ServiceProcess> m_service;
    bool m_ready = false;
};

TEST(NxVersionOnTheBus, AGoodRecordGivesEveryKey)
{
    ServiceOnBoard service;
    ASSERT_TRUE(service.ready());
    const QVariantMap map = service.getMap();
    EXPECT_EQ(map.value(QStringLiteral("CRC")), QVariant(true));
    EXPECT_EQ(map.size(), 13);
    for (const QString& key : NxIdentityRecord::payloadKeys())
        EXPECT_TRUE(map.contains(key)) << key.toStdString();
    EXPECT_EQ(map.value(QStringLiteral("Model")).toString(), QStringLiteral("6103"));
    EXPECT_EQ(map.value(QStringLiteral("Brand")).toInt(), 0);
    EXPECT_EQ(map.value(QStringLiteral("SerialNumber")).toByteArray(), QByteArray("SIM00001"));
    EXPECT_EQ(map.value(QStringLiteral("HrxSessionPassword")).toByteArray().size(), 16);
}

TEST(NxVersionOnTheBus, AnErasedRecordGivesOnlyAFalseCrc)
{
    ServiceOnBoard service([] { NxSim::Eeprom::erase(0); });
    ASSERT_TRUE(service.ready());
    EXPECT_EQ(service.getMap(), (QVariantMap{{QStringLiteral("CRC"), false}}));
}

TEST(NxVersionOnTheBus, SetWritesTheRecordAndAnswersEmpty)
{
    ServiceOnBoard service;
    ASSERT_TRUE(service.ready());
    const QDBusMessage reply = service.call(QStringLiteral("setEepromInstrument"), {blankMap()});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_TRUE(reply.arguments().isEmpty());
    QByteArray stored(74, '\0');
    ASSERT_TRUE(NxSim::Eeprom::read(0, 0, 74, stored.data()));
    EXPECT_EQ(stored, NxIdentityRecord::encode(blankMap()));
    const QVariantMap map = service.getMap();
    EXPECT_EQ(map.value(QStringLiteral("CRC")), QVariant(true));
    EXPECT_EQ(map.value(QStringLiteral("Model")).toString(), QStringLiteral("6101"));
}

TEST(NxVersionOnTheBus, FailuresAreNamedErrors)
{
    ServiceOnBoard service;
    ASSERT_TRUE(service.ready());
    QVariantMap lacking = blankMap();
    lacking.remove(QStringLiteral("Brand"));
    QDBusMessage reply = service.call(QStringLiteral("setEepromInstrument"), {lacking});
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QStringLiteral("com.tervane.Lumetra2.BoardManager.Error.Write"));
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("Data not valid"));

    NxSim::Board::instance().setInt("eeprom", "fail_write_enable", 1);
    reply = service.call(QStringLiteral("setEepromInstrument"), {blankMap()});
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QStringLiteral("com.tervane.Lumetra2.BoardManager.Error.Initialisation"));
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("Not able to enable write permission in eeprom"));
    NxSim::Board::instance().setInt("eeprom", "fail_write_enable", 0);

    NxSim::Eeprom::setUnreachable(1, true);
    reply = service.call(QStringLiteral("invalidateEepromsContent"));
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QStringLiteral("com.tervane.Lumetra2.BoardManager.Error.Write"));
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("Not able to write in eeprom"));
    EXPECT_EQ(service.getMap(), (QVariantMap{{QStringLiteral("CRC"), false}}));
}

TEST(NxVersionOnTheBus, ABlankCalibrationIsWrittenAndReadBack)
{
    ServiceOnBoard service([] { NxSim::Eeprom::erase(1); });
    ASSERT_TRUE(service.ready());
    EXPECT_EQ(service.getMap(QStringLiteral("getEepromMesure")), (QVariantMap{{QStringLiteral("CRC"), false}}));
    const QDBusMessage reply = service.call(QStringLiteral("setEepromMesure"), {calibrationMap()});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_TRUE(reply.arguments().isEmpty());
    EXPECT_EQ(measureImage(), NxMeasureRecord::encode(calibrationMap()));

    // Once from the cache, once from the EEPROM after a restart: the same answer.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            service.restart();
            ASSERT_TRUE(service.ready());
        }
        const QDBusMessage answer = service.call(QStringLiteral("getEepromMesure"));
        ASSERT_EQ(answer.type(), QDBusMessage::ReplyMessage);
        EXPECT_EQ(answer.signature(), QStringLiteral("a{sv}"));
        const QVariantMap map = qdbus_cast<QVariantMap>(answer.arguments().value(0));
        EXPECT_EQ(map.value(QStringLiteral("CRC")), QVariant(true)) << pass;
        EXPECT_EQ(map.value(QStringLiteral("AdjustementSite")), QVariant(65535)) << pass;
        EXPECT_EQ(map.value(QStringLiteral("AdjustementDate")), QVariant(1750000000u)) << pass;
        EXPECT_EQ(map.value(QStringLiteral("NextAdjustementDate")), QVariant(0u)) << pass;
        const QDBusArgument array = map.value(QStringLiteral("AdjustementCoefficients")).value<QDBusArgument>();
        EXPECT_EQ(array.currentSignature(), QStringLiteral("av")) << pass;
        const QVariantList coefficients = qdbus_cast<QVariantList>(array);
        ASSERT_EQ(coefficients.size(), 296) << pass;
        for (int i = 0; i < 296; ++i)
            ASSERT_EQ(coefficients[i], QVariant(uint(i * 1000 + 1))) << pass << " " << i;
    }
}

TEST(NxVersionOnTheBus, TheCoefficientArrayEchoedBackIsWrittenInTheSameOrder)
{
    ServiceOnBoard service([] {
        QVariantMap map = calibrationMap();
        QVariantList reversed;
        for (int i = 295; i >= 0; --i)
            reversed.append(uint(i) * 7u + 3u);
        map.insert(QStringLiteral("AdjustementCoefficients"), reversed);
        NxSim::Eeprom::setWriteEnabled(true);
        const QByteArray record = NxMeasureRecord::encode(map);
        NxSim::Eeprom::write(1, 0, static_cast<unsigned>(record.size()), record.constData());
        NxSim::Eeprom::setWriteEnabled(false);
    });
    ASSERT_TRUE(service.ready());
    const QByteArray before = measureImage();
    // After a calibration NxApp sends back the map it read, "CRC" and all, with a new date.
    QVariantMap map = service.getMap(QStringLiteral("getEepromMesure"));
    ASSERT_EQ(map.value(QStringLiteral("CRC")), QVariant(true));
    map.insert(QStringLiteral("AdjustementDate"), 1760000000u);
    const QDBusMessage reply = service.call(QStringLiteral("setEepromMesure"), {map});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    const QByteArray after = measureImage();
    EXPECT_EQ(after.mid(12), before.mid(12));
    EXPECT_EQ(after.mid(4, 4), QByteArray("\x68\xE7\x78\x00", 4));
    EXPECT_EQ(NxMeasureRecord::decode(after).value(QStringLiteral("CRC")), QVariant(true));
}

TEST(NxVersionOnTheBus, CalibrationFailuresAreNamedErrors)
{
    ServiceOnBoard service([] { NxSim::Eeprom::erase(1); });
    ASSERT_TRUE(service.ready());
    const QString write = QStringLiteral("com.tervane.Lumetra2.BoardManager.Error.Write");
    QVariantMap lacking = calibrationMap();
    lacking.remove(QStringLiteral("NextAdjustementDate"));
    QVariantMap shortList = calibrationMap();
    QVariantList coefficients = shortList.value(QStringLiteral("AdjustementCoefficients")).toList();
    coefficients.removeLast();
    shortList.insert(QStringLiteral("AdjustementCoefficients"), coefficients);
    QVariantMap notAList = calibrationMap();
    notAList.insert(QStringLiteral("AdjustementCoefficients"), QStringLiteral("1 2 3"));
    for (const QVariantMap& map : {lacking, shortList, notAList}) {
        const QDBusMessage reply = service.call(QStringLiteral("setEepromMesure"), {map});
        ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(reply.errorName(), write);
        EXPECT_EQ(reply.errorMessage(), QStringLiteral("Data not valid"));
    }
    EXPECT_EQ(measureImage(), QByteArray(1196, '\xFF'));

    NxSim::Board::instance().setInt("eeprom", "fail_write_enable", 1);
    QDBusMessage reply = service.call(QStringLiteral("setEepromMesure"), {calibrationMap()});
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QStringLiteral("com.tervane.Lumetra2.BoardManager.Error.Initialisation"));
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("Not able to enable write permission in eeprom"));
    NxSim::Board::instance().setInt("eeprom", "fail_write_enable", 0);

    NxSim::Eeprom::setUnreachable(1, true);
    reply = service.call(QStringLiteral("setEepromMesure"), {calibrationMap()});
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), write);
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("Not able to write in eeprom"));
    // An unreadable EEPROM is no error for the reader: only "CRC" false.
    reply = service.call(QStringLiteral("getEepromMesure"));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(qdbus_cast<QVariantMap>(reply.arguments().value(0)), (QVariantMap{{QStringLiteral("CRC"), false}}));
}

TEST(NxVersionOnTheBus, ASpoiledCalibrationCrcReadsFalse)
{
    ServiceOnBoard service([] {
        QByteArray record = NxMeasureRecord::encode(calibrationMap());
        record[500] = static_cast<char>(record[500] ^ 0x10);
        NxSim::Eeprom::setWriteEnabled(true);
        NxSim::Eeprom::write(1, 0, static_cast<unsigned>(record.size()), record.constData());
        NxSim::Eeprom::setWriteEnabled(false);
    });
    ASSERT_TRUE(service.ready());
    EXPECT_EQ(service.getMap(QStringLiteral("getEepromMesure")), (QVariantMap{{QStringLiteral("CRC"), false}}));
}

TEST(NxVersionOnTheBus, RevisionsAndSoftwareVersions)
{
    // The version run is a child of the service: its end must still reach Qt.
    ServiceOnBoard service([] {
        NxSim::Board::instance().setInt("boardrev", "fpga", 0x00020005);
        const QString app = NxPlatform::hostPath(QStringLiteral("/opt/NxApp"));
        QDir().mkpath(QFileInfo(app).absolutePath());
        QFile script(app);
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\necho 1.21\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    ASSERT_TRUE(service.ready());
    QDBusMessage reply = service.call(QStringLiteral("getRevision"));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    const QVariantMap revisions = qdbus_cast<QVariantMap>(reply.arguments().value(0));
    EXPECT_EQ(revisions.value(QStringLiteral("FPGA")).toString(), QStringLiteral("2.5"));
    EXPECT_EQ(revisions.value(QStringLiteral("SOM")).type(), QVariant::UInt);
    EXPECT_EQ(revisions.size(), 4);
    reply = service.call(QStringLiteral("getSoftwareVersions"));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    const QVariantMap versions = qdbus_cast<QVariantMap>(reply.arguments().value(0));
    EXPECT_EQ(versions.value(QStringLiteral("NxBoardManager")).toString(), QStringLiteral("2.06"));
    EXPECT_EQ(versions.value(QStringLiteral("NxApp")).toByteArray(), QByteArray("1.21"));
}

TEST(NxVersionOnTheBus, TheDeviceObjectServesMgrAndVersion)
{
    ServiceOnBoard service;
    ASSERT_TRUE(service.ready());
    const QString xml = service
                            .call(QStringLiteral("Introspect"), {}, QStringLiteral("/NxDeviceMgr"),
                                  QStringLiteral("org.freedesktop.DBus.Introspectable"))
                            .arguments()
                            .value(0)
                            .toString();
    EXPECT_TRUE(xml.contains(QStringLiteral("interface name=\"com.tervane.Lumetra2.BoardManager.MGR\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("interface name=\"com.tervane.Lumetra2.BoardManager.Version\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<method name=\"getEepromInstrument\">\n      <arg type=\"a{sv}\" "
                                            "direction=\"out\"/>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<method name=\"setEepromInstrument\">\n      <arg type=\"a{sv}\" "
                                            "direction=\"in\"/>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<method name=\"getEepromMesure\">\n      <arg type=\"a{sv}\" "
                                            "direction=\"out\"/>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<method name=\"setEepromMesure\">\n      <arg type=\"a{sv}\" "
                                            "direction=\"in\"/>")))
        << xml.toStdString();
}

} // namespace
