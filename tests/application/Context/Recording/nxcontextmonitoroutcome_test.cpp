// The outcome screens' controller inside the real context manager, on the real monitoring
// model: the soft-key window over the divisions, the screens it opens and the verdicts.
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Context/Recording/nxcontextmonitoroutcome.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Monitor/Dashboard/nxmonitordivision.h"
#include "Monitor/nxmonitor.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxtestbus.h"
#include "nxtestroot.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace NxContextMonitorOutcomeTestCases {

using namespace NxCtx;
using NxMonit::NxMonitorDivisionStatus;
using Model = Nx::NxLocatorMt<NxMonit::NxMonitor>;

// Every test gets fresh located objects and a fresh manager, so a division status or menu shift
// left by one test cannot reach the next.
class ContextMonitorOutcomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The card's mount point is moved into the private root before the manager exists, so that
        // it starts with the test's folder as its card.
        m_root.makeDir("/tmp/SD");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        Nx::NxLocatorMt<NxContextStateMachines>::provide(std::make_unique<NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Model::provide(std::make_unique<NxMonit::NxMonitor>());
        // The manager comes last, after the three objects that contexts look up through the
        // locator, and it goes first in TearDown.
        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), nullptr, nullptr);
        // The sub-mode lives in the history step opened here. The tests start from a dashboard
        // step that belongs to this context.
        m_mgr->switchDisplayContext(outcome(), QVariant::fromValue(OUTCOME_SUBMODE_DASHBOARD), 0, false);
    }
    void TearDown() override
    {
        // Destroyed before the located objects are taken away, so no context outlives the model it
        // listens to.
        m_mgr.reset();
        Model::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxContextStateMachines>::provide(nullptr);
    }
    NxContextMonitorOutcome* outcome() const { return m_mgr->contextMonitorOutcome(); }
    // Goes through the model and not through the context's slots, so a test using it also covers
    // the connection between the two.
    static void setDivision(int type, NxMonitorDivisionStatus::Status status)
    {
        Model::get()->getMonitorDivision(NxMonit::NxMonitorDivisionType(type))->setStatus(status);
    }

    // Members are destroyed in reverse order: the manager if it is still there, then the root,
    // then the bus.
    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxContextMgr> m_mgr;
};

TEST_F(ContextMonitorOutcomeTest, SoftKeyThreeShiftsTheWindowTwiceThenStops)
{
    QSignalSpy shifts(outcome(), &NxContextMonitorOutcome::signalShiftMenu);
    // The shift goes 0, 4, 8. The third pass finds it at its limit and must emit nothing.
    for (int i = 0; i < 3; ++i) {
        outcome()->manageMenu3KeyPressed();
        outcome()->manageMenu3KeyReleased();
    }
    // An assertion, since the next lines index into the recorded signals.
    ASSERT_EQ(shifts.count(), 2);
    EXPECT_EQ(shifts.at(0).at(0).value<uint8_t>(), 4);
    EXPECT_EQ(shifts.at(1).at(0).value<uint8_t>(), 8);
    EXPECT_EQ(outcome()->getMenuShift(), 8);
    // Soft key 2 walks back; the shift survives a deactivation.
    outcome()->manageMenu2KeyReleased();
    outcome()->deactivate();
    EXPECT_EQ(outcome()->getMenuShift(), 4);
    // From 4 the first release reaches 0 and the second stays there.
    outcome()->manageMenu2KeyReleased();
    outcome()->manageMenu2KeyReleased();
    EXPECT_EQ(outcome()->getMenuShift(), 0);
    // Two shifts up and two down (8 to 4, 4 to 0). The keys pressed at either end added none.
    EXPECT_EQ(shifts.count(), 4);
}

TEST_F(ContextMonitorOutcomeTest, TheLastWindowOpensTheLastThreeDivisionsAndKeyEightNothing)
{
    // The release alone shifts the window; no press is needed.
    outcome()->manageMenu3KeyReleased();
    outcome()->manageMenu3KeyReleased();
    ASSERT_EQ(outcome()->getMenuShift(), 8);
    // Pressed and released are member pointers, so one loop can drive three different keys.
    struct Case {
        void (NxContextMonitorOutcome::*pressed)();
        void (NxContextMonitorOutcome::*released)();
        int subMode;
        NxView::NxDisp::NxDisplayId display;
    };
    // The sub-mode is the shift plus the zero-based key index less 2. Soft key 5 has index 4,
    // hence 8 + 4 - 2 = 10.
    const Case cases[] = {
        {&NxContextMonitorOutcome::manageMenu5KeyPressed, &NxContextMonitorOutcome::manageMenu5KeyReleased, 10,
         NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_FREQ},
        {&NxContextMonitorOutcome::manageMenu6KeyPressed, &NxContextMonitorOutcome::manageMenu6KeyReleased, 11,
         NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_ARMS},
        {&NxContextMonitorOutcome::manageMenu7KeyPressed, &NxContextMonitorOutcome::manageMenu7KeyReleased, 12,
         NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_HARM_THD_CURRENT},
    };
    for (Case const& c : cases) {
        // A new spy for each case: the press and the release together give two signals.
        QSignalSpy highlights(outcome(), &NxContextMonitorOutcome::newMenuButtonHighlighting);
        (outcome()->*c.pressed)();
        (outcome()->*c.released)();
        EXPECT_EQ(highlights.count(), 2) << c.subMode;
        EXPECT_EQ(m_mgr->getCurrentHistoryItem()->getSubMode().value<NxMonitorOutcomeSubMode>(), c.subMode);
        EXPECT_EQ(outcome()->subMode(), c.subMode);
        EXPECT_EQ(outcome()->displayId(), c.display);
    }
    // Key 8 would give 8 + 7 - 2 = 13, one past the last sub-mode, so neither highlight nor
    // display may change.
    QSignalSpy highlights(outcome(), &NxContextMonitorOutcome::newMenuButtonHighlighting);
    outcome()->manageMenu8KeyPressed();
    outcome()->manageMenu8KeyReleased();
    EXPECT_EQ(highlights.count(), 0);
    EXPECT_EQ(outcome()->displayId(), NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_HARM_THD_CURRENT);

    // Soft key 1 goes back to the dashboard, then does nothing there.
    outcome()->manageMenu1KeyReleased();
    EXPECT_EQ(outcome()->displayId(), NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_DASHBOARD);
    // Created after the return to the dashboard, so that it counts what the second release does
    // and nothing before it.
    QSignalSpy displays(m_mgr.get(), &NxContextMgr::newDisplay);
    outcome()->manageMenu1KeyReleased();
    EXPECT_EQ(displays.count(), 0);
    EXPECT_EQ(outcome()->subMode(), OUTCOME_SUBMODE_DASHBOARD);
}

TEST_F(ContextMonitorOutcomeTest, EveryWindowPositionOpensItsDivision)
{
    // Shift 0: soft keys 5 to 8 open sub-modes 2 to 5; shift 4: 6 to 9.
    const std::pair<int, std::array<int, 4>> windows[] = {{0, {2, 3, 4, 5}}, {4, {6, 7, 8, 9}}};
    for (auto const& w : windows) {
        if (w.first == 4)
            outcome()->manageMenu3KeyReleased();
        // k is the zero-based key index, 4 for soft key 5.
        for (uint8_t k = 4; k < 8; ++k)
            EXPECT_EQ(outcome()->getSubModeFromKeyIndex(k), w.second[size_t(k - 4)]) << w.first << " " << int(k);
    }
    // Another context's step is never read: a second outcome context answers as with no step.
    NxContextMonitorOutcome other(m_mgr.get());
    // Read while the current step belongs to the first context. With the history emptied below,
    // the answer must be the same.
    const NxView::NxDisp::NxDisplayId unread = other.displayId();
    EXPECT_NE(unread, NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_DASHBOARD);
    m_mgr->clearHistory();
    EXPECT_EQ(other.displayId(), unread);
}

TEST_F(ContextMonitorOutcomeTest, VerdictsFollowTheModelInTheirListingOrder)
{
    QSignalSpy announced(outcome(), &NxContextMonitorOutcome::newWarnings);
    // The model judges the global status on each division's change: the announced list
    // already holds the division that caused it.
    setDivision(0, NxMonitorDivisionStatus::ISSUES);
    setDivision(9, NxMonitorDivisionStatus::ISSUES);
    ASSERT_EQ(announced.count(), 2);
    // A failed mark is the passed one plus 1: 940 for the record, 928 for division 0, 931 for
    // division 9. The listing order is not the order of the type numbers, as division 9 comes
    // second.
    EXPECT_EQ(*outcome()->getWarnings(), (QVector<short>{940, 928, 931}));

    // Eleven divisions, which with the global verdict in front make the twelve entries expected.
    for (int type = 0; type < 11; ++type)
        setDivision(type, NxMonitorDivisionStatus::CLEAN);
    EXPECT_EQ(*outcome()->getWarnings(),
              (QVector<short>{939, 927, 930, 933, 936, 945, 942, 948, 951, 954, 957, 960}));
    // A global status under way replaces 939 by 941 at the head of the list.
    Model::get()->setGlobalStatus(NxMonitorDivisionStatus::WORKING);
    EXPECT_EQ(outcome()->getWarnings()->first(), 941);

    // A division judged without any value of its period did not pass: its failed mark, and
    // the record as a whole does not conform.
    for (int type = 0; type < 11; ++type)
        setDivision(type, type == 7 ? NxMonitorDivisionStatus::NOT_AVAILABLE : NxMonitorDivisionStatus::UNKNOWN);
    // The ten unknown divisions add no entry. Division 7 gives 961, the failed mark of 960.
    EXPECT_EQ(*outcome()->getWarnings(), (QVector<short>{940, 961}));
}

TEST_F(ContextMonitorOutcomeTest, ADivisionChangeAloneIsNotAnnounced)
{
    QSignalSpy announced(outcome(), &NxContextMonitorOutcome::newWarnings);
    // The slots are called directly here, because a change made in the model would also bring a
    // global judgement and its announcement.
    outcome()->slotUpdateGlobalStatus(NxMonitorDivisionStatus::ISSUES);
    ASSERT_EQ(announced.count(), 1);
    outcome()->slotUpdateDivisionStatus(NxMonitorDivisionStatus::CLEAN, NxMonit::DIV_FLICKER);
    EXPECT_EQ(announced.count(), 1);
    // The division's passed mark is in the list although no signal told of it.
    EXPECT_EQ(*outcome()->getWarnings(), (QVector<short>{940, 933}));
}

TEST_F(ContextMonitorOutcomeTest, AStepThatIsNotAnOutcomeOneShowsNothingAndKeyOneOpensTheDashboard)
{
    // No sub-mode, sub-mode 0, one past the last, or a step holding something else: display 0.
    m_mgr->switchDisplayContext(outcome(), QVariant(), 0, false);
    for (QVariant const& step : {QVariant(), QVariant::fromValue(NxMonitorOutcomeSubMode(0)),
                                 QVariant::fromValue(NxMonitorOutcomeSubMode(13)), QVariant(QStringLiteral("x"))}) {
        // The step is changed in place, without a new switch, so displayId must read it at the
        // time of the call.
        m_mgr->getCurrentHistoryItem()->setSubMode(step);
        EXPECT_EQ(outcome()->displayId(), NxView::NxDisp::DISPLAY_UNDEFINED) << step.typeName();
    }
    // The current step still holds the text from the last case; the key has to work from there.
    outcome()->manageMenu1KeyReleased();
    EXPECT_EQ(outcome()->displayId(), NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_DASHBOARD);
}

} // namespace NxContextMonitorOutcomeTestCases
