/*
 * Checks how many pages the help screen offers for the screen it was opened from, and how the soft
 * keys move between them. The fixture builds a real manager with a keyboard, a configuration,
 * state machines and a storage thread; helpFrom then places a chosen step in the history and
 * presses the help key. The page count follows from that step's context, sub-mode and sub-menu,
 * and in some cases from the configuration sub-page or the alarm's edition mode. A last test
 * checks the home context alone, without the fixture.
 */
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Screen/nxcontextenergy.h"
#include "Context/Screen/nxcontexthelp.h"
#include "Context/Screen/nxcontexthome.h"
#include "Context/Screen/nxcontextphoto.h"
#include "Context/Screen/nxcontextpower.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace NxCtx;
using K = NxKeyboard::NxKeyboardMgr;

namespace {

// The members are public because the lambdas in the page table reach them through a
// NxContextHelpTest reference. A TEST_F body is a derived class, and protected access through a
// reference to the base would not compile.
class NxContextHelpTest : public ::testing::Test {
public:
    NxContextHelpTest()
    {
        Nx::NxLocatorMt<NxContextStateMachines>::provide(std::make_unique<NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        // Going back to the photo browser scans the card.
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
        m_keyboard = std::make_unique<K>(nullptr);
        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
    }
    // The manager goes before the keyboard whose address it was given, and the storage thread is
    // stopped only once both are gone. The configuration and state machines leave their locators
    // last.
    ~NxContextHelpTest() override
    {
        m_mgr.reset();
        m_keyboard.reset();
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxContextStateMachines>::provide(nullptr);
    }
    // The screen the user is on, then the help key.
    void helpFrom(NxContext* context, QVariant const& subMode, unsigned char subMenu = 0)
    {
        // Writes the step directly, so a test can pair a context with a sub-mode or sub-menu
        // without going through that screen's own keys.
        m_mgr->appendToHistory(context, subMode, subMenu, false);
        m_mgr->manageHelpKeyReleased();
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with its
        // next statement.
        ASSERT_EQ(m_mgr->getCurrentHistoryItem()->getContext(), help());
    }
    NxContextHelp* help() const { return m_mgr->contextHelp(); }

    NxTest::InstrumentRoot m_root;
    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
    std::unique_ptr<K> m_keyboard;
    std::unique_ptr<NxContextMgr> m_mgr;
};

} // namespace

// Each row opens the help from one step and closes it again. The row with QVariant(7) holds a
// plain integer where a power sub-mode is expected, and gets the 3 pages of the ordinary power
// screen, not the single motor page.
TEST_F(NxContextHelpTest, PagesByThePreviousScreen)
{
    struct Case {
        const char* screen;
        std::function<void(NxContextHelpTest&)> enter;
        int pages;
    };
    const Case cases[] = {
        {"home", [](NxContextHelpTest& t) { t.helpFrom(t.m_mgr->contextHome(), QVariant()); }, 1},
        {"waveform",
         [](NxContextHelpTest& t) {
             t.helpFrom(t.m_mgr->contextWaveform(), QVariant::fromValue(WAVEFORM_SUBMODE_RMS));
         },
         5},
        {"motor power",
         [](NxContextHelpTest& t) { t.helpFrom(t.m_mgr->contextPower(), QVariant::fromValue(POWER_SUBMODE_MOTOR)); },
         1},
        {"power",
         [](NxContextHelpTest& t) { t.helpFrom(t.m_mgr->contextPower(), QVariant::fromValue(POWER_SUBMODE_POWERS)); },
         3},
        {"power, unreadable step", [](NxContextHelpTest& t) { t.helpFrom(t.m_mgr->contextPower(), QVariant(7)); }, 3},
        {"energy", [](NxContextHelpTest& t) { t.helpFrom(t.m_mgr->contextEnergy(), QVariant()); }, 3},
        {"language page",
         [](NxContextHelpTest& t) {
             t.helpFrom(t.m_mgr->contextConfiguration(), QVariant::fromValue(CONFIG_SUBMODE_LANGUAGE));
         },
         1},
        {"trend set-up sub-page 1",
         [](NxContextHelpTest& t) {
             // The sub-page is set before the help is opened, since the count depends on it: 1
             // gives 7 pages, 0 gives 2, and 2 or 3 give 3. It stays in the configuration context
             // from row to row, so a row that depends on it sets its own.
             t.m_mgr->contextConfiguration()->setSubPage(1);
             t.helpFrom(t.m_mgr->contextConfiguration(), QVariant::fromValue(CONFIG_SUBMODE_TREND));
         },
         7},
        {"trend set-up sub-page 0",
         [](NxContextHelpTest& t) {
             t.m_mgr->contextConfiguration()->setSubPage(0);
             t.helpFrom(t.m_mgr->contextConfiguration(), QVariant::fromValue(CONFIG_SUBMODE_TREND));
         },
         2},
        {"trend set-up harmonic sub-page",
         [](NxContextHelpTest& t) {
             t.m_mgr->contextConfiguration()->setSubPage(2);
             t.helpFrom(t.m_mgr->contextConfiguration(), QVariant::fromValue(CONFIG_SUBMODE_TREND));
         },
         3},
        {"trend set-up inter-harmonic sub-page",
         [](NxContextHelpTest& t) {
             t.m_mgr->contextConfiguration()->setSubPage(3);
             t.helpFrom(t.m_mgr->contextConfiguration(), QVariant::fromValue(CONFIG_SUBMODE_TREND));
         },
         3},
        {"trend quick start",
         [](NxContextHelpTest& t) {
             t.m_mgr->contextConfiguration()->setSubPage(1);
             // Sub-menu 1 outweighs the sub-page: sub-page 1 alone gives 7 pages, but the quick
             // start gives 2.
             t.helpFrom(t.m_mgr->contextConfiguration(), QVariant::fromValue(CONFIG_SUBMODE_TREND), 1);
         },
         2},
        {"monitoring measure tab sub-page 1",
         [](NxContextHelpTest& t) {
             t.m_mgr->contextConfiguration()->setSubPage(1);
             // For monitoring, the sub-page counts under sub-menu 7, with the same 7 and 3 pages
             // as the trend set-up. Under sub-menu 0, the profile list, sub-page 1 gives 2.
             t.helpFrom(t.m_mgr->contextConfiguration(), QVariant::fromValue(CONFIG_SUBMODE_MONITORING), 7);
         },
         7},
        {"monitoring measure tab sub-page 3",
         [](NxContextHelpTest& t) {
             t.m_mgr->contextConfiguration()->setSubPage(3);
             t.helpFrom(t.m_mgr->contextConfiguration(), QVariant::fromValue(CONFIG_SUBMODE_MONITORING), 7);
         },
         3},
        {"monitoring profile list",
         [](NxContextHelpTest& t) {
             t.m_mgr->contextConfiguration()->setSubPage(1);
             t.helpFrom(t.m_mgr->contextConfiguration(), QVariant::fromValue(CONFIG_SUBMODE_MONITORING), 0);
         },
         2},
        {"photo",
         [](NxContextHelpTest& t) { t.helpFrom(t.m_mgr->contextPhoto(), QVariant::fromValue(PHOTO_SUBMODE_FOLDERS)); },
         2},
        {"photo, alarm in edition",
         [](NxContextHelpTest& t) {
             t.m_mgr->contextAlarm()->setEditionMode(true);
             t.helpFrom(t.m_mgr->contextPhoto(), QVariant::fromValue(PHOTO_SUBMODE_FOLDERS));
             // Edition is switched off before the count is read, yet 1 page is expected instead of
             // 2, so the number must be fixed when the help opens and not worked out on reading.
             t.m_mgr->contextAlarm()->setEditionMode(false);
         },
         1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.screen);
        c.enter(*this);
        EXPECT_EQ(help()->nbPages(), c.pages);
        // Every opening starts at the first page, numbered from 0.
        EXPECT_EQ(help()->displayedPage(), 0);
        EXPECT_EQ(help()->displayId(), 52);
        // Without this the next row would append its step while the help is still the current
        // screen.
        m_mgr->manageHelpKeyReleased(); // help again: back to the screen
    }
}

// The waveform help has five pages, so soft keys 1 to 5 map to pages 0 to 4. The press moves the
// light and the release changes the page.
TEST_F(NxContextHelpTest, SoftKeysChoosePagesOnRelease)
{
    helpFrom(m_mgr->contextWaveform(), QVariant::fromValue(WAVEFORM_SUBMODE_RMS));
    QSignalSpy lights(help(), &NxContext::newMenuButtonHighlighting);
    QSignalSpy pages(help(), &NxContextHelp::newHelpPage);
    emit m_keyboard->menu3KeyPressed();
    ASSERT_EQ(lights.count(), 2);
    // The first argument is the button counted from 0 and the second its light: button 0 goes off,
    // then button 2, which is menu 3, comes on.
    EXPECT_EQ(lights.at(0).at(0).toInt(), 0);
    EXPECT_EQ(lights.at(0).at(1).toBool(), false);
    EXPECT_EQ(lights.at(1).at(0).toInt(), 2);
    EXPECT_EQ(lights.at(1).at(1).toBool(), true);
    EXPECT_EQ(help()->displayedPage(), 0) << "the page changes on release";
    emit m_keyboard->menu3KeyReleased();
    EXPECT_EQ(help()->displayedPage(), 2);
    EXPECT_EQ(pages.count(), 1);
    emit m_keyboard->menu3KeyPressed();
    emit m_keyboard->menu3KeyReleased();
    EXPECT_EQ(lights.count(), 2) << "the key of the page shown changes nothing";
    EXPECT_EQ(pages.count(), 1);
    emit m_keyboard->menu6KeyPressed();
    emit m_keyboard->menu6KeyReleased();
    EXPECT_EQ(help()->displayedPage(), 2) << "five pages: soft key 6 is not connected";
}

// Menu 1 is the key of the page already shown and menu 2 has no page behind it, so neither may
// touch the lights or the page.
TEST_F(NxContextHelpTest, OnePageConnectsSoftKeyOneOnly)
{
    helpFrom(m_mgr->contextPower(), QVariant::fromValue(POWER_SUBMODE_MOTOR));
    QSignalSpy lights(help(), &NxContext::newMenuButtonHighlighting);
    emit m_keyboard->menu1KeyPressed();
    emit m_keyboard->menu1KeyReleased();
    emit m_keyboard->menu2KeyPressed();
    emit m_keyboard->menu2KeyReleased();
    EXPECT_TRUE(lights.isEmpty());
    EXPECT_EQ(help()->displayedPage(), 0);
}

TEST(NxContextHome, HoldsNothingAndWarnsOfNothing)
{
    // Built from a null pointer and with no locator filled by this test, so the calls below must
    // work without a manager.
    NxContextHome home(nullptr);
    EXPECT_TRUE(home.isValid());
    EXPECT_EQ(home.type(), CONTEXT_HOME);
    EXPECT_EQ(home.displayId(), 53);
    // The warning is dropped: both the check and the stored list stay empty afterwards.
    home.addWarning(5);
    EXPECT_TRUE(home.checkWarnings(NxKeyboard::NxKey(0), false).isEmpty());
    EXPECT_TRUE(home.getWarnings()->isEmpty());
}
