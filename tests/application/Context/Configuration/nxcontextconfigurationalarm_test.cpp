/*
 * Drives the alarm setup page with key taps and touches, then checks both the page's selection
 * state and the alarm slots held in the configuration. The fixture seeds slots straight into the
 * settings, opens the page on a chosen cell and reads the slots back, so the page and the stored
 * configuration are checked against each other. The recording or monitor status is set before the
 * page is used, because it decides which cells can be selected or changed. The last test goes
 * further and walks the slot editor through its choices, comparing them with what the settings
 * accept.
 */
#include "Configuration/Alarm/nxalarm.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfalarmquickstart.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "nxsetuppagefixture.h"

#include <set>
#include <utility>
#include <vector>

using namespace NxCtx;

namespace alarmpages {

// Slots are numbered from 0 and rows from 1, with five rows to a sub-page: row r of sub-page s is
// slot (s - 1) * 5 + r - 1. Row 1 of sub-page 1 is therefore slot 0.
class AlarmPage : public NxTest::SetupPageTest {
protected:
    // Each test starts with an idle recorder; a test that needs another status sets it itself.
    AlarmPage() { setStatus(RECORDING_IDLE); }

    void setStatus(NxRecordingStatus status) { m_mgr->contextAlarm()->updateRecordingStatus(status); }
    void setMonitorStatus(NxRecordingStatus status) { m_mgr->contextMonitor()->updateRecordingStatus(status); }

    // Returns a copy taken at the time of the call, so a test has to call it again after each tap
    // to see a change.
    static NxConf::NxAlarmParameters slot(int index)
    {
        return conf()->alarm(false)->getAlarmParameters(static_cast<unsigned char>(index));
    }
    // A defined slot: the measurement's defaults with the given threshold.
    static void define(int index, NxConf::AlarmMeasurement type, float threshold, bool enabled, bool mail = false)
    {
        NxConf::NxAlarmParameters p;
        p.setType(type);
        p.setChannelConfig(NxTools::NxAlarm::getDefaultTarget(type));
        p.setFrameType(NxTools::NxAlarm::getDefaultPeriod(type));
        p.setComparatorType(NxConf::ALARM_COMPARATOR_GREATER);
        p.setTriggeringThreshold(threshold);
        p.setEnable(enabled);
        p.setSendMailOnAlarm(mail);
        // ASSERT_EQ needs a function returning void, and a failure here leaves only this helper:
        // the test is marked failed but its body goes on.
        ASSERT_EQ(conf()->alarm(false)->setAlarmParameters(static_cast<unsigned char>(index), p), 0) << index;
    }
    void openList(uint8_t column, uint8_t row, uint8_t subPage = 1)
    {
        open(CONFIG_SUBMODE_ALARM, 0, column, row);
        // Set once the page is open, so the row given to open() is counted within this sub-page.
        m_conf->setSubPage(subPage);
    }
    int column() const { return m_conf->selectedObjColumn(); }
};

// With a recording running, activation works one way only: a disabled slot can be enabled, but an
// enabled one is frozen except for its e-mail cell.
TEST_F(AlarmPage, InProgressEnabledSlotsKeepTheirDefinition)
{
    define(0, NxConf::ALARM_MEAS_URMS, 250.0f, true);
    define(1, NxConf::ALARM_MEAS_VRMS, 200.0f, false);
    setStatus(RECORDING_IN_PROGRESS);
    openList(1, 1);
    tap(ENTER);
    EXPECT_TRUE(slot(0).getEnable()) << "an enabled slot is not disabled";
    m_conf->setSelectedObjColumn(2);
    tap(ENTER);
    EXPECT_FALSE(m_conf->editionMode()) << "nor redefined";
    // A disabled slot is enabled, and the selection leaves its definition for the e-mail cell.
    m_conf->setSelectedObjColumn(1);
    m_conf->setSelectedObjRow(2);
    tap(ENTER);
    EXPECT_TRUE(slot(1).getEnable());
    EXPECT_EQ(column(), 3);
    tap(ENTER);
    EXPECT_TRUE(slot(1).getSendMailOnAlarm()) << "notifications still change";
    // Column 1 now skips both enabled slots.
    m_conf->setSelectedObjColumn(1);
    m_conf->setSelectedObjRow(1);
    tap(DOWN);
    EXPECT_EQ(row(), 0) << "no activation left to change on the sub-page";
    // Left from the e-mail cell of an enabled slot wraps within 3..3.
    m_conf->setSelectedObjRow(1);
    m_conf->setSelectedObjColumn(3);
    tap(LEFT);
    EXPECT_EQ(column(), 3);
}

TEST_F(AlarmPage, MonitoringLocksNotificationAndQuickStart)
{
    define(0, NxConf::ALARM_MEAS_URMS, 250.0f, false);
    // This sets the monitor's status; the recorder stays idle from the constructor, so the locks
    // seen below come from monitoring alone.
    setMonitorStatus(RECORDING_IN_PROGRESS);
    openList(3, 1);
    tap(ENTER);
    EXPECT_FALSE(slot(0).getSendMailOnAlarm());
    touch(1, 4);
    EXPECT_EQ(column(), 2) << "the SMS cell cannot be selected: the definition is";
    tap(SOFT2);
    EXPECT_EQ(subMenu(), 1) << "soft key 2 still opens the quick start";
    m_conf->setSelectedObjRow(1);
    tap(DOWN);
    EXPECT_EQ(row(), 1) << "the quick start takes soft key 1 only";
    tap(ENTER);
    EXPECT_FALSE(m_conf->editionMode());
    tap(SOFT1);
    EXPECT_EQ(subMenu(), 0);
}

TEST_F(AlarmPage, ActivationSkipsEmptySlotsAndStoringDisables)
{
    // The e-mail flag starts true so that the later check can tell a kept flag from one reset
    // along with the activation.
    define(0, NxConf::ALARM_MEAS_URMS, 250.0f, true, true);
    define(2, NxConf::ALARM_MEAS_VRMS, 200.0f, false);
    openList(1, 1);
    tap(DOWN);
    // The message counts slots from 1: the empty one is index 1 on row 2, and row 3 shows index 2.
    EXPECT_EQ(row(), 3) << "slot 2 is empty";
    tap(DOWN);
    EXPECT_EQ(row(), 1);
    // Redefine slot 0 without change: stored disabled, e-mail kept.
    m_conf->setSelectedObjColumn(2);
    tap(ENTER);
    ASSERT_TRUE(m_conf->editionMode());
    EXPECT_EQ(m_conf->popUpValue()->kind(), POPUP_KIND_ALARM);
    tap(ENTER);
    EXPECT_FALSE(m_conf->editionMode());
    EXPECT_FALSE(slot(0).getEnable());
    EXPECT_TRUE(slot(0).getSendMailOnAlarm());
    EXPECT_EQ(slot(0).getType(), NxConf::ALARM_MEAS_URMS);
    EXPECT_FLOAT_EQ(slot(0).getTriggeringThreshold(), 250.0f);
    // Back drops an edit.
    tap(ENTER);
    // Changes the pop-up directly, without a key, so that back has a pending edit to drop.
    m_conf->popUpValue()->increase();
    tap(BACK);
    EXPECT_FALSE(m_conf->editionMode());
    EXPECT_EQ(slot(0).getType(), NxConf::ALARM_MEAS_URMS);
    EXPECT_EQ(subMode(), CONFIG_SUBMODE_ALARM) << "the first back only leaves the edit";
}

TEST_F(AlarmPage, DefinitionEditedThroughThePopUp)
{
    // Empty slot 0: up on the measurement gives the frequency alarm at 40.5 Hz.
    openList(2, 1);
    tap(ENTER);
    tap(UP);
    tap(ENTER);
    EXPECT_EQ(slot(0).getType(), NxConf::ALARM_MEAS_HZ);
    EXPECT_FLOAT_EQ(slot(0).getTriggeringThreshold(), 40.5f);
    EXPECT_FALSE(slot(0).getEnable());
    // A crest factor of 0.53 reopens as 0.53, so enter, enter keeps it.
    define(1, NxConf::ALARM_MEAS_UCF, 0.53f, false);
    m_conf->setSelectedObjRow(2);
    tap(ENTER);
    tap(ENTER);
    // Compared exactly, not with EXPECT_FLOAT_EQ. 0.53f is held as about 0.52999997, so digits cut
    // off instead of rounded would come back as 0.52.
    EXPECT_EQ(slot(1).getTriggeringThreshold(), 0.53f);
}

TEST_F(AlarmPage, SubPagesAndTheFirstConfigurableRow)
{
    define(0, NxConf::ALARM_MEAS_URMS, 250.0f, true);
    setStatus(RECORDING_IN_PROGRESS);
    openList(1, 3, 8);
    // Sub-pages wrap both ways: soft key 4 goes from 8 to 1, and soft key 3 below goes from 1 back
    // to 8.
    tap(SOFT4);
    EXPECT_EQ(m_conf->subPage(), 1);
    EXPECT_EQ(column(), 2);
    EXPECT_EQ(row(), 2) << "slot 0 is enabled, so slot 1 is the first definition to change";
    tap(SOFT3);
    EXPECT_EQ(m_conf->subPage(), 8);
    EXPECT_EQ(row(), 1);
}

TEST_F(AlarmPage, NothingEditableWithoutAReadyRecorder)
{
    define(0, NxConf::ALARM_MEAS_URMS, 250.0f, false);
    setStatus(RECORDING_NOT_READY);
    openList(1, 1);
    tap(ENTER);
    EXPECT_FALSE(slot(0).getEnable());
    m_conf->setSelectedObjColumn(2);
    tap(ENTER);
    EXPECT_FALSE(m_conf->editionMode());
    tap(DOWN);
    // Row 0 means that no row is selected, the result when a column has no cell that can be
    // changed.
    EXPECT_EQ(row(), 0);
}

TEST_F(AlarmPage, RowZeroActsOnNoSlot)
{
    // Sub-page 2 with row 0: the 8-bit index would name slot 4.
    define(4, NxConf::ALARM_MEAS_URMS, 250.0f, false);
    // (2 - 1) * 5 + 0 - 1 is 4, a real slot on the previous sub-page. On sub-page 1 the same sum
    // gives -1, or 255 in 8 bits, which would not show the mix-up on a defined slot.
    openList(1, 0, 2);
    tap(ENTER);
    EXPECT_FALSE(slot(4).getEnable());
    m_conf->setSelectedObjColumn(2);
    tap(ENTER);
    EXPECT_FALSE(m_conf->editionMode());
    touch(0, 1);
    EXPECT_FALSE(slot(4).getEnable());
}

TEST_F(AlarmPage, TouchSelectsThenActs)
{
    define(1, NxConf::ALARM_MEAS_URMS, 250.0f, false);
    // The selection starts away from the touched cell, so the first touch can only move it and the
    // second one acts.
    openList(2, 1);
    touch(2, 1);
    EXPECT_EQ(row(), 2);
    EXPECT_EQ(column(), 1);
    touch(2, 1);
    EXPECT_TRUE(slot(1).getEnable()) << "a touch on the selected cell is an enter";
    touch(3, 1);
    EXPECT_EQ(row(), 3) << "an empty slot's activation is not editable: its definition is selected";
    EXPECT_EQ(column(), 2);
}

TEST_F(AlarmPage, QuickStartMaximumCount)
{
    open(CONFIG_SUBMODE_ALARM, 1, 2, 2);
    tap(ENTER);
    ASSERT_TRUE(m_conf->editionMode());
    EXPECT_EQ(m_conf->popUpValue()->getNumber(), 100u);
    m_conf->popUpValue()->setSelectedColumn(3);
    // Column 3 is the hundreds digit: one step up turns 100 into 200.
    tap(UP);
    tap(ENTER);
    EXPECT_EQ(conf()->alarmQuickstart(false)->maxCount(), 200);
    tap(SOFT3);
    EXPECT_EQ(row(), 2) << "soft keys 3 and 4 do nothing here";
    tap(UP);
    tap(UP);
    EXPECT_EQ(row(), 3);
}

// The slot editor against the alarm settings, over every measurement of the attribute table:
// each period and line the editor offers is taken when confirmed, and at every period the
// table allows, the lines the settings take are exactly those the editor offers. A
// measurement the editor never offers is taken at none of its periods.
TEST_F(AlarmPage, TheEditorOffersExactlyTheLinesTheSettingsTake)
{
    using Choice = std::pair<int, int>; // period, target
    NxPopUpValue* editor = m_conf->popUpValue();
    // Writes slot 0 directly, bypassing the editor, and returns the settings' verdict: 0 means
    // taken. Threshold and comparator are the measurement's defaults, so only the period and the
    // line vary.
    const auto store = [](int measurement, Choice c) {
        NxConf::NxAlarmParameters p;
        const NxConf::NxAlarmMeasurement m{NxConf::AlarmMeasurement(measurement)};
        p.setType(m);
        p.setFrameType(NxConf::NxPeriod(NxConf::Period(c.first)));
        p.setChannelConfig(NxConf::NxAlarmTarget(NxConf::AlarmTarget(c.second)));
        p.setComparatorType(NxTools::NxAlarm::getDefaultInequality(m));
        p.setTriggeringThreshold(NxTools::NxAlarm::getDefaultThreshold(m));
        return conf()->alarm(false)->setAlarmParameters(0, p);
    };
    const auto stored = [this] {
        return Choice(int(slot(0).getFrameType().value()), int(slot(0).getChannelConfig().value()));
    };
    std::set<int> offeredMeasurements;
    std::set<Choice> vdc;
    openList(2, 1);
    tap(ENTER);
    // Each pass begins with the editor open on slot 0, opened by the enter before the loop or by
    // the one at the end of the previous pass.
    for (;;) {
        // The next measurement the editor offers, confirmed with its defaults.
        editor->setSelectedColumn(1);
        tap(UP);
        const int measurement = int(editor->getAlarmType().value());
        if (measurement == NxConf::ALARM_MEAS_END)
            break;
        // A measurement seen twice before the end marker would make the loop endless, so it stops
        // the test.
        ASSERT_TRUE(offeredMeasurements.insert(measurement).second);
        tap(ENTER);
        ASSERT_EQ(int(slot(0).getType().value()), measurement) << "the settings refused the defaults";
        // Every choice reachable by stepping the period and the line, each confirmed.
        std::set<Choice> offered{stored()};
        // A flood fill from the default choice: offered holds what has been seen, pending what is
        // still to be stepped from. Only new choices are pushed, so it ends once no step leads
        // anywhere new.
        std::vector<Choice> pending{stored()};
        while (!pending.empty()) {
            const Choice from = pending.back();
            pending.pop_back();
            for (int column : {5, 6}) {
                for (int key : {UP, DOWN}) {
                    // The previous step left its own result in slot 0, so the starting choice is
                    // put back before each of the four steps.
                    ASSERT_EQ(store(measurement, from), 0);
                    tap(ENTER);
                    editor->setSelectedColumn(static_cast<unsigned short>(column));
                    tap(key);
                    // Read before enter closes the edit. Both halves are taken, so a step that
                    // moves the other one too is still recorded as the choice shown.
                    const Choice shown(int(editor->getAlarmPeriod().value()), int(editor->getAlarmTarget().value()));
                    tap(ENTER);
                    ASSERT_EQ(stored(), shown) << "measurement " << measurement << ": offered, then refused";
                    if (offered.insert(shown).second)
                        pending.push_back(shown);
                }
            }
        }
        if (measurement == NxConf::ALARM_MEAS_VDC)
            vdc = offered;
        const NxConf::NxAlarmMeasurement m{NxConf::AlarmMeasurement(measurement)};
        for (int period = 1; period <= 8; ++period) {
            // Bit n of the mask stands for period n, so period 3 is tested with 0x08. Periods
            // outside the mask are skipped, not expected to be refused.
            if (!(NxTools::NxAlarm::getPeriodMask(m) & (1u << period)))
                continue;
            for (int target = 1; target <= 5; ++target) {
                const Choice c(period, target);
                // Checks both directions at once: an offered line that is refused fails, and so
                // does a line taken but never offered.
                EXPECT_EQ(store(measurement, c) == 0, offered.count(c) == 1)
                    << "measurement " << measurement << " period " << period << " target " << target;
            }
        }
        // Back on the last choice, the editor steps on to the next measurement.
        ASSERT_EQ(store(measurement, *offered.begin()), 0);
        // Reopens the editor, which the next pass expects to find open.
        tap(ENTER);
    }
    for (int measurement = 0; measurement < NxConf::ALARM_MEAS_END; ++measurement) {
        if (offeredMeasurements.count(measurement))
            continue;
        const NxConf::NxAlarmMeasurement m{NxConf::AlarmMeasurement(measurement)};
        for (int period = 1; period <= 8; ++period)
            for (int target = 1; target <= 5; ++target)
                if (NxTools::NxAlarm::getPeriodMask(m) & (1u << period))
                    EXPECT_NE(store(measurement, Choice(period, target)), 0)
                        << "measurement " << measurement << " never offered but taken";
    }
    EXPECT_EQ(offeredMeasurements.count(NxConf::ALARM_MEAS_VD), 0u) << "Vd is held at no period it allows";
    // The neutral's DC alone is not offered, the four lines' is.
    const std::set<Choice> fourLines{{NxConf::PERIOD_200MS, NxConf::ALARM_TARGET_3L},
                                     {NxConf::PERIOD_200MS, NxConf::ALARM_TARGET_4L},
                                     {NxConf::PERIOD_3S, NxConf::ALARM_TARGET_3L},
                                     {NxConf::PERIOD_3S, NxConf::ALARM_TARGET_4L}};
    // If the editor never offered this measurement, vdc would still be empty and the comparison
    // would fail.
    EXPECT_EQ(vdc, fourLines);
}

} // namespace alarmpages
