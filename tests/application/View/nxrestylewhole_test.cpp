// Every screen the display factory builds, each of its sub-screens and set-up pages, built in
// one theme and switched to the other while shown, and the screens a user switch opens: drawn
// as the same screen built in that theme, pixel for pixel.
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfprofile.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxnightmodeswitch.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontexthistoryitem.h"
#include "Monitor/nxmonitor.h"
#include "View/Display/nxdisplay.h"
#include "View/Display/nxdisplayfactory.h"
#include "View/Widget/nxphotopopup.h"
#include "View/nxmainwindow.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"
#include "View/nxuitheme.h"
#include "nxlivecontainers.h"
#include "nxsetupmanagerfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLayout>
#include <QPainter>
#include <QStackedWidget>

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace nxrestylewhole_test {

using namespace NxView::NxDisp;

// A screen as the keys reach it: its identifier, the sub-menu it is shown on, and what its
// context holds before it is built.
struct Screen {
    NxDisplayId id;
    unsigned char subMenu = 0;
    const char* state = "";
    std::function<void(NxCtx::NxContextMgr&)> before;
};

std::string nameOf(Screen const& s)
{
    return std::string(getModeName(s.id)) + "/" + std::to_string(int(s.subMenu)) + (*s.state ? " " : "") + s.state;
}

// The waveform screens' channel filter.
std::function<void(NxCtx::NxContextMgr&)> waveformFilter(Nx::FilterMode mode)
{
    return [mode](NxCtx::NxContextMgr& mgr) {
        Nx::NxFilterMap_t map;
        map.insert(0, mode);
        mgr.contextWaveform()->setFilters(map, 0);
    };
}

// The configuration context editing the selected row's value in the pop-up.
std::function<void(NxCtx::NxContextMgr&)> editing(uint8_t row, QStringList const& fields)
{
    return [row, fields](NxCtx::NxContextMgr& mgr) {
        NxCtx::NxContextConfiguration* conf = mgr.contextConfiguration();
        conf->setSelectedObjRow(row);
        NxCtx::NxPopUpValue* value = conf->popUpValue();
        value->clear();
        for (QString const& f : fields)
            value->append(f, !f.isEmpty() && f.at(0).isDigit());
        value->setSelectedColumn(1);
        conf->setEditionMode(true);
    };
}

bool setupPage(NxDisplayId id)
{
    return id >= DISPLAY_CONF_ABOUT && id <= DISPLAY_CONF_UPDATE;
}

// The set-up pages, or every other screen, with their sub-screens.
std::vector<Screen> everyScreen(bool setupPages)
{
    std::vector<Screen> screens;
    for (int id = DISPLAY_ALARM_RECORD_DATA; id <= DISPLAY_WAVEFORM_SUMMARY; ++id) {
        // The signage is no screen.
        if (id != DISPLAY_SIGNAGE)
            screens.push_back({NxDisplayId(id)});
    }
    // The sub-screens: the other sub-menus of the pages that have them.
    const std::vector<std::pair<NxDisplayId, std::vector<unsigned char>>> subMenus = {
        {DISPLAY_CONF_ABOUT, {1, 2}},
        {DISPLAY_CONF_CALC, {2, 3, 4}},
        {DISPLAY_CONF_DISPLAY_COLORS, {1}},
        {DISPLAY_CONF_GENERAL, {1}},
        {DISPLAY_CONF_MEMORY_INSIDE_MODE, {3, 4}},
        {DISPLAY_CONF_MEMORY_USB, {1}},
        {DISPLAY_CONF_RATIOS_VU, {1}},
        {DISPLAY_CONF_ALARM_QUICK_START, {1}},
        {DISPLAY_CONF_INRUSH_QUICK_START, {1}},
        {DISPLAY_CONF_MONITOR_QUICK_START, {1}},
        {DISPLAY_CONF_TRANSIENT_QUICK_START, {1}},
        {DISPLAY_CONF_TREND_QUICK_START, {1}},
    };
    for (auto const& page : subMenus)
        for (unsigned char subMenu : page.second)
            screens.push_back({page.first, subMenu});
    // The waveform views of one phase, and a value being edited in its pop-up.
    for (NxDisplayId id :
         {DISPLAY_WAVEFORM, DISPLAY_WAVEFORM_FRESNEL, DISPLAY_WAVEFORM_MIN_MAX, DISPLAY_WAVEFORM_SUMMARY})
        screens.push_back({id, 0, "L1", waveformFilter(Nx::FILTER_L1)});
    screens.push_back({DISPLAY_CONF_CALC, 0, "editing", editing(2, {"2", "3", "0", "", "V"})});
    std::vector<Screen> chosen;
    for (Screen const& s : screens)
        if (setupPage(s.id) == setupPages)
            chosen.push_back(s);
    return chosen;
}

// The screens in the instrument's window, the theme switched by the colour settings as the
// colour page or a remote set-up switches it.
class RestyleWholeTest : public NxViewTest::NxSetupManagerFixture {
protected:
    void SetUp() override
    {
        // The monitoring outcome screens read the session model.
        Nx::NxLocatorMt<NxMonit::NxMonitor>::provide(std::make_unique<NxMonit::NxMonitor>());
        ASSERT_NO_FATAL_FAILURE(startManager(false));
        Nx::NxLocator<NxCtx::NxNightModeSwitch>::provide(std::make_unique<NxView::NxUiTheme>());
        m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
        m_window->setDisplayFactory(&m_factory);
        m_window->setAttribute(Qt::WA_DontShowOnScreen, true);
        m_window->show();
        m_live.fill({3.693f, 231.4f, 0.4932f, 400.8f, -120.0f, 3.912f, 1.414f, 0.9f});
    }
    void TearDown() override
    {
        m_window.reset();
        Nx::NxLocator<NxCtx::NxNightModeSwitch>::provide(nullptr);
        stopManager();
        Nx::NxLocatorMt<NxMonit::NxMonitor>::provide(nullptr);
    }

    void show(Screen const& s)
    {
        m_mgr->getCurrentHistoryItem()->setSubMenu(s.subMenu);
        m_window->setDisplay(s.id);
        settle();
    }
    // Qt polishes a hidden widget, and lays out a page of a stack not shown, only once it is
    // shown, where a restyle does both at once: both done, a screen lays out as it does after
    // a switch, and only the theme differs between two screens compared.
    void settle()
    {
        refresh();
        for (QWidget* w : m_window->display()->findChildren<QWidget*>())
            w->ensurePolished();
        for (QLayout* layout : m_window->display()->findChildren<QLayout*>())
            layout->invalidate();
        if (QLayout* layout = m_window->display()->layout())
            layout->activate();
        refresh();
    }
    // A refresh tick of the window: the screen's values, as the display processor gives them.
    void refresh()
    {
        if (NxContainer::NxContainer* container = m_live.of(m_window->display()->getDisplayId()))
            m_window->display()->updateContainer(container);
        // The layouts the new texts ask for, and what those ask for in turn.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    void switchTheme(bool night)
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->colors(false)->setNightModeActivated(night);
        // The switch, the channel colours of the theme and the restyle, then the next tick.
        QCoreApplication::processEvents();
        refresh();
    }
    // The screen over its soft keys.
    QImage shot()
    {
        QImage image(800, 446, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.drawImage(0, 0, grab(*m_window->display()));
        painter.drawImage(0, 405, grab(*m_window->menuFrame()));
        return image;
    }
    static void expectSame(QImage const& shown, QImage const& built, Screen const& s, char const* what)
    {
        if (shown == built)
            return;
        ADD_FAILURE() << nameOf(s) << ": " << what << " is not drawn as the screen built in that theme";
        // The two, and where they differ.
        const int h = shown.height();
        QImage both(800, 3 * h, QImage::Format_RGB32);
        both.fill(Qt::darkGray);
        QPainter painter(&both);
        painter.drawImage(0, 0, shown);
        painter.drawImage(0, h, built);
        painter.end();
        for (int y = 0; y < h && y < built.height(); ++y)
            for (int x = 0; x < shown.width() && x < built.width(); ++x)
                if (shown.pixel(x, y) != built.pixel(x, y))
                    both.setPixel(x, 2 * h + y, qRgb(255, 0, 255));
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        both.save((dir.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(dir)) +
                  QStringLiteral("/restyle_%1_%2%3_%4.png")
                      .arg(int(s.id))
                      .arg(int(s.subMenu))
                      .arg(QLatin1String(s.state))
                      .arg(QLatin1String(what).left(5)));
    }
    // Shown in the theme of the moment and switched to the other one while shown, then built
    // again in that one: the next screen is checked the other way round.
    void check(Screen const& s)
    {
        SCOPED_TRACE(nameOf(s));
        if (s.before)
            s.before(*m_mgr);
        show(s);
        m_night = !m_night;
        switchTheme(m_night);
        const QImage switched = shot();
        show(s);
        expectSame(switched, shot(), s, m_night ? "night while shown" : "day while shown");
        m_mgr->contextConfiguration()->setEditionMode(false);
    }
    void checkScreens(bool setupPages)
    {
        QElapsedTimer clock;
        clock.start();
        const std::vector<Screen> screens = everyScreen(setupPages);
        for (Screen const& s : screens)
            check(s);
        std::cout << "restyle: " << screens.size() << " screens in " << clock.elapsed() << " ms" << std::endl;
    }

    bool m_night = false;
    NxDisplayFactory m_factory{NxCtx::MODEL_MIDDLE};
    NxViewTest::LiveContainers m_live;
};

// In two suites, run beside each other.
class RestyleWholeSetupPagesTest : public RestyleWholeTest {};
class RestyleWholeScreensTest : public RestyleWholeTest {};

TEST_F(RestyleWholeSetupPagesTest, EverySetupPageFollowsTheThemeWhileShown)
{
    checkScreens(true);
}

TEST_F(RestyleWholeScreensTest, EveryOtherScreenAndSubScreenFollowsTheThemeWhileShown)
{
    checkScreens(false);
}

// User 1 in the day theme, user 2 in the night one, each in his own document.
class RestyleWholeUserSwitchTest : public RestyleWholeTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RestyleWholeTest::SetUp());
        for (const char* folder : {"/tmp/User_part/user1_profile", "/tmp/User_part/user2_profile"})
            m_root.makeDir(QString::fromLatin1(folder));
        switchTheme(true);
        ASSERT_EQ(m_mgr->contextProfile()->saveCurrentConfigToProfile(NxConf::PROFILE_USER2), 0);
        switchTheme(false);
        ASSERT_EQ(m_mgr->contextProfile()->saveCurrentConfigToProfile(NxConf::PROFILE_USER1), 0);
    }
    // The other user's profile loaded, as the switch a remote 'CONT:USER:SET' asks for loads
    // it, and at once, before anything it asks for afterwards, the screen the waveform key
    // that follows it opens.
    void switchUserAndOpen(Screen const& s)
    {
        m_user = m_user == NxConf::PROFILE_USER1 ? NxConf::PROFILE_USER2 : NxConf::PROFILE_USER1;
        {
            auto live = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            ASSERT_EQ(live->profile(false)->setCurrentProfile(m_user), 0);
        }
        m_mgr->contextProfile()->switchUserProfile(
            m_user == NxConf::PROFILE_USER1 ? NxConf::PROFILE_USER2 : NxConf::PROFILE_USER1, m_user);
        if (s.before)
            s.before(*m_mgr);
        m_mgr->getCurrentHistoryItem()->setSubMenu(s.subMenu);
        m_window->setDisplay(s.id);
        // Built in the new user's theme.
        EXPECT_EQ(Nx::NxLocator<NxView::NxUiColors>::get().getDispBackground(),
                  m_user == NxConf::PROFILE_USER2 ? QColor(0, 0, 0) : QColor(255, 255, 255));
        settle();
    }

    NxConf::NxProfileId m_user = NxConf::PROFILE_USER1;
};

// The waveform views, and their views of one phase.
std::vector<Screen> waveformViews()
{
    std::vector<Screen> screens;
    for (NxDisplayId id :
         {DISPLAY_WAVEFORM, DISPLAY_WAVEFORM_FRESNEL, DISPLAY_WAVEFORM_MIN_MAX, DISPLAY_WAVEFORM_SUMMARY}) {
        screens.push_back({id});
        screens.push_back({id, 0, "L1", waveformFilter(Nx::FILTER_L1)});
    }
    return screens;
}

// A remote set-up switching the theme from the interpreter's thread while a key opens a
// screen: the screen, built before the switch reaches the GUI thread, follows it whole.
TEST_F(RestyleWholeTest, AScreenOpenedAsARemoteThemeSwitchArrivesFollowsIt)
{
    for (Screen const& s : waveformViews()) {
        SCOPED_TRACE(nameOf(s));
        m_night = !m_night;
        const bool night = m_night;
        std::thread([night] {
            Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->colors(false)->setNightModeActivated(night);
        }).join();
        if (s.before)
            s.before(*m_mgr);
        m_window->setDisplay(s.id);
        settle();
        const QImage opened = shot();
        show(s);
        expectSame(opened, shot(), s, night ? "night switched as it opened" : "day switched as it opened");
    }
}

// A remote set-up's switch not yet taken by the GUI thread when one made there (a key, a profile
// loaded) switches back: the screen ends in the theme the settings were left in, as the same
// screen opened in it, whichever came last.
TEST_F(RestyleWholeTest, AThemeSwitchMadeHereAfterARemoteOneNotYetTakenHoldsTheLastTheme)
{
    const Screen s{DISPLAY_HOME};
    for (bool night : {false, true}) {
        SCOPED_TRACE(night ? "back to night here" : "back to day here");
        switchTheme(night);
        show(s);
        std::thread([night] {
            Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->colors(false)->setNightModeActivated(!night);
        }).join();
        switchTheme(night);
        const QImage shown = shot();
        show(s);
        const QImage opened = shot();
        // The same screen once the settings have gone through the other theme and back.
        switchTheme(!night);
        switchTheme(night);
        show(s);
        expectSame(shown, shot(), s, night ? "night made here last" : "day made here last");
        expectSame(opened, shot(), s, night ? "opened after night made here last" : "opened after day here last");
    }
}

// The waveform views a remote user switch ends on, each opened right after a switch to a user
// of the other theme: as the same view opened in that theme.
TEST_F(RestyleWholeUserSwitchTest, TheScreenAUserSwitchOpensIsInTheNewUsersTheme)
{
    for (Screen const& s : waveformViews()) {
        SCOPED_TRACE(nameOf(s));
        ASSERT_NO_FATAL_FAILURE(switchUserAndOpen(s));
        const QImage opened = shot();
        const bool night = m_user == NxConf::PROFILE_USER2;
        show(s);
        expectSame(opened, shot(), s, night ? "night after a user switch" : "day after a user switch");
    }
}

// The profile page, where the user switches his profile, shown through the switch to a user of
// the other theme: as the same page opened in that theme.
TEST_F(RestyleWholeUserSwitchTest, TheProfilePageShownThroughAUserSwitchIsInTheNewUsersTheme)
{
    const Screen page{DISPLAY_CONF_PROFILE};
    for (int turn = 0; turn < 2; ++turn) {
        show(page);
        const NxConf::NxProfileId from = m_user;
        m_user = from == NxConf::PROFILE_USER1 ? NxConf::PROFILE_USER2 : NxConf::PROFILE_USER1;
        {
            auto live = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            ASSERT_EQ(live->profile(false)->setCurrentProfile(m_user), 0);
        }
        m_mgr->contextProfile()->switchUserProfile(from, m_user);
        settle();
        const QImage switched = shot();
        show(page);
        expectSame(switched, shot(), page,
                   m_user == NxConf::PROFILE_USER2 ? "night after a user switch" : "day after a user switch");
    }
}

// The photo viewer's full-screen picture, open with its delete button shown, through a theme
// switch: as the same picture opened in that theme.
TEST_F(RestyleWholeTest, ThePhotoViewersPictureOpenFollowsTheTheme)
{
    const Screen s{DISPLAY_FILE_PHOTO_VIEWER};
    const auto openPicture = [this]() -> QImage {
        m_window->display()->manageEditionMode(true, false);
        NxView::NxWidget::NxPhotoPopup* picture = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<NxView::NxWidget::NxPhotoPopup*>(w); p && p->isVisible())
                picture = p;
        if (picture == nullptr) {
            ADD_FAILURE() << "no picture shown";
            return QImage();
        }
        picture->setEnterButtonVisible(true);
        QCoreApplication::processEvents();
        return grab(*picture);
    };
    for (bool night : {true, false}) {
        SCOPED_TRACE(night ? "to night" : "to day");
        show(s);
        openPicture();
        switchTheme(night);
        const QImage switched = openPicture();
        m_window->display()->manageEditionMode(false, false);
        show(s);
        const QImage opened = openPicture();
        m_window->display()->manageEditionMode(false, false);
        expectSame(switched, opened, s, night ? "night while open" : "day while open");
    }
}

} // namespace nxrestylewhole_test
