#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfharmonic.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Waveform/nxcontwavermsthdcf.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontextmgr.h"
#include "DateTime/nxdatetimemgr.h"
#include "DateTime/nxtimelibrary.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Waveform/RmsThdCf/nxdispwavecursmeasgroup.h"
#include "View/Display/Waveform/RmsThdCf/nxdispwavecursorvalues.h"
#include "View/Display/Waveform/RmsThdCf/nxdispwavecurves.h"
#include "View/Display/Waveform/RmsThdCf/nxdispwavevalue.h"
#include "View/Display/Waveform/nxdispwavermsthdcf.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxcurve.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "nxtestroot.h"
#include "nxtestsystemlog.h"
#include "nxtestwait.h"
#include "nxviewtestsupport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSemaphore>
#include <qwt_plot_marker.h>
#include <qwt_scale_div.h>

#include <atomic>
#include <cstring>
#include <memory>

using namespace NxView::NxDisp;
using NxContainer::ChannelIndex;

namespace {

// The label class has no meta-object of its own: found by its C++ type.
NxMeasureLabel* measureLabelOf(QWidget& pane)
{
    for (QLabel* label : pane.findChildren<QLabel*>()) {
        if (auto* measure = dynamic_cast<NxMeasureLabel*>(label))
            return measure;
    }
    return nullptr;
}

class NxDispWaveTest : public NxViewTest::NxThemeFixture {
protected:
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(m_mgr.get());
        m_wave = m_mgr->contextWaveform();
        m_wave->activate();
        m_container = std::make_unique<NxContainer::NxContWaveRmsThdCf>();
        for (int c = 0; c < NxContainer::CHANNEL_COUNT; ++c)
            clearSamples(ChannelIndex(c));
    }
    void TearDown() override
    {
        m_screen.reset();
        m_menu.reset();
        m_mgr.reset();
        m_keyboard.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        NxThemeFixture::TearDown();
    }
    void clearSamples(ChannelIndex channel)
    {
        NxContainer::NxSamples_t* s = m_container->samples(channel);
        *s = NxContainer::NxSamples_t();
        s->zeroCrossing = 0xFFFF;
        for (auto* block : {&s->samples, &s->minSamples, &s->maxSamples})
            for (float& f : block->scale)
                f = 1.0f;
    }
    // Wiring and filter first: the context picks the manager's filter when its map offers it.
    void build(NxConf::DistributionSystem system, Nx::FilterMode mode)
    {
        m_screen.reset();
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            configuration->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(system));
        }
        m_wave->updateDistributionSystem(NxConf::NxDistributionSystem(system));
        m_mgr->setFilterMode(mode);
        m_wave->activate();
        m_screen = std::make_unique<NxDispWaveRmsThdCf>(m_mgr.get(), m_menu.get(), DISPLAY_WAVEFORM);
    }
    QList<NxView::NxMTab::NxMenuButton*> buttons() const
    {
        return m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
    }

    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
    NxCtx::NxContextWaveform* m_wave = nullptr;
    std::unique_ptr<NxContainer::NxContWaveRmsThdCf> m_container;
    std::unique_ptr<NxDispWaveRmsThdCf> m_screen;
};

TEST_F(NxDispWaveTest, ZoomStepsPerFrequencyAndTheZoomKeys)
{
    const int steps[2][4] = {{1, 2, 3, 10}, {1, 2, 6, 12}};
    for (int f = 0; f < 2; ++f) {
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            ASSERT_EQ(configuration->nominal(false)->setNominalFreq(NxConf::NxNominalFreq(NxConf::NominalFreq(f + 1))),
                      0);
        }
        build(NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_3U);
        while (m_wave->zoom() > 0)
            emit m_keyboard->menu8KeyReleased();
        for (int zoom = 0; zoom < 4; ++zoom) {
            EXPECT_EQ(m_screen->getZoomSampling(), steps[f][zoom]) << "frequency " << f + 1 << " zoom " << zoom;
            const auto keys = buttons();
            ASSERT_EQ(keys.size(), 8);
            EXPECT_EQ(keys[6]->isEnabled(), zoom != 3);
            EXPECT_EQ(keys[7]->isEnabled(), zoom != 0);
            emit m_keyboard->menu7KeyReleased();
        }
    }
}

TEST_F(NxDispWaveTest, ZeroCrossingReferencePerFilter)
{
    struct Case {
        const char* what;
        NxConf::DistributionSystem system;
        Nx::FilterMode mode;
        std::vector<std::pair<ChannelIndex, uint16_t>> crossings;
        ChannelIndex reference;
        uint16_t index;
    };
    using namespace NxContainer;
    const Case cases[] = {
        {"3U from U1", NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_3U, {{U1, 40}, {U2, 50}}, U1, 40},
        {"3U falls to U3", NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_3U, {{U3, 7}}, U3, 7},
        {"no crossing: the rule's first", NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_3U, {}, U1, 0},
        {"low 9 bits only", NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_4V, {{V1, 0x7E05}}, V1, 5},
        {"4V to the neutral", NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_4V, {{VN, 9}}, VN, 9},
        {"4A on 3 phases 5 wires", NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_4A, {{A3, 11}, {AN, 12}}, A3, 11},
        {"N: the current without a voltage", NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_N, {{AN, 33}}, AN, 33},
        {"L2 from its voltage", NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_L2, {{V2, 3}, {A2, 4}}, V2, 3},
        {"A1AN from the voltages", NxConf::DISTRIBUTION_1P_3W, Nx::FILTER_A1AN, {{A1, 5}, {VN, 6}}, VN, 6},
        {"V1VN skips V2 on one phase 3 wires", NxConf::DISTRIBUTION_1P_3W, Nx::FILTER_V1VN, {{V2, 5}}, V1, 0},
        {"3A of split 4 wires: voltage rule",
         NxConf::DISTRIBUTION_SPLIT_4W,
         Nx::FILTER_3A_ALT,
         {{A1, 8}, {V2, 9}},
         V2,
         9},
        {"U1 with A1", NxConf::DISTRIBUTION_SPLIT_2W, Nx::FilterMode(1281), {{A1, 21}}, A1, 21},
    };
    for (Case const& c : cases) {
        build(c.system, c.mode);
        ASSERT_EQ(m_screen->filterMode(), c.mode) << c.what;
        for (int ch = 0; ch < CHANNEL_COUNT; ++ch)
            m_container->samples(ChannelIndex(ch))->zeroCrossing = 0xFFFF;
        for (auto const& crossing : c.crossings)
            m_container->samples(crossing.first)->zeroCrossing = crossing.second;
        m_screen->updateContainer(m_container.get());
        ChannelIndex reference = CHANNEL_COUNT;
        EXPECT_EQ(m_screen->getZeroCrossingIdx(&reference), c.index) << c.what;
        EXPECT_EQ(reference, c.reference) << c.what;
    }
}

TEST_F(NxDispWaveTest, PanesAndCurvesOfASinglePhaseVoltageView)
{
    // "U" comes with the split-phase systems; the screen then hears of a new wiring first.
    build(NxConf::DISTRIBUTION_SPLIT_3W, Nx::FILTER_U);
    ASSERT_EQ(m_screen->filterMode(), Nx::FILTER_U);
    m_screen->updateDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W));
    for (int ch = 0; ch < NxContainer::CHANNEL_COUNT; ++ch)
        EXPECT_EQ(m_screen->valuePane(ChannelIndex(ch))->isHidden(), ch != NxContainer::U1) << ch;
    NxDispWaveCurves* curves = m_screen->curves();
    for (int i = 0; i < NxDispWaveCurves::CURVE_COUNT; ++i)
        EXPECT_EQ(curves->curve(i)->isVisible(), i < 3) << "curve " << i;
    EXPECT_EQ(curves->curve(1)->pen().color(), QColor(Qt::gray));
    EXPECT_EQ(curves->curve(1)->pen().widthF(), 1.0);
    EXPECT_EQ(curves->curve(0)->pen().widthF(), 2.0);
    EXPECT_FALSE(curves->secondScaleDisplayed());

    // Flat zero samples with ratio 1: the 16 V minimum span centred on 0.
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        EXPECT_EQ(configuration->sensorsRatios(false)->fRatioU(0), 1.0f);
    }
    m_screen->updateContainer(m_container.get());
    const QwtScaleDiv& left = curves->axisScaleDiv(QwtPlot::yLeft);
    EXPECT_DOUBLE_EQ(left.lowerBound(), -8.0);
    EXPECT_DOUBLE_EQ(left.upperBound(), 8.0);

    // "2A" on one phase, three wires: A1 and AN only; on split phases, three wires: A1 and A2.
    struct Case {
        NxConf::DistributionSystem system;
        Nx::FilterMode mode;
        std::vector<bool> shown;
        bool second;
    };
    const Case cases[] = {
        {NxConf::DISTRIBUTION_SPLIT_3W, Nx::FILTER_2A, {true, true, false, false, false, false}, false},
        {NxConf::DISTRIBUTION_SPLIT_4W, Nx::FILTER_3A_ALT, {true, true, false, true, false, false}, false},
        {NxConf::DISTRIBUTION_1P_3W, Nx::FILTER_A1AN, {true, false, false, true, false, false}, false},
        {NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_L3, {true, true, true, true, true, true}, true},
    };
    for (Case const& c : cases) {
        build(c.system, c.mode);
        ASSERT_EQ(m_screen->filterMode(), c.mode);
        for (int i = 0; i < NxDispWaveCurves::CURVE_COUNT; ++i)
            EXPECT_EQ(m_screen->curves()->curve(i)->isVisible(), c.shown[i]) << c.mode << " curve " << i;
        EXPECT_EQ(m_screen->curves()->secondScaleDisplayed(), c.second) << c.mode;
    }
    EXPECT_EQ(m_screen->curves()->curve(3)->yAxis(), QwtPlot::yRight);
}

TEST_F(NxDispWaveTest, CurvePointsComeFromTheZeroCrossingWithTheStepAndTheBlockFactor)
{
    build(NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_L1);
    NxContainer::NxSamples_t* v1 = m_container->samples(NxContainer::V1);
    v1->zeroCrossing = 100;
    for (int i = 0; i < int(NxContainer::NxSampleBlock_t::SAMPLES); ++i) {
        v1->samples.raw[i] = int16_t(i % 1000);
        v1->minSamples.raw[i] = int16_t(-(i % 700));
        v1->maxSamples.raw[i] = int16_t(i % 900);
    }
    v1->samples.scale[0] = 0.5f;
    v1->samples.scale[1] = 2.0f;
    m_screen->updateContainer(m_container.get());
    NxDispWaveCurves* curves = m_screen->curves();
    ASSERT_TRUE(curves->secondScaleDisplayed());
    const auto& samples = curves->curve(0)->yValues();
    ASSERT_EQ(samples.size(), 512u);
    EXPECT_DOUBLE_EQ(samples[0], 100 * 0.5);
    EXPECT_DOUBLE_EQ(samples[411], 511 * 0.5);
    EXPECT_DOUBLE_EQ(samples[412], 512 * 2.0) << "the next block has its own factor";
    // Step 1: the envelope curves are the arrays themselves.
    EXPECT_DOUBLE_EQ(curves->curve(1)->yValues()[5], -105.0);
    EXPECT_DOUBLE_EQ(curves->curve(2)->yValues()[5], 105.0);

    // Zoom 3 at 50 Hz from 511: step 10, every read inside the record, envelope over the step.
    v1->zeroCrossing = 511;
    for (int i = 0; i < 3; ++i)
        emit m_keyboard->menu7KeyReleased();
    ASSERT_EQ(m_screen->getZoomSampling(), 10);
    m_screen->updateContainer(m_container.get());
    EXPECT_DOUBLE_EQ(curves->curve(0)->yValues()[1], double((521 % 1000)) * 2.0);
    EXPECT_DOUBLE_EQ(curves->curve(2)->yValues()[0], double(520 % 900));
    EXPECT_DOUBLE_EQ(curves->curve(1)->yValues()[0], -double(520 % 700));

    // The cursor marker stands on a whole point.
    emit m_keyboard->leftKeyPressed();
    m_screen->slotCursorPosition(300.7);
    bool found = false;
    for (QwtPlotItem* item : curves->itemList(QwtPlotItem::Rtti_PlotMarker)) {
        auto* marker = static_cast<QwtPlotMarker*>(item);
        if (marker->lineStyle() == QwtPlotMarker::VLine) {
            EXPECT_EQ(marker->xValue(), 300.0);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

// A curve that lost its points is an internal fault: the class log and the system log (as an
// error) say so, and the refresh is skipped, the other curves keeping what they showed.
TEST_F(NxDispWaveTest, EmptyCurveGoesToTheSystemLogAndSkipsTheRefresh)
{
    NxTest::SystemLogLines system;
    build(NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_L1);
    NxContainer::NxSamples_t* v1 = m_container->samples(NxContainer::V1);
    v1->zeroCrossing = 0;
    for (int i = 0; i < int(NxContainer::NxSampleBlock_t::SAMPLES); ++i)
        v1->samples.raw[i] = int16_t(7);
    m_screen->updateContainer(m_container.get());
    NxDispWaveCurves* curves = m_screen->curves();
    ASSERT_DOUBLE_EQ(curves->curve(0)->yValues()[3], 7.0);
    QCoreApplication::processEvents();
    system.lines.clear();

    curves->curve(NxDispWaveCurves::CURVE_COUNT - 1)->yArray().clear();
    for (int i = 0; i < int(NxContainer::NxSampleBlock_t::SAMPLES); ++i)
        v1->samples.raw[i] = int16_t(9);
    m_screen->updateContainer(m_container.get());
    QCoreApplication::processEvents();
    // The message keeps its own line end; the log adds one.
    EXPECT_EQ(system.count("ERROR - void NxView::NxDisp::NxDispWaveCurves::updateValues() error an m_curves is "
                           "empty!!!!\n\n"),
              1);
    EXPECT_DOUBLE_EQ(curves->curve(0)->yValues()[3], 7.0);
}

TEST_F(NxDispWaveTest, CursorPaneReadsTheSampleOfItsBlockAndTheTime)
{
    build(NxConf::DISTRIBUTION_3P_5W, Nx::FILTER_L1);
    NxContainer::NxSamples_t* v1 = m_container->samples(NxContainer::V1);
    v1->samples.raw[1300] = 1000;
    v1->samples.scale[2] = 0.5f;
    v1->maxSamples.raw[1300] = 700;
    v1->minSamples.raw[1300] = -20;
    v1->minSamples.scale[2] = std::numeric_limits<float>::quiet_NaN();
    // 39.0625 us per sample in every block.
    for (Nx::NxTimeSpec& period : v1->step)
        period = Nx::NxTimeSpec(0, 39062);
    NxDispWaveCursorValues* pane = m_screen->cursorValues();
    pane->updateValues(m_container.get(), 200.0, NxContainer::V1, 100, 6);
    const auto labels = pane->group(NxContainer::V1)->findChildren<QLabel*>();
    QStringList texts;
    for (QLabel* l : labels)
        texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("+ 500.0 V"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("+ 700.0 V"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("----"))) << "the minimum's factor is not a number";
    // (1300 - 100) x 39062 ns.
    EXPECT_EQ(pane->timeLabel()->text(), QStringLiteral("  46.87 ms"));
    EXPECT_EQ(pane->getCursorPosition(), 200.0);

    // A new V1 colour reaches the tag and the curve through the event loop.
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        ASSERT_EQ(configuration->colors(false)->setDayColor(NxConf::COLOR_INDEX_V1, 9), 0);
    }
    auto* v1Tag = pane->group(NxContainer::V1)->findChild<NxView::NxWidget::NxChannelIndicator*>();
    EXPECT_NE(v1Tag->getColor(), NxConf::COLOR_MAP[9]);
    QCoreApplication::processEvents();
    EXPECT_EQ(v1Tag->getColor(), NxConf::COLOR_MAP[9]);
    EXPECT_EQ(m_screen->color(NxConf::COLOR_INDEX_V1), 9);
    EXPECT_EQ(m_screen->curves()->curve(0)->pen().color(), NxConf::COLOR_MAP[9]);

    // "L1" shows V1 and A1 with their envelopes, tagged by kind.
    EXPECT_FALSE(pane->group(NxContainer::V1)->isHidden());
    EXPECT_FALSE(pane->group(NxContainer::A1)->isHidden());
    EXPECT_TRUE(pane->group(NxContainer::V2)->isHidden());
    EXPECT_EQ(pane->group(NxContainer::A1)->findChild<NxView::NxWidget::NxChannelIndicator*>()->getText(), "A");
}

TEST_F(NxDispWaveTest, ValuePaneFormsPerSubMode)
{
    using NxContainer::V1;
    using NxContainer::VN;
    // Panes live in their screen: only one hidden by it stops showing values.
    QWidget host;
    NxView::NxWidget::NxDispWaveValue v1(V1);
    NxView::NxWidget::NxDispWaveValue vn(VN);
    v1.setParent(&host);
    vn.setParent(&host);
    m_container->setRms(V1, 230.04f);
    m_container->setThdf(V1, 1234.5f);
    m_container->setThdr(V1, 2.3f);
    m_container->setThdr(VN, 4.0f);
    m_container->setCf(V1, 1.41421f);
    auto text = [](NxView::NxWidget::NxDispWaveValue& pane) { return measureLabelOf(pane)->text(); };
    const NxConf::NxHarmRatiosRef fundamental(NxConf::HARM_RATIOS_REF_FUNDAMENTAL);
    v1.updateValues(m_container.get(), NxCtx::WAVEFORM_SUBMODE_RMS, fundamental);
    EXPECT_EQ(text(v1), QStringLiteral("  230.0 V"));
    v1.updateValues(m_container.get(), NxCtx::WAVEFORM_SUBMODE_THD, fundamental);
    EXPECT_EQ(text(v1), QStringLiteral(">   999.9 %f"));
    v1.updateValues(m_container.get(), NxCtx::WAVEFORM_SUBMODE_THD,
                    NxConf::NxHarmRatiosRef(NxConf::HARM_RATIOS_REF_RMS));
    EXPECT_EQ(text(v1), QStringLiteral("    2.3 %r"));
    vn.updateValues(m_container.get(), NxCtx::WAVEFORM_SUBMODE_THD, fundamental);
    EXPECT_EQ(text(vn), QStringLiteral("    4.0 %r")) << "the neutral's THD is always to the RMS";
    v1.updateValues(m_container.get(), NxCtx::WAVEFORM_SUBMODE_CF, fundamental);
    EXPECT_EQ(text(v1), QStringLiteral("  1.414 "));
    vn.updateValues(m_container.get(), NxCtx::WAVEFORM_SUBMODE_RMS, fundamental);
    EXPECT_EQ(text(vn), QStringLiteral("---- V"));
    EXPECT_TRUE(measureLabelOf(vn)->property("Error").toBool());
    // Hidden, or without a container: unchanged.
    v1.hide();
    v1.updateValues(m_container.get(), NxCtx::WAVEFORM_SUBMODE_RMS, fundamental);
    vn.updateValues(nullptr, NxCtx::WAVEFORM_SUBMODE_CF, fundamental);
    EXPECT_EQ(text(v1), QStringLiteral("  1.414 "));
    EXPECT_EQ(text(vn), QStringLiteral("---- V"));
}

} // namespace

namespace {

// A time library whose clock daemon is locked on the PPS at once.
class NxWaveTestTimeLibrary : public NxTimeApp::NxTimeLibrary {
public:
    int init() override { return 0; }
    int gpsDisableFrames() override { return 0; }
    int gpsSetPMconfig(bool, bool, bool) override { return 0; }
    int gpsEnableAntenna(bool) override { return 0; }
    int gpsEnablePPS(bool, bool) override { return 0; }
    int chronyTerminate(int) override { return 0; }
    int chronySetNTPserver(const char*, unsigned int, unsigned int, bool) override { return 0; }
    int chronyStartNTP() override { return 0; }
    int chronyStartPPS() override { return 0; }
    int chronyStartGPS() override { return 0; }
    int gpsWaitPvtInfo(bool*, e_gpsmode*, unsigned char*, int) override { return -1; }
    int getSynchronizedSrc(char* name, unsigned int size) override
    {
        std::strncpy(name, "PPS", size);
        return 1;
    }
    int getSyncAccuracy(double* accuracy) override
    {
        *accuracy = 0.01;
        return 1;
    }
};

// A clock whose waits return at once.
class NxWaveTestClock : public NxTimeApp::NxSyncClock {
public:
    int64_t nowMs() override { return m_now += 1; }
    void sleepMs(int64_t ms) override { m_now += ms; }
    void interrupt() override {}

private:
    std::atomic<int64_t> m_now{0};
};

TEST_F(NxDispWaveTest, HourglassUntilTheFirstClockSynchronisation)
{
    // The first run sets the FPGA clock when the test lets it.
    auto gate = std::make_shared<QSemaphore>();
    NxTimeApp::NxDateTimeEnvironment env;
    env.makeTimeLibrary = [] { return std::make_unique<NxWaveTestTimeLibrary>(); };
    env.updateSoCTime = [gate] {
        gate->acquire();
        return 0;
    };
    env.setSystemClock = [](int64_t) {};
    env.clock = std::make_shared<NxWaveTestClock>();
    auto dateTime = std::make_unique<NxTimeApp::NxDateTimeMgr>(env);
    auto manager =
        std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), dateTime.get());
    auto hourglass = [](NxDispWaveRmsThdCf& screen) { return screen.curves()->findChild<QLabel*>(); };

    auto before = std::make_unique<NxDispWaveRmsThdCf>(manager.get(), m_menu.get(), DISPLAY_WAVEFORM);
    ASSERT_NE(hourglass(*before), nullptr);
    EXPECT_FALSE(hourglass(*before)->isHidden());
    gate->release(100);
    ASSERT_TRUE(NxTest::waitFor([&] { return hourglass(*before)->isHidden(); }));
    EXPECT_TRUE(dateTime->isFirstSynchronized());
    auto after = std::make_unique<NxDispWaveRmsThdCf>(manager.get(), m_menu.get(), DISPLAY_WAVEFORM);
    EXPECT_TRUE(hourglass(*after)->isHidden());
    after.reset();
    before.reset();
    manager.reset();
    dateTime.reset();
}

} // namespace
