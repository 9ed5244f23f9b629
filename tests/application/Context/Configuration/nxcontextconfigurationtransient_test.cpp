/*
 * Drives the transient and inrush set-up pages with simulated key taps and checks what ends up in
 * the configuration. A test typically seeds the settings, opens a page at a chosen row, taps keys,
 * then reads back the setting or the cursor. The seeding setters answer 0 on success, and that is
 * asserted before any key is tapped. The last test needs another instrument model, and so brings
 * its own bus, a fake board manager and a separate process.
 */
#include "Common/nxmodel.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfinrush.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/Sections/nxconftransient.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontexttransient.h"
#include "nxfakeboardmanager.h"
#include "nxsetuppagefixture.h"
#include "nxtestbus.h"
#include "nxtestprocess.h"

using namespace NxCtx;

namespace transientpages {

// Both recordings start idle because a running one locks the page's keys. A test that wants the
// lock raises the status itself before it opens the page.
class TransientPage : public NxTest::SetupPageTest {
protected:
    TransientPage()
    {
        m_mgr->contextTransient()->updateRecordingStatus(RECORDING_IDLE);
        m_mgr->contextInrush()->updateRecordingStatus(RECORDING_IDLE);
    }
    static NxConf::NxConfTransient* transient() { return conf()->transient(false); }
    // Sub-menus: 0 quick start, 1 voltage, 2 surge, 3 current.
    void openTransient(uint8_t subMenu, uint8_t row) { open(CONFIG_SUBMODE_TRANSIENT, subMenu, 0, row); }
    // The accessor fills value and unit by reference. The unit is dropped, so callers compare bare
    // numbers. Channels count from 0, and channel 3 is the neutral.
    static uint16_t thresholdV(uint8_t channel)
    {
        uint16_t value = 0;
        NxConf::NxMeasurementUnit unit;
        transient()->thresholdV(value, unit, channel);
        return value;
    }
    static uint16_t thresholdSurge(uint8_t channel)
    {
        uint16_t value = 0;
        NxConf::NxMeasurementUnit unit;
        transient()->thresholdSurge(value, unit, channel);
        return value;
    }
    // Enter, the first digit up, enter.
    void editThreshold()
    {
        // ENTER both opens the pop-up and commits it, hence a check of editionMode() after each. A
        // failed ASSERT leaves just this helper; the calling test goes on to its own checks.
        tap(ENTER);
        ASSERT_TRUE(m_conf->editionMode());
        // In edition, UP steps the digit in the selected column and leaves the page's row alone,
        // so callers can go on navigating from the row they opened.
        m_conf->popUpValue()->setSelectedColumn(1);
        tap(UP);
        tap(ENTER);
        ASSERT_FALSE(m_conf->editionMode());
    }
};

// Row 1 of the current sub-menu holds the channel set. RIGHT then LEFT must come back to the
// starting set.
TEST_F(TransientPage, CurrentSetsCycleOverTheCurrentOnes)
{
    ASSERT_EQ(transient()->setChannelFilterA(NxConf::NxFilterTransient(NxConf::FILTER_TRANSIENT_4A)), 0);
    openTransient(3, 1);
    tap(RIGHT);
    EXPECT_EQ(transient()->channelFilterA(), NxConf::FILTER_TRANSIENT_A1A2A3AN);
    tap(LEFT);
    EXPECT_EQ(transient()->channelFilterA(), NxConf::FILTER_TRANSIENT_4A);
}

// With DISTRIBUTION_3P_3W, U1U2U3 and 3U follow each other in both directions. V1V2V3VN does not
// belong to that wiring but can still be stored, and RIGHT from it lands on U1U2U3. With
// DISTRIBUTION_3P_4W, RIGHT goes from 3V_VN to 4V, then from 4V to V1V2V3VN.
TEST_F(TransientPage, VoltageSetsFollowTheWiring)
{
    struct Case {
        NxConf::DistributionSystem system;
        NxConf::FilterTransient from;
        Key key;
        NxConf::FilterTransient expected;
    } const cases[] = {
        {NxConf::DISTRIBUTION_3P_3W, NxConf::FILTER_TRANSIENT_U1U2U3, RIGHT, NxConf::FILTER_TRANSIENT_3U},
        {NxConf::DISTRIBUTION_3P_3W, NxConf::FILTER_TRANSIENT_3U, RIGHT, NxConf::FILTER_TRANSIENT_U1U2U3},
        {NxConf::DISTRIBUTION_3P_3W, NxConf::FILTER_TRANSIENT_U1U2U3, LEFT, NxConf::FILTER_TRANSIENT_3U},
        {NxConf::DISTRIBUTION_3P_3W, NxConf::FILTER_TRANSIENT_V1V2V3VN, RIGHT, NxConf::FILTER_TRANSIENT_U1U2U3},
        {NxConf::DISTRIBUTION_SPLIT_2W, NxConf::FILTER_TRANSIENT_3U, LEFT, NxConf::FILTER_TRANSIENT_U1U2U3},
        {NxConf::DISTRIBUTION_3P_4W, NxConf::FILTER_TRANSIENT_4V, RIGHT, NxConf::FILTER_TRANSIENT_V1V2V3VN},
        {NxConf::DISTRIBUTION_3P_4W, NxConf::FILTER_TRANSIENT_V1V2V3VN, LEFT, NxConf::FILTER_TRANSIENT_4V},
        {NxConf::DISTRIBUTION_3P_4W, NxConf::FILTER_TRANSIENT_3V_VN, RIGHT, NxConf::FILTER_TRANSIENT_4V},
    };
    for (Case const& c : cases) {
        // The wiring decides which sets the key walks through, so it is in place before the tap.
        // Reopening the page for each case puts the cursor back on row 1.
        ASSERT_EQ(conf()->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(c.system)), 0);
        ASSERT_EQ(transient()->setChannelFilterUV(NxConf::NxFilterTransient(c.from)), 0);
        openTransient(1, 1);
        tap(c.key);
        EXPECT_EQ(transient()->channelFilterUV().value(), c.expected) << int(c.system) << " from " << int(c.from);
    }
}

// The count runs from 1 to 4 at 60 Hz and from 1 to 3 at 50 Hz. RIGHT from 3 therefore gives 4 at
// 60 Hz but wraps to 1 at 50 Hz, and LEFT from 1 gives 4 or 3.
TEST_F(TransientPage, CyclesBeforeTriggerFollowTheFrequency)
{
    struct Case {
        NxConf::NominalFreq frequency;
        uint8_t from;
        Key key;
        uint8_t expected;
    } const cases[] = {
        {NxConf::NOMINAL_FREQ_60HZ, 4, RIGHT, 1}, {NxConf::NOMINAL_FREQ_60HZ, 1, LEFT, 4},
        {NxConf::NOMINAL_FREQ_60HZ, 3, RIGHT, 4}, {NxConf::NOMINAL_FREQ_50HZ, 3, RIGHT, 1},
        {NxConf::NOMINAL_FREQ_50HZ, 1, LEFT, 3},
    };
    for (Case const& c : cases) {
        ASSERT_EQ(conf()->nominal(false)->setNominalFreq(NxConf::NxNominalFreq(c.frequency)), 0);
        ASSERT_EQ(transient()->setNbCyclesBeforeTrigger(c.from), 0);
        openTransient(3, 0);
        tap(c.key);
        EXPECT_EQ(transient()->nbCyclesBeforeTrigger(), c.expected) << int(c.frequency) << " from " << int(c.from);
    }
}

TEST_F(TransientPage, ThresholdRowsEditTheirChannel)
{
    ASSERT_EQ(transient()->setChannelFilterUV(NxConf::NxFilterTransient(NxConf::FILTER_TRANSIENT_3V_VN)), 0);
    // Both channels are read before the edit. Afterwards the neutral must differ and phase channel
    // 0 must not, which catches an edit written to the wrong channel.
    const uint16_t phase = thresholdV(0);
    const uint16_t neutral = thresholdV(3);
    openTransient(1, 3);
    editThreshold();
    EXPECT_NE(thresholdV(3), neutral) << "row 3 of 3V+VN is the neutral";
    EXPECT_EQ(thresholdV(0), phase);
    // Down from the last row wraps to row 0 on the press.
    tap(DOWN);
    EXPECT_EQ(row(), 0);
    tap(UP);
    EXPECT_EQ(row(), 3);

    // The surge page reaches channel 3 from row 2, the voltage page from row 3, so the step from
    // row to channel depends on the page.
    ASSERT_EQ(transient()->setChannelFilterSurge(NxConf::NxFilterSurge(NxConf::FILTER_SURGE_3VE_VNE)), 0);
    const uint16_t surgePhase = thresholdSurge(0);
    const uint16_t surgeNeutral = thresholdSurge(3);
    openTransient(2, 2);
    editThreshold();
    EXPECT_NE(thresholdSurge(3), surgeNeutral) << "row 2 of 3VE+VNE is the neutral";
    EXPECT_EQ(thresholdSurge(0), surgePhase);
}

// Each tap starts from the page the previous one left, so the order matters: 3, 1, 3, 2, 0, 1.
// Voltage is reached by SOFT3 from the current page but by SOFT1 from the quick start.
TEST_F(TransientPage, PagesChangeBySoftKeys)
{
    openTransient(3, 2);
    tap(SOFT3);
    EXPECT_EQ(subMenu(), 1) << "current -> voltage";
    tap(SOFT4);
    EXPECT_EQ(subMenu(), 3) << "voltage -> current";
    tap(SOFT5);
    EXPECT_EQ(subMenu(), 2) << "surge";
    tap(SOFT2);
    EXPECT_EQ(subMenu(), 0) << "quick start";
    tap(SOFT1);
    EXPECT_EQ(subMenu(), 1);
}

TEST_F(TransientPage, RunningRecordingsLeaveOnlyPageKeys)
{
    m_mgr->contextTransient()->updateRecordingStatus(RECORDING_IN_PROGRESS);
    ASSERT_EQ(transient()->setChannelFilterA(NxConf::NxFilterTransient(NxConf::FILTER_TRANSIENT_4A)), 0);
    openTransient(3, 1);
    tap(RIGHT);
    EXPECT_EQ(transient()->channelFilterA(), NxConf::FILTER_TRANSIENT_4A);
    // The row is set directly, so the ENTER check does not depend on the arrow keys working during
    // a recording.
    m_conf->setSelectedObjRow(2);
    tap(ENTER);
    EXPECT_FALSE(m_conf->editionMode());
    tap(SOFT4);
    EXPECT_EQ(subMenu(), 3) << "soft key 4 is not the current page's";
    tap(SOFT5);
    EXPECT_EQ(subMenu(), 2);

    // A running inrush recording: the trigger page takes nothing.
    m_mgr->contextInrush()->updateRecordingStatus(RECORDING_IN_PROGRESS);
    const NxConf::NxCurrentFilter filter = conf()->inrush(false)->getCurrentFilter();
    open(CONFIG_SUBMODE_INRUSH, 0, 1, 1);
    tap(RIGHT);
    EXPECT_EQ(conf()->inrush(false)->getCurrentFilter(), filter);
    // When idle, SOFT2 opens sub-menu 1, as InrushTrigger checks. Staying on 0 shows that this
    // page key is blocked as well.
    tap(SOFT2);
    EXPECT_EQ(subMenu(), 0);
}

TEST_F(TransientPage, InrushTrigger)
{
    open(CONFIG_SUBMODE_INRUSH, 0, 1, 1);
    // Filter values run from 1 to 4 and wrap: 2 gives 3, 4 gives 1. The start is read rather than
    // set, so the expectation follows whatever the settings begin with.
    const int filter = conf()->inrush(false)->getCurrentFilter().value();
    tap(RIGHT);
    EXPECT_EQ(conf()->inrush(false)->getCurrentFilter().value(), filter >= 4 ? 1 : filter + 1);
    // The three rows wrap: UP from 1 lands on 3, the hysteresis, and the two DOWNs further on go 3
    // to 1 to 2, the threshold.
    tap(UP);
    EXPECT_EQ(row(), 3);
    ASSERT_EQ(conf()->inrush(false)->setHysteresis(NxConf::NxCurrentHysteresis(NxConf::CURRENT_HYSTERESIS_100)), 0);
    tap(RIGHT);
    EXPECT_EQ(conf()->inrush(false)->getHysteresis(), NxConf::CURRENT_HYSTERESIS_0);
    tap(DOWN);
    tap(DOWN);
    EXPECT_EQ(row(), 2);
    const float before = conf()->inrush(false)->getThreshold();
    tap(ENTER);
    ASSERT_TRUE(m_conf->editionMode());
    EXPECT_EQ(m_conf->popUpValue()->kind(), POPUP_KIND_CURRENT_THRESHOLD);
    m_conf->popUpValue()->setSelectedColumn(1);
    tap(UP);
    tap(ENTER);
    EXPECT_NE(conf()->inrush(false)->getThreshold(), before);
    // The quick start visits all three rows.
    tap(SOFT2);
    ASSERT_EQ(subMenu(), 1);
    EXPECT_EQ(row(), 1);
    tap(DOWN);
    EXPECT_EQ(row(), 2);
}

// The bus comes up before the pages, so that every D-Bus call of the instrument reaches it.
struct PrivateBusFirst {
    NxTest::PrivateSystemBus m_bus;
};

// Base classes are built in the order listed and destroyed in reverse, so the bus also outlives
// the pages. As a plain member of this class it would be built after TransientPage, too late for
// calls made by the page's constructor.
class SmallModelTransientPage : public PrivateBusFirst, public TransientPage {};

TEST_F(SmallModelTransientPage, SoftKeyFiveHasNoSurgePage)
{
    // The model is learnt once per process: a process of its own.
    NxTest::inOwnProcess([this] {
        ASSERT_TRUE(m_bus.isRunning());
        NxTest::FakeBoardManager fake;
        ASSERT_TRUE(fake.ready());
        // The identity is filled in before GetModel() is asked below, as the answer is kept for
        // the life of the process.
        fake.with([](NxTest::FakeBoardState& s) { s.identity = {{"CRC", true}, {"Model", QStringLiteral("6101")}}; });
        ASSERT_EQ(NxContextDevice::GetModel(), MODEL_SMALL);
        // Sub-menu 2 is left out because it is the surge page itself.
        for (uint8_t page : {0, 1, 3}) {
            openTransient(page, 1);
            tap(SOFT5);
            EXPECT_EQ(subMenu(), page) << "from sub-menu " << int(page);
            EXPECT_EQ(row(), 1) << "soft key 5 selects nothing either";
        }
    });
}

} // namespace transientpages
