// An inrush campaign on the simulated board: the scenario's current rises on A1 twice, the
// campaign records both captures with their RMS and waveform files and stops at its count.
#include "../../WriterReaderStorage/nxstoragetestfixture.h"

#include "Acquisition/Inrush/nxprocessorinrush.h"
#include "Common/nxevent.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfinrush.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/nxconfiguration.h"
#include "FrameRaw/nxframe.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"
#include "tools/Crc/nxcrc32.h"
#include "tools/JsonBinary/nxheaderinrushbinaryfile.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace NxInrushSimBoardTestCases {

using namespace NxAcquisition;
using Header = NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile;

// Board clock of the first 200 ms instant (whole seconds).
constexpr int64_t tc_c_inrushBoardT0 = 720000000LL;
// Nanoseconds in a second. Multiplied by tc_c_inrushBoardT0 it gives 7.2e17, well inside int64_t,
// so instants can be kept as whole nanoseconds.
constexpr int64_t tc_c_inrushBoardNs = 1000000000LL;

// Bare frame source that feed() pushes the sample frames into; the processor is built on it, so it
// has to outlive the processor.
class InrushSimBoardRoot : public NxProcessorSrcBase {};

class InrushSimBoardEvents : public QObject {
public:
    bool stopped = false;
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        auto* ev = static_cast<Nx::NxEvent*>(e);
        // Once set the flag stays set, so an event that arrives after the stop cannot clear it
        // before waitFor looks.
        stopped = stopped || (ev->subMode() == Nx::SUBMODE_STATUS && ev->first() == StatusRecordingStopped);
        return true;
    }
};

class InrushSimBoardTest : public NxTest::StorageTest {
protected:
    // The configuration must be in its locator before the processor is built, which the test does
    // itself after writing its scenario.
    void SetUp() override
    {
        StorageTest::SetUp();
        qRegisterMetaType<NxConf::NxCurrentFilter>("NxConf::NxCurrentFilter");
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        if (Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::isProvided())
            Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->inrushState()->setStatus(
                NxCtx::RECORDING_IN_PROGRESS);
        {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            conf->hookUp(false)->setDistributionSystem(NxConf::DISTRIBUTION_3P_4W);
            conf->nominal(false)->setNominalFreq(NxConf::NOMINAL_FREQ_50HZ);
        }
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz
        // feed() adds 200 ms before it produces anything, so the first frames belong to T0 + 0.2
        // s.
        m_instant = tc_c_inrushBoardT0 * tc_c_inrushBoardNs;
    }
    void TearDown() override
    {
        // The processor goes first, while m_root, m_events and the configuration still exist;
        // pending deferred deletions are then run before the storage is torn down.
        m_processor.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StorageTest::TearDown();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    static std::string at(double offset, char const* rest)
    {
        // std::to_string prints six decimals, so an offset of 1.0 gives "inrush
        // start=720000001.000000 " followed by rest.
        return "inrush start=" + std::to_string(double(tc_c_inrushBoardT0) + offset) + " " + rest;
    }
    NxFrame produce(NxFrameRaw::NxFrameType type)
    {
        const int socType = int(type) + 1;
        m_buffers.emplace_back(NxSim::Soc::frameSize(socType));
        std::vector<unsigned char>& b = m_buffers.back();
        NxSim::FrameProducer::instance().fill(socType, b.data(), unsigned(b.size()));
        // The frame only points into the deque's buffer, and nofree leaves the memory to the
        // deque. Appending to a deque or popping its front leaves the other elements in place, so
        // earlier frames stay valid until their own buffer is dropped.
        return NxFrame(type, b.data(), &NxFrame::nofree);
    }
    // The next 200 ms instant: the sample frames to their writers, then the half-cycle frame.
    void feed()
    {
        m_instant += 200000000LL;
        NxSim::FrameProducer::instance().advanceTo(m_instant);
        // Writers hold frames around a trigger: buffers live for a couple of seconds.
        while (m_buffers.size() > 60)
            m_buffers.pop_front();
        for (NxFrameRaw::NxFrameType type :
             {NxFrameRaw::FRAME_0A, NxFrameRaw::FRAME_0B, NxFrameRaw::FRAME_0C, NxFrameRaw::FRAME_0D}) {
            NxFrame f = produce(type);
            m_root.push(f);
        }
        NxFrame half = produce(NxFrameRaw::FRAME_1B);
        m_processor->process(half);
        QCoreApplication::processEvents();
    }

    InrushSimBoardRoot m_root;
    InrushSimBoardEvents m_events;
    // Owns the bytes behind the frames. Each feed adds five, so trimming to 60 keeps the last
    // twelve feeds, 2.4 s of board time.
    std::deque<std::vector<unsigned char>> m_buffers;
    int64_t m_instant = 0;
    // Declared last, so it is destroyed before the source and the event receiver it was given,
    // even without TearDown().
    std::unique_ptr<NxProcessorInrush> m_processor;
};

TEST_F(InrushSimBoardTest, TwoInrushCurrentsMakeTwoCapturesAndReachTheCount)
{
    NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
    ASSERT_TRUE(scenario.addEvent(at(1.0, "peak=60 decay=0.3 phases=1"), 0));
    ASSERT_TRUE(scenario.addEvent(at(4.0, "peak=60 decay=0.3 phases=1"), 0));
    ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));

    NxConf::NxConfProgInrush programmed;
    programmed.setName("INRUSH02");
    // The campaign starts ten seconds before the board's first instant and stops an hour after it,
    // so no programmed time ends it during the frames fed here; the count of 2 has to.
    programmed.setStart(Nx::NxAdvancedTimeSpec(int(tc_c_inrushBoardT0 - 10), 0));
    programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(int(tc_c_inrushBoardT0 + 3600), 0));
    programmed.setCount(2);
    programmed.setWaveform(true);
    NxConf::NxConfInrush settings;
    settings.setThreshold(20, NxConf::MEASUREMENT_UNIT_A);
    settings.setHysteresis(NxConf::CURRENT_HYSTERESIS_10);
    settings.setCurrentFilter(NxConf::CURRENT_FILTER_A1);
    ASSERT_TRUE(QDir().mkpath(sd("6103")));
    const QString kind = sd("6103/Inrush/");
    m_processor = std::make_unique<NxProcessorInrush>(&m_root, nullptr, &m_events);
    ASSERT_EQ(m_processor->startInrush(programmed, settings, kind), 0);

    // Sixty feeds are 12 s of board time. The inrushes start at 1 s and 4 s, around the 5th and
    // 20th feed, which leaves room for the second capture to close.
    for (int i = 0; i < 60 && m_processor->statusInrush() != RecIdle; ++i)
        feed();
    // Idle alone is not enough: the stop event is posted to m_events and seen only once delivered,
    // so both are awaited before the files are read.
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(&m_events);
        return m_processor->statusInrush() == RecIdle && m_events.stopped;
    }));

    const QStringList campaigns = QDir(kind).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(campaigns.size(), 1);
    EXPECT_EQ(QDir(kind).entryList(QDir::Files), QStringList{"Inrush.icp"});
    const QString campaign = kind + campaigns.first() + "/";
    QStringList expected{"0001",          "0002",         "INRUSH02.icdd",      "INRUSH02.icp",     "INRUSH02.icwd",
                         "INRUSH02.isup", "INRUSH02.ssi", "INRUSH02_start.iss", "INRUSH02_stop.iss"};
    // The whole folder is compared, hidden entries included, so a leftover temporary file or a
    // third capture fails the test too.
    EXPECT_EQ(QDir(campaign).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name), expected);
    EXPECT_EQ(QJsonDocument::fromJson(readAll(campaign + "INRUSH02_stop.iss"))
                  .object()
                  .value("StatusStop")
                  .toObject()
                  .value("Value")
                  .toString(),
              "Max Number Campaign");

    for (QString const& capture : {QStringLiteral("0001"), QStringLiteral("0002")}) {
        SCOPED_TRACE(capture.toStdString());
        const QString folder = campaign + capture + "/";
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{"L1.icw", "L2.icw", "L3.icw", "RMS.icd"}))
            << "three phases, four wires: no neutral waveform";
        for (auto const& [file, magic, recordSize] : {std::make_tuple(QStringLiteral("RMS.icd"), 0x6463692Eu, 5644u),
                                                      std::make_tuple(QStringLiteral("L1.icw"), 0x7763692Eu, 74208u),
                                                      std::make_tuple(QStringLiteral("L3.icw"), 0x7763692Eu, 74208u)}) {
            SCOPED_TRACE(file.toStdString());
            const QByteArray bytes = readAll(folder + file);
            Header h;
            ASSERT_TRUE(h.fromArray(bytes.constData(), bytes.size()));
            EXPECT_EQ(h.getMagicNumber(), magic);
            EXPECT_EQ(h.getPayloadSize(), recordSize);
            ASSERT_GT(h.getPayloadNumber(), 0u);
            // A record covers 200 ms, so nine records are 1.8 s.
            EXPECT_LT(h.getPayloadNumber(), 10u) << "the capture ends within a second or two";
            EXPECT_EQ(uint64_t(bytes.size()), Header::SIZE + uint64_t(h.getPayloadNumber()) * recordSize);
            // The CRC is recomputed on a copy, which leaves the stored value in h to compare with.
            Header copy = h;
            EXPECT_EQ(copy.computeCrc(), h.Crc32Header);
            EXPECT_EQ(h.Crc32Payload, NxTools::NxCrc::NxCrc32::calculate(bytes.constData() + Header::SIZE,
                                                                         bytes.size() - Header::SIZE, 0));
            // The channel is that of the trigger, not of the file: L3.icw carries 1 as well.
            EXPECT_EQ(h.TriggerChannel, 1);
            EXPECT_LE(h.PayloadStart, h.PayloadTrigger);
            EXPECT_LE(h.PayloadTrigger, h.PayloadStop);
            // Record positions count from 0, so the last one lies strictly below the number of
            // records.
            EXPECT_LT(h.PayloadStop, int32_t(h.getPayloadNumber()));
        }
    }
}

} // namespace NxInrushSimBoardTestCases
