/*
 * Checks which text the relay sender takes as its key text: the warranty number while the board
 * can supply it, otherwise the configured fallback followed by two digits of the wall clock. The
 * fixture runs the board manager as a separate process on a private bus, and the test erases an
 * EEPROM with the simulator tool and restarts that process between the two halves. The sender is a
 * singleton, so its clock and the settings are put back in TearDown.
 */
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxdeviceinfosource.h"
#include "Context/Device/nxcontextdevice.h"
#include "controlpanel/nxcontrolpanelclock.h"
#include "controlpanel/nxhrxsendmessage.h"
#include "controlpanel/nxhrxsettings.h"
#include "nxbmtesthelpers.h"
#include "nxtestbus.h"
#include "nxtestroot.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A wall clock at a chosen second.
class FixedWallClock : public NxControlPanel::NxControlPanelClock {
public:
    explicit FixedWallClock(std::time_t seconds) : m_seconds(seconds) {}
    std::time_t wallTime() const override { return m_seconds; }

private:
    std::time_t m_seconds;
};

// The relay's key text against the board manager on the private bus, over the simulated board.
class HrxKeyText : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning());
        m_root.writeFile(QStringLiteral("/opt/relay.ini"), "fallbackText=TESTFBK\n");
        // Dropped after the file is written, so that the next use of the settings reads the new
        // fallback text.
        NxControlPanel::NxHrxSettings::reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        NxBmTest::makeDefaultProfile(m_root);
        m_service = std::make_unique<NxBmTest::ServiceProcess>();
        ASSERT_TRUE(NxBmTest::waitForService());
    }
    void TearDown() override
    {
        m_service.reset();
        NxControlPanel::NxHrxSendMessage::GetInstance()->setClock(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        NxControlPanel::NxHrxSettings::reset();
    }
    // True only if the tool ends by itself within 10 seconds with exit code 0.
    static bool nxsim(QStringList const& arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral(NX_SIM_TOOL), arguments);
        return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxBmTest::ServiceProcess> m_service;
};

TEST_F(HrxKeyText, WarrantyNumberThenFallbackAfterErase)
{
    auto* sender = NxControlPanel::NxHrxSendMessage::GetInstance();
    sender->setClock(std::make_shared<FixedWallClock>(1700000007));
    sender->computeEncryptKeyFromWarrantyNumber();
    EXPECT_EQ(sender->warrantyNumber(), QStringLiteral("000000001"));

    ASSERT_TRUE(nxsim({"eeprom", "erase", "0"}));
    // Ends the old process first; assigning directly would start the new one while the old still
    // ran.
    m_service.reset();
    m_service = std::make_unique<NxBmTest::ServiceProcess>();
    ASSERT_TRUE(NxBmTest::waitForService());
    sender->computeEncryptKeyFromWarrantyNumber();
    // The digits are the last two of the time in seconds, 1700000007 giving 07, not the seconds of
    // the minute, which would be 27.
    EXPECT_EQ(sender->warrantyNumber(), QStringLiteral("TESTFBK07"));
    sender->setClock(std::make_shared<FixedWallClock>(1700000042));
    sender->computeEncryptKeyFromWarrantyNumber();
    EXPECT_EQ(sender->warrantyNumber(), QStringLiteral("TESTFBK42"));
}

} // namespace
