// An inrush recorded by the inrush processor on the simulated board, opened as the user
// does: the campaign, its first capture, its RMS curves on one page.
#include "Acquisition/Inrush/nxprocessorinrush.h"
#include "Common/nxevent.h"
#include "Configuration/Sections/nxconfinrush.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "FrameRaw/nxframe.h"
#include "nxinrushcontextfixture.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"
#include "tools/JsonBinary/nxheaderinrushbinaryfile.h"

#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

using namespace NxCtx;
using namespace NxAcquisition;

constexpr int64_t tc_c_recordedT0 = 720000000LL;
constexpr int64_t tc_c_recordedNs = 1000000000LL;

class RecordedSource : public NxProcessorSrcBase {};

class RecordedEvents : public QObject {
public:
    bool stopped = false;
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        auto* ev = static_cast<Nx::NxEvent*>(e);
        stopped = stopped || (ev->subMode() == Nx::SUBMODE_STATUS && ev->first() == StatusRecordingStopped);
        return true;
    }
};

class NxContextInrushRecordedTest : public NxTest::InrushContextTest {
protected:
    void TearDown() override
    {
        m_processor.reset();
        InrushContextTest::TearDown();
    }
    NxFrame produce(NxFrameRaw::NxFrameType type)
    {
        const int socType = int(type) + 1;
        m_buffers.emplace_back(NxSim::Soc::frameSize(socType));
        std::vector<unsigned char>& b = m_buffers.back();
        NxSim::FrameProducer::instance().fill(socType, b.data(), unsigned(b.size()));
        return NxFrame(type, b.data(), &NxFrame::nofree);
    }
    void feed()
    {
        m_instant += 200000000LL;
        NxSim::FrameProducer::instance().advanceTo(m_instant);
        while (m_buffers.size() > 60)
            m_buffers.pop_front();
        for (NxFrameRaw::NxFrameType type :
             {NxFrameRaw::FRAME_0A, NxFrameRaw::FRAME_0B, NxFrameRaw::FRAME_0C, NxFrameRaw::FRAME_0D}) {
            NxFrame f = produce(type);
            m_source.push(f);
        }
        NxFrame half = produce(NxFrameRaw::FRAME_1B);
        m_processor->process(half);
        QCoreApplication::processEvents();
    }
    // One rise on A1 of 60 A, recorded with waveforms, three phases and four wires.
    void record()
    {
        NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
        const std::string event =
            "inrush start=" + std::to_string(double(tc_c_recordedT0) + 1.0) + " peak=60 decay=0.4 phases=1";
        ASSERT_TRUE(scenario.addEvent(event, 0));
        record(scenario, false, 1);
    }
    // The scenario's events recorded with waveforms at 50 or 60 Hz until `count` captures.
    void record(NxSim::Scenario scenario, bool sixty, int count)
    {
        {
            auto conf = Live::get();
            conf->hookUp(false)->setDistributionSystem(NxConf::DISTRIBUTION_3P_4W);
            conf->nominal(false)->setNominalFreq(sixty ? NxConf::NOMINAL_FREQ_60HZ : NxConf::NOMINAL_FREQ_50HZ);
        }
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, sixty ? 0 : 1);
        m_instant = tc_c_recordedT0 * tc_c_recordedNs;
        ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));
        NxConf::NxConfProgInrush programmed;
        programmed.setName("INRUSH01");
        programmed.setStart(Nx::NxAdvancedTimeSpec(int(tc_c_recordedT0 - 10), 0));
        programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(int(tc_c_recordedT0 + 3600), 0));
        programmed.setCount(count);
        programmed.setWaveform(true);
        NxConf::NxConfInrush settings;
        settings.setThreshold(20, NxConf::MEASUREMENT_UNIT_A);
        settings.setHysteresis(NxConf::CURRENT_HYSTERESIS_10);
        settings.setCurrentFilter(NxConf::CURRENT_FILTER_A1);
        *Live::get()->inrush(false) = settings;
        ASSERT_TRUE(QDir().mkpath(sd("6103")));
        setInrushStatus(RECORDING_IN_PROGRESS);
        m_processor = std::make_unique<NxProcessorInrush>(&m_source, nullptr, &m_events);
        ASSERT_EQ(m_processor->startInrush(programmed, settings, sd("6103/Inrush/")), 0);
        for (int i = 0; i < 60 && m_processor->statusInrush() != RecIdle; ++i)
            feed();
        ASSERT_TRUE(waitFor([&] {
            QCoreApplication::sendPostedEvents(&m_events);
            return m_processor->statusInrush() == RecIdle && m_events.stopped;
        }));
        setInrushStatus(RECORDING_IDLE);
    }
    void checkTriggersOnTheirSamples(bool sixty);

    RecordedSource m_source;
    RecordedEvents m_events;
    std::deque<std::vector<unsigned char>> m_buffers;
    int64_t m_instant = 0;
    std::unique_ptr<NxProcessorInrush> m_processor;
};

} // namespace

TEST_F(NxContextInrushRecordedTest, RecordedCaptureOpensOnOnePageWithTheCursorOnTheTrigger)
{
    ASSERT_NO_FATAL_FAILURE(record());
    open();
    ASSERT_EQ(inrush()->recordList().size(), 1);
    EXPECT_EQ(inrush()->getCampaign(-1)->name(), QStringLiteral("INRUSH01"));
    openCaptures();
    ASSERT_FALSE(inrush()->captureList().isEmpty());
    EXPECT_EQ(inrush()->captureList().at(0), 1);
    openCurves(5);
    EXPECT_EQ(subMode(), NxInrushSubMode::Curves);
    EXPECT_EQ(inrush()->graphicMode(), NxContextInrush::RMS_MODE);
    NxCamp::NxInrushCurvesParams const& page = inrush()->curvesParams();
    EXPECT_EQ(page.step, page.maxStep) << "the whole capture on one page";
    EXPECT_LE(inrush()->measuresSize(), 512);
    int first = -1, last = -1, count = -1;
    inrush()->curvesPageParams(first, last, count);
    EXPECT_EQ(first, 0);
    EXPECT_GE(last + page.step, count);
    EXPECT_EQ(inrush()->diffTimeFromTrigger(), 0) << "cursor on the trigger";
    EXPECT_EQ(inrush()->selectedFilterMode(), Nx::FILTER_3U);
    // "L1": V1 then A1, the capture's maxima.
    for (int i = 0; i < 10 && inrush()->selectedFilterMode() != Nx::FILTER_L1; ++i)
        down();
    ASSERT_EQ(inrush()->selectedFilterMode(), Nx::FILTER_L1);
    QVector<double> values;
    inrush()->significantValues(values);
    ASSERT_EQ(values.size(), 2);
    EXPECT_NEAR(values.at(1), 60.0, 1.2);
}

// A capture whose RMS file the reader refuses (a trigger index outside its payload): the
// capture list stops waiting and shows the capture with what could be read of it.
TEST_F(NxContextInrushRecordedTest, ACaptureTheReaderRefusesEndsTheWaitOfItsList)
{
    ASSERT_NO_FATAL_FAILURE(record());
    QDirIterator files(sd("6103/Inrush"), {"RMS.icd"}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(files.hasNext());
    QFile rms(files.next());
    ASSERT_TRUE(rms.open(QIODevice::ReadWrite));
    QByteArray bytes = rms.readAll();
    using Header = NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile;
    Header h;
    ASSERT_TRUE(h.fromArray(bytes.constData(), bytes.size()));
    h.IndexTrigger = -1;
    h.computeCrc();
    bytes.replace(0, Header::SIZE, h.toByteArray());
    ASSERT_TRUE(rms.seek(0));
    ASSERT_EQ(rms.write(bytes), bytes.size());
    rms.close();

    open();
    ASSERT_EQ(inrush()->recordList().size(), 1);
    QSignalSpy lists(inrush(), &NxContextInrush::newCaptureList);
    openCaptures();
    ASSERT_TRUE(waitFor([&] { return !lists.isEmpty() && lists.last().first().toBool(); }))
        << "the list is shown, not left in progress";
    ASSERT_FALSE(inrush()->captureList().isEmpty());
    EXPECT_EQ(inrush()->captureList().at(0), 1);
    EXPECT_TRUE(inrush()->listReady());
}

// The board's windows of 200 ms follow each other from T0; sample n of a window is taken at
// its start + n steps and its half-cycle i is stamped at the time of its sample 256 (i + 1).
// A current that steps up at a known sample S raises the half-cycle that holds it: the
// capture's trigger is that half-cycle's stamp, and the waveform's trigger is the sample at
// that very time (the first of the next window for the window's last half-cycle).
void NxContextInrushRecordedTest::checkTriggersOnTheirSamples(bool sixty)
{
    const int cycles = sixty ? 12 : 10;
    const long long perWindow = 512LL * cycles;
    const double step = 200e6 / double(perWindow);
    const long long windowNs = 200000000LL;
    struct Step {
        int window; // windows after T0 + 1 s
        long long sample;
    };
    // The first half-cycle of a window, one inside, and the window's last.
    const Step steps[] = {{0, 40}, {5, 2600}, {10, perWindow - 256 + 30}};
    NxSim::Scenario scenario = NxSim::Scenario::defaults(sixty ? 1 : 0);
    for (Step const& e : steps) {
        const long long ns = (tc_c_recordedT0 + 1) * tc_c_recordedNs + e.window * windowNs +
                             std::llround(double(e.sample) * step);
        char text[96];
        std::snprintf(text, sizeof text, "inrush start=%lld.%09lld peak=60 decay=0.05 phases=1",
                      ns / tc_c_recordedNs, ns % tc_c_recordedNs);
        ASSERT_TRUE(scenario.addEvent(text, 0)) << text;
    }
    ASSERT_NO_FATAL_FAILURE(record(scenario, sixty, 3));
    open();
    openCaptures();
    ASSERT_EQ(inrush()->captureList().size(), 3);
    auto* campaign = qobject_cast<NxCamp::NxCampaignInrush*>(inrush()->getCampaign(-1));
    ASSERT_NE(campaign, nullptr);
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(testing::Message() << (sixty ? "60" : "50") << " Hz, capture " << c + 1);
        Step const& e = steps[c];
        const long long window = (tc_c_recordedT0 + 1) * tc_c_recordedNs + e.window * windowNs;
        const long long half = e.sample / 256;
        const long long trigger = window + std::llround(double(half + 1) * perWindow / (2 * cycles) * step);
        const short id = campaign->captureId(short(c + 1));
        ASSERT_GE(id, 0);
        ASSERT_EQ(campaign->captureTriggerTime(id, NxCamp::INRUSH_DATA_RMS).toNanoSeconds(), trigger);

        // On the card: the waveform's trigger at that sample's index.
        const long long sample = 256 * (half + 1);
        const long long triggerWindow = window + (sample / perWindow) * windowNs;
        const QString file = campaign->icwFilePathName(0, id);
        QFile icw(file);
        ASSERT_TRUE(icw.open(QIODevice::ReadOnly)) << file.toStdString();
        const QByteArray bytes = icw.read(NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile::SIZE);
        NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile h;
        ASSERT_TRUE(h.fromArray(bytes.constData(), bytes.size()));
        EXPECT_EQ(h.IndexTrigger, sample % perWindow);
        // How far a time lies from the board's time of the sample d samples from the trigger's
        // (from the trigger's window: a double does not hold nanoseconds since 1970).
        auto offBy = [&](Nx::NxTimeSpec const& t, long long d) {
            return std::abs(double(t.toNanoSeconds() - triggerWindow) - (double(sample % perWindow + d)) * step);
        };

        // The extractor: the trigger and every point of the waveform page at its sample's time.
        EXPECT_LE(offBy(campaign->captureTriggerTime(id, NxCamp::INRUSH_DATA_WAVE), 0), step / 2);
        openCurves(5);
        const unsigned long long rmsInstant = inrush()->triggerTime();
        back();
        ASSERT_EQ(subMode(), NxInrushSubMode::CaptureData);
        soft(6);
        ASSERT_EQ(subMode(), NxInrushSubMode::Curves);
        ASSERT_TRUE(loaded());
        ASSERT_NE(inrush()->graphicMode(), NxContextInrush::RMS_MODE);
        const unsigned long long waveInstant = inrush()->triggerTime();
        // The two views of one capture: one trigger instant, to the shown millisecond.
        EXPECT_LE(std::llabs((long long)(waveInstant - rmsInstant)), 2LL);
        EXPECT_EQ(waveInstant / 1000000ULL, rmsInstant / 1000000ULL);
        EXPECT_EQ(inrush()->diffTimeFromTrigger(), 0) << "the cursor on the trigger";
        const int points = inrush()->measuresSize();
        ASSERT_GT(points, 0);
        NxCamp::NxInrushPagePoint const* table = inrush()->curvesParams().pageTable;
        double const* times = inrush()->measures().at(24);
        const long long triggerAt = h.PayloadTrigger * perWindow + h.IndexTrigger;
        for (int p = 0; p < points; ++p) {
            Nx::NxTimeSpec t;
            std::memcpy(static_cast<void*>(&t), times + p, sizeof t);
            const long long d = table[p].payload * perWindow + table[p].index - triggerAt;
            ASSERT_LE(offBy(t, d), step / 2) << "point " << p;
        }
        back();
        back();
        ASSERT_EQ(subMode(), NxInrushSubMode::CaptureList);
        down();
    }
}

TEST_F(NxContextInrushRecordedTest, TriggersLieOnTheirSamplesAtFiftyHertz)
{
    checkTriggersOnTheirSamples(false);
}

TEST_F(NxContextInrushRecordedTest, TriggersLieOnTheirSamplesAtSixtyHertz)
{
    checkTriggersOnTheirSamples(true);
}
