// A transient and surge campaign recorded from the simulated board's scenario, then read back
// as the transient screens do: the list, campaign and capture walks of the reader, then the
// capture-file and curve extractions.
#include "../../WriterReaderStorage/nxstoragetestfixture.h"

#include "Acquisition/Transient/nxprocessortransientsurge.h"
#include "Campaign/Transient/nxcampaignextractortransient.h"
#include "Campaign/Transient/nxcampaignreadertransient.h"
#include "Campaign/Transient/nxcampaigntransient.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxevent.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "FileSystem/nxfilesystem.h"
#include "FrameRaw/nxframe.h"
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
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace NxTransientReadBackTestCases {

using namespace NxAcquisition;

// Board time zero of the tests in seconds. Multiplied by the nanoseconds below it gives 7.2e17,
// which still fits in 64 signed bits.
constexpr int64_t tc_c_readBackT0 = 720000000LL;
constexpr int64_t tc_c_readBackNs = 1000000000LL;
// Both peaks repeat numbers written in the scenario strings (peak=1000, peak=400), so a change
// there has to be made here too.
constexpr double tc_c_readBackTransientPeak = 1000.0;
constexpr double tc_c_readBackSurgePeak = 400.0;

// The register takes the bit pattern of the float, not its value rounded to an integer: 500.0f is
// poked as 0x43FA0000.
void readBackPokeFloat(uint16_t address, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    NxSim::Fpga::current()->poke(address, bits);
}

// Builds one scenario line with an absolute start. An offset of 1.055 gives
// "start=720000001.055000", as to_string writes six decimals, so offsets finer than a microsecond
// would be lost.
std::string readBackAt(char const* kind, double offset, char const* rest)
{
    return std::string(kind) + " start=" + std::to_string(double(tc_c_readBackT0) + offset) + " " + rest;
}

// Runs a campaign against the simulated board in one thread of control: feedUntil moves the board
// clock and pushes frames into `m_source`, the processor records them, then walk and extract read
// the files back. The clock `m_instant` is kept between calls, so a test can feed, change
// something and feed on.
class TransientReadBackTest : public NxTest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        auto c = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // Five wires: the surge curves of every earth channel are read back too.
        c->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_5W));
        c->nominal(false)->setNominalFreq(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ));
        // As the register writer programs a transient-and-surge campaign: transients above
        // 500 V, surges above 200 V.
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, 1);
        NxSim::Fpga::current()->poke(0xA0E, 1);
        NxSim::Fpga::current()->poke(0xA10, 1);
        // Four registers in a row for each threshold. The scenarios' transient peak of 1000 lies
        // above 500, while the surge peak of 400 lies above 200 but below 500.
        for (uint16_t k = 0; k < 4; ++k) {
            readBackPokeFloat(uint16_t(0xA00 + k), 500.0f);
            readBackPokeFloat(uint16_t(0xA17 + k), 200.0f);
        }
        m_programmed.setName("SURGE01");
        // The programmed period opens 100 s before the first frame and closes an hour after it, so
        // the few seconds fed by the tests fall well inside.
        m_programmed.setStart(Nx::NxAdvancedTimeSpec(int(tc_c_readBackT0 - 100), 0));
        m_programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(int(tc_c_readBackT0 + 3600), 0));
        m_programmed.setCount(10);
        m_programmed.setDetectionType(NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_SURGE_AND_TRANSIENT));
        ASSERT_TRUE(QDir().mkpath(sd("6103")));
        // Built without an event sink. The tests that look at reported errors replace this
        // processor with one that has a sink before they start the campaign.
        m_processor = std::make_unique<NxProcessorTransientSurge>(&m_source, nullptr, nullptr);
        m_instant = tc_c_readBackT0 * tc_c_readBackNs;
    }
    void TearDown() override
    {
        // The processor goes first, then the objects it left for deferred deletion, while the
        // storage and the configuration are still there. The configuration is taken away last.
        m_processor.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StorageTest::TearDown();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    // Makes one frame of the given SoC type at the current board time and pushes it to the source.
    void produce(int socType)
    {
        const unsigned size = NxSim::Soc::frameSize(socType);
        void* data = std::malloc(size);
        NxSim::FrameProducer::instance().fill(socType, static_cast<unsigned char*>(data), size);
        // Frame types count from 0 and SoC types from 1, so SoC type 17 becomes frame type 16. The
        // buffer is handed over with the function that frees it, so it must not be freed here.
        NxFrame frame(NxFrameRaw::NxFrameType(socType - 1), data, [](void* p) { std::free(p); });
        m_source.push(frame);
    }
    // Every 200 ms instant up to the board time, the frames in the order the SoC hands them.
    void feedUntil(double boardSeconds)
    {
        // Goes on from where the previous call stopped. From a fresh fixture, feeding up to 4.0 s
        // after the start takes 20 steps of 200 ms; a time already reached feeds nothing.
        while (m_instant < int64_t(boardSeconds * 1e9)) {
            m_instant += 200000000LL;
            NxSim::FrameProducer::instance().advanceTo(m_instant);
            // Types 1 to 4 are made at each instant, the event types 17 to 19 just when the
            // producer says one is due. The producer has to be advanced first, as both the content
            // and the due events depend on its time.
            for (int socType = 1; socType <= 4; ++socType)
                produce(socType);
            for (int socType : {17, 18, 19})
                if (NxSim::FrameProducer::instance().eventFrameDue(socType))
                    produce(socType);
            // Lets queued events run between two instants, so that work posted to this thread does
            // not pile up until the end.
            QCoreApplication::processEvents();
        }
    }
    // Runs one parse of the reader to its end and tells whether it finished without a parsing
    // error. The signals are connected before the start, so one sent during startParsing is not
    // missed.
    bool walk(NxCamp::NxCampaignReader& reader, QString const& path, unsigned char depth, bool flush, bool data)
    {
        bool ended = false;
        int errors = 0;
        QMetaObject::Connection a =
            QObject::connect(&reader, &NxCamp::NxCampaignReader::newDataStatus, [&](bool s) { ended = ended || s; });
        QMetaObject::Connection b =
            QObject::connect(&reader, &NxCamp::NxCampaignReader::parsingError, [&] { ++errors; });
        // A refused start ends the call at once, without waiting. Otherwise both the end signal
        // and an idle reader are awaited, so the next walk does not begin on a reader that is
        // still busy.
        const bool done = reader.startParsing(path, depth, flush, true, data) &&
                          waitFor([&] { return ended && !reader.isParsing(); });
        // The lambdas hold references to locals of this call, and the reader lives on, so the
        // connections must be gone before returning.
        QObject::disconnect(a);
        QObject::disconnect(b);
        return done && errors == 0;
    }
    // The same pattern as walk for the extractor. The tests pass -1 before they look at the
    // captures' characteristics, and a capture's index before they look at its curves.
    bool extract(NxCamp::NxCampaignExtractorTransient& extractor, NxCamp::NxCampaignTransient* campaign, int index)
    {
        bool ended = false;
        bool failed = false;
        QMetaObject::Connection a =
            QObject::connect(&extractor, &NxCamp::NxCampaignExtractor::newDataStatus, [&] { ended = true; });
        QMetaObject::Connection b =
            QObject::connect(&extractor, &NxCamp::NxCampaignExtractor::extractionError, [&] { failed = true; });
        // An error ends the wait as well as success does, so a failed extraction is reported at
        // once and not after a timeout.
        const bool done = extractor.getTransientData(campaign, index) && waitFor([&] { return ended || failed; });
        QObject::disconnect(a);
        QObject::disconnect(b);
        return done && !failed;
    }

    // Declared before the processor, which is built with its address, so that it is destroyed
    // after it.
    NxProcessorSrcBase m_source;
    NxConf::NxConfProgTransient m_programmed;
    NxConf::NxConfTransient m_transient;
    std::unique_ptr<NxProcessorTransientSurge> m_processor;
    // Board time of the last frames produced, in nanoseconds.
    int64_t m_instant = 0;
};

TEST_F(TransientReadBackTest, TheScenariosCapturesReadBackWithTheirTriggersCurvesAndPeaks)
{
    // Each event starts on a sample instant of its 200 ms window; the transients a quarter
    // cycle before a zero crossing, where the steady wave is at its negative peak.
    NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
    // The event lies 55 ms into the window that begins at 1.0 s. At 25600 samples a second that is
    // sample 1408: two whole cycles of 512 and 384 samples of the third, three quarters of a
    // cycle, where a sine is at its negative peak.
    ASSERT_TRUE(scenario.addEvent(readBackAt("transient", 1.055, "peak=1000 decay=0.005 phases=1"), 0));
    ASSERT_TRUE(scenario.addEvent(readBackAt("surge", 2.05, "peak=400 decay=0.00005 phases=1"), 0));
    ASSERT_TRUE(scenario.addEvent(readBackAt("transient", 3.055, "peak=1000 decay=0.005 phases=1"), 0));
    // The scenario reaches the frame producer through this file, so it has to be written before
    // the first frames are fed.
    ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));
    // Exactly the three events added above, so the indices used further down, 0 for the first
    // transient and 1 for the surge, mean what they say.
    ASSERT_EQ(scenario.events.size(), size_t(3));

    m_processor->startTransient(m_programmed, m_transient, sd("6103/Transient/"), &m_source);
    feedUntil(double(tc_c_readBackT0) + 4.0);
    // Recording goes on after the last frame is fed, hence the wait. On failure the count of
    // detected events is shown, which tells an event that was missed from one that was detected
    // but not written.
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_processor->getNbTransientAndSurgeEventsRecorded() == 3;
    })) << m_processor->getNbTransientAndSurgeEventsDetected();
    m_processor->stop(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
    // The stop is not finished when the call returns. The reader must start after the recorder is
    // idle, so that it finds the campaign's final files.
    ASSERT_TRUE(waitFor([&] { return m_processor->statusTransient() == RecIdle; }));

    NxCamp::NxCampaignParser parser(m_root.host("/tmp/SD"));
    NxCamp::NxCampaignRemover remover;
    NxCamp::NxCampaignReaderTransient reader(&parser, &remover);
    // This first walk flushes and reads no data; it fills the list of campaigns. Later walks pass
    // false for the flush, because `campaign` is taken from the reader once and used across them.
    ASSERT_TRUE(walk(reader, "/6103/Transient", 2, true, false));
    ASSERT_EQ(reader.getCampaignCount(), 1);
    auto* campaign = qobject_cast<NxCamp::NxCampaignTransient*>(reader.getCampaign(0));
    ASSERT_NE(campaign, nullptr);
    EXPECT_TRUE(campaign->valid());
    EXPECT_EQ(campaign->state(), NxCamp::CampaignStopped);
    EXPECT_EQ(campaign->name(), "SURGE01");
    EXPECT_EQ(campaign->distributionSystem(), NxConf::DISTRIBUTION_3P_5W);
    EXPECT_EQ(campaign->nominalFreq(), NxConf::NOMINAL_FREQ_50HZ);
    ASSERT_TRUE(walk(reader, campaign->directory(), 2, false, true));
    EXPECT_EQ(campaign->getError(), NxCamp::CampaignNoError);
    // A reference into the campaign, so the walks and extractions below show through it. The
    // captures are expected in the order of the scenario's events.
    QVector<NxCamp::NxTransientCaptureParamsStruct*> const& captures = campaign->getTransientCampaignParams().captures;
    ASSERT_EQ(captures.size(), 3);
    EXPECT_EQ(captures[0]->detectionType, NxConf::DETECTION_TRANSIENT);
    EXPECT_EQ(captures[1]->detectionType, NxConf::DETECTION_SURGE);
    EXPECT_EQ(captures[2]->detectionType, NxConf::DETECTION_TRANSIENT);

    NxCamp::NxCampaignExtractorTransient extractor;
    ASSERT_TRUE(extract(extractor, campaign, -1));
    // The transient: on V1, its first sample at the event, within one block of 512.
    NxCamp::NxTransientCaptureParamsStruct const* transient = captures[0];
    EXPECT_EQ(transient->triggerChannel, NxContainer::V1);
    // One block is one cycle: 512 samples at 25600 a second, or 20 ms. The transient's trigger
    // time has to match to within that, while the surge's below has to match to the nanosecond.
    const double blockNs = 512.0 * 1e9 / (50.0 * 512);
    EXPECT_LE(std::fabs(double(transient->characteristics.triggerTime.toNanoSeconds() - scenario.events[0].startNs)),
              blockNs);
    // The surge: on L1E, its peak the scenario's.
    NxCamp::NxTransientCaptureParamsStruct const* surge = captures[1];
    EXPECT_EQ(surge->triggerChannel, NxContainer::V1);
    // Two percent of 400 allows the stored peak to lie between 392 and 408.
    EXPECT_NEAR(surge->characteristics.peakValue, tc_c_readBackSurgePeak, 0.02 * tc_c_readBackSurgePeak);
    EXPECT_EQ(surge->characteristics.triggerTime.toNanoSeconds(), scenario.events[1].startNs);
    EXPECT_TRUE(surge->characteristics.surgeTw.isValid()) << "a file of this version holds Tw";
    EXPECT_EQ(captures[2]->triggerChannel, NxContainer::V1);

    // The transient's curves: at the trigger sample, the steady wave of one cycle earlier plus
    // the transient's peak.
    campaign->setReadCurvesFiles(true);
    campaign->setChoosedIndexCapture(0);
    // The curve flag and the chosen index are set before this walk, which goes through the folder
    // of that one capture; the extraction after it uses the same index.
    ASSERT_TRUE(walk(reader, campaign->captureDirPathFromIndex(0), 1, false, true));
    ASSERT_TRUE(extract(extractor, campaign, 0));
    // Refers into the extractor's own data, so its checks come before the extractor is used for
    // the next capture.
    NxCamp::NxTransientChannelData const& v1 = extractor.extractedTransientData()[NxContainer::V1];
    ASSERT_EQ(v1.present, 1);
    ASSERT_EQ(v1.firstSample.count(), 1);
    const int first = int(v1.firstSample[0]);
    // The check below looks one cycle back, at `first` - 512, so a smaller index would read before
    // the start of the samples.
    ASSERT_GE(first, 512);
    ASSERT_LT(first, v1.rawSamples.count());
    // A sample is its raw count times the scale of its block of 512: sample 1408 takes scale 2, as
    // blocks 0 and 1 end at samples 511 and 1023.
    auto value = [&](int k) { return double(v1.rawSamples[k]) * double(v1.scaleSamples[k / 512]); };
    const double expected = value(first - 512) + tc_c_readBackTransientPeak;
    EXPECT_NEAR(value(first), expected, 0.02 * std::fabs(expected)) << "sample " << first;
    // Confirms the premise of the comparison above: the event was placed at the negative peak, and
    // the sample a cycle earlier is still free of it.
    EXPECT_LT(value(first - 512), -300.0) << "the steady wave at its negative peak";
    // The trigger sample's time from its block's stamp (the time of the block's sample 511) is
    // the trigger time, within half a sample step.
    const int block = first / 512;
    ASSERT_LT(block, v1.utc.count());
    ASSERT_LT(block, v1.utcStep.count());
    // Steps back from the stamp to the trigger sample. With a position of 384 in its block, for
    // example, the trigger lies 511 - 384 = 127 steps before the stamp.
    const long long atTrigger = v1.utc[block].toNanoSeconds() -
                                (511 - first % 512) * v1.utcStep[block].toNanoSeconds() -
                                transient->characteristics.triggerTime.toNanoSeconds();
    // The added 1 makes up for the integer division, which drops the half of an odd step.
    EXPECT_LE(std::llabs(atTrigger), v1.utcStep[block].toNanoSeconds() / 2 + 1);
    EXPECT_EQ(extractor.extractedTransientData()[NxContainer::A1].present, 1);
    EXPECT_EQ(extractor.extractedTransientData()[NxContainer::VN].present, 1);

    // The surge's samples: the trigger sample of L1E near the peak.
    campaign->setChoosedIndexCapture(1);
    // The folder is looked up by index, so the index has to be moved to 1 before this walk. The
    // curve flag set for the first capture still holds.
    ASSERT_TRUE(walk(reader, campaign->captureDirPathFromIndex(1), 1, false, true));
    ASSERT_TRUE(extract(extractor, campaign, 1));
    NxCamp::NxSamplesSurge const& l1e =
        extractor.extractedTransientDataSurge()[NxCamp::NxCampaignExtractorTransient::SURGE_V1E];
    ASSERT_EQ(l1e.samples.size(), 2048);
    // Starts at 0, so samples without a positive peak leave it there and the comparison with 400
    // fails.
    short top = 0;
    for (short s : l1e.samples)
        top = std::max(top, s);
    EXPECT_NEAR(double(top) * l1e.scale, tc_c_readBackSurgePeak, 0.02 * tc_c_readBackSurgePeak);
    EXPECT_GT(extractor.surgeTimeStep().toNanoSeconds(), 0);
}

// What the recording controller is told: the campaign's errors and its end.
class ReadBackSink : public QObject {
public:
    // A list and not a flag, as an error may be told more than once and the tests check that each
    // one is the full card.
    QList<int> errors;
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        auto* ev = static_cast<Nx::NxEvent*>(e);
        if (ev->subMode() == Nx::SUBMODE_ERROR)
            errors << ev->first();
        return true;
    }
};

// Two transients with the card filled between them. The first capture must be kept and readable,
// the second must leave no trace in the folders, and the stop must name the reason both in its
// file and through the reader.
TEST_F(TransientReadBackTest, AFullCardStopsTheCampaignAsFullWithItsWholeCapturesRead)
{
    NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
    ASSERT_TRUE(scenario.addEvent(readBackAt("transient", 1.055, "peak=1000 decay=0.005 phases=1"), 0));
    ASSERT_TRUE(scenario.addEvent(readBackAt("transient", 2.055, "peak=1000 decay=0.005 phases=1"), 0));
    ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));
    ReadBackSink sink;
    // Replaces the processor made by SetUp, since the sink can be given just at construction.
    m_processor = std::make_unique<NxProcessorTransientSurge>(&m_source, nullptr, &sink);
    const QString card = m_root.host("/tmp/SD");
    // Negative means no limit. Atomic because the test changes it while the hook may be asked for
    // room from the storage side.
    std::atomic<int64_t> capacity{-1};
    NxFileSystem::NxFileSystem::setRoomHook(
        [&](e_storagedevice device, int64_t bytes) {
            // Read once, so that both comparisons below use the same value even if the test
            // changes it in between.
            const int64_t room = capacity;
            // True means there is room. Other devices are not limited. With the capacity set to
            // the bytes already on the card, a request for 1 byte is refused.
            return device != NxFileSystem::SD_CARD || room < 0 || NxTest::bytesUnder(card) + bytes <= room;
        },
        true);
    struct Unhook {
        // Runs on an early return from a failed assertion too. The hook refers to `card` and
        // `capacity`; this object is declared after them, so it is destroyed first and the hook is
        // gone before they are.
        ~Unhook() { NxFileSystem::NxFileSystem::setRoomHook(nullptr); }
    } unhook;

    m_processor->startTransient(m_programmed, m_transient, sd("6103/Transient/"), &m_source);
    // Stops between the events at 1.055 s and 2.055 s, so that exactly one capture is recorded
    // while the card still has room.
    feedUntil(double(tc_c_readBackT0) + 1.6);
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_processor->getNbTransientAndSurgeEventsRecorded() == 1;
    }));
    // Another file fills the card: the second capture finds no room.
    capacity = NxTest::bytesUnder(card);
    feedUntil(double(tc_c_readBackT0) + 2.6);
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The counter reaches 2 although the second capture is not kept: the folder list further
        // down holds 0001 alone. The wait therefore uses the counter as the sign that the second
        // event was dealt with.
        return !sink.errors.isEmpty() && m_processor->getNbTransientAndSurgeEventsRecorded() == 2;
    }));
    // As the recording controller does on it.
    m_processor->stop(NxConf::NxStopType(NxConf::STOP_TYPE_MEMORY_FULL));
    ASSERT_TRUE(waitFor([&] { return m_processor->statusTransient() == RecIdle; }));
    for (int error : sink.errors)
        EXPECT_EQ(error, int(ErrorMemoryFull));

    // No empty or cut capture file, nothing of the reservation left, the stop said.
    capacity = -1;
    const QStringList campaigns = QDir(sd("6103/Transient")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(campaigns.size(), 1);
    const QString folder = sd("6103/Transient/") + campaigns.first() + "/";
    // Collects the files with their sizes, so that a failure after the trace below shows what was
    // on the card.
    std::string listing;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        listing += it.filePath().mid(folder.size()).toStdString() + " " + std::to_string(it.fileInfo().size()) + "; ";
        EXPECT_GT(it.fileInfo().size(), 0) << it.filePath().toStdString();
        EXPECT_FALSE(it.fileName().endsWith(".tmp")) << it.filePath().toStdString();
    }
    SCOPED_TRACE(listing);
    // The folder of the second capture must be gone as a whole, not just its files.
    EXPECT_EQ(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"0001"})
        << "no capture folder left empty";
    QFile stop(folder + "SURGE01_stop.tss");
    ASSERT_TRUE(stop.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(stop.readAll()).object().value("StatusStop").toObject().value("Value").toString(),
              "Memory Full");

    // The reader lists it stopped as full and reads its whole capture.
    NxCamp::NxCampaignParser parser(card);
    // The parser was given the card's directory on the host, so the paths passed to walk begin at
    // the card's root.
    NxCamp::NxCampaignRemover remover;
    NxCamp::NxCampaignReaderTransient reader(&parser, &remover);
    ASSERT_TRUE(walk(reader, "/6103/Transient", 2, true, false));
    ASSERT_EQ(reader.getCampaignCount(), 1);
    auto* campaign = qobject_cast<NxCamp::NxCampaignTransient*>(reader.getCampaign(0));
    ASSERT_NE(campaign, nullptr);
    EXPECT_TRUE(campaign->valid());
    EXPECT_EQ(campaign->state(), NxCamp::CampaignStopped);
    // The same reason that was read from the stop file by hand above, now as the reader
    // understands it.
    EXPECT_EQ(campaign->abort().value(), NxConf::STOP_TYPE_MEMORY_FULL);
    ASSERT_TRUE(walk(reader, campaign->directory(), 2, false, true));
    EXPECT_EQ(campaign->getError(), NxCamp::CampaignNoError);
    QVector<NxCamp::NxTransientCaptureParamsStruct*> const& captures = campaign->getTransientCampaignParams().captures;
    ASSERT_EQ(captures.size(), 1) << "the capture the card took, and only it";
    NxCamp::NxCampaignExtractorTransient extractor;
    ASSERT_TRUE(extract(extractor, campaign, -1));
    campaign->setReadCurvesFiles(true);
    campaign->setChoosedIndexCapture(0);
    ASSERT_TRUE(walk(reader, campaign->captureDirPathFromIndex(0), 1, false, true));
    ASSERT_TRUE(extract(extractor, campaign, 0));
    EXPECT_EQ(extractor.extractedTransientData()[NxContainer::V1].present, 1);
    // `sink` is a local of this test and would be gone before TearDown destroys the processor that
    // points to it.
    m_processor.reset();
}

// Another file fills the card between the start's acceptance and the first record: the room
// held from the start takes the campaign's documents and its stop, so the campaign is listed
// and opened, stopped as full, with no capture, empty file or room of it left.
TEST_F(TransientReadBackTest, FullBeforeTheFirstRecordStopsAsFullWithTheCampaignListed)
{
    NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
    ASSERT_TRUE(scenario.addEvent(readBackAt("transient", 1.055, "peak=1000 decay=0.005 phases=1"), 0));
    ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));
    ReadBackSink sink;
    m_processor = std::make_unique<NxProcessorTransientSurge>(&m_source, nullptr, &sink);
    const QString card = m_root.host("/tmp/SD");
    std::atomic<int64_t> capacity{-1};
    NxFileSystem::NxFileSystem::setRoomHook(
        [&](e_storagedevice device, int64_t bytes) {
            const int64_t room = capacity;
            return device != NxFileSystem::SD_CARD || room < 0 || NxTest::bytesUnder(card) + bytes <= room;
        },
        true);
    struct Unhook {
        ~Unhook() { NxFileSystem::NxFileSystem::setRoomHook(nullptr); }
    } unhook;

    m_processor->startTransient(m_programmed, m_transient, sd("6103/Transient/"), &m_source);
    // The start is done in the background. A room file with some size and a written Transient.icp
    // show that the reservation is in place; limiting the card earlier would hit the reservation
    // itself.
    const bool held = waitFor([&] {
        const QFileInfoList rooms = QDir(sd("6103/Transient")).entryInfoList({"*.tmp"}, QDir::Files);
        return !rooms.isEmpty() && rooms.first().size() > 0 &&
               QFileInfo(sd("6103/Transient/Transient.icp")).size() > 0;
    });
    EXPECT_TRUE(held) << "the room is held from the start";
    // The room file counts as used space here. From now on new space is refused, so the documents
    // have to come out of what the campaign reserved.
    capacity = NxTest::bytesUnder(card);
    // Three instants, well short of the event at 1.055 s: the campaign gets its first frames but
    // no capture yet.
    feedUntil(double(tc_c_readBackT0) + 0.6);
    // Looks through the campaign folders for a file with this ending. An empty one does not count,
    // since a created file says nothing yet about its content.
    auto written = [&](QString const& end) {
        QDirIterator it(sd("6103/Transient"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            if (it.next().endsWith(end) && it.fileInfo().size() > 0)
                return true;
        return false;
    };
    // The stop document is awaited under its temporary name while the campaign still runs, so it
    // is on the card before the space runs out. After the stop no .tmp file may be left.
    ASSERT_TRUE(waitFor([&] { return written("_start.tss") && written("_stop.tss.tmp"); }));
    // The filler takes what the documents left of the room too.
    capacity = NxTest::bytesUnder(card);
    // Passes the event at 1.055 s, whose capture now finds no room at all.
    feedUntil(double(tc_c_readBackT0) + 1.6);
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !sink.errors.isEmpty();
    }));
    // As the recording controller does on it.
    m_processor->stop(NxConf::NxStopType(NxConf::STOP_TYPE_MEMORY_FULL));
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_processor->statusTransient() == RecIdle;
    }));
    capacity = -1;
    for (int error : sink.errors)
        EXPECT_EQ(error, int(ErrorMemoryFull));

    std::string listing;
    // Searches from 6103 downwards and so also covers files beside the campaign's folder, which is
    // where the room file was seen at the start.
    QDirIterator it(sd("6103"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        listing += it.filePath().mid(sd("6103").size()).toStdString() + "; ";
        EXPECT_GT(it.fileInfo().size(), 0) << it.filePath().toStdString();
        EXPECT_FALSE(it.fileName().endsWith(".tmp")) << it.filePath().toStdString();
    }
    SCOPED_TRACE(listing);
    const QStringList campaigns = QDir(sd("6103/Transient")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(campaigns.size(), 1);
    EXPECT_TRUE(
        QDir(sd("6103/Transient/") + campaigns.first()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
        << "no capture folder";

    NxCamp::NxCampaignParser parser(card);
    NxCamp::NxCampaignRemover remover;
    NxCamp::NxCampaignReaderTransient reader(&parser, &remover);
    ASSERT_TRUE(walk(reader, "/6103/Transient", 2, true, false));
    // Both walks depend on the documents written after the card was full, so the empty campaign
    // being listed and opened shows that the reservation was large enough for them.
    ASSERT_EQ(reader.getCampaignCount(), 1) << "the campaign is listed";
    auto* campaign = qobject_cast<NxCamp::NxCampaignTransient*>(reader.getCampaign(0));
    ASSERT_NE(campaign, nullptr);
    EXPECT_TRUE(campaign->valid());
    EXPECT_EQ(campaign->state(), NxCamp::CampaignStopped);
    EXPECT_EQ(campaign->abort().value(), NxConf::STOP_TYPE_MEMORY_FULL);
    ASSERT_TRUE(walk(reader, campaign->directory(), 2, false, true));
    EXPECT_EQ(campaign->getError(), NxCamp::CampaignNoError);
    EXPECT_TRUE(campaign->getTransientCampaignParams().captures.isEmpty());
    // Destroyed here because it points to `sink`, which ends with this test, before TearDown runs.
    m_processor.reset();
}

} // namespace NxTransientReadBackTestCases
