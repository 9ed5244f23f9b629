#include "nxbmtesthelpers.h"
#include "nxconfiguration.h"
#include "nxconfssi.h"
#include "nxcontextdevice.h"
#include "nxdevicesettings.h"
#include "nxlocator.h"
#include "nxsocmanager.h"
#include "nxstartup.h"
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
        m_service = std::make_unique<NxBmTest::ServiceProcess>();
        ASSERT_TRUE(m_bus.isRunning());
        ASSERT_TRUE(NxBmTest::waitForService());
        NxControler::installIdentitySources();
    }
    void TearDown() override { NxConf::NxSsiSources::install({}); }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxBmTest::ServiceProcess> m_service;
};

TEST_F(IdentityFromBoardManager, IdentityVersionsAndBatteryComeFromTheBoard)
{
    ASSERT_EQ(NxSocManager::setSoCRegister(0xD05, 0x2), 0);
    NxConf::NxConfSsi ssi;
    // The board manager keeps no measurement-card record yet: the fill fills what it
    // can and reports the missing adjustment.
    EXPECT_FALSE(ssi.initConfigSsi());
    EXPECT_EQ(ssi.instrumentModel(), 0x6103);
    EXPECT_EQ(ssi.instrumentBrand(), 0);
    EXPECT_EQ(ssi.serialNumberText(), QStringLiteral("SIM00001"));
    EXPECT_EQ(ssi.firmwareVersion(), NxConf::NxSoftwareVersioning(2, 1, 0));
    EXPECT_EQ(ssi.nxappVersion(), NxConf::NxSoftwareVersioning(1, 21, 0));
    EXPECT_EQ(ssi.batteryType(), 1);
    EXPECT_EQ(ssi.getAjustementSite(), 0);

    // With an adjustment record the same fill succeeds.
    NxConf::NxSsiSources sources = NxConf::NxSsiSources::installed();
    sources.adjustment = [](QMap<QString, QVariant>& map) {
        map = {{"CRC", true},
               {"AdjustementSite", 12},
               {"AdjustementDate", 1600000000u},
               {"NextAdjustementDate", 0u},
               {"AdjustementCoefficients", QVariantList({1u, 2u})}};
        return true;
    };
    NxConf::NxConfSsi full;
    EXPECT_TRUE(full.initConfigSsi(sources));
    EXPECT_EQ(full.getAjustementSite(), 12);
    EXPECT_EQ(full.getCoeffs().size(), 2);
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
