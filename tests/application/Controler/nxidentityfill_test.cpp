#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxconfssi.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Device/nxdevicesettings.h"
#include "Controler/nxstartup.h"
#include "nxbmtesthelpers.h"
#include "nxsimeeprom.h"
#include "nxsocmanager.h"
#include "nxtestbus.h"
#include "nxtestroot.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The real board manager on a private bus, with a system image version and an
// application that answers "-V" the way NxApp does.
class IdentityFromBoardManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root.writeFile(QStringLiteral("/etc/sw_version"), "3.2.1-DRAFT\n");
        const QString app = m_root.writeFile(QStringLiteral("/opt/NxApp"), "#!/bin/sh\necho 1.21\n");
        QFile::setPermissions(app, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        NxBmTest::makeDefaultProfile(m_root);
        if (blankMeasureBoard()) {
            ASSERT_TRUE(NxSim::Eeprom::erase(1));
        }
        m_service = std::make_unique<NxBmTest::ServiceProcess>();
        ASSERT_TRUE(m_bus.isRunning());
        ASSERT_TRUE(NxBmTest::waitForService());
        NxControler::installIdentitySources();
    }
    void TearDown() override { NxConf::NxSsiSources::install({}); }
    virtual bool blankMeasureBoard() const { return false; }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxBmTest::ServiceProcess> m_service;
};

// The same board with its measure EEPROM erased.
class IdentityOnBlankMeasureBoard : public IdentityFromBoardManager {
protected:
    bool blankMeasureBoard() const override { return true; }
};

// A fresh simulated board leaves the factory calibrated with the defaults NxApp writes
// into a blank board: the fill succeeds.
TEST_F(IdentityFromBoardManager, AFreshBoardIsCalibratedWithTheDefaults)
{
    QMap<QString, QVariant> adjustment;
    ASSERT_TRUE(NxCtx::NxContextDevice::GetEepromAdjustment(adjustment));
    ASSERT_EQ(adjustment.value(QStringLiteral("CRC")), QVariant(true));
    NxConf::NxConfSsi ssi;
    EXPECT_TRUE(ssi.initConfigSsi());
    EXPECT_EQ(ssi.getAjustementSite(), int(NxSim::Eeprom::CALIBRATION_SITE));
    const QList<QVariant> coefficients = ssi.getCoeffs();
    ASSERT_EQ(coefficients.size(), 296);
    const QVariantList defaults =
        NxCtx::NxContextDevice::defaultAdjustment().value(QStringLiteral("AdjustementCoefficients")).toList();
    ASSERT_EQ(defaults.size(), 296);
    for (int i = 0; i < 296; ++i)
        ASSERT_EQ(coefficients[i].toUInt(), defaults[i].toUInt()) << i;
}

TEST_F(IdentityOnBlankMeasureBoard, IdentityVersionsAndBatteryComeFromTheBoard)
{
    ASSERT_EQ(NxSocManager::setSoCRegister(0xD05, 0x2), 0);
    NxConf::NxConfSsi ssi;
    // A blank measure EEPROM: the fill fills what it can and reports the missing
    // adjustment.
    QMap<QString, QVariant> adjustment;
    ASSERT_TRUE(NxCtx::NxContextDevice::GetEepromAdjustment(adjustment));
    EXPECT_EQ(adjustment, (QMap<QString, QVariant>{{"CRC", false}}));
    EXPECT_FALSE(ssi.initConfigSsi());
    EXPECT_EQ(ssi.instrumentModel(), 0x6103);
    EXPECT_EQ(ssi.instrumentBrand(), 0);
    EXPECT_EQ(ssi.serialNumberText(), QStringLiteral("SIM00001"));
    EXPECT_EQ(ssi.firmwareVersion(), NxConf::NxSoftwareVersioning(2, 1, 0));
    EXPECT_EQ(ssi.nxappVersion(), NxConf::NxSoftwareVersioning(1, 21, 0));
    EXPECT_EQ(ssi.batteryType(), 1);
    EXPECT_EQ(ssi.getAjustementSite(), 0);

    // The default adjustment written into the blank EEPROM through the service is read
    // back, and the same fill succeeds.
    ASSERT_TRUE(NxCtx::NxContextDevice::InitEepromAdjustment());
    NxConf::NxConfSsi full;
    EXPECT_TRUE(full.initConfigSsi());
    EXPECT_EQ(full.getAjustementSite(), 65535);
    const QList<QVariant> coefficients = full.getCoeffs();
    ASSERT_EQ(coefficients.size(), 296);
    const QVariantList written =
        NxCtx::NxContextDevice::defaultAdjustment().value(QStringLiteral("AdjustementCoefficients")).toList();
    for (int i = 0; i < 296; ++i)
        ASSERT_EQ(coefficients[i].toUInt(), written[i].toUInt()) << i;
    EXPECT_EQ(coefficients[137].toUInt(), 72090u);

    // What reached the EEPROM is what a restarted service reads.
    m_service.reset();
    m_service = std::make_unique<NxBmTest::ServiceProcess>();
    ASSERT_TRUE(NxBmTest::waitForService());
    NxConf::NxConfSsi afterRestart;
    EXPECT_TRUE(afterRestart.initConfigSsi());
    EXPECT_EQ(afterRestart.getCoeffs(), coefficients);
}

// No board manager: the start-up reports the identity error.
TEST(IdentityWithoutBoardManager, StartUpReportsTheIdentityError)
{
    NxTest::PrivateSystemBus bus;
    NxTest::InstrumentRoot root;
    NxControler::installIdentitySources();
    NxConf::NxSsiSources sources = NxConf::NxSsiSources::installed();
    int pauses = 0;
    sources.pause = [&](int) { ++pauses; };
    NxConf::NxConfSsi ssi;
    EXPECT_FALSE(ssi.initConfigSsi(sources));
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(ssi.instrumentModel(), 0x6103);
    NxConf::NxSsiSources::install({});
}

} // namespace

namespace {

// The device context's battery reports reach the power-supply settings.
TEST(DeviceSettingsWiring, BatteryReportsSetThePowerSupplySection)
{
    NxTest::PrivateSystemBus bus;
    NxTest::InstrumentRoot root;
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    NxControler::installDeviceSettings();
    {
        NxCtx::NxContextDevice device;
        device.batteryStatusChanged(NxCtx::CHARGER_ON_BAT_INF_60);
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            EXPECT_EQ(configuration->alimentation(false)->batteryLevel(), NxConf::BATTERY_LEVEL_3);
            EXPECT_TRUE(configuration->alimentation(false)->flash());
        }
        device.batteryStatusChanged(NxCtx::CHARGER_ON_BAT_FULL);
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        EXPECT_EQ(configuration->alimentation(false)->batteryLevel(), NxConf::BATTERY_LEVEL_5);
        EXPECT_FALSE(configuration->alimentation(false)->flash());
    }
    NxCtx::NxDeviceSettings::install({});
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
}

} // namespace
