#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfprofile.h"
#include "Context/Configuration/nxnightmodeswitch.h"
#include "Context/Profile/nxcontextprofile.h"
#include "View/nxuitheme.h"
#include "View/Display/Waveform/RmsThdCf/nxdispwavecursorvalues.h"
#include "View/Display/Waveform/nxdispwavermsthdcf.h"
#include "View/Display/nxdisplay.h"
#include "nxcpsession.h"
#include "nxsimscreenfixture.h"

#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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
    EXPECT_EQ(m_session->receive(13, 20000), "0,No error \n\r");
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

// The colour section's set-up document with night mode on or off, as 'CONT:LCD:COL' brings it.
QJsonObject nightModeDocument(bool night)
{
    NxConf::NxConfColors colours;
    colours.setNightModeActivated(night);
    QJsonObject document;
    colours.write(document);
    return document;
}

// Night mode switched again and again by the set-up document that 'CONT:LCD:COL' reads on the
// interpreter's thread, while the function keys change the screens: the switches reach the
// colour and icon services on the GUI thread only, between the screens' restyles, and the
// screen at the end is drawn in the theme last asked for.
TEST_F(NxRemoteProfileSwitchTest, NightModeSwitchedRemotelyWhileTheScreensChange)
{
    Nx::NxLocator<NxCtx::NxNightModeSwitch>::provide(std::make_unique<NxView::NxUiTheme>());
    ASSERT_NO_FATAL_FAILURE(startOnFirstScreen());
    m_mgr->startOtherContexts();

    using Key = void (NxCtx::NxContextMgr::*)();
    const std::vector<std::pair<Key, Key>> keys = {
        {&NxCtx::NxContextMgr::manageMonitoringKeyPressed, &NxCtx::NxContextMgr::manageMonitoringKeyReleased},
        {&NxCtx::NxContextMgr::manageHarmonicKeyPressed, &NxCtx::NxContextMgr::manageHarmonicKeyReleased},
        {&NxCtx::NxContextMgr::manageTrendKeyPressed, &NxCtx::NxContextMgr::manageTrendKeyReleased},
        {&NxCtx::NxContextMgr::managePowerKeyPressed, &NxCtx::NxContextMgr::managePowerKeyReleased},
        {&NxCtx::NxContextMgr::manageAlarmKeyPressed, &NxCtx::NxContextMgr::manageAlarmKeyReleased},
        {&NxCtx::NxContextMgr::manageEnergyKeyPressed, &NxCtx::NxContextMgr::manageEnergyKeyReleased},
        {&NxCtx::NxContextMgr::manageSetupKeyPressed, &NxCtx::NxContextMgr::manageSetupKeyReleased},
        {&NxCtx::NxContextMgr::manageWaveformKeyPressed, &NxCtx::NxContextMgr::manageWaveformKeyReleased},
    };
    // As fast as the interpreter's thread reads them, while the screens change; the last
    // asks for night mode.
    std::atomic<bool> switching{true};
    std::thread interpreter([&switching] {
        for (int i = 0; i < 81; ++i) {
            const QJsonObject document = nightModeDocument(i % 2 == 0);
            Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->colors(false)->read(document);
            std::this_thread::yield();
        }
        switching = false;
    });
    size_t pressed = 0;
    while (switching || pressed < keys.size()) {
        const std::pair<Key, Key>& key = keys[pressed++ % keys.size()];
        (m_mgr.get()->*key.first)();
        (m_mgr.get()->*key.second)();
        QCoreApplication::processEvents();
    }
    interpreter.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(Nx::NxLocator<NxView::NxUiColors>::get().getDispBackground(), QColor(0, 0, 0));
    // And a screen built in the day theme, switched to the night one while it is shown.
    auto switchRemotely = [](bool night) {
        std::thread([night] {
            Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->colors(false)->read(nightModeDocument(night));
        }).join();
        QCoreApplication::processEvents();
    };
    switchRemotely(false);
    m_mgr->manageTrendKeyPressed();
    m_mgr->manageTrendKeyReleased();
    ASSERT_TRUE(runUntil([this] { return m_window->display() != nullptr; }));
    switchRemotely(true);
    keepShot(QStringLiteral("remote_night_mode"));
    // The screen's ground is the night theme's black, with no band left in the day theme's
    // white (a line or a frame's border is thinner).
    const QImage shot = m_window->grab(QRect(0, 0, 800, 480)).toImage().convertToFormat(QImage::Format_RGB32);
    int black = 0;
    int whiteRows = 0;
    int widestWhiteBand = 0;
    for (int y = 0; y < shot.height(); ++y) {
        int white = 0;
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            black += p == qRgb(0, 0, 0);
            white += p == qRgb(255, 255, 255);
        }
        whiteRows = white > shot.width() * 9 / 10 ? whiteRows + 1 : 0;
        widestWhiteBand = std::max(widestWhiteBand, whiteRows);
    }
    EXPECT_GT(black, 800 * 480 / 2);
    EXPECT_LT(widestWhiteBand, 5);
}

// The waveform screen, built in the day theme and switched remotely to the night one while it
// is shown: its cursor band, values and all, is on the night ground, not left in the day
// theme's white under values written in the night theme's white.
TEST_F(NxRemoteProfileSwitchTest, WaveformCursorBandFollowsANightSwitchWhileShown)
{
    Nx::NxLocator<NxCtx::NxNightModeSwitch>::provide(std::make_unique<NxView::NxUiTheme>());
    ASSERT_NO_FATAL_FAILURE(startOnFirstScreen());
    m_mgr->startOtherContexts();
    auto* screen = dynamic_cast<NxView::NxDisp::NxDispWaveRmsThdCf*>(m_window->display());
    ASSERT_NE(screen, nullptr);
    std::thread([] {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->colors(false)->read(nightModeDocument(true));
    }).join();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_window->display(), screen);
    QWidget* band = screen->cursorValues();
    const QRect area(band->mapTo(m_window.get(), QPoint(0, 0)), band->size());
    const QImage shot = m_window->grab(QRect(0, 0, 800, 480)).toImage().convertToFormat(QImage::Format_RGB32);
    int white = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            white += shot.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_LT(white, area.width() * area.height() / 10);
}

// User 1 in the day theme, user 2 in the night one; the phasors of L1 were last shown, the
// harmonics are: 'CONT:USER:SET USER2' ends on the phasors built in the night theme, every
// label box and tag on the night ground, as a restyle of the same screen draws them.
TEST_F(NxRemoteProfileSwitchTest, AUserSwitchOpensTheWaveformScreenInTheNewUsersTheme)
{
    Nx::NxLocator<NxCtx::NxNightModeSwitch>::provide(std::make_unique<NxView::NxUiTheme>());
    ASSERT_NO_FATAL_FAILURE(startOnFirstScreen());
    m_mgr->startOtherContexts();
    ASSERT_NO_FATAL_FAILURE(startRemote());
    for (const char* folder : {"/tmp/User_part/user1_profile", "/tmp/User_part/user2_profile"})
        m_root.makeDir(QString::fromLatin1(folder));
    auto setNight = [](bool night) {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->colors(false)->setNightModeActivated(night);
        QCoreApplication::processEvents();
    };
    setNight(true);
    ASSERT_EQ(m_mgr->contextProfile()->saveCurrentConfigToProfile(NxConf::PROFILE_USER2), 0);
    setNight(false);
    m_mgr->manageWaveformKeyPressed();
    m_mgr->manageWaveformKeyReleased();
    emit m_keyboard->menu6KeyReleased();
    // 3U, 3V, 3A, L1.
    for (int i = 0; i < 3; ++i) {
        emit m_keyboard->downKeyPressed();
        emit m_keyboard->downKeyReleased();
    }
    ASSERT_TRUE(advanceBoard());
    m_mgr->manageHarmonicKeyPressed();
    m_mgr->manageHarmonicKeyReleased();
    ASSERT_TRUE(advanceBoard());
    std::vector<QColor> builtIn;
    QObject::connect(m_mgr.get(), &NxAcquisition::NxMeasureRequester::newDisplay,
                     [&builtIn] { builtIn.push_back(Nx::NxLocator<NxView::NxUiColors>::get().getDispBackground()); });

    m_session->send("CONT:USER:SET USER2\nSYST:ERR?\n");
    EXPECT_EQ(m_session->receive(13, 20000), "0,No error \n\r");
    ASSERT_TRUE(runUntil([this] { return m_window->shownDisplayId() == NxView::NxDisp::DISPLAY_WAVEFORM_FRESNEL; }));
    // The phasors' values shown, in their labels.
    ASSERT_TRUE(runUntil([this] {
        for (QLabel* label : m_window->display()->findChildren<QLabel*>())
            if (label->text() == QLatin1String("Vf1") && label->isVisible())
                return true;
        return false;
    }));
    EXPECT_EQ(builtIn, std::vector<QColor>{QColor(0, 0, 0)}) << "the phasors built in the new user's theme";
    keepShot(QStringLiteral("remote_user2_phasors"));
    auto grabbed = [this] {
        return m_window->grab(QRect(0, 34, 800, 405)).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage opened = grabbed();
    m_window->display()->updateAppColors();
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened == grabbed()) << "a restyle in the same theme changes the screen the switch opened";
}

} // namespace
