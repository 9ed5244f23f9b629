// An inrush campaign recorded on the simulated board is read back as the inrush screens do:
// the list walk and the campaign walk of the reader, then the capture extractor's
// characteristics and the pages of the first capture.
#include "../../WriterReaderStorage/nxstoragetestfixture.h"

#include "Acquisition/Inrush/nxprocessorinrush.h"
#include "Campaign/Inrush/nxcampaignextractorinrush.h"
#include "Campaign/Inrush/nxcampaigninrush.h"
#include "Campaign/Inrush/nxcampaignreaderinrush.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxevent.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfinrush.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "FileSystem/nxfilesystem.h"
#include "FrameRaw/nxframe.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"
#include "nxtestroot.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace NxInrushReadBackTestCases {

using namespace NxAcquisition;

// Scenario origin in seconds. m_instant starts here in nanoseconds, the offsets given to at() are
// added to it, and the programmed start and stop lie on either side of it.
constexpr int64_t tc_c_readBackT0 = 720000000LL;
constexpr int64_t tc_c_readBackNs = 1000000000LL;

// The processor is built on this source. feed() pushes the window's first four frames into it and
// hands the half-cycle frame straight to process().
class ReadBackRoot : public NxProcessorSrcBase {};

// Receives what the processor posts. record() reads both fields between feeds: a collected error
// makes it ask for the memory-full stop, and `stopped` lets its final wait end. Nx events are
// reported as handled, the others go to QObject.
class ReadBackEvents : public QObject {
public:
    bool stopped = false;
    QList<int> errors;
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        auto* ev = static_cast<Nx::NxEvent*>(e);
        // Error codes are kept in order of arrival with repeats, so a test can check that no other
        // kind of error came along.
        if (ev->subMode() == Nx::SUBMODE_ERROR)
            errors << ev->first();
        // A latch: once the stopped status has been seen, later status events do not clear it.
        stopped = stopped || (ev->subMode() == Nx::SUBMODE_STATUS && ev->first() == StatusRecordingStopped);
        return true;
    }
};

// Each test calls record() first, which plays a scenario through the processor onto the simulated
// card. It then builds the parser, remover, reader and extractor and looks at the result through
// walk() and extract(). The clock is m_instant, moved by feed() alone, so simulated time does not
// depend on the speed of the host.
class InrushReadBackTest : public NxTest::StorageTest {
protected:
    // The configuration must be provided before the block that fetches it to set the hook-up and
    // nominal frequency. The room hook goes in last, with m_capacity still negative, so nothing is
    // refused until a test sets a capacity.
    void SetUp() override
    {
        StorageTest::SetUp();
        qRegisterMetaType<NxConf::NxCurrentFilter>("NxConf::NxCurrentFilter");
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        // The status is set only when a context has been provided; the fixture does not create
        // one.
        if (Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::isProvided())
            Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->inrushState()->setStatus(
                NxCtx::RECORDING_IN_PROGRESS);
        {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            conf->hookUp(false)->setDistributionSystem(NxConf::DISTRIBUTION_3P_4W);
            conf->nominal(false)->setNominalFreq(NxConf::NOMINAL_FREQ_50HZ);
        }
        NxSim::FrameProducer::instance().reset();
        // Has to agree with the nominal frequency set above: the read-back test expects a mean of
        // 50 and builds its pages on ten cycles per payload.
        NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz
        m_instant = tc_c_readBackT0 * tc_c_readBackNs;
        const QString card = m_root.host("/tmp/SD");
        // Simulates a full card: a request passes if it is for another device, if no capacity is
        // set, or if the bytes already there plus the new ones fit. With a capacity of 1000 and
        // 900 bytes on the card, 100 more are accepted and 101 refused. The lambda holds `this`,
        // so TearDown() has to remove it before the fixture goes.
        NxFileSystem::NxFileSystem::setRoomHook(
            [this, card](e_storagedevice device, int64_t bytes) {
                // Read once, so that the sign test and the comparison use the same value even if
                // the capacity changes in between.
                const int64_t room = m_capacity;
                return device != NxFileSystem::SD_CARD || room < 0 || NxTest::bytesUnder(card) + bytes <= room;
            },
            true);
    }
    // Users go before what they use: the reader was given raw pointers to the parser and remover,
    // so it is destroyed ahead of them. The room hook and the configuration stay in place through
    // the base teardown and are withdrawn after it.
    void TearDown() override
    {
        m_extractor.reset();
        m_reader.reset();
        m_remover.reset();
        m_parser.reset();
        m_processor.reset();
        // Objects released with deleteLater() are destroyed only when this event is delivered;
        // sending it here does so before the base teardown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StorageTest::TearDown();
        NxFileSystem::NxFileSystem::setRoomHook(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    // Turns an offset from the origin into the absolute start a scenario line carries. at(1.0,
    // "peak=60") gives "inrush start=720000001.000000 peak=60", as std::to_string prints six
    // decimals.
    static std::string at(double offset, char const* rest)
    {
        return "inrush start=" + std::to_string(double(tc_c_readBackT0) + offset) + " " + rest;
    }
    // Fills a new buffer with the simulator's data for the current instant and wraps it in a frame
    // that does not free it: m_buffers keeps ownership. Adding or removing at the ends of a deque
    // leaves the other elements where they are, so earlier frames' pointers stay valid.
    NxFrame produce(NxFrameRaw::NxFrameType type)
    {
        // The simulator numbers its frame types one above the NxFrameType values.
        const int socType = int(type) + 1;
        m_buffers.emplace_back(NxSim::Soc::frameSize(socType));
        std::vector<unsigned char>& b = m_buffers.back();
        NxSim::FrameProducer::instance().fill(socType, b.data(), unsigned(b.size()));
        return NxFrame(type, b.data(), &NxFrame::nofree);
    }
    // One 200 ms step of the instrument: the clock moves first, then five frames are made for that
    // instant. Trimming to 60 buffers before adding five keeps a frame's bytes through the next
    // twelve calls, 2.4 s of simulated time, for whatever still reads them after process()
    // returns.
    void feed()
    {
        m_instant += 200000000LL;
        NxSim::FrameProducer::instance().advanceTo(m_instant);
        while (m_buffers.size() > 60)
            m_buffers.pop_front();
        // These go to the source before the half-cycle frame is processed, so the window's other
        // frames are already there when the processor runs.
        for (NxFrameRaw::NxFrameType type :
             {NxFrameRaw::FRAME_0A, NxFrameRaw::FRAME_0B, NxFrameRaw::FRAME_0C, NxFrameRaw::FRAME_0D}) {
            NxFrame f = produce(type);
            m_source.push(f);
        }
        NxFrame half = produce(NxFrameRaw::FRAME_1B);
        m_processor->process(half);
        // Delivers queued events to m_events, so that record() sees an error right after the feed
        // that caused it.
        QCoreApplication::processEvents();
    }
    // The scenario's two rises on A1, recorded with waveforms until the count of two; with
    // `fill`, another file fills the card then (seconds after the first rise's window); with
    // `fillAtStart`, between the start's acceptance and its first record, once the campaign's
    // room is on the card (`held` says whether it came).
    void record(double fill = -1.0, bool fillAtStart = false, bool* held = nullptr)
    {
        NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
        // Both rises fall on a multiple of 200 ms and lie 3 s apart, the distance the read-back
        // test checks between the two trigger times.
        ASSERT_TRUE(scenario.addEvent(at(1.0, "peak=60 decay=0.3 phases=1"), 0));
        ASSERT_TRUE(scenario.addEvent(at(4.0, "peak=60 decay=0.3 phases=1"), 0));
        ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));
        NxConf::NxConfProgInrush programmed;
        programmed.setName("INRUSH02");
        // The start is ten seconds before the origin, so it has passed at the first feed. The stop
        // is an hour after it, far beyond the 12 s the loop can play, so the count or a full card
        // ends the campaign, not the clock.
        programmed.setStart(Nx::NxAdvancedTimeSpec(int(tc_c_readBackT0 - 10), 0));
        programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(int(tc_c_readBackT0 + 3600), 0));
        programmed.setCount(2);
        programmed.setWaveform(true);
        NxConf::NxConfInrush settings;
        // The 60 A peak passes this threshold clearly, and the reader is later expected to return
        // the same 20 A.
        settings.setThreshold(20, NxConf::MEASUREMENT_UNIT_A);
        settings.setHysteresis(NxConf::CURRENT_HYSTERESIS_10);
        settings.setCurrentFilter(NxConf::CURRENT_FILTER_A1);
        // The recorded configuration document is the instrument's own.
        *Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->inrush(false) = settings;
        ASSERT_TRUE(QDir().mkpath(sd("6103")));
        m_processor = std::make_unique<NxProcessorInrush>(&m_source, nullptr, &m_events);
        ASSERT_EQ(m_processor->startInrush(programmed, settings, sd("6103/Inrush/")), 0);
        if (fillAtStart) {
            // The held room shows up as a .tmp file beside the campaign folders. Waiting until it
            // has a size makes its bytes count in the capacity taken below. A timeout is not fatal
            // here: the caller learns of it through `held`.
            const bool room = waitFor([&] {
                const QFileInfoList rooms = QDir(sd("6103/Inrush")).entryInfoList({"*.tmp"}, QDir::Files);
                return !rooms.isEmpty() && rooms.first().size() > 0;
            });
            if (held)
                *held = room;
            // The capacity equals what is on the card now, so a request for even one more byte is
            // refused until something is removed.
            m_capacity = NxTest::bytesUnder(m_root.host("/tmp/SD"));
        }
        // At most 60 feeds, 12 s of simulated time, which covers both rises; an idle processor
        // ends the loop sooner. After an error the stop is requested only while the processor is
        // neither stopping nor idle, so that a stop under way is not asked for again.
        for (int i = 0; i < 60 && m_processor->statusInrush() != RecIdle; ++i) {
            // The test for a negative capacity makes this happen once; otherwise the limit would
            // be taken anew at each pass and follow the card's growth. With a fill of 3.5 the
            // condition first holds after 18 feeds, at 3.6 s, ahead of the second rise at 4 s.
            if (fill >= 0 && m_instant >= int64_t((double(tc_c_readBackT0) + fill) * 1e9) && m_capacity < 0) {
                QCoreApplication::processEvents();
                m_capacity = NxTest::bytesUnder(m_root.host("/tmp/SD"));
            }
            feed();
            // As the recording controller does on a full card.
            if (!m_events.errors.isEmpty() && m_processor->statusInrush() != RecStopping &&
                m_processor->statusInrush() != RecIdle)
                m_processor->stopInrush(NxConf::NxStopType(NxConf::STOP_TYPE_MEMORY_FULL));
        }
        // Both conditions are needed: the processor may be idle while its stopped event is still
        // queued. Sending the events posted to m_events inside the condition lets that one arrive
        // during the wait.
        ASSERT_TRUE(waitFor([&] {
            QCoreApplication::sendPostedEvents(&m_events);
            return m_processor->statusInrush() == RecIdle && m_events.stopped;
        }));
    }
    // Runs one pass of the reader and waits for its end. With `list` true it looks for campaigns
    // under a kind's folder, with false for the captures of one campaign. The result is false if
    // the reader refuses to start or does not finish in time.
    bool walk(QString const& path, bool list)
    {
        bool ended = false;
        // Connected before the start so that an early end is not missed, and disconnected before
        // returning because the lambda refers to the local `ended`. Signals carrying false do not
        // count as the end.
        auto c = QObject::connect(m_reader.get(), &NxCamp::NxCampaignReader::newDataStatus,
                                  [&](bool s) { ended = ended || s; });
        const bool started = m_reader->startParsing(path, 2, list, list, !list);
        const bool done = started && waitFor([&] { return ended && !m_reader->isParsing(); });
        QObject::disconnect(c);
        return done;
    }
    // With null params the extractor fetches the captures' characteristics, which the tests then
    // read from the campaign; with a page it fills that page's points into `measures`. Any
    // newDataStatus ends the wait, whatever its value, so callers check status() or the results
    // themselves.
    bool extract(NxCamp::NxCampaignInrush* campaign, NxCamp::NxInrushCurvesParams* params, short capture)
    {
        int ends = 0;
        auto c = QObject::connect(m_extractor.get(), &NxCamp::NxCampaignExtractor::newDataStatus, [&] { ++ends; });
        m_extractor->manageGetInrushData(campaign, params, capture);
        const bool done = waitFor([&] { return ends > 0; });
        QObject::disconnect(c);
        return done;
    }
    // The page showing the whole curve of the current capture, one value per point.
    void wholePage(NxCamp::NxCampaignInrush* c, signed char type, NxCamp::NxInrushCurvesParams& p)
    {
        // The index -1 stands for the current capture, so setCurrentCapture() has to come before
        // this method.
        const int perPayload = c->valuesPerPayload(type);
        const int first = c->capturePayloadStart(-1, type);
        const int from = c->captureFirstPretrigSampleInPayload(-1, type);
        const int count = c->captureDuration(-1, type).sampleCount;
        int step = 1;
        // Doubles the step until the samples, rounded up, fit on a page. For a count of 2.5 times
        // POINTS, steps 1 and 2 still give too many points and 4 is kept.
        while ((count + step - 1) / step > NxCamp::NxInrushCurvesParams::POINTS)
            step *= 2;
        // Rounded up so that the tail is not lost: 5 samples at step 2 give 3 points, samples 0, 2
        // and 4.
        const int points = (count + step - 1) / step;
        for (int i = 0; i < points; ++i) {
            // Counted from the start of the first payload, since the curve may begin inside it.
            // With 20 values per payload, `from` 15 and step 2, point 3 is at 21: payload first +
            // 1, value 1.
            const long long s = from + static_cast<long long>(i) * step;
            m_table[i] = NxCamp::NxInrushPagePoint{int32_t(first + s / perPayload), int32_t(s % perPayload)};
        }
        // Marks the end of the page. The table has POINTS + 1 entries, so a full page still has
        // room for it.
        m_table[points] = NxCamp::NxInrushPagePoint{NxCamp::NxInrushCurvesParams::END_OF_PAGE,
                                                    NxCamp::NxInrushCurvesParams::END_OF_PAGE};
        p.firstPayload = p.currentPayload = first;
        p.lastPayload = c->capturePayloadStop(-1, type);
        p.pointsFilled = 0;
        p.sampleCount = count;
        p.step = p.maxStep = step;
        // Ten cycles of 50 Hz make the 200 ms of one fed window.
        p.cyclesPerPayload = 10;
        p.curveKind = type == NxCamp::INRUSH_DATA_RMS ? 4 : 1;
        // The page refers to the fixture's own table, which the next call overwrites: extract a
        // page before building another.
        p.pageTable = m_table;
        m_points = points;
    }

    ReadBackRoot m_source;
    ReadBackEvents m_events;
    std::deque<std::vector<unsigned char>> m_buffers;
    // Simulated time in nanoseconds, advanced 200 ms by each feed().
    int64_t m_instant = 0;
    std::unique_ptr<NxProcessorInrush> m_processor;
    std::unique_ptr<NxCamp::NxCampaignParser> m_parser;
    std::unique_ptr<NxCamp::NxCampaignRemover> m_remover;
    std::unique_ptr<NxCamp::NxCampaignReaderInrush> m_reader;
    std::unique_ptr<NxCamp::NxCampaignExtractorInrush> m_extractor;
    NxCamp::NxInrushPagePoint m_table[NxCamp::NxInrushCurvesParams::POINTS + 1] = {};
    int m_points = 0;
    // Bytes the card may hold, negative for no limit. Atomic because the test changes it while the
    // room hook may be reading it from another thread.
    std::atomic<int64_t> m_capacity{-1};
};

// Follows the order of the screens: the list walk creates the campaign object, the campaign walk
// fills in its captures, an extraction without a page adds their characteristics, and only then
// can pages be built from the durations and payload numbers.
TEST_F(InrushReadBackTest, RecordedCapturesReadBackWithTheirTimesAndCurrents)
{
    // An ASSERT inside record() only leaves record(); this wrapper ends the test too, so that
    // nothing is read from a campaign that was not recorded.
    ASSERT_NO_FATAL_FAILURE(record());
    m_parser = std::make_unique<NxCamp::NxCampaignParser>(m_root.host("/tmp/SD"));
    m_remover = std::make_unique<NxCamp::NxCampaignRemover>();
    m_reader = std::make_unique<NxCamp::NxCampaignReaderInrush>(m_parser.get(), m_remover.get());
    m_extractor = std::make_unique<NxCamp::NxCampaignExtractorInrush>();

    ASSERT_TRUE(walk("/6103/Inrush", true));
    ASSERT_EQ(m_reader->getCampaignCount(), 1);
    auto* c = qobject_cast<NxCamp::NxCampaignInrush*>(m_reader->getCampaign(0));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->valid());
    EXPECT_EQ(c->name(), "INRUSH02");
    EXPECT_EQ(c->state(), NxCamp::CampaignStopped);
    EXPECT_TRUE(c->waveformRecorded());
    EXPECT_EQ(c->distributionSystem(), NxConf::DISTRIBUTION_3P_4W);
    unsigned short threshold = 0;
    NxConf::NxMeasurementUnit unit;
    c->threshold(threshold, unit);
    EXPECT_EQ(threshold, 20);
    EXPECT_EQ(unit, NxConf::MEASUREMENT_UNIT_A);
    EXPECT_EQ(c->currentFilter(), NxConf::CURRENT_FILTER_A1);
    EXPECT_TRUE(c->rmsJsonStatus());
    EXPECT_TRUE(c->waveJsonStatus());
    EXPECT_GE(c->rmsUtcOffset(0), 0);
    EXPECT_GE(c->waveUtcSamplesOffset(), 0);
    EXPECT_EQ(c->getError(), NxCamp::CampaignNoError);

    // This walk adds the captures to the same object the list walk produced, so `c` stays in use.
    ASSERT_TRUE(walk("/6103/Inrush/" + c->reference(), false));
    ASSERT_EQ(c->captureListSize(), 2);
    // Capture numbers start at 1, like the folder 0001, while the indexes used here start at 0.
    EXPECT_EQ(c->getCaptureNumber(0), 1);
    EXPECT_EQ(c->getCaptureNumber(1), 2);
    EXPECT_EQ(c->getError(), NxCamp::CampaignNoError) << "every capture has its RMS and three waveform files";

    ASSERT_TRUE(extract(c, nullptr, 0));
    EXPECT_EQ(m_extractor->status(true), NxCamp::NxCampaignExtractor::Idle);
    for (short i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c->captureChannel(i), NxConf::CURRENT_FILTER_A1);
        // Compared with the whole mask, so a capture with only one of the two kinds known fails.
        EXPECT_EQ(c->captureStatus(i) & (NxCamp::NxCaptureStatus::RmsKnown | NxCamp::NxCaptureStatus::WaveKnown),
                  NxCamp::NxCaptureStatus::RmsKnown | NxCamp::NxCaptureStatus::WaveKnown);
        EXPECT_GT(c->captureDuration(i, NxCamp::INRUSH_DATA_RMS).sampleCount, 0);
        EXPECT_GT(c->captureDuration(i, NxCamp::INRUSH_DATA_WAVE).sampleCount, 0);
    }
    const long long rise = (tc_c_readBackT0 + 1) * tc_c_readBackNs;
    // The difference is taken before the conversion to double: nanoseconds of this size, about
    // 7.2e17, exceed what a double holds exactly. The 10 ms tolerance is one half-cycle at 50 Hz.
    EXPECT_NEAR(double(c->captureTriggerTime(0, NxCamp::INRUSH_DATA_RMS).toNanoSeconds() - rise), 0.0, 10e6);
    EXPECT_NEAR(double(c->captureTriggerTime(1, NxCamp::INRUSH_DATA_RMS).toNanoSeconds() - rise), 3e9, 10e6);
    // Each waveform sample at its own time: the trigger and the window start of the waveform
    // lie within half a sample (20 ms / 1024) of those of the RMS file.
    for (short i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // 20 ms / 1024 is 19531.25 ns, half of the 39062.5 ns between samples at 512 samples per
        // cycle.
        EXPECT_NEAR(double(c->captureTriggerTime(i, NxCamp::INRUSH_DATA_WAVE).toNanoSeconds() -
                           c->captureTriggerTime(i, NxCamp::INRUSH_DATA_RMS).toNanoSeconds()),
                    0.0, 19531.25);
        EXPECT_NEAR(double(c->captureStartTime(i, NxCamp::INRUSH_DATA_WAVE).toNanoSeconds() -
                           c->captureStartTime(i, NxCamp::INRUSH_DATA_RMS).toNanoSeconds()),
                    0.0, 19531.25);
    }
    EXPECT_LE(c->captureStartTime(0, NxCamp::INRUSH_DATA_RMS).toNanoSeconds(),
              c->captureTriggerTime(0, NxCamp::INRUSH_DATA_RMS).toNanoSeconds());
    // The rise lies on a 200 ms window boundary: the reader still finds the whole 100 ms before it.
    for (short i = 0; i < 2; ++i)
        EXPECT_NEAR(double(c->captureTriggerTime(i, NxCamp::INRUSH_DATA_RMS).toNanoSeconds() -
                           c->captureStartTime(i, NxCamp::INRUSH_DATA_RMS).toNanoSeconds()),
                    100e6, 10e6)
            << i;

    // The whole RMS curve of capture 1 on one page.
    ASSERT_TRUE(c->setCurrentCapture(c->icdFilePathName(0)));
    // The data type, the binary frame layout and the page must all be of the same kind before
    // extract() is called; the waveform part below sets all three again.
    c->setDataType(NxCamp::INRUSH_DATA_RMS);
    m_extractor->initFrameBinary(NxTools::NxBinaryFiles::InrushMeasure);
    NxCamp::NxInrushCurvesParams rms;
    wholePage(c, NxCamp::INRUSH_DATA_RMS, rms);
    ASSERT_TRUE(extract(c, &rms, 0));
    // Fatal, because fixed indexes into `measures` are dereferenced below.
    ASSERT_EQ(m_extractor->measures.size(), NxCamp::NxCampaignExtractorInrush::BUFFERS);
    EXPECT_EQ(rms.pointsFilled, m_points);
    double* a1 = m_extractor->measures[0];
    const double peak = *std::max_element(a1, a1 + m_points);
    EXPECT_NEAR(peak, 60.0, 1.2);
    EXPECT_GT(peak, 2.0 * a1[m_points - 1]) << "the current decays over the capture";
    EXPECT_LT(a1[0], peak / 2.0) << "the capture opens on the current before the rise";
    NxCamp::NxInrushExtremaTable* extrema = c->extremaDesc(0);
    ASSERT_NE(extrema, nullptr);
    EXPECT_TRUE(c->significantMeasuresStatus(0, NxCamp::INRUSH_DATA_RMS));
    EXPECT_NEAR(extrema->rms[0].maximum, 60.0, 1.2);
    // Despite its name, the field is expected to hold 50 itself, not a total over the samples.
    EXPECT_NEAR(extrema->frequency.sum, 50.0, 0.5) << "the mean frequency";
    Nx::NxTimeSpec firstTime;
    // Buffer 10 holds times, not numbers: the bytes of an NxTimeSpec are stored in the array of
    // doubles, so they are copied out rather than read as a value.
    std::memcpy(static_cast<void*>(&firstTime), &m_extractor->measures[10][0], sizeof firstTime);
    EXPECT_NEAR(double(firstTime.toNanoSeconds() - c->captureStartTime(0, NxCamp::INRUSH_DATA_RMS).toNanoSeconds()),
                0.0, 10e6);

    // The waveform page: one pass per channel file, the extraction bit cleared after the last.
    c->setDataType(NxCamp::INRUSH_DATA_WAVE);
    m_extractor->initFrameBinary(NxTools::NxBinaryFiles::InrushWaveform);
    NxCamp::NxInrushCurvesParams wave;
    // Refills m_table and m_points, so the RMS page can no longer be extracted after this.
    wholePage(c, NxCamp::INRUSH_DATA_WAVE, wave);
    ASSERT_TRUE(extract(c, &wave, 0));
    EXPECT_EQ(m_extractor->status(true), NxCamp::NxCampaignExtractor::Idle);
    EXPECT_EQ(c->captureStatus(0) & NxCamp::NxCaptureStatus::Extracting, 0);
    EXPECT_EQ(wave.filesLeft, 0);
    // The buffers are laid out differently for waveforms: A1's maxima are in buffer 9, whereas its
    // RMS values were in buffer 0.
    double* a1Max = m_extractor->measures[9];
    const double wavePeak = *std::max_element(a1Max, a1Max + wave.pointsFilled);
    // 60 A RMS peaks at about 84.85 A, and 10 percent of that, about 8.5 A, is allowed.
    EXPECT_NEAR(wavePeak, 60.0 * std::sqrt(2.0), 60.0 * std::sqrt(2.0) * 0.1) << "a sine's peak of 60 A RMS";
    EXPECT_TRUE(c->significantMeasuresStatus(0, NxCamp::INRUSH_DATA_WAVE));
    // A1 is entry 2 of the waveform extrema but entry 0 of the RMS ones.
    EXPECT_NEAR(extrema->wave[2].maximum, wavePeak, wavePeak * 0.01) << "A1's waveform record";
}

// The card fills during the second capture: the campaign stops as full, its stop document
// written once its files are closed, the first capture read whole and nothing of the second
// left that the reader would choke on.
TEST_F(InrushReadBackTest, AFullCardStopsTheCampaignAsFullWithItsWholeCapturesRead)
{
    ASSERT_NO_FATAL_FAILURE(record(3.5));
    // Lifts the limit again, so that the reading part is not refused room.
    m_capacity = -1;
    // Without this, the loop below would pass on an empty list.
    ASSERT_FALSE(m_events.errors.isEmpty()) << "the full card is told";
    for (int error : m_events.errors)
        EXPECT_EQ(error, int(ErrorMemoryFull));
    const QStringList campaigns = QDir(sd("6103/Inrush")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(campaigns.size(), 1);
    const QString folder = sd("6103/Inrush/") + campaigns.first() + "/";
    std::string listing;
    // Hidden files are included, so a leftover whose name starts with a dot is found as well.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        listing += it.filePath().mid(folder.size()).toStdString() + " " + std::to_string(it.fileInfo().size()) + "; ";
        EXPECT_GT(it.fileInfo().size(), 0) << it.filePath().toStdString();
        EXPECT_FALSE(it.fileName().endsWith(".tmp")) << it.filePath().toStdString();
    }
    // Declared after the loop, so the files and their sizes accompany the failures of the later
    // checks; those inside the loop print their own path.
    SCOPED_TRACE(listing);
    EXPECT_EQ(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"0001"})
        << "nothing of the cut capture left";
    QFile stop(folder + "INRUSH02_stop.iss");
    ASSERT_TRUE(stop.open(QIODevice::ReadOnly));
    // A missing key or a document that does not parse yields an empty string here, so the
    // comparison fails instead of crashing.
    EXPECT_EQ(QJsonDocument::fromJson(stop.readAll()).object().value("StatusStop").toObject().value("Value").toString(),
              "Memory Full");

    m_parser = std::make_unique<NxCamp::NxCampaignParser>(m_root.host("/tmp/SD"));
    m_remover = std::make_unique<NxCamp::NxCampaignRemover>();
    m_reader = std::make_unique<NxCamp::NxCampaignReaderInrush>(m_parser.get(), m_remover.get());
    m_extractor = std::make_unique<NxCamp::NxCampaignExtractorInrush>();
    ASSERT_TRUE(walk("/6103/Inrush", true));
    ASSERT_EQ(m_reader->getCampaignCount(), 1);
    auto* c = qobject_cast<NxCamp::NxCampaignInrush*>(m_reader->getCampaign(0));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->valid());
    EXPECT_EQ(c->state(), NxCamp::CampaignStopped);
    EXPECT_EQ(c->abort().value(), NxConf::STOP_TYPE_MEMORY_FULL);
    ASSERT_TRUE(walk("/6103/Inrush/" + c->reference(), false));
    EXPECT_EQ(c->getError(), NxCamp::CampaignNoError);
    // The scenario has two rises, so a count of one shows that the second capture was dropped and
    // not listed as damaged.
    ASSERT_EQ(c->captureListSize(), 1) << "the whole capture, and only it";
    ASSERT_TRUE(extract(c, nullptr, 0));
    EXPECT_GT(c->captureDuration(0, NxCamp::INRUSH_DATA_RMS).sampleCount, 0);
    EXPECT_GT(c->captureDuration(0, NxCamp::INRUSH_DATA_WAVE).sampleCount, 0);
}

// A card full before the campaign's first file, its kind's marker there from an earlier one:
// every refusal is told as a full card, and no empty file is left in the campaign's place.
TEST_F(InrushReadBackTest, ACardFullFromTheStartLeavesNoEmptyFile)
{
    m_root.writeFile("/tmp/SD/6103/Inrush/Inrush.icp", "AppName=");
    // Taken after the marker is written, so its bytes count as present and anything further is
    // refused from the start.
    m_capacity = NxTest::bytesUnder(m_root.host("/tmp/SD"));
    ASSERT_NO_FATAL_FAILURE(record());
    m_capacity = -1;
    ASSERT_FALSE(m_events.errors.isEmpty()) << "the full card is told";
    for (int error : m_events.errors)
        EXPECT_EQ(error, int(ErrorMemoryFull));
    // Searches from 6103 and not from a campaign folder, because the test does not require one to
    // have been created.
    QDirIterator it(sd("6103"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        EXPECT_GT(it.fileInfo().size(), 0) << it.filePath().toStdString();
    }
}

// Another file fills the card between the start's acceptance and the first record: the room
// held from the start takes the campaign's documents and its stop, so the campaign is listed
// and opened, stopped as full, with no capture, empty file or room of it left.
TEST_F(InrushReadBackTest, FullBeforeTheFirstRecordStopsAsFullWithTheCampaignListed)
{
    m_root.writeFile("/tmp/SD/6103/Inrush/Inrush.icp", "AppName=");
    bool held = false;
    // The negative fill turns off the timed filling; only the one at the start applies.
    ASSERT_NO_FATAL_FAILURE(record(-1.0, true, &held));
    m_capacity = -1;
    EXPECT_TRUE(held) << "the room is held from the start";
    ASSERT_FALSE(m_events.errors.isEmpty()) << "the full card is told";
    for (int error : m_events.errors)
        EXPECT_EQ(error, int(ErrorMemoryFull));
    std::string listing;
    QDirIterator it(sd("6103"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        listing += it.filePath().mid(sd("6103").size()).toStdString() + "; ";
        EXPECT_GT(it.fileInfo().size(), 0) << it.filePath().toStdString();
        EXPECT_FALSE(it.fileName().endsWith(".tmp")) << it.filePath().toStdString();
    }
    SCOPED_TRACE(listing);
    const QStringList campaigns = QDir(sd("6103/Inrush")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(campaigns.size(), 1);
    // The campaign's own folder must exist, holding its documents, but without any folder inside
    // it.
    EXPECT_TRUE(QDir(sd("6103/Inrush/") + campaigns.first()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
        << "no capture folder";

    m_parser = std::make_unique<NxCamp::NxCampaignParser>(m_root.host("/tmp/SD"));
    m_remover = std::make_unique<NxCamp::NxCampaignRemover>();
    m_reader = std::make_unique<NxCamp::NxCampaignReaderInrush>(m_parser.get(), m_remover.get());
    ASSERT_TRUE(walk("/6103/Inrush", true));
    ASSERT_EQ(m_reader->getCampaignCount(), 1) << "the campaign is listed";
    auto* c = qobject_cast<NxCamp::NxCampaignInrush*>(m_reader->getCampaign(0));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->valid());
    EXPECT_EQ(c->state(), NxCamp::CampaignStopped);
    EXPECT_EQ(c->abort().value(), NxConf::STOP_TYPE_MEMORY_FULL);
    ASSERT_TRUE(walk("/6103/Inrush/" + c->reference(), false));
    EXPECT_EQ(c->getError(), NxCamp::CampaignNoError);
    // An empty capture list comes with no error: a campaign stopped before its first capture is
    // valid. No extractor is built, as there is nothing to extract.
    EXPECT_EQ(c->captureListSize(), 0);
}

} // namespace NxInrushReadBackTestCases
