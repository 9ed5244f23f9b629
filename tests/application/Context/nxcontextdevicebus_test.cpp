#include "Context/Device/nxcontextdevice.h"
#include "nxbmtesthelpers.h"
#include "nxsimeeprom.h"
#include "nxtestbus.h"
#include "nxtestprocess.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using NxCtx::NxContextDevice;

namespace {

// The real NxBoardManager on the private bus, over a board whose identity EEPROM is
// blank when `blank` is set.
class DeviceOnBoardManager : public ::testing::Test {
protected:
    void start(bool blank)
    {
        ASSERT_TRUE(m_bus.isRunning());
        NxBmTest::makeDefaultProfile(m_root);
        if (blank) {
            ASSERT_TRUE(NxSim::Eeprom::erase(0));
        }
        m_service = std::make_unique<NxBmTest::ServiceProcess>();
        ASSERT_TRUE(NxBmTest::waitForService());
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxBmTest::ServiceProcess> m_service;
};

// The model is read once per process: this case reads its first one in a process of its own.
TEST_F(DeviceOnBoardManager, BlankIdentityGetsTheDefaultRecord)
{
    NxTest::inOwnProcess([this] {
        start(true);
        QMap<QString, QVariant> record{{"old", 1}};
        ASSERT_TRUE(NxContextDevice::GetEepromIdentity(record));
        EXPECT_EQ(record, (QMap<QString, QVariant>{{"CRC", false}}));
        EXPECT_EQ(NxContextDevice::GetModel(), 0);
        EXPECT_EQ(NxContextDevice::GetBrand().value(), NxCtx::BRAND_MAKER);

        ASSERT_TRUE(NxContextDevice::InitEepromIdentity());
        ASSERT_TRUE(NxContextDevice::GetEepromIdentity(record));
        EXPECT_TRUE(record.value("CRC").toBool());
        EXPECT_EQ(record.value("Brand").toInt(), 0);
        EXPECT_EQ(record.value("Model").toString(), QStringLiteral("6103"));
        EXPECT_EQ(record.value("FirstPassTag").toInt(), 222);
        EXPECT_EQ(record.value("WarrantyNumber").toByteArray().size(), 9);
        // Per-unit relay passwords: digits only, of the record's lengths.
        const QByteArray instrument = record.value("HrxInstrumentPassword").toByteArray();
        const QByteArray session = record.value("HrxSessionPassword").toByteArray();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{30}$")).match(QString::fromLatin1(instrument)).hasMatch());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{16}$")).match(QString::fromLatin1(session)).hasMatch());
        EXPECT_NE(instrument, QByteArray("975319753197531975319753197531"));
        EXPECT_NE(session, QByteArray("8642086420864208"));
        // Not cached while the record was blank: the model is known now.
        EXPECT_EQ(NxContextDevice::GetModel(), 0x6103);

        QMap<QString, QVariant> incomplete = NxContextDevice::defaultIdentity();
        incomplete.remove("HrxSessionPassword");
        incomplete["SerialNumber"] = QStringLiteral("CHANGED1");
        EXPECT_FALSE(NxContextDevice::SetEepromIdentity(incomplete));
        ASSERT_TRUE(NxContextDevice::GetEepromIdentity(record));
        EXPECT_EQ(record.value("SerialNumber").toByteArray(), QByteArray("12345678"));
    });
}

TEST(NxContextDeviceDefaults, PasswordsDifferPerUnit)
{
    const QMap<QString, QVariant> a = NxContextDevice::defaultIdentity();
    const QMap<QString, QVariant> b = NxContextDevice::defaultIdentity();
    EXPECT_EQ(a.size(), 12);
    EXPECT_FALSE(a.contains("CRC"));
    EXPECT_NE(a.value("HrxInstrumentPassword"), b.value("HrxInstrumentPassword"));
    EXPECT_NE(a.value("HrxSessionPassword"), b.value("HrxSessionPassword"));
}

TEST_F(DeviceOnBoardManager, VersionsFromTheService)
{
    m_root.writeFile(QStringLiteral("/etc/sw_version"), "2.4.0-DRAFT\n");
    start(false);
    QMap<QString, QVariant> revisions;
    ASSERT_TRUE(NxContextDevice::GetRevisions(revisions));
    const QVector<QString> v = NxContextDevice::GetVersions();
    ASSERT_EQ(v.size(), 19);
    EXPECT_EQ(v[0], revisions.value("SOM").toString());
    EXPECT_EQ(v[6], QStringLiteral("2.4.0-DRAFT"));
    EXPECT_FALSE(v[7].isEmpty());
    // Our service has no network object yet, and never a USB network interface.
    EXPECT_EQ(v[4], QStringLiteral("No version information is available"));
    EXPECT_EQ(v[13], QStringLiteral("6103"));
    EXPECT_EQ(v[14], QStringLiteral("SIM00001"));
    EXPECT_EQ(NxContextDevice::GetModel(), 0x6103);
    EXPECT_EQ(NxContextDevice::GetBrand().toText(), QStringLiteral("KX"));
}

// The remote-control threads read the identity and the battery while the GUI thread does too, with the
// service there or not (a board manager starting or gone): every read answers as the
// service can, and the process lives on (in a copy of its own, so a corrupted heap fails
// this test only).
TEST_F(DeviceOnBoardManager, IdentityReadFromSeveralThreadsAtOnce)
{
    NxTest::inOwnProcess([this] {
        for (bool service : {false, true}) {
            SCOPED_TRACE(service ? "service there" : "no service");
            if (service)
                start(false);
            const int reads = service ? 100 : 250;
            std::atomic<int> answered{0};
            const auto read = [&answered, reads, service] {
                for (int i = 0; i < reads; ++i) {
                    QMap<QString, QVariant> record;
                    NxCtx::BatteryStatus battery = NxCtx::CHARGER_ON_NO_BAT;
                    bool charging = true;
                    if (NxContextDevice::GetEepromIdentity(record) == service &&
                        record.value("CRC").toBool() == service &&
                        NxContextDevice::GetBatteryStatus(battery, charging) == service)
                        ++answered;
                    if (service && (battery == NxCtx::CHARGER_ON_NO_BAT || charging))
                        --answered; // the simulated board's battery, off its charger
                }
            };
            std::vector<std::thread> threads;
            for (int t = 0; t < 3; ++t)
                threads.emplace_back(read);
            read();
            for (std::thread& t : threads)
                t.join();
            EXPECT_EQ(answered.load(), 4 * reads);
        }
    });
}

} // namespace
