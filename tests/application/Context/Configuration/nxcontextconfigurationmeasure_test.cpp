#include "Configuration/Sections/nxconfharmonic.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/Sections/nxconfwaveform.h"
#include "nxmeasurepagesfixture.h"

using namespace NxCtx;

namespace measurepages {

using HookUpPage = NxTest::MeasurePagesTest;
using CalculationPage = NxTest::MeasurePagesTest;

void setWiring(NxConf::DistributionSystem system, NxConf::MissingChannel missing)
{
    auto c = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    ASSERT_EQ(c->hookUp(false)->setDistributionSystem(system), 0);
    ASSERT_EQ(c->hookUp(false)->setMissingChannel(missing), 0);
}

TEST_F(HookUpPage, ArrowsStepTheSystemAndTheMissingChannel)
{
    struct Case {
        NxConf::DistributionSystem system;
        NxConf::MissingChannel missing;
        Key key;
        NxConf::DistributionSystem expectedSystem;
        NxConf::MissingChannel expectedMissing;
    } const cases[] = {
        {NxConf::DISTRIBUTION_3P_5W, NxConf::MISSING_CHANNEL_NO, RIGHT, NxConf::DISTRIBUTION_1P_2W,
         NxConf::MISSING_CHANNEL_NO},
        {NxConf::DISTRIBUTION_1P_2W, NxConf::MISSING_CHANNEL_NO, LEFT, NxConf::DISTRIBUTION_3P_5W,
         NxConf::MISSING_CHANNEL_NO},
        {NxConf::DISTRIBUTION_3P_4W, NxConf::MISSING_CHANNEL_NO, RIGHT, NxConf::DISTRIBUTION_3P_5W,
         NxConf::MISSING_CHANNEL_NO},
        {NxConf::DISTRIBUTION_3P_4W, NxConf::MISSING_CHANNEL_NO, UP, NxConf::DISTRIBUTION_3P_4W,
         NxConf::MISSING_CHANNEL_V2},
        {NxConf::DISTRIBUTION_3P_3W, NxConf::MISSING_CHANNEL_V2, DOWN, NxConf::DISTRIBUTION_3P_3W,
         NxConf::MISSING_CHANNEL_NO},
        {NxConf::DISTRIBUTION_3P_5W, NxConf::MISSING_CHANNEL_V3, UP, NxConf::DISTRIBUTION_3P_5W,
         NxConf::MISSING_CHANNEL_NO},
        {NxConf::DISTRIBUTION_SPLIT_4W, NxConf::MISSING_CHANNEL_NO, UP, NxConf::DISTRIBUTION_SPLIT_4W,
         NxConf::MISSING_CHANNEL_NO},
        {NxConf::DISTRIBUTION_1P_2W, NxConf::MISSING_CHANNEL_NO, DOWN, NxConf::DISTRIBUTION_1P_2W,
         NxConf::MISSING_CHANNEL_NO},
    };
    for (Case const& c : cases) {
        setWiring(c.system, c.missing);
        open(CONFIG_SUBMODE_HOOK_UP);
        QSignalSpy up(m_conf, &NxContext::upKeySelected);
        QSignalSpy right(m_conf, &NxContext::rightKeySelected);
        tap(c.key);
        EXPECT_EQ(conf()->hookUp(false)->distributionSystem(), c.expectedSystem) << int(c.system) << " " << c.key;
        EXPECT_EQ(conf()->hookUp(false)->missingChannel(), c.expectedMissing) << int(c.system) << " " << c.key;
        if (c.key == UP) {
            ASSERT_EQ(up.size(), 2) << "pressed, then released, in every writable case";
            EXPECT_EQ(up.at(1).at(0).toBool(), false);
        }
        if (c.key == RIGHT) {
            EXPECT_EQ(right.size(), 2);
        }
    }
}

TEST_F(HookUpPage, RecordingLeavesOnlyBack)
{
    setWiring(NxConf::DISTRIBUTION_3P_4W, NxConf::MISSING_CHANNEL_NO);
    open(CONFIG_SUBMODE_HOOK_UP);
    setTrendRunning(true);
    QSignalSpy right(m_conf, &NxContext::rightKeySelected);
    QSignalSpy up(m_conf, &NxContext::upKeySelected);
    for (Key key : {LEFT, RIGHT, UP, DOWN})
        tap(key);
    EXPECT_EQ(conf()->hookUp(false)->distributionSystem(), NxConf::DISTRIBUTION_3P_4W);
    EXPECT_EQ(conf()->hookUp(false)->missingChannel(), NxConf::MISSING_CHANNEL_NO);
    EXPECT_TRUE(right.isEmpty());
    EXPECT_TRUE(up.isEmpty());
    const int before = historySize();
    tap(BACK);
    EXPECT_EQ(historySize(), before - 1) << "one page back";
}

TEST_F(CalculationPage, PhaseToNeutralAbove400VWarns)
{
    ASSERT_EQ(conf()->nominal(false)->setNominalV(400), 0);
    open(CONFIG_SUBMODE_CALCULATION, 0, 2);
    QSignalSpy high(m_conf, &NxContextConfiguration::highVoltageWarning);
    tap(ENTER);
    ASSERT_TRUE(m_conf->editionMode());
    EXPECT_EQ(popUp()->getNumber(), 400u);
    tap(RIGHT, 5);
    EXPECT_EQ(popUp()->selectedColumn(), 6);
    tap(UP);
    EXPECT_EQ(popUp()->getNumber(), 401u);
    EXPECT_EQ(*m_conf->getWarnings(), QVector<short>{400});
    ASSERT_FALSE(high.isEmpty());
    EXPECT_TRUE(high.last().at(0).toBool());
    tap(ENTER);
    EXPECT_FALSE(m_conf->editionMode());
    EXPECT_EQ(conf()->nominal(false)->nominalV(), 401u);
    EXPECT_FALSE(high.last().at(0).toBool()) << "the mark goes with the edit";

    // Back cancels an edit without storing it.
    tap(ENTER);
    tap(DOWN);
    tap(BACK);
    EXPECT_FALSE(m_conf->editionMode());
    EXPECT_EQ(conf()->nominal(false)->nominalV(), 401u);
}

// Each key lit on its press goes out on its release, in the pop-up too and on the way out.
TEST_F(CalculationPage, EveryReleaseClearsItsKeysHighlight)
{
    open(CONFIG_SUBMODE_CALCULATION, 0, 2);
    QSignalSpy up(m_conf, &NxContext::upKeySelected);
    QSignalSpy down(m_conf, &NxContext::downKeySelected);
    QSignalSpy left(m_conf, &NxContext::leftKeySelected);
    QSignalSpy right(m_conf, &NxContext::rightKeySelected);
    QSignalSpy enter(m_conf, &NxContext::enterKeySelected);
    QSignalSpy back(m_conf, &NxContext::backKeySelected);
    const struct {
        Key key;
        QSignalSpy* spy;
        bool editing; // after the release
    } steps[] = {{ENTER, &enter, true}, {RIGHT, &right, true}, {UP, &up, true},       {LEFT, &left, true},
                 {DOWN, &down, true},   {BACK, &back, false},  {ENTER, &enter, true}, {ENTER, &enter, false}};
    int n = 0;
    for (auto const& s : steps) {
        SCOPED_TRACE(n++);
        s.spy->clear();
        press(s.key);
        ASSERT_FALSE(s.spy->isEmpty());
        EXPECT_TRUE(s.spy->last().at(0).toBool()) << "lit on the press";
        release(s.key);
        EXPECT_FALSE(s.spy->last().at(0).toBool()) << "out on the release";
        EXPECT_EQ(m_conf->editionMode(), s.editing);
    }
}

TEST_F(CalculationPage, PhaseToPhaseAbove1000VOnlyMarks)
{
    ASSERT_EQ(conf()->nominal(false)->setNominalU(1000), 0);
    open(CONFIG_SUBMODE_CALCULATION, 0, 3);
    QSignalSpy high(m_conf, &NxContextConfiguration::highVoltageWarning);
    tap(ENTER);
    tap(RIGHT, 5);
    tap(UP);
    EXPECT_EQ(popUp()->getNumber(), 1001u);
    EXPECT_TRUE(m_conf->getWarnings()->isEmpty());
    ASSERT_FALSE(high.isEmpty());
    EXPECT_TRUE(high.last().at(0).toBool());
    tap(DOWN);
    EXPECT_FALSE(high.last().at(0).toBool());
    tap(ENTER);
    EXPECT_EQ(conf()->nominal(false)->nominalU(), 1000u);
}

TEST_F(CalculationPage, FlickerCoefficientsStepByChoice)
{
    struct Case {
        uint8_t row;
        float start;
        Key key;
        float expected;
    } const cases[] = {
        {3, 1.7f, RIGHT, 1.5f}, {3, 1.5f, LEFT, 1.7f},   {3, 1.5f, RIGHT, 1.6f},   {3, 1.6f, LEFT, 1.5f},
        {4, 0.05f, LEFT, 0.1f}, {4, 0.1f, RIGHT, 0.05f}, {4, 0.07f, RIGHT, 0.08f}, {4, 0.09f, LEFT, 0.08f},
    };
    for (Case const& c : cases) {
        if (c.row == 3)
            ASSERT_EQ(conf()->waveform(false)->setFkCoeffQ(c.start), 0);
        else
            ASSERT_EQ(conf()->waveform(false)->setFkCoeffE(c.start), 0);
        open(CONFIG_SUBMODE_CALCULATION, 2, c.row);
        tap(c.key);
        const float value = c.row == 3 ? conf()->waveform(false)->fkCoeffQ() : conf()->waveform(false)->fkCoeffE();
        EXPECT_FLOAT_EQ(value, c.expected) << c.start << " " << c.key;
    }
}

TEST_F(CalculationPage, SettingsOfTheArrowsAndEnter)
{
    open(CONFIG_SUBMODE_CALCULATION, 2, 2);
    const auto dc = conf()->waveform(false)->dcCalcMethod();
    tap(LEFT);
    tap(RIGHT);
    EXPECT_EQ(conf()->waveform(false)->dcCalcMethod(), dc) << "the DC row is inert";

    ASSERT_EQ(conf()->nominal(false)->setNominalFreq(NxConf::NOMINAL_FREQ_50HZ), 0);
    open(CONFIG_SUBMODE_CALCULATION, 0, 1);
    tap(RIGHT);
    EXPECT_EQ(conf()->nominal(false)->nominalFreq(), NxConf::NOMINAL_FREQ_60HZ);
    tap(RIGHT);
    EXPECT_EQ(conf()->nominal(false)->nominalFreq(), NxConf::NOMINAL_FREQ_50HZ);

    ASSERT_EQ(conf()->rtValues(false)->setPowerFactorSymbol(NxConf::POWER_FACTOR_SYMBOL_PF1), 0);
    open(CONFIG_SUBMODE_CALCULATION, 1, 2);
    tap(RIGHT);
    EXPECT_EQ(conf()->rtValues(false)->powerFactorSymbol(), NxConf::POWER_FACTOR_SYMBOL_COS_PHI);
    const bool flagging = conf()->rtValues(false)->flagging();
    open(CONFIG_SUBMODE_CALCULATION, 1, 4);
    tap(ENTER);
    EXPECT_NE(conf()->rtValues(false)->flagging(), flagging);

    // Rated load current 1500.0 A: enter, enter keeps it.
    ASSERT_EQ(conf()->waveform(false)->setRatedLoadCurrent(1500.0f), 0);
    open(CONFIG_SUBMODE_CALCULATION, 2, 5);
    tap(ENTER);
    EXPECT_EQ(popUp()->value().mid(0, 6), (QVector<QString>{"1", "5", "0", "0", ".", "0"}));
    tap(ENTER);
    EXPECT_FLOAT_EQ(conf()->waveform(false)->ratedLoadCurrent(), 1500.0f);

    // Signalling threshold 0.25 % to 1.25 % by the hundreds digit... of hundredths.
    ASSERT_EQ(conf()->harmonic(false)->setMsvThreshold(0.25f), 0);
    open(CONFIG_SUBMODE_CALCULATION, 3, 5);
    tap(ENTER);
    tap(RIGHT);
    tap(UP);
    tap(ENTER);
    EXPECT_FLOAT_EQ(conf()->harmonic(false)->getMsvThreshold(), 1.25f);
}

TEST_F(CalculationPage, RecordingLocksWhatTheArrowsReach)
{
    setTrendRunning(true);
    struct Case {
        uint8_t tab;
        uint8_t start;
        Key key;
        uint8_t expected;
        bool selected;
    } const cases[] = {
        {0, 1, DOWN, 0, false}, {0, 1, UP, 0, false},  {2, 3, DOWN, 0, false}, {1, 2, DOWN, 4, true},
        {1, 4, DOWN, 5, true},  {1, 6, DOWN, 2, true}, {1, 2, UP, 6, true},    {1, 4, UP, 2, true},
        {3, 1, DOWN, 1, false}, {4, 5, DOWN, 1, true}, {4, 1, UP, 5, true},    {4, 2, DOWN, 3, true},
    };
    for (Case const& c : cases) {
        open(CONFIG_SUBMODE_CALCULATION, c.tab, c.start);
        QSignalSpy selected(m_conf, &NxContext::newObjectSelected);
        tap(c.key);
        EXPECT_EQ(row(), c.expected) << int(c.tab) << " " << int(c.start) << " " << c.key;
        EXPECT_EQ(!selected.isEmpty(), c.selected) << int(c.tab) << " " << int(c.start);
    }
    // A row selected before the recording started changes nothing either.
    const auto frequency = conf()->nominal(false)->nominalFreq();
    open(CONFIG_SUBMODE_CALCULATION, 0, 1);
    tap(RIGHT);
    EXPECT_EQ(conf()->nominal(false)->nominalFreq(), frequency);
    open(CONFIG_SUBMODE_CALCULATION, 0, 2);
    tap(ENTER);
    EXPECT_FALSE(m_conf->editionMode());

    // The template curve stays editable.
    open(CONFIG_SUBMODE_CALCULATION, 4, 3);
    tap(ENTER);
    EXPECT_TRUE(m_conf->editionMode());
    EXPECT_EQ(popUp()->kind(), POPUP_KIND_MSV);
    tap(BACK);

    // Writable again: the soft key to tab 0 selects row 1.
    setTrendRunning(false);
    open(CONFIG_SUBMODE_CALCULATION, 2, 3);
    press(SOFT1);
    EXPECT_EQ(row(), 1);
}

TEST_F(CalculationPage, TemplateCurvePointAndReset)
{
    ASSERT_EQ(conf()->harmonic(false)->setDefaultMsvCurve(), 0);
    const NxConf::NxMsvTemplateCurve original = conf()->harmonic(false)->msvTemplateCurve();
    open(CONFIG_SUBMODE_CALCULATION, 4, 1);
    tap(ENTER);
    EXPECT_EQ(popUp()->selectedColumn(), 8) << "the first point's frequency is fixed";
    EXPECT_EQ(popUp()->getMsv().first, 0);
    tap(BACK);

    open(CONFIG_SUBMODE_CALCULATION, 4, 2);
    tap(ENTER);
    ASSERT_EQ(popUp()->kind(), POPUP_KIND_MSV);
    // The level's tens digit down by one.
    popUp()->setSelectedColumn(9);
    const unsigned short level = popUp()->getMsv().second;
    tap(DOWN);
    tap(ENTER);
    const NxConf::NxMsvTemplateCurve changed = conf()->harmonic(false)->msvTemplateCurve();
    EXPECT_EQ(changed.frequency[1], original.frequency[1]);
    EXPECT_EQ(changed.voltage[1], level >= 10 ? level - 10u : 0u);
    ASSERT_FALSE(conf()->harmonic(false)->isDefaultMsvCurve());

    QSignalSpy asked(m_conf, &NxContext::deleteRequested);
    tap(SOFT7);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.at(0).at(0).toBool());
    tap(ENTER);
    EXPECT_TRUE(conf()->harmonic(false)->isDefaultMsvCurve());
    EXPECT_FALSE(m_conf->deleteSelected());
    EXPECT_FALSE(asked.last().at(0).toBool());
}

} // namespace measurepages
