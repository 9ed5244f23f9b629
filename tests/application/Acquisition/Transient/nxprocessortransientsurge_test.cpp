/*
 * Drives the processor that records transients and surges through whole campaigns, from start to
 * stop. The fixture provides a configuration, a programmed campaign and an event sink; the tests
 * push frames straight into process() and let the event loop run until the writers and storage
 * have answered. What is checked is the files on disk, the counters, the status events and the
 * number of frames still held. Stopping is asynchronous, so a test has to wait for the idle state
 * before it looks at the final files or starts again.
 */
#include "../../WriterReaderStorage/nxstoragetestfixture.h"
#include "nxtransientfilecheck.h"
#include "nxtransienttestframes.h"

#include "Acquisition/Transient/nxprocessortransientsurge.h"
#include "Common/nxevent.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstoptype.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace NxProcessorTransientSurgeTestCases {

using namespace NxAcquisition;
using namespace NxTransientTest;

// Collects the events the processor reports; other events go on to QObject.
class TransientEventSink : public QObject {
public:
    std::vector<Nx::NxEvent> events;
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        // Qt deletes a posted event after delivery, so a copy is kept rather than the pointer.
        events.push_back(*static_cast<Nx::NxEvent*>(e));
        return true;
    }
    int count(Nx::NxSubMode subMode, int code)
    {
        // Events still queued for the sink are delivered first, otherwise a count taken right
        // after process() could miss them. The list keeps growing until a test clears it.
        QCoreApplication::sendPostedEvents(this);
        int n = 0;
        for (auto const& e : events)
            n += e.subMode() == subMode && e.first() == code;
        return n;
    }
};

class ProcessorTransientSurgeTest : public NxTest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        // The configuration is in place before the processor is built and is withdrawn last in
        // TearDown, after the processor and its writers have gone.
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_programmed.setName("TRANS01");
        // This second is 2024-03-05 14:07:09 UTC, which gives the name of the campaign folder
        // below; change both together.
        m_programmed.setStart(Nx::NxAdvancedTimeSpec(1709647629, 0));
        m_programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(1709647629 + 3600, 0));
        m_programmed.setCount(10);
        m_programmed.setDetectionType(NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_SURGE_AND_TRANSIENT));
        // Only the parent folder is made here; the Transient folder and the campaign folder are
        // left to the recording.
        ASSERT_TRUE(QDir().mkpath(sd("6103")));
        m_kind = sd("6103/Transient/");
        m_campaign = m_kind + "2024-03-05_14h07m09+00h00/";
        m_processor = std::make_unique<NxProcessorTransientSurge>(&m_root, nullptr, &m_sink);
    }
    void TearDown() override
    {
        // Requests still on their way to the card are answered before the writers go.
        if (m_processor->statusTransient() != RecIdle) {
            m_processor->stop(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
            EXPECT_TRUE(settled([&] { return m_processor->statusTransient() == RecIdle; }));
        }
        m_processor.reset();
        // Objects handed to deleteLater are destroyed now, while the storage and the configuration
        // still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StorageTest::TearDown();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    void wiring(NxConf::DistributionSystem system)
    {
        auto c = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        c->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(system));
        c->nominal(false)->setNominalFreq(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ));
    }
    void start(NxConf::DistributionSystem system = NxConf::DISTRIBUTION_1P_2W)
    {
        // The wiring has to be set before the start, because it decides which sample frames get
        // linked.
        wiring(system);
        m_processor->startTransient(m_programmed, m_transient, m_kind, &m_root);
    }
    bool linked(NxFrameRaw::NxFrameType type) const
    {
        // The sinks are held as base pointers, so the processor is converted to that base before
        // the search.
        return m_root.sinks(type).contains(static_cast<NxProcessorSink*>(m_processor.get()));
    }
    // One sample frame of each type of the mask, numbered n; marked for `capture` when >= 0.
    void feedSamples(int mask, uint16_t n, int capture = -1, int type = 0)
    {
        for (int k = 0; k < 4; ++k) {
            if (!(mask & (1 << k)))
                continue;
            NxFrame f = sampleFrame(k, n, n);
            // Every frame fed here is marked with the capture, but only the one of `type` carries
            // a trigger index; the others get -1.
            if (capture >= 0)
                trigger(f, 0, capture, 0, k == type ? 1000 : -1);
            m_processor->process(f);
        }
    }
    // A whole transient capture of type 0: the frame before, the trigger frame, Frame13, after.
    void capture(uint16_t number, uint16_t& n, int mask = 1)
    {
        // The counter is the caller's and moves on by three: from 100, frame 100 comes before, 101
        // holds the trigger and 102 comes after. A second call continues at 103, without a gap.
        feedSamples(mask, n++);
        feedSamples(mask, n++, number);
        NxFrame f13 = frame13(number, 1);
        m_processor->process(f13);
        feedSamples(mask, n++);
    }
    bool idle()
    {
        return waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Both are required: the idle state and the delivered stop event. As events
            // accumulate, one from an earlier recording would satisfy the second condition at
            // once.
            return m_processor->statusTransient() == RecIdle &&
                   m_sink.count(Nx::SUBMODE_STATUS, StatusRecordingStopped) > 0;
        });
    }
    // Polls any other condition, for tests that wait for a writer and not for the end of the
    // recording.
    bool settled(std::function<bool()> const& done)
    {
        return waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return done();
        });
    }

    CountingSource m_root;
    TransientEventSink m_sink;
    NxConf::NxConfProgTransient m_programmed;
    NxConf::NxConfTransient m_transient;
    QString m_kind;
    QString m_campaign;
    // Declared last so that it is destroyed before the source and the sink whose addresses it was
    // given.
    std::unique_ptr<NxProcessorTransientSurge> m_processor;
};

TEST_F(ProcessorTransientSurgeTest, LinksTheFramesOfItsDetectionAndWiring)
{
    struct Case {
        NxConf::TransientOrSurgeDetection detection;
        NxConf::DistributionSystem system;
        // Expected links, Frame13, Frame14 and then sample types 0 to 3. Type 0 is linked even for
        // surges alone, and Frame15 goes with Frame14.
        bool f13, f14, t0, t1, t2, t3;
    };
    const Case cases[] = {
        {NxConf::DETECTION_SURGE, NxConf::DISTRIBUTION_3P_5W, false, true, true, false, false, false},
        {NxConf::DETECTION_TRANSIENT, NxConf::DISTRIBUTION_1P_3W, true, false, true, false, false, true},
        {NxConf::DETECTION_SURGE_AND_TRANSIENT, NxConf::DISTRIBUTION_3P_3W, true, true, true, true, true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.system));
        m_programmed.setDetectionType(NxConf::NxTransientOrSurgeDetection(c.detection));
        start(c.system);
        EXPECT_EQ(m_processor->statusTransient(), RecWaiting);
        EXPECT_EQ(linked(NxFrameRaw::FRAME_13), c.f13);
        EXPECT_EQ(linked(NxFrameRaw::FRAME_14), c.f14);
        EXPECT_EQ(linked(NxFrameRaw::FRAME_15), c.f14);
        EXPECT_EQ(linked(NxFrameRaw::FRAME_0A), c.t0);
        EXPECT_EQ(linked(NxFrameRaw::FRAME_0B), c.t1);
        EXPECT_EQ(linked(NxFrameRaw::FRAME_0C), c.t2);
        EXPECT_EQ(linked(NxFrameRaw::FRAME_0D), c.t3);
        // Picks a type the row does not link: 3 when the neutral is absent, else 1. The condition
        // below skips a row that links both.
        NxFrame untaken = sampleFrame(c.t3 ? 1 : 3, 1, 1);
        if (!c.t3 || !c.t1) {
            EXPECT_FALSE(m_processor->process(untaken));
        }
        m_processor->stop(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
        ASSERT_TRUE(idle());
        // The same processor is started again for the next row, and idle() must not be satisfied
        // by this row's stop event.
        m_sink.events.clear();
        EXPECT_FALSE(linked(NxFrameRaw::FRAME_0A));
    }
    EXPECT_EQ(m_root.total(), 0);
}

TEST_F(ProcessorTransientSurgeTest, SystemTwoRecordsTypesZeroAndThreeWithTheNeutralDescriptor)
{
    start(NxConf::DISTRIBUTION_1P_3W);
    uint16_t n = 100;
    // Mask 9 is 1 + 8, types 0 and 3, the two this wiring collects.
    capture(1, n, 9);
    ASSERT_TRUE(settled([&] { return m_processor->getNbTransientAndSurgeEventsRecorded() == 1; }));
    m_processor->stop(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
    ASSERT_TRUE(idle());
    const QString base = m_campaign + "TRANS01";
    for (char const* suffix :
         {".icp", ".ssi", "_start.tss", "_stop.tss", ".tsup", "_L123.ctwd", "_LN.ctwd", ".stwd", ".ctcd", ".stcd"})
        EXPECT_TRUE(QFileInfo::exists(base + suffix)) << suffix;
    EXPECT_TRUE(QFileInfo::exists(m_kind + "Transient.icp"));
    EXPECT_EQ(captureFileProblem(m_campaign + "0001/L1.ctw", 80404, ".ctw"), QString());
    EXPECT_EQ(captureFileProblem(m_campaign + "0001/N.ctw", 80404, ".ctw"), QString());
    const QJsonObject stop = QJsonDocument::fromJson(readAll(base + "_stop.tss")).object();
    EXPECT_EQ(stop.value("StatusStop").toObject().value("Value").toString(), "Manual");
    EXPECT_EQ(m_root.total(), 0);
}

TEST_F(ProcessorTransientSurgeTest, SystemSixHasNoNeutralDescriptor)
{
    start(NxConf::DISTRIBUTION_3P_3W);
    feedSamples(7, 1);
    // No waiting between the first samples and the stop, so the stop arrives while the start is
    // still being worked on. Both status files must exist all the same.
    m_processor->stop(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(QFileInfo::exists(m_campaign + "TRANS01_L123.ctwd"));
    EXPECT_FALSE(QFileInfo::exists(m_campaign + "TRANS01_LN.ctwd"));
    EXPECT_TRUE(QFileInfo::exists(m_campaign + "TRANS01_stop.tss")) << "stopped while the start files were built";
    EXPECT_TRUE(QFileInfo::exists(m_campaign + "TRANS01_start.tss"));
}

TEST_F(ProcessorTransientSurgeTest, CaptureLimitReachedWhenItsWriterEnds)
{
    m_programmed.setCount(1);
    start();
    uint16_t n = 10;
    capture(1, n);
    // The second capture is complete too, so only the limit of one can keep it out.
    capture(2, n);
    ASSERT_TRUE(settled([&] { return m_sink.count(Nx::SUBMODE_STATUS, StatusCaptureCountReached) == 1; }));
    EXPECT_EQ(m_processor->getNbTransientAndSurgeEventsDetected(), 1u);
    EXPECT_TRUE(QFileInfo::exists(m_campaign + "0001/L1.ctw"));
    EXPECT_FALSE(QFileInfo::exists(m_campaign + "0002"));
}

TEST_F(ProcessorTransientSurgeTest, SurgesCountAgainstTheLimitByTheirNumber)
{
    m_programmed.setCount(2);
    start();
    // One pair of frames holds three surges and passes the limit of two by itself. It is recorded
    // whole, as 0001 to 0003, and the next pair is refused: the detected count stays at 3 instead
    // of 4.
    NxFrame a14 = frame14(1, 3), a15 = frame15(1, 3);
    m_processor->process(a14);
    m_processor->process(a15);
    NxFrame b14 = frame14(2, 1), b15 = frame15(2, 1);
    m_processor->process(b14);
    m_processor->process(b15);
    ASSERT_TRUE(settled([&] { return m_processor->getNbTransientAndSurgeEventsRecorded() == 3; }));
    EXPECT_EQ(m_processor->getNbTransientAndSurgeEventsDetected(), 3u);
    for (char const* number : {"0001", "0002", "0003"})
        EXPECT_EQ(captureFileProblem(m_campaign + number + "/" + number + ".stw", 16436, ".stw"), QString());
    EXPECT_FALSE(QFileInfo::exists(m_campaign + "0004"));
    EXPECT_EQ(m_sink.count(Nx::SUBMODE_STATUS, StatusCaptureCountReached), 1);
}

TEST_F(ProcessorTransientSurgeTest, TheSeventhPendingCaptureKeepsOnlyItsMeasures)
{
    start();
    uint16_t n = 10;
    feedSamples(1, n++);
    // Six captures now wait for a trigger frame, which uses up the places for captures with
    // waveforms.
    for (uint16_t c = 1; c <= 6; ++c) {
        NxFrame f13 = frame13(c, 1); // their sample frames never come
        m_processor->process(f13);
    }
    // This one gets all its frames, yet only Measurements.ctc is written. It still counts as
    // recorded, while the six before it do not.
    capture(7, n);
    ASSERT_TRUE(settled([&] { return m_processor->getNbTransientAndSurgeEventsRecorded() == 1; }));
    EXPECT_EQ(captureFileProblem(m_campaign + "0007/Measurements.ctc", 1208, ".ctc"), QString());
    EXPECT_FALSE(QFileInfo::exists(m_campaign + "0007/L1.ctw"));
    m_processor->stop(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
    ASSERT_TRUE(idle());
    EXPECT_EQ(m_root.total(), 0) << "the pending captures let their frames go";
}

TEST_F(ProcessorTransientSurgeTest, StopWhileWaitingWritesNoStopFile)
{
    // A start 200 million seconds later than the one in SetUp keeps the recording waiting,
    // whatever samples arrive.
    m_programmed.setStart(Nx::NxAdvancedTimeSpec(1909647629, 0));
    start();
    feedSamples(1, 1);
    EXPECT_EQ(m_processor->statusTransient(), RecWaiting);
    m_processor->stop(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
    ASSERT_TRUE(idle());
    // The descriptor of the Transient folder is written already at the start; a campaign folder is
    // not, so there is no place for a stop file.
    EXPECT_TRUE(QFileInfo::exists(m_kind + "Transient.icp"));
    EXPECT_EQ(QDir(m_kind).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 0);
    EXPECT_EQ(m_root.total(), 0);
}

TEST_F(ProcessorTransientSurgeTest, ATriggerInTheSecondFrameHasItsPredecessor)
{
    start();
    feedSamples(1, 1);
    feedSamples(1, 2, 1);
    // Checked before Frame13 arrives: a missing predecessor is reported as soon as the marked
    // sample frame is processed, as the next test shows.
    EXPECT_EQ(m_sink.count(Nx::SUBMODE_ERROR, ErrorWrite), 0);
    NxFrame f13 = frame13(1, 1);
    m_processor->process(f13);
    feedSamples(1, 3);
    ASSERT_TRUE(settled([&] { return m_processor->getNbTransientAndSurgeEventsRecorded() == 1; }));
    EXPECT_EQ(captureFileProblem(m_campaign + "0001/L1.ctw", 80404, ".ctw"), QString());
}

TEST_F(ProcessorTransientSurgeTest, ATriggerInTheFirstFrameReportsTheMissingPredecessor)
{
    start();
    // Frame 1 is marked and nothing came before it, so the samples ahead of the trigger cannot be
    // supplied.
    feedSamples(1, 1, 1);
    EXPECT_EQ(m_sink.count(Nx::SUBMODE_ERROR, ErrorWrite), 1);
}

TEST_F(ProcessorTransientSurgeTest, SurgeDetectionMakesNoTransientOfAMarkedSampleFrame)
{
    m_programmed.setDetectionType(NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_SURGE));
    start(NxConf::DISTRIBUTION_3P_5W);
    // Seven frames go in, numbered 1 to 7, the second of them marked for a capture. The queue ends
    // up with three, so older frames are released as new ones come, and the mark does not hold any
    // back.
    feedSamples(1, 1);
    feedSamples(1, 2, 1);
    for (uint16_t n = 3; n < 8; ++n)
        feedSamples(1, n);
    EXPECT_EQ(m_root.total(), 3) << "only the queue of type 0 holds frames";
    EXPECT_EQ(m_processor->getNbTransientAndSurgeEventsDetected(), 0u);
}

} // namespace NxProcessorTransientSurgeTestCases
