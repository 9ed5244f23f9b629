/*
 * Drives the help screen through a real context manager and checks the rows, key captions and soft
 * keys it ends up with. A test puts a calling context on the navigation history, sets that
 * context's state or the shared configuration, then sends the help key, so help has to find its
 * caller through the history. Some tests read the collected facts straight from the manager, which
 * needs no screen, and then open the screen to compare its labels. The caller's state has to be in
 * place before the screen is opened; later changes to it are followed by an explicit page update.
 */
#include "Configuration/Sections/nxconfethernet.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextmonitoroutcome.h"
#include "Context/Screen/nxcontexthelp.h"
#include "Context/Screen/nxcontexthome.h"
#include "Context/Screen/nxcontextpower.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Help/nxdisphelp.h"
#include "View/Display/Help/nxhelpfacts.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "nxtestroot.h"
#include "nxviewtestsupport.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

#include <memory>

using NxView::NxDisp::NxDispHelp;
using NxView::NxDisp::NxHelpFacts;

namespace nx_helpfactstest {

// The help screen on a real manager: its contexts, navigation history, help context and
// configuration, with the help key pressed as the keyboard would.
class NxHelpFactsTest : public NxViewTest::NxThemeFixture {
protected:
    // Builds from the bottom up: the two located services first, then the keyboard, then the
    // manager that takes the keyboard's raw pointer, then the menu that takes the manager's. The
    // screen is left out, since each test must prepare its caller before calling open().
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(m_mgr.get());
        m_menu->resize(800, 41);
        // Start without warnings of the test machine's own (no card, no sensors).
        for (short code : m_mgr->getGlobalWarnings())
            m_mgr->removeGlobalWarning(code);
    }
    void TearDown() override
    {
        // Resets in the reverse order of construction, because the screen was given raw pointers
        // to the menu and the manager, and the manager one to the keyboard. Leaving this to the
        // member destructors would run it only after the located services had been withdrawn.
        m_screen.reset();
        m_menu.reset();
        m_mgr.reset();
        m_keyboard.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        NxThemeFixture::TearDown();
    }
    // The calling screen as the last step, without activating it, then the help key.
    void callFrom(NxCtx::NxContext* caller, QVariant subMode)
    {
        // The third argument is the step's sub menu, fixed at 0 here. A test that needs another
        // value has to append the step itself, as the setup test does with 4.
        m_mgr->appendToHistory(caller, std::move(subMode), 0, false);
        pressHelp();
    }
    void pressHelp()
    {
        m_mgr->manageHelpKeyPressed();
        m_mgr->manageHelpKeyReleased();
    }
    // Needs the help context to be current already, so press the help key first. A second call
    // builds the new screen before the assignment destroys the old one; reset m_screen beforehand
    // if the two must not coexist.
    NxDispHelp& open()
    {
        m_screen = std::make_unique<NxDispHelp>(m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_HELP);
        return *m_screen;
    }
    // Collects column 1 from top to bottom, where each cell is a nested layout whose first item is
    // the text label. Empty rows are skipped, so an index into this list equals the grid row only
    // when no row above it is empty. Every row up to ROW_COUNT must hold such a cell, as nothing
    // here tests for null.
    QStringList texts() const
    {
        QStringList out;
        auto* grid = m_screen->findChild<QGridLayout*>();
        for (int row = 0; row < NxDispHelp::ROW_COUNT; ++row) {
            auto* text = qobject_cast<QLabel*>(grid->itemAtPosition(row, 1)->layout()->itemAt(0)->widget());
            if (!text->text().isEmpty())
                out << text->text();
        }
        return out;
    }
    // Takes the grid row, not an index into texts(). The label sits directly in column 0, without
    // the nested layout used in column 1.
    QString key(int row) const
    {
        auto* grid = m_screen->findChild<QGridLayout*>();
        return qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget())->text();
    }
    // Counts from 0, so 0 stands for soft key 1. It relies on the menu's buttons being found in
    // key order, and the index must be below their number.
    bool softKeyEnabled(int i) const
    {
        return m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)->isEnabled();
    }
    NxCtx::NxContext* current() const
    {
        NxCtx::NxContextHistoryItem* step = m_mgr->getCurrentHistoryItem();
        return step != nullptr ? step->getContext() : nullptr;
    }

    // Declared first, so it is constructed before the pointers below and destroyed after them.
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
    // Null until open() is called; texts() and key() dereference it unchecked.
    std::unique_ptr<NxDispHelp> m_screen;
};

TEST_F(NxHelpFactsTest, HelpKeyOnHomeShowsTheElevenRowsAndASecondPressReturns)
{
    // The start history is home then waveform: going to home is going back.
    m_mgr->appendToHistory(m_mgr->contextHome(), QVariant(), 0, false);
    ASSERT_EQ(current(), m_mgr->contextHome());
    pressHelp();
    ASSERT_EQ(current(), m_mgr->contextHelp());
    open();
    const QStringList shown = texts();
    // Stops the test here on a wrong count, as first() and last() may not be called on an empty
    // list.
    ASSERT_EQ(shown.size(), 11);
    EXPECT_EQ(shown.first(), QStringLiteral("Enter the Setup menu"));
    EXPECT_EQ(shown.last(), QStringLiteral("Enter the Power menu"));
    EXPECT_TRUE(softKeyEnabled(0));
    for (int i = 1; i < 8; ++i)
        EXPECT_FALSE(softKeyEnabled(i)) << i;
    pressHelp();
    EXPECT_EQ(current(), m_mgr->contextHome());
}

TEST_F(NxHelpFactsTest, WaveformSubModeReachesTheHelpAndSoftKeysTurnThePages)
{
    NxCtx::NxContextWaveform* waveform = m_mgr->contextWaveform();
    ASSERT_EQ(current(), waveform);
    // Changes the sub mode on the existing step instead of appending one, so the test depends on
    // the start history ending at the waveform.
    m_mgr->getCurrentHistoryItem()->setSubMode(QVariant::fromValue(NxCtx::WAVEFORM_SUBMODE_FRESNEL));
    pressHelp();
    EXPECT_EQ(m_mgr->contextHelp()->nbPages(), 5);
    open();
    EXPECT_EQ(texts(), (QStringList{"Waveform with RMS", "Waveform with THD", "Waveform with crest factor",
                                    "Display MAX, RMS, MIN, PK+ and PK-", "Voltages, currents and derived values",
                                    "Display phasor diagram"}));
    // One key per page: with five pages, indices 0 to 4 are enabled and 5 to 7 are not.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(softKeyEnabled(i), i < 5) << i;

    // Soft key 3: the help context changes the page and the screen follows.
    m_mgr->contextHelp()->manageMenuKeyPressed(2);
    m_mgr->contextHelp()->manageMenuKeyReleased(2);
    const QStringList page2 = texts();
    ASSERT_EQ(page2.size(), 5);
    EXPECT_EQ(key(0), QStringLiteral("MAX"));
    EXPECT_EQ(key(4), QStringLiteral("PK-"));
    // A release alone is enough to turn the page; index 1 is the second page.
    m_mgr->contextHelp()->manageMenuKeyReleased(1);
    EXPECT_EQ(texts().last(), QStringLiteral("Phasor Diagram Direction"));
}

TEST_F(NxHelpFactsTest, MonitoringOutcomeShowsOnlyTheGlobalWarnings)
{
    NxCtx::NxContextMonitorOutcome* outcome = m_mgr->contextMonitorOutcome();
    outcome->addWarning(104);
    m_mgr->addGlobalWarning(107);
    callFrom(outcome, QVariant());
    const NxHelpFacts facts = NxHelpFacts::read(m_mgr.get());
    EXPECT_EQ(facts.callerType, NxCtx::CONTEXT_MONITOR_OUTCOME);
    // Warning 104 was added to the outcome context, yet it must not be reported for this caller
    // type. Its text would be "Incorrect Value", while the global 107 gives "Error".
    EXPECT_TRUE(facts.callerWarnings.isEmpty());
    open();
    const QStringList shown = texts();
    EXPECT_TRUE(shown.contains(QStringLiteral("Error")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Incorrect Value")));
}

TEST_F(NxHelpFactsTest, MonitoringOutcomeRowsFollowTheOutcomeMenuShift)
{
    NxCtx::NxContextMonitorOutcome* outcome = m_mgr->contextMonitorOutcome();
    // Soft key 3 moves the division keys on by four, twice.
    outcome->manageMenu3KeyReleased();
    outcome->manageMenu3KeyReleased();
    ASSERT_EQ(outcome->getMenuShift(), 8);
    callFrom(outcome, QVariant());
    open();
    // Three fixed rows, then the division rows from shift 8 on. After one step back the shift is 4
    // and four division rows follow, which is why the later check starts at mid(3).
    EXPECT_EQ(texts(), (QStringList{"Display monitoring analysis", "Previous page of list", "Next page of list",
                                    "Monitoring analysis: Frequency", "Monitoring analysis: ARMS",
                                    "Monitoring analysis: Harmonics"}));
    // Back by four: the page follows at its next build.
    outcome->manageMenu2KeyReleased();
    m_screen->updateHelpPage();
    EXPECT_EQ(texts().mid(3), (QStringList{"Monitoring analysis: Unbalance", "Monitoring analysis: Harmonics",
                                           "Monitoring analysis: Flicker", "Monitoring analysis: VRMS"}));
}

TEST_F(NxHelpFactsTest, CallerWarningsComeBeforeTheGlobalOnes)
{
    NxCtx::NxContextAlarm* alarm = m_mgr->contextAlarm();
    alarm->addWarning(104);
    m_mgr->addGlobalWarning(107);
    callFrom(alarm, QVariant::fromValue(NxCtx::ALARM_SUBMODE_RECORD_DATA));
    const NxHelpFacts facts = NxHelpFacts::read(m_mgr.get());
    EXPECT_EQ(facts.callerWarnings, QVector<short>{104});
    open();
    const QStringList shown = texts();
    ASSERT_GE(shown.size(), 2);
    // Only the last two rows are compared, 104 before 107; the size check above keeps the start
    // index from going negative.
    EXPECT_EQ(shown.mid(shown.size() - 2), (QStringList{"Incorrect Value", "Error"}));
}

TEST_F(NxHelpFactsTest, ARecordListWithoutSelectedCampaignKeepsDeletionPossible)
{
    NxCtx::NxContextAlarm* alarm = m_mgr->contextAlarm();
    // The list names a record, but the reader holds no campaign for it.
    alarm->recordList().append(0);
    // Establishes the precondition: one record is listed, but looking up index -1 gives no
    // campaign. The deletion row must therefore depend on something other than a selected
    // campaign.
    ASSERT_EQ(alarm->getCampaign(-1), nullptr);
    callFrom(alarm, QVariant::fromValue(NxCtx::ALARM_SUBMODE_RECORD_LIST));
    const NxHelpFacts facts = NxHelpFacts::read(m_mgr.get());
    EXPECT_EQ(facts.recordCount, 1);
    EXPECT_FALSE(facts.campaignSelected);
    open();
    EXPECT_EQ(texts(), (QStringList{"Previous page of list", "Next page of list", "Detection list",
                                    "Recording schedule", "Deletion"}));
}

TEST_F(NxHelpFactsTest, AlarmScheduleReadsTheAlarmContextAndItsStatus)
{
    NxCtx::NxContextAlarm* alarm = m_mgr->contextAlarm();
    ASSERT_EQ(alarm->enabledAlarmCount(), 0);
    callFrom(alarm, QVariant::fromValue(NxCtx::ALARM_SUBMODE_SCHEDULE));
    open();
    EXPECT_EQ(texts(), (QStringList{"Display alarm setup ( No alarm selected )", "Quick start disabled",
                                    "Detection list", "Recording schedule", "Start disabled"}));
    alarm->updateRecordingStatus(NxCtx::RECORDING_IN_PROGRESS);
    // The status was changed behind the open screen, so the page is rebuilt before the last row is
    // read again.
    m_screen->updateHelpPage();
    EXPECT_EQ(texts().last(), QStringLiteral("Suspend detection"));
}

TEST_F(NxHelpFactsTest, PagesReadTheSettings)
{
    {
        // The inner block ends the life of this handle before the help key is sent and the
        // settings are read back.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->rtValues(false)->setFlagging(true);
        configuration->hookUp(false)->setDistributionSystem(NxConf::DistributionSystem(6));
    }
    callFrom(m_mgr->contextPower(), QVariant::fromValue(NxCtx::POWER_SUBMODE_POWERS));
    const NxHelpFacts facts = NxHelpFacts::read(m_mgr.get());
    EXPECT_TRUE(facts.flagging);
    EXPECT_EQ(facts.distributionSystem, 6);
    open();
    m_mgr->contextHelp()->manageMenuKeyReleased(1);
    const QStringList shown = texts();
    // The trailing space belongs to the expected text, since contains() compares whole entries.
    EXPECT_TRUE(shown.contains(QStringLiteral("Sum of the values measured on each phase ")));
    EXPECT_EQ(shown.last(), QStringLiteral("Display flagging"));
}

TEST_F(NxHelpFactsTest, SetupPagesReadTheTabTheSelectionTheStateMachinesAndTheNetworkSettings)
{
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->ethernet(false)->setEnable(true);
        // Three-phase three-wire: no neutral conductor.
        configuration->hookUp(false)->setDistributionSystem(NxConf::DISTRIBUTION_3P_3W);
    }
    NxCtx::NxContextConfiguration* setup = m_mgr->contextConfiguration();
    setup->setSubPage(3);
    setup->setSelectedObjColumn(1);
    // Appended directly rather than through callFrom(), because sub menu 4 has to reach the facts.
    // The sub page and the selected column travel by the context itself, not by the history step.
    m_mgr->appendToHistory(setup, QVariant::fromValue(NxCtx::CONFIG_SUBMODE_NETWORK), 4, false);
    pressHelp();
    NxHelpFacts facts = NxHelpFacts::read(m_mgr.get());
    EXPECT_EQ(facts.callerType, NxCtx::CONTEXT_CONFIGURATION);
    EXPECT_EQ(facts.subMenu, 4);
    EXPECT_EQ(facts.configSubPage, 3);
    EXPECT_EQ(facts.selectedObjColumn, 1);
    EXPECT_TRUE(facts.ethernetEnabled);
    EXPECT_FALSE(facts.wifiEnabled);
    EXPECT_FALSE(facts.hrxEnabled);
    EXPECT_FALSE(facts.operationInProgress);
    EXPECT_FALSE(facts.neutral);
    EXPECT_EQ(facts.interfaceInUse, 0);
    // The relay tab: relay off, Ethernet on.
    open();
    EXPECT_EQ(texts().last(), QStringLiteral("Connect to network"));
    // Leaves help again, so that the next setup step is not appended on top of it.
    pressHelp();

    // A recording running locks the first calculation tabs: page 1 is empty.
    Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->trendState()->setStatus(NxCtx::RECORDING_IN_PROGRESS);
    m_mgr->appendToHistory(setup, QVariant::fromValue(NxCtx::CONFIG_SUBMODE_CALCULATION), 0, false);
    pressHelp();
    ASSERT_EQ(current(), m_mgr->contextHelp());
    facts = NxHelpFacts::read(m_mgr.get());
    EXPECT_TRUE(facts.operationInProgress);
    EXPECT_EQ(facts.subMenu, 0);
    // Destroys the first screen before the second is built, which open() alone would not do.
    m_screen.reset();
    open();
    EXPECT_EQ(texts().size(), 5);
    m_mgr->contextHelp()->manageMenuKeyReleased(1);
    // Index 1 is the second page. On failure the message lists the rows that were unexpectedly
    // shown.
    EXPECT_TRUE(texts().isEmpty()) << texts().join(QStringLiteral(", ")).toStdString();
}

} // namespace nx_helpfactstest
