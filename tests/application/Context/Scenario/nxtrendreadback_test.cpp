// A trend campaign recorded from the simulated board's frames, then found, read back and
// paged the way the trend record screens do: the reader over the card's trend folder, the
// extractor for a page of the recorded curve.
#include "Acquisition/nxacqmeasure.h"
#include "Campaign/Trend/nxcampaignextractortrend.h"
#include "Campaign/Trend/nxcampaignreadertrend.h"
#include "Campaign/Trend/nxcampaigntrend.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "Container/nxlivedisplay.h"
#include "Context/Device/nxcontextfpga.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"
#include "nxtestroot.h"
#include "nxtestwait.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <vector>

namespace NxTrendReadBackTestCases {

// Instants are signed 64-bit nanoseconds of the board clock. The start, 1,699,920,000 s, becomes
// about 1.7e18, well below the limit of about 9.2e18.
constexpr int64_t tc_c_readBackNs = 1000000000LL;
// One step of the simulated clock. Targets given to runTo are multiples of it, so the loop lands
// exactly on them instead of overshooting.
constexpr int64_t tc_c_readBackTick = 200000000LL;
// A 2-hour boundary of the board clock: the campaign starts there.
constexpr int64_t tc_c_readBackStart = 7200LL * 236100;
constexpr int64_t tc_c_readBackSeconds = 120;
// V1 at 240 V for 10 s from the 40th second.
constexpr int64_t tc_c_readBackSwellAt = 40;
constexpr int64_t tc_c_readBackSwellFor = 10;
const int tc_c_readBackOrder[] = {20, 5, 6, 7, 8, 24, 23, 21, 22};
constexpr size_t tc_c_readBackKept = 64;

// Fixture that plays the board, the card and the acquisition in one process. SetUp installs the
// shared services, record() feeds simulated frames to a measurement object until a campaign lies
// on the card, and the test then works from those files alone. The frame producer, the register
// file and the locators are shared by the whole process, so SetUp resets or replaces what a former
// test may have left.
class NxTrendReadBackTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        m_root.makeDir("/tmp/SD");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        NxFileSystem::NxFileSystem().resetOffset(NxFileSystem::SD_CARD);
        // The storage thread is started once the mount directory leads into the test's own root
        // and the reserved space is back to zero, so it starts on a clean state.
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the storage thread ends first, while the mount
        // directory and the configuration still exist, and the configuration goes last.
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        Nx::NxLocatorMt<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
        NxFileSystem::NxFileSystem().resetOffset(NxFileSystem::SD_CARD);
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    void runTo(NxAcquisition::NxAcqMeasure& measure, int64_t until)
    {
        NxSim::FrameProducer& fpga = NxSim::FrameProducer::instance();
        while (m_instant < until) {
            // The clock is a member, so a second call goes on from where the first one stopped.
            // The producer is moved to the new instant before any frame is asked of it.
            m_instant += tc_c_readBackTick;
            fpga.advanceTo(m_instant);
            // A type is due when the absolute instant is a multiple of its period, not when that
            // much time has passed since the last one. A type with a 1000 ms period would thus
            // come on every fifth tick, aligned on whole seconds.
            for (int t : tc_c_readBackOrder)
                if (m_instant % (NxSim::Soc::periodMs(t) * 1000000LL) == 0)
                    deliver(measure, t);
            // These types have no fixed period: the producer tells whether one is due at this
            // instant, and they follow the periodic frames of the same tick.
            for (int t = 9; t <= 16; ++t)
                if (fpga.eventFrameDue(t))
                    deliver(measure, t);
            QCoreApplication::processEvents();
        }
    }
    void deliver(NxAcquisition::NxAcqMeasure& measure, int socType)
    {
        std::deque<std::vector<unsigned char>>& ring = m_buffers[socType];
        // The receiver gets a bare pointer, so the bytes must outlive the call. A deque leaves its
        // other elements in place when one is added or dropped at an end, so a buffer stays valid
        // until 64 more frames of its type have come.
        if (ring.size() == tc_c_readBackKept)
            ring.pop_front();
        ring.emplace_back(NxSim::Soc::frameSize(socType));
        NxSim::FrameProducer::instance().fill(socType, ring.back().data(), unsigned(ring.back().size()));
        // SoC types count from 1 here while receiveFrame takes an index from 0: type 20 is passed
        // as 19.
        measure.receiveFrame(ring.back().data(), socType - 1);
    }
    // Two minutes at 200 ms of "Vrms", stopped by hand, as the trend screen's stop key does.
    void record()
    {
        const int64_t t0 = tc_c_readBackStart * tc_c_readBackNs;
        NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
        scenario.ch[NxSim::SRC_V1].rms = 230.0;
        scenario.ch[NxSim::SRC_V2].rms = 230.0;
        scenario.ch[NxSim::SRC_V3].rms = 230.0;
        // The event takes its depth in percent above the nominal: (240 / 230 - 1) * 100 is about
        // 4.348, which brings 230 V to 240 V.
        const double depth = (240.0 / 230.0 - 1.0) * 100.0;
        std::string error;
        ASSERT_TRUE(scenario.addEvent("swell start=" + std::to_string(tc_c_readBackStart + tc_c_readBackSwellAt) +
                                          " duration=" + std::to_string(tc_c_readBackSwellFor) +
                                          " depth=" + std::to_string(depth) + " phases=1",
                                      0, &error))
            << error;
        ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            NxConf::NxConfProgTrend* programmed = configuration->progTrend(false);
            ASSERT_EQ(programmed->setAggregationPeriod(NxConf::AGGREGATION_200MS), 0);
            programmed->setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(tc_c_readBackStart), 0)));
            // The programmed stop lies 7000 s after the start, far beyond the 120 s that are
            // played, so the manual stop is the one that ends the campaign.
            programmed->setStopProgrammed(
                Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(tc_c_readBackStart + 7000), 0)));
            NxConf::NxConfTrend* chosen =
                configuration->trend(static_cast<signed char>(programmed->getTrendConfigurationId()), false);
            ASSERT_NE(chosen, nullptr);
            // All measures are cleared before Vrms is set. The test later counts one data entry in
            // the campaign, which holds only while a single measure is chosen.
            for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
                chosen->setSelectedMeas(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(g)), false);
            chosen->setSelectedMeas(NxConf::NxGlobalType(NxConf::GT_Vrms), true);
        }
        NxContainer::NxLiveDisplay screen, signal;
        NxAcquisition::NxAcqMeasure measure(-1, &screen, &signal, nullptr);
        NxCtx::NxContextFpga fpga(nullptr);
        // Ten seconds of frames go through the graph, up to 10 s before the programmed start, so
        // that the request arrives ahead of the boundary.
        runTo(measure, t0 - 10 * tc_c_readBackNs);
        fpga.startOfTrend(true);
        // The register is polled, not read once: the recording is requested only after the board's
        // command has become 1, and further down stopped only after it has become 2.
        ASSERT_TRUE(NxTest::waitFor([] { return NxSim::Fpga::current()->peek(0x90A) == 1; }));
        measure.newAcquisitionRequest(NxCtx::REQUEST_TREND_START, NxConf::NxStopType());
        // One tick beyond the 120 s, so that the frames falling on the last second are delivered
        // and followed by others before the stop.
        runTo(measure, t0 + tc_c_readBackSeconds * tc_c_readBackNs + tc_c_readBackTick);
        fpga.startOfTrend(false);
        ASSERT_TRUE(NxTest::waitFor([] { return NxSim::Fpga::current()->peek(0x90A) == 2; }));
        measure.newAcquisitionRequest(NxCtx::REQUEST_TREND_STOP, NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
        // The reserved space on the card returns to zero when the campaign has been closed.
        // Reading the files before that could meet unfinished ones.
        ASSERT_TRUE(NxTest::waitFor(
            [] { return NxFileSystem::NxFileSystem().getOffset(NxFileSystem::SD_CARD) == 0; }, 20000));
    }

    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
    // Starts 20 s before the campaign, which leaves room for the 10 s of frames played before the
    // start request.
    int64_t m_instant = (tc_c_readBackStart - 20) * tc_c_readBackNs;
    std::map<int, std::deque<std::vector<unsigned char>>> m_buffers;
};

TEST_F(NxTrendReadBackTest, ARecordedCampaignIsFoundReadBackAndPaged)
{
    // A failed ASSERT inside record() returns from record() only. This wrapper ends the test as
    // well, instead of reading a campaign that was never finished.
    ASSERT_NO_FATAL_FAILURE(record());
    const int64_t t0 = tc_c_readBackStart * tc_c_readBackNs;

    NxCamp::NxCampaignParser parser(m_root.host("/tmp/SD"));
    NxCamp::NxCampaignRemover remover;
    // The reader keeps working through the parser and the remover, so both are declared before it
    // and destroyed after it.
    NxCamp::NxCampaignReaderTrend reader(&parser, &remover);
    QList<bool> statuses;
    int errors = 0;
    QObject::connect(&reader, &NxCamp::NxCampaignReader::newDataStatus, [&](bool s) { statuses << s; });
    QObject::connect(&reader, &NxCamp::NxCampaignReader::parsingError, [&] { ++errors; });
    ASSERT_TRUE(reader.startParsing("/6103/Trend", 3, true, true, true));
    // The list is tested for emptiness first because last() needs an element. The scan is over
    // when the latest status is true and the reader no longer parses.
    ASSERT_TRUE(NxTest::waitFor([&] { return !statuses.isEmpty() && statuses.last() && !reader.isParsing(); }, 20000));
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(reader.getCampaignCount(), 1);
    auto* campaign = qobject_cast<NxCamp::NxCampaignTrend*>(reader.getCampaign(0));
    ASSERT_NE(campaign, nullptr);
    // The folder's name is the start in UTC with its offset: 7200 * 236100 = 1,699,920,000 s is 14
    // November 2023 at midnight.
    EXPECT_EQ(campaign->reference(), "2023-11-14_00h00m00+00h00");
    EXPECT_EQ(campaign->getError(), NxCamp::CampaignNoError);
    EXPECT_TRUE(campaign->valid());
    EXPECT_EQ(campaign->state(), NxCamp::CampaignStopped);
    EXPECT_EQ(campaign->abort().value(), NxConf::STOP_TYPE_MANUAL);
    EXPECT_EQ(campaign->name(), "TREND01");
    EXPECT_EQ(campaign->period(), NxConf::AGGREGATION_200MS);
    EXPECT_EQ(campaign->distributionSystem().value(),
              Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->hookUp(false)->distributionSystem().value());

    // The extremes of the recording: V1's swell.
    ASSERT_EQ(reader.getCampaignDataCount(0), 1);
    auto* vrms = static_cast<NxCamp::NxMeasureStruct*>(reader.getCampaignData(0, 0));
    ASSERT_NE(vrms, nullptr);
    EXPECT_EQ(vrms->type.value(), NxConf::GT_Vrms);
    EXPECT_NEAR(vrms->max[0], 240.0, 0.5);
    EXPECT_NEAR(vrms->max[1], 230.0, 0.5);
    const long long maxAt = vrms->maxUtc[0].toNanoSeconds();
    // The maximum must be stamped after second 40 and no later than second 51, which leaves one
    // second beyond the end of the swell.
    EXPECT_GT(maxAt, t0 + tc_c_readBackSwellAt * tc_c_readBackNs);
    EXPECT_LE(maxAt, t0 + (tc_c_readBackSwellAt + tc_c_readBackSwellFor + 1) * tc_c_readBackNs);

    // The data files of the 200 ms folder cover the two minutes.
    QVector<NxCamp::NxTrdFileDesc>* files = campaign->getTrdFileDescList(NxConf::AGGREGATION_200MS);
    ASSERT_NE(files, nullptr);
    ASSERT_FALSE(files->isEmpty());
    EXPECT_GE(files->first().firstTime, static_cast<unsigned long long>(t0));
    EXPECT_LE(files->first().firstTime, static_cast<unsigned long long>(t0 + tc_c_readBackNs));
    EXPECT_GE(campaign->lastUTC().toNanoSeconds(), t0 + (tc_c_readBackSeconds - 1) * tc_c_readBackNs);
    const unsigned seconds = campaign->getPayloadCount(NxConf::AGGREGATION_1S);
    // 119 or 120 records: the last second may not have reached the file when the stop came.
    EXPECT_GE(seconds, unsigned(tc_c_readBackSeconds - 1));
    EXPECT_LE(seconds, unsigned(tc_c_readBackSeconds));
    EXPECT_TRUE(campaign->getAvailablePeriods().contains(NxConf::AGGREGATION_1S));

    // A page of a second a point: the recorded seconds, 230 V but for the swell.
    NxCamp::NxCampaignExtractorTrend extractor;
    int ends = 0, failures = 0;
    QObject::connect(&extractor, &NxCamp::NxCampaignExtractor::newDataStatus, [&] { ++ends; });
    QObject::connect(&extractor, &NxCamp::NxCampaignExtractor::extractionError, [&] { ++failures; });
    ASSERT_TRUE(extractor.getTrendData(campaign, *vrms, static_cast<unsigned long long>(t0), 121,
                                       NxConf::AGGREGATION_1S));
    // Waits for either signal, so a failed extraction shows at once in the counts below and not as
    // a timeout.
    ASSERT_TRUE(NxTest::waitFor([&] { return ends + failures > 0; }, 20000));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(failures, 0);
    // Five records of 200 ms make one point of 1 s.
    EXPECT_EQ(extractor.pointRatio(), 5u);
    auto const& points = extractor.data();
    // The page asked for 121 points, more than were recorded. It comes back with the recorded
    // ones, without padding.
    EXPECT_EQ(unsigned(points.size()), seconds);
    int swell = 0;
    for (int p = 0; p < points.size(); ++p) {
        const long long at = static_cast<long long>(extractor.startTime()) + p * tc_c_readBackNs;
        const long long intoSwell = at - (t0 + tc_c_readBackSwellAt * tc_c_readBackNs);
        ASSERT_EQ(points[p].size(), 4);
        EXPECT_NEAR(points[p][1][0], 230.0, 0.5) << "V2, second " << p;
        // Seconds next to the swell's edges may mix both levels and are not checked for V1. With a
        // page starting at t0, points 41 to 48 must show 240 V, points 39, 40 and 49 to 51 are
        // left out, and the others must show 230 V.
        if (intoSwell >= 1 * tc_c_readBackNs && intoSwell < (tc_c_readBackSwellFor - 1) * tc_c_readBackNs) {
            EXPECT_NEAR(points[p][0][2], 240.0, 0.5) << "V1 maximum, second " << p;
            ++swell;
        } else if (intoSwell < -tc_c_readBackNs || intoSwell > (tc_c_readBackSwellFor + 1) * tc_c_readBackNs) {
            EXPECT_NEAR(points[p][0][0], 230.0, 0.5) << "V1, second " << p;
        }
    }
    // Eight points fit in the window from 1 s to 9 s. Without this count the loop would also pass
    // on a page that never reached the swell.
    EXPECT_GE(swell, int(tc_c_readBackSwellFor - 2));
}

} // namespace NxTrendReadBackTestCases
