// Transient and surge captures of the simulated board's scenario recorded end to end: the
// FPGA's capture frames in production order into the campaign processor, files on the card.
#include "../../WriterReaderStorage/nxstoragetestfixture.h"
#include "nxtransientfilecheck.h"

#include "Acquisition/Transient/nxprocessortransientsurge.h"
#include "Common/nxevent.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframeraw14.h"
#include "FrameRaw/nxframeraw15.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"
#include "nxsocframelayout.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace NxTransientSimBoardTestCases {

using namespace NxAcquisition;

// Seconds; scenario offsets are added to it, and multiplied by the constant below it gives the
// starting value of the board clock.
constexpr int64_t tc_c_transientSimT0 = 720000000LL;
constexpr int64_t tc_c_transientSimNs = 1000000000LL;

// Thresholds are stored in the registers as raw float bits, so the value is copied byte for byte:
// 200.0f arrives as 0x43480000.
void transientSimPokeFloat(uint16_t address, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    NxSim::Fpga::current()->poke(address, bits);
}

// An offset of 2.02 becomes "start=720000002.020000", followed by the parameters given in `rest`.
std::string transientSimAt(char const* kind, double offset, char const* rest)
{
    return std::string(kind) + " start=" + std::to_string(double(tc_c_transientSimT0) + offset) + " " + rest;
}

// Feeds the processor with the simulated board's frames and leaves the checks to the files
// themselves, which the tests read byte by byte without the campaign reader.
class TransientSimBoardTest : public NxTest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        auto c = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        c->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W));
        c->nominal(false)->setNominalFreq(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ));
        // What the register writer programs for a transient-and-surge campaign: 50 Hz, the
        // transient capture armed above 500 V, surge detection above 200 V.
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, 1);
        NxSim::Fpga::current()->poke(0xA0E, 1);
        NxSim::Fpga::current()->poke(0xA10, 1);
        // The same limit for the four channels of each kind. The peaks used here, 800 for the
        // transient and 400 for the surges, exceed their own limits of 500 and 200.
        for (uint16_t k = 0; k < 4; ++k) {
            transientSimPokeFloat(uint16_t(0xA00 + k), 500.0f);
            transientSimPokeFloat(uint16_t(0xA17 + k), 200.0f);
        }
        m_programmed.setName("SURGE01");
        m_programmed.setStart(Nx::NxAdvancedTimeSpec(int(tc_c_transientSimT0 - 100), 0));
        m_programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(int(tc_c_transientSimT0 + 3600), 0));
        m_programmed.setCount(10);
        m_programmed.setDetectionType(NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_SURGE_AND_TRANSIENT));
        ASSERT_TRUE(QDir().mkpath(sd("6103")));
        // Ends with a slash, as the tests append the campaign's folder name straight to it.
        m_kind = sd("6103/Transient/");
        m_processor = std::make_unique<NxProcessorTransientSurge>(&m_root, nullptr, nullptr);
        m_instant = tc_c_transientSimT0 * tc_c_transientSimNs;
    }
    void TearDown() override
    {
        // The processor is destroyed and its deferred deletions are carried out before the storage
        // is taken down; the configuration goes last.
        m_processor.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StorageTest::TearDown();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    void produce(int socType)
    {
        const unsigned size = NxSim::Soc::frameSize(socType);
        void* data = std::malloc(size);
        NxSim::FrameProducer::instance().fill(socType, static_cast<unsigned char*>(data), size);
        // The SoC type is one higher than the frame type. The frame gets the buffer together with
        // its release function, which is why nothing is freed here.
        NxFrame frame(NxFrameRaw::NxFrameType(socType - 1), data, [](void* p) { std::free(p); });
        m_root.push(frame);
    }
    // Every 200 ms instant up to the board time, the frames in the order the SoC hands them.
    void feedUntil(double boardSeconds)
    {
        // The clock is a member, so a second call would continue and not start over. The producer
        // is advanced before it is asked for frames or for due events, because both depend on the
        // new time.
        while (m_instant < int64_t(boardSeconds * 1e9)) {
            m_instant += 200000000LL;
            NxSim::FrameProducer::instance().advanceTo(m_instant);
            for (int socType = 1; socType <= 4; ++socType)
                produce(socType);
            for (int socType : {17, 18, 19})
                if (NxSim::FrameProducer::instance().eventFrameDue(socType))
                    produce(socType);
            QCoreApplication::processEvents();
        }
    }

    // Must outlive the processor built on its address, hence declared ahead of it.
    NxProcessorSrcBase m_root;
    NxConf::NxConfProgTransient m_programmed;
    NxConf::NxConfTransient m_transient;
    QString m_kind;
    std::unique_ptr<NxProcessorTransientSurge> m_processor;
    int64_t m_instant = 0;
};

TEST_F(TransientSimBoardTest, ATransientThenThreeSurgesBecomeFourCaptureFolders)
{
    NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
    ASSERT_TRUE(scenario.addEvent(transientSimAt("transient", 1.05, "peak=800 decay=0.0005 phases=1"), 0));
    // All three fall in the 200 ms window from 2.0 to 2.2 s, so they check that surges sharing a
    // window are recorded one by one and not merged or dropped.
    for (double at : {2.02, 2.05, 2.08})
        ASSERT_TRUE(scenario.addEvent(transientSimAt("surge", at, "peak=400 decay=0.00005 phases=1"), 0));
    ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));

    m_processor->startTransient(m_programmed, m_transient, m_kind, &m_root);
    feedUntil(double(tc_c_transientSimT0) + 3.0);
    // The frames are in, but files are still being written; deferred deletions are sent on each
    // try since no event loop runs here.
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_processor->getNbTransientAndSurgeEventsRecorded() == 4;
    })) << m_processor->getNbTransientAndSurgeEventsDetected();
    m_processor->stop(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
    ASSERT_TRUE(waitFor([&] { return m_processor->statusTransient() == RecIdle; }));

    const QStringList campaigns = QDir(m_kind).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(campaigns.size(), 1);
    const QString c = m_kind + campaigns.first() + "/";
    EXPECT_EQ(QDir(c).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"0001", "0002", "0003", "0004"}));
    using NxTransientTest::captureFileProblem;
    EXPECT_EQ(captureFileProblem(c + "0001/Measurements.ctc", 1208, ".ctc"), QString());
    for (char const* l : {"L1", "L2", "L3"})
        EXPECT_EQ(captureFileProblem(c + "0001/" + l + ".ctw", 120502, ".ctw"), QString()) << l;
    // The fixture sets a four-wire system, for which no curve file of the neutral is written.
    EXPECT_FALSE(QFileInfo::exists(c + "0001/N.ctw"));
    // Surge files carry the number of their folder in their own name, unlike those of the
    // transient.
    for (char const* n : {"0002", "0003", "0004"}) {
        EXPECT_EQ(captureFileProblem(c + n + "/" + n + ".stc", 144, ".stc"), QString()) << n;
        EXPECT_EQ(captureFileProblem(c + n + "/" + n + ".stw", 16436, ".stw"), QString()) << n;
    }
    // 50 ms into its window: sample 1280 of the trigger frame, placed after its cycles before.
    const QByteArray l1 = NxTransientTest::capturePayload(c + "0001/L1.ctw");
    // `zero` is a position within a cycle and decides below in which cycle the trigger sample ends
    // up. Both values are copied out with memcpy, as 120490 is not a multiple of 4 and cannot be
    // read as an aligned integer.
    uint16_t zero = 0;
    int32_t first = 0;
    std::memcpy(&zero, l1.constData() + 120276, 2);
    std::memcpy(&first, l1.constData() + 120490, 4);
    const int cycles = m_transient.nbCyclesBeforeTrigger();
    // 1280 % 512 is 256. With 4 cycles before the trigger, for instance, the result is 256 + 2048
    // = 2304 if `zero` is at most 256, and one cycle more, 2816, if it is larger.
    EXPECT_EQ(first, 1280 % 512 + 512 * cycles + (1280 % 512 < zero ? 512 : 0));
    for (char const* l : {"L2", "L3"}) {
        const QByteArray other = NxTransientTest::capturePayload(c + "0001/" + l + ".ctw");
        std::memcpy(&first, other.constData() + 120490, 4);
        // The transient is on phase 1 alone; -1 marks a line without a trigger sample.
        EXPECT_EQ(first, -1) << l;
    }
    // Folder 0001 holds the transient, so 0003 is the surge at 2.05 s.
    const QByteArray stc = NxTransientTest::capturePayload(c + "0003/0003.stc");
    float peak = 0;
    // The characteristics begin 20 bytes into the payload and the peak 24 bytes into them.
    std::memcpy(&peak, stc.constData() + 20 + 24, 4);
    EXPECT_NEAR(peak, 400.0f, 1.0f) << "the second surge of the window";
    for (char const* suffix :
         {".icp", ".ssi", "_start.tss", "_stop.tss", ".tsup", "_L123.ctwd", "_LN.ctwd", ".ctcd", ".stcd", ".stwd"})
        EXPECT_TRUE(QFileInfo::exists(c + "SURGE01" + suffix)) << suffix;
}

// A surge on each earth channel in turn: every capture names the channel it struck, at the
// scenario's instant, and holds its samples on that channel with the trigger where the
// application looks for it.
TEST_F(TransientSimBoardTest, ASurgeOnEachEarthChannelIsFoundThereAtItsInstant)
{
    const char* const phases[4] = {"1", "2", "3", "N"}; // V1E, V2E, V3E, VNE
    // The same number as in the scenario text below, kept as a value to work out the expected
    // width: 0.00005 s times ln 2 is about 34657 ns.
    const double decay = 0.00005;
    NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
    for (int c = 0; c < 4; ++c) {
        const std::string rest = std::string("peak=400 decay=0.00005 phases=") + phases[c];
        // The starts are 1.05, 2.06, 3.07 and 4.08 s: a different place in the window each time,
        // so a fixed offset in the trigger time could not pass for all four.
        ASSERT_TRUE(scenario.addEvent(transientSimAt("surge", 1.05 + c + 0.01 * c, rest.c_str()), 0));
    }
    ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));
    ASSERT_EQ(scenario.events.size(), size_t(4));

    m_processor->startTransient(m_programmed, m_transient, m_kind, &m_root);
    feedUntil(double(tc_c_transientSimT0) + 5.0);
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_processor->getNbTransientAndSurgeEventsRecorded() == 4;
    })) << m_processor->getNbTransientAndSurgeEventsDetected();
    m_processor->stop(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
    ASSERT_TRUE(waitFor([&] { return m_processor->statusTransient() == RecIdle; }));

    const QStringList campaigns = QDir(m_kind).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(campaigns.size(), 1);
    const QString folder = m_kind + campaigns.first() + "/";
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(std::string("surge on ") + phases[c]);
        // Captures are numbered from 1 with four digits, so channel index 0 is found in folder
        // 0001.
        const QString n = QString("%1").arg(c + 1, 4, 10, QChar('0'));
        const QByteArray stc = NxTransientTest::capturePayload(folder + n + "/" + n + ".stc");
        const QByteArray stw = NxTransientTest::capturePayload(folder + n + "/" + n + ".stw");
        // The sizes are asserted before the copies below, which read 20 bytes past the start and
        // would run outside a shorter or empty payload.
        ASSERT_EQ(stc.size(), 144);
        ASSERT_EQ(stw.size(), 16436);
        NxFrameRaw::NxSurgeCharacWithPulseWidthMeas charac;
        std::memcpy(&charac, stc.constData() + 20, sizeof charac);
        EXPECT_EQ(charac.getFirstTrigChannel(), c);
        QVector<NxConf::ChannelEarth> all;
        charac.getAllTrigChannels(&all);
        // The earth channel enumeration is one ahead of the index returned by getFirstTrigChannel.
        // The list must hold the struck channel and no other.
        EXPECT_EQ(all, QVector<NxConf::ChannelEarth>({NxConf::ChannelEarth(c + 1)}));
        const long long at = scenario.events[size_t(c)].startNs;
        EXPECT_EQ(charac.UtcTrig.toNanoSeconds(), at);
        EXPECT_NEAR(charac.PeakValue, 400.0f, 1.0f);
        // The half-value width of the decay, measured on the samples of that channel.
        EXPECT_NEAR(charac.SurgeTwValue.toNanoSeconds(), decay * std::log(2.0) * 1e9, 1000);
        EXPECT_EQ(charac.SurgeTValue.toNanoSeconds(), 0);

        NxFrameRaw::NxFrameRawSurge samples;
        std::memcpy(&samples, stw.constData() + 20, sizeof samples);
        const int trigger = NxSocFrameLayout::SURGE_TRIGGER_SAMPLE;
        // The stamp belongs to sample 0, so the trigger's time is the stamp plus its index times
        // the step. It has to be equal to the event's instant, with no tolerance.
        EXPECT_EQ(samples.SurgeUtc.toNanoSeconds() + trigger * samples.SurgeUtcStep.toNanoSeconds(), at);
        for (int k = 0; k < 4; ++k) {
            NxFrameRaw::NxChannelRawSurge const& ch = samples.channel[k];
            if (k != c) {
                // A maximum of 0 shows that the surge did not spill over to the other channels.
                EXPECT_EQ(*std::max_element(std::begin(ch.RawSamples), std::end(ch.RawSamples)), 0) << k;
                continue;
            }
            // max_element gives the first of equal maxima, so the peak must be reached at the
            // trigger sample and not before.
            EXPECT_EQ(std::max_element(std::begin(ch.RawSamples), std::end(ch.RawSamples)) - ch.RawSamples, trigger);
            EXPECT_NEAR(ch.RawSamples[trigger] * ch.ScaleSamples, 400.0f, 1.0f);
            EXPECT_EQ(ch.RawSamples[trigger - 1], 0) << "nothing before the trigger";
        }
    }
}

} // namespace NxTransientSimBoardTestCases
