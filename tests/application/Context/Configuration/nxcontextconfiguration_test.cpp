/*
 * Drives the set-up pages through the keyboard and context managers and checks what keys, touches,
 * the lock, recording states and outside changes do to them. Keys are raised on the keyboard
 * manager and reach the configuration context; the tests then look at the page's selection, the
 * history of steps, the stored configuration and the emitted signals. The fixture replaces the
 * timers, the file system roots and the locator services before the managers are built, so that
 * they are in place when the contexts are created. For the key repeat, time passes only when a
 * test fires the timer.
 */
#include "Common/nxeventcore.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconflanguage.h"
#include "Configuration/Sections/nxconflcd.h"
#include "Configuration/Sections/nxconfprofile.h"
#include "Configuration/Sections/nxconfsystem.h"
#include "Configuration/Sections/nxconfupdate.h"
#include "Configuration/Sections/nxconfwifi.h"
#include "Configuration/Serializers/nxdocumentfile.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxcontexttimer.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxsimboard.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using namespace NxCtx;
using NxKeyboard::NxKeyboardMgr;

namespace {

// A timer the test fires itself.
class ManualTimer : public NxContextTimer {
public:
    explicit ManualTimer(QObject* parent) : NxContextTimer(Manual{}, parent) {}
    void setInterval(int ms) override { m_interval = ms; }
    // Ignored: fire() leaves the timer active, so it goes on repeating until stop() is called.
    void setSingleShot(bool) override {}
    int interval() const override { return m_interval; }
    void start() override { m_active = true; }
    void start(int ms) override
    {
        m_interval = ms;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    // One period of the timer goes by.
    void fire()
    {
        // A stopped timer stays silent, as a real one would, so a test may fire it freely to show
        // that nothing repeats any more.
        if (m_active)
            emit timeout();
    }

private:
    int m_interval = 0;
    bool m_active = false;
};

// Receives what the keyboard manager hands to the core.
class CoreEvents : public QObject {
public:
    bool event(QEvent* e) override
    {
        // Core events of other kinds are taken here too, but only keys are recorded; the flag of a
        // pair is true for a release.
        if (e->type() == Nx::NxEventCore::TYPE) {
            auto* core = static_cast<Nx::NxEventCore*>(e);
            if (core->kind() == Nx::NxEventCore::KIND_QT_KEY)
                keys.push_back({core->qtKey(), core->released()});
            return true;
        }
        return QObject::event(e);
    }
    std::vector<std::pair<int, bool>> keys;
};

// The slots a key of the front panel or a touch reaches, in the order of the tables below.
struct Slot {
    const char* name;
    void (NxKeyboardMgr::*pressed)();
    void (NxKeyboardMgr::*released)();
};
// The position of an entry is shared with the Slots values and with the fourteen characters of the
// dispatch strings, so an entry cannot be moved alone.
const Slot tc_c_slots[] = {
    {"up", &NxKeyboardMgr::upKeyPressed, &NxKeyboardMgr::upKeyReleased},
    {"down", &NxKeyboardMgr::downKeyPressed, &NxKeyboardMgr::downKeyReleased},
    {"left", &NxKeyboardMgr::leftKeyPressed, &NxKeyboardMgr::leftKeyReleased},
    {"right", &NxKeyboardMgr::rightKeyPressed, &NxKeyboardMgr::rightKeyReleased},
    {"enter", &NxKeyboardMgr::enterKeyPressed, &NxKeyboardMgr::enterKeyReleased},
    {"back", &NxKeyboardMgr::backKeyPressed, &NxKeyboardMgr::backKeyReleased},
    {"soft 1", &NxKeyboardMgr::menu1KeyPressed, &NxKeyboardMgr::menu1KeyReleased},
    {"soft 2", &NxKeyboardMgr::menu2KeyPressed, &NxKeyboardMgr::menu2KeyReleased},
    {"soft 3", &NxKeyboardMgr::menu3KeyPressed, &NxKeyboardMgr::menu3KeyReleased},
    {"soft 4", &NxKeyboardMgr::menu4KeyPressed, &NxKeyboardMgr::menu4KeyReleased},
    {"soft 5", &NxKeyboardMgr::menu5KeyPressed, &NxKeyboardMgr::menu5KeyReleased},
    {"soft 6", &NxKeyboardMgr::menu6KeyPressed, &NxKeyboardMgr::menu6KeyReleased},
    {"soft 7", &NxKeyboardMgr::menu7KeyPressed, &NxKeyboardMgr::menu7KeyReleased},
    {"soft 8", &NxKeyboardMgr::menu8KeyPressed, &NxKeyboardMgr::menu8KeyReleased},
};

class ConfigurationContextTest : public ::testing::Test {
protected:
    ConfigurationContextTest()
    {
        // The signals' argument types, for the spies.
        qRegisterMetaType<int32_t>("int32_t");
        qRegisterMetaType<int16_t>("int16_t");
        qRegisterMetaType<NxKeyboard::NxKey>("NxKeyboard::NxKey");
        // Set before the managers exist, because contexts ask the factory for their timers as they
        // are built. The lambda holds this fixture, so the destructor has to clear it.
        NxContextTimer::setFactory([this](QObject* parent) {
            auto* timer = new ManualTimer(parent);
            // These pointers only give the tests access to the timers, in the order of their
            // creation; nothing is deleted through them.
            m_timers.push_back(timer);
            return timer;
        });
        // Thirteen languages: a row of eight and one of five.
        m_root.makeDir(QStringLiteral("/languages"));
        // Writes nx_c00.qm to nx_c12.qm with empty contents, as the list of languages needs only
        // the names.
        for (int i = 0; i < 13; ++i)
            m_root.writeFile(QStringLiteral("/languages/nx_c%1.qm").arg(i, 2, 10, QChar('0')), QByteArray());
        NxConf::NxConfLanguage::setCatalogueDirectory(m_root.host(QStringLiteral("/languages")));
        for (const char* folder : {"/tmp/SD", "/tmp/User_part/default_user_profile", "/tmp/User_part/user1_profile",
                                   "/tmp/User_part/user2_profile", "/tmp/User_part/user3_profile"})
            m_root.makeDir(QString::fromLatin1(folder));
        NxFileSystem::NxFileSystem::setMountDir(STORAGE_SD, m_root.host(QStringLiteral("/tmp/SD")));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host(QStringLiteral("/tmp/User_part")));
        // The state machines have to be in place before the manager, whose configuration context
        // listens to their status.
        Nx::NxLocatorMt<NxContextStateMachines>::provide(std::make_unique<NxContextStateMachines>());
        {
            auto sm = Nx::NxLocatorMt<NxContextStateMachines>::get();
            // The recordings are made idle before the manager exists; a running one would hold
            // back the update and the change of user.
            for (NxRecordingState* s :
                 {sm->trendState(), sm->alarmState(), sm->inrushState(), sm->transientState(), sm->monitorState()})
                s->setStatus(RECORDING_IDLE);
        }
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_keyboard = std::make_unique<NxKeyboardMgr>(&m_core);
        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        m_conf = m_mgr->contextConfiguration();
        // Counts the requests for a new display, which Activity compares before and after a key.
        QObject::connect(m_mgr.get(), &NxContextMgr::newDisplay, [this] { ++m_displays; });
    }
    ~ConfigurationContextTest() override
    {
        // The manager goes first, as it uses the keyboard through a plain pointer, and the shared
        // services go last, when neither of the two is left to use them.
        m_mgr.reset();
        m_keyboard.reset();
        NxContextTimer::setFactory(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxContextStateMachines>::provide(nullptr);
        NxConf::NxConfLanguage::setCatalogueDirectory(QString());
    }

    // The set-up key, then the page shown as the pages themselves append it.
    void open(NxConfigSubMode subMode, uint8_t subMenu = 0, uint8_t column = 1, uint8_t row = 1)
    {
        // The set-up key already ends on the first General tab, so only another page or tab needs
        // a step of its own.
        m_mgr->manageSetupKeyReleased();
        if (subMode != CONFIG_SUBMODE_GENERAL || subMenu != 0)
            m_mgr->appendToHistory(m_conf, QVariant::fromValue(subMode), subMenu, false);
        // Set after the step is added, so that the caller's cell wins over whatever the page
        // selects when it opens.
        m_conf->setSelectedObjColumn(column);
        m_conf->setSelectedObjRow(row);
        m_conf->setDeleteSelected(false);
    }
    void press(int slot)
    {
        void (NxKeyboardMgr::*const signal)() = tc_c_slots[slot].pressed;
        (m_keyboard.get()->*signal)();
    }
    void release(int slot)
    {
        void (NxKeyboardMgr::*const signal)() = tc_c_slots[slot].released;
        (m_keyboard.get()->*signal)();
    }
    void tap(int slot)
    {
        press(slot);
        release(slot);
    }
    NxContextHistoryItem* item() const { return m_mgr->getCurrentHistoryItem(); }
    int subMode() const { return item()->getSubMode().value<NxConfigSubMode>(); }
    static auto conf() { return Nx::NxLocatorMt<NxConf::NxConfiguration>::get(); }
    // The first timer made is the one for the key repeat; a context that created a timer earlier
    // would shift this index.
    ManualTimer* autoRepeat() const { return m_timers.at(0); }
    // The same call locks and unlocks: a first password sets the lock, and giving the same one
    // again removes it.
    static void setPassword(QString const& password) { conf()->system(false)->setPassword(password); }

    NxTest::InstrumentRoot m_root;
    CoreEvents m_core;
    std::vector<ManualTimer*> m_timers;
    std::unique_ptr<NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxContextMgr> m_mgr;
    NxContextConfiguration* m_conf = nullptr;
    int m_displays = 0;
};

// SOFT1 is 6, so soft key n is slot n + 5, and also character n + 5 of a dispatch string, counted
// from 0.
enum Slots { UP = 0, DOWN, LEFT, RIGHT, ENTER, BACK, SOFT1, SOFT2, SOFT3, SOFT4, SOFT5, SOFT6, SOFT7, SOFT8 };

// Whether a key reached the page: any signal of the context, a new display or a new step.
class Activity {
public:
    // The baseline is taken in the constructor, so an Activity must be created right before the
    // key under test.
    Activity(NxContextConfiguration* context, NxContextMgr* manager, int const* displays)
        : m_manager(manager), m_displays(displays)
    {
        const QMetaObject* meta = context->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            // The signals of QObject itself, such as destroyed, are left out, as they say nothing
            // about a page.
            if (method.methodType() == QMetaMethod::Signal &&
                method.enclosingMetaObject() != &QObject::staticMetaObject)
                m_spies.push_back(std::make_unique<QSignalSpy>(context, method));
        }
        m_history = manager->historySize();
        m_displayCount = *displays;
    }
    bool seen() const
    {
        for (auto const& spy : m_spies)
            if (!spy->isEmpty())
                return true;
        // A change of tab can replace a step and keep the size of the history, so the signals and
        // the display count have to catch that case.
        return m_manager->historySize() != m_history || *m_displays != m_displayCount;
    }

private:
    NxContextMgr* m_manager;
    int const* m_displays;
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
    int m_history = 0;
    int m_displayCount = 0;
};

// ---- dispatch ----

TEST_F(ConfigurationContextTest, EachSlotReachesOnlyThePagesOfItsTable)
{
    // One character per slot: up, down, left, right, enter, back, soft keys 1 to 8 pressed,
    // then the same released, then the touch; 1 where the page acts on it.
    struct Case {
        // For the update page, the pressed string has its only 1 at position 6, soft key 1, and
        // the released string has 1s at 5 and 6, back and soft key 1.
        NxConfigSubMode subMode;
        uint8_t subMenu;
        const char* pressed;
        const char* released;
        char touch;
    } const cases[] = {
        {CONFIG_SUBMODE_GENERAL, 0, "11111101001001", "11111001001011", '1'},
        {CONFIG_SUBMODE_UPDATE, 0, "00000010000000", "00000110000000", '0'},
        {CONFIG_SUBMODE_LANGUAGE, 0, "00000000000000", "11111100000000", '1'},
        {CONFIG_SUBMODE_DISPLAY, 0, "00110001100010", "11110101100010", '1'},
        {CONFIG_SUBMODE_HOOK_UP, 0, "11110000000000", "11110100000000", '0'},
        {CONFIG_SUBMODE_MONITORING, 0, "00111101111100", "00110101101000", '1'},
        {CONFIG_SUBMODE_TREND, 0, "11111101111111", "11111101111111", '1'},
    };
    for (Case const& c : cases) {
        for (int released = 0; released < 2; ++released) {
            // The page is opened anew for each key, since the key before may have left it or moved
            // its selection.
            for (int s = 0; s < 14; ++s) {
                // The colour tab with non-default colours, so that soft key 7 has a reset to offer.
                conf()->colors(false)->setDayColor(NxConf::COLOR_INDEX_V1,
                                                   (NxConf::NxConfColors::tuc_i_defaultDayColors[0] + 1) %
                                                       NxConf::PALETTE_SIZE);
                open(c.subMode, c.subMenu, 1, 2);
                if (c.subMode == CONFIG_SUBMODE_GENERAL)
                    m_conf->setSelectedObjRow(1);
                // The press comes before the baseline, so that only what the release does is
                // counted.
                if (released)
                    press(s);
                Activity activity(m_conf, m_mgr.get(), &m_displays);
                if (released)
                    release(s);
                else
                    press(s);
                const bool expected = (released ? c.released : c.pressed)[s] == '1';
                EXPECT_EQ(activity.seen(), expected)
                    << "sub-mode " << c.subMode << ", " << tc_c_slots[s].name << (released ? " released" : " pressed");
                // Lets go of the key, so that no key repeat runs on into the next case.
                if (!released)
                    release(s);
            }
        }
        open(c.subMode, c.subMenu, 1, 1);
        Activity activity(m_conf, m_mgr.get(), &m_displays);
        emit m_keyboard->objectPressed(2, 1);
        EXPECT_EQ(activity.seen(), c.touch == '1') << "sub-mode " << c.subMode << ", touch";
    }
}

TEST_F(ConfigurationContextTest, AnUnreadableSubModeTakesNoKeyAndShowsTheGeneralPage)
{
    m_mgr->manageSetupKeyReleased();
    // The text cannot be turned into a sub-mode. The display falls back to General, yet the keys
    // find no page to act on, so the two must not be expected to agree.
    m_mgr->appendToHistory(m_conf, QVariant(QStringLiteral("not a page")), 0, false);
    EXPECT_EQ(m_conf->displayId(), NxView::NxDisp::DISPLAY_CONF_GENERAL);
    for (int s = 0; s < 14; ++s) {
        Activity activity(m_conf, m_mgr.get(), &m_displays);
        tap(s);
        emit m_keyboard->objectPressed(1, 1);
        EXPECT_FALSE(activity.seen()) << tc_c_slots[s].name;
    }
    // 42 does convert but names no page, and the display falls back in the same way.
    m_mgr->appendToHistory(m_conf, QVariant::fromValue(NxConfigSubMode(42)), 0, false);
    EXPECT_EQ(m_conf->displayId(), NxView::NxDisp::DISPLAY_CONF_GENERAL);
}

TEST_F(ConfigurationContextTest, DisplayIdentifiersFollowSubModeAndTab)
{
    using namespace NxView::NxDisp;
    // Tabs 0 and 1 share one display on the General and Display pages, while their later tabs
    // listed here have displays of their own.
    struct Case {
        NxConfigSubMode subMode;
        uint8_t subMenu;
        NxDisplayId display;
    } const cases[] = {
        {CONFIG_SUBMODE_GENERAL, 0, DISPLAY_CONF_GENERAL},
        {CONFIG_SUBMODE_GENERAL, 1, DISPLAY_CONF_GENERAL},
        {CONFIG_SUBMODE_GENERAL, 4, DISPLAY_CONF_SYSTEM},
        {CONFIG_SUBMODE_GENERAL, 7, DISPLAY_CONF_PROFILE},
        {CONFIG_SUBMODE_ABOUT, 2, DISPLAY_CONF_ABOUT},
        {CONFIG_SUBMODE_LANGUAGE, 0, DISPLAY_CONF_LANGUAGE},
        {CONFIG_SUBMODE_UPDATE, 0, DISPLAY_CONF_UPDATE},
        {CONFIG_SUBMODE_DISPLAY, 0, DISPLAY_CONF_DISPLAY_COLORS},
        {CONFIG_SUBMODE_DISPLAY, 1, DISPLAY_CONF_DISPLAY_COLORS},
        {CONFIG_SUBMODE_DISPLAY, 2, DISPLAY_CONF_DISPLAY_LCD},
        {CONFIG_SUBMODE_TREND, 0, DISPLAY_CONF_TREND_MEASURES},
        {CONFIG_SUBMODE_TREND, 1, DISPLAY_CONF_TREND_QUICK_START},
        {CONFIG_SUBMODE_MEMORY, 2, DISPLAY_CONF_MEMORY_INTERNAL},
        {CONFIG_SUBMODE_MONITORING, 2, DISPLAY_CONF_MONITOR_OVERVIEW},
    };
    for (Case const& c : cases) {
        open(c.subMode, c.subMenu);
        EXPECT_EQ(m_conf->displayId(), c.display) << c.subMode << "/" << int(c.subMenu);
    }
}

// ---- configuration lock ----

TEST_F(ConfigurationContextTest, TheLockHoldsBackArrowsEnterAndTouchesButOnTheGeneralPageAndMemory)
{
    setPassword(QStringLiteral("1234"));
    ASSERT_TRUE(m_conf->configurationLocked());

    open(CONFIG_SUBMODE_DISPLAY, 0, 1, 1);
    tap(ENTER);
    EXPECT_FALSE(conf()->colors(false)->nightModeActivated()) << "enter on row 1 is held back";
    emit m_keyboard->objectPressed(1, 2);
    EXPECT_FALSE(conf()->colors(false)->nightModeActivated()) << "and so is the touch";
    tap(DOWN);
    EXPECT_EQ(m_conf->selectedObjRow(), 1);
    // Soft key n selects tab n - 1, so soft key 3 leads to tab 2.
    tap(SOFT3);
    EXPECT_EQ(item()->getSubMenu(), 2) << "soft keys act";
    const int steps = m_mgr->historySize();
    tap(BACK);
    EXPECT_EQ(m_mgr->historySize(), steps - 1) << "back acts";

    for (uint8_t tab : {0, 1}) {
        open(CONFIG_SUBMODE_GENERAL, tab);
        tap(DOWN);
        // The menu tabs move selectedRow, while the profiles tab and pages such as Display move
        // selectedObjRow; a check on the wrong one of the two would miss the step.
        EXPECT_EQ(m_conf->selectedRow(), 2) << "tab " << int(tab);
    }
    open(CONFIG_SUBMODE_GENERAL, 4);
    QSignalSpy selected(m_conf, &NxContext::newObjectSelected);
    tap(DOWN);
    EXPECT_EQ(selected.count(), 1) << "the lock tab takes the arrows";
    open(CONFIG_SUBMODE_GENERAL, 7, 1, 1);
    tap(DOWN);
    EXPECT_EQ(m_conf->selectedObjRow(), 1) << "the profiles tab does not";

    setPassword(QStringLiteral("1234"));
    EXPECT_FALSE(m_conf->configurationLocked()) << "the right password removes the lock";
    // The same keys as at the start, now with effect, which shows that the lock and not the page
    // held them back.
    open(CONFIG_SUBMODE_DISPLAY, 0, 1, 1);
    tap(ENTER);
    EXPECT_TRUE(conf()->colors(false)->nightModeActivated());
    open(CONFIG_SUBMODE_GENERAL, 7, 1, 1);
    tap(DOWN);
    EXPECT_EQ(m_conf->selectedObjRow(), 2);
}

// ---- General ----

TEST_F(ConfigurationContextTest, GeneralMenusMoveWithinTheirColumns)
{
    open(CONFIG_SUBMODE_GENERAL, 1);
    tap(RIGHT);
    // Up from row 1 wraps to the last row, which is 4 in this column.
    tap(UP);
    EXPECT_EQ(m_conf->selectedColumn(), 2);
    EXPECT_EQ(m_conf->selectedRow(), 4) << "column 2 of the second menu has four rows";
    // Row 4 does not exist in column 1, so the row is cut to 3 on the way.
    tap(LEFT);
    EXPECT_EQ(m_conf->selectedColumn(), 1);
    EXPECT_EQ(m_conf->selectedRow(), 3) << "column 1 has three";
    tap(DOWN);
    EXPECT_EQ(m_conf->selectedRow(), 1);
    tap(UP);
    EXPECT_EQ(m_conf->selectedRow(), 3);

    open(CONFIG_SUBMODE_GENERAL, 0);
    // The first menu has five entries, so up from row 1 gives 5.
    tap(UP);
    EXPECT_EQ(m_conf->selectedRow(), 5);
    tap(SOFT2);
    EXPECT_EQ(item()->getSubMenu(), 1);
    EXPECT_EQ(m_conf->selectedRow(), 1) << "a new tab starts on its first entry";
}

TEST_F(ConfigurationContextTest, GeneralEntriesOpenTheirPagesPrepared)
{
    open(CONFIG_SUBMODE_GENERAL, 0);
    // Both values start away from 1, so the checks below show that opening the page resets them.
    m_conf->setTrendConfigurationId(3);
    m_conf->setSubPage(2);
    tap(ENTER);
    EXPECT_EQ(subMode(), CONFIG_SUBMODE_TREND);
    EXPECT_EQ(m_conf->trendConfigurationId(), 1);
    EXPECT_EQ(m_conf->subPage(), 1);

    for (bool station : {false, true}) {
        // The network entry looks at this setting: enabled opens tab 2, disabled opens tab 0.
        conf()->wifi(false)->setEnable(station);
        open(CONFIG_SUBMODE_GENERAL, 1);
        tap(RIGHT);
        tap(DOWN);
        tap(ENTER);
        EXPECT_EQ(subMode(), CONFIG_SUBMODE_NETWORK);
        EXPECT_EQ(item()->getSubMenu(), station ? 2 : 0) << "Wi-Fi station " << station;
    }

    open(CONFIG_SUBMODE_GENERAL, 1);
    // Two steps down reach row 3, which opens the Display page directly on its tab 2.
    tap(DOWN);
    tap(DOWN);
    tap(ENTER);
    EXPECT_EQ(subMode(), CONFIG_SUBMODE_DISPLAY);
    EXPECT_EQ(item()->getSubMenu(), 2);
    EXPECT_EQ(m_conf->displayId(), NxView::NxDisp::DISPLAY_CONF_DISPLAY_LCD);
}

TEST_F(ConfigurationContextTest, ProfileTabResetsAndSwitchesUsers)
{
    // A reset restores the contents of the default profile, so that file has to exist first.
    NxContextProfile::checkDefaultProfile();
    ASSERT_TRUE(QFile::exists(m_root.host(QString::fromLatin1(pc_g_filenameDefaultProfile))));
    const QString user2 = m_root.host(QString::fromLatin1(pc_g_filenameProfile2));
    // The contents and the name are both changed, so each check after the reset has something to
    // detect.
    m_root.writeFile(QString::fromLatin1(pc_g_filenameProfile2), "{\"changed\": true}");
    conf()->profile(false)->setProfileName(NxConf::PROFILE_USER2, QStringLiteral("BOB"));

    open(CONFIG_SUBMODE_GENERAL, 0);
    tap(SOFT8);
    ASSERT_EQ(item()->getSubMenu(), 7);
    EXPECT_EQ(m_conf->selectedObjRow(), 1) << "the current user's row";
    tap(SOFT7);
    EXPECT_FALSE(m_conf->deleteSelected()) << "the current user is never reset";
    tap(DOWN);
    QSignalSpy requests(m_conf, &NxContext::deleteRequested);
    // The reset takes two keys: soft key 7 arms it and enter carries it out. On the row of the
    // current user, tried above, arming is refused.
    tap(SOFT7);
    ASSERT_TRUE(m_conf->deleteSelected());
    EXPECT_EQ(requests.count(), 1);
    EXPECT_TRUE(requests.last().at(0).toBool());
    tap(ENTER);
    EXPECT_FALSE(m_conf->deleteSelected());
    QFile stored(user2);
    QFile defaults(m_root.host(QString::fromLatin1(pc_g_filenameDefaultProfile)));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    ASSERT_TRUE(defaults.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), defaults.readAll());
    EXPECT_EQ(conf()->profile(false)->profileName(NxConf::PROFILE_USER2), "USER2");

    // Switching waits for the recordings.
    Nx::NxLocatorMt<NxContextStateMachines>::get()->trendState()->setStatus(RECORDING_IN_PROGRESS);
    // With nothing armed, enter on a row switches to that user, and a trend in progress refuses
    // the switch.
    tap(ENTER);
    EXPECT_EQ(conf()->profile(false)->currentProfile(), NxConf::PROFILE_USER1);
    Nx::NxLocatorMt<NxContextStateMachines>::get()->trendState()->setStatus(RECORDING_IDLE);
    tap(ENTER);
    EXPECT_EQ(conf()->profile(false)->currentProfile(), NxConf::PROFILE_USER2);
}

// Soft key 7 lights button 6 while it is held, whether it arms or disarms the reset: every
// release clears it.
TEST_F(ConfigurationContextTest, ProfileResetKeyIsLitOnlyWhileHeld)
{
    open(CONFIG_SUBMODE_GENERAL, 0);
    tap(SOFT8);
    ASSERT_EQ(item()->getSubMenu(), 7);
    tap(DOWN);
    QSignalSpy lights(m_conf, &NxContext::newMenuButtonHighlighting);
    // Searches from the newest signal back, so the result is the present state of the button; -1
    // means that no signal named it.
    auto button6 = [&lights]() -> int {
        for (int i = lights.count() - 1; i >= 0; --i)
            if (lights.at(i).at(0).toInt() == 6)
                return lights.at(i).at(1).toBool() ? 1 : 0;
        return -1;
    };
    // The first press arms the reset and the second disarms it. Only the first one lights the
    // button, but the release has to send the cleared state in both cases.
    for (bool armed : {true, false}) {
        SCOPED_TRACE(armed);
        press(SOFT7);
        EXPECT_EQ(m_conf->deleteSelected(), armed);
        EXPECT_EQ(button6(), armed ? 1 : 0);
        release(SOFT7);
        EXPECT_EQ(m_conf->deleteSelected(), armed);
        EXPECT_EQ(button6(), 0);
    }
}

// ---- Language ----

TEST_F(ConfigurationContextTest, LanguageGridMovesOverThirteenNames)
{
    ASSERT_EQ(conf()->language(false)->languageList().size(), 13);
    // Row 1 holds columns 1 to 8 and row 2 only columns 1 to 5. Up and down wrap between the rows,
    // but stay put in columns such as 6 and 7 that have no second row. Left and right wrap within
    // the row, so right from (5, 2) gives (1, 2) and left from (1, 1) gives (8, 1).
    struct Case {
        int key;
        uint8_t column, row;     // from
        uint8_t toColumn, toRow; // to
    } const cases[] = {
        {UP, 7, 1, 7, 1},    {UP, 3, 1, 3, 2},    {UP, 3, 2, 3, 1},   {RIGHT, 5, 2, 1, 2},
        {RIGHT, 8, 1, 1, 1}, {RIGHT, 2, 1, 3, 1}, {LEFT, 1, 2, 5, 2}, {LEFT, 1, 1, 8, 1},
        {DOWN, 6, 1, 6, 1},  {DOWN, 4, 1, 4, 2},  {DOWN, 4, 2, 4, 1},
    };
    for (Case const& c : cases) {
        open(CONFIG_SUBMODE_LANGUAGE, 0, c.column, c.row);
        tap(c.key);
        EXPECT_EQ(m_conf->selectedObjColumn(), c.toColumn)
            << tc_c_slots[c.key].name << " from " << int(c.column) << "," << int(c.row);
        EXPECT_EQ(m_conf->selectedObjRow(), c.toRow)
            << tc_c_slots[c.key].name << " from " << int(c.column) << "," << int(c.row);
    }
}

TEST_F(ConfigurationContextTest, LanguageEnterSelectsTheCellAndIgnoresACellPastTheList)
{
    open(CONFIG_SUBMODE_LANGUAGE, 0, 2, 2);
    tap(ENTER);
    // The index is (row - 1) * 8 + column - 1, so column 2 of row 2 gives 8 + 1 = 9.
    EXPECT_EQ(conf()->language(false)->languageIndex(), 9);
    // Column 7 of row 2 would be index 14, past the last one, 12, so enter leaves the choice at 9.
    open(CONFIG_SUBMODE_LANGUAGE, 0, 7, 2);
    tap(ENTER);
    EXPECT_EQ(conf()->language(false)->languageIndex(), 9) << "no language in that cell";

    // A language chosen elsewhere moves the selection while the page is shown.
    conf()->language(false)->setLanguage(3);
    EXPECT_EQ(m_conf->getCurrentLanguage(), "c03");
    // Index 3 is the fourth cell of row 1.
    EXPECT_EQ(m_conf->selectedObjColumn(), 4);
    EXPECT_EQ(m_conf->selectedObjRow(), 1);
}

// ---- Update ----

TEST_F(ConfigurationContextTest, UpdateNeedsAPackageAndNoRecording)
{
    conf()->updating(false)->setPackageAvailable(NxConf::UPDATE_NONE);
    open(CONFIG_SUBMODE_UPDATE);
    // Warning 600 is raised when there is no package, and 601 when a recording stands in the way.
    tap(SOFT1);
    EXPECT_EQ(*m_conf->getWarnings(), (QVector<short>{600}));

    conf()->updating(false)->setPackageAvailable(NxConf::UPDATE_SD);
    EXPECT_TRUE(m_conf->getWarnings()->isEmpty()) << "a package arriving removes 600 at once";
    // A trend in standby holds the update back.
    m_mgr->contextTrend()->updateRecordingStatus(RECORDING_STANDBY);
    tap(SOFT1);
    EXPECT_EQ(*m_conf->getWarnings(), (QVector<short>{601}));
    m_mgr->contextTrend()->updateRecordingStatus(RECORDING_IDLE);
    // Runs the event loop, so that a shutdown request, had one been queued, would arrive before
    // the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(NxSim::Board::instance().value("bootenv", "need_recovery").empty());
    EXPECT_TRUE(m_core.keys.empty()) << "no shutdown while refused";
}

TEST_F(ConfigurationContextTest, UpdateSetsTheRecoveryBootThenPowersOff)
{
    // The boot loader's tool as scripts/run installs it.
    m_root.makeDir(QStringLiteral("/usr/sbin"));
    // The tool is placed under the root directory of this test, where the update page runs it
    // from.
    ASSERT_TRUE(QFile::copy(QStringLiteral(NX_FW_SETENV_BIN), m_root.host(QStringLiteral("/usr/sbin/fw_setenv"))));
    conf()->updating(false)->setPackageAvailable(NxConf::UPDATE_SD);
    open(CONFIG_SUBMODE_UPDATE);
    tap(SOFT1);
    EXPECT_TRUE(m_conf->getWarnings()->isEmpty());
    // The effect of the tool is read back from the simulated board, so the whole path from the key
    // to the boot variable is covered.
    EXPECT_EQ(NxSim::Board::instance().value("bootenv", "need_recovery"), "1");
    // The shutdown request goes through the event loop, and the second pass also delivers what was
    // posted during the first.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_core.keys, (std::vector<std::pair<int, bool>>{{Qt::Key_S, true}})) << "a released 'S' for the core";
}

TEST_F(ConfigurationContextTest, UpdateWithoutTheToolStillPowersOff)
{
    // The root directory is new for each test and gets no fw_setenv here, so the boot variable
    // cannot be set that way; the shutdown is asked for all the same.
    conf()->updating(false)->setPackageAvailable(NxConf::UPDATE_USB);
    open(CONFIG_SUBMODE_UPDATE);
    tap(SOFT1);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_core.keys, (std::vector<std::pair<int, bool>>{{Qt::Key_S, true}}));
}

// ---- Display ----

TEST_F(ConfigurationContextTest, DisplayColourAndBrightnessStepsWrapAndClamp)
{
    const auto v1 = [] { return conf()->colors(false)->dayColor(NxConf::COLOR_INDEX_V1); };
    open(CONFIG_SUBMODE_DISPLAY, 0, 1, 2);
    conf()->colors(false)->setDayColor(NxConf::COLOR_INDEX_V1, 0);
    // Right lowers the colour index and left raises it, modulo 32: right from 0 gives 31, and left
    // from 31 gives 0.
    tap(RIGHT);
    EXPECT_EQ(v1(), 31);
    tap(LEFT);
    EXPECT_EQ(v1(), 0);
    conf()->colors(false)->setDayColor(NxConf::COLOR_INDEX_V1, 31);
    tap(LEFT);
    EXPECT_EQ(v1(), 0);

    // The current tab's row 2 is the first current channel; night mode steps the night palette.
    open(CONFIG_SUBMODE_DISPLAY, 1, 1, 2);
    conf()->colors(false)->setNightModeActivated(true);
    // Remembered to show that a step in night mode leaves the day palette alone.
    const unsigned char day = conf()->colors(false)->dayColor(NxConf::COLOR_INDEX_A1);
    conf()->colors(false)->setNightColor(NxConf::COLOR_INDEX_A1, 10);
    tap(LEFT);
    EXPECT_EQ(conf()->colors(false)->nightColor(NxConf::COLOR_INDEX_A1), 11);
    EXPECT_EQ(conf()->colors(false)->dayColor(NxConf::COLOR_INDEX_A1), day);

    const auto level = [] { return int(conf()->lcd(false)->brightnessLevel()); };
    // Brightness runs the other way round, with right as up, and it stops at 0 and 12 where a
    // colour would wrap.
    struct Case {
        unsigned char from;
        int key;
        int to;
    } const cases[] = {{12, RIGHT, 12}, {0, LEFT, 0}, {5, RIGHT, 6}, {5, LEFT, 4}, {11, RIGHT, 12}};
    for (Case const& c : cases) {
        open(CONFIG_SUBMODE_DISPLAY, 2, 1, 1);
        conf()->lcd(false)->setBrightnessLevel(c.from);
        tap(c.key);
        EXPECT_EQ(level(), c.to) << int(c.from) << " " << tc_c_slots[c.key].name;
    }
}

TEST_F(ConfigurationContextTest, DisplayRepeatsAHeldKeyAfterFiveTicks)
{
    open(CONFIG_SUBMODE_DISPLAY, 2, 1, 1);
    conf()->lcd(false)->setBrightnessLevel(0);
    press(RIGHT);
    ASSERT_TRUE(autoRepeat()->isActive());
    EXPECT_EQ(autoRepeat()->interval(), 100);
    // Two ticks are not enough to start the repeat, so the only step is the one made at the
    // release.
    autoRepeat()->fire();
    autoRepeat()->fire(); // 200 ms
    release(RIGHT);
    EXPECT_EQ(conf()->lcd(false)->brightnessLevel(), 1) << "released early: one step";
    EXPECT_FALSE(autoRepeat()->isActive());

    press(RIGHT);
    std::vector<int> levels;
    for (int tick = 1; tick <= 10; ++tick) { // one second
        // Ticks 1 to 4 change nothing, tick 5 makes the first step from 1 to 2, and ticks 6 to 10
        // add one each, which ends at 7.
        autoRepeat()->fire();
        levels.push_back(conf()->lcd(false)->brightnessLevel());
    }
    release(RIGHT);
    EXPECT_EQ(levels, (std::vector<int>{1, 1, 1, 1, 2, 3, 4, 5, 6, 7})) << "a step at 500 ms, then every 100 ms";
    // Once the repeat has made a step, the release must not add the step of a short press.
    EXPECT_EQ(conf()->lcd(false)->brightnessLevel(), 7) << "no extra step at the release";

    // Leaving the page while the key is held (a message takes the screen) ends the repeat.
    open(CONFIG_SUBMODE_DISPLAY, 0, 1, 3);
    const unsigned char colour = conf()->colors(false)->color(NxConf::COLOR_INDEX_V2);
    press(LEFT);
    ASSERT_TRUE(autoRepeat()->isActive());
    // The key is still down here, so deactivate has to stop the timer itself and cannot wait for a
    // release.
    m_conf->deactivate();
    EXPECT_FALSE(autoRepeat()->isActive());
    // The ticks of a stopped timer emit nothing; the unchanged colour also shows that leaving the
    // page made no late step.
    for (int tick = 0; tick < 10; ++tick)
        autoRepeat()->fire();
    EXPECT_EQ(conf()->colors(false)->color(NxConf::COLOR_INDEX_V2), colour);
}

TEST_F(ConfigurationContextTest, DisplayEnterTogglesAndSoftKeySevenRestoresTheDefaults)
{
    open(CONFIG_SUBMODE_DISPLAY, 0, 1, 1);
    tap(ENTER);
    EXPECT_TRUE(conf()->colors(false)->nightModeActivated());
    tap(ENTER);
    EXPECT_FALSE(conf()->colors(false)->nightModeActivated());

    // Restoring is offered only when the colours of the tab differ from the defaults, which is why
    // one of them is changed before the second attempt.
    tap(SOFT7);
    EXPECT_FALSE(m_conf->deleteSelected()) << "default colours: nothing to restore";
    conf()->colors(false)->setDayColor(NxConf::COLOR_INDEX_V3, 30);
    ASSERT_FALSE(conf()->colors(false)->defaultVColors());
    tap(SOFT7);
    ASSERT_TRUE(m_conf->deleteSelected());
    // While the restore is armed, enter confirms it, although row 1 with its night mode switch is
    // selected.
    tap(ENTER);
    EXPECT_TRUE(conf()->colors(false)->defaultVColors());
    EXPECT_FALSE(m_conf->deleteSelected());
    EXPECT_FALSE(conf()->colors(false)->nightModeActivated()) << "enter restored, it did not toggle";

    open(CONFIG_SUBMODE_DISPLAY, 2, 1, 1);
    // Down goes from row 1 straight to row 3, where enter switches the automatic shutdown; up then
    // leads to a row where enter switches the automatic brightness.
    tap(DOWN);
    EXPECT_EQ(m_conf->selectedObjRow(), 3);
    tap(ENTER);
    EXPECT_TRUE(conf()->lcd(false)->automaticShutDownState());
    tap(UP);
    tap(ENTER);
    EXPECT_TRUE(conf()->lcd(false)->automaticBrightnessState());
}

// ---- General: lock and profile editors, About ----

TEST_F(ConfigurationContextTest, LockTabEditsThroughTheKeyboardAndProposesAPassword)
{
    open(CONFIG_SUBMODE_GENERAL, 0);
    tap(SOFT5);
    ASSERT_EQ(item()->getSubMenu(), 4);
    EXPECT_EQ(m_conf->displayId(), NxView::NxDisp::DISPLAY_CONF_SYSTEM);
    QSignalSpy editions(m_conf, &NxContext::editionModeSelected);
    QSignalSpy proposals(m_conf, &NxContextConfiguration::signalSetTextInKeyboardEditLine);
    QSignalSpy softKeys(m_conf, &NxContext::signalPhysicalKeyboardSoftKey);
    tap(ENTER);
    ASSERT_TRUE(m_conf->editionMode());
    // During an edit this key is passed on by a signal and does not change the tab, as it would
    // outside one.
    tap(SOFT2);
    EXPECT_EQ(softKeys.count(), 1) << "soft keys go to the on-screen keyboard";
    // Soft key 8 sends a proposed password to the edit line, and would lead to the profiles tab
    // outside an edit.
    tap(SOFT8);
    tap(SOFT8);
    ASSERT_EQ(proposals.count(), 2);
    EXPECT_FALSE(proposals.at(0).at(0).toString().isEmpty());
    EXPECT_NE(proposals.at(0).at(0).toString(), proposals.at(1).at(0).toString()) << "a fresh password each time";
    tap(ENTER);
    EXPECT_FALSE(m_conf->editionMode());
    ASSERT_EQ(editions.count(), 2);
    // The first argument says whether editing is on, the second whether the text is accepted.
    EXPECT_EQ(editions.at(1), (QList<QVariant>{false, true})) << "enter ends the edit with acceptance";

    tap(ENTER);
    // The edit uses up the back key, so the key does not also leave the page.
    tap(BACK);
    EXPECT_FALSE(m_conf->editionMode());
    EXPECT_EQ(editions.last(), (QList<QVariant>{false, false})) << "back ends it without";
    EXPECT_EQ(item()->getSubMenu(), 4) << "and stays on the tab";
}

TEST_F(ConfigurationContextTest, AboutTabsFollowTheirSoftKeysAndBackLeaves)
{
    m_mgr->manageSetupKeyReleased();
    m_mgr->appendToHistory(m_conf, QVariant::fromValue(CONFIG_SUBMODE_ABOUT), 0, false);
    const int steps = m_mgr->historySize();
    // Soft keys change the tab inside one history step, so a single back leaves the page after two
    // changes of tab.
    tap(SOFT3);
    EXPECT_EQ(item()->getSubMenu(), 2);
    EXPECT_EQ(m_mgr->historySize(), steps) << "a tab replaces the step";
    tap(SOFT1);
    EXPECT_EQ(item()->getSubMenu(), 0);
    tap(BACK);
    EXPECT_EQ(m_mgr->historySize(), steps - 1);
}

// ---- progress, relay state, warnings ----

TEST_F(ConfigurationContextTest, ProgressMovesTheSelectionOfTheLockedPages)
{
    open(CONFIG_SUBMODE_DATE_TIME, 0, 1, 2);
    // The page was opened on row 2, and its selection is moved to row 4 while counting or a
    // recording is in progress.
    m_conf->manageCountingOrRecordingInProgress(true);
    EXPECT_EQ(m_conf->selectedObjRow(), 4);
    open(CONFIG_SUBMODE_CALCULATION, 1, 1, 2);
    // Progress moves the selection from (1, 2) to (0, 0), and its end puts it on (1, 1): the
    // former row is not remembered.
    m_conf->manageAlarmOrTrendOrMonitoringInProgress(true);
    EXPECT_EQ(m_conf->selectedObjColumn(), 0);
    EXPECT_EQ(m_conf->selectedObjRow(), 0);
    m_conf->manageAlarmOrTrendOrMonitoringInProgress(false);
    EXPECT_EQ(m_conf->selectedObjColumn(), 1);
    EXPECT_EQ(m_conf->selectedObjRow(), 1);
    open(CONFIG_SUBMODE_DISPLAY, 0, 1, 3);
    m_conf->manageCountingOrRecordingInProgress(true);
    EXPECT_EQ(m_conf->selectedObjRow(), 3) << "other pages keep their selection";
    // The state machines' own signal reaches the slot.
    open(CONFIG_SUBMODE_DATE_TIME, 0, 1, 1);
    // The test makes no call to the slot here, so the move from row 1 to row 4 proves the
    // connection.
    Nx::NxLocatorMt<NxContextStateMachines>::get()->trendState()->setStatus(RECORDING_IN_PROGRESS);
    EXPECT_EQ(m_conf->selectedObjRow(), 4);
    Nx::NxLocatorMt<NxContextStateMachines>::get()->trendState()->setStatus(RECORDING_IDLE);
}

TEST_F(ConfigurationContextTest, RelayStateIsSetFromAnotherThread)
{
    EXPECT_EQ(m_conf->hrxConnectionState(), HRX_DISCONNECTED);
    QSignalSpy warnings(m_conf, &NxContext::newWarnings);
    // QSignalSpy is called directly in the emitting thread, so both signals are counted once join
    // returns, without running the event loop.
    std::thread relay([this] {
        m_conf->setHrxConnectionState(HRX_CONNECTING);
        m_conf->setHrxConnectionState(HRX_CONNECTED);
    });
    relay.join();
    EXPECT_EQ(m_conf->hrxConnectionState(), HRX_CONNECTED);
    EXPECT_EQ(warnings.count(), 2);
    m_conf->setHrxConnectionState(HRX_CONNECTION_FAILED);
    EXPECT_EQ(m_conf->hrxConnectionState(), HRX_CONNECTION_FAILED);
}

TEST_F(ConfigurationContextTest, WarningsArePerPageAndTheMotorPageKeepsTheList)
{
    // No set-up page has been opened yet, so the check answers with an empty list.
    EXPECT_TRUE(m_conf->checkWarnings(NxKeyboard::NxKey(32), true).isEmpty()) << "not a set-up step";
    open(CONFIG_SUBMODE_MOTOR);
    m_conf->addWarning(225);
    // The motor page keeps 225 through the check, while the language page below drops the same
    // number.
    EXPECT_EQ(m_conf->checkWarnings(NxKeyboard::NxKey(32), true), (QVector<short>{225}));
    open(CONFIG_SUBMODE_LANGUAGE);
    m_conf->addWarning(225);
    EXPECT_TRUE(m_conf->checkWarnings(NxKeyboard::NxKey(32), true).isEmpty());
}

TEST_F(ConfigurationContextTest, BackReleasedLeavesEveryPageButTheGeneralOne)
{
    // Stepping through the range relies on the sub-modes being numbered without gaps from General
    // to Update.
    for (int page = CONFIG_SUBMODE_GENERAL; page <= CONFIG_SUBMODE_UPDATE; ++page) {
        // General is opened on tab 1, so there is an added step that a wrong back would remove.
        open(NxConfigSubMode(page), page == CONFIG_SUBMODE_GENERAL ? 1 : 0);
        const int steps = m_mgr->historySize();
        // Back acts at the release, so the press has to leave the history as it is.
        press(BACK);
        EXPECT_EQ(m_mgr->historySize(), steps) << "sub-mode " << page << ": back pressed stays";
        release(BACK);
        // The memory manager's folder lists keep back for leaving a campaign list only.
        const bool stays = page == CONFIG_SUBMODE_GENERAL || page == CONFIG_SUBMODE_MEMORY;
        EXPECT_EQ(m_mgr->historySize(), stays ? steps : steps - 1) << "sub-mode " << page;
    }
}

} // namespace
