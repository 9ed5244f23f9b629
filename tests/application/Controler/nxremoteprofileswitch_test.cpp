#include "Configuration/Sections/nxconfprofile.h"
#include "Context/Profile/nxcontextprofile.h"
#include "View/Display/Waveform/nxdispwavermsthdcf.h"
#include "View/Display/nxdisplay.h"
#include "nxcpsession.h"
#include "nxsimscreenfixture.h"

#include <QKeyEvent>

#include <memory>

namespace {

// The whole instrument on the simulated board with its remote control on a loopback port.
class NxRemoteProfileSwitchTest : public NxTest::SimScreenFixture {
protected:
    void TearDown() override
    {
        m_session.reset();
        SimScreenFixture::TearDown();
    }
    void startRemote()
    {
        NxControlPanel::NxControlPanelOptions options;
        options.startUsb = false;
        options.startDiscovery = false;
        options.receiver = m_mgr.get();
        // The manager answers the hand-over as on the instrument.
        m_mgr->setControlPanelAnswer(&NxControlPanel::semP_controlPanel);
        m_session = std::make_unique<NxCpTest::Session>(options);
        ASSERT_TRUE(m_session->connected());
    }
    static int currentProfile()
    {
        return int(Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->profile(false)->currentProfile());
    }
    std::unique_ptr<NxCpTest::Session> m_session;
};

// From the harmonic screen, 'CONT:USER:SET USER3' switches the profile (user 3's settings
// become the live ones) and ends on the waveform screen.
TEST_F(NxRemoteProfileSwitchTest, UserSetSwitchesAndShowsTheWaveformScreen)
{
    ASSERT_NO_FATAL_FAILURE(startOnFirstScreen());
    // As the core does once the first profile is loaded: the keys and the profile switch are
    // wired.
    m_mgr->startOtherContexts();
    ASSERT_NO_FATAL_FAILURE(startRemote());
    ASSERT_EQ(currentProfile(), 0);
    // User 3 has a document of his own, as after his first use.
    for (const char* folder : {"/tmp/User_part/user1_profile", "/tmp/User_part/user3_profile"})
        m_root.makeDir(QString::fromLatin1(folder));
    ASSERT_EQ(Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->lcd(false)->setBrightnessLevel(4), 0);
    ASSERT_EQ(m_mgr->contextProfile()->saveCurrentConfigToProfile(NxConf::PROFILE_USER3), 0);
    ASSERT_EQ(Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->lcd(false)->setBrightnessLevel(9), 0);
    m_mgr->manageHarmonicKeyPressed();
    m_mgr->manageHarmonicKeyReleased();
    ASSERT_TRUE(NxTest::waitFor(
        [this] { return dynamic_cast<NxView::NxDisp::NxDispWaveRmsThdCf*>(m_window->display()) == nullptr; }, 10000));

    int w = 0;
    QObject::connect(m_keyboard.get(), &NxKeyboard::NxKeyboardMgr::waveformKeyReleased, [&w] { ++w; });
    m_session->send("CONT:USER:SET USER3\nSYST:ERR?\n");
    EXPECT_EQ(m_session->receive(15, 20000), "0,No error \n\r");
    EXPECT_EQ(currentProfile(), 2);
    // The waveform key, pressed and released on the keyboard manager.
    EXPECT_TRUE(NxTest::waitFor([&w] { return w == 1; }, 5000));
    const bool onWaveform =
        runUntil([this] { return dynamic_cast<NxView::NxDisp::NxDispWaveRmsThdCf*>(m_window->display()) != nullptr; });
    ASSERT_TRUE(onWaveform);
    ASSERT_TRUE(advanceBoard());
    keepShot(QStringLiteral("remote_user3_waveform"));
    // User 3's own settings are the live ones.
    EXPECT_EQ(Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->lcd(false)->brightnessLevel(), 4);
}

} // namespace
